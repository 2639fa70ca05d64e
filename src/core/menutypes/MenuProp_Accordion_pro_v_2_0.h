#pragma once
// Menu type 4, "Accordion Pro v 2.0": stacked panels with a title area and an
// HTML content area. Items are CFlashMenuItemAccordion, which read and write
// their own `item` elements; this class has no behaviour settings.
#include <cstdint>
#include <span>
#include <string>

#include "menutypes/MenuProperties.h"
#include "xml/SettingTable.h"

class CMenuProp_Accordion_pro_v_2_0 : public CMenuProperties {
public:
    CMenuProp_Accordion_pro_v_2_0();
    // Copies every field, the panel's row ids included, and the item tree.
    CMenuProp_Accordion_pro_v_2_0(const CMenuProp_Accordion_pro_v_2_0& other);
    ~CMenuProp_Accordion_pro_v_2_0() override;

    bool ReadGeneralSettings(pugi::xml_node menu) override;
    bool WriteGeneralSettings(pugi::xml_node menu) override;
    bool ReadMenuStructure(pugi::xml_node root) override;
    bool WriteMenuStructureShell(pugi::xml_node root, pugi::xml_node& structure) override;
    void WriteStructureItems(CXmlSink& sink) const override;
    void ReadItem(pugi::xml_node element, CFlashMenuItem* parent) override;
    void WriteItem(const CFlashMenuItem* item, pugi::xml_node parentElement) override;
    bool ReadBehaviourSettings(pugi::xml_node menu) override;
    bool WriteBehaviourSettings(pugi::xml_node menu) override;
    void CopyBehaviourFrom(const CMenuProperties& other) override;
    std::string GetMovieFileName() const override;
    std::string GetDataFileName() const override;

    // Fields in declaration order. m_nMovieWidth/m_nMovieHeight are the stage
    // size; m_strMainBgImage is `m_main_bg_image`.
    int m_nMenuWidth = 0;
    int m_nMenuHeight = 0;
    int m_nOffsetX = 0;
    int m_nOffsetY = 0;
    std::string m_strMenuType = "vertical";
    uint32_t m_clrPreloaderOuter = 0x1E1E1E;
    uint32_t m_clrPreloaderInner = 0x515151;
    std::string m_strMotionType = "simple";
    double m_dMotionSpeed = 10.0;
    std::string m_strElementSelectionType = "mouse_click_type";
    std::string m_strCss;  // CR LF line ends
    bool m_bFooterEnabled = false;
    std::string m_strFooterBgImage;
    int m_nFooterX = 0;
    int m_nFooterY = 0;
    std::string m_strSound;
    std::string m_strSoundImageOn;
    std::string m_strSoundImageOff;
    int m_nSoundImageX = 0;
    int m_nSoundImageY = 0;
    std::string m_strHtmlEffectType;
    int m_nFromLeft = 0;
    int m_nFromTop = 0;
    int m_nFromRight = 0;
    int m_nFromBottom = 0;
    std::string m_strFooterHtml;
    std::string m_strHelperClipImage;
    int m_nHelperClipX = 0;
    int m_nHelperClipY = 0;
    std::string m_strActiveEffect = "alpha";
    double m_dEffectActive = 1.0;
    double m_dEffectNotActive = 1.0;

    // Style sheet text as held in memory: every line feed that is not already
    // preceded by a carriage return gets one.
    static std::string ToCrLf(const std::string& text);
    // `general`, `footer` and `helper_clip` under `menu`.
    static std::span<const SettingRow<CMenuProp_Accordion_pro_v_2_0>> GeneralRows();
};
