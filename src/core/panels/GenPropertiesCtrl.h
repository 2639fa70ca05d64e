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
    CGenPropertiesCtrl(IPropertyGrid& grid, IMenuEditor& editor);

    // Rebuilds every row for `p` (null: an empty grid). False for null or a
    // menu type without rows.
    bool ShowProperties(CMenuProperties* p);
    // Rows of the horizontal classic and slide-down background follow bg_path.
    void UpdateBackgroundRows();
    // A change announced by the document: another menu rebuilds the rows,
    // anything else shows the current values again.
    void OnDocumentChanged(const SDocumentChange& change);

    // Grid notifications.
    void OnPropertyChanged(GridHandle row) override;
    bool OnPropertyButtonClicked(GridHandle row) override;
    void OnInPlaceShow(GridHandle row, IGridInPlaceEditor& editor) override;
    void OnItemCheckChanged(GridHandle row) override;

    CMenuProperties* Properties() const { return m_pProperties; }

    // Row ids the panel remembers itself (-1 while the row does not exist).
    int m_nTransparentRowId = -1;
    bool m_bTransparentBackground = false;
    int m_nFontOptionsRowId = -1;
    int32_t m_nFontOption = 0;
    int m_nWebSafeFontRowId = -1;
    int m_nCustomFontRowId = -1;
    int m_nEffectPresetRowId = -1;
    int32_t m_nEffectPreset = 0;
    // Accordion footer "Text" and Mac slider "Slider speed" rows.
    int m_nFooterTextRowId = -1;
    int m_nSliderSpeedRowId = -1;

protected:
    SDocumentChange ChangeFor(const std::string& path) const override;
    const void* EditTarget() const override { return m_pProperties; }
    void OnRefresh() override;
    void MarkModified() override;

private:
    bool PressButton(GridHandle row);
    void BuildHorAndSlide();
    GridHandle BuildHorSlideLevel(int categoryPhrase, HorSlideLevel& level);
    void BuildMacSlider();
    void BuildAccordion();
    void AddRightClickGroup(GridHandle general);
    void AddMusicGroup(GridHandle parent, bool* loop, std::string* music, std::string* on, std::string* off,
                       int32_t* x, int32_t* y);
    void AddFontGroup(GridHandle parent, std::string* fontName);
    void UpdateFontRows();
    std::string* FontNameField() const;
    void ApplyCustomFont();
    // The preset's effect text with the media it names imported from the
    // preset's folder into the menu's media (same names when all went well).
    std::string ImportEffectMedia(const std::string& text, const std::string& presetFolder);

    CMenuProperties* m_pProperties = nullptr;
    int m_nBackgroundNameRowId = -1;
};
