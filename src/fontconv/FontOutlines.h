#pragma once
// Reads glyph outlines and metrics of a font file with FreeType.
#include <cstdint>
#include <string>
#include <vector>

#include "FontMovieWriter.h"
#include "platform/Error.h"

// Fills `font` (name, style, metrics, one glyph per code point the font has;
// code points it lacks are left out); fails, naming the file, when it cannot
// be read as a font.
CStatus LoadFontOutlines(const std::string& path, const std::vector<uint32_t>& codePoints, EmbeddedFont& font);
