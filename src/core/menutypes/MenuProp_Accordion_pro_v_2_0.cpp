#include "menutypes/MenuProp_Accordion_pro_v_2_0.h"

#include "menu/FlashMenuItemAccordion.h"
#include "xml/XmlHelpers.h"
#include "xml/XmlSink.h"

namespace {

pugi::xml_node FindOrCreateChild(pugi::xml_node parent, const char* name) {
    pugi::xml_node child = XmlFindChild(parent, name);
    return child ? child : XmlCreateChild(parent, name);
}

pugi::xml_node FirstChildElement(pugi::xml_node parent) {
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element) return child;
    return {};
}

// The effect name becomes an element name; a name that is not a plain XML
// name would make the written document unreadable.
bool IsPlainXmlName(const std::string& name) {
    if (name.empty()) return false;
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

CMenuProp_Accordion_pro_v_2_0::CMenuProp_Accordion_pro_v_2_0(const CMenuProp_Accordion_pro_v_2_0& o)
    : CMenuProperties(o),
      m_nMenuWidth(o.m_nMenuWidth),
      m_nMenuHeight(o.m_nMenuHeight),
      m_nOffsetX(o.m_nOffsetX),
      m_nOffsetY(o.m_nOffsetY),
      m_strMenuType(o.m_strMenuType),
      m_clrPreloaderOuter(o.m_clrPreloaderOuter),
      m_clrPreloaderInner(o.m_clrPreloaderInner),
      m_strMotionType(o.m_strMotionType),
      m_dMotionSpeed(o.m_dMotionSpeed),
      m_strElementSelectionType(o.m_strElementSelectionType),
      m_strCss(o.m_strCss),
      m_bFooterEnabled(o.m_bFooterEnabled),
      m_strFooterBgImage(o.m_strFooterBgImage),
      m_nFooterX(o.m_nFooterX),
      m_nFooterY(o.m_nFooterY),
      m_strSound(o.m_strSound),
      m_strSoundImageOn(o.m_strSoundImageOn),
      m_strSoundImageOff(o.m_strSoundImageOff),
      m_nSoundImageX(o.m_nSoundImageX),
      m_nSoundImageY(o.m_nSoundImageY),
      m_strHtmlEffectType(o.m_strHtmlEffectType),
      m_nFromLeft(o.m_nFromLeft),
      m_nFromTop(o.m_nFromTop),
      m_nFromRight(o.m_nFromRight),
      m_nFromBottom(o.m_nFromBottom),
      m_strFooterHtml(o.m_strFooterHtml),
      m_strHelperClipImage(o.m_strHelperClipImage),
      m_nHelperClipX(o.m_nHelperClipX),
      m_nHelperClipY(o.m_nHelperClipY),
      m_strActiveEffect(o.m_strActiveEffect),
      m_dEffectActive(o.m_dEffectActive),
      m_dEffectNotActive(o.m_dEffectNotActive) {}

CMenuProp_Accordion_pro_v_2_0::~CMenuProp_Accordion_pro_v_2_0() = default;

std::string CMenuProp_Accordion_pro_v_2_0::ToCrLf(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        // A CR LF that survived the parser stays as it is instead of
        // growing into CR CR LF on every read.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

bool CMenuProp_Accordion_pro_v_2_0::ReadGeneralSettings(pugi::xml_node menu) {
    m_strMenuDataXml = XmlNodeText(menu);
    XmlReadString(menu, "program_version", m_strProgramVersion);

    pugi::xml_node general = XmlFindChild(menu, "general");
    if (!general) return false;
    // The structure is read again from open_menu_data.xml.
    SetRootItem(nullptr);

    XmlReadInt(general, "m_stage_width", m_nMovieWidth);
    XmlReadInt(general, "m_stage_height", m_nMovieHeight);
    XmlReadInt(general, "m_menu_width", m_nMenuWidth);
    XmlReadInt(general, "m_menu_height", m_nMenuHeight);
    XmlReadInt(general, "m_offset_x", m_nOffsetX);
    XmlReadInt(general, "m_offset_y", m_nOffsetY);
    XmlReadString(general, "m_menu_type", m_strMenuType);
    XmlReadString(general, "m_main_bg_image", m_strMainBgImage);
    XmlReadColor(general, "m_preloader_color_outer", m_clrPreloaderOuter);
    XmlReadColor(general, "m_preloader_color_inner", m_clrPreloaderInner);
    XmlReadString(general, "m_motion_type", m_strMotionType);
    XmlReadReal(general, "m_motion_speed", m_dMotionSpeed);
    XmlReadString(general, "m_element_selection_type", m_strElementSelectionType);
    XmlReadBool(general, "m_show_lkp_link", m_bShowLkpLink);
    // A template without a credit line keeps the current one.
    if (!XmlGetAttribute(general, "m_webmaster_text").empty()) {
        XmlReadString(general, "m_webmaster_text", m_strWebmasterText);
        XmlReadString(general, "m_webmaster_url", m_strWebmasterUrl);
    }
    if (pugi::xml_node css = XmlFindChild(general, "css"))
        m_strCss = ToCrLf(XmlGetText(css));

    if (pugi::xml_node footer = XmlFindChild(menu, "footer")) {
        XmlReadBool(footer, "is_enabled", m_bFooterEnabled);
        XmlReadString(footer, "bg_image", m_strFooterBgImage);
        XmlReadInt(footer, "pos_x", m_nFooterX);
        XmlReadInt(footer, "pos_y", m_nFooterY);
        // Each part of the footer is read only when it is there, so a partial
        // footer does not blank the fields of the parts it lacks.
        if (pugi::xml_node sound = XmlFindChild(footer, "bg_sound")) {
            XmlReadString(sound, "sound", m_strSound);
            XmlReadString(sound, "image_on", m_strSoundImageOn);
            XmlReadString(sound, "image_off", m_strSoundImageOff);
            XmlReadInt(sound, "image_x", m_nSoundImageX);
            XmlReadInt(sound, "image_y", m_nSoundImageY);
        }
        if (pugi::xml_node field = XmlFindChild(footer, "html_field")) {
            XmlReadString(field, "effect_type", m_strHtmlEffectType);
            if (pugi::xml_node dist = XmlFindChild(field, "distances")) {
                XmlReadInt(dist, "from_left", m_nFromLeft);
                XmlReadInt(dist, "from_top", m_nFromTop);
                XmlReadInt(dist, "from_right", m_nFromRight);
                XmlReadInt(dist, "from_bottom", m_nFromBottom);
            }
            if (pugi::xml_node text = XmlFindChild(field, "text"))
                m_strFooterHtml = XmlGetText(text);
        }
    }

    if (pugi::xml_node clip = XmlFindChild(menu, "helper_clip")) {
        XmlReadString(clip, "bg_image", m_strHelperClipImage);
        XmlReadInt(clip, "pos_x", m_nHelperClipX);
        XmlReadInt(clip, "pos_y", m_nHelperClipY);
    }

    if (pugi::xml_node effects = XmlFindChild(menu, "active_not_active_effects")) {
        if (pugi::xml_node effect = FirstChildElement(effects)) {
            m_strActiveEffect = effect.name();
            XmlReadReal(effect, "active", m_dEffectActive);
            XmlReadReal(effect, "not_active", m_dEffectNotActive);
        }
    }
    return true;
}

bool CMenuProp_Accordion_pro_v_2_0::WriteGeneralSettings(pugi::xml_node menu) {
    pugi::xml_node general = XmlFindChild(menu, "general");
    if (!general) return false;
    XmlWriteInt(general, "m_stage_width", m_nMovieWidth);
    XmlWriteInt(general, "m_stage_height", m_nMovieHeight);
    XmlWriteInt(general, "m_menu_width", m_nMenuWidth);
    XmlWriteInt(general, "m_menu_height", m_nMenuHeight);
    XmlWriteInt(general, "m_offset_x", m_nOffsetX);
    XmlWriteInt(general, "m_offset_y", m_nOffsetY);
    XmlWriteString(general, "m_menu_type", m_strMenuType);
    XmlWriteString(general, "m_main_bg_image", m_strMainBgImage);
    XmlWriteColor(general, "m_preloader_color_outer", m_clrPreloaderOuter);
    XmlWriteColor(general, "m_preloader_color_inner", m_clrPreloaderInner);
    XmlWriteString(general, "m_motion_type", m_strMotionType);
    XmlWriteReal(general, "m_motion_speed", m_dMotionSpeed);
    XmlWriteString(general, "m_element_selection_type", m_strElementSelectionType);
    XmlWriteBool(general, "m_show_lkp_link", m_bShowLkpLink);
    XmlWriteString(general, "m_webmaster_text", m_strWebmasterText);
    XmlWriteString(general, "m_webmaster_url", m_strWebmasterUrl);
    XmlSetText(FindOrCreateChild(general, "css"), m_strCss);

    pugi::xml_node footer = FindOrCreateChild(menu, "footer");
    XmlWriteBool(footer, "is_enabled", m_bFooterEnabled);
    XmlWriteString(footer, "bg_image", m_strFooterBgImage);
    XmlWriteInt(footer, "pos_x", m_nFooterX);
    XmlWriteInt(footer, "pos_y", m_nFooterY);
    pugi::xml_node sound = FindOrCreateChild(footer, "bg_sound");
    XmlWriteString(sound, "sound", m_strSound);
    XmlWriteString(sound, "image_on", m_strSoundImageOn);
    XmlWriteString(sound, "image_off", m_strSoundImageOff);
    XmlWriteInt(sound, "image_x", m_nSoundImageX);
    XmlWriteInt(sound, "image_y", m_nSoundImageY);
    pugi::xml_node field = FindOrCreateChild(footer, "html_field");
    XmlWriteString(field, "effect_type", m_strHtmlEffectType);
    pugi::xml_node dist = FindOrCreateChild(field, "distances");
    XmlWriteInt(dist, "from_left", m_nFromLeft);
    XmlWriteInt(dist, "from_top", m_nFromTop);
    XmlWriteInt(dist, "from_right", m_nFromRight);
    XmlWriteInt(dist, "from_bottom", m_nFromBottom);
    XmlSetText(FindOrCreateChild(field, "text"), m_strFooterHtml);

    pugi::xml_node clip = FindOrCreateChild(menu, "helper_clip");
    XmlWriteString(clip, "bg_image", m_strHelperClipImage);
    XmlWriteInt(clip, "pos_x", m_nHelperClipX);
    XmlWriteInt(clip, "pos_y", m_nHelperClipY);

    pugi::xml_node effects = XmlFindChild(menu, "active_not_active_effects");
    // An effect name that cannot be an element name leaves the old effect in place.
    if (effects && IsPlainXmlName(m_strActiveEffect)) {
        while (pugi::xml_node child = effects.first_child()) effects.remove_child(child);
        pugi::xml_node effect = XmlCreateChild(effects, m_strActiveEffect);
        XmlWriteReal(effect, "active", m_dEffectActive);
        XmlWriteReal(effect, "not_active", m_dEffectNotActive);
    }

    m_strMenuDataXml = XmlNodeText(menu);
    return true;
}

bool CMenuProp_Accordion_pro_v_2_0::ReadMenuStructure(pugi::xml_node root) {
    XmlGetAttribute(root, "type");  // checked by the loader already

    if (pugi::xml_node structure = XmlFindChild(root, "menu_structure")) {
        auto* rootItem = new CFlashMenuItemAccordion();
        SetRootItem(rootItem);
        // No wrapper element: the `item` children are the top-level panels.
        if (pugi::xml_node first = XmlFindChild(structure, "item"))
            CFlashMenuItemAccordion::ReadAccordionItem(new CFlashMenuItemAccordion(), first, rootItem);
    }
    return true;
}

bool CMenuProp_Accordion_pro_v_2_0::WriteMenuStructureShell(pugi::xml_node root, pugi::xml_node& structure) {
    structure = XmlFindChild(root, "menu_structure");
    if (structure) {
        while (pugi::xml_node old = XmlFindChild(structure, "item")) structure.remove_child(old);
        XmlRemoveBlankText(structure);
    }
    return true;
}

void CMenuProp_Accordion_pro_v_2_0::WriteStructureItems(CXmlSink& sink) const {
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
