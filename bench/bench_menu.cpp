// Loading and saving big generated menus (horizontal classic, four levels deep)
// against pugixml alone parsing and printing the same two files (median CPU
// time of several runs), and the heap a loaded project holds per item.
// Prints its figures; goals: load within 2x of pugixml's parse, save within 3x
// of its print, growth from 10,000 to 100,000 items within 11x, at most 600
// bytes per item at 100,000 items. Loads and parses are timed twice, each in a
// process of its own so that neither inherits the other's heap: repeated in that
// process (memory that a run freed serves the next, kept by the heap; the
// fastest of several such processes), and once per fresh process, as a user
// opening a project pays it (every page is new then).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <pugixml.hpp>

#include "TempDir.h"
#include "document/MenuDocument.h"
#include "menu/ItemPool.h"
#include "menutypes/MenuProperties.h"
#include "menutypes/MenuFolder.h"
#include "xml/XMLManager.h"
#include "xml/XmlHelpers.h"

namespace {

// CPU time of this process (user + system): the machine is shared, so wall
// time would mostly measure the other processes.
double CpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec + ts.tv_nsec * 1e-9;
}

// Median CPU time of `runs` runs; `after` runs outside the timing (freeing what a run made).
double MedianSeconds(int runs, const std::function<void()>& f, const std::function<void()>& after = {}) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const double t0 = CpuSeconds();
        f();
        times.push_back(CpuSeconds() - t0);
        if (after) after();
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void AppendItems(std::string& out, int depth, int fanout, int& left) {
    for (int i = 0; i < fanout && left > 0; ++i) {
        --left;
        out += "<item text=\"Item " + std::to_string(left) + "\" url=\"page" + std::to_string(left) +
               ".html\" icon=\"menu_data/icon.png\" open_window=\"_self\" call_function_name=\"\" "
               "call_function_parameter=\"\" take_level_colorize_data=\"" + (left % 7 ? "1" : "0\" colorize_color_normal=\"0x12AB0C\" colorize_color_mouseover=\"0xFFFFFF\" colorize_color_selected=\"0x00FF00\" colorize_saturation_normal=\"0.5\" colorize_saturation_mouseover=\"0.25\" colorize_saturation_selected=\"0") + "\"";
        if (depth < 4 && left > 0) {
            out += ">";
            AppendItems(out, depth + 1, fanout, left);
            out += "</item>";
        } else {
            out += "/>";
        }
    }
}

// A menu folder with `count` items in four levels.
void MakeFolder(const std::string& fixtures, const std::string& folder, int count) {
    std::filesystem::create_directories(folder);
    int fanout = 1;
    while (fanout + fanout * fanout + fanout * fanout * fanout + fanout * fanout * fanout * fanout < count) ++fanout;
    std::string items;
    int left = count;
    while (left > 0) AppendItems(items, 1, fanout, left);

    pugi::xml_document open;
    open.load_file((fixtures + "/menus/HorClassic/open_menu_data.xml").c_str());
    pugi::xml_node structure = open.document_element().child("menu_structure");
    structure.remove_child(structure.child("item"));
    pugi::xml_document itemsDoc;
    itemsDoc.load_string(("<item>" + items + "</item>").c_str());
    structure.append_copy(itemsDoc.document_element());
    CXMLManager manager;
    if (!manager.SaveClearDocument(open, folder + "open_menu_data.xml").ok()) std::abort();
    std::filesystem::copy_file(fixtures + "/menus/HorClassic/menu_data.xml", folder + "menu_data.xml");
    // Written out before anything is timed: reading a file while the kernel
    // still writes it back costs more, and the first side timed would pay it.
    sync();
}

struct Figures {
    double load, save, parse, print;
    double loadMedian, parseMedian;  // over the processes; load and parse are from the fastest
};

double WarmMs(const std::string& what, const std::string& folder, int runs);
constexpr int kWarmProcesses = 9;

