#include "menutypes/MenuPropertiesHorAndSlide.h"

#include <string_view>
#include <utility>
#include <vector>

#include "menu/FlashMenuItemType0.h"
#include "xml/XmlHelpers.h"
#include "xml/XmlSink.h"

CMenuPropertiesHorAndSlide::CMenuPropertiesHorAndSlide() = default;

CMenuPropertiesHorAndSlide::CMenuPropertiesHorAndSlide(const CMenuPropertiesHorAndSlide& other) = default;

// ---- items --------------------------------------------------------------------

namespace {

enum ItemAttr {
    kText, kUrl, kIcon, kOpenWindow, kCallName, kCallParam, kClipPath, kClipX, kClipY, kTakeLevel,
    kColorNormal, kColorMouseover, kColorSelected, kSatNormal, kSatMouseover, kSatSelected, kItemAttrCount
};

// Attribute names in writing order.
constexpr std::string_view kItemAttrNames[kItemAttrCount] = {
    "text", "url", "icon", "open_window", "call_function_name", "call_function_parameter",
    "illustration_clip_path", "illustration_clip_pos_x", "illustration_clip_pos_y", "take_level_colorize_data",
    "colorize_color_normal", "colorize_color_mouseover", "colorize_color_selected",
    "colorize_saturation_normal", "colorize_saturation_mouseover", "colorize_saturation_selected",
};

// A NUL-terminated name equals `candidate`; compared in line, as a call to
// strcmp costs more than these short names.
bool SameName(const char* name, std::string_view candidate) {
    for (char c : candidate)
        if (*name++ != c) return false;
    return *name == '\0';
}

// Attributes come in writing order in every file we write (some left out), so
// the search starts after the previous one and wraps around.
template <class Name>
int ItemAttrIndex(Name name, int expected) {
    for (int n = 0, i = expected; n < kItemAttrCount; ++n, i = i + 1 == kItemAttrCount ? 0 : i + 1)
        if (SameName(name, kItemAttrNames[i])) return i;
    return -1;
}

// The item is fresh, so its strings are empty and an empty value needs no work
// (most items leave their function fields empty).
void SetFresh(std::string& field, std::string_view value) {
    if (!value.empty()) field.assign(value.data(), value.size());
}

// Sets attribute `i` of a fresh item.
void SetItemAttribute(CFlashMenuItemType0& item, int i, std::string_view v) {
    switch (i) {
    case kText: SetFresh(item.m_strText, v); break;
    case kUrl: SetFresh(item.m_strUrl, v); break;
    case kIcon: SetFresh(item.m_strIcon, v); break;
    case kOpenWindow: SetFresh(item.m_strOpenWindow, v); break;
    case kCallName: SetFresh(item.m_strCallFunctionName, v); break;
    case kCallParam: SetFresh(item.m_strCallFunctionParameter, v); break;
    case kClipPath: SetFresh(item.m_strIllustrationClipPath, v); break;
    case kClipX: XmlTextToInt(v, item.m_nIllustrationClipPosX); break;
    case kClipY: XmlTextToInt(v, item.m_nIllustrationClipPosY); break;
    case kTakeLevel: XmlTextToBool(v, item.m_bTakeLevelColorizeData); break;
    case kColorNormal: XmlTextToColor(v, item.m_clrColorizeNormal); break;
    case kColorMouseover: XmlTextToColor(v, item.m_clrColorizeMouseover); break;
    case kColorSelected: XmlTextToColor(v, item.m_clrColorizeSelected); break;
    case kSatNormal: XmlTextToSaturation(v, item.m_nSaturationNormal); break;
    case kSatMouseover: XmlTextToSaturation(v, item.m_nSaturationMouseover); break;
    case kSatSelected: XmlTextToSaturation(v, item.m_nSaturationSelected); break;
    }
}

// Reads the attributes of one `item` element into a fresh item. One pass over
// the element's attributes: big menus have hundreds of thousands of items.
// Missing strings read as empty, missing colours and numbers keep the item's
// initial values; when a name occurs twice the first one counts.
// `ForEach(f)` calls f(index, value) for each attribute in document order,
// with the attribute's index in kItemAttrNames (-1: not one of them).
template <class ForEach>
void ReadItemAttributes(ForEach&& forEach, CFlashMenuItemType0& item) {
    item.m_strOpenWindow.clear();
    unsigned seen = 0;
    forEach([&](int i, std::string_view v) {
        if (i < 0 || (seen & (1u << i))) return;
        seen |= 1u << i;
        SetItemAttribute(item, i, v);
    });
}

void Put(CXmlSink& sink, int attr, const std::string& value) { sink.Attribute(kItemAttrNames[attr], value); }

// One step of a walk over item elements: `parent` is the item that an `item`
// element found here goes under (null: none does). Returns the item read, which
// the element's children go under.
CFlashMenuItem* EnterItem(pugi::xml_node node, CFlashMenuItem* parent) {
    if (!parent || node.type() != pugi::node_element || !SameName(node.name(), "item")) return nullptr;
    auto* item = new CFlashMenuItemType0();
    parent->AddChild(item);
    ReadItemAttributes(
        [&](auto&& f) {
            int next = 0;
            for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
                const int i = ItemAttrIndex(a.name(), next);
                if (i >= 0) next = i + 1 == kItemAttrCount ? 0 : i + 1;
                f(i, std::string_view(a.value()));
            }
        },
        *item);
    return item;
}

