#pragma once
// The property grid of both panels as a Qt widget: categories, collapsible
// groups with check boxes, value rows with in-place editors, colour swatches,
// and a hint pane under the rows.
#include "panels/PropertyGrid.h"

#include <QWidget>

#include <memory>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;
class QLabel;

class CPropertyGridWidget : public QWidget, public IPropertyGrid {
    Q_OBJECT
public:
    explicit CPropertyGridWidget(QWidget* parent = nullptr);
    ~CPropertyGridWidget() override;

    // --- the grid contract ------------------------------------------------------
    void SetListener(IPropertyGridListener* listener) override { m_pListener = listener; }
    void Clear() override;
    GridHandle AddCategory(int id, const std::string& caption) override;
    GridHandle AddRow(GridHandle parent, int id, const std::string& caption, GridValueKind kind,
                      void* field) override;
    void SetEditor(GridHandle row, const std::string& editor) override;
    void SetHint(GridHandle row, const std::string& text) override;
    void SetOptions(GridHandle row, const std::vector<std::string>& texts,
                    const std::vector<int>& values = {}) override;
    void SetValueText(GridHandle row, const std::string& text) override;
    uint32_t GetColour(GridHandle row) const override;
    void SetColour(GridHandle row, uint32_t colour) override;
    void SetCheckBox(GridHandle group, bool* field) override;
    void SetExpanded(GridHandle row, bool expanded) override;
    GridHandle FindRow(int id) const override;
    void Enable(GridHandle row, bool enabled) override;
    void SetLook(GridHandle row, GridLook look) override;
    int RowId(GridHandle row) const override;
    void SetTallRow(GridHandle row, bool tall) override;

    // --- for the window and the tests --------------------------------------------
    // The text a row shows in its value cell (read from its bound field).
    std::string ValueText(GridHandle row) const;
    bool IsEnabled(GridHandle row) const;
    // Opens the row's in-place editor (as Enter or a click on the row does).
    QWidget* OpenEditor(GridHandle row);
    QWidget* CurrentEditor() const { return m_pEditor; }
    // Applies `text` as if typed into the row's editor and committed.
    void CommitText(GridHandle row, const std::string& text);
    // Presses the row's button (button and editbutton rows).
    void PressButton(GridHandle row);
    // Toggles a group's check box as the user would.
    void ToggleCheck(GridHandle row, bool checked);
    QString HintText() const;
    QTreeWidget* Tree() const { return m_pTree; }
    int RowCount() const { return static_cast<int>(m_rows.size()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnCurrentChanged(QTreeWidgetItem* current);
    void OnItemChanged(QTreeWidgetItem* item, int column);
    void CloseEditor();
    void RefreshRow(SGridRow* row);
    void Commit(SGridRow* row, const std::string& text);
    void ShowHint(SGridRow* row);
    SGridRow* RowOf(QTreeWidgetItem* item) const;

    QTreeWidget* m_pTree;
    QLabel* m_pHint;
    IPropertyGridListener* m_pListener = nullptr;
    std::vector<std::unique_ptr<SGridRow>> m_rows;
    QWidget* m_pEditor = nullptr;
    SGridRow* m_pEditorRow = nullptr;
    bool m_bFilling = false;
};