Figures Measure(const std::string& folder, const std::string& out, int runs) {
    Figures f{};
    // On this shared machine a process runs at up to half the speed of the
    // next for its whole life, and periods of such slowness come and go;
    // either side alike, with the same ratio between them. Several processes
    // per side, taken in turns: the fastest of each side is the figure, the
    // medians are printed beside.
    std::vector<double> loads, parses;
    for (int i = 0; i < kWarmProcesses; ++i) {
        loads.push_back(WarmMs("load", folder, runs) / 1e3);
        parses.push_back(WarmMs("parse", folder, runs) / 1e3);
    }
    std::sort(loads.begin(), loads.end());
    std::sort(parses.begin(), parses.end());
    f.load = loads.front();
    f.parse = parses.front();
    f.loadMedian = loads[loads.size() / 2];
    f.parseMedian = parses[parses.size() / 2];
    CXMLManager manager;
    auto props = LoadMenuOrNull(manager, folder, false);
    f.save = MedianSeconds(runs, [&] {
        if (!SaveMenu(manager, out, props.get()).ok()) std::abort();
    });
    pugi::xml_document a, b;
    a.load_file((folder + "menu_data.xml").c_str());
    b.load_file((folder + "open_menu_data.xml").c_str());
    f.print = MedianSeconds(runs, [&] {
        a.save_file((out + "menu_data.xml").c_str(), "", pugi::format_raw);
        b.save_file((out + "open_menu_data.xml").c_str(), "", pugi::format_raw);
    });
    return f;
}

// One load of `folder`, or pugixml's parse of its two files, into fresh
// objects; what an earlier run made is freed before (freeing is not loading).
struct SLoadRun {
    std::unique_ptr<CXMLManager> manager;
    std::unique_ptr<CMenuProperties> props;
    std::unique_ptr<pugi::xml_document> a, b;

    void Clear() {
        props.reset();
        manager.reset();
        a.reset();
        b.reset();
    }
    bool Run(const std::string& what, const std::string& folder) {
        if (what == "load") {
            manager = std::make_unique<CXMLManager>();
            props = LoadMenuOrNull(*manager, folder, false);
            return props != nullptr;
        }
        a = std::make_unique<pugi::xml_document>();
        b = std::make_unique<pugi::xml_document>();
        return a->load_file((folder + "menu_data.xml").c_str()) && b->load_file((folder + "open_menu_data.xml").c_str());
    }
};

// `bench_menu --once load|parse <folder>`: one run in this fresh process;
// `bench_menu --warm load|parse <folder> <runs>`: the median of `runs` runs in
// this process. Prints CPU milliseconds.
int RunInThisProcess(const std::string& what, const std::string& folder, int runs) {
    SLoadRun run;
    bool ok = true;
    const double seconds = MedianSeconds(
        runs, [&] { ok = run.Run(what, folder) && ok; }, [&] { run.Clear(); });
    if (!ok) return 1;
    std::printf("%.4f\n", seconds * 1e3);
    return 0;
}

// Runs this program with `args` and returns the milliseconds it prints.
double SpawnMs(std::vector<std::string> args) {
    int fds[2];
    if (pipe(fds) != 0) std::abort();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::string self = "/proc/self/exe";
    std::vector<char*> argv{self.data()};
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), environ) != 0) std::abort();
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    char text[64] = {};
    const ssize_t n = read(fds[0], text, sizeof text - 1);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (n <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) std::abort();
    return std::atof(text);
}

// Median CPU milliseconds of `runs` fresh processes doing `what` on `folder`.
double FreshProcessMs(const std::string& what, const std::string& folder, int runs) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) times.push_back(SpawnMs({"--once", what, folder}));
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double WarmMs(const std::string& what, const std::string& folder, int runs) {
    return SpawnMs({"--warm", what, folder, std::to_string(runs)});
}

// Heap bytes in use (malloc's count, mmapped blocks included), and the item
// blocks mapped beside the heap.
size_t HeapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd + MappedItemBytes();
}

