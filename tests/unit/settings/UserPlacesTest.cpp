// Where a run keeps what it writes: beside a program the user may write to,
// in the XDG base directories for an installed one.
#include "settings/UserPlaces.h"

#include "settings/ProgramSettings.h"
#include "ScopedEnv.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Returns the permission bits, including setuid, setgid and sticky, or -1 when stat fails, so a
// missing folder never matches an expected mode.
int ModeOf(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

// An installation that says it is the system's, and a home of its own.
struct Installed {
    TempDir dir;
    std::string program = dir / "lib/larkspire/";
    // HOME points inside the temporary folder, so every default derived from it stays there.
    std::string home = dir / "home/";
    Installed() {
        // Data/per-user is what sets this folder apart from the portable folders in these tests,
        // which lack it.
        dir.Write("lib/larkspire/Data/per-user", "");
        dir.Write("lib/larkspire/Data/Images/.keep", "");
        std::filesystem::create_directories(home);
    }
};

}  // namespace

TEST(UserPlacesTest, WhereEachPlaceIs) {
    Installed inst;
    const std::string runtime = inst.dir / "run/";
    std::filesystem::create_directories(runtime);
    // A runtime folder private to the user (0700) is acceptable.
    chmod(runtime.c_str(), 0700);
    const std::string open = inst.dir / "run-open/";
    std::filesystem::create_directories(open);
    // 0755 lets others enter the folder, so FindUserPlaces must refuse it.
    chmod(open.c_str(), 0755);
    const std::string h = inst.home;
    struct Case {
        const char* name;
        const char *config, *cache, *data, *runtimeDir;
        std::string settings, sessions, userData;
    };
    // With a usable XDG_RUNTIME_DIR, sessions go straight under runtime/larkspire/ with no
    // sessions/ part; otherwise they fall back to larkspire/sessions/ in the cache folder.
    const Case cases[] = {
        {"defaults under the home folder", nullptr, nullptr, nullptr, nullptr,
         h + ".config/larkspire/", h + ".cache/larkspire/sessions/", h + ".local/share/larkspire/"},
        {"XDG folders", "/c", "/k", "/d", runtime.c_str(), "/c/larkspire/", runtime + "larkspire/", "/d/larkspire/"},
        {"relative XDG values count as unset", "c", "k", "d", nullptr,
         h + ".config/larkspire/", h + ".cache/larkspire/sessions/", h + ".local/share/larkspire/"},
        {"a runtime folder others may enter is not used", nullptr, "/k", nullptr, open.c_str(),
         h + ".config/larkspire/", "/k/larkspire/sessions/", h + ".local/share/larkspire/"},
    };
    for (const Case& c : cases) {
        // All five variables are listed in every pass, nullptr ones included, so no case inherits
        // another case's values.
        ScopedEnv env{{"HOME", h.c_str()},           {"XDG_CONFIG_HOME", c.config}, {"XDG_CACHE_HOME", c.cache},
                      {"XDG_DATA_HOME", c.data},     {"XDG_RUNTIME_DIR", c.runtimeDir}};
        // Only the program folder is passed; everything else comes from the environment.
        const SUserPlaces places = FindUserPlaces(inst.program);
        EXPECT_TRUE(places.perUser) << c.name;
        EXPECT_EQ(places.settings, c.settings) << c.name;
        EXPECT_EQ(places.sessions, c.sessions) << c.name;
        EXPECT_EQ(places.userData, c.userData) << c.name;
    }
}

TEST(UserPlacesTest, AProgramFolderOfTheUsersOwnKeepsEverythingBesideTheProgram) {
    TempDir dir;
    dir.Write("DATA/TMP/.keep", "");
    // XDG_CONFIG_HOME points elsewhere, yet it is ignored for this folder.
    ScopedEnv env{{"XDG_CONFIG_HOME", "/elsewhere"}};
    const SUserPlaces places = FindUserPlaces(dir.path());
    EXPECT_FALSE(places.perUser);
    EXPECT_EQ(places.settings, dir.path());
    // Sessions keep the DATA/TMP spelling found on disk, and userData stays empty.
    EXPECT_EQ(places.sessions, dir / "DATA/TMP/sessions/");
    EXPECT_EQ(places.userData, "");
    // A folder that is not there is no reason to move elsewhere.
    EXPECT_FALSE(FindUserPlaces(dir / "missing/").perUser);
}

