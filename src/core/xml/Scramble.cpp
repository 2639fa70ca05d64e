#include "xml/Scramble.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define LK_SCRAMBLE_SSSE3 1
#endif

namespace {

constexpr unsigned char kFirst = 33;
constexpr unsigned char kLast = 126;
constexpr int kRange = kLast - kFirst + 1;  // 94
constexpr size_t kBlock = 16;

inline bool Shiftable(unsigned char ch) { return ch >= kFirst && ch <= kLast; }

// The shift of every key position (key characters outside 33..126 are left
// out, so they are never used), repeated once more by a block's width so that
// a block can take its shifts from one contiguous load. Unscrambling shifts by
// the complement. A key with nothing usable shifts by 0.
struct CShiftTable {
    CShiftTable(std::string_view key, bool inverse) {
        for (unsigned char ch : key)
            if (Shiftable(ch)) shifts.push_back(static_cast<uint8_t>(inverse ? (kRange - (ch - kFirst)) % kRange
                                                                               : ch - kFirst));
        if (shifts.empty()) shifts.push_back(0);
        // A cycle of at least a block's width (the key repeated as often as
        // needed) lets a block advance the position with one subtraction.
        const size_t keyLength = shifts.size();
        while (shifts.size() < kBlock) shifts.insert(shifts.end(), shifts.begin(), shifts.begin() + keyLength);
        length = shifts.size();
        for (size_t i = 0; i < kBlock; ++i) shifts.push_back(shifts[i % length]);
    }
    std::vector<uint8_t> shifts;
    size_t length = 0;
};

// Shifts one character; tab becomes 8, and with `swapEight` 8 becomes tab.
inline unsigned char ShiftOne(unsigned char ch, const CShiftTable& t, size_t& k, bool swapEight) {
    if (Shiftable(ch)) {
        int c = (ch - kFirst) + t.shifts[k];
        if (c >= kRange) c -= kRange;
        if (++k == t.length) k = 0;
        return static_cast<unsigned char>(kFirst + c);
    }
    if (ch == 9) return 8;
    if (ch == 8 && swapEight) return 9;
    return ch;
}

void ShiftRunScalar(const unsigned char* in, unsigned char* out, size_t n, const CShiftTable& t, size_t& k,
                    bool swapEight) {
    for (size_t i = 0; i < n; ++i) out[i] = ShiftOne(in[i], t, k, swapEight);
}

#ifdef LK_SCRAMBLE_SSSE3
// Sixteen characters at a time: the key position of each shiftable character is
// the block's start position plus the number of shiftable characters before it
// in the block (a prefix sum), so the shifts come from one shuffle of the table.
__attribute__((target("ssse3,popcnt"))) void ShiftRunSsse3(const unsigned char* in, unsigned char* out, size_t n,
                                                            const CShiftTable& t, size_t& k, bool swapEight) {
    const __m128i bias = _mm_set1_epi8(static_cast<char>(0x80));
    const __m128i low = _mm_set1_epi8(static_cast<char>(kFirst - 0x80 - 1));
    const __m128i high = _mm_set1_epi8(static_cast<char>(kLast - 0x80 + 1));
    const __m128i one = _mm_set1_epi8(1);
    const __m128i first = _mm_set1_epi8(static_cast<char>(kFirst));
    const __m128i range = _mm_set1_epi8(static_cast<char>(kRange));
    const __m128i tab = _mm_set1_epi8(9);
    const __m128i eight = _mm_set1_epi8(8);
    // Locals, so that the stores through `out` (which may alias anything) do not
    // force them back to memory on every block.
    const uint8_t* shifts = t.shifts.data();
    const size_t length = t.length;
    size_t pos = k;
    size_t i = 0;
    for (; i + kBlock <= n; i += kBlock) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        __m128i s = _mm_xor_si128(v, bias);  // unsigned order as signed bytes
        __m128i mask = _mm_and_si128(_mm_cmpgt_epi8(s, low), _mm_cmplt_epi8(s, high));
        __m128i ones = _mm_and_si128(mask, one);
        __m128i sum = ones;
        sum = _mm_add_epi8(sum, _mm_slli_si128(sum, 1));
        sum = _mm_add_epi8(sum, _mm_slli_si128(sum, 2));
        sum = _mm_add_epi8(sum, _mm_slli_si128(sum, 4));
        sum = _mm_add_epi8(sum, _mm_slli_si128(sum, 8));
        __m128i index = _mm_sub_epi8(sum, ones);  // shiftable characters before each one
        __m128i keys = _mm_loadu_si128(reinterpret_cast<const __m128i*>(shifts + pos));
        __m128i c = _mm_add_epi8(_mm_sub_epi8(v, first), _mm_shuffle_epi8(keys, index));  // 0..186
        __m128i wrap = _mm_cmpeq_epi8(_mm_max_epu8(c, range), c);                           // c >= 94
        c = _mm_add_epi8(_mm_sub_epi8(c, _mm_and_si128(wrap, range)), first);
        __m128i other = _mm_sub_epi8(v, _mm_and_si128(_mm_cmpeq_epi8(v, tab), one));  // 9 -> 8
        if (swapEight) other = _mm_add_epi8(other, _mm_and_si128(_mm_cmpeq_epi8(v, eight), one));  // 8 -> 9
        __m128i result = _mm_or_si128(_mm_and_si128(mask, c), _mm_andnot_si128(mask, other));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), result);
        pos += static_cast<size_t>(__builtin_popcount(static_cast<unsigned>(_mm_movemask_epi8(mask))));
        if (pos >= length) pos -= length;
    }
    k = pos;
    ShiftRunScalar(in + i, out + i, n - i, t, k, swapEight);
}

