// The grid widget as a person uses it, with real clicks and keys on a shown
// window: where editing starts, what commits and what cancels, how the keys
// move between values, lists, spin and slider rows, buttons, check boxes. A
// panel double answers as the panels do (it shows what it took).
#include "GuiInput.h"
#include "PropertyGridWidget.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <map>

namespace {

struct SCommit {
    int id;
    std::string text;
};

// Takes what the grid reports and shows it back, as a panel does after the
// document has the change; texts listed in `refused` are turned down.
struct CPanelDouble : IPropertyGridListener {
    CPropertyGridWidget* grid = nullptr;
    std::vector<SCommit> commits;
    std::vector<int> buttons, shown;
    std::vector<std::pair<int, bool>> checks;
    std::vector<std::string> refused;
    std::function<void(GridHandle)> onButton;

    bool OnPropertyChanged(GridHandle row, const std::string& text, std::string* why) override {
        commits.push_back({grid->RowId(row), text});
        for (const auto& r : refused)
            if (r == text) {
                if (why) *why = "not a value of this row";
                return false;
            }
        grid->SetValueText(row, text);
        return true;
    }
    bool OnPropertyButtonClicked(GridHandle row) override {
        buttons.push_back(grid->RowId(row));
        if (onButton) onButton(row);
        return true;
    }
    void OnInPlaceShow(GridHandle row, IGridInPlaceEditor& editor) override {
        shown.push_back(grid->RowId(row));
        editor.SetRange(0, 50);
        if (grid->ValueText(row) == "file.png") editor.SetButtonCaption("Delete image");
    }
    void OnItemCheckChanged(GridHandle row, bool checked) override {
        checks.push_back({grid->RowId(row), checked});
        grid->SetCheckBox(row, checked);
    }
    std::vector<std::string> TextsOf(int id) const {
        std::vector<std::string> out;
        for (const auto& c : commits)
            if (c.id == id) out.push_back(c.text);
        return out;
    }
};

enum Row { kName = 1, kCount, kChoice, kFree, kSize, kLevel, kFile, kColour, kOption, kGroup, kOff, kLast };

// A window with the grid and a text box beside it (somewhere for the focus to go).
struct Bench {
    QWidget window;
    CPropertyGridWidget* grid;
    QLineEdit* elsewhere;
    CPanelDouble panel;
    std::map<int, GridHandle> rows;

    Bench() {
        auto* layout = new QVBoxLayout(&window);
        grid = new CPropertyGridWidget(&window);
        elsewhere = new QLineEdit(&window);
        layout->addWidget(grid, 1);
        layout->addWidget(elsewhere);
        panel.grid = grid;
        grid->SetListener(&panel);
        GridHandle general = grid->AddCategory(0, "General");
        auto add = [&](int id, const char* caption, GridValueKind kind, const char* editor, const char* text,
                       GridHandle parent = nullptr) {
            GridHandle r = grid->AddRow(parent ? parent : general, id, caption, kind);
            grid->SetEditor(r, editor);
            grid->SetHint(r, std::string("Hint of ") + caption);
            grid->SetValueText(r, text);
            rows[id] = r;
            return r;
        };
        add(kName, "Name", GridValueKind::String, kEditorEdit, "Home");
        add(kCount, "Count", GridValueKind::Int, kEditorEdit, "7");
        grid->SetOptions(add(kChoice, "Choice", GridValueKind::Bool, kEditorList, "False"), {"False", "True"});
        grid->SetOptions(add(kFree, "Target", GridValueKind::String, kEditorEditList, "_self"), {"_self", "_blank"});
        add(kSize, "Size", GridValueKind::Int, kEditorEditSpin, "12");
        add(kLevel, "Saturation", GridValueKind::Int, kEditorSliderEdit, "10");
        add(kFile, "Picture", GridValueKind::String, kEditorButton, "file.png");
        GridHandle colour = add(kColour, "Colour", GridValueKind::Colour, kEditorEditButton, "");
        grid->SetColour(colour, 0x00332211);
        grid->SetOptions(add(kOption, "Font options", GridValueKind::Int, kEditorRadioButton, "Web"), {"Web", "Custom"});
        GridHandle group = grid->AddRow(general, kGroup, "Search", GridValueKind::None);
        grid->SetCheckBox(group, false);
        rows[kGroup] = group;
        grid->SetExpanded(group, true);
        add(kOff, "Greyed", GridValueKind::String, kEditorEdit, "grey", group);
        grid->Enable(rows[kOff], false);
        add(kLast, "Last", GridValueKind::String, kEditorEdit, "end");
        window.resize(520, 560);
        window.show();
        window.activateWindow();
    }
    bool Ready() { return QTest::qWaitForWindowActive(&window); }
    GridHandle R(int id) { return rows[id]; }
    QLineEdit* LineIn(QWidget* editor) const {
        if (!editor) return nullptr;
        if (auto* line = qobject_cast<QLineEdit*>(gui::Focus()); line && editor->isAncestorOf(line)) return line;
        return editor->findChild<QLineEdit*>();
    }
    bool Editing(int id) const { return grid->CurrentEditor() && grid->EditorRow() == rows.at(id); }
    bool TreeHasFocus() const { return gui::Focus() == grid->Tree(); }
};

}  // namespace

