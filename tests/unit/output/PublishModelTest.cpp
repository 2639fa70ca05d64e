/*
 * Runs CPublishModel against temporary program and work folders. UpdateCode regenerates the head
 * and body code, WritePage wraps them in a page and copies the menu's files beside it, and
 * PublishTo and Preview call WritePage for a chosen page or a fixed scratch page. The fixture
 * connects the model to CProgramSettings, to a test menu reached through a callback, and to a
 * RecordingViewer that records each page it is asked to show. Each test calls UpdateCode before
 * writing. A failure comes back as a CResult error with one message, and a failed publish leaves
 * nothing in the target folder.
 */
#include "OutputFixtures.h"

#include "lang/Lang.h"
#include "output/PublishModel.h"
#include "platform/Prompt.h"
#include "settings/ProgramSettings.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>


namespace {

// Members are initialised in declaration order, so model is declared last: the settings, menu and
// viewer it is given already exist when it is built.
struct PublishFixture : ::testing::Test {
    OutputFolders folders;
    CTestMenu menu{2, 600, 80};
    RecordingViewer viewer;
    CProgramSettings settings;
    CPublishModel model{settings, [this] { return &menu; }, &viewer};

    // Tests join paths by plain concatenation, as in folders.work + "menu.swf", so these folder
    // strings must end in a separator.
    void SetUp() override {
        model.m_strProgramFolder = folders.program;
        model.m_strWorkFolder = folders.work;
    }
};

TEST(PublishPagePath, EndsInHtm) {
    // The extension in the last path part is replaced case-insensitively with .htm, or .htm is
    // added when there is none, and backslashes become slashes. A dot in a folder name is not an
    // extension: "/w/dir.v2/page" gets .htm added, and "a.b.HTML" only loses its final suffix.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/w/site.html", "/w/site.htm"},
        {"/w/index", "/w/index.htm"},
        {"/w/a.b.HTML", "/w/a.b.htm"},
        {"/w/dir.v2/page", "/w/dir.v2/page.htm"},
        {"C:\\web\\page.html", "C:/web/page.htm"},
    };
    for (const auto& [chosen, expected] : cases) EXPECT_EQ(CPublishModel::PublishPagePath(chosen), expected) << chosen;
}


TEST_F(PublishFixture, WritesPageAndCopiesInOrder) {
    std::filesystem::create_directories(folders.dir / "site");
    // The code strings are set after UpdateCode, and the page shows them exactly, so WritePage
    // writes the stored strings without regenerating them.
    model.UpdateCode();
    model.m_strHeadCode = "HEAD";
    model.m_strBodyCode = "BODY";
    ASSERT_TRUE(model.WritePage(folders.dir / "site/page.htm"));
    // The head code sits directly before </HEAD> with no separator, while the body code is
    // followed by a CRLF.
    EXPECT_EQ(TempDir::Read(folders.dir / "site/page.htm"),
              "<HTML>\r\n<HEAD>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\r\n"
              "HEAD</HEAD>\r\n<BODY>\r\nBODY\r\n</BODY>\r\n</HTML>\r\n");
    EXPECT_EQ(FilesUnder(folders.dir / "site"),
              (std::set<std::string>{"page.htm", "menu.swf", "menu_data.xml", "open_menu_data.xml", "swfobject.js",
                                     "menu_data/icon.png", "ruffle/ruffle.js"}));
    // The viewer is asked once, for the written page's path.
    EXPECT_EQ(viewer.pages, std::vector<std::string>{folders.dir / "site/page.htm"});
}

TEST_F(PublishFixture, FlyingAlsoCopiesItsScriptAndOverwrites) {
    folders.dir.Write("site/flying.js", "old");
    folders.dir.Write("site/menu.swf", "old movie");
    // Positioning method 4 adds flying.js to the copied files; copies replace existing files in
    // place rather than beside them under a new name.
    model.m_nPositioning = 4;
    model.UpdateCode();
    ASSERT_TRUE(model.WritePage(folders.dir / "site/page.htm"));
    EXPECT_EQ(TempDir::Read(folders.dir / "site/flying.js"), "// flying");
    EXPECT_EQ(TempDir::Read(folders.dir / "site/menu.swf"), "FWS");
    EXPECT_EQ(FilesUnder(folders.dir / "site").count("Copy of menu.swf"), 0u);
}

