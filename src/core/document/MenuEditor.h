#pragma once
// What panels, the tree view and the editor dialogs need from the document:
// the current menu to read, one door for every change, and the change events.
#include <functional>
#include <memory>
#include <string>

#include "document/DocumentChange.h"
#include "document/UndoCommand.h"

class CMenuProperties;

class IMenuEditor {
public:
    using Listener = std::function<void(const SDocumentChange&)>;

    virtual ~IMenuEditor() = default;
    virtual CMenuProperties* Menu() const = 0;
    // Runs the command, records it on the undo stack, updates the modified
    // state, announces the change and marks the preview out of date. The model
    // changes only here (and in undo and redo).
    virtual void Push(std::unique_ptr<CUndoCommand> command) = 0;
    // Copies a user's media file into the menu's media folder; returns
    // "menu_data/<name>", or "" when it could not be copied (the caller tells the user).
    virtual std::string ImportMediaFile(const std::string& path) = 0;
    // The menu's own folder (ends with "/"): where media and the movie live.
    virtual std::string WorkFolder() const = 0;

    // Every change (a push, an undo, a redo, a new menu) is announced to the
    // listeners in the order they were added. Returns an id for RemoveListener.
    virtual int AddListener(Listener listener) = 0;
    virtual void RemoveListener(int id) = 0;
};
