// The HTML text and style sheet editors: Apply and OK as single undo steps,
// Cancel, image tags at the caret, and the highlighting of the boxes.
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>

#include "DialogTests.h"
#include "OutputFixtures.h"
#include "ScriptedPrompt.h"
#include "dialogs/SyntaxHighlighters.h"
#include "dialogs/TextEditDlg.h"
#include "dialogs/PanelEditorHooks.h"
#include <QApplication>
#include <QTimer>
#include "document/MenuDocument.h"
#include "menu/FlashMenuItemAccordion.h"
#include "menutypes/MenuProp_Accordion_pro_v_2_0.h"
#include "settings/ProgramSettings.h"

namespace {
// An accordion menu with one item under its root. The item is handed to the root, editor counts
// the steps, and imagesFolder is passed by reference to the dialogs, which update it when adding
// an image.
struct AccordionSetup {
    CMenuProp_Accordion_pro_v_2_0 menu;
    CFlashMenuItemAccordion* item = new CFlashMenuItemAccordion;
    CCountingEditor editor{&menu};
    CScriptedPrompt prompt;  // the picture question
    std::string imagesFolder;

    AccordionSetup() {
        if (!menu.GetRootItem()) menu.SetRootItem(new CFlashMenuItemAccordion);
        menu.GetRootItem()->AddChild(item);
        item->m_strHtmlText = "<p>old</p>";
        item->m_strTitleText = "Title";
    }
};

// The caret moves to the end so the text is appended. An empty text only moves the caret.
void TypeAtEnd(QPlainTextEdit* box, const QString& text) {
    box->moveCursor(QTextCursor::End);
    QTest::keyClicks(box, text);
}

// Types `text` into the next editor that opens and presses OK; records whether it had Cancel.
void TypeIntoNextEditor(const QString& text, bool* hadCancel) {
    // The hooks open their editor modally, so it is found among the top-level widgets from inside
    // its loop. Whether Cancel was shown is recorded before typing, then OK is pressed.
    QTimer::singleShot(0, [=] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dlg = qobject_cast<CTextFieldDialog*>(w); dlg && dlg->isVisible()) {
                *hadCancel = !dlg->m_btnCancel->isHidden();
                TypeAtEnd(dlg->m_editText, text);
                QTest::mouseClick(dlg->m_btnOk, Qt::LeftButton);
            }
    });
}
}  // namespace

class TextEditDlgTest : public QObject {
    Q_OBJECT
private slots:
    void applyChangesTheModelInOneStepAndStaysOpen() {
        AccordionSetup s;
        std::unique_ptr<CTextEditDlg> dlg(CTextEditDlg::ForItemContent(&s.editor, s.item, s.prompt, s.imagesFolder, nullptr));
        dlg->show();
        QCOMPARE(dlg->m_editText->toPlainText(), QStringLiteral("<p>old</p>"));
        TypeAtEnd(dlg->m_editText, "<b>new</b>");
        // Typing alone does not change the item. Only Apply writes it.
        QCOMPARE(s.item->m_strHtmlText, std::string("<p>old</p>"));
        QTest::mouseClick(dlg->m_btnApply, Qt::LeftButton);
        QCOMPARE(s.item->m_strHtmlText, std::string("<p>old</p><b>new</b>"));
        // One Apply is one pushed command, and it reports an Item change for this item.
        QCOMPARE(s.editor.commands.size(), size_t(1));
        QVERIFY(dlg->isVisible());
        const SDocumentChange change = s.editor.commands[0]->Change();
        QCOMPARE(int(change.kind), int(DocumentChangeKind::Item));
        QCOMPARE(change.item, static_cast<CFlashMenuItem*>(s.item));
        QVERIFY(s.menu.m_bStructureModified);

        // Apply again without a change adds no step.
        QTest::mouseClick(dlg->m_btnApply, Qt::LeftButton);
        QCOMPARE(s.editor.commands.size(), size_t(1));
        // The step takes the whole apply back.
        s.editor.commands[0]->Undo();
        QCOMPARE(s.item->m_strHtmlText, std::string("<p>old</p>"));
        s.editor.commands[0]->Redo();
        QCOMPARE(s.item->m_strHtmlText, std::string("<p>old</p><b>new</b>"));
    }

