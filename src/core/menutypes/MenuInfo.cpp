#include "menutypes/MenuInfo.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "menu/FlashMenuItem.h"
#include "menutypes/MenuProperties.h"
#include "menutypes/MenuPropertiesFactory.h"
#include "menutypes/MenuTypeLabel.h"
#include "platform/Text.h"

std::string MenuInfoJsonString(const std::string& text) {
    // Item texts come from files: invalid UTF-8 becomes U+FFFD, so the output stays JSON.
    std::string out = nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // C0 controls come out escaped; DEL and the C1 controls (which some terminals
    // obey) are escaped too, which means the same string to a JSON reader.
    std::string safe;
    safe.reserve(out.size());
    for (size_t i = 0; i < out.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(out[i]);
        const unsigned char next = i + 1 < out.size() ? static_cast<unsigned char>(out[i + 1]) : 0;
        if (c == 0x7F) {
            safe += "\\u007f";
        } else if (c == 0xC2 && next >= 0x80 && next <= 0x9F) {
            static const char* hex = "0123456789abcdef";
            safe += "\\u00";
            safe += hex[next >> 4];
            safe += hex[next & 15];
            ++i;
        } else {
            safe += static_cast<char>(c);
        }
    }
    return safe;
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
            // Texts from the file are shown with their control characters (line breaks too) made visible.
            out += std::string(2 * (depth0 + depth), ' ') + "[" + code + "] " + EscapeControls(item->GetItemText(), false);
            if (!item->m_strUrl.empty())
                out += " -> " + EscapeControls(item->m_strUrl, false) + " (" + EscapeControls(item->m_strOpenWindow, false) + ")";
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
    out += "program version: " + EscapeControls(props.m_strProgramVersion, false) + "\n";
    out += "movie size: " + std::to_string(props.m_nMovieWidth) + " x " + std::to_string(props.m_nMovieHeight) + "\n";
    out += "items:\n";
    AppendItemsText(FirstTopItem(props), 1, out);
    return out;
}
