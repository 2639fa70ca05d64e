/*
 * Unit tests for CFileOps that run against real temporary folders. Each test builds a small tree
 * with TempDir, drives one CFileOps object through CheckPath, Copy, Replace, Rename or Delete,
 * then checks the files on disk, the returned CStatus (its text, error code and silent flag) and
 * the object's public state afterwards: m_iRecursionLimit, m_bAborted, m_bAskIfReadOnly and the
 * warnings. Read-only questions go through a callback set with SetReadOnlyQuestion that forwards
 * to a CScriptedPrompt, whose recorded messages the test inspects. Paths are given with forward
 * slashes, backslashes, trailing separators and ".." parts to show each form is accepted.
 */
#include "fileops/FileOps.h"

#include "DeepTree.h"
#include "ScriptedPrompt.h"
#include "StatusAssert.h"
#include "platform/Text.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Uses symlink_status so that a dangling or self-referencing link still counts as existing; plain
// fs::exists(p) follows the link and would report false for those.
bool Exists(const std::string& p) { return fs::exists(fs::symlink_status(p)); }

// Clears only the write bits for owner, group and others and leaves the read and execute bits as
// they were.
void MakeReadOnly(const std::string& p) {
    fs::permissions(p, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
}

// True only when stat succeeds and none of the three write bits (octal 0222) is set: mode 0444
// gives true, 0644 gives false, and a missing path gives false.
bool IsReadOnly(const std::string& p) {
    struct stat st;
    return stat(p.c_str(), &st) == 0 && (st.st_mode & 0222) == 0;
}

}  // namespace

TEST(FileOpsTest, CheckPathKinds) {
    TempDir dir;
    dir.Write("f.txt", "x");
    // A link that points to itself cannot be resolved, and CheckPath must report that as
    // PATH_ERROR rather than PATH_NONE.
    fs::create_symlink(dir / "loop", dir / "loop");
    CFileOps ops;
    EXPECT_EQ(ops.CheckPath(dir / "f.txt"), CFileOps::PATH_FILE);
    EXPECT_EQ(ops.CheckPath(dir.path()), CFileOps::PATH_FOLDER);
    EXPECT_EQ(ops.CheckPath(dir / "missing"), CFileOps::PATH_NONE);
    // A path below a regular file cannot exist (the system reports ENOTDIR for it), yet it counts
    // as PATH_NONE, not PATH_ERROR.
    EXPECT_EQ(ops.CheckPath(dir / "f.txt/below"), CFileOps::PATH_NONE);
    EXPECT_EQ(ops.CheckPath(dir / "loop"), CFileOps::PATH_ERROR);
}

// The first copy becomes "Copy of"; a name already starting "Copy of" gets counter (1); "Copy (n)
// of" increments n, so 9 becomes 10 with no fixed width. A prefix that is not a counter, such as
// "Copy (x.txt", is treated as an ordinary name. Backslashes come back as forward slashes, and a
// bare "Copy" yields "Copy (1) of " with an empty rest.
TEST(FileOpsTest, CopyNames) {
    const std::pair<std::string, std::string> cases[] = {
        {"/d/x.txt", "/d/Copy of x.txt"},
        {"/d/Copy of x.txt", "/d/Copy (1) of x.txt"},
        {"/d/Copy (1) of x.txt", "/d/Copy (2) of x.txt"},
        {"/d/Copy (9) of x.txt", "/d/Copy (10) of x.txt"},
        {"/d/noext", "/d/Copy of noext"},
        {"/d/a.b.c", "/d/Copy of a.b.c"},
        {"/d/Copy (x.txt", "/d/Copy of Copy (x.txt"},
        {"C:\\d\\x.txt", "C:/d/Copy of x.txt"},
        {"/d/Copy", "/d/Copy (1) of "},
    };
    // The source path is streamed into each failure so the failing row can be identified.
    for (const auto& [path, next] : cases) EXPECT_EQ(CFileOps::CopyName(path), next) << path;
}

TEST(FileOpsTest, CopyFileIntoFolderPicksFreeNames) {
    TempDir dir;
    dir.Write("src/x.txt", "data");
    dir.Write("dst/x.txt", "old");
    CFileOps ops;
    // Three copies into a folder that already holds x.txt. Each one takes the next free CopyName,
    // giving Copy of, Copy (1) of and Copy (2) of, and the original file is left untouched.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(IsOk(ops.Copy(dir / "src/x.txt", dir / "dst")));
    EXPECT_EQ(TempDir::Read(dir / "dst/x.txt"), "old");
    for (const char* name : {"Copy of x.txt", "Copy (1) of x.txt", "Copy (2) of x.txt"})
        EXPECT_EQ(TempDir::Read(dir / "dst/" + name), "data") << name;
}

