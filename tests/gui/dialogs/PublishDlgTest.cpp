// The publish dialog: which offsets each method enables, the code it shows and
// copies (the generator's bytes, CR LF included), and the pages it writes.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QToolTip>
#include <QHelpEvent>

#include "DialogInput.h"
#include "DialogTests.h"
#include "OutputFixtures.h"
#include "ScriptedPrompt.h"
#include "dialogs/PublishDlg.h"
#include "output/PublishParams.h"
#include "platform/Paths.h"
#include "settings/ProgramSettings.h"

namespace {
// dlg is declared last, so it is destroyed first, before the menu, settings and prompt it refers
// to.
struct PublishSetup {
    OutputFolders folders;
    std::unique_ptr<CTestMenu> menu;
    std::vector<SOpenedPage> opened;
    CProgramSettings settings;
    CScriptedPrompt prompt;  // the dialog's questions and messages
    std::unique_ptr<CPublishDlg> dlg;

    explicit PublishSetup(int type = 1, bool withMenu = true) {
        if (withMenu) menu = std::make_unique<CTestMenu>(type, 600, 80);
        // The getter reads `menu` each time it is called, so a menu set later is seen the next
        // time the dialog is shown.
        dlg = std::make_unique<CPublishDlg>(settings, prompt, [this] { return menu.get(); },
                                            [this](const std::string& folder, const std::string& page) {
                                                opened.push_back({folder, page});
                                                return true;
                                            });
        // The folders are set after construction and before show(), which is when the dialog reads
        // its menu.
        dlg->Model().m_strProgramFolder = folders.program;
        dlg->Model().m_strWorkFolder = folders.work;
        dlg->show();
    }
    QRadioButton* Radio(int method) const {
        // 0 is Simple, 1 is Layered, and any other value, such as 4, is Flying.
        return method == 0 ? dlg->m_radioSimple : method == 1 ? dlg->m_radioLayered : dlg->m_radioFlying;
    }
};

// Builds the parameters the dialog is expected to use, with page code "a_b_c" and the 600 by 80
// size of CTestMenu, and runs the same GenerateCode. `head` picks the head part or the body part.
std::string Expected(int type, int method, bool head, const std::string& title, int top, int left, int z) {
    CPublishParams p;
    p.m_nPositioning = method;
    p.m_strPageTitle = title;
    p.m_strPageCode = "a_b_c";
    p.m_nTop = top;
    p.m_nLeft = left;
    p.m_nZIndex = z;
    p.m_nMenuType = type;
    p.m_nMovieWidth = 600;
    p.m_nMovieHeight = 80;
    p.m_bHead = head;
    return GenerateCode(p);
}
}  // namespace

class PublishDlgTest : public QObject {
    Q_OBJECT
private slots:
    void methodEnablesOffsets_data() {
        QTest::addColumn<int>("method");
        QTest::addColumn<bool>("offsets");
        // The second column says whether the top, left and z-index boxes are enabled for that
        // method.
        QTest::newRow("simple") << 0 << false;
        QTest::newRow("layered") << 1 << true;
        QTest::newRow("flying") << 4 << true;
    }
    void methodEnablesOffsets() {
        QFETCH(int, method);
        QFETCH(bool, offsets);
        PublishSetup s;
        // Start from another method, so each row sees the switch happen.
        s.Radio(method == 1 ? 4 : 1)->click();
        s.Radio(method)->click();
        QCOMPARE(s.dlg->Model().m_nPositioning, method);
        for (QSpinBox* spin : {s.dlg->m_spinTop, s.dlg->m_spinLeft, s.dlg->m_spinZIndex})
            QCOMPARE(spin->isEnabled(), offsets);
    }

