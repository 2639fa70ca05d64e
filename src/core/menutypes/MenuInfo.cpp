#include "menutypes/MenuInfo.h"

#include <cstdio>

#include "menu/FlashMenuItem.h"
#include "menutypes/MenuProperties.h"
#include "menutypes/MenuPropertiesFactory.h"
#include "menutypes/MenuTypeLabel.h"

std::string MenuInfoJsonString(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof(buf), "\\u%04x", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

namespace {

void AppendItemsJson(const CFlashMenuItem* first, std::string& out) {
    out += '[';
    for (const CFlashMenuItem* item = first; item; item = item->m_pNext) {
        if (item != first) out += ',';
        out += "{\"text\":" + MenuInfoJsonString(item->GetItemText());
        out += ",\"url\":" + MenuInfoJsonString(item->m_strUrl);
        out += ",\"target\":" + MenuInfoJsonString(item->m_strOpenWindow);
        out += ",\"pageCode\":" + MenuInfoJsonString(item->GetPageCode());
        out += ",\"children\":";
        AppendItemsJson(item->m_pFirstChild, out);
        out += '}';
    }
    out += ']';
}

void AppendItemsText(const CFlashMenuItem* first, int depth, std::string& out) {
    for (const CFlashMenuItem* item = first; item; item = item->m_pNext) {
        out += std::string(2 * depth, ' ') + "[" + item->GetPageCode() + "] " + item->GetItemText();
        if (!item->m_strUrl.empty()) out += " -> " + item->m_strUrl + " (" + item->m_strOpenWindow + ")";
        out += '\n';
        AppendItemsText(item->m_pFirstChild, depth + 1, out);
    }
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