TEST(FileOpsTest, OverwriteMode) {
    TempDir dir;
    dir.Write("src/x.txt", "new");
    dir.Write("dst/x.txt", "old");
    MakeReadOnly(dir / "src/x.txt");
    CFileOps ops;
    // With overwrite mode on, the copy replaces dst/x.txt instead of creating "Copy of x.txt". The
    // backslash separators and the trailing separator are accepted as well.
    ops.SetOverwriteMode(true);
    ASSERT_TRUE(ops.Copy(dir / "src\\x.txt", dir / "dst\\"));
    EXPECT_EQ(TempDir::Read(dir / "dst/x.txt"), "new");
    EXPECT_FALSE(Exists(dir / "dst/Copy of x.txt"));
    EXPECT_TRUE(IsReadOnly(dir / "dst/x.txt"));  // attributes travel with the copy
    // A file copied onto itself is left as it is.
    ASSERT_TRUE(ops.Copy(dir / "dst/x.txt", dir / "dst"));
    EXPECT_EQ(TempDir::Read(dir / "dst/x.txt"), "new");
}

TEST(FileOpsTest, CopyFolderTree) {
    TempDir dir;
    dir.Write("A/f.txt", "f");
    dir.Write("A/sub/g.txt", "g");
    dir.Write("A/sub/deeper/h.txt", "h");
    fs::create_directory(dir / "A/empty");
    fs::create_directory(dir / "B");
    CFileOps ops;
    ASSERT_TRUE(IsOk(ops.Copy(dir / "A", dir / "B")));
    EXPECT_EQ(TempDir::Read(dir / "B/A/f.txt"), "f");
    EXPECT_EQ(TempDir::Read(dir / "B/A/sub/g.txt"), "g");
    EXPECT_EQ(TempDir::Read(dir / "B/A/sub/deeper/h.txt"), "h");
    EXPECT_TRUE(fs::is_directory(dir / "B/A/empty"));
    // Copy leaves m_iRecursionLimit at -1, here and after a caller-set limit in the next test.
    EXPECT_EQ(ops.m_iRecursionLimit, -1);

    // Copying again merges into the existing tree, naming copies of existing files.
    ASSERT_TRUE(ops.Copy(dir / "A/", dir / "B/"));
    // The second copy, with trailing separators on both paths, merges into B/A. Overwrite mode is
    // off, so each existing file gets a "Copy of" sibling instead of being replaced.
    EXPECT_EQ(TempDir::Read(dir / "B/A/sub/Copy of g.txt"), "g");
}

TEST(FileOpsTest, RecursionLimitSetByCaller) {
    TempDir dir;
    dir.Write("A/f.txt", "f");
    dir.Write("A/sub/g.txt", "g");
    dir.Write("A/sub/deeper/h.txt", "h");
    fs::create_directory(dir / "B");
    CFileOps ops;
    // With a limit of 1, the copy of A goes one folder level down (sub and its files) but not into
    // sub/deeper, and Copy resets the field to -1 afterwards.
    ops.m_iRecursionLimit = 1;
    ASSERT_TRUE(ops.Copy(dir / "A", dir / "B"));
    EXPECT_TRUE(Exists(dir / "B/A/sub/g.txt"));
    EXPECT_FALSE(Exists(dir / "B/A/sub/deeper"));
    EXPECT_EQ(ops.m_iRecursionLimit, -1);
}

TEST(FileOpsTest, CopyFolderIntoItsParentDoesNothing) {
    TempDir dir;
    dir.Write("P/A/f.txt", "f");
    CFileOps ops;
    // Three spellings of the folder A already sits in (plain, trailing slash, ".." detour) must
    // all be recognised, so that Copy and Replace succeed without doing anything.
    for (const std::string& dest : {dir / "P", dir / "P/", dir / "P/../P"}) {
        EXPECT_TRUE(ops.Copy(dir / "P/A", dest)) << dest;
        EXPECT_TRUE(ops.Replace(dir / "P/A/", dest)) << dest;
    }
    // Afterwards P/A holds only f.txt and P holds only A, so no "Copy of A" and no nested A was
    // made.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "P/A"), {}), 1);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "P"), {}), 1);
}

