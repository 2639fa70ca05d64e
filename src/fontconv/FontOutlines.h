#pragma once
// Reads glyph outlines and metrics of a font file with FreeType.
#include <cstdint>
#include <string>
#include <vector>

#include "FontMovieWriter.h"

// Fills `font` (name, style, metrics, one glyph per code point the font has;
// code points it lacks are left out). False with `error` set when the file
// cannot be read as a font.
bool LoadFontOutlines(const std::string& path, const std::vector<uint32_t>& codePoints, EmbeddedFont& font,
                      std::string& error);
