#pragma once
// The general properties panel: the settings of the current menu as rows of a
// property grid, built per menu type. Edits reach the menu only as undo
// commands through the editor interface.
#include "panels/PanelBase.h"

class CMenuProperties;
class CMenuPropertiesHorAndSlide;
struct HorSlideLevel;
struct MacLevel;

class CGenPropertiesCtrl : public CPropertiesPanelBase {
public:
    CGenPropertiesCtrl(IPropertyGrid& grid, IMenuEditor& editor, CProgramSettings& settings);

    // Rebuilds every row for `p` (null: an empty grid). False for null or a
    // menu type without rows.
    bool ShowProperties(CMenuProperties* p);
    // Rows of the horizontal classic and slide-down background follow bg_path.
    void UpdateBackgroundRows();

    CMenuProperties* Properties() const { return m_pProperties; }

    // Rows the panel remembers itself (-1 while the row does not exist).
    int m_nTransparentRowId = -1;
    int m_nFontOptionsRowId = -1;
    int m_nWebSafeFontRowId = -1;
    int m_nCustomFontRowId = -1;
    int m_nEffectPresetRowId = -1;
    // The effect preset chosen last (the menu keeps only the effect it copied).
    int32_t m_nEffectPreset = 0;
    // Accordion footer "Text" and CSS rows, Mac slider "Slider speed", the HH/HV row.
    int m_nFooterTextRowId = -1;
    int m_nCssRowId = -1;
    int m_nSliderSpeedRowId = -1;
    int m_nMenuTypeRowId = -1;

protected:
    SDocumentChange ChangeFor(const std::string& path) const override;
    const void* EditTarget() const override { return m_pProperties; }
    ModifiedFlag Flag() const override { return ModifiedFlag::General; }
    void OnRefresh() override;
    void OnDocumentChanged(const SDocumentChange& change) override;

private:
    void BuildHorAndSlide();
    GridHandle BuildHorSlideLevel(int categoryPhrase, HorSlideLevel& level);
    void BuildMacSlider();
    void BuildAccordion();
    void AddRightClickGroup(GridHandle general);
    void AddMusicGroup(GridHandle parent, bool* loop, std::string* music, std::string* on, std::string* off,
                       int32_t* x, int32_t* y);
    void AddFontGroup(GridHandle parent, std::string* fontName);
    void AddEffectPresetRow(GridHandle general);
    void AddTransparentRow(GridHandle background, CMenuPropertiesHorAndSlide& hs);
    // The row greys out while the menu uses that font option.
    void UpdateFontRows();
    std::string* FontNameField() const;
    // What decides, besides the menu type, which rows there are.
    int RowSet() const;
    bool IsTransparent() const;
    // The preset's effect text with the media it names imported from the
    // preset's folder into the menu's media (same names when all went well).
    std::string ImportEffectMedia(const std::string& text, const std::string& presetFolder);

    CMenuProperties* m_pProperties = nullptr;
    int m_nBackgroundNameRowId = -1;
    int m_nRowSet = 0;  // RowSet() when the rows were built
};