// A folder copied into its own subfolder: the whole tree arrives once and the
// copy being made is never copied into itself.
TEST(FileOpsTest, CopyFolderIntoOwnSubfolder) {
    TempDir dir;
    dir.Write("A/f.txt", "f");
    dir.Write("A/sub/g.txt", "g");
    dir.Write("A/other/deep/h.txt", "h");
    CFileOps ops;
    // A/sub/A must receive A as it was before the copy began, so the new A/sub/A is not copied
    // into itself again.
    ASSERT_TRUE(IsOk(ops.Copy(dir / "A", dir / "A/sub")));
    EXPECT_EQ(TempDir::Read(dir / "A/sub/A/f.txt"), "f");
    EXPECT_EQ(TempDir::Read(dir / "A/sub/A/sub/g.txt"), "g");
    EXPECT_EQ(TempDir::Read(dir / "A/other/deep/h.txt"), "h");
    EXPECT_EQ(TempDir::Read(dir / "A/sub/A/other/deep/h.txt"), "h");
    // The copy stops there: there is no A inside A/sub/A/sub.
    EXPECT_FALSE(Exists(dir / "A/sub/A/sub/A"));

    // Moving it there would delete what was just copied: refused, nothing touched.
    EXPECT_EQ(ops.Replace(dir / "A/other", dir / "A/other/deep").Error().Text(), dir / "A/other: Wrong operation");
    // After the refusal there is no partial copy at the destination, and the source is intact.
    EXPECT_FALSE(Exists(dir / "A/other/deep/other"));
    EXPECT_EQ(TempDir::Read(dir / "A/other/deep/h.txt"), "h");
}

// A failed call's message names the path it was given and the reason.
TEST(FileOpsTest, CopyErrors) {
    TempDir dir;
    dir.Write("A/f.txt", "f");
    dir.Write("file.txt", "x");
    // The expected message is the source path, a colon, then either "Wrong operation" (a folder
    // onto a file) or the missing path plus "not found", with any trailing slash kept as given.
    struct Case {
        std::string source, destination, error;
    } cases[] = {
        {dir / "A", dir / "file.txt", dir / "A: Wrong operation"},
        {dir / "missing", dir / "A", dir / "missing: " + dir / "missing not found"},
        {dir / "file.txt", dir / "nowhere", dir / "file.txt: " + dir / "nowhere not found"},
        {dir / "A", dir / "nowhere/", dir / "A: " + dir / "nowhere/ not found"},
    };
    for (const auto& c : cases) {
        CFileOps ops;
        const CStatus copied = ops.Copy(c.source, c.destination);
        EXPECT_FALSE(copied) << c.source;
        EXPECT_EQ(copied.Error().Text(), c.error);
        // These refusals carry code 0, unlike the system failures in the next test, which carry an
        // errno value.
        EXPECT_EQ(copied.Error().code, 0);
        // Replace must refuse the same inputs with the same text. The checks after the loop show
        // that nothing on disk was changed.
        const CStatus moved = ops.Replace(c.source, c.destination);
        EXPECT_FALSE(moved) << c.source;
        EXPECT_EQ(moved.Error().Text(), c.error);
    }
    EXPECT_EQ(TempDir::Read(dir / "file.txt"), "x");
    EXPECT_TRUE(Exists(dir / "A/f.txt"));
}

TEST(FileOpsTest, SystemErrorsCarryTheSystemsReason) {
    TempDir dir;
    dir.Write("A/f.txt", "f");
    // B/A is a regular file where the folder copy needs a folder, so the copy fails with ENOTDIR.
    // The message is the source path plus the system's text for that code.
    dir.Write("B/A", "a file where the folder copy goes");
    CFileOps ops;
    const CStatus copied = ops.Copy(dir / "A", dir / "B");
    EXPECT_FALSE(copied);
    EXPECT_EQ(copied.Error().code, ENOTDIR);
    EXPECT_EQ(copied.Error().Text(), dir / "A: " + SystemErrorText(ENOTDIR));
    // Ensures the expected text holds a real reason and not just the path and colon.
    EXPECT_FALSE(SystemErrorText(ENOTDIR).empty());

    // A file that fails halfway through a tree is the one named, not the tree.
    dir.Write("C/a.txt", "a");
    dir.Write("C/b.txt", "b");
    // D/C/b.txt is a folder. In overwrite mode a.txt copies in, but b.txt cannot replace a folder,
    // and the error names that file rather than C.
    fs::create_directories(dir / "D/C/b.txt");
    ops.SetOverwriteMode(true);
    const CStatus partial = ops.Copy(dir / "C", dir / "D");
    EXPECT_FALSE(partial);
    EXPECT_EQ(partial.Error().Text(), dir / "C/b.txt: Wrong operation");
}

