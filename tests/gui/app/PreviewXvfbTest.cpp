// The program under a real display with the web preview: it starts on a
// starter skin whose movie reports ready with the skin's item texts; a rename
// in the tree reaches the next movie; undo brings the old text back. A
// screenshot of the main window is left under the build folder. A separate
// preview over an installation without the web player shows detect.html.
#include "GuiTestSupport.h"
#include "ScriptedPrompt.h"

#include "MainWindow.h"
#include "MenuTreeView.h"
#include "PreviewWindow.h"
#include "SplashScreen.h"
#include "Startup.h"
#include "document/MenuDocument.h"
#include "menu/FlashMenuItem.h"
#include "menutypes/MenuProperties.h"

#include <QAction>
#include <QCheckBox>
#include <QWebEnginePage>
#include <QApplication>
#include <QJsonArray>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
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

}  // namespace

class PreviewXvfbTest : public QObject {
    Q_OBJECT
private slots:
    void startsAndFollowsEditsAndUndo() {
        CTempInstallation install(true);
        install.Init();
        CSplashScreen splash;
        CMainWindow w;
        QSignalSpy ready(&w, &CMainWindow::previewReady);
        SStartupOptions options;
        options.splashMinimumMs = 0;
        QVERIFY(RunStartup(w, splash, options));
        QVERIFY(w.isVisible());
        QVERIFY(!splash.isVisible());
        QVERIFY(w.Document().Menu());
        const QStringList texts = TopTexts(w);
        QVERIFY(!texts.isEmpty());
        QStringList last;
        QVERIFY2(WaitForReady(ready, texts, &last), qPrintable("ready with " + last.join(", ")));
        QVERIFY(w.Preview() && w.Preview()->isVisible());
        QCOMPARE(w.Preview()->pos(), w.GetPreviewPosition());
        auto* preview = qobject_cast<CPreviewWindow*>(w.Preview());
        QVERIFY(preview);
        const QSize menuSize(w.Document().Menu()->m_nMovieWidth, w.Document().Menu()->m_nMovieHeight);
        QCOMPARE(preview->View()->size(), menuSize);
        QVERIFY(!preview->Html5Box()->isChecked());  // Ruffle unless asked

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

        // Rename the first item in the tree, as the user does.
        w.activateWindow();
        w.Tree()->setFocus();
        QVERIFY(w.Tree()->SelectItem(w.Document().Menu()->GetRootItem()->m_pFirstChild));
        w.Tree()->RenameSelected();
        QLineEdit* editor = nullptr;
        QTRY_VERIFY((editor = w.Tree()->findChild<QLineEdit*>()));
        editor->setText("Renamed here");
        QTest::keyClick(editor, Qt::Key_Return);
        QStringList renamed = texts;
        renamed[0] = "Renamed here";
        QTRY_COMPARE(TopTexts(w), renamed);
        QVERIFY2(WaitForReady(ready, renamed, &last), qPrintable("ready with " + last.join(", ")));

        w.UndoAction()->trigger();
        QCOMPARE(TopTexts(w), texts);
        QVERIFY2(WaitForReady(ready, texts, &last), qPrintable("ready with " + last.join(", ")));

        // The page draws the same menu itself, in the same host page.
        const int loads = preview->LoadCount();
        preview->Html5Box()->click();
        QCOMPARE(preview->LoadCount(), loads + 1);
        QVERIFY2(WaitForReady(ready, texts, &last), qPrintable("HTML5 ready with " + last.join(", ")));
        QCOMPARE(preview->View()->size(), menuSize);
        bool drawn = false;
        preview->View()->page()->runJavaScript(
            "!!document.querySelector('#menu [data-larkspire-runtime=html5] a') && !document.querySelector('#menu ruffle-player')",
            [&drawn](const QVariant& v) { drawn = v.toBool(); });
        QTRY_VERIFY_WITH_TIMEOUT(drawn, 10000);

        const QString shot = QStringLiteral(LK_BUILD_DIR) + "/gui-main-window.png";
        QFile::remove(shot);
        const QPixmap picture = w.grab();
        QVERIFY(!picture.isNull());
        QVERIFY(picture.save(shot));
        QVERIFY(QFileInfo(shot).size() > 1000);
        CScriptedPrompt prompt;
        prompt.answers.push_back(PromptAnswer::No);
        QVERIFY(w.close());
    }

    void withoutThePlayerTheDetectPageIsShown() {
        CTempInstallation install(false);
        install.Init();
        std::filesystem::copy_file(LK_STAGE_DIR "/Data/templates-/0000_templates/HorClassic/menu.swf",
                                   AppWorkFolder() + "menu.swf", std::filesystem::copy_options::overwrite_existing);
        CPreviewWindow preview(QString::fromStdString(install.Folder() + "Data/"), QString::fromStdString(AppWorkFolder()));
        QSignalSpy fallback(&preview, &CPreviewWindow::fallbackShown);
        preview.show();
        preview.LoadPreview(300, 60);
        QVERIFY(fallback.wait(60000));
        QVERIFY(preview.IsShowingFallback());
        QTRY_VERIFY_WITH_TIMEOUT(preview.View()->url().toString().endsWith("FlashPlayerDetect/detect.html"), 10000);
        QCOMPARE(preview.View()->size(), QSize(300, 60));
    }
};

QTEST_MAIN(PreviewXvfbTest)
#include "PreviewXvfbTest.moc"
