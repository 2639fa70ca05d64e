// Files replaced atomically, trees removed however deep, and the temporary
// files of killed processes told apart from those of running ones.
#include "platform/Files.h"
#include "platform/OwnedTemp.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/TreeRemoval.h"

#include "DeepTree.h"
#include "RecordedFileCalls.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <climits>
#include <ctime>
#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Runs `body` in a child process whose files may grow to `limit` bytes (a disk
// that fills up, without filling one); the child's exit code comes back.
int InChildWithFileLimit(rlim_t limit, const std::function<int()>& body) {
    const pid_t pid = fork();
    if (pid == 0) {
        signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG
        rlimit r{limit, limit};
        setrlimit(RLIMIT_FSIZE, &r);
        _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(AtomicWrite, ReplacesWholeEvenAtTheLongestName) {
    TempDir t;
    const std::string name = std::string(255, 'n');  // as long as a name can be
    ASSERT_TRUE(WriteFileAtomically(t / name, "first")) << std::strerror(errno);
    chmod((t / name).c_str(), 0640);
    ASSERT_TRUE(WriteFileAtomically(t / name, "second")) << std::strerror(errno);
    EXPECT_EQ(TempDir::Read(t / name), "second");
    struct stat st;
    ASSERT_EQ(stat((t / name).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(Names(t.path()), std::vector<std::string>{name});  // no temporary file left
}

// The new content is on disk before the rename makes it the file, and the
// rename is on disk (the folder synced) before the write reports success.
TEST(AtomicWrite, SyncsTheDataBeforeTheRenameAndTheFolderAfter) {
    TempDir t;
    CFileCallRecorder recorder;
    ASSERT_TRUE(WriteFileAtomically(t / "menu_data.xml", "<menu/>"));
    EXPECT_EQ(recorder.ReplacementOrderFault(t.path() + ".lk-", t / "menu_data.xml", t.path()), "");
}

// A write the disk cannot take fails with the disk's reason, whatever the
// last call before it left in errno; the old file stays whole.
TEST(AtomicWrite, AFullDiskIsReportedWithItsOwnReason) {
    TempDir t;
    t.Write("page.htm", "old page");
    const int err = InChildWithFileLimit(1000, [&] {
        errno = EEXIST;
        return WriteFileAtomically(t / "page.htm", std::string(5000, 'x')) ? 0 : errno;
    });
    EXPECT_EQ(err, EFBIG);
    EXPECT_EQ(TempDir::Read(t / "page.htm"), "old page");
    EXPECT_EQ(Names(t.path()), std::vector<std::string>{"page.htm"});
}

TEST(TreeRemoval, RemovesATreeDeeperThanPathMax) {
    TempDir t;
    fs::create_directories(t / "work");
    ASSERT_TRUE(MakeDeepTree(t / "work", 2100));  // 2 bytes a level: beyond PATH_MAX at about 2048
    t.Write("outside/keep.txt", "keep");
    fs::create_symlink(t / "outside", t / "work/link");
    int err = 0;
    EXPECT_TRUE(RemoveTree(t / "work/", &err)) << std::strerror(err);
    EXPECT_FALSE(fs::exists(t / "work"));
    // A link inside is removed as a link, never followed.
    EXPECT_EQ(TempDir::Read(t / "outside/keep.txt"), "keep");
    // Nothing there is no failure.
    EXPECT_TRUE(RemoveTree(t / "work"));
}

// The temporary files of saves and copies that were killed are found by the
// next run in their folder; those of running processes and everything else stay.
TEST(OwnedTemp, StaleTemporariesOfEndedProcessesAreSwept) {
    TempDir t;
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);  // its id now names no process
    const std::string dead = std::to_string(child);

    std::string mine;
    const int fd = CreateOwnedTempFile(t.path(), ".lkp-", mine);
    ASSERT_GE(fd, 0);
    close(fd);
    const std::string myStage = CreateOwnedTempFolder(t.path(), ".lk-");
    ASSERT_FALSE(myStage.empty());
    t.Write(".lkp-" + dead + "-12345-AbC123", "half a project");
    t.Write(".lk-" + dead + "-12345-XyZ789/menu.swf", "half a publish");
    t.Write(".lkp-Q1w2E3", "an old abandoned save");
    t.Write(".lkp-R4t5Y6", "an old save just written");
    t.Write(".lk-notes", "not ours");
    t.Write("shop.lkp", "the project");
    const time_t hourAgo = std::time(nullptr) - 3600;
    const timeval times[2] = {{hourAgo, 0}, {hourAgo, 0}};
    utimes((t / ".lkp-Q1w2E3").c_str(), times);

    EXPECT_EQ(SweepStaleTemporaries(t.path()), 3);
    const std::vector<std::string> expected = {".lk-notes", FileNameOf(myStage), ".lkp-R4t5Y6", FileNameOf(mine),
                                               "shop.lkp"};
    std::vector<std::string> sorted = expected;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(Names(t.path()), sorted);
}
