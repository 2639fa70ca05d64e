#include "menutypes/MenuInfo.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "menu/FlashMenuItem.h"
#include "menutypes/MenuProperties.h"
#include "menutypes/MenuPropertiesFactory.h"
#include "menutypes/MenuTypeLabel.h"

std::string MenuInfoJsonString(const std::string& text) {
    // Item texts come from files: invalid UTF-8 becomes U+FFFD, so the output stays JSON.
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

namespace {

// Walks the item tree in document order without recursion, handing each item its
// depth (top level 0) and page code. Codes are built on the way down (the parent's
// code, "_", the index among siblings), not rebuilt per item from its ancestors.
template <class Visit, class Leave>
void WalkItems(const CFlashMenuItem* first, Visit&& visit, Leave&& leave) {
    struct Level {
        const CFlashMenuItem* item;
        int index;
        std::string prefix;  // the parent's code followed by "_", "" at the top
    };
    std::vector<Level> stack;
    if (first) stack.push_back({first, 0, ""});
    while (!stack.empty()) {
        Level& top = stack.back();
        const CFlashMenuItem* item = top.item;
        const std::string code = top.prefix + std::to_string(top.index);
        const int depth = static_cast<int>(stack.size()) - 1;
        visit(item, depth, code, top.index);
        if (item->m_pFirstChild) {
            stack.push_back({item->m_pFirstChild, 0, code + "_"});
            continue;
        }
        // No children: close this item and every finished level above it.
        for (;;) {
            Level& level = stack.back();
            leave(level.item, static_cast<int>(stack.size()) - 1);
            if (level.item->m_pNext) {
                level.item = level.item->m_pNext;
                ++level.index;
                break;
            }
            stack.pop_back();
            if (stack.empty()) break;
        }
    }
}

void AppendItemsJson(const CFlashMenuItem* first, std::string& out) {
    out += '[';
    WalkItems(
        first,
        [&](const CFlashMenuItem* item, int, const std::string& code, int index) {
            if (index > 0) out += ',';
            out += "{\"text\":" + MenuInfoJsonString(item->GetItemText());
            out += ",\"url\":" + MenuInfoJsonString(item->m_strUrl);
            out += ",\"target\":" + MenuInfoJsonString(item->m_strOpenWindow);
            out += ",\"pageCode\":" + MenuInfoJsonString(code);
            out += ",\"children\":[";
        },
        // Called once per item after all its children: closes their list and the item.
        [&](const CFlashMenuItem*, int) { out += "]}"; });
    out += ']';
}

void AppendItemsText(const CFlashMenuItem* first, int depth0, std::string& out) {
    WalkItems(
        first,
        [&](const CFlashMenuItem* item, int depth, const std::string& code, int) {
            out += std::string(2 * (depth0 + depth), ' ') + "[" + code + "] " + item->GetItemText();
            if (!item->m_strUrl.empty()) out += " -> " + item->m_strUrl + " (" + item->m_strOpenWindow + ")";
            out += '\n';
        },
        [](const CFlashMenuItem*, int) {});
}

const CFlashMenuItem* FirstTopItem(const CMenuProperties& props) {
    return props.m_pRootItem ? props.m_pRootItem->m_pFirstChild : nullptr;
}

}  // namespace

std::string FormatMenuInfoJson(const CMenuProperties& props) {
    std::string out = "{\"type\":" + std::to_string(props.GetMenuType());
    out += ",\"typeName\":" + MenuInfoJsonString(CMenuPropertiesFactory::GetTypeName(props.GetMenuType()));
    out += ",\"version\":" + MenuInfoJsonString(props.m_strProgramVersion);
    out += ",\"width\":" + std::to_string(props.m_nMovieWidth);
    out += ",\"height\":" + std::to_string(props.m_nMovieHeight);
    out += ",\"items\":";
    AppendItemsJson(FirstTopItem(props), out);
    return out + "}";
}

std::string FormatMenuInfoText(const CMenuProperties& props) {
    std::string out = "type: " + CMenuPropertiesFactory::GetTypeName(props.GetMenuType()) + " (" +
                      GetMenuTypeLabel(props) + ")\n";
    out += "program version: " + props.m_strProgramVersion + "\n";
    out += "movie size: " + std::to_string(props.m_nMovieWidth) + " x " + std::to_string(props.m_nMovieHeight) + "\n";
    out += "items:\n";
    AppendItemsText(FirstTopItem(props), 1, out);
    return out;
}