TEST(UserPlacesTest, InstalledSettingsGoToTheConfigFolderInTheSameLayout) {
    CProgramSettings settings;
    Installed inst;
    const std::string config = inst.dir / "config/";
    ScopedEnv env{{"HOME", inst.home.c_str()}, {"XDG_CONFIG_HOME", config.c_str()}};
    // The same values are set before both saves, so any byte difference could only come from where
    // the file is saved.
    const auto setValues = [&settings] {
        settings.m_strLastFolder = "/home/anna/menus/";
        settings.m_strImagesFolder = settings.m_strSoundsFolder = settings.m_strFontsFolder = "/home/anna/media/";
        settings.m_nNewsMode = 1;
    };
    settings.Init(inst.program);
    // SettingsFolder is global state that follows the last Init.
    EXPECT_EQ(SettingsFolder(), config + "larkspire/");
    setValues();
    ASSERT_TRUE(settings.Save());
    // Save creates the config folder with access for the user alone.
    EXPECT_EQ(ModeOf(config + "larkspire"), 0700);
    // Nothing is written into the installed program folder.
    EXPECT_FALSE(std::filesystem::exists(inst.program + "options.dat"));
    // The same ten fields as beside the program.
    TempDir portable;
    settings.Init(portable.path());
    setValues();
    ASSERT_TRUE(settings.Save());
    EXPECT_EQ(TempDir::Read(config + "larkspire/options.dat"), TempDir::Read(portable / "options.dat"));

    // Init on the installed program reads the values back from the config folder.
    settings.Init(inst.program);
    EXPECT_EQ(settings.m_strLastFolder, "/home/anna/menus/");
    // Reset deletes the file in the config folder.
    settings.Reset();
    EXPECT_FALSE(std::filesystem::exists(config + "larkspire/options.dat"));
}

TEST(UserPlacesTest, TwoProgramsSavingAtOnceLeaveOneWholeFile) {
    CProgramSettings settings;
    Installed inst;
    const std::string config = inst.dir / "config/";
    ScopedEnv env{{"HOME", inst.home.c_str()}, {"XDG_CONFIG_HOME", config.c_str()}};
    settings.Init(inst.program);
    // The values differ greatly in length (3000 and 5 characters), so a read that caught a
    // half-written file would show a wrong length.
    const std::string longA(3000, 'a'), longB(5, 'b');
    std::vector<pid_t> writers;
    for (const std::string* value : {&longA, &longB}) {
        // Stdio buffers are flushed before fork, so text buffered in the parent is not written
        // again by the children.
        fflush(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            // Each child saves 200 times and leaves with _exit, skipping the test framework's
            // teardown and atexit handlers in the copy.
            settings.m_strLastFolder = *value;
            for (int i = 0; i < 200; ++i)
                if (!settings.Save()) _exit(1);
            _exit(0);
        }
        writers.push_back(pid);
    }
    // Meanwhile every read finds one writer's whole file.
    int reads = 0;
    for (;;) {
        int status = 0;
        bool running = false;
        // waitpid with WNOHANG returns 0 while a child still runs; the loop stops only after a
        // pass that finds none running, and that pass still reads the file after both writers have
        // finished.
        for (pid_t pid : writers) running = waitpid(pid, &status, WNOHANG) == 0 || running;
        // Once there, the file is never missing again: only replaced whole.
        const bool present = std::filesystem::exists(config + "larkspire/options.dat");
        // A read made after the file was seen present must never find it gone or torn.
        settings.Init(inst.program);
        if (present) {
            EXPECT_TRUE(settings.m_strLastFolder == longA || settings.m_strLastFolder == longB) << settings.m_strLastFolder.size();
            // Checking the images folder shows that the fields stored after the long string were
            // read correctly too.
            EXPECT_EQ(settings.m_strImagesFolder, inst.program + "Data/Images/");
            ++reads;
        }
        if (!running) break;
    }
    for (pid_t pid : writers) {
        int status = 0;
        // This reaps both children; for a child the polling loop already collected, waitpid
        // returns at once.
        waitpid(pid, &status, 0);
    }
    settings.Init(inst.program);
    EXPECT_TRUE(settings.m_strLastFolder == longA || settings.m_strLastFolder == longB);
    // No writer's temporary file is left behind.
    int files = 0;
    // Only regular files are counted, so a count of one means options.dat alone.
    for (const auto& e : std::filesystem::directory_iterator(config + "larkspire")) files += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1);
    // At least one read must have checked the contents.
    EXPECT_GT(reads, 0);
}

TEST(UserPlacesTest, TheSessionGivesTheWorkingAndScratchFolders) {
    CProgramSettings settings;
    Installed inst;
    ScopedEnv env{{"HOME", inst.home.c_str()}};
    settings.Init(inst.program);
    // Before a session is set, an installed program's work folder is still under its Data folder.
    EXPECT_EQ(settings.WorkFolder(), inst.program + "Data/tmp/curr_template/");
    EXPECT_EQ(UserScratchFolder(inst.program, "tmp_html_preview/"), inst.program + "Data/tmp_html_preview/");
    // SetSessionFolder is global; after it, the work folder becomes session/work/ and scratch
    // folders move under the session.
    SetSessionFolder(inst.dir / "session");
    EXPECT_EQ(settings.WorkFolder(), inst.dir / "session/work/");
    EXPECT_EQ(UserScratchFolder(inst.program, "tmp_html_preview/"), inst.dir / "session/tmp_html_preview/");
    // Beside a program of the user's own the scratch folders stay where they always were.
    TempDir portable;
    settings.Init(portable.path());
    // The session is still set here, yet the portable program's scratch folder stays under its
    // Data folder.
    EXPECT_EQ(UserScratchFolder(portable.path(), "tmp/"), portable / "Data/tmp/");
    // Clearing the session means later tests see no session folder.
    SetSessionFolder("");
}
