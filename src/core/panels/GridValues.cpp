/*
 * Converts grid cell text to and from colours, integers, doubles and bools. Each parser accepts
 * the whole text or returns nullopt, never a partial value. Colours are held with red in the low
 * byte, so formatting and parsing both swap the red and blue bytes against the "#RRGGBB" text
 * form.
 */
#include "panels/GridValues.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/Text.h"

std::string FormatGridColour(uint32_t colour) {
    char buf[8];
    // For example, 0x00332211 prints as "#112233"; the eight-byte buffer fits the seven characters
    // and the terminator.
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    return buf;
}

std::optional<uint32_t> ParseGridColour(const std::string& text) {
    std::string digits;
    if (text.size() == 7 && text[0] == '#')
        digits = text.substr(1);
    else if (text.size() == 8 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        digits = text.substr(2);
    else
        return std::nullopt;
    uint32_t rgb = 0;
    for (char c : digits) {
        int v;
        if (c >= '0' && c <= '9') v = c - '0';
        else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
        else return std::nullopt;
        rgb = rgb << 4 | static_cast<uint32_t>(v);
    }
    // "#112233" reads as 0x112233 and comes back as 0x332211, the reverse of FormatGridColour.
    return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}

std::optional<int32_t> ParseGridInt(const std::string& text) {
    if (text.empty()) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    // errno catches overflow of long long, *end catches trailing text and end == start catches
    // text with no digits; strtoll still lets a leading sign or whitespace through.
    if (errno || *end || end == text.c_str() || v < INT32_MIN || v > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(v);
}

std::optional<double> ParseGridDouble(const std::string& text) {
    if (text.empty()) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (errno || *end || end == text.c_str() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::string FormatGridDouble(double value) {
    char buf[40];
    // Precision rises from 6 until the text reads back equal, so 0.1 stops at "0.1"; at 17 digits
    // any double reads back the same.
    for (int precision = 6; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, value);
        if (std::strtod(buf, nullptr) == value) break;
    }
    return buf;
}

std::optional<bool> ParseGridBool(const std::string& text, const std::vector<std::string>& options) {
    if (options.size() >= 2) {
        // The option texts are matched first and exactly, before the case-insensitive fallbacks.
        if (text == options[0]) return false;
        if (text == options[1]) return true;
    }
    const std::string lower = ToLowerAscii(text);
    if (lower == "true" || lower == "1") return true;
    if (lower == "false" || lower == "0") return false;
    return std::nullopt;
}
