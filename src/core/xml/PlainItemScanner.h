#pragma once
// Reads a tree of `item` elements straight from a document's text, without
// building a DOM for it: a big menu is almost all items, and a DOM that is
// read once and thrown away costs as much as the items themselves.
//
// Only the plain form that the program writes is taken: elements named `item`
// with attributes and white space between them, attribute values without
// control characters, `<` or entities other than the five named ones. On
// anything else Next() says NotPlain, and the caller reads the document the
// general way, so odd files still read exactly as the XML parser reads them.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct SScannedAttribute {
    std::string_view name;
    std::string_view value;  // entities replaced
    int known;               // its index among the names the scanner was given; -1: none of them
};

class CPlainItemScanner {
public:
    // `text` from an `<item` at `start`; levels below that element deeper than
    // `maxDepth` (the element itself is level 1) make the text not plain. The
    // byte after the text must be readable and NUL: the scanner stops on it
    // instead of checking bounds at every byte. `names` are the attribute names
    // the reader knows, in the order it writes them: each attribute says which
    // it is, and a name where the order expects it is taken without a scan.
    CPlainItemScanner(std::string_view text, size_t start, int maxDepth, std::span<const std::string_view> names = {});

    enum class EEvent {
        Open,      // an element starts: Attributes() and Depth() describe it
        Close,     // the innermost open element ends (also after a self-closing one)
        End,       // the first element has closed; End() is the offset after it
        NotPlain,  // the text is not of the plain form; nothing more comes
    };
    EEvent Next();

    const std::vector<SScannedAttribute>& Attributes() const { return m_attributes; }
    int Depth() const { return m_depth; }  // of the element just opened: 1 for the first
    size_t End() const { return m_pos; }

private:
    EEvent Fail();
    bool ReadAttributes(bool& selfClosing);
    bool ReadValue(const char*& p, const char* end, char quote, std::string_view& value);

    int KnownIndex(std::string_view name) const;

    std::string_view m_text;
    size_t m_pos;
    std::span<const std::string_view> m_names;
    int m_maxDepth;
    int m_depth = 0;
    bool m_started = false;
    bool m_pendingClose = false;  // a self-closing element still owes its Close
    bool m_failed = false;
    std::vector<SScannedAttribute> m_attributes;
    // Values with entities are decoded here; their views are set once the
    // element's attributes are all read (the text may move while it grows).
    std::string m_decoded;
    struct SDecodedSpan {
        size_t attribute, offset, size;
    };
    std::vector<SDecodedSpan> m_decodedSpans;
};
