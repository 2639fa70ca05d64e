#pragma once
// Menu type 3, "Mac Horizontal Slider Pro v 2.0": a strip of item pictures
// with a reflection, moved by a slider bar. Items are CFlashMenuItemType0.
#include <cstdint>
#include <span>
#include <string>

#include "menutypes/MacLevel.h"
#include "menutypes/MenuProperties.h"
#include "xml/SettingTable.h"

class CMenuProp_MacHorSlider_pro_v_2_0 : public CMenuProperties {
public:
    CMenuProp_MacHorSlider_pro_v_2_0();
    // Copies every setting and the item tree; panel row ids start at -1 again.
    CMenuProp_MacHorSlider_pro_v_2_0(const CMenuProp_MacHorSlider_pro_v_2_0& other);
    ~CMenuProp_MacHorSlider_pro_v_2_0() override;

    bool ReadGeneralSettings(pugi::xml_node menu) override;
    bool WriteGeneralSettings(pugi::xml_node menu) override;
    bool ReadMenuStructure(pugi::xml_node root) override;
    bool WriteMenuStructureShell(pugi::xml_node root, pugi::xml_node& structure) override;
    void WriteStructureItems(CXmlSink& sink) const override;
    PlainItemReader ReadsPlainItems() const override;
    void ReadItem(pugi::xml_node element, CFlashMenuItem* parent) override;
    void WriteItem(const CFlashMenuItem* item, pugi::xml_node parentElement) override;
    // `first`, its following siblings and their subtrees as `item` elements.
    static void WriteItems(const CFlashMenuItem* first, CXmlSink& sink);
    bool ReadBehaviourSettings(pugi::xml_node menu) override;
    bool WriteBehaviourSettings(pugi::xml_node menu) override;
    // Takes over the mouseover block and the slider behaviour flags only
    // from another Mac slider; any other type changes nothing.
    void CopyBehaviourFrom(const CMenuProperties& other) override;
    std::string GetMovieFileName() const override;
    std::string GetDataFileName() const override;

    // Fields in declaration order. Those a template always sets still get a
    // value here so that nothing is read uninitialised.
    int m_nSliderAndPicAreaWidth = 0;
    int m_nPicAreaLeftOffset = 0;
    int m_nPicAreaRightOffset = 0;
    int m_nReflectionFloorY = 0;
    int m_nDistBetweenItems = 0;
    int m_nImageBorderFadeWidth = 0;
    int m_nSliderY = 0;
    int m_nSliderArrowShift = 0;
    std::string m_strSliderFieldPath;
    std::string m_strSliderLeftArrowPath;
    std::string m_strSliderRightArrowPath;
    std::string m_strSliderButtonPath;
    std::string m_strLevel0ClickPath;
    std::string m_strLevel1ClickPath;
    std::string m_strLevel1MouseoverPath;
    std::string m_strFontName = "Arial";
    MacLevel m_levelTop;
    MacLevel m_levelSub;
    // Behaviour block (what CopyBehaviourFrom takes over): from here ...
    double m_dTimeToSelectIn = 0.0;
    double m_dTimeToSelectOut = 0.0;
    int m_nEffectType = 0;
    bool m_bMotionBlur = false;
    bool m_bSnow = false;
    bool m_bReflection = true;
    int m_nSliderSpeed = 25;
    uint32_t m_clrGlow = 0xFFFFFF;
    uint32_t m_clrSaturation = 0xFFFFFF;
    double m_dSaturationVal = 0.0;
    // ... to here.
    bool m_bMusicLoop = false;
    std::string m_strMusicPath;
    std::string m_strMusicImageOn;
    std::string m_strMusicImageOff;
    int m_nMusicButtonX = 0;
    int m_nMusicButtonY = 0;

    // Under `menu`: spec_menu_params and slider, bg_music, the
    // behaviour block; media_to_load of open_menu_data.xml.
    static std::span<const SettingRow<CMenuProp_MacHorSlider_pro_v_2_0>> GeneralRows();
    static std::span<const SettingRow<CMenuProp_MacHorSlider_pro_v_2_0>> MusicRows();
    static std::span<const SettingRow<CMenuProp_MacHorSlider_pro_v_2_0>> BehaviourRows();
    static std::span<const SettingRow<CMenuProp_MacHorSlider_pro_v_2_0>> MediaRows();

private:
    MacLevel& LevelFor(int numb) { return numb == 0 ? m_levelTop : m_levelSub; }
};
