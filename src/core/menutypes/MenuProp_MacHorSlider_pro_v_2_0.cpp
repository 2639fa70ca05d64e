/*
 * Moves the Mac slider's settings between menu_data.xml, open_menu_data.xml and this object,
 * through setting tables whose rows come from the .def files. ReadGeneralSettings requires
 * spec_menu_params, reads the general table, then sends each `level` element to the top or sub
 * MacLevel by its numb, then reads the music rows. ReadMenuStructure checks that every media
 * element exists before reading any, then builds CFlashMenuItemType0 items under the
 * menu_structure wrapper. The attribute names and member pointers are two parallel arrays, shared
 * by the DOM reader and the plain scanner. The writes fill the kept templates, and the stored
 * document text is refreshed after the general and behaviour writes.
 */
#include "menutypes/MenuProp_MacHorSlider_pro_v_2_0.h"

#include <cstring>
#include <iterator>
#include <string_view>

#include "menu/FlashMenuItemType0.h"
#include "xml/XmlHelpers.h"
#include "xml/XmlSink.h"

CMenuProp_MacHorSlider_pro_v_2_0::CMenuProp_MacHorSlider_pro_v_2_0() {
    m_nMenuType = kMenuTypeMacHorSlider;
}

CMenuProp_MacHorSlider_pro_v_2_0::CMenuProp_MacHorSlider_pro_v_2_0(const CMenuProp_MacHorSlider_pro_v_2_0& other) = default;

CMenuProp_MacHorSlider_pro_v_2_0::~CMenuProp_MacHorSlider_pro_v_2_0() = default;

LK_SETTING_TABLE(CMenuProp_MacHorSlider_pro_v_2_0, GeneralRows)
#include "menutypes/tables/MacGeneral.def"
LK_SETTING_TABLE_END

LK_SETTING_TABLE(MacLevel, Rows)
#include "menutypes/tables/MacLevel.def"
LK_SETTING_TABLE_END

LK_SETTING_TABLE(CMenuProp_MacHorSlider_pro_v_2_0, MusicRows)
#include "menutypes/tables/BgMusic.def"
LK_SETTING_TABLE_END

LK_SETTING_TABLE(CMenuProp_MacHorSlider_pro_v_2_0, MediaRows)
#include "menutypes/tables/MacMedia.def"
LK_SETTING_TABLE_END

LK_SETTING_TABLE(CMenuProp_MacHorSlider_pro_v_2_0, BehaviourRows)
#include "menutypes/tables/MacBehaviour.def"
LK_SETTING_TABLE_END

bool CMenuProp_MacHorSlider_pro_v_2_0::ReadGeneralSettings(pugi::xml_node menu) {
    m_strMenuDataXml = XmlNodeText(menu);
    XmlReadString(menu, "program_version", m_strProgramVersion);
    // Rejects the document before the tree is dropped.
    if (!XmlFindChild(menu, "spec_menu_params")) return false;
    // The structure is read again from open_menu_data.xml.
    SetRootItem(nullptr);
    // A failed general table read returns false after the tree is already dropped.
    if (!ReadSettings(GeneralRows(), menu, *this)) return false;

    for (pugi::xml_node level = XmlFindChild(menu, "level"); level;
         level = XmlFindNextSibling(level, "level")) {
        // numb stays 0 when the attribute is missing, so such a level goes to m_levelTop. Any
        // nonzero numb, for example 2, goes to m_levelSub and is kept in its m_nNumb; 0 leaves
        // m_nNumb as it was.
        int numb = 0;
        XmlReadInt(level, "numb", numb);
        MacLevel& rec = LevelFor(numb);
        if (numb != 0) rec.m_nNumb = numb;
        ReadSettings(MacLevel::Rows(), level, rec);
    }
    ReadSettings(MusicRows(), menu, *this);
    return true;
}

bool CMenuProp_MacHorSlider_pro_v_2_0::WriteGeneralSettings(pugi::xml_node menu) {
    if (!WriteSettings(GeneralRows(), menu, *this)) return false;
    for (pugi::xml_node level = XmlFindChild(menu, "level"); level;
         level = XmlFindNextSibling(level, "level")) {
        int numb = 0;
        XmlReadInt(level, "numb", numb);
        // Each template level is matched by its own numb, the same way as on reading.
        WriteSettings(MacLevel::Rows(), level, LevelFor(numb));
    }
    WriteSettings(MusicRows(), menu, *this);
    m_strMenuDataXml = XmlNodeText(menu);
    return true;
}

