/*
 * Tests the site map made from a menu item tree. SiteMapHtml and WriteSiteMapHtml render nested
 * lists, SiteMapXml and SiteMapAddressList list linked items under a base address, CSitemapOptions
 * checks that address and writes sitemap.htm and sitemap.xml, and GenerateSiteMap wraps
 * WriteFiles, remembering and opening the folder. Trees are built from CFlashMenuItemType0 nodes
 * under a root whose own text never appears, and items are walked in preorder through
 * m_pFirstChild and their siblings. Items with no link or with a script link appear in the HTML
 * with href "#" and are left out of the XML and the address list, and all texts and links are
 * escaped.
 */
#include "TempDir.h"

#include "lang/Lang.h"
#include "menu/FlashMenuItemType0.h"
#include "output/SiteMap.h"
#include "platform/Text.h"
#include "settings/ProgramSettings.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>

namespace {

// Returns the new item so that a test can hang grandchildren on it.
CFlashMenuItemType0* Add(CFlashMenuItem* parent, const std::string& text, const std::string& url) {
    auto* item = new CFlashMenuItemType0();
    item->m_strText = text;
    item->m_strUrl = url;
    parent->AddChild(item);
    return item;
}

// A (a.html) with children B and C without links.
std::unique_ptr<CFlashMenuItem> OneItemTwoChildren() {
    auto root = std::make_unique<CFlashMenuItemType0>();
    CFlashMenuItem* a = Add(root.get(), "A", "a.html");
    Add(a, "B", "");
    Add(a, "C", "");
    return root;
}

TEST(SiteMapHtml, NestsChildrenWithTabs) {
    auto root = OneItemTwoChildren();
    // Each level adds one tab. An item's nested <ul> sits one tab deeper than the item, its
    // children two tabs deeper, and the closing </li> returns to the item's depth; a leaf closes
    // </li> on its own line.
    EXPECT_EQ(SiteMapHtml(root.get()),
              "<h1>Site Map</h1>\n<ul>\n"
              "\t<li><a href=\"a.html\">A</a>\n"
              "\t\t<ul>\n"
              "\t\t\t<li><a href=\"#\">B</a></li>\n"
              "\t\t\t<li><a href=\"#\">C</a></li>\n"
              "\t\t</ul>\n"
              "\t</li>\n"
              "</ul>\n");
}

TEST(SiteMapHtml, DeeperLevelsAndSiblings) {
    auto root = std::make_unique<CFlashMenuItemType0>();
    CFlashMenuItem* a = Add(root.get(), "A", "a.html");
    CFlashMenuItem* b = Add(a, "B", "b.html");
    Add(b, "D", "d&e.html");
    Add(root.get(), "E <b>", "e.html");
    std::string out;
    // Given the first child and depth 1, it walks that item's siblings as well and appends to out,
    // without the heading or the outer <ul>.
    WriteSiteMapHtml(root->m_pFirstChild, out, 1);
    EXPECT_EQ(out,
              "\t<li><a href=\"a.html\">A</a>\n"
              "\t\t<ul>\n"
              "\t\t\t<li><a href=\"b.html\">B</a>\n"
              "\t\t\t\t<ul>\n"
              "\t\t\t\t\t<li><a href=\"d&amp;e.html\">D</a></li>\n"
              "\t\t\t\t</ul>\n"
              "\t\t\t</li>\n"
              "\t\t</ul>\n"
              "\t</li>\n"
              "\t<li><a href=\"e.html\">E &lt;b&gt;</a></li>\n");
}

// A shared project must not put script into the site map: texts and links are escaped.
TEST(SiteMapHtml, ItemTextsAndLinksCannotAddMarkup) {
    auto root = std::make_unique<CFlashMenuItemType0>();
    // A quote in a link becomes &quot;, so it cannot end the href value early.
    Add(root.get(), "<script>alert(1)</script>", "x\" onmouseover=\"alert(1)");
    // In the HTML form, apostrophes become &#39; and ampersands &amp;.
    Add(root.get(), "Tom's & Jerry's", "a.html?x=1&y='2'");
    EXPECT_EQ(SiteMapHtml(root.get()),
              "<h1>Site Map</h1>\n<ul>\n"
              "\t<li><a href=\"x&quot; onmouseover=&quot;alert(1)\">&lt;script&gt;alert(1)&lt;/script&gt;</a></li>\n"
              "\t<li><a href=\"a.html?x=1&amp;y=&#39;2&#39;\">Tom&#39;s &amp; Jerry&#39;s</a></li>\n"
              "</ul>\n");
}

// Script links are left out as the menus leave them out: however the scheme is
// spelled, an item that has one is listed without an address.
TEST(SiteMap, ScriptLinksAreLeftOut) {
    auto root = std::make_unique<CFlashMenuItemType0>();
    Add(root.get(), "A", "javascript:alert(1)");
    Add(root.get(), "B", " \tJavaScript:alert(2)");
    Add(root.get(), "C", "java\nscript:alert(3)");
    Add(root.get(), "D", "vbscript:x");
    Add(root.get(), "E", "data:text/html,x");
    Add(root.get(), "F", "page.html?javascript:kept");
    // Leading blanks, mixed case and a newline inside the scheme are all caught, and vbscript and
    // data links are dropped as well. F keeps its link because the scheme text appears after '?',
    // not at the start.
    EXPECT_EQ(SiteMapHtml(root.get()),
              "<h1>Site Map</h1>\n<ul>\n"
              "\t<li><a href=\"#\">A</a></li>\n\t<li><a href=\"#\">B</a></li>\n\t<li><a href=\"#\">C</a></li>\n"
              "\t<li><a href=\"#\">D</a></li>\n\t<li><a href=\"#\">E</a></li>\n"
              "\t<li><a href=\"page.html?javascript:kept\">F</a></li>\n"
              "</ul>\n");
    const std::string xml = SiteMapXml(root.get(), "");
    EXPECT_EQ(xml.find("script:alert"), std::string::npos);
    EXPECT_NE(xml.find("<loc>page.html?javascript:kept</loc>"), std::string::npos);
    // F is the only address left, and it ends in CRLF like every entry.
    EXPECT_EQ(SiteMapAddressList(root.get(), ""), "page.html?javascript:kept\r\n");
}

TEST(SiteMapXml, ListsLinkedItemsUnderTheBaseAddress) {
    auto root = OneItemTwoChildren();
    // B has no link and is left out of the XML, but its child B1 is listed after A, in preorder.
    Add(root->m_pFirstChild->m_pFirstChild, "B1", "b1.html");
    const std::string head =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<urlset xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\"\n"
        "\t\txmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
        "\t\txsi:schemaLocation=\"http://www.sitemaps.org/schemas/sitemap/0.9\t\t"
        "http://www.sitemaps.org/schemas/sitemap/0.9/sitemap.xsd\">\n";
    EXPECT_EQ(SiteMapXml(root.get(), "http://site.com/"),
              head +
                  "\t\t<url>\n\t\t\t<loc>http://site.com/a.html</loc>\n\t\t</url>\n"
                  "\t\t<url>\n\t\t\t<loc>http://site.com/b1.html</loc>\n\t\t</url>\n"
                  "</urlset>");
    // Joined as they stand: no slash is added.
    EXPECT_NE(SiteMapXml(root.get(), "http://site.com").find("<loc>http://site.com" "a.html</loc>"),
              std::string::npos);
}

TEST(SiteMapXml, EscapesLocations) {
    auto root = std::make_unique<CFlashMenuItemType0>();
    Add(root.get(), "Q", "page.php?a=1&b=<2>\"'");
    // XML escaping uses &apos; for an apostrophe where the HTML form uses &#39;.
    EXPECT_NE(SiteMapXml(root.get(), "").find("<loc>page.php?a=1&amp;b=&lt;2&gt;&quot;&apos;</loc>"),
              std::string::npos);
}

TEST(SiteMapAddressList, PreorderWithCrLf) {
    auto root = std::make_unique<CFlashMenuItemType0>();
    CFlashMenuItem* a = Add(root.get(), "A", "a.html");
    Add(a, "B", "");
    CFlashMenuItem* c = Add(a, "C", "c.html");
    Add(c, "D", "d.html");
    Add(root.get(), "E", "e.html");
    CSitemapOptions options;
    options.m_strBaseUrl = "http://x/";
    // Preorder gives A, skips B, then C and C's child D before the next top-level item E.
    // ResultUrls returns the same list as SiteMapAddressList.
    EXPECT_EQ(options.ResultUrls(root.get()), "http://x/a.html\r\nhttp://x/c.html\r\nhttp://x/d.html\r\nhttp://x/e.html\r\n");
    // A null root gives an empty list rather than failing.
    EXPECT_EQ(SiteMapAddressList(nullptr, "http://x/"), "");
}

TEST(SiteMapOptions, WarnsUnlessTheBaseAddressIsAbsolute) {
    struct Case {
        const char* base;
        bool xml;
        const char* warning;  // how the warning starts, or "" for none
    } cases[] = {
        {"", true, "No base address"},
        {"  ", true, "No base address"},
        {"www.example.com/", true, "The base address does not start"},
        {"menu/", true, "The base address does not start"},
        {"http://", true, "The base address does not start"},
        {"http://www.example.com/", true, ""},
        {"HTTPS://example.com", true, ""},
        {" https://example.com/menu/", true, ""},
        // Without sitemap.xml the address is not used.
        {"", false, ""},
    };
    for (const Case& c : cases) {
        CSitemapOptions options;
        options.m_bXml = c.xml;
        options.m_strBaseUrl = c.base;
        const std::string w = options.BaseUrlWarning();
        // Only the start of the warning is compared, so the wording after it can change without
        // breaking the test.
        EXPECT_EQ(w.substr(0, std::strlen(c.warning)), c.warning) << c.base;
        // Ties the check both ways: a warning appears exactly when one is expected.
        EXPECT_EQ(w.empty(), *c.warning == 0) << c.base;
    }
}

TEST(SiteMapFiles, WritesTheChosenForms) {
    auto root = OneItemTwoChildren();
    struct Case {
        bool html, xml;
    };
    // All four combinations of the two flags, each written into its own empty folder.
    for (Case c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
        TempDir dir;
        CSitemapOptions options;
        options.m_bHtml = c.html;
        options.m_bXml = c.xml;
        options.m_strBaseUrl = "http://s/";
        // Nothing chosen still opens the folder.
        EXPECT_TRUE(options.WriteFiles(root.get(), dir.path()));
        EXPECT_EQ(std::filesystem::exists(dir / "sitemap.htm"), c.html);
        EXPECT_EQ(std::filesystem::exists(dir / "sitemap.xml"), c.xml);
        if (c.html) {
            std::string bytes = TempDir::Read(dir / "sitemap.htm");
            // UTF-16LE after its byte-order mark.
            EXPECT_EQ(bytes.substr(0, 6), std::string("\xFF\xFE<\0h\0", 6));
            // After the two byte-order-mark bytes are dropped, the file converts back to exactly
            // what SiteMapHtml returns.
            EXPECT_EQ(Utf16LeBytesToUtf8(bytes.substr(2)), SiteMapHtml(root.get()));
        }
        if (c.xml) {
            // The XML file is written byte for byte as SiteMapXml returns it, with the same base
            // address.
            EXPECT_EQ(TempDir::Read(dir / "sitemap.xml"), SiteMapXml(root.get(), "http://s/"));
        }
    }
}

TEST(SiteMapFiles, NonAsciiTextSurvivesBothEncodings) {
    auto root = std::make_unique<CFlashMenuItemType0>();
    Add(root.get(), "Главная", "главная.html");
    TempDir dir;
    // Default options write both files, the HTML in UTF-16LE and the XML in UTF-8, so the same
    // text is checked in two encodings.
    ASSERT_TRUE(CSitemapOptions().WriteFiles(root.get(), dir.path()));
    std::string htm = TempDir::Read(dir / "sitemap.htm");
    EXPECT_NE(htm.find(std::string("\x13\x04\x3B\x04", 4)), std::string::npos);   // "Гл"
    EXPECT_NE(TempDir::Read(dir / "sitemap.xml").find("<loc>главная.html</loc>"), std::string::npos);
}

TEST(SiteMapFiles, NoItemsWritesNothing) {
    TempDir dir;
    CFlashMenuItemType0 empty;
    // Both an item with no children and a null root fail silently, and neither creates a file.
    for (const CFlashMenuItem* root : {static_cast<const CFlashMenuItem*>(&empty), static_cast<const CFlashMenuItem*>(nullptr)}) {
        const CStatus written = CSitemapOptions().WriteFiles(root, dir.path());
        EXPECT_FALSE(written);
        EXPECT_TRUE(written.Error().Silent()) << written.Error().Text();
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(SiteMapFiles, FileThatCannotBeCreatedStopsTheRest) {
    TempDir dir;
    // WriteFiles cannot open a file where a folder stands.
    std::filesystem::create_directories(dir / "sitemap.htm");   // a folder in the page's place
    auto root = OneItemTwoChildren();
    const CStatus written = CSitemapOptions().WriteFiles(root.get(), dir.path());
    EXPECT_FALSE(written);
    ASSERT_EQ(written.Error().messages.size(), 1u);
    // The message is phrase 3, a newline, the path, then ": " and the system's text for EISDIR.
    EXPECT_EQ(written.Error().Text(), GetPhrase(3) + "\n" + dir / "sitemap.htm" + ": " + std::strerror(EISDIR));
    // sitemap.htm is written first, so its failure means sitemap.xml is never created.
    EXPECT_FALSE(std::filesystem::exists(dir / "sitemap.xml"));
}

}  // namespace

namespace {

TEST(GenerateSiteMap, WritesIntoTheChosenFolderAndOpensIt) {
    TempDir dir;
    auto root = OneItemTwoChildren();
    std::vector<std::string> opened;
    auto open = [&](const std::string& f) { opened.push_back(f); };
    std::string lastFolder = "/last/";

    std::filesystem::create_directories(dir / "maps");
    // The folder is remembered with a trailing slash, and that same string is passed to the open
    // callback.
    ASSERT_TRUE(GenerateSiteMap(CSitemapOptions(), root.get(), dir / "maps", lastFolder, open));
    EXPECT_EQ(lastFolder, dir / "maps/");
    EXPECT_EQ(opened, std::vector<std::string>{dir / "maps/"});
    EXPECT_TRUE(std::filesystem::exists(dir / "maps/sitemap.htm"));
    EXPECT_TRUE(std::filesystem::exists(dir / "maps/sitemap.xml"));

    // A menu without items: the folder is remembered but not opened.
    CFlashMenuItemType0 empty;
    const CStatus none = GenerateSiteMap(CSitemapOptions(), &empty, dir.path(), lastFolder, open);
    EXPECT_FALSE(none);
    EXPECT_TRUE(none.Error().Silent());
    // The folder is remembered even though nothing was written, but the callback is not called a
    // second time.
    EXPECT_EQ(lastFolder, dir.path());
    EXPECT_EQ(opened.size(), 1u);
}

}  // namespace
