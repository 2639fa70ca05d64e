#include "PropertyGridWidget.h"

#include "QtText.h"
#include "panels/GridValues.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>


struct SGridRow {
    int id = 0;
    std::string caption;
    GridValueKind kind = GridValueKind::None;
    void* field = nullptr;
    bool category = false;
    std::string editor;
    std::string hint;
    std::vector<std::string> options;
    std::vector<int> values;
    std::string text;           // what an unbound row shows
    uint32_t colour = 0;        // an unbound colour row's value
    bool* check = nullptr;      // a group's check box
    bool enabled = true;
    GridLook look = GridLook::Default;
    QTreeWidgetItem* item = nullptr;
};

namespace {

QColor ToQColor(uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

QIcon Swatch(uint32_t bgr) {
    QPixmap pm(16, 12);
    pm.fill(ToQColor(bgr));
    QPainter p(&pm);
    p.setPen(Qt::black);
    p.drawRect(0, 0, 15, 11);
    return QIcon(pm);
}

int OptionIndex(const SGridRow& row, const std::string& text) {
    for (size_t i = 0; i < row.options.size(); ++i)
        if (row.options[i] == text) return static_cast<int>(i);
    return -1;
}

// The editor the panel sees while it sets ranges and captions.
class CInPlaceEditor : public IGridInPlaceEditor {
public:
    QSlider* slider = nullptr;
    QSpinBox* spin = nullptr;
    QAbstractButton* button = nullptr;
    void SetRange(int minimum, int maximum) override {
        if (slider) slider->setRange(minimum, maximum);
        if (spin) spin->setRange(minimum, maximum);
    }
    void SetButtonCaption(const std::string& caption) override {
        if (button) button->setText(Q(caption));
    }
};

}  // namespace

CPropertyGridWidget::CPropertyGridWidget(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* split = new QSplitter(Qt::Vertical, this);
    m_pTree = new QTreeWidget(split);
    m_pTree->setColumnCount(2);
    m_pTree->setHeaderHidden(true);
    m_pTree->setRootIsDecorated(true);
    m_pTree->setAlternatingRowColors(true);
    m_pTree->header()->setSectionResizeMode(0, QHeaderView::Interactive);
    m_pTree->header()->setStretchLastSection(true);
    m_pTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pTree->setAccessibleName(tr("Properties"));
    m_pTree->installEventFilter(this);
    m_pHint = new QLabel(split);
    m_pHint->setWordWrap(true);
    m_pHint->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_pHint->setFrameShape(QFrame::StyledPanel);
    m_pHint->setMinimumHeight(36);
    m_pHint->setAccessibleName(tr("Property hint"));
    split->setStretchFactor(0, 5);
    split->setStretchFactor(1, 1);
    layout->addWidget(split);
    connect(m_pTree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem*) { OnCurrentChanged(current); });
    connect(m_pTree, &QTreeWidget::itemChanged, this, &CPropertyGridWidget::OnItemChanged);
    connect(m_pTree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int column) {
        if (column == 1) OpenEditor(RowOf(item));
    });
    connect(m_pTree, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item, int) { OpenEditor(RowOf(item)); });
}

CPropertyGridWidget::~CPropertyGridWidget() { m_pListener = nullptr; }

SGridRow* CPropertyGridWidget::RowOf(QTreeWidgetItem* item) const {
    if (!item) return nullptr;
    return static_cast<SGridRow*>(item->data(0, Qt::UserRole).value<void*>());
}

void CPropertyGridWidget::Clear() {
    CloseEditor();
    m_bFilling = true;
    m_pTree->clear();
    m_rows.clear();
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
    return m_rows.back().get();
}

GridHandle CPropertyGridWidget::AddRow(GridHandle parent, int id, const std::string& caption, GridValueKind kind,
                                       void* field) {
    auto row = std::make_unique<SGridRow>();
    row->id = id;
    row->caption = caption;
    row->kind = kind;
    row->field = field;
    row->editor = kind == GridValueKind::None ? "" : kEditorEdit;
    m_bFilling = true;
    row->item = parent ? new QTreeWidgetItem(parent->item) : new QTreeWidgetItem(m_pTree);
    row->item->setText(0, Q(caption));
    row->item->setData(0, Qt::UserRole, QVariant::fromValue<void*>(row.get()));
    row->item->setData(0, Qt::AccessibleTextRole, Q(caption));
    m_bFilling = false;
    m_rows.push_back(std::move(row));
    RefreshRow(m_rows.back().get());
    return m_rows.back().get();
}