    // Cancel after an Apply keeps the applied "A", drops the unapplied "B", and adds no step.
    void cancelLeavesTheLastAppliedText() {
        AccordionSetup s;
        std::unique_ptr<CTextEditDlg> dlg(CTextEditDlg::ForItemContent(&s.editor, s.item, s.prompt, s.imagesFolder, nullptr));
        dlg->show();
        TypeAtEnd(dlg->m_editText, "A");
        QTest::mouseClick(dlg->m_btnApply, Qt::LeftButton);
        TypeAtEnd(dlg->m_editText, "B");
        QTest::mouseClick(dlg->m_btnCancel, Qt::LeftButton);
        QCOMPARE(dlg->result(), int(QDialog::Rejected));
        QCOMPARE(s.item->m_strHtmlText, std::string("<p>old</p>A"));
        QCOMPARE(s.editor.commands.size(), size_t(1));
    }

    void okIsOneStepOnlyWhenTheTextChanged_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("steps");
        // Typing nothing and pressing OK must push no step and leave the text as "<p>old</p>".
        QTest::newRow("changed") << "X" << 1;
        QTest::newRow("unchanged") << "" << 0;
    }
    void okIsOneStepOnlyWhenTheTextChanged() {
        QFETCH(QString, typed);
        QFETCH(int, steps);
        AccordionSetup s;
        std::unique_ptr<CTextEditDlg> dlg(CTextEditDlg::ForItemContent(&s.editor, s.item, s.prompt, s.imagesFolder, nullptr));
        dlg->show();
        TypeAtEnd(dlg->m_editText, typed);
        QTest::mouseClick(dlg->m_btnOk, Qt::LeftButton);
        QCOMPARE(dlg->result(), int(QDialog::Accepted));
        QCOMPARE(int(s.editor.commands.size()), steps);
        QCOMPARE(s.item->m_strHtmlText, "<p>old</p>" + typed.toStdString());
    }

    // With the real document: every Apply and the OK are steps of their own,
    // taken back one by one.
    void applyAndOkAreSeparateStepsOfTheDocument() {
        // A real CMenuDocument: its undo stack and listeners take the place of the counting
        // double.
        TempDir dir;
        CMenuDocument doc(dir / "work/", dir.path());
        auto menu = std::make_unique<CMenuProp_Accordion_pro_v_2_0>();
        if (!menu->GetRootItem()) menu->SetRootItem(new CFlashMenuItemAccordion);
        auto* item = new CFlashMenuItemAccordion;
        item->m_strHtmlText = "0";
        menu->GetRootItem()->AddChild(item);
        doc.SetMenu(std::move(menu));
        int changes = 0;
        doc.AddListener([&](const SDocumentChange&) { ++changes; });

        CScriptedPrompt prompt;
        std::string imagesFolder;
        std::unique_ptr<CTextEditDlg> dlg(CTextEditDlg::ForItemContent(&doc, item, prompt, imagesFolder, nullptr));
        dlg->show();
        for (const char* typed : {"1", "2"}) {
            TypeAtEnd(dlg->m_editText, typed);
            QTest::mouseClick(dlg->m_btnApply, Qt::LeftButton);
        }
        TypeAtEnd(dlg->m_editText, "3");
        QTest::mouseClick(dlg->m_btnOk, Qt::LeftButton);
        QCOMPARE(item->m_strHtmlText, std::string("0123"));
        // Two Applies and the OK give three steps and three change notifications.
        QCOMPARE(doc.UndoStack().Count(), 3);
        QCOMPARE(changes, 3);
        QVERIFY(doc.IsModified());
        // Each Undo takes back one step, newest first, until nothing is left to undo.
        for (const char* expected : {"012", "01", "0"}) {
            doc.Undo();
            QCOMPARE(item->m_strHtmlText, std::string(expected));
        }
        QVERIFY(!doc.CanUndo());
    }

    // The panels hand over their field; the editor records the steps itself,
    // and hands the text back on OK.
    void panelHooksEditTheFieldTheyAreGiven() {
        AccordionSetup s;
        s.menu.m_strFooterHtml = "F";
        TextHook html = MakeHtmlTextHook(&s.editor, s.prompt, s.imagesFolder, nullptr);
        // Each case gives the field to edit, whether Cancel must show, and the expected text after
        // "!" is typed.
        struct Case { std::string* field; bool showCancel; const char* expected; };
        // The title editor has no Cancel, while the content and footer editors do.
        for (const Case& c : {Case{&s.item->m_strTitleText, false, "Title!"},
                              Case{&s.item->m_strHtmlText, true, "<p>old</p>!"},
                              Case{&s.menu.m_strFooterHtml, true, "F!"}}) {
            bool hadCancel = false;
            TypeIntoNextEditor("!", &hadCancel);
            // The target carries the field, the change to report (here the item), and the Cancel
            // flag that hadCancel is checked against.
            STextTarget target{c.field, {DocumentChangeKind::Item, s.item, ""}, c.showCancel};
            // The hook returns the new text and also writes it into the field.
            QCOMPARE(html(target), std::optional<std::string>(c.expected));
            QCOMPARE(*c.field, std::string(c.expected));
            QCOMPARE(hadCancel, c.showCancel);
        }
        // One step for each of the three edits.
        QCOMPARE(s.editor.commands.size(), size_t(3));

        TextHook css = MakeCssHook(&s.editor, nullptr);
        bool hadCancel = false;
        TypeIntoNextEditor("b {}", &hadCancel);
        // The style sheet target reports no item change.
        QCOMPARE(css(STextTarget{&s.menu.m_strCss, {}, true}), std::optional<std::string>("b {}"));
        QCOMPARE(s.menu.m_strCss, std::string("b {}"));
        QCOMPARE(s.editor.commands.size(), size_t(4));
    }

    void typingIsUndoneInsideTheBox() {
        AccordionSetup s;
        std::unique_ptr<CTextEditDlg> dlg(CTextEditDlg::ForItemContent(&s.editor, s.item, s.prompt, s.imagesFolder, nullptr));
        dlg->show();
        // Loading the text is no step of the box.
        QVERIFY(!dlg->m_editText->document()->isUndoAvailable());
        TypeAtEnd(dlg->m_editText, "Z");
        dlg->m_editText->undo();
        QCOMPARE(dlg->m_editText->toPlainText(), QStringLiteral("<p>old</p>"));
        QVERIFY(s.editor.commands.empty());
    }

    void cancelButtonOnlyWhereChangesCanBeDropped() {
        AccordionSetup s;
        // The title editor hides Cancel, and the content and footer editors show it. The title
        // editor loads the item's title text.
        std::unique_ptr<CTextEditDlg> title(CTextEditDlg::ForItemTitle(&s.editor, s.item, s.prompt, s.imagesFolder, nullptr));
        std::unique_ptr<CTextEditDlg> content(CTextEditDlg::ForItemContent(&s.editor, s.item, s.prompt, s.imagesFolder, nullptr));
        std::unique_ptr<CTextEditDlg> footer(CTextEditDlg::ForFooter(&s.editor, s.prompt, s.imagesFolder, nullptr));
        QVERIFY(title->m_btnCancel->isHidden());
        QVERIFY(!content->m_btnCancel->isHidden());
        QVERIFY(!footer->m_btnCancel->isHidden());
        QCOMPARE(title->m_editText->toPlainText(), QStringLiteral("Title"));
    }

    void footerAppliesToTheCurrentMenu() {
        AccordionSetup s;
        s.menu.m_strFooterHtml = "F";
        std::unique_ptr<CTextEditDlg> dlg(CTextEditDlg::ForFooter(&s.editor, s.prompt, s.imagesFolder, nullptr));
        dlg->show();
        TypeAtEnd(dlg->m_editText, "oot");
        QTest::mouseClick(dlg->m_btnApply, Qt::LeftButton);
        QCOMPARE(s.menu.m_strFooterHtml, std::string("Foot"));
        // A footer edit is reported as a General change, not an Item change.
        QCOMPARE(int(s.editor.commands[0]->Change().kind), int(DocumentChangeKind::General));
    }

    void applyWithoutMenuDoesNothing() {
        AccordionSetup s;
        // The editor has no menu, so Apply pushes nothing and the item keeps its text.
        CCountingEditor noMenu(nullptr);
        std::unique_ptr<CTextEditDlg> dlg(CTextEditDlg::ForItemContent(&noMenu, s.item, s.prompt, s.imagesFolder, nullptr));
        dlg->show();
        TypeAtEnd(dlg->m_editText, "X");
        QTest::mouseClick(dlg->m_btnApply, Qt::LeftButton);
        QVERIFY(noMenu.commands.empty());
        QCOMPARE(s.item->m_strHtmlText, std::string("<p>old</p>"));
    }

    void addImagePutsTheTagAfterTheSelection_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("expected");
        const QString tag = QStringLiteral("<img src=\"menu_data/pic.png\" />");
        // Positions are in "<p>old</p>", which has 10 characters. 3 to 6 selects "old". The tag
        // goes after the selection's end, so a backwards selection gives the same result.
        QTest::newRow("caret at start") << 0 << 0 << tag + "<p>old</p>";
        QTest::newRow("caret at end") << 10 << 10 << "<p>old</p>" + tag;
        QTest::newRow("selection") << 3 << 6 << "<p>old" + tag + "</p>";
        QTest::newRow("selection made backwards") << 6 << 3 << "<p>old" + tag + "</p>";
    }
    void addImagePutsTheTagAfterTheSelection() {
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(QString, expected);
        AccordionSetup s;
        CScriptedPrompt& prompt = s.prompt;
        s.editor.importResult = "menu_data/pic.png";
        s.imagesFolder = "/pictures/start/";
        std::unique_ptr<CTextEditDlg> dlg(CTextEditDlg::ForItemContent(&s.editor, s.item, s.prompt, s.imagesFolder, nullptr));
        dlg->show();
        QTextCursor cursor = dlg->m_editText->textCursor();
        // The first setPosition places the anchor. The second, with KeepAnchor, extends the
        // selection so the caret ends at `end`.
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        dlg->m_editText->setTextCursor(cursor);
        prompt.fileAnswers.push_back("/home/u/pics/pic.png");
        QTest::mouseClick(dlg->m_btnAddImage, Qt::LeftButton);

        // The file question starts in imagesFolder. The picked path goes to ImportMediaFile, the
        // tag uses what the import returned, the change is one step, and imagesFolder becomes the
        // picked file's folder.
        QCOMPARE(prompt.fileRequests.at(0).startFolder, std::string("/pictures/start/"));
        QCOMPARE(s.editor.imports, std::vector<std::string>{"/home/u/pics/pic.png"});
        QCOMPARE(dlg->m_editText->toPlainText(), expected);
        QCOMPARE(QString::fromStdString(s.item->m_strHtmlText), expected);
        QCOMPARE(s.editor.commands.size(), size_t(1));
        QCOMPARE(s.imagesFolder, std::string("/home/u/pics/"));
    }

    void addImageThatCannotBeImportedChangesNothing() {
        AccordionSetup s;
        CScriptedPrompt& prompt = s.prompt;
        // An empty import result is a failed import. Neither it nor the cancelled question after
        // it may change the text or push a step.
        s.editor.importResult = "";
        std::unique_ptr<CTextEditDlg> dlg(CTextEditDlg::ForItemContent(&s.editor, s.item, s.prompt, s.imagesFolder, nullptr));
        dlg->show();
        prompt.fileAnswers.push_back("/gone/pic.png");
        QTest::mouseClick(dlg->m_btnAddImage, Qt::LeftButton);
        prompt.fileAnswers.push_back(std::nullopt);
        QTest::mouseClick(dlg->m_btnAddImage, Qt::LeftButton);
        QCOMPARE(dlg->m_editText->toPlainText(), QStringLiteral("<p>old</p>"));
        QVERIFY(s.editor.commands.empty());
    }

    void styleSheetKeepsCrLfAndOnlyAccordionsHaveOne() {
        AccordionSetup s;
        s.menu.m_strCss = "a {\r\n  color: red;\r\n}";
        CCssEditDialog dlg(&s.editor);
        dlg.show();
        // The box shows the style sheet with LF line ends.
        QCOMPARE(dlg.m_editText->toPlainText(), QStringLiteral("a {\n  color: red;\n}"));
        TypeAtEnd(dlg.m_editText, "");
        QTest::keyClick(dlg.m_editText, Qt::Key_Return);
        QTest::keyClicks(dlg.m_editText, "p {}");
        QTest::mouseClick(dlg.m_btnApply, Qt::LeftButton);
        // Apply turns every line end back into CR LF, including the one typed with Return.
        QCOMPARE(s.menu.m_strCss, std::string("a {\r\n  color: red;\r\n}\r\np {}"));
        QCOMPARE(s.editor.commands.size(), size_t(1));

        // The menu is not an accordion, so neither Apply nor OK pushes a step.
        CTestMenu other(1, 600, 80);
        CCountingEditor editor(&other);
        CCssEditDialog none(&editor);
        none.show();
        TypeAtEnd(none.m_editText, "x {}");
        QTest::mouseClick(none.m_btnApply, Qt::LeftButton);
        QTest::mouseClick(none.m_btnOk, Qt::LeftButton);
        QVERIFY(editor.commands.empty());
    }

    // Which format each highlighter gives the character at `pos` of a one-line text.
    void highlighting_data() {
        QTest::addColumn<bool>("css");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pos");
        QTest::addColumn<QString>("kind");
        const QString html = QStringLiteral("<a href=\"x.htm\">A &amp; B</a> <!-- note -->");
        // Traced positions in the HTML line: 1 is the a of the tag, 4 is in href, 10 is in
        // "x.htm", 16 is the plain A, 19 is in &amp;, 27 is in </a>, and 35 is in the comment.
        QTest::newRow("tag") << false << html << 1 << "tag";
        QTest::newRow("attribute") << false << html << 4 << "attribute";
        QTest::newRow("value") << false << html << 10 << "value";
        QTest::newRow("text") << false << html << 16 << "none";
        QTest::newRow("entity") << false << html << 19 << "entity";
        QTest::newRow("closing tag") << false << html << 27 << "tag";
        QTest::newRow("comment") << false << html << 35 << "comment";
        const QString css = QStringLiteral("a:hover { color: #fff; } /* c */");
        // In the CSS line, 3 is in a:hover, 11 is in color, 18 is in #fff, and 28 is inside the
        // comment.
        QTest::newRow("selector") << true << css << 3 << "selector";
        QTest::newRow("property") << true << css << 11 << "property";
        QTest::newRow("css value") << true << css << 18 << "value";
        QTest::newRow("css comment") << true << css << 28 << "comment";
    }
    void highlighting() {
        QFETCH(bool, css);
        QFETCH(QString, text);
        QFETCH(int, pos);
        QFETCH(QString, kind);
        QTextDocument doc;
        doc.setPlainText(text);
        // Colours are read from each highlighter's own formats, so the test does not depend on any
        // particular colour.
        std::map<QString, QColor> colours;
        std::unique_ptr<QSyntaxHighlighter> h;
        if (css) {
            auto* c = new CCssHighlighter(&doc);
            colours = {{"selector", c->m_fmtSelector.foreground().color()},
                       {"property", c->m_fmtProperty.foreground().color()},
                       {"value", c->m_fmtValue.foreground().color()},
                       {"comment", c->m_fmtComment.foreground().color()}};
            h.reset(c);
        } else {
            auto* c = new CHtmlHighlighter(&doc);
            colours = {{"tag", c->m_fmtTag.foreground().color()},
                       {"attribute", c->m_fmtAttribute.foreground().color()},
                       {"value", c->m_fmtValue.foreground().color()},
                       {"entity", c->m_fmtEntity.foreground().color()},
                       {"comment", c->m_fmtComment.foreground().color()}};
            h.reset(c);
        }
        // rehighlight() formats the block now, and the result is read from the first block's
        // layout formats.
        h->rehighlight();
        QColor got;
        // If several ranges cover `pos`, the last one wins.
        for (const QTextLayout::FormatRange& r : doc.firstBlock().layout()->formats())
            if (pos >= r.start && pos < r.start + r.length) got = r.format.foreground().color();
        // For "none", no range covers the position, so `got` stays an invalid colour.
        if (kind == "none") QVERIFY2(!got.isValid(), qPrintable(got.name()));
        else QCOMPARE(got.name(), colours.at(kind).name());
    }
};
// The static initializer adds this class to the registry before main runs.
LK_DIALOG_TEST(TextEditDlgTest);

#include "TextEditDlgTest.moc"