namespace {

// The item attributes, in writing order, and the fields they go to.
constexpr std::string_view kMacItemAttrNames[] = {"text", "url", "image", "open_window", "call_function_name",
                                                  "call_function_parameter"};
// Index i pairs kMacItemAttrNames[i] with this field. The plain scanner's `known` indexes this
// array, because the name list is handed over with the reader.
constexpr std::string CFlashMenuItemType0::*kMacItemFields[] = {
    &CFlashMenuItemType0::m_strText, &CFlashMenuItemType0::m_strUrl, &CFlashMenuItemType0::m_strIcon,
    &CFlashMenuItemType0::m_strOpenWindow, &CFlashMenuItemType0::m_strCallFunctionName,
    &CFlashMenuItemType0::m_strCallFunctionParameter};
static_assert(std::size(kMacItemAttrNames) == std::size(kMacItemFields));

// One step of a walk over item elements: `parent` is the item that an `item`
// element found here goes under (null: none does). Returns the item read.
CFlashMenuItem* EnterMacItem(pugi::xml_node node, CFlashMenuItem* parent) {
    // Only an `item` element under a non-null parent makes an item; for any other node the result
    // is null and nothing is read under it.
    if (!parent || node.type() != pugi::node_element || std::strcmp(node.name(), "item") != 0) return nullptr;
    auto* item = new CFlashMenuItemType0();
    for (size_t i = 0; i < std::size(kMacItemAttrNames); ++i)
        XmlReadString(node, std::string(kMacItemAttrNames[i]), item->*kMacItemFields[i]);
    parent->AddChild(item);
    return item;
}

// The same for an element read by the plain scanner: the first of a repeated
// name counts, as the DOM lookup finds the first.
CFlashMenuItem* EnterPlainMacItem(const std::vector<SScannedAttribute>& attributes, CFlashMenuItem* parent) {
    auto* item = new CFlashMenuItemType0();
    // Cleared first, so an element without open_window ends with an empty target.
    item->m_strOpenWindow.clear();
    unsigned seen = 0;
    for (const SScannedAttribute& a : attributes) {
        // A negative `known` is an attribute not in the list. Each index sets one bit of `seen`,
        // so with text="a" text="b" the item gets "a".
        if (a.known < 0 || (seen & (1u << a.known))) continue;
        seen |= 1u << a.known;
        (item->*kMacItemFields[a.known]).assign(a.value);
    }
    parent->AddChild(item);
    return item;
}

}  // namespace

CMenuProperties::PlainItemReader CMenuProp_MacHorSlider_pro_v_2_0::ReadsPlainItems() const {
    return {EnterPlainMacItem, kMacItemAttrNames};
}

bool CMenuProp_MacHorSlider_pro_v_2_0::ReadMenuStructure(pugi::xml_node root) {
    XmlGetAttribute(root, "type");  // checked by the loader already
    m_nWalkedStructureLevels = -1;

    // All or nothing: every element is checked before anything is read.
    if (!HasRequiredElements(MediaRows(), root)) return false;
    ReadSettings(MediaRows(), root, *this);

    // Without menu_structure the read still succeeds and adds no items.
    if (pugi::xml_node structure = XmlFindChild(root, "menu_structure")) ReadWrappedItems(structure, EnterMacItem);
    return true;
}

bool CMenuProp_MacHorSlider_pro_v_2_0::WriteMenuStructureShell(pugi::xml_node root, pugi::xml_node& structure) {
    // The media check comes before any write, so a template missing one of those elements is left
    // unchanged and the save fails.
    if (!HasRequiredElements(MediaRows(), root)) return false;
    WriteSettings(MediaRows(), root, *this);

    structure = PrepareWrappedStructure(root);
    return true;
}

void CMenuProp_MacHorSlider_pro_v_2_0::WriteStructureItems(CXmlSink& sink) const {
    // The wrapper is written even without a root item, as an empty `item`.
    sink.Open("item");  // the root wrapper
    if (m_pRootItem) WriteItems(m_pRootItem->m_pFirstChild, sink);
    sink.Close();
}

void CMenuProp_MacHorSlider_pro_v_2_0::ReadItem(pugi::xml_node element, CFlashMenuItem* parent) {
    ReadItemsWith(element, parent, EnterMacItem);
}

void CMenuProp_MacHorSlider_pro_v_2_0::WriteItem(const CFlashMenuItem* item, pugi::xml_node parentElement) {
    WriteItemsWith(item, parentElement, WriteItems);
}

void CMenuProp_MacHorSlider_pro_v_2_0::WriteItems(const CFlashMenuItem* first, CXmlSink& sink) {
    // When the cast fails, text and image are written empty through this shared empty string.
    static const std::string kNone;
    WriteItemElements(first, sink, [&sink](const CFlashMenuItem* item) {
        // The tree of a Mac slider holds only CFlashMenuItemType0 items.
        const auto* typed = dynamic_cast<const CFlashMenuItemType0*>(item);
        sink.Attribute("text", typed ? typed->m_strText : kNone);
        sink.Attribute("url", item->m_strUrl);
        sink.Attribute("image", typed ? typed->m_strIcon : kNone);
        sink.Attribute("open_window", item->m_strOpenWindow);
        sink.Attribute("call_function_name", item->m_strCallFunctionName);
        sink.Attribute("call_function_parameter", item->m_strCallFunctionParameter);
    });
}

bool CMenuProp_MacHorSlider_pro_v_2_0::ReadBehaviourSettings(pugi::xml_node menu) { return ReadSettings(BehaviourRows(), menu, *this); }

bool CMenuProp_MacHorSlider_pro_v_2_0::WriteBehaviourSettings(pugi::xml_node menu) {
    // A failed table write leaves the stored text as it was.
    if (!WriteSettings(BehaviourRows(), menu, *this)) return false;
    // Keep the stored text equal to the document, behaviour included.
    m_strMenuDataXml = XmlNodeText(menu);
    return true;
}

void CMenuProp_MacHorSlider_pro_v_2_0::CopyBehaviourFrom(const CMenuProperties& other) {
    // Another type returns before the cast. Copying from itself is skipped as well.
    if (other.GetMenuType() != kMenuTypeMacHorSlider) return;
    if (const auto* mac = dynamic_cast<const CMenuProp_MacHorSlider_pro_v_2_0*>(&other))
        if (mac != this) CopySettings(BehaviourRows(), *this, *mac);
}

std::string CMenuProp_MacHorSlider_pro_v_2_0::GetMovieFileName() const { return "menu.swf"; }

std::string CMenuProp_MacHorSlider_pro_v_2_0::GetDataFileName() const { return "menu_data.xml"; }
