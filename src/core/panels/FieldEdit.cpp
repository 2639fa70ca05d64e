/*
 * Collects the field changes of one committed grid edit and turns them into one undoable command.
 * CFieldEdit::Set keeps one record per field: the value read from the model at the first Set, and
 * the latest value asked for. Get answers from those records before falling back to the model, so
 * later rules see earlier changes of the same edit. MakeCommand keeps only the records whose
 * values differ and hands them to CPropertyEditCommand. Its Redo writes the after values and sets
 * the modified flag, its Undo writes the before values, and mergeable commands of one target fold
 * into a single undo step.
 */
#include "panels/FieldEdit.h"

#include "document/UndoCommand.h"

#include <type_traits>

namespace {

// Writes only when `value` holds exactly the pointee's type; a monostate field, or a value of
// another type, leaves the model untouched.
void WriteField(const FieldRef& field, const FieldValue& value) {
    std::visit(
        [&value](auto f) {
            if constexpr (std::is_pointer_v<decltype(f)>) {
                using T = std::remove_pointer_t<decltype(f)>;
                if (const T* v = std::get_if<T>(&value)) *f = *v;
            }
        },
        field);
}

// One committed grid edit: every field it touched with its value before and after.
// Fields are addressed inside the menu or item object, which the document keeps
// alive as long as commands refer to it.
class CPropertyEditCommand : public CUndoCommand {
public:
    CPropertyEditCommand(std::string text, const void* target, SDocumentChange change,
                         std::vector<CFieldEdit::SChange> fields, CMenuProperties* menu, ModifiedFlag flag,
                         bool mergeable)
        : CUndoCommand(std::move(text)), m_pTarget(target), m_change(std::move(change)), m_fields(std::move(fields)),
          m_pMenu(menu), m_flag(flag), m_bMergeable(mergeable) {}

    void Redo() override {
        for (const auto& f : m_fields) WriteField(f.field, f.after);
        SetModifiedFlag(m_pMenu, m_flag);
    }
    void Undo() override {
        // Puts every before value back, last field first; the modified flag stays as Redo set it.
        for (auto it = m_fields.rbegin(); it != m_fields.rend(); ++it) WriteField(it->field, it->before);
    }
    SDocumentChange Change() const override { return m_change; }
    // Only mergeable commands share the common id; -1 keeps a command from merging with anything.
    int Id() const override { return m_bMergeable ? kPropertyEditCommandId : -1; }
    // Merges only a following edit of the same target, property and change kind. Each of its
    // fields replaces this command's after value and keeps the before value, so one Undo returns
    // to the state before the first edit; fields new to this command are appended. Example: typing
    // "a" gives ""→"a", then "ab" gives "a"→"ab", and the merge holds ""→"ab".
    bool MergeWith(const CUndoCommand& next) override {
        const auto* other = dynamic_cast<const CPropertyEditCommand*>(&next);
        if (!other || other->m_pTarget != m_pTarget || other->m_change.property != m_change.property ||
            other->m_change.kind != m_change.kind)
            return false;
        for (const auto& f : other->m_fields) {
            bool found = false;
            for (auto& mine : m_fields)
                if (mine.field == f.field) {
                    mine.after = f.after;
                    found = true;
                }
            if (!found) m_fields.push_back(f);
        }
        return true;
    }
    // True once merged edits have brought every field back to its before value, for example typing
    // a letter and deleting it again.
    bool IsObsolete() const override {
        for (const auto& f : m_fields)
            if (!(f.before == f.after)) return false;
        return true;
    }

private:
    const void* m_pTarget;
    SDocumentChange m_change;
    std::vector<CFieldEdit::SChange> m_fields;
    CMenuProperties* m_pMenu;
    ModifiedFlag m_flag;
    bool m_bMergeable;
};

}  // namespace

FieldValue ReadField(const FieldRef& field) {
    return std::visit(
        [](auto f) -> FieldValue {
            if constexpr (std::is_pointer_v<decltype(f)>) return *f;
            else return std::monostate{};
        },
        field);
}

bool HasField(const FieldRef& field) { return !std::holds_alternative<std::monostate>(field); }

void CFieldEdit::Set(const FieldRef& field, const FieldValue& value) {
    // Both variants list the same types in the same order, so equal indices mean the value fits
    // the field.
    if (!HasField(field) || field.index() != value.index()) return;
    for (auto& c : m_changes)
        if (c.field == field) {
            c.after = value;
            return;
        }
    // The before value is read from the model only here, on the first Set of a field; later Sets
    // of that field change only `after`.
    m_changes.push_back({field, ReadField(field), value});
}

FieldValue CFieldEdit::Get(const FieldRef& field) const {
    for (const auto& c : m_changes)
        if (c.field == field) return c.after;
    return ReadField(field);
}

// Also true when every touched field has been set back to its current model value.
bool CFieldEdit::IsEmpty() const {
    for (const auto& c : m_changes)
        if (!(c.before == c.after)) return false;
    return true;
}

std::unique_ptr<CUndoCommand> CFieldEdit::MakeCommand(std::string text, const void* target, SDocumentChange change,
                                                      CMenuProperties* menu, ModifiedFlag flag, bool mergeable) const {
    std::vector<SChange> changes;
    for (const auto& c : m_changes)
        if (!(c.before == c.after)) changes.push_back(c);
    // Nothing differs, so no command is made and nothing would be written.
    if (changes.empty()) return nullptr;
    return std::make_unique<CPropertyEditCommand>(std::move(text), target, std::move(change), std::move(changes), menu,
                                                  flag, mergeable);
}
