// Project file and preset library figures:
//  - saving and opening a project with 50 MB of media, against Info-ZIP's zip -r / unzip
//    on the same folder in the same run;
//  - loading 100 skin presets (copies of the four template menus) and the behaviour families.
#include "project/PresetLibrary.h"
#include "project/ProjectArchive.h"
#include "settings/ProgramSettings.h"
#include "xml/XMLManager.h"
#include "TempDir.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <cstring>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Keeps the fastest of `runs` wall times in milliseconds: runs of 120, 95 and 101 ms give 95.
// `prepare` runs before each try, outside the timing, and may be null. With zero runs, the result
// is 1e100.
static double BestOf(int runs, const std::function<void()>& prepare, const std::function<void()>& work) {
    double best = 1e100;
    for (int i = 0; i < runs; ++i) {
        if (prepare) prepare();
        auto t0 = Clock::now();
        work();
        best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    return best;
}

// The fixed seed writes the same bytes on every run. The 60 pictures of 500,000 bytes and 4 sounds
// of 5,000,000 bytes come to 50 MB; the 300,000-byte movie and the two XML files come on top.
static void MakeProjectFolder(const TempDir& t, const std::string& rel) {
    std::mt19937_64 rng(42);
    auto randomBytes = [&](size_t n) {
        std::string s(n, '\0');
        // Fills eight bytes per draw. A tail shorter than eight stays zero, but every size used
        // here is a multiple of eight.
        for (size_t i = 0; i + 8 <= n; i += 8) {
            uint64_t v = rng();
            std::memcpy(&s[i], &v, 8);
        }
        return s;
    };
    // Media are already compressed: random bytes stand for them.
    for (int i = 0; i < 60; ++i) t.Write(rel + "menu_data/picture_" + std::to_string(i) + ".png", randomBytes(500 * 1000));
    for (int i = 0; i < 4; ++i) t.Write(rel + "menu_data/sound_" + std::to_string(i) + ".mp3", randomBytes(5 * 1000 * 1000));
    // Five thousand flat items, one per line.
    std::string xml = "<?xml version=\"1.0\"?>\n<open_menu_data>\n";
    for (int i = 0; i < 5000; ++i) xml += "<item text=\"Item " + std::to_string(i) + "\" url=\"page" + std::to_string(i) + ".html\"/>\n";
    t.Write(rel + "open_menu_data.xml", xml + "</open_menu_data>\n");
    t.Write(rel + "menu_data.xml", xml);
    t.Write(rel + "menu.swf", randomBytes(300 * 1000));
}

// Skin i copies fixture i % 4, so 100 skins give 25 of each template. Each also gets a
// description.xml naming it. Then each of the four behaviour families gets ten presets; the two
// MenuHorClassic families both copy HorClassic.
static void MakePresets(const TempDir& t, int count) {
    const char* fixtures[] = {"HorClassic", "SlideDown", "MacHorSlider", "Accordion"};
    for (int i = 0; i < count; ++i) {
        const std::string src = std::string(LK_FIXTURES_DIR) + "/menus/" + fixtures[i % 4] + "/";
        const std::string rel = "Data/templates-/skin_" + std::to_string(i) + "/";
        t.Write(rel + "menu_data.xml", TempDir::Read(src + "menu_data.xml"));
        t.Write(rel + "open_menu_data.xml", TempDir::Read(src + "open_menu_data.xml"));
        t.Write(rel + "description.xml", "<d name=\"Skin " + std::to_string(i) + "\" comments=\"\"/>");
    }
    const char* behaviour[] = {"Data/BehavPresets/MenuHorClassic/hor_hor/", "Data/BehavPresets/MenuHorClassic/hor_vert/",
                               "Data/BehavPresets/MenuSlideDown/", "Data/BehavPresets/MacHorSlider/"};
    const char* behaviourFixture[] = {"HorClassic", "HorClassic", "SlideDown", "MacHorSlider"};
    for (int f = 0; f < 4; ++f)
        for (int i = 0; i < 10; ++i) {
            const std::string src = std::string(LK_FIXTURES_DIR) + "/menus/" + behaviourFixture[f] + "/";
            const std::string rel = std::string(behaviour[f]) + "b" + std::to_string(i) + "/";
            t.Write(rel + "menu_data.xml", TempDir::Read(src + "menu_data.xml"));
            t.Write(rel + "open_menu_data.xml", TempDir::Read(src + "open_menu_data.xml"));
            t.Write(rel + "description.xml", "<d name=\"B" + std::to_string(i) + "\" comments=\"\"/>");
        }
}

// Runs `cmd` through the shell; 0 means the command exited with status 0.
static int Shell(const std::string& cmd) { return std::system(cmd.c_str()); }

// Sums the sizes of the regular files only; these bytes are the base of every MB/s figure below.
int main() {
    TempDir t;
    MakeProjectFolder(t, "work/");
    uintmax_t bytes = 0;
    for (auto& e : fs::recursive_directory_iterator(t / "work"))
        if (e.is_regular_file()) bytes += e.file_size();
    std::printf("project folder: %.1f MB\n", bytes / 1e6);

    // The comparison is made only when both zip and unzip are found.
    const bool haveZip = Shell("command -v zip >/dev/null && command -v unzip >/dev/null") == 0;
    // The archive is deleted before each try, so every save writes a new file.
    const double save = BestOf(3, [&] { fs::remove(t / "p.lkp"); }, [&] {
        if (!CProjectArchive::WriteFolder(t / "work", t / "p.lkp")) std::abort();
    });
    // Every extract goes into an empty folder, so no run overwrites files from the one before.
    const double open = BestOf(3, [&] { fs::remove_all(t / "out"); fs::create_directories(t / "out"); }, [&] {
        if (!CProjectArchive::ExtractTo(t / "p.lkp", t / "out")) std::abort();
    });
    // Bytes / 1e3 / milliseconds is MB/s: for example, 50.3e6 bytes in 500 ms gives 100.6 MB/s.
    std::printf("save (archive the folder):  %8.1f ms  (%.0f MB/s)\n", save, bytes / 1e3 / save);
    std::printf("open (validate + extract):  %8.1f ms  (%.0f MB/s)\n", open, bytes / 1e3 / open);
    if (haveZip) {
        // zip runs inside the work folder on ".", so it archives the same tree. Its exit status is
        // not checked.
        const double zipMs = BestOf(3, [&] { fs::remove(t / "z.zip"); },
                                    [&] { Shell("cd '" + t / "work" + "' && zip -q -r '" + t / "z.zip" + "' ."); });
        // The output folder is removed before each try. -o overwrites without asking, so a
        // leftover file never stops the run for a prompt.
        const double unzipMs = BestOf(3, [&] { fs::remove_all(t / "uz"); },
                                      [&] { Shell("unzip -q -o '" + t / "z.zip" + "' -d '" + t / "uz" + "'"); });
        std::printf("zip -r:                     %8.1f ms   save ratio %.2f (goal <= 1.2)\n", zipMs, save / zipMs);
        std::printf("unzip:                      %8.1f ms   open ratio %.2f (goal <= 1.2)\n", unzipMs, open / unzipMs);
        // Both sizes are those of the archives written by the last timed tries.
        std::printf("archive sizes: ours %.1f MB, zip -r %.1f MB\n", fs::file_size(t / "p.lkp") / 1e6,
                    fs::file_size(t / "z.zip") / 1e6);
    } else {
        std::printf("zip/unzip not installed: no comparison\n");
    }

    // The presets live in a second temp folder that serves as the program folder; the library is
    // given the folder that the settings take from it.
    TempDir program;
    MakePresets(program, 100);
    CProgramSettings settings;
    settings.Init(program.path());
    CPresetLibrary lib(settings.m_strProgramFolder);
    // The skin presets are timed as the best of three loads, the behaviour presets once.
    const double skins = BestOf(3, nullptr, [&] { lib.LoadSkinPresets(nullptr); });
    // The number loaded is printed beside the time, so presets that fail to load show as fewer
    // than 100.
    std::printf("100 skin presets:           %8.1f ms   (goal <= 300 ms), %zu loaded\n", skins, lib.SkinPresets().size());
    const double behav = BestOf(1, nullptr, [&] { lib.LoadBehaviourPresets(nullptr); });
    std::printf("4 x 10 behaviour presets:   %8.1f ms\n", behav);
    return 0;
}
