#pragma once
// Menu type 1: a horizontal bar whose submenus open horizontally (HH) or vertically (HV).
#include "menutypes/MenuPropertiesHorAndSlide.h"

class CMenuProp_hor_classic_pro_v_2_0 : public CMenuPropertiesHorAndSlide {
public:
    CMenuProp_hor_classic_pro_v_2_0();
    CMenuProp_hor_classic_pro_v_2_0(const CMenuProp_hor_classic_pro_v_2_0& other);

    bool ReadGeneralSettings(pugi::xml_node menu) override;
    bool WriteGeneralSettings(pugi::xml_node menu) override;
    bool ReadMenuStructure(pugi::xml_node root) override;
    bool WriteMenuStructureShell(pugi::xml_node root, pugi::xml_node& structure) override;

    bool m_bHorVertStyle = false;
    bool m_bHhAndHvAvailable = false;
    bool m_bStretchDecorClipsLevel0 = false;
    bool m_bColorize = false;
    uint32_t m_clrColorize = 0xFFFFFF;
    int m_nColorizeSaturation = 0;
    bool m_bDisableAppDisappEffects = false;
    HorSlideLevel m_levelTop;
    HorSlideLevel m_levelSub;
    // The whole illustration_clip_eff element, passed through verbatim.
    std::string m_strIllustrationClipEffXml;
};
