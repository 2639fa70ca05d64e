// libFuzzer target: the `info` summary of a menu loaded from arbitrary bytes.
// The JSON form must parse and describe the loaded menu: its type, movie size
// and item tree with each item's page code (input layout in FuzzMenuInput.h).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "menu/FlashMenuItem.h"
#include "menutypes/MenuFolder.h"
#include "menutypes/MenuInfo.h"
#include "menutypes/MenuProperties.h"
#include "xml/XMLManager.h"

#include "FuzzMenuInput.h"

namespace {

// The member `key` of `object`, null when missing (never throws).
nlohmann::json Field(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    return it == object.end() ? nlohmann::json() : *it;
}

// The items from `first` on against the JSON list `items`: same count, same
// page codes, same shape below. Iterative: trees may be deep.
bool SameTree(const CFlashMenuItem* first, const nlohmann::json& items) {
    struct Level {
        const CFlashMenuItem* item;
        const nlohmann::json* list;
        size_t index;
        std::string prefix;
    };
    std::vector<Level> stack{{first, &items, 0, ""}};
    while (!stack.empty()) {
        Level& top = stack.back();
        if (!top.list->is_array()) return false;
        if (!top.item) {
            if (top.index != top.list->size()) return false;
            stack.pop_back();
            continue;
        }
        if (top.index >= top.list->size()) return false;
        const nlohmann::json& entry = (*top.list)[top.index];
        const std::string code = top.prefix + std::to_string(top.index);
        if (!entry.is_object() || Field(entry, "pageCode") != code || !entry.contains("children") ||
            !Field(entry, "text").is_string())
            return false;
        const CFlashMenuItem* child = top.item->m_pFirstChild;
        top.item = top.item->m_pNext;
        ++top.index;
        stack.push_back({child, &entry["children"], 0, code + "_"});
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CXMLManager manager;
    CResult<std::unique_ptr<CMenuProperties>> loaded = LoadFuzzMenu(manager, data, size);
    if (!loaded) return 0;
    const CMenuProperties& props = **loaded;

    const nlohmann::json info = nlohmann::json::parse(FormatMenuInfoJson(props), nullptr, false);
    if (info.is_discarded() || !info.is_object()) __builtin_trap();
    if (Field(info, "type") != props.GetMenuType() || Field(info, "width") != props.m_nMovieWidth ||
        Field(info, "height") != props.m_nMovieHeight || !info.contains("items"))
        __builtin_trap();
    const CFlashMenuItem* root = props.GetRootItem();
    if (!SameTree(root ? root->m_pFirstChild : nullptr, info["items"])) __builtin_trap();

    const std::string text = FormatMenuInfoText(props);
    if (text.rfind("type: ", 0) != 0 || text.find("\nitems:\n") == std::string::npos) __builtin_trap();
    return 0;
}
