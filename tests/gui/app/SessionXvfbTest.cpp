// Running programs as a user runs them, each in a process of its own on a
// display with a window manager: a crash (kill -9) after an edit and the
// recovery at the next start, and two programs editing two projects at once.
// The programs are this binary started again with --child (the desktop
// program's own start-up, CDesktopRun); every edit is real input on the
// shown windows.
#include "GuiTestSupport.h"
#include "TempDir.h"

#include "DesktopRun.h"
#include "MainWindow.h"
#include "MenuTreeModel.h"
#include "MenuTreeView.h"
#include "QtPrompt.h"
#include "RecoveryDialog.h"
#include "document/MenuDocument.h"
#include "lang/Lang.h"
#include "menu/FlashMenuItem.h"
#include "menutypes/MenuProperties.h"
#include "platform/Paths.h"
#include "project/PresetLibrary.h"
#include "project/ProjectArchive.h"
#include "session/Session.h"
#include "session/SessionState.h"

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QWindow>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <poll.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Processes events until `done` holds or `ms` pass.
bool WaitUntil(const std::function<bool()>& done, int ms = 60000) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms) return false;
        QTest::qWait(20);
    }
    return true;
}

std::string EntryOf(const std::string& project, const std::string& name) {
    CProjectArchiveReader reader;
    if (!reader.Open(project)) return "";
    CResult<std::string> text = reader.ReadEntry(name);
    return text ? text.Take() : "";
}

bool FileContains(const std::string& path, const std::string& text) {
    return TempDir::Read(path).find(text) != std::string::npos;
}

CFlashMenuItem* FirstTopItem(CMainWindow& w) { return w.Document().Menu()->GetRootItem()->m_pFirstChild; }

// Renames the first top-level item as a user does: a click on it, F2, the
// new name typed over the old one, Enter.
bool RenameFirstItemByHand(CMainWindow& w, const QString& name) {
    CMenuTreeView* tree = w.Tree();
    const QModelIndex entry = tree->Model()->IndexOf(FirstTopItem(w));
    if (!entry.isValid()) return false;
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(entry).center());
    QTest::keyClick(tree, Qt::Key_F2);
    QLineEdit* editor = nullptr;
    if (!WaitUntil([&] { return (editor = tree->findChild<QLineEdit*>()) != nullptr; }, 10000)) return false;
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, name);
    QTest::keyClick(editor, Qt::Key_Return);
    return WaitUntil([&] { return CMenuTreeView::LabelOf(FirstTopItem(w)) == name; }, 10000);
}

// The Save button of the tool bar, found as a screen reader finds it.
QToolButton* SaveButton(CMainWindow& w) {
    for (QToolButton* b : w.findChildren<QToolButton*>())
        if (b->accessibleName() == QString::fromStdString(GetPhrase(153))) return b;
    return nullptr;
}

bool TreeShows(CMainWindow& w, const QString& text) {
    CMenuTreeView* tree = w.Tree();
    const QAbstractItemModel* model = tree->model();
    const QModelIndexList found = model->match(model->index(0, 0), Qt::DisplayRole, text, 1,
                                               Qt::MatchExactly | Qt::MatchRecursive);
    return !found.isEmpty();
}

SStartupOptions Quick(std::optional<std::string> project) {
    SStartupOptions options;
    options.project = std::move(project);
    options.splashMinimumMs = 0;
    return options;
}

// --- the child program -------------------------------------------------------------

// A line from the test on standard input, while the window keeps running.
std::string ReadLineWithEvents() {
    std::string line;
    for (;;) {
        pollfd p{STDIN_FILENO, POLLIN, 0};
        if (poll(&p, 1, 0) > 0) {
            char c;
            if (read(STDIN_FILENO, &c, 1) != 1) return line;
            if (c == '\n') return line;
            line += c;
        } else {
            QTest::qWait(20);
        }
    }
}

void Say(const std::string& text) {
    std::cout << text << std::endl;
}

