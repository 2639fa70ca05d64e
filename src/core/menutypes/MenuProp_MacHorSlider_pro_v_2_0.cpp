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

CMenuProp_MacHorSlider_pro_v_2_0::CMenuProp_MacHorSlider_pro_v_2_0(
    const CMenuProp_MacHorSlider_pro_v_2_0& other)
    : CMenuProperties(other) {
    CopySettingsFrom(other);
}

CMenuProp_MacHorSlider_pro_v_2_0::~CMenuProp_MacHorSlider_pro_v_2_0() = default;

void CMenuProp_MacHorSlider_pro_v_2_0::CopySettingsFrom(const CMenuProp_MacHorSlider_pro_v_2_0& o) {
    m_nSliderAndPicAreaWidth = o.m_nSliderAndPicAreaWidth;
    m_nPicAreaLeftOffset = o.m_nPicAreaLeftOffset;
    m_nPicAreaRightOffset = o.m_nPicAreaRightOffset;
    m_nReflectionFloorY = o.m_nReflectionFloorY;
    m_nDistBetweenItems = o.m_nDistBetweenItems;
    m_nImageBorderFadeWidth = o.m_nImageBorderFadeWidth;
    m_nSliderY = o.m_nSliderY;
    m_nSliderArrowShift = o.m_nSliderArrowShift;
    m_strSliderFieldPath = o.m_strSliderFieldPath;
    m_strSliderLeftArrowPath = o.m_strSliderLeftArrowPath;
    m_strSliderRightArrowPath = o.m_strSliderRightArrowPath;
    m_strSliderButtonPath = o.m_strSliderButtonPath;
    m_strLevel0ClickPath = o.m_strLevel0ClickPath;
    m_strLevel1ClickPath = o.m_strLevel1ClickPath;
    m_strLevel1MouseoverPath = o.m_strLevel1MouseoverPath;
    m_strFontName = o.m_strFontName;
    m_levelTop = o.m_levelTop;
    m_levelSub = o.m_levelSub;
    CopyBehaviourBlock(o);
    m_bMusicLoop = o.m_bMusicLoop;
    m_strMusicPath = o.m_strMusicPath;
    m_strMusicImageOn = o.m_strMusicImageOn;
    m_strMusicImageOff = o.m_strMusicImageOff;
    m_nMusicButtonX = o.m_nMusicButtonX;
    m_nMusicButtonY = o.m_nMusicButtonY;
}

void CMenuProp_MacHorSlider_pro_v_2_0::CopyBehaviourBlock(const CMenuProp_MacHorSlider_pro_v_2_0& o) {
    m_dTimeToSelectIn = o.m_dTimeToSelectIn;
    m_dTimeToSelectOut = o.m_dTimeToSelectOut;
    m_nEffectType = o.m_nEffectType;
    m_bMotionBlur = o.m_bMotionBlur;
    m_bSnow = o.m_bSnow;
    m_bReflection = o.m_bReflection;
    m_nSliderSpeed = o.m_nSliderSpeed;
    m_clrGlow = o.m_clrGlow;
    m_clrSaturation = o.m_clrSaturation;
    m_dSaturationVal = o.m_dSaturationVal;
}

