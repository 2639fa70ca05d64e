/*
 * Tests the browser preview. It checks the page style each dialog choice maps to for each menu
 * type, and the style sheet and page text made for each type and style. It also checks `Build`,
 * which refills a scratch folder under the program folder with the page and the files that page
 * needs, then asks the viewer to open it. `BuildFixture` connects the manager to temporary program
 * and working folders and to a viewer that records pages instead of showing them.
 */
#include "OutputFixtures.h"

#include "output/PreviewInBrowserManager.h"
#include "output/PreviewStyleChoice.h"
#include "settings/ProgramSettings.h"

#include <gtest/gtest.h>

namespace {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(PreviewStyleChoice, MapsChoicesToStyles) {
    struct Case {
        int type;
        std::vector<int> styles;   // style of choice 0, 1, ...
    };
    // Each type offers a different number of choices. For example, type 2 choice 2 maps to style
    // 4, and type 3 offers only styles 0 and 4.
    const std::vector<Case> cases = {{1, {0, 2, 3, 4}}, {2, {0, 1, 4}}, {3, {0, 4}}, {4, {5, 6}}};
    for (const auto& c : cases) {
        for (size_t i = 0; i < c.styles.size(); ++i)
            EXPECT_EQ(CPreviewStyleChoice::GetStyle(c.type, int(i)), c.styles[i]) << c.type << " " << i;
        // A choice the dialog does not offer.
        EXPECT_EQ(CPreviewStyleChoice::GetStyle(c.type, int(c.styles.size())), 0) << c.type;
        // A negative choice falls back to style 0, the same as a choice past the end.
        EXPECT_EQ(CPreviewStyleChoice::GetStyle(c.type, -1), 0) << c.type;
    }
    // The instance form takes the type from its constructor and the choice from `m_nChoice`. Type
    // 4 with choice 1 gives style 6, and that option's `m_nTextPhrase` is 428.
    CPreviewStyleChoice accordion(4);
    accordion.m_nChoice = 1;
    EXPECT_EQ(accordion.GetStyle(), 6);
    EXPECT_EQ(accordion.Options()[1].m_nTextPhrase, 428);
}

TEST(PreviewStyleSheet, ContentWidthFollowsTheLayout) {
    struct Case {
        int type, style;
        std::string width;
    };
    // Every case passes 640 as the width, so the 800 for the slide-down layouts (type 2, and type
    // 4 style 6) shows that the layout sets the width, not the argument.
    const std::vector<Case> cases = {{1, 0, "640"}, {1, 3, "640"}, {3, 4, "640"}, {4, 5, "640"},
                                     {2, 0, "800"}, {2, 1, "800"}, {4, 6, "800"}};
    for (const auto& c : cases) {
        std::string css = CPreviewInBrowserManager::StyleSheetText(c.type, 640, c.style);
        EXPECT_TRUE(Has(css, "    width: " + c.width + "px;\r\n")) << c.type << "/" << c.style;
        // The width placeholder of the template must be replaced in every case.
        EXPECT_FALSE(Has(css, "MAIN_TABLE_WIDTH"));
    }
}

TEST(PreviewPage, HorizontalLayeredOverText) {
    std::string page = CPreviewInBrowserManager::PageText(1, 600, 80, 2);
    // The content is pushed down by half the movie height. A height of 80 gives 40px, and an odd
    // 81 also gives 40 through integer halving.
    EXPECT_TRUE(Has(page, "<div class=\"content\" style=\"padding-top:40px;\">"));
    EXPECT_TRUE(Has(page, "new SWFObject(\"menu.swf\", \"menu\", \"600\", \"80\", \"8\", \"#000000\");"));
    EXPECT_TRUE(Has(page, "position:absolute; top:2px; padding-left:0px; z-index:10;"));
    // Odd heights are halved downwards.
    EXPECT_TRUE(Has(CPreviewInBrowserManager::PageText(1, 600, 81, 2), "padding-top:40px;"));
}

TEST(PreviewPage, SlideDownLayeredPutsTextUnderTheMenu) {
    std::string page = CPreviewInBrowserManager::PageText(2, 180, 400, 1);
    // The menu width 180 goes into the slide-down cell, and the sample text is pushed below the
    // menu.
    EXPECT_TRUE(Has(page, "<td class=\"slidedown\" width=\"180\">"));
    EXPECT_TRUE(Has(page, "<p style=\"padding-top:195px;\">Lorem ipsum"));
    EXPECT_TRUE(Has(page, "<table border=\"1\">"));
    EXPECT_TRUE(Has(page, "    so.addVariable(\"page_code\", \"0\");\r\n"));
}

TEST(PreviewPage, EveryStyleOfEveryTypeIsFilled) {
    struct Case {
        int type, style, page;
        const char* marker;   // something only that page layout has
    };
    // Styles map to shared templates. Types 1, 3 and 4 all use page 174 for their first style, and
    // the same marker confirms the same layout each time.
    const std::vector<Case> cases = {
        {1, 0, 174, "<div class=\"content\">\r\n<div id=\"Larkspire\">"},
        {1, 2, 177, "padding-top:"},
        {1, 3, 178, "<img src=\"banner.jpg\" style=\"width:320px;\""},
        {1, 4, 180, "<td height=\"40\">"},
        {2, 0, 181, "<td class=\"slidedown\">"},
        {2, 1, 182, "width=\"320\""},
        {2, 4, 185, "<td class=\"slidedown\" width=\"320\">"},
        {3, 0, 174, "<div class=\"content\">\r\n<div id=\"Larkspire\">"},
        {3, 4, 180, "<td height=\"40\">"},
        {4, 5, 174, "<div class=\"content\">\r\n<div id=\"Larkspire\">"},
        {4, 6, 181, "<td class=\"slidedown\">"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.style));
        EXPECT_EQ(CPreviewInBrowserManager::PageTemplate(c.type, c.style), c.page);
        std::string page = CPreviewInBrowserManager::PageText(c.type, 320, 90, c.style);
        EXPECT_TRUE(Has(page, c.marker));
        EXPECT_TRUE(Has(page, "new SWFObject(\"menu.swf\", \"menu\", \"320\", \"90\", \"8\", \""));
        EXPECT_TRUE(Has(page, "<h1>Larkspire sample page</h1>"));
        EXPECT_TRUE(Has(page, "so.write(\"Larkspire\");"));
        // Only style 4 references flying.js.
        EXPECT_EQ(Has(page, "flying.js"), c.style == 4);
        for (const char* placeholder : {"xxxx", "PLACE_", "CONTENT_TOP", "BANNER_WIDTH", "MENU_TABLE_CELL_WIDTH"})
            EXPECT_FALSE(Has(page, placeholder)) << placeholder;
        // Every line ends with CR LF.
        for (size_t pos = page.find('\n'); pos != std::string::npos; pos = page.find('\n', pos + 1))
            ASSERT_EQ(page[pos - 1], '\r') << pos;
    }
    // Pairs no dialog offers, type 0 among them, produce an empty page.
    for (auto [type, style] : std::vector<std::pair<int, int>>{{1, 1}, {2, 2}, {3, 2}, {4, 0}, {0, 0}})
        EXPECT_EQ(CPreviewInBrowserManager::PageText(type, 320, 90, style), "") << type << "/" << style;
}

