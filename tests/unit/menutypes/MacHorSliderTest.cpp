// Mac slider menu: reading and writing both menu documents, the edge cases of
// its elements, copies and the template pair in tests/fixtures/menus/MacHorSlider.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "StatusAssert.h"
#include "TempDir.h"
#include "menu/FlashMenuItemType0.h"
#include "menutypes/MenuPropertiesFactory.h"
#include "menutypes/MenuProp_MacHorSlider_pro_v_2_0.h"
#include "menutypes/MenuProp_hor_classic_pro_v_2_0.h"
#include "menutypes/MenuFolder.h"
#include "xml/XMLManager.h"
#include "MenuTypesTestSupport.h"
#include "xml/XmlHelpers.h"

namespace {

using Mac = CMenuProp_MacHorSlider_pro_v_2_0;
// kDir ends with a slash, so file names are appended directly, as in kDir + "menu_data.xml" in the
// container test below.
const std::string kDir = std::string(LK_FIXTURES_DIR) + "/menus/MacHorSlider/";

std::string ReadFile(const std::string& path) { return TempDir::Read(path); }

using Docs = MenuDocs;
Docs FixtureDocs() { return FixtureMenuDocs("MacHorSlider"); }

// Every stored item field, depth first.
std::string Dump(const CFlashMenuItem* first) {
    // Each item prints as "[text|url|icon|window|function|parameter", then its children's dumps,
    // then "]"; siblings follow one another through m_pNext, so a parent's brackets enclose all of
    // its subtree. A leaf with no url gives "||" between text and icon, as in the Contact
    // expectation.
    std::ostringstream out;
    for (const CFlashMenuItem* i = first; i; i = i->m_pNext) {
        // Text and icon live only on CFlashMenuItemType0; any other item kind prints "?" for both
        // instead of failing, so a wrong item type shows up as a text difference.
        auto* t = dynamic_cast<const CFlashMenuItemType0*>(i);
        out << "[" << (t ? t->m_strText : "?") << "|" << i->m_strUrl << "|" << (t ? t->m_strIcon : "?")
            << "|" << i->m_strOpenWindow << "|" << i->m_strCallFunctionName << "|"
            << i->m_strCallFunctionParameter;
        // Recursion goes one call per tree level; Dump is used here only on the fixture trees and
        // their copies, never on the deeply nested test tree.
        if (i->m_pFirstChild) out << Dump(i->m_pFirstChild);
        out << "]";
    }
    return out.str();
}

std::string Settings(const Mac& m) {
    // Settings joins every stored setting in one fixed order: top-level fields end in ';', and
    // each level record prints as five comma-separated values ending in ';'. Bools print as 0 or 1
    // and colours as decimal, so objects with equal settings give equal strings and any differing
    // field shows in the gtest diff.
    std::ostringstream o;
    auto lvl = [&](const MacLevel& l) {
        o << l.m_nNumb << "," << l.m_bEmbeddedFont << "," << l.m_nFontSize << "," << l.m_clrText << ","
          << l.m_nTextOffsetY << ";";
    };
    o << m.m_nMovieWidth << ";" << m.m_nMovieHeight << ";" << m.m_strWebmasterUrl << ";" << m.m_strWebmasterText
      << ";" << m.m_bShowLkpLink << ";" << m.m_strMainBgImage << ";" << m.m_strProgramVersion << ";"
      << m.m_nSliderAndPicAreaWidth << ";" << m.m_nPicAreaLeftOffset << ";" << m.m_nPicAreaRightOffset << ";"
      << m.m_nReflectionFloorY << ";" << m.m_nDistBetweenItems << ";" << m.m_nImageBorderFadeWidth << ";"
      << m.m_nSliderY << ";" << m.m_nSliderArrowShift << ";" << m.m_strSliderFieldPath << ";"
      << m.m_strSliderLeftArrowPath << ";" << m.m_strSliderRightArrowPath << ";" << m.m_strSliderButtonPath
      << ";" << m.m_strLevel0ClickPath << ";" << m.m_strLevel1ClickPath << ";" << m.m_strLevel1MouseoverPath
      << ";" << m.m_strFontName << ";";
    // The top record prints before the sub record, matching the expected template text, where
    // "0,0,12,...;" comes before "1,0,10,...;".
    lvl(m.m_levelTop);
    lvl(m.m_levelSub);
    o << m.m_dTimeToSelectIn << ";" << m.m_dTimeToSelectOut << ";" << m.m_nEffectType << ";" << m.m_bMotionBlur
      << ";" << m.m_bSnow << ";" << m.m_bReflection << ";" << m.m_nSliderSpeed << ";" << m.m_clrGlow << ";"
      << m.m_clrSaturation << ";" << m.m_dSaturationVal << ";" << m.m_bMusicLoop << ";" << m.m_strMusicPath
      << ";" << m.m_strMusicImageOn << ";" << m.m_strMusicImageOff << ";" << m.m_nMusicButtonX << ";"
      << m.m_nMusicButtonY;
    return o.str();
}

// A value for every field that differs from the fixture's.
void SetOtherValues(Mac& m) {
    // Each value differs from the template's, so a field that is not written or not read back
    // makes the Settings strings differ in the round-trip tests.
    m.m_nMovieWidth = 801;
    m.m_nMovieHeight = 302;
    m.m_strWebmasterUrl = "http://other.example.org/";
    // The angle brackets, ampersand and quotes make the writer escape them in an attribute and the
    // reader turn them back.
    m.m_strWebmasterText = "Other <credit> & \"line\"";
    m.m_bShowLkpLink = false;
    m.m_strMainBgImage = "menu_data/other_bg.jpg";
    m.m_nSliderAndPicAreaWidth = 703;
    m.m_nPicAreaLeftOffset = 4;
    m.m_nPicAreaRightOffset = 5;
    m.m_nReflectionFloorY = 106;
    m.m_nDistBetweenItems = 7;
    m.m_nImageBorderFadeWidth = 8;
    m.m_nSliderY = 209;
    // A negative value checks that signed fields survive being written as text and parsed again.
    m.m_nSliderArrowShift = -10;
    m.m_strSliderFieldPath = "menu_data/f.png";
    m.m_strSliderLeftArrowPath = "menu_data/l.png";
    m.m_strSliderRightArrowPath = "menu_data/r.png";
    m.m_strSliderButtonPath = "menu_data/b.png";
    m.m_strLevel0ClickPath = "menu_data/c0.mp3";
    m.m_strLevel1ClickPath = "menu_data/c1.mp3";
    m.m_strLevel1MouseoverPath = "menu_data/o1.mp3";
    m.m_strFontName = "Georgia";
    m.m_levelTop = {0, true, 17, 0x123456, 11};
    m.m_levelSub = {1, true, 13, 0x654321, -3};
    m.m_dTimeToSelectIn = 1.25;
    m.m_dTimeToSelectOut = 2.5;
    m.m_nEffectType = 3;
    m.m_bMotionBlur = false;
    m.m_bSnow = true;
    m.m_bReflection = false;
    m.m_nSliderSpeed = 40;
    m.m_clrGlow = 0x0C0B0A;
    m.m_clrSaturation = 0x00AB12;
    m.m_dSaturationVal = 0.377;
    m.m_bMusicLoop = false;
    m.m_strMusicPath = "menu_data/m.mp3";
    m.m_strMusicImageOn = "menu_data/on.png";
    m.m_strMusicImageOff = "menu_data/off.png";
    m.m_nMusicButtonX = 12;
    m.m_nMusicButtonY = 13;
}

// This open document has what ReadMenuStructure needs to succeed (media_to_load with sound and
// slider, and an item wrapper), so tests that exercise only the menu document can still run
// WriteAll.
const char* const kOpenMinimal =
    "<menu type=\"Mac Horizontal Slider Pro v 2.0\"><media_to_load><sound/><slider/></media_to_load>"
    "<menu_structure><item/></menu_structure></menu>";

TEST(MacHorSlider, ReadsTheTemplate) {
    Docs d = FixtureDocs();
    Mac m;
    ReadAll(m, d);
    // The expected text follows the order of Settings. For example, "0,0,12,16777215,4;" is the
    // top level: number 0, no embedded font, size 12, text colour in decimal, offset 4.
    EXPECT_EQ(Settings(m),
              "640;240;http://www.example.com/;Site by Northwind Studio;1;menu_data/mac_bg.jpg;pro v 2.0;"
              "600;20;24;150;14;8;205;6;menu_data/slider_field.png;menu_data/slider_left.png;"
              "menu_data/slider_right.png;menu_data/slider_button.png;menu_data/click0.mp3;"
              "menu_data/click1.mp3;menu_data/over1.mp3;Verdana;0,0,12,16777215,4;1,0,10,15127240,2;"
              "0.3;0.5;1;1;0;1;25;3394815;16750899;0.45;1;menu_data/bg_music.mp3;menu_data/music_on.png;"
              "menu_data/music_off.png;608;8");
    ASSERT_NE(m.GetRootItem(), nullptr);
    // Outline separates siblings with ';' and puts an item's children in parentheses, so Products
    // has the children Cameras (with two children of its own) and Lenses.
    EXPECT_EQ(Outline(m.GetRootItem()->m_pFirstChild),
              "Home;Products(Cameras(Compact;Reflex);Lenses);Gallery;Contact");
    // The root's last child is the last top-level item, Contact.
    const CFlashMenuItem* contact = m.GetRootItem()->m_pLastChild;
    EXPECT_EQ(Dump(contact), "[Contact||menu_data/pic_contact.png|_self|showContactForm|sales]");
    // This class reports menu type 3; the horizontal classic menu in the folder tests reports 1.
    EXPECT_EQ(m.GetMenuType(), 3);
    EXPECT_EQ(m.GetMovieFileName(), "menu.swf");
    EXPECT_EQ(m.GetDataFileName(), "menu_data.xml");
    // The settings text is kept for the unused-media sweep.
    EXPECT_NE(m.m_strMenuDataXml.find("menu_data/bg_music.mp3"), std::string::npos);
}

// Every field goes into the documents and comes back; a second write of the
// same object changes nothing.
TEST(MacHorSlider, WrittenValuesReadBack) {
    Docs d = FixtureDocs();
    Mac m;
    ReadAll(m, d);
    SetOtherValues(m);
    // The new item is handed to AddChild and not deleted here. Its text and url hold '&' and '<',
    // so item attribute escaping is covered too.
    auto* extra = new CFlashMenuItemType0();
    extra->m_strText = "Blog & <news>";
    extra->m_strUrl = "blog.html?a=1&b=2";
    extra->m_strIcon = "menu_data/blog.png";
    extra->m_strOpenWindow = "_top";
    m.GetRootItem()->m_pFirstChild->AddChild(extra);  // a child for "Home"
    WriteAll(m, d);
    // Both texts are taken after the first write; the later reads and the second write are
    // compared against them.
    const std::string menuText = XmlNodeText(d.menu), openText = XmlNodeText(d.open);
    // WriteAll leaves m_strMenuDataXml equal to the written menu document's text, not the text
    // that was read.
    EXPECT_EQ(m.m_strMenuDataXml, menuText);

    // The read-back starts from the written strings, parsed anew, so it cannot see anything that
    // was kept in memory and not written.
    Docs back(menuText, openText);
    Mac r;
    ReadAll(r, back);
    EXPECT_EQ(Settings(r), Settings(m));
    EXPECT_EQ(Dump(r.GetRootItem()->m_pFirstChild), Dump(m.GetRootItem()->m_pFirstChild));

    // Writing r into the very documents it was read from must reproduce their text exactly, so a
    // write of read-back data is a fixed point, attribute order included.
    WriteAll(r, back);
    EXPECT_EQ(XmlNodeText(back.menu), menuText);
    EXPECT_EQ(XmlNodeText(back.open), openText);
}

TEST(MacHorSlider, WritesAttributesInDocumentOrder) {
    // Every element in this template is empty, so each attribute the writer sets is appended, and
    // the names list then shows the writer's own order.
    Docs d("<menu><spec_menu_params/><slider/><mouseover_effect/></menu>", kOpenMinimal);
    Mac m;
    WriteAll(m, d);
    std::string names;
    // pugixml lists attributes in document order, which here is the order of the writer's calls.
    for (auto a : XmlFindChild(d.menu, "spec_menu_params").attributes()) names += std::string(a.name()) + " ";
    EXPECT_EQ(names,
              "menu_width menu_height slider_and_pic_area_width pic_area_left_offset pic_area_right_offset "
              "reflection_floor_y slider_y slider_arrow_shift dist_between_items bg_path "
              "image_border_fade_width font_name show_lkp_link webmaster_text webmaster_url "
              "is_motion_blur_enabled is_snow_enabled is_reflection_enabled slider_speed ");
    // The music element is created at the end of `menu` when the template lacks it.
    EXPECT_EQ(XmlGetNodeName(d.menu.last_child()), "bg_music");
    // A default-constructed Mac writes its loop flag as "0" on the newly created element.
    EXPECT_EQ(XmlGetAttribute(d.menu.last_child(), "need_to_loop"), "0");
}

TEST(MacHorSlider, EmptyFontNameMeansArial) {
    // The font name is present but empty. The preset name on the object shows that the read
    // replaced it and did not keep the old value.
    Docs d("<menu><spec_menu_params font_name=\"\"/><slider/></menu>", kOpenMinimal);
    Mac m;
    m.m_strFontName = "Tahoma";
    ASSERT_TRUE(m.ReadGeneralSettings(d.menu));
    EXPECT_EQ(m.m_strFontName, "Arial");
    // The write stores the substituted default, not the empty text it was read from.
    ASSERT_TRUE(m.WriteGeneralSettings(d.menu));
    EXPECT_EQ(XmlGetAttribute(XmlFindChild(d.menu, "spec_menu_params"), "font_name"), "Arial");
}

TEST(MacHorSlider, MissingBehaviourAttributesTakeTheirDefaults) {
    // No slider element is present, yet the behaviour read succeeds, so it does not need one. Each
    // preset below is the opposite of the default that the read must assign.
    Docs d("<menu><spec_menu_params/><mouseover_effect/></menu>", kOpenMinimal);
    Mac m;
    m.m_bReflection = false;
    m.m_nSliderSpeed = 3;
    m.m_bSnow = true;
    m.m_clrGlow = 0x123456;
    ASSERT_TRUE(m.ReadBehaviourSettings(d.menu));
    EXPECT_TRUE(m.m_bReflection);
    EXPECT_EQ(m.m_nSliderSpeed, 25);
    EXPECT_FALSE(m.m_bSnow);
    EXPECT_EQ(m.m_clrGlow, 0xFFFFFFu);
}

TEST(MacHorSlider, SliderPositionComesFromTheSliderElementOnly) {
    // Both elements carry position values; only the slider element's values count on read, so the
    // 99 and 98 in spec_menu_params are ignored.
    Docs d("<menu><spec_menu_params slider_y=\"99\" slider_arrow_shift=\"98\"/>"
           "<slider pos_y=\"30\" arrow_shift=\"5\"/></menu>",
           kOpenMinimal);
    Mac m;
    ASSERT_TRUE(m.ReadGeneralSettings(d.menu));
    EXPECT_EQ(m.m_nSliderY, 30);
    EXPECT_EQ(m.m_nSliderArrowShift, 5);
    m.m_nSliderY = 44;
    // On write, the Y position goes into both elements, so spec_menu_params now agrees with
    // slider. The arrow shift there becomes 5, the value read from slider.
    ASSERT_TRUE(m.WriteGeneralSettings(d.menu));
    EXPECT_EQ(XmlGetAttribute(XmlFindChild(d.menu, "spec_menu_params"), "slider_y"), "44");
    EXPECT_EQ(XmlGetAttribute(XmlFindChild(d.menu, "slider"), "pos_y"), "44");
    EXPECT_EQ(XmlGetAttribute(XmlFindChild(d.menu, "spec_menu_params"), "slider_arrow_shift"), "5");
}

TEST(MacHorSlider, SliderPathsOfTheStructureDocumentWin) {
    Docs d("<menu><spec_menu_params/><slider field_path=\"menu_data/old_f.png\" "
           "button_path=\"menu_data/old_b.png\"/></menu>",
           "<menu><media_to_load><sound/><slider field_path=\"menu_data/new_f.png\" "
           "button_path=\"menu_data/new_b.png\"/></media_to_load></menu>");
    Mac m;
    // Reading order matters: the general read takes the slider paths from the menu document, and a
    // later structure read replaces them with the open document's paths.
    ASSERT_TRUE(m.ReadGeneralSettings(d.menu));
    EXPECT_EQ(m.m_strSliderFieldPath, "menu_data/old_f.png");
    ASSERT_TRUE(m.ReadMenuStructure(d.open));
    EXPECT_EQ(m.m_strSliderFieldPath, "menu_data/new_f.png");
    EXPECT_EQ(m.m_strSliderButtonPath, "menu_data/new_b.png");
    // No menu_structure: no tree, no crash on writing.
    EXPECT_EQ(m.GetRootItem(), nullptr);
    // With no menu_structure the root stays null, and the write still reports success.
    EXPECT_TRUE(m.WriteMenuStructure(d.open));
}

TEST(MacHorSlider, LevelsAreChosenByNumber) {
    // The level numbered 2 comes first and fills the sub record; the one numbered 0 fills the top
    // record. The level numbered 1 has no font and changes only the sub record's number.
    Docs d("<menu><spec_menu_params/><slider/>"
           "<level numb=\"2\"><font size=\"9\" offset_y=\"3\"/></level>"
           "<level numb=\"0\"><font size=\"15\" color=\"0x0000FF\"/></level>"
           "<level numb=\"1\"/></menu>",
           kOpenMinimal);
    Mac m;
    m.m_levelTop.m_nTextOffsetY = 7;  // reset before each read of a `font`
    ASSERT_TRUE(m.ReadGeneralSettings(d.menu));
    EXPECT_EQ(m.m_levelSub.m_nNumb, 1);  // the last `level` names the record
    EXPECT_EQ(m.m_levelSub.m_nFontSize, 9);
    EXPECT_EQ(m.m_levelSub.m_nTextOffsetY, 3);
    EXPECT_EQ(m.m_levelTop.m_nFontSize, 15);
    // The colour is stored with its bytes in reverse order: "0x0000FF" in the file reads as
    // 0xFF0000.
    EXPECT_EQ(m.m_levelTop.m_clrText, 0xFF0000u);
    // The top level's font has no offset_y, so the preset 7 is replaced by 0 and not kept.
    EXPECT_EQ(m.m_levelTop.m_nTextOffsetY, 0);

    m.m_levelSub.m_nFontSize = 21;
    ASSERT_TRUE(m.WriteGeneralSettings(d.menu));
    // XmlFindChild returns the first level element, the one numbered 2, which the sub record
    // writes to, so it now holds 21.
    EXPECT_EQ(XmlGetAttribute(XmlFindChild(d.menu, "level").child("font"), "size"), "21");
    // A `level` without `font` gets none.
    EXPECT_FALSE(d.menu.find_child_by_attribute("level", "numb", "1").child("font"));
}

// Missing required elements stop the operation with false; what was read
// before stays.
TEST(MacHorSlider, MissingRequiredElements) {
    struct Case {
        const char* menu;
        const char* open;
        bool general, behaviour, structure;
    };
    // General needs both spec_menu_params and slider. Behaviour also fails without
    // spec_menu_params (third case). Structure needs media_to_load with sound and slider, but not
    // menu_structure (last case).
    const Case cases[] = {
        {"<menu/>", "<menu/>", false, false, false},
        {"<menu><spec_menu_params menu_width=\"5\"/></menu>", "<menu><media_to_load><sound/></media_to_load></menu>",
         false, false, false},
        {"<menu><slider/><mouseover_effect/></menu>",
         "<menu><media_to_load><slider/></media_to_load><menu_structure/></menu>", false, false, false},
        {"<menu><spec_menu_params/><slider/><mouseover_effect/></menu>",
         "<menu><media_to_load><sound/><slider/></media_to_load></menu>", true, true, true},
    };
    // Each case uses a fresh object, and every write must fail or succeed just as the matching
    // read did.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.menu) + " " + c.open);
        Docs d(c.menu, c.open);
        Mac m;
        EXPECT_EQ(m.ReadGeneralSettings(d.menu), c.general);
        EXPECT_EQ(m.ReadBehaviourSettings(d.menu), c.behaviour);
        EXPECT_EQ(m.ReadMenuStructure(d.open), c.structure);
        EXPECT_EQ(m.WriteGeneralSettings(d.menu), c.general);
        EXPECT_EQ(m.WriteBehaviourSettings(d.menu), c.behaviour);
        EXPECT_EQ(m.WriteMenuStructure(d.open), c.structure);
    }
    // spec_menu_params read before `slider` was found missing.
    Docs d("<menu><spec_menu_params menu_width=\"5\"/></menu>", "<menu/>");
    Mac m;
    EXPECT_FALSE(m.ReadGeneralSettings(d.menu));
    // Width 5 comes from spec_menu_params; the read then fails on the missing slider without
    // undoing it.
    EXPECT_EQ(m.m_nMovieWidth, 5);
}

