#include "project/ProjectArchive.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <minizip/zip.h>

namespace fs = std::filesystem;

namespace {

// Builds an archive with arbitrary entry names, as a hostile tool could.
void WriteRawZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries) {
    zipFile zf = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zf, nullptr);
    for (const auto& [name, data] : entries) {
        zip_fileinfo info{};
        ASSERT_EQ(zipOpenNewFileInZip(zf, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6), ZIP_OK);
        if (!data.empty()) zipWriteInFileInZip(zf, data.data(), static_cast<unsigned>(data.size()));
        zipCloseFileInZip(zf);
    }
    zipClose(zf, nullptr);
}

}  // namespace

TEST(ProjectArchive, RoundTripKeepsFilesFoldersAndBytes) {
    TempDir t;
    std::string binary(70000, '\0');
    for (size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<char>(i * 7);
    t.Write("work/menu.swf", binary);
    t.Write("work/menu_data.xml", "<main/>");
    t.Write("work/menu_data/logo.png", "PNGDATA");
    t.Write("work/menu_data/sub/deep.mp3", "ID3");
    fs::create_directories(t / "work/empty");

    ASSERT_TRUE(CProjectArchive::WriteFolder(t / "work", t / "p.lkp"));
    std::vector<std::string> names;
    ASSERT_TRUE(CProjectArchive::ListEntries(t / "p.lkp", names));
    EXPECT_EQ(names, (std::vector<std::string>{"empty/", "menu.swf", "menu_data/", "menu_data/logo.png",
                                               "menu_data/sub/", "menu_data/sub/deep.mp3", "menu_data.xml"}));

    fs::create_directories(t / "out");
    ASSERT_TRUE(CProjectArchive::ExtractTo(t / "p.lkp", t / "out"));
    EXPECT_EQ(TempDir::Read(t / "out/menu.swf"), binary);
    EXPECT_EQ(TempDir::Read(t / "out/menu_data/sub/deep.mp3"), "ID3");
    EXPECT_TRUE(fs::is_directory(t / "out/empty"));
}

TEST(ProjectArchive, EntryNameSafety) {
    struct Case { const char* name; bool safe; };
    const Case cases[] = {
        {"menu.swf", true},          {"menu_data/a.png", true},   {"menu_data\\a.png", true},
        {"menu_data/", true},        {"/etc/passwd", false},      {"\\evil", false},
        {"C:\\evil.txt", false},     {"c:evil", false},           {"../x", false},
        {"a/../../x", false},        {"a\\..\\x", false},         {"..", false},
        {"", false},                 {"a..b/c", true},
    };
    for (const auto& c : cases) EXPECT_EQ(CProjectArchive::IsSafeEntryName(c.name), c.safe) << c.name;
}

TEST(ProjectArchive, CraftedArchiveWritesNothing) {
    TempDir t;
    fs::create_directories(t / "work");
    WriteRawZip(t / "evil.lkp", {{"menu.swf", "ok"}, {"../escaped.txt", "bad"}});
    EXPECT_FALSE(CProjectArchive::ExtractTo(t / "evil.lkp", t / "work"));
    EXPECT_FALSE(fs::exists(t / "escaped.txt"));
    // Validation happens before extraction: not even the harmless entry lands.
    EXPECT_FALSE(fs::exists(t / "work/menu.swf"));
}

TEST(ProjectArchive, NeverWritesThroughALink) {
    TempDir t;
    fs::create_directories(t / "work");
    fs::create_directories(t / "outside");
    fs::create_directory_symlink(t / "outside", t / "work/menu_data");
    WriteRawZip(t / "p.lkp", {{"menu_data/x.png", "x"}});
    EXPECT_FALSE(CProjectArchive::ExtractTo(t / "p.lkp", t / "work"));
    EXPECT_FALSE(fs::exists(t / "outside/x.png"));
}

TEST(ProjectArchive, BadArchivesAreNotOpened) {
    TempDir t;
    t.Write("notzip.lkp", "this is not a zip file at all");
    t.Write("empty.lkp", "");
    fs::create_directories(t / "work");
    for (const char* name : {"notzip.lkp", "empty.lkp", "missing.lkp"})
        EXPECT_FALSE(CProjectArchive::ExtractTo(t / name, t / "work")) << name;

    // A truncated archive fails too.
    t.Write("src/a.txt", std::string(5000, 'a'));
    ASSERT_TRUE(CProjectArchive::WriteFolder(t / "src", t / "good.lkp"));
    std::string bytes = TempDir::Read(t / "good.lkp");
    t.Write("cut.lkp", bytes.substr(0, bytes.size() / 2));
    EXPECT_FALSE(CProjectArchive::ExtractTo(t / "cut.lkp", t / "work"));
}

TEST(ProjectArchive, FailedSaveKeepsThePreviousFile) {
    TempDir t;
    t.Write("src/a.txt", "new");
    t.Write("old.lkp", "previous project bytes");
    // A folder that cannot be read makes the save fail before the target is touched.
    EXPECT_FALSE(CProjectArchive::WriteFolder(t / "missing", t / "old.lkp"));
    EXPECT_EQ(TempDir::Read(t / "old.lkp"), "previous project bytes");
    // No temporary file is left behind.
    int count = 0;
    for (auto& e : fs::directory_iterator(t.path())) count += e.path().filename().string().rfind("old.lkp.tmp", 0) == 0;
    EXPECT_EQ(count, 0);
}

TEST(ProjectArchive, StoresCompressedMediaAsIs) {
    for (const char* n : {"a.PNG", "b.jpg", "c.gif", "d.mp3", "menu.swf"})
        EXPECT_TRUE(CProjectArchive::IsStoredWithoutCompression(n)) << n;
    for (const char* n : {"menu_data.xml", "x.txt", "png"})
        EXPECT_FALSE(CProjectArchive::IsStoredWithoutCompression(n)) << n;
}
