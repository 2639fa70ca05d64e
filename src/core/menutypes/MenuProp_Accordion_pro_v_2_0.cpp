/*
 * Moves the Accordion menu's settings between the two XML documents and this object.
 * ReadGeneralSettings takes the `menu` element of menu_data.xml: it stores its text, reads the
 * program version and the general table, and reads the first element under
 * active_not_active_effects, whose element name is the effect name. It also drops the item tree,
 * which ReadMenuStructure then builds again from menu_structure. Writing fills the same kept
 * template: the tables and the effect go into `menu`, WriteMenuStructureShell clears the old
 * `item` elements, and WriteStructureItems writes the panels through a sink. The item and
 * behaviour hooks are empty.
 */
#include "menutypes/MenuProp_Accordion_pro_v_2_0.h"

#include "menu/FlashMenuItemAccordion.h"
#include "xml/XmlHelpers.h"
#include "xml/XmlSink.h"

namespace {

// Skips text, comment and other non-element nodes, so whitespace before the effect element does
// not hide it; gives a null node when there is no element child.
pugi::xml_node FirstChildElement(pugi::xml_node parent) {
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element) return child;
    return {};
}

// The effect name becomes an element name; a name that is not a plain XML
// name would make the written document unreadable.
bool IsPlainXmlName(const std::string& name) {
    if (name.empty()) return false;
    // Letters, '_' and every byte from 0x80 up may start a name, so UTF-8 names pass byte by byte;
    // later bytes may also be digits, '-' or '.'. Examples: "alpha" passes, "2d" and "a b" fail,
    // "" fails.
    auto isStart = [](unsigned char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80;
    };
    if (!isStart(static_cast<unsigned char>(name[0]))) return false;
    for (unsigned char c : name)
        if (!isStart(c) && !(c >= '0' && c <= '9') && c != '-' && c != '.') return false;
    return true;
}


}  // namespace

CMenuProp_Accordion_pro_v_2_0::CMenuProp_Accordion_pro_v_2_0() {
    m_nMenuType = kMenuTypeAccordion;
}

CMenuProp_Accordion_pro_v_2_0::CMenuProp_Accordion_pro_v_2_0(const CMenuProp_Accordion_pro_v_2_0& o) = default;

LK_SETTING_TABLE(CMenuProp_Accordion_pro_v_2_0, GeneralRows)
#include "menutypes/tables/AccordionGeneral.def"
LK_SETTING_TABLE_END

CMenuProp_Accordion_pro_v_2_0::~CMenuProp_Accordion_pro_v_2_0() = default;

std::string CMenuProp_Accordion_pro_v_2_0::ToCrLf(const std::string& text) { return TextToCrLf(text); }

bool CMenuProp_Accordion_pro_v_2_0::ReadGeneralSettings(pugi::xml_node menu) {
    m_strMenuDataXml = XmlNodeText(menu);
    XmlReadString(menu, "program_version", m_strProgramVersion);

    // Without `general` the document is rejected before the tree is dropped, but the stored text
    // and version are already set.
    if (!XmlFindChild(menu, "general")) return false;
    // The structure is read again from open_menu_data.xml.
    SetRootItem(nullptr);
    ReadSettings(GeneralRows(), menu, *this);

    if (pugi::xml_node effects = XmlFindChild(menu, "active_not_active_effects")) {
        if (pugi::xml_node effect = FirstChildElement(effects)) {
            m_strActiveEffect = effect.name();
            // Both values are read from the effect element itself, not from
            // active_not_active_effects.
            XmlReadReal(effect, "active", m_dEffectActive);
            XmlReadReal(effect, "not_active", m_dEffectNotActive);
        }
    }
    return true;
}

bool CMenuProp_Accordion_pro_v_2_0::WriteGeneralSettings(pugi::xml_node menu) {
    // A failed table write returns before the effect or the stored text is touched.
    if (!WriteSettings(GeneralRows(), menu, *this)) return false;

    pugi::xml_node effects = XmlFindChild(menu, "active_not_active_effects");
    // An effect name that cannot be an element name leaves the old effect in place.
    if (effects && IsPlainXmlName(m_strActiveEffect)) {
        while (pugi::xml_node child = effects.first_child()) effects.remove_child(child);
        // Every old child, whitespace and comments included, was removed first, so exactly one
        // effect element remains, named by m_strActiveEffect.
        pugi::xml_node effect = XmlCreateChild(effects, m_strActiveEffect);
        XmlWriteReal(effect, "active", m_dEffectActive);
        XmlWriteReal(effect, "not_active", m_dEffectNotActive);
    }

    // Refreshed after both edits, so the stored text matches what is written.
    m_strMenuDataXml = XmlNodeText(menu);
    return true;
}

bool CMenuProp_Accordion_pro_v_2_0::ReadMenuStructure(pugi::xml_node root) {
    XmlGetAttribute(root, "type");  // checked by the loader already

    if (pugi::xml_node structure = XmlFindChild(root, "menu_structure")) {
        // A new root is made whenever menu_structure exists, even with no `item` in it. Without
        // menu_structure the tree stays as ReadGeneralSettings left it.
        auto* rootItem = new CFlashMenuItemAccordion();
        SetRootItem(rootItem);
        // No wrapper element: the `item` children are the top-level panels.
        if (pugi::xml_node first = XmlFindChild(structure, "item"))
            CFlashMenuItemAccordion::ReadAccordionItem(new CFlashMenuItemAccordion(), first, rootItem);
    }
    return true;
}

bool CMenuProp_Accordion_pro_v_2_0::WriteMenuStructureShell(pugi::xml_node root, pugi::xml_node& structure) {
    // `structure` comes back null when the template has no menu_structure, yet the call still
    // succeeds. Only `item` children and blank text are removed; other children stay.
    structure = XmlFindChild(root, "menu_structure");
    if (structure) {
        while (pugi::xml_node old = XmlFindChild(structure, "item")) structure.remove_child(old);
        XmlRemoveBlankText(structure);
    }
    return true;
}

void CMenuProp_Accordion_pro_v_2_0::WriteStructureItems(CXmlSink& sink) const {
    // The cast gives null when the first top-level item is not an accordion item, and then only
    // the empty `item` is written.
    const auto* top = m_pRootItem ? dynamic_cast<const CFlashMenuItemAccordion*>(m_pRootItem->m_pFirstChild) : nullptr;
    if (top) {
        CFlashMenuItemAccordion::WriteAccordionItems(top, sink);
    } else {
        // Without panels the structure still gets its (empty) first item.
        sink.Open("item");
        sink.Close();
    }
}

// Accordion panels read and write their own elements (ReadMenuStructure,
// WriteMenuStructure); there are no behaviour settings.
void CMenuProp_Accordion_pro_v_2_0::ReadItem(pugi::xml_node, CFlashMenuItem*) {}
void CMenuProp_Accordion_pro_v_2_0::WriteItem(const CFlashMenuItem*, pugi::xml_node) {}
bool CMenuProp_Accordion_pro_v_2_0::ReadBehaviourSettings(pugi::xml_node) { return true; }
bool CMenuProp_Accordion_pro_v_2_0::WriteBehaviourSettings(pugi::xml_node) { return true; }
void CMenuProp_Accordion_pro_v_2_0::CopyBehaviourFrom(const CMenuProperties&) {}

std::string CMenuProp_Accordion_pro_v_2_0::GetMovieFileName() const { return "menu.swf"; }

std::string CMenuProp_Accordion_pro_v_2_0::GetDataFileName() const { return "menu_data.xml"; }
