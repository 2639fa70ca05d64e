// The accordion `item` element: its exact form, reading it back, broken input.
#include <gtest/gtest.h>
#include "StatusAssert.h"

#include "menu/FlashMenuItemAccordion.h"
#include "xml/XmlHelpers.h"

namespace {

// Returns a bare panel with only its title set; every caller links it into a tree with AddChild
// straight away, so the tree, not the test, ends up holding it.
CFlashMenuItemAccordion* Panel(const std::string& title) {
    auto* p = new CFlashMenuItemAccordion;
    p->m_strTitleText = title;
    return p;
}

// Writes the root's children the way the menu writer does: into the first
// `item` of `menu_structure`.
std::string Write(const CFlashMenuItem& root, pugi::xml_document& doc) {
    pugi::xml_node structure = doc.append_child("menu_structure");
    // Only the first root child is handed over; WriteAccordionItem walks the following siblings
    // itself, which is why the expected text of the first test holds both the Img and the Blur
    // items.
    auto* first = dynamic_cast<const CFlashMenuItemAccordion*>(root.m_pFirstChild);
    // When the root has no children or its first child is not an accordion panel, no `item` is
    // written and the result is just the empty structure element.
    if (first) CFlashMenuItemAccordion::WriteAccordionItem(first, XmlCreateChild(structure, "item"), structure);
    // Only `structure` is serialized, so the expected strings start at `<menu_structure>` and hold
    // no declaration.
    return XmlNodeText(structure);
}

bool Read(const std::string& xml, CFlashMenuItem& root, pugi::xml_document& doc) {
    pugi::xml_node structure = Must(XmlParseString(doc, xml));
    // The fresh panel is the object that receives the first `item`; parsed panels are linked under
    // `root`, and the result turns false when a broken item cuts a level (see
    // BrokenItemStopsItsLevel).
    return CFlashMenuItemAccordion::ReadAccordionItem(new CFlashMenuItemAccordion, XmlFindChild(structure, "item"),
                                                      &root);
}

// Builds a one-line outline: siblings joined by commas, children in parentheses, e.g.
// "One(One.a(One.a.x),One.b),Two". It recurses once per level, so the deep-nesting test walks its
// tree with a loop instead.
std::string Titles(const CFlashMenuItem& parent) {
    std::string out;
    for (const CFlashMenuItem* c = parent.m_pFirstChild; c; c = c->m_pNext) {
        out += (out.empty() ? "" : ",") + c->GetItemText();
        if (c->m_pFirstChild) out += "(" + Titles(*c) + ")";
    }
    return out;
}

TEST(AccordionItemXml, WritesTheExactElementForm) {
    CFlashMenuItem root;
    // The `&` and `<` in the title must come out escaped as `&amp; &lt;b&gt;` in the text element.
    auto* image = Panel("Img & <b>");
    image->m_strOpenSound = "menu_data/open.mp3";
    image->m_strUrl = "page.htm";
    // With m_bUseImage set, the title area gets an `image` element in place of a `rect`.
    image->m_bUseImage = true;
    image->m_strImageActive = "menu_data/on.png";
    image->m_strImageNotActive = "menu_data/off.png";
    // This HTML never appears: the expected output for this panel has no `text` inside its
    // html_field, because the panel has children.
    image->m_strHtmlText = "<p>hidden by children</p>";
    auto* leaf = Panel("Leaf");
    leaf->m_nRectSize = 24;
    // Stored as 0x0CAB12 but expected as color_active="0x12AB0C", so the writer swaps the outer
    // bytes; the untouched not-active colour comes out as 0x888888.
    leaf->m_clrActive = 0x0CAB12;
    leaf->m_dAlphaNotActive = 0.5;
    leaf->m_strHtmlText = "<b>Hi</b>";
    auto* blur = Panel("Blur");
    // Turning color-and-alpha off makes the rect hold `blur_and_alpha`; the unset not-active blur
    // is written as 3 and the not-active alpha as 1.
    blur->m_bColorAndAlpha = false;
    blur->m_nBlurActive = 5;
    blur->m_dBlurAlphaActive = 0.25;
    root.AddChild(image);
    image->AddChild(leaf);
    root.AddChild(blur);

    pugi::xml_document doc;
    // The main_area prefix that every panel here shares: no background image, an empty effect type
    // and all distances at zero.
    const std::string rectTail =
        "<main_area bg_image=\"\"><html_field effect_type=\"\"><distances from_left=\"0\" from_top=\"0\" "
        "from_right=\"0\" from_bottom=\"0\"/>";
    EXPECT_EQ(Write(root, doc),
        "<menu_structure>"
        "<item open_sound=\"menu_data/open.mp3\" url=\"page.htm\" open_window=\"_self\" call_function_name=\"\" "
        "call_function_parameter=\"\"><title_area><text pos_x=\"0\" pos_y=\"0\">Img &amp; &lt;b&gt;</text>"
        "<image active=\"menu_data/on.png\" not_active=\"menu_data/off.png\"/></title_area>" + rectTail +
        "</html_field></main_area>"
        "<children><item open_sound=\"\" url=\"\" open_window=\"_self\" call_function_name=\"\" "
        "call_function_parameter=\"\"><title_area><text pos_x=\"0\" pos_y=\"0\">Leaf</text>"
        "<rect wh=\"24\" round_rad_left_top=\"0\" round_rad_right_bottom=\"0\"><color_and_alpha "
        "color_active=\"0x12AB0C\" color_not_active=\"0x888888\" alpha_active=\"1\" alpha_not_active=\"0.5\"/>"
        "</rect></title_area>" + rectTail + "<text>&lt;b&gt;Hi&lt;/b&gt;</text></html_field></main_area></item>"
        "</children></item>"
        "<item open_sound=\"\" url=\"\" open_window=\"_self\" call_function_name=\"\" call_function_parameter=\"\">"
        "<title_area><text pos_x=\"0\" pos_y=\"0\">Blur</text><rect wh=\"0\" round_rad_left_top=\"0\" "
        "round_rad_right_bottom=\"0\"><blur_and_alpha blur_xy_active=\"5\" blur_xy_not_active=\"3\" "
        "alpha_active=\"0.25\" alpha_not_active=\"1\"/></rect></title_area>" + rectTail +
        "<text/></html_field></main_area></item>"
        "</menu_structure>");
}

TEST(AccordionItemXml, RoundTripKeepsTreeAndFields) {
    CFlashMenuItem root;
    auto* p = Panel("One");
    p->m_strCallFunctionName = "go";
    p->m_nTitlePosX = -4;
    p->m_nRoundRightBottom = 6;
    p->m_clrNotActive = 0x102030;
    p->m_strBgImage = "menu_data/bg.jpg";
    p->m_strEffectType = "fade";
    p->m_nFromBottom = 9;
    root.AddChild(p);
    p->AddChild(Panel("One.a"));
    p->AddChild(Panel("One.b"));
    p->m_pFirstChild->AddChild(Panel("One.a.x"));
    auto* two = Panel("Two");
    two->m_strHtmlText = "<p>x</p>\n<p>y</p>";
    root.AddChild(two);

    pugi::xml_document doc;
    std::string xml = Write(root, doc);
    CFlashMenuItem back;
    pugi::xml_document doc2;
    // ASSERT rather than EXPECT, because everything below dereferences the tree that was read.
    ASSERT_TRUE(Read(xml, back, doc2));
    EXPECT_EQ(Titles(back), "One(One.a(One.a.x),One.b),Two");
    auto* q = dynamic_cast<CFlashMenuItemAccordion*>(back.m_pFirstChild);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->m_strCallFunctionName, "go");
    EXPECT_EQ(q->m_nTitlePosX, -4);
    EXPECT_EQ(q->m_nRoundRightBottom, 6);
    EXPECT_EQ(q->m_clrNotActive, 0x102030u);
    EXPECT_EQ(q->m_strBgImage, "menu_data/bg.jpg");
    EXPECT_EQ(q->m_strEffectType, "fade");
    EXPECT_EQ(q->m_nFromBottom, 9);
    // Two is the second root child; its HTML, newline included, must survive the trip unchanged.
    EXPECT_EQ(static_cast<CFlashMenuItemAccordion*>(q->m_pNext)->m_strHtmlText, "<p>x</p>\n<p>y</p>");
    pugi::xml_document doc3;
    // Writing the tree that was read gives the same text again, so reading keeps every value the
    // writer emits.
    EXPECT_EQ(Write(back, doc3), xml);
}

