#pragma once
// The input layout of the menu fuzz targets: one mode byte, then the text of
// menu_data.xml and the text of open_menu_data.xml separated by the first NUL.
// Mode bit 0 set: the first text is the clear `menu` content and is stored in a
// proper scrambled container, so the type readers see it; clear: stored as is.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "menutypes/MenuFolder.h"
#include "menutypes/MenuProperties.h"
#include "xml/XMLManager.h"

// The menu the input describes, loaded into `manager`; an error when it does not
// load. `texts`, when given, receives the two file texts that were loaded.
inline CResult<std::unique_ptr<CMenuProperties>> LoadFuzzMenu(CXMLManager& manager, const uint8_t* data, size_t size,
                                                              std::pair<std::string, std::string>* texts = nullptr) {
    if (size < 1) return CError();
    const bool scramble = data[0] & 1;
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const size_t nul = rest.find('\0');
    std::string menuText(rest.substr(0, nul));
    std::string_view openText = nul == std::string_view::npos ? std::string_view() : rest.substr(nul + 1);
    if (scramble) {
        pugi::xml_document doc;
        if (!doc.load_string(menuText.c_str())) return CError();
        menuText = manager.ContainerText(doc.document_element());
    }
    if (texts) *texts = {menuText, std::string(openText)};
    return LoadMenuFromBytes(manager, menuText, openText);
}
