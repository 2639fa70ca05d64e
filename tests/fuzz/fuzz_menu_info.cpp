// libFuzzer target: the `info` summary of a menu loaded from arbitrary bytes.
// The JSON form must parse and describe the loaded menu: its type, movie size
// and item tree with each item's page code. Input layout as for fuzz_load_menu:
// one mode byte, then the text of menu_data.xml and the text of
// open_menu_data.xml separated by the first NUL; mode bit 0 set: the first text
// is the clear `menu` content and is stored in a proper scrambled container.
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

#include "SilentPrompt.h"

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
    static CSilentPrompt prompt;
    SetPrompt(&prompt);
    if (size < 1) return 0;
    const bool scramble = data[0] & 1;
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const size_t nul = rest.find('\0');
    std::string menuText(rest.substr(0, nul));
    std::string_view openText = nul == std::string_view::npos ? std::string_view() : rest.substr(nul + 1);

    CXMLManager manager;
    if (scramble) {
        pugi::xml_document doc;
        if (!doc.load_string(menuText.c_str())) return 0;
        menuText = manager.ContainerText(doc.document_element());
    }
    CResult<std::unique_ptr<CMenuProperties>> loaded = LoadMenuFromBytes(manager, menuText, openText);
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
