#pragma once
// Holds the documents of one menu folder for one load or save: menu_data.xml
// (the scrambled container), its unscrambled `menu` element and
// open_menu_data.xml. A short-lived object: make one per load or save.
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "platform/Error.h"
#include "xml/XmlError.h"

class CXMLManager {
public:
    CXMLManager();                          // the program's scramble key
    explicit CXMLManager(std::string key);  // another key (tests)
    virtual ~CXMLManager();
    CXMLManager(const CXMLManager&) = delete;
    CXMLManager& operator=(const CXMLManager&) = delete;

    // ---- storage operations; a failure's message is the user-facing text ----

    // Loads the file into `doc` (replacing its content) and returns its root
    // element; fails with `errorText` when the file does not load, and with
    // kXmlErrTooDeep when it nests too deeply. Without `checkDepth` the caller
    // checks the depth (XmlCheckDepth) before the document is used.
    CResult<pugi::xml_node> LoadDocument(pugi::xml_document& doc, const std::string& path,
                                         const char* errorText = kXmlErrLoadFile, bool checkDepth = true);
    // The same for a file's bytes read into `data`, a buffer from pugixml's
    // allocator that the document takes over (also when it fails).
    CResult<pugi::xml_node> LoadDocumentBuffer(pugi::xml_document& doc, char* data, size_t size,
                                               const char* errorText = kXmlErrLoadFile, bool checkDepth = true);
    // The same for the bytes of a file already in memory.
    CResult<pugi::xml_node> LoadDocumentBytes(pugi::xml_document& doc, std::string_view bytes,
                                              const char* errorText = kXmlErrLoadFile, bool checkDepth = true);
    // The clear `menu` element hidden in a container whose root is `main`; it
    // lives in a document owned by this manager (replaced by the next call).
    // Empty when the root is not `main`; fails with " Can not load XML-file"
    // when the clear text does not parse.
    CResult<pugi::xml_node> UnscrambleMenuRoot(pugi::xml_node containerRoot);
    // Writes the document with a line break between every two adjacent tags.
    // When the layout would change what a reader sees, the document is rebuilt
    // from that text (nodes taken from it before may no longer be valid);
    // m_pOpenRoot is updated when `doc` is m_pOpenDoc.
    CStatus SaveClearDocument(pugi::xml_document& doc, const std::string& path);
    // Writes the node (with the XML declaration in front) as a scrambled container file.
    CStatus SaveScrambledDocument(pugi::xml_node node, const std::string& path);

    // The clear text hidden in a container whose root is `main` (false otherwise).
    bool ContainerClearText(pugi::xml_node containerRoot, std::string& clear) const;
    // Text forms of the two files, as the save operations write them.
    std::string ClearDocumentText(const pugi::xml_document& doc) const;
    // The same into `text`, whose buffer is reused; `expectedSize` only saves the
    // text from growing step by step.
    void ClearDocumentTextInto(const pugi::xml_document& doc, std::string& text, size_t expectedSize = 0) const;
    std::string ContainerText(pugi::xml_node node) const;
    // The bytes of a clear document's file: `text` (UTF-8) in the encoding that
    // the document's declaration names; either `text` itself or `encoded`.
    const std::string& EncodeClearText(const pugi::xml_document& doc, const std::string& text,
                                       std::string& encoded) const;

    // Loads folder + "menu_data.xml" and folder + "open_menu_data.xml" into the
    // fields below (`folder` ends with a separator). m_pMenuRoot stays empty when
    // menu_data.xml is not a container.
    CStatus LoadFolderDocuments(const std::string& folder);
    // Writes m_pOpenDoc (clear) and m_pMenuRoot (scrambled) into `folder`;
    // fails with " Can not load XML-file" when nothing is loaded.
    CStatus SaveFolderDocuments(const std::string& folder);

    // The menu-level operations (a folder to a properties object and back)
    // are in menutypes/MenuFolder.h.

    pugi::xml_document m_pMenuDoc;   // menu_data.xml as loaded: the container
    pugi::xml_document m_pOpenDoc;   // open_menu_data.xml
    pugi::xml_node m_pMenuRoot;      // the clear `menu` element (in m_menuClearDoc)
    pugi::xml_node m_pOpenRoot;      // root element of m_pOpenDoc
    // The UTF-8 text of m_pOpenDoc as last saved: menus keep it to tell which
    // media they use, so the save hands over the text it wrote instead of a print.
    // A save writes the new text into this string's buffer.
    std::string m_strOpenText;
    // Bytes of open_menu_data.xml as last loaded or saved: the size to expect next time.
    size_t m_nOpenTextSize = 0;
    std::string m_strKey;            // scramble key
    // Saves flush the files to disk; scratch copies written again and again need not.
    bool m_bDurable = true;

private:
    pugi::xml_document m_menuClearDoc;  // owns m_pMenuRoot
};
