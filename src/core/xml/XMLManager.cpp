#include "xml/XMLManager.h"

#include <cerrno>
#include <cstdio>
#include <cctype>
#include <cstring>

#include "ScrambleKey.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "xml/Scramble.h"
#include "xml/XmlHelpers.h"

namespace {

constexpr const char kClearDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
constexpr const char kContainerHead[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>                  <main> <![CDATA[";
constexpr const char kContainerTail[] = "]]> </main>";

struct CStringWriter : pugi::xml_writer {
    std::string text;
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

pugi::xml_node LastElementChild(pugi::xml_node parent) {
    for (pugi::xml_node n = parent.last_child(); n; n = n.previous_sibling())
        if (n.type() == pugi::node_element) return n;
    return {};
}

void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
    if (s.find(from) == std::string::npos) return;
    std::string out;
    out.reserve(s.size() + s.size() / 8);
    size_t pos = 0;
    for (size_t hit; (hit = s.find(from, pos)) != std::string::npos; pos = hit + from.size()) {
        out.append(s, pos, hit - pos);
        out.append(to);
    }
    out.append(s, pos, std::string::npos);
    s.swap(out);
}

bool WriteFileBytes(const std::string& path, const std::string& bytes, bool durable) {
    // An interrupted save must leave the previous file, not a cut one.
    return durable ? WriteFileAtomically(path, bytes) : WriteFileReplacing(path, bytes);
}

// The writer emits the encoding that the document's declaration names; menu
// files say UTF-8, which is also the choice when there is no declaration.
pugi::xml_encoding DeclaredEncoding(const pugi::xml_document& doc) {
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_declaration) continue;
        std::string enc = n.attribute("encoding").value();
        for (char& c : enc) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (enc == "UTF-16") return pugi::encoding_utf16_le;
        if (enc == "ISO-8859-1" || enc == "LATIN1") return pugi::encoding_latin1;
        break;
    }
    return pugi::encoding_utf8;
}

}  // namespace

CXMLManager::CXMLManager() : m_strKey(kScrambleKey) {}

CXMLManager::CXMLManager(std::string key) : m_strKey(std::move(key)) {}

CXMLManager::~CXMLManager() = default;

CResult<pugi::xml_node> CXMLManager::LoadDocument(pugi::xml_document& doc, const std::string& path,
                                                  const char* errorText, bool checkDepth) {
    // Only a regular file is read: a FIFO or device in its place would block or never end.
    // The parser takes the read buffer over, so big files are not copied once more.
    char* data = nullptr;
    size_t size = 0;
    if (!ReadRegularFileBuffer(path, pugi::get_memory_allocation_function(), pugi::get_memory_deallocation_function(),
                               data, size))
        return CError(errorText);
    return LoadDocumentBuffer(doc, data, size, errorText, checkDepth);
}

CResult<pugi::xml_node> CXMLManager::LoadDocumentBuffer(pugi::xml_document& doc, char* data, size_t size,
                                                        const char* errorText, bool checkDepth) {
    if (!doc.load_buffer_inplace_own(data, size, XmlLoadFlags())) return CError(errorText);
    if (&doc == &m_pOpenDoc) m_nOpenTextSize = size;
    if (checkDepth)
        if (CStatus depth = XmlCheckDepth(doc); !depth) return depth.Error();
    return LastElementChild(doc);
}

CResult<pugi::xml_node> CXMLManager::LoadDocumentBytes(pugi::xml_document& doc, std::string_view bytes,
                                                       const char* errorText, bool checkDepth) {
    pugi::xml_parse_result result = doc.load_buffer(bytes.data(), bytes.size(), XmlLoadFlags());
    if (!result) return CError(errorText);
    if (checkDepth)
        if (CStatus depth = XmlCheckDepth(doc); !depth) return depth.Error();
    return LastElementChild(doc);
}

bool CXMLManager::ContainerClearText(pugi::xml_node containerRoot, std::string& clear) const {
    if (containerRoot.type() != pugi::node_element || std::strcmp(containerRoot.name(), "main") != 0) return false;
    // The scrambled text may be split over several CDATA sections (a "]]>" in
    // it cannot stand inside one), so all of them are joined.
    std::string scrambled;
    bool haveCdata = false;
    for (pugi::xml_node n = containerRoot.first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_cdata) continue;
        scrambled += n.value();
        haveCdata = true;
    }
    if (!haveCdata) scrambled = XmlGetText(containerRoot);
    clear = UnscrambleText(scrambled, m_strKey);
    return true;
}

