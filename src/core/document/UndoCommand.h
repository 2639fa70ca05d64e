#pragma once
// One undoable edit. Redo() does the edit (also the first time), Undo() takes
// it back; both leave the model exactly as it was before the other ran.
// Commands never talk to views: the stack's owner announces Change() after
// each Redo and Undo.
#include <string>

#include "document/DocumentChange.h"
#include "document/ItemTreeStep.h"

class CUndoCommand {
public:
    explicit CUndoCommand(std::string text) : m_strText(std::move(text)) {}
    virtual ~CUndoCommand() = default;
    CUndoCommand(const CUndoCommand&) = delete;
    CUndoCommand& operator=(const CUndoCommand&) = delete;

    virtual void Redo() = 0;
    virtual void Undo() = 0;
    // What Redo/Undo changed, for the change event.
    virtual SDocumentChange Change() const = 0;
    // The change of the tree's shape that Undo() (undo true) or Redo() is about
    // to make, in the tree as it stands; None for a command that changes none.
    virtual SItemTreeStep TreeStep(bool undo) const { return {}; }

    // Commands with the same id (>= 0) may be merged into one undo step:
    // MergeWith absorbs `next` (already done) into this command and returns
    // true. Typing in a field this way is one step.
    virtual int Id() const { return -1; }
    virtual bool MergeWith(const CUndoCommand& next) { return false; }
    // A command that turned out to change nothing is not kept on the stack.
    virtual bool IsObsolete() const { return false; }

    const std::string& Text() const { return m_strText; }

private:
    std::string m_strText;
};
