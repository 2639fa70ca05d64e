// Loading and saving whole menu folders: the type and version checks, the
// messages, and round trips of the horizontal classic and slide-down fixtures.
#include <gtest/gtest.h>
#include "StatusAssert.h"

#include <filesystem>
#include <set>
#include <vector>

#include "MenuTypesTestSupport.h"
#include "ScriptedPrompt.h"
#include "TestNames.h"
#include "menu/FlashMenuItemType0.h"
#include "menutypes/MenuProp_hor_classic_pro_v_2_0.h"
#include "menutypes/MenuProp_slide_down_pro_v_2_0.h"
#include "menutypes/MenuFolder.h"
#include "xml/XMLManager.h"

namespace {

// The type name must match exactly, letter case included; the differently cased case below is
// refused as unknown.
const char kHorType[] = "horizontal classic pro v 2.0";

// A minimal but complete horizontal classic pair; the caller may change the
// type names and the version.
std::string MenuText(const std::string& type, const std::string& version) {
    // The menu document has spec_menu_params and the four effect elements under app_disapp_eff;
    // the version is filled in so tests can make it wrong.
    return "<menu type=\"" + type + "\" program_version=\"" + version +
           "\"><spec_menu_params menu_width=\"300\" menu_height=\"40\"/>"
           "<app_disapp_eff><eff_pos/><eff_opacity/><eff_scale/><eff_rotation/></app_disapp_eff></menu>";
}
// The open text starts with an XML declaration, and the encoding test below cuts it off just after
// "?>" to replace it.
std::string OpenText(const std::string& type) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><open_menu_data type=\"" + type +
           "\"><media_to_load/><menu_structure><item><item text=\"A\"/></item></menu_structure></open_menu_data>";
}

// Writes a menu folder whose menu_data.xml is a proper container of `menuText`.
std::string WriteFolder(const TempDir& dir, const std::string& menuText, const std::string& openText) {
    // The folder name ends with '/', so file names are appended to it directly.
    const std::string folder = dir / "m/";
    std::filesystem::create_directories(folder);
    CXMLManager writer;
    pugi::xml_document doc;
    // menu_data.xml is written in the container form that the loader expects; the clear-text test
    // below shows that a plain file is refused.
    EXPECT_TRUE(IsOk(writer.SaveScrambledDocument(ParseDoc(doc, menuText), folder + "menu_data.xml")));
    dir.Write("m/open_menu_data.xml", openText);
    return folder;
}

TEST(MenuFolderLoad, FolderWithoutMenuDataGivesNothingSilently) {
    TempDir dir;
    CScriptedPrompt prompt;
    CXMLManager manager;
    auto loaded = LoadMenu(manager, dir.path(), false);
    EXPECT_FALSE(loaded.ok());
    // A folder with no menu data is a silent failure: the status carries no message for the caller
    // to show, and the prompt stays empty.
    EXPECT_TRUE(loaded.Error().Silent());
    EXPECT_TRUE(prompt.messages.empty());
}

TEST(MenuFolderLoad, ClearTextMenuDataIsRefusedSilently) {
    TempDir dir;
    // The clear source text is written where the container is expected, and it is refused silently
    // like a missing file.
    dir.Write("menu_data.xml", ReadFixtureText("HorClassic", "menu_data.source.xml"));
    dir.Write("open_menu_data.xml", ReadFixtureText("HorClassic", "open_menu_data.xml"));
    CScriptedPrompt prompt;
    CXMLManager manager;
    auto loaded = LoadMenu(manager, dir.path(), false);
    EXPECT_FALSE(loaded.ok());
    EXPECT_TRUE(loaded.Error().Silent());
    EXPECT_TRUE(prompt.messages.empty());
}