// A minimal valid title area: text with a position and a `rect` without a `color_and_alpha` child.
// The next two tests reuse it.
const char* const kTitleRect =
    "<title_area><text pos_x=\"1\" pos_y=\"2\">T</text><rect wh=\"7\"/></title_area>";

TEST(AccordionItemXml, VariantsAndOptionalParts) {
    struct Case {
        const char* name;
        std::string xml;
        bool useImage, colorAndAlpha;
        int32_t rectSize, fromLeft;
        std::string html;
    };
    // Case 1 shows that an `image` sets useImage and leaves the rect at its defaults, so wh="9" is
    // not read (size 0, colour-and-alpha still true). Case 2 shows that a rect without
    // `color_and_alpha` clears that flag and reads wh as 7. Case 4 reads from_left=3 and the text
    // "H".
    const Case cases[] = {
        {"image keeps rect defaults",
         "<s><item><title_area><text>T</text><image active=\"a\"/><rect wh=\"9\"/></title_area><main_area/></item></s>",
         true, true, 0, 0, ""},
        {"rect without color_and_alpha",
         std::string("<s><item>") + kTitleRect + "<main_area/></item></s>", false, false, 7, 0, ""},
        {"missing distances and text keep initial values",
         std::string("<s><item>") + kTitleRect + "<main_area><html_field effect_type=\"e\"/></main_area></item></s>",
         false, false, 7, 0, ""},
        {"distances and html text",
         std::string("<s><item>") + kTitleRect +
             "<main_area><html_field><distances from_left=\"3\"/><text>H</text></html_field></main_area></item></s>",
         false, false, 7, 3, "H"},
    };
    for (const auto& c : cases) {
        CFlashMenuItem root;
        pugi::xml_document doc;
        ASSERT_TRUE(Read(c.xml, root, doc)) << c.name;
        auto* p = dynamic_cast<CFlashMenuItemAccordion*>(root.m_pFirstChild);
        ASSERT_NE(p, nullptr) << c.name;
        EXPECT_EQ(p->m_bUseImage, c.useImage) << c.name;
        EXPECT_EQ(p->m_bColorAndAlpha, c.colorAndAlpha) << c.name;
        EXPECT_EQ(p->m_nRectSize, c.rectSize) << c.name;
        EXPECT_EQ(p->m_nFromLeft, c.fromLeft) << c.name;
        EXPECT_EQ(p->m_strHtmlText, c.html) << c.name;
    }
}

