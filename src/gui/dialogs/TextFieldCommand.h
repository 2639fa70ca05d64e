#pragma once
// One undo step that puts a new text into a text field of the menu (an item's
// HTML text, the footer text, the style sheet) and can put the old one back.
#include <functional>
#include <string>

#include "document/UndoCommand.h"

class CMenuProperties;

class CTextFieldCommand : public CUndoCommand {
public:
    // `field` finds the edited text each time it runs (null: the field is
    // gone, nothing happens); `menu` is marked as needing its item structure
    // written again, since the texts live in the item elements.
    CTextFieldCommand(std::string label, std::function<std::string*()> field, std::string newText,
                      SDocumentChange change, std::function<CMenuProperties*()> menu);

    void Redo() override { Swap(); }
    void Undo() override { Swap(); }
    SDocumentChange Change() const override { return m_change; }
    bool IsObsolete() const override { return m_bObsolete; }

private:
    void Swap();

    std::function<std::string*()> m_field;
    std::string m_strOther;   // the text the next run puts in
    SDocumentChange m_change;
    std::function<CMenuProperties*()> m_menu;
    bool m_bObsolete = false;
};