CResult<pugi::xml_node> CXMLManager::UnscrambleMenuRoot(pugi::xml_node containerRoot) {
    std::string clear;
    if (!ContainerClearText(containerRoot, clear)) return pugi::xml_node();
    m_menuClearDoc.reset();
    if (!m_menuClearDoc.load_buffer(clear.data(), clear.size(), XmlPreserveFlags(), pugi::encoding_utf8))
        return CError(kXmlErrLoadFile);
    if (CStatus depth = XmlCheckDepth(m_menuClearDoc); !depth) return depth.Error();
    return LastElementChild(m_menuClearDoc);
}

namespace {

// Puts a line break between every two adjacent tags while pugixml prints, so
// the laid-out text comes in one pass instead of a print and a copy.
struct CLineLayoutWriter : pugi::xml_writer {
    explicit CLineLayoutWriter(std::string& out) : text(out) {}
    std::string& text;
    char last = 0;
    void write(const void* data, size_t size) override {
        const char* p = static_cast<const char*>(data);
        const char* end = p + size;
        if (p != end && last == '>' && *p == '<') text += '\n';
        for (const char* run = p; p != end; ++p) {
            if (*p == '>' && p + 1 != end && p[1] == '<') {
                text.append(run, p + 1 - run);
                text += '\n';
                run = p + 1;
            }
            if (p + 1 == end) text.append(run, end - run);
        }
        if (size) last = static_cast<const char*>(data)[size - 1];
    }
};

bool IsBlank(const char* s) {
    for (; *s; ++s)
        if (*s != ' ' && *s != '\t' && *s != '\n' && *s != '\r') return false;
    return true;
}

// True when a reader of the laid-out text would see other nodes than `doc`
// holds: a line break landed inside raw content, or blank text that a reader
// drops. Only then does the document have to take the text back.
bool LayoutChangesContent(const pugi::xml_document& doc) {
    for (pugi::xml_node n = doc.first_child(); n;) {
        const char* value = n.value();
        switch (n.type()) {
        case pugi::node_pcdata:
            if (IsBlank(value)) return true;
            break;
        case pugi::node_cdata:
            if (std::strstr(value, "]]>")) return true;  // printed split over two sections
            [[fallthrough]];
        case pugi::node_comment:
        case pugi::node_pi:
        case pugi::node_doctype:
            if (std::strstr(value, "><")) return true;
            break;
        default: break;
        }
        if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (n && !n.next_sibling()) n = n.parent();
        if (n) n = n.next_sibling();
    }
    return false;
}

}  // namespace

std::string CXMLManager::ClearDocumentText(const pugi::xml_document& doc) const {
    std::string text;
    ClearDocumentTextInto(doc, text);
    return text;
}

void CXMLManager::ClearDocumentTextInto(const pugi::xml_document& doc, std::string& text, size_t expectedSize) const {
    text.clear();
    if (expectedSize) text.reserve(expectedSize + expectedSize / 16 + 4096);
    CLineLayoutWriter writer(text);
    doc.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
}

