#include "menutypes/MenuProp_slide_down_pro_v_2_0.h"

#include "xml/XmlHelpers.h"

CMenuProp_slide_down_pro_v_2_0::CMenuProp_slide_down_pro_v_2_0() { m_nMenuType = kMenuTypeSlideDown; }

CMenuProp_slide_down_pro_v_2_0::CMenuProp_slide_down_pro_v_2_0(const CMenuProp_slide_down_pro_v_2_0& other)
    : CMenuPropertiesHorAndSlide(other),
      m_nBaseShiftX(other.m_nBaseShiftX),
      m_nBaseShiftY(other.m_nBaseShiftY),
      m_dSlideSpeed(other.m_dSlideSpeed),
      m_dSlideAccel(other.m_dSlideAccel),
      m_bColorize(other.m_bColorize),
      m_clrColorize(other.m_clrColorize),
      m_nColorizeSaturation(other.m_nColorizeSaturation),
      m_bColorizeBg(other.m_bColorizeBg),
      m_bPlaySndMouseover(other.m_bPlaySndMouseover),
      m_bDisableAppDisappEffects(other.m_bDisableAppDisappEffects),
      m_levelTop(other.m_levelTop),
      m_levelSub(other.m_levelSub) {
    CopyBehaviourFrom(other);
}

bool CMenuProp_slide_down_pro_v_2_0::ReadGeneralSettings(pugi::xml_node menu) {
    m_strMenuDataXml = XmlNodeText(menu);
    m_strProgramVersion = XmlGetAttribute(menu, "program_version");
    pugi::xml_node params = XmlFindChild(menu, "spec_menu_params");
    if (!params) return false;
    SetRootItem(nullptr);  // the structure is read again from the other document

    XmlReadInt(params, "menu_width", m_nMovieWidth);
    XmlReadInt(params, "menu_height", m_nMovieHeight);
    XmlReadInt(params, "base_shift_x", m_nBaseShiftX);
    XmlReadInt(params, "base_shift_y", m_nBaseShiftY);
    XmlReadReal(params, "base_speed", m_dSlideSpeed);
    XmlReadReal(params, "accel_coef", m_dSlideAccel);
    ReadSearch(params);
    ReadCredits(params);
    XmlReadColor(params, "colorize_color", m_clrColorize);
    XmlReadSaturation(params, "colorize_saturation", m_nColorizeSaturation);
    m_bColorize = m_nColorizeSaturation > 0;
    XmlReadBool(params, "need_to_colorize_bg", m_bColorizeBg);
    XmlReadBool(params, "play_snd_mouseover", m_bPlaySndMouseover);
    ReadFontName(params);
    ReadBackground(params, m_bDisableAppDisappEffects);

    ReadLevels(menu, m_levelTop, m_levelSub);
    ReadMusic(menu);
    return true;
}

bool CMenuProp_slide_down_pro_v_2_0::WriteGeneralSettings(pugi::xml_node menu) {
    pugi::xml_node params = XmlFindChild(menu, "spec_menu_params");
    if (!params) return false;

    XmlWriteInt(params, "menu_width", m_nMovieWidth);
    XmlWriteInt(params, "menu_height", m_nMovieHeight);
    XmlWriteInt(params, "base_shift_x", m_nBaseShiftX);
    XmlWriteInt(params, "base_shift_y", m_nBaseShiftY);
    XmlWriteReal(params, "base_speed", m_dSlideSpeed);
    XmlWriteReal(params, "accel_coef", m_dSlideAccel);
    WriteSearch(params);
    WriteCredits(params);
    XmlWriteColor(params, "colorize_color", m_clrColorize);
    XmlWriteSaturation(params, "colorize_saturation", m_bColorize ? m_nColorizeSaturation : 0);
    XmlWriteBool(params, "need_to_colorize_bg", m_bColorizeBg);
    XmlWriteBool(params, "play_snd_mouseover", m_bPlaySndMouseover);
    WriteFontName(params);
    WriteBackground(params, m_bDisableAppDisappEffects);

    WriteLevels(menu, m_levelTop, m_levelSub);
    WriteMusic(menu);
    m_strMenuDataXml = XmlNodeText(menu);
    return true;
}

bool CMenuProp_slide_down_pro_v_2_0::ReadMenuStructure(pugi::xml_node root) {
    pugi::xml_node media = XmlFindChild(root, "media_to_load");
    if (!media) return false;
    XmlReadString(media, "lev0_top_path", m_strLev0TopPath);
    XmlReadString(media, "lev0_mid_normal_path", m_strLev0MidNormalPath);
    XmlReadString(media, "lev0_mid_mouseover_path", m_strLev0MidMouseoverPath);
    XmlReadString(media, "lev0_mid_selected_path", m_strLev0MidSelectedPath);
    XmlReadString(media, "lev0_bottom_path", m_strLev0BottomPath);
    XmlReadString(media, "lev0_arrow_path", m_strLev0ArrowPath);
    XmlReadString(media, "lev1_top_path", m_strLev1TopPath);
    XmlReadString(media, "lev1_mid_normal_path", m_strLev1MidNormalPath);
    XmlReadString(media, "lev1_mid_mouseover_path", m_strLev1MidMouseoverPath);
    XmlReadString(media, "lev1_mid_selected_path", m_strLev1MidSelectedPath);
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

bool CMenuProp_slide_down_pro_v_2_0::WriteMenuStructureShell(pugi::xml_node root, pugi::xml_node& structure) {
    pugi::xml_node media = XmlFindChild(root, "media_to_load");
    if (!media) return false;
    XmlWriteString(media, "lev0_top_path", m_strLev0TopPath);
    XmlWriteString(media, "lev0_mid_normal_path", m_strLev0MidNormalPath);
    XmlWriteString(media, "lev0_mid_mouseover_path", m_strLev0MidMouseoverPath);
    XmlWriteString(media, "lev0_mid_selected_path", m_strLev0MidSelectedPath);
    XmlWriteString(media, "lev0_bottom_path", m_strLev0BottomPath);
    XmlWriteString(media, "lev0_arrow_path", m_strLev0ArrowPath);
    XmlWriteString(media, "lev1_top_path", m_strLev1TopPath);
    XmlWriteString(media, "lev1_mid_normal_path", m_strLev1MidNormalPath);
    XmlWriteString(media, "lev1_mid_mouseover_path", m_strLev1MidMouseoverPath);
    XmlWriteString(media, "lev1_mid_selected_path", m_strLev1MidSelectedPath);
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
