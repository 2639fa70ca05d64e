#pragma once
// One undo step for a text from the HTML or CSS editor. Unlike typing in a
// grid row, each Apply and OK stays a step of its own, so it never merges.
#include <string>

#include "document/commands/ValueCommands.h"

class CTextFieldCommand : public CSetValueCommand<std::string> {
public:
    using CSetValueCommand<std::string>::CSetValueCommand;
    int Id() const override { return -1; }
};
