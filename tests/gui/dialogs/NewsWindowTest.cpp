// What's new: shown once after an update, with a box that turns it off.
#include <QCheckBox>
#include <QListWidget>
#include <QTest>
#include <QTextBrowser>

#include "DialogTests.h"
#include "TempDir.h"
#include "dialogs/NewsWindow.h"
#include "news/NewsPages.h"
#include "settings/ProgramSettings.h"

// Each test gets a fresh program folder holding two news pages, settings read from that folder,
// and a parent widget whose children are the news windows that were shown.
class NewsWindowTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TempDir> m_program;
    std::unique_ptr<QWidget> m_parent;
    CProgramSettings m_settings;

    // The windows are found as children of the parent, and only visible ones are kept, so a window
    // that was hidden or deleted is not counted.
    QList<CNewsWindow*> Shown() const {
        QList<CNewsWindow*> shown;
        for (CNewsWindow* news : m_parent->findChildren<CNewsWindow*>())
            if (news->isVisible()) shown << news;
        return shown;
    }

private slots:
    void init() {
        // init runs before every test: one page is named after the current version and one after
        // 1.00, so the version list has two entries.
        m_program = std::make_unique<TempDir>();
        m_program->Write("Data/News/" + g_strVersion + ".html", "<h1>What's new</h1><p>This version's news.</p>");
        m_program->Write("Data/News/1.00.html", "<h1>Old</h1><p>The first version.</p>");
        m_settings.Init(m_program->path());
        m_parent = std::make_unique<QWidget>();
    }
    // Deleting the parent also deletes any news window still left as its child.
    void cleanup() { m_parent.reset(); }

    void shownOnceAfterAnUpdate() {
        // The last seen id is older than the current version, so a window is expected.
        m_settings.m_strNewsLastId = "1.00";
        ShowNewsAfterUpdate(m_settings, m_parent.get());
        QList<CNewsWindow*> shown = Shown();
        QCOMPARE(shown.size(), 1);
        CNewsWindow* news = shown.first();
        QVERIFY(news->Browser()->toPlainText().contains("This version's news."));
        QCOMPARE(news->Versions()->count(), 2);
        QVERIFY(news->Versions()->isVisible());
        // The older page is a click away.
        QListWidget* versions = news->Versions();
        // A real click on the centre of the second row, the 1.00 page, must swap the browser's
        // text.
        QTest::mouseClick(versions->viewport(), Qt::LeftButton, {}, versions->visualItemRect(versions->item(1)).center());
        QVERIFY(news->Browser()->toPlainText().contains("The first version."));
        // The window is deleted so that the next Shown() can only find a window made by the second
        // call.
        delete news;

        ShowNewsAfterUpdate(m_settings, m_parent.get());  // the same version again
        QVERIFY(Shown().isEmpty());
    }

    void theBoxTurnsTheNewsOff() {
        CNewsWindow* news = ShowNewsWindow(m_settings, m_parent.get());
        QVERIFY(news->AfterUpdateBox()->isChecked());
        QTest::mouseClick(news->AfterUpdateBox(), Qt::LeftButton, {}, QPoint(8, news->AfterUpdateBox()->height() / 2));
        QCOMPARE(m_settings.m_nNewsMode, kNewsNever);
        delete news;

        // With the news turned off, even an older last id shows nothing, but the last id still
        // moves to the current version.
        m_settings.m_strNewsLastId = "1.00";
        ShowNewsAfterUpdate(m_settings, m_parent.get());
        QVERIFY(Shown().isEmpty());
        QCOMPARE(m_settings.m_strNewsLastId, g_strVersion);
    }
};
// The static initializer adds this class to the registry before main runs.
LK_DIALOG_TEST(NewsWindowTest);
#include "NewsWindowTest.moc"
