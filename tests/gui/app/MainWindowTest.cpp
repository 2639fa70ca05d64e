// The main window on a display with a window manager, with a recording preview in
// place of the web view: how it wires the preview schedule, live preview, the
// close flow, the item button rules, the tree's in-place rename with undo,
// drops, splitters, F6 between the areas, mnemonics, what the status bar
// reports, help without a browser. Edits it needs only as a starting point
// are made in the document; what is under test is done with keys and clicks.
#include "GuiInput.h"
#include "QtText.h"
#include "GuiTestSupport.h"
#include "RecordingPreview.h"
#include "ScriptedPrompt.h"

#include "AreaBox.h"
#include "MainWindow.h"
#include "Mnemonics.h"
#include "SplashScreen.h"
#include "StatusReport.h"
#include "Startup.h"
#include "MenuTreeModel.h"
#include "MenuTreeView.h"
#include "document/MenuDocument.h"
#include "document/PreviewScheduler.h"
#include "document/commands/ItemCommands.h"
#include "lang/Lang.h"
#include "menu/FlashMenuItem.h"
#include "menu/FlashMenuItemAccordion.h"
#include "menu/FlashMenuItemType0.h"
#include "dialogs/TextEditDlg.h"
#include "menutypes/MenuProperties.h"
#include "panels/FieldEdit.h"
#include "fonts/CustomFont.h"
#include "PropertyGridWidget.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <filesystem>
#include <memory>

namespace {

QString WorkingFile(const CProgramSettings& settings, const char* name) {
    QFile f(QString::fromStdString(settings.WorkFolder()) + name);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

int SkinRowOfType(CMainWindow& w, int type) {
    const auto& rows = w.Controller().Presets().SkinRows();
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].preset->GetMenuType() == type) return static_cast<int>(i);
    return -1;
}

CFlashMenuItem* FirstTopItem(CMainWindow& w) { return w.Document().Menu()->GetRootItem()->m_pFirstChild; }

CFlashMenuItem* FirstSecondLevelItem(CMainWindow& w) {
    for (CFlashMenuItem* top = FirstTopItem(w); top; top = top->m_pNext)
        if (top->m_pFirstChild) return top->m_pFirstChild;
    return nullptr;
}