class PropertyGridWidgetTest : public QObject {
    Q_OBJECT
private slots:
    // A click on a value opens its editor with the caret in it; typed text
    // reaches it; Enter commits once.
    void clickOpensTheEditorAndTypingReachesIt() {
        Bench b;
        QVERIFY(b.Ready());
        QVERIFY(gui::ClickValue(b.grid, b.R(kName)));
        QVERIFY(b.Editing(kName));
        QLineEdit* line = b.LineIn(b.grid->CurrentEditor());
        QVERIFY(line && line->hasFocus());
        QVERIFY(!line->hasSelectedText());
        line->end(false);
        QVERIFY(gui::Type(" page"));
        QCOMPARE(line->text(), QString("Home page"));
        QVERIFY(gui::Key(Qt::Key_Return));
        QCOMPARE(b.panel.TextsOf(kName), (std::vector<std::string>{"Home page"}));
        QVERIFY(!b.grid->CurrentEditor());
        QVERIFY(b.TreeHasFocus());
        QCOMPARE(b.grid->ValueText(b.R(kName)), std::string("Home page"));
        // A second click on the same value opens it again (it does not vanish).
        QVERIFY(gui::ClickValue(b.grid, b.R(kName)));
        QVERIFY(b.Editing(kName));
        QVERIFY(gui::ClickValue(b.grid, b.R(kName)));
        QVERIFY(b.Editing(kName));
    }

    // Keys start editing: a character on a selected row (the editor starts with
    // it), F2 and Enter; Escape drops what was typed; leaving the editor commits.
    void keysStartCommitAndCancel() {
        Bench b;
        QVERIFY(b.Ready());
        QVERIFY(gui::ClickCaption(b.grid, b.R(kCount)));
        QVERIFY(!b.grid->CurrentEditor());
        QVERIFY(gui::Type("42"));
        QVERIFY(b.Editing(kCount));
        QCOMPARE(b.LineIn(b.grid->CurrentEditor())->text(), QString("42"));
        QVERIFY(gui::Key(Qt::Key_Return));
        QCOMPARE(b.panel.TextsOf(kCount), (std::vector<std::string>{"42"}));

        for (Qt::Key open : {Qt::Key_F2, Qt::Key_Return}) {
            QVERIFY(b.TreeHasFocus());
            QVERIFY(gui::Key(open));
            QVERIFY(b.Editing(kCount));
            QVERIFY(gui::Type("9"));
            QVERIFY(gui::Key(Qt::Key_Escape));
            QVERIFY(!b.grid->CurrentEditor());
            QCOMPARE(b.panel.commits.size(), size_t(1));
            QCOMPARE(b.grid->ValueText(b.R(kCount)), std::string("42"));
        }

        QVERIFY(gui::ClickValue(b.grid, b.R(kName)));
        QVERIFY(gui::Type("!"));
        QVERIFY(gui::Click(b.elsewhere));
        QCOMPARE(b.panel.TextsOf(kName), (std::vector<std::string>{"Home!"}));
        QVERIFY(!b.grid->CurrentEditor());
    }

    // Tab and Shift+Tab commit and go to the next or previous value, past
    // categories, groups and greyed rows.
    void tabMovesFromValueToValue() {
        Bench b;
        QVERIFY(b.Ready());
        QVERIFY(gui::ClickValue(b.grid, b.R(kName)));
        QVERIFY(gui::Type("1"));
        QVERIFY(gui::Key(Qt::Key_Tab));
        QCOMPARE(b.panel.TextsOf(kName), (std::vector<std::string>{"Home1"}));
        QVERIFY(b.Editing(kCount));
        QVERIFY(gui::Key(Qt::Key_Backtab));
        QVERIFY(b.Editing(kName));
        QCOMPARE(b.panel.commits.size(), size_t(1));  // nothing typed in Count: nothing reported
        for (int expected : {kCount, kChoice, kFree, kSize, kLevel, kFile, kColour, kOption, kLast}) {
            QVERIFY(gui::Key(Qt::Key_Tab));
            QVERIFY2(b.Editing(expected), qPrintable(QString::number(expected)));
        }
    }

