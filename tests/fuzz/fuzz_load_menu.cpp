// libFuzzer target: a menu made from arbitrary bytes is loaded and, when that
// works, written again and loaded from what was written; all in memory, so runs
// are fast and inputs can be large (input layout in FuzzMenuInput.h). The load
// must also agree with reading both documents parsed whole, which the loader
// skips for items it reads straight from the text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "menutypes/MenuProperties.h"
#include "menutypes/MenuPropertiesFactory.h"
#include "menutypes/MenuFolder.h"
#include "xml/XMLManager.h"
#include "xml/XmlError.h"

#include "FuzzMenuInput.h"

namespace {

// What SaveMenu writes into open_menu_data.xml, without the files.
std::string WrittenOpenText(CXMLManager& manager, CMenuProperties& props) {
    props.WriteGeneralSettings(manager.m_pMenuRoot);
    props.WriteBehaviourSettings(manager.m_pMenuRoot);
    props.WriteMenuStructure(manager.m_pOpenRoot);
    return manager.ClearDocumentText(manager.m_pOpenDoc);
}

// The same menu from both documents parsed whole and read through the DOM;
// false when that does not load.
bool WrittenThroughDom(const std::pair<std::string, std::string>& texts, std::string& written) {
    CXMLManager dom;
    CResult<pugi::xml_node> root = dom.LoadDocumentBytes(dom.m_pMenuDoc, texts.first);
    if (root) root = dom.UnscrambleMenuRoot(*root);
    if (!root) return false;
    dom.m_pMenuRoot = *root;
    root = dom.LoadDocumentBytes(dom.m_pOpenDoc, texts.second);
    if (!root) return false;
    dom.m_pOpenRoot = *root;
    CResult<std::unique_ptr<CMenuProperties>> props = CreateMenuProperties(dom.m_pMenuRoot, dom.m_pOpenRoot);
    if (!props) return false;
    written = WrittenOpenText(dom, **props);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CXMLManager manager;
    std::pair<std::string, std::string> texts;
    CResult<std::unique_ptr<CMenuProperties>> loaded = LoadFuzzMenu(manager, data, size, &texts);
    std::string domWritten;
    const bool domLoads = size >= 1 && WrittenThroughDom(texts, domWritten);
    if (!loaded) {
        if (domLoads) __builtin_trap();
        return 0;
    }
    std::unique_ptr<CMenuProperties> props = loaded.Take();
    const std::string clear = WrittenOpenText(manager, *props);
    if (!domLoads || clear != domWritten) __builtin_trap();
    const std::string container = manager.ContainerText(manager.m_pMenuRoot);
    // What was written must open again.
    CXMLManager reader;
    if (!LoadMenuFromBytes(reader, container, clear)) __builtin_trap();
    std::unique_ptr<CMenuProperties> copy(CMenuPropertiesFactory::CreateCopy(*props));
    return 0;
}
