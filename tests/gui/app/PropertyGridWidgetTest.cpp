// The grid widget against the grid contract: what each editor kind writes into
// its bound field, what the listener hears, check boxes, enabling, hints.
#include "PropertyGridWidget.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>

namespace {

struct CListener : IPropertyGridListener {
    std::vector<int> changed, buttons, checks, shown;
    bool buttonChangesValue = false;
    std::string* buttonField = nullptr;
    CPropertyGridWidget* grid = nullptr;
    void OnPropertyChanged(GridHandle row) override { changed.push_back(grid->RowId(row)); }
    bool OnPropertyButtonClicked(GridHandle row) override {
        buttons.push_back(grid->RowId(row));
        if (buttonChangesValue && buttonField) *buttonField = "menu_data/picked.png";
        return buttonChangesValue;
    }
    void OnInPlaceShow(GridHandle row, IGridInPlaceEditor& editor) override {
        shown.push_back(grid->RowId(row));
        editor.SetRange(0, 50);
        editor.SetButtonCaption("Browse");
    }
    void OnItemCheckChanged(GridHandle row) override { checks.push_back(grid->RowId(row)); }
};

}  // namespace

class PropertyGridWidgetTest : public QObject {
    Q_OBJECT
private slots:
    void typedTextReachesTheBoundField_data() {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("reported");
        const int s = int(GridValueKind::String), b = int(GridValueKind::Bool), i = int(GridValueKind::Int),
                  d = int(GridValueKind::Double), c = int(GridValueKind::Colour);
        QTest::newRow("edit text") << "edit" << s << QStringList{} << "Home" << "Home" << true;
        QTest::newRow("edit number") << "edit" << i << QStringList{} << "42" << "42" << true;
        QTest::newRow("edit bad number keeps the value") << "edit" << i << QStringList{} << "4x2" << "7" << false;
        QTest::newRow("edit real") << "edit" << d << QStringList{} << "0.25" << "0.25" << true;
        QTest::newRow("bool by option") << "list" << b << QStringList{"False", "True"} << "True" << "True" << true;
        QTest::newRow("list index") << "list" << i << QStringList{"Left", "Centre", "Right"} << "Right" << "Right" << true;
        QTest::newRow("editlist free text") << "editlist" << s << QStringList{"Arial"} << "Georgia" << "Georgia" << true;
        QTest::newRow("colour") << "edit" << c << QStringList{} << "#336699" << "#336699" << true;
        QTest::newRow("colour 0x form") << "edit" << c << QStringList{} << "0xFF0000" << "#FF0000" << true;
        QTest::newRow("bad colour") << "edit" << c << QStringList{} << "blue" << "#000000" << false;
    }
    void typedTextReachesTheBoundField() {
        QFETCH(QString, editor);
        QFETCH(int, kind);
        QFETCH(QStringList, options);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(bool, reported);
        CPropertyGridWidget grid;
        CListener listener;
        listener.grid = &grid;
        grid.SetListener(&listener);
        std::string text;
        bool flag = false;
        int32_t number = 7;
        double real = 1.5;
        uint32_t colour = 0;
        void* fields[] = {nullptr, &text, &flag, &number, &real, &colour};
        GridHandle cat = grid.AddCategory(0, "General");
        GridHandle row = grid.AddRow(cat, 1, "Value", static_cast<GridValueKind>(kind), fields[kind]);
        grid.SetEditor(row, editor.toStdString());
        std::vector<std::string> opts;
        for (const QString& o : options) opts.push_back(o.toStdString());
        if (!opts.empty()) grid.SetOptions(row, opts);
        QVERIFY(grid.OpenEditor(row));
        grid.CommitText(row, typed.toStdString());
        QCOMPARE(QString::fromStdString(grid.ValueText(row)), shown);
        QCOMPARE(grid.Tree()->topLevelItem(0)->child(0)->text(1), shown);
        QCOMPARE(listener.changed.size(), size_t(reported ? 1 : 0));
        if (kind == int(GridValueKind::Colour) && reported) {
            // The model keeps 0x00BBGGRR.
            QCOMPARE(colour, typed.contains("336699") ? uint32_t(0x996633) : uint32_t(0x0000FF));
        }
    }

    void listRowsMapOptionsToValues() {
        CPropertyGridWidget grid;
        int32_t align = 2;
        GridHandle row = grid.AddRow(grid.AddCategory(0, "C"), 1, "Align", GridValueKind::Int, &align);
        grid.SetEditor(row, kEditorList);
        grid.SetOptions(row, {"Left", "Right"}, {2, 8});
        QCOMPARE(grid.ValueText(row), std::string("Left"));
        auto* combo = qobject_cast<QComboBox*>(grid.OpenEditor(row));
        QVERIFY(combo);
        QCOMPARE(combo->currentText(), QString("Left"));
        combo->setCurrentIndex(1);
        emit combo->activated(1);
        QCOMPARE(align, 8);
    }

