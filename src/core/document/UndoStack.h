#pragma once
// An undo/redo history with a clean index (the state last saved).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/UndoCommand.h"

class CUndoStack {
public:
    // Told around every Redo and Undo that changes the tree's shape: before
    // (done false) and after (done true).
    using StepHook = std::function<void(const SItemTreeStep&, bool done)>;
    void SetStepHook(StepHook hook) { m_stepHook = std::move(hook); }

    // Runs Redo() on the command, then keeps it: merged into the top command
    // when both agree, dropped when obsolete. Commands above the current index
    // are discarded. Returns the command's change (for the caller's event).
    SDocumentChange Push(std::unique_ptr<CUndoCommand> command);

    bool CanUndo() const { return m_nIndex > 0; }
    bool CanRedo() const { return m_nIndex < static_cast<int>(m_commands.size()); }
    // Each returns the change of the command it ran; call only when allowed.
    SDocumentChange Undo();
    SDocumentChange Redo();
    std::string UndoText() const;
    std::string RedoText() const;

    int Index() const { return m_nIndex; }
    int Count() const { return static_cast<int>(m_commands.size()); }
    // The saved state: IsClean() while the index is there. -1: unreachable.
    void SetClean() { m_nCleanIndex = m_nIndex; m_bMergeBlocked = true; }
    void ResetClean() { m_nCleanIndex = -1; }
    bool IsClean() const { return m_nIndex == m_nCleanIndex; }
    int CleanIndex() const { return m_nCleanIndex; }
    // The next push starts a new step even when it could merge.
    void BlockMerge() { m_bMergeBlocked = true; }
    void Clear();

private:
    void Keep(std::unique_ptr<CUndoCommand> command);
    void Run(CUndoCommand& command, bool undo);

    StepHook m_stepHook;

    std::vector<std::unique_ptr<CUndoCommand>> m_commands;
    int m_nIndex = 0;
    int m_nCleanIndex = 0;
    bool m_bMergeBlocked = false;
};
