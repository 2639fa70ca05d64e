/*
 * Shows a two-column property grid: a tree of caption and value rows above a hint label, in a
 * splitter. Each row is an SGridRow owned by m_rows and tied to its QTreeWidgetItem both ways:
 * through row->item, and through a pointer stored in the item's UserRole data. CGridTree turns
 * clicks and keys into OpenEditor or PressButton. CGridDelegate builds a CGridEditor from the row,
 * records it in m_pEditor and m_pEditorRow, and on Enter, Tab or focus loss commits through
 * setModelData to Commit and the listener. The listener may rebuild every row, so code that calls
 * out keeps the row's id and looks the row up again with FindRow. m_bFilling marks item changes
 * made from code, so OnItemChanged ignores them.
 */
#include "PropertyGridWidget.h"

#include "GridEditors.h"
#include "QtText.h"
#include "panels/GridValues.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QPainter>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <optional>

// One grid row: a category heading or a value. `text` is the value shown in column 1, and an empty
// `editor` makes the row read-only.
struct SGridRow {
    int id = 0;
    std::string caption;
    GridValueKind kind = GridValueKind::None;
    bool category = false;
    std::string editor;
    std::string hint;
    std::vector<std::string> options;
    std::string text;
    // Colour with red in the low byte, as Swatch and FormatGridColour read it.
    uint32_t colour = 0;
    bool hasCheck = false;
    bool checked = false;
    bool enabled = true;
    GridLook look = GridLook::Default;
    QTreeWidgetItem* item = nullptr;
    std::optional<uint32_t> swatch;  // the colour the value cell's icon shows
};

namespace {

// Red comes from the low byte, so 0x0000FF paints red and 0xFF0000 paints blue; the rectangle
// outlines the 16×12 pixmap with a one-pixel border.
QIcon Swatch(uint32_t bgr) {
    QPixmap pm(16, 12);
    pm.fill(QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF));
    QPainter p(&pm);
    p.setPen(Qt::black);
    p.drawRect(0, 0, 15, 11);
    return QIcon(pm);
}

bool IsButtonRow(const SGridRow* row) { return row && row->editor == kEditorButton; }

}  // namespace

// ---------------------------------------------------------------------------
// The tree: where clicks and keys start editing.

class CGridTree : public QTreeWidget {
public:
    CGridTree(CPropertyGridWidget* grid, QWidget* parent) : QTreeWidget(parent), m_pGrid(grid) {}

    // The width the captions need (indentation included).
    int CaptionWidth() const { return sizeHintForColumn(0); }

    // Keys open the editor of the row, whichever column is current.
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override {
        // Only edits started by a key are moved to the value column; clicks and edits started from
        // code reach the base class unchanged.
        const bool byKey = trigger == EditKeyPressed || trigger == AnyKeyPressed;
        SGridRow* row = m_pGrid->RowOf(index);
        if (!byKey || !row || !m_pGrid->IsEditable(row) || IsButtonRow(row))
            return QTreeWidget::edit(index, trigger, event);
        const QModelIndex value = index.sibling(index.row(), 1);
        // F2 on the caption cell of an editable row moves the current index to the value cell, so
        // the editor opens there instead of in column 0.
        if (index.column() != 1) setCurrentIndex(value);
        return QTreeWidget::edit(value, trigger, event);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        // The base class handles the press first, so the clicked row is current before any editor
        // opens.
        QTreeWidget::mousePressEvent(event);
        if (event->button() != Qt::LeftButton) return;
        const QPoint pos = event->position().toPoint();
        QTreeWidgetItem* item = itemAt(pos);
        SGridRow* row = m_pGrid->RowOf(item);
        // Only left clicks in the value column of an editable row open something.
        if (!row || header()->logicalIndexAt(pos.x()) != 1 || !m_pGrid->IsEditable(row)) return;
        // A button row shows its button once it is current; the press itself
        // takes a click on the button, so nothing is deleted by a stray click.
        if (IsButtonRow(row)) {
            // The button opens without focus, and only when no editor is open anywhere in the
            // grid.
            if (!m_pGrid->m_pEditor) m_pGrid->OpenEditor(row, false);
            return;
        }
        QWidget* editor = m_pGrid->OpenEditor(row, true);
        if (!editor) return;
        // The click lands in the editor: the caret where it was made, a list opened.
        auto* gridEditor = dynamic_cast<CGridEditor*>(editor);
        if (gridEditor && gridEditor->IsPickList()) {
            // After the click's release, which would otherwise close the list again.
            QTimer::singleShot(0, editor, [gridEditor] { gridEditor->OpenList(); });
            return;
        }
        // The position is mapped from viewport to global, because the editor's children have their
        // own coordinates.
        ForwardClick(editor, viewport()->mapToGlobal(pos));
    }