TEST(MacHorSlider, MissingGeneralElementKeepsTheTree) {
    Docs d = FixtureDocs();
    Mac m;
    ReadAll(m, d);
    // Empty documents make the general read fail before it touches the tree.
    Docs bad("<menu/>", "<menu/>");
    EXPECT_FALSE(m.ReadGeneralSettings(bad.menu));
    ASSERT_NE(m.GetRootItem(), nullptr);
    EXPECT_EQ(m.GetRootItem()->GetChildCount(), 4);
    // A successful read drops the tree until the structure is read again.
    EXPECT_TRUE(m.ReadGeneralSettings(d.menu));
    EXPECT_EQ(m.GetRootItem(), nullptr);
}

// The item wrapper holds an attribute and a non-item child but no item, so the tree gets a root
// with no children.
TEST(MacHorSlider, EmptyWrapperGivesEmptyTreeAndIsWrittenBack) {
    Docs d("<menu><spec_menu_params/><slider/></menu>",
           "<menu><media_to_load><sound/><slider/></media_to_load>"
           "<menu_structure><item x=\"1\"><other/></item></menu_structure></menu>");
    Mac m;
    ASSERT_TRUE(m.ReadMenuStructure(d.open));
    ASSERT_NE(m.GetRootItem(), nullptr);
    EXPECT_EQ(m.GetRootItem()->m_pFirstChild, nullptr);
    ASSERT_TRUE(m.WriteMenuStructure(d.open));
    // The wrapper is written again from the tree alone, so its attribute and its other child are
    // dropped.
    EXPECT_EQ(XmlNodeText(XmlFindChild(d.open, "menu_structure")), "<menu_structure><item/></menu_structure>");
}