CStatus CXMLManager::SaveClearDocument(pugi::xml_document& doc, const std::string& path) {
    // Big menus give texts of many megabytes: the buffer of the previous text is
    // written over instead of new memory being taken (and faulted in) each time.
    std::string text;
    if (&doc == &m_pOpenDoc) text.swap(m_strOpenText);
    ClearDocumentTextInto(doc, text, &doc == &m_pOpenDoc ? m_nOpenTextSize : 0);
    // The document must hold what a reader of the file will see: the line
    // breaks between tags are layout, not content, except in the rare cases
    // found by LayoutChangesContent.
    if (LayoutChangesContent(doc)) {
        if (!doc.load_buffer(text.data(), text.size(), XmlLoadFlags(), pugi::encoding_utf8))
            return CError(kXmlErrLoadFile);
        if (&doc == &m_pOpenDoc) m_pOpenRoot = LastElementChild(doc);
    }
    // The text is written as built (a document keeps no white space outside its
    // root, which would lose the line break after the declaration).
    std::string encoded;
    const bool written = WriteFileBytes(path, EncodeClearText(doc, text, encoded), m_bDurable);
    if (&doc == &m_pOpenDoc) {
        m_nOpenTextSize = text.size();
        m_strOpenText = std::move(text);
    }
    if (!written) return CError(kXmlErrSave);
    return CStatus::Ok();
}

const std::string& CXMLManager::EncodeClearText(const pugi::xml_document& doc, const std::string& text,
                                                std::string& encoded) const {
    switch (DeclaredEncoding(doc)) {
    case pugi::encoding_utf16_le:
        encoded = "\xff\xfe" + Utf8ToUtf16LeBytes(text);
        return encoded;
    case pugi::encoding_latin1:
        encoded.clear();
        for (char16_t ch : Utf8ToUtf16(text)) encoded += ch <= 0xFF ? static_cast<char>(ch) : '?';
        return encoded;
    default: return text;
    }
}

std::string CXMLManager::ContainerText(pugi::xml_node node) const {
    std::string scrambled = ScrambleText(kClearDeclaration + XmlNodeText(node), m_strKey);
    // Characters 33..126 scramble into 33..126, so "]]>" can come out; it is
    // split over two CDATA sections, which the reader joins again.
    ReplaceAll(scrambled, "]]>", "]]]]><![CDATA[>");
    std::string text;
    text.reserve(sizeof kContainerHead + scrambled.size() + sizeof kContainerTail);
    text += kContainerHead;
    text += scrambled;
    text += kContainerTail;
    return text;
}

CStatus CXMLManager::SaveScrambledDocument(pugi::xml_node node, const std::string& path) {
    std::string text = ContainerText(node);
    // The container is checked by parsing it, then its text is written as it
    // stands: the file holds exactly that layout (the declaration with its
    // blanks and the CDATA between single blanks), UTF-8 without a byte-order
    // mark, independent of how a writer would reformat it.
    pugi::xml_document container;
    if (!container.load_buffer(text.data(), text.size(), XmlLoadFlags(), pugi::encoding_utf8))
        return CError(kXmlErrLoadContainer);
    if (!WriteFileBytes(path, text, m_bDurable)) return CError(kXmlErrSave);
    return CStatus::Ok();
}

CStatus CXMLManager::LoadFolderDocuments(const std::string& folder) {
    m_pMenuRoot = {};
    m_pOpenRoot = {};
    CResult<pugi::xml_node> container = LoadDocument(m_pMenuDoc, folder + "menu_data.xml");
    if (!container) return container.Status();
    CResult<pugi::xml_node> menu = UnscrambleMenuRoot(*container);
    if (!menu) return menu.Status();
    m_pMenuRoot = *menu;
    CResult<pugi::xml_node> open = LoadDocument(m_pOpenDoc, folder + "open_menu_data.xml");
    if (!open) return open.Status();
    m_pOpenRoot = *open;
    return CStatus::Ok();
}

CStatus CXMLManager::SaveFolderDocuments(const std::string& folder) {
    if (!m_pMenuRoot || !m_pOpenRoot) return CError(kXmlErrLoadFile);
    CStatus saved = SaveClearDocument(m_pOpenDoc, folder + "open_menu_data.xml");
    return saved ? SaveScrambledDocument(m_pMenuRoot, folder + "menu_data.xml") : saved;
}
