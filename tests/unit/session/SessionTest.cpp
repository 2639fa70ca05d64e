// Session folders: two programs never share one, a normal end leaves nothing,
// and a start tells the sessions of programs that are gone from living ones by
// their lock, keeping only those that hold unsaved work.
#include "session/Session.h"
#include "session/SessionSweep.h"

#include "StatusAssert.h"
#include "TempDir.h"
#include "project/ProjectArchive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <map>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The edited text differs from the saved one, so work files holding it count as changed against a
// project that holds kMenu.
const std::string kMenu = "<menu><item text=\"Home\"/></menu>";
const std::string kEdited = "<menu><item text=\"Shop\"/></menu>";

// Only permission bits are compared. A path that cannot be stat'ed gives -1, which never matches
// an expected mode such as 0700.
int ModeOf(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

void WriteFile(const std::string& path, const std::string& content) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

// Runs `body` in a child process and returns its exit status.
template <class Body>
int InChild(Body body) {
    // Flushing first leaves no buffered output in the child's copy of stdio.
    fflush(nullptr);
    const pid_t pid = fork();
    // `_exit` skips destructors and atexit handlers, so the child cannot remove the parent's
    // TempDir or disturb gtest. The body's return value becomes the exit status.
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    // A child that did not exit normally reports 255, which differs from every count these tests
    // expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 255;
}

// A session whose program is gone: made by a child process that ends without
// cleaning up, as a crash or kill -9 leaves it.
std::string LeaveSession(const std::string& root, const char* program, bool modified, const std::string& project,
                         const std::map<std::string, std::string>& workFiles) {
    // The folder name is chosen by Start inside the child, so the child sends it back through a
    // pipe.
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return "";
    fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeFds[0]);
        CResult<std::unique_ptr<CSession>> started = CSession::Start(root, program);
        // Exiting without writing makes the parent read an empty name, which the callers assert
        // against.
        if (!started) _exit(1);
        std::unique_ptr<CSession> s = started.Take();
        s->UpdateState(project, modified);
        for (const auto& [name, content] : workFiles) WriteFile(s->WorkFolder() + name, content);
        const std::string folder = s->Folder();
        if (write(pipeFds[1], folder.data(), folder.size()) != static_cast<ssize_t>(folder.size())) _exit(1);
        // The folder, its state and its work files stay behind as a crash would leave them.
        _exit(0);  // no destructor runs
    }
    // The parent closes its write end so that the read loop sees end-of-file once the child exits.
    close(pipeFds[1]);
    std::string folder;
    char buf[512];
    // Reads until end-of-file, because one read may return only part of the name.
    for (ssize_t n; (n = read(pipeFds[0], buf, sizeof buf)) > 0;) folder.append(buf, static_cast<size_t>(n));
    close(pipeFds[0]);
    // Reaping the child here ensures the session's program is gone before any sweep runs.
    waitpid(pid, nullptr, 0);
    return folder;
}

// A project file holding these two XML files.
std::string Project(const TempDir& dir, const std::string& name, const std::string& open) {
    // The archive holds "scrambled" and `open`. Work files with the same two names and contents
    // therefore match it exactly.
    dir.Write(name + "/menu_data.xml", "scrambled");
    dir.Write(name + "/open_menu_data.xml", open);
    const std::string path = dir / (name + ".lkp");
    CProjectArchive::WriteFolder(dir / name, path);
    return path;
}

}  // namespace

TEST(SessionTest, EachProgramHasItsOwnPrivateFolderAndANormalEndLeavesNothing) {
    TempDir dir;
    // The trailing slash matters: folders are joined by plain concatenation, as in `root +
    // "larkspire-1-half"`.
    const std::string root = dir / "sessions/";
    CResult<std::unique_ptr<CSession>> startedA = CSession::Start(root, kDesktopProgram);
    CResult<std::unique_ptr<CSession>> startedB = CSession::Start(root, kDesktopProgram);
    ASSERT_TRUE(IsOk(startedA));
    ASSERT_TRUE(IsOk(startedB));
    std::unique_ptr<CSession> a = startedA.Take(), b = startedB.Take();
    EXPECT_NE(a->Folder(), b->Folder());
    EXPECT_NE(a->WorkFolder(), b->WorkFolder());
    // Both the root and each session folder are owner-only.
    EXPECT_EQ(ModeOf(root), 0700);
    EXPECT_EQ(ModeOf(a->Folder()), 0700);
    EXPECT_TRUE(fs::is_directory(a->WorkFolder()));
    SSessionState state;
    ASSERT_TRUE(ReadSessionState(a->Folder(), state));
    EXPECT_EQ(state.pid, getpid());
    EXPECT_EQ(state.program, kDesktopProgram);
    EXPECT_FALSE(state.modified);

    ASSERT_TRUE(a->UpdateState("/x/shop.lkp", true));
    ASSERT_TRUE(ReadSessionState(a->Folder(), state));
    EXPECT_EQ(state.project, "/x/shop.lkp");
    EXPECT_TRUE(state.modified);

    // A living session is never swept, not even by another process.
    EXPECT_EQ(InChild([&] { return static_cast<int>(SweepSessions(root).size()); }), 0);
    EXPECT_TRUE(fs::exists(a->Folder()) && fs::exists(b->Folder()));

    const std::string folderA = a->Folder();
    // Destroying a session removes its folder. The root's lock file survives.
    a.reset();
    b.reset();
    EXPECT_FALSE(fs::exists(folderA));
    // Only the root's own lock file is left.
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(root)) left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{".lock"});
}

