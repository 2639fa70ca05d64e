/*
 * Gives DOM lookups, text access and attribute value encodings over pugixml nodes. Lookups match
 * elements by their tag and other nodes by DOM-style names such as "#text" or "#comment".
 * XmlParseString and XmlCheckDepth share the load flags and the depth limit; a document that is
 * too deep is reset. Each value type has a matching pair, such as XmlIntToText and XmlTextToInt.
 * The XmlRead* and XmlWrite* shortcuts join those pairs to one named attribute.
 */
#include "xml/XmlHelpers.h"

#include <algorithm>
#include <string_view>

#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>

#include "xml/XmlError.h"

namespace {

// Collects everything pugixml prints into one string, for XmlNodeText.
struct CStringWriter : pugi::xml_writer {
    std::string text;
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

// Also counts vertical tab and form feed as blank, which XmlRemoveBlankText does not.
inline bool IsBlank(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\v' || ch == '\f';
}

// Lowers ASCII letters only and does not depend on the locale, so name comparisons give the same
// result everywhere.
inline char LowerAscii(char ch) { return (ch >= 'A' && ch <= 'Z') ? char(ch - 'A' + 'a') : ch; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

// Elements are compared by strcmp on the raw name, which builds no string; other node types go
// through XmlGetNodeName so that names such as "#text" can be looked up.
bool NameIs(pugi::xml_node node, const std::string& name) {
    if (node.type() == pugi::node_element) return std::strcmp(node.name(), name.c_str()) == 0;
    return XmlGetNodeName(node) == name;
}

// Trailing comments or processing instructions after the root are skipped; a document without an
// element gives a null node.
pugi::xml_node LastElementChild(pugi::xml_node parent) {
    for (pugi::xml_node n = parent.last_child(); n; n = n.previous_sibling())
        if (n.type() == pugi::node_element) return n;
    return {};
}

}  // namespace

// ---- DOM access -----------------------------------------------------------

std::string XmlGetNodeName(pugi::xml_node node) {
    // A doctype's name is the first word of its value: a value of "html SYSTEM ..." gives "html".
    switch (node.type()) {
    case pugi::node_null: return "";
    case pugi::node_document: return "#document";
    case pugi::node_comment: return "#comment";
    case pugi::node_pcdata: return "#text";
    case pugi::node_cdata: return "#cdata-section";
    case pugi::node_declaration: return "xml";
    case pugi::node_doctype: {
        std::string_view v = node.value();
        size_t end = 0;
        while (end < v.size() && !IsBlank(v[end]) && v[end] != '[') ++end;
        return std::string(v.substr(0, end));
    }
    default: return node.name();
    }
}

// Returns the first matching child, or a null node when none matches.
pugi::xml_node XmlFindChild(pugi::xml_node parent, const std::string& name) {
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling())
        if (NameIs(child, name)) return child;
    return {};
}

pugi::xml_node XmlFindNextSibling(pugi::xml_node node, const std::string& name) {
    if (!node) return {};
    for (pugi::xml_node sib = node.next_sibling(); sib; sib = sib.next_sibling())
        if (NameIs(sib, name)) return sib;
    return {};
}

// The result may be a text node or a processing instruction, not only an element.
pugi::xml_node XmlFirstNonComment(pugi::xml_node parent) {
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling())
        if (child.type() != pugi::node_comment) return child;
    return {};
}

// Gives "" for non-elements and for a missing attribute alike, so callers cannot tell an empty
// attribute from an absent one.
std::string XmlGetAttribute(pugi::xml_node node, const std::string& name) {
    if (node.type() != pugi::node_element) return "";
    return node.attribute(name.c_str()).value();
}

// An existing attribute keeps its place; a new one is appended last. Non-elements are left
// untouched.
void XmlSetAttribute(pugi::xml_node node, const std::string& name, const std::string& value) {
    if (node.type() != pugi::node_element) return;
    pugi::xml_attribute attr = node.attribute(name.c_str());
    if (!attr) attr = node.append_attribute(name.c_str());
    attr.set_value(value.c_str());
}