    // Lists open with a click or Alt+Down; a pick commits at once, the arrow
    // keys on a closed list wait for Enter.
    void listsOpenAndPick() {
        Bench b;
        QVERIFY(b.Ready());
        QVERIFY(gui::ClickValue(b.grid, b.R(kChoice)));
        auto* combo = qobject_cast<QComboBox*>(b.grid->CurrentEditor()->findChild<QComboBox*>());
        QVERIFY(combo);
        QVERIFY(gui::WaitFor([&] { return combo->view()->isVisible(); }));
        QVERIFY(gui::Key(Qt::Key_Down));
        QVERIFY(gui::Key(Qt::Key_Return));
        QVERIFY(gui::WaitFor([&] { return !b.panel.TextsOf(kChoice).empty(); }));
        QCOMPARE(b.panel.TextsOf(kChoice), (std::vector<std::string>{"True"}));

        QVERIFY(gui::WaitFor([&] { return b.TreeHasFocus(); }));
        QVERIFY(gui::Key(Qt::Key_Down, Qt::AltModifier));
        QVERIFY(b.Editing(kChoice));
        combo = b.grid->CurrentEditor()->findChild<QComboBox*>();
        QVERIFY(combo && gui::WaitFor([&] { return combo->view()->isVisible(); }));
        QVERIFY(gui::Key(Qt::Key_Escape));  // closes the list only
        QVERIFY(b.Editing(kChoice));
        QVERIFY(gui::Key(Qt::Key_Up));       // a step on the closed list
        QCOMPARE(b.panel.commits.size(), size_t(1));
        QVERIFY(gui::Key(Qt::Key_Return));
        QCOMPARE(b.panel.TextsOf(kChoice), (std::vector<std::string>{"True", "False"}));

        // A free list takes typed text as well.
        QVERIFY(gui::ClickValue(b.grid, b.R(kFree)));
        QVERIFY(gui::Type("_x"));
        QVERIFY(gui::Key(Qt::Key_Return));
        QCOMPARE(b.panel.TextsOf(kFree), (std::vector<std::string>{"_self_x"}));
    }

    // Spin and slider rows take typed numbers, past their range too (the
    // panel decides what that means); Enter on the row keeps the typed text.
    void spinAndSliderTakeTypedNumbers() {
        Bench b;
        QVERIFY(b.Ready());
        QVERIFY(gui::ClickCaption(b.grid, b.R(kSize)));
        QVERIFY(gui::Key(Qt::Key_Return));
        QVERIFY(b.Editing(kSize));
        QVERIFY(gui::Key(Qt::Key_A, Qt::ControlModifier));
        QVERIFY(gui::Type("150"));
        QVERIFY(gui::Key(Qt::Key_Return));
        QCOMPARE(b.panel.TextsOf(kSize), (std::vector<std::string>{"150"}));
        QVERIFY(gui::ClickCaption(b.grid, b.R(kLevel)));
        QVERIFY(gui::Type("3"));
        QVERIFY(b.Editing(kLevel));
        QVERIFY(gui::Key(Qt::Key_Return));
        QCOMPARE(b.panel.TextsOf(kLevel), (std::vector<std::string>{"3"}));
        QCOMPARE(b.panel.shown.back(), int(kLevel));  // the panel set the range when it opened
    }

    // A button row shows its button (with the panel's caption) once current;
    // a click on it, Space or Enter presses it. The "..." of a text row is
    // pressed with Alt+Down, and the row shows the new value at once.
    void buttonsFromMouseAndKeyboard() {
        Bench b;
        QVERIFY(b.Ready());
        QVERIFY(gui::ClickCaption(b.grid, b.R(kFile)));
        QPushButton* button = nullptr;
        QVERIFY(gui::WaitFor([&] {
            button = b.grid->CurrentEditor() ? b.grid->CurrentEditor()->findChild<QPushButton*>() : nullptr;
            return button && button->isVisible();
        }));
        QCOMPARE(button->text(), QString("Delete image"));
        QVERIFY(b.panel.buttons.empty());  // selecting the row pressed nothing
        QVERIFY(gui::Click(button));
        QVERIFY(gui::WaitFor([&] { return b.panel.buttons.size() == 1; }));
        QVERIFY(gui::WaitFor([&] { return b.TreeHasFocus(); }));
        QVERIFY(gui::Key(Qt::Key_Space));
        QVERIFY(gui::Key(Qt::Key_Return));
        QCOMPARE(b.panel.buttons, (std::vector<int>{kFile, kFile, kFile}));

        b.panel.onButton = [&](GridHandle row) { b.grid->SetColour(row, 0x00665544); };
        QVERIFY(gui::ClickValue(b.grid, b.R(kColour)));
        QVERIFY(b.Editing(kColour));
        QVERIFY(gui::Key(Qt::Key_Down, Qt::AltModifier));
        QVERIFY(gui::WaitFor([&] { return b.panel.buttons.size() == 4; }));
        QCOMPARE(b.grid->ValueText(b.R(kColour)), std::string("#445566"));
        QCOMPARE(b.grid->ItemOf(b.R(kColour))->text(1), QString("#445566"));
        QVERIFY(b.panel.TextsOf(kColour).empty());  // the press is no typed value
    }

