#pragma once
// One menu of one type: its general settings, its item tree and the last XML
// text of both menu documents. Concrete classes: one per menu type.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "xml/PlainItemScanner.h"

class CFlashMenuItem;
class CXmlSink;

// Menu type codes as stored in the factory and shown in lists.
enum MenuTypeCode {
    kMenuTypeNone = 0,
    kMenuTypeHorClassic = 1,
    kMenuTypeSlideDown = 2,
    kMenuTypeMacHorSlider = 3,
    kMenuTypeAccordion = 4,
};

class CMenuProperties {
public:
    CMenuProperties();
    // Copies every setting, both modified flags and both XML texts; the item
    // tree is copied deeply (same dynamic item class as the source's root).
    // Panel row ids start again at -1.
    CMenuProperties(const CMenuProperties& other);
    CMenuProperties& operator=(const CMenuProperties&) = delete;
    virtual ~CMenuProperties();

    // --- virtual operations, in slot order -----------------------------------
    // `menu` is the `menu` element of menu_data.xml, `root` the document
    // element of open_menu_data.xml. An empty node counts as missing.
    virtual bool ReadGeneralSettings(pugi::xml_node menu) = 0;
    virtual bool WriteGeneralSettings(pugi::xml_node menu) = 0;
    virtual bool ReadMenuStructure(pugi::xml_node root) = 0;
    // WriteMenuStructureShell, then WriteStructureItems into the DOM.
    virtual bool WriteMenuStructure(pugi::xml_node root);
    // Reads one `item` element, its children and following siblings, under `parent`.
    virtual void ReadItem(pugi::xml_node element, CFlashMenuItem* parent) = 0;
    // Writes `item`, its children and following siblings under `parentElement`.
    virtual void WriteItem(const CFlashMenuItem* item, pugi::xml_node parentElement) = 0;
    virtual bool ReadBehaviourSettings(pugi::xml_node menu) = 0;
    virtual bool WriteBehaviourSettings(pugi::xml_node menu) = 0;
    virtual void CopyBehaviourFrom(const CMenuProperties& other) = 0;
    virtual std::string GetMovieFileName() const = 0;
    virtual std::string GetDataFileName() const = 0;
    virtual int GetMenuType() const;

    // WriteMenuStructure in two halves, so that a writer can put the item
    // elements down as text instead of building them in the DOM. The shell writes
    // everything but the items and removes the old ones; `structure` is the
    // element the items go into as its last children (empty when there is
    // none). WriteStructureItems then emits those `item` elements.
    virtual bool WriteMenuStructureShell(pugi::xml_node root, pugi::xml_node& structure) = 0;
    virtual void WriteStructureItems(CXmlSink& sink) const = 0;

    // Reads one `item` element that the plain scanner found, under `parent`,
    // as ReadMenuStructure reads it from the DOM, and returns it.
    // `names` are the item attribute names it knows, in writing order (the
    // scanner tells each attribute's index among them).
    struct PlainItemReader {
        CFlashMenuItem* (*read)(const std::vector<SScannedAttribute>&, CFlashMenuItem* parent) = nullptr;
        std::span<const std::string_view> names;
        explicit operator bool() const { return read != nullptr; }
    };
    // The reader of the types whose items the loader may read straight from the
    // text; null for the others.
    virtual PlainItemReader ReadsPlainItems() const { return {}; }

    // Deletes files of the menu folder's menu_data/ (folder ends with "/") that
    // neither XML text mentions.
    void RemoveUnusedMediaFilesIn(const std::string& menuFolder) const;
    // Whether the written menu files use the media file `name`: named in either text (a plain
    // substring test), or the web font ("x.woff2") of a font movie ("x.swf") that is.
    bool UsesMediaFile(const std::string& name) const;

    void SetGeneralModified(bool modified) { m_bGeneralModified = modified; }
    void SetStructureModified(bool modified) { m_bStructureModified = modified; }

    // Replaces the item tree (takes ownership; null clears it).
    void SetRootItem(CFlashMenuItem* root);
    CFlashMenuItem* GetRootItem() const { return m_pRootItem.get(); }

    // --- fields, in declaration order -----------------------------------------
    int m_nMovieWidth = 0;   // always read from the template
    int m_nMovieHeight = 0;
    std::string m_strWebmasterUrl;
    std::string m_strWebmasterText;
    bool m_bShowLkpLink = true;
    std::string m_strMainBgImage;
    std::string m_strPresetName;
    std::string m_strPresetComments;
    std::string m_strProgramVersion;
    int m_nMenuType = kMenuTypeNone;
    std::string m_strTemplateFolder;
    std::unique_ptr<CFlashMenuItem> m_pRootItem;
    bool m_bGeneralModified = false;
    bool m_bStructureModified = false;
    // The texts of the two documents, for the unused-media sweep: the `menu`
    // element as last read or written (by the general settings) and
    // open_menu_data.xml as last written by SaveMenu, which has it at hand. While
    // the second is empty (before a write, and after the working copy's sweep,
    // which drops it: it is as big as the file) no medium counts as unused.
    std::string m_strMenuDataXml;
    std::string m_strOpenMenuDataXml;

    // Levels below open_menu_data.xml's `menu_structure` element that the last
    // ReadMenuStructure walked node by node (all of them); -1 when it did not.
    // The loader's depth check then leaves that subtree out: a big menu is
    // mostly items, and walking them twice costs a good part of a load.
    int m_nWalkedStructureLevels = -1;

protected:
    // Readies menu_structure of types 1-3 for writing: removes the old root
    // wrapper (its first `item`) and the blank text left around it. Returns it.
    static pugi::xml_node PrepareWrappedStructure(pugi::xml_node root);
    // After an `item` element has been opened for `it` and its attributes written:
    // the item to write next in document order, with the elements that end on
    // the way closed (null at the end of the first level). `depth` counts the
    // open levels below the first.
    static const CFlashMenuItem* NextToWrite(const CFlashMenuItem* it, CXmlSink& sink, int& depth);
    // An `item` element for `first`, its following siblings and their subtrees,
    // in document order; `attributes(item)` puts each one's attributes.
    template <class Sink, class Attributes>
    static void WriteItemElements(const CFlashMenuItem* first, Sink& sink, Attributes&& attributes) {
        int depth = 0;
        for (const CFlashMenuItem* it = first; it; it = NextToWrite(it, sink, depth)) {
            sink.Open("item");
            attributes(it);
        }
    }
    // ReadItem and WriteItem for the types whose items `enter` reads (as in
    // ReadWrappedItems) and `write` writes; both walk without recursion.
    static void ReadItemsWith(pugi::xml_node element, CFlashMenuItem* parent,
                              CFlashMenuItem* (*enter)(pugi::xml_node, CFlashMenuItem*));
    static void WriteItemsWith(const CFlashMenuItem* item, pugi::xml_node parentElement,
                               void (*write)(const CFlashMenuItem*, CXmlSink&));
    // Deep copy of an item subtree keeping the dynamic class of `item`.
    static CFlashMenuItem* CloneItemTree(const CFlashMenuItem* item);
    // Makes a fresh root item holding the items under the first `item` element
    // (the wrapper) of `structure`. Every node of `structure` is walked on the
    // way, and m_nWalkedStructureLevels tells the loader how deep it went.
    // `enter(element, parent)` reads one `item` element found under a read
    // item and returns it (null for any other node, or when `parent` is null).
    void ReadWrappedItems(pugi::xml_node structure, CFlashMenuItem* (*enter)(pugi::xml_node, CFlashMenuItem*));
};

// The only program version this program reads and writes.
bool IsSupportedProgramVersion(const std::string& version);
