#include "xml/PlainItemScanner.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Character classes, one table lookup each: the scanner runs over every byte
// of a big menu, and this is what lets it keep up with the XML parser.
enum : unsigned char { kSpace = 1, kNameStart = 2, kNameChar = 4, kValueStop = 8 };

struct SCharClasses {
    unsigned char of[256] = {};
    constexpr SCharClasses() {
        for (unsigned char c : {' ', '\t', '\n', '\r'}) of[c] |= kSpace;
        for (int c = 'a'; c <= 'z'; ++c) of[c] |= kNameStart | kNameChar;
        for (int c = 'A'; c <= 'Z'; ++c) of[c] |= kNameStart | kNameChar;
        of[static_cast<unsigned char>('_')] |= kNameStart | kNameChar;
        for (int c = '0'; c <= '9'; ++c) of[c] |= kNameChar;
        for (unsigned char c : {'-', '.', ':'}) of[c] |= kNameChar;
        // What ends the quick run of a value: either quote, the start of an
        // entity, and what the parser would change or refuse (it turns tabs and
        // line breaks into spaces, and a NUL ends its text).
        for (unsigned char c : {'"', '\'', '&', '<', '\t', '\n', '\r', '\0'}) of[c] |= kValueStop;
    }
};
constexpr SCharClasses kClasses;

inline bool Is(char c, unsigned char cls) { return kClasses.of[static_cast<unsigned char>(c)] & cls; }

// The text ends in a NUL (see the constructor), which no class holds but the
// value stops: the loops need no bounds check.
inline const char* SkipSpace(const char* p) {
    while (Is(*p, kSpace)) ++p;
    return p;
}

inline bool StartsWith(const char* p, const char* end, std::string_view s) {
    return static_cast<size_t>(end - p) >= s.size() && std::memcmp(p, s.data(), s.size()) == 0;
}

// Skips the bytes of a value up to the first that ends its quick run (see
// kValueStop). Sixteen at a time where the text allows: values are short, and
// a byte-by-byte loop pays a mispredicted exit on each. The wide test also
// stops on the control characters that the table lets through; the byte loop
// then goes on from there.
inline const char* SkipValueRun(const char* p, const char* end) {
#if defined(__SSE2__)
    const __m128i controls = _mm_set1_epi8(0x1F), dq = _mm_set1_epi8('"'), sq = _mm_set1_epi8('\''),
                  amp = _mm_set1_epi8('&'), lt = _mm_set1_epi8('<');
    while (end - p >= 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i stop = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(_mm_min_epu8(x, controls), x), _mm_cmpeq_epi8(x, dq)),
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(x, sq), _mm_cmpeq_epi8(x, amp)), _mm_cmpeq_epi8(x, lt)));
        const int mask = _mm_movemask_epi8(stop);
        if (mask) {
            p += __builtin_ctz(static_cast<unsigned>(mask));
            // A control character the byte loop lets through goes on in it.
            if (!Is(*p, kValueStop)) break;
            return p;
        }
        p += 16;
    }
#endif
    while (!Is(*p, kValueStop)) ++p;
    return p;
}

// Skips the name characters at `p` (kNameChar), sixteen at a time where the
// text allows, for the same reason as values.
inline const char* SkipNameChars(const char* p, const char* end) {
#if defined(__SSE2__)
    while (end - p >= 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        // Unsigned "in range" tests: after the subtraction, at most the width.
        const __m128i letter = _mm_sub_epi8(_mm_or_si128(x, _mm_set1_epi8(0x20)), _mm_set1_epi8('a'));
        const __m128i digit = _mm_sub_epi8(x, _mm_set1_epi8('0'));
        const __m128i name = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(_mm_min_epu8(letter, _mm_set1_epi8(25)), letter),
                         _mm_cmpeq_epi8(_mm_min_epu8(digit, _mm_set1_epi8(9)), digit)),
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8('_')), _mm_cmpeq_epi8(x, _mm_set1_epi8('-'))),
                         _mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8('.')), _mm_cmpeq_epi8(x, _mm_set1_epi8(':')))));
        const unsigned other = ~static_cast<unsigned>(_mm_movemask_epi8(name)) & 0xFFFFu;
        if (other) return p + __builtin_ctz(other);
        p += 16;
    }
#endif
    while (Is(*p, kNameChar)) ++p;
    return p;
}

// The five named entities at `p` (just after `&`); anything else is not plain.
bool DecodeEntity(const char*& p, const char* end, std::string& out) {
    static constexpr struct {
        std::string_view name;
        char ch;
    } kEntities[] = {{"amp;", '&'}, {"lt;", '<'}, {"gt;", '>'}, {"quot;", '"'}, {"apos;", '\''}};
    for (const auto& e : kEntities) {
        if (StartsWith(p, end, e.name)) {
            out += e.ch;
            p += e.name.size();
            return true;
        }
    }
    return false;
}

constexpr std::string_view kItem = "item";

inline uint64_t Word(const char* p) {
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// Equal bytes, eight at a time (the last eight overlapping): attribute names
// run to about thirty bytes, and a call to memcmp costs more than that.
bool SameBytes(std::string_view a, std::string_view b) {
    const size_t n = a.size();
    if (n != b.size()) return false;
    if (n < 8) {
        for (size_t i = 0; i < n; ++i)
            if (a[i] != b[i]) return false;
        return true;
    }
    for (size_t i = 0; i + 8 < n; i += 8)
        if (Word(a.data() + i) != Word(b.data() + i)) return false;
    return Word(a.data() + n - 8) == Word(b.data() + n - 8);
}

}  // namespace

