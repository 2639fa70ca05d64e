#pragma once
// What a button row needs to know before it can change the menu. The panel
// never asks: a press returns the question, the controller layer puts it to
// the user through its prompt and hands the answer back to the panel.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "platform/Prompt.h"

// A colour, starting from the row's own (0x00BBGGRR).
struct SColourQuestion {
    uint32_t initial = 0;
};

// A file to open (filter, start folder), or a colour.
using RowQuestion = std::variant<FileDialogRequest, SColourQuestion>;
// The chosen path, or the chosen colour.
using RowAnswer = std::variant<std::string, uint32_t>;

// What a press did: changed the menu at once, or needs `question` answered.
struct SButtonPress {
    bool changed = false;
    std::optional<RowQuestion> question;
};

// Puts the question to the user; nothing when they cancelled.
std::optional<RowAnswer> AskRowQuestion(CPrompt& prompt, const RowQuestion& question);
