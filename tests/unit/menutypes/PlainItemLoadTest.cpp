// The loader reads plain item elements straight from the text of
// open_menu_data.xml. Whatever the text, the result must be the one that
// parsing the whole document and reading its DOM gives: the same items, the
// same file written back, the same error. Each case also says whether the
// quick way is expected to apply, so that a loader which never takes it fails.
#include <gtest/gtest.h>
#include "StatusAssert.h"

#include <filesystem>
#include <string>

#include "MenuTypesTestSupport.h"
#include "menutypes/MenuFolder.h"
#include "xml/XMLManager.h"
#include "xml/XmlError.h"

namespace {

// One load path's result; two outcomes agree only if the error text, the item dump and the saved
// open file all match.
struct SOutcome {
    std::string error;  // empty: loaded
    std::string tree;
    std::string written;  // open_menu_data.xml as saved again
};

// Saves the whole menu into folder but returns only the open_menu_data.xml written there; a failed
// save fails the test without stopping it.
std::string SaveOpenText(CXMLManager& manager, CMenuProperties& props, const std::string& folder) {
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(SaveMenu(manager, folder, &props).ok());
    return TempDir::Read(folder + "open_menu_data.xml");
}

// Both documents parsed whole, the items read from the DOM.
SOutcome LoadThroughDom(const std::string& menuBytes, const std::string& openBytes, const std::string& folder) {
    SOutcome out;
    CXMLManager m;
    // Each step runs only if the one before it succeeded, and the root passes through
    // UnscrambleMenuRoot before it is kept. The first failing step's error is what gets reported,
    // so a broken menu_data.xml shows up before the open text is even parsed.
    CResult<pugi::xml_node> root = m.LoadDocumentBytes(m.m_pMenuDoc, menuBytes);
    if (root) root = m.UnscrambleMenuRoot(*root);
    if (root) m.m_pMenuRoot = *root;
    if (root) root = m.LoadDocumentBytes(m.m_pOpenDoc, openBytes);
    if (!root) {
        out.error = root.Error().Text();
        return out;
    }
    m.m_pOpenRoot = *root;
    auto props = CreateMenuProperties(m.m_pMenuRoot, m.m_pOpenRoot);
    // The braces fill only the error field, so tree and written stay empty. A failure with no
    // messages becomes "<silent>", which lets two silent failures compare equal.
    if (!props) return {props.Error().messages.empty() ? "<silent>" : props.Error().messages[0].text};
    out.tree = DumpTree((*props)->m_pRootItem.get());
    // Each path saves into its own folder, so one path's file can never stand in for the other's.
    out.written = SaveOpenText(m, **props, folder);
    return out;
}

// Same outcome through LoadMenuFromBytes; plain is written only on success, so the caller must
// preset it.
SOutcome LoadThroughLoader(const std::string& menuBytes, const std::string& openBytes, const std::string& folder,
                           bool& plain) {
    SOutcome out;
    CXMLManager m;
    auto props = LoadMenuFromBytes(m, menuBytes, openBytes);
    if (!props) return {props.Error().messages.empty() ? "<silent>" : props.Error().messages[0].text};
    // Read the quick way, the DOM holds no wrapper for the items.
    plain = !XmlFindChild(XmlFindChild(m.m_pOpenRoot, "menu_structure"), "item");
    out.tree = DumpTree((*props)->m_pRootItem.get());
    out.written = SaveOpenText(m, **props, folder);
    return out;
}

// Default head for OpenText; passing an empty head yields a document with no declaration.
const char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// Builds a horizontal classic open document with items placed inside menu_structure after one
// media element. before lands between that element and the structure, which lets a case hide a
// fake structure in a comment there.
std::string OpenText(const std::string& items, const std::string& head = kDeclaration,
                     const std::string& before = "") {
    return head + "<open_menu_data type=\"horizontal classic pro v 2.0\">\n<media_to_load bg_path=\"b.jpg\"/>\n" +
           before + "<menu_structure>\n" + items + "\n</menu_structure>\n</open_menu_data>\n";
}

// The Mac slider shape: root element menu, with sound and slider inside media_to_load.
std::string MacOpenText(const std::string& items) {
    return std::string(kDeclaration) +
           "<menu type=\"Mac Horizontal Slider Pro v 2.0\">\n<media_to_load><sound/><slider/></media_to_load>\n"
           "<menu_structure>\n" + items + "\n</menu_structure>\n</menu>\n";
}

// A wrapper holding two items, the first with a child; it mixes full and sparse attribute sets, a
// hex colour, a fractional saturation and both end-tag forms.
const char kTwoLevels[] =
    "<item>\n<item text=\"Home\" url=\"index.html\" icon=\"menu_data/i.png\" open_window=\"_self\" "
    "call_function_name=\"\" call_function_parameter=\"\" take_level_colorize_data=\"1\">\n"
    "<item text=\"Sub\" url=\"s.html\" take_level_colorize_data=\"0\" colorize_color_normal=\"0x12AB0C\" "
    "colorize_saturation_normal=\"0.5\"/>\n</item>\n<item text=\"Last\"/>\n</item>";

// Nested(2) gives <item text="x"><item text="x"></item></item>; the cases read 998 levels as plain
// and report 999 as an error.
std::string Nested(int levels) {
    std::string s;
    for (int i = 0; i < levels; ++i) s += "<item text=\"x\">";
    for (int i = 0; i < levels; ++i) s += "</item>";
    return s;
}

}  // namespace