// larkspire as the user starts it, with a project; then by the test's orders:
// "rename NAME" renames the first item, "save" clicks Save, "quit" closes.
int RunChild(int argc, char** argv) {
    QApplication app(argc, argv);
    CProgramSettings settings;
    settings.Init(argv[2]);
    CQtPrompt prompt;
    CDesktopRun run(Quick(std::string(argv[3])), settings, prompt);
    if (run.Start() != CDesktopRun::EStarted::Running || !run.Session()) return 3;
    CMainWindow& w = run.Window();
    Say("started " + run.Session()->Folder());
    for (;;) {
        const std::string order = ReadLineWithEvents();
        if (order.rfind("rename ", 0) == 0) {
            const std::string name = order.substr(7);
            if (!RenameFirstItemByHand(w, QString::fromStdString(name))) return 4;
            // Written where a later start looks for it: the menu and the unsaved state.
            const std::string session = run.Session()->Folder();
            const bool kept = WaitUntil([&] {
                SSessionState state;
                return ReadSessionState(session, state) && state.modified &&
                       FileContains(session + "work/open_menu_data.xml", name);
            });
            if (!kept) return 5;
            Say("renamed");
        } else if (order == "save") {
            QToolButton* save = SaveButton(w);
            if (!save) return 6;
            QTest::mouseClick(save, Qt::LeftButton);
            if (!WaitUntil([&] { return !w.Document().IsModified(); })) return 7;
            Say("saved");
        } else {
            w.close();
            return 0;
        }
    }
}

}  // namespace

class SessionXvfbTest : public QObject {
    Q_OBJECT
    CQtPrompt m_prompt;  // the program's dialogs, as it shows them
    QProcess m_windowManager;

    struct Child {
        std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
        std::string session;

        ~Child() {
            if (process->state() == QProcess::NotRunning) return;
            process->kill();
            process->waitForFinished();
        }

        void Start(const std::string& install, const std::string& project) {
            process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            process->start(QCoreApplication::applicationFilePath(),
                           {"--child", QString::fromStdString(install), QString::fromStdString(project)});
        }
        // The next line the child says ("" when it ended or fell silent).
        std::string Hear() {
            while (!process->canReadLine()) {
                if (process->state() == QProcess::NotRunning || !process->waitForReadyRead(60000)) return "";
            }
            return process->readLine().trimmed().toStdString();
        }
        void Order(const std::string& order) {
            process->write((order + "\n").c_str());
            process->waitForBytesWritten();
        }
    };

    // A project made from the installation's first horizontal skin.
    static std::string MakeProject(CTempInstallation& install, const std::string& path) {
        const std::string program = install.Init().m_strProgramFolder;
        CPresetLibrary presets(program);
        presets.LoadSkinPresets(nullptr);
        for (const SkinRow& row : presets.SkinRows()) {
            if (row.preset->GetMenuType() != kMenuTypeHorClassic) continue;
            CMenuDocument doc(fs::path(path).parent_path().string() + "/work-" + fs::path(path).stem().string() + "/",
                              program);
            doc.NewFromPreset(*row.preset);
            if (doc.SaveAs(path).ok()) return path;
        }
        return "";
    }

    static std::vector<std::string> SessionsOf(const CTempInstallation& install) {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(install.Folder() + "Data/tmp/sessions", ec))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // A program started with `project` gets its first item renamed to `name`
    // by hand and is then killed (SIGKILL): its session is left behind.
    static bool CrashAfterRename(const CTempInstallation& install, const std::string& project, const std::string& name) {
        Child crashing;
        crashing.Start(install.Folder(), project);
        if (crashing.Hear().rfind("started ", 0) != 0) return false;
        crashing.Order("rename " + name);
        if (crashing.Hear() != "renamed") return false;
        crashing.process->kill();  // nothing of the program's own runs any more
        return crashing.process->waitForFinished() && crashing.process->exitStatus() == QProcess::CrashExit;
    }

    // Starts the desktop program; the recovery question, when it comes, gets
    // `answer` (input on the shown question). `asked` tells whether it came.
    std::unique_ptr<CDesktopRun> StartAnswering(CTempInstallation& install,
                                                const std::function<void(CRecoveryDialog*)>& answer, bool& asked) {
        CProgramSettings& settings = install.Init();
        asked = false;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            auto* question = qobject_cast<CRecoveryDialog*>(QApplication::activeModalWidget());
            if (!question || !question->isVisible()) return;
            asked = true;
            answer(question);
        });
        poll.start(50);
        auto run = std::make_unique<CDesktopRun>(Quick(std::nullopt), settings, m_prompt);
        const bool started = run->Start() == CDesktopRun::EStarted::Running;
        poll.stop();
        return started ? std::move(run) : nullptr;
    }

