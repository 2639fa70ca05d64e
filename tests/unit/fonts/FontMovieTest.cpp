// The font movie writer and reader: what the converter writes must read back
// (and draw: the glyph shapes decode to the outlines given), and the reader
// must refuse movies the menus could not use.
#include "FontMovieWriter.h"
#include "fonts/FontMovie.h"

#include <gtest/gtest.h>

#include "StatusAssert.h"
#include <zlib.h>

#include <cstring>

namespace {

// Segments are {curved, control, end}; a false flag makes a straight line whose control point is
// unused. The square goes along x, then to y0 + size, then back along x, then to its start.
// Square(1000,-15000,10000) therefore visits (1000,-15000), (11000,-15000), (11000,-5000),
// (1000,-5000) and the start again.
GlyphContour Square(double x0, double y0, double size) {
    GlyphContour c;
    c.start = {x0, y0};
    c.segments = {{false, {}, {x0 + size, y0}},
                  {false, {}, {x0 + size, y0 + size}},
                  {false, {}, {x0, y0 + size}},
                  {false, {}, {x0, y0}}};
    return c;
}

// The glyphs are given out of code order (0x416, space, 'o') so the tests can see the writer sort
// them. The box holds two squares and the space no contour. The bowl runs from (1000,-5000)
// through curve anchors (6000,-10000) and (11000,-5000), then takes a line back.
EmbeddedFont SampleFont() {
    EmbeddedFont f;
    f.name = "Sample Серif";  // UTF-8 survives
    f.ascent = 18000;
    f.descent = 4000;
    f.leading = 500;
    GlyphOutline space;
    space.code = 0x20;
    space.advance = 5000;
    GlyphOutline box;
    box.code = 0x416;  // listed after the space although given first below
    box.advance = 12000;
    box.contours = {Square(1000, -15000, 10000), Square(4000, -12000, 4000)};
    GlyphOutline bowl;
    bowl.code = 'o';
    bowl.advance = 11000;
    GlyphContour c;
    c.start = {1000, -5000};
    c.segments = {{true, {1000, -10000}, {6000, -10000}}, {true, {11000, -10000}, {11000, -5000}},
                  {false, {}, {1000, -5000}}};
    bowl.contours = {c};
    f.glyphs = {box, space, bowl};
    return f;
}

// Inflates a compressed ("CWS") movie into the uncompressed form. Bytes 4 to 7 hold the
// little-endian length of the whole uncompressed file, header included. For a length of 1000, the
// 8 header bytes are copied, the signature's first letter becomes 'F', and exactly 992 bytes must
// come out of zlib.
std::vector<uint8_t> Unpacked(const std::vector<uint8_t>& movie) {
    const size_t length = movie[4] | (movie[5] << 8) | (movie[6] << 16) | (size_t(movie[7]) << 24);
    std::vector<uint8_t> out(8 + (length - 8));
    std::memcpy(out.data(), movie.data(), 8);
    out[0] = 'F';
    uLongf n = length - 8;
    EXPECT_EQ(uncompress(out.data() + 8, &n, movie.data() + 8, movie.size() - 8), Z_OK);
    EXPECT_EQ(n, length - 8);
    return out;
}

// Tags of an uncompressed movie: code -> (offset of body, length), in order.
struct TagRef {
    int code;
    size_t offset, length;
};
// After the 8-byte header comes the frame rectangle: its first 5 bits give the width nbits of its
// four fields, and 4 bytes of frame rate and count follow. With nbits 15 the rectangle takes (5 +
// 60 + 7) / 8 = 9 bytes, plus those 4. Each tag begins with a little-endian word: code in the
// upper 10 bits, length in the lower 6; a length of 0x3F means a 32-bit length follows.
std::vector<TagRef> Tags(const std::vector<uint8_t>& plain) {
    size_t p = 8;
    const int nbits = plain[p] >> 3;
    p += (5 + 4 * nbits + 7) / 8 + 4;
    std::vector<TagRef> tags;
    while (p + 2 <= plain.size()) {
        const int head = plain[p] | (plain[p + 1] << 8);
        p += 2;
        size_t len = head & 0x3F;
        if (len == 0x3F) {
            len = plain[p] | (plain[p + 1] << 8) | (plain[p + 2] << 16) | (size_t(plain[p + 3]) << 24);
            p += 4;
        }
        // The stored offset is that of the body, past the 2- or 6-byte header. The end tag is
        // listed too, with length 0.
        tags.push_back({head >> 6, p, len});
        p += len;
    }
    return tags;
}

// Reads the edge records of one glyph shape back into absolute points.
class ShapeReader {
public:
    // Bits are read most significant first from a running position that starts at the given
    // pointer, so one reader decodes one shape from its start.
    ShapeReader(const uint8_t* data) : m_data(data) {}
    uint32_t U(int n) {
        uint32_t v = 0;
        for (int i = 0; i < n; ++i, ++m_bit) v = (v << 1) | ((m_data[m_bit / 8] >> (7 - m_bit % 8)) & 1);
        return v;
    }
    // Sign-extends an n-bit field. For n 4, the bits 1110 read as 14; the top bit is set, so the
    // higher bits are filled with ones and the result is -2. n 0 gives 0.
    int32_t S(int n) {
        uint32_t v = U(n);
        if (n && (v >> (n - 1))) v |= ~0u << n;
        return static_cast<int32_t>(v);
    }
    // Contours as lists of on-curve points (move target first).
    std::vector<std::vector<std::pair<int, int>>> Contours() {
        // The index widths are skipped; the fill index below is then read as a single bit.
        U(4);  // fill bits
        U(4);  // line bits
        std::vector<std::vector<std::pair<int, int>>> out;
        int x = 0, y = 0;
        for (;;) {
            // A record starting with a 0 bit is a style change; all five flags clear ends the
            // shape.
            if (U(1) == 0) {
                const uint32_t flags = U(5);
                if (flags == 0) break;
                EXPECT_EQ(flags & 0x1C, 0u) << "glyphs use no line styles, no new styles and no second fill";
                // A move gives absolute coordinates and starts a new contour; later edges add
                // their deltas to it.
                if (flags & 1) {
                    const int n = static_cast<int>(U(5));
                    x = S(n);
                    y = S(n);
                    out.push_back({{x, y}});
                }
                if (flags & 2) {  // the fill, once
                    EXPECT_EQ(U(1), 1u);
                }
            } else if (U(1) == 1) {
                // For a straight edge the width is the 4-bit value plus 2. After the general-line
                // bit, either both deltas follow or a vertical bit picks which single delta does.
                const int n = static_cast<int>(U(4)) + 2;
                if (U(1)) {
                    x += S(n);
                    y += S(n);
                } else if (U(1)) {
                    y += S(n);
                } else {
                    x += S(n);
                }
                out.back().push_back({x, y});
            } else {
                // A curved edge gives the control delta, then the anchor delta measured from that
                // control. After both additions x and y are the on-curve end point, and only that
                // point is kept.
                const int n = static_cast<int>(U(4)) + 2;
                x += S(n);
                y += S(n);
                x += S(n);
                y += S(n);
                out.back().push_back({x, y});
            }
        }
        return out;
    }

private:
    const uint8_t* m_data;
    size_t m_bit = 0;
};

// The writer compresses (signature "CWS"). The reader accepts both that result and its unpacked
// form, reporting name, class and glyph count.
TEST(FontMovie, WrittenMovieReadsBackWithFontClassAndSortedGlyphs) {
    const auto movie = Must(WriteFontMovie(SampleFont(), "LarkspireFont"));
    auto info = ReadFontMovie(movie);
    ASSERT_TRUE(info) << info.Error().Text();
    EXPECT_EQ(info->fontName, "Sample Серif");
    EXPECT_EQ(info->className, "LarkspireFont");
    EXPECT_EQ(info->glyphCount, 3);
    EXPECT_EQ(std::string(movie.begin(), movie.begin() + 3), "CWS");

    const auto plain = Unpacked(movie);
    std::vector<int> codes;
    for (const auto& t : Tags(plain)) codes.push_back(t.code);
    // File attributes, font, font name, class code, class table, frame, end.
    EXPECT_EQ(codes, (std::vector<int>{69, 75, 88, 82, 76, 1, 0}));
    // The uncompressed form is just as valid.
    const auto plainInfo = ReadFontMovie(plain);
    ASSERT_TRUE(plainInfo) << plainInfo.Error().Text();
}

// Writing is deterministic: two movies made from the same font are equal byte for byte.
TEST(FontMovie, SameFontGivesSameBytes) {
    EXPECT_EQ(Must(WriteFontMovie(SampleFont(), "LarkspireFont")), Must(WriteFontMovie(SampleFont(), "LarkspireFont")));
}

TEST(FontMovie, GlyphShapesDecodeToTheOutlinesWithClosedContours) {
    const auto plain = Unpacked(Must(WriteFontMovie(SampleFont(), "LarkspireFont")));
    TagRef font{};
    for (const auto& t : Tags(plain))
        if (t.code == 75) font = t;
    ASSERT_GT(font.length, 0u);
    // The font tag's body starts with a 2-byte id, a flags byte and a language byte. Then come the
    // name length at d[4], the name, a 2-byte glyph count and the offset table, whose entries are
    // relative to the table's start.
    const uint8_t* d = plain.data() + font.offset;
    const int nameLen = d[4];
    const uint8_t* table = d + 5 + nameLen + 2;
    const int count = d[5 + nameLen] | (d[5 + nameLen + 1] << 8);
    ASSERT_EQ(count, 3);
    auto offset = [&](int i) { return table[2 * i] | (table[2 * i + 1] << 8); };
    // With narrow offsets the table holds count + 1 two-byte entries; the last one points past the
    // shapes to the code table.
    const uint8_t* codes = table + offset(count);
    EXPECT_EQ(codes[0] | (codes[1] << 8), 0x20);
    EXPECT_EQ(codes[2] | (codes[3] << 8), 'o');
    EXPECT_EQ(codes[4] | (codes[5] << 8), 0x416);
    // Advances follow the code table, ascent, descent and leading.
    // in code order: the space's advance counts as much as any other (words must not run together).
    const uint8_t* adv = codes + 2 * count + 6;
    EXPECT_EQ(adv[0] | (adv[1] << 8), 5000);
    EXPECT_EQ(adv[2] | (adv[3] << 8), 11000);
    EXPECT_EQ(adv[4] | (adv[5] << 8), 12000);

    // Sorted by code, index 0 is the space, 1 the bowl 'o' and 2 the box 0x416. The decoded
    // coordinates equal the outline units, unscaled.
    EXPECT_TRUE(ShapeReader(table + offset(0)).Contours().empty()) << "the space has no outline";
    const auto box = ShapeReader(table + offset(2)).Contours();
    ASSERT_EQ(box.size(), 2u);
    EXPECT_EQ(box[0], (std::vector<std::pair<int, int>>{{1000, -15000}, {11000, -15000}, {11000, -5000},
                                                          {1000, -5000}, {1000, -15000}}));
    EXPECT_EQ(box[1].front(), box[1].back());
    const auto bowl = ShapeReader(table + offset(1)).Contours();
    ASSERT_EQ(bowl.size(), 1u);
    EXPECT_EQ(bowl[0], (std::vector<std::pair<int, int>>{{1000, -5000}, {6000, -10000}, {11000, -5000}, {1000, -5000}}));
}

// The refused variants are built from the unpacked movie, and each keeps a correct length field so
// that only the intended fault is met.
TEST(FontMovie, ReaderRefusesMoviesTheMenusCannotUse) {
    const auto good = Unpacked(Must(WriteFontMovie(SampleFont(), "LarkspireFont")));
    // Copies the header and frame rectangle, then every tag whose code differs. p marks where each
    // tag's header begins (the previous tag's end), so the copied spans include the headers.
    auto without = [&](int code) {
        std::vector<uint8_t> out(good.begin(), good.begin() + 8);
        size_t p = 8;
        const size_t header = (5 + 4 * (good[8] >> 3) + 7) / 8 + 4;
        out.insert(out.end(), good.begin() + 8, good.begin() + 8 + header);
        p += header;
        for (const auto& t : Tags(good)) {
            const size_t start = p, end = t.offset + t.length;
            if (t.code != code) out.insert(out.end(), good.begin() + start, good.begin() + end);
            p = end;
        }
        // The new total goes back into bytes 4 to 7, little-endian, so the reader's length check
        // still passes.
        const size_t n = out.size();
        out[4] = n & 0xFF;
        out[5] = (n >> 8) & 0xFF;
        out[6] = (n >> 16) & 0xFF;
        out[7] = (n >> 24) & 0xFF;
        return out;
    };
    // Keeps the first n bytes and a matching length, so the reader runs into the truncation
    // itself.
    auto cut = [&](size_t n) {
        std::vector<uint8_t> out(good.begin(), good.begin() + n);
        out[4] = n & 0xFF;
        out[5] = (n >> 8) & 0xFF;
        out[6] = (n >> 16) & 0xFF;
        out[7] = (n >> 24) & 0xFF;
        return out;
    };
    auto lengthOff = good;
    // Flipping the lowest bit of the length field makes it disagree with the real size by one.
    lengthOff[4] ^= 1;
    auto oldVersion = good;
    // Byte 3 of the header is the movie version.
    oldVersion[3] = 8;
    auto notFlash = good;
    notFlash[0] = 'Z';
    auto packedCut = Must(WriteFontMovie(SampleFont(), "LarkspireFont"));
    // Cutting the compressed movie leaves zlib too few bytes to unpack.
    packedCut.resize(packedCut.size() - 10);

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* expected;
    };
    // Dropping the last 2 bytes removes just the end tag, which has no body and a short header.
    const std::vector<Case> cases = {
        {"empty", {}, "too short"},
        {"text file", std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, "signature"},
        {"other signature", notFlash, "signature"},
        {"version 8", oldVersion, "version"},
        {"length differs from header", lengthOff, "length"},
        {"compressed data cut", packedCut, "unpack"},
        {"cut inside the font tag", cut(good.size() / 2), "past the end"},
        {"no end tag", cut(good.size() - 2), "end tag"},
        {"no font", without(75), "without an embedded font"},
        {"no class table", without(76), "no class registered"},
        {"no class code", without(82), "without ActionScript"},
        {"not ActionScript 3", without(69), "ActionScript 3"},
    };
    for (const auto& c : cases) {
        const auto info = ReadFontMovie(c.bytes);
        EXPECT_FALSE(info) << c.what;
        const std::string error = info.Error().Text();
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
    }
}

