#include "xml/Scramble.h"

#include <cstddef>

namespace {

constexpr unsigned char kFirst = 33;
constexpr unsigned char kLast = 126;
constexpr int kRange = kLast - kFirst + 1;  // 94

// Cycles through the key characters 33..126, skipping every other one.
class CKeyCursor {
public:
    explicit CKeyCursor(std::string_view key) {
        for (unsigned char ch : key)
            if (ch >= kFirst && ch <= kLast) m_usable.push_back(static_cast<char>(ch - kFirst));
    }
    bool Empty() const { return m_usable.empty(); }
    int Next() {
        int d = m_usable[m_pos];
        if (++m_pos == m_usable.size()) m_pos = 0;
        return d;
    }

private:
    std::string m_usable;  // key offsets 0..93
    size_t m_pos = 0;
};

inline bool Shiftable(unsigned char ch) { return ch >= kFirst && ch <= kLast; }

// Length of the UTF-8 sequence introduced by a lead byte (1 for anything else).
inline size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// U+043F, U+00BB, U+0457: the UTF-8 byte-order mark EF BB BF read as Windows-1251.
bool IsDroppedLeadCharacter(std::string_view s, size_t pos) {
    if (pos + 1 >= s.size()) return false;
    unsigned char a = s[pos], b = s[pos + 1];
    return (a == 0xD0 && b == 0xBF) || (a == 0xC2 && b == 0xBB) || (a == 0xD1 && b == 0x97);
}

inline char Unshift(unsigned char ch, CKeyCursor& key) {
    if (Shiftable(ch)) {
        int d = key.Empty() ? 0 : key.Next();
        int c = (ch - kFirst) - d;
        if (c < 0) c += kRange;
        return static_cast<char>(kFirst + c);
    }
    if (ch == 9) return 8;
    if (ch == 8) return 9;
    return static_cast<char>(ch);
}

}  // namespace

std::string ScrambleText(std::string_view clear, std::string_view key) {
    CKeyCursor cursor(key);
    std::string out(clear.size(), '\0');
    char* dst = out.data();
    const bool noKey = cursor.Empty();
    for (unsigned char ch : clear) {
        if (Shiftable(ch)) {
            int c = (ch - kFirst) + (noKey ? 0 : cursor.Next());
            if (c >= kRange) c -= kRange;
            *dst++ = static_cast<char>(kFirst + c);
        } else {
            *dst++ = ch == 9 ? char(8) : static_cast<char>(ch);
        }
    }
    return out;
}

std::string UnscrambleText(std::string_view scrambled, std::string_view key) {
    CKeyCursor cursor(key);
    std::string out(scrambled.size(), '\0');
    char* dst = out.data();
    size_t pos = 0;
    const size_t n = scrambled.size();
    // The first three characters, counted as code points, may hold the dropped ones.
    for (int index = 0; index < 3 && pos < n; ++index) {
        unsigned char ch = scrambled[pos];
        if (ch >= 0xC0) {
            size_t len = SequenceLength(ch);
            if (pos + len > n) len = n - pos;
            if (!IsDroppedLeadCharacter(scrambled, pos))
                for (size_t i = 0; i < len; ++i) *dst++ = scrambled[pos + i];
            pos += len;
        } else {
            *dst++ = Unshift(ch, cursor);
            ++pos;
        }
    }
    for (; pos < n; ++pos) *dst++ = Unshift(static_cast<unsigned char>(scrambled[pos]), cursor);
    out.resize(static_cast<size_t>(dst - out.data()));
    return out;
}