bool CMenuProp_MacHorSlider_pro_v_2_0::ReadGeneralSettings(pugi::xml_node menu) {
    m_strMenuDataXml = XmlNodeText(menu);
    XmlReadString(menu, "program_version", m_strProgramVersion);

    pugi::xml_node params = XmlFindChild(menu, "spec_menu_params");
    if (!params) return false;
    // The structure is read again from open_menu_data.xml.
    SetRootItem(nullptr);

    XmlReadInt(params, "menu_width", m_nMovieWidth);
    XmlReadInt(params, "menu_height", m_nMovieHeight);
    XmlReadInt(params, "slider_and_pic_area_width", m_nSliderAndPicAreaWidth);
    m_nPicAreaLeftOffset = 0;
    XmlReadInt(params, "pic_area_left_offset", m_nPicAreaLeftOffset);
    m_nPicAreaRightOffset = 0;
    XmlReadInt(params, "pic_area_right_offset", m_nPicAreaRightOffset);
    XmlReadInt(params, "reflection_floor_y", m_nReflectionFloorY);
    XmlReadInt(params, "dist_between_items", m_nDistBetweenItems);
    XmlReadString(params, "bg_path", m_strMainBgImage);
    XmlReadInt(params, "image_border_fade_width", m_nImageBorderFadeWidth);
    XmlReadString(params, "font_name", m_strFontName);
    if (m_strFontName.empty()) m_strFontName = "Arial";
    XmlReadBool(params, "show_lkp_link", m_bShowLkpLink);
    // A template without a credit line keeps the current one.
    if (!XmlGetAttribute(params, "webmaster_text").empty()) {
        XmlReadString(params, "webmaster_text", m_strWebmasterText);
        XmlReadString(params, "webmaster_url", m_strWebmasterUrl);
    }
    // slider_y and slider_arrow_shift are written for the movie only; the
    // `slider` element holds the values.

    pugi::xml_node slider = XmlFindChild(menu, "slider");
    if (!slider) return false;
    m_nSliderY = 0;
    XmlReadInt(slider, "pos_y", m_nSliderY);
    XmlReadInt(slider, "arrow_shift", m_nSliderArrowShift);
    XmlReadString(slider, "field_path", m_strSliderFieldPath);
    XmlReadString(slider, "left_arrow_path", m_strSliderLeftArrowPath);
    XmlReadString(slider, "rihgt_arrow_path", m_strSliderRightArrowPath);
    XmlReadString(slider, "button_path", m_strSliderButtonPath);

    for (pugi::xml_node level = XmlFindChild(menu, "level"); level;
         level = XmlFindNextSibling(level, "level")) {
        int numb = 0;
        XmlReadInt(level, "numb", numb);
        MacLevel& rec = LevelFor(numb);
        if (numb != 0) rec.m_nNumb = numb;
        pugi::xml_node font = XmlFindChild(level, "font");
        if (!font) continue;
        XmlReadBool(font, "is_embedded", rec.m_bEmbeddedFont);
        XmlReadInt(font, "size", rec.m_nFontSize);
        XmlReadColor(font, "color", rec.m_clrText);
        rec.m_nTextOffsetY = 0;
        XmlReadInt(font, "offset_y", rec.m_nTextOffsetY);
    }

    if (pugi::xml_node music = XmlFindChild(menu, "bg_music")) {
        XmlReadBool(music, "need_to_loop", m_bMusicLoop);
        XmlReadString(music, "path_music", m_strMusicPath);
        XmlReadString(music, "path_image_on", m_strMusicImageOn);
        XmlReadString(music, "path_image_off", m_strMusicImageOff);
        XmlReadInt(music, "pos_x", m_nMusicButtonX);
        XmlReadInt(music, "pos_y", m_nMusicButtonY);
    }
    return true;
}

