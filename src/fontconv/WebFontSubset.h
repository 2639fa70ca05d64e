#pragma once
// The font for pages: the glyphs of the chosen code points cut out of the font
// file as it is (outlines, hinting, kerning and names kept), compressed as WOFF2,
// which every current browser reads and which is the smallest of the web font forms.
#include "platform/Error.h"

#include <cstdint>
#include <string>
#include <vector>

// The WOFF2 bytes of the subset of `path` that holds `codePoints` (those the font
// has), or why the font cannot be read or subset.
CResult<std::vector<uint8_t>> WriteWebFontSubset(const std::string& path, const std::vector<uint32_t>& codePoints);
