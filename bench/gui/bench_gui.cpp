// Figures of the desktop program (needs a display: run under xvfb-run -a,
// with QTWEBENGINE_DISABLE_SANDBOX=1 as root):
//   bench_gui preview [flash]
//                       start-up -> first drawn menu, then edit -> preview ready,
//                       median of 20 renames on a starter skin, in the page runtime
//                       (the default) or, with "flash", in Ruffle
//   bench_gui startup [N]  start-up to an interactive window with N skins installed (100),
//                       without the splash screen's minimum time
//   bench_gui edit      GUI thread time of a rename, its undo and an add on menus of
//                       1,000, 10,000 and 100,000 items (live preview off; the
//                       offscreen platform will do)
//   bench_gui panels    GUI thread time of the property panels' answer to one edit
//                       of a general value and of an item value, and to their
//                       undo, on a menu of 10,000 items (offscreen will do)
#include "MainWindow.h"
#include "QtPrompt.h"
#include "document/commands/ItemCommands.h"
#include "MenuTreeView.h"
#include "PreviewWindow.h"
#include "SplashScreen.h"
#include "Startup.h"
#include "document/MenuDocument.h"
#include "document/commands/ItemCommands.h"
#include "menu/FlashMenuItem.h"
#include "menu/FlashMenuItemType0.h"
#include "menutypes/MenuProperties.h"
#include "PropertyGridWidget.h"
#include "panels/FieldEdit.h"
#include "panels/GenPropertiesCtrl.h"
#include "panels/MenuItemPropertiesCtrl.h"
#include "settings/ProgramSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

static void CopyTree(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

static double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : (v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2);
}

// Waits for a ready event whose first top-level text is `text`.
static bool WaitReady(CMainWindow& w, const QString& text, qint64* loadMs, int timeoutMs) {
    QEventLoop loop;
    bool seen = false;
    auto c = QObject::connect(&w, &CMainWindow::previewReady, &loop, [&](const QJsonObject& e, qint64 ms) {
        const QJsonArray top = e.value("top").toArray();
        if (!top.isEmpty() && top.at(0).toString() == text) {
            seen = true;
            *loadMs = ms;
            loop.quit();
        }
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(c);
    return seen;
}

// The start-up sequence without the splash screen's minimum time.
static bool StartWithoutMinimum(CMainWindow& w) {
    CSplashScreen splash(w.Settings().m_strProgramFolder);
    SStartupOptions options;
    options.splashMinimumMs = 0;
    return RunStartup(w, splash, options);
}

static int BenchPreview(QTemporaryDir& dir, qint64 appMs, bool flash) {
    CopyTree(fs::path(LK_STAGE_DIR) / "Data", fs::path(dir.path().toStdString()) / "Data");
    // The program's start: the application object (appMs), then from the settings on;
    // the copy of the installation above is the benchmark's own.
    QElapsedTimer sinceMain;
    sinceMain.start();
    CProgramSettings settings;
    settings.Init(dir.path().toStdString() + "/");
    CQtPrompt prompt;
    CMainWindow w(settings, prompt);
    // The starter skin the program opens with, drawn for the first time.
    qint64 firstMs = -1;
    auto first = QObject::connect(&w, &CMainWindow::previewReady, &w, [&] {
        if (firstMs < 0) firstMs = appMs + sinceMain.elapsed();
    });
    if (!StartWithoutMinimum(w)) return 1;
    if (!flash) {
        QElapsedTimer waited;
        waited.start();
        while (firstMs < 0 && waited.elapsed() < 90000) WaitWithEvents(5);
        if (firstMs < 0) {
            std::fprintf(stderr, "bench_gui: the first preview never reported ready\n");
            return 1;
        }
        std::printf("start-up -> first drawn menu (splash minimum excluded): %lld ms\n", static_cast<long long>(firstMs));
    }
    QObject::disconnect(first);
    if (auto* preview = qobject_cast<CPreviewWindow*>(w.Preview()); preview && flash) preview->Html5Box()->setChecked(false);
    // The Mac slider starter skin, as in the platform measurements.
    const auto& rows = w.Controller().Presets().SkinRows();
    int row = 0;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].preset->GetMenuType() == 3) row = static_cast<int>(i);
    w.Controller().SelectSkin(row);
    CFlashMenuItem* item = w.Document().Menu()->GetRootItem()->m_pFirstChild;
    qint64 loadMs = 0;
    if (!WaitReady(w, CMenuTreeView::LabelOf(item), &loadMs, 90000)) {
        std::fprintf(stderr, "bench_gui: the first preview never reported ready\n");
        return 1;
    }
    std::printf("skin: %s, runtime: %s\n", rows[row].name.c_str(), flash ? "Ruffle" : "page");
    // Two kinds of edit: at any moment of the 500 ms tick (a burst: written at the
    // tick), and one after a quiet second (written at once, as a single edit is).
    for (const bool quiet : {false, true}) {
        std::vector<double> total, load;
        for (int i = 0; i < 20; ++i) {
            WaitWithEvents(quiet ? 1100 : (i * 137) % 500);
            const QString text = QString("Edit %1%2").arg(quiet ? "q" : "").arg(i);
            QElapsedTimer clock;
            clock.start();
            w.Document().Push(MakeRenameItemCommand(w.Menu(), item, text.toStdString()));  // the committed edit
            if (!WaitReady(w, text, &loadMs, 30000)) {
                std::fprintf(stderr, "bench_gui: edit %d never reached the preview\n", i);
                return 1;
            }
            total.push_back(clock.elapsed());
            load.push_back(static_cast<double>(loadMs));
        }
        std::printf("%s edit -> preview ready, median of 20: %.0f ms (min %.0f, max %.0f)\n",
                    quiet ? "single (after a quiet second)" : "spread over the tick", Median(total),
                    *std::min_element(total.begin(), total.end()), *std::max_element(total.begin(), total.end()));
        std::printf("  of which new player or drawing -> ready (after the write): median %.0f ms\n", Median(load));
    }
    return 0;
}

