// The about box and the help pages.
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>

#include <filesystem>

#include "DialogTests.h"
#include "dialogs/AboutDlg.h"
#include "dialogs/HelpWindow.h"
#include "lang/Lang.h"
#include "settings/ProgramSettings.h"

// Each slot hands the dialog or help opener callbacks that only record what they are asked to
// open, so no browser or web page is really started.
class AboutAndHelpTest : public QObject {
    Q_OBJECT
    const std::string m_program = std::string(LK_SOURCE_DIR) + "/";

private slots:

    void aboutShowsVersionHelpAndSite() {
        std::vector<std::string> topics, urls;
        // The first callback collects help topics and the second collects web addresses; after one
        // click on each button, each list should hold exactly one entry.
        CAboutDlg dlg(m_program, [&](const std::string& t) { topics.push_back(t); },
                      [&](const std::string& u) { urls.push_back(u); });
        dlg.show();
        QCOMPARE(dlg.m_labelVersion->text(), QStringLiteral("Larkspire 2.08"));
        QTest::mouseClick(dlg.m_btnHelp, Qt::LeftButton);
        QTest::mouseClick(dlg.m_btnVisit, Qt::LeftButton);
        // The Help button asks for an empty topic, which OpenHelpTopic turns into the index page
        // (see withoutBrowserHelpOpensItsOwnWindow).
        QCOMPARE(topics, std::vector<std::string>{""});
        QCOMPARE(urls, std::vector<std::string>{GetPhrase(184)});
    }

    void helpGoesToTheBrowserFirst() {
        std::vector<SOpenedPage> opened;
        // Returning true tells OpenHelpTopic that the page was handed over, so it must not build a
        // window of its own.
        CHelpWindow* window = OpenHelpTopic(m_program, "sitemap.htm", [&](const std::string& f, const std::string& p) {
            opened.push_back({f, p});
            return true;
        }, nullptr);
        QVERIFY(!window);
        QCOMPARE(opened.size(), size_t(1));
        QCOMPARE(opened[0].folder, std::string(LK_SOURCE_DIR) + "/data/Help/");
        QCOMPARE(opened[0].page, std::string("sitemap.htm"));
    }

    void withoutBrowserHelpOpensItsOwnWindow() {
        std::unique_ptr<CHelpWindow> window(
            OpenHelpTopic(m_program, "", [](const std::string&, const std::string&) { return false; }, nullptr));
        QVERIFY(window);
        QVERIFY(window->m_browser->source().toLocalFile().endsWith("data/Help/index.htm"));
        QVERIFY(window->m_browser->toPlainText().contains("Larkspire"));
    }

    // Every link and picture of the help pages points at a file that exists.
    void helpPagesHaveNoBrokenLinks() {
        const std::filesystem::path help = std::filesystem::path(LK_SOURCE_DIR) / "data/Help";
        static const QRegularExpression ref(QStringLiteral("(?:href|src)=\"([^\"#:]+)(?:#[^\"]*)?\""));
        int pages = 0;
        for (const auto& entry : std::filesystem::directory_iterator(help)) {
            if (entry.path().extension() != ".htm") continue;
            ++pages;
            QFile file(QString::fromStdString(entry.path().string()));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(file.readAll());
            for (auto it = ref.globalMatch(text); it.hasNext();) {
                const QString target = it.next().captured(1);
                QVERIFY2(std::filesystem::exists(help / target.toStdString()),
                         qPrintable(QString::fromStdString(entry.path().filename().string()) + " -> " + target));
            }
        }
        // With a wrong folder or no pages, the loop would check nothing and still pass, so a
        // minimum page count is required.
        QVERIFY(pages >= 10);
    }
};
LK_DIALOG_TEST(AboutAndHelpTest);

#include "AboutAndHelpTest.moc"
