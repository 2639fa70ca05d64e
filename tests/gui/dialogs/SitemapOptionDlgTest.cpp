// The site map options: the address list, the XML switch, Help, and the command.
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "DialogTests.h"
#include "OutputFixtures.h"
#include "ScriptedPrompt.h"
#include "dialogs/SitemapOptionDlg.h"
#include "lang/Lang.h"
#include "menu/FlashMenuItemType0.h"
#include "platform/Paths.h"

namespace {
// A (a.html) with children B (no link) and C (c.html).
struct SiteMenu {
    // A type 1 menu of 600 by 80.
    CTestMenu menu{1, 600, 80};
    SiteMenu() {
        // A root is added only if the menu has none.
        if (!menu.GetRootItem()) menu.SetRootItem(new CFlashMenuItemType0);
        auto* a = Item("A", "a.html");
        menu.GetRootItem()->AddChild(a);
        a->AddChild(Item("B", ""));
        a->AddChild(Item("C", "c.html"));
    }
    // Each item is created with new and handed to AddChild on its parent.
    static CFlashMenuItemType0* Item(const char* text, const char* link) {
        auto* item = new CFlashMenuItemType0;
        item->m_strText = text;
        item->m_strUrl = link;
        return item;
    }
};

// RunSiteMapCommand builds its dialog itself, so the visible one is found among the top-level
// widgets. `edit` changes it and OK is pressed. The zero-delay timer fires inside the dialog's
// modal loop.
void AcceptNextDialog(std::function<void(CSitemapOptionDlg*)> edit) {
    QTimer::singleShot(0, [edit] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dlg = qobject_cast<CSitemapOptionDlg*>(w); dlg && dlg->isVisible()) {
                edit(dlg);
                QTest::mouseClick(dlg->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
            }
    });
}
}  // namespace

class SitemapOptionDlgTest : public QObject {
    Q_OBJECT
private slots:
    void baseAddressFillsTheResultList() {
        SiteMenu m;
        CSitemapOptionDlg dlg(&m.menu, nullptr);
        dlg.show();
        QVERIFY(dlg.m_chkHtml->isChecked() && dlg.m_chkXml->isChecked());
        // Only linked items are listed, so B is left out. Each line ends with a newline.
        QCOMPARE(dlg.m_editResultUrls->toPlainText(), QStringLiteral("a.html\nc.html\n"));
        // Relative locations would fail the Sitemaps schema: the dialog says so until an address is given.
        QVERIFY(dlg.m_labelWarning->isVisible());
        QVERIFY(dlg.m_labelWarning->text().startsWith(QStringLiteral("No base address")));
        QTest::keyClicks(dlg.m_editBaseUrl, "http://x.example/");
        // The base address is put in front of every relative link.
        QCOMPARE(dlg.m_editResultUrls->toPlainText(), QStringLiteral("http://x.example/a.html\nhttp://x.example/c.html\n"));
        QVERIFY(!dlg.m_labelWarning->isVisible());
    }

    void xmlSwitchShowsAndHidesTheAddress() {
        SiteMenu m;
        CSitemapOptionDlg dlg(&m.menu, nullptr);
        dlg.show();
        QVERIFY(dlg.m_groupAddress->isVisible());
        // Unchecking XML hides the address group and clears m_bXml in the options.
        dlg.m_chkXml->click();
        QVERIFY(!dlg.m_groupAddress->isVisible());
        QCOMPARE(dlg.Options().m_bXml, false);
        dlg.m_chkXml->click();
        QVERIFY(dlg.m_groupAddress->isVisible());
    }

    void helpOpensTheSiteMapTopic() {
        std::vector<std::string> topics;
        // The help callback gets the topic name. The test also checks that this topic exists in
        // the source data folder.
        CSitemapOptionDlg dlg(nullptr, [&](const std::string& t) { topics.push_back(t); });
        dlg.show();
        QTest::mouseClick(dlg.m_btnHelp, Qt::LeftButton);
        QCOMPARE(topics, std::vector<std::string>{"sitemap.htm"});
        QVERIFY(IsRegularFile(std::string(LK_SOURCE_DIR) + "/data/Help/sitemap.htm"));
    }

    void commandWritesTheChosenFilesAndOpensTheFolder() {
        CScriptedPrompt prompt;
        TempDir dir;
        SiteMenu m;
        std::vector<std::string> opened, files;
        // The first file question is answered with an existing folder named out.
        prompt.fileAnswers.push_back(dir / "out");
        std::filesystem::create_directories(dir / "out");
        AcceptNextDialog([](CSitemapOptionDlg* dlg) {
            // Unchecking HTML leaves only sitemap.xml, so sitemap.htm must not be written.
            dlg->m_chkHtml->click();
            QTest::keyClicks(dlg->m_editBaseUrl, "https://s.example/");
        });
        std::string lastFolder = "/last/";
        const auto written = [&](const std::string& f, const std::vector<std::string>& w) {
            opened.push_back(f);
            files = w;
        };
        QVERIFY(RunSiteMapCommand(&m.menu, prompt, lastFolder, nullptr, nullptr, written));
        QCOMPARE(prompt.fileRequests.at(0).title, GetPhrase(181));
        QCOMPARE(prompt.fileRequests.at(0).startFolder, std::string("/last/"));
        // The last folder becomes the chosen folder with a trailing slash. The written callback
        // gets that folder and the list of files written.
        QCOMPARE(lastFolder, dir / "out/");
        QCOMPARE(opened, std::vector<std::string>{dir / "out/"});
        QCOMPARE(files, std::vector<std::string>{"sitemap.xml"});  // what the report names
        QVERIFY(!IsRegularFile(dir / "out/sitemap.htm"));
        QVERIFY(TempDir::Read(dir / "out/sitemap.xml").find("<loc>https://s.example/c.html</loc>") != std::string::npos);

        // Cancelling the folder question writes and opens nothing.
        prompt.fileAnswers.push_back(std::nullopt);
        AcceptNextDialog([](CSitemapOptionDlg*) {});
        QVERIFY(!RunSiteMapCommand(&m.menu, prompt, lastFolder, nullptr, nullptr, written));
        QCOMPARE(opened.size(), size_t(1));
        QCOMPARE(lastFolder, dir / "out/");
        QVERIFY(prompt.messages.empty());

        // A file that cannot be created is told, naming it; the folder is not opened.
        std::filesystem::create_directories(dir / "blocked/sitemap.xml");  // a folder in the file's place
        // Writing sitemap.xml fails here because a folder already has that name.
        prompt.fileAnswers.push_back(dir / "blocked");
        AcceptNextDialog([](CSitemapOptionDlg*) {});
        QVERIFY(!RunSiteMapCommand(&m.menu, prompt, lastFolder, nullptr, nullptr, written));
        QCOMPARE(opened.size(), size_t(1));
        // One message names the file that failed, and `opened` stays at its single earlier entry.
        QCOMPARE(prompt.messages.size(), size_t(1));
        QVERIFY2(prompt.messages[0].text.find(dir / "blocked/sitemap.xml") != std::string::npos,
                 prompt.messages[0].text.c_str());
    }
};
LK_DIALOG_TEST(SitemapOptionDlgTest);

#include "SitemapOptionDlgTest.moc"
