/*
 * Base of every menu type: it keeps the general fields, owns the item tree and holds the last text
 * of both menu documents. Reading builds a fresh root and walks menu_structure once, mapping the
 * wrapper `item` to that root and every other node to the type's `enter` step. Writing runs the
 * type's shell, then streams the items through a DOM sink, with NextToWrite replacing recursion.
 * The media sweep checks menu_data/ against the stored texts.
 */
#include "menutypes/MenuProperties.h"

#include <filesystem>
#include <set>
#include <system_error>

#include "menu/FlashMenuItem.h"
#include "menu/FlashMenuItemType0.h"
#include "settings/ProgramSettings.h"
#include "xml/XmlHelpers.h"
#include "xml/XmlSink.h"

CMenuProperties::CMenuProperties() = default;

// m_nWalkedStructureLevels is left out, so a copy reports -1, as if it had read no structure; the
// item tree is cloned rather than shared, because each object deletes its own tree.
CMenuProperties::CMenuProperties(const CMenuProperties& other)
    : m_nMovieWidth(other.m_nMovieWidth),
      m_nMovieHeight(other.m_nMovieHeight),
      m_strWebmasterUrl(other.m_strWebmasterUrl),
      m_strWebmasterText(other.m_strWebmasterText),
      m_bShowLkpLink(other.m_bShowLkpLink),
      m_strMainBgImage(other.m_strMainBgImage),
      m_strPresetName(other.m_strPresetName),
      m_strPresetComments(other.m_strPresetComments),
      m_strProgramVersion(other.m_strProgramVersion),
      m_nMenuType(other.m_nMenuType),
      m_strTemplateFolder(other.m_strTemplateFolder),
      m_pRootItem(CloneItemTree(other.m_pRootItem.get())),
      m_bGeneralModified(other.m_bGeneralModified),
      m_bStructureModified(other.m_bStructureModified),
      m_strMenuDataXml(other.m_strMenuDataXml),
      m_strOpenMenuDataXml(other.m_strOpenMenuDataXml) {}

CMenuProperties::~CMenuProperties() = default;

int CMenuProperties::GetMenuType() const { return m_nMenuType; }

void CMenuProperties::SetRootItem(CFlashMenuItem* root) { m_pRootItem.reset(root); }

void CMenuProperties::ReadWrappedItems(pugi::xml_node structure,
                                       CFlashMenuItem* (*enter)(pugi::xml_node, CFlashMenuItem*)) {
    // The root is installed before the walk, so it is owned even while it fills; the walk starts
    // with a null parent, so only items inside the wrapper are read.
    auto* rootItem = new CFlashMenuItemType0();
    SetRootItem(rootItem);
    const pugi::xml_node wrapper = XmlFindChild(structure, "item");
    m_nWalkedStructureLevels = XmlWalkFrom(structure.first_child(), static_cast<CFlashMenuItem*>(nullptr),
                                           [&](pugi::xml_node node, CFlashMenuItem* parent) {
                                               return node == wrapper ? rootItem : enter(node, parent);
                                           });
}

bool CMenuProperties::WriteMenuStructure(pugi::xml_node root) {
    pugi::xml_node structure;
    // The result is the shell's alone; when there is no menu_structure element, `structure` stays
    // empty and the items are skipped.
    const bool written = WriteMenuStructureShell(root, structure);
    if (structure) {
        CXmlDomSink sink(structure);
        WriteStructureItems(sink);
    }
    return written;
}

pugi::xml_node CMenuProperties::PrepareWrappedStructure(pugi::xml_node root) {
    pugi::xml_node structure = XmlFindChild(root, "menu_structure");
    if (!structure) return {};
    if (pugi::xml_node oldWrapper = XmlFindChild(structure, "item")) structure.remove_child(oldWrapper);
    // Line breaks left from an earlier save would pile up around the new
    // wrapper on every further save of the same document.
    XmlRemoveBlankText(structure);
    return structure;
}

// Example: A has child B and next sibling C, and B has neither. After A: depth becomes 1 and B
// follows, with A left open. After B: B closes; B has no next, so the walk climbs to A, depth
// becomes 0 and A closes; then C follows.
const CFlashMenuItem* CMenuProperties::NextToWrite(const CFlashMenuItem* it, CXmlSink& sink, int& depth) {
    if (it->m_pFirstChild) {
        ++depth;
        return it->m_pFirstChild;
    }
    sink.Close();
    while (!it->m_pNext) {
        // At depth 0 `it` is a first-level item whose own element is already closed; the enclosing
        // element belongs to the caller, so the walk stops here.
        if (depth == 0) return nullptr;
        it = it->m_pParent;
        --depth;
        sink.Close();
    }
    return it->m_pNext;
}

CFlashMenuItem* CMenuProperties::CloneItemTree(const CFlashMenuItem* item) {
    return item ? item->Clone() : nullptr;
}


void CMenuProperties::RemoveUnusedMediaFilesIn(const std::string& menuFolder) const {
    namespace fs = std::filesystem;
    if (m_strOpenMenuDataXml.empty()) return;  // not written yet: which media are used is unknown
    const std::string mediaFolder = menuFolder + "menu_data/";
    std::set<std::string> names;
    std::error_code ec;
    // Names are gathered first and removed afterwards, so nothing is deleted while the directory
    // is iterated; a missing folder gathers nothing.
    for (fs::directory_iterator it(mediaFolder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeEc;
        if (it->is_directory(typeEc)) continue;
        names.insert(it->path().filename().string());
    }
    for (const std::string& name : names) {
        if (UsesMediaFile(name)) continue;
        std::error_code removeEc;
        fs::remove(mediaFolder + name, removeEc);  // a file that cannot go simply stays
    }
}

bool CMenuProperties::UsesMediaFile(const std::string& name) const {
    // A plain substring test: "a.png" stays while "banana.png" is referred to.
    auto named = [this](const std::string& n) {
        return m_strMenuDataXml.find(n) != std::string::npos || m_strOpenMenuDataXml.find(n) != std::string::npos;
    };
    if (named(name)) return true;
    // A font movie's web font goes with the movie: the page runtime draws with it.
    const std::string webFont = ".woff2";
    // Example: "title.woff2" stays when "title.swf" is named; the length test requires a stem, so
    // a bare ".woff2" is never kept this way.
    return name.size() > webFont.size() && name.compare(name.size() - webFont.size(), webFont.size(), webFont) == 0 &&
           named(name.substr(0, name.size() - webFont.size()) + ".swf");
}

// Exact, case-sensitive match; every other text is refused.
bool IsSupportedProgramVersion(const std::string& version) { return version == "pro v 2.0"; }

void CMenuProperties::ReadItemsWith(pugi::xml_node element, CFlashMenuItem* parent,
                                    CFlashMenuItem* (*enter)(pugi::xml_node, CFlashMenuItem*)) {
    // A null parent reads nothing, as `enter` would return null anyway.
    if (parent) XmlWalkFrom(element, parent, enter);
}

void CMenuProperties::WriteItemsWith(const CFlashMenuItem* item, pugi::xml_node parentElement,
                                     void (*write)(const CFlashMenuItem*, CXmlSink&)) {
    // `write` gets the first item and emits it, its siblings and their subtrees into this element.
    CXmlDomSink sink(parentElement);
    write(item, sink);
}
