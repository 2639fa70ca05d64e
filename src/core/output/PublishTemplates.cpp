// HEAD and BODY code snippet templates of the publish page. Line ends are CR LF,
// trailing blanks are part of the text; placeholders: TITLE, TOP, LEFT_PADDING,
// Z_INDEX, PAGE_CODE and three "xxxx" (movie file, width, height).
#include "output/OutputResources.h"

#include "output/PublishTemplates.h"

// Fallback link line shared by the three BODY templates; its trailing blanks stay part of the
// text.
#define LK_FLASH_LINK "        <a href=\"https://get.adobe.com/flashplayer/\">Get Flash Player</a>            \r\n"

// Closes the Larkspire div and opens the script. The three "xxxx" are movie file, width and
// height, in the order GenerateCode replaces them. PAGE_CODE has a line of its own, so an empty
// page code leaves a blank line.
#define LK_BODY_SCRIPT_HEAD                                                                   \
    "    </div>\r\n"                                                                          \
    "    <script type=\"text/javascript\">\r\n"                                               \
    "    // <![CDATA[\r\n"                                                                    \
    "        var so = new SWFObject(\"xxxx\", \"menu\", \"xxxx\", \"xxxx\", \"8\", \"#000000\");\r\n" \
    "        PAGE_CODE\r\n"

// so.write targets the id "Larkspire", the id of the div that each BODY template opens.
#define LK_BODY_SCRIPT_TAIL            \
    "        so.write(\"Larkspire\");\r\n" \
    "    // ]]>\r\n"                    \
    "    </script>"

namespace {

// Simple HEAD; it differs from 161 only by the blank after </script>.
const std::string kHead154 =
    "    <title>TITLE</title>\r\n"
    "    <script type=\"text/javascript\" src=\"swfobject.js\"></script> \r\n"
    "    ";

const std::string kHead161 =
    "    <title>TITLE</title>\r\n"
    "    <script type=\"text/javascript\" src=\"swfobject.js\"></script>\r\n"
    "    ";

// Flying HEAD; it loads flying.js besides swfobject.js and ends with two blanks instead of four.
const std::string kHead162 =
    "    <title>TITLE</title>\r\n"
    "    <script type=\"text/javascript\" src=\"swfobject.js\"></script>\r\n"
    "    <script type=\"text/javascript\" src=\"flying.js\"></script>\r\n"
    "  ";

// Layered BODY; TOP, LEFT_PADDING and Z_INDEX are filled only for layered and flying positioning.
const std::string kBody187 =
    "    <div id=\"Larkspire\" style=\"position:absolute; top:TOPpx; padding-left:LEFT_PADDINGpx; z-index:Z_INDEX;\">\r\n"
    "        You need to upgrade your Flash Player or to allow javascript to enable Website menu. </br>\r\n"
    LK_FLASH_LINK
    LK_BODY_SCRIPT_HEAD
    "        so.addParam(\"wmode\", \"transparent\");        \r\n"
    "        so.addParam(\"scale\", \"noscale\");\r\n"
    "        so.addParam(\"salign\", \"TL\");    \r\n"
    LK_BODY_SCRIPT_TAIL;

// Flying BODY; the same as 187 but without trailing blanks on the addParam lines.
const std::string kBody186 =
    "    <div id=\"Larkspire\" style=\"position:absolute; top:TOPpx; padding-left:LEFT_PADDINGpx; z-index:Z_INDEX;\">\r\n"
    "        You need to upgrade your Flash Player or to allow javascript to enable Website menu. </br>\r\n"
    LK_FLASH_LINK
    LK_BODY_SCRIPT_HEAD
    "        so.addParam(\"wmode\", \"transparent\");\r\n"
    "        so.addParam(\"scale\", \"noscale\");\r\n"
    "        so.addParam(\"salign\", \"TL\");\r\n"
    LK_BODY_SCRIPT_TAIL;

// Simple BODY; the div has no style and no offset placeholders.
const std::string kBody188 =
    "    <div id=\"Larkspire\">\r\n"
    "        You need to upgrade your Flash Player or to allow javascript to enable Website menu.</br>\r\n"
    LK_FLASH_LINK
    LK_BODY_SCRIPT_HEAD
    "        so.addParam(\"wmode\", \"transparent\");\r\n"
    "        so.addParam(\"scale\", \"noscale\");\r\n"
    "        so.addParam(\"salign\", \"TL\");    \r\n"
    LK_BODY_SCRIPT_TAIL;

}  // namespace

// Points at a namespace-scope constant of this file, which lives for the whole run; null for any
// id not listed.
const std::string* PublishTemplate(int nId) {
    switch (nId) {
    case 154: return &kHead154;
    case 161: return &kHead161;
    case 162: return &kHead162;
    case 186: return &kBody186;
    case 187: return &kBody187;
    case 188: return &kBody188;
    default: return nullptr;
    }
}
