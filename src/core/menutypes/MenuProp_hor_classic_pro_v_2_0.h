#pragma once
// Menu type 1: a horizontal bar whose submenus open horizontally (HH) or vertically (HV).
#include "menutypes/MenuPropertiesHorAndSlide.h"

class CMenuProp_hor_classic_pro_v_2_0 : public CHorSlideMenu<CMenuProp_hor_classic_pro_v_2_0> {
public:
    CMenuProp_hor_classic_pro_v_2_0();
    CMenuProp_hor_classic_pro_v_2_0(const CMenuProp_hor_classic_pro_v_2_0& other);

    // spec_menu_params under `menu`, then media_to_load of open_menu_data.xml.
    static std::span<const SettingRow<CMenuProp_hor_classic_pro_v_2_0>> Rows();

    bool m_bHorVertStyle = false;
    bool m_bHhAndHvAvailable = false;
    bool m_bStretchDecorClipsLevel0 = false;
    // The whole illustration_clip_eff element, passed through verbatim.
    std::string m_strIllustrationClipEffXml;

protected:
    void ReadExtras(pugi::xml_node menu) override;
    void WriteExtras(pugi::xml_node menu) override;
};