// CPU time of the calling (GUI) thread: the machine is shared.
static double ThreadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec * 1e-6;
}

// Fills `parent` with up to `left` new items, four levels deep.
static void Grow(CFlashMenuItem* parent, int depth, int fanout, int& left) {
    for (int i = 0; i < fanout && left > 0; ++i) {
        auto* item = new CFlashMenuItemType0;
        item->m_strText = "Item " + std::to_string(left--);
        parent->AddChild(item);
        if (depth < 4) Grow(item, depth + 1, fanout, left);
    }
}

// The last starter skin row of menu type `type` (the first row when none is).
static int SkinRowOfType(CMainWindow& w, int type) {
    const auto& rows = w.Controller().Presets().SkinRows();
    int row = 0;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].preset->GetMenuType() == type) row = static_cast<int>(i);
    return row;
}

static void PrintLoad() {
    double load[3] = {};
    if (std::FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf %lf %lf", &load[0], &load[1], &load[2]) != 3) load[0] = -1;
        std::fclose(f);
    }
    std::printf("machine load average (1, 5, 15 min): %.2f %.2f %.2f\n", load[0], load[1], load[2]);
}

// Runs what an edit queued (layouts, repaints) until nothing is left.
static void Settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// The skin at `row` with `count` items four levels deep in place of its own;
// returns an item deep inside the tree, in the middle.
static CFlashMenuItem* LoadGrownMenu(CMainWindow& w, int row, int count) {
    w.Controller().SelectSkin(row);
    std::unique_ptr<CMenuProperties> menu = w.Document().SwapMenu(nullptr);
    CFlashMenuItem* root = menu->GetRootItem();
    while (root->m_pFirstChild) root->RemoveChild(root->m_pFirstChild);
    int fanout = 1;
    while (fanout + fanout * fanout + fanout * fanout * fanout + fanout * fanout * fanout * fanout < count) ++fanout;
    for (int left = count; left > 0;) Grow(root, 1, fanout, left);
    w.Document().SetMenu(std::move(menu));
    Settle();
    CFlashMenuItem* item = w.Document().Menu()->GetRootItem()->m_pFirstChild;
    for (int i = 0; i < fanout / 2; ++i) item = item->m_pNext;
    while (item->m_pFirstChild) item = item->m_pLastChild;
    return item;
}

