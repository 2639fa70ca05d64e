#pragma once
// Text forms of grid values, shared by the grids and the panels: what a row
// shows and what a user may type into it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "panels/PropertyGrid.h"

// "#RRGGBB" of a colour held as 0x00BBGGRR.
std::string FormatGridColour(uint32_t colour);
// "#RRGGBB" or "0xRRGGBB" (hex digits in either case) to 0x00BBGGRR.
std::optional<uint32_t> ParseGridColour(const std::string& text);

// Decimal, the whole text, within the 32-bit range.
std::optional<int32_t> ParseGridInt(const std::string& text);
// A finite number, the whole text.
std::optional<double> ParseGridDouble(const std::string& text);
// Shortest text that reads back as the same double.
std::string FormatGridDouble(double value);

// A bool row: its two option texts (false, true) or true/false/1/0.
std::optional<bool> ParseGridBool(const std::string& text, const std::vector<std::string>& options);

