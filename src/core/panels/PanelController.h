#pragma once
// Stands between a grid and its panel for the controller layer: what the grid
// reports goes on to the panel, and a button row's question (a file, a colour)
// is put to the user through the prompt the front end handed in; the answer
// goes back to the panel, which applies it as one step.
#include "panels/PropertyGrid.h"

class CPropertiesPanelBase;
class CPrompt;

class CPanelController : public IPropertyGridListener {
public:
    // Listens to `grid` from now on; all three must outlive the controller.
    CPanelController(IPropertyGrid& grid, CPropertiesPanelBase& panel, CPrompt& prompt);
    // The grid goes back to the panel alone.
    ~CPanelController() override;
    CPanelController(const CPanelController&) = delete;
    CPanelController& operator=(const CPanelController&) = delete;

    bool OnPropertyChanged(GridHandle row, const std::string& text, std::string* why) override;
    bool OnPropertyButtonClicked(GridHandle row) override;
    void OnInPlaceShow(GridHandle row, IGridInPlaceEditor& editor) override;
    void OnItemCheckChanged(GridHandle row, bool checked) override;

private:
    IPropertyGrid& m_grid;
    CPropertiesPanelBase& m_panel;
    CPrompt& m_prompt;
};