// An installation of its own in `dir`, before the window is made.
static void InstallInto(QTemporaryDir& dir, CProgramSettings& settings) {
    CopyTree(fs::path(LK_STAGE_DIR) / "Data", fs::path(dir.path().toStdString()) / "Data");
    settings.Init(dir.path().toStdString() + "/");
}

// The window started, live preview off (no writes between the edits).
static bool StartForEdits(CMainWindow& w) {
    if (!StartWithoutMinimum(w)) return false;
    w.SetLivePreview(false);
    PrintLoad();
    return true;
}

static int BenchEdit(QTemporaryDir& dir) {
    CProgramSettings settings;
    InstallInto(dir, settings);
    CQtPrompt prompt;
    CMainWindow w(settings, prompt);
    if (!StartForEdits(w)) return 1;
    const int row = SkinRowOfType(w, 0);
    std::printf("GUI thread CPU ms per edit, command to the window drawn again (median of 5; goal <= 16 at 10,000, <= 50 at 100,000)\n");
    std::printf("%9s %10s %10s %10s\n", "items", "rename", "undo", "add");
    for (int count : {1000, 10000, 100000}) {
        CFlashMenuItem* item = LoadGrownMenu(w, row, count);
        CMenuProperties* m = w.Document().Menu();
        w.Tree()->SelectItem(item);
        Settle();
        std::vector<double> rename, undo, add;
        auto timed = [&](std::vector<double>& into, const std::function<void()>& edit) {
            const double t0 = ThreadCpuMs();
            edit();
            Settle();
            into.push_back(ThreadCpuMs() - t0);
        };
        for (int i = 0; i < 5; ++i) {
            timed(rename, [&] { w.Document().Push(MakeRenameItemCommand(m, item, "Renamed " + std::to_string(i))); });
            timed(undo, [&] { w.Document().Undo(); });
            timed(add, [&] { w.Document().Push(MakeAddItemCommand(m, item)); });
            w.Document().Undo();
            w.Tree()->SelectItem(item);
            Settle();
        }
        std::printf("%9d %10.1f %10.1f %10.1f\n", count, Median(rename), Median(undo), Median(add));
    }
    return 0;
}

// Panels of their own over grids of their own, between two listeners that
// time them (the window's own listeners come before and do not count). The
// time is the panels' synchronous answer to the change event, the grid
// widget's updates included, the repaint that follows excluded.
static int BenchPanels(QTemporaryDir& dir) {
    CProgramSettings settings;
    InstallInto(dir, settings);
    CQtPrompt prompt;
    CMainWindow w(settings, prompt);
    if (!StartForEdits(w)) return 1;
    const int count = 10000;
    auto* item = static_cast<CFlashMenuItemType0*>(LoadGrownMenu(w, SkinRowOfType(w, kMenuTypeHorClassic), count));
    CMenuProperties* m = w.Document().Menu();
    CMenuDocument& doc = w.Document();

    double start = 0;
    std::vector<double>* into = nullptr;
    const int before = doc.AddListener([&](const SDocumentChange&) { start = ThreadCpuMs(); });
    QWidget host;
    auto* generalGrid = new CPropertyGridWidget(&host);
    auto* itemGrid = new CPropertyGridWidget(&host);
    generalGrid->setGeometry(0, 0, 400, 700);
    itemGrid->setGeometry(400, 0, 400, 700);
    host.resize(800, 700);
    host.show();
    auto general = std::make_unique<CGenPropertiesCtrl>(*generalGrid, doc, settings);
    auto itemPanel = std::make_unique<CMenuItemPropertiesCtrl>(*itemGrid, doc, settings);
    const int after = doc.AddListener([&](const SDocumentChange&) {
        if (into) into->push_back(ThreadCpuMs() - start);
    });
    general->ShowProperties(m);
    itemPanel->ShowItem(item);
    Settle();

    const std::string widthPath = "General/Stage width", urlPath = "General/Url";
    auto push = [&](std::vector<double>& times, const FieldRef& field, const FieldValue& value, SDocumentChange change,
                    const void* target, ModifiedFlag flag) {
        CFieldEdit edit;
        edit.Set(field, value);
        into = &times;
        doc.Push(edit.MakeCommand(change.property, target, change, m, flag, false));
        into = nullptr;
        Settle();
    };
    auto undo = [&](std::vector<double>& times) {
        into = &times;
        doc.Undo();
        into = nullptr;
        Settle();
    };
    std::vector<double> generalEdit, generalUndo, itemEdit, itemUndo;
    const int32_t width = m->m_nMovieWidth;
    for (int i = 0; i < 51; ++i) {
        push(generalEdit, &m->m_nMovieWidth, int32_t(width + 1 + i), {DocumentChangeKind::General, nullptr, widthPath}, m,
             ModifiedFlag::General);
        undo(generalUndo);
        push(itemEdit, &item->m_strUrl, "page" + std::to_string(i) + ".html", {DocumentChangeKind::Item, item, urlPath},
             item, ModifiedFlag::Structure);
        undo(itemUndo);
    }
    doc.RemoveListener(before);
    doc.RemoveListener(after);
    std::printf("property panels' refresh after one edit, menu of %d items, GUI thread CPU ms (median of 51)\n", count);
    std::printf("  general value: edit %.3f, undo %.3f (%d rows)\n", Median(generalEdit), Median(generalUndo),
                generalGrid->RowCount());
    std::printf("  item value:    edit %.3f, undo %.3f (%d rows)\n", Median(itemEdit), Median(itemUndo),
                itemGrid->RowCount());
    return 0;
}

