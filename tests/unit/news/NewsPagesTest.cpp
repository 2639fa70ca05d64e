/*
 * Checks the news-page logic. Version strings compare part by part as numbers. Whether news shows
 * depends on the stored id, the show mode, the current version and whether a page exists. Pages
 * are found under Data/News, listed newest first, with the run's language preferred. Taking the
 * page at start also records the current version, so news appears only once.
 */
#include "news/NewsPages.h"

#include "lang/Lang.h"
#include "settings/ProgramSettings.h"
#include "TempDir.h"

#include <gtest/gtest.h>

// Each pair is checked in both orders, so swapping the arguments must negate the result. "2.10"
// above "2.9" shows that parts compare as numbers, not text. "2.08.1" above "2.08" shows that an
// extra part counts as newer.
TEST(NewsPagesTest, VersionsCompareByNumbers) {
    const std::tuple<const char*, const char*, int> cases[] = {
        {"2.08", "2.08", 0}, {"2.08", "2.07", 1}, {"2.7", "2.08", -1},
        {"2.10", "2.9", 1},  {"3", "2.99", 1},    {"2.08.1", "2.08", 1},
    };
    for (const auto& [a, b, expected] : cases) {
        EXPECT_EQ(CompareVersions(a, b), expected) << a << " vs " << b;
        EXPECT_EQ(CompareVersions(b, a), -expected) << b << " vs " << a;
    }
}

TEST(NewsPagesTest, NewsComeOnceAfterAnUpdateOnlyAsTheSettingsSay) {
    struct Case {
        const char* name;
        const char* lastId;
        int mode;
        bool havePage;
        bool shown;
    };
    // Only a stored version older than the current "2.08", with a page present and a mode other
    // than never, shows news. "0", an empty id and ids not older than "2.08", such as "2.09" or
    // "1532", show nothing.
    const Case cases[] = {
        {"after an update", "2.07", kNewsAfterUpdate, true, true},
        {"same version again", "2.08", kNewsAfterUpdate, true, false},
        {"turned off", "2.07", kNewsNever, true, false},
        {"a first run has no before", "0", kNewsAfterUpdate, true, false},
        {"nothing stored", "", kNewsAfterUpdate, true, false},
        {"after a downgrade", "2.09", kNewsAfterUpdate, true, false},
        {"no page for this version", "2.07", kNewsAfterUpdate, false, false},
        {"an id of an older news feed", "1532", kNewsAfterUpdate, true, false},
        {"an unknown mode shows them", "2.07", 5, true, true},
    };
    for (const Case& c : cases) EXPECT_EQ(ShouldShowNews(c.lastId, c.mode, "2.08", c.havePage), c.shown) << c.name;
}

TEST(NewsPagesTest, PagesAreListedNewestFirstInTheLanguageOfTheRun) {
    CProgramSettings settings;
    TempDir dir;
    // Only version names ending in ".html" become entries. The Russian copy, "notes.html" and the
    // ".txt" file add none, which leaves three pages.
    for (const char* name : {"2.08.html", "2.08.ru.html", "2.10.html", "2.9.html", "notes.html", "2.11.txt"})
        dir.Write(std::string("Data/News/") + name, name);
    settings.Init(dir.path());
    std::vector<SNewsPage> pages = ListNewsPages(dir.path());
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0].version, "2.10");
    EXPECT_EQ(pages[1].version, "2.9");
    EXPECT_EQ(pages[2].path, dir / "Data/News/2.08.html");
    // The language is set back to English at the end, so later tests start in English.
    Lang().SetLanguage(LANG_RUSSIAN);
    pages = ListNewsPages(dir.path());
    EXPECT_EQ(pages[2].path, dir / "Data/News/2.08.ru.html");
    EXPECT_EQ(pages[1].path, dir / "Data/News/2.9.html");  // no translation: the English page
    Lang().SetLanguage(LANG_ENGLISH);
}

TEST(NewsPagesTest, TheStartRecordsTheVersionWhetherItShowsOrNot) {
    CProgramSettings settings;
    TempDir dir;
    dir.Write("Data/News/" + g_strVersion + ".html", "news");
    settings.Init(dir.path());
    settings.m_strNewsLastId = "2.00";
    EXPECT_EQ(TakeNewsPageToShow(settings), dir / ("Data/News/" + g_strVersion + ".html"));
    EXPECT_EQ(settings.m_strNewsLastId, g_strVersion);
    // The first call already stored the current version, so a second call finds nothing newer to
    // show.
    EXPECT_EQ(TakeNewsPageToShow(settings), "");  // once

    // A stored "0" counts as a first run: nothing is shown, but the current version is still
    // recorded.
    settings.m_strNewsLastId = "0";  // a first run
    EXPECT_EQ(TakeNewsPageToShow(settings), "");
    EXPECT_EQ(settings.m_strNewsLastId, g_strVersion);
}
