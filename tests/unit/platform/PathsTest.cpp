/*
 * Checks the path helpers. Backslashes become slashes, and a trailing slash is added only when
 * none is there. File names and extensions come from the last component only. Relative paths are
 * resolved against folders on disk regardless of case, and missing folders are created.
 */
#include "platform/Paths.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(Paths, SeparatorsAndNames) {
    EXPECT_EQ(NormalizeSeparators("a\\b/c\\"), "a/b/c/");
    EXPECT_EQ(WithTrailingSlash("a/b"), "a/b/");
    // A backslash already counts as a trailing separator, so nothing is added.
    EXPECT_EQ(WithTrailingSlash("a/b\\"), "a/b\\");
    EXPECT_EQ(WithTrailingSlash(""), "");
    EXPECT_EQ(FileNameOf("x\\y/z.png"), "z.png");
    EXPECT_EQ(FileNameOf("plain"), "plain");
    // A path ending in a separator has an empty file name.
    EXPECT_EQ(FileNameOf("dir/"), "");
}

TEST(Paths, WithExtensionLooksAtTheFileNameOnly) {
    struct Case { const char* path; const char* expected; };
    const Case cases[] = {
        {"/a/shop.menu", "/a/shop.lkp"}, {"/a/shop", "/a/shop.lkp"},     {"/a.b/shop", "/a.b/shop.lkp"},
        {"c:\\x.y\\shop", "c:\\x.y\\shop.lkp"}, {"shop.tar.gz", "shop.tar.lkp"}, {"/a/.hidden", "/a/.lkp"},
    };
    // Only the last dot of the file name counts: "shop.tar.gz" keeps ".tar", and ".hidden" is all
    // extension.
    for (const auto& c : cases) EXPECT_EQ(WithExtension(c.path, ".lkp"), c.expected) << c.path;
}

TEST(Paths, ResolvesWithoutRegardToCase) {
    TempDir t;
    std::filesystem::create_directories(t / "Data/Images");
    // Both spellings used by the program reach the same folder.
    EXPECT_EQ(ResolveCaseInsensitive(t.path(), "data\\Images\\"), t / "Data/Images/");
    // A request without a trailing slash gets a result without one.
    EXPECT_EQ(ResolveCaseInsensitive(t.path(), "Data/images"), t / "Data/Images");
    // Missing components keep their spelling.
    EXPECT_EQ(ResolveCaseInsensitive(t.path(), "DATA/tmp/x.bmp"), t / "Data/tmp/x.bmp");
}

TEST(Paths, CreatesMissingFoldersAsSpelled) {
    TempDir t;
    std::filesystem::create_directories(t / "Data");
    // "Data" keeps its spelling on disk, while the created "Tmp/Sub" takes the requested spelling.
    EXPECT_EQ(ResolveAndCreateFolder(t.path(), "data\\Tmp\\Sub"), t / "Data/Tmp/Sub/");
    EXPECT_TRUE(IsDirectory(t / "Data/Tmp/Sub"));
    // A file in the way fails.
    t.Write("Data/file", "x");
    // Failure comes back as an empty string.
    EXPECT_EQ(ResolveAndCreateFolder(t.path(), "data/file/sub"), "");
}
