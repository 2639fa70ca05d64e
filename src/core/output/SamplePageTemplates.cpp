// Templates of the browser sample pages, their style sheet and sample texts.
// Written with LF here and stored with CR LF line ends. Placeholders: three
// "xxxx" (movie file, width, height), PLACE_TEXT_HERE, and per page
// CONTENT_TOP, BANNER_WIDTH, MENU_TABLE_CELL_WIDTH, PLACE_UNDER_MENU_TEXT_HERE;
// MAIN_TABLE_WIDTH in the style sheet.
#include "output/PublishTemplates.h"

namespace {

// Turns each LF into CR LF by writing a CR before it, e.g. "a\nb" becomes "a\r\nb", and stops at
// the terminating NUL. Text that already held CR LF would get a second CR, so the templates here
// are written with LF only. Each constant below is converted once, at static initialisation.
std::string Crlf(const char* text) {
    std::string out;
    for (const char* p = text; *p; ++p) {
        if (*p == '\n') out += '\r';
        out += *p;
    }
    return out;
}

// Opens every sample page except the flying ones, 180 and 185, which start at <html>.
#define LK_DOCTYPE "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" \"http://www.w3.org/TR/html4/loose.dtd\">\n"

// The head links lkp_sample.css and swfobject.js, the names under which WritePageSet writes the
// style sheet and copies the script, so renaming one side means renaming the other. The charset
// meta makes each page declare UTF-8 itself.
#define LK_HEAD_START                                                                 \
    "<html>\n"                                                                        \
    "<head>\n"                                                                        \
    "    <title>Larkspire - Sample page</title>\n"                                    \
    "    <meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n"   \
    "    <link type=\"text/css\" rel=\"stylesheet\" href=\"lkp_sample.css\" media=\"all\">\n" \
    "    <script type=\"text/javascript\" src=\"swfobject.js\"></script>\n"

// Only in 180 and 185, the pages PageTemplate picks for kStyleFlying, the style for which
// WritePageSet copies flying.js.
#define LK_FLYING_SCRIPT "    <script type=\"text/javascript\" src=\"flying.js\"></script>\n"

// Closes the head and opens the body; page-specific head lines go between LK_HEAD_START and this.
#define LK_HEAD_END "</head>\n<body>\n"

// Fallback text inside the Larkspire div of every page; it stays visible when the script does not
// run.
#define LK_FALLBACK                                                                              \
    "    <p>You need to upgrade your Flash Player or to allow javascript to enable Website menu.<br>\n" \
    "    <a href=\"https://get.adobe.com/flashplayer/\">Get Flash Player</a></p>\n"

// bg is joined in by string literal concatenation, so it must be a literal: white in 174, 181, 182
// and 185, black in 177, 178 and 180. The three "xxxx" are movie file, width and height, filled by
// PageText in that order. Each page puts its own page_code and wmode lines between this and
// LK_SCRIPT_END, some left as script comments.
#define LK_SCRIPT_START(bg)                                                                  \
    "<script type=\"text/javascript\">\n"                                                    \
    "// <![CDATA[\n"                                                                         \
    "    var so = new SWFObject(\"xxxx\", \"menu\", \"xxxx\", \"xxxx\", \"8\", \"" bg "\");\n"

// so.write fills the element with id "Larkspire", the id each page's div carries, then the CDATA
// section and the script close.
#define LK_SCRIPT_END                      \
    "    so.addParam(\"scale\", \"noscale\");\n" \
    "    so.addParam(\"salign\", \"TL\");\n"     \
    "    so.write(\"Larkspire\");\n"             \
    "// ]]>\n"                               \
    "</script>\n"

// 174: simple page; the content column is left open on purpose.
const std::string k174 = Crlf(
    LK_DOCTYPE
    LK_HEAD_START
    LK_HEAD_END
    "<div class=\"sample_corner\"></div>\n"
    "<div class=\"content\">\n"
    "<div id=\"Larkspire\">\n"
    LK_FALLBACK
    "</div>\n"
    LK_SCRIPT_START("#ffffff")
    "    //so.addVariable(\"page_code\", \"1\");\n"
    "    //so.addParam(\"wmode\", \"transparent\");\n"
    LK_SCRIPT_END
    "PLACE_TEXT_HERE\n"
    "</body>\n"
    "</html>\n");

// 177: menu layered over the text, which starts half a menu height down.
const std::string k177 = Crlf(
    LK_DOCTYPE
    LK_HEAD_START
    LK_HEAD_END
    "<div class=\"sample_corner\"></div>\n"
    "<div class=\"content\" style=\"padding-top:CONTENT_TOPpx;\">\n"
    "<div id=\"Larkspire\" style=\"position:absolute; top:2px; padding-left:0px; z-index:10;\">\n"
    LK_FALLBACK
    "</div>\n"
    LK_SCRIPT_START("#000000")
    "    //so.addVariable(\"page_code\", \"1\");\n"
    "    so.addParam(\"wmode\", \"transparent\");\n"
    LK_SCRIPT_END
    "PLACE_TEXT_HERE\n"
    "</div>\n"
    "</body>\n"
    "</html>\n");

// 178: menu layered over a banner picture.
const std::string k178 = Crlf(
    LK_DOCTYPE
    LK_HEAD_START
    LK_HEAD_END
    "<div class=\"sample_corner\"></div>\n"
    "<div class=\"content\">\n"
    "<div id=\"Larkspire\" style=\"position:absolute; top:0px; padding-left:0px; z-index:10;\">\n"
    LK_FALLBACK
    "</div>\n"
    LK_SCRIPT_START("#000000")
    "    so.addVariable(\"page_code\", \"0\");\n"
    "    so.addParam(\"wmode\", \"transparent\");\n"
    LK_SCRIPT_END
    "<div class=\"banner\"><img src=\"banner.jpg\" style=\"width:BANNER_WIDTHpx;\" alt=\"\"></div>\n"
    "PLACE_TEXT_HERE\n"
    "</div>\n"
    "</body>\n"
    "</html>\n");

// 180: flying menu in a centred column.
const std::string k180 = Crlf(
    LK_HEAD_START
    LK_FLYING_SCRIPT
    LK_HEAD_END
    "<div class=\"sample_corner\"></div>\n"
    "<div align=\"center\">\n"
    "<div class=\"content\">\n"
    "<table>\n"
    "<tr>\n"
    "<td height=\"40\">\n"
    "<div id=\"Larkspire\" style=\"position:absolute; top:0; z-index:10;\">\n"
    LK_FALLBACK
    "</div>\n"
    LK_SCRIPT_START("#000000")
    "    //so.addVariable(\"page_code\", \"0\");\n"
    "    so.addParam(\"wmode\", \"transparent\");\n"
    LK_SCRIPT_END
    "</td>\n"
    "</tr>\n"
    "<tr>\n"
    "<td>\n"
    "PLACE_TEXT_HERE\n"
    "</td>\n"
    "</tr>\n"
    "</table>\n"
    "</div>\n"
    "</div>\n"
    "</body>\n"
    "</html>\n");

// 181: side menu in a table cell beside the text.
const std::string k181 = Crlf(
    LK_DOCTYPE
    LK_HEAD_START
    LK_HEAD_END
    "<div class=\"sample_corner\"></div>\n"
    "<div class=\"content\">\n"
    "<table>\n"
    "<tr>\n"
    "<td class=\"slidedown\">\n"
    "<div id=\"Larkspire\">\n"
    LK_FALLBACK
    "</div>\n"
    LK_SCRIPT_START("#ffffff")
    "    //so.addVariable(\"page_code\", \"1\");\n"
    "    //so.addParam(\"wmode\", \"transparent\");\n"
    LK_SCRIPT_END
    "</td>\n"
    "<td>\n"
    "<div class=\"text\">\n"
    "PLACE_TEXT_HERE\n"
    "</div>\n"
    "</td>\n"
    "</tr>\n"
    "</table>\n"
    "</div>\n"
    "</body>\n"
    "</html>\n");

// 182: layered side menu over text in its own cell.
const std::string k182 = Crlf(
    LK_DOCTYPE
    LK_HEAD_START
    LK_HEAD_END
    "<div class=\"sample_corner\"></div>\n"
    "<div class=\"content\">\n"
    "<table border=\"1\">\n"
    "<tr>\n"
    "<td class=\"slidedown\" width=\"MENU_TABLE_CELL_WIDTH\">\n"
    "<div id=\"Larkspire\" style=\"position:absolute; top:27px; z-index:10;\">\n"
    LK_FALLBACK
    "</div>\n"
    LK_SCRIPT_START("#ffffff")
    "    so.addVariable(\"page_code\", \"0\");\n"
    "    so.addParam(\"wmode\", \"transparent\");\n"
    LK_SCRIPT_END
    "<p style=\"padding-top:195px;\">PLACE_UNDER_MENU_TEXT_HERE</p>\n"
    "</td>\n"
    "<td>\n"
    "<div class=\"text\">\n"
    "PLACE_TEXT_HERE\n"
    "</div>\n"
    "</td>\n"
    "</tr>\n"
    "</table>\n"
    "</div>\n"
    "</body>\n"
    "</html>\n");

// 185: flying side menu in a centred column.
const std::string k185 = Crlf(
    LK_HEAD_START
    LK_FLYING_SCRIPT
    LK_HEAD_END
    "<div align=\"center\">\n"
    "<div class=\"content\">\n"
    "<table>\n"
    "<tr>\n"
    "<td class=\"slidedown\" width=\"MENU_TABLE_CELL_WIDTH\">\n"
    "<div id=\"Larkspire\" style=\"position:absolute; top:27px; z-index:10;\">\n"
    LK_FALLBACK
    "</div>\n"
    LK_SCRIPT_START("#ffffff")
    "    so.addVariable(\"page_code\", \"0\");\n"
    "    //so.addParam(\"wmode\", \"transparent\");\n"
    LK_SCRIPT_END
    "</td>\n"
    "<td>\n"
    "<div class=\"text\">\n"
    "PLACE_TEXT_HERE\n"
    "</div>\n"
    "</td>\n"
    "</tr>\n"
    "</table>\n"
    "</div>\n"
    "</div>\n"
    "</body>\n"
    "</html>\n");

// The lorem paragraphs are shared by 175, which uses each one twice, and 183, which uses each one
// once with blank lines between.
#define LK_LOREM_1 "Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor incididunt ut labore et dolore magna aliqua. Ut enim ad minim veniam, quis nostrud exercitation ullamco laboris nisi ut aliquip ex ea commodo consequat."
#define LK_LOREM_2 "Duis aute irure dolor in reprehenderit in voluptate velit esse cillum dolore eu fugiat nulla pariatur. Excepteur sint occaecat cupidatat non proident, sunt in culpa qui officia deserunt mollit anim id est laborum."
#define LK_LOREM_3 "Sed ut perspiciatis unde omnis iste natus error sit voluptatem accusantium doloremque laudantium, totam rem aperiam, eaque ipsa quae ab illo inventore veritatis et quasi architecto beatae vitae dicta sunt explicabo."
#define LK_LOREM_4 "Nemo enim ipsam voluptatem quia voluptas sit aspernatur aut odit aut fugit, sed quia consequuntur magni dolores eos qui ratione voluptatem sequi nesciunt. Neque porro quisquam est, qui dolorem ipsum quia dolor sit amet."
// Last of the five; both 175 and 183 end with it and no trailing newline, so the line end after
// the placeholder in the page closes the line.
#define LK_LOREM_5 "At vero eos et accusamus et iusto odio dignissimos ducimus qui blanditiis praesentium voluptatum deleniti atque corrupti quos dolores et quas molestias excepturi sint occaecati cupiditate non provident."

// 175: the sample text of every page.
const std::string k175 = Crlf(
    "<h1>Larkspire sample page</h1>\n"
    "<p>This is a plain sample page without background, footers or borders, so that it suits every skin. "
    "It shows how your menu looks inside a web page.</p>\n"
    "<p>Use the colorize option of the menu to match the colours of your own site.</p>\n"
    "<p>See the examples on our web site for menus placed on real pages.</p>\n"
    "<p>" LK_LOREM_1 "</p>\n"
    "<p>" LK_LOREM_2 "</p>\n"
    "<p>" LK_LOREM_3 "</p>\n"
    "<p>" LK_LOREM_4 "</p>\n"
    "<p>" LK_LOREM_5 "</p>\n"
    "<p>" LK_LOREM_1 "</p>\n"
    "<p>" LK_LOREM_2 "</p>\n"
    "<p>" LK_LOREM_3 "</p>\n"
    "<p>" LK_LOREM_4 "</p>\n"
    "<p>" LK_LOREM_5 "</p>");

// 183: text shown under a layered side menu.
const std::string k183 = Crlf(
    LK_LOREM_1 "\n\n"
    LK_LOREM_2 "\n\n"
    LK_LOREM_3 "\n\n"
    LK_LOREM_4 "\n\n"
    LK_LOREM_5);

// 176: the style sheet.
const std::string k176 = Crlf(
    "BODY {\n"
    "    font-family: \"trebuchet MS\", Arial, Helvetica, sans-serif;\n"
    "    font-size: 90%;\n"
    "    color: #424242;\n"
    "    /*text-align: center;*/\n"
    "    background: #d8d8d8 url(\"sample_page.gif\") no-repeat left top;\n"
    "    padding: 0;\n"
    "    margin: 0;\n"
    "}\n"
    "H1, H2, P {\n"
    "    padding: 0 25px;\n"
    "}\n"
    "A {\n"
    "    color: #424898;\n"
    "    text-decoration: underline;\n"
    "}\n"
    "TABLE {\n"
    "    width: 100%;\n"
    "    border-collapse: collapse;\n"
    "}\n"
    "TD {\n"
    "    vertical-align: top;\n"
    "}\n"
    "P {\n"
    "    text-align: left;\n"
    "}\n"
    ".content {\n"
    "    width: MAIN_TABLE_WIDTHpx;\n"
    "    background-color: #fff;\n"
    "    border: 1px solid #9c9c9c;\n"
    "    border-top: none;\n"
    "    padding-bottom: 30px;\n"
    "    margin: 0 auto;\n"
    "}\n"
    ".banner {\n"
    "    text-align: center;\n"
    "    padding: 19px 0;\n"
    "}\n"
    "/* Slide Down */\n"
    ".slidedown {\n"
    "    padding-top: 27px;\n"
    "    padding-left: 10px;\n"
    "}\n");

}  // namespace

