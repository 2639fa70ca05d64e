// The positioning style dialogs of the sample page and the command that uses them.
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "DialogTests.h"
#include "OutputFixtures.h"
#include "ScriptedPrompt.h"
#include "dialogs/DialogSupport.h"
#include "dialogs/PreviewInBrowserDlg.h"
#include "settings/ProgramSettings.h"
#include "platform/Paths.h"

namespace {
// Answers the next modal dialog: picks button `choice` (-1: none) and accepts, or cancels.
void AnswerNextDialog(CPreviewInBrowserDlg* dlg, int choice, bool accept) {
    // A zero-delay timer fires once the event loop runs, which is inside exec()'s modal loop, so
    // the answer reaches the open dialog. It must therefore be queued before exec(). With choice
    // -1 the checked button stays as it was.
    QTimer::singleShot(0, dlg, [=] {
        if (choice >= 0) dlg->m_radios[choice]->click();
        auto* box = dlg->findChild<QDialogButtonBox*>();
        QTest::mouseClick(box->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel), Qt::LeftButton);
    });
}
}  // namespace

class PreviewInBrowserDlgTest : public QObject {
    Q_OBJECT
private slots:
    // What each menu type offers and the style each button stands for.
    void buttonsAndStyles_data() {
        // Each row gives a menu type, its button texts in order, and the value GetStyle() must
        // return for each button.
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<int>>("styles");
        QTest::newRow("horizontal") << 1
                                    << QStringList{"Simple", "Layered over text", "Layered over image", "Flying"}
                                    << QList<int>{0, 2, 3, 4};
        QTest::newRow("slide-down") << 2 << QStringList{"Simple", "Layered over text", "Flying"}
                                    << QList<int>{0, 1, 4};
        QTest::newRow("mac") << 3 << QStringList{"Simple", "Flying"} << QList<int>{0, 4};
        QTest::newRow("accordion") << 4 << QStringList{"Horizontal", "Vertical"} << QList<int>{5, 6};
    }
    void buttonsAndStyles() {
        QFETCH(int, type);
        QFETCH(QStringList, texts);
        QFETCH(QList<int>, styles);
        CProgramSettings settings;
        CScriptedPrompt prompt;
        // The callbacks are null because DialogFor only builds the dialog and nothing is opened.
        CQuickPreviewCommand command(settings, prompt, nullptr, nullptr);
        CPreviewInBrowserDlg* dlg = command.DialogFor(type);
        QVERIFY(dlg);
        QCOMPARE(dlg->MenuType(), type);
        QCOMPARE(int(dlg->m_radios.size()), int(texts.size()));
        for (int i = 0; i < texts.size(); ++i) {
            QCOMPARE(dlg->m_radios[i]->text().remove('&'), texts[i]);  // an Alt+letter of its own aside
            // The same dialog is shown once per button, each time with that button picked and OK
            // pressed.
            AnswerNextDialog(dlg, i, true);
            QCOMPARE(dlg->exec(), int(QDialog::Accepted));
            QCOMPARE(dlg->GetStyle(), styles[i]);
        }
    }

    void lastChoiceIsOfferedAgainAndCancelKeepsIt() {
        CProgramSettings settings;
        CScriptedPrompt prompt;
        CQuickPreviewCommand command(settings, prompt, nullptr, nullptr);
        CPreviewInBrowserDlg* dlg = command.DialogFor(1);
        // Button 3 of the horizontal menu is "Flying", style 4. The cancelled pick of button 1
        // must leave that style in place, and an OK with no pick must show button 3 checked again.
        AnswerNextDialog(dlg, 3, true);
        dlg->exec();
        AnswerNextDialog(dlg, 1, false);
        dlg->exec();
        QCOMPARE(dlg->GetStyle(), 4);
        AnswerNextDialog(dlg, -1, true);
        dlg->exec();
        QVERIFY(dlg->m_radios[3]->isChecked());
        QCOMPARE(dlg->GetStyle(), 4);
    }

    void commandWritesAndOpensTheSamplePage() {
        OutputFolders folders;
        std::vector<SOpenedPage> opened;
        CProgramSettings settings;
        CScriptedPrompt prompt;
        CQuickPreviewCommand command(
            settings, prompt, [&](const std::string& folder, const std::string& page) {
                opened.push_back({folder, page});
                return true;
            },
            nullptr);
        command.m_strProgramFolder = folders.program;
        command.m_strWorkFolder = folders.work;
        CTestMenu menu(1, 600, 80);

        // The answer goes to the dialog DialogFor(1) returns, and Run shows that dialog for this
        // type 1 menu. Cancelling it makes Run return false with nothing opened.
        AnswerNextDialog(command.DialogFor(1), 2, false);
        QVERIFY(!command.Run(&menu));
        QVERIFY(opened.empty());

        // Button 2 of a horizontal menu is "Layered over image".
        AnswerNextDialog(command.DialogFor(1), 2, true);
        QVERIFY(command.Run(&menu));
        const std::string scratch = folders.program + "Data/tmp_html_preview/";
        QCOMPARE(opened.size(), size_t(1));
        QCOMPARE(opened[0].folder, scratch);
        QCOMPARE(opened[0].page, std::string("Test.htm"));
        // "Layered over image" is the only style with the banner picture.
        QVERIFY(IsRegularFile(scratch + "banner.jpg"));
        // The 600 is the width given to CTestMenu.
        QVERIFY(TempDir::Read(scratch + "Test.htm").find("width:600px;") != std::string::npos);
        // With no menu, Run fails without showing a dialog, since no answer is queued for it.
        QVERIFY(!command.Run(nullptr));
        QVERIFY(prompt.messages.empty());  // a cancel and a written page tell nothing
    }
};
LK_DIALOG_TEST(PreviewInBrowserDlgTest);

#include "PreviewInBrowserDlgTest.moc"
