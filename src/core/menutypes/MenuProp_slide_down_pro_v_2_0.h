#pragma once
// Menu type 2: a vertical menu whose submenus slide open below their parent item.
#include "menutypes/MenuPropertiesHorAndSlide.h"

class CMenuProp_slide_down_pro_v_2_0 : public CHorSlideMenu<CMenuProp_slide_down_pro_v_2_0> {
public:
    CMenuProp_slide_down_pro_v_2_0();
    CMenuProp_slide_down_pro_v_2_0(const CMenuProp_slide_down_pro_v_2_0& other);

    // spec_menu_params under `menu`, then media_to_load of open_menu_data.xml.
    static std::span<const SettingRow<CMenuProp_slide_down_pro_v_2_0>> Rows();

    int m_nBaseShiftX = 0;
    int m_nBaseShiftY = 0;
    double m_dSlideSpeed = 0.0;
    double m_dSlideAccel = 0.0;
    bool m_bColorizeBg = false;
    bool m_bPlaySndMouseover = false;
};