bool CMenuProp_MacHorSlider_pro_v_2_0::WriteGeneralSettings(pugi::xml_node menu) {
    pugi::xml_node params = XmlFindChild(menu, "spec_menu_params");
    if (!params) return false;
    XmlWriteInt(params, "menu_width", m_nMovieWidth);
    XmlWriteInt(params, "menu_height", m_nMovieHeight);
    XmlWriteInt(params, "slider_and_pic_area_width", m_nSliderAndPicAreaWidth);
    XmlWriteInt(params, "pic_area_left_offset", m_nPicAreaLeftOffset);
    XmlWriteInt(params, "pic_area_right_offset", m_nPicAreaRightOffset);
    XmlWriteInt(params, "reflection_floor_y", m_nReflectionFloorY);
    XmlWriteInt(params, "slider_y", m_nSliderY);
    XmlWriteInt(params, "slider_arrow_shift", m_nSliderArrowShift);
    XmlWriteInt(params, "dist_between_items", m_nDistBetweenItems);
    XmlWriteString(params, "bg_path", m_strMainBgImage);
    XmlWriteInt(params, "image_border_fade_width", m_nImageBorderFadeWidth);
    XmlWriteString(params, "font_name", m_strFontName.empty() ? "Arial" : m_strFontName);
    XmlWriteBool(params, "show_lkp_link", m_bShowLkpLink);
    XmlWriteString(params, "webmaster_text", m_strWebmasterText);
    XmlWriteString(params, "webmaster_url", m_strWebmasterUrl);

    pugi::xml_node slider = XmlFindChild(menu, "slider");
    if (!slider) return false;
    XmlWriteInt(slider, "pos_y", m_nSliderY);
    XmlWriteInt(slider, "arrow_shift", m_nSliderArrowShift);
    XmlWriteString(slider, "field_path", m_strSliderFieldPath);
    XmlWriteString(slider, "left_arrow_path", m_strSliderLeftArrowPath);
    XmlWriteString(slider, "rihgt_arrow_path", m_strSliderRightArrowPath);
    XmlWriteString(slider, "button_path", m_strSliderButtonPath);

    for (pugi::xml_node level = XmlFindChild(menu, "level"); level;
         level = XmlFindNextSibling(level, "level")) {
        int numb = 0;
        XmlReadInt(level, "numb", numb);
        const MacLevel& rec = LevelFor(numb);
        pugi::xml_node font = XmlFindChild(level, "font");
        if (!font) continue;
        XmlWriteBool(font, "is_embedded", rec.m_bEmbeddedFont);
        XmlWriteInt(font, "size", rec.m_nFontSize);
        XmlWriteColor(font, "color", rec.m_clrText);
        XmlWriteInt(font, "offset_y", rec.m_nTextOffsetY);
    }

    pugi::xml_node music = XmlFindChild(menu, "bg_music");
    if (!music) music = XmlCreateChild(menu, "bg_music");
    XmlWriteBool(music, "need_to_loop", m_bMusicLoop);
    XmlWriteString(music, "path_music", m_strMusicPath);
    XmlWriteString(music, "path_image_on", m_strMusicImageOn);
    XmlWriteString(music, "path_image_off", m_strMusicImageOff);
    XmlWriteInt(music, "pos_x", m_nMusicButtonX);
    XmlWriteInt(music, "pos_y", m_nMusicButtonY);

    m_strMenuDataXml = XmlNodeText(menu);
    return true;
}

namespace {

// One step of a walk over item elements: `parent` is the item that an `item`
// element found here goes under (null: none does). Returns the item read.
CFlashMenuItem* EnterMacItem(pugi::xml_node node, CFlashMenuItem* parent) {
    if (!parent || node.type() != pugi::node_element || std::strcmp(node.name(), "item") != 0) return nullptr;
    auto* item = new CFlashMenuItemType0();
    XmlReadString(node, "text", item->m_strText);
    XmlReadString(node, "url", item->m_strUrl);
    XmlReadString(node, "image", item->m_strIcon);
    XmlReadString(node, "open_window", item->m_strOpenWindow);
    XmlReadString(node, "call_function_name", item->m_strCallFunctionName);
    XmlReadString(node, "call_function_parameter", item->m_strCallFunctionParameter);
    parent->AddChild(item);
    return item;
}

// The same for an element read by the plain scanner: the first of a repeated
// name counts, as the DOM lookup finds the first.
CFlashMenuItem* EnterPlainMacItem(const std::vector<SScannedAttribute>& attributes, CFlashMenuItem* parent) {
    auto* item = new CFlashMenuItemType0();
    item->m_strOpenWindow.clear();
    const struct {
        std::string_view name;
        std::string CFlashMenuItemType0::*field;
    } kFields[] = {
        {"text", &CFlashMenuItemType0::m_strText},
        {"url", &CFlashMenuItemType0::m_strUrl},
        {"image", &CFlashMenuItemType0::m_strIcon},
        {"open_window", &CFlashMenuItemType0::m_strOpenWindow},
        {"call_function_name", &CFlashMenuItemType0::m_strCallFunctionName},
        {"call_function_parameter", &CFlashMenuItemType0::m_strCallFunctionParameter},
    };
    unsigned seen = 0;
    for (const SScannedAttribute& a : attributes) {
        for (unsigned i = 0; i < std::size(kFields); ++i) {
            if (a.name != kFields[i].name) continue;
            if (!(seen & (1u << i))) (item->*kFields[i].field).assign(a.value);
            seen |= 1u << i;
            break;
        }
    }
    parent->AddChild(item);
    return item;
}

}  // namespace