void CPropertyGridWidget::SetEditor(GridHandle row, const std::string& editor) {
    if (row) row->editor = editor;
}

void CPropertyGridWidget::SetHint(GridHandle row, const std::string& text) {
    if (!row) return;
    row->hint = text;
    row->item->setToolTip(0, Q(text));
    row->item->setData(0, Qt::AccessibleDescriptionRole, Q(text));
}

void CPropertyGridWidget::SetOptions(GridHandle row, const std::vector<std::string>& texts,
                                     const std::vector<int>& values) {
    if (!row) return;
    row->options = texts;
    row->values = values;
    RefreshRow(row);
}

std::string CPropertyGridWidget::ValueText(GridHandle row) const {
    if (!row || row->kind == GridValueKind::None) return "";
    if (!row->field) return row->kind == GridValueKind::Colour ? FormatGridColour(row->colour) : row->text;
    if (row->kind == GridValueKind::Int && !row->options.empty()) {
        const int32_t v = *static_cast<const int32_t*>(row->field);
        for (size_t i = 0; i < row->options.size(); ++i)
            if ((i < row->values.size() ? row->values[i] : static_cast<int>(i)) == v) return row->options[i];
    }
    return FormatGridField(row->kind, row->field,
                           row->kind == GridValueKind::Bool ? row->options : std::vector<std::string>{});
}

void CPropertyGridWidget::SetValueText(GridHandle row, const std::string& text) {
    if (!row) return;
    row->text = text;
    if (!row->field) {
        if (row->kind == GridValueKind::Colour)
            if (auto c = ParseGridColour(text)) row->colour = *c;
        RefreshRow(row);
        return;
    }
    // Text that cannot be parsed leaves the bound field alone.
    switch (row->kind) {
    case GridValueKind::String: *static_cast<std::string*>(row->field) = text; break;
    case GridValueKind::Bool:
        if (auto b = ParseGridBool(text, row->options)) *static_cast<bool*>(row->field) = *b;
        break;
    case GridValueKind::Int: {
        const int option = OptionIndex(*row, text);
        if (option >= 0)
            *static_cast<int32_t*>(row->field) = option < static_cast<int>(row->values.size()) ? row->values[option] : option;
        else if (auto v = ParseGridInt(text))
            *static_cast<int32_t*>(row->field) = *v;
        break;
    }
    case GridValueKind::Double:
        if (auto v = ParseGridDouble(text)) *static_cast<double*>(row->field) = *v;
        break;
    case GridValueKind::Colour:
        if (auto v = ParseGridColour(text)) *static_cast<uint32_t*>(row->field) = *v;
        break;
    case GridValueKind::None: break;
    }
    RefreshRow(row);
}

uint32_t CPropertyGridWidget::GetColour(GridHandle row) const {
    if (!row) return 0;
    if (row->field && row->kind == GridValueKind::Colour) return *static_cast<uint32_t*>(row->field);
    return row->colour;
}

void CPropertyGridWidget::SetColour(GridHandle row, uint32_t colour) {
    if (!row) return;
    if (row->field && row->kind == GridValueKind::Colour) *static_cast<uint32_t*>(row->field) = colour;
    else row->colour = colour;
    RefreshRow(row);
}

void CPropertyGridWidget::SetCheckBox(GridHandle group, bool* field) {
    if (!group) return;
    group->check = field;
    m_bFilling = true;
    group->item->setFlags(group->item->flags() | Qt::ItemIsUserCheckable);
    group->item->setCheckState(0, field && *field ? Qt::Checked : Qt::Unchecked);
    m_bFilling = false;
}

void CPropertyGridWidget::SetExpanded(GridHandle row, bool expanded) {
    if (row) row->item->setExpanded(expanded);
}

GridHandle CPropertyGridWidget::FindRow(int id) const {
    for (const auto& r : m_rows)
        if (r->id == id) return r.get();
    return nullptr;
}

void CPropertyGridWidget::Enable(GridHandle row, bool enabled) {
    if (!row) return;
    row->enabled = enabled;
    if (!enabled && m_pEditorRow == row) CloseEditor();
    m_bFilling = true;
    row->item->setDisabled(!enabled);
    m_bFilling = false;
}

bool CPropertyGridWidget::IsEnabled(GridHandle row) const {
    return row && row->enabled && !row->item->isDisabled();
}

void CPropertyGridWidget::SetLook(GridHandle row, GridLook look) {
    if (!row) return;
    row->look = look;
    RefreshRow(row);
}

int CPropertyGridWidget::RowId(GridHandle row) const { return row ? row->id : -1; }