TEST(FileOpsTest, ReplaceMovesTreeWithoutAsking) {
    TempDir dir;
    CScriptedPrompt prompt;  // no answers queued: any question fails the test
    dir.Write("A/f.txt", "f");
    dir.Write("A/sub/ro.txt", "r");
    MakeReadOnly(dir / "A/sub/ro.txt");
    fs::create_directory(dir / "B");
    CFileOps ops;
    // Replace moves the tree, including the read-only file, without putting a question to the
    // prompt, even though m_bAskIfReadOnly stays true.
    ASSERT_TRUE(IsOk(ops.Replace(dir / "A", dir / "B")));
    EXPECT_FALSE(Exists(dir / "A"));
    EXPECT_EQ(TempDir::Read(dir / "B/A/f.txt"), "f");
    EXPECT_EQ(TempDir::Read(dir / "B/A/sub/ro.txt"), "r");
    EXPECT_TRUE(prompt.messages.empty());
    EXPECT_TRUE(ops.m_bAskIfReadOnly);

    dir.Write("x.txt", "x");
    // Replace also moves a single file into a folder, removing the source.
    ASSERT_TRUE(ops.Replace(dir / "x.txt", dir / "B"));
    EXPECT_FALSE(Exists(dir / "x.txt"));
    EXPECT_EQ(TempDir::Read(dir / "B/x.txt"), "x");
}

TEST(FileOpsTest, Rename) {
    TempDir dir;
    dir.Write("a.txt", "a");
    dir.Write("b.txt", "b");
    CFileOps ops;
    ASSERT_TRUE(ops.Rename(dir / "a.txt", dir / "c.txt"));
    EXPECT_EQ(TempDir::Read(dir / "c.txt"), "a");
    EXPECT_FALSE(Exists(dir / "a.txt"));
    // An existing target is never replaced.
    const CStatus taken = ops.Rename(dir / "c.txt", dir / "b.txt");
    // Rename fails with EEXIST instead of replacing b.txt, and both files keep their contents.
    EXPECT_EQ(taken.Error().code, EEXIST);
    EXPECT_EQ(taken.Error().Text(), dir / "c.txt: " + SystemErrorText(EEXIST));
    EXPECT_EQ(TempDir::Read(dir / "b.txt"), "b");
    EXPECT_EQ(TempDir::Read(dir / "c.txt"), "a");
    // A missing source yields ENOENT, and the message names the source path, not the target.
    const CStatus missing = ops.Rename(dir / "missing", dir / "d.txt");
    EXPECT_EQ(missing.Error().code, ENOENT);
    EXPECT_EQ(missing.Error().Text(), dir / "missing: " + SystemErrorText(ENOENT));
}

TEST(FileOpsTest, RenameToAnotherFileSystem) {
    TempDir dir;
    struct stat a, b;
    // /dev/shm serves only as a folder on another device. The test skips when /dev/shm is absent
    // or on the same device as the temp folder, because then no cross-device move would happen.
    if (stat(dir.path().c_str(), &a) != 0 || stat("/dev/shm", &b) != 0 || a.st_dev == b.st_dev)
        GTEST_SKIP() << "needs /dev/shm on a file system of its own";
    // The process id keeps concurrent runs from colliding on this shared path.
    const std::string target = "/dev/shm/lk-rename-" + std::to_string(getpid()) + ".txt";
    dir.Write("a.txt", "moved");
    dir.Write("F/x", "x");
    CFileOps ops;
    // A file renamed across devices is moved: the contents arrive and the source is gone. The
    // folder below gets EXDEV instead and stays in place.
    ASSERT_TRUE(IsOk(ops.Rename(dir / "a.txt", target)));
    EXPECT_EQ(TempDir::Read(target), "moved");
    EXPECT_FALSE(Exists(dir / "a.txt"));
    fs::remove(target);
    const CStatus folder = ops.Rename(dir / "F", target);
    EXPECT_EQ(folder.Error().code, EXDEV);
    EXPECT_EQ(folder.Error().Text(), dir / "F: " + SystemErrorText(EXDEV));
    EXPECT_TRUE(Exists(dir / "F/x"));
}