    void radioAndCheckBoxes() {
        Bench b;
        QVERIFY(b.Ready());
        QVERIFY(gui::ClickCaption(b.grid, b.R(kOption)));
        QVERIFY(gui::Key(Qt::Key_Return));
        QVERIFY(b.Editing(kOption));
        QVERIFY(gui::Key(Qt::Key_Right));  // moves the choice, commits nothing yet
        QVERIFY(b.panel.TextsOf(kOption).empty());
        QVERIFY(gui::Key(Qt::Key_Return));
        QCOMPARE(b.panel.TextsOf(kOption), (std::vector<std::string>{"Custom"}));
        QVERIFY(gui::ClickValue(b.grid, b.R(kOption)));
        QRadioButton* web = nullptr;
        for (auto* r : b.grid->CurrentEditor()->findChildren<QRadioButton*>())
            if (r->text() == "Web") web = r;
        QVERIFY(gui::Click(web));
        QCOMPARE(b.panel.TextsOf(kOption), (std::vector<std::string>{"Custom", "Web"}));

        QVERIFY(gui::ClickCaption(b.grid, b.R(kGroup)));
        QVERIFY(gui::Key(Qt::Key_Space));
        QCOMPARE(b.panel.checks, (std::vector<std::pair<int, bool>>{{kGroup, true}}));
        QVERIFY(b.grid->IsChecked(b.R(kGroup)));
        // A greyed row takes no editing at all.
        QVERIFY(gui::ClickValue(b.grid, b.R(kOff)));
        QVERIFY(!b.grid->CurrentEditor());
    }

    // Other rows taking new values, colours, check states and enabled states
    // leave an open editor as it is, with what was typed; a new value of its
    // own row is shown in it.
    void openEditorSurvivesOtherRowsChanging() {
        Bench b;
        QVERIFY(b.Ready());
        QVERIFY(gui::ClickValue(b.grid, b.R(kName)));
        QPointer<QWidget> editor = b.grid->CurrentEditor();
        QLineEdit* line = b.LineIn(editor);
        QVERIFY(line);
        line->end(false);
        QVERIFY(gui::Type(" page"));
        b.grid->SetValueText(b.R(kCount), "8");
        b.grid->SetColour(b.R(kColour), 0x00654321);
        b.grid->SetCheckBox(b.R(kGroup), true);
        b.grid->Enable(b.R(kOff), true);
        b.grid->Enable(b.R(kLast), false);
        QCOMPARE(b.grid->Tree()->topLevelItem(0)->child(1)->text(1), QString("8"));
        QVERIFY(editor && b.grid->CurrentEditor() == editor && b.Editing(kName));
        QCOMPARE(line->text(), QString("Home page"));
        QVERIFY(line->hasFocus());
        b.grid->SetValueText(b.R(kName), "Start");
        QVERIFY(editor && b.Editing(kName));
        QCOMPARE(line->text(), QString("Start"));
        QVERIFY(b.panel.commits.empty());
    }

    // A refused text leaves the old value in the row and says why in the hint pane.
    void refusedTextShowsTheOldValueAndTheReason() {
        Bench b;
        QVERIFY(b.Ready());
        b.panel.refused = {"7x"};
        QVERIFY(gui::ClickValue(b.grid, b.R(kCount)));
        QVERIFY(gui::Type("x"));
        QVERIFY(gui::Key(Qt::Key_Return));
        QCOMPARE(b.panel.TextsOf(kCount), (std::vector<std::string>{"7x"}));
        QCOMPARE(b.grid->ValueText(b.R(kCount)), std::string("7"));
        QVERIFY2(b.grid->HintText().contains("not a value of this row"), qPrintable(b.grid->HintText()));
    }
};

QTEST_MAIN(PropertyGridWidgetTest)
#include "PropertyGridWidgetTest.moc"