CPlainItemScanner::CPlainItemScanner(std::string_view text, size_t start, int maxDepth,
                                     std::span<const std::string_view> names)
    : m_text(text), m_pos(start), m_names(names), m_maxDepth(maxDepth) {}

int CPlainItemScanner::KnownIndex(std::string_view name) const {
    for (size_t i = 0; i < m_names.size(); ++i)
        if (SameBytes(name, m_names[i])) return static_cast<int>(i);
    return -1;
}

CPlainItemScanner::EEvent CPlainItemScanner::Fail() {
    m_failed = true;
    return EEvent::NotPlain;
}

// `p` is just after the opening quote; on success it is just after the closing one.
bool CPlainItemScanner::ReadValue(const char*& p, const char* end, char quote, std::string_view& value) {
    const char* const begin = p;
    p = SkipValueRun(p, end);
    if (*p == quote) {
        value = std::string_view(begin, p - begin);
        ++p;
        return true;
    }
    // The other quote or an entity: the value is put together in the buffer.
    const size_t offset = m_decoded.size();
    m_decoded.append(begin, p - begin);
    while (p < end) {
        const char c = *p++;
        if (c == quote) {
            m_decodedSpans.push_back({m_attributes.size(), offset, m_decoded.size() - offset});
            return true;
        }
        if (c == '&') {
            if (!DecodeEntity(p, end, m_decoded)) return false;
        } else if (c == '"' || c == '\'') {
            m_decoded += c;
        } else {
            return false;
        }
        const char* const run = p;
        p = SkipValueRun(p, end);
        m_decoded.append(run, p - run);
    }
    return false;
}

bool CPlainItemScanner::ReadAttributes(bool& selfClosing) {
    m_attributes.clear();
    m_decoded.clear();
    m_decodedSpans.clear();
    const char* const end = m_text.data() + m_text.size();
    const char* p = m_text.data() + m_pos;
    size_t expectedIndex = 0;
    for (;;) {
        const char* const before = p;
        p = SkipSpace(p);
        const char c = *p;
        if (c == '>' || c == '/') {
            if (c == '/' && p[1] != '>') return false;
            selfClosing = c == '/';
            p += selfClosing ? 2 : 1;
            break;
        }
        // Attributes are parted by white space.
        if (p == before || !Is(c, kNameStart)) return false;
        const char* const name = p;
        int known = -1;
        // The name that the writing order expects next, if it stands here whole.
        const std::string_view expected = m_names.empty() ? std::string_view() : m_names[expectedIndex];
        if (!expected.empty() && static_cast<size_t>(end - p) > expected.size() &&
            SameBytes(std::string_view(p, expected.size()), expected) && !Is(p[expected.size()], kNameChar)) {
            known = static_cast<int>(expectedIndex);
            p += expected.size();
        } else {
            p = SkipNameChars(p, end);
            known = KnownIndex(std::string_view(name, p - name));
        }
        if (known >= 0) expectedIndex = known + 1 == static_cast<int>(m_names.size()) ? 0 : known + 1;
        const std::string_view nameView(name, p - name);
        p = SkipSpace(p);
        if (*p != '=') return false;
        p = SkipSpace(p + 1);
        if (*p != '"' && *p != '\'') return false;
        const char quote = *p++;
        std::string_view value;
        if (!ReadValue(p, end, quote, value)) return false;
        m_attributes.push_back({nameView, value, known});
    }
    m_pos = p - m_text.data();
    for (const SDecodedSpan& s : m_decodedSpans)
        m_attributes[s.attribute].value = std::string_view(m_decoded).substr(s.offset, s.size);
    return true;
}

CPlainItemScanner::EEvent CPlainItemScanner::Next() {
    if (m_failed) return EEvent::NotPlain;
    if (m_pendingClose) {
        m_pendingClose = false;
        --m_depth;
        return EEvent::Close;
    }
    if (m_started && m_depth == 0) return EEvent::End;
    const char* const end = m_text.data() + m_text.size();
    const char* p = m_text.data() + m_pos;
    if (m_started) p = SkipSpace(p);
    m_started = true;
    if (p == end || *p != '<') return Fail();
    ++p;
    if (p < end && *p == '/') {
        // `</item` with optional space before `>`, closing an open element.
        if (m_depth == 0 || !StartsWith(p + 1, end, kItem)) return Fail();
        p = SkipSpace(p + 1 + kItem.size());
        if (*p != '>') return Fail();
        m_pos = p + 1 - m_text.data();
        --m_depth;
        return EEvent::Close;
    }
    if (!StartsWith(p, end, kItem) || p + kItem.size() == end) return Fail();
    const char after = p[kItem.size()];
    if (!Is(after, kSpace) && after != '/' && after != '>') return Fail();
    if (m_depth >= m_maxDepth) return Fail();
    m_pos = p + kItem.size() - m_text.data();
    bool selfClosing = false;
    if (!ReadAttributes(selfClosing)) return Fail();
    ++m_depth;
    m_pendingClose = selfClosing;
    return EEvent::Open;
}