static int BenchStartup(QTemporaryDir& dir, qint64 appMs, int skins) {
    const fs::path data = fs::path(dir.path().toStdString()) / "Data";
    CopyTree(fs::path(LK_STAGE_DIR) / "Data", data);
    // `skins` skins: the starter skins copied under new names.
    std::vector<fs::path> starters;
    for (const auto& e : fs::directory_iterator(data / "templates-"))
        if (e.is_directory() && e.path().filename() != "0000_templates") starters.push_back(e.path());
    int count = static_cast<int>(starters.size());
    for (int i = 0; count < skins; ++i, ++count)
        CopyTree(starters[i % starters.size()], data / "templates-" / ("Copy " + std::to_string(i) + " " +
                                                                      starters[i % starters.size()].filename().string()));
    QElapsedTimer clock;
    clock.start();
    CProgramSettings settings;
    settings.Init(dir.path().toStdString() + "/");
    CSplashScreen splash(settings.m_strProgramFolder);
    CQtPrompt prompt;
    CMainWindow w(settings, prompt);
    SStartupOptions options;
    options.splashMinimumMs = 0;
    if (!RunStartup(w, splash, options)) return 1;
    // Interactive: the window is shown and the event loop has come round.
    QEventLoop loop;
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
    const qint64 ms = clock.elapsed();
    std::printf("skins installed: %zu\n", w.Controller().Presets().SkinPresets().size());
    std::printf("start-up to an interactive window (splash minimum excluded): %lld ms\n", static_cast<long long>(ms));
    std::printf("  plus creating the application object before it: %lld ms\n", static_cast<long long>(appMs));
    return 0;
}

int main(int argc, char** argv) {
    QElapsedTimer sinceMain;
    sinceMain.start();
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode != "preview" && mode != "startup" && mode != "edit" && mode != "panels") {
        std::fprintf(stderr, "usage: bench_gui preview [flash] | startup [SKINS] | edit | panels\n");
        return 2;
    }
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const qint64 appMs = sinceMain.elapsed();
    if (mode == "edit") return BenchEdit(dir);
    if (mode == "panels") return BenchPanels(dir);
    const bool flash = argc > 2 && std::string(argv[2]) == "flash";
    if (mode == "preview") return BenchPreview(dir, appMs, flash);
    const int skins = argc > 2 ? std::atoi(argv[2]) : 100;
    if (skins < 1) {
        std::fprintf(stderr, "bench_gui: startup takes a skin count of 1 or more\n");
        return 2;
    }
    return BenchStartup(dir, appMs, skins);
}