    void keyPressEvent(QKeyEvent* event) override {
        // Keys act on the current row even while the focus is on its caption cell.
        SGridRow* row = m_pGrid->RowOf(currentItem());
        const bool editable = row && m_pGrid->IsEditable(row);
        const int key = event->key();
        const bool alt = event->modifiers() & Qt::AltModifier;
        if (editable && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F2 ||
                         (IsButtonRow(row) && key == Qt::Key_Space))) {
            if (IsButtonRow(row))
                m_pGrid->PressButton(row);
            else
                m_pGrid->OpenEditor(row, true);
            return;
        }
        // F4 or Alt+Down presses the button of an edit-button row, or opens the editor and drops
        // its list; when OpenList fails, the editor stays open and the key goes on to the checks
        // below.
        if (editable && (key == Qt::Key_F4 || (alt && key == Qt::Key_Down))) {
            if (row->editor == kEditorEditButton) {
                m_pGrid->PressButton(row);
                return;
            }
            if (auto* editor = dynamic_cast<CGridEditor*>(m_pGrid->OpenEditor(row, true)); editor && editor->OpenList())
                return;
        }
        if (row && row->hasCheck && row->enabled && key == Qt::Key_Space) {
            // row->checked is left as it is: itemChanged reaches OnItemChanged, and the panel sets
            // the real state through SetCheckBox.
            row->item->setCheckState(0, row->checked ? Qt::Unchecked : Qt::Checked);
            return;
        }
        QTreeWidget::keyPressEvent(event);
    }

    // The delegate ends an edit; Tab and Shift+Tab go on to the next value.
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override {
        // Read before the base class closes the editor, because destroyEditor clears m_pEditorRow.
        const int id = m_pGrid->m_pEditor == editor && m_pGrid->m_pEditorRow ? m_pGrid->m_pEditorRow->id : -1;
        if (!indexWidgetKnows(editor)) return;  // the rows were rebuilt meanwhile
        // The view takes the focus back while it closes the editor: that is no leaving to commit.
        m_pGrid->m_bClosing = true;
        // NoHint, so the base class does not move on by itself; EditNeighbour skips rows that
        // cannot be edited and branches that are collapsed.
        QTreeWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
        m_pGrid->m_bClosing = false;
        if (hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem)
            m_pGrid->EditNeighbour(id, hint == QAbstractItemDelegate::EditNextItem);
    }

    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override {
        QTreeWidget::currentChanged(current, previous);
        // The hint, and the button of a button row, follow the current row.
        m_pGrid->OnCurrentChanged(currentItem());
    }

private:
    bool indexWidgetKnows(QWidget* editor) const { return m_pGrid->m_pEditor == editor; }

    // Sends a press and a release at the clicked point, so the caret lands where the user clicked.
    static void ForwardClick(QWidget* editor, const QPoint& global) {
        QWidget* target = editor->childAt(editor->mapFromGlobal(global));
        if (!target) target = editor;
        // Only text boxes take the click; a button in the editor is pressed on purpose, not on opening.
        if (!qobject_cast<QLineEdit*>(target) && !qobject_cast<QAbstractSpinBox*>(target)) return;
        const QPointF local = target->mapFromGlobal(QPointF(global));
        QMouseEvent press(QEvent::MouseButtonPress, local, QPointF(global), Qt::LeftButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(target, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, local, QPointF(global), Qt::LeftButton, Qt::NoButton, {});
        QCoreApplication::sendEvent(target, &release);
    }

    CPropertyGridWidget* m_pGrid;
};

// ---------------------------------------------------------------------------
// The delegate: creates the editors and turns their keys into commits.