// A crafted file nested very deeply must not exhaust the stack.
TEST(MacHorSlider, DeeplyNestedItems) {
    // The wrapper item is followed by 100000 nested items, far deeper than a recursive reader or
    // writer could go on a normal stack.
    const int depth = 100000;
    std::string open = "<menu><media_to_load><sound/><slider/></media_to_load><menu_structure><item>";
    // i runs from 0 to 99999, so the top-level item is "0" and the innermost is "99999".
    for (int i = 0; i < depth; ++i) open += "<item text=\"" + std::to_string(i) + "\">";
    for (int i = 0; i < depth; ++i) open += "</item>";
    // After the nest is closed, "last" becomes a second child of the wrapper, so the root's last
    // child must be found after walking back out of the nest.
    open += "<item text=\"last\"/></item></menu_structure></menu>";
    // Parsed directly: files this deep are refused at load, but the item reader
    // and writer must not depend on that.
    pugi::xml_document openDoc;
    struct {
        pugi::xml_node open;
    } d{ParseDoc(openDoc, open)};
    Mac m;
    auto expectTree = [&](const Mac& menu) {
        const CFlashMenuItem* deepest = menu.GetRootItem()->m_pFirstChild;
        while (deepest->m_pFirstChild) deepest = deepest->m_pFirstChild;
        // The innermost item "99999" is the 100000th level under the root, so top-level items
        // count as depth 1.
        EXPECT_EQ(deepest->GetDepth(), depth);
        EXPECT_EQ(deepest->GetItemText(), std::to_string(depth - 1));
        EXPECT_EQ(menu.GetRootItem()->m_pLastChild->GetItemText(), "last");
    };
    ASSERT_TRUE(m.ReadMenuStructure(d.open));
    expectTree(m);
    // The write replaces the structure in the same document, and a fresh object reads that result
    // back, so both the reader and the writer handle the full depth.
    ASSERT_TRUE(m.WriteMenuStructure(d.open));
    Mac back;
    ASSERT_TRUE(back.ReadMenuStructure(d.open));
    expectTree(back);
}

