// libFuzzer target: a menu made from arbitrary bytes is loaded and, when that
// works, written again and loaded from what was written; all in memory, so runs
// are fast and inputs can be large (input layout in FuzzMenuInput.h).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "menutypes/MenuProperties.h"
#include "menutypes/MenuPropertiesFactory.h"
#include "menutypes/MenuFolder.h"
#include "xml/XMLManager.h"

#include "FuzzMenuInput.h"
#include "SilentPrompt.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CSilentPrompt prompt;
    SetPrompt(&prompt);
    CXMLManager manager;
    CResult<std::unique_ptr<CMenuProperties>> loaded = LoadFuzzMenu(manager, data, size);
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