TEST_F(PublishFixture, AMenuWithoutMediaPublishes) {
    // Without a menu_data folder the publish still succeeds and simply copies no media.
    std::filesystem::remove_all(folders.work + "menu_data");
    std::filesystem::create_directories(folders.dir / "site");
    model.UpdateCode();
    ASSERT_TRUE(model.WritePage(folders.dir / "site/page.htm"));
    EXPECT_EQ(FilesUnder(folders.dir / "site"),
              (std::set<std::string>{"page.htm", "menu.swf", "menu_data.xml", "open_menu_data.xml", "swfobject.js",
                                     "ruffle/ruffle.js"}));
}

// A page without its movie, menu files or scripts does not play: each missing
// piece fails the publish with a message naming it.
TEST_F(PublishFixture, AFileThatCannotBeCopiedFailsThePublish) {
    for (const std::string& missing : {folders.work + "menu.swf", folders.work + "open_menu_data.xml",
                                       folders.program + "Data/Scripts/swfobject.js"}) {
        OutputFolders fresh;
        // Each case uses its own model and fresh folders, so only one file is missing at a time.
        CPublishModel publish{settings, [this] { return &menu; }, &viewer};
        publish.m_strProgramFolder = fresh.program;
        publish.m_strWorkFolder = fresh.work;
        // Maps the path from the shared fixture onto the fresh folders by swapping the folders.dir
        // prefix.
        const std::string gone = fresh.dir / missing.substr(folders.dir.path().size());
        ASSERT_TRUE(std::filesystem::remove(gone)) << gone;
        std::filesystem::create_directories(fresh.dir / "site");
        publish.UpdateCode();
        const CResult<std::string> written = publish.WritePage(fresh.dir / "site/page.htm");
        EXPECT_FALSE(written) << missing;
        ASSERT_EQ(written.Error().messages.size(), 1u) << missing;
        // The single message must name the exact path that was removed.
        EXPECT_NE(written.Error().Text().find(gone), std::string::npos) << written.Error().Text();
        // Nothing of the failed publish reaches the folder.
        EXPECT_TRUE(FilesUnder(fresh.dir / "site").empty()) << missing;
    }
}

TEST_F(PublishFixture, PageInsideTheMenuFolderLeavesTheMenuFilesIntact) {
    model.UpdateCode();
    // The work folder is both source and target here: copying must not empty the menu files or
    // nest menu_data inside itself.
    ASSERT_TRUE(model.WritePage(folders.work + "page.htm"));
    EXPECT_EQ(TempDir::Read(folders.work + "menu.swf"), "FWS");
    EXPECT_EQ(TempDir::Read(folders.work + "menu_data/icon.png"), "PNG");
    EXPECT_FALSE(std::filesystem::exists(folders.work + "menu_data/menu_data"));
    // swfobject.js still comes from the program folder, even though the target is the work folder.
    EXPECT_TRUE(std::filesystem::exists(folders.work + "swfobject.js"));
}

TEST_F(PublishFixture, PageThatCannotBeCreatedWritesNothing) {
    model.UpdateCode();
    // A page "inside" a plain file cannot be created, whatever the user's rights.
    folders.dir.Write("target/not_a_folder", "x");
    const std::string page = folders.dir / "target/not_a_folder/page.htm";
    const CResult<std::string> written = model.WritePage(page);
    EXPECT_FALSE(written);
    ASSERT_EQ(written.Error().messages.size(), 1u);
    // The message starts with phrase 3, a newline, the page path and a newline.
    EXPECT_EQ(written.Error().Text().rfind(GetPhrase(3) + "\n" + page + "\n", 0), 0u) << written.Error().Text();
    EXPECT_EQ(FilesUnder(folders.dir / "target"), std::set<std::string>{"not_a_folder"});
    // A failed write leaves LastPagePath empty and never reaches the viewer.
    EXPECT_EQ(model.LastPagePath(), "");
    EXPECT_TRUE(viewer.pages.empty());
    // A folder that does not exist is not made.
    EXPECT_FALSE(model.WritePage(folders.dir / "missing/page.htm"));
    EXPECT_FALSE(std::filesystem::exists(folders.dir / "missing"));
}

