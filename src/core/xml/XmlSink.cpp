#include "xml/XmlSink.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "xml/XmlHelpers.h"

// ---- DOM ----------------------------------------------------------------------

void CXmlDomSink::OpenElement(const char* name, size_t) {
    pugi::xml_node parent = m_nodes.back();
    const bool canHold = parent.type() == pugi::node_element || parent.type() == pugi::node_document;
    m_nodes.push_back(canHold ? parent.append_child(name) : pugi::xml_node());
}

void CXmlDomSink::PutAttribute(const char* name, size_t, const std::string& value) {
    // The element is new, so the attribute is appended without looking it up.
    if (pugi::xml_node node = m_nodes.back(); node.type() == pugi::node_element)
        node.append_attribute(name).set_value(value.c_str());
}

void CXmlDomSink::Text(const std::string& text) { XmlSetText(m_nodes.back(), text); }

void CXmlDomSink::Close() {
    if (m_nodes.size() > 1) m_nodes.pop_back();
}

// ---- text ---------------------------------------------------------------------

namespace {

// What pugixml escapes when it prints: in attribute values every control
// character, '&', '<' and '"' ('>' stays); in text every control character but
// tab, line feed and carriage return, '&', '<' and '>'.
enum : unsigned char { kEscapeText = 1, kEscapeAttribute = 2 };

constexpr std::array<unsigned char, 256> MakeEscapeTable() {
    std::array<unsigned char, 256> t{};
    for (int c = 0; c < 32; ++c) t[c] = kEscapeAttribute | (c == '\t' || c == '\n' || c == '\r' ? 0 : kEscapeText);
    t['&'] = kEscapeText | kEscapeAttribute;
    t['<'] = kEscapeText | kEscapeAttribute;
    t['>'] = kEscapeText;
    t['"'] = kEscapeAttribute;
    return t;
}
constexpr std::array<unsigned char, 256> kEscape = MakeEscapeTable();

// Appends `s` (up to its first NUL, as pugixml stores it) with the escapes of `kind`.
void AppendEscaped(std::string& out, const char* s, unsigned char kind) {
    for (;;) {
        const char* run = s;
        while (*s && !(kEscape[static_cast<unsigned char>(*s)] & kind)) ++s;
        out.append(run, s - run);
        const unsigned char c = static_cast<unsigned char>(*s);
        if (!c) return;
        ++s;
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default:  // a control character, always two digits
            const char ref[] = {'&', '#', static_cast<char>('0' + c / 10), static_cast<char>('0' + c % 10), ';'};
            out.append(ref, sizeof ref);
        }
    }
}

// How many bytes at the start of `s` (of `n`) an attribute value takes as they
// are. Eight at a time while no byte in the word can need an escape: a byte
// below 0x20 (NUL included) or one of '"', '&', '<'. A word that might holds one
// is looked at byte by byte.
size_t PlainAttributeRun(const char* s, size_t n) {
    constexpr uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
    auto hasZero = [](uint64_t x) { return (x - kOnes) & ~x & kHighs; };
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, s + i, 8);
        const uint64_t below20 = (w - kOnes * 0x20) & ~w & kHighs;
        if (below20 | hasZero(w ^ (kOnes * '"')) | hasZero(w ^ (kOnes * '&')) | hasZero(w ^ (kOnes * '<'))) break;
    }
    while (i < n && !(kEscape[static_cast<unsigned char>(s[i])] & kEscapeAttribute)) ++i;
    return i;
}

}  // namespace

void CXmlTextSink::EndStartTag() {
    if (!m_bStartTagOpen) return;
    m_out += '>';
    m_bStartTagOpen = false;
}

void CXmlTextSink::BeginTag() {
    // The saved layout: a line break between every two adjacent tags.
    if (!m_out.empty() && m_out.back() == '>') m_out += '\n';
    m_out += '<';
}

void CXmlTextSink::OpenElement(const char* name, size_t length) {
    EndStartTag();
    BeginTag();
    m_out.append(name, length);
    m_open.emplace_back(name, length);
    m_bStartTagOpen = true;
}

void CXmlTextSink::PutAttribute(const char* name, size_t length, const std::string& value) {
    if (!m_bStartTagOpen) return;
    // Big menus write millions of attributes, nearly all without anything to
    // escape: those go in with one resize and two copies.
    const char* v = value.c_str();
    const size_t plain = PlainAttributeRun(v, value.size());
    const size_t at = m_out.size();
    m_out.resize(at + length + plain + 4);
    char* p = m_out.data() + at;
    *p++ = ' ';
    std::memcpy(p, name, length);
    p += length;
    *p++ = '=';
    *p++ = '"';
    std::memcpy(p, v, plain);
    p += plain;
    *p = '"';
    if (plain == value.size() || v[plain] == '\0') return;
    m_out.pop_back();
    AppendEscaped(m_out, v + plain, kEscapeAttribute);
    m_out += '"';
}

void CXmlTextSink::Text(const std::string& text) {
    if (text.empty() || m_open.empty()) return;
    // A text that starts with NUL still makes an (empty) text node: "<a></a>".
    EndStartTag();
    AppendEscaped(m_out, text.c_str(), kEscapeText);
}

void CXmlTextSink::Close() {
    if (m_open.empty()) return;
    if (m_bStartTagOpen) {
        m_out += "/>";
        m_bStartTagOpen = false;
    } else {
        BeginTag();
        m_out += '/';
        m_out.append(m_open.back());
        m_out += '>';
    }
    m_open.pop_back();
}
