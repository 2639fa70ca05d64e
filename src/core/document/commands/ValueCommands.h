#pragma once
// One value of the menu or of an item changed: a setting, an item field, a
// text from the HTML or CSS editor, a font name, a media path. Consecutive
// changes of the same value merge into one step, so typing is one undo step.
#include <string>
#include <utility>

#include "document/UndoCommand.h"
#include "menutypes/MenuProperties.h"

// Which of the menu's modified flags an edit sets.
enum class ModifiedFlag { None, General, Structure };

inline constexpr int kValueCommandId = 1;

// Sets the flag on the menu (the document puts the flags back on undo).
inline void SetModifiedFlag(CMenuProperties* menu, ModifiedFlag flag) {
    if (!menu) return;
    if (flag == ModifiedFlag::General) menu->SetGeneralModified(true);
    if (flag == ModifiedFlag::Structure) menu->SetStructureModified(true);
}

// `field` points into the menu or into one of its items; commands keep items and
// replaced menus alive, so the pointer stays valid as long as this command can run.
template <class T>
class CSetValueCommand : public CUndoCommand {
public:
    // `mergeable` false: a choice made at once (a picked file, a preset), never
    // folded into the previous change of the same value.
    CSetValueCommand(std::string text, CMenuProperties* menu, T* field, T value, SDocumentChange change,
                     ModifiedFlag flag, bool mergeable = true)
        : CUndoCommand(std::move(text)), m_pMenu(menu), m_pField(field), m_old(*field), m_new(std::move(value)),
          m_change(std::move(change)), m_flag(flag), m_bMergeable(mergeable) {}

    void Redo() override {
        *m_pField = m_new;
        SetModifiedFlag(m_pMenu, m_flag);
    }
    void Undo() override { *m_pField = m_old; }
    SDocumentChange Change() const override { return m_change; }
    int Id() const override { return m_bMergeable ? kValueCommandId : -1; }
    bool MergeWith(const CUndoCommand& next) override {
        auto* other = dynamic_cast<const CSetValueCommand<T>*>(&next);
        if (!other || other->m_pField != m_pField) return false;
        m_new = other->m_new;
        return true;
    }
    bool IsObsolete() const override { return m_old == m_new; }

    T* Field() const { return m_pField; }

private:
    CMenuProperties* m_pMenu;
    T* m_pField;
    T m_old;
    T m_new;
    SDocumentChange m_change;
    ModifiedFlag m_flag;
    bool m_bMergeable;
};

// Shorthands for the kinds of values the editors change.
template <class T>
std::unique_ptr<CUndoCommand> MakeGeneralValueCommand(std::string text, CMenuProperties* menu, T* field, T value,
                                                      std::string property, bool mergeable = true) {
    SDocumentChange change{DocumentChangeKind::General, nullptr, std::move(property)};
    return std::make_unique<CSetValueCommand<T>>(std::move(text), menu, field, std::move(value), change,
                                                 ModifiedFlag::General, mergeable);
}

template <class T>
std::unique_ptr<CUndoCommand> MakeItemValueCommand(std::string text, CMenuProperties* menu, CFlashMenuItem* item,
                                                   T* field, T value, std::string property,
                                                   ModifiedFlag flag = ModifiedFlag::Structure,
                                                   bool mergeable = true) {
    SDocumentChange change{DocumentChangeKind::Item, item, std::move(property)};
    return std::make_unique<CSetValueCommand<T>>(std::move(text), menu, field, std::move(value), change, flag,
                                                 mergeable);
}
