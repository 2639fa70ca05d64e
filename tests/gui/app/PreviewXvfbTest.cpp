// The program under a real display with a window manager and the web preview:
// it starts on a starter skin whose movie reports ready with the skin's item
// texts; a rename in the tree reaches the next movie; undo brings the old text
// back. The preview is a tool window of the main window, placed beside the
// grids and the tree and on the screen, and it stays above the main window
// when that is clicked. An imported project shows at once; a menu larger than
// the room scrolls. A picture of the main window is left under the build
// folder. A preview over an installation without the web player shows detect.html.
#include "GuiInput.h"
#include "GuiTestSupport.h"
#include "ScriptedPrompt.h"

#include "MainWindow.h"
#include "MenuTreeView.h"
#include "PreviewWindow.h"
#include "QtText.h"
#include "SplashScreen.h"
#include "Startup.h"
#include "document/MenuDocument.h"
#include "menu/FlashMenuItemType0.h"
#include "document/commands/ValueCommands.h"
#include "menu/FlashMenuItem.h"
#include "menutypes/MenuProperties.h"

#include <QAction>
#include <QCheckBox>
#include <QWebEnginePage>
#include <QApplication>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTcpServer>
#include <QStandardPaths>
#include <QTest>
#include <QTemporaryDir>
#include <QWebEngineView>

#include <filesystem>

namespace {

QStringList TopTexts(CMainWindow& w) {
    QStringList texts;
    for (CFlashMenuItem* i = w.Document().Menu()->GetRootItem()->m_pFirstChild; i; i = i->m_pNext)
        texts << CMenuTreeView::LabelOf(i);
    return texts;
}

QStringList EventTexts(const QJsonObject& event) {
    QStringList texts;
    for (const auto& v : event.value("top").toArray()) texts << v.toString();
    return texts;
}

// Waits for a ready event whose top-level texts are `expected`.
bool WaitForReady(QSignalSpy& spy, const QStringList& expected, QStringList* last, int timeoutMs = 60000) {
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        while (!spy.isEmpty()) {
            const QJsonObject event = spy.takeFirst().at(0).toJsonObject();
            *last = EventTexts(event);
            if (*last == expected) return true;
        }
        const int left = timeoutMs - static_cast<int>(clock.elapsed());
        if (left <= 0 || !spy.wait(left)) return false;
    }
}

// The value of `script` in the page, once the page has answered.
QVariant Evaluate(QWebEnginePage* page, const QString& script) {
    QVariant result;
    bool done = false;
    page->runJavaScript(script, [&](const QVariant& v) {
        result = v;
        done = true;
    });
    QTest::qWaitFor([&] { return done; }, 20000);
    return result;
}

// Which runtime shows the menu in the host page.
const QString kDrawnInPage =
    "!!document.querySelector('#menu [data-larkspire-runtime=html5] a') && !document.querySelector('#menu ruffle-player')";
const QString kPlayedInRuffle =
    "!!document.querySelector('#menu ruffle-player') && !document.querySelector('#menu [data-larkspire-runtime=html5]')";

QRect OnScreen(QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

int SkinRowNamed(CMainWindow& w, const std::string& name) {
    const auto& rows = w.Controller().Presets().SkinRows();
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].name == name) return static_cast<int>(i);
    return -1;
}

// Changes to the named skin, dropping the edits when asked; what the program
// asked goes into `asked`. `prompt` is the window's.
bool ChooseSkin(CMainWindow& w, CScriptedPrompt& prompt, const std::string& name, QStringList* asked = nullptr) {
    const int row = SkinRowNamed(w, name);
    if (row < 0) return false;
    prompt = CScriptedPrompt();
    prompt.answers.push_back(PromptAnswer::No);
    const bool chosen = w.Controller().SelectSkin(row);
    if (asked)
        for (const auto& m : prompt.messages) *asked << QString::fromStdString(m.text);
    return chosen;
}

}  // namespace

