#pragma once
// Checks that a file is a font movie the menu movies can use: a complete SWF
// (plain or zlib-compressed) with ActionScript 3, one embedded font with
// glyphs, and a class registered for that font.
#include "platform/Error.h"

#include <cstdint>
#include <string>
#include <vector>

struct FontMovieInfo {
    std::string fontName;   // as the font tag names it
    std::string className;  // the class registered for the font
    int glyphCount = 0;
    std::vector<uint16_t> codes;  // the characters of the glyphs, ascending
    int swfVersion = 0;
    // Every tag is one a font movie needs and its only code is the bare font
    // class the converter writes: loading the movie runs nothing else.
    bool onlyFontClass = false;
};

// The movie's facts, or an error saying what is wrong when the bytes are not such a movie.
CResult<FontMovieInfo> ReadFontMovie(const std::vector<uint8_t>& bytes);
CResult<FontMovieInfo> ReadFontMovieFile(const std::string& path);