TEST(AccordionItemXml, BrokenItemStopsItsLevel) {
    const std::string good = std::string("<item>") + kTitleRect + "<main_area/></item>";
    struct Case { const char* name; std::string xml; bool result; const char* titles; };
    // The first case reads its first good item, then stops at the item that lacks main_area: the
    // result is false and the third good item is dropped, leaving "T". In the fourth case the bare
    // `<item/>` ends only the children level after its first good child, while the outer level
    // goes on, giving "T(T),T" and true.
    const Case cases[] = {
        {"no main_area: neither it nor the following are added",
         "<s>" + good + "<item>" + kTitleRect + "</item>" + good + "</s>", false, "T"},
        {"no title text", "<s><item><title_area><rect/></title_area><main_area/></item></s>", false, ""},
        {"neither image nor rect", "<s><item><title_area><text/></title_area><main_area/></item></s>", false, ""},
        {"a broken child only cuts its own level",
         "<s><item>" + std::string(kTitleRect) + "<main_area/><children>" + good + "<item/>" + good +
             "</children></item>" + good + "</s>",
         true, "T(T),T"},
        {"other elements between items are skipped", "<s>" + good + "<!-- c --><x/>" + good + "</s>", true, "T,T"},
    };
    for (const auto& c : cases) {
        CFlashMenuItem root;
        pugi::xml_document doc;
        EXPECT_EQ(Read(c.xml, root, doc), c.result) << c.name;
        EXPECT_EQ(Titles(root), c.titles) << c.name;
    }
    CFlashMenuItem root;
    pugi::xml_document doc;
    // A null parent makes the read fail, even for a well-formed item.
    EXPECT_FALSE(CFlashMenuItemAccordion::ReadAccordionItem(new CFlashMenuItemAccordion,
                                                            Must(XmlParseString(doc, good)), nullptr));
    // A node that is not named `item` is refused.
    EXPECT_FALSE(CFlashMenuItemAccordion::ReadAccordionItem(new CFlashMenuItemAccordion,
                                                            Must(XmlParseString(doc, "<other/>")), &root));
}