// The same for an element read by the plain scanner.
CFlashMenuItem* EnterPlainItem(const std::vector<SScannedAttribute>& attributes, CFlashMenuItem* parent) {
    auto* item = new CFlashMenuItemType0();
    parent->AddChild(item);
    ReadItemAttributes(
        [&](auto&& f) {
            for (const SScannedAttribute& a : attributes) f(a.known, a.value);
        },
        *item);
    return item;
}

}  // namespace

void CMenuPropertiesHorAndSlide::ReadItem(pugi::xml_node element, CFlashMenuItem* parent) {
    ReadItemsWith(element, parent, EnterItem);
}

void CMenuPropertiesHorAndSlide::WriteItem(const CFlashMenuItem* item, pugi::xml_node parentElement) {
    WriteItemsWith(item, parentElement, WriteItems);
}

void CMenuPropertiesHorAndSlide::WriteItems(const CFlashMenuItem* first, CXmlSink& sink) {
    static const CFlashMenuItemType0 kPlain;  // fields for an item of another class
    WriteItemElements(first, sink, [&sink](const CFlashMenuItem* it) {
        auto* typed = dynamic_cast<const CFlashMenuItemType0*>(it);
        const CFlashMenuItemType0& t = typed ? *typed : kPlain;
        Put(sink, kText, t.m_strText);
        Put(sink, kUrl, it->m_strUrl);
        Put(sink, kIcon, t.m_strIcon);
        Put(sink, kOpenWindow, it->m_strOpenWindow);
        Put(sink, kCallName, it->m_strCallFunctionName);
        Put(sink, kCallParam, it->m_strCallFunctionParameter);
        if (!t.m_strIllustrationClipPath.empty()) {
            Put(sink, kClipPath, t.m_strIllustrationClipPath);
            Put(sink, kClipX, XmlIntToText(t.m_nIllustrationClipPosX));
            Put(sink, kClipY, XmlIntToText(t.m_nIllustrationClipPosY));
        }
        Put(sink, kTakeLevel, XmlBoolToText(t.m_bTakeLevelColorizeData));
        if (!t.m_bTakeLevelColorizeData) {
            Put(sink, kColorNormal, XmlColorToText(t.m_clrColorizeNormal));
            Put(sink, kColorMouseover, XmlColorToText(t.m_clrColorizeMouseover));
            Put(sink, kColorSelected, XmlColorToText(t.m_clrColorizeSelected));
            Put(sink, kSatNormal, XmlSaturationToText(t.m_nSaturationNormal));
            Put(sink, kSatMouseover, XmlSaturationToText(t.m_nSaturationMouseover));
            Put(sink, kSatSelected, XmlSaturationToText(t.m_nSaturationSelected));
        }
    });
}

CMenuProperties::PlainItemReader CMenuPropertiesHorAndSlide::ReadsPlainItems() const {
    return {EnterPlainItem, kItemAttrNames};
}

