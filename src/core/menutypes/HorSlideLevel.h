#pragma once
// Settings of one menu level of the horizontal classic and slide-down menus:
// each menu holds one record for the top level and one shared by all submenus.
#include <cstdint>
#include <string>

#include <span>

#include <pugixml.hpp>

#include "xml/SettingTable.h"

struct HorSlideLevel {
    int m_nNumb = 0;              // `numb` of the element read last
    int m_nFixedMenuWidth = -1;   // -1: no fixed width
    int m_nDistX = 0;
    int m_nDistY = 0;
    double m_dHeightCoef = 1.4;
    int m_nDist0 = 10;
    int m_nDist1 = 10;
    int m_nDist2 = 10;
    int m_nDist3 = 10;
    int m_nContentOffsetY = 0;
    std::string m_strContentAlign = "left";
    int m_nFontSize = 10;
    uint32_t m_clrNormal = 0xFF0000;     // colours are 0x00BBGGRR: blue
    uint32_t m_clrMouseover = 0x00FF00;  // green
    uint32_t m_clrSelected = 0x0000FF;   // red
    bool m_bUnderlineNormal = false;
    bool m_bUnderlineMouseover = false;
    bool m_bUnderlineSelected = false;
    bool m_bBoldNormal = false;
    bool m_bBoldMouseover = false;
    bool m_bBoldSelected = false;
    bool m_bTakeGlobalColorize = true;
    uint32_t m_clrColorizeNormal = 0xFFFFFF;
    uint32_t m_clrColorizeMouseover = 0xFFFFFF;
    uint32_t m_clrColorizeSelected = 0xFFFFFF;
    int m_nSaturationNormal = 0;
    int m_nSaturationMouseover = 0;
    int m_nSaturationSelected = 0;

    // Reads the attributes of a `level` element (and its place_dist, font and
    // colorize children) into this record; `numb` is taken as well.
    void Read(pugi::xml_node level);
    // Writes this record into a `level` element; `numb` is left alone, a
    // missing `colorize` child is created, a missing `font` child skipped.
    void Write(pugi::xml_node level) const;
    // The attributes above, in writing order.
    static std::span<const SettingRow<HorSlideLevel>> Rows();
};
