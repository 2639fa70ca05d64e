// A set of files replacing an older set in a folder: the folder holds the old
// set or the new one, never a mix, whatever happens on the way.
#include "fileops/StagedOutput.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        names.push_back(fs::relative(e.path(), folder).generic_string());
    std::sort(names.begin(), names.end());
    return names;
}

// A published menu "old" in site/, and the files of a new one in work/.
struct Sets {
    TempDir t;
    Sets() {
        t.Write("site/index.htm", "old page");
        t.Write("site/menu.swf", "old movie");
        t.Write("site/menu_data.xml", "old menu");
        t.Write("site/menu_html5.json", "old note");
        t.Write("site/menu_data/old.png", "old picture");
        t.Write("site/about.htm", "the user's own page");
        t.Write("work/menu.swf", "new movie");
        t.Write("work/menu_data.xml", "new menu");
        t.Write("work/menu_data/new.png", std::string(20000, 'p'));
    }
    const std::vector<std::string> oldSet = {"about.htm", "index.htm", "menu.swf", "menu_data", "menu_data.xml",
                                             "menu_data/old.png", "menu_html5.json"};
    const std::vector<std::string> newSet = {"about.htm", "index.htm", "menu.swf", "menu_data", "menu_data.xml",
                                             "menu_data/new.png"};

    // Stages the new set; the first failure stops it.
    CStatus Stage(CStagedOutput& out) {
        CStatus s = out.Begin(t / "site");
        for (const char* source : {"work/menu_data", "work/menu_data.xml", "work/menu.swf"})
            if (s) s = out.Copy(t / source);
        out.RemoveOnCommit("menu_html5.json");
        if (s) s = out.Write("index.htm", "new page");
        return s;
    }
};

}  // namespace

TEST(StagedOutput, TheNewSetReplacesTheOldAsAWhole) {
    Sets s;
    {
        CStagedOutput out;
        const CStatus staged = s.Stage(out);
        ASSERT_TRUE(staged) << staged.Error().Text();
        // Nothing has changed before the commit.
        EXPECT_EQ(TempDir::Read(s.t / "site/menu.swf"), "old movie");
        const CStatus committed = out.Commit();
        ASSERT_TRUE(committed) << committed.Error().Text();
    }
    EXPECT_EQ(Names(s.t / "site"), s.newSet);  // old media and the old note are gone, no staging left
    EXPECT_EQ(TempDir::Read(s.t / "site/index.htm"), "new page");
    EXPECT_EQ(TempDir::Read(s.t / "site/menu.swf"), "new movie");
    EXPECT_EQ(TempDir::Read(s.t / "site/about.htm"), "the user's own page");
}

// A disk that fills up while the set is written fails the run with the disk's
// reason and leaves the old set whole.
TEST(StagedOutput, AFullDiskLeavesTheOldSetAndSaysWhy) {
    Sets s;
    const pid_t pid = fork();
    if (pid == 0) {
        signal(SIGXFSZ, SIG_IGN);
        rlimit r{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &r);
        bool ok;
        {
            CStagedOutput out;
            CStatus done = s.Stage(out);
            if (done) done = out.Commit();
            ok = done.ok();
            s.t.Write("error.txt", done.Error().Text());
        }  // the staging folder goes with it
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string error = TempDir::Read(s.t / "error.txt");
    EXPECT_NE(error.find("new.png"), std::string::npos) << error;
    EXPECT_NE(error.find(std::strerror(EFBIG)), std::string::npos) << error;
    EXPECT_EQ(Names(s.t / "site"), s.oldSet);
}

// A run killed halfway leaves the old set and its staging folder, which the
// next run into that folder removes.
TEST(StagedOutput, AKilledRunLeavesTheOldSetAndTheNextRunClearsUp) {
    Sets s;
    const pid_t pid = fork();
    if (pid == 0) {
        CStagedOutput out;
        if (out.Begin(s.t / "site") && out.Copy(s.t / "work/menu_data") && out.Copy(s.t / "work/menu.swf"))
            kill(getpid(), SIGKILL);
        _exit(3);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    // The staging folders directly in site/.
    const auto stages = [&] {
        std::vector<std::string> found;
        for (const auto& e : fs::directory_iterator(s.t / "site"))
            if (e.path().filename().string().rfind(".lk-", 0) == 0) found.push_back(e.path().string() + "/");
        return found;
    };
    EXPECT_EQ(stages().size(), 1u);
    EXPECT_EQ(TempDir::Read(s.t / "site/menu.swf"), "old movie");
    EXPECT_EQ(TempDir::Read(s.t / "site/menu_data/old.png"), "old picture");

    CStagedOutput next;
    ASSERT_TRUE(next.Begin(s.t / "site"));
    EXPECT_EQ(stages(), std::vector<std::string>{next.StageFolder()});
}

// An entry that cannot take its place (a folder of the user's where a file is
// to go) stops the commit before anything has moved.
TEST(StagedOutput, AConflictStopsTheCommitBeforeAnythingMoves) {
    Sets s;
    fs::remove(s.t / "site/index.htm");
    s.t.Write("site/index.htm/mine.txt", "a folder of the user's");
    CStagedOutput out;
    const CStatus staged = s.Stage(out);
    ASSERT_TRUE(staged) << staged.Error().Text();
    const CStatus committed = out.Commit();
    EXPECT_FALSE(committed);
    EXPECT_EQ(committed.Error().code, EISDIR);
    EXPECT_NE(committed.Error().Text().find(std::strerror(EISDIR)), std::string::npos) << committed.Error().Text();
    EXPECT_EQ(TempDir::Read(s.t / "site/menu.swf"), "old movie");
    EXPECT_EQ(TempDir::Read(s.t / "site/menu_data/old.png"), "old picture");
    EXPECT_EQ(TempDir::Read(s.t / "site/index.htm/mine.txt"), "a folder of the user's");
}