class CGridDelegate : public QStyledItemDelegate {
public:
    CGridDelegate(CPropertyGridWidget* grid, QObject* parent) : QStyledItemDelegate(parent), m_pGrid(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        SGridRow* row = m_pGrid->RowOf(index);
        if (!row) return nullptr;
        SGridEditorSpec spec;
        spec.editor = row->editor;
        spec.options = row->options;
        spec.caption = row->caption;
        // Lets the editor factory treat Bool values differently from text.
        spec.bool_ = row->kind == GridValueKind::Bool;
        CGridEditor* editor = CreateGridEditor(spec, parent);
        if (!editor) return nullptr;
        editor->onCommit = [this, editor] { CommitAndClose(editor, QAbstractItemDelegate::NoHint); };
        // The id is read when the button is pressed; after the deferral the row is looked up
        // again, and nothing happens if it has gone.
        editor->onButton = [this, row] {
            // Deferred: the button's own click handler must finish before the rows may change.
            const int id = row->id;
            QTimer::singleShot(0, m_pGrid, [grid = m_pGrid, id] {
                if (GridHandle r = grid->FindRow(id)) grid->PressButton(r);
            });
        };
        editor->installEventFilter(const_cast<CGridDelegate*>(this));
        // Children are filtered too, so keys typed into an inner line edit reach eventFilter;
        // children added later are not filtered.
        for (QWidget* w : editor->findChildren<QWidget*>()) w->installEventFilter(const_cast<CGridDelegate*>(this));
        m_pGrid->m_pEditor = editor;
        m_pGrid->m_pEditorRow = row;
        // The listener can adjust the editor, such as a button's caption, before it shows.
        if (m_pGrid->m_pListener) m_pGrid->m_pListener->OnInPlaceShow(row, *editor);
        return editor;
    }

    void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
        // Cleared only for the current editor, so destroying a replaced editor leaves the newer
        // one recorded.
        if (m_pGrid->m_pEditor == editor) {
            m_pGrid->m_pEditor = nullptr;
            m_pGrid->m_pEditorRow = nullptr;
        }
        QStyledItemDelegate::destroyEditor(editor, index);
    }

    void setEditorData(QWidget* widget, const QModelIndex& index) const override {
        SGridRow* row = m_pGrid->RowOf(index);
        auto* editor = dynamic_cast<CGridEditor*>(widget);
        if (!row || !editor) return;
        editor->SetText(Q(row->text));
        // A button's caption follows the value (Add / Delete).
        if (row->editor == kEditorButton || row->editor == kEditorEditButton)
            if (m_pGrid->m_pListener) m_pGrid->m_pListener->OnInPlaceShow(row, *editor);
    }

    // Reached through commitData. The model is not written: Commit hands the text to the listener,
    // and the row shows it only once the panel calls SetValueText.
    void setModelData(QWidget* widget, QAbstractItemModel*, const QModelIndex& index) const override {
        SGridRow* row = m_pGrid->RowOf(index);
        auto* editor = dynamic_cast<CGridEditor*>(widget);
        // Button rows and editors not typed into commit nothing.
        if (!row || !editor || IsButtonRow(row) || !editor->IsTyped()) return;
        const QString text = editor->Text();
        if (text == Q(row->text)) return;  // nothing typed: nothing to report
        m_pGrid->Commit(row, S(text));
    }

    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const override {
        editor->setGeometry(option.rect);
    }

    // Example: a font 16 px high gives rows at least 26 px tall.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // Room for the editors' frames.
        return QSize(size.width(), std::max(size.height(), option.fontMetrics.height() + 10));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        CGridEditor* editor = EditorOf(watched);
        if (!editor) return false;
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // The editor's own key handling comes first; only keys it leaves are mapped below.
            if (editor->FilterKey(watched, key)) return true;
            switch (key->key()) {
            case Qt::Key_Tab:
                CommitAndClose(editor, QAbstractItemDelegate::EditNextItem);
                return true;
            case Qt::Key_Backtab:
                CommitAndClose(editor, QAbstractItemDelegate::EditPreviousItem);
                return true;
            case Qt::Key_Escape:
                // Escape closes without commitData, so the typed text is dropped.
                emit const_cast<CGridDelegate*>(this)->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
                return true;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                CommitAndClose(editor, QAbstractItemDelegate::NoHint);
                return true;
            case Qt::Key_F4:
                // F4 presses the editor's button when it has one; otherwise the key goes on to the
                // editor.
                if (editor->PressButton()) return true;
                break;
            case Qt::Key_Down:
                if ((key->modifiers() & Qt::AltModifier) && editor->PressButton()) return true;
                break;
            default: break;
            }
            return false;
        }
        if (event->type() == QEvent::ShortcutOverride) {
            // Keys the editor uses itself are not shortcuts of the window meanwhile.
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Accepting the override makes Escape and Enter arrive as key presses here instead
                // of firing window shortcuts.
                event->accept();
                return true;
            }
            return false;
        }
        // Button-only editors and closes started by the grid do not commit on focus loss.
        if (event->type() == QEvent::FocusOut && !editor->IsButtonOnly() && !m_pGrid->m_bClosing) {
            // Focus that stays inside the editor (its list, its slider) is no leaving.
            if (static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason) return false;
            for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
                if (w == editor) return false;
            if (QApplication::activePopupWidget()) return false;
            CommitAndClose(editor, QAbstractItemDelegate::NoHint);
            // false lets the editor still receive its focus-out event.
            return false;
        }
        // Everything else is the editor's own; the base class would commit a part of it.
        return false;
    }