TEST(MacHorSlider, CopyBehaviourOnlyFromAnotherMacSlider) {
    Docs d = FixtureDocs();
    Mac source;
    ReadAll(source, d);
    SetOtherValues(source);

    Mac target;
    ReadAll(target, d);
    const std::string before = Settings(target);
    // A horizontal classic object is another menu type, and copying from it must change no setting
    // at all.
    CMenuProp_hor_classic_pro_v_2_0 classic;
    target.CopyBehaviourFrom(classic);
    EXPECT_EQ(Settings(target), before);

    target.CopyBehaviourFrom(source);
    EXPECT_EQ(target.m_dTimeToSelectIn, 1.25);
    EXPECT_EQ(target.m_nEffectType, 3);
    EXPECT_TRUE(target.m_bSnow);
    EXPECT_EQ(target.m_nSliderSpeed, 40);
    EXPECT_EQ(target.m_clrSaturation, 0x00AB12u);
    EXPECT_EQ(target.m_dSaturationVal, 0.377);
    // Outside the behaviour block nothing moves.
    EXPECT_EQ(target.m_strFontName, "Verdana");
    EXPECT_EQ(target.m_nMovieWidth, 640);
    EXPECT_TRUE(target.m_bMusicLoop);
}

TEST(MacHorSlider, CreateCopyIsIndependent) {
    Docs d = FixtureDocs();
    Mac m;
    ReadAll(m, d);
    // The flag is set before copying so the copy can be checked to carry it over.
    m.SetGeneralModified(true);
    std::unique_ptr<CMenuProperties> copy(CMenuPropertiesFactory::CreateCopy(m));
    auto* c = dynamic_cast<Mac*>(copy.get());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(Settings(*c), Settings(m));
    EXPECT_EQ(Dump(c->GetRootItem()), Dump(m.GetRootItem()));
    EXPECT_EQ(c->m_strMenuDataXml, m.m_strMenuDataXml);
    EXPECT_TRUE(c->m_bGeneralModified);

    // The root's second child is Products, and its first child is Cameras.
    auto* item = dynamic_cast<CFlashMenuItemType0*>(c->GetRootItem()->m_pFirstChild->m_pNext->m_pFirstChild);
    ASSERT_NE(item, nullptr);
    item->m_strText = "Changed";
    // Renaming, removing and resizing on the copy must leave the original's tree and level record
    // unchanged, which the checks below confirm.
    c->GetRootItem()->RemoveChild(c->GetRootItem()->m_pFirstChild);
    c->m_levelSub.m_nFontSize = 30;
    EXPECT_EQ(Outline(m.GetRootItem()->m_pFirstChild),
              "Home;Products(Cameras(Compact;Reflex);Lenses);Gallery;Contact");
    // 10 is the template's sub-level font size, as in the expected settings text.
    EXPECT_EQ(m.m_levelSub.m_nFontSize, 10);
}