CMenuProperties::PlainItemReader CMenuProp_MacHorSlider_pro_v_2_0::ReadsPlainItems() const {
    return EnterPlainMacItem;
}

bool CMenuProp_MacHorSlider_pro_v_2_0::ReadMenuStructure(pugi::xml_node root) {
    XmlGetAttribute(root, "type");  // checked by the loader already
    m_nWalkedStructureLevels = -1;

    pugi::xml_node media = XmlFindChild(root, "media_to_load");
    if (!media) return false;
    pugi::xml_node sound = XmlFindChild(media, "sound");
    if (!sound) return false;
    pugi::xml_node slider = XmlFindChild(media, "slider");
    if (!slider) return false;
    XmlReadString(sound, "level0_click_path", m_strLevel0ClickPath);
    XmlReadString(sound, "level1_click_path", m_strLevel1ClickPath);
    XmlReadString(sound, "level1_mouseover_path", m_strLevel1MouseoverPath);
    // Read after menu_data.xml, so these win over the copies held there.
    XmlReadString(slider, "field_path", m_strSliderFieldPath);
    XmlReadString(slider, "left_arrow_path", m_strSliderLeftArrowPath);
    XmlReadString(slider, "rihgt_arrow_path", m_strSliderRightArrowPath);
    XmlReadString(slider, "button_path", m_strSliderButtonPath);

    if (pugi::xml_node structure = XmlFindChild(root, "menu_structure")) ReadWrappedItems(structure, EnterMacItem);
    return true;
}

bool CMenuProp_MacHorSlider_pro_v_2_0::WriteMenuStructureShell(pugi::xml_node root, pugi::xml_node& structure) {
    pugi::xml_node media = XmlFindChild(root, "media_to_load");
    if (!media) return false;
    pugi::xml_node sound = XmlFindChild(media, "sound");
    if (!sound) return false;
    pugi::xml_node slider = XmlFindChild(media, "slider");
    if (!slider) return false;
    XmlWriteString(sound, "level0_click_path", m_strLevel0ClickPath);
    XmlWriteString(sound, "level1_click_path", m_strLevel1ClickPath);
    XmlWriteString(sound, "level1_mouseover_path", m_strLevel1MouseoverPath);
    XmlWriteString(slider, "field_path", m_strSliderFieldPath);
    XmlWriteString(slider, "left_arrow_path", m_strSliderLeftArrowPath);
    XmlWriteString(slider, "rihgt_arrow_path", m_strSliderRightArrowPath);
    XmlWriteString(slider, "button_path", m_strSliderButtonPath);

    structure = PrepareWrappedStructure(root);
    return true;
}

void CMenuProp_MacHorSlider_pro_v_2_0::WriteStructureItems(CXmlSink& sink) const {
    sink.Open("item");  // the root wrapper
    if (m_pRootItem) WriteItems(m_pRootItem->m_pFirstChild, sink);
    sink.Close();
}

// Both walks keep their own stack, so that a file nested very deeply cannot
// exhaust the call stack.

void CMenuProp_MacHorSlider_pro_v_2_0::ReadItem(pugi::xml_node element, CFlashMenuItem* parent) {
    if (parent) XmlWalkFrom(element, parent, EnterMacItem);
}

void CMenuProp_MacHorSlider_pro_v_2_0::WriteItem(const CFlashMenuItem* item, pugi::xml_node parentElement) {
    CXmlDomSink sink(parentElement);
    WriteItems(item, sink);
}