class PreviewXvfbTest : public QObject {
    Q_OBJECT
    std::unique_ptr<CTempInstallation> m_install;
    CScriptedPrompt m_prompt;  // the window's
    std::unique_ptr<CMainWindow> m_window;
    std::unique_ptr<CSplashScreen> m_splash;

private slots:
    void initTestCase() {
        m_install = std::make_unique<CTempInstallation>(true);
        CProgramSettings& settings = m_install->Init();
        m_splash = std::make_unique<CSplashScreen>(settings.m_strProgramFolder);
        m_window = std::make_unique<CMainWindow>(settings, m_prompt);
        SStartupOptions options;
        options.splashMinimumMs = 0;
        QVERIFY(RunStartup(*m_window, *m_splash, options));
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }
    void cleanupTestCase() {
        m_prompt = CScriptedPrompt();
        m_prompt.answers.push_back(PromptAnswer::No);
        if (m_window) m_window->close();
        m_window.reset();
    }

    void startsAndFollowsEditsAndUndo() {
        CMainWindow& w = *m_window;
        QSignalSpy ready(&w, &CMainWindow::previewReady);
        QVERIFY(w.isVisible());
        QVERIFY(!m_splash->isVisible());
        QVERIFY(w.Document().Menu());
        const QStringList texts = TopTexts(w);
        QVERIFY(!texts.isEmpty());
        QStringList last;
        QVERIFY2(WaitForReady(ready, texts, &last), qPrintable("ready with " + last.join(", ")));
        auto* preview = qobject_cast<CPreviewWindow*>(w.Preview());
        QVERIFY(preview && preview->isVisible());
        const QSize menuSize(w.Document().Menu()->m_nMovieWidth, w.Document().Menu()->m_nMovieHeight);
        QCOMPARE(preview->View()->size(), menuSize);
        // Drawn by the page runtime, as visitors see it.
        QVERIFY(preview->Html5Box()->isChecked());
        QVERIFY(gui::WaitFor([&] { return Evaluate(preview->View()->page(), kDrawnInPage).toBool(); }, 10000));
        QVERIFY(preview->RuntimeNote().isEmpty());

        // The preview page reaches its own server's mounts and nothing else: no other
        // local port (by fetch or by navigating), no folder of the installation that
        // is not mounted.
        QTcpServer other;
        QVERIFY(other.listen(QHostAddress::LocalHost));
        const QString otherUrl = QString("http://127.0.0.1:%1/x").arg(other.serverPort());
        const QUrl hostPage = preview->View()->url();
        QWebEnginePage* page = preview->View()->page();
        Evaluate(page, "window.__probe = ''; const f = (u) => fetch(u).then((r) => String(r.status), () => 'blocked');"
                       "Promise.all([f('" + otherUrl + "'), f('/FlashPlayerDetect/detect.html'), f('/work/menu.swf')])"
                       ".then((r) => { window.__probe = r.join(); }); true");
        QVERIFY(QTest::qWaitFor([&] { return !Evaluate(page, "window.__probe").toString().isEmpty(); }, 30000));
        QCOMPARE(Evaluate(page, "window.__probe").toString(), QString("blocked,404,200"));
        Evaluate(page, "location.href = '" + otherUrl + "'; true");
        // The refused navigation leaves the host page where it was, running.
        QCOMPARE(Evaluate(page, "typeof window.larkspireLoad").toString(), QString("function"));
        QCOMPARE(preview->View()->url(), hostPage);
        QVERIFY(!other.hasPendingConnections());

        // Rename the first item in the tree, with the keys.
        w.activateWindow();
        w.Tree()->setFocus();
        QVERIFY(w.Tree()->SelectItem(w.Document().Menu()->GetRootItem()->m_pFirstChild));
        QVERIFY(gui::Key(Qt::Key_F2));
        QVERIFY(gui::WaitFor([&] { return w.Tree()->findChild<QLineEdit*>() != nullptr; }));
        QVERIFY(gui::Key(Qt::Key_A, Qt::ControlModifier));
        QVERIFY(gui::Type("Renamed here"));
        QVERIFY(gui::Key(Qt::Key_Return));
        QStringList renamed = texts;
        renamed[0] = "Renamed here";
        QVERIFY(gui::WaitFor([&] { return TopTexts(w) == renamed; }));
        QVERIFY2(WaitForReady(ready, renamed, &last), qPrintable("ready with " + last.join(", ")));

        QVERIFY(gui::Key(Qt::Key_Z, Qt::ControlModifier));
        QCOMPARE(TopTexts(w), texts);
        QVERIFY2(WaitForReady(ready, texts, &last), qPrintable("ready with " + last.join(", ")));

        // The box off plays the movie in Ruffle, in the same host page.
        const int loads = preview->LoadCount();
        QVERIFY(gui::ClickBox(preview->Html5Box()));
        QCOMPARE(preview->LoadCount(), loads + 1);
        QVERIFY2(WaitForReady(ready, texts, &last), qPrintable("Ruffle ready with " + last.join(", ")));
        QCOMPARE(preview->View()->size(), menuSize);
        QVERIFY(gui::WaitFor([&] { return Evaluate(preview->View()->page(), kPlayedInRuffle).toBool(); }, 10000));
        QVERIFY(gui::ClickBox(preview->Html5Box()));
        QVERIFY2(WaitForReady(ready, texts, &last), qPrintable("page runtime ready with " + last.join(", ")));

        const QString shot = QStringLiteral(LK_BUILD_DIR) + "/gui-main-window.png";
        QFile::remove(shot);
        const QPixmap picture = w.grab();
        QVERIFY(!picture.isNull());
        QVERIFY(picture.save(shot));
        QVERIFY(QFileInfo(shot).size() > 1000);
    }