    // Hiding and showing again must reset the choice to Simple in both the button and the model,
    // and disable the offsets.
    void eachShowingStartsSimple() {
        PublishSetup s;
        s.dlg->m_radioFlying->click();
        s.dlg->hide();
        s.dlg->show();
        QVERIFY(s.dlg->m_radioSimple->isChecked());
        QCOMPARE(s.dlg->Model().m_nPositioning, 0);
        QVERIFY(!s.dlg->m_spinTop->isEnabled());
    }

    void shownAndCopiedCodeIsTheGeneratorsBytes_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("method");
        // Twelve rows: menu types 1 to 4, each with methods 0, 1 and 4.
        for (int type = 1; type <= 4; ++type)
            for (int method : {0, 1, 4})
                QTest::addRow("type %d method %d", type, method) << type << method;
    }
    void shownAndCopiedCodeIsTheGeneratorsBytes() {
        QFETCH(int, type);
        QFETCH(int, method);
        PublishSetup s(type);
        s.Radio(method)->click();
        // The title has a non-ASCII dash, so it has to pass through the box and the clipboard
        // unchanged.
        QVERIFY(dialog_input::TypeInto(s.dlg->m_editPageTitle, QStringLiteral("Shop – Home")));
        if (method != 0) {
            QVERIFY(dialog_input::TypeInto(s.dlg->m_spinTop, "10"));
            QVERIFY(dialog_input::TypeInto(s.dlg->m_spinLeft, "20"));
            QVERIFY(dialog_input::TypeInto(s.dlg->m_spinZIndex, "5"));
        }
        // Simple leaves the offset boxes disabled and untouched, so the expected code uses 0 for
        // all three.
        const int top = method ? 10 : 0, left = method ? 20 : 0, z = method ? 5 : 0;
        const std::string head = Expected(type, method, true, "Shop – Home", top, left, z);
        const std::string body = Expected(type, method, false, "Shop – Home", top, left, z);
        QCOMPARE(FromBoxText(s.dlg->m_editHead->toPlainText()), head);
        QCOMPARE(FromBoxText(s.dlg->m_editBody->toPlainText()), body);

        QTest::mouseClick(s.dlg->m_btnCopyHead, Qt::LeftButton);
        QCOMPARE(QApplication::clipboard()->text().toStdString(), head);
        QTest::mouseClick(s.dlg->m_btnCopyBody, Qt::LeftButton);
        const std::string copied = QApplication::clipboard()->text().toStdString();
        QCOMPARE(copied, body);
        // The copied text keeps the generator's CR LF line ends.
        QVERIFY(copied.find("\r\n") != std::string::npos);
        QVERIFY(copied.find("new SWFObject(\"menu.swf\", \"menu\", \"600\", \"80\", \"8\", \"#000000\");") !=
                std::string::npos);
        // The offset CSS appears only for non-simple methods, and the page_code variable only for
        // type 2.
        QCOMPARE(copied.find("top:10px; padding-left:20px; z-index:5;") != std::string::npos, method != 0);
        QCOMPARE(copied.find("so.addVariable(\"page_code\", \"a_b_c\");") != std::string::npos, type == 2);
    }

    void titleRegeneratesOverHandEditsButPageNameDoesNot() {
        PublishSetup s;
        // A hand edit in the body box reaches the model directly.
        QTest::keyClicks(s.dlg->m_editBody, "HAND");
        QVERIFY(s.dlg->Model().m_strBodyCode.find("HAND") != std::string::npos);
        // Editing the page name does not regenerate the code, so "HAND" survives. The name starts
        // as "Untitled.html", and typing appends to it.
        QTest::keyClicks(s.dlg->m_editPageName, "x");
        QVERIFY(s.dlg->m_editBody->toPlainText().contains("HAND"));
        QCOMPARE(s.dlg->Model().m_strPageName, std::string("Untitled.htmlx"));
        // Editing the title regenerates both boxes, which drops the hand edit.
        QTest::keyClicks(s.dlg->m_editPageTitle, "y");
        QVERIFY(!s.dlg->m_editBody->toPlainText().contains("HAND"));
        QVERIFY(s.dlg->m_editHead->toPlainText().contains("<title>Untitledy</title>"));
    }

    void publishWritesTheBoxesToTheChosenPage() {
        PublishSetup s;
        CScriptedPrompt& prompt = s.prompt;
        s.dlg->m_radioFlying->click();
        // The caret is moved to the end so the typed comment is appended to the generated head.
        s.dlg->m_editHead->moveCursor(QTextCursor::End);
        QTest::keyClicks(s.dlg->m_editHead, "<!-- mine -->");
        const std::string head = s.dlg->Model().m_strHeadCode;
        const std::string body = s.dlg->Model().m_strBodyCode;
        QVERIFY(head.find("<!-- mine -->") != std::string::npos);
        // The answer ends in .html, but the page is expected to be written as shop.htm, and
        // shop.html must not exist.
        prompt.fileAnswers.push_back(s.folders.dir / "site/shop.html");
        s.settings.m_strLastFolder = "/start/";
        std::filesystem::create_directories(s.folders.dir / "site");
        QTest::mouseClick(s.dlg->m_btnPublish, Qt::LeftButton);

        QCOMPARE(prompt.fileRequests.size(), size_t(1));
        QCOMPARE(prompt.fileRequests[0].defaultName, std::string("Untitled.html"));
        QCOMPARE(prompt.fileRequests[0].startFolder, std::string("/start/"));
        // The page wraps the two boxes in HTML, HEAD and BODY tags and a UTF-8 meta tag, with
        // every line ending in CR LF.
        QCOMPARE(TempDir::Read(s.folders.dir / "site/shop.htm"),
                 "<HTML>\r\n<HEAD>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\r\n" +
                     head + "</HEAD>\r\n<BODY>\r\n" + body + "\r\n</BODY>\r\n</HTML>\r\n");
        QVERIFY(!std::filesystem::exists(s.folders.dir / "site/shop.html"));
        const std::set<std::string> files = FilesUnder(s.folders.dir / "site");
        // The Flying method needs flying.js as well as the menu files copied next to the page.
        for (const char* f : {"menu.swf", "menu_data.xml", "open_menu_data.xml", "swfobject.js", "flying.js",
                              "menu_data/icon.png", "ruffle/ruffle.js"})
            QVERIFY2(files.count(f), f);
        QCOMPARE(s.opened.size(), size_t(1));
        QCOMPARE(s.opened[0].folder, s.folders.dir / "site/");
        QCOMPARE(s.opened[0].page, std::string("shop.htm"));
        // The last folder becomes the chosen page's folder, with a trailing slash.
        QCOMPARE(s.settings.m_strLastFolder, s.folders.dir / "site/");
    }

    void cancelledFileDialogWritesNothing() {
        PublishSetup s;
        CScriptedPrompt& prompt = s.prompt;
        // nullopt is a cancelled file dialog: nothing is written and no message is shown.
        prompt.fileAnswers.push_back(std::nullopt);
        QTest::mouseClick(s.dlg->m_btnPublish, Qt::LeftButton);
        QVERIFY(s.opened.empty());
        QVERIFY(prompt.messages.empty());
    }

    // A page that cannot be written is told, naming it, and nothing is opened.
    void aPageThatCannotBeWrittenIsTold() {
        PublishSetup s;
        // "file" is a regular file, so a page under blocked/file/ cannot be created.
        s.folders.dir.Write("blocked/file", "x");
        const std::string page = s.folders.dir / "blocked/file/shop.htm";
        s.prompt.fileAnswers.push_back(page);
        QTest::mouseClick(s.dlg->m_btnPublish, Qt::LeftButton);
        QVERIFY(s.opened.empty());
        QCOMPARE(s.prompt.messages.size(), size_t(1));
        QVERIFY2(s.prompt.messages[0].text.find(page) != std::string::npos, s.prompt.messages[0].text.c_str());
    }

    // Preview writes test.htm (in lower case) into the scratch folder under the program folder,
    // together with menu.swf.
    void previewWritesTheScratchPage() {
        PublishSetup s;
        QTest::mouseClick(s.dlg->m_btnPreview, Qt::LeftButton);
        QCOMPARE(s.opened.size(), size_t(1));
        QCOMPARE(s.opened[0].folder, s.folders.program + "Data/tmp_html_preview/");
        QCOMPARE(s.opened[0].page, std::string("test.htm"));
        QVERIFY(IsRegularFile(s.folders.program + "Data/tmp_html_preview/menu.swf"));
    }

    void onTheDocumentTheMenuFilesComeFromItsFolder() {
        OutputFolders folders;
        CTestMenu menu(1, 600, 80);
        // This overrides WorkFolder because CCountingEditor returns a folder that does not exist.
        struct FolderEditor : CCountingEditor {
            using CCountingEditor::CCountingEditor;
            std::string folder;
            std::string WorkFolder() const override { return folder; }
        } doc(&menu);
        doc.folder = folders.work;
        std::vector<SOpenedPage> opened;
        CProgramSettings settings;
        CScriptedPrompt prompt;
        // When built with an editor instead of a menu getter, the dialog takes its work folder
        // from the editor when shown.
        CPublishDlg dlg(settings, prompt, &doc, [&](const std::string& f, const std::string& p) {
            opened.push_back({f, p});
            return true;
        });
        dlg.Model().m_strProgramFolder = folders.program;
        dlg.show();
        QCOMPARE(dlg.Model().m_strWorkFolder, folders.work);
        QTest::mouseClick(dlg.m_btnPreview, Qt::LeftButton);
        QCOMPARE(opened.size(), size_t(1));
        // The menu.swf that is copied must hold the content the fixture placed in the work folder.
        QCOMPARE(TempDir::Read(opened[0].folder + "menu.swf"), std::string("FWS"));
    }

    void withoutMenuNothingCanBeWritten() {
        // With no menu, Publish and Preview are disabled. Once a menu exists, showing the dialog
        // again enables them.
        PublishSetup s(1, false);
        QVERIFY(!s.dlg->m_btnPublish->isEnabled());
        QVERIFY(!s.dlg->m_btnPreview->isEnabled());
        s.menu = std::make_unique<CTestMenu>(1, 600, 80);
        s.dlg->hide();
        s.dlg->show();
        QVERIFY(s.dlg->m_btnPublish->isEnabled());
    }

    // Hints appear only while the show-hints setting is on.
    void hintsFollowTheSetting() {
        PublishSetup s;
        // The loop runs off and then on. Hiding the tip between runs keeps a tip left from the
        // first run from counting.
        for (bool on : {false, true}) {
            s.settings.m_bShowHints = on;
            QToolTip::hideText();
            QWidget* radio = s.dlg->m_radioLayered;
            // This synthesizes the tooltip event Qt sends on hover, so no real mouse movement is
            // needed.
            QHelpEvent event(QEvent::ToolTip, QPoint(2, 2), radio->mapToGlobal(QPoint(2, 2)));
            QApplication::sendEvent(radio, &event);
            QCOMPARE(QToolTip::isVisible(), on);
            if (on) QVERIFY(QToolTip::text().startsWith("Use this type of menu positioning to place menu"));
        }
        QToolTip::hideText();
    }

    void showHintsSwitchIsHandedBack() {
        PublishSetup s;
        // The box starts checked because the settings start with hints on. One click writes false
        // back to the settings and emits the signal once with false.
        QVERIFY(s.dlg->m_chkShowHints->isChecked());
        QSignalSpy spy(s.dlg.get(), &CPublishDlg::showHintsChanged);
        s.dlg->m_chkShowHints->click();
        QCOMPARE(s.settings.m_bShowHints, false);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toBool(), false);
    }
};
LK_DIALOG_TEST(PublishDlgTest);

#include "PublishDlgTest.moc"