void CMenuProp_MacHorSlider_pro_v_2_0::WriteItems(const CFlashMenuItem* first, CXmlSink& sink) {
    static const std::string kNone;
    int depth = 0;
    for (const CFlashMenuItem* item = first; item;) {
        // The tree of a Mac slider holds only CFlashMenuItemType0 items.
        const auto* typed = dynamic_cast<const CFlashMenuItemType0*>(item);
        sink.Open("item");
        sink.Attribute("text", typed ? typed->m_strText : kNone);
        sink.Attribute("url", item->m_strUrl);
        sink.Attribute("image", typed ? typed->m_strIcon : kNone);
        sink.Attribute("open_window", item->m_strOpenWindow);
        sink.Attribute("call_function_name", item->m_strCallFunctionName);
        sink.Attribute("call_function_parameter", item->m_strCallFunctionParameter);
        item = NextToWrite(item, sink, depth);
    }
}

bool CMenuProp_MacHorSlider_pro_v_2_0::ReadBehaviourSettings(pugi::xml_node menu) {
    pugi::xml_node effect = XmlFindChild(menu, "mouseover_effect");
    if (!effect) return false;
    XmlReadInt(effect, "effect_type", m_nEffectType);
    XmlReadReal(effect, "time_to_select_in", m_dTimeToSelectIn);
    XmlReadReal(effect, "time_to_select_out", m_dTimeToSelectOut);
    m_clrGlow = 0xFFFFFF;
    XmlReadColor(effect, "glow_color", m_clrGlow);
    m_clrSaturation = 0xFFFFFF;
    XmlReadColor(effect, "saturation_color", m_clrSaturation);
    XmlReadReal(effect, "saturation_val", m_dSaturationVal);

    pugi::xml_node params = XmlFindChild(menu, "spec_menu_params");
    if (!params) return false;
    m_bMotionBlur = false;
    m_bSnow = false;
    m_bReflection = true;
    m_nSliderSpeed = 25;
    XmlReadBool(params, "is_motion_blur_enabled", m_bMotionBlur);
    XmlReadBool(params, "is_snow_enabled", m_bSnow);
    XmlReadBool(params, "is_reflection_enabled", m_bReflection);
    XmlReadInt(params, "slider_speed", m_nSliderSpeed);
    return true;
}

bool CMenuProp_MacHorSlider_pro_v_2_0::WriteBehaviourSettings(pugi::xml_node menu) {
    pugi::xml_node effect = XmlFindChild(menu, "mouseover_effect");
    if (!effect) return false;
    XmlWriteInt(effect, "effect_type", m_nEffectType);
    XmlWriteReal(effect, "time_to_select_in", m_dTimeToSelectIn);
    XmlWriteReal(effect, "time_to_select_out", m_dTimeToSelectOut);
    XmlWriteColor(effect, "glow_color", m_clrGlow);
    XmlWriteColor(effect, "saturation_color", m_clrSaturation);
    XmlWriteReal(effect, "saturation_val", m_dSaturationVal);

    pugi::xml_node params = XmlFindChild(menu, "spec_menu_params");
    if (!params) return false;
    XmlWriteBool(params, "is_motion_blur_enabled", m_bMotionBlur);
    XmlWriteBool(params, "is_snow_enabled", m_bSnow);
    XmlWriteBool(params, "is_reflection_enabled", m_bReflection);
    XmlWriteInt(params, "slider_speed", m_nSliderSpeed);
    // Keep the stored text equal to the document, behaviour included.
    m_strMenuDataXml = XmlNodeText(menu);
    return true;
}

void CMenuProp_MacHorSlider_pro_v_2_0::CopyBehaviourFrom(const CMenuProperties& other) {
    if (other.GetMenuType() != kMenuTypeMacHorSlider) return;
    if (const auto* mac = dynamic_cast<const CMenuProp_MacHorSlider_pro_v_2_0*>(&other))
        if (mac != this) CopyBehaviourBlock(*mac);
}

std::string CMenuProp_MacHorSlider_pro_v_2_0::GetMovieFileName() const { return "menu.swf"; }

std::string CMenuProp_MacHorSlider_pro_v_2_0::GetDataFileName() const { return "menu_data.xml"; }
