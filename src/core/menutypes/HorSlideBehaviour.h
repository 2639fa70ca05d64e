#pragma once
// Appear/disappear animation settings of the horizontal classic and slide-down
// menus: attributes of spec_menu_params plus the app_disapp_eff element.
#include <string>

#include <span>

#include <pugixml.hpp>

#include "xml/SettingTable.h"

struct EffectTiming {
    double dMaxTimeToWait = 0.0;
    std::string strMaxTimeToWaitMode;
    double dTimeToAppear = 0.0;
    double dTimeToDisappear = 0.0;

    bool operator==(const EffectTiming&) const = default;
};

struct HorSlideBehaviour {
    bool m_bNoPhysicsWhileAppearing = false;
    int m_nAppearPosType = 0;
    int m_nDisappearPosType = 0;
    int m_nAppearOpacityType = 0;
    int m_nDisappearOpacityType = 0;
    int m_nAppearScaleType = 0;
    int m_nDisappearScaleType = 0;
    int m_nAppearRotationType = 0;
    int m_nDisappearRotationType = 0;
    double m_dFlexCoef = 0.0;
    double m_dDecayCoef = 0.0;
    double m_dRandomCoef = 0.0;

    EffectTiming m_pos{0.0, "", 1.0, 1.0};
    double m_dAccelCoef = 0.0;
    double m_dBaseSpeed = 0.0;
    double m_dJumpCoef = 0.0;
    double m_dEvenOddSideDist = 0.0;
    double m_dWaveCoef0 = 0.0;
    double m_dWaveCoef1 = 0.0;
    bool m_bWaveY = false;

    EffectTiming m_opacity;
    EffectTiming m_scale;
    EffectTiming m_rotation;
    double m_dMaxRotAmplitude = 0.0;

    // Both walk spec_menu_params, then app_disapp_eff with eff_pos, eff_opacity,
    // eff_scale and eff_rotation; a missing element stops there with false
    // (what came before stays read/written). Nothing is created.
    bool Read(pugi::xml_node menu);
    bool Write(pugi::xml_node menu) const;
    // The settings above, in writing order.
    static std::span<const SettingRow<HorSlideBehaviour>> Rows();

    bool operator==(const HorSlideBehaviour&) const = default;
};
