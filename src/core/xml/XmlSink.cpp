#include "xml/XmlSink.h"

#include <array>
#include <cstring>

#include "xml/XmlHelpers.h"

// ---- DOM ----------------------------------------------------------------------

void CXmlDomSink::Open(const char* name) { m_nodes.push_back(XmlCreateChild(m_nodes.back(), name)); }

void CXmlDomSink::Attribute(const char* name, const std::string& value) {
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

void CXmlTextSink::Open(const char* name) {
    EndStartTag();
    BeginTag();
    m_out += name;
    m_open.push_back(name);
    m_bStartTagOpen = true;
}

void CXmlTextSink::Attribute(const char* name, const std::string& value) {
    if (!m_bStartTagOpen) return;
    // Big menus write millions of attributes, nearly all without anything to
    // escape: those go in with one resize and two copies.
    const size_t nameLength = std::strlen(name);
    const char* v = value.c_str();
    const char* end = v;
    while (*end && !(kEscape[static_cast<unsigned char>(*end)] & kEscapeAttribute)) ++end;
    const size_t plain = end - v;
    const size_t at = m_out.size();
    m_out.resize(at + nameLength + plain + 4);
    char* p = m_out.data() + at;
    *p++ = ' ';
    std::memcpy(p, name, nameLength);
    p += nameLength;
    *p++ = '=';
    *p++ = '"';
    std::memcpy(p, v, plain);
    p += plain;
    *p = '"';
    if (!*end) return;
    m_out.pop_back();
    AppendEscaped(m_out, end, kEscapeAttribute);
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
        m_out += m_open.back();
        m_out += '>';
    }
    m_open.pop_back();
}