// A movie among a menu's media may reach the page's script with the menu's
// access: only one whose code is the bare font class counts as running nothing.
TEST(FontMovie, OnlyTheConverterFontClassCountsAsRunningNothing) {
    const auto good = Unpacked(Must(WriteFontMovie(SampleFont(), "LarkspireFont")));
    // `good` with one more short tag right before the frame ends.
    auto withTag = [&](int code, std::vector<uint8_t> body) {
        std::vector<uint8_t> out;
        for (const auto& t : Tags(good)) {
            if (t.code != 1) continue;
            // The frame tag has no body, so its short header is the 2 bytes before t.offset; the
            // new tag is inserted there.
            out.assign(good.begin(), good.begin() + static_cast<long>(t.offset) - 2);
            // A short header fits only bodies under 63 bytes. For code 12 with one byte of body
            // the word is (12 << 6) | 1 = 769, stored as 0x01 followed by 12 >> 2 = 3.
            out.push_back(static_cast<uint8_t>((code << 6) | body.size()));
            out.push_back(static_cast<uint8_t>(code >> 2));
            out.insert(out.end(), body.begin(), body.end());
            out.insert(out.end(), good.begin() + static_cast<long>(t.offset) - 2, good.end());
        }
        const size_t n = out.size();
        for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<uint8_t>(n >> (8 * i));
        return out;
    };
    auto otherCode = good;  // the class's code changed by one byte
    for (const auto& t : Tags(good))
        if (t.code == 82) otherCode[t.offset + t.length - 3] ^= 0x01;
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool runsNothing;
    };
    const std::vector<Case> cases = {
        {"as the converter writes it", good, true},
        {"with a frame script", withTag(12, {0x00}), false},
        {"with a second class", withTag(82, {1, 0, 0, 0, 0}), false},
        {"with its class code changed", otherCode, false},
    };
    // Every variant stays readable; only onlyFontClass tells them apart.
    for (const auto& c : cases) {
        const auto info = ReadFontMovie(c.bytes);
        ASSERT_TRUE(info) << c.what << ": " << info.Error().Text();
        EXPECT_EQ(info->onlyFontClass, c.runsNothing) << c.what;
    }
}

