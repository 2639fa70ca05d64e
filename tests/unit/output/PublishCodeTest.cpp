/*
 * Checks the HTML snippets used when publishing a menu. The stored templates from
 * GetOutputResource must match expected text byte for byte, and GenerateCode must fill them from a
 * CPublishParams request. Join and BodyLines rebuild each expected template from its lines, and
 * Request builds one fixed set of parameters. Lines splits generated text back at CRLF, so each
 * test can pick out single lines by index.
 */
#include "output/OutputResources.h"
#include "output/PublishParams.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Puts CRLF between lines but not after the last one, so {"a","b"} gives "a\r\nb" and an empty
// vector gives "".
std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) out += lines[i] + (i + 1 < lines.size() ? "\r\n" : "");
    return out;
}

std::string Blanks(int n) { return std::string(n, ' '); }

// The eight leading and twelve trailing blanks are part of the expected bytes, so they must stay
// exactly as they are.
const std::string kFlashLink =
    Blanks(8) + "<a href=\"https://get.adobe.com/flashplayer/\">Get Flash Player</a>" + Blanks(12);

// The three body templates differ only in their first two lines and in the trailing blanks on the
// ninth template line (wmode, blanks9) and the eleventh (salign, blanks11). The "xxxx" fields and
// PAGE_CODE stay unfilled here; GenerateCode fills them, as the tests below show with "menu.swf",
// "600" and "80".
std::vector<std::string> BodyLines(const std::string& line1, const std::string& line2, int blanks9, int blanks11) {
    return {line1,
            line2,
            kFlashLink,
            "    </div>",
            "    <script type=\"text/javascript\">",
            "    // <![CDATA[",
            "        var so = new SWFObject(\"xxxx\", \"menu\", \"xxxx\", \"xxxx\", \"8\", \"#000000\");",
            "        PAGE_CODE",
            "        so.addParam(\"wmode\", \"transparent\");" + Blanks(blanks9),
            "        so.addParam(\"scale\", \"noscale\");",
            "        so.addParam(\"salign\", \"TL\");" + Blanks(blanks11),
            "        so.write(\"Larkspire\");",
            "    // ]]>",
            "    </script>"};
}

// TOP, LEFT_PADDING and Z_INDEX are filled from m_nTop, m_nLeft and m_nZIndex: with Request's 10,
// 20 and 5 they become "top:10px; padding-left:20px; z-index:5;".
const std::string kLayeredDiv =
    "    <div id=\"Larkspire\" style=\"position:absolute; top:TOPpx; padding-left:LEFT_PADDINGpx; z-index:Z_INDEX;\">";
const std::string kUpgrade = "        You need to upgrade your Flash Player or to allow javascript to enable Website menu.";

struct TemplateCase {
    int id;
    std::vector<std::string> lines;
};

TEST(PublishTemplates, AreExactToTheByte) {
    const std::string title = "    <title>TITLE</title>";
    const std::string swfobject = "    <script type=\"text/javascript\" src=\"swfobject.js\"></script>";
    // Head template 154 ends its script line with one blank and 161 does not; 162 adds flying.js
    // and ends in two blanks. Body templates 187 and 186 differ only in their padding (8 and 4
    // against 0 and 0), and 188 has the plain div and no blank before </br>.
    const std::vector<TemplateCase> cases = {
        {154, {title, swfobject + " ", "    "}},
        {161, {title, swfobject, "    "}},
        {162, {title, swfobject, "    <script type=\"text/javascript\" src=\"flying.js\"></script>", "  "}},
        {187, BodyLines(kLayeredDiv, kUpgrade + " </br>", 8, 4)},
        {186, BodyLines(kLayeredDiv, kUpgrade + " </br>", 0, 0)},
        {188, BodyLines("    <div id=\"Larkspire\">", kUpgrade + "</br>", 0, 4)},
    };
    // The id is streamed into the failure message, so a mismatch names the template that broke.
    for (const auto& c : cases) EXPECT_EQ(GetOutputResource(c.id), Join(c.lines)) << "template " << c.id;
    EXPECT_EQ(GetOutputResource(155), "");
}

// method goes straight to m_nPositioning and head chooses head code over body code. The default
// type 1 is not the one that adds the page-code line; only type 2 does, as
// PageCodeLineOnlyForSlideDown shows.
CPublishParams Request(int method, bool head, int type = 1) {
    CPublishParams p;
    p.m_nPositioning = method;
    p.m_bHead = head;
    p.m_nMenuType = type;
    p.m_nMovieWidth = 600;
    p.m_nMovieHeight = 80;
    p.m_strPageCode = "a_b_c";
    p.m_strPageTitle = "My Site";
    p.m_nTop = 10;
    p.m_nLeft = 20;
    p.m_nZIndex = 5;
    return p;
}