// The scrambled menu_data.xml of the template is made from the clear source.
TEST(MacHorSlider, TemplateContainerMatchesItsSource) {
    CXMLManager mgr;
    pugi::xml_document container;
    // The template's menu_data.xml is loaded in its container form and its menu root is recovered,
    // to compare with the clear source text.
    pugi::xml_node menu = Must(mgr.UnscrambleMenuRoot(Must(mgr.LoadDocument(container, kDir + "menu_data.xml"))));
    ASSERT_TRUE(menu);
    pugi::xml_document source;
    EXPECT_EQ(XmlNodeText(menu), XmlNodeText(Must(XmlParseString(source, ReadFile(kDir + "menu_data.source.xml")))));
}

// Loading the template folder, saving it, loading and saving the result again:
// the same settings and tree, and the same bytes from both saves.
TEST(MacHorSlider, FolderRoundTrip) {
    TempDir first, second;
    CXMLManager load1;
    std::unique_ptr<CMenuProperties> p1 = LoadMenuOrNull(load1, kDir, false);
    ASSERT_NE(p1, nullptr);
    ASSERT_EQ(p1->GetMenuType(), 3);
    // The first save writes the template's data after one load; the template files themselves need
    // not match these bytes.
    ASSERT_TRUE(SaveMenu(load1, first.path(), p1.get()).ok());

    CXMLManager load2;
    std::unique_ptr<CMenuProperties> p2 = LoadMenuOrNull(load2, first.path(), false);
    ASSERT_NE(p2, nullptr);
    auto& a = dynamic_cast<Mac&>(*p1);
    auto& b = dynamic_cast<Mac&>(*p2);
    EXPECT_EQ(Settings(b), Settings(a));
    EXPECT_EQ(Dump(b.GetRootItem()), Dump(a.GetRootItem()));
    ASSERT_TRUE(SaveMenu(load2, second.path(), p2.get()).ok());
    for (const char* name : {"menu_data.xml", "open_menu_data.xml"}) {
        SCOPED_TRACE(name);
        // The second save, from data that was already saved once, must give byte-identical files,
        // so saving is deterministic.
        EXPECT_EQ(TempDir::Read(second / name), TempDir::Read(first / name));
    }
}

}  // namespace
