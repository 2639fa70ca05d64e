// The main window on the offscreen platform, with a recording preview in
// place of the web view: the preview tick, live preview, the close flow, the
// item button rules, the tree's in-place rename with undo, drops, splitters.
#include "GuiTestSupport.h"
#include "RecordingPreview.h"
#include "ScriptedPrompt.h"

#include "MainWindow.h"
#include "SplashScreen.h"
#include "Startup.h"
#include "MenuTreeView.h"
#include "document/MenuDocument.h"
#include "lang/Lang.h"
#include "menu/FlashMenuItem.h"
#include "menutypes/MenuProperties.h"
#include "fonts/CustomFont.h"
#include "PropertyGridWidget.h"

#include <QAction>
#include <QElapsedTimer>
#include <QTimer>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <filesystem>
#include <memory>

namespace {

QString WorkingFile(const char* name) {
    QFile f(QString::fromStdString(AppWorkFolder()) + name);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

int SkinRowOfType(CMainWindow& w, int type) {
    const auto& rows = w.Controller().Presets().SkinRows();
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].preset->GetMenuType() == type) return static_cast<int>(i);
    return -1;
}

// The grid row whose caption is `caption` (phrases are looked up by number).
GridHandle GridRow(CPropertyGridWidget* grid, int phrase) {
    const QString caption = QString::fromStdString(GetPhrase(phrase));
    for (QTreeWidgetItemIterator it(grid->Tree()); *it; ++it)
        if ((*it)->data(0, Qt::AccessibleTextRole).toString() == caption)
            return static_cast<GridHandle>((*it)->data(0, Qt::UserRole).value<void*>());
    return nullptr;
}

CFlashMenuItem* FirstTopItem(CMainWindow& w) { return w.Document().Menu()->GetRootItem()->m_pFirstChild; }

