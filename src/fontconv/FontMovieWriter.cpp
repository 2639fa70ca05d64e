/*
 * Builds a zlib-compressed movie file that embeds one font's glyph outlines and binds the font to
 * a named class. WriteFontMovie writes the header fields and a series of tags into a Bytes buffer.
 * DefineFont3 produces the font tag's body by encoding each glyph through GlyphShape into a Bits
 * stream, then lays out offsets, codes and metrics. Tag frames each body with its code and length.
 * Limits the format cannot hold travel as a thrown MovieFailure out of DefineFont3 and become the
 * returned error.
 */
#include "FontMovieWriter.h"

#include "fonts/FontClassCode.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A font the movie format cannot hold; WriteFontMovie makes it its error.
struct MovieFailure {
    std::string reason;
};

// --- byte and bit output -------------------------------------------------------

class Bytes {
public:
    // Multi-byte values are little-endian: U16(0x1234) appends 34 12, and U32 writes its low half
    // first.
    void U8(uint32_t v) { m_data.push_back(static_cast<uint8_t>(v)); }
    void U16(uint32_t v) {
        U8(v & 0xFF);
        U8((v >> 8) & 0xFF);
    }
    void U32(uint32_t v) {
        U16(v & 0xFFFF);
        U16(v >> 16);
    }
    void Raw(const std::vector<uint8_t>& v) { m_data.insert(m_data.end(), v.begin(), v.end()); }
    void Raw(const std::string& s) { m_data.insert(m_data.end(), s.begin(), s.end()); }
    void CString(const std::string& s) {
        Raw(s);
        U8(0);
    }
    size_t Size() const { return m_data.size(); }
    std::vector<uint8_t>& Data() { return m_data; }

private:
    std::vector<uint8_t> m_data;
};

class Bits {
public:
    // Fields go most significant bit first, filling each byte from its top bit. A fresh zero byte
    // is appended at each byte boundary, so unused bits stay zero.
    void Put(uint32_t value, int count) {
        for (int i = count - 1; i >= 0; --i) {
            if (m_bit == 0) m_data.push_back(0);
            if ((value >> i) & 1) m_data.back() |= static_cast<uint8_t>(0x80 >> m_bit);
            m_bit = (m_bit + 1) % 8;
        }
    }
    // Two's complement cut to `count` bits: PutSigned(-3, 4) writes 1101.
    void PutSigned(int32_t value, int count) { Put(static_cast<uint32_t>(value) & ((count >= 32) ? 0xFFFFFFFFu : ((1u << count) - 1)), count); }
    // The next Put starts a new byte; the partly used byte keeps its zero padding.
    void Align() { m_bit = 0; }
    std::vector<uint8_t>& Data() { return m_data; }

private:
    std::vector<uint8_t> m_data;
    int m_bit = 0;
};

// Bits a signed field needs to hold every value given.
int SignedBits(std::initializer_list<int32_t> values) {
    // Finds the smallest n with -2^(n-1) <= v < 2^(n-1) over all values, at least 1: 200 and -256
    // need 9 bits, and 0 needs 1.
    int bits = 1;
    for (int32_t v : values) {
        int n = 1;
        while (v < -(1 << (n - 1)) || v >= (1 << (n - 1))) ++n;
        bits = std::max(bits, n);
    }
    return bits;
}

int32_t Round(double v) {
    // Clamping to ±1e9 keeps each rounded coordinate within 31 signed bits, so SignedBits' shifts
    // and the int32 cast stay in range.
    const double r = std::lround(v);
    return static_cast<int32_t>(std::clamp(r, -1e9, 1e9));
}

struct Rect {
    int32_t xMin = 0, xMax = 0, yMin = 0, yMax = 0;
};

void PutRect(Bits& bits, const Rect& r) {
    // Five bits give the width shared by all four values. The frame {0,200,0,200} needs 9, so it
    // takes 5 + 36 bits and pads to 6 bytes.
    const int n = SignedBits({r.xMin, r.xMax, r.yMin, r.yMax});
    bits.Put(static_cast<uint32_t>(n), 5);
    bits.PutSigned(r.xMin, n);
    bits.PutSigned(r.xMax, n);
    bits.PutSigned(r.yMin, n);
    bits.PutSigned(r.yMax, n);
    bits.Align();
}

// --- glyph shapes -------------------------------------------------------------