struct BuildFixture : ::testing::Test {
    OutputFolders folders;
    RecordingViewer viewer;
    CProgramSettings settings;
    // Members are initialised in declaration order, so `settings` and `viewer` already exist when
    // the manager is built with them.
    CPreviewInBrowserManager manager{settings, &viewer};
    std::string scratch;
    void SetUp() override {
        manager.m_strProgramFolder = folders.program;
        manager.m_strWorkFolder = folders.work;
        scratch = folders.program + "Data/tmp_html_preview/";
    }
};

TEST_F(BuildFixture, CopiesWhatEachStyleNeeds) {
    const std::set<std::string> common = {"Test.htm", "lkp_sample.css", "menu.swf", "menu_data.xml",
                                          "open_menu_data.xml", "sample_page.gif", "swfobject.js",
                                          "menu_data/icon.png", "ruffle/ruffle.js"};
    struct Case {
        int type, style;
    };
    // Every style each type's dialog offers.
    const std::vector<Case> cases = {{1, 0}, {1, 2}, {1, 3}, {1, 4}, {2, 0}, {2, 1},
                                     {2, 4}, {3, 0}, {3, 4}, {4, 5}, {4, 6}};
    for (const auto& c : cases) {
        CTestMenu menu(c.type, 600, 80);
        ASSERT_TRUE(manager.Build(&menu, c.style));
        std::set<std::string> expected = common;
        // A banner is copied only for style 3, and flying.js only for style 4, matching the page
        // markers above.
        if (c.style == 3) expected.insert("banner.jpg");
        if (c.style == 4) expected.insert("flying.js");
        // Each run starts from an empty folder: nothing of the previous run is left.
        EXPECT_EQ(FilesUnder(scratch), expected) << c.type << "/" << c.style;
        EXPECT_EQ(TempDir::Read(scratch + "Test.htm"), CPreviewInBrowserManager::PageText(c.type, 600, 80, c.style));
        EXPECT_EQ(viewer.pages.back(), scratch + "Test.htm");
    }
    // Each build opens exactly one page, so the count equals the number of cases.
    EXPECT_EQ(viewer.pages.size(), cases.size());
}