void CPropertyGridWidget::SetTallRow(GridHandle row, bool tall) {
    if (row) row->item->setSizeHint(1, QSize(-1, tall ? 44 : -1));
}

void CPropertyGridWidget::RefreshRow(SGridRow* row) {
    if (!row || row->category) return;
    m_bFilling = true;
    const QString text = Q(ValueText(row));
    row->item->setText(1, text);
    row->item->setData(1, Qt::AccessibleTextRole, Q(row->caption) + ": " + text);
    if (row->kind == GridValueKind::Colour || row->look == GridLook::ColourSwatch)
        row->item->setIcon(1, Swatch(GetColour(row)));
    if (row->check) row->item->setCheckState(0, *row->check ? Qt::Checked : Qt::Unchecked);
    m_bFilling = false;
}

void CPropertyGridWidget::ShowHint(SGridRow* row) {
    if (!row) {
        m_pHint->clear();
        return;
    }
    m_pHint->setText("<b>" + Q(row->caption).toHtmlEscaped() + "</b><br>" + Q(row->hint).toHtmlEscaped());
}

QString CPropertyGridWidget::HintText() const { return m_pHint->text(); }

void CPropertyGridWidget::OnCurrentChanged(QTreeWidgetItem* current) {
    CloseEditor();
    ShowHint(RowOf(current));
}

void CPropertyGridWidget::OnItemChanged(QTreeWidgetItem* item, int column) {
    if (m_bFilling || column != 0) return;
    SGridRow* row = RowOf(item);
    if (!row || !row->check) return;
    const bool checked = item->checkState(0) == Qt::Checked;
    if (*row->check == checked) return;
    *row->check = checked;
    if (m_pListener) m_pListener->OnItemCheckChanged(row);
}