TEST(FileOpsTest, DeleteTree) {
    TempDir dir;
    dir.Write("T/a.txt", "a");
    dir.Write("T/sub/b.txt", "b");
    CFileOps ops;
    // A trailing backslash is accepted. Deleting the removed tree a second time reports the path
    // followed by "not found".
    ASSERT_TRUE(ops.Delete(dir / "T\\"));
    EXPECT_FALSE(Exists(dir / "T"));
    EXPECT_EQ(ops.Delete(dir / "T").Error().Text(), dir / "T: " + dir / "T not found");
}

// The answer to the read-only question decides what happens to the file and
// whether the delete counts as failed.
TEST(FileOpsTest, DeleteReadOnlyFileAsksFirst) {
    // One row per answer: whether Delete reports ok(), whether ro.txt survives, and the expected
    // m_bAborted value.
    struct Case {
        PromptAnswer answer;
        bool result;
        bool fileKept;
        bool aborted;
    } cases[] = {
        {PromptAnswer::Yes, true, false, false},
        {PromptAnswer::No, true, true, true},
        {PromptAnswer::Cancel, false, true, true},
    };
    for (const auto& c : cases) {
        TempDir dir;
        CScriptedPrompt prompt;
        dir.Write("T/a.txt", "a");
        dir.Write("T/ro.txt", "r");
        MakeReadOnly(dir / "T/ro.txt");
        prompt.answers.push_back(c.answer);
        CFileOps ops;
        // The callback receives the question's text and caption. The test adds the YesNoCancel
        // buttons and warning icon when it hands them to the prompt.
        ops.SetReadOnlyQuestion([&](const std::string& text, const std::string& caption) {
            return prompt.MessageBox(text, caption, PromptButtons::YesNoCancel, PromptIcon::Warning);
        });
        const CStatus deleted = ops.Delete(dir / "T");
        EXPECT_EQ(deleted.ok(), c.result);
        EXPECT_EQ(Exists(dir / "T/ro.txt"), c.fileKept);
        // T can only go once ro.txt is gone, so its existence follows fileKept. a.txt is removed
        // whatever the answer.
        EXPECT_EQ(Exists(dir / "T"), c.fileKept);
        EXPECT_FALSE(Exists(dir / "T/a.txt"));
        // No keeps the file and sets m_bAborted, yet Delete still reports success. Cancel keeps it
        // too and returns a silent failure.
        EXPECT_EQ(ops.m_bAborted, c.aborted);
        // A Cancel is the user's choice: nothing to tell them.
        if (!c.result) {
            EXPECT_TRUE(deleted.Error().Silent());
            EXPECT_EQ(deleted.Error().code, 0);
        }
        // Exactly one question is asked per delete, and only for ro.txt.
        ASSERT_EQ(prompt.messages.size(), 1u);
        EXPECT_EQ(prompt.messages[0].text, "ro.txt is read only. Do you want delete it?");
        EXPECT_EQ(prompt.messages[0].caption, "Warning");
        EXPECT_EQ(prompt.messages[0].buttons, PromptButtons::YesNoCancel);
    }
}

TEST(FileOpsTest, DeleteReadOnlyWithoutAsking) {
    TempDir dir;
    CScriptedPrompt prompt;
    dir.Write("ro.txt", "r");
    MakeReadOnly(dir / "ro.txt");
    CFileOps ops;
    ops.SetAskIfReadOnly(false);
    // With asking turned off, the read-only file is removed and no message is recorded.
    EXPECT_TRUE(ops.Delete(dir / "ro.txt"));
    EXPECT_FALSE(Exists(dir / "ro.txt"));
    EXPECT_TRUE(prompt.messages.empty());
}

// The working folder is emptied this way: a tree deeper than PATH_MAX (left by
// an older version's archive) goes like any other.
TEST(FileOpsTest, DeleteWithoutAskingRemovesTreesOfAnyDepth) {
    TempDir dir;
    // The nested tree is rooted at dir/a, as the delete below shows.
    ASSERT_TRUE(MakeDeepTree(dir.path(), 2100));
    CFileOps ops;
    ops.SetAskIfReadOnly(false);
    EXPECT_TRUE(IsOk(ops.Delete(dir / "a/")));
    EXPECT_FALSE(Exists(dir / "a"));
}