private slots:
    void initTestCase() {
        // Real input and window activation as on a desktop need a window manager.
        m_windowManager.start("openbox", {});
        QVERIFY2(m_windowManager.waitForStarted(), "openbox is missing (scripts/install-deps.sh installs it)");
    }
    void cleanupTestCase() {
        m_windowManager.terminate();
        m_windowManager.waitForFinished();
    }

    void crashedEditComesBackAtTheNextStart() {
        CTempInstallation install;
        TempDir projects;
        const std::string project = MakeProject(install, projects / "shop.lkp");
        QVERIFY(!project.empty());
        const std::string name = "Recovered item";
        QVERIFY(EntryOf(project, "open_menu_data.xml").find(name) == std::string::npos);

        QVERIFY(CrashAfterRename(install, project, name));

        // The next start asks; Enter takes the default answer, Recover.
        bool asked = false;
        std::unique_ptr<CDesktopRun> started = StartAnswering(install, [](CRecoveryDialog* question) {
            QVERIFY(question->RecoverButton()->isDefault());
            QTest::keyClick(question, Qt::Key_Return);
        }, asked);
        QVERIFY(started);
        QVERIFY(asked);
        CDesktopRun& run = *started;
        CMainWindow& w = run.Window();
        QVERIFY(TreeShows(w, QString::fromStdString(name)));
        QCOMPARE(w.Document().ProjectPath(), project);
        QVERIFY(w.Document().IsModified());
        // Only this run's own session is left.
        QCOMPARE(SessionsOf(install), (std::vector<std::string>{".lock", fs::path(run.Session()->Folder()).parent_path().filename().string()}));

        QToolButton* save = SaveButton(w);
        QVERIFY(save);
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_VERIFY(!w.Document().IsModified());
        QVERIFY(EntryOf(project, "open_menu_data.xml").find(name) != std::string::npos);
    }

    // The window is live under the splash: a user who closes it there (Alt+F4
    // through the window manager) ends the start-up at once, gets no question
    // about the menu an earlier run left (it stays for the next start), and the
    // program does not go on to run with no window.
    void aWindowClosedUnderTheSplashEndsTheStart() {
        const QString xdotool = QStandardPaths::findExecutable("xdotool");
        if (xdotool.isEmpty()) QSKIP("xdotool is not installed (scripts/install-deps.sh)");
        CTempInstallation install;
        TempDir projects;
        const std::string project = MakeProject(install, projects / "shop.lkp");
        QVERIFY(!project.empty());
        QVERIFY(CrashAfterRename(install, project, "Left behind"));
        const std::vector<std::string> left = SessionsOf(install);

        SStartupOptions options = Quick(std::nullopt);
        options.splashMinimumMs = 120000;
        CDesktopRun run(options, install.Settings(), m_prompt);
        bool closing = false, asked = false;
        QTimer user;
        connect(&user, &QTimer::timeout, this, [&] {
            if (qobject_cast<CRecoveryDialog*>(QApplication::activeModalWidget())) asked = true;
            CMainWindow& w = run.Window();
            if (closing || !w.isVisible() || !w.Document().Menu() || !w.windowHandle()->isExposed()) return;
            closing = true;
            QProcess::execute(xdotool, {"windowactivate", "--sync", QString::number(w.winId()), "key",
                                        "--clearmodifiers", "alt+F4"});
        });
        user.start(50);
        const CDesktopRun::EStarted started = run.Start();
        user.stop();
        QVERIFY(closing);
        // (A coarse timer may end the full wait up to 5% early.)
        QVERIFY2(std::chrono::steady_clock::now() - options.programStart < std::chrono::milliseconds(options.splashMinimumMs / 2),
                 "the splash waited out its minimum");
        QVERIFY(started == CDesktopRun::EStarted::Closed);
        QVERIFY(!run.Window().isVisible());
        QVERIFY(!asked);
        QCOMPARE(SessionsOf(install).size(), left.size() + 1);  // the left one and this run's own
    }

    // Closing the question keeps the left menu for the next start; Discard
    // removes it, and the start after that asks nothing.
    void aLeftMenuIsKeptUntilDiscarded() {
        CTempInstallation install;
        TempDir projects;
        const std::string project = MakeProject(install, projects / "shop.lkp");
        QVERIFY(!project.empty());
        const std::string saved = TempDir::Read(project);
        const QString name = "Thrown away";
        QVERIFY(CrashAfterRename(install, project, name.toStdString()));
        const std::vector<std::string> left = SessionsOf(install);
        QCOMPARE(left.size(), size_t(2));  // ".lock" and the killed program's session

        bool asked = false;
        auto closed = StartAnswering(install, [](CRecoveryDialog* question) {
            QTest::keyClick(question, Qt::Key_Escape);
        }, asked);
        QVERIFY(closed && asked);
        QVERIFY(!TreeShows(closed->Window(), name));
        closed.reset();  // a normal end: only the left session stays
        QCOMPARE(SessionsOf(install), left);

        auto discarded = StartAnswering(install, [](CRecoveryDialog* question) {
            QPushButton* discard = question->DiscardButton();
            QTest::mouseClick(discard, Qt::LeftButton, {}, discard->rect().center());
        }, asked);
        QVERIFY(discarded && asked);
        QVERIFY(!TreeShows(discarded->Window(), name));
        discarded.reset();
        QCOMPARE(SessionsOf(install), std::vector<std::string>{".lock"});
        QCOMPARE(TempDir::Read(project), saved);

        auto next = StartAnswering(install, [](CRecoveryDialog*) {}, asked);
        QVERIFY(next);
        QVERIFY(!asked);
    }

    void twoProgramsEditTwoProjectsAtOnce() {
        CTempInstallation install;
        TempDir projects;
        const std::string projectA = MakeProject(install, projects / "a.lkp");
        const std::string projectB = MakeProject(install, projects / "b.lkp");
        QVERIFY(!projectA.empty() && !projectB.empty());
        const std::string untouchedB = TempDir::Read(projectB);

        Child a, b;
        a.Start(install.Folder(), projectA);
        b.Start(install.Folder(), projectB);
        const std::string startedA = a.Hear(), startedB = b.Hear();
        QVERIFY2(startedA.rfind("started ", 0) == 0 && startedB.rfind("started ", 0) == 0,
                 (startedA + " / " + startedB).c_str());
        a.session = startedA.substr(8);
        b.session = startedB.substr(8);
        QVERIFY(a.session != b.session);  // each its own working folder, both running

        a.Order("rename Only in A");
        QCOMPARE(a.Hear(), std::string("renamed"));
        a.Order("save");
        QCOMPARE(a.Hear(), std::string("saved"));
        // The other program's project and working copy did not move.
        QCOMPARE(TempDir::Read(projectB), untouchedB);
        QVERIFY(!FileContains(b.session + "work/open_menu_data.xml", "Only in A"));

        b.Order("rename Only in B");
        QCOMPARE(b.Hear(), std::string("renamed"));
        b.Order("save");
        QCOMPARE(b.Hear(), std::string("saved"));
        for (Child* c : {&a, &b}) {
            c->Order("quit");
            QVERIFY(c->process->waitForFinished(60000));
            QCOMPARE(c->process->exitCode(), 0);
        }
        const std::string savedA = EntryOf(projectA, "open_menu_data.xml");
        const std::string savedB = EntryOf(projectB, "open_menu_data.xml");
        QVERIFY(savedA.find("Only in A") != std::string::npos && savedA.find("Only in B") == std::string::npos);
        QVERIFY(savedB.find("Only in B") != std::string::npos && savedB.find("Only in A") == std::string::npos);
        // Both ended normally: nothing of theirs is left, and the settings they
        // both wrote are one whole file.
        QCOMPARE(SessionsOf(install), std::vector<std::string>{".lock"});
        QVERIFY(fs::exists(install.OptionsFile()));
        QCOMPARE(install.Init().m_strImagesFolder, ResolveCaseInsensitive(install.Folder(), "Data/Images/"));
    }
};

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--child") return RunChild(argc, argv);
    QApplication app(argc, argv);
    SessionXvfbTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "SessionXvfbTest.moc"
