/*
 * Builds the in-cell editors of a property grid. CreateGridEditor picks one CGridEditor subclass
 * by the spec's editor kind, and each subclass wraps one or two Qt widgets behind Text and
 * SetText. Edits reach the owner through the onCommit and onButton callbacks, and FilterKey
 * returns true for keys an editor handles itself. Every editor sets a focus proxy, so focusing the
 * cell lands in the widget that takes typing, and names its widgets from the spec's caption.
 */
#include "GridEditors.h"

#include "QtText.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>

namespace {

// No margins, so the editor's widgets cover the whole cell.
QHBoxLayout* Row(QWidget* w) {
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(2);
    return h;
}

// The accessible name is the caption, or the caption, a space and the extra text; a radio option,
// for example, gets ': ' and its option text appended.
void Name(QWidget* w, const std::string& caption, const QString& extra = {}) {
    w->setAccessibleName(extra.isEmpty() ? Q(caption) : Q(caption) + " " + extra);
}

// Moves the caret to the end with nothing selected, so typing adds to the value instead of
// replacing it.
void CaretAtEnd(QLineEdit* line) {
    line->setFocus();
    line->deselect();
    line->end(false);
}

// ---------------------------------------------------------------------------

class CLineEditor : public CGridEditor {
public:
    CLineEditor(const SGridEditorSpec& spec, QWidget* parent) : CGridEditor(parent) {
        m_pLine = new QLineEdit(this);
        Name(m_pLine, spec.caption);
        Row(this)->addWidget(m_pLine);
        setFocusProxy(m_pLine);
    }
    QString Text() const override { return m_pLine->text(); }
    void SetText(const QString& text) override { m_pLine->setText(text); }
    void FocusForTyping() override { CaretAtEnd(m_pLine); }

private:
    QLineEdit* m_pLine;
};

// A list that tells a pick from its popup apart from a step with the arrow
// keys: a pick commits, a step waits for Enter. A pick closes the popup and
// is announced in the same event; a step comes with a key or the wheel on the
// closed list, which clears the mark first (Escape closes the popup and sets
// the mark, but no pick follows it).
class CPickCombo : public QComboBox {
public:
    using QComboBox::QComboBox;
    bool picked = false;
    void hidePopup() override {
        picked = true;
        QComboBox::hidePopup();
    }
    void showPopup() override {
        picked = false;
        QComboBox::showPopup();
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        picked = false;
        QComboBox::keyPressEvent(event);
    }
    void wheelEvent(QWheelEvent* event) override {
        picked = false;
        QComboBox::wheelEvent(event);
    }
};

class CListEditor : public CGridEditor {
public:
    CListEditor(const SGridEditorSpec& spec, bool editable, QWidget* parent) : CGridEditor(parent) {
        m_pCombo = new CPickCombo(this);
        m_pCombo->setEditable(editable);
        // Typed text stays in the edit field and is not added to the list.
        if (editable) m_pCombo->setInsertPolicy(QComboBox::NoInsert);
        for (const auto& o : spec.options) m_pCombo->addItem(Q(o));
        // A boolean property with no options of its own gets False and True.
        if (spec.options.empty() && spec.bool_) m_pCombo->addItems({"False", "True"});
        Name(m_pCombo, spec.caption);
        Row(this)->addWidget(m_pCombo);
        setFocusProxy(m_pCombo);
        // activated also fires for arrow steps; only a popup pick commits, and the mark is cleared
        // so that one pick commits only once.
        QObject::connect(m_pCombo, &QComboBox::activated, this, [this](int) {
            if (!m_pCombo->picked) return;
            m_pCombo->picked = false;
            if (onCommit) onCommit();
        });
    }
    QString Text() const override { return m_pCombo->currentText(); }
    // An item found by its text is selected; an editable combo also shows the text itself, so a
    // value outside the list still shows.
    void SetText(const QString& text) override {
        const int i = m_pCombo->findText(text);
        if (i >= 0) m_pCombo->setCurrentIndex(i);
        if (m_pCombo->isEditable()) m_pCombo->setEditText(text);
    }
    void FocusForTyping() override {
        if (m_pCombo->isEditable()) CaretAtEnd(m_pCombo->lineEdit());
    }
    bool OpenList() override {
        m_pCombo->showPopup();
        return true;
    }
    bool IsPickList() const override { return !m_pCombo->isEditable(); }

private:
    CPickCombo* m_pCombo;
};

class CSliderEditor : public CGridEditor {
public:
    CSliderEditor(const SGridEditorSpec& spec, QWidget* parent) : CGridEditor(parent) {
        m_pSlider = new QSlider(Qt::Horizontal, this);
        m_pSlider->setRange(0, 100);
        m_pLine = new QLineEdit(this);
        m_pLine->setMaximumWidth(60);
        Name(m_pSlider, spec.caption);
        Name(m_pLine, spec.caption);
        auto* h = Row(this);
        h->addWidget(m_pSlider, 1);
        h->addWidget(m_pLine);
        setFocusProxy(m_pLine);
        // Mirrors drags into the line; m_bSetting stops the echo while SetText or SetRange moves
        // the slider itself.
        QObject::connect(m_pSlider, &QSlider::valueChanged, this, [this](int v) {
            if (!m_bSetting) m_pLine->setText(QString::number(v));
        });
        // A drag commits once, on release, not at every step.
        QObject::connect(m_pSlider, &QSlider::sliderReleased, this, [this] {
            if (onCommit) onCommit();
        });
    }
    QString Text() const override { return m_pLine->text(); }
    void SetText(const QString& text) override {
        m_pLine->setText(text);
        m_bSetting = true;
        // Text that is not a number gives 0 from toInt, and the slider clamps it, while the line
        // keeps the text.
        m_pSlider->setValue(text.toInt());
        m_bSetting = false;
    }
    void SetRange(int minimum, int maximum) override {
        m_bSetting = true;
        m_pSlider->setRange(minimum, maximum);
        // The slider clamps to the new range and the line keeps its text: with a range of 0 to 50
        // and '80' typed, the slider sits at 50 and the line still shows '80'.
        m_pSlider->setValue(m_pLine->text().toInt());
        m_bSetting = false;
    }
    void FocusForTyping() override { CaretAtEnd(m_pLine); }

private:
    QSlider* m_pSlider;
    QLineEdit* m_pLine;
    bool m_bSetting = false;
};

// Its arrows keep to the range; typing may go past it, and the panel decides
// what a number outside means (a font size is clamped, for one).
class CFreeSpinBox : public QSpinBox {
public:
    using QSpinBox::QSpinBox;
    QValidator::State validate(QString& text, int& pos) const override {
        // Whatever the base accepts is kept; text the base rejects becomes Intermediate when it
        // parses as an int or is a lone minus sign, so typing past the range is not blocked.
        const QValidator::State state = QSpinBox::validate(text, pos);
        if (state != QValidator::Invalid) return state;
        bool ok = false;
        text.toInt(&ok);
        return ok || text == "-" ? QValidator::Intermediate : QValidator::Invalid;
    }
};

class CSpinEditor : public CGridEditor {
public:
    CSpinEditor(const SGridEditorSpec& spec, QWidget* parent) : CGridEditor(parent) {
        m_pSpin = new CFreeSpinBox(this);
        // A wide range until SetRange narrows it.
        m_pSpin->setRange(-1000000, 1000000);
        m_pSpin->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
        // valueChanged comes only when editing finishes, not for every key.
        m_pSpin->setKeyboardTracking(false);
        Name(m_pSpin, spec.caption);
        Row(this)->addWidget(m_pSpin);
        setFocusProxy(m_pSpin);
    }
    // The shown text, which may still hold typed digits the value has not taken yet.
    QString Text() const override { return m_pSpin->text(); }
    // Text that is not a number sets 0, clamped to the range.
    void SetText(const QString& text) override { m_pSpin->setValue(text.toInt()); }
    void SetRange(int minimum, int maximum) override {
        // Read before setRange, which may clamp and rewrite the value; setting it again afterwards
        // clamps the typed number to the new bounds.
        const QString text = m_pSpin->text();
        m_pSpin->setRange(minimum, maximum);
        m_pSpin->setValue(text.toInt());
    }
    void FocusForTyping() override {
        m_pSpin->setFocus();
        // The spin box's own line edit, found among its children, takes the caret.
        if (QLineEdit* line = m_pSpin->findChild<QLineEdit*>()) {
            line->deselect();
            line->end(false);
        }
    }

private:
    CFreeSpinBox* m_pSpin;
};

class CButtonEditor : public CGridEditor {
public:
    CButtonEditor(const SGridEditorSpec& spec, QWidget* parent) : CGridEditor(parent) {
        m_pButton = new QPushButton(QStringLiteral("..."), this);
        // Keeps the button from becoming a dialog's default when it has focus.
        m_pButton->setAutoDefault(false);
        Name(m_pButton, spec.caption);
        Row(this)->addWidget(m_pButton);
        setFocusProxy(m_pButton);
        QObject::connect(m_pButton, &QPushButton::clicked, this, [this] {
            if (onButton) onButton();
        });
    }
    QString Text() const override { return m_strText; }
    void SetText(const QString& text) override {
        m_strText = text;
        m_pButton->setToolTip(text);
        // The button shows the value, or '...' when the value is empty, unless a caption has been
        // set.
        if (m_strCaption.isEmpty()) m_pButton->setText(text.isEmpty() ? QStringLiteral("...") : text);
    }
    // Nothing to type into; the value changes only through onButton.
    bool IsTyped() const override { return false; }
    bool PressButton() override {
        if (onButton) onButton();
        return true;
    }
    // Space and Enter on the button press it.
    bool FilterKey(QObject*, QKeyEvent* key) override {
        const int k = key->key();
        // Any other key is left to the caller.
        if (k != Qt::Key_Space && k != Qt::Key_Return && k != Qt::Key_Enter) return false;
        PressButton();
        return true;
    }
    void SetButtonCaption(const std::string& caption) override {
        m_strCaption = Q(caption);
        m_pButton->setText(m_strCaption);
        m_pButton->setAccessibleName(m_strCaption);
    }

private:
    QPushButton* m_pButton;
    QString m_strText;
    QString m_strCaption;
};

class CEditButtonEditor : public CGridEditor {
public:
    CEditButtonEditor(const SGridEditorSpec& spec, QWidget* parent) : CGridEditor(parent) {
        m_pLine = new QLineEdit(this);
        m_pButton = new QToolButton(this);
        m_pButton->setText(QStringLiteral("..."));
        // Alt+Down or F4 in the text box reaches the button from the keyboard.
        m_pButton->setFocusPolicy(Qt::NoFocus);
        m_pButton->setToolTip(QStringLiteral("... (Alt+Down)"));
        Name(m_pLine, spec.caption);
        Name(m_pButton, spec.caption, QStringLiteral("..."));
        auto* h = Row(this);
        h->addWidget(m_pLine, 1);
        h->addWidget(m_pButton);
        setFocusProxy(m_pLine);
        QObject::connect(m_pButton, &QToolButton::clicked, this, [this] {
            if (onButton) onButton();
        });
    }
    QString Text() const override { return m_pLine->text(); }
    void SetText(const QString& text) override { m_pLine->setText(text); }
    bool PressButton() override {
        if (onButton) onButton();
        return true;
    }
    void SetButtonCaption(const std::string& caption) override {
        m_pButton->setText(Q(caption));
        m_pButton->setAccessibleName(Q(caption));
    }
    void SetReadOnly(bool readOnly) override {
        m_pLine->setReadOnly(readOnly);
        m_bReadOnly = readOnly;
    }
    // A read-only box counts as not typed, like the plain button.
    bool IsTyped() const override { return !m_bReadOnly; }
    void FocusForTyping() override { CaretAtEnd(m_pLine); }

private:
    QLineEdit* m_pLine;
    QToolButton* m_pButton;
    bool m_bReadOnly = false;
};

// One radio button per option. The arrow keys move the choice without
// committing it; a click, Space or Enter commits.
class CRadioEditor : public CGridEditor {
public:
    CRadioEditor(const SGridEditorSpec& spec, QWidget* parent) : CGridEditor(parent) {
        auto* h = Row(this);
        for (const auto& o : spec.options) {
            auto* radio = new QRadioButton(Q(o), this);
            // Exclusivity is kept by Check rather than by Qt's auto-exclusive grouping.
            radio->setAutoExclusive(false);
            Name(radio, spec.caption, ": " + Q(o));
            h->addWidget(radio);
            m_radios.push_back(radio);
            QObject::connect(radio, &QRadioButton::clicked, this, [this, radio] {
                Check(radio);
                if (onCommit) onCommit();
            });
        }
        h->addStretch();
        // Focus starts on the first option; SetText moves it to the chosen one.
        if (!m_radios.empty()) setFocusProxy(m_radios.front());
    }
    QString Text() const override {
        for (QRadioButton* r : m_radios)
            if (r->isChecked()) return r->text();
        // Empty when no option is checked.
        return {};
    }
    void SetText(const QString& text) override {
        for (QRadioButton* r : m_radios)
            if (r->text() == text) {
                // Each option with matching text is checked in turn, so with duplicate texts the
                // last one stays checked.
                Check(r);
                setFocusProxy(r);
            }
    }
    bool FilterKey(QObject*, QKeyEvent* key) override {
        const int k = key->key();
        if (k != Qt::Key_Left && k != Qt::Key_Right && k != Qt::Key_Up && k != Qt::Key_Down) return false;
        const int step = k == Qt::Key_Left || k == Qt::Key_Up ? -1 : 1;
        int current = 0;
        for (size_t i = 0; i < m_radios.size(); ++i)
            if (m_radios[i]->isChecked()) current = static_cast<int>(i);
        // Clamped at both ends with no wrap: with three options, Left on the first stays there,
        // and Down on the last stays there.
        const int next = std::clamp(current + step, 0, static_cast<int>(m_radios.size()) - 1);
        Check(m_radios[static_cast<size_t>(next)]);
        // Focus follows the new choice, and nothing is committed here.
        m_radios[static_cast<size_t>(next)]->setFocus();
        return true;
    }

private:
    // Checks only `on` and unchecks every other option.
    void Check(QRadioButton* on) {
        for (QRadioButton* r : m_radios) r->setChecked(r == on);
    }
    std::vector<QRadioButton*> m_radios;
};

}  // namespace

// An unknown editor kind gives nullptr, and nothing is created.
CGridEditor* CreateGridEditor(const SGridEditorSpec& spec, QWidget* parent) {
    CGridEditor* editor = nullptr;
    const std::string& kind = spec.editor;
    if (kind == kEditorList) editor = new CListEditor(spec, false, parent);
    else if (kind == kEditorEditList) editor = new CListEditor(spec, true, parent);
    else if (kind == kEditorSliderEdit) editor = new CSliderEditor(spec, parent);
    else if (kind == kEditorEditSpin) editor = new CSpinEditor(spec, parent);
    else if (kind == kEditorButton) editor = new CButtonEditor(spec, parent);
    else if (kind == kEditorEditButton) editor = new CEditButtonEditor(spec, parent);
    else if (kind == kEditorRadioButton) editor = new CRadioEditor(spec, parent);
    else if (kind == kEditorEdit) editor = new CLineEditor(spec, parent);
    if (editor) {
        // Fills its own background so the cell under it does not show through.
        editor->setAutoFillBackground(true);
        Name(editor, spec.caption);
    }
    return editor;
}
