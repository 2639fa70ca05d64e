#pragma once
// What both property panels share: building rows with phrase captions and
// hints, file and colour button rows, and turning what the grid reports (a
// row and a text, a pressed button, a ticked box) into one undo command on the
// document. The panel never writes the model itself; it shows the model's
// values again whenever the document announces a change.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "document/DocumentChange.h"
#include "document/commands/ValueCommands.h"
#include "panels/FieldEdit.h"
#include "panels/PanelHooks.h"
#include "panels/PropertyGrid.h"
#include "panels/RowQuestion.h"

class IMenuEditor;
class CProgramSettings;

class CPropertiesPanelBase : public IPropertyGridListener {
public:
    // `settings` (which must outlive the panel) gives the program folder and
    // keeps the start folders of the file rows.
    CPropertiesPanelBase(IPropertyGrid& grid, IMenuEditor& editor, CProgramSettings& settings);
    ~CPropertiesPanelBase() override;
    CPropertiesPanelBase(const CPropertiesPanelBase&) = delete;
    CPropertiesPanelBase& operator=(const CPropertiesPanelBase&) = delete;

    SPanelHooks& Hooks() { return m_hooks; }
    // Shows the model's values again and re-applies the enable rules; only
    // what differs from what the grid was last told reaches the grid, so rows
    // that did not change (and an editor open on one) are left alone.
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
    // The address of the model field a row edits (a file row: its path; a
    // group: its check box), or null; for telling rows apart, never for writing.
    const void* FieldOf(int id) const;

    // A press of the row's button: done at once, or a question for the
    // controller layer, whose answer goes to AnswerButton.
    SButtonPress PressButton(int id);
    // Applies the user's answer to the question of the row's last press as one
    // step; false when it changed nothing (or the row has gone meanwhile).
    bool AnswerButton(int id, const RowAnswer& answer);

    // Grid notifications. Alone (without a controller) the panel takes a
    // button's question as cancelled.
    bool OnPropertyChanged(GridHandle row, const std::string& text, std::string* why) override;
    bool OnPropertyButtonClicked(GridHandle row) override;
    void OnInPlaceShow(GridHandle row, IGridInPlaceEditor& editor) override;
    void OnItemCheckChanged(GridHandle row, bool checked) override;

protected:
    static constexpr int kHintNext = -1;  // the phrase after the caption's
    static constexpr int kNoHint = -2;

    // What the grid was last told about a row (nothing yet: unset).
    struct Shown {
        std::optional<std::string> text;
        std::optional<uint32_t> colour;
        std::optional<bool> checked;
        bool enabled = true;  // a row is enabled when it is added
        std::optional<std::vector<std::string>> options;
    };

    struct RowMeta {
        GridHandle handle = nullptr;
        std::string path;
        std::string editor;
        GridValueKind kind = GridValueKind::None;
        FieldRef field;  // the model value the row shows and edits (file rows: the path)
        std::vector<std::string> options;
        std::vector<int> values;  // list values of an integer list (empty: the index)
        bool checkBox = false;    // a group with a check box on `field`
        bool fileRow = false;
        FileKind fileKind = kFileImage;
        std::optional<std::pair<int, int>> range;  // slider and spin ranges
        // What an edit of this row changes besides its own field (clamps, flags).
        std::function<void(CFieldEdit&)> rule;
        // Rows that edit no field of their own: turn the chosen value into an
        // edit; false refuses it (`why` says why when it is not a cancel).
        std::function<bool(const FieldValue&, CFieldEdit&, std::string* why)> apply;
        // The text of a row that shows something other than its field.
        std::function<std::string()> show;
        // The caption of a button row's button.
        std::function<std::string()> caption;
        // The action of a button row; true when it changed the menu.
        std::function<bool()> press;
        // A button row that needs a question answered first (a file, a colour):
        // the question (nothing: the press is done) and what the answer does.
        std::function<std::optional<RowQuestion>()> ask;
        std::function<bool(const RowAnswer&)> answer;
        bool dialogText = false;  // its button edits a text in a dialog
        Shown shown;
    };

