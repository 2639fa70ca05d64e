// libFuzzer target: a menu made from arbitrary bytes is loaded and, when that
// works, written again and loaded from what was written; all in memory, so runs
// are fast and inputs can be large. Input layout: one mode byte, then the text of
// menu_data.xml and the text of open_menu_data.xml separated by the first NUL.
// Mode bit 0 set: the first text is the clear `menu` content and is stored in a
// proper scrambled container, so the type readers see it; clear: stored as is.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "menutypes/MenuProperties.h"
#include "menutypes/MenuPropertiesFactory.h"
#include "menutypes/MenuFolder.h"
#include "xml/XMLManager.h"

#include "SilentPrompt.h"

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
    std::unique_ptr<CMenuProperties> props = loaded.Take();
    // What SaveMenu writes, without the files.
    props->WriteGeneralSettings(manager.m_pMenuRoot);
    props->WriteBehaviourSettings(manager.m_pMenuRoot);
    props->WriteMenuStructure(manager.m_pOpenRoot);
    const std::string clear = manager.ClearDocumentText(manager.m_pOpenDoc);
    const std::string container = manager.ContainerText(manager.m_pMenuRoot);
    // What was written must open again.
    CXMLManager reader;
    if (!LoadMenuFromBytes(reader, container, clear)) __builtin_trap();
    std::unique_ptr<CMenuProperties> copy(CMenuPropertiesFactory::CreateCopy(*props));
    return 0;
}
