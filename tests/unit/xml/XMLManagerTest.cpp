// Storage operations: the container file, the clear document layout, errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <sys/stat.h>

#include "StatusAssert.h"
#include "TempDir.h"
#include "xml/Scramble.h"
#include "xml/XMLManager.h"
#include "xml/XmlHelpers.h"

namespace {

const std::string kDecl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
// kHead and kTail are the fixed bytes around the scrambled text in a container file: a declaration
// with a space before "?>", 18 spaces, and then a main element holding one CDATA section.
const std::string kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>" + std::string(18, ' ') + "<main> <![CDATA[";
const std::string kTail = "]]> </main>";

// The message of a failed call; "(no error)" when it succeeds.
template <class F>
std::string ErrorOf(F&& f) {
    // f is called once. A failed result yields its error text, which the assertions compare
    // exactly, including any leading space.
    const auto result = f();
    return result ? std::string("(no error)") : result.Error().Text();
}

class XMLManagerTest : public ::testing::Test {
protected:
    // Each test gets its own fresh TempDir, so file names can repeat across tests.
    TempDir m_dir;
};

TEST_F(XMLManagerTest, ContainerFileHoldsExactlyTheLayout) {
    CXMLManager manager("Key12");
    pugi::xml_document doc;
    pugi::xml_node menu = Must(XmlParseString(doc, "<menu type=\"t\">\n\t<general v=\"\xc3\xa9\"/>\n</menu>"));
    EXPECT_TRUE(IsOk(manager.SaveScrambledDocument(menu, m_dir / "menu_data.xml")));
    const std::string clear = kDecl + "<menu type=\"t\">\n\t<general v=\"\xc3\xa9\"/>\n</menu>";
    // The scrambled part is the declaration joined directly to the menu as parsed. It keeps its
    // own line break and tab, adds no layout, and is shifted with the key the manager was made
    // with.
    EXPECT_EQ(TempDir::Read(m_dir / "menu_data.xml"), kHead + ScrambleText(clear, "Key12") + kTail);
}

TEST_F(XMLManagerTest, ContainerRoundTripThroughTheFile) {
    CXMLManager writer("Key12");
    pugi::xml_document doc;
    pugi::xml_node menu = Must(XmlParseString(doc, "<menu a=\"x y\">\n\t<b>  text\twith tab </b>\n</menu>"));
    EXPECT_TRUE(IsOk(writer.SaveScrambledDocument(menu, m_dir / "menu_data.xml")));

    CXMLManager reader("Key12");
    pugi::xml_document container;
    // LoadDocument returns the container's root element, main. The menu is reached only through
    // UnscrambleMenuRoot.
    pugi::xml_node root = Must(reader.LoadDocument(container, m_dir / "menu_data.xml"));
    EXPECT_EQ(XmlGetNodeName(root), "main");
    pugi::xml_node back = Must(reader.UnscrambleMenuRoot(root));
    // The tab inside the text survives because it is stored as byte 8 and turned back on
    // unscrambling.
    EXPECT_EQ(XmlNodeText(back), XmlNodeText(menu));
}

TEST_F(XMLManagerTest, ScrambledTextHoldingCdataEndIsStoredSafely) {
    // With key "!" (shift 0) the text goes through unchanged, so "]]>" in an
    // attribute stays "]]>" in the scrambled text; with key "\"" (shift 1)
    // "\\\\=" becomes "]]>".
    for (const std::string& key : {std::string("!"), std::string("\"")}) {
        CXMLManager manager(key);
        pugi::xml_document doc;
        pugi::xml_node menu = Must(XmlParseString(doc, "<menu a=\"]]>]]]>\" b=\"\\\\=\\\\\\=\"/>"));
        ASSERT_TRUE(menu);
        const std::string path = m_dir / "m.xml";
        EXPECT_TRUE(IsOk(manager.SaveScrambledDocument(menu, path)));
        std::string bytes = TempDir::Read(path);
        ASSERT_EQ(bytes.compare(0, kHead.size(), kHead), 0);
        std::string body = bytes.substr(kHead.size(), bytes.size() - kHead.size() - kTail.size());
        // A "]]>" inside the scrambled text must not close the section early. The body therefore
        // splits it into "]]", which ends one CDATA section, and ">", which starts the next.
        EXPECT_NE(body.find("]]]]><![CDATA[>"), std::string::npos) << "key " << key;

        pugi::xml_document container;
        pugi::xml_node back = Must(manager.UnscrambleMenuRoot(Must(manager.LoadDocument(container, path))));
        // Both attributes come back unchanged once the split sections are read and joined.
        EXPECT_EQ(XmlGetAttribute(back, "a"), "]]>]]]>");
        EXPECT_EQ(XmlGetAttribute(back, "b"), "\\\\=\\\\\\=");
    }
}

TEST_F(XMLManagerTest, OnlyAContainerRootIsUnscrambled) {
    CXMLManager manager("Key12");
    pugi::xml_document doc;
    // A root not named main, and a null node, both give an empty node and no error, so a caller
    // has to test the node as well as the result.
    EXPECT_FALSE(Must(manager.UnscrambleMenuRoot(Must(XmlParseString(doc, "<menu type=\"x\"/>")))));
    EXPECT_FALSE(Must(manager.UnscrambleMenuRoot(pugi::xml_node())));
    // A container whose hidden text is not XML.
    pugi::xml_node bad = Must(XmlParseString(doc, "<main><![CDATA[" + ScrambleText("<menu><x></menu>", "Key12") + "]]></main>"));
    // Hidden text that is not well formed gives the load error, whose text starts with a space.
    EXPECT_EQ(ErrorOf([&] { return manager.UnscrambleMenuRoot(bad); }), " Can not load XML-file");
    // Read with another key, the text does not parse either.
    pugi::xml_node other = Must(XmlParseString(doc, "<main><![CDATA[" + ScrambleText(kDecl + "<menu/>", "Key12") + "]]></main>"));
    EXPECT_TRUE(Must(manager.UnscrambleMenuRoot(other)));
    CXMLManager wrongKey("Other");
    // Another key shifts the hidden text into something that is not XML, so a wrong key shows up
    // as the same load error rather than as a wrong menu.
    EXPECT_EQ(ErrorOf([&] { return wrongKey.UnscrambleMenuRoot(other); }), " Can not load XML-file");
}

TEST_F(XMLManagerTest, LoadErrorsCarryTheirTexts) {
    CXMLManager manager;
    pugi::xml_document doc;
    // A missing file and a malformed file share one message.
    EXPECT_EQ(ErrorOf([&] { return manager.LoadDocument(doc, m_dir / "missing.xml"); }), " Can not load XML-file");
    m_dir.Write("broken.xml", "<a><b></a>");
    EXPECT_EQ(ErrorOf([&] { return manager.LoadDocument(doc, m_dir / "broken.xml"); }), " Can not load XML-file");
    // The third argument replaces the message, here with the one naming description.xml.
    EXPECT_EQ(ErrorOf([&] { return manager.LoadDocument(doc, m_dir / "broken.xml", kXmlErrLoadDescription); }),
              " Can not load description.xml");
    pugi::xml_document src;
    // A path whose folder does not exist fails to save with the same message for both kinds of
    // document.
    EXPECT_EQ(ErrorOf([&] { return manager.SaveScrambledDocument(Must(XmlParseString(src, "<menu/>")), m_dir / "no/dir/m.xml"); }),
              "Unable to save XML document");
    EXPECT_EQ(ErrorOf([&] { return manager.SaveClearDocument(src, m_dir / "no/dir/o.xml"); }),
              "Unable to save XML document");
}

TEST_F(XMLManagerTest, ClearDocumentPutsEveryElementOnItsOwnLine) {
    m_dir.Write("in.xml",
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?><open type=\"4\"><media_to_load a=\"1\"/>"
                "<menu_structure><item><text>t &lt;x&gt;</text><empty></empty></item></menu_structure></open>");
    CXMLManager manager;
    pugi::xml_document doc;
    EXPECT_TRUE(IsOk(manager.LoadDocument(doc, m_dir / "in.xml")));
    EXPECT_TRUE(IsOk(manager.SaveClearDocument(doc, m_dir / "open_menu_data.xml")));
    // Each element starts on its own line with no indentation. Text stays inline inside its
    // element, the declaration is kept, and the empty element is written self-closing.
    EXPECT_EQ(TempDir::Read(m_dir / "open_menu_data.xml"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<open type=\"4\">\n<media_to_load a=\"1\"/>\n"
              "<menu_structure>\n<item>\n<text>t &lt;x&gt;</text>\n<empty/>\n</item>\n</menu_structure>\n</open>");

    // The saved document holds the same content, without the layout line breaks.
    EXPECT_EQ(XmlNodeText(doc.document_element()),
              "<open type=\"4\"><media_to_load a=\"1\"/><menu_structure><item><text>t &lt;x&gt;</text><empty/>"
              "</item></menu_structure></open>");

    // Loading it again gives the same content, and saving again the same bytes.
    CXMLManager again;
    pugi::xml_document doc2;
    pugi::xml_node root = Must(again.LoadDocument(doc2, m_dir / "open_menu_data.xml"));
    // The escaped text reads back as "t <x>".
    EXPECT_EQ(XmlGetText(XmlFindChild(XmlFindChild(XmlFindChild(root, "menu_structure"), "item"), "text")), "t <x>");
    EXPECT_TRUE(IsOk(again.SaveClearDocument(doc2, m_dir / "second.xml")));
    // Loading drops the line breaks that saving added, so a second save gives identical bytes.
    EXPECT_EQ(TempDir::Read(m_dir / "second.xml"), TempDir::Read(m_dir / "open_menu_data.xml"));
}

// The document must hold what a reader of the written file sees, also where the
// line breaks land inside raw content or blank text is dropped by a reader.
TEST_F(XMLManagerTest, SavedClearDocumentMatchesWhatIsReadBack) {
    // These cases put raw content where layout line breaks could land: an escaped attribute, CDATA
    // holding markup or a split end, a comment holding tags, and a processing instruction holding
    // tags.
    const char* cases[] = {
        "<a><b x=\"&gt;&lt;\">t</b><c/></a>",
        "<a><![CDATA[<b></b>]]></a>",
        "<a><![CDATA[x]]>y]]></a>",
        "<a><!--<b></b>--><c/></a>",
        "<a><?pi <b></b>?><c/></a>",
        "<a><b>blank</b></a>",
    };
    for (const char* text : cases) {
        pugi::xml_document doc;
        EXPECT_TRUE(IsOk(XmlParseString(doc, text)));
        // Blank text, as an edit can leave it; a reader of the file drops it.
        doc.document_element().first_child().first_child().set_value(" ");
        CXMLManager manager;
        EXPECT_TRUE(IsOk(manager.SaveClearDocument(doc, m_dir / "o.xml")));
        pugi::xml_document back;
        EXPECT_TRUE(IsOk(manager.LoadDocument(back, m_dir / "o.xml")));
        // The in-memory document and the file read back must serialize the same.
        EXPECT_EQ(XmlNodeText(doc.document_element()), XmlNodeText(back.document_element())) << text;
    }
}

TEST_F(XMLManagerTest, ClearDocumentIsWrittenInTheDeclaredEncoding) {
    struct { const char* encoding; std::string bytes; } cases[] = {
        {"UTF-8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a t=\"\xc3\xa9\"/>"},
        {"utf-16", std::string("\xff\xfe<\0?\0", 6)},  // byte-order mark, then UTF-16LE
        {"ISO-8859-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<a t=\"\xe9\"/>"},
    };
    for (const auto& c : cases) {
        pugi::xml_document doc;
        EXPECT_TRUE(IsOk(XmlParseString(doc, std::string("<?xml version=\"1.0\" encoding=\"") + c.encoding +
                                "\"?><a t=\"\xc3\xa9\"/>")));
        CXMLManager manager;
        EXPECT_TRUE(IsOk(manager.SaveClearDocument(doc, m_dir / "o.xml")));
        std::string bytes = TempDir::Read(m_dir / "o.xml");
        // Only the start of the file is compared, which is enough to see the declaration kept and
        // é written either as one ISO-8859-1 byte or as UTF-8.
        EXPECT_EQ(bytes.substr(0, c.bytes.size()), c.bytes) << c.encoding;
        pugi::xml_document back;
        // Reading each file back converts it to UTF-8 again, so é returns as the same two bytes.
        EXPECT_EQ(XmlGetAttribute(Must(manager.LoadDocument(back, m_dir / "o.xml")), "t"), "\xc3\xa9") << c.encoding;
    }
}

TEST_F(XMLManagerTest, SavingTheOpenDocumentKeepsItsRootUsable) {
    m_dir.Write("open_menu_data.xml", "<open type=\"1\"><menu_structure/></open>");
    CXMLManager manager;
    // The test fills the same document and root fields that LoadFolderDocuments sets.
    manager.m_pOpenRoot = Must(manager.LoadDocument(manager.m_pOpenDoc, m_dir / "open_menu_data.xml"));
    for (int round = 0; round < 2; ++round) {
        XmlSetAttribute(manager.m_pOpenRoot, "round", std::to_string(round));
        EXPECT_TRUE(IsOk(manager.SaveClearDocument(manager.m_pOpenDoc, m_dir / "out.xml")));
        // m_pOpenRoot points into m_pOpenDoc, so saving must not rebuild or clear that document.
        // After each save the root still names "open" and takes the next edit.
        ASSERT_EQ(XmlGetNodeName(manager.m_pOpenRoot), "open");
    }
    // The source has no declaration, so none is written. The second round's value replaced the
    // first.
    EXPECT_EQ(TempDir::Read(m_dir / "out.xml"), "<open type=\"1\" round=\"1\">\n<menu_structure/>\n</open>");
}

TEST_F(XMLManagerTest, LoadFolderDocumentsExposesBothRoots) {
    CXMLManager writer;
    pugi::xml_document menuDoc;
    EXPECT_TRUE(IsOk(writer.SaveScrambledDocument(Must(XmlParseString(menuDoc, "<menu type=\"T\" program_version=\"pro v 2.0\"/>")),
                                 m_dir / "menu_data.xml")));
    m_dir.Write("open_menu_data.xml", "<?xml version=\"1.0\"?>\n<open type=\"T\">\n<menu_structure/>\n</open>");

    CXMLManager manager;
    // The folder must hold menu_data.xml as a container and open_menu_data.xml as clear text.
    EXPECT_TRUE(IsOk(manager.LoadFolderDocuments(m_dir.path())));
    EXPECT_EQ(XmlGetAttribute(manager.m_pMenuRoot, "program_version"), "pro v 2.0");
    EXPECT_EQ(XmlGetNodeName(manager.m_pOpenRoot), "open");
    // m_pMenuDoc keeps the container, whose element is main, while m_pMenuRoot points at the
    // unscrambled menu.
    EXPECT_EQ(XmlGetNodeName(manager.m_pMenuDoc.document_element()), "main");

    // Saved into another folder and loaded from there, both documents read the same.
    TempDir other;
    XmlSetAttribute(manager.m_pMenuRoot, "edited", "yes");
    EXPECT_TRUE(IsOk(manager.SaveFolderDocuments(other.path())));
    CXMLManager reread;
    EXPECT_TRUE(IsOk(reread.LoadFolderDocuments(other.path())));
    EXPECT_EQ(XmlNodeText(reread.m_pMenuRoot), XmlNodeText(manager.m_pMenuRoot));
    // The edit made on the menu root reaches the new folder, so the saved menu reflects the
    // current m_pMenuRoot.
    EXPECT_EQ(XmlGetAttribute(reread.m_pMenuRoot, "edited"), "yes");
    EXPECT_EQ(XmlNodeText(reread.m_pOpenRoot), XmlNodeText(manager.m_pOpenRoot));

    // A clear menu_data.xml loads as a document but yields no menu root.
    m_dir.Write("menu_data.xml", "<menu type=\"T\"/>");
    CXMLManager clear;
    EXPECT_TRUE(IsOk(clear.LoadFolderDocuments(m_dir.path())));
    // A clear menu file has no main root, so the menu root stays empty while the load itself
    // succeeds.
    EXPECT_FALSE(clear.m_pMenuRoot);
    EXPECT_TRUE(clear.m_pOpenRoot);
    // With no menu root, saving the folder fails with the load error text.
    EXPECT_EQ(ErrorOf([&] { return clear.SaveFolderDocuments(other.path()); }), " Can not load XML-file");
}

}  // namespace

namespace {

// Builds depth opening tags and then depth closing tags. Each level takes 7 bytes ("<a>" plus
// "</a>"), so depth 2 gives "<a><a></a></a>", 14 bytes.
std::string Nested(int depth) {
    std::string s;
    s.reserve(static_cast<size_t>(depth) * 7);
    for (int i = 0; i < depth; ++i) s += "<a>";
    for (int i = 0; i < depth; ++i) s += "</a>";
    return s;
}

}  // namespace

// Deep nesting is refused where documents enter, before anything can walk or free
// the tree recursively (a million levels used to overflow the stack).
TEST_F(XMLManagerTest, DocumentsNestedTooDeeplyAreRefusedAtLoad) {
    struct Case {
        int depth;
        bool loads;
    } cases[] = {{kXmlMaxDepth, true}, {kXmlMaxDepth + 1, false}, {200000, false}};
    CXMLManager manager("Key12");
    for (const auto& c : cases) {
        const std::string text = Nested(c.depth);
        m_dir.Write("open.xml", text);
        pugi::xml_document doc;
        const std::string fileError = ErrorOf([&] { return manager.LoadDocument(doc, m_dir / "open.xml"); });
        const std::string textError = ErrorOf([&] { return XmlParseString(doc, text); });
        // The same text hidden in a container.
        const std::string containerText = kHead + ScrambleText(kDecl + text, "Key12") + kTail;
        pugi::xml_document container;
        // The container itself is one shallow main element, so a plain load_string accepts it;
        // only the hidden text is deep.
        container.load_string(containerText.c_str());
        const std::string containerError = ErrorOf([&] { return manager.UnscrambleMenuRoot(container.document_element()); });
        const std::string expected = c.loads ? "(no error)" : kXmlErrTooDeep;
        EXPECT_EQ(fileError, expected) << c.depth;
        EXPECT_EQ(textError, expected) << c.depth;
        // The file, the string and the container all give kXmlErrTooDeep, so every way in checks
        // the depth.
        EXPECT_EQ(containerError, expected) << c.depth;
    }
}

// A FIFO or device where a menu file belongs is refused at once, never waited on.
TEST_F(XMLManagerTest, OnlyRegularFilesAreLoaded) {
    // This creates a named pipe with the menu file's name; opening it to read would wait for a
    // writer.
    ASSERT_EQ(mkfifo((m_dir / "open_menu_data.xml").c_str(), 0600), 0);
    CXMLManager manager;
    pugi::xml_document doc;
    EXPECT_EQ(ErrorOf([&] { return manager.LoadDocument(doc, m_dir / "open_menu_data.xml"); }), kXmlErrLoadFile);
    // /dev/zero is a character device that never ends, so reading it whole could not finish.
    EXPECT_EQ(ErrorOf([&] { return manager.LoadDocument(doc, "/dev/zero"); }), kXmlErrLoadFile);
}

// Menu files are replaced whole: a link standing at the name is replaced by the
// file (what it pointed to stays), the file keeps its permission bits, and no
// temporary file is left beside it.
TEST_F(XMLManagerTest, MenuFilesAreReplacedWholeAndNeverThroughALink) {
    CXMLManager manager("Key12");
    pugi::xml_document doc;
    pugi::xml_node menu = Must(XmlParseString(doc, "<menu><a/></menu>"));
    m_dir.Write("outside/victim.xml", "victim");
    std::filesystem::create_directories(m_dir / "menu");
    // The menu file name is a symbolic link to a file outside the menu folder.
    std::filesystem::create_symlink(m_dir / "outside/victim.xml", m_dir / "menu/menu_data.xml");
    m_dir.Write("menu/open_menu_data.xml", "old");
    // These permission bits must survive the replacement.
    std::filesystem::permissions(m_dir / "menu/open_menu_data.xml", std::filesystem::perms(0640));

    EXPECT_TRUE(IsOk(manager.SaveScrambledDocument(menu, m_dir / "menu/menu_data.xml")));
    EXPECT_TRUE(IsOk(manager.SaveClearDocument(doc, m_dir / "menu/open_menu_data.xml")));

    // The link itself was replaced by a regular file, and the file it pointed to keeps its
    // content.
    EXPECT_FALSE(std::filesystem::is_symlink(m_dir / "menu/menu_data.xml"));
    EXPECT_EQ(TempDir::Read(m_dir / "outside/victim.xml"), "victim");
    // The source was parsed without a declaration, so none is written.
    EXPECT_EQ(TempDir::Read(m_dir / "menu/open_menu_data.xml"), "<menu>\n<a/>\n</menu>");
    EXPECT_EQ(std::filesystem::status(m_dir / "menu/open_menu_data.xml").permissions(), std::filesystem::perms(0640));
    size_t entries = 0;
    for (auto& e : std::filesystem::directory_iterator(m_dir / "menu")) entries += e.is_regular_file() ? 1 : 0;
    // Only the two menu files remain as regular files; a temporary file left in the folder would
    // raise this count.
    EXPECT_EQ(entries, 2u);
}