void CMenuPropertiesHorAndSlide::ReadItemTree(pugi::xml_node root) {
    m_nWalkedStructureLevels = -1;
    if (pugi::xml_node structure = XmlFindChild(root, "menu_structure")) ReadWrappedItems(structure, EnterItem);
}

pugi::xml_node CMenuPropertiesHorAndSlide::PrepareItemTree(pugi::xml_node root) {
    return PrepareWrappedStructure(root);
}

void CMenuPropertiesHorAndSlide::WriteStructureItems(CXmlSink& sink) const {
    sink.Open("item");  // the root wrapper
    if (m_pRootItem) WriteItems(m_pRootItem->m_pFirstChild, sink);
    sink.Close();
}

// ---- behaviour ----------------------------------------------------------------

bool CMenuPropertiesHorAndSlide::ReadBehaviourSettings(pugi::xml_node menu) { return m_behaviour.Read(menu); }

bool CMenuPropertiesHorAndSlide::WriteBehaviourSettings(pugi::xml_node menu) { return m_behaviour.Write(menu); }

void CMenuPropertiesHorAndSlide::CopyBehaviourFrom(const CMenuProperties& other) {
    const int type = other.GetMenuType();
    if (type != kMenuTypeHorClassic && type != kMenuTypeSlideDown) return;
    auto* source = dynamic_cast<const CMenuPropertiesHorAndSlide*>(&other);
    if (!source || source == this) return;
    m_behaviour = source->m_behaviour;
    m_bPhysicEnabled = source->m_bPhysicEnabled;
}

// ---- shared general settings ----------------------------------------------------

void CMenuPropertiesHorAndSlide::ReadLevels(pugi::xml_node menu, HorSlideLevel& top, HorSlideLevel& sub) {
    for (pugi::xml_node level = XmlFindChild(menu, "level"); level; level = XmlFindNextSibling(level, "level")) {
        int numb = 0;
        XmlReadInt(level, "numb", numb);
        HorSlideLevel& record = numb == 0 ? top : sub;
        record.Read(level);
        record.m_nNumb = numb;
    }
}

void CMenuPropertiesHorAndSlide::WriteLevels(pugi::xml_node menu, const HorSlideLevel& top,
                                             const HorSlideLevel& sub) {
    for (pugi::xml_node level = XmlFindChild(menu, "level"); level; level = XmlFindNextSibling(level, "level")) {
        int numb = 0;
        XmlReadInt(level, "numb", numb);
        (numb == 0 ? top : sub).Write(level);
    }
}

LK_SETTING_TABLE(CMenuPropertiesHorAndSlide, MusicRows)
#include "menutypes/tables/BgMusic.def"
LK_SETTING_TABLE_END

void CMenuPropertiesHorAndSlide::ReadMusic(pugi::xml_node menu) { ReadSettings(MusicRows(), menu, *this); }

void CMenuPropertiesHorAndSlide::WriteMusic(pugi::xml_node menu) const { WriteSettings(MusicRows(), menu, *this); }

bool CMenuPropertiesHorAndSlide::BeginReadingGeneral(pugi::xml_node menu) {
    m_strMenuDataXml = XmlNodeText(menu);
    m_strProgramVersion = XmlGetAttribute(menu, "program_version");
    if (!XmlFindChild(menu, "spec_menu_params")) return false;
    SetRootItem(nullptr);  // the structure is read again from the other document
    return true;
}

void CMenuPropertiesHorAndSlide::EndReadingGeneral(pugi::xml_node menu) {
    m_bColorize = m_nColorizeSaturation > 0;
    ReadExtras(menu);
    ReadLevels(menu, m_levelTop, m_levelSub);
    ReadMusic(menu);
}

void CMenuPropertiesHorAndSlide::EndWritingGeneral(pugi::xml_node menu, pugi::xml_node params) {
    // Both attributes are in place already, so replacing them keeps the order.
    if (!m_bColorize) XmlWriteSaturation(params, "colorize_saturation", 0);
    // The movie uses its own font when the name is empty.
    if (m_strFontName == "Default") XmlWriteString(params, "font_name", std::string());
    WriteExtras(menu);
    WriteLevels(menu, m_levelTop, m_levelSub);
    WriteMusic(menu);
    m_strMenuDataXml = XmlNodeText(menu);
}
