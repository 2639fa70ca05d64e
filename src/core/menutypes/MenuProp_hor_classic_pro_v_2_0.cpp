#include "menutypes/MenuProp_hor_classic_pro_v_2_0.h"

#include "xml/XmlError.h"
#include "xml/XmlHelpers.h"

CMenuProp_hor_classic_pro_v_2_0::CMenuProp_hor_classic_pro_v_2_0() { m_nMenuType = kMenuTypeHorClassic; }

CMenuProp_hor_classic_pro_v_2_0::CMenuProp_hor_classic_pro_v_2_0(const CMenuProp_hor_classic_pro_v_2_0& other)
    : CMenuPropertiesHorAndSlide(other),
      m_bHorVertStyle(other.m_bHorVertStyle),
      m_bHhAndHvAvailable(other.m_bHhAndHvAvailable),
      m_bStretchDecorClipsLevel0(other.m_bStretchDecorClipsLevel0),
      m_bColorize(other.m_bColorize),
      m_clrColorize(other.m_clrColorize),
      m_nColorizeSaturation(other.m_nColorizeSaturation),
      m_bDisableAppDisappEffects(other.m_bDisableAppDisappEffects),
      m_levelTop(other.m_levelTop),
      m_levelSub(other.m_levelSub),
      m_strIllustrationClipEffXml(other.m_strIllustrationClipEffXml) {
    CopyBehaviourFrom(other);
}

bool CMenuProp_hor_classic_pro_v_2_0::ReadGeneralSettings(pugi::xml_node menu) {
    m_strMenuDataXml = XmlNodeText(menu);
    m_strProgramVersion = XmlGetAttribute(menu, "program_version");
    pugi::xml_node params = XmlFindChild(menu, "spec_menu_params");
    if (!params) return false;
    SetRootItem(nullptr);  // the structure is read again from the other document

    XmlReadInt(params, "menu_width", m_nMovieWidth);
    XmlReadInt(params, "menu_height", m_nMovieHeight);
    XmlReadInt(params, "manual_pos_X", m_nManualPosX);
    XmlReadInt(params, "manual_pos_Y", m_nManualPosY);
    XmlReadBool(params, "is_hh_and_hv_available", m_bHhAndHvAvailable);
    XmlReadBool(params, "is_hor_vert_style", m_bHorVertStyle);
    XmlReadBool(params, "need_to_stretch_decor_clips_level0", m_bStretchDecorClipsLevel0);
    ReadSearch(params);
    ReadCredits(params);
    XmlReadColor(params, "colorize_color", m_clrColorize);
    XmlReadSaturation(params, "colorize_saturation", m_nColorizeSaturation);
    m_bColorize = m_nColorizeSaturation > 0;
    ReadFontName(params);
    ReadBackground(params, m_bDisableAppDisappEffects);

    if (pugi::xml_node eff = XmlFindChild(menu, "illustration_clip_eff")) m_strIllustrationClipEffXml = XmlNodeText(eff);
    ReadLevels(menu, m_levelTop, m_levelSub);
    ReadMusic(menu);
    return true;
}

bool CMenuProp_hor_classic_pro_v_2_0::WriteGeneralSettings(pugi::xml_node menu) {
    pugi::xml_node params = XmlFindChild(menu, "spec_menu_params");
    if (!params) return false;

    XmlWriteInt(params, "menu_width", m_nMovieWidth);
    XmlWriteInt(params, "menu_height", m_nMovieHeight);
    XmlWriteInt(params, "manual_pos_X", m_nManualPosX);
    XmlWriteInt(params, "manual_pos_Y", m_nManualPosY);
    XmlWriteBool(params, "is_hh_and_hv_available", m_bHhAndHvAvailable);
    XmlWriteBool(params, "is_hor_vert_style", m_bHorVertStyle);
    XmlWriteBool(params, "need_to_stretch_decor_clips_level0", m_bStretchDecorClipsLevel0);
    WriteSearch(params);
    WriteCredits(params);
    XmlWriteColor(params, "colorize_color", m_clrColorize);
    XmlWriteSaturation(params, "colorize_saturation", m_bColorize ? m_nColorizeSaturation : 0);
    WriteFontName(params);
    WriteBackground(params, m_bDisableAppDisappEffects);

    // The image-effect element always moves to the end of `menu`. Every old copy
    // goes, so that a later read cannot pick up a stale one.
    while (pugi::xml_node old = XmlFindChild(menu, "illustration_clip_eff")) menu.remove_child(old);
    if (!m_strIllustrationClipEffXml.empty()) {
        try {
            pugi::xml_document effDoc;
            pugi::xml_node eff = XmlParseString(effDoc, m_strIllustrationClipEffXml);
            if (eff && eff.type() == pugi::node_element) menu.append_copy(eff);
        } catch (const CXmlError&) {
            // A text that does not parse is dropped.
        }
    }

    WriteLevels(menu, m_levelTop, m_levelSub);
    WriteMusic(menu);
    m_strMenuDataXml = XmlNodeText(menu);
    return true;
}

