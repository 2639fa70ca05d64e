#pragma once
// The values a committed grid edit changes, collected before anything is
// written: the row's own field plus whatever its rules change besides (a
// clamp, a flag the edit turns off, the settings a transparent background
// needs). The edit becomes one command; only its Redo writes the model.
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "document/DocumentChange.h"
#include "document/commands/ValueCommands.h"

class CUndoCommand;
class CMenuProperties;

// A model field, typed; monostate when a row edits no field of its own.
using FieldRef = std::variant<std::monostate, std::string*, bool*, int32_t*, double*, uint32_t*>;
// A value of one of those types.
using FieldValue = std::variant<std::monostate, std::string, bool, int32_t, double, uint32_t>;

FieldValue ReadField(const FieldRef& field);
bool HasField(const FieldRef& field);

class CFieldEdit {
public:
    // Sets `field` to `value` in this edit (the model is not touched). A value of
    // the wrong type for the field is ignored.
    void Set(const FieldRef& field, const FieldValue& value);
    // The value the field will have after the edit (its current one when untouched).
    FieldValue Get(const FieldRef& field) const;
    // True when no field changes.
    bool IsEmpty() const;

    // One undo step that writes every changed field in Redo and puts them back
    // in Undo; it sets `flag` on `menu`. Steps of one row of one `target`
    // merge when `mergeable` (typing into a field is one step). Null when empty.
    std::unique_ptr<CUndoCommand> MakeCommand(std::string text, const void* target, SDocumentChange change,
                                              CMenuProperties* menu, ModifiedFlag flag, bool mergeable) const;

    struct SChange {
        FieldRef field;
        FieldValue before;
        FieldValue after;
    };
    const std::vector<SChange>& Changes() const { return m_changes; }

private:
    std::vector<SChange> m_changes;
};

// Undo command id of every property edit; consecutive edits of one row merge.
inline constexpr int kPropertyEditCommandId = 0x50524F50;