TEST(MenuFolderLoad, ContentErrorsShowTheirMessageAndLoadNothing) {
    struct Case {
        const char* name;
        // menuType and version go into menu_data.xml; openType goes into the type attribute of
        // open_menu_data.xml.
        std::string menuType, version, openType, message;
    } cases[] = {
        {"types differ", kHorType, "pro v 2.0", "slide down pro v 2.0",
         "There are different menu types in xml files \nhorizontal classic pro v 2.0\nslide down pro v 2.0"},
        {"later version", kHorType, "pro v 2.1", kHorType, "Wrong program version: pro v 2.1"},
        {"no version", kHorType, "", kHorType, "Wrong program version: "},
        {"type in other case", "Horizontal Classic Pro v 2.0", "pro v 2.0", "Horizontal Classic Pro v 2.0",
         "Unknown menu type: \"Horizontal Classic Pro v 2.0\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // Each case gets its own folder, manager and prompt, so no message or state carries over.
        const std::string folder = WriteFolder(dir, MenuText(c.menuType, c.version), OpenText(c.openType));
        CScriptedPrompt prompt;
        CXMLManager manager;
        auto loaded = LoadMenu(manager, folder, false);
        EXPECT_FALSE(loaded.ok());
        ASSERT_EQ(loaded.Error().messages.size(), 1u);
        EXPECT_EQ(loaded.Error().messages[0].text, c.message);
        EXPECT_EQ(loaded.Error().messages[0].caption, "Larkspire");
        EXPECT_TRUE(prompt.messages.empty());  // the caller decides whether to show it
    }
}

TEST(MenuFolderLoad, StorageErrorsAreShownAsTheirText) {
    struct Case {
        const char* name;
        std::string openText;  // empty: no file
        bool readDescription;
        std::string message;
    } cases[] = {
        {"missing open_menu_data.xml", "", false, " Can not load XML-file"},
        {"broken open_menu_data.xml", "<open_menu_data type=", false, " Can not load XML-file"},
        {"missing description.xml", OpenText(kHorType), true, " Can not load description.xml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string folder = WriteFolder(dir, MenuText(kHorType, "pro v 2.0"), c.openText);
        // WriteFolder always writes the open file, so the missing-file case deletes it afterwards.
        if (c.openText.empty()) std::filesystem::remove(folder + "open_menu_data.xml");
        CXMLManager manager;
        auto loaded = LoadMenu(manager, folder, c.readDescription);
        EXPECT_FALSE(loaded.ok());
        ASSERT_EQ(loaded.Error().messages.size(), 1u);
        EXPECT_EQ(loaded.Error().messages[0].text, c.message);
    }
}

TEST(MenuFolderLoad, ReadsFolderAndDescription) {
    TempDir dir;
    const std::string folder = WriteFolder(dir, MenuText(kHorType, "pro v 2.0"), OpenText(kHorType));
    dir.Write("m/description.xml", "<description name=\"Blue Glass\" comments=\"Soft &amp; shiny\"/>");
    CScriptedPrompt prompt;
    CXMLManager manager;
    auto props = LoadMenuOrNull(manager, folder, true);
    ASSERT_NE(props, nullptr);
    // Type 1 is the horizontal classic menu; the description's "&amp;" comes back as '&' in the
    // preset comments.
    EXPECT_EQ(props->GetMenuType(), 1);
    EXPECT_EQ(props->m_strTemplateFolder, folder);
    EXPECT_EQ(props->m_strPresetName, "Blue Glass");
    EXPECT_EQ(props->m_strPresetComments, "Soft & shiny");
    EXPECT_EQ(props->m_nMovieWidth, 300);
    EXPECT_TRUE(prompt.messages.empty());
}

// The unused-media sweep searches the text that SaveMenu wrote, in UTF-8
// whatever the file's encoding; before a menu was written it removes nothing.
TEST(MenuFolderSave, TheWrittenStructureTextDecidesWhichMediaAreUsed) {
    const std::string utf8 = OpenText(kHorType);
    // FF FE is the byte-order mark for little-endian UTF-16; each ASCII character is then followed
    // by a zero byte, so '<' becomes '<', '\0'.
    std::string utf16 = "\xff\xfe";
    // The declaration is replaced by one naming UTF-16, and the rest of the UTF-8 text is appended
    // after it.
    for (char c : "<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + utf8.substr(utf8.find("?>") + 2)) {
        utf16 += c;
        utf16 += '\0';
    }
    for (const std::string& openText : {utf8, utf16}) {
        TempDir dir;
        CScriptedPrompt prompt;
        const std::string folder = WriteFolder(dir, MenuText(kHorType, "pro v 2.0"), openText);
        dir.Write("m/menu_data/a.png", "a");
        dir.Write("m/menu_data/b.png", "b");
        CXMLManager manager;
        auto menu = LoadMenuOrNull(manager, folder, false);
        ASSERT_NE(menu, nullptr);
        // Before any save there is no written text to search, so a.png stays even though nothing
        // refers to it.
        menu->RemoveUnusedMediaFilesIn(folder);
        EXPECT_TRUE(std::filesystem::exists(folder + "menu_data/a.png"));

        auto* item = dynamic_cast<CFlashMenuItemType0*>(menu->GetRootItem()->m_pFirstChild);
        ASSERT_NE(item, nullptr);
        // Setting the item text to a media path makes the saved structure mention b.png and
        // nothing mention a.png.
        item->m_strText = "menu_data/b.png";
        ASSERT_TRUE(SaveMenu(manager, folder, menu.get()).ok());
        // After the save, the sweep searches the text just written, in UTF-8 even for the UTF-16
        // source, and removes only the unreferenced file.
        menu->RemoveUnusedMediaFilesIn(folder);
        EXPECT_FALSE(std::filesystem::exists(folder + "menu_data/a.png"));
        EXPECT_TRUE(std::filesystem::exists(folder + "menu_data/b.png"));
    }
}

TEST(MenuFolderSave, WithoutLoadedDocumentsWritesNothing) {
    TempDir dir;
    CMenuProp_hor_classic_pro_v_2_0 props;
    CXMLManager manager;
    // A default-constructed menu and a null pointer both fail, and the check below shows no file
    // was created.
    EXPECT_FALSE(SaveMenu(manager, dir.path(), &props).ok());
    EXPECT_FALSE(SaveMenu(manager, dir.path(), nullptr).ok());
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(MenuFolderSave, UnwritableTargetReportsBothErrorsAndFails) {
    TempDir dir;
    const std::string folder = CopyMenuFixture(dir, "HorClassic");
    CScriptedPrompt prompt;
    CXMLManager manager;
    auto props = LoadMenuOrNull(manager, folder, false);
    ASSERT_NE(props, nullptr);
    // The target folder does not exist, so the save fails; both messages carry the XML error
    // caption.
    CStatus saved = SaveMenu(manager, dir / "no/such/folder/", props.get());
    EXPECT_FALSE(saved.ok());
    const auto& messages = saved.Error().messages;
    ASSERT_EQ(messages.size(), 2u);
    for (const SErrorMessage& m : messages) EXPECT_EQ(m.caption, "XML Error!");
    EXPECT_EQ(messages[1].text, "Unable to save XML document");
}

TEST(MenuFolderSave, SavingTwiceWithOneManagerGivesTheSameFiles) {
    TempDir dir;
    CScriptedPrompt prompt;
    CXMLManager manager;
    auto props = LoadMenuOrNull(manager, CopyMenuFixture(dir, "HorClassic"), false);
    ASSERT_NE(props, nullptr);
    std::filesystem::create_directories(dir / "one");
    std::filesystem::create_directories(dir / "two");
    // The same manager saves twice, so any state left by the first save must not change the second
    // save's bytes.
    ASSERT_TRUE(SaveMenu(manager, dir / "one/", props.get()).ok());
    ASSERT_TRUE(SaveMenu(manager, dir / "two/", props.get()).ok());
    for (const char* f : {"menu_data.xml", "open_menu_data.xml"})
        EXPECT_EQ(TempDir::Read(dir / "one/" + f), TempDir::Read(dir / "two/" + f)) << f;
}

// Each element of the templates taken away in turn: the folder still loads and
// saves (the reader of that part just reports false) and nothing else breaks.
TEST(MenuFolderLoad, AnyMissingElementStillLoadsAndSaves) {
    int cases = 0;
    for (const char* type : {"HorClassic", "SlideDown"}) {
        pugi::xml_document menuDoc, openDoc;
        ParseDoc(menuDoc, ReadFixtureText(type, "menu_data.source.xml"));
        ParseDoc(openDoc, ReadFixtureText(type, "open_menu_data.xml"));
        for (pugi::xml_document* source : {&menuDoc, &openDoc}) {
            // The names are those of the root's children and grandchildren; each name is then
            // removed everywhere it occurs.
            std::set<std::string> names;
            for (pugi::xml_node n = source->document_element().first_child(); n; n = n.next_sibling()) {
                if (n.type() != pugi::node_element) continue;
                names.insert(n.name());
                for (pugi::xml_node c : n.children())
                    if (c.type() == pugi::node_element) names.insert(c.name());
            }
            for (const std::string& name : names) {
                SCOPED_TRACE(std::string(type) + " without " + name);
                ++cases;
                pugi::xml_document menuCopy, openCopy;
                // reset copies the parsed document, so each case cuts a fresh copy and menuDoc and
                // openDoc stay whole.
                menuCopy.reset(menuDoc);
                openCopy.reset(openDoc);
                pugi::xml_document& cut = source == &menuDoc ? menuCopy : openCopy;
                std::vector<pugi::xml_node> doomed;
                // "//name" selects every element with that name at any depth, in document order.
                for (pugi::xpath_node x : cut.select_nodes(("//" + name).c_str())) doomed.push_back(x.node());
                // Removal runs in reverse document order, so an element nested inside another
                // match is removed before the element that contains it.
                for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) it->parent().remove_child(*it);

                TempDir dir;
                // Both copies go through WriteFolder, so the cut menu document still reaches the
                // loader in container form.
                const std::string folder =
                    WriteFolder(dir, XmlNodeText(menuCopy.document_element()), XmlNodeText(openCopy.document_element()));
                CScriptedPrompt prompt;
                CXMLManager manager;
                auto props = LoadMenuOrNull(manager, folder, false);
                ASSERT_NE(props, nullptr);
                std::filesystem::create_directories(dir / "out");
                EXPECT_TRUE(SaveMenu(manager, dir / "out/", props.get()).ok());
                EXPECT_TRUE(prompt.messages.empty());
            }
        }
    }
    EXPECT_GE(cases, 25);  // every element kind of both templates was tried
}

class MenuRoundTrip : public ::testing::TestWithParam<const char*> {};

TEST_P(MenuRoundTrip, LoadSaveLoadKeepsEverythingAndSavesAreStable) {
    TempDir dir;
    CScriptedPrompt prompt;
    // The fixture is copied into "src" under the temp folder, so the two save folders sit beside
    // it.
    const std::string source = CopyMenuFixture(dir, GetParam(), "src");

    CXMLManager first;
    auto a = LoadMenuOrNull(first, source, false);
    ASSERT_NE(a, nullptr);
    std::filesystem::create_directories(dir / "one");
    ASSERT_TRUE(SaveMenu(first, dir / "one/", a.get()).ok());

    CXMLManager second;
    auto b = LoadMenuOrNull(second, dir / "one/", false);
    ASSERT_NE(b, nullptr);
    // The second load must rebuild the same tree and the same menu text as the first.
    EXPECT_EQ(DumpTree(a->m_pRootItem.get()), DumpTree(b->m_pRootItem.get()));
    EXPECT_EQ(a->m_strMenuDataXml, b->m_strMenuDataXml);
    std::filesystem::create_directories(dir / "two");
    ASSERT_TRUE(SaveMenu(second, dir / "two/", b.get()).ok());

    // The files written by two different managers must match byte for byte.
    for (const char* f : {"menu_data.xml", "open_menu_data.xml"})
        EXPECT_EQ(TempDir::Read(dir / "one/" + f), TempDir::Read(dir / "two/" + f)) << f;
    EXPECT_TRUE(prompt.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Types, MenuRoundTrip, ::testing::Values("HorClassic", "SlideDown"),
                         [](const auto& info) { return TestNameOf(info.param); });

TEST(MenuFixtures, ScrambledFileHoldsTheSourceText) {
    for (const char* type : {"HorClassic", "SlideDown"}) {
        SCOPED_TRACE(type);
        CXMLManager manager;
        pugi::xml_document container;
        pugi::xml_node menu =
            Must(manager.UnscrambleMenuRoot(Must(manager.LoadDocument(container, MenuFixtureFolder(type) + "menu_data.xml"))));
        pugi::xml_document source;
        ASSERT_TRUE(menu);
        EXPECT_EQ(XmlNodeText(menu), XmlNodeText(ParseDoc(source, ReadFixtureText(type, "menu_data.source.xml"))));
    }
}

}  // namespace

// The item elements each menu type writes, attribute by attribute and in order:
// the movies read these exact forms, so comparing one save with another is not enough.
TEST(MenuFolderSave, EachTypeWritesItsItemElementForm) {
    struct Case {
        const char* type;
        std::vector<std::string> items;  // the first item elements written, in file order
    } cases[] = {
        {"HorClassic",
         {"<item>",
          "<item text=\"Home\" url=\"index.html\" icon=\"menu_data/icon_home.png\" open_window=\"_self\" "
          "call_function_name=\"\" call_function_parameter=\"\" take_level_colorize_data=\"1\"/>",
          "<item text=\"Products\" url=\"products.html\" icon=\"menu_data/icon_products.png\" open_window=\"_self\" "
          "call_function_name=\"\" call_function_parameter=\"\" illustration_clip_path=\"menu_data/products_ill.png\" "
          "illustration_clip_pos_x=\"-40\" illustration_clip_pos_y=\"12\" take_level_colorize_data=\"1\">"}},
        {"SlideDown",
         {"<item>",
          "<item text=\"About us\" url=\"about.html\" icon=\"menu_data/s_icon_about.png\" open_window=\"_self\" "
          "call_function_name=\"\" call_function_parameter=\"\" take_level_colorize_data=\"1\"/>"}},
        {"MacHorSlider",
         {"<item>",
          "<item text=\"Home\" url=\"index.html\" image=\"menu_data/pic_home.png\" open_window=\"_self\" "
          "call_function_name=\"\" call_function_parameter=\"\"/>"}},
        {"Accordion",
         {"<item open_sound=\"menu_data/open.mp3\" url=\"index.html\" open_window=\"_self\" call_function_name=\"\" "
          "call_function_parameter=\"\">"}},
    };
    for (const auto& c : cases) {
        TempDir dir;
        CScriptedPrompt prompt;
        CXMLManager manager;
        auto props = LoadMenuOrNull(manager, CopyMenuFixture(dir, c.type), false);
        ASSERT_NE(props, nullptr) << c.type;
        std::filesystem::create_directories(dir / "out");
        ASSERT_TRUE(SaveMenu(manager, dir / "out/", props.get()).ok()) << c.type;
        const std::string written = TempDir::Read(dir / "out/open_menu_data.xml");
        // The search starts at menu_structure, so text before the tree is skipped; the first match
        // is the item wrapper, written as a bare "<item>".
        size_t at = written.find("<menu_structure>");
        ASSERT_NE(at, std::string::npos) << c.type;
        for (const std::string& expected : c.items) {
            // Each search takes the next "<item" start tag up to its '>', and the next search
            // continues from that '>'.
            at = written.find("<item", at);
            ASSERT_NE(at, std::string::npos) << c.type;
            const size_t end = written.find('>', at);
            EXPECT_EQ(written.substr(at, end - at + 1), expected) << c.type;
            at = end;
        }
    }
}

// The item readers walk the structure for the depth limit themselves, and the
// loader walks only the rest: wherever a document nests too deeply, in the item
// tree, below a non-item element, beside the tree or outside the structure, it
// is refused for every menu type, from a folder and from memory alike.
TEST(MenuFolderLoad, DocumentsNestedTooDeeplyAnywhereAreRefused) {
    struct Place {
        const char* name;
        const char* anchor;  // the nest goes right after the start tag that begins here (null: the root's)
        int anchorDepth;     // the depth of that element
        const char* element;
    } places[] = {
        {"in the item tree", "<item", 3, "item"},
        {"below a non-item element", "<item", 3, "x"},
        {"beside the tree", "<menu_structure", 2, "x"},
        {"outside the structure", nullptr, 1, "x"},
    };
    for (const char* type : {"HorClassic", "SlideDown", "MacHorSlider", "Accordion"}) {
        const std::string open = ReadFixtureText(type, "open_menu_data.xml");
        const std::string menuBytes = ReadFixtureText(type, "menu_data.xml");
        for (const Place& p : places) {
            // Each place is tried at the limit, which must load, and one level past it, which must
            // be refused.
            for (int depth : {kXmlMaxDepth, kXmlMaxDepth + 1}) {
                SCOPED_TRACE(std::string(type) + ", " + p.name + ", depth " + std::to_string(depth));
                // levels is how many elements the nest adds below the anchor. With an anchor at
                // depth 3 and a given depth, depth minus 3 elements are added, so the innermost
                // one sits exactly at that depth.
                const int levels = depth - p.anchorDepth;
                std::string nest;
                for (int i = 0; i < levels; ++i) nest += std::string("<") + p.element + ">";
                for (int i = 0; i < levels; ++i) nest += std::string("</") + p.element + ">";
                std::string text = open;
                // For the item anchors the search starts at menu_structure, so the "<item" found
                // is the wrapper and not an earlier text match.
                const size_t from = p.anchorDepth == 3 ? text.find("<menu_structure") : 0;
                // With no anchor, the first '<' after the declaration's "?>" is the root's start
                // tag, which is depth 1.
                const size_t tagStart = p.anchor ? text.find(p.anchor, from) : text.find('<', text.find("?>"));
                const size_t tagEnd = text.find('>', tagStart);
                ASSERT_NE(tagEnd, std::string::npos);
                ASSERT_NE(text[tagEnd - 1], '/');  // the anchor element has content
                text.insert(tagEnd + 1, nest);

                TempDir dir;
                const std::string folder = CopyMenuFixture(dir, type);
                // The copied folder's open file is overwritten with the nested text; menu_data.xml
                // stays the fixture's.
                dir.Write("menu/open_menu_data.xml", text);
                CXMLManager fromFolder, fromMemory;
                auto loaded = LoadMenu(fromFolder, folder, false);
                // The same pair is loaded from memory by a second manager, and both results are
                // checked alike.
                auto loadedBytes = LoadMenuFromBytes(fromMemory, menuBytes, text);
                for (auto* r : {&loaded, &loadedBytes}) {
                    if (depth <= kXmlMaxDepth) {
                        EXPECT_TRUE(r->ok());
                    } else {
                        ASSERT_FALSE(r->ok());
                        ASSERT_EQ(r->Error().messages.size(), 1u);
                        EXPECT_EQ(r->Error().messages[0].text, kXmlErrTooDeep);
                    }
                }
                // A refused document is not left behind for anything to walk.
                if (depth > kXmlMaxDepth) {
                    // After a refusal, the folder loader's open document holds no element.
                    EXPECT_FALSE(fromFolder.m_pOpenDoc.first_child());
                }
            }
        }
    }
}