// Every case is loaded both ways and the outcomes must match exactly. The replace cases rename a
// tag by its length in characters: 16 for "<menu_structure>", 14 for "<media_to_load" and 8 for
// "<sound/>". The Mac position is found in MacOpenText(""), which is valid because items come
// after <sound/>.
TEST(PlainItemLoad, ReadsAsTheDomDoesWhateverTheText) {
    struct Case {
        const char* name;
        std::string open;
        bool plain;  // the quick way applies
        // Names the folder whose menu_data.xml pairs with the open text; Mac cases need the
        // MacHorSlider menu type.
        std::string fixture = "HorClassic";  // of menu_data.xml
    } cases[] = {
        {"the fixture", ReadFixtureText("HorClassic", "open_menu_data.xml"), true},
        {"two levels", OpenText(kTwoLevels), true},
        {"named entities and the other quote",
         OpenText("<item><item text=\"A &amp; B &lt;c&gt; &quot;d&quot; &apos;e&apos;\" url='it\"s &amp; q'/></item>"),
         true},
        {"spaces around names and ends", OpenText("<item ><item  text = \"a\"\turl=\"b\"\n/><item text=\"c\" ></item ></item>"),
         true},
        {"empty wrapper", OpenText("<item/>"), true},
        {"wrapper with attributes", OpenText("<item text=\"ignored\"><item text=\"a\"/></item>"), true},
        {"a name twice: the first counts", OpenText("<item><item text=\"a\" text=\"b\"/></item>"), true},
        {"byte-order mark", "\xEF\xBB\xBF" + OpenText(kTwoLevels), true},
        {"no declaration", OpenText(kTwoLevels, ""), true},
        {"deepest plain nesting", OpenText(Nested(998)), true},
        // Not plain: the whole document is parsed.
        {"numeric reference", OpenText("<item><item text=\"caf&#233;\"/></item>"), false},
        {"unknown entity", OpenText("<item><item text=\"a &nbsp; b\"/></item>"), false},
        {"line break in a value", OpenText("<item><item text=\"a\nb\" url=\"c\td\"/></item>"), false},
        {"comment among items", OpenText("<item><!-- x --><item text=\"a\"/></item>"), false},
        {"text among items", OpenText("<item>hello<item text=\"a\"/></item>"), false},
        {"other element among items", OpenText("<item><link href=\"x\"/><item text=\"a\"/></item>"), false},
        {"CDATA among items", OpenText("<item><![CDATA[x]]><item text=\"a\"/></item>"), false},
        {"attributes not parted by space", OpenText("<item><item text=\"a\"url=\"b\"/></item>"), false},
        {"tag in a comment before the structure",
         OpenText(kTwoLevels, kDeclaration, "<!-- <menu_structure><item><item text=\"fake\"/></item> -->\n"), false},
        {"text after the wrapper", OpenText(std::string(kTwoLevels) + "\n7"), true},
        {"a second wrapper", OpenText(std::string(kTwoLevels) + "<item><item text=\"second\"/></item>"), false},
        {"Latin-1 text", OpenText("<item><item text=\"caf\xE9\"/></item>", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"),
         false},
        {"structure with an attribute", OpenText(kTwoLevels).replace(OpenText(kTwoLevels).find("<menu_structure>"), 16,
                                                                    "<menu_structure a=\"1\">"),
         false},
        // Items that the menu does not read stay in the file written back.
        {"media element missing", OpenText(kTwoLevels).replace(OpenText(kTwoLevels).find("<media_to_load"), 14,
                                                               "<media_to_loadx"),
         false},
        {"Mac sound element missing", MacOpenText("<item><item text=\"a\"/></item>").replace(
                                          MacOpenText("").find("<sound/>"), 8, "<sounds/>"),
         false, "MacHorSlider"},
        // Errors come out as the parser gives them.
        {"too deep", OpenText(Nested(999)), false},
        {"unclosed item", OpenText("<item><item text=\"a\"></item>"), false},
        {"mismatched end", OpenText("<item><item text=\"a\"></itemx></item>"), false},
        {"broken after the items", OpenText(kTwoLevels) + "<", false},
        {"an end tag first", OpenText("</item><item/>"), false},
        {"unterminated value", OpenText("<item><item text=\"a/></item>"), false},
        // The Mac slider reads its items by name.
        {"Mac fixture", ReadFixtureText("MacHorSlider", "open_menu_data.xml"), true, "MacHorSlider"},
        {"Mac names repeated and left out", MacOpenText("<item><item text=\"a\" text=\"b\" image=\"i.png\"/></item>"),
         true, "MacHorSlider"},
        {"Mac entity", MacOpenText("<item><item text=\"a &amp; b\" url='x\"y'/></item>"), true, "MacHorSlider"},
        {"Mac not plain", MacOpenText("<item><item text=\"caf&#233;\"/></item>"), false, "MacHorSlider"},
    };
    TempDir dir;
    // n gives each case separate dom<n>/ and quick<n>/ save folders.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++n;
        // Both paths get the same menu_data.xml bytes, so any difference comes from how the open
        // text is read.
        const std::string menuBytes = ReadFixtureText(c.fixture, "menu_data.xml");
        const SOutcome dom = LoadThroughDom(menuBytes, c.open, dir / ("dom" + std::to_string(n) + "/"));
        bool plain = false;
        const SOutcome loaded = LoadThroughLoader(menuBytes, c.open, dir / ("quick" + std::to_string(n) + "/"), plain);
        EXPECT_EQ(loaded.error, dom.error);
        EXPECT_EQ(loaded.tree, dom.tree);
        EXPECT_EQ(loaded.written, dom.written);
        // The quick-way flag is checked only when the DOM load succeeded, so error cases never
        // check their plain value. If the DOM load succeeds but the loader fails, the error
        // comparison already fails and plain stays false.
        if (dom.error.empty()) EXPECT_EQ(plain, c.plain);
    }
}

TEST(PlainItemLoad, AFolderLoadReadsItemsTheQuickWay) {
    TempDir dir;
    const std::string folder = CopyMenuFixture(dir, "SlideDown");
    CXMLManager manager;
    // A whole-folder load, as opposed to loading from bytes in memory.
    auto props = LoadMenu(manager, folder, false);
    ASSERT_TRUE(props.ok());
    EXPECT_FALSE(XmlFindChild(XmlFindChild(manager.m_pOpenRoot, "menu_structure"), "item"));
    CXMLManager dom;
    // A second manager parses both documents from the same folder whole, giving the DOM reference
    // tree.
    EXPECT_TRUE(IsOk(dom.LoadFolderDocuments(folder)));
    auto expected = CreateMenuProperties(dom.m_pMenuRoot, dom.m_pOpenRoot);
    ASSERT_TRUE(expected.ok());
    EXPECT_EQ(DumpTree((*props)->m_pRootItem.get()), DumpTree((*expected)->m_pRootItem.get()));
    // Makes sure the fixture's items were actually read, so the equality above cannot pass on two
    // empty dumps.
    EXPECT_NE(DumpTree((*props)->m_pRootItem.get()).find("Logos"), std::string::npos);
}
