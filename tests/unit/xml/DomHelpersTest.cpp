// DOM helpers: lookups by node name, attribute and text access, empty nodes.
#include <gtest/gtest.h>
#include "StatusAssert.h"

#include "xml/XmlError.h"
#include "xml/XmlHelpers.h"

namespace {

// The fixture has a comment as root's first child, an uppercase Item before two lowercase item
// elements, and a CDATA section, for the case, order and node-kind checks.
class DomHelpers : public ::testing::Test {
protected:
    void SetUp() override {
        m_root = Must(XmlParseString(m_doc,
            "<?xml version=\"1.0\"?><root a=\"1\"><!-- note --><Item n=\"0\"/><item n=\"1\"/>"
            "<other/><item n=\"2\">text</item><c><![CDATA[raw <x>]]></c></root>"));
        ASSERT_TRUE(m_root);
    }
    pugi::xml_document m_doc;
    pugi::xml_node m_root;
};

TEST_F(DomHelpers, NamesOfNodeKinds) {
    EXPECT_EQ(XmlGetNodeName(m_root), "root");
    EXPECT_EQ(XmlGetNodeName(m_root.first_child()), "#comment");
    EXPECT_EQ(XmlGetNodeName(XmlFindChild(m_root, "c").first_child()), "#cdata-section");
    // The XML declaration is named xml, and the empty node has an empty name.
    EXPECT_EQ(XmlGetNodeName(m_doc.first_child()), "xml");
    EXPECT_EQ(XmlGetNodeName(pugi::xml_node()), "");
}

TEST_F(DomHelpers, FindChildAndSiblingAreCaseSensitiveInDocumentOrder) {
    pugi::xml_node first = XmlFindChild(m_root, "item");
    EXPECT_EQ(XmlGetAttribute(first, "n"), "1");
    pugi::xml_node second = XmlFindNextSibling(first, "item");
    EXPECT_EQ(XmlGetAttribute(second, "n"), "2");
    // The search stops after the last matching sibling.
    EXPECT_FALSE(XmlFindNextSibling(second, "item"));
    // Matching is case-sensitive, so Item and item are different names and ITEM matches nothing.
    EXPECT_EQ(XmlGetAttribute(XmlFindChild(m_root, "Item"), "n"), "0");
    EXPECT_FALSE(XmlFindChild(m_root, "ITEM"));
    // Nodes other than elements are found by their kind name, here #comment.
    EXPECT_EQ(XmlFindChild(m_root, "#comment"), m_root.first_child());
    EXPECT_EQ(XmlGetNodeName(XmlFirstNonComment(m_root)), "Item");
}

TEST_F(DomHelpers, TextOfFirstChildOnly) {
    // Text is the value of the first child only; CDATA content comes back raw.
    EXPECT_EQ(XmlGetText(XmlFindNextSibling(XmlFindChild(m_root, "item"), "item")), "text");
    EXPECT_EQ(XmlGetText(XmlFindChild(m_root, "c")), "raw <x>");
    EXPECT_EQ(XmlGetText(m_root), "");  // first child is a comment

    pugi::xml_node c = XmlFindChild(m_root, "c");
    XmlSetText(c, "a & b");
    EXPECT_EQ(XmlGetText(c), "a & b");
    // Set text is escaped when the node is written out.
    EXPECT_EQ(XmlNodeText(c), "<c>a &amp; b</c>");
    XmlSetText(c, "");
    // Setting empty text removes the child instead of leaving an empty text node.
    EXPECT_FALSE(c.first_child());
}

TEST_F(DomHelpers, AttributesAndCreatedChildren) {
    // Setting an existing attribute replaces its value; a new name adds an attribute.
    XmlSetAttribute(m_root, "a", "2");
    XmlSetAttribute(m_root, "b", "x");
    EXPECT_EQ(XmlGetAttribute(m_root, "a"), "2");
    EXPECT_EQ(XmlGetAttribute(m_root, "b"), "x");
    EXPECT_EQ(XmlGetAttribute(m_root, "none"), "");
    EXPECT_EQ(XmlGetAttribute(m_root.first_child(), "a"), "");  // a comment has none

    // A new child is appended after the existing ones.
    pugi::xml_node made = XmlCreateChild(m_root, "made");
    ASSERT_TRUE(made);
    EXPECT_EQ(m_root.last_child(), made);
    EXPECT_FALSE(XmlCreateChild(m_root.first_child(), "x"));  // comments hold no children
}

TEST(DomHelpersEmpty, EveryHelperAcceptsTheEmptyNode) {
    pugi::xml_node none;
    EXPECT_FALSE(XmlFindChild(none, "a"));
    EXPECT_FALSE(XmlFindNextSibling(none, "a"));
    EXPECT_FALSE(XmlFirstNonComment(none));
    EXPECT_EQ(XmlGetAttribute(none, "a"), "");
    EXPECT_EQ(XmlGetText(none), "");
    EXPECT_FALSE(XmlCreateChild(none, "a"));
    EXPECT_EQ(XmlNodeText(none), "");
    // Setters on the empty node must do nothing and must not crash.
    XmlSetAttribute(none, "a", "1");
    XmlSetText(none, "t");
    int32_t i = 4;
    // Readers on the empty node return false and leave the value as it was.
    EXPECT_FALSE(XmlReadInt(none, "a", i));
    EXPECT_EQ(i, 4);
}

TEST(DomHelpersParse, ParseStringKeepsWhiteSpaceAndReportsErrors) {
    pugi::xml_document doc;
    // Empty input yields no root.
    EXPECT_FALSE(Must(XmlParseString(doc, "")));
    pugi::xml_node root = Must(XmlParseString(doc, "<a>\n  <b> </b>\n</a><!-- trailing -->"));
    ASSERT_TRUE(root);
    EXPECT_EQ(XmlGetNodeName(root), "a");
    // Whitespace-only text is kept as a text node.
    EXPECT_EQ(XmlGetText(XmlFindChild(root, "b")), " ");
    // The trailing comment is a sibling of the root, not part of its written text; line breaks
    // inside the root are kept.
    EXPECT_EQ(XmlNodeText(root), "<a>\n  <b> </b>\n</a>");
    const CResult<pugi::xml_node> broken = XmlParseString(doc, "<a><b></a>");
    EXPECT_FALSE(broken);
    // On a parse error the result holds this error text instead of a node.
    EXPECT_EQ(broken.Error().Text(), " Can not load XML-file");
}

}  // namespace