TEST(AccordionItemXml, LongLevelsDoNotNestCalls) {
    // 100,000 siblings: reading and writing loop over a level instead of recursing.
    CFlashMenuItem root;
    // 100,000 siblings at one level.
    for (int i = 0; i < 100000; ++i) root.AddChild(Panel("p"));
    pugi::xml_document doc;
    pugi::xml_node structure = doc.append_child("s");
    // The cast is only valid because Panel always creates accordion panels.
    CFlashMenuItemAccordion::WriteAccordionItem(static_cast<CFlashMenuItemAccordion*>(root.m_pFirstChild),
                                                structure.append_child("item"), structure);
    CFlashMenuItem back;
    // first_child() is the `item` that was just written, so the read starts from the writer's own
    // output.
    ASSERT_TRUE(CFlashMenuItemAccordion::ReadAccordionItem(new CFlashMenuItemAccordion,
                                                           structure.first_child(), &back));
    EXPECT_EQ(back.GetChildCount(), 100000);
}

TEST(AccordionItemXml, DeepNestingDoesNotNestCalls) {
    // A crafted file with panels 100,000 levels deep reads and writes back.
    const int depth = 100000;
    CFlashMenuItem root;
    CFlashMenuItem* parent = &root;
    // Each panel becomes the only child of the one before it, so the chain is 100,000 levels deep.
    for (int i = 0; i < depth; ++i) {
        CFlashMenuItemAccordion* panel = Panel("p" + std::to_string(i));
        parent->AddChild(panel);
        parent = panel;
    }
    pugi::xml_document doc;
    pugi::xml_node structure = doc.append_child("s");
    CFlashMenuItemAccordion::WriteAccordionItem(static_cast<CFlashMenuItemAccordion*>(root.m_pFirstChild),
                                                structure.append_child("item"), structure);
    CFlashMenuItem back;
    ASSERT_TRUE(CFlashMenuItemAccordion::ReadAccordionItem(new CFlashMenuItemAccordion,
                                                           structure.first_child(), &back));
    // The tree is walked with a loop, because a recursive walk over this depth could itself
    // exhaust the stack.
    const CFlashMenuItem* deepest = &back;
    while (deepest->m_pFirstChild) deepest = deepest->m_pFirstChild;
    // The root has depth 0, so the panel at index i sits at depth i+1; the last one, "p99999", is
    // at depth 100000.
    EXPECT_EQ(deepest->GetDepth(), depth);
    EXPECT_EQ(deepest->GetItemText(), "p" + std::to_string(depth - 1));
}

}  // namespace