bool CMenuProp_hor_classic_pro_v_2_0::ReadMenuStructure(pugi::xml_node root) {
    pugi::xml_node media = XmlFindChild(root, "media_to_load");
    if (!media) return false;
    XmlReadString(media, "lev0_left_path", m_strLev0LeftPath);
    XmlReadString(media, "lev0_mid_normal_path", m_strLev0MidNormalPath);
    XmlReadString(media, "lev0_mid_mouseover_path", m_strLev0MidMouseoverPath);
    XmlReadString(media, "lev0_mid_selected_path", m_strLev0MidSelectedPath);
    XmlReadString(media, "lev0_right_path", m_strLev0RightPath);
    XmlReadString(media, "lev0_arrow_path", m_strLev0ArrowPath);
    XmlReadString(media, "lev1_left_path", m_strLev1LeftPath);
    XmlReadString(media, "lev1_top_path", m_strLev1TopPath);
    XmlReadString(media, "lev1_mid_normal_path", m_strLev1MidNormalPath);
    XmlReadString(media, "lev1_mid_mouseover_path", m_strLev1MidMouseoverPath);
    XmlReadString(media, "lev1_mid_selected_path", m_strLev1MidSelectedPath);
    XmlReadString(media, "lev1_right_path", m_strLev1RightPath);
    XmlReadString(media, "lev1_bottom_path", m_strLev1BottomPath);
    XmlReadString(media, "lev1_arrow_path", m_strLev1ArrowPath);
    XmlReadString(media, "search_button_path", m_strSearchButtonPath);
    XmlReadString(media, "bg_path", m_strBgPath);
    XmlReadString(media, "snd_level0_mouseover_path", m_strSndLevel0MouseoverPath);
    XmlReadString(media, "snd_level1_mouseover_path", m_strSndLevel1MouseoverPath);
    XmlReadString(media, "snd_click_path", m_strSndClickPath);
    ReadItemTree(root);
    return true;
}

bool CMenuProp_hor_classic_pro_v_2_0::WriteMenuStructureShell(pugi::xml_node root, pugi::xml_node& structure) {
    pugi::xml_node media = XmlFindChild(root, "media_to_load");
    if (!media) return false;
    XmlWriteString(media, "lev0_left_path", m_strLev0LeftPath);
    XmlWriteString(media, "lev0_mid_normal_path", m_strLev0MidNormalPath);
    XmlWriteString(media, "lev0_mid_mouseover_path", m_strLev0MidMouseoverPath);
    XmlWriteString(media, "lev0_mid_selected_path", m_strLev0MidSelectedPath);
    XmlWriteString(media, "lev0_right_path", m_strLev0RightPath);
    XmlWriteString(media, "lev0_arrow_path", m_strLev0ArrowPath);
    XmlWriteString(media, "lev1_left_path", m_strLev1LeftPath);
    XmlWriteString(media, "lev1_top_path", m_strLev1TopPath);
    XmlWriteString(media, "lev1_mid_normal_path", m_strLev1MidNormalPath);
    XmlWriteString(media, "lev1_mid_mouseover_path", m_strLev1MidMouseoverPath);
    XmlWriteString(media, "lev1_mid_selected_path", m_strLev1MidSelectedPath);
    XmlWriteString(media, "lev1_right_path", m_strLev1RightPath);
    XmlWriteString(media, "lev1_bottom_path", m_strLev1BottomPath);
    XmlWriteString(media, "lev1_arrow_path", m_strLev1ArrowPath);
    XmlWriteString(media, "search_button_path", m_strSearchButtonPath);
    XmlWriteString(media, "bg_path", m_strBgPath);
    XmlWriteString(media, "snd_level0_mouseover_path", m_strSndLevel0MouseoverPath);
    XmlWriteString(media, "snd_level1_mouseover_path", m_strSndLevel1MouseoverPath);
    XmlWriteString(media, "snd_click_path", m_strSndClickPath);
    structure = PrepareItemTree(root);
    return true;
}
