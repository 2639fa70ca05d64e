#pragma once
// The property grid of both panels as a Qt widget: categories, collapsible
// groups with check boxes, value rows with in-place editors, colour swatches,
// and a hint pane under the rows. It shows the texts the panel gives it and
// reports what the user did (a row and the committed text, a pressed button, a
// ticked box); it never reads or writes the model.
//
// Editing as in other Qt property grids: a click on a value opens its editor
// with the caret in it, typing on a row starts editing with that character,
// F2 and Enter open the editor, Enter or leaving the editor commits, Escape
// cancels, Tab and Shift+Tab go to the next or previous value. Lists open with
// a click or Alt+Down. Button rows show their button while the row is current;
// Enter, Space or a click presses it. The "..." of a colour or text row is
// pressed with a click or Alt+Down.
#include "panels/PropertyGrid.h"

#include <QWidget>

#include <memory>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;
class QLabel;
class QModelIndex;
class CGridTree;
class CGridDelegate;

class CPropertyGridWidget : public QWidget, public IPropertyGrid {
    Q_OBJECT
public:
    explicit CPropertyGridWidget(QWidget* parent = nullptr);
    ~CPropertyGridWidget() override;

    // --- the grid contract ------------------------------------------------------
    void SetListener(IPropertyGridListener* listener) override { m_pListener = listener; }
    void Clear() override;
    GridHandle AddCategory(int id, const std::string& caption) override;
    GridHandle AddRow(GridHandle parent, int id, const std::string& caption, GridValueKind kind) override;
    void SetEditor(GridHandle row, const std::string& editor) override;
    void SetHint(GridHandle row, const std::string& text) override;
    void SetOptions(GridHandle row, const std::vector<std::string>& texts) override;
    void SetValueText(GridHandle row, const std::string& text) override;
    void SetColour(GridHandle row, uint32_t colour) override;
    void SetCheckBox(GridHandle group, bool checked) override;
    void SetExpanded(GridHandle row, bool expanded) override;
    GridHandle FindRow(int id) const override;
    void Enable(GridHandle row, bool enabled) override;
    void SetLook(GridHandle row, GridLook look) override;
    int RowId(GridHandle row) const override;
    void SetTallRow(GridHandle row, bool tall) override;

    // --- what the grid shows, for the window, accessibility and the tests ---------
    std::string ValueText(GridHandle row) const;
    bool IsEnabled(GridHandle row) const;
    bool IsChecked(GridHandle row) const;
    // The row whose caption is `caption` under the path of captions `parents`
    // (outermost first; empty: anywhere). Null when there is none.
    GridHandle FindByCaption(const QString& caption, const QStringList& parents = {}) const;
    QTreeWidgetItem* ItemOf(GridHandle row) const;
    // The open in-place editor and its row (null when none is open).
    QWidget* CurrentEditor() const { return m_pEditor; }
    GridHandle EditorRow() const { return m_pEditorRow; }
    QString HintText() const;
    QTreeWidget* Tree() const;
    int RowCount() const { return static_cast<int>(m_rows.size()); }

signals:
    // An in-place editor was opened (after the panel set its range and caption).
    void editorOpened(QWidget* editor);
    // The user committed a text; `accepted` false when the panel refused it.
    void committed(bool accepted);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class CGridTree;
    void FitCaptionColumn();
    friend class CGridDelegate;
    void OnCurrentChanged(QTreeWidgetItem* current);
    void OnItemChanged(QTreeWidgetItem* item, int column);
    void RefreshRow(SGridRow* row);
    void ShowHint(SGridRow* row, const QString& problem = {});
    SGridRow* RowOf(QTreeWidgetItem* item) const;
    SGridRow* RowOf(const QModelIndex& index) const;
    bool IsEditable(const SGridRow* row) const;
    // Opens the row's editor; focus goes to it when `focus`.
    QWidget* OpenEditor(SGridRow* row, bool focus);
    void CloseEditor();
    // The user's text for the row (from the editor): the panel decides.
    void Commit(SGridRow* row, const std::string& text);
    // The row's button: the editor closes first (the panel may open a dialog
    // and rebuild the rows), then opens again on the same row when it remains.
    void PressButton(SGridRow* row);
    // The next or previous value row after `id` that takes input.
    SGridRow* Neighbour(int id, bool next) const;
    void EditNeighbour(int id, bool next);

    CGridTree* m_pTree;
    CGridDelegate* m_pDelegate;
    QLabel* m_pHint;
    IPropertyGridListener* m_pListener = nullptr;
    std::vector<std::unique_ptr<SGridRow>> m_rows;
    QWidget* m_pEditor = nullptr;
    SGridRow* m_pEditorRow = nullptr;
    int m_nReopenId = -1;  // a row disabled with its editor open: enabling it opens the editor again
    bool m_bReopenFocus = false;
    bool m_bFilling = false;
    bool m_bClosing = false;  // the view is closing the editor
};