TEST(FontMovie, WideOffsetsForLargeFonts) {
    // Enough detailed glyphs that the shape table passes 64 KB.
    EmbeddedFont f = SampleFont();
    // 300 glyphs of 40 squares each push the font tag past 65535 bytes, more than 2-byte shape
    // offsets can address.
    f.glyphs.clear();
    for (int code = 0x100; code < 0x100 + 300; ++code) {
        GlyphOutline g;
        g.code = static_cast<uint16_t>(code);
        g.advance = 10000;
        for (int k = 0; k < 40; ++k) g.contours.push_back(Square(100 + k * 211, -100 - k * 173, 3000 + k * 7));
        f.glyphs.push_back(g);
    }
    const auto movie = Must(WriteFontMovie(f, "LarkspireFont"));
    auto info = ReadFontMovie(movie);
    ASSERT_TRUE(info) << info.Error().Text();
    EXPECT_EQ(info->glyphCount, 300);
    const auto plain = Unpacked(movie);
    for (const auto& t : Tags(plain))
        if (t.code == 75) {
            EXPECT_GT(t.length, 65535u);
            // Bit 0x08 of the flags byte, the third byte of the font tag's body, marks the offsets
            // as 4 bytes wide.
            EXPECT_TRUE(plain[t.offset + 2] & 0x08) << "wide offsets flag";
        }
}

}  // namespace
