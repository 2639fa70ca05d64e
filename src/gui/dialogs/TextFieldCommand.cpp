/*
 * Implements the text-field undo step as one swap: the command keeps whichever text is not in the
 * field, so Redo and Undo both exchange it with the field's content.
 */
#include "dialogs/TextFieldCommand.h"

#include "menutypes/MenuProperties.h"

CTextFieldCommand::CTextFieldCommand(std::string label, std::function<std::string*()> field, std::string newText,
                                     SDocumentChange change, std::function<CMenuProperties*()> menu)
    : CUndoCommand(std::move(label)), m_field(std::move(field)), m_strOther(std::move(newText)),
      m_change(std::move(change)), m_menu(std::move(menu)) {
    const std::string* current = m_field ? m_field() : nullptr;
    // A missing field or an unchanged text marks the command obsolete.
    m_bObsolete = !current || *current == m_strOther;
}

void CTextFieldCommand::Swap() {
    std::string* field = m_field ? m_field() : nullptr;
    if (!field) return;
    std::swap(*field, m_strOther);
    // The structure is marked modified on every run, undo and redo alike.
    if (CMenuProperties* menu = m_menu ? m_menu() : nullptr) menu->SetStructureModified(true);
}
