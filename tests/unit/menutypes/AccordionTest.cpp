// Accordion menu: reading and writing both menu documents, the style sheet,
// footer and effect elements, the panel tree, copies and the template pair in
// tests/fixtures/menus/Accordion.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "StatusAssert.h"
#include "TempDir.h"
#include "menu/FlashMenuItemAccordion.h"
#include "menutypes/MenuPropertiesFactory.h"
#include "menutypes/MenuProp_Accordion_pro_v_2_0.h"
#include "menutypes/MenuProp_MacHorSlider_pro_v_2_0.h"
#include "menutypes/MenuFolder.h"
#include "xml/XMLManager.h"
#include "MenuTypesTestSupport.h"
#include "xml/XmlHelpers.h"

namespace {

using Acc = CMenuProp_Accordion_pro_v_2_0;
// Folder holding the template pair that the fixture and folder tests load.
const std::string kDir = std::string(LK_FIXTURES_DIR) + "/menus/Accordion/";

std::string ReadFile(const std::string& path) { return TempDir::Read(path); }

using Docs = MenuDocs;
// Both documents of the Accordion fixture as a MenuDocs pair: `menu` for general settings, `open`
// for the panel structure.
Docs FixtureDocs() { return FixtureMenuDocs("Accordion"); }

// Every stored panel field, depth first.
std::string Dump(const CFlashMenuItem* first) {
    // Each panel becomes one bracket of '|'-separated fields, with its children's brackets nested
    // before the closing ']'. A non-accordion item makes this level return only the error text, so
    // any difference shows in the comparison.
    std::ostringstream o;
    for (const CFlashMenuItem* i = first; i; i = i->m_pNext) {
        auto* a = dynamic_cast<const CFlashMenuItemAccordion*>(i);
        if (!a) return "not an accordion item";
        o << "[" << a->m_strOpenSound << "|" << a->m_strUrl << "|" << a->m_strOpenWindow << "|"
          << a->m_strCallFunctionName << "|" << a->m_strCallFunctionParameter << "|" << a->m_nTitlePosX << ","
          << a->m_nTitlePosY << "|" << a->m_strTitleText << "|" << a->m_bUseImage << "|" << a->m_strImageActive
          << "," << a->m_strImageNotActive << "|" << a->m_nRectSize << "," << a->m_nRoundLeftTop << ","
          << a->m_nRoundRightBottom << "|" << a->m_bColorAndAlpha << "|" << a->m_clrActive << ","
          << a->m_clrNotActive << "," << a->m_dAlphaActive << "," << a->m_dAlphaNotActive << "|"
          << a->m_nBlurActive << "," << a->m_nBlurNotActive << "," << a->m_dBlurAlphaActive << ","
          << a->m_dBlurAlphaNotActive << "|" << a->m_strBgImage << "|" << a->m_strEffectType << "|"
          << a->m_nFromLeft << "," << a->m_nFromTop << "," << a->m_nFromRight << "," << a->m_nFromBottom << "|"
          << a->m_strHtmlText;
        if (i->m_pFirstChild) o << Dump(i->m_pFirstChild);
        o << "]";
    }
    return o.str();
}

// Every general setting in a fixed order, joined by ';'. The footerPart lambda below cuts this
// string by its contents, so that order matters.
std::string Settings(const Acc& m) {
    std::ostringstream o;
    o << m.m_nMovieWidth << ";" << m.m_nMovieHeight << ";" << m.m_strWebmasterUrl << ";" << m.m_strWebmasterText
      << ";" << m.m_bShowLkpLink << ";" << m.m_strMainBgImage << ";" << m.m_strProgramVersion << ";"
      << m.m_nMenuWidth << ";" << m.m_nMenuHeight << ";" << m.m_nOffsetX << ";" << m.m_nOffsetY << ";"
      << m.m_strMenuType << ";" << m.m_clrPreloaderOuter << ";" << m.m_clrPreloaderInner << ";"
      << m.m_strMotionType << ";" << m.m_dMotionSpeed << ";" << m.m_strElementSelectionType << ";" << m.m_strCss
      << ";" << m.m_bFooterEnabled << ";" << m.m_strFooterBgImage << ";" << m.m_nFooterX << ";" << m.m_nFooterY
      << ";" << m.m_strSound << ";" << m.m_strSoundImageOn << ";" << m.m_strSoundImageOff << ";"
      << m.m_nSoundImageX << ";" << m.m_nSoundImageY << ";" << m.m_strHtmlEffectType << ";" << m.m_nFromLeft
      << ";" << m.m_nFromTop << ";" << m.m_nFromRight << ";" << m.m_nFromBottom << ";" << m.m_strFooterHtml
      << ";" << m.m_strHelperClipImage << ";" << m.m_nHelperClipX << ";" << m.m_nHelperClipY << ";"
      << m.m_strActiveEffect << ";" << m.m_dEffectActive << ";" << m.m_dEffectNotActive;
    return o.str();
}

// Every value differs from the template. The webmaster text holds `&` and `<`, and the CSS holds
// CRLF line ends, so that escaping and line-end handling go through the round trip.
void SetOtherValues(Acc& m) {
    m.m_nMovieWidth = 401;
    m.m_nMovieHeight = 502;
    m.m_strWebmasterUrl = "http://other.example.org/";
    m.m_strWebmasterText = "Other & <credit>";
    m.m_bShowLkpLink = false;
    m.m_strMainBgImage = "menu_data/other.jpg";
    m.m_nMenuWidth = 303;
    m.m_nMenuHeight = 404;
    m.m_nOffsetX = -5;
    m.m_nOffsetY = 6;
    m.m_strMenuType = "horizontal";
    m.m_clrPreloaderOuter = 0x0C0B0A;
    m.m_clrPreloaderInner = 0x00AB12;
    m.m_strMotionType = "elastic";
    m.m_dMotionSpeed = 2.5;
    m.m_strElementSelectionType = "mouse_over_type";
    m.m_strCss = "p { color: #FF0000; }\r\n\r\na > b { x: 1; }";
    m.m_bFooterEnabled = false;
    m.m_strFooterBgImage = "menu_data/f.png";
    m.m_nFooterX = 7;
    m.m_nFooterY = 8;
    m.m_strSound = "menu_data/s.mp3";
    m.m_strSoundImageOn = "menu_data/on.png";
    m.m_strSoundImageOff = "menu_data/off.png";
    m.m_nSoundImageX = 9;
    m.m_nSoundImageY = 10;
    m.m_strHtmlEffectType = "none";
    m.m_nFromLeft = 11;
    m.m_nFromTop = 12;
    m.m_nFromRight = 13;
    m.m_nFromBottom = 14;
    m.m_strFooterHtml = "<p>Footer &amp; more</p>";
    m.m_strHelperClipImage = "menu_data/clip.png";
    m.m_nHelperClipX = 15;
    m.m_nHelperClipY = 16;
    m.m_strActiveEffect = "blur";
    m.m_dEffectActive = 0.25;
    m.m_dEffectNotActive = 4;
}

// An open document whose structure element is empty, for tests that only look at the menu
// document.
const char* const kOpenEmpty = "<menu type=\"Accordion Pro v 2.0\"><menu_structure/></menu>";

// One panel element; `title` and `main` are the inner XML of title_area and
// main_area (main_area is left out when `main` is null).
std::string Panel(const std::string& text, const std::string& titleRest, const char* main,
                  const std::string& children = "") {
    // The url is the text plus ".html", so every panel built here has a non-empty url.
    std::string s = "<item url=\"" + text + ".html\"><title_area><text>" + text + "</text>" + titleRest +
                    "</title_area>";
    // A null `main` leaves out main_area altogether, while "" writes an empty
    // `<main_area></main_area>`; the last case of PanelsWithoutRequiredPartsEndTheirLevel depends
    // on that difference.
    if (main) s += std::string("<main_area>") + main + "</main_area>";
    if (!children.empty()) s += "<children>" + children + "</children>";
    return s + "</item>";
}

TEST(Accordion, ReadsTheTemplate) {
    Docs d = FixtureDocs();
    Acc m;
    ReadAll(m, d);
    // CRLF line ends in the expected CSS show that the sheet is stored with CR before each LF.
    EXPECT_EQ(Settings(m),
              "300;440;http://www.example.com/;Site by Northwind Studio;1;menu_data/acc_bg.jpg;pro v 2.0;"
              "260;360;20;40;vertical;1973790;5329233;simple;10;mouse_click_type;"
              "p { font-family: Verdana; font-size: 12px; color: #333333; }\r\n"
              "a { color: #0055AA; text-decoration: underline; }\r\n"
              ".title { font-size: 14px; font-weight: bold; color: #1E1E1E; };"
              "1;menu_data/footer_bg.png;20;404;menu_data/acc_music.mp3;menu_data/snd_on.png;"
              "menu_data/snd_off.png;232;6;fade;8;6;36;5;"
              "<p>Copyright 2026 Northwind Studio. <a href=\"contact.html\">Write to us</a></p>;"
              "menu_data/logo.png;20;6;alpha;1;0.65");
    ASSERT_NE(m.GetRootItem(), nullptr);
    // Outline joins siblings with ';' and puts children in parentheses.
    EXPECT_EQ(Outline(m.GetRootItem()->m_pFirstChild),
              "Welcome;Products(Cameras(Compact;Reflex);Lenses);Contact");
    const CFlashMenuItem* welcome = m.GetRootItem()->m_pFirstChild;
    // The third root child, Contact: no image, a rect with colour and alpha, and HTML that holds
    // an `<a>` element kept as text.
    EXPECT_EQ(Dump(welcome->m_pNext->m_pNext),
              "[menu_data/open.mp3||_self|showContactForm|sales|12,7|Contact|0|,|30,8,8|0|"
              "8947848,8947848,1,1|0,4,1,0.75||fade|10,10,10,10|"
              "<p>Call us on 555 0100 or <a href=\"mailto:info@example.com\">write</a>.</p>]");
    // Type number, movie file and data file name identify this menu type to the rest of the
    // program.
    EXPECT_EQ(m.GetMenuType(), 4);
    EXPECT_EQ(m.GetMovieFileName(), "menu.swf");
    EXPECT_EQ(m.GetDataFileName(), "menu_data.xml");
}

TEST(Accordion, WrittenValuesReadBack) {
    Docs d = FixtureDocs();
    Acc m;
    ReadAll(m, d);
    SetOtherValues(m);
    auto* contact = dynamic_cast<CFlashMenuItemAccordion*>(m.GetRootItem()->m_pLastChild);
    ASSERT_NE(contact, nullptr);
    contact->m_strTitleText = "Contact & <more>";
    contact->m_nRectSize = 41;
    contact->m_nBlurNotActive = 9;
    WriteAll(m, d);
    const std::string menuText = XmlNodeText(d.menu), openText = XmlNodeText(d.open);
    // After WriteAll, m_strMenuDataXml holds exactly the serialized menu document.
    EXPECT_EQ(m.m_strMenuDataXml, menuText);

    // The written texts are parsed into new documents, so nothing is shared with `d`.
    Docs back(menuText, openText);
    Acc r;
    ReadAll(r, back);
    EXPECT_EQ(Settings(r), Settings(m));
    EXPECT_EQ(Dump(r.GetRootItem()->m_pFirstChild), Dump(m.GetRootItem()->m_pFirstChild));

    // A second write of what was read gives byte-identical texts, so the format is stable after
    // one trip.
    WriteAll(r, back);
    EXPECT_EQ(XmlNodeText(back.menu), menuText);
    EXPECT_EQ(XmlNodeText(back.open), openText);
}

TEST(Accordion, GeneralAttributesInDocumentOrder) {
    Docs d("<menu><general/></menu>", kOpenEmpty);
    Acc m;
    // Writing into an empty `general` shows the order in which the writer adds the attributes.
    WriteAll(m, d);
    std::string names;
    for (auto a : XmlFindChild(d.menu, "general").attributes()) names += std::string(a.name()) + " ";
    EXPECT_EQ(names,
              "m_stage_width m_stage_height m_menu_width m_menu_height m_offset_x m_offset_y m_menu_type "
              "m_main_bg_image m_preloader_color_outer m_preloader_color_inner m_motion_type m_motion_speed "
              "m_element_selection_type m_show_lkp_link m_webmaster_text m_webmaster_url ");
}

TEST(Accordion, StyleSheetLineEnds) {
    struct Case {
        const char* css;
        const char* expected;
    };
    // A bare LF becomes CRLF. A CR already present from `&#13;` is not doubled. CDATA is taken
    // literally. A sheet made only of a comment, or an empty `css`, sets the value to "" rather
    // than keeping "old".
    const Case cases[] = {
        {"<css>a{}\nb{}</css>", "a{}\r\nb{}"},
        {"<css>\n\na{}\n</css>", "\r\n\r\na{}\r\n"},
        {"<css>a{}&#13;\nb{}</css>", "a{}\r\nb{}"},  // a CR the parser kept is not doubled
        {"<css><![CDATA[a > b {}\nc {}]]></css>", "a > b {}\r\nc {}"},
        {"<css><!-- none -->a{}</css>", ""},
        {"<css/>", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.css);
        Docs d(std::string("<menu><general>") + c.css + "</general></menu>", kOpenEmpty);
        Acc m;
        m.m_strCss = "old";
        ASSERT_TRUE(m.ReadGeneralSettings(d.menu));
        EXPECT_EQ(m.m_strCss, c.expected);
    }
    // Without `css` the sheet stays; writing creates the element.
    Docs d("<menu><general/></menu>", kOpenEmpty);
    Acc m;
    m.m_strCss = "kept";
    ASSERT_TRUE(m.ReadGeneralSettings(d.menu));
    EXPECT_EQ(m.m_strCss, "kept");
    // When `css` is missing, writing adds it with the current sheet.
    ASSERT_TRUE(m.WriteGeneralSettings(d.menu));
    EXPECT_EQ(XmlGetText(XmlFindChild(XmlFindChild(d.menu, "general"), "css")), "kept");
}

// The sheet keeps one CR per line end however often it goes through the files.
TEST(Accordion, StyleSheetSurvivesRepeatedSaves) {
    TempDir a, b;
    CXMLManager load1;
    std::unique_ptr<CMenuProperties> p1 = LoadMenuOrNull(load1, kDir, false);
    ASSERT_NE(p1, nullptr);
    auto& acc1 = dynamic_cast<Acc&>(*p1);
    // The sheet already holds CRLF. After two save-and-load cycles it must still have exactly one
    // CR per line end.
    acc1.m_strCss = "p {}\r\na {}\r\n";
    ASSERT_TRUE(SaveMenu(load1, a.path(), p1.get()).ok());
    CXMLManager load2;
    std::unique_ptr<CMenuProperties> p2 = LoadMenuOrNull(load2, a.path(), false);
    ASSERT_NE(p2, nullptr);
    EXPECT_EQ(dynamic_cast<Acc&>(*p2).m_strCss, "p {}\r\na {}\r\n");
    ASSERT_TRUE(SaveMenu(load2, b.path(), p2.get()).ok());
    CXMLManager load3;
    std::unique_ptr<CMenuProperties> p3 = LoadMenuOrNull(load3, b.path(), false);
    ASSERT_NE(p3, nullptr);
    EXPECT_EQ(dynamic_cast<Acc&>(*p3).m_strCss, "p {}\r\na {}\r\n");
}

TEST(Accordion, ActiveEffectElement) {
    // The effect is named by the first element inside active_not_active_effects; the comment
    // before it is skipped and the later `alpha` is not read.
    Docs d("<menu><general/><active_not_active_effects><!-- chosen effect -->"
           "<blur active=\"0\" not_active=\"6\"/><alpha active=\"1\"/></active_not_active_effects></menu>",
           kOpenEmpty);
    Acc m;
    ASSERT_TRUE(m.ReadGeneralSettings(d.menu));
    EXPECT_EQ(m.m_strActiveEffect, "blur");
    EXPECT_EQ(m.m_dEffectActive, 0.0);
    EXPECT_EQ(m.m_dEffectNotActive, 6.0);

    m.m_strActiveEffect = "glow";
    m.m_dEffectActive = 0.5;
    ASSERT_TRUE(m.WriteGeneralSettings(d.menu));
    // Writing replaces that element with one named after m_strActiveEffect; not_active stays 6
    // because m_dEffectNotActive was not changed.
    EXPECT_EQ(XmlNodeText(XmlFindChild(d.menu, "active_not_active_effects")),
              "<active_not_active_effects><glow active=\"0.5\" not_active=\"6\"/></active_not_active_effects>");

    // A name that cannot be an element name leaves the element as it was.
    m.m_strActiveEffect = "bad name<";
    ASSERT_TRUE(m.WriteGeneralSettings(d.menu));
    EXPECT_EQ(XmlGetNodeName(XmlFindChild(d.menu, "active_not_active_effects").first_child()), "glow");

    // Without the element nothing is created.
    Docs none("<menu><general/></menu>", kOpenEmpty);
    // The effects element is only ever rewritten, never added.
    ASSERT_TRUE(m.WriteGeneralSettings(none.menu));
    EXPECT_FALSE(XmlFindChild(none.menu, "active_not_active_effects"));
}

TEST(Accordion, MissingOptionalElementsAreCreatedOnWriting) {
    Docs d("<menu><general/></menu>", kOpenEmpty);
    Acc m;
    SetOtherValues(m);
    // With only `general` present, the footer and clip fields keep the values from SetOtherValues.
    ASSERT_TRUE(m.ReadGeneralSettings(d.menu));  // reads nothing but `general`
    EXPECT_EQ(m.m_strFooterHtml, "<p>Footer &amp; more</p>");
    EXPECT_EQ(m.m_nHelperClipX, 15);
    // Writing creates footer, bg_sound, html_field with distances and text, and helper_clip from
    // the current values.
    ASSERT_TRUE(m.WriteGeneralSettings(d.menu));
    pugi::xml_node footer = XmlFindChild(d.menu, "footer");
    ASSERT_TRUE(footer);
    EXPECT_EQ(XmlGetAttribute(footer, "pos_y"), "8");
    EXPECT_EQ(XmlGetAttribute(XmlFindChild(footer, "bg_sound"), "image_x"), "9");
    pugi::xml_node field = XmlFindChild(footer, "html_field");
    EXPECT_EQ(XmlGetAttribute(XmlFindChild(field, "distances"), "from_bottom"), "14");
    EXPECT_EQ(XmlGetText(XmlFindChild(field, "text")), "<p>Footer &amp; more</p>");
    EXPECT_EQ(XmlGetAttribute(XmlFindChild(d.menu, "helper_clip"), "pos_y"), "16");

    // Footer and clip read back in full (the effect element is not created).
    Acc r;
    ASSERT_TRUE(r.ReadGeneralSettings(d.menu));
    // Cuts Settings from the disabled footer flag and its background ";0;menu_data/f.png" up to
    // the clip position ";15;16;", which covers the footer fields through the clip image.
    auto footerPart = [](const std::string& s) {
        size_t from = s.find(";0;menu_data/f.png"), to = s.find(";15;16;");
        return s.substr(from, to - from);
    };
    EXPECT_EQ(footerPart(Settings(r)), footerPart(Settings(m)));
    // No effects element was created, so the new object keeps its initial effect "alpha".
    EXPECT_EQ(r.m_strActiveEffect, "alpha");
}

// A footer without some of its parts reads the parts it has and keeps the rest.
TEST(Accordion, PartialFooter) {
    Docs d("<menu><general/><footer is_enabled=\"yes\" pos_x=\"3\"><html_field effect_type=\"fade\"/></footer></menu>",
           kOpenEmpty);
    Acc m;
    m.m_strSound = "menu_data/keep.mp3";
    m.m_strFooterHtml = "keep";
    ASSERT_TRUE(m.ReadGeneralSettings(d.menu));
    // "yes" is read as enabled.
    EXPECT_TRUE(m.m_bFooterEnabled);
    EXPECT_EQ(m.m_nFooterX, 3);
    EXPECT_EQ(m.m_strHtmlEffectType, "fade");
    EXPECT_EQ(m.m_strSound, "menu_data/keep.mp3");
    EXPECT_EQ(m.m_strFooterHtml, "keep");
}

TEST(Accordion, MissingGeneralChangesNothing) {
    Docs d = FixtureDocs();
    Acc m;
    ReadAll(m, d);
    const std::string before = Settings(m);
    Docs bad("<menu program_version=\"pro v 2.0\"><footer pos_x=\"1\"/></menu>", kOpenEmpty);
    // Without `general`, both read and write fail and touch neither the settings nor the document.
    // The existing footer keeps pos_x="1" and no helper_clip is added.
    EXPECT_FALSE(m.ReadGeneralSettings(bad.menu));
    EXPECT_FALSE(m.WriteGeneralSettings(bad.menu));
    EXPECT_EQ(Settings(m), before);
    ASSERT_NE(m.GetRootItem(), nullptr);
    EXPECT_EQ(XmlGetAttribute(XmlFindChild(bad.menu, "footer"), "pos_x"), "1");
    EXPECT_FALSE(XmlFindChild(bad.menu, "helper_clip"));
    // There are no behaviour settings to read or write.
    EXPECT_TRUE(m.ReadBehaviourSettings(bad.menu));
    EXPECT_TRUE(m.WriteBehaviourSettings(bad.menu));
    EXPECT_EQ(XmlNodeText(bad.menu), "<menu program_version=\"pro v 2.0\"><footer pos_x=\"1\"/></menu>");
}

TEST(Accordion, PanelsWithoutRequiredPartsEndTheirLevel) {
    const std::string rect = "<rect wh=\"20\"/>";
    const std::string main = "<html_field><distances/><text>x</text></html_field>";
    struct Case {
        std::string items;
        const char* outline;
    };
    // Case 1: B lacks main_area, so the level ends after A and C is dropped. Case 2: the first
    // panel is broken, so nothing is read. Case 3: A has neither image nor rect. Case 4: the
    // broken A1 ends only A's children, so B is still read. Case 5: an empty main_area and an
    // `image` without attributes are both enough.
    const Case cases[] = {
        {Panel("A", rect, main.c_str()) + Panel("B", rect, nullptr) + Panel("C", rect, main.c_str()), "A"},
        {Panel("A", rect, nullptr) + Panel("B", rect, main.c_str()), ""},
        {Panel("A", "", main.c_str()) + Panel("B", rect, main.c_str()), ""},
        {Panel("A", rect, main.c_str(), Panel("A1", rect, nullptr)) + Panel("B", rect, main.c_str()), "A;B"},
        {Panel("A", "<image/>", "") + Panel("B", rect, ""), "A;B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items);
        Docs d("<menu><general/></menu>", "<menu><menu_structure>" + c.items + "</menu_structure></menu>");
        Acc m;
        // The structure read reports success even when a level was cut; only the outline shows
        // what was kept.
        EXPECT_TRUE(m.ReadMenuStructure(d.open));
        ASSERT_NE(m.GetRootItem(), nullptr);
        EXPECT_EQ(Outline(m.GetRootItem()->m_pFirstChild), c.outline);
    }
}

TEST(Accordion, StructureWriting) {
    Docs d = FixtureDocs();
    Acc m;
    ReadAll(m, d);
    pugi::xml_node structure = XmlFindChild(d.open, "menu_structure");
    // A comment placed before the panels must survive writing.
    structure.prepend_child(pugi::node_comment).set_value("panels");
    WriteAll(m, d);
    // Panels are direct `item` children, without a wrapper; other nodes stay.
    int items = 0;
    for (pugi::xml_node n = XmlFindChild(structure, "item"); n; n = XmlFindNextSibling(n, "item")) ++items;
    EXPECT_EQ(items, 3);
    EXPECT_EQ(XmlGetNodeName(structure.first_child()), "#comment");
    pugi::xml_node products = XmlFindNextSibling(XmlFindChild(structure, "item"), "item");
    EXPECT_TRUE(XmlFindChild(products, "children"));
    // Products has children, so no HTML `text` element is written in its html_field.
    EXPECT_FALSE(XmlFindChild(XmlFindChild(XmlFindChild(products, "main_area"), "html_field"), "text"));

    // An empty tree leaves one empty `item`.
    m.SetRootItem(new CFlashMenuItemAccordion());
    ASSERT_TRUE(m.WriteMenuStructure(d.open));
    EXPECT_EQ(XmlNodeText(structure), "<menu_structure><!--panels--><item/></menu_structure>");
    m.SetRootItem(nullptr);
    ASSERT_TRUE(m.WriteMenuStructure(d.open));
    EXPECT_EQ(XmlNodeText(structure), "<menu_structure><!--panels--><item/></menu_structure>");

    // Without menu_structure there is nothing to read or write.
    Docs bare("<menu><general/></menu>", "<menu type=\"Accordion Pro v 2.0\"/>");
    // With no menu_structure, reading succeeds and leaves the root null, and writing leaves the
    // document unchanged.
    EXPECT_TRUE(m.ReadMenuStructure(bare.open));
    EXPECT_EQ(m.GetRootItem(), nullptr);
    EXPECT_TRUE(m.WriteMenuStructure(bare.open));
    EXPECT_EQ(XmlNodeText(bare.open), "<menu type=\"Accordion Pro v 2.0\"/>");
}

TEST(Accordion, CopiesAreIndependentAndBehaviourIsNotCopied) {
    Docs d = FixtureDocs();
    Acc m;
    ReadAll(m, d);
    // CreateCopy must return the same concrete class, with every setting, the panel tree and the
    // stored open document.
    std::unique_ptr<CMenuProperties> copy(CMenuPropertiesFactory::CreateCopy(m));
    auto* c = dynamic_cast<Acc*>(copy.get());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(Settings(*c), Settings(m));
    EXPECT_EQ(Dump(c->GetRootItem()), Dump(m.GetRootItem()));
    EXPECT_EQ(c->m_strOpenMenuDataXml, m.m_strOpenMenuDataXml);

    // Products' first child, Cameras, changed in the copy only.
    auto* panel = dynamic_cast<CFlashMenuItemAccordion*>(c->GetRootItem()->m_pFirstChild->m_pNext->m_pFirstChild);
    ASSERT_NE(panel, nullptr);
    panel->m_strTitleText = "Changed";
    // Removing Welcome from the copy must leave the original's outline intact.
    c->GetRootItem()->RemoveChild(c->GetRootItem()->m_pFirstChild);
    EXPECT_EQ(Outline(m.GetRootItem()->m_pFirstChild), "Welcome;Products(Cameras(Compact;Reflex);Lenses);Contact");

    Acc other;
    SetOtherValues(other);
    const std::string before = Settings(m);
    // Copying behaviour changes nothing, whether from the same menu type or from another.
    m.CopyBehaviourFrom(other);
    m.CopyBehaviourFrom(CMenuProp_MacHorSlider_pro_v_2_0());
    EXPECT_EQ(Settings(m), before);
}

TEST(Accordion, TemplateContainerMatchesItsSource) {
    CXMLManager mgr;
    pugi::xml_document container;
    // The template's menu_data.xml is loaded and passed through UnscrambleMenuRoot; the result
    // must equal menu_data.source.xml parsed as plain XML.
    pugi::xml_node menu = Must(mgr.UnscrambleMenuRoot(Must(mgr.LoadDocument(container, kDir + "menu_data.xml"))));
    ASSERT_TRUE(menu);
    pugi::xml_document source;
    EXPECT_EQ(XmlNodeText(menu), XmlNodeText(Must(XmlParseString(source, ReadFile(kDir + "menu_data.source.xml")))));
}

TEST(Accordion, FolderRoundTrip) {
    TempDir first, second;
    CXMLManager load1;
    std::unique_ptr<CMenuProperties> p1 = LoadMenuOrNull(load1, kDir, false);
    ASSERT_NE(p1, nullptr);
    // Type 4 identifies the Accordion menu, as in ReadsTheTemplate.
    ASSERT_EQ(p1->GetMenuType(), 4);
    ASSERT_TRUE(SaveMenu(load1, first.path(), p1.get()).ok());

    CXMLManager load2;
    std::unique_ptr<CMenuProperties> p2 = LoadMenuOrNull(load2, first.path(), false);
    ASSERT_NE(p2, nullptr);
    auto& a = dynamic_cast<Acc&>(*p1);
    auto& b = dynamic_cast<Acc&>(*p2);
    EXPECT_EQ(Settings(b), Settings(a));
    EXPECT_EQ(Dump(b.GetRootItem()), Dump(a.GetRootItem()));
    ASSERT_TRUE(SaveMenu(load2, second.path(), p2.get()).ok());
    // The second save must produce byte-identical files to the first, so one load-save cycle has
    // settled the format.
    for (const char* name : {"menu_data.xml", "open_menu_data.xml"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(TempDir::Read(second / name), TempDir::Read(first / name));
    }
}

}  // namespace
