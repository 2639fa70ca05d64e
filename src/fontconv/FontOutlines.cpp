#include "FontOutlines.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H

namespace {

// Outline walk: font units to the movies' em square (1024 x 20), y downwards.
struct Walk {
    // Movie units per font unit, set to 20480 / units_per_EM before the walk; for example, 20480 /
    // 2048 = 10.
    double scale = 1;
    // Points at the glyph being built; LineTo, ConicTo and CubicTo append to its last contour.
    std::vector<GlyphContour>* contours = nullptr;
    // The mapped end of the previous segment; a cubic needs it as p0, because FreeType passes only
    // the controls and the end.
    GlyphPoint last;

    // FreeType's y grows upwards and the movies' y grows downwards, hence the sign: (100, 700) at
    // scale 10 becomes (1000, -7000).
    GlyphPoint Map(const FT_Vector* v) const {
        return {static_cast<double>(v->x) * scale, -static_cast<double>(v->y) * scale};
    }
};

// FreeType's decomposition starts every contour with a move, so the other callbacks can rely on
// back() existing.
int MoveTo(const FT_Vector* to, void* user) {
    auto* w = static_cast<Walk*>(user);
    w->contours->push_back(GlyphContour{w->Map(to), {}});
    w->last = w->Map(to);
    return 0;
}

int LineTo(const FT_Vector* to, void* user) {
    auto* w = static_cast<Walk*>(user);
    w->contours->back().segments.push_back(GlyphSegment{false, {}, w->Map(to)});
    w->last = w->Map(to);
    return 0;
}

int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    auto* w = static_cast<Walk*>(user);
    w->contours->back().segments.push_back(GlyphSegment{true, w->Map(control), w->Map(to)});
    w->last = w->Map(to);
    return 0;
}

// The movies draw quadratic curves only: a cubic (PostScript outlines) is cut
// into four pieces, each drawn as the quadratic through its mid tangents.
int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    auto* w = static_cast<Walk*>(user);
    const GlyphPoint p0 = w->last, p1 = w->Map(c1), p2 = w->Map(c2), p3 = w->Map(to);
    auto at = [&](double t) {
        const double u = 1 - t;
        return GlyphPoint{u * u * u * p0.x + 3 * u * u * t * p1.x + 3 * u * t * t * p2.x + t * t * t * p3.x,
                          u * u * u * p0.y + 3 * u * u * t * p1.y + 3 * u * t * t * p2.y + t * t * t * p3.y};
    };
    auto tangent = [&](double t) {
        const double u = 1 - t;
        return GlyphPoint{3 * u * u * (p1.x - p0.x) + 6 * u * t * (p2.x - p1.x) + 3 * t * t * (p3.x - p2.x),
                          3 * u * u * (p1.y - p0.y) + 6 * u * t * (p2.y - p1.y) + 3 * t * t * (p3.y - p2.y)};
    };
    constexpr int kPieces = 4;
    for (int i = 0; i < kPieces; ++i) {
        const double t0 = static_cast<double>(i) / kPieces, t1 = static_cast<double>(i + 1) / kPieces;
        const GlyphPoint a = at(t0), b = at(t1), ta = tangent(t0), tb = tangent(t1);
        // A quadratic's control lies half its end derivative away from each end, so over a quarter
        // span the estimates are a + ta/8 and b - tb/8.
        const double h = (t1 - t0) / 2;
        // Average of the two tangent-line estimates of the control point.
        const GlyphPoint control{(a.x + ta.x * h + b.x - tb.x * h) / 2, (a.y + ta.y * h + b.y - tb.y * h) / 2};
        w->contours->back().segments.push_back(GlyphSegment{true, control, b});
    }
    w->last = p3;
    return 0;
}