// What a loaded project holds per item: the document with the menu read from
// `folder` (as Open reads it) and its working copy written once (as the preview
// does), against the heap before. Returns bytes per item.
double BytesPerItem(const std::string& folder, const std::string& programFolder, int count) {
    const size_t before = HeapInUse();
    auto doc = std::make_unique<CMenuDocument>(programFolder + "work/", programFolder);
    {
        CXMLManager manager;
        doc->SetMenu(LoadMenuOrNull(manager, folder, false));
    }
    if (!doc->Menu() || !doc->WriteWorkingCopy().ok()) std::abort();
    const double perItem = (static_cast<double>(HeapInUse()) - before) / count;
    doc.reset();
    return perItem;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--once") return RunInThisProcess(argv[2], argv[3], 1);
    if (argc == 5 && std::string(argv[1]) == "--warm") {
        // Warm means that memory a run freed serves the next: the heap keeps
        // it, instead of giving it back to the system by glibc's moving
        // thresholds, which would favour whichever side freed a big block first.
        // (32 MiB is the largest mmap threshold glibc takes; setting one stops its moving.)
        if (!mallopt(M_MMAP_THRESHOLD, 32 << 20) || !mallopt(M_TRIM_THRESHOLD, 1 << 30)) return 1;
        return RunInThisProcess(argv[2], argv[3], std::atoi(argv[4]));
    }
    const std::string fixtures = argc > 1 ? argv[1] : LK_FIXTURES_DIR;
    TempDir dir;
    double load[3] = {};
    if (std::FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf %lf %lf", &load[0], &load[1], &load[2]) != 3) load[0] = -1;
        std::fclose(f);
    }
    std::printf("machine load average (1, 5, 15 min): %.2f %.2f %.2f; figures are medians of CPU time\n", load[0],
                load[1], load[2]);
    std::printf("%9s %10s %10s %10s %10s %8s %8s %9s   %s\n", "items", "load ms", "save ms", "parse ms", "print ms",
                "load/x", "save/x", "file KB", "medians: load / parse ms = load/x");
    double load10k = 0, save10k = 0;
    for (int count : {1000, 10000, 100000}) {
        const std::string folder = dir / ("in" + std::to_string(count) + "/");
        const std::string out = dir / ("out" + std::to_string(count) + "/");
        MakeFolder(fixtures, folder, count);
        std::filesystem::create_directories(out);
        Figures f = Measure(folder, out, count >= 100000 ? 7 : 11);
        const double kb = std::filesystem::file_size(folder + "open_menu_data.xml") / 1024.0;
        std::printf("%9d %10.2f %10.2f %10.2f %10.2f %8.2f %8.2f %9.0f   %.2f / %.2f = %.2f\n", count, f.load * 1e3,
                    f.save * 1e3, f.parse * 1e3, f.print * 1e3, f.load / f.parse, f.save / f.print, kb,
                    f.loadMedian * 1e3, f.parseMedian * 1e3, f.loadMedian / f.parseMedian);
        if (count == 10000) load10k = f.load, save10k = f.save;
        if (count == 100000)
            std::printf("growth 10,000 -> 100,000 items: load %.2fx, save %.2fx (goal within 11x)\n",
                        f.load / load10k, f.save / save10k);
    }
    std::printf("load/x and save/x: ratio to pugixml parsing / printing the same two files (goals within 2x and 3x);\n"
                "loads and parses repeated, each in a process of its own: the fastest of %d such processes per side\n",
                kWarmProcesses);
    std::printf("in a fresh process each (medians of 7):\n%9s %10s %10s %8s\n", "items", "load ms", "parse ms", "load/x");
    for (int count : {1000, 10000, 100000}) {
        const std::string folder = dir / ("in" + std::to_string(count) + "/");
        const double load = FreshProcessMs("load", folder, 7), parse = FreshProcessMs("parse", folder, 7);
        std::printf("%9d %10.2f %10.2f %8.2f\n", count, load, parse, load / parse);
    }
    {
        const std::string folder = dir / "in100000/";
        std::filesystem::create_directories(dir / "program");
        std::filesystem::copy_file(folder + "menu_data.xml", dir / "menu.swf");  // any file stands for the movie
        std::filesystem::copy_file(dir / "menu.swf", folder + "menu.swf");
        std::printf("memory per item, 100,000 items loaded with the working copy written: %.0f bytes (goal <= 600)\n",
                    BytesPerItem(folder, dir / "program/", 100000));
    }
    return 0;
}
