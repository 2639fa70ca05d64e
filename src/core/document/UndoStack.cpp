/*
 * Keeps commands in a vector with an index: those below it are done, those from it up are undone.
 * Push runs a command through Run and hands it to Keep, which drops it when obsolete, merges it
 * into the top command or appends it; Undo and Redo move the index one step and rerun one command.
 * Run wraps the step hook around any command that changes the tree's shape.
 */
#include "document/UndoStack.h"

void CUndoStack::Run(CUndoCommand& command, bool undo) {
    // Taken before the command runs, so the step's rows describe the tree as it stands before the
    // change.
    const SItemTreeStep step = command.TreeStep(undo);
    const bool told = m_stepHook && step.kind != ItemTreeStepKind::None;
    if (told) m_stepHook(step, false);
    undo ? command.Undo() : command.Redo();
    if (told) m_stepHook(step, true);
}

SDocumentChange CUndoStack::Push(std::unique_ptr<CUndoCommand> command) {
    Run(*command, false);
    SDocumentChange change = command->Change();
    Keep(std::move(command));
    return change;
}

void CUndoStack::Keep(std::unique_ptr<CUndoCommand> command) {
    if (command->IsObsolete())
        return;
    if (CanRedo()) {
        m_commands.erase(m_commands.begin() + m_nIndex, m_commands.end());
        if (m_nCleanIndex > m_nIndex)
            m_nCleanIndex = -1;  // the saved state is gone for good
    }
    // Merging into the clean state's command would make "saved" unreachable
    // by undo, so a step that is the saved one never absorbs another.
    if (!m_bMergeBlocked && m_nIndex > 0 && m_nCleanIndex != m_nIndex && command->Id() >= 0) {
        CUndoCommand& top = *m_commands[m_nIndex - 1];
        if (top.Id() == command->Id() && top.MergeWith(*command)) {
            if (top.IsObsolete()) {
                // With the redo tail erased above, the top command is the last element, so a merge
                // that cancels out removes the whole step.
                m_commands.pop_back();
                --m_nIndex;
            }
            return;
        }
    }
    m_bMergeBlocked = false;
    m_commands.push_back(std::move(command));
    ++m_nIndex;
}

SDocumentChange CUndoStack::Undo() {
    CUndoCommand& command = *m_commands[--m_nIndex];
    Run(command, true);
    m_bMergeBlocked = true;
    return command.Change();
}

SDocumentChange CUndoStack::Redo() {
    CUndoCommand& command = *m_commands[m_nIndex++];
    Run(command, false);
    m_bMergeBlocked = true;
    return command.Change();
}

std::string CUndoStack::UndoText() const { return CanUndo() ? m_commands[m_nIndex - 1]->Text() : std::string(); }
std::string CUndoStack::RedoText() const { return CanRedo() ? m_commands[m_nIndex]->Text() : std::string(); }

void CUndoStack::Clear() {
    m_commands.clear();
    m_nIndex = 0;
    m_nCleanIndex = 0;
    m_bMergeBlocked = false;
}
