#pragma once
// Writes a font movie: one embedded font (outlines, codes, layout) and an
// ActionScript 3 class extending flash.text.Font that names it, so a menu
// movie that loads the file can register the font and draw with it.
#include "platform/Error.h"

#include <cstdint>
#include <string>
#include <vector>

// One point of an outline in font units scaled to the 1024 em square x 20,
// y pointing down as the movies draw.
struct GlyphPoint {
    double x = 0;
    double y = 0;
};

// A contour: a start point and segments; a segment with a control point is a
// quadratic curve.
struct GlyphSegment {
    bool curved = false;
    GlyphPoint control;
    GlyphPoint to;
};
struct GlyphContour {
    GlyphPoint start;
    std::vector<GlyphSegment> segments;
};

struct GlyphOutline {
    uint16_t code = 0;       // Unicode code point (the movies' code table is 16-bit)
    double advance = 0;      // same units as the points
    std::vector<GlyphContour> contours;
};

struct EmbeddedFont {
    std::string name;        // UTF-8
    std::string copyright;   // UTF-8, may be empty
    bool bold = false;
    bool italic = false;
    double ascent = 0;       // positive, same units as the points
    double descent = 0;      // positive
    double leading = 0;
    std::vector<GlyphOutline> glyphs;  // any order; written sorted by code
};

// The whole movie file (zlib-compressed, SWF version 10). The class is public
// in the top-level package; `className` must be a plain identifier.
CResult<std::vector<uint8_t>> WriteFontMovie(const EmbeddedFont& font, const std::string& className);