// Only elements and documents can take a child; an empty name also gives a null node.
pugi::xml_node XmlCreateChild(pugi::xml_node parent, const std::string& name) {
    if (parent.type() != pugi::node_element && parent.type() != pugi::node_document) return {};
    if (name.empty()) return {};
    return parent.append_child(name.c_str());
}

// Looks only at the first child, so in "<a><!--c-->x</a>" the comment hides the text and the
// result is "".
std::string XmlGetText(pugi::xml_node node) {
    pugi::xml_node first = node.first_child();
    if (first.type() == pugi::node_pcdata || first.type() == pugi::node_cdata) return first.value();
    return "";
}

// An element loses all its children, including sub-elements. Empty text leaves the element empty
// rather than holding an empty text node.
void XmlSetText(pugi::xml_node node, const std::string& text) {
    switch (node.type()) {
    case pugi::node_element:
        node.remove_children();
        if (!text.empty()) node.append_child(pugi::node_pcdata).set_value(text.c_str());
        break;
    case pugi::node_pcdata:
    case pugi::node_cdata:
    case pugi::node_comment:
        node.set_value(text.c_str());
        break;
    default: break;
    }
}

// Declaration, comments, processing instructions and doctype are kept as nodes, so a later save
// writes them back.
unsigned XmlLoadFlags() {
    return pugi::parse_default | pugi::parse_declaration | pugi::parse_comments | pugi::parse_pi |
           pugi::parse_doctype;
}

// Keeps whitespace-only text nodes, which the default flags drop.
unsigned XmlPreserveFlags() { return XmlLoadFlags() | pugi::parse_ws_pcdata; }

namespace {

// Depth of the deepest node; the nodes below `skip` count as `skipLevels` levels
// below it and are not visited.
int DepthSkipping(const pugi::xml_document& doc, pugi::xml_node skip, int skipLevels) {
    // Walks the tree with a loop instead of recursion, so a very deep document cannot overflow the
    // stack. The document's first child is at depth 1: for <a><b/></a>, a is 1, b is 2, and the
    // result is 2.
    pugi::xml_node n = doc.first_child();
    int depth = n ? 1 : 0, deepest = depth;
    while (n) {
        pugi::xml_node child = n.first_child();
        // The `skip` node is treated as a leaf whose subtree adds `skipLevels`; it only counts
        // when it actually has children.
        if (child && n == skip) {
            deepest = std::max(deepest, depth + skipLevels);
            child = pugi::xml_node();
        }
        if (child) {
            n = child;
            deepest = std::max(deepest, ++depth);
            continue;
        }
        pugi::xml_node next = n.next_sibling();
        // Climbs until an ancestor has a next sibling; reaching the document node means the walk
        // is complete.
        while (!next) {
            n = n.parent();
            --depth;
            if (!n || n == doc) return deepest;
            next = n.next_sibling();
        }
        n = next;
    }
    return deepest;
}

}  // namespace

CStatus XmlCheckDepth(pugi::xml_document& doc) { return XmlCheckDepth(doc, pugi::xml_node(), 0); }

CStatus XmlCheckDepth(pugi::xml_document& doc, pugi::xml_node walked, int walkedLevels) {
    // On failure the partly used document is emptied, so no caller can go on using the too-deep
    // tree.
    if (DepthSkipping(doc, walked, walkedLevels) <= kXmlMaxDepth) return CStatus::Ok();
    // Resetting frees the document's memory pages whole, without walking the tree.
    doc.reset();
    return CError(kXmlErrTooDeep);
}

// The document is reset before anything else, so empty text gives an empty document and a null
// node, not an error.
CResult<pugi::xml_node> XmlParseString(pugi::xml_document& doc, const std::string& text) {
    doc.reset();
    if (text.empty()) return pugi::xml_node();
    pugi::xml_parse_result result =
        doc.load_buffer(text.data(), text.size(), XmlPreserveFlags(), pugi::encoding_utf8);
    if (!result) return CError(kXmlErrLoadFile);
    if (CStatus depth = XmlCheckDepth(doc); !depth) return depth.Error();
    return LastElementChild(doc);
}

