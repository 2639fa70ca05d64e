#include "xml/Scramble.h"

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
    const uint8_t* shifts = t.shifts.data();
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
        __m128i keys = _mm_loadu_si128(reinterpret_cast<const __m128i*>(shifts + k));
        __m128i c = _mm_add_epi8(_mm_sub_epi8(v, first), _mm_shuffle_epi8(keys, index));  // 0..186
        __m128i wrap = _mm_cmpeq_epi8(_mm_max_epu8(c, range), c);                           // c >= 94
        c = _mm_add_epi8(_mm_sub_epi8(c, _mm_and_si128(wrap, range)), first);
        __m128i other = _mm_sub_epi8(v, _mm_and_si128(_mm_cmpeq_epi8(v, tab), one));  // 9 -> 8
        if (swapEight) other = _mm_add_epi8(other, _mm_and_si128(_mm_cmpeq_epi8(v, eight), one));  // 8 -> 9
        __m128i result = _mm_or_si128(_mm_and_si128(mask, c), _mm_andnot_si128(mask, other));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), result);
        k += static_cast<size_t>(__builtin_popcount(static_cast<unsigned>(_mm_movemask_epi8(mask))));
        if (k >= t.length) k %= t.length;
    }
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

inline const unsigned char* Bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

}  // namespace

std::string ScrambleText(std::string_view clear, std::string_view key) {
    CShiftTable table(key, false);
    std::string out(clear.size(), '\0');
    size_t k = 0;
    ShiftRun(Bytes(clear), reinterpret_cast<unsigned char*>(out.data()), clear.size(), table, k, false);
    return out;
}

std::string UnscrambleText(std::string_view scrambled, std::string_view key) {
    CShiftTable table(key, true);
    std::string out(scrambled.size(), '\0');
    unsigned char* dst = reinterpret_cast<unsigned char*>(out.data());
    size_t pos = 0, k = 0;
    const size_t n = scrambled.size();
    // The first three characters, counted as code points, may hold the dropped ones.
    for (int index = 0; index < 3 && pos < n; ++index) {
        unsigned char ch = scrambled[pos];
        if (ch >= 0xC0) {
            // Only continuation bytes belong to the sequence; a broken one ends early.
            size_t len = 1;
            while (len < SequenceLength(ch) && pos + len < n && (Bytes(scrambled)[pos + len] & 0xC0) == 0x80) ++len;
            if (!IsDroppedLeadCharacter(scrambled, pos))
                for (size_t i = 0; i < len; ++i) *dst++ = scrambled[pos + i];
            pos += len;
        } else {
            *dst++ = ShiftOne(ch, table, k, true);
            ++pos;
        }
    }
    ShiftRun(Bytes(scrambled) + pos, dst, n - pos, table, k, true);
    dst += n - pos;
    out.resize(static_cast<size_t>(dst - reinterpret_cast<unsigned char*>(out.data())));
    return out;
}