TEST(SessionTest, ASessionsFolderThatIsNotTheUsersOwnIsRefused) {
    TempDir dir;
    fs::create_directories(dir / "real");
    fs::create_directory_symlink(dir / "real", dir / "link");
    std::vector<const char*> roots = {"link/"};
    // Giving a folder away takes root (as the suite runs in CI).
    fs::create_directories(dir / "someone-elses");
    // Handing the folder to another owner works only as root, so the case is added only when that
    // chown succeeds.
    if (geteuid() == 0 && chown((dir / "someone-elses").c_str(), 65534, 65534) == 0) roots.push_back("someone-elses/");
    for (const char* root : roots) {
        // Each refusal must name the offending root in its error text.
        const CResult<std::unique_ptr<CSession>> refused = CSession::Start(dir / root, kDesktopProgram);
        EXPECT_FALSE(refused) << root;
        const std::string error = refused.Error().Text();
        EXPECT_NE(error.find(root), std::string::npos) << error;
    }
    // Nothing was written through the symlink into the folder it points to.
    EXPECT_TRUE(fs::is_empty(dir / "real"));
}

TEST(SessionTest, SweepKeepsOnlyWhatHoldsUnsavedWork) {
    TempDir dir;
    const std::string root = dir / "sessions/";
    const std::string saved = Project(dir, "saved", kMenu);
    const std::map<std::string, std::string> asSaved = {{"menu_data.xml", "scrambled"}, {"open_menu_data.xml", kMenu}};
    const std::map<std::string, std::string> edited = {{"menu_data.xml", "scrambled"}, {"open_menu_data.xml", kEdited}};
    struct Case {
        const char* name;
        const char* program;
        bool modified;
        std::string project;
        std::map<std::string, std::string> files;
        bool kept;
    };
    // A session is kept only if its program is the desktop one, its state says modified, and its
    // work differs from the project file. For example, "opened, nothing changed" holds kMenu, just
    // like saved.lkp, so it is dropped. "project file gone" cannot be compared, so it is kept, and
    // "untitled" has no project to match.
    const Case cases[] = {
        {"command line", kCliProgram, true, saved, edited, false},
        {"saved", kDesktopProgram, false, saved, edited, false},
        {"opened, nothing changed", kDesktopProgram, true, saved, asSaved, false},
        {"no working copy yet", kDesktopProgram, true, "", {}, false},
        {"edited", kDesktopProgram, true, saved, edited, true},
        {"untitled", kDesktopProgram, true, "", edited, true},
        {"project file gone", kDesktopProgram, true, dir / "moved.lkp", asSaved, true},
    };
    // Folder names are chosen by Start, so each case is found again through the folder its child
    // reported.
    std::map<std::string, const Case*> byFolder;
    for (const Case& c : cases) {
        const std::string folder = LeaveSession(root, c.program, c.modified, c.project, c.files);
        ASSERT_FALSE(folder.empty()) << c.name;
        byFolder[folder] = &c;
    }
    // A start that died before taking its lock leaves a folder without one.
    fs::create_directories(root + "larkspire-1-half");
    CResult<std::unique_ptr<CSession>> started = CSession::Start(root, kDesktopProgram);
    ASSERT_TRUE(IsOk(started));
    std::unique_ptr<CSession> living = started.Take();
    // The living session looks like one that would be kept. Its survival at the check below shows
    // that its lock, not its content, protects it.
    living->UpdateState("", true);
    WriteFile(living->WorkFolder() + "open_menu_data.xml", kEdited);

    std::vector<std::unique_ptr<CLeftSession>> left = SweepSessions(root);
    std::set<std::string> kept;
    for (const auto& s : left) kept.insert(s->Folder());
    for (const auto& [folder, c] : byFolder) {
        EXPECT_EQ(kept.count(folder) == 1, c->kept) << c->name;
        EXPECT_EQ(fs::exists(folder), c->kept) << c->name;
    }
    EXPECT_FALSE(fs::exists(root + "larkspire-1-half"));
    EXPECT_TRUE(fs::exists(living->Folder()));
    EXPECT_EQ(kept.count(living->Folder()), 0u);
    // Every session offered back carries a modified state.
    for (const auto& s : left) EXPECT_TRUE(s->State().modified);
}

TEST(SessionTest, ALeftSessionIsOfferedToOneStartAtATimeAndNeverRemovedByOthers) {
    TempDir dir;
    const std::string root = dir / "sessions/";
    const std::string older = LeaveSession(root, kDesktopProgram, true, "", {{"open_menu_data.xml", kMenu}});
    const std::string newer = LeaveSession(root, kDesktopProgram, true, "/a.lkp", {{"open_menu_data.xml", kEdited}});
    // Making older's work one hour older puts it second in the sweep's most-recent-first order.
    fs::last_write_time(older + "work/open_menu_data.xml", fs::file_time_type::clock::now() - std::chrono::hours(1));

    std::vector<std::unique_ptr<CLeftSession>> claimed = SweepSessions(root);
    ASSERT_EQ(claimed.size(), 2u);
    EXPECT_EQ(claimed[0]->Folder(), newer);  // the most recent first
    EXPECT_EQ(claimed[1]->Folder(), older);

    // While claimed, another start (a second window, the command line) sees them in use.
    EXPECT_EQ(InChild([&] { return static_cast<int>(SweepSessions(root).size()); }), 0);
    EXPECT_TRUE(fs::exists(newer) && fs::exists(older));

    // Remove deletes newer's folder. Dropping the claims only releases older, so a later sweep
    // finds exactly that one.
    claimed[0]->Remove();  // discarded
    claimed.clear();       // the other one is kept for later
    EXPECT_FALSE(fs::exists(newer));
    EXPECT_EQ(InChild([&] { return static_cast<int>(SweepSessions(root).size()); }), 1);
    EXPECT_TRUE(fs::exists(older));
}