// The family name in UTF-8: FreeType's family name is ASCII for most fonts;
// the Unicode name record is preferred when present.
std::string FamilyName(FT_Face face) {
    const FT_UInt count = FT_Get_Sfnt_Name_Count(face);
    for (FT_UInt i = 0; i < count; ++i) {
        FT_SfntName n;
        if (FT_Get_Sfnt_Name(face, i, &n) != 0) continue;
        // Only the Microsoft Unicode family record in US English is used; a record that decodes to
        // nothing moves on to the next one.
        if (n.name_id != TT_NAME_ID_FONT_FAMILY || n.platform_id != TT_PLATFORM_MICROSOFT ||
            n.encoding_id != TT_MS_ID_UNICODE_CS || n.language_id != TT_MS_LANGID_ENGLISH_UNITED_STATES)
            continue;
        std::string out;
        // Each UTF-16BE unit becomes one to three UTF-8 bytes, and surrogate units are dropped;
        // for example, 0x00E9 gives C3 A9.
        for (FT_UInt k = 0; k + 1 < n.string_len; k += 2) {
            const uint32_t c = (static_cast<uint32_t>(n.string[k]) << 8) | n.string[k + 1];
            if (c < 0x80) {
                out += static_cast<char>(c);
            } else if (c < 0x800) {
                out += static_cast<char>(0xC0 | (c >> 6));
                out += static_cast<char>(0x80 | (c & 0x3F));
            } else if (c < 0xD800 || c > 0xDFFF) {
                out += static_cast<char>(0xE0 | (c >> 12));
                out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
                out += static_cast<char>(0x80 | (c & 0x3F));
            }
        }
        if (!out.empty()) return out;
    }
    // Reached when no such record decodes to text; a null family name gives an empty string.
    return face->family_name ? face->family_name : "";
}

std::string Copyright(FT_Face face) {
    const FT_UInt count = FT_Get_Sfnt_Name_Count(face);
    for (FT_UInt i = 0; i < count; ++i) {
        FT_SfntName n;
        if (FT_Get_Sfnt_Name(face, i, &n) != 0) continue;
        if (n.name_id == TT_NAME_ID_COPYRIGHT && n.platform_id == TT_PLATFORM_MACINTOSH) {
            std::string s(reinterpret_cast<const char*>(n.string), n.string_len);
            for (char& c : s)
                if (static_cast<unsigned char>(c) >= 0x80) c = '?';
            return s;
        }
    }
    return "";
}

}  // namespace

CStatus LoadFontOutlines(const std::string& path, const std::vector<uint32_t>& codePoints, EmbeddedFont& font) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return CError("FreeType could not start");
    FT_Face face = nullptr;
    // From here on, the face and the library are both released once, at the end, whatever the
    // outcome.
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
        FT_Done_FreeType(library);
        return CError("not a font file FreeType can read: " + path);
    }
    CStatus loaded;
    // Bitmap-only faces have no outlines, and a units_per_EM of zero would divide by zero in the
    // scale.
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) loaded = CError("not an outline font: " + path);
    if (loaded) {
        const double scale = 1024.0 * 20.0 / face->units_per_EM;
        font.name = FamilyName(face);
        font.copyright = Copyright(face);
        font.bold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
        font.italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
        font.ascent = face->ascender * scale;
        font.descent = -face->descender * scale;
        // Line gap, where FreeType's descender is negative: height 2355, ascender 1854 and
        // descender -434 give 67 units, which is 670 at scale 10.
        font.leading = (face->height - face->ascender + face->descender) * scale;
        // Shift and delta are zero, so Map alone does the scaling.
        FT_Outline_Funcs funcs{MoveTo, LineTo, ConicTo, CubicTo, 0, 0};
        for (uint32_t code : codePoints) {
            const FT_UInt index = FT_Get_Char_Index(face, code);
            // Code points the font lacks map to index 0 and are left out, except the space, which
            // keeps an entry.
            if (index == 0 && code != 0x20) continue;
            // Loaded unscaled and unhinted, so the points are in font units and the one scale
            // applies; a glyph that fails to load is dropped.
            if (FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) continue;
            GlyphOutline glyph;
            glyph.code = static_cast<uint16_t>(code);
            glyph.advance = face->glyph->metrics.horiAdvance * scale;
            if (face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
                Walk walk;
                walk.scale = scale;
                walk.contours = &glyph.contours;
                // A failed walk drops the whole glyph, including any contours it had already
                // added.
                if (FT_Outline_Decompose(&face->glyph->outline, &funcs, &walk) != 0) continue;
            }
            font.glyphs.push_back(std::move(glyph));
        }
        if (font.glyphs.empty()) loaded = CError("the font has none of the characters the script names: " + path);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return loaded;
}
