#include "menutypes/HorSlideBehaviour.h"

#include "xml/XmlHelpers.h"

namespace {

// Reads a real only when the attribute is present and not empty.
void ReadRealIfPresent(pugi::xml_node node, const char* name, double& value) {
    if (!XmlGetAttribute(node, name).empty()) XmlReadReal(node, name, value);
}

void ReadTiming(pugi::xml_node eff, EffectTiming& t) {
    XmlReadReal(eff, "max_time_to_wait", t.dMaxTimeToWait);
    XmlReadString(eff, "max_time_to_wait_mode", t.strMaxTimeToWaitMode);
    XmlReadReal(eff, "time_to_appear", t.dTimeToAppear);
    XmlReadReal(eff, "time_to_disappear", t.dTimeToDisappear);
}

void WriteTiming(pugi::xml_node eff, const EffectTiming& t) {
    XmlWriteReal(eff, "max_time_to_wait", t.dMaxTimeToWait);
    XmlWriteString(eff, "max_time_to_wait_mode", t.strMaxTimeToWaitMode);
    XmlWriteReal(eff, "time_to_appear", t.dTimeToAppear);
    XmlWriteReal(eff, "time_to_disappear", t.dTimeToDisappear);
}

}  // namespace

bool HorSlideBehaviour::Read(pugi::xml_node menu) {
    pugi::xml_node params = XmlFindChild(menu, "spec_menu_params");
    if (!params) return false;
    XmlReadBool(params, "disable_physic_when_appear_disappear", m_bNoPhysicsWhileAppearing);
    XmlReadInt(params, "appear_effect_pos_type", m_nAppearPosType);
    XmlReadInt(params, "disappear_effect_pos_type", m_nDisappearPosType);
    XmlReadInt(params, "appear_effect_opacity_type", m_nAppearOpacityType);
    XmlReadInt(params, "disappear_effect_opacity_type", m_nDisappearOpacityType);
    XmlReadInt(params, "appear_effect_scale_type", m_nAppearScaleType);
    XmlReadInt(params, "disappear_effect_scale_type", m_nDisappearScaleType);
    XmlReadInt(params, "appear_effect_rotation_type", m_nAppearRotationType);
    XmlReadInt(params, "disappear_effect_rotation_type", m_nDisappearRotationType);
    XmlReadReal(params, "flex_coef", m_dFlexCoef);
    XmlReadReal(params, "decay_coef", m_dDecayCoef);
    XmlReadReal(params, "random_coef", m_dRandomCoef);

    pugi::xml_node effects = XmlFindChild(menu, "app_disapp_eff");
    pugi::xml_node pos = XmlFindChild(effects, "eff_pos");
    if (!pos) return false;
    XmlReadReal(pos, "max_time_to_wait", m_pos.dMaxTimeToWait);
    XmlReadString(pos, "max_time_to_wait_mode", m_pos.strMaxTimeToWaitMode);
    XmlReadReal(pos, "accel_coef", m_dAccelCoef);
    XmlReadReal(pos, "base_speed", m_dBaseSpeed);
    XmlReadReal(pos, "jump_coef", m_dJumpCoef);
    XmlReadReal(pos, "even_odd_side_dist", m_dEvenOddSideDist);
    XmlReadReal(pos, "wave_coef0", m_dWaveCoef0);
    XmlReadReal(pos, "wave_coef1", m_dWaveCoef1);
    XmlReadBool(pos, "wave_Y", m_bWaveY);
    ReadRealIfPresent(pos, "time_to_appear", m_pos.dTimeToAppear);
    ReadRealIfPresent(pos, "time_to_disappear", m_pos.dTimeToDisappear);

    pugi::xml_node opacity = XmlFindChild(effects, "eff_opacity");
    if (!opacity) return false;
    ReadTiming(opacity, m_opacity);
    pugi::xml_node scale = XmlFindChild(effects, "eff_scale");
    if (!scale) return false;
    ReadTiming(scale, m_scale);
    pugi::xml_node rotation = XmlFindChild(effects, "eff_rotation");
    if (!rotation) return false;
    ReadTiming(rotation, m_rotation);
    XmlReadReal(rotation, "max_rot_amplitude", m_dMaxRotAmplitude);
    return true;
}

bool HorSlideBehaviour::Write(pugi::xml_node menu) const {
    pugi::xml_node params = XmlFindChild(menu, "spec_menu_params");
    if (!params) return false;
    XmlWriteBool(params, "disable_physic_when_appear_disappear", m_bNoPhysicsWhileAppearing);
    XmlWriteInt(params, "appear_effect_pos_type", m_nAppearPosType);
    XmlWriteInt(params, "disappear_effect_pos_type", m_nDisappearPosType);
    XmlWriteInt(params, "appear_effect_opacity_type", m_nAppearOpacityType);
    XmlWriteInt(params, "disappear_effect_opacity_type", m_nDisappearOpacityType);
    XmlWriteInt(params, "appear_effect_scale_type", m_nAppearScaleType);
    XmlWriteInt(params, "disappear_effect_scale_type", m_nDisappearScaleType);
    XmlWriteInt(params, "appear_effect_rotation_type", m_nAppearRotationType);
    XmlWriteInt(params, "disappear_effect_rotation_type", m_nDisappearRotationType);
    XmlWriteReal(params, "flex_coef", m_dFlexCoef);
    XmlWriteReal(params, "decay_coef", m_dDecayCoef);
    XmlWriteReal(params, "random_coef", m_dRandomCoef);

    pugi::xml_node effects = XmlFindChild(menu, "app_disapp_eff");
    pugi::xml_node pos = XmlFindChild(effects, "eff_pos");
    if (!pos) return false;
    XmlWriteReal(pos, "max_time_to_wait", m_pos.dMaxTimeToWait);
    XmlWriteString(pos, "max_time_to_wait_mode", m_pos.strMaxTimeToWaitMode);
    XmlWriteReal(pos, "accel_coef", m_dAccelCoef);
    XmlWriteReal(pos, "base_speed", m_dBaseSpeed);
    XmlWriteReal(pos, "jump_coef", m_dJumpCoef);
    XmlWriteReal(pos, "even_odd_side_dist", m_dEvenOddSideDist);
    XmlWriteReal(pos, "wave_coef0", m_dWaveCoef0);
    XmlWriteReal(pos, "wave_coef1", m_dWaveCoef1);
    XmlWriteBool(pos, "wave_Y", m_bWaveY);
    XmlWriteReal(pos, "time_to_appear", m_pos.dTimeToAppear);
    XmlWriteReal(pos, "time_to_disappear", m_pos.dTimeToDisappear);

    pugi::xml_node opacity = XmlFindChild(effects, "eff_opacity");
    if (!opacity) return false;
    WriteTiming(opacity, m_opacity);
    pugi::xml_node scale = XmlFindChild(effects, "eff_scale");
    if (!scale) return false;
    WriteTiming(scale, m_scale);
    pugi::xml_node rotation = XmlFindChild(effects, "eff_rotation");
    if (!rotation) return false;
    WriteTiming(rotation, m_rotation);
    XmlWriteReal(rotation, "max_rot_amplitude", m_dMaxRotAmplitude);
    return true;
}