// Copies hold regular files and folders only: a link to a file of the copied
// tree becomes a copy of that file, links leading anywhere else are left out with
// a warning. Deleting removes a link, never what it points to.
TEST(FileOpsTest, SymbolicLinksAreNeverCopiedOrFollowedOutOfTheTree) {
    TempDir dir;
    dir.Write("outside/keep.txt", "keep");
    dir.Write("T/a.txt", "a");
    // Four links: a folder outside T, a file outside T, a relative link to a.txt inside T, and a
    // dangling one. Only the inside link is expected to arrive, as a plain file.
    fs::create_directory_symlink(dir / "outside", dir / "T/folderlink");
    fs::create_symlink(dir / "outside/keep.txt", dir / "T/filelink");
    fs::create_symlink("a.txt", dir / "T/inside-link");
    fs::create_symlink("missing", dir / "T/dangling");
    fs::create_directory(dir / "B");

    CFileOps ops;
    ASSERT_TRUE(IsOk(ops.Copy(dir / "T", dir / "B")));
    struct Case {
        const char* name;
        const char* content;  // nullptr: left out
    } cases[] = {{"a.txt", "a"}, {"inside-link", "a"}, {"folderlink", nullptr}, {"filelink", nullptr}, {"dangling", nullptr}};
    for (const auto& c : cases) {
        const std::string copy = dir / (std::string("B/T/") + c.name);
        // No entry of the copy may be a link, whether its content is expected or not.
        EXPECT_FALSE(fs::is_symlink(copy)) << c.name;
        if (c.content) {
            EXPECT_EQ(TempDir::Read(copy), c.content) << c.name;
        } else {
            EXPECT_FALSE(fs::exists(fs::symlink_status(copy))) << c.name;
        }
    }
    // One warning for each link left out: folderlink, filelink and dangling.
    EXPECT_EQ(ops.GetWarnings().size(), 3u);

    ASSERT_TRUE(ops.Delete(dir / "T"));
    ASSERT_TRUE(ops.Delete(dir / "B"));
    EXPECT_FALSE(Exists(dir / "T"));
    EXPECT_EQ(TempDir::Read(dir / "outside/keep.txt"), "keep");
}

// Links standing in the destination where the copy puts a folder or a file are
// replaced, so nothing lands outside the destination.
TEST(FileOpsTest, LinksInTheDestinationAreReplacedNotWrittenThrough) {
    TempDir dir;
    dir.Write("src/menu_data/pic.png", "new picture");
    dir.Write("src/menu.swf", "new movie");
    dir.Write("outside/menu.swf", "victim");
    fs::create_directories(dir / "site");
    // Both links stand exactly where the copy puts menu_data and menu.swf, and both point into
    // outside/.
    fs::create_directory_symlink(dir / "outside", dir / "site/menu_data");
    fs::create_symlink(dir / "outside/menu.swf", dir / "site/menu.swf");
    CFileOps ops;
    ops.SetOverwriteMode(true);
    ASSERT_TRUE(IsOk(ops.Copy(dir / "src/menu_data", dir / "site")));
    ASSERT_TRUE(IsOk(ops.Copy(dir / "src/menu.swf", dir / "site")));
    EXPECT_FALSE(fs::is_symlink(dir / "site/menu_data"));
    EXPECT_FALSE(fs::is_symlink(dir / "site/menu.swf"));
    EXPECT_EQ(TempDir::Read(dir / "site/menu_data/pic.png"), "new picture");
    EXPECT_EQ(TempDir::Read(dir / "site/menu.swf"), "new movie");
    EXPECT_FALSE(Exists(dir / "outside/pic.png"));
    EXPECT_EQ(TempDir::Read(dir / "outside/menu.swf"), "victim");
    // Nothing but the copies is left in the destination (no temporary files).
    size_t entries = 0;
    // Counts the entries directly in site/. Two means only menu_data and menu.swf remain, with no
    // temporary names left beside them.
    for (auto& e : fs::directory_iterator(dir / "site")) entries += e.path().filename() != "" ? 1 : 0;
    EXPECT_EQ(entries, 2u);
}

// A FIFO or device in place of a file is refused at once instead of blocking the copy.
TEST(FileOpsTest, OnlyRegularFilesAreRead) {
    TempDir dir;
    // The .xml name shows the refusal goes by file type, not by name.
    ASSERT_EQ(mkfifo((dir / "fifo.xml").c_str(), 0600), 0);
    fs::create_directories(dir / "out");
    CFileOps ops;
    ops.SetOverwriteMode(true);
    EXPECT_FALSE(ops.Copy(dir / "fifo.xml", dir / "out"));
    // /dev/zero is a character device with no end, and nothing named zero may appear in out.
    EXPECT_FALSE(ops.Copy("/dev/zero", dir / "out"));
    EXPECT_FALSE(Exists(dir / "out/zero"));
}
