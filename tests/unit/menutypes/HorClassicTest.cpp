// Horizontal classic menu: what is read from a full template, and the rules
// that are easy to get wrong (colorize flag, "Default" font, webmaster pair,
// the image-effect element, level numbers, item attributes).
#include <gtest/gtest.h>

#include "MenuTypesTestSupport.h"
#include "ScriptedPrompt.h"
#include "menutypes/MenuProp_hor_classic_pro_v_2_0.h"
#include "menutypes/MenuTypeLabel.h"
#include "menutypes/MenuFolder.h"
#include "xml/XMLManager.h"

namespace {

using HorClassic = CMenuProp_hor_classic_pro_v_2_0;

// The cast throws std::bad_cast for an item of another type, so a wrong item type fails the test
// instead of being read as the wrong object.
const CFlashMenuItemType0& Item(const CFlashMenuItem* item) { return dynamic_cast<const CFlashMenuItemType0&>(*item); }

// Loads the full fixture through the manager and samples every group that is read: general
// settings, both level records, music, behaviour, media paths, the raw image-effect XML and the
// whole item tree.
TEST(HorClassicRead, FullTemplate) {
    TempDir dir;
    CScriptedPrompt prompt;
    CXMLManager manager;
    auto loaded = LoadMenuOrNull(manager, CopyMenuFixture(dir, "HorClassic"), false);
    ASSERT_NE(loaded, nullptr);
    auto& p = dynamic_cast<HorClassic&>(*loaded);

    EXPECT_EQ(p.m_strProgramVersion, "pro v 2.0");
    EXPECT_EQ(p.m_nMovieWidth, 760);
    EXPECT_EQ(p.m_nMovieHeight, 260);
    EXPECT_EQ(p.m_nManualPosX, 10);
    EXPECT_EQ(p.m_nManualPosY, 8);
    EXPECT_FALSE(p.m_bHhAndHvAvailable);
    EXPECT_FALSE(p.m_bHorVertStyle);
    EXPECT_TRUE(p.m_bStretchDecorClipsLevel0);
    EXPECT_EQ(p.m_strSearchButtonText, "Search");
    EXPECT_EQ(p.m_strCustomSearchStr, "http://www.larkspire-demo.com/forum/search.php?sid=");
    EXPECT_EQ(p.m_strWebmasterText, "Menu by Example Studio");
    EXPECT_EQ(p.m_strWebmasterUrl, "http://www.example.com/");
    EXPECT_EQ(p.m_clrColorize, 0xCC6633u);  // 0x3366CC in the file, red in the low byte
    EXPECT_EQ(p.m_nColorizeSaturation, 25);
    EXPECT_TRUE(p.m_bColorize);
    EXPECT_EQ(p.m_strFontName, "Verdana");
    EXPECT_TRUE(p.m_bPhysicEnabled);
    EXPECT_EQ(p.m_strBgClipAlignY, "top");
    EXPECT_TRUE(p.m_bStretchBgClipX);
    EXPECT_EQ(p.m_clrPreloaderInner, 0x999999u);

    EXPECT_EQ(p.m_levelTop.m_strContentAlign, "center");
    EXPECT_DOUBLE_EQ(p.m_levelTop.m_dHeightCoef, 1.6);
    EXPECT_TRUE(p.m_levelTop.m_bBoldNormal);
    EXPECT_EQ(p.m_levelSub.m_nNumb, 1);
    EXPECT_EQ(p.m_levelSub.m_nFixedMenuWidth, 160);
    EXPECT_EQ(p.m_levelSub.m_nDist0, 10);
    EXPECT_EQ(p.m_levelSub.m_clrSelected, 0x0000CCu);
    EXPECT_TRUE(p.m_levelSub.m_bUnderlineMouseover);
    EXPECT_FALSE(p.m_levelSub.m_bTakeGlobalColorize);
    EXPECT_EQ(p.m_levelSub.m_nSaturationMouseover, 35);

    EXPECT_TRUE(p.m_bMusicLoop);
    EXPECT_EQ(p.m_strMusicImageOff, "menu_data/music_off.png");
    EXPECT_EQ(p.m_nMusicButtonX, 730);

    EXPECT_TRUE(p.m_behaviour.m_bNoPhysicsWhileAppearing);
    EXPECT_EQ(p.m_behaviour.m_nAppearPosType, 2);
    EXPECT_DOUBLE_EQ(p.m_behaviour.m_dDecayCoef, 0.85);
    EXPECT_DOUBLE_EQ(p.m_behaviour.m_pos.dTimeToAppear, 0.6);
    EXPECT_DOUBLE_EQ(p.m_behaviour.m_dEvenOddSideDist, 20);
    EXPECT_EQ(p.m_behaviour.m_opacity.strMaxTimeToWaitMode, "random");
    EXPECT_DOUBLE_EQ(p.m_behaviour.m_dMaxRotAmplitude, 15);

    EXPECT_EQ(p.m_strLev0LeftPath, "menu_data/lev0_left.png");
    EXPECT_EQ(p.m_strLev1BottomPath, "menu_data/lev1_bottom.png");
    EXPECT_EQ(p.m_strSndClickPath, "menu_data/snd_click.mp3");
    // The image effect is kept as raw XML text. rfind with position 0 returns 0 only when the text
    // starts with the element's opening tag.
    EXPECT_NE(p.m_strIllustrationClipEffXml.find("drop_shadow"), std::string::npos);
    EXPECT_EQ(p.m_strIllustrationClipEffXml.rfind("<illustration_clip_eff>", 0), 0u);

    // One line per item, with leading dots giving the depth: Software is a child of Products and
    // Editor a grandchild. The fields are separated by '|'. The Hardware line holds its own colour
    // and saturation values, and the Support line leaves the URL empty and carries a function name
    // and parameter instead.
    EXPECT_EQ(DumpTree(p.m_pRootItem.get()),
              "Home|menu_data/icon_home.png|1|16777215,16777215,16777215|0,0,0|@0,0|index.html|_self||\n"
              "Products|menu_data/icon_products.png|1|16777215,16777215,16777215|0,0,0|menu_data/products_ill.png@-40,12"
              "|products.html|_self||\n"
              ".Software||1|16777215,16777215,16777215|0,0,0|@0,0|software.html|_self||\n"
              "..Editor|menu_data/icon_editor.png|1|16777215,16777215,16777215|0,0,0|@0,0|editor.html|_self||\n"
              "..Converter & Tools||1|16777215,16777215,16777215|0,0,0|@0,0|converter.html?lang=en&v=2|_blank||\n"
              ".Hardware||0|13434828,10092441,3394611|20,40,60|@0,0|hardware.html|_self||\n"
              "Support|menu_data/icon_support.png|1|16777215,16777215,16777215|0,0,0|@0,0||_self|openSupport|chat\n"
              "Contact||1|16777215,16777215,16777215|0,0,0|@0,0|contact.html|_top||\n");
    // With both variant flags off (checked at 164 and 165), the label is "HH".
    EXPECT_EQ(GetMenuTypeLabel(p), "HH");
}

// A small type-1 `menu` element: spec_menu_params with the given attributes,
// then the given children.
std::string Menu(const std::string& params, const std::string& children = "") {
    // The attribute text is pasted in as it is, so callers pass ready-quoted name="value" pairs;
    // the type and version are the ones the type-1 reader expects.
    return "<menu type=\"horizontal classic pro v 2.0\" program_version=\"pro v 2.0\"><spec_menu_params " + params +
           "/>" + children + "</menu>";
}

// A set hh_and_hv flag gives "HH & HV" whatever hor_vert is. Otherwise a set hor_vert gives "HV",
// and neither flag gives "HH".
TEST(HorClassicRead, LabelFollowsTheTwoVariantFlags) {
    struct Case {
        const char *hhAndHv, *horVert, *label;
    } cases[] = {{"0", "1", "HV"}, {"0", "0", "HH"}, {"1", "0", "HH & HV"}, {"1", "1", "HH & HV"}};
    for (const Case& c : cases) {
        pugi::xml_document doc;
        HorClassic p;
        ASSERT_TRUE(p.ReadGeneralSettings(ParseDoc(
            doc, Menu(std::string("is_hh_and_hv_available=\"") + c.hhAndHv + "\" is_hor_vert_style=\"" + c.horVert + "\""))));
        EXPECT_EQ(GetMenuTypeLabel(p), c.label) << c.hhAndHv << c.horVert;
    }
}

// The file stores saturation as a fraction and memory holds a percent, so 0.3 becomes 30; reading
// that value also switches colorize on. With colorize off, the write puts "0" in the file but
// leaves 30 in memory, so switching colorize back on restores the old tint.
TEST(HorClassicRead, SaturationPercentAndColorizeFlag) {
    pugi::xml_document doc;
    pugi::xml_node menu = ParseDoc(doc, Menu("colorize_saturation=\"0.3\""));
    HorClassic p;
    ASSERT_TRUE(p.ReadGeneralSettings(menu));
    EXPECT_EQ(p.m_nColorizeSaturation, 30);
    EXPECT_TRUE(p.m_bColorize);

    p.m_bColorize = false;  // the panel switched the tint off
    ASSERT_TRUE(p.WriteGeneralSettings(menu));
    EXPECT_EQ(XmlGetAttribute(menu.child("spec_menu_params"), "colorize_saturation"), "0");
    EXPECT_EQ(p.m_nColorizeSaturation, 30);  // the percent itself is kept for the panel
}

// "Default" is written as an empty font_name attribute; the attribute is kept rather than removed.
// Reading the empty value gives "", not "Default" back.
TEST(HorClassicWrite, DefaultFontIsWrittenEmptyAndReadsBackEmpty) {
    pugi::xml_document doc;
    pugi::xml_node menu = ParseDoc(doc, Menu("font_name=\"Arial\""));
    HorClassic p;
    p.m_strFontName = "Default";
    ASSERT_TRUE(p.WriteGeneralSettings(menu));
    pugi::xml_attribute font = menu.child("spec_menu_params").attribute("font_name");
    ASSERT_TRUE(font);
    EXPECT_STREQ(font.value(), "");
    ASSERT_TRUE(p.ReadGeneralSettings(menu));
    EXPECT_EQ(p.m_strFontName, "");
}

// The text and URL are taken together only when the text is non-empty, and then an empty URL
// replaces the old one. An empty or missing text keeps both old values, even when a new URL is
// present.
TEST(HorClassicRead, WebmasterPairIsTakenOnlyWithAText) {
    struct Case {
        const char* name;
        std::string attrs, text, url;
    } cases[] = {
        {"both present", "webmaster_text=\"By Ann\" webmaster_url=\"http://ann.example/\"", "By Ann", "http://ann.example/"},
        {"text with empty url", "webmaster_text=\"By Ann\" webmaster_url=\"\"", "By Ann", ""},
        {"empty text", "webmaster_text=\"\" webmaster_url=\"http://new.example/\"", "Old", "http://old.example/"},
        {"no text", "webmaster_url=\"http://new.example/\"", "Old", "http://old.example/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pugi::xml_document doc;
        HorClassic p;
        p.m_strWebmasterText = "Old";
        p.m_strWebmasterUrl = "http://old.example/";
        ASSERT_TRUE(p.ReadGeneralSettings(ParseDoc(doc, Menu(c.attrs))));
        EXPECT_EQ(p.m_strWebmasterText, c.text);
        EXPECT_EQ(p.m_strWebmasterUrl, c.url);
    }
}

// The write leaves at most one illustration_clip_eff, placed as the last child and rebuilt from
// the held text. Empty or unparsable text removes every existing copy, duplicates included.
TEST(HorClassicWrite, ImageEffectElement) {
    const std::string eff = "<illustration_clip_eff><filter kind=\"glow\"/></illustration_clip_eff>";
    struct Case {
        const char* name;
        std::string children;  // of the written document
        std::string heldText;  // m_strIllustrationClipEffXml before the write
        bool expectElement;
    } cases[] = {
        {"none and nothing held", "<bg_music/>", "", false},
        {"held from an earlier document is appended", "<bg_music/>", eff, true},
        {"moved behind the other children", eff + "<bg_music/>", eff, true},
        {"empty text removes it", eff + "<bg_music/>", "", false},
        {"unparsable text removes it", eff + "<bg_music/>", "<illustration_clip_eff><filter", false},
        {"a second old copy goes too", eff + "<bg_music/>" + eff, eff, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pugi::xml_document doc;
        pugi::xml_node menu = ParseDoc(doc, Menu("", c.children));
        HorClassic p;
        p.m_strIllustrationClipEffXml = c.heldText;
        ASSERT_TRUE(p.WriteGeneralSettings(menu));
        int count = 0;
        // This counts the children with that name; (void)n keeps the unused loop variable from
        // drawing a warning.
        for (pugi::xml_node n : menu.children("illustration_clip_eff")) (void)n, ++count;
        EXPECT_EQ(count, c.expectElement ? 1 : 0);
        if (c.expectElement) {
            EXPECT_STREQ(menu.last_child().name(), "illustration_clip_eff");
            // The output equals the held text even in the "moved behind" case, so the element is
            // rebuilt from the string rather than moved within the document.
            EXPECT_EQ(XmlNodeText(menu.last_child()), eff);
        }
    }
}

// Reading a document without the element leaves the held text alone. That is what lets a later
// write add the effect into a document that never had it.
TEST(HorClassicRead, MissingImageEffectKeepsTheHeldText) {
    pugi::xml_document doc;
    HorClassic p;
    p.m_strIllustrationClipEffXml = "<illustration_clip_eff/>";
    ASSERT_TRUE(p.ReadGeneralSettings(ParseDoc(doc, Menu(""))));
    EXPECT_EQ(p.m_strIllustrationClipEffXml, "<illustration_clip_eff/>");
}

// Each level carries an empty place_dist, font size 9 and saturation 0.555, which tests how the
// percent is rounded.
std::string Level(int numb, int fixedWidth) {
    return "<level numb=\"" + std::to_string(numb) + "\" fixed_menu_width=\"" + std::to_string(fixedWidth) +
           "\"><place_dist/><font size=\"9\"/><colorize colorize_saturation_normal=\"0.555\"/></level>";
}

// numb 0 fills the top record and any other value fills the submenu record, which also keeps the
// number read (2). 0.555 becomes 55, so the percent is truncated and not rounded to 56.
TEST(HorClassicLevels, AnyNonZeroNumbIsTheSubmenuRecord) {
    pugi::xml_document doc;
    pugi::xml_node menu = ParseDoc(doc, Menu("", Level(0, 100) + Level(2, 150)));
    HorClassic p;
    ASSERT_TRUE(p.ReadGeneralSettings(menu));
    EXPECT_EQ(p.m_levelTop.m_nFixedMenuWidth, 100);
    EXPECT_EQ(p.m_levelSub.m_nFixedMenuWidth, 150);
    EXPECT_EQ(p.m_levelSub.m_nNumb, 2);
    EXPECT_EQ(p.m_levelSub.m_nSaturationNormal, 55);  // 0.555 truncates

    // Two submenu elements: the later wins on reading, both get the same values on writing.
    pugi::xml_document doc2;
    pugi::xml_node menu2 = ParseDoc(doc2, Menu("", Level(3, 120) + Level(0, 90) + Level(1, 170)));
    ASSERT_TRUE(p.ReadGeneralSettings(menu2));
    EXPECT_EQ(p.m_levelSub.m_nFixedMenuWidth, 170);
    EXPECT_EQ(p.m_levelTop.m_nFixedMenuWidth, 90);
    // The write puts the one submenu record into every non-zero level, so both numb 3 and numb 1
    // get 111, while numb 0 keeps 90 from the top record.
    p.m_levelSub.m_nFixedMenuWidth = 111;
    ASSERT_TRUE(p.WriteGeneralSettings(menu2));
    std::string widths;
    for (pugi::xml_node l : menu2.children("level"))
        widths += l.attribute("numb").value() + std::string("=") + l.attribute("fixed_menu_width").value() + " ";
    EXPECT_EQ(widths, "3=111 0=90 1=111 ");
}

// A level with no children keeps the saturation set before the read (40), and its font size reads
// as 10. The write then adds a colorize child but no font child.
TEST(HorClassicLevels, MissingChildrenOnReadAndWrite) {
    pugi::xml_document doc;
    pugi::xml_node menu = ParseDoc(doc, Menu("", "<level numb=\"1\" fixed_menu_width=\"5\"/>"));
    HorClassic p;
    p.m_levelSub.m_nSaturationSelected = 40;
    ASSERT_TRUE(p.ReadGeneralSettings(menu));
    EXPECT_EQ(p.m_levelSub.m_nSaturationSelected, 40);  // no colorize child: kept
    EXPECT_EQ(p.m_levelSub.m_nFontSize, 10);

    ASSERT_TRUE(p.WriteGeneralSettings(menu));
    pugi::xml_node level = menu.child("level");
    EXPECT_FALSE(level.child("font"));  // a missing font is not made up
    // The percent 40 is written as the fraction 0.4.
    EXPECT_EQ(XmlGetAttribute(level.child("colorize"), "colorize_saturation_selected"), "0.4");
}

// Without spec_menu_params, all four read and write calls return false. The loaded object keeps
// its tree and its top width of -1, and the document text is unchanged, so no step runs partway.
TEST(HorClassicGeneral, MissingMainElementChangesNothing) {
    TempDir dir;
    CScriptedPrompt prompt;
    CXMLManager manager;
    auto loaded = LoadMenuOrNull(manager, CopyMenuFixture(dir, "HorClassic"), false);
    ASSERT_NE(loaded, nullptr);
    auto& p = dynamic_cast<HorClassic&>(*loaded);
    const std::string treeBefore = DumpTree(p.m_pRootItem.get());

    pugi::xml_document doc;
    const std::string text = "<menu program_version=\"pro v 2.0\"><level numb=\"0\" fixed_menu_width=\"1\"/><bg_music/></menu>";
    pugi::xml_node menu = ParseDoc(doc, text);
    EXPECT_FALSE(p.ReadGeneralSettings(menu));
    EXPECT_FALSE(p.WriteGeneralSettings(menu));
    EXPECT_FALSE(p.ReadBehaviourSettings(menu));
    EXPECT_FALSE(p.WriteBehaviourSettings(menu));
    EXPECT_EQ(DumpTree(p.m_pRootItem.get()), treeBefore);
    EXPECT_EQ(p.m_levelTop.m_nFixedMenuWidth, -1);
    EXPECT_EQ(XmlNodeText(menu), text);
}

TEST(HorClassicStructure, MissingElements) {
    HorClassic p;
    p.SetRootItem(new CFlashMenuItemType0());
    p.m_pRootItem->AddChild(new CFlashMenuItemType0());
    p.m_strLev0LeftPath = "menu_data/keep.png";

    pugi::xml_document noMedia;
    // This document has a menu_structure but no media_to_load.
    pugi::xml_node root = ParseDoc(noMedia, "<r type=\"x\"><menu_structure><item/></menu_structure></r>");
    EXPECT_FALSE(p.ReadMenuStructure(root));
    EXPECT_FALSE(p.WriteMenuStructure(root));
    // The failed read leaves the single child added above, and the failed write leaves the
    // document text exactly as it was.
    EXPECT_EQ(p.m_pRootItem->GetChildCount(), 1);
    EXPECT_EQ(XmlNodeText(root), "<r type=\"x\"><menu_structure><item/></menu_structure></r>");

    pugi::xml_document noStructure;
    root = ParseDoc(noStructure, "<r><media_to_load lev0_left_path=\"menu_data/l.png\"/></r>");
    // Without menu_structure, the read still succeeds: it takes the media paths and leaves the
    // tree as it was. The write also succeeds but adds no menu_structure.
    EXPECT_TRUE(p.ReadMenuStructure(root));
    EXPECT_EQ(p.m_strLev0LeftPath, "menu_data/l.png");
    ASSERT_NE(p.m_pRootItem, nullptr);
    EXPECT_EQ(p.m_pRootItem->GetChildCount(), 1);  // tree untouched
    EXPECT_TRUE(p.WriteMenuStructure(root));
    EXPECT_FALSE(root.child("menu_structure"));
}

// The single wrapper item inside menu_structure stands for the root, and its attributes are
// ignored. With no items inside it, the root has no children, and the write gives back a bare
// wrapper.
TEST(HorClassicStructure, EmptyWrapperGivesEmptyRootAndIsWrittenBack) {
    pugi::xml_document doc;
    pugi::xml_node root = ParseDoc(doc, "<r><media_to_load/><menu_structure><item ignored=\"1\"/></menu_structure></r>");
    HorClassic p;
    ASSERT_TRUE(p.ReadMenuStructure(root));
    ASSERT_NE(p.m_pRootItem, nullptr);
    EXPECT_EQ(p.m_pRootItem->m_pFirstChild, nullptr);
    ASSERT_TRUE(p.WriteMenuStructure(root));
    EXPECT_EQ(XmlNodeText(root.child("menu_structure")), "<menu_structure><item/></menu_structure>");
}

// Comments and non-item elements between items are skipped. Colours are stored with their bytes
// swapped, so 0x123456 in the file is 0x563412 in memory. The plain item takes the level's data
// and has no clip path, so its clip and colorize attributes are not written even though pos_x 5
// was read. The own item writes all of them, with unread values at 0, 0xFFFFFF or 0. 0.555 gives
// 55, which is written as 0.55.
TEST(HorClassicItems, ConditionalAttributes) {
    pugi::xml_document doc;
    pugi::xml_node root = ParseDoc(doc,
        "<r><media_to_load/><menu_structure><item>"
        "<item text=\"plain\" illustration_clip_pos_x=\"5\" colorize_color_normal=\"0x123456\" colorize_saturation_normal=\"0.5\"/>"
        "<!-- a comment between items is skipped --><note/>"
        "<item text=\"own\" take_level_colorize_data=\"0\" colorize_color_normal=\"0x12AB0C\""
        " colorize_saturation_mouseover=\"0.555\" illustration_clip_path=\"menu_data/i.png\" illustration_clip_pos_y=\"-3\"/>"
        "</item></menu_structure></r>");
    HorClassic p;
    ASSERT_TRUE(p.ReadMenuStructure(root));
    ASSERT_EQ(p.m_pRootItem->GetChildCount(), 2);
    const auto& plain = Item(p.m_pRootItem->m_pFirstChild);
    const auto& own = Item(p.m_pRootItem->m_pLastChild);
    EXPECT_TRUE(plain.m_bTakeLevelColorizeData);
    EXPECT_EQ(plain.m_clrColorizeNormal, 0x563412u);  // read even when the level's data is taken
    EXPECT_EQ(plain.m_nIllustrationClipPosX, 5);
    EXPECT_EQ(plain.m_strOpenWindow, "");  // a missing string reads as empty
    EXPECT_FALSE(own.m_bTakeLevelColorizeData);
    EXPECT_EQ(own.m_nSaturationMouseover, 55);
    EXPECT_EQ(own.m_clrColorizeMouseover, 0xFFFFFFu);

    ASSERT_TRUE(p.WriteMenuStructure(root));
    pugi::xml_node wrapper = root.child("menu_structure").child("item");
    EXPECT_EQ(XmlNodeText(wrapper.first_child()),
              "<item text=\"plain\" url=\"\" icon=\"\" open_window=\"\" call_function_name=\"\" "
              "call_function_parameter=\"\" take_level_colorize_data=\"1\"/>");
    EXPECT_EQ(XmlNodeText(wrapper.last_child()),
              "<item text=\"own\" url=\"\" icon=\"\" open_window=\"\" call_function_name=\"\" call_function_parameter=\"\" "
              "illustration_clip_path=\"menu_data/i.png\" illustration_clip_pos_x=\"0\" illustration_clip_pos_y=\"-3\" "
              "take_level_colorize_data=\"0\" colorize_color_normal=\"0x12AB0C\" colorize_color_mouseover=\"0xFFFFFF\" "
              "colorize_color_selected=\"0xFFFFFF\" colorize_saturation_normal=\"0\" colorize_saturation_mouseover=\"0.55\" "
              "colorize_saturation_selected=\"0\"/>");
}

// The item reader walks the attributes once and expects them in writing order;
// hand-edited files may have any order, names it does not know and repeats.
TEST(HorClassicItems, AttributesInAnyOrderUnknownNamesAndRepeats) {
    // colorSelected is in memory byte order, so 0x010203 in the file is expected as 0x030201.
    struct Case {
        const char* attributes;
        const char* text;
        const char* url;
        const char* icon;
        const char* openWindow;
        bool takeLevel;
        uint32_t colorSelected;
        int32_t clipY;
    };
    const Case cases[] = {
        // writing order, everything present
        {"text=\"a\" url=\"u\" icon=\"i.png\" open_window=\"_top\" illustration_clip_pos_y=\"4\" "
         "take_level_colorize_data=\"0\" colorize_color_selected=\"0x010203\"",
         "a", "u", "i.png", "_top", false, 0x030201u, 4},
        // reversed order
        {"colorize_color_selected=\"0x010203\" take_level_colorize_data=\"0\" illustration_clip_pos_y=\"4\" "
         "open_window=\"_top\" icon=\"i.png\" url=\"u\" text=\"a\"",
         "a", "u", "i.png", "_top", false, 0x030201u, 4},
        // unknown names and near misses between known ones are skipped
        {"id=\"7\" text=\"a\" texts=\"no\" tex=\"no\" url=\"u\" ICON=\"no\" icon=\"i.png\" "
         "colorize_color=\"0x999999\" colorize_color_selected_x=\"0x999999\"",
         "a", "u", "i.png", "", true, 0xFFFFFFu, 0},
        // a repeated name: the first one counts, also after a wrap-around
        {"text=\"first\" text=\"second\" icon=\"i.png\" url=\"u\" icon=\"j.png\" url=\"v\"",
         "first", "u", "i.png", "", true, 0xFFFFFFu, 0},
        // nothing known at all: the fresh item, with an empty window
        {"foo=\"1\" bar=\"2\"", "", "", "", "", true, 0xFFFFFFu, 0},
    };
    // Each attribute list is read as the only child of the wrapper. When an attribute is absent,
    // the item keeps its fresh values: take-level on, selected colour 0xFFFFFF, clip y 0 and empty
    // strings.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        pugi::xml_document doc;
        pugi::xml_node root = ParseDoc(
            doc, std::string("<r><media_to_load/><menu_structure><item><item ") + c.attributes +
                     "/></item></menu_structure></r>");
        HorClassic p;
        ASSERT_TRUE(p.ReadMenuStructure(root));
        ASSERT_EQ(p.m_pRootItem->GetChildCount(), 1);
        const auto& item = Item(p.m_pRootItem->m_pFirstChild);
        EXPECT_EQ(item.m_strText, c.text);
        EXPECT_EQ(item.m_strUrl, c.url);
        EXPECT_EQ(item.m_strIcon, c.icon);
        EXPECT_EQ(item.m_strOpenWindow, c.openWindow);
        EXPECT_EQ(item.m_bTakeLevelColorizeData, c.takeLevel);
        EXPECT_EQ(item.m_clrColorizeSelected, c.colorSelected);
        EXPECT_EQ(item.m_nIllustrationClipPosY, c.clipY);
    }
}

// With 100000 sibling items, a read or write that recursed once per sibling would nest 100000
// calls deep; the test passes only while siblings are walked in a loop.
TEST(HorClassicItems, LongSiblingChainDoesNotExhaustTheStack) {
    std::string items;
    for (int i = 0; i < 100000; ++i) items += "<item text=\"x\"/>";
    pugi::xml_document doc;
    pugi::xml_node root = ParseDoc(doc, "<r><media_to_load/><menu_structure><item>" + items + "</item></menu_structure></r>");
    HorClassic p;
    ASSERT_TRUE(p.ReadMenuStructure(root));
    EXPECT_EQ(p.m_pRootItem->GetChildCount(), 100000);
    ASSERT_TRUE(p.WriteMenuStructure(root));
    // pugi node ranges have no size, so std::distance counts the written items.
    EXPECT_EQ(std::distance(root.child("menu_structure").child("item").children().begin(),
                            root.child("menu_structure").child("item").children().end()),
              100000);
}

}  // namespace
