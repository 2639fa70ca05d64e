#pragma once
// The small state file in each running program's session folder: who runs
// there, which project it edits and whether that project has unsaved changes.
// A later start reads it to decide whether a session left behind by a crash
// holds work worth offering back.
#include <string>

struct SSessionState {
    long pid = 0;
    std::string program;  // "larkspire" or "larkspire-cli"
    bool modified = false;
    std::string project;  // the project file; "" while untitled

    bool operator==(const SSessionState&) const = default;
};

// The state as text, one "key value" line each; the project path is escaped so
// any byte of a file name survives a line-based file.
std::string FormatSessionState(const SSessionState& state);
// False when `text` is not a session state.
bool ParseSessionState(const std::string& text, SSessionState& state);

// Reads or writes "state" in `sessionFolder` (ends with "/"). The write goes to
// a temporary file that is renamed over the old one, so a reader after a crash
// finds either state whole.
bool ReadSessionState(const std::string& sessionFolder, SSessionState& state);
bool WriteSessionState(const std::string& sessionFolder, const SSessionState& state);
