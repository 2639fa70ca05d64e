/*
 * Forwards every grid report to the panel, except that a button press may go through a dialog
 * first. The panel's SButtonPress either says whether the menu changed or carries a question.
 * AskRowQuestion puts that question to the prompt, and the answer goes back to the panel under the
 * row's id. The constructor takes the grid's only listener slot, and the destructor hands it back
 * to the panel.
 */
#include "panels/PanelController.h"

#include "panels/PanelBase.h"
#include "panels/RowQuestion.h"

std::optional<RowAnswer> AskRowQuestion(CPrompt& prompt, const RowQuestion& question) {
    if (const auto* file = std::get_if<FileDialogRequest>(&question)) {
        if (std::optional<std::string> path = prompt.OpenFile(*file)) return RowAnswer(*path);
        return std::nullopt;
    }
    // std::get cannot throw here: the variant has only two alternatives, and the file case has
    // already returned.
    if (std::optional<uint32_t> colour = prompt.ChooseColour(std::get<SColourQuestion>(question).initial))
        return RowAnswer(*colour);
    return std::nullopt;
}

CPanelController::CPanelController(IPropertyGrid& grid, CPropertiesPanelBase& panel, CPrompt& prompt)
    : m_grid(grid), m_panel(panel), m_prompt(prompt) {
    m_grid.SetListener(this);
}

// Without this the grid would keep calling a destroyed controller.
CPanelController::~CPanelController() { m_grid.SetListener(&m_panel); }

bool CPanelController::OnPropertyChanged(GridHandle row, const std::string& text, std::string* why) {
    return m_panel.OnPropertyChanged(row, text, why);
}

bool CPanelController::OnPropertyButtonClicked(GridHandle row) {
    // The id, not the handle: the rows may be rebuilt while the dialog is open.
    const int id = m_grid.RowId(row);
    const SButtonPress press = m_panel.PressButton(id);
    if (!press.question) return press.changed;
    const std::optional<RowAnswer> answer = AskRowQuestion(m_prompt, *press.question);
    // A cancelled dialog gives no answer, so the press reports no change and the panel never hears
    // of it.
    return answer && m_panel.AnswerButton(id, *answer);
}

void CPanelController::OnInPlaceShow(GridHandle row, IGridInPlaceEditor& editor) { m_panel.OnInPlaceShow(row, editor); }

void CPanelController::OnItemCheckChanged(GridHandle row, bool checked) { m_panel.OnItemCheckChanged(row, checked); }