void CPropertyGridWidget::ToggleCheck(GridHandle row, bool checked) {
    if (row && row->check) row->item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

void CPropertyGridWidget::CloseEditor() {
    if (!m_pEditor) return;
    QWidget* editor = m_pEditor;
    SGridRow* row = m_pEditorRow;
    m_pEditor = nullptr;
    m_pEditorRow = nullptr;
    editor->blockSignals(true);
    for (QObject* child : editor->findChildren<QObject*>()) child->blockSignals(true);
    if (row) m_pTree->removeItemWidget(row->item, 1);
}

void CPropertyGridWidget::Commit(SGridRow* row, const std::string& text) {
    if (!row || !row->enabled) return;
    const std::string before = ValueText(row);
    SetValueText(row, text);
    // A rejected text leaves the field as it was: nothing to report.
    if (ValueText(row) == before && row->field) return;
    // The listener may rebuild the grid: `row` is not touched afterwards.
    if (m_pListener) m_pListener->OnPropertyChanged(row);
}

void CPropertyGridWidget::CommitText(GridHandle row, const std::string& text) { Commit(row, text); }

void CPropertyGridWidget::PressButton(GridHandle row) {
    if (!row || !row->enabled || !m_pListener) return;
    if (m_pListener->OnPropertyButtonClicked(row)) {
        RefreshRow(row);
        m_pListener->OnPropertyChanged(row);
    }
}

QWidget* CPropertyGridWidget::OpenEditor(GridHandle row) {
    if (!row || row->category || row->kind == GridValueKind::None && row->editor != kEditorButton) return nullptr;
    if (!row->enabled || row->item->isDisabled()) return nullptr;
    if (m_pEditorRow == row) return m_pEditor;
    CloseEditor();
    m_pTree->setCurrentItem(row->item);
    const std::string& kind = row->editor;
    const QString value = Q(ValueText(row));
    const QString accessible = Q(row->caption);
    CInPlaceEditor adapter;
    QWidget* editor = nullptr;
    auto commitLater = [this, row](const QString& text) { Commit(row, S(text)); };

    if (kind == kEditorList || kind == kEditorEditList) {
        auto* combo = new QComboBox;
        combo->setEditable(kind == kEditorEditList);
        for (const auto& o : row->options) combo->addItem(Q(o));
        if (row->options.empty() && row->kind == GridValueKind::Bool) combo->addItems({"0", "1"});
        combo->setCurrentIndex(combo->findText(value));
        if (combo->isEditable()) {
            combo->setEditText(value);
            connect(combo->lineEdit(), &QLineEdit::editingFinished, this,
                    [combo, commitLater] { commitLater(combo->currentText()); });
        }
        connect(combo, &QComboBox::activated, this, [combo, commitLater](int) { commitLater(combo->currentText()); });
        editor = combo;
    } else if (kind == kEditorSliderEdit) {
        auto* box = new QWidget;
        auto* h = new QHBoxLayout(box);
        h->setContentsMargins(0, 0, 0, 0);
        auto* slider = new QSlider(Qt::Horizontal, box);
        auto* line = new QLineEdit(value, box);
        slider->setAccessibleName(accessible);
        line->setAccessibleName(accessible);
        line->setMaximumWidth(60);
        h->addWidget(slider, 1);
        h->addWidget(line);
        adapter.slider = slider;
        slider->setRange(0, 100);
        connect(slider, &QSlider::valueChanged, line, [line](int v) { line->setText(QString::number(v)); });
        connect(slider, &QSlider::sliderReleased, this, [slider, commitLater] { commitLater(QString::number(slider->value())); });
        connect(slider, &QSlider::actionTriggered, this, [slider, commitLater](int) {
            if (!slider->isSliderDown()) QMetaObject::invokeMethod(slider, [slider, commitLater] {
                commitLater(QString::number(slider->value()));
            }, Qt::QueuedConnection);
        });
        connect(line, &QLineEdit::editingFinished, this, [line, commitLater] { commitLater(line->text()); });
        editor = box;
        box->setFocusProxy(line);
    } else if (kind == kEditorEditSpin) {
        auto* spin = new QSpinBox;
        spin->setRange(-1000000, 1000000);
        adapter.spin = spin;
        connect(spin, &QSpinBox::editingFinished, this, [spin, commitLater] { commitLater(QString::number(spin->value())); });
        editor = spin;
    } else if (kind == kEditorButton) {
        auto* button = new QPushButton(value.isEmpty() ? QStringLiteral("...") : value);
        adapter.button = button;
        connect(button, &QPushButton::clicked, this, [this, row] { PressButton(row); });
        editor = button;
    } else if (kind == kEditorEditButton) {
        auto* box = new QWidget;
        auto* h = new QHBoxLayout(box);
        h->setContentsMargins(0, 0, 0, 0);
        auto* line = new QLineEdit(value, box);
        auto* button = new QToolButton(box);
        button->setText("...");
        line->setAccessibleName(accessible);
        button->setAccessibleName(accessible + " ...");
        h->addWidget(line, 1);
        h->addWidget(button);
        adapter.button = button;
        connect(line, &QLineEdit::editingFinished, this, [line, commitLater] { commitLater(line->text()); });
        connect(button, &QToolButton::clicked, this, [this, row] { PressButton(row); });
        editor = box;
        box->setFocusProxy(line);
    } else if (kind == kEditorRadioButton) {
        auto* box = new QWidget;
        auto* h = new QHBoxLayout(box);
        h->setContentsMargins(0, 0, 0, 0);
        for (const auto& o : row->options) {
            auto* radio = new QRadioButton(Q(o), box);
            radio->setAccessibleName(accessible + ": " + Q(o));
            radio->setChecked(Q(o) == value);
            connect(radio, &QRadioButton::toggled, this, [radio, commitLater](bool on) {
                if (on) commitLater(radio->text());
            });
            h->addWidget(radio);
        }
        editor = box;
    } else {
        auto* line = new QLineEdit(value);
        connect(line, &QLineEdit::editingFinished, this, [line, commitLater] { commitLater(line->text()); });
        editor = line;
    }
    editor->setAccessibleName(accessible);
    editor->setAutoFillBackground(true);
    editor->installEventFilter(this);
    for (QWidget* w : editor->findChildren<QWidget*>()) w->installEventFilter(this);
    if (m_pListener) m_pListener->OnInPlaceShow(row, adapter);
    // The panel may have changed the range: put the value back into the controls.
    if (adapter.slider) adapter.slider->setValue(value.toInt());
    if (adapter.spin) adapter.spin->setValue(value.toInt());
    m_pTree->setItemWidget(row->item, 1, editor);
    m_pEditor = editor;
    m_pEditorRow = row;
    return editor;
}

bool CPropertyGridWidget::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == m_pTree) {
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_F2) {
            if (QWidget* editor = OpenEditor(RowOf(m_pTree->currentItem()))) {
                editor->setFocus();
                return true;
            }
        } else if (key->key() == Qt::Key_Space) {
            SGridRow* row = RowOf(m_pTree->currentItem());
            if (row && row->check && row->enabled) {
                ToggleCheck(row, !*row->check);
                return true;
            }
        }
        return false;
    }
    // Escape in an editor drops the typed text and goes back to the rows.
    if (key->key() == Qt::Key_Escape && m_pEditor) {
        CloseEditor();
        m_pTree->setFocus();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
