/*
 * Turns the converter's script text into a ConverterScript, or an error naming the first bad line.
 * ParseConverterScript reads the text line by line, strips comments, splits each line into a key
 * and blank-separated values, and checks each value with the small validators in the anonymous
 * namespace before storing it. Code points from every glyphs line gather in one set, so overlaps
 * and repeats merge and the list comes out ascending. The required settings are checked only after
 * the last line.
 */
#include "ConverterScript.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>

namespace {

// Reads hex digits with an optional "U+" or "u+" prefix and at most six digits, so the result
// never exceeds 0xFFFFFF: "U+20AC" gives 0x20AC, while "", "U+" and "1234567" fail. `value` may
// already be changed when it fails.
bool ParseHex(const std::string& s, uint32_t& value) {
    std::string t = s;
    if (t.size() > 2 && (t[0] == 'U' || t[0] == 'u') && t[1] == '+') t = t.substr(2);
    if (t.empty() || t.size() > 6) return false;
    value = 0;
    for (char c : t) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
        value = value * 16 + static_cast<uint32_t>(std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                                                                                                : std::tolower(c) - 'a' + 10);
    }
    return true;
}

// A class name the bytecode can carry: an identifier of ASCII letters, digits, "_" and "$".
bool IsIdentifier(const std::string& s) {
    // An empty name or one starting with a digit is refused, as "2Font" is; "$Font_2" passes.
    if (s.empty() || std::isdigit(static_cast<unsigned char>(s[0]))) return false;
    return std::all_of(s.begin(), s.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$';
    });
}

// A plain file name in the scratch folder: no folders, not hidden.
bool IsPlainFileName(const std::string& s) {
    // Both kinds of separator are refused, so "fonts/a.ttf" and "..\a.ttf" fail; the leading-dot
    // test also keeps "." and ".." out.
    return !s.empty() && s[0] != '.' && s.find('/') == std::string::npos && s.find('\\') == std::string::npos;
}

}  // namespace

CResult<ConverterScript> ParseConverterScript(const std::string& text) {
    ConverterScript script;
    std::set<uint32_t> codes;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    // `number` is captured by reference, so a fault reports the line being parsed when fail is
    // called.
    auto fail = [&](const std::string& what) { return CError("line " + std::to_string(number) + ": " + what); };
    while (std::getline(lines, line)) {
        ++number;
        // Comments are cut before the split, so a "#" also ends a name value.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string key;
        // Blank and comment-only lines are skipped but still counted, so reported line numbers
        // match the file.
        if (!(words >> key)) continue;
        std::vector<std::string> values;
        for (std::string w; words >> w;) values.push_back(w);
        if (key == "glyphs") {
            if (values.empty()) return fail("glyphs needs code points or ranges");
            for (const std::string& v : values) {
                const auto dash = v.find('-');
                uint32_t first = 0, last = 0;
                // With no dash, substr(0, npos) is the whole word. "0041-0043" gives 0x41 and 0x43
                // and adds three codes, while "-0043" fails because its first half is empty.
                if (!ParseHex(v.substr(0, dash), first) ||
                    (dash != std::string::npos && !ParseHex(v.substr(dash + 1), last)))
                    return fail("not a hex code point or range: " + v);
                if (dash == std::string::npos) last = first;
                // The movies' code table holds 16-bit codes.
                if (first > last || last > 0xFFFF) return fail("range out of order or above FFFF: " + v);
                // The loop ends because last is at most 0xFFFF and c is 32-bit.
                for (uint32_t c = first; c <= last; ++c) codes.insert(c);
            }
            continue;
        }
        if (key == "name") {
            // The rest of the line, blanks inside the name kept.
            const auto start = line.find_first_not_of(" \t", line.find(key) + key.size());
            // "\r" is trimmed as well, so a script with CRLF line ends leaves no carriage return
            // in the name.
            const auto end = line.find_last_not_of(" \t\r");
            script.fontName = start == std::string::npos ? "" : line.substr(start, end - start + 1);
            if (script.fontName.empty()) return fail("name needs a value");
            continue;
        }
        // Every other setting takes exactly one word; a repeated input, output, webfont or class
        // line replaces the earlier one.
        if (values.size() != 1) return fail(key + " takes one value");
        const std::string& value = values[0];
        if (key == "input" || key == "output" || key == "webfont") {
            if (!IsPlainFileName(value)) return fail(key + " must be a file name in the current folder: " + value);
            (key == "input" ? script.input : key == "output" ? script.output : script.webFont) = value;
        } else if (key == "class") {
            if (!IsIdentifier(value)) return fail("not a class name: " + value);
            script.className = value;
        } else {
            return fail("unknown setting " + key);
        }
    }
    // Required settings are checked after the whole text, so their order in the script does not
    // matter; webfont and name may stay empty.
    if (script.input.empty() || script.output.empty() || script.className.empty())
        return CError("input, output and class are required");
    if (codes.empty()) return CError("no glyphs named");
    script.codePoints.assign(codes.begin(), codes.end());
    return script;
}
