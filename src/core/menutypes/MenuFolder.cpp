#include "menutypes/MenuFolder.h"

#include <cstring>
#include <string_view>
#include <vector>

#include <sys/stat.h>

#include "lang/Lang.h"
#include "menu/FlashMenuItemType0.h"
#include "menutypes/MenuProperties.h"
#include "menutypes/MenuPropertiesFactory.h"
#include "platform/Files.h"
#include "xml/PlainItemScanner.h"
#include "xml/XMLManager.h"
#include "xml/XmlHelpers.h"

namespace {

constexpr std::string_view kStructureTag = "<menu_structure>";

// The reader of plain items for the menu type that `menuRoot` names.
CMenuProperties::PlainItemReader PlainItemReaderFor(pugi::xml_node menuRoot) {
    const std::unique_ptr<CMenuProperties> props(CMenuPropertiesFactory::CreateByName(XmlGetAttribute(menuRoot, "type")));
    return props ? props->ReadsPlainItems() : CMenuProperties::PlainItemReader();
}

// Reads the items of the wrapper element at `wrapper` under a fresh root;
// `end` is then the offset after the wrapper. Null when the text is not plain.
std::unique_ptr<CFlashMenuItem> ScanWrappedItems(std::string_view text, size_t wrapper,
                                                 CMenuProperties::PlainItemReader read, size_t& end) {
    // The wrapper sits two levels down: below the document element and menu_structure.
    CPlainItemScanner scanner(text, wrapper, kXmlMaxDepth - 2, read.names);
    auto root = std::make_unique<CFlashMenuItemType0>();
    std::vector<CFlashMenuItem*> open;
    for (;;) {
        switch (scanner.Next()) {
        case CPlainItemScanner::EEvent::Open:
            open.push_back(open.empty() ? root.get() : read.read(scanner.Attributes(), open.back()));
            break;
        case CPlainItemScanner::EEvent::Close:
            open.pop_back();
            break;
        case CPlainItemScanner::EEvent::End:
            end = scanner.End();
            return root;
        case CPlainItemScanner::EEvent::NotPlain:
            return nullptr;
        }
    }
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The clear menu hidden in `container` becomes the manager's menu root; a
// silent failure when it holds none (clear text is not accepted).
CStatus TakeMenuRoot(CXMLManager& manager, pugi::xml_node container) {
    CResult<pugi::xml_node> menu = manager.UnscrambleMenuRoot(container);
    if (!menu) return menu.Status();
    manager.m_pMenuRoot = *menu;
    return manager.m_pMenuRoot ? CStatus::Ok() : CStatus(CError());
}

// Parses open_menu_data.xml from `data` (a buffer from pugixml's allocator,
// which the document takes over whatever happens) with its items read by the
// plain scanner and cut out of the text first, so no DOM is built for them.
// False when that does not apply exactly: the text is not of the plain form,
// or the cut element is not the wrapper that the DOM reader would take (the
// found tag stood in a comment, say); the caller then parses the file whole.
bool LoadOpenDocumentPlain(CXMLManager& manager, char* data, size_t size, CMenuProperties::PlainItemReader read,
                           std::unique_ptr<CFlashMenuItem>& items) {
    pugi::xml_document& doc = manager.m_pOpenDoc;
    std::string_view text(data, size);
    const size_t structureAt = text.find(kStructureTag);
    size_t wrapper = structureAt == std::string_view::npos ? size : structureAt + kStructureTag.size();
    while (wrapper < size && IsBlank(text[wrapper])) ++wrapper;
    size_t end = 0;
    std::unique_ptr<CFlashMenuItem> root =
        wrapper < size ? ScanWrappedItems(text, wrapper, read, end) : nullptr;
    if (!root) {
        pugi::get_memory_deallocation_function()(data);
        return false;
    }
    // The blanks before the wrapper go with it: the parser drops blank text, but
    // left in front of text after the wrapper they would join it.
    const size_t cut = structureAt + kStructureTag.size();
    std::memmove(data + cut, data + end, size - end);
    const pugi::xml_parse_result parsed = doc.load_buffer_inplace_own(data, size - (end - cut), XmlLoadFlags());
    if (!parsed || parsed.encoding != pugi::encoding_utf8) return false;
    pugi::xml_node rootElement;
    for (pugi::xml_node n = doc.last_child(); n && !rootElement; n = n.previous_sibling())
        if (n.type() == pugi::node_element) rootElement = n;
    // The structure the DOM reader takes is the one found in the text, and the
    // cut element was its first `item`.
    const pugi::xml_node structure = XmlFindChild(rootElement, "menu_structure");
    if (!structure || structure.offset_debug() != static_cast<ptrdiff_t>(structureAt + 1) ||
        XmlFindChild(structure, "item"))
        return false;
    manager.m_pOpenRoot = rootElement;
    manager.m_nOpenTextSize = size;
    items = std::move(root);
    return true;
}

// open_menu_data.xml is loaded without its depth check: the item reader walks
// the structure anyway, so the check afterwards walks only the rest. Nothing
// else touches the document before the check, whatever the reading gave.
// Plain items read before stand in for the wrapper the DOM no longer holds;
// `adopted` says whether the menu took them (it reads no items when an element
// it needs before them is missing).
CResult<std::unique_ptr<CMenuProperties>> ReadMenuAndCheckDepth(CXMLManager& manager,
                                                                std::unique_ptr<CFlashMenuItem> plain = {},
                                                                bool* adopted = nullptr) {
    CResult<std::unique_ptr<CMenuProperties>> props = CreateMenuProperties(manager.m_pMenuRoot, manager.m_pOpenRoot);
    const int walked = props ? (*props)->m_nWalkedStructureLevels : -1;
    const pugi::xml_node structure = walked >= 0 ? XmlFindChild(manager.m_pOpenRoot, "menu_structure") : pugi::xml_node();
    if (CStatus depth = XmlCheckDepth(manager.m_pOpenDoc, structure, walked); !depth) return depth.Error();
    if (props && walked >= 0 && plain) {
        (*props)->SetRootItem(plain.release());
        if (adopted) *adopted = true;
    }
    return props;
}

// Loads open_menu_data.xml from `data` (a buffer from pugixml's allocator,
// taken over), its items straight from the text where the menu type and the
// text allow. Else `parse(data)` parses the whole text from the buffer, or
// `reload()` when the buffer was spent on the quick way.
template <class Parse, class Reload>
CResult<std::unique_ptr<CMenuProperties>> LoadOpenAndRead(CXMLManager& manager, char* data, size_t size,
                                                          Parse&& parse, Reload&& reload) {
    std::unique_ptr<CFlashMenuItem> plain;  // the wrapper read straight from the text, holding the items
    const CMenuProperties::PlainItemReader read = PlainItemReaderFor(manager.m_pMenuRoot);
    if (read && LoadOpenDocumentPlain(manager, data, size, read, plain)) {
        bool adopted = false;
        CResult<std::unique_ptr<CMenuProperties>> props = ReadMenuAndCheckDepth(manager, std::move(plain), &adopted);
        if (adopted) return props;
        // Items the menu did not read stay in the document, and so in the file
        // written from it: the document is read whole.
    }
    CResult<pugi::xml_node> openRoot = read ? reload() : parse(data);
    if (!openRoot) return openRoot.Error();
    manager.m_pOpenRoot = *openRoot;
    if (!manager.m_pOpenRoot) {
        if (CStatus depth = XmlCheckDepth(manager.m_pOpenDoc); !depth) return depth.Error();
        return CError();
    }
    return ReadMenuAndCheckDepth(manager);
}

}  // namespace

CResult<std::unique_ptr<CMenuProperties>> LoadMenu(CXMLManager& manager, const std::string& folder,
                                                   bool bReadDescription) {
    const std::string menuPath = folder + "menu_data.xml";
    // Not a menu folder: no message. Only looked at, never opened here: a FIFO in
    // its place would block; the reader below refuses it with a message.
    struct stat st;
    if (::stat(menuPath.c_str(), &st) != 0) return CError();
    CResult<pugi::xml_node> container = manager.LoadDocument(manager.m_pMenuDoc, menuPath);
    if (!container) return container.Error();
    if (CStatus found = TakeMenuRoot(manager, *container); !found) return found.Error();
    const std::string openPath = folder + "open_menu_data.xml";
    char* data = nullptr;
    size_t size = 0;
    if (!ReadRegularFileBuffer(openPath, pugi::get_memory_allocation_function(),
                               pugi::get_memory_deallocation_function(), data, size))
        return CError(kXmlErrLoadFile);
    CResult<std::unique_ptr<CMenuProperties>> props = LoadOpenAndRead(
        manager, data, size,
        [&](char* buffer) {
            return manager.LoadDocumentBuffer(manager.m_pOpenDoc, buffer, size, kXmlErrLoadFile, false);
        },
        [&] { return manager.LoadDocument(manager.m_pOpenDoc, openPath, kXmlErrLoadFile, false); });
    if (!props) return props;
    (*props)->m_strTemplateFolder = folder;

    if (bReadDescription) {
        pugi::xml_document description;
        CResult<pugi::xml_node> root = manager.LoadDocument(description, folder + "description.xml", kXmlErrLoadDescription);
        if (!root) return root.Error();
        (*props)->m_strPresetName = XmlGetAttribute(*root, "name");
        (*props)->m_strPresetComments = XmlGetAttribute(*root, "comments");
    }
    return props;
}

CResult<std::unique_ptr<CMenuProperties>> LoadMenuFromBytes(CXMLManager& manager, std::string_view menuBytes,
                                                            std::string_view openBytes) {
    CResult<pugi::xml_node> container = manager.LoadDocumentBytes(manager.m_pMenuDoc, menuBytes);
    if (!container) return container.Error();
    if (CStatus found = TakeMenuRoot(manager, *container); !found) return found.Error();
    auto* data = static_cast<char*>(pugi::get_memory_allocation_function()(openBytes.size() + 1));
    if (!data) return CError(kXmlErrLoadFile);
    if (!openBytes.empty()) std::memcpy(data, openBytes.data(), openBytes.size());
    data[openBytes.size()] = '\0';  // the scanner stops on it
    // Parsed whole, the bytes go to the parser as they stand, as before: it
    // treats a text in its own buffer slightly differently at the very end.
    const auto parseBytes = [&] {
        return manager.LoadDocumentBytes(manager.m_pOpenDoc, openBytes, kXmlErrLoadFile, false);
    };
    return LoadOpenAndRead(
        manager, data, openBytes.size(),
        [&](char* buffer) {
            pugi::get_memory_deallocation_function()(buffer);
            return parseBytes();
        },
        parseBytes);
}

CResult<std::unique_ptr<CMenuProperties>> CreateMenuProperties(pugi::xml_node menuRoot, pugi::xml_node openRoot) {
    if (!menuRoot || !openRoot || XmlGetNodeName(menuRoot) != "menu") return CError();
    const std::string type = XmlGetAttribute(menuRoot, "type");
    const std::string version = XmlGetAttribute(menuRoot, "program_version");
    const std::string openType = XmlGetAttribute(openRoot, "type");

    if (type != openType) return CError(GetPhrase(273) + type + "\n" + openType);
    if (!IsSupportedProgramVersion(version)) return CError(GetPhrase(429) + version);
    std::unique_ptr<CMenuProperties> props(CMenuPropertiesFactory::CreateByName(type));
    if (!props) return CError(GetPhrase(8) + type + "\"");
    props->ReadGeneralSettings(menuRoot);
    props->ReadBehaviourSettings(menuRoot);
    props->ReadMenuStructure(openRoot);
    return props;
}

CStatus SaveMenu(CXMLManager& manager, const std::string& folder, CMenuProperties* props) {
    if (!props || !manager.m_pMenuRoot || !manager.m_pOpenRoot || XmlGetNodeName(manager.m_pMenuRoot) != "menu")
        return CError();
    props->WriteGeneralSettings(manager.m_pMenuRoot);
    props->WriteBehaviourSettings(manager.m_pMenuRoot);
    props->WriteMenuStructure(manager.m_pOpenRoot);

    // Both files are attempted; a file that could not be written makes the
    // whole save fail, so callers never take a failed save for a good one.
    CError failures;
    // The menu's previous text lends its buffer to the new one; a save that fails
    // before the text exists leaves it empty, and then no medium counts as unused.
    manager.m_strOpenText = std::move(props->m_strOpenMenuDataXml);
    if (CStatus saved = manager.SaveClearDocument(manager.m_pOpenDoc, folder + "open_menu_data.xml"); !saved)
        failures.Append(CError(saved.Error().Text(), "XML Error!"));
    props->m_strOpenMenuDataXml = std::move(manager.m_strOpenText);
    // Writing may rebuild the document, so the old root node may be gone.
    manager.m_pOpenRoot = pugi::xml_node();
    for (pugi::xml_node n = manager.m_pOpenDoc.last_child(); n && !manager.m_pOpenRoot; n = n.previous_sibling())
        if (n.type() == pugi::node_element) manager.m_pOpenRoot = n;
    if (CStatus saved = manager.SaveScrambledDocument(manager.m_pMenuRoot, folder + "menu_data.xml"); !saved)
        failures.Append(CError(saved.Error().Text(), "XML Error!"));
    if (!failures.Silent()) return failures;
    return CStatus::Ok();
}

std::unique_ptr<CMenuProperties> LoadMenuOrNull(CXMLManager& manager, const std::string& folder, bool bReadDescription) {
    CResult<std::unique_ptr<CMenuProperties>> r = LoadMenu(manager, folder, bReadDescription);
    return r ? r.Take() : nullptr;
}