private:
    // Walks up the parents, so a child of the editor maps to it; anything left from a closed
    // editor finds nothing.
    CGridEditor* EditorOf(QObject* watched) const {
        for (QObject* o = watched; o; o = o->parent())
            if (o == m_pGrid->m_pEditor) return dynamic_cast<CGridEditor*>(o);
        return nullptr;
    }

    void CommitAndClose(CGridEditor* editor, QAbstractItemDelegate::EndEditHint hint) const {
        auto* self = const_cast<CGridDelegate*>(this);
        // Button-only editors have no value to commit.
        if (!editor->IsButtonOnly()) emit self->commitData(editor);
        // The commit may have rebuilt the rows and closed the editor already.
        if (m_pGrid->m_pEditor == editor) emit self->closeEditor(editor, hint);
        else if (hint != QAbstractItemDelegate::NoHint && m_pGrid->m_pTree) m_pGrid->m_pTree->setFocus();
    }

    CPropertyGridWidget* m_pGrid;
};

// ---------------------------------------------------------------------------

CPropertyGridWidget::CPropertyGridWidget(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* split = new QSplitter(Qt::Vertical, this);
    m_pTree = new CGridTree(this, split);
    m_pTree->setColumnCount(2);
    m_pTree->setHeaderHidden(true);
    m_pTree->setRootIsDecorated(true);
    m_pTree->setAlternatingRowColors(true);
    m_pTree->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pTree->setAllColumnsShowFocus(true);
    m_pTree->header()->setSectionResizeMode(0, QHeaderView::Interactive);
    // The caption column is sized by FitCaptionColumn; the value column takes the rest.
    m_pTree->header()->setStretchLastSection(true);
    m_pTree->header()->setMinimumSectionSize(60);
    // AnyKeyPressed makes typing on a row start editing, which CGridTree::edit moves to the value
    // column.
    m_pTree->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    m_pTree->setAccessibleName(QText(EText::Properties));
    m_pDelegate = new CGridDelegate(this, m_pTree);
    // Only the value column uses the grid's delegate.
    m_pTree->setItemDelegateForColumn(1, m_pDelegate);
    m_pHint = new QLabel(split);
    m_pHint->setWordWrap(true);
    m_pHint->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_pHint->setFrameShape(QFrame::StyledPanel);
    m_pHint->setMinimumHeight(36);
    m_pHint->setTextFormat(Qt::RichText);
    m_pHint->setAccessibleName(QText(EText::PropertyHint));
    // Extra height goes five parts to the tree and one to the hint.
    split->setStretchFactor(0, 5);
    split->setStretchFactor(1, 1);
    layout->addWidget(split);
    setFocusProxy(m_pTree);
    connect(m_pTree, &QTreeWidget::itemChanged, this, &CPropertyGridWidget::OnItemChanged);
}

// Child widgets are destroyed after this body runs, so anything they set off meanwhile finds no
// listener.
CPropertyGridWidget::~CPropertyGridWidget() { m_pListener = nullptr; }

void CPropertyGridWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FitCaptionColumn();
}

