#pragma once
// The converter's script: which font file to read, which movie to write, the
// class and font names, and the characters to embed. One setting per line,
// "#" starts a comment:
//   input custom_font.ttf
//   output custom_font.swf
//   class LarkspireFont
//   name My Font            (optional: the font's own family name otherwise)
//   glyphs 0020-007E 00A0-00FF 20AC   (hex code points and ranges; repeatable)
//   webfont custom_font.woff2   (optional: the same glyphs as a WOFF2 font for pages)
#include "platform/Error.h"

#include <cstdint>
#include <string>
#include <vector>

struct ConverterScript {
    std::string input;
    std::string output;
    std::string webFont;              // empty: no web font
    std::string className;
    std::string fontName;             // empty: the family name of the font file
    std::vector<uint32_t> codePoints; // ascending, no repeats
};

// Parses the script text; a fault's message names the line and what is wrong with it.
CResult<ConverterScript> ParseConverterScript(const std::string& text);
