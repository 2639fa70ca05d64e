// Editing figures (wall time; the machine's load is printed with them):
//  - writing the working copy after one edit of a 1,000-item menu (median), and
//    of 10,000 and 100,000 items for the growth;
//  - undoing one edit of a 10,000-item menu (median), for a typed value, a
//    delete of a top-level item with its subtree, and a skin change.
#include "TempDir.h"
#include "document/MenuDocument.h"
#include "document/commands/ItemCommands.h"
#include "document/commands/MenuCommands.h"
#include "document/commands/ValueCommands.h"
#include "menu/FlashMenuItemType0.h"
#include "menutypes/MenuFolder.h"
#include "menutypes/MenuProperties.h"
#include "menutypes/MenuPropertiesFactory.h"
#include "xml/XMLManager.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Sorts its own copy and takes the element at size / 2. For 31 times that is the 16th smallest,
// the true median; for an even count it is the upper of the two middle values.
static double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Wall time on the steady clock, in milliseconds, covering everything `work` does, including any
// waiting.
static double TimeMs(const std::function<void()>& work) {
    auto t0 = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// Only the calling thread's CPU time, in milliseconds. Time spent waiting is not in it, nor is
// work on other threads, so it is printed beside the wall time instead of replacing it.
static double CpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec * 1e-6;
}

// The classic fixture with `count` items: top-level items of ten children each.
static std::unique_ptr<CMenuProperties> BigMenu(const std::string& folder, int count) {
    // The fixture's own items are thrown away below; only its settings are kept. A fixture that
    // fails to load ends the whole run.
    CXMLManager manager;
    std::unique_ptr<CMenuProperties> menu = LoadMenuOrNull(manager, folder, false);
    if (!menu) std::abort();
    CFlashMenuItem* root = menu->GetRootItem();
    while (root->m_pFirstChild) root->RemoveChild(root->m_pFirstChild);
    // Every index divisible by 11 starts a new top-level item, and the next ten become its
    // children. With count 1000, items 0, 11, …, 990 are the 91 top-level ones, and the last has
    // only nine children (991 to 999). Index 0 is always top-level, so `top` is set before any
    // child is added.
    CFlashMenuItem* top = nullptr;
    for (int i = 0; i < count; ++i) {
        auto* item = new CFlashMenuItemType0;
        item->m_strText = "Item " + std::to_string(i);
        item->m_strUrl = "page" + std::to_string(i) + ".html";
        if (i % 11 == 0) {
            root->AddChild(item);
            top = item;
        } else {
            top->AddChild(item);
        }
    }
    return menu;
}

// Copies the two XML files of the HorClassic fixture into tpl/ and writes menu.swf with a few
// bytes of text. The returned path ends in a slash.
static std::string FixtureFolder(const TempDir& t) {
    const std::string src = std::string(LK_FIXTURES_DIR) + "/menus/HorClassic/";
    fs::create_directories(t / "tpl");
    for (const char* f : {"menu_data.xml", "open_menu_data.xml"}) fs::copy_file(src + f, t / ("tpl/" + std::string(f)));
    t.Write("tpl/menu.swf", "movie");
    return t / "tpl/";
}

// If /proc/loadavg cannot be read, all three figures print as 0. If it reads but does not parse,
// the first prints as -1.
int main() {
    double load[3] = {};
    if (std::FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf %lf %lf", &load[0], &load[1], &load[2]) != 3) load[0] = -1;
        std::fclose(f);
    }
    std::printf("machine load average (1, 5, 15 min): %.2f %.2f %.2f on %u cores\n", load[0], load[1], load[2],
                std::thread::hardware_concurrency());
    TempDir t;
    const std::string folder = FixtureFolder(t);

    // Each size gets its own working folder. The first write at 394 is untimed, so each timed
    // write follows exactly one edit. The 100,000-item menu takes 11 rounds instead of 31 to keep
    // the run short.
    for (int count : {1000, 10000, 100000}) {
        CMenuDocument doc(t / ("work" + std::to_string(count) + "/"), t.path());
        doc.SetMenu(BigMenu(folder, count));
        if (!doc.WriteWorkingCopy().ok()) std::abort();
        std::vector<double> times, cpu;
        for (int i = 0; i < (count < 100000 ? 31 : 11); ++i) {
            CFlashMenuItem* item = doc.Menu()->GetRootItem()->m_pFirstChild;
            // A new URL in each round, so every push is a real change to the first top-level item.
            doc.Push(MakeItemValueCommand<std::string>("url", doc.Menu(), item, &item->m_strUrl,
                                                       "edited" + std::to_string(i) + ".html", "url"));
            const double cpu0 = CpuMs();
            times.push_back(TimeMs([&] {
                if (!doc.WriteWorkingCopy().ok()) std::abort();
            }));
            cpu.push_back(CpuMs() - cpu0);
        }
        std::printf("working copy after one edit, %7d items: %8.2f ms median (CPU %.2f ms)%s\n", count, Median(times),
                    Median(cpu), count == 1000 ? " (goal <= 5 ms)" : "");
    }

    {
        // No working copy is written here; only undo is timed. Each push is undone at once, so
        // every round starts from the same 10,000-item menu. The delete removes the second
        // top-level item with its ten children. The skin case replaces the whole menu with a copy
        // of itself.
        CMenuDocument doc(t / "work2/", t.path());
        doc.SetMenu(BigMenu(folder, 10000));
        std::vector<double> value, remove, skin;
        for (int i = 0; i < 31; ++i) {
            // Taken from the document at the start of each round, after the previous round's three
            // undos.
            CMenuProperties* menu = doc.Menu();
            CFlashMenuItem* item = menu->GetRootItem()->m_pLastChild;
            doc.Push(MakeItemValueCommand<std::string>("url", menu, item, &item->m_strUrl, "x" + std::to_string(i), "url"));
            value.push_back(TimeMs([&] { doc.Undo(); }));
            doc.Push(MakeDeleteItemCommand(menu, menu->GetRootItem()->m_pFirstChild->m_pNext));
            remove.push_back(TimeMs([&] { doc.Undo(); }));
            doc.Push(MakeReplaceMenuCommand(doc, std::unique_ptr<CMenuProperties>(CMenuPropertiesFactory::CreateCopy(*menu)), "skin"));
            skin.push_back(TimeMs([&] { doc.Undo(); }));
        }
        std::printf("undo of one edit, 10,000 items: value %.4f ms, delete %.4f ms, skin %.4f ms median (goal <= 5 ms)\n",
                    Median(value), Median(remove), Median(skin));
    }
    return 0;
}