    // A menu the page runtime cannot draw (a movie clip among its pictures) plays
    // in Ruffle at once, and the status bar says why; undo brings the page back.
    void aMenuThePageCannotDrawPlaysInRuffle() {
        CMainWindow& w = *m_window;
        auto* preview = qobject_cast<CPreviewWindow*>(w.Preview());
        QVERIFY(preview && preview->IsHtml5Rendering());
        QVERIFY(ChooseSkin(w, m_prompt, "Classic Blue HH"));  // items with icons
        CMenuProperties* menu = w.Document().Menu();
        CFlashMenuItemType0* item = nullptr;
        for (CFlashMenuItem* i = menu->GetRootItem()->m_pFirstChild; i && !item; i = i->m_pNext)
            item = dynamic_cast<CFlashMenuItemType0*>(i);
        QVERIFY2(item, "Classic Blue HH has items with icons");
        QTemporaryDir folder;
        const QString clip = folder.filePath("clip.swf");
        QVERIFY(QFile::copy(LK_STAGE_DIR "/Data/templates-/0000_templates/HorClassic/menu.swf", clip));
        const std::string media = w.Document().ImportMediaFile(clip.toStdString());
        QVERIFY(!media.empty());
        QSignalSpy ruffle(preview, &CPreviewHost::playsInRuffle);
        w.Document().Push(MakeItemValueCommand<std::string>("icon", menu, item, &item->m_strIcon, media, "icon",
                                                           ModifiedFlag::Structure, false));
        QVERIFY(ruffle.wait(60000));
        // The reason comes worded from our texts, not as the page's code.
        QCOMPARE(ruffle.takeFirst().at(0).toString(), QText(EText::PlaysInRuffleForMovieClips));
        QVERIFY(gui::WaitFor([&] { return Evaluate(preview->View()->page(), kPlayedInRuffle).toBool(); }, 30000));
        QVERIFY2(w.PreviewStatus()->text().contains("Ruffle"), qPrintable(w.PreviewStatus()->text()));

        QSignalSpy ready(&w, &CMainWindow::previewReady);
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.Tree()->setFocus();
        QVERIFY(gui::Key(Qt::Key_Z, Qt::ControlModifier));
        QStringList last;
        QVERIFY2(WaitForReady(ready, TopTexts(w), &last), qPrintable("ready with " + last.join(", ")));
        QVERIFY(preview->RuntimeNote().isEmpty());
        QVERIFY(Evaluate(preview->View()->page(), kDrawnInPage).toBool());
        QVERIFY2(!w.PreviewStatus()->text().contains("Ruffle"), qPrintable(w.PreviewStatus()->text()));
    }

