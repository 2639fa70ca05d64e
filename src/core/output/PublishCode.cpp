/*
 * Fills the publish snippets. TemplateFor maps the positioning method and part to a template id.
 * GenerateCode fills TITLE in the HEAD snippet, or the offsets, movie and page code in the BODY
 * snippet, which gets PublishCommentLine in front.
 */
#include "output/OutputResources.h"
#include "output/OutputText.h"
#include "output/PublishParams.h"

#include "menutypes/MenuProperties.h"

namespace {

// Flying is code 4, not 2; any other code gives 0 and so an empty snippet.
int TemplateFor(int nPositioning, bool bHead) {
    switch (nPositioning) {
    case kPositionSimple: return bHead ? 154 : 188;
    case kPositionLayered: return bHead ? 161 : 187;
    case kPositionFlying: return bHead ? 162 : 186;
    default: return 0;
    }
}

}  // namespace

std::string PublishCommentLine() {
    // "–" is the en dash, U+2013.
    return std::string("<!-- Larkspire \xE2\x80\x93 ") + kProductWebAddress + " -->\r\n";
}

std::string GenerateCode(const CPublishParams& params) {
    int nId = TemplateFor(params.m_nPositioning, params.m_bHead);
    if (nId == 0) return std::string();
    std::string text = GetOutputResource(nId);

    if (params.m_bHead) {
        ReplaceFirst(text, "TITLE", params.m_strPageTitle);
        return text;
    }

    text = PublishCommentLine() + text;
    if (params.m_nPositioning == kPositionLayered || params.m_nPositioning == kPositionFlying) {
        ReplaceFirst(text, "TOP", std::to_string(params.m_nTop));
        ReplaceFirst(text, "LEFT_PADDING", std::to_string(params.m_nLeft));
        ReplaceFirst(text, "Z_INDEX", std::to_string(params.m_nZIndex));
    }
    // Each call takes the first remaining "xxxx", so file, width and height must stay in this
    // order.
    ReplaceFirst(text, "xxxx", "menu.swf");
    ReplaceFirst(text, "xxxx", std::to_string(params.m_nMovieWidth));
    ReplaceFirst(text, "xxxx", std::to_string(params.m_nMovieHeight));
    // Only the slide-down movie highlights the item of the current page.
    std::string pageCode;
    if (params.m_nMenuType == kMenuTypeSlideDown)
        pageCode = "so.addVariable(\"page_code\", \"" + params.m_strPageCode + "\");\r\n";
    // Other menu types get an empty PAGE_CODE, which leaves only its indent on that line.
    ReplaceFirst(text, "PAGE_CODE", pageCode);
    return text;
}
