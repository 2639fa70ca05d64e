#pragma once
// Menu type 2: a vertical menu whose submenus slide open below their parent item.
#include "menutypes/MenuPropertiesHorAndSlide.h"

class CMenuProp_slide_down_pro_v_2_0 : public CMenuPropertiesHorAndSlide {
public:
    CMenuProp_slide_down_pro_v_2_0();
    CMenuProp_slide_down_pro_v_2_0(const CMenuProp_slide_down_pro_v_2_0& other);

    bool ReadGeneralSettings(pugi::xml_node menu) override;
    bool WriteGeneralSettings(pugi::xml_node menu) override;
    bool ReadMenuStructure(pugi::xml_node root) override;
    bool WriteMenuStructureShell(pugi::xml_node root, pugi::xml_node& structure) override;

    int m_nBaseShiftX = 0;
    int m_nBaseShiftY = 0;
    double m_dSlideSpeed = 0.0;
    double m_dSlideAccel = 0.0;
    bool m_bColorize = false;
    uint32_t m_clrColorize = 0xFFFFFF;
    int m_nColorizeSaturation = 0;
    bool m_bColorizeBg = false;
    bool m_bPlaySndMouseover = false;
    bool m_bDisableAppDisappEffects = false;
    HorSlideLevel m_levelTop;
    HorSlideLevel m_levelSub;
};