    // Where the preview opens: a tool window of the main window, beside the
    // grids and the tree, on the screen; under the window manager a click on
    // the main window leaves it above.
    void staysInViewAndAbove() {
        CMainWindow& w = *m_window;
        CPreviewHost* preview = w.Preview();
        QVERIFY(preview && preview->isVisible());
        QCOMPARE(preview->parentWidget(), static_cast<QWidget*>(&w));
        QVERIFY(preview->windowFlags() & Qt::Tool);
        // The window manager places and frames both windows in its own time:
        // the preview's place is judged once their moves have arrived.
        QRect place;
        QString covered;
        const bool placed = gui::WaitFor([&] {
            place = preview->frameGeometry();
            covered.clear();
            if (!w.screen()->availableGeometry().contains(place)) covered = "off the screen";
            for (QWidget* area : {static_cast<QWidget*>(w.GeneralGrid()), static_cast<QWidget*>(w.ItemGrid()),
                                  static_cast<QWidget*>(w.Tree())})
                if (place.intersects(OnScreen(area))) covered = area->accessibleName();
            return covered.isEmpty();
        });
        if (!placed) {
            auto r = [](const QRect& q) { return QString("%1,%2 %3x%4").arg(q.x()).arg(q.y()).arg(q.width()).arg(q.height()); };
            qWarning() << "main" << r(w.frameGeometry()) << "screen" << r(w.screen()->availableGeometry()) << "general"
                       << r(OnScreen(w.GeneralGrid())) << "item" << r(OnScreen(w.ItemGrid())) << "tree" << r(OnScreen(w.Tree()))
                       << "wanted" << r(w.PreviewPlace(preview->size())) << "pos" << preview->pos();
        }
        QVERIFY2(placed, qPrintable(QString("%1,%2 %3x%4: %5").arg(place.x()).arg(place.y()).arg(place.width())
                                        .arg(place.height()).arg(covered)));

        const QString xdotool = QStandardPaths::findExecutable("xdotool");
        if (xdotool.isEmpty()) QSKIP("xdotool is not installed (scripts/install-deps.sh)");
        // A real click of the window system on the main window's banner.
        const QPoint at = w.mapToGlobal(QPoint(w.width() / 2, w.menuBar()->height() + 40));
        QVERIFY(QProcess::execute(xdotool, {"mousemove", "--sync", QString::number(at.x()), QString::number(at.y()),
                                            "click", "1"}) == 0);
        QVERIFY(gui::WaitFor([&] { return QGuiApplication::focusWindow() == w.windowHandle(); }));
        const QPoint middle = place.center();
        QVERIFY(gui::WaitFor([&] { return QGuiApplication::topLevelAt(middle) == preview->windowHandle(); }, 5000));

        // Moved by the user through the window system, it stays there when the main window changes.
        const QPoint to = place.topLeft() - QPoint(150, 120);
        QVERIFY(QProcess::execute(xdotool, {"windowmove", "--sync", QString::number(preview->winId()),
                                            QString::number(to.x()), QString::number(to.y())}) == 0);
        QVERIFY(gui::WaitFor([&] { return (preview->pos() - place.topLeft()).manhattanLength() > 100; }, 5000));
        const QPoint userPlace = preview->pos();
        const QRect before = w.geometry();
        w.showNormal();
        QVERIFY(gui::WaitFor([&] { return w.geometry() != before; }, 5000));
        w.showMaximized();
        QVERIFY(gui::WaitFor([&] { return w.geometry() == before; }, 5000));
        QCOMPARE(preview->pos(), userPlace);
    }