CFlashMenuItem* FirstSecondLevelItem(CMainWindow& w) {
    for (CFlashMenuItem* top = FirstTopItem(w); top; top = top->m_pNext)
        if (top->m_pFirstChild) return top->m_pFirstChild;
    return nullptr;
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
    std::unique_ptr<CTempInstallation> m_install;
    std::unique_ptr<CMainWindow> m_window;
    CRecordingPreview* m_preview = nullptr;
    // Records every message the window shows (a modal box would stop the test).
    std::unique_ptr<CScriptedPrompt> m_messages;

    // A window on the given skin type (1 when there is a choice), shown.
    CMainWindow& Open(int type = 1) {
        m_messages.reset();
        m_window.reset();
        std::filesystem::remove(m_install->OptionsFile());
        m_install->Init();
        m_window = std::make_unique<CMainWindow>();
        m_messages = std::make_unique<CScriptedPrompt>();
        m_window->SetPreviewFactory([this] { return m_preview = new CRecordingPreview; });
        m_window->LoadPresets([](const std::string&) {});
        m_window->show();
        m_window->FirstShow(std::nullopt);
        const int row = SkinRowOfType(*m_window, type);
        if (row >= 0) m_window->Controller().SelectSkin(row);
        return *m_window;
    }
    // Waits for the next tick of the preview timer.
    bool NextTick() { return QSignalSpy(m_window.get(), &CMainWindow::ticked).wait(2000); }

private slots:
    void initTestCase() { m_install = std::make_unique<CTempInstallation>(); }
    void cleanup() {
        // Nothing the tests do is worth a message box.
        if (m_messages)
            for (const auto& m : m_messages->messages)
                if (m.buttons == PromptButtons::Ok) QFAIL(("unexpected message: " + m.text).c_str());
        m_messages.reset();
        m_window.reset();
    }

    // A burst of edits after a quiet period: the first edit is written at once
    // (it does not wait for the tick), the rest of the burst once at the tick.
    void burstOfEditsIsOneLeadingAndOneTrailingWrite() {
        CMainWindow& w = Open();
        QVERIFY(NextTick());
        QCOMPARE(w.ReloadCount(), 1);  // the skin of the first showing
        QVERIFY(m_preview);
        QCOMPARE(m_preview->lastSize, QSize(w.Document().Menu()->m_nMovieWidth, w.Document().Menu()->m_nMovieHeight));
        CFlashMenuItem* item = FirstTopItem(w);
        // Two edits 100 ms apart right after a tick; a loaded machine may let a
        // tick slip in between, which then starts the round again.
        bool clean = false;
        for (int attempt = 0; attempt < 3 && !clean; ++attempt) {
            QVERIFY(NextTick());
            QVERIFY(NextTick());  // the last write is more than a period ago
            const int writes = w.WriteCount(), reloads = w.ReloadCount();
            QSignalSpy ticks(&w, &CMainWindow::ticked);
            w.RenameItem(item, "Burst one");
            QCOMPARE(w.WriteCount(), writes);  // never inside the edit itself
            QTest::qWait(100);
            w.RenameItem(item, "Burst two");
            if (!ticks.isEmpty()) continue;
            QCOMPARE(w.WriteCount(), writes + 1);  // the leading write, before any tick
            QCOMPARE(w.ReloadCount(), reloads + 1);
            QVERIFY(w.IsPreviewPending());
            QVERIFY(ticks.wait(2000));
            QCOMPARE(w.WriteCount(), writes + 2);  // the rest of the burst, once
            QCOMPARE(w.ReloadCount(), reloads + 2);
            QVERIFY(WorkingFile("open_menu_data.xml").contains("Burst two"));
            QVERIFY(NextTick());
            QCOMPARE(w.WriteCount(), writes + 2);  // and nothing more on the tick after
            clean = true;
        }
        QVERIFY2(clean, "a tick fell between the two edits three times");
    }

    void customFontIsOneUndoStep() {
        CMainWindow& w = Open(1);
        const std::string original = *MenuFontNameField(w.Menu());
        QTemporaryDir dir;
        const std::string notAFont = dir.path().toStdString() + "/broken.ttf";
        QFile bad(QString::fromStdString(notAFont));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("this is no TrueType font");
        bad.close();
        // Choosing the custom font option asks for a file at once: refuse it.
        m_messages->fileAnswers.push_back(notAFont);
        GridHandle options = GridRow(w.GeneralGrid(), 472);
        QVERIFY(options);
        w.GeneralGrid()->CommitText(options, GetPhrase(474));
        QCOMPARE(m_messages->fileRequests.size(), size_t(1));
        QCOMPARE(m_messages->messages.size(), size_t(1));
        QVERIFY2(m_messages->messages[0].text.find("broken.ttf") != std::string::npos, m_messages->messages[0].text.c_str());
        QCOMPARE(*MenuFontNameField(w.Menu()), original);
        m_messages->messages.clear();

        // The button converts a real font; the name change undoes in one step.
        const std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
        if (!std::filesystem::exists(font)) QSKIP("DejaVu Serif is not installed");
        m_messages->fileAnswers.push_back(font);
        GridHandle button = GridRow(w.GeneralGrid(), 474);
        QVERIFY(button && w.GeneralGrid()->IsEnabled(button));
        w.GeneralGrid()->PressButton(button);
        QVERIFY2(m_messages->messages.empty(), m_messages->messages.empty() ? "" : m_messages->messages[0].text.c_str());
        QCOMPARE(*MenuFontNameField(w.Menu()), std::string("External custom_font.swf"));
        QVERIFY(std::filesystem::exists(w.Document().WorkFolder() + "menu_data/custom_font.swf"));
        w.Undo();
        QCOMPARE(*MenuFontNameField(w.Menu()), original);
        w.Redo();
        QCOMPARE(*MenuFontNameField(w.Menu()), std::string("External custom_font.swf"));
    }

    void livePreviewOffThenOn() {
        CMainWindow& w = Open();
        QVERIFY(NextTick());
        w.LivePreviewBox()->click();  // off
        QVERIFY(!g_bLivePreview);
        const int writes = w.WriteCount(), reloads = w.ReloadCount();
        w.RenameItem(FirstTopItem(w), "While off");
        QVERIFY(NextTick());
        QVERIFY(NextTick());
        QCOMPARE(w.WriteCount(), writes);
        QCOMPARE(w.ReloadCount(), reloads);
        QVERIFY(!w.IsPreviewPending());
        QVERIFY(!WorkingFile("open_menu_data.xml").contains("While off"));
        w.LivePreviewBox()->click();  // on again: the preview catches up at the next tick
        QVERIFY(g_bLivePreview);
        QVERIFY(NextTick());
        QCOMPARE(w.ReloadCount(), reloads + 1);
        QVERIFY(WorkingFile("open_menu_data.xml").contains("While off"));
    }

    void closedPreviewReopensAtThePreviewPosition() {
        CMainWindow& w = Open();
        QVERIFY(NextTick());
        CRecordingPreview* first = m_preview;
        first->close();
        w.RenameItem(FirstTopItem(w), "After close");
        QVERIFY(NextTick());
        QVERIFY(m_preview != first);
        QCOMPARE(m_preview->pos(), w.GetPreviewPosition());
        QVERIFY(m_preview->isVisible());
    }

    void closeFlow_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("saves");
        QTest::newRow("cancel") << int(PromptAnswer::Cancel) << false << false;
        QTest::newRow("no") << int(PromptAnswer::No) << true << false;
        QTest::newRow("yes") << int(PromptAnswer::Yes) << true << true;
    }
    void closeFlow() {
        QFETCH(int, answer);
        QFETCH(bool, closes);
        QFETCH(bool, saves);
        CMainWindow& w = Open();
        w.RenameItem(FirstTopItem(w), "Changed");
        QVERIFY(w.Document().IsModified());
        QTemporaryDir out;
        const std::string project = out.path().toStdString() + "/closing.lkp";
        CScriptedPrompt prompt;
        prompt.answers.push_back(static_cast<PromptAnswer>(answer));
        prompt.fileAnswers.push_back(project);
        QCOMPARE(w.close(), closes);
        QCOMPARE(w.isVisible(), !closes);
        QCOMPARE(prompt.messages.size(), size_t(1));  // the save question, asked once
        QCOMPARE(std::filesystem::exists(m_install->OptionsFile()), closes);
        QCOMPARE(std::filesystem::exists(project), saves);
    }

    void unmodifiedProjectClosesWithoutAsking() {
        CMainWindow& w = Open();
        CScriptedPrompt prompt;  // any question would throw
        QVERIFY(w.close());
        QVERIFY(prompt.messages.empty());
    }

    void escapeNeverClosesTheWindow() {
        CMainWindow& w = Open();
        QTest::keyClick(&w, Qt::Key_Escape);
        QTest::keyClick(w.Tree(), Qt::Key_Escape);
        QVERIFY(w.isVisible());
    }

    void addSubmenuFollowsTheMenuType_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("onSecondLevel");
        QTest::newRow("horizontal classic") << 1 << true;
        QTest::newRow("Mac slider") << 3 << false;
        QTest::newRow("accordion") << 4 << false;
    }
    void addSubmenuFollowsTheMenuType() {
        QFETCH(int, type);
        QFETCH(bool, onSecondLevel);
        CMainWindow& w = Open(type);
        QCOMPARE(w.Document().Menu()->GetMenuType(), type);
        CFlashMenuItem* second = FirstSecondLevelItem(w);
        QVERIFY2(second, "the starter skin has a second level");
        QVERIFY(w.Tree()->SelectItem(second));
        w.OnMenuItemSelected(second);
        QCOMPARE(w.ItemButton(1)->isEnabled(), onSecondLevel);
        const int children = second->GetChildCount();
        w.ItemButton(1)->click();
        QCOMPARE(second->GetChildCount(), onSecondLevel ? children + 1 : children);
        QVERIFY(w.Tree()->SelectItem(FirstTopItem(w)));
        w.OnMenuItemSelected(FirstTopItem(w));
        QVERIFY(w.ItemButton(1)->isEnabled());
    }

    void renameInPlaceAndUndo() {
        CMainWindow& w = Open();
        CFlashMenuItem* item = FirstTopItem(w);
        const QString before = CMenuTreeView::LabelOf(item);
        QVERIFY(w.Tree()->SelectItem(item));
        w.Tree()->setFocus();
        // Escape drops the typed text.
        w.Tree()->RenameSelected();
        QLineEdit* editor = nullptr;
        QTRY_VERIFY((editor = w.Tree()->findChild<QLineEdit*>()));
        editor->setText("Dropped");
        QTest::keyClick(editor, Qt::Key_Escape);
        QTRY_VERIFY(!w.Tree()->findChild<QLineEdit*>());
        QCOMPARE(CMenuTreeView::LabelOf(item), before);
        QVERIFY(!w.UndoAction()->isEnabled());
        // Enter applies it as one undoable step named after the command.
        w.Tree()->RenameSelected();
        QTRY_VERIFY((editor = w.Tree()->findChild<QLineEdit*>()));
        editor->setText("Renamed");
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(CMenuTreeView::LabelOf(item), QString("Renamed"));
        QCOMPARE(w.Tree()->GetSelectedItem(), item);
        QVERIFY(w.IsPreviewPending());
        QVERIFY(w.isWindowModified());
        QVERIFY(w.UndoAction()->isEnabled());
        QVERIFY2(w.UndoAction()->text().startsWith("Undo ") && w.UndoAction()->text().size() > 5,
                 qPrintable(w.UndoAction()->text()));
        w.UndoAction()->trigger();
        QCOMPARE(CMenuTreeView::LabelOf(FirstTopItem(w)), before);
        QCOMPARE(w.Tree()->model()->index(0, 0).data().toString(), before);
        QVERIFY(w.RedoAction()->isEnabled());
        w.RedoAction()->trigger();
        QCOMPARE(w.Tree()->model()->index(0, 0).data().toString(), QString("Renamed"));
    }

    void droppedFiles() {
        CMainWindow& w = Open();
        QTemporaryDir dir;
        const std::string project = dir.path().toStdString() + "/dropped.lkp";
        {
            CScriptedPrompt prompt;
            prompt.fileAnswers.push_back(project);
            QVERIFY(w.Controller().SaveProject(true));
        }
        w.RenameItem(FirstTopItem(w), "Unsaved edit");
        CMenuProperties* before = w.Document().Menu();
        // A non-project file beside a project of the same name is not opened.
        QFile other(dir.path() + "/dropped.txt");
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("notes");
        other.close();
        CScriptedPrompt prompt;  // no question may be asked
        QVERIFY(!w.OpenDroppedFiles({other.fileName()}));
        QVERIFY(!w.OpenDroppedFiles({dir.path()}));
        QCOMPARE(w.Document().Menu(), before);
        QCOMPARE(CMenuTreeView::LabelOf(FirstTopItem(w)), QString("Unsaved edit"));
        QVERIFY(prompt.messages.empty());
        // The project opens without the save question.
        QVERIFY(w.OpenDroppedFiles({QString::fromStdString(project)}));
        QVERIFY(prompt.messages.empty());
        QVERIFY(CMenuTreeView::LabelOf(FirstTopItem(w)) != QString("Unsaved edit"));
        QVERIFY(w.windowTitle().startsWith("dropped"));
    }

    void areasFollowTheLayoutAndTheSplitters() {
        CMainWindow& w = Open();
        w.resize(1100, 800);
        QCoreApplication::processEvents();
        SMainLayout l = w.Layout();
        QCOMPARE(w.Area(1)->geometry(), QRect(l.menuTree.left, l.menuTree.top, l.menuTree.Width(), l.menuTree.Height()));
        QCOMPARE(w.Area(1)->title(), QString::fromStdString(GetPhrase(203)));
        // Drag the gap left of the tree to the far left: the column stops at 23 %.
        QWidget* area = w.centralWidget();
        const QPoint gap(l.menuTree.left - 1, (l.menuTree.top + l.menuTree.bottom) / 2);
        QTest::mousePress(area, Qt::LeftButton, {}, gap);
        QMouseEvent move(QEvent::MouseMove, QPointF(5, gap.y()), area->mapToGlobal(QPointF(5, gap.y())),
                         Qt::NoButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(area, &move);
        QTest::mouseRelease(area, Qt::LeftButton, {}, QPoint(5, gap.y()));
        QCOMPARE(w.Ratios().leftColumn, 0.23);
        l = w.Layout();
        QCOMPARE(w.Area(1)->geometry().left(), l.menuTree.left);
        QCOMPARE(l.menuTree.left, static_cast<int>(area->width() * 0.23));
    }

    void startupKeepsTheSplashWithoutFreezing() {
        m_install->Init();
        CSplashScreen splash;
        CMainWindow w;
        w.SetPreviewFactory([] { return new CRecordingPreview; });
        CScriptedPrompt prompt;
        QStringList statuses;
        QTimer watch;
        int turns = 0;
        bool readyUnderSplash = false;
        connect(&watch, &QTimer::timeout, [&] {
            ++turns;
            readyUnderSplash |= splash.isVisible() && w.isVisible() && w.Document().Menu();
            if (statuses.isEmpty() || statuses.last() != splash.Status()) statuses << splash.Status();
        });
        watch.start(20);
        SStartupOptions options;
        options.splashMinimumMs = 900;
        // The minimum counts from the program's start, not from the splash.
        options.programStart = std::chrono::steady_clock::now() - std::chrono::milliseconds(300);
        QVERIFY(RunStartup(w, splash, options));
        QVERIFY(std::chrono::steady_clock::now() - options.programStart >= std::chrono::milliseconds(900));
        // The window got its project while the splash still showed; the splash closed once it was ready.
        QVERIFY(readyUnderSplash);
        QVERIFY(!splash.isVisible());
        QVERIFY(w.isVisible());
        QVERIFY(w.Document().Menu());
        // The event loop kept turning while the splash waited (the watch saw the ready window under it).
        QVERIFY2(turns >= 1, qPrintable(QString::number(turns)));
        QVERIFY2(statuses.join("|").contains("skins and"), qPrintable(statuses.join("|")));
        QVERIFY(prompt.messages.empty());
    }

    void noSkinsMeansABrokenInstallation() {
        CTempInstallation broken;
        for (const auto& e : std::filesystem::directory_iterator(broken.Folder() + "Data/templates-"))
            if (e.path().filename() != "0000_templates") std::filesystem::remove_all(e.path());
        broken.Init();
        CSplashScreen splash;
        CMainWindow w;
        CScriptedPrompt prompt;
        SStartupOptions options;
        options.splashMinimumMs = 0;
        QVERIFY(!RunStartup(w, splash, options));
        QVERIFY(!w.isVisible());
        QVERIFY(!w.Document().Menu());
        QVERIFY(!std::filesystem::exists(broken.OptionsFile()));
    }

    void everyControlHasAnAccessibleName() {
        CMainWindow& w = Open();
        for (QWidget* child : w.findChildren<QWidget*>()) {
            const bool control = qobject_cast<QAbstractButton*>(child) || qobject_cast<QAbstractItemView*>(child) ||
                                 qobject_cast<QGroupBox*>(child);
            if (control && child->isVisibleTo(&w) && !child->inherits("QHeaderView"))
                QVERIFY2(!child->accessibleName().isEmpty(), child->metaObject()->className());
        }
    }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