    // Building. Captions and hints are phrases; every row takes the next id.
    void ResetRows(int firstId);
    GridHandle AddCategory(int phrase, bool expanded = true);
    GridHandle AddGroup(GridHandle parent, int phrase, int hint = kHintNext, bool expanded = false,
                        bool* check = nullptr);
    GridHandle AddValue(GridHandle parent, int phrase, const char* editor, FieldRef field, int hint = kHintNext);
    // Options empty: "False" and "True" in the interface language.
    GridHandle AddBool(GridHandle parent, int phrase, bool* field, int hint = kHintNext,
                       std::vector<std::string> options = {});
    static std::vector<std::string> BoolTexts();
    GridHandle AddInt(GridHandle parent, int phrase, int32_t* field, int hint = kHintNext);
    GridHandle AddDouble(GridHandle parent, int phrase, double* field, int hint = kHintNext);
    GridHandle AddText(GridHandle parent, int phrase, std::string* field, int hint = kHintNext);
    // A "list" (only the options) or "editlist" (options as suggestions) string row.
    GridHandle AddChoice(GridHandle parent, int phrase, std::string* field, const std::vector<std::string>& options,
                         bool freeText, int hint = kHintNext);
    // An integer row picked from a list (or radio buttons) of texts with values.
    GridHandle AddIntChoice(GridHandle parent, int phrase, const char* editor, int32_t* field,
                            const std::vector<std::string>& options, const std::vector<int>& values,
                            int hint = kHintNext);
    GridHandle AddFile(GridHandle parent, int phrase, std::string* path, FileKind kind, int hint = kHintNext);
    GridHandle AddColour(GridHandle parent, int phrase, uint32_t* field, int hint = kHintNext);
    // A button row without a value of its own.
    GridHandle AddButton(GridHandle parent, int phrase, const char* editor, int hint = kHintNext);
    // A row whose button edits `field` in the HTML or CSS editor.
    GridHandle AddDialogText(GridHandle parent, int phrase, const char* editor, std::string* field, bool css,
                             bool showCancel, int hint = kHintNext);
    RowMeta& Meta(GridHandle row) { return m_meta[IdOf(row)]; }
    GridHandle Row(int id) const;
    int IdOf(GridHandle row) const { return row ? m_grid.RowId(row) : -1; }
    // Disables and enables the row: the grid rebuilds its editor (and caption).
    void Reenable(int id);
    // Sends the row's value when it differs from what the grid shows; `force`
    // sends it anyway (the grid may show a text the panel refused).
    void ShowRow(int id, bool force = false);
    // Greys out or restores the row when its state differs.
    void SetRowEnabled(int id, bool enabled);
    // The texts of a list or bool row (sent when they differ).
    void SetRowOptions(GridHandle row, std::vector<std::string> options);

    // Pushes `edit` as one step named after the row (nothing when it changes
    // nothing; the row then shows its value again).
    void Commit(int id, const CFieldEdit& edit, bool mergeable);

    // Button rows shared by both panels. A file row with a file deletes the
    // reference at once (ClearFileRow); without one it asks for a file (the
    // row's own filters replaced by `filters` when given).
    std::optional<RowQuestion> AskFileRow(int id,
                                          const std::vector<std::pair<std::string, std::string>>* filters = nullptr) const;
    bool AnswerFileRow(int id, const std::string& chosen);
    bool ClearFileRow(int id);
    std::optional<RowQuestion> AskColourRow(int id) const;
    bool AnswerColourRow(int id, uint32_t chosen);
    std::string FileRowCaption(int id) const;
    std::string& StartFolderOf(FileKind kind) const;
    // The reference to a file the user chose: imported into the menu's media,
    // or taken as it is when it already lies there.
    std::string ImportChosen(const std::string& path);

    // What the command reports as changed.
    virtual SDocumentChange ChangeFor(const std::string& path) const = 0;
    // The object whose fields the rows edit (commands of different objects never merge).
    virtual const void* EditTarget() const = 0;
    // The modified flag an edit of this panel sets on the menu.
    virtual ModifiedFlag Flag() const = 0;
    // Enable rules after the model changed under the rows.
    virtual void OnRefresh() {}
    // After a committed edit of a row (the tree, the behaviour list follow).
    virtual void AfterCommit(int id) {}
    // A change the document announced.
    virtual void OnDocumentChanged(const SDocumentChange& change) = 0;

    IPropertyGrid& m_grid;
    IMenuEditor& m_editor;
    CProgramSettings& m_settings;
    SPanelHooks m_hooks;
    int m_nNextRowId = 0;
    std::map<int, RowMeta> m_meta;

private:
    std::optional<FieldValue> Parse(const RowMeta& meta, const std::string& text, std::string* why) const;
    std::string Format(const RowMeta& meta) const;
    std::map<GridHandle, std::string> m_pathOfHandle;
    int m_nListener = 0;
};
