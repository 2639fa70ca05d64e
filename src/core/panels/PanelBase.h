#pragma once
// What both property panels share: building rows with phrase captions and
// hints, file and colour button rows, and turning each committed edit (with
// whatever it changed besides the row's own field) into one undo command.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "document/DocumentChange.h"
#include "panels/PanelHooks.h"
#include "panels/PropertyGrid.h"

class IMenuEditor;

// Undo command id of every property edit; consecutive edits of one row merge.
inline constexpr int kPropertyEditCommandId = 0x50524F50;

class CPropertiesPanelBase : public IPropertyGridListener {
public:
    CPropertiesPanelBase(IPropertyGrid& grid, IMenuEditor& editor);
    ~CPropertiesPanelBase() override;
    CPropertiesPanelBase(const CPropertiesPanelBase&) = delete;
    CPropertiesPanelBase& operator=(const CPropertiesPanelBase&) = delete;

    SPanelHooks& Hooks() { return m_hooks; }
    // Shows every row's value from the model again and re-applies the enable
    // rules (after undo or redo, or any change made elsewhere).
    void Refresh();
    // Row path (captions of the category, groups and row joined with "/").
    std::string PathOfRow(int id) const;

    // File kinds of the file button rows.
    enum FileKind { kFileImage = 0, kFileSound = 1, kFileFont = 2 };

    // How a row takes a new value: typed into the grid, a file chosen through
    // its button, a text edited in a dialog behind its button, or not at all
    // (an action button, a category, a group without a check box).
    enum class RowRole { Typed, File, DialogText, Action, None };
    RowRole RoleOf(int id) const;
    // The model field a row edits (a file row: its path; a group: its check
    // box), or null.
    const void* FieldOf(int id) const;

protected:
    static constexpr int kHintNext = -1;  // the phrase after the caption's
    static constexpr int kNoHint = -2;

    using Value = std::variant<std::monostate, std::string, bool, int32_t, double, uint32_t>;
    struct Field {
        void* address = nullptr;
        GridValueKind kind = GridValueKind::None;
    };
    struct RowMeta {
        GridHandle handle = nullptr;
        std::string path;
        Field own;                 // the field the row edits (file rows: the path), if any
        bool fileRow = false;
        bool panelOwned = false;   // bound to a panel value, not to the model
        std::string editor;
        std::vector<std::string> options;
        std::vector<int> values;
    };

    // Building. Captions and hints are phrases; every row takes the next id.
    void ResetRows(int firstId);
    GridHandle AddCategory(int phrase, bool expanded = true);
    GridHandle AddGroup(GridHandle parent, int phrase, int hint = kHintNext, bool expanded = false,
                        bool* check = nullptr);
    GridHandle AddValue(GridHandle parent, int phrase, const char* editor, GridValueKind kind, void* field,
                        int hint = kHintNext);
    GridHandle AddBool(GridHandle parent, int phrase, bool* field, int hint = kHintNext,
                       std::vector<std::string> options = {"False", "True"});
    GridHandle AddInt(GridHandle parent, int phrase, int32_t* field, int hint = kHintNext);
    GridHandle AddDouble(GridHandle parent, int phrase, double* field, int hint = kHintNext);
    GridHandle AddText(GridHandle parent, int phrase, std::string* field, int hint = kHintNext);
    // A "list" (only the options) or "editlist" (options as suggestions) string row.
    GridHandle AddChoice(GridHandle parent, int phrase, std::string* field, const std::vector<std::string>& options,
                         bool freeText, int hint = kHintNext);
    GridHandle AddFile(GridHandle parent, int phrase, std::string* path, FileKind kind, int hint = kHintNext);
    GridHandle AddColour(GridHandle parent, int phrase, uint32_t* field, int hint = kHintNext);
    // Unbound rows: a button, or a text shown as given.
    GridHandle AddButton(GridHandle parent, int phrase, const char* editor, int hint = kHintNext);
    // A model field the row does not show but an edit may change (kept in undo).
    void TrackExtra(void* address, GridValueKind kind);
    // Marks a row as bound to a panel value: never part of an undo command.
    void MarkPanelOwned(GridHandle row);
    void SetOwnField(GridHandle row, void* address, GridValueKind kind);
    GridHandle Row(int id) const;
    bool IsRow(GridHandle row, int id) const { return id >= 0 && row && m_grid.RowId(row) == id; }
    int IdOf(GridHandle row) const { return row ? m_grid.RowId(row) : -1; }
    // Disables and enables the row: the grid rebuilds its editor (and caption).
    void Reenable(int id);
    void ShowFileName(int id);

    // Applying. Records the row's field as it was before the grid wrote it,
    // runs `sideEffects`, and pushes one command with every tracked field that
    // changed. Nothing is pushed when nothing changed.
    void CommitEdit(int rowId, const std::function<void()>& sideEffects = {});
    // Takes the current model values as the ones the grid shows.
    void SyncShadow();

    // Button rows shared by both panels.
    bool PressFileRow(int id);   // true when it is a file row (the path changed or was cleared)
    bool PressColourRow(int id); // true when a colour was chosen
    std::string FileRowCaption(int id) const;  // "" when not a file row
    std::string& StartFolderOf(FileKind kind) const;
    // The reference to a file the user chose: imported into the menu's media,
    // or taken as it is when it already lies there.
    std::string ImportChosen(const std::string& path);

    // What the command reports as changed.
    virtual SDocumentChange ChangeFor(const std::string& path) const = 0;
    // The object whose fields the rows edit (commands of different objects never merge).
    virtual const void* EditTarget() const = 0;
    // Enable rules and derived panel values after the model changed under the rows.
    virtual void OnRefresh() {}
    virtual void MarkModified() = 0;

    IPropertyGrid& m_grid;
    IMenuEditor& m_editor;
    SPanelHooks m_hooks;
    int m_nNextRowId = 0;
    std::map<int, RowMeta> m_meta;
    std::map<int, std::pair<std::string*, FileKind>> m_fileRows;
    std::map<int, uint32_t*> m_colorRows;
    bool m_bPushing = false;  // a change event of our own push needs no refresh
    // The change came from a button (a chooser or a dialog), not from typing:
    // such steps never merge with the next edit.
    bool m_bFromButton = false;

private:
    static Value Read(const Field& f);
    static void Write(const Field& f, const Value& v);
    std::vector<Field> m_tracked;
    std::map<void*, Value> m_shadow;
    std::map<GridHandle, std::string> m_pathOfHandle;
    friend class CPropertyEditCommand;
};
