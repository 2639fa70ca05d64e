// Media files of a menu folder that neither document mentions are deleted.
#include <gtest/gtest.h>

#include <filesystem>

#include "TempDir.h"
#include "menutypes/MenuProp_slide_down_pro_v_2_0.h"
#include "settings/ProgramSettings.h"

namespace {

std::set<std::string> MediaLeft(const TempDir& dir) {
    std::set<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(dir / "menu_data")) left.insert(e.path().filename().string());
    return left;
}

TEST(RemoveUnusedMediaFiles, KeepsNamesFoundInEitherText) {
    TempDir dir;
    for (const char* f : {"banana.png", "a.png", "song.mp3", "unused.png", "UNUSED2.png", "noext"})
        dir.Write(std::string("menu_data/") + f, "x");
    std::filesystem::create_directories(dir / "menu_data/sub.png");
    dir.Write("outside.png", "x");

    CMenuProp_slide_down_pro_v_2_0 p;
    p.m_strMenuDataXml = "<menu><bg_music path_music=\"menu_data/song.mp3\"/></menu>";
    p.m_strOpenMenuDataXml = "<r><item icon=\"menu_data/banana.png\"/><x n=\"unused2.png\"/></r>";
    p.RemoveUnusedMediaFilesIn(dir.path());

    const std::set<std::string> left = MediaLeft(dir);
    // a.png is a substring of banana.png; the match is case-sensitive; folders stay.
    EXPECT_EQ(left, (std::set<std::string>{"a.png", "banana.png", "song.mp3", "sub.png"}));
    EXPECT_TRUE(std::filesystem::exists(dir / "outside.png"));
}

// The web font of a font movie is named by nobody but goes with the movie.
TEST(RemoveUnusedMediaFiles, KeepsTheWebFontOfAnUsedFontMovie) {
    TempDir dir;
    for (const char* f : {"custom_font.swf", "custom_font.woff2", "old_font.woff2"}) dir.Write(std::string("menu_data/") + f, "x");
    CMenuProp_slide_down_pro_v_2_0 p;
    p.m_strMenuDataXml = "<menu><font font_name=\"External custom_font.swf\"/></menu>";
    p.m_strOpenMenuDataXml = "<r/>";
    p.RemoveUnusedMediaFilesIn(dir.path());
    const std::set<std::string> left = MediaLeft(dir);
    EXPECT_EQ(left, (std::set<std::string>{"custom_font.swf", "custom_font.woff2"}));
}

TEST(RemoveUnusedMediaFiles, MissingFolderIsNoError) {
    TempDir dir;
    CMenuProp_slide_down_pro_v_2_0 p;
    p.RemoveUnusedMediaFilesIn(dir / "nothing/");
    EXPECT_FALSE(std::filesystem::exists(dir / "nothing"));
}

}  // namespace