// Example: a 600 px viewport bounds the column between 200 and 360; a need of 150 + 8 gives 200,
// and a need of 400 gives 360.
void CPropertyGridWidget::FitCaptionColumn() {
    // Captions as wide as the longest needs, between a third and three fifths
    // of the grid (the values need room too); a longer one shows in its tool tip.
    const int available = m_pTree->viewport()->width();
    // Before layout the viewport has no width, and the sizes would collapse.
    if (available <= 0) return;
    const int needed = m_pTree->CaptionWidth() + 8;
    m_pTree->header()->resizeSection(0, std::clamp(needed, available / 3, available * 3 / 5));
}

QTreeWidget* CPropertyGridWidget::Tree() const { return m_pTree; }

// Items not made by AddCategory or AddRow carry no pointer and give null.
SGridRow* CPropertyGridWidget::RowOf(QTreeWidgetItem* item) const {
    if (!item) return nullptr;
    return static_cast<SGridRow*>(item->data(0, Qt::UserRole).value<void*>());
}

SGridRow* CPropertyGridWidget::RowOf(const QModelIndex& index) const {
    return index.isValid() ? RowOf(m_pTree->itemFromIndex(index)) : nullptr;
}

QTreeWidgetItem* CPropertyGridWidget::ItemOf(GridHandle row) const { return row ? row->item : nullptr; }

bool CPropertyGridWidget::IsEditable(const SGridRow* row) const {
    // Requires row->item, which AddCategory and AddRow set on every row they make.
    return row && !row->category && !row->editor.empty() && row->enabled && !row->item->isDisabled();
}

void CPropertyGridWidget::Clear() {
    // The editor is closed while its row still exists; after Clear, every handle given out before
    // is stale.
    CloseEditor();
    m_nReopenId = -1;
    // Marks the clear as a change from code, so OnItemChanged ignores it.
    m_bFilling = true;
    m_pTree->clear();
    m_rows.clear();
    // Cleared again in case an editor was open without a row, which CloseEditor skips.
    m_pEditor = nullptr;
    m_pEditorRow = nullptr;
    m_pHint->clear();
    m_bFilling = false;
}

GridHandle CPropertyGridWidget::AddCategory(int id, const std::string& caption) {
    auto row = std::make_unique<SGridRow>();
    row->id = id;
    row->caption = caption;
    row->category = true;
    m_bFilling = true;
    row->item = new QTreeWidgetItem(m_pTree);
    row->item->setText(0, Q(caption));
    row->item->setFirstColumnSpanned(true);
    QFont f = row->item->font(0);
    f.setBold(true);
    row->item->setFont(0, f);
    row->item->setBackground(0, m_pTree->palette().color(QPalette::Button));
    row->item->setData(0, Qt::UserRole, QVariant::fromValue<void*>(row.get()));
    row->item->setData(0, Qt::AccessibleTextRole, Q(caption));
    row->item->setExpanded(true);
    m_bFilling = false;
    m_rows.push_back(std::move(row));
    // Deferred until the current event ends, so the width is measured once the rows are in.
    QTimer::singleShot(0, this, [this] { FitCaptionColumn(); });  // once the rows are in
    return m_rows.back().get();
}

GridHandle CPropertyGridWidget::AddRow(GridHandle parent, int id, const std::string& caption, GridValueKind kind) {
    auto row = std::make_unique<SGridRow>();
    row->id = id;
    row->caption = caption;
    row->kind = kind;
    // A row of kind None cannot be edited; every other kind gets a text editor until SetEditor
    // says otherwise.
    row->editor = kind == GridValueKind::None ? "" : kEditorEdit;
    m_bFilling = true;
    row->item = parent ? new QTreeWidgetItem(parent->item) : new QTreeWidgetItem(m_pTree);
    row->item->setText(0, Q(caption));
    row->item->setToolTip(0, Q(caption));
    row->item->setData(0, Qt::UserRole, QVariant::fromValue<void*>(row.get()));
    row->item->setData(0, Qt::AccessibleTextRole, Q(caption));
    m_bFilling = false;
    m_rows.push_back(std::move(row));
    // Applies the text, accessible text and editable flag to the new item.
    RefreshRow(m_rows.back().get());
    return m_rows.back().get();
}

void CPropertyGridWidget::SetEditor(GridHandle row, const std::string& editor) {
    if (!row) return;
    row->editor = editor;
    // An empty editor name makes the row read-only through IsEditable and the flags RefreshRow
    // sets.
    RefreshRow(row);
}