    // After Import the preview shows the imported menu at once, with no edit in between.
    void importedProjectShowsAtOnce() {
        CMainWindow& w = *m_window;
        QSignalSpy ready(&w, &CMainWindow::previewReady);
        QTemporaryDir folder;
        m_prompt = CScriptedPrompt();
        m_prompt.fileAnswers.push_back(folder.path().toStdString());
        QVERIFY(w.Controller().ExportProject());
        const QStringList exported = TopTexts(w);
        QStringList asked;
        // The program starts on a skin chosen at random: the one chosen here is another.
        QVERIFY(ChooseSkin(w, m_prompt, "Slide Ocean", &asked));
        if (TopTexts(w) == exported) QVERIFY(ChooseSkin(w, m_prompt, "Classic Blue HH", &asked));
        QVERIFY2(TopTexts(w) != exported, qPrintable(QString("still %1 after the skin change; asked: %2")
                                                         .arg(exported.join(", "), asked.join(" | "))));
        QStringList last;
        QVERIFY2(WaitForReady(ready, TopTexts(w), &last), qPrintable("ready with " + last.join(", ")));
        m_prompt = CScriptedPrompt();
        m_prompt.answers.push_back(PromptAnswer::No);
        m_prompt.fileAnswers.push_back(folder.path().toStdString());
        QTest::keyClick(&w, Qt::Key_I, Qt::ControlModifier);
        QCOMPARE(TopTexts(w), exported);
        QVERIFY2(WaitForReady(ready, exported, &last), qPrintable("ready with " + last.join(", ")));
        auto* preview = qobject_cast<CPreviewWindow*>(w.Preview());
        QVERIFY(preview && !preview->IsShowingFallback());
    }

    // A menu larger than the room on the screen scrolls in a window that fits.
    void aLargeMenuScrolls() {
        CMainWindow& w = *m_window;
        QSignalSpy ready(&w, &CMainWindow::previewReady);
        QVERIFY(ChooseSkin(w, m_prompt, "Accordion Soft"));
        QStringList last;
        QVERIFY2(WaitForReady(ready, TopTexts(w), &last), qPrintable("ready with " + last.join(", ")));
        auto* preview = qobject_cast<CPreviewWindow*>(w.Preview());
        QVERIFY(preview);
        const QRect screen = w.screen()->availableGeometry();
        QVERIFY(screen.contains(preview->frameGeometry()));
        const QSize menu(w.Menu()->m_nMovieWidth, w.Menu()->m_nMovieHeight);
        QCOMPARE(preview->View()->size(), menu);
        const QSize room = preview->ScrollArea()->viewport()->size();
        // Whatever part does not fit has a scroll bar to reach it.
        QCOMPARE(preview->ScrollArea()->verticalScrollBar()->isVisible(), menu.height() > room.height());
        QCOMPARE(preview->ScrollArea()->horizontalScrollBar()->isVisible(), menu.width() > room.width());
    }

    void withoutThePlayerTheDetectPageIsShown() {
        CTempInstallation install(false);
        const std::string work = install.Init().WorkFolder();
        std::filesystem::copy_file(LK_STAGE_DIR "/Data/templates-/0000_templates/HorClassic/menu.swf",
                                   work + "menu.swf", std::filesystem::copy_options::overwrite_existing);
        CPreviewWindow preview(QString::fromStdString(install.Folder() + "Data/"), QString::fromStdString(work));
        QSignalSpy fallback(&preview, &CPreviewWindow::fallbackShown);
        preview.show();
        preview.LoadPreview(300, 60);
        QVERIFY(fallback.wait(60000));
        QVERIFY(preview.IsShowingFallback());
        QVERIFY(gui::WaitFor([&] { return preview.View()->url().toString().endsWith("FlashPlayerDetect/detect.html"); },
                             10000));
        QCOMPARE(preview.View()->size(), QSize(300, 60));
    }
};

QTEST_MAIN(PreviewXvfbTest)
#include "PreviewXvfbTest.moc"