bool HaveSsse3() {
    static const bool have = __builtin_cpu_supports("ssse3") && __builtin_cpu_supports("popcnt");
    return have;
}
#endif

void ShiftRun(const unsigned char* in, unsigned char* out, size_t n, const CShiftTable& t, size_t& k,
              bool swapEight) {
#ifdef LK_SCRAMBLE_SSSE3
    if (HaveSsse3()) return ShiftRunSsse3(in, out, n, t, k, swapEight);
#endif
    ShiftRunScalar(in, out, n, t, k, swapEight);
}

// Shifts `in` onto the end of `out` through a small buffer that stays in the
// first-level cache, so the result is written once and never zero-filled.
void ShiftAppend(std::string_view in, std::string& out, const CShiftTable& t, size_t& k, bool swapEight) {
    alignas(16) unsigned char buffer[8192];
    const unsigned char* src = reinterpret_cast<const unsigned char*>(in.data());
    for (size_t done = 0; done < in.size();) {
        size_t n = std::min(sizeof buffer, in.size() - done);
        ShiftRun(src + done, buffer, n, t, k, swapEight);
        out.append(reinterpret_cast<const char*>(buffer), n);
        done += n;
    }
}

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

}  // namespace

std::string ScrambleText(std::string_view clear, std::string_view key) {
    CShiftTable table(key, false);
    std::string out;
    out.reserve(clear.size());
    size_t k = 0;
    ShiftAppend(clear, out, table, k, false);
    return out;
}

std::string UnscrambleText(std::string_view scrambled, std::string_view key) {
    CShiftTable table(key, true);
    std::string out;
    out.reserve(scrambled.size());
    size_t pos = 0, k = 0;
    const size_t n = scrambled.size();
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(scrambled.data());
    // The first three characters, counted as code points, may hold the dropped ones.
    for (int index = 0; index < 3 && pos < n; ++index) {
        unsigned char ch = bytes[pos];
        if (ch >= 0xC0) {
            // Only continuation bytes belong to the sequence; a broken one ends early.
            size_t len = 1;
            while (len < SequenceLength(ch) && pos + len < n && (bytes[pos + len] & 0xC0) == 0x80) ++len;
            if (!IsDroppedLeadCharacter(scrambled, pos)) out.append(scrambled.substr(pos, len));
            pos += len;
        } else {
            out += static_cast<char>(ShiftOne(ch, table, k, true));
            ++pos;
        }
    }
    ShiftAppend(scrambled.substr(pos), out, table, k, true);
    return out;
}