    void editorsTakeTheirRangeAndCaptionFromThePanel() {
        CPropertyGridWidget grid;
        CListener listener;
        listener.grid = &grid;
        grid.SetListener(&listener);
        int32_t speed = 20, size = 12;
        std::string picture = "menu_data/a.png";
        GridHandle cat = grid.AddCategory(0, "C");
        GridHandle slider = grid.AddRow(cat, 1, "Speed", GridValueKind::Int, &speed);
        grid.SetEditor(slider, kEditorSliderEdit);
        GridHandle spin = grid.AddRow(cat, 2, "Size", GridValueKind::Int, &size);
        grid.SetEditor(spin, kEditorEditSpin);
        GridHandle file = grid.AddRow(cat, 3, "Picture", GridValueKind::String, &picture);
        grid.SetEditor(file, kEditorEditButton);

        QWidget* box = grid.OpenEditor(slider);
        auto* s = box->findChild<QSlider*>();
        QVERIFY(s);
        QCOMPARE(s->maximum(), 50);
        QCOMPARE(s->value(), 20);
        s->setValue(35);
        emit s->sliderReleased();
        QCOMPARE(speed, 35);

        auto* sp = qobject_cast<QSpinBox*>(grid.OpenEditor(spin));
        QVERIFY(sp);
        QCOMPARE(sp->maximum(), 50);
        sp->setValue(99);  // beyond the panel's range
        emit sp->editingFinished();
        QCOMPARE(size, 50);

        listener.buttonField = &picture;
        listener.buttonChangesValue = true;
        box = grid.OpenEditor(file);
        auto* browse = box->findChild<QAbstractButton*>();
        QVERIFY(browse);
        QCOMPARE(browse->text(), QString("Browse"));
        browse->click();
        QCOMPARE(listener.buttons, std::vector<int>{3});
        QCOMPARE(grid.ValueText(file), std::string("menu_data/picked.png"));
        QCOMPARE(listener.changed.back(), 3);
        QCOMPARE(listener.shown, (std::vector<int>{1, 2, 3}));
    }

    void radioButtonsAndButtons() {
        CPropertyGridWidget grid;
        CListener listener;
        listener.grid = &grid;
        grid.SetListener(&listener);
        int32_t mode = 0;
        GridHandle cat = grid.AddCategory(0, "C");
        GridHandle radio = grid.AddRow(cat, 1, "Mode", GridValueKind::Int, &mode);
        grid.SetEditor(radio, kEditorRadioButton);
        grid.SetOptions(radio, {"Text", "Picture"});
        grid.SetTallRow(radio, true);
        QWidget* box = grid.OpenEditor(radio);
        const auto radios = box->findChildren<QRadioButton*>();
        QCOMPARE(radios.size(), 2);
        QVERIFY(radios[0]->isChecked());
        radios[1]->click();
        QCOMPARE(mode, 1);

        GridHandle action = grid.AddRow(cat, 2, "Edit CSS", GridValueKind::None, nullptr);
        grid.SetEditor(action, kEditorButton);
        auto* push = qobject_cast<QPushButton*>(grid.OpenEditor(action));
        QVERIFY(push);
        push->click();
        QCOMPARE(listener.buttons, std::vector<int>{2});
        QCOMPARE(listener.changed, std::vector<int>{1});  // the button changed nothing
    }

    void groupCheckBoxesAndEnabling() {
        CPropertyGridWidget grid;
        CListener listener;
        listener.grid = &grid;
        grid.SetListener(&listener);
        bool shadow = false;
        std::string text = "a";
        GridHandle cat = grid.AddCategory(0, "C");
        GridHandle group = grid.AddRow(cat, 1, "Shadow", GridValueKind::None, nullptr);
        grid.SetCheckBox(group, &shadow);
        GridHandle row = grid.AddRow(group, 2, "Text", GridValueKind::String, &text);
        QVERIFY(listener.checks.empty());  // building is not a user's change
        grid.ToggleCheck(group, true);
        QVERIFY(shadow);
        QCOMPARE(listener.checks, std::vector<int>{1});
        // Space on the focused group toggles it back.
        grid.Tree()->setCurrentItem(grid.Tree()->topLevelItem(0)->child(0));
        QTest::keyClick(grid.Tree(), Qt::Key_Space);
        QVERIFY(!shadow);

        grid.Enable(row, false);
        QVERIFY(!grid.IsEnabled(row));
        QVERIFY(!grid.OpenEditor(row));
        grid.CommitText(row, "b");
        QCOMPARE(text, std::string("a"));
        grid.Enable(row, true);
        QVERIFY(grid.OpenEditor(row));
        QCOMPARE(grid.FindRow(2), row);
        QCOMPARE(grid.FindRow(99), GridHandle(nullptr));
    }

    void keyboardOpensEditorsAndShowsHints() {
        CPropertyGridWidget grid;
        grid.show();
        std::string text = "old";
        GridHandle cat = grid.AddCategory(0, "C");
        GridHandle row = grid.AddRow(cat, 1, "Link", GridValueKind::String, &text);
        grid.SetHint(row, "Where the item leads");
        grid.Tree()->setFocus();
        grid.Tree()->setCurrentItem(grid.Tree()->topLevelItem(0)->child(0));
        QVERIFY(grid.HintText().contains("Where the item leads"));
        QTest::keyClick(grid.Tree(), Qt::Key_Return);
        auto* line = qobject_cast<QLineEdit*>(grid.CurrentEditor());
        QVERIFY(line);
        QCOMPARE(line->text(), QString("old"));
        // Escape leaves the editor without applying the typed text.
        line->setText("typed");
        QTest::keyClick(line, Qt::Key_Escape);
        QCOMPARE(text, std::string("old"));
        QVERIFY(!grid.CurrentEditor());
        // Clear drops every row.
        grid.Clear();
        QCOMPARE(grid.RowCount(), 0);
        QVERIFY(grid.HintText().isEmpty());
    }
};

QTEST_MAIN(PropertyGridWidgetTest)
#include "PropertyGridWidgetTest.moc"
