// The recent projects list: order, the limit of eight, pruning, and the file
// beside options.dat (which keeps its own layout untouched).
#include <gtest/gtest.h>

#include "TempDir.h"
#include "settings/ProgramSettings.h"
#include "platform/Paths.h"
#include "settings/RecentProjects.h"
#include "settings/UserPlaces.h"

#include <set>

TEST(RecentProjects, NewestFirstOnceEachAtMostEight) {
    TempDir dir;
    CRecentProjects recent(dir.path() + "recent.txt");
    for (int i = 1; i <= 10; ++i) recent.Add("/p/project" + std::to_string(i) + ".lkp");
    recent.Add("/p/project5.lkp");  // opened again: back to the top, not twice
    ASSERT_EQ(recent.Paths().size(), CRecentProjects::kMax);
    EXPECT_EQ(recent.Paths()[0], "/p/project5.lkp");
    EXPECT_EQ(recent.Paths()[1], "/p/project10.lkp");
    EXPECT_EQ(std::set<std::string>(recent.Paths().begin(), recent.Paths().end()).size(), CRecentProjects::kMax);
    EXPECT_EQ(recent.Paths().back(), "/p/project3.lkp");  // 1 and 2 fell off
    // Names a line-based file cannot hold, or relative ones, are not taken.
    recent.Add("relative.lkp");
    recent.Add("/p/two\nlines.lkp");
    EXPECT_EQ(recent.Paths()[0], "/p/project5.lkp");

    ASSERT_TRUE(recent.Save());
    CRecentProjects again(dir.path() + "recent.txt");
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.Paths(), recent.Paths());
}

TEST(RecentProjects, MissingProjectsArePruned) {
    TempDir dir;
    dir.Write("kept.lkp", "PK");
    CRecentProjects recent(dir.path() + "recent.txt");
    recent.Add(dir.path() + "gone.lkp");
    recent.Add(dir.path() + "kept.lkp");
    EXPECT_TRUE(recent.Prune([](const std::string& p) { return IsRegularFile(p); }));
    EXPECT_EQ(recent.Paths(), std::vector<std::string>{dir.path() + "kept.lkp"});
    EXPECT_FALSE(recent.Prune([](const std::string& p) { return IsRegularFile(p); }));
}

TEST(RecentProjects, DamagedOrMissingFileGivesAShortList) {
    TempDir dir;
    CRecentProjects none(dir.path() + "absent.txt");
    EXPECT_TRUE(none.Load());
    EXPECT_TRUE(none.Paths().empty());
    dir.Write("recent.txt", "/a.lkp\r\n\nnot absolute\n/a.lkp\n/b.lkp");
    CRecentProjects recent(dir.path() + "recent.txt");
    ASSERT_TRUE(recent.Load());
    EXPECT_EQ(recent.Paths(), (std::vector<std::string>{"/a.lkp", "/b.lkp"}));
}

// The list lives in the settings folder, and saving it leaves options.dat as it was.
TEST(RecentProjects, KeptBesideOptionsWithoutTouchingThem) {
    CProgramSettings settings;
    TempDir dir;
    settings.Init(dir.path());
    ASSERT_TRUE(settings.Save());
    const std::string options = TempDir::Read(SettingsFolder() + "options.dat");
    CRecentProjects recent(CRecentProjects::DefaultFile());
    EXPECT_EQ(CRecentProjects::DefaultFile().rfind(SettingsFolder(), 0), 0u);
    recent.Add("/p/x.lkp");
    ASSERT_TRUE(recent.Save());
    EXPECT_EQ(TempDir::Read(SettingsFolder() + "options.dat"), options);
    ASSERT_TRUE(settings.Load());
}