TEST_F(BuildFixture, RebuildsTheScratchFolderEvenWithReadOnlyLeftovers) {
    // A read-only file inside a subfolder of the scratch folder must still be removed when the
    // folder is rebuilt.
    folders.dir.Write("prog/Data/tmp_html_preview/old/stale.txt", "x");
    std::filesystem::permissions(scratch + "old/stale.txt", std::filesystem::perms::owner_read);
    CTestMenu menu(3, 500, 60);
    ASSERT_TRUE(manager.Build(&menu, 0));
    EXPECT_FALSE(std::filesystem::exists(scratch + "old"));
    EXPECT_TRUE(std::filesystem::exists(scratch + "Test.htm"));
}

TEST_F(BuildFixture, CreatesAMissingScratchFolder) {
    CTestMenu menu(4, 500, 60);
    ASSERT_FALSE(std::filesystem::exists(scratch));
    ASSERT_TRUE(manager.Build(&menu, 5));
    EXPECT_TRUE(std::filesystem::exists(scratch + "Test.htm"));
}

TEST_F(BuildFixture, StyleWithoutPageTouchesNothing) {
    folders.dir.Write("prog/Data/tmp_html_preview/keep.txt", "x");
    CTestMenu menu(2, 500, 60);
    for (const CMenuProperties* asked : {static_cast<const CMenuProperties*>(&menu), static_cast<const CMenuProperties*>(nullptr)}) {
        // Type 2 has no page for style 2, and a null menu has no page at all. Both fail with a
        // silent error and must leave the scratch folder and the viewer untouched.
        const CStatus built = manager.Build(asked, asked ? 2 : 0);
        EXPECT_FALSE(built);
        EXPECT_TRUE(built.Error().Silent()) << "no page for the style is not a failure to report";
    }
    EXPECT_EQ(FilesUnder(scratch), std::set<std::string>{"keep.txt"});
    EXPECT_TRUE(viewer.pages.empty());
}

TEST_F(BuildFixture, PageThatCannotBeWrittenIsReported) {
    // A folder named Test.htm blocks the page file. Writing then fails with one message naming the
    // page, and `menu.swf` is not copied into the output folder.
    folders.dir.Write("out/Test.htm/blocker", "a folder where the page should go");
    const CStatus written = manager.WritePageSet(1, 600, 80, 0, folders.dir / "out/");
    EXPECT_FALSE(written);
    ASSERT_EQ(written.Error().messages.size(), 1u);
    EXPECT_TRUE(Has(written.Error().Text(), "Test.htm"));
    EXPECT_FALSE(std::filesystem::exists(folders.dir / "out/menu.swf"));
}

}  // namespace