void XmlRemoveBlankText(pugi::xml_node parent) {
    for (pugi::xml_node child = parent.first_child(); child;) {
        // The next sibling is taken before any removal, because the removed node can no longer
        // lead to it.
        pugi::xml_node next = child.next_sibling();
        if (child.type() == pugi::node_pcdata &&
            std::string_view(child.value()).find_first_not_of(" \t\r\n") == std::string_view::npos)
            parent.remove_child(child);
        child = next;
    }
}

std::string XmlNodeText(pugi::xml_node node) {
    if (!node) return "";
    CStringWriter writer;
    // Raw format, with no indentation or declaration, so the text is exactly the node's markup in
    // UTF-8; a null node gives "".
    node.print(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return std::move(writer.text);
}

// ---- value encodings --------------------------------------------------------

std::string XmlBoolToText(bool value) { return value ? "1" : "0"; }

// Recognized words are case-blind: "Yes" gives true. Any other text returns false and leaves
// `value` as it was.
bool XmlTextToBool(std::string_view text, bool& value) {
    if (text.size() == 1 && (text[0] == '1' || text[0] == '0')) return value = text[0] == '1', true;  // as written
    for (const char* t : {"1", "true", "yes", "enable"})
        if (EqualsNoCase(text, t)) return value = true, true;
    for (const char* f : {"0", "false", "no", "disable"})
        if (EqualsNoCase(text, f)) return value = false, true;
    return false;
}

std::string XmlIntToText(int32_t value) { return std::to_string(value); }

// Lenient: leading blanks and one sign are skipped and reading stops at the first non-digit, so
// "12abc" gives 12. "abc" or blanks alone give 0 and still return true; only empty text fails.
bool XmlTextToInt(std::string_view text, int32_t& value) {
    if (text.empty()) return false;
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int64_t n = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        n = n * 10 + (text[i] - '0');
        // The cap is one above INT32_MAX so that "-2147483648" can still give INT32_MIN;
        // "99999999999" ends at 2147483647. The cap also keeps the int64 from overflowing.
        if (n > int64_t(INT32_MAX) + 1) n = int64_t(INT32_MAX) + 1;  // saturate, keep going
    }
    if (negative) n = -n;
    if (n > INT32_MAX) n = INT32_MAX;
    value = static_cast<int32_t>(n);
    return true;
}

std::string XmlColorToText(uint32_t clr) {
    static const char kHex[] = "0123456789ABCDEF";
    // The low byte is written first: clr 0x00408020 gives "0x208040".
    const unsigned bytes[3] = {clr & 0xFF, (clr >> 8) & 0xFF, (clr >> 16) & 0xFF};  // R, G, B
    std::string s = "0x";
    for (unsigned b : bytes) {
        s += kHex[b >> 4];
        s += kHex[b & 0xF];
    }
    return s;
}

// An optional 0x prefix is skipped and reading stops at the first non-hex character: "0x1G" gives
// 1. More than eight digits shift the oldest out of the 32 bits.
uint32_t XmlParseHex(std::string_view text) {
    size_t i = 0;
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) i = 2;
    uint32_t v = 0;
    for (; i < text.size(); ++i) {
        char ch = text[i];
        unsigned digit;
        if (ch >= '0' && ch <= '9') digit = ch - '0';
        else if (ch >= 'A' && ch <= 'F') digit = ch - 'A' + 10;
        else if (ch >= 'a' && ch <= 'f') digit = ch - 'a' + 10;
        else break;
        v = (v << 4) | digit;
    }
    return v;
}

bool XmlTextToColor(std::string_view text, uint32_t& clr) {
    if (text.empty()) return false;
    uint32_t rgb = XmlParseHex(text);
    // Swaps the first and third bytes back, so "0x208040" gives 0x408020, the inverse of
    // XmlColorToText. Any non-empty text succeeds, and unreadable text gives 0.
    clr = ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
    return true;
}

std::string XmlRealToText(double value) {
    char buf[64];
    // Six significant digits in the shorter of fixed or exponent form: 0.1 gives "0.1" and
    // 1234567.0 gives "1.23457e+06".
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 6);
    return std::string(buf, res.ptr);
}