// A glyph as a shape with one fill on the left of its edges and no lines; the
// points are rounded once so that every contour closes exactly.
std::vector<uint8_t> GlyphShape(const GlyphOutline& glyph, Rect& bounds) {
    Bits bits;
    bits.Put(1, 4);  // fill style index bits
    bits.Put(0, 4);  // line style index bits
    bool first = true;
    bool any = false;
    auto grow = [&](int32_t x, int32_t y) {
        if (!any) {
            bounds = {x, x, y, y};
            any = true;
            return;
        }
        bounds.xMin = std::min(bounds.xMin, x);
        bounds.xMax = std::max(bounds.xMax, x);
        bounds.yMin = std::min(bounds.yMin, y);
        bounds.yMax = std::max(bounds.yMax, y);
    };
    for (const GlyphContour& contour : glyph.contours) {
        if (contour.segments.empty()) continue;
        // Start points are absolute, while edges store differences between rounded points, so the
        // pen never drifts from the rounded outline.
        int32_t x = Round(contour.start.x), y = Round(contour.start.y);
        // Style change: move to the contour's start (and set the fill once).
        bits.Put(0, 1);               // not an edge
        bits.Put(0, 1);               // no new styles
        bits.Put(0, 1);               // no line style
        bits.Put(0, 1);               // no fill style 1
        // Only the first contour sets fill style 0, to index 1 (one bit wide, as the header says);
        // later contours keep it.
        bits.Put(first ? 1 : 0, 1);   // fill style 0
        bits.Put(1, 1);               // move to
        const int mb = SignedBits({x, y});
        bits.Put(static_cast<uint32_t>(mb), 5);
        bits.PutSigned(x, mb);
        bits.PutSigned(y, mb);
        // The fill index comes after the move fields, in the record's field order.
        if (first) bits.Put(1, 1);
        first = false;
        grow(x, y);
        for (const GlyphSegment& s : contour.segments) {
            const int32_t tx = Round(s.to.x), ty = Round(s.to.y);
            if (s.curved) {
                const int32_t cx = Round(s.control.x), cy = Round(s.control.y);
                const int32_t dcx = cx - x, dcy = cy - y, dax = tx - cx, day = ty - cy;
                // A curve that rounds to no movement is dropped; x and y need no update because
                // its end equals the current point.
                if (!dcx && !dcy && !dax && !day) continue;
                // The width is stored minus 2 in four bits, so at least 2 bits are used.
                const int n = std::max(2, SignedBits({dcx, dcy, dax, day}));
                bits.Put(1, 1);
                bits.Put(0, 1);
                bits.Put(static_cast<uint32_t>(n - 2), 4);
                bits.PutSigned(dcx, n);
                bits.PutSigned(dcy, n);
                bits.PutSigned(dax, n);
                bits.PutSigned(day, n);
                // Control points also widen the bounds, so the box covers each curve's control
                // polygon, not just its ends.
                grow(cx, cy);
            } else {
                const int32_t dx = tx - x, dy = ty - y;
                if (!dx && !dy) continue;
                const int n = std::max(2, SignedBits({dx, dy}));
                bits.Put(1, 1);
                bits.Put(1, 1);
                bits.Put(static_cast<uint32_t>(n - 2), 4);
                // A line moving on both axes stores both deltas. Otherwise one flag picks the axis
                // and only the changed delta is written: (0,-5) uses 4 bits, the vertical form and
                // value 1011.
                if (dx && dy) {
                    bits.Put(1, 1);
                    bits.PutSigned(dx, n);
                    bits.PutSigned(dy, n);
                } else {
                    bits.Put(0, 1);
                    bits.Put(dx ? 0 : 1, 1);  // vertical when only y changes
                    bits.PutSigned(dx ? dx : dy, n);
                }
            }
            x = tx;
            y = ty;
            grow(x, y);
        }
    }
    // Six zero bits read as a non-edge record with every flag clear.
    bits.Put(0, 6);  // end of shape
    bits.Align();
    return bits.Data();
}

// --- the font tag ---------------------------------------------------------------

std::string Clip(const std::string& s, size_t max) {
    // Cuts to at most `max` bytes and steps back over UTF-8 continuation bytes, so no character is
    // split and the name fits its one-byte length.
    if (s.size() <= max) return s;
    size_t n = max;
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;  // whole UTF-8 characters
    return s.substr(0, n);
}

// Metrics are rounded and then clamped to 16-bit ranges: an ascent of 70000.4 becomes 65535, and a
// negative descent becomes 0.
int32_t Clamp16(double v) { return std::clamp<int32_t>(Round(v), -32768, 32767); }
uint32_t ClampU16(double v) { return static_cast<uint32_t>(std::clamp<int32_t>(Round(v), 0, 65535)); }