// A change made in the document, where a test only needs a changed project.
void Rename(CMainWindow& w, CFlashMenuItem* item, const char* text) {
    w.Document().Push(MakeRenameItemCommand(w.Menu(), item, text));
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
    std::unique_ptr<CTempInstallation> m_install;
    std::unique_ptr<CMainWindow> m_window;
    CRecordingPreview* m_preview = nullptr;
    // The window's prompt: records every message the window shows (a modal box
    // would stop the test) and answers its questions.
    std::unique_ptr<CScriptedPrompt> m_messages;

    // The window's prompt with nothing recorded or queued, for a test that
    // looks at its own questions.
    CScriptedPrompt& FreshPrompt() {
        *m_messages = CScriptedPrompt();
        return *m_messages;
    }

    // A window on the given skin type (1 when there is a choice), shown and active.
    CMainWindow& Open(int type = 1) {
        m_window.reset();
        m_messages.reset();
        std::filesystem::remove(m_install->OptionsFile());
        std::filesystem::remove(m_install->Folder() + "recent_projects.txt");
        m_messages = std::make_unique<CScriptedPrompt>();
        m_window = std::make_unique<CMainWindow>(m_install->Init(), *m_messages);
        m_window->SetPreviewFactory([this] { return m_preview = new CRecordingPreview; });
        m_window->LoadPresets([](const std::string&) {});
        m_window->show();
        m_window->FirstShow(std::nullopt);
        const int row = SkinRowOfType(*m_window, type);
        if (row >= 0) m_window->Controller().SelectSkin(row);
        m_window->activateWindow();
        if (!QTest::qWaitForWindowActive(m_window.get())) qWarning("the main window never became active");
        return *m_window;
    }
    // Waits for the next tick of the preview timer.
    bool NextTick() { return QSignalSpy(m_window.get(), &CMainWindow::ticked).wait(5000); }
    // Waits until a tick has passed with nothing to write: the next edit is a leading one.
    bool Quiet() { return NextTick() && NextTick(); }

private slots:
    void initTestCase() { m_install = std::make_unique<CTempInstallation>(); }
    void cleanup() {
        // Nothing the tests do is worth a message box.
        if (m_messages)
            for (const auto& m : m_messages->messages)
                if (m.buttons == PromptButtons::Ok) QFAIL(("unexpected message: " + m.text).c_str());
        m_window.reset();
        m_messages.reset();
    }

    // The window hands its turns and ticks to the schedule: a single edit after
    // a quiet period is written once, on the next turn, and shown.
    void anEditIsWrittenOnceAndShown() {
        CMainWindow& w = Open();
        QVERIFY(Quiet());
        QCOMPARE(w.ReloadCount(), 1);  // the skin of the first showing
        QVERIFY(m_preview);
        QCOMPARE(m_preview->lastSize, QSize(w.Document().Menu()->m_nMovieWidth, w.Document().Menu()->m_nMovieHeight));
        const int writes = w.WriteCount(), reloads = w.ReloadCount();
        const int leading = w.Scheduler().LeadingWrites(), ticked = w.Scheduler().TickWrites();
        QSignalSpy written(&w, &CMainWindow::previewWritten);
        Rename(w, FirstTopItem(w), "Written once");
        QCOMPARE(w.WriteCount(), writes);  // never inside the edit itself
        QVERIFY(written.wait(5000));
        QCOMPARE(w.Scheduler().LeadingWrites(), leading + 1);
        QCOMPARE(w.Scheduler().TickWrites(), ticked);
        QVERIFY(WorkingFile(w.Settings(), "open_menu_data.xml").contains("Written once"));
        QVERIFY(Quiet());
        QCOMPARE(w.WriteCount(), writes + 1);
        QCOMPARE(w.ReloadCount(), reloads + 1);
    }

    void livePreviewOffThenOn() {
        CMainWindow& w = Open();
        QVERIFY(Quiet());
        QVERIFY(gui::Click(w.LivePreviewBox()));  // off
        QVERIFY(!w.Settings().m_bLivePreview);
        const int writes = w.WriteCount(), reloads = w.ReloadCount();
        Rename(w, FirstTopItem(w), "While off");
        QVERIFY(Quiet());
        QCOMPARE(w.WriteCount(), writes);
        QCOMPARE(w.ReloadCount(), reloads);
        QVERIFY(!w.IsPreviewPending());
        QVERIFY(!WorkingFile(w.Settings(), "open_menu_data.xml").contains("While off"));
        QSignalSpy written(&w, &CMainWindow::previewWritten);
        QVERIFY(gui::Click(w.LivePreviewBox()));  // on again: the preview catches up
        QVERIFY(w.Settings().m_bLivePreview);
        QVERIFY(written.wait(5000));
        QCOMPARE(w.ReloadCount(), reloads + 1);
        QVERIFY(WorkingFile(w.Settings(), "open_menu_data.xml").contains("While off"));
    }

    void closedPreviewReopensAtItsPlace() {
        CMainWindow& w = Open();
        QVERIFY(Quiet());
        CRecordingPreview* first = m_preview;
        first->close();
        QSignalSpy written(&w, &CMainWindow::previewWritten);
        Rename(w, FirstTopItem(w), "After close");
        QVERIFY(written.wait(5000));
        QVERIFY(m_preview != first);
        const CMenuProperties* menu = w.Menu();
        QCOMPARE(m_preview->geometry().topLeft(), w.PreviewClientPlace(QSize(menu->m_nMovieWidth, menu->m_nMovieHeight)));
        QVERIFY(m_preview->isVisible());
        // A tool window of the main window: the window manager keeps it above.
        QCOMPARE(m_preview->parentWidget(), static_cast<QWidget*>(&w));
        QVERIFY(m_preview->windowFlags() & Qt::Tool);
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
        Rename(w, FirstTopItem(w), "Changed");
        QVERIFY(w.Document().IsModified());
        QTemporaryDir out;
        const std::string project = out.path().toStdString() + "/closing.lkp";
        CScriptedPrompt& prompt = FreshPrompt();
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
        CScriptedPrompt& prompt = FreshPrompt();  // any question would throw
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
        QModelIndex entry = w.Tree()->Model()->IndexOf(second);
        w.Tree()->scrollTo(entry);  // opens its branch, as a user would
        QVERIFY(gui::Click(w.Tree()->viewport(), w.Tree()->visualRect(entry).center()));
        QCOMPARE(w.Tree()->GetSelectedItem(), second);
        QCOMPARE(w.ItemButton(1)->isEnabled(), onSecondLevel);
        const int children = second->GetChildCount();
        gui::Click(w.ItemButton(1));
        QCOMPARE(second->GetChildCount(), onSecondLevel ? children + 1 : children);
        entry = w.Tree()->Model()->IndexOf(FirstTopItem(w));
        QVERIFY(gui::Click(w.Tree()->viewport(), w.Tree()->visualRect(entry).center()));
        QVERIFY(w.ItemButton(1)->isEnabled());
    }

    void renameInPlaceAndUndo() {
        CMainWindow& w = Open();
        CFlashMenuItem* item = FirstTopItem(w);
        const QString before = CMenuTreeView::LabelOf(item);
        QVERIFY(w.Tree()->SelectItem(item));
        w.Tree()->setFocus();
        // Escape drops the typed text.
        QVERIFY(gui::Key(Qt::Key_F2));
        QLineEdit* editor = nullptr;
        QVERIFY(gui::WaitFor([&] { return (editor = w.Tree()->findChild<QLineEdit*>()) && editor->hasFocus(); }));
        QVERIFY(gui::Type("Dropped"));
        QVERIFY(gui::Key(Qt::Key_Escape));
        QVERIFY(gui::WaitFor([&] { return !w.Tree()->findChild<QLineEdit*>(); }));
        QCOMPARE(CMenuTreeView::LabelOf(item), before);
        QVERIFY(!w.UndoAction()->isEnabled());
        // Enter applies it as one undoable step named after the command.
        const int requests = w.Scheduler().Requests();
        QVERIFY(gui::Key(Qt::Key_Return));
        QVERIFY(gui::WaitFor([&] { return (editor = w.Tree()->findChild<QLineEdit*>()) && editor->hasFocus(); }));
        QVERIFY(gui::Key(Qt::Key_A, Qt::ControlModifier));
        QVERIFY(gui::Type("Renamed"));
        QVERIFY(gui::Key(Qt::Key_Return));
        QVERIFY(gui::WaitFor([&] { return CMenuTreeView::LabelOf(item) == QString("Renamed"); }));
        QCOMPARE(w.Tree()->GetSelectedItem(), item);
        QCOMPARE(w.Scheduler().Requests(), requests + 1);  // the preview was told, once
        QVERIFY(w.isWindowModified());
        QVERIFY(w.UndoAction()->isEnabled());
        QVERIFY2(w.UndoAction()->text().startsWith("&Undo ") && w.UndoAction()->text().size() > 6,
                 qPrintable(w.UndoAction()->text()));
        QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(CMenuTreeView::LabelOf(FirstTopItem(w)), before);
        QCOMPARE(w.Tree()->model()->index(0, 0).data().toString(), before);
        QVERIFY(w.RedoAction()->isEnabled());
        QTest::keyClick(&w, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(w.Tree()->model()->index(0, 0).data().toString(), QString("Renamed"));
    }

    void droppedFiles() {
        CMainWindow& w = Open();
        QTemporaryDir dir;
        const std::string project = dir.path().toStdString() + "/dropped.lkp";
        FreshPrompt().fileAnswers.push_back(project);
        QVERIFY(w.Controller().SaveProject(true));
        Rename(w, FirstTopItem(w), "Unsaved edit");
        CMenuProperties* before = w.Document().Menu();
        QFile other(dir.path() + "/dropped.txt");
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("notes");
        other.close();
        // What the window system sends when files are dropped on the window.
        auto drop = [&w](const QString& path) {
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(path)});
            const QPoint at = w.rect().center();
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
            QCoreApplication::sendEvent(&w, &enter);
            QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, {});
            QCoreApplication::sendEvent(&w, &dropped);
            return dropped.isAccepted();
        };
        CScriptedPrompt& prompt = FreshPrompt();  // no question may be asked
        // A non-project file beside a project of the same name is not opened; nor is a folder.
        QVERIFY(!drop(other.fileName()));
        QVERIFY(!drop(dir.path()));
        QCOMPARE(w.Document().Menu(), before);
        QCOMPARE(CMenuTreeView::LabelOf(FirstTopItem(w)), QString("Unsaved edit"));
        QVERIFY(prompt.messages.empty());
        // The project opens without the save question.
        QVERIFY(drop(QString::fromStdString(project)));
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
        QVERIFY(w.Area(1)->title().remove('&') == QString::fromStdString(GetPhrase(203)));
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

    // F6 and Shift+F6 go round the five areas in the layout's order, and only
    // the area with the focus shows the mark.
    void f6MovesBetweenTheAreas() {
        CMainWindow& w = Open();
        const QList<QWidget*> areas = w.FocusAreas();
        QCOMPARE(areas.size(), 5);
        for (int round = 0; round < 6; ++round) {
            QTest::keyClick(&w, Qt::Key_F6);
            QWidget* expected = areas[round % 5];
            QVERIFY2(gui::Focus() == expected, qPrintable(QString("step %1").arg(round)));
            int marked = 0;
            for (int i = 0; i < 5; ++i) marked += w.Area(i)->HasFocusInside() ? 1 : 0;
            QCOMPARE(marked, 1);
        }
        QTest::keyClick(&w, Qt::Key_F6, Qt::ShiftModifier);
        QCOMPARE(gui::Focus(), areas[4]);
        // Tab goes on in the order of the layout: the tree, then the item grid.
        areas[2]->setFocus();
        QTest::keyClick(gui::Focus(), Qt::Key_Tab);
        QCOMPARE(gui::Focus(), areas[3]);
    }

    // Export, import and a settings reset say what they did in the status bar.
    void commandsReportWhatTheyDid() {
        CMainWindow& w = Open();
        QTemporaryDir out;
        const QString folder = out.path() + "/exported";
        QVERIFY(QDir().mkpath(folder));
        m_messages->fileAnswers.push_back(folder.toStdString());
        QTest::keyClick(&w, Qt::Key_E, Qt::ControlModifier);
        QVERIFY2(w.Report()->Text().contains(folder), qPrintable(w.Report()->Text()));
        QVERIFY(w.Report()->ActionButton()->isVisible());
        QVERIFY(QFileInfo::exists(folder + "/menu_data.xml"));

        m_messages->fileAnswers.push_back(folder.toStdString());
        QTest::keyClick(&w, Qt::Key_I, Qt::ControlModifier);
        QVERIFY2(w.Report()->Text().contains(folder), qPrintable(w.Report()->Text()));

        // A folder without a menu: a message naming the folder and what it lacks.
        const QString empty = out.path() + "/empty";
        QVERIFY(QDir().mkpath(empty));
        CScriptedPrompt& failing = FreshPrompt();
        failing.fileAnswers.push_back(empty.toStdString());
        QTest::keyClick(&w, Qt::Key_I, Qt::ControlModifier);
        QCOMPARE(failing.messages.size(), size_t(1));
        QVERIFY(QString::fromStdString(failing.messages[0].text).contains(empty));
        QVERIFY(QString::fromStdString(failing.messages[0].text).contains("menu.swf"));
        failing.messages.clear();  // the one message expected

        // Tools, Reset program settings, by the menus' letters.
        QVERIFY(w.Settings().Save());
        QVERIFY(std::filesystem::exists(m_install->OptionsFile()));
        QAction* tools = w.menuBar()->actions().at(2);
        QAction* reset = tools->menu()->actions().last();
        gui::Letter(MnemonicOf(tools->text()), Qt::AltModifier);
        QVERIFY(gui::WaitFor([&] { return tools->menu()->isVisible(); }));
        gui::Letter(MnemonicOf(reset->text()));
        QVERIFY(gui::WaitFor([&] { return w.Report()->Text().contains("options.dat"); }));
        QVERIFY(!std::filesystem::exists(m_install->OptionsFile()));
    }

    // A button row's question goes to the window's prompt: clicks on a colour
    // row's "..." button and on the item's icon button; a cancelled question
    // changes nothing, an answer is one undo step.
    void buttonRowsAskThroughTheWindowsPrompt() {
        CMainWindow& w = Open();
        CScriptedPrompt& prompt = *m_messages;
        auto buttonOf = [](CPropertyGridWidget* grid, GridHandle row, auto* kind) {
            using Button = std::remove_pointer_t<decltype(kind)>;
            Button* button = nullptr;
            if (!gui::Reveal(grid, row) || !gui::ClickValue(grid, row)) return button;
            gui::WaitFor([&] {
                button = grid->CurrentEditor() ? grid->CurrentEditor()->findChild<Button*>() : nullptr;
                return button && button->isVisible();
            });
            return button;
        };

        CPropertyGridWidget* general = w.GeneralGrid();
        GridHandle colour = general->FindByCaption(QPhrase(347), {QPhrase(19), QPhrase(231)});
        QVERIFY(colour);
        const std::string shown = general->ValueText(colour);
        prompt.colourAnswers.push_back(std::nullopt);
        QVERIFY(gui::Click(buttonOf(general, colour, static_cast<QToolButton*>(nullptr))));
        QVERIFY(gui::WaitFor([&] { return prompt.colourAnswers.empty(); }));
        QCOMPARE(general->ValueText(colour), shown);
        QVERIFY(!w.UndoAction()->isEnabled());
        prompt.colourAnswers.push_back(0x003CAB12u);
        QVERIFY(gui::Click(buttonOf(general, colour, static_cast<QToolButton*>(nullptr))));
        QVERIFY(gui::WaitFor([&] { return general->ValueText(colour) == "#12AB3C"; }));
        QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(general->ValueText(colour), shown);

        auto* item = dynamic_cast<CFlashMenuItemType0*>(w.Tree()->GetSelectedItem());
        QVERIFY(item);
        CPropertyGridWidget* grid = w.ItemGrid();
        GridHandle icon = grid->FindByCaption(QPhrase(114), {QPhrase(19)});
        QVERIFY(icon);
        if (!item->m_strIcon.empty()) {  // the button first deletes the icon, asking nothing
            QVERIFY(gui::Click(buttonOf(grid, icon, static_cast<QPushButton*>(nullptr))));
            QVERIFY(gui::WaitFor([&] { return item->m_strIcon.empty(); }));
            QVERIFY(prompt.fileRequests.empty());
        }
        QTemporaryDir pictures;
        const std::string star = pictures.path().toStdString() + "/star.png";
        QFile(QString::fromStdString(star)).open(QIODevice::WriteOnly);
        prompt.fileAnswers.push_back(star);
        QVERIFY(gui::Click(buttonOf(grid, icon, static_cast<QPushButton*>(nullptr))));
        QVERIFY(gui::WaitFor([&] { return item->m_strIcon == "menu_data/star.png"; }));
        QCOMPARE(prompt.fileRequests.size(), size_t(1));
        QCOMPARE(prompt.fileRequests[0].filters.front().second, std::string("*.gif;*.png;*.jpg;*.jpeg"));
        QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(item->m_strIcon, std::string());
    }

    // The HTML text editor behind an accordion item's "Edit" button puts its text
    // into the menu with Apply, as one undo step; Cancel afterwards keeps it.
    void htmlTextEditorAppliesAndCancelKeeps() {
        CMainWindow& w = Open(4);
        auto* item = dynamic_cast<CFlashMenuItemAccordion*>(FirstTopItem(w));
        QVERIFY(item);
        const std::string before = item->m_strHtmlText;
        CPropertyGridWidget* grid = w.ItemGrid();
        GridHandle row = grid->FindByCaption(QPhrase(110), {QPhrase(391), QPhrase(110)});
        QVERIFY(row && gui::Reveal(grid, row));
        QVERIFY(gui::ClickCaption(grid, row));
        QPushButton* edit = nullptr;
        QVERIFY(gui::WaitFor([&] {
            edit = grid->CurrentEditor() ? grid->CurrentEditor()->findChild<QPushButton*>() : nullptr;
            return edit && edit->isVisible();
        }));
        bool answered = false;
        gui::WhenDialog<CTextEditDlg>([](CTextEditDlg* dialog) {
            gui::Click(dialog->m_editText);
            gui::Key(Qt::Key_End, Qt::ControlModifier);
            gui::Type("<b>applied</b>");
            gui::Click(dialog->m_btnApply);
            gui::Type("<i>dropped</i>");
            gui::Click(dialog->m_btnCancel);
        }, &answered);
        QVERIFY(gui::Click(edit));
        QVERIFY(gui::WaitFor([&] { return answered; }));
        QCOMPARE(item->m_strHtmlText, before + "<b>applied</b>");
        QVERIFY(gui::Key(Qt::Key_Z, Qt::ControlModifier));  // the Apply was one step
        QCOMPARE(item->m_strHtmlText, before);
    }

    // Without a browser that takes the page, help opens in a window of the program.
    void helpOpensInsideWithoutABrowser() {
        CMainWindow& w = Open();
        QTemporaryDir bin;
        QFile fake(bin.path() + "/xdg-open");
        QVERIFY(fake.open(QIODevice::WriteOnly));
        fake.write("#!/bin/sh\nexit 3\n");
        fake.close();
        fake.setPermissions(QFile::ExeOwner | QFile::ReadOwner);
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", bin.path().toUtf8() + ":" + path);
        QSignalSpy inside(&w, &CMainWindow::helpShownInside);
        QTest::keyClick(&w, Qt::Key_F1);
        const bool shown = inside.wait(20000);
        qputenv("PATH", path);
        QVERIFY(shown);
        auto* window = inside.first().at(0).value<QWidget*>();
        QVERIFY(window && window->isVisible());
        auto* browser = window->findChild<QTextBrowser*>();
        QVERIFY(browser && browser->source().fileName() == "index.htm");
        window->close();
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
        CPropertyGridWidget* grid = w.GeneralGrid();
        GridHandle options = grid->FindByCaption(QPhrase(472));
        QVERIFY(options && gui::Reveal(grid, options));
        // A click on the option's value, then on its "Custom font" radio button.
        auto chooseCustom = [&] {
            if (!gui::ClickValue(grid, options) || !grid->CurrentEditor()) return false;
            for (auto* r : grid->CurrentEditor()->findChildren<QRadioButton*>())
                if (r->text() == QPhrase(474)) return gui::Click(r);
            return false;
        };
        // Choosing the custom font option asks for a file at once: refuse it.
        m_messages->fileAnswers.push_back(notAFont);
        QVERIFY(chooseCustom());
        QCOMPARE(m_messages->fileRequests.size(), size_t(1));
        QCOMPARE(m_messages->messages.size(), size_t(1));
        QVERIFY2(m_messages->messages[0].text.find("broken.ttf") != std::string::npos, m_messages->messages[0].text.c_str());
        QCOMPARE(*MenuFontNameField(w.Menu()), original);
        QCOMPARE(grid->ValueText(options), GetPhrase(473));  // the option stays where it was
        QVERIFY(!w.UndoAction()->isEnabled());
        m_messages->messages.clear();

        // A real font is converted; the name change undoes in one step.
        const std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
        if (!std::filesystem::exists(font)) QSKIP("DejaVu Serif is not installed");
        m_messages->fileAnswers.push_back(font);
        QVERIFY(chooseCustom());
        QVERIFY2(m_messages->messages.empty(), m_messages->messages.empty() ? "" : m_messages->messages[0].text.c_str());
        QCOMPARE(*MenuFontNameField(w.Menu()), std::string("External custom_font.swf"));
        QVERIFY(std::filesystem::exists(w.Document().WorkFolder() + "menu_data/custom_font.swf"));
        QCOMPARE(grid->ValueText(options), GetPhrase(474));
        QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(*MenuFontNameField(w.Menu()), original);
        QTest::keyClick(&w, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(*MenuFontNameField(w.Menu()), std::string("External custom_font.swf"));
    }

    // A change the document announces for another row while the user types into
    // a value: that row shows the new value; the editor stays open on its row
    // with what was typed, and Enter commits it.
    void openEditorSurvivesAChangeOfAnotherRow() {
        CMainWindow& w = Open(1);
        CPropertyGridWidget* grid = w.GeneralGrid();
        GridHandle width = grid->FindByCaption(QPhrase(24));
        GridHandle height = grid->FindByCaption(QPhrase(26));
        QVERIFY(width && height && gui::Reveal(grid, width));
        QVERIFY(gui::ClickValue(grid, width));
        QPointer<QWidget> editor = grid->CurrentEditor();
        QVERIFY(editor && grid->EditorRow() == width);
        QVERIFY(gui::Key(Qt::Key_A, Qt::ControlModifier));
        QVERIFY(gui::Type("642"));
        auto* line = editor->findChild<QLineEdit*>();
        QVERIFY(line && line->text() == "642");

        CMenuProperties* menu = w.Menu();
        const int32_t newHeight = menu->m_nMovieHeight + 7;
        CFieldEdit edit;
        edit.Set(&menu->m_nMovieHeight, newHeight);
        const std::string path = GetPhrase(19) + "/" + GetPhrase(26);
        w.Document().Push(edit.MakeCommand(path, menu, {DocumentChangeKind::General, nullptr, path}, menu,
                                           ModifiedFlag::General, false));
        QCOMPARE(grid->ValueText(height), std::to_string(newHeight));
        QVERIFY(editor);
        QCOMPARE(grid->CurrentEditor(), editor.data());
        QVERIFY(grid->EditorRow() == width);
        QCOMPARE(line->text(), QString("642"));
        QVERIFY(line->hasFocus());

        QVERIFY(gui::Key(Qt::Key_Return));
        QCOMPARE(menu->m_nMovieWidth, 642);
        QCOMPARE(menu->m_nMovieHeight, newHeight);
        QCOMPARE(grid->ValueText(width), std::string("642"));
    }

    void startupKeepsTheSplashWithoutFreezing() {
        CProgramSettings& settings = m_install->Init();
        CSplashScreen splash(settings.m_strProgramFolder);
        CScriptedPrompt prompt;
        CMainWindow w(settings, prompt);
        w.SetPreviewFactory([] { return new CRecordingPreview; });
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
        CProgramSettings& settings = broken.Init();
        CSplashScreen splash(settings.m_strProgramFolder);
        CScriptedPrompt prompt;
        CMainWindow w(settings, prompt);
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