void CPropertyGridWidget::SetHint(GridHandle row, const std::string& text) {
    if (!row) return;
    row->hint = text;
    row->item->setToolTip(0, Q(row->caption) + "\n" + Q(text));
    row->item->setData(0, Qt::AccessibleDescriptionRole, Q(text));
}

void CPropertyGridWidget::SetOptions(GridHandle row, const std::vector<std::string>& texts) {
    // Read only when an editor is created, so an open editor keeps the list it had.
    if (row) row->options = texts;
}

std::string CPropertyGridWidget::ValueText(GridHandle row) const { return row ? row->text : std::string(); }

void CPropertyGridWidget::SetValueText(GridHandle row, const std::string& text) {
    if (!row) return;
    // The same text again puts it back into an editor open on the row (the
    // panel refused what was typed there).
    const bool again = row->text == text;
    row->text = text;
    RefreshRow(row);
    // RefreshRow writes only what differs, so an unchanged text sends nothing to the editor; here
    // it is pushed in directly. Example: "abc" typed and refused, the panel sets "12" again, and
    // the editor shows "12".
    if (again && m_pEditorRow == row && m_pEditor)
        m_pDelegate->setEditorData(m_pEditor, m_pTree->indexFromItem(row->item, 1));
}

void CPropertyGridWidget::SetColour(GridHandle row, uint32_t colour) {
    if (!row) return;
    row->colour = colour;
    // The row's text becomes the formatted colour; the swatch is painted only for Colour rows or
    // the ColourSwatch look.
    row->text = FormatGridColour(colour);
    RefreshRow(row);
}

void CPropertyGridWidget::SetCheckBox(GridHandle group, bool checked) {
    if (!group) return;
    group->hasCheck = true;
    group->checked = checked;
    // Keeps the itemChanged from setCheckState from being reported as a toggle by the user.
    m_bFilling = true;
    if (!(group->item->flags() & Qt::ItemIsUserCheckable))
        group->item->setFlags(group->item->flags() | Qt::ItemIsUserCheckable);
    group->item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    group->item->setData(1, Qt::AccessibleTextRole, Q(group->caption) + ": " + (checked ? QText(EText::On) : QText(EText::Off)));
    m_bFilling = false;
}

bool CPropertyGridWidget::IsChecked(GridHandle row) const { return row && row->checked; }

void CPropertyGridWidget::SetExpanded(GridHandle row, bool expanded) {
    if (row) row->item->setExpanded(expanded);
}

GridHandle CPropertyGridWidget::FindRow(int id) const {
    // Linear and first match: with duplicate ids, the row added first wins.
    for (const auto& r : m_rows)
        if (r->id == id) return r.get();
    return nullptr;
}

GridHandle CPropertyGridWidget::FindByCaption(const QString& caption, const QStringList& parents) const {
    for (const auto& r : m_rows) {
        if (Q(r->caption) != caption) continue;
        QStringList path;
        for (QTreeWidgetItem* p = r->item->parent(); p; p = p->parent()) path.prepend(p->text(0));
        // Compares `parents` with the nearest ancestors' captions. Example: "Width" under "Font"
        // under "Text" matches ["Font"] and ["Text","Font"] but not ["Text"]; empty `parents`
        // takes the first row with that caption.
        if (parents.isEmpty() || path.mid(std::max<qsizetype>(0, path.size() - parents.size())) == parents)
            return r.get();
    }
    return nullptr;
}

void CPropertyGridWidget::Enable(GridHandle row, bool enabled) {
    if (!row) return;
    if (!enabled && m_pEditorRow == row) {
        // Disabling and enabling again rebuilds the editor (the panels refresh a caption that way).
        m_nReopenId = row->id;
        // True when the focus was inside the editor, so the reopened editor takes the focus back.
        m_bReopenFocus = m_pEditor && m_pEditor->isAncestorOf(QApplication::focusWidget());
        CloseEditor();
    }
    row->enabled = enabled;
    m_bFilling = true;
    // Only a changed state reaches the item: isDisabled() equal to `enabled` means they disagree.
    if (row->item->isDisabled() == enabled) row->item->setDisabled(!enabled);
    m_bFilling = false;
    RefreshRow(row);
    if (enabled && m_nReopenId == row->id) {
        m_nReopenId = -1;
        // Reopens only if the row is still current; otherwise the pending reopen is simply
        // dropped.
        if (m_pTree->currentItem() == row->item) OpenEditor(row, m_bReopenFocus);
    }
}

