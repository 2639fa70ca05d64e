#pragma once
// What panels, the tree view and the editor dialogs need from the document:
// the current menu to read, and one door for every change.
#include <memory>
#include <string>

#include "document/UndoCommand.h"

class CMenuProperties;

class IMenuEditor {
public:
    virtual ~IMenuEditor() = default;
    virtual CMenuProperties* Menu() const = 0;
    // Runs the command, records it on the undo stack, updates the modified
    // state, announces the change and marks the preview out of date.
    virtual void Push(std::unique_ptr<CUndoCommand> command) = 0;
    // The same for a change the caller already made in the model (a grid
    // that writes its bound field itself); Redo is not run now.
    virtual void PushDone(std::unique_ptr<CUndoCommand> command) = 0;
    // Copies a user's media file into the menu's media folder; returns
    // "menu_data/<name>", or "" when it could not be copied (the caller tells the user).
    virtual std::string ImportMediaFile(const std::string& path) = 0;
    // The menu's own folder (ends with "/"): where media and the movie live.
    virtual std::string WorkFolder() const = 0;
};