// Publishing again over a published menu replaces it as a whole: the old menu's
// pictures and note go with it, and what a killed publish left is cleared up;
// the site's own files stay.
TEST_F(PublishFixture, PublishingAgainReplacesTheOldMenuAsAWhole) {
    folders.dir.Write("site/page.htm", "old page");
    folders.dir.Write("site/menu_data/old.png", "old picture");
    // The old note is also absent from the expected files after the new publish.
    folders.dir.Write("site/menu_html5.json", "{\"player\":\"HorClassic\"}");
    folders.dir.Write("site/about.htm", "the site's own page");
    // Forking a child and waiting for it gives a process id that is no longer running. The
    // ".lk-<pid>-..." folder named after it stands for a publish whose process died, and it is
    // absent from the expected files.
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    folders.dir.Write("site/.lk-" + std::to_string(child) + "-1-AbCdEf/menu.swf", "half a publish");
    model.UpdateCode();
    ASSERT_TRUE(model.WritePage(folders.dir / "site/page.htm"));
    EXPECT_EQ(FilesUnder(folders.dir / "site"),
              (std::set<std::string>{"about.htm", "page.htm", "menu.swf", "menu_data.xml", "open_menu_data.xml",
                                     "swfobject.js", "menu_data/icon.png", "ruffle/ruffle.js"}));
    EXPECT_EQ(TempDir::Read(folders.dir / "site/about.htm"), "the site's own page");
}

TEST_F(PublishFixture, UpdateCodeReplacesHandEdits) {
    model.m_nPositioning = 1;
    model.m_nTop = 10;
    model.m_nLeft = 20;
    model.m_nZIndex = 5;
    // Method 1 with offsets 10, 20 and 5 fills the styled div, which the second UpdateCode has to
    // rebuild after the body was edited by hand.
    model.UpdateCode();
    model.m_strBodyCode = "hand edit";
    model.m_strPageTitle = "New title";
    model.UpdateCode();
    EXPECT_NE(model.m_strHeadCode.find("<title>New title</title>"), std::string::npos);
    EXPECT_NE(model.m_strBodyCode.find("top:10px; padding-left:20px; z-index:5;"), std::string::npos);
    // The dialog always asks the slide-down movie for page "a_b_c".
    EXPECT_NE(model.m_strBodyCode.find("so.addVariable(\"page_code\", \"a_b_c\");"), std::string::npos);
    // Method 1 turns the offset fields on.
    EXPECT_TRUE(model.OffsetsEnabled());
    // The next showing starts simple again, keeping title and offsets.
    model.StartShowing();
    EXPECT_EQ(model.m_nPositioning, 0);
    EXPECT_FALSE(model.OffsetsEnabled());
    EXPECT_NE(model.m_strBodyCode.find("<div id=\"Larkspire\">"), std::string::npos);
    EXPECT_NE(model.m_strHeadCode.find("<title>New title</title>"), std::string::npos);
}

TEST_F(PublishFixture, PublishOffersThePageNameAndWritesHtm) {
    settings.m_strLastFolder = "/start/";
    std::filesystem::create_directories(folders.dir / "web");
    model.UpdateCode();
    // The file dialog offers "Untitled.html" and opens in the folder remembered in settings.
    const FileDialogRequest request = model.PublishRequest();
    EXPECT_EQ(request.defaultName, "Untitled.html");
    EXPECT_EQ(request.startFolder, "/start/");
    // The chosen ".html" name is written as ".htm" by way of PublishPagePath. The result holds a
    // warning text that is empty on a whole publish, and the page's folder, with a trailing slash,
    // becomes the remembered folder.
    const CResult<std::string> published = model.PublishTo(folders.dir / "web/site.html");
    ASSERT_TRUE(published) << published.Error().Text();
    EXPECT_EQ(*published, "") << "a whole publish has nothing to warn about";
    EXPECT_TRUE(std::filesystem::exists(folders.dir / "web/site.htm"));
    EXPECT_FALSE(std::filesystem::exists(folders.dir / "web/site.html"));
    EXPECT_EQ(settings.m_strLastFolder, folders.dir / "web/");
}

TEST_F(PublishFixture, PreviewWritesTheScratchPage) {
    model.UpdateCode();
    // Preview writes the fixed page Data/tmp_html_preview/test.htm under the program folder and
    // copies the movie beside it.
    ASSERT_TRUE(model.Preview());
    EXPECT_EQ(model.LastPagePath(), folders.program + "Data/tmp_html_preview/test.htm");
    EXPECT_TRUE(std::filesystem::exists(folders.program + "Data/tmp_html_preview/menu.swf"));
}

}  // namespace