bool CPropertyGridWidget::IsEnabled(GridHandle row) const { return row && row->enabled && !row->item->isDisabled(); }

void CPropertyGridWidget::SetLook(GridHandle row, GridLook look) {
    if (!row) return;
    row->look = look;
    RefreshRow(row);
}

int CPropertyGridWidget::RowId(GridHandle row) const { return row ? row->id : -1; }

void CPropertyGridWidget::SetTallRow(GridHandle row, bool tall) {
    // Column 1 becomes 44 px tall; -1 leaves the height to the delegate.
    if (row) row->item->setSizeHint(1, QSize(-1, tall ? 44 : -1));
}

void CPropertyGridWidget::RefreshRow(SGridRow* row) {
    if (!row || row->category) return;
    // Only what differs reaches the item: every change of it repaints the row
    // and reloads an editor open on it with the row's value.
    m_bFilling = true;
    const QString text = Q(row->text);
    if (row->item->text(1) != text) row->item->setText(1, text);
    const QString accessible = Q(row->caption) + ": " + text;
    if (row->item->data(1, Qt::AccessibleTextRole).toString() != accessible)
        row->item->setData(1, Qt::AccessibleTextRole, accessible);
    // The optional holds nothing at first, so the first refresh always paints; after that, only a
    // new colour repaints.
    if ((row->kind == GridValueKind::Colour || row->look == GridLook::ColourSwatch) && row->swatch != row->colour) {
        row->item->setIcon(1, Swatch(row->colour));
        row->swatch = row->colour;
    }
    Qt::ItemFlags flags = row->item->flags();
    // Rows with an empty editor are not editable.
    flags.setFlag(Qt::ItemIsEditable, !row->editor.empty());
    if (flags != row->item->flags()) row->item->setFlags(flags);
    m_bFilling = false;
}

void CPropertyGridWidget::ShowHint(SGridRow* row, const QString& problem) {
    if (!row) {
        m_pHint->clear();
        return;
    }
    // Caption and hint are escaped, so they show as text inside the rich-text label.
    QString html = "<b>" + Q(row->caption).toHtmlEscaped() + "</b><br>" + Q(row->hint).toHtmlEscaped();
    if (!problem.isEmpty()) html += "<br><span style=\"color:#b00000\">" + problem.toHtmlEscaped() + "</span>";
    m_pHint->setText(html);
}

QString CPropertyGridWidget::HintText() const { return m_pHint->text(); }

void CPropertyGridWidget::OnCurrentChanged(QTreeWidgetItem* current) {
    SGridRow* row = RowOf(current);
    ShowHint(row);
    // A button row shows its button (with the caption the panel gives) while it is current.
    if (IsButtonRow(row) && IsEditable(row) && m_pEditorRow != row)
        QTimer::singleShot(0, this, [this, id = row->id] {
            SGridRow* r = FindRow(id);
            if (r && m_pTree->currentItem() == r->item && !m_pEditor && IsEditable(r)) OpenEditor(r, false);
        });
}

void CPropertyGridWidget::OnItemChanged(QTreeWidgetItem* item, int column) {
    // Changes from code and changes to column 1 are not the user's.
    if (m_bFilling || column != 0) return;
    SGridRow* row = RowOf(item);
    if (!row || !row->hasCheck) return;
    const bool checked = item->checkState(0) == Qt::Checked;
    // itemChanged also fires for other data of column 0; only a real flip of the box goes to the
    // listener.
    if (row->checked == checked) return;
    // The box shows what the panel says once the document has the change.
    if (m_pListener) m_pListener->OnItemCheckChanged(row, checked);
}

