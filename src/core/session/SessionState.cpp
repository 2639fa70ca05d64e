/*
 * Turns a session's state into the text of its "state" file and back, and reads or writes that
 * file in a session folder. Formatting writes a fixed header line and then one "key value" line
 * per field, escaping the text fields. Parsing checks the header and the keys, and gives the
 * caller a result only when the whole text is valid. The read and write helpers just join the
 * folder with "state" and hand the text to the file functions.
 */
#include "session/SessionState.h"

#include "platform/Files.h"
#include "platform/Text.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Must be the first line of the file; ParseSessionState rejects any text that starts with
// something else.
constexpr char kHeader[] = "larkspire-session 1";

// Control bytes (a newline would end the line), DEL and the escape character itself.
std::string Escape(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        // Escaped bytes become "%" and two hex digits: a tab (0x09) becomes "%09" and "%" becomes
        // "%25", so a value never contains a newline.
        if (c < 0x20 || c == 0x7F || c == '%') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace

std::string FormatSessionState(const SSessionState& state) {
    std::string text = std::string(kHeader) + "\n";
    text += "pid " + std::to_string(state.pid) + "\n";
    text += "program " + Escape(state.program) + "\n";
    text += std::string("modified ") + (state.modified ? "1" : "0") + "\n";
    text += "project " + Escape(state.project) + "\n";
    return text;
}

// Parses into a local copy, so on failure the caller's `state` is untouched. A repeated key
// overwrites the earlier value, and a missing "modified" line leaves it false.
bool ParseSessionState(const std::string& text, SSessionState& state) {
    SSessionState parsed;
    size_t start = 0;
    bool header = false, pid = false;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        // If the last line has no newline, start goes past the end and the loop stops; a trailing
        // newline adds no empty line.
        start = end + 1;
        if (!header) {
            if (line != kHeader) return false;
            header = true;
            continue;
        }
        const size_t space = line.find(' ');
        const std::string key = line.substr(0, space);
        const std::string value = space == std::string::npos ? "" : line.substr(space + 1);
        if (key == "pid") {
            char* endp = nullptr;
            parsed.pid = std::strtol(value.c_str(), &endp, 10);
            // "pid 12x" leaves endp at 'x' and "pid 0" is not positive, so both count as no pid.
            pid = !value.empty() && *endp == '\0' && parsed.pid > 0;
        } else if (key == "program") {
            if (!PercentDecode(value, parsed.program)) return false;
        } else if (key == "modified") {
            parsed.modified = value == "1";
        } else if (key == "project") {
            if (!PercentDecode(value, parsed.project)) return false;
        }
        // Unknown keys are left for newer versions.
    }
    // Empty text fails here because no header was ever seen.
    if (!header || !pid) return false;
    state = parsed;
    return true;
}

bool ReadSessionState(const std::string& sessionFolder, SSessionState& state) {
    std::string text;
    return ReadRegularFile(sessionFolder + "state", text) && ParseSessionState(text, state);
}

bool WriteSessionState(const std::string& sessionFolder, const SSessionState& state) {
    return WriteFileAtomically(sessionFolder + "state", FormatSessionState(state));
}