std::vector<uint8_t> DefineFont3(uint16_t id, const EmbeddedFont& font) {
    std::vector<const GlyphOutline*> glyphs;
    for (const auto& g : font.glyphs) glyphs.push_back(&g);
    // Stable sort followed by unique keeps, for each repeated code, the glyph that came first in
    // font.glyphs. Shapes, codes, advances and bounds below all follow this order.
    std::stable_sort(glyphs.begin(), glyphs.end(), [](auto* a, auto* b) { return a->code < b->code; });
    glyphs.erase(std::unique(glyphs.begin(), glyphs.end(), [](auto* a, auto* b) { return a->code == b->code; }),
                 glyphs.end());
    // The glyph count is written in 16 bits.
    if (glyphs.size() > 0xFFFF) throw MovieFailure{"too many glyphs"};

    std::vector<std::vector<uint8_t>> shapes;
    std::vector<Rect> bounds;
    size_t shapeBytes = 0;
    for (auto* g : glyphs) {
        Rect r;
        shapes.push_back(GlyphShape(*g, r));
        bounds.push_back(r);
        shapeBytes += shapes.back().size();
    }
    const size_t n = glyphs.size();
    // 2-byte offsets fit only while the n + 1 table entries plus all shapes stay within 65535
    // bytes. For example, 100 glyphs with 65400 shape bytes give 202 + 65400 = 65602, so 4-byte
    // offsets are used.
    const bool wide = (n + 1) * 2 + shapeBytes > 0xFFFF;
    const size_t offsetSize = wide ? 4 : 2;

    Bytes out;
    out.U16(id);
    const std::string name = Clip(font.name, 255);
    uint8_t flags = 0x80;  // layout
    if (wide) flags |= 0x08;
    flags |= 0x04;         // 16-bit codes
    if (font.italic) flags |= 0x02;
    if (font.bold) flags |= 0x01;
    out.U8(flags);
    out.U8(0);  // language
    out.U8(static_cast<uint32_t>(name.size()));
    out.Raw(name);
    out.U16(static_cast<uint32_t>(n));
    // Offsets count from the start of the offset table, so the first shape lies just past its n +
    // 1 entries.
    size_t offset = (n + 1) * offsetSize;
    for (size_t i = 0; i < n; ++i) {
        wide ? out.U32(static_cast<uint32_t>(offset)) : out.U16(static_cast<uint32_t>(offset));
        offset += shapes[i].size();
    }
    wide ? out.U32(static_cast<uint32_t>(offset)) : out.U16(static_cast<uint32_t>(offset));  // code table
    for (const auto& s : shapes) out.Raw(s);
    for (auto* g : glyphs) out.U16(g->code);
    // The metrics follow the codes: ascent, descent and leading, then one advance and one
    // byte-aligned bounds rect per glyph.
    out.U16(ClampU16(font.ascent));
    out.U16(ClampU16(font.descent));
    out.U16(static_cast<uint32_t>(Clamp16(font.leading)) & 0xFFFF);
    for (auto* g : glyphs) out.U16(static_cast<uint32_t>(Clamp16(g->advance)) & 0xFFFF);
    for (const Rect& r : bounds) {
        Bits b;
        PutRect(b, r);
        out.Raw(b.Data());
    }
    out.U16(0);  // no kerning pairs
    return out.Data();
}

void Tag(Bytes& out, uint16_t code, const std::vector<uint8_t>& body) {
    // The short form puts the code in the upper ten bits and the length in the lower six. A length
    // of 63 or more writes 0x3F there and a 32-bit length after it. Code 1 with an empty body
    // gives header 0x0040.
    if (body.size() < 0x3F) {
        out.U16(static_cast<uint32_t>(code << 6) | static_cast<uint32_t>(body.size()));
    } else {
        out.U16(static_cast<uint32_t>(code << 6) | 0x3F);
        out.U32(static_cast<uint32_t>(body.size()));
    }
    out.Raw(body);
}

}  // namespace

CResult<std::vector<uint8_t>> WriteFontMovie(const EmbeddedFont& font, const std::string& className) {
    constexpr uint16_t kFontId = 1;
    Bytes body;
    {
        Bits frame;
        // The stage is 200 by 200 units.
        PutRect(frame, Rect{0, 200, 0, 200});
        body.Raw(frame.Data());
    }
    // 24 << 8 is 0x1800, appended as 00 18.
    body.U16(24 << 8);  // frames per second, 8.8 fixed point
    body.U16(1);        // frame count

    Bytes attrs;
    attrs.U32(0x08);  // ActionScript 3
    Tag(body, 69, attrs.Data());
    // Only DefineFont3 throws MovieFailure, so only the font tag can end the build early.
    try {
        Tag(body, 75, DefineFont3(kFontId, font));
    } catch (const MovieFailure& failure) {
        return CError(failure.reason);
    }
    Bytes names;
    names.U16(kFontId);
    names.CString(font.name);
    names.CString(font.copyright);
    Tag(body, 88, names.Data());
    Tag(body, 82, FontClassAbcTag(className));
    Bytes symbols;
    // There is one symbol entry, binding font id 1 to className.
    symbols.U16(1);
    symbols.U16(kFontId);
    symbols.CString(className);
    Tag(body, 76, symbols.Data());
    Tag(body, 1, {});  // show frame
    Tag(body, 0, {});  // end

    const auto& plain = body.Data();
    // compressBound gives the largest size compress2 can produce; compress2 then sets packedSize
    // to the real size at level 9.
    uLongf packedSize = compressBound(plain.size());
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, plain.data(), plain.size(), 9) != Z_OK)
        return CError("compression failed");
    packed.resize(packedSize);

    Bytes file;
    file.Raw(std::string("CWS"));
    file.U8(10);
    // The length field counts the 8 header bytes plus the unpacked body, not the packed size.
    file.U32(static_cast<uint32_t>(plain.size() + 8));
    file.Raw(packed);
    return file.Data();
}