// Always returns true. Unreadable text gives 0 and trailing characters are ignored: "1.5px" gives
// 1.5. The sign is read here because from_chars does not accept a leading '+'.
bool XmlTextToReal(std::string_view text, double& value) {
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    double d = 0.0;
    const char* first = text.data() + i;
    const char* last = text.data() + text.size();
    // A second sign is not a number; from_chars would take a '-' there.
    if (first < last && *first != '-' && *first != '+') {
        auto res = std::from_chars(first, last, d, std::chars_format::general);
        if (res.ec == std::errc::result_out_of_range) d = HUGE_VAL;  // like strtod
        else if (res.ec != std::errc()) d = 0.0;
    }
    value = negative ? -d : d;
    return true;
}

// Stored as a fraction: 29 gives "0.29".
std::string XmlSaturationToText(int32_t percent) { return XmlRealToText(percent / 100.0); }

// Truncates after the tolerance, so "0.295" gives 29. NaN gives 0, and infinities clamp to
// INT32_MAX or INT32_MIN.
bool XmlTextToSaturation(std::string_view text, int32_t& percent) {
    double d = 0.0;
    XmlTextToReal(text, d);
    double p = d * 100.0;
    // Written values are percent/100, whose product with 100 can land a hair
    // below the whole number (0.29 * 100 = 28.999999999999996); a tolerance far
    // below the written precision keeps such values whole.
    p += p >= 0 ? 1e-7 : -1e-7;
    if (std::isnan(p)) p = 0.0;
    if (p >= 2147483647.0) percent = INT32_MAX;
    else if (p <= -2147483648.0) percent = INT32_MIN;
    else percent = static_cast<int32_t>(p);  // truncates toward zero
    return true;
}

// ---- attribute shortcuts ----------------------------------------------------

namespace {
// The view points into pugixml's own storage and holds only until that attribute is changed.
inline std::string_view AttrView(pugi::xml_node node, const std::string& name) {
    if (node.type() != pugi::node_element) return {};
    return node.attribute(name.c_str()).value();
}
}  // namespace

// Always succeeds; a missing attribute reads as "".
bool XmlReadString(pugi::xml_node node, const std::string& name, std::string& value) {
    value = AttrView(node, name);
    return true;
}
// With the attribute missing, the bool, int and color reads fail and leave their value unchanged.
// The real and saturation reads succeed with 0.
bool XmlReadBool(pugi::xml_node node, const std::string& name, bool& value) {
    return XmlTextToBool(AttrView(node, name), value);
}
bool XmlReadInt(pugi::xml_node node, const std::string& name, int32_t& value) {
    return XmlTextToInt(AttrView(node, name), value);
}
bool XmlReadColor(pugi::xml_node node, const std::string& name, uint32_t& clr) {
    return XmlTextToColor(AttrView(node, name), clr);
}
bool XmlReadReal(pugi::xml_node node, const std::string& name, double& value) {
    return XmlTextToReal(AttrView(node, name), value);
}
bool XmlReadSaturation(pugi::xml_node node, const std::string& name, int32_t& percent) {
    return XmlTextToSaturation(AttrView(node, name), percent);
}

// Writers go through XmlSetAttribute, so a non-element node is silently ignored.
void XmlWriteString(pugi::xml_node node, const std::string& name, const std::string& value) {
    XmlSetAttribute(node, name, value);
}
void XmlWriteBool(pugi::xml_node node, const std::string& name, bool value) {
    XmlSetAttribute(node, name, XmlBoolToText(value));
}
void XmlWriteInt(pugi::xml_node node, const std::string& name, int32_t value) {
    XmlSetAttribute(node, name, XmlIntToText(value));
}
void XmlWriteColor(pugi::xml_node node, const std::string& name, uint32_t clr) {
    XmlSetAttribute(node, name, XmlColorToText(clr));
}
void XmlWriteReal(pugi::xml_node node, const std::string& name, double value) {
    XmlSetAttribute(node, name, XmlRealToText(value));
}
void XmlWriteSaturation(pugi::xml_node node, const std::string& name, int32_t percent) {
    XmlSetAttribute(node, name, XmlSaturationToText(percent));
}