// Splits at every CRLF. Text without one gives a single element, and a trailing CRLF gives a final
// empty element: "a\r\nb\r\n" becomes {"a", "b", ""}.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    // start moves past both separator bytes, so the next search begins right after the CRLF.
    for (size_t pos; (pos = text.find("\r\n", start)) != std::string::npos; start = pos + 2)
        out.push_back(text.substr(start, pos - start));
    out.push_back(text.substr(start));
    return out;
}

TEST(GenerateCode, HeadPutsTheTitleIntoTheMethodsTemplate) {
    // Method 0 fills template 154, so its blank after the script tag and its four-blank last line
    // reach the output unchanged.
    EXPECT_EQ(GenerateCode(Request(0, true)),
              "    <title>My Site</title>\r\n    <script type=\"text/javascript\" src=\"swfobject.js\"></script> \r\n    ");
    std::string flying = GenerateCode(Request(4, true));
    EXPECT_NE(flying.find("<title>My Site</title>"), std::string::npos);
    EXPECT_NE(flying.find("flying.js"), std::string::npos);
    // Only the first placeholder is filled: a title may itself say TITLE.
    CPublishParams p = Request(1, true);
    p.m_strPageTitle = "TITLE";
    EXPECT_EQ(Lines(GenerateCode(p))[0], "    <title>TITLE</title>");
}

TEST(GenerateCode, BodyStartsWithTheCommentLine) {
    std::string body = GenerateCode(Request(0, false));
    EXPECT_EQ(PublishCommentLine(), "<!-- Larkspire \xE2\x80\x93 http://www.larkspire.example/ -->\r\n");
    // rfind with position 0 can only match at the start, so comparing the result with 0 is a
    // prefix test.
    EXPECT_EQ(body.rfind(PublishCommentLine(), 0), 0u);
    EXPECT_TRUE(GenerateCode(Request(0, true)).find("<!--") == std::string::npos);
}

TEST(GenerateCode, BodyEmbedsTheMovieWithItsSize) {
    for (int method : {0, 1, 4}) {
        std::vector<std::string> lines = Lines(GenerateCode(Request(method, false)));
        // 15 lines means the comment line followed by the 14 template lines, so the SWFObject
        // line, the seventh template line, lands at index 7.
        ASSERT_EQ(lines.size(), 15u) << method;
        EXPECT_EQ(lines[7], "        var so = new SWFObject(\"menu.swf\", \"menu\", \"600\", \"80\", \"8\", \"#000000\");")
            << method;
        EXPECT_EQ(lines[14], "    </script>");
    }
}

TEST(GenerateCode, PositioningMethodsStyleTheLayer) {
    // Method 0 uses the plain div, while methods 1 and 4 fill the styled one.
    EXPECT_EQ(Lines(GenerateCode(Request(0, false)))[1], "    <div id=\"Larkspire\">");
    const std::string styled =
        "    <div id=\"Larkspire\" style=\"position:absolute; top:10px; padding-left:20px; z-index:5;\">";
    EXPECT_EQ(Lines(GenerateCode(Request(1, false)))[1], styled);
    EXPECT_EQ(Lines(GenerateCode(Request(4, false)))[1], styled);
    CPublishParams negative = Request(1, false);
    negative.m_nTop = -3;
    // A negative offset is written as it stands, not clamped.
    EXPECT_NE(GenerateCode(negative).find("top:-3px;"), std::string::npos);
}

TEST(GenerateCode, PageCodeLineOnlyForSlideDown) {
    std::vector<std::string> slide = Lines(GenerateCode(Request(1, false, 2)));
    // For type 2 the placeholder becomes the addVariable statement followed by its own CRLF, and
    // the template's line break follows it, which adds one line and leaves index 9 empty.
    ASSERT_EQ(slide.size(), 16u);
    EXPECT_EQ(slide[8], "        so.addVariable(\"page_code\", \"a_b_c\");");
    EXPECT_EQ(slide[9], "");
    for (int type : {1, 3, 4}) {
        std::vector<std::string> lines = Lines(GenerateCode(Request(1, false, type)));
        // For other types PAGE_CODE is simply removed, leaving its eight-blank indent. The eight
        // trailing blanks on the wmode line show that method 1 uses template 187.
        EXPECT_EQ(lines[8], "        ") << type;
        EXPECT_EQ(lines[9], "        so.addParam(\"wmode\", \"transparent\");        ") << type;
    }
}

TEST(GenerateCode, UnknownMethodGivesNothing) {
    // Positioning methods 2 and 3 have no template, for head or body code alike.
    EXPECT_EQ(GenerateCode(Request(2, false)), "");
    EXPECT_EQ(GenerateCode(Request(3, true)), "");
}

}  // namespace