// Maps resource ids to the constants above and returns null for ids not listed, such as 179 and
// 184. These ids do not overlap PublishTemplate's 154, 161, 162 and 186 to 188.
const std::string* SamplePageResource(int nId) {
    switch (nId) {
    // Page templates are the ids PageTemplate returns: 174, 177, 178, 180, 181, 182 and 185.
    case 174: return &k174;
    // Sample text that PageText puts at PLACE_TEXT_HERE in every page.
    case 175: return &k175;
    // The style sheet that StyleSheetText fills with MAIN_TABLE_WIDTH; its .slidedown padding-top
    // of 27px matches the top:27px of the menu div in 182 and 185.
    case 176: return &k176;
    case 177: return &k177;
    // 178 is the only page that shows banner.jpg, at BANNER_WIDTH wide.
    case 178: return &k178;
    case 180: return &k180;
    // 181 keeps the menu in a cell of class slidedown, sized by the style sheet alone.
    case 181: return &k181;
    // 182 draws a bordered table and pushes the under-menu text 195px down, below the menu.
    case 182: return &k182;
    // Text under the layered side menu, put into 182 at PLACE_UNDER_MENU_TEXT_HERE; 185 has no
    // such placeholder.
    case 183: return &k183;
    // 185 is the only page without the sample_corner div.
    case 185: return &k185;
    default: return nullptr;
    }
}