QWidget* CPropertyGridWidget::OpenEditor(SGridRow* row, bool focus) {
    if (!IsEditable(row)) return nullptr;
    // The editor already open on this row is reused, and only takes the focus if asked.
    if (m_pEditorRow == row && m_pEditor) {
        if (focus) m_pEditor->setFocus();
        return m_pEditor;
    }
    // Any other row's editor closes without a commit.
    CloseEditor();
    const QModelIndex index = m_pTree->indexFromItem(row->item, 1);
    const bool treeHadFocus = m_pTree->hasFocus();
    m_pTree->setCurrentIndex(index);
    // The cast reaches the base class's public one-argument edit, which CGridTree's override
    // hides; it calls the override with no key trigger, so the index is used as given.
    static_cast<QAbstractItemView*>(m_pTree)->edit(index);
    // Null when createEditor made no editor.
    if (!m_pEditor) return nullptr;
    if (focus) {
        m_pEditor->setFocus();
        if (auto* editor = dynamic_cast<CGridEditor*>(m_pEditor)) editor->FocusForTyping();
    } else if (treeHadFocus) {
        // Opening an editor moves the focus into it; without `focus`, the tree gets it back if it
        // had it.
        m_pTree->setFocus();
    }
    emit editorOpened(m_pEditor);
    return m_pEditor;
}

void CPropertyGridWidget::CloseEditor() {
    if (!m_pEditor || !m_pEditorRow) return;
    QWidget* editor = m_pEditor;
    // Closed without a commit, as Escape does.
    emit m_pDelegate->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    m_pEditor = nullptr;
    m_pEditorRow = nullptr;
}

void CPropertyGridWidget::Commit(SGridRow* row, const std::string& text) {
    // Disabled rows, and a grid without a listener, take no commits.
    if (!row || !row->enabled || !m_pListener) return;
    const int id = row->id;
    std::string why;
    // The listener may rebuild the rows: `row` is looked up again afterwards.
    const bool accepted = m_pListener->OnPropertyChanged(row, text, &why);
    // The hint is updated only if the row survived and is still current; `committed` is emitted
    // either way.
    if (SGridRow* again = FindRow(id); again && m_pTree->currentItem() == again->item)
        ShowHint(again, accepted || why.empty() ? QString() : QText(EText::WasNotTaken).arg(Q(text), Q(why)));
    emit committed(accepted);
}

void CPropertyGridWidget::PressButton(SGridRow* row) {
    if (!IsEditable(row) || !m_pListener) return;
    const int id = row->id;
    // Counts focus on the tree or anywhere inside the open editor.
    const bool hadFocus = m_pTree->hasFocus() || (m_pEditor && m_pEditor->isAncestorOf(QApplication::focusWidget()));
    CloseEditor();
    m_pTree->setFocus();
    m_pListener->OnPropertyButtonClicked(row);
    // The row may be gone (the rows were rebuilt) or greyed out now.
    SGridRow* again = FindRow(id);
    // The button shows again only if the row is still a current button row with no editor open.
    if (again && IsButtonRow(again) && m_pTree->currentItem() == again->item && !m_pEditor) OpenEditor(again, false);
    if (hadFocus) m_pTree->setFocus();
}

SGridRow* CPropertyGridWidget::Neighbour(int id, bool next) const {
    SGridRow* from = FindRow(id);
    if (!from) return nullptr;
    // Value rows in display order, those under collapsed parents left out.
    std::vector<SGridRow*> order;
    // Category rows enter the order but are never chosen, as IsEditable refuses them.
    for (QTreeWidgetItemIterator it(m_pTree); *it; ++it) {
        bool visible = true;
        // A row counts only if every ancestor is expanded.
        for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent()) visible = visible && p->isExpanded();
        if (visible) order.push_back(RowOf(*it));
    }
    auto at = std::find(order.begin(), order.end(), from);
    if (at == order.end()) return nullptr;
    const int step = next ? 1 : -1;
    // Example: A editable, a category, B disabled, C editable: the next from A is C and the
    // previous from C is A; null past either end.
    for (auto i = (at - order.begin()) + step; i >= 0 && i < static_cast<long>(order.size()); i += step)
        if (IsEditable(order[static_cast<size_t>(i)])) return order[static_cast<size_t>(i)];
    return nullptr;
}

void CPropertyGridWidget::EditNeighbour(int id, bool next) {
    SGridRow* target = Neighbour(id, next);
    if (!target) {
        // Past the last value: the focus goes on to the next area.
        m_pTree->setFocus();
        return;
    }
    // Moves the current cell to the value column before the editor opens.
    m_pTree->setCurrentItem(target->item, 1);
    m_pTree->scrollToItem(target->item);
    OpenEditor(target, true);
}
