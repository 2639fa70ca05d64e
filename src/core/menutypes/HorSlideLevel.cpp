#include "menutypes/HorSlideLevel.h"

#include "xml/XmlHelpers.h"

void HorSlideLevel::Read(pugi::xml_node level) {
    XmlReadInt(level, "numb", m_nNumb);
    XmlReadInt(level, "fixed_menu_width", m_nFixedMenuWidth);
    XmlReadString(level, "menu_item_content_align", m_strContentAlign);
    XmlReadInt(level, "dist_between_menu_items_x", m_nDistX);
    XmlReadInt(level, "dist_between_menu_items_y", m_nDistY);
    XmlReadInt(level, "menu_content_offset_y", m_nContentOffsetY);
    XmlReadReal(level, "menu_height_coef", m_dHeightCoef);

    pugi::xml_node place = XmlFindChild(level, "place_dist");
    XmlReadInt(place, "dist_0", m_nDist0);
    XmlReadInt(place, "dist_1", m_nDist1);
    XmlReadInt(place, "dist_2", m_nDist2);
    XmlReadInt(place, "dist_3", m_nDist3);

    if (pugi::xml_node font = XmlFindChild(level, "font")) {
        XmlReadInt(font, "size", m_nFontSize);
        XmlReadColor(font, "color_normal", m_clrNormal);
        XmlReadColor(font, "color_mouseover", m_clrMouseover);
        XmlReadColor(font, "color_selected", m_clrSelected);
        XmlReadBool(font, "underline_normal", m_bUnderlineNormal);
        XmlReadBool(font, "underline_mouseover", m_bUnderlineMouseover);
        XmlReadBool(font, "underline_selected", m_bUnderlineSelected);
        XmlReadBool(font, "bold_normal", m_bBoldNormal);
        XmlReadBool(font, "bold_mouseover", m_bBoldMouseover);
        XmlReadBool(font, "bold_selected", m_bBoldSelected);
    }
    // Saturations always assign, so a missing element must not be read at all.
    if (pugi::xml_node colorize = XmlFindChild(level, "colorize")) {
        XmlReadBool(colorize, "take_global_colorize_data", m_bTakeGlobalColorize);
        XmlReadColor(colorize, "colorize_color_normal", m_clrColorizeNormal);
        XmlReadColor(colorize, "colorize_color_mouseover", m_clrColorizeMouseover);
        XmlReadColor(colorize, "colorize_color_selected", m_clrColorizeSelected);
        XmlReadSaturation(colorize, "colorize_saturation_normal", m_nSaturationNormal);
        XmlReadSaturation(colorize, "colorize_saturation_mouseover", m_nSaturationMouseover);
        XmlReadSaturation(colorize, "colorize_saturation_selected", m_nSaturationSelected);
    }
}

void HorSlideLevel::Write(pugi::xml_node level) const {
    XmlWriteInt(level, "fixed_menu_width", m_nFixedMenuWidth);
    XmlWriteString(level, "menu_item_content_align", m_strContentAlign);
    XmlWriteInt(level, "dist_between_menu_items_x", m_nDistX);
    XmlWriteInt(level, "dist_between_menu_items_y", m_nDistY);
    XmlWriteInt(level, "menu_content_offset_y", m_nContentOffsetY);
    XmlWriteReal(level, "menu_height_coef", m_dHeightCoef);

    // Templates always hold place_dist; when one does not, it is made so that
    // the four distances are not silently lost.
    pugi::xml_node place = XmlFindChild(level, "place_dist");
    if (!place) place = XmlCreateChild(level, "place_dist");
    XmlWriteInt(place, "dist_0", m_nDist0);
    XmlWriteInt(place, "dist_1", m_nDist1);
    XmlWriteInt(place, "dist_2", m_nDist2);
    XmlWriteInt(place, "dist_3", m_nDist3);

    if (pugi::xml_node font = XmlFindChild(level, "font")) {
        XmlWriteInt(font, "size", m_nFontSize);
        XmlWriteColor(font, "color_normal", m_clrNormal);
        XmlWriteColor(font, "color_mouseover", m_clrMouseover);
        XmlWriteColor(font, "color_selected", m_clrSelected);
        XmlWriteBool(font, "underline_normal", m_bUnderlineNormal);
        XmlWriteBool(font, "underline_mouseover", m_bUnderlineMouseover);
        XmlWriteBool(font, "underline_selected", m_bUnderlineSelected);
        XmlWriteBool(font, "bold_normal", m_bBoldNormal);
        XmlWriteBool(font, "bold_mouseover", m_bBoldMouseover);
        XmlWriteBool(font, "bold_selected", m_bBoldSelected);
    }
    pugi::xml_node colorize = XmlFindChild(level, "colorize");
    if (!colorize) colorize = XmlCreateChild(level, "colorize");
    XmlWriteBool(colorize, "take_global_colorize_data", m_bTakeGlobalColorize);
    XmlWriteColor(colorize, "colorize_color_normal", m_clrColorizeNormal);
    XmlWriteColor(colorize, "colorize_color_mouseover", m_clrColorizeMouseover);
    XmlWriteColor(colorize, "colorize_color_selected", m_clrColorizeSelected);
    XmlWriteSaturation(colorize, "colorize_saturation_normal", m_nSaturationNormal);
    XmlWriteSaturation(colorize, "colorize_saturation_mouseover", m_nSaturationMouseover);
    XmlWriteSaturation(colorize, "colorize_saturation_selected", m_nSaturationSelected);
}
