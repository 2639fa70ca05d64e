/*
 * Builds the rows of a property grid and keeps, for each row id, a RowMeta holding the model field
 * it edits, its editor, options and button callbacks, plus a path of captions used to name undo
 * steps. What the grid reports (typed text, a ticked box, a pressed button or the answer to its
 * question) is parsed against that RowMeta, gathered into a CFieldEdit and pushed through Commit
 * as one undo command; no model field is written here directly. New values come back through the
 * document's change event, and ShowRow sends the grid only what differs from the Shown cache.
 * ResetRows must come before building, since it clears both maps and sets the first id.
 */
#include "panels/PanelBase.h"

#include <filesystem>
#include <memory>
#include <type_traits>

#include "document/MenuEditor.h"
#include "document/UndoCommand.h"
#include "lang/Lang.h"
#include "lang/OwnTexts.h"
#include "panels/GridValues.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "settings/ProgramSettings.h"

namespace {

// Maps the FieldRef alternative index to the grid's value kind, so the order of FieldRef's
// alternatives must match these cases; index 0, the empty reference, gives None.
GridValueKind KindOf(const FieldRef& field) {
    switch (field.index()) {
    case 1: return GridValueKind::String;
    case 2: return GridValueKind::Bool;
    case 3: return GridValueKind::Int;
    case 4: return GridValueKind::Double;
    case 5: return GridValueKind::Colour;
    default: return GridValueKind::None;
    }
}

// Strips spaces and tabs at both ends only; "  12\t" gives "12", and a text of nothing but blanks
// gives an empty string.
std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Writes the reason only when the caller asked for one and always returns false, so callers can
// return it directly.
bool Refuse(std::string* why, const std::string& reason) {
    if (why) *why = reason;
    return false;
}

// Rows with these editors accept only one of their option texts, never free text.
bool IsListEditor(const std::string& editor) { return editor == kEditorList || editor == kEditorRadioButton; }

// kHintNext (-1) takes the phrase after the caption's, so caption phrase 200 gets hint phrase 201;
// any other value is used as the hint phrase itself.
std::string HintText(int phrase, int hint) { return GetPhrase(hint == -1 ? phrase + 1 : hint); }

// Each kind gets its own filter list, and image and sound also offer every file; the font kind
// offers .ttf only.
FileDialogRequest FileRequestFor(CPropertiesPanelBase::FileKind kind, const std::string& start) {
    FileDialogRequest r;
    r.startFolder = start;
    switch (kind) {
    case CPropertiesPanelBase::kFileImage:
        r.filters = {{"Graphic files (*.jpg *.gif *.png *.swf)", "*.jpg;*.gif;*.png;*.swf"}, {"All files", "*.*"}};
        break;
    case CPropertiesPanelBase::kFileSound:
        r.filters = {{"Sound files (*.mp3 *.wav )", "*.mp3;*.wav"}, {"All files", "*.*"}};
        break;
    case CPropertiesPanelBase::kFileFont: r.filters = {{"True type fonts(*.ttf )", "*.ttf"}}; break;
    }
    return r;
}

// Keeps the trailing separator: "img/a.png" gives "img/"; a bare file name gives an empty folder.
std::string FolderOfPath(const std::string& path) {
    const auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

// The lambda captures this, so the listener must be removed in the destructor before the panel
// goes away.
CPropertiesPanelBase::CPropertiesPanelBase(IPropertyGrid& grid, IMenuEditor& editor, CProgramSettings& settings)
    : m_grid(grid), m_editor(editor), m_settings(settings) {
    m_grid.SetListener(this);
    // The panel is a view: it shows what the document announces, its own edits included.
    m_nListener = m_editor.AddListener([this](const SDocumentChange& change) { OnDocumentChanged(change); });
}

// Uses the id AddListener returned in the constructor.
CPropertiesPanelBase::~CPropertiesPanelBase() { m_editor.RemoveListener(m_nListener); }

// Both maps are cleared along with the grid, so no RowMeta or path survives from the previous
// rows.
void CPropertiesPanelBase::ResetRows(int firstId) {
    m_grid.Clear();
    m_nNextRowId = firstId;
    m_meta.clear();
    m_pathOfHandle.clear();
}

// A category's path is its caption alone; rows below it prefix that path through m_pathOfHandle.
GridHandle CPropertiesPanelBase::AddCategory(int phrase, bool expanded) {
    const int id = m_nNextRowId++;
    const std::string caption = GetPhrase(phrase);
    GridHandle h = m_grid.AddCategory(id, caption);
    m_grid.SetExpanded(h, expanded);
    RowMeta meta;
    meta.handle = h;
    meta.path = caption;
    m_meta[id] = std::move(meta);
    m_pathOfHandle[h] = caption;
    return h;
}

// Registers the row's RowMeta under the next id and gives it a path of its parent's path plus its
// own caption. A top-level parent not in m_pathOfHandle gives an empty prefix, so the path starts
// with "/".
GridHandle CPropertiesPanelBase::AddValue(GridHandle parent, int phrase, const char* editor, FieldRef field, int hint) {
    // A null pointer of any type is no field at all.
    if (std::visit([](auto f) { if constexpr (std::is_pointer_v<decltype(f)>) return f == nullptr; else return false; }, field))
        field = FieldRef{};
    const int id = m_nNextRowId++;
    const std::string caption = GetPhrase(phrase);
    // A row with an editor but no field (a plain button) is typed String; otherwise the field's
    // own type decides, and no editor with no field gives None.
    const GridValueKind kind = editor && *editor && !HasField(field) ? GridValueKind::String : KindOf(field);
    GridHandle h = m_grid.AddRow(parent, id, caption, kind);
    if (editor && *editor) m_grid.SetEditor(h, editor);
    if (hint != kNoHint) m_grid.SetHint(h, HintText(phrase, hint));
    // operator[] inserts an empty path for an unknown parent rather than failing.
    const std::string path = m_pathOfHandle[parent] + "/" + caption;
    m_pathOfHandle[h] = path;
    RowMeta meta;
    meta.handle = h;
    meta.path = path;
    meta.editor = editor ? editor : "";
    meta.kind = kind;
    meta.field = field;
    m_meta[id] = std::move(meta);
    return h;
}

// A group has no editor and no field, so it takes no typed value; with `check` its field becomes
// that bool and ShowRow sends the tick at once. RoleOf then calls it Typed.
GridHandle CPropertiesPanelBase::AddGroup(GridHandle parent, int phrase, int hint, bool expanded, bool* check) {
    GridHandle h = AddValue(parent, phrase, nullptr, FieldRef{}, hint);
    m_grid.SetExpanded(h, expanded);
    if (check) {
        RowMeta& meta = Meta(h);
        meta.field = check;
        meta.checkBox = true;
        ShowRow(IdOf(h));
    }
    return h;
}

std::vector<std::string> CPropertiesPanelBase::BoolTexts() {
    return {Text(EText::False), Text(EText::True)};
}

// Format and Parse treat option 0 as false and option 1 as true, so a custom list must keep that
// order.
GridHandle CPropertiesPanelBase::AddBool(GridHandle parent, int phrase, bool* field, int hint,
                                         std::vector<std::string> options) {
    if (options.empty()) options = BoolTexts();
    GridHandle h = AddValue(parent, phrase, kEditorList, field, hint);
    SetRowOptions(h, std::move(options));
    ShowRow(IdOf(h));
    return h;
}

GridHandle CPropertiesPanelBase::AddInt(GridHandle parent, int phrase, int32_t* field, int hint) {
    GridHandle h = AddValue(parent, phrase, kEditorEdit, field, hint);
    ShowRow(IdOf(h));
    return h;
}

GridHandle CPropertiesPanelBase::AddDouble(GridHandle parent, int phrase, double* field, int hint) {
    GridHandle h = AddValue(parent, phrase, kEditorEdit, field, hint);
    ShowRow(IdOf(h));
    return h;
}

GridHandle CPropertiesPanelBase::AddText(GridHandle parent, int phrase, std::string* field, int hint) {
    GridHandle h = AddValue(parent, phrase, kEditorEdit, field, hint);
    ShowRow(IdOf(h));
    return h;
}

GridHandle CPropertiesPanelBase::AddChoice(GridHandle parent, int phrase, std::string* field,
                                           const std::vector<std::string>& options, bool freeText, int hint) {
    GridHandle h = AddValue(parent, phrase, freeText ? kEditorEditList : kEditorList, field, hint);
    SetRowOptions(h, options);
    ShowRow(IdOf(h));
    return h;
}

// The kind is forced to Int so that Parse maps the chosen text to its value. With options
// {"Left","Right"} and values {10,20}, choosing "Right" gives 20; with values empty it gives index
// 1.
GridHandle CPropertiesPanelBase::AddIntChoice(GridHandle parent, int phrase, const char* editor, int32_t* field,
                                              const std::vector<std::string>& options, const std::vector<int>& values,
                                              int hint) {
    GridHandle h = AddValue(parent, phrase, editor, field, hint);
    SetRowOptions(h, options);
    RowMeta& meta = Meta(h);
    meta.kind = GridValueKind::Int;  // also when the value is the panel's own (no field)
    meta.values = values;
    ShowRow(IdOf(h));
    return h;
}

// The callbacks capture the id, not the RowMeta, and look the row up on each call, so a row that
// is gone makes them do nothing. A press asks for a file while the path is empty and clears it
// otherwise. std::get throws if the answer is not a string.
GridHandle CPropertiesPanelBase::AddFile(GridHandle parent, int phrase, std::string* path, FileKind kind, int hint) {
    GridHandle h = AddValue(parent, phrase, kEditorButton, path, hint);
    const int id = IdOf(h);
    RowMeta& meta = Meta(h);
    meta.fileRow = true;
    meta.fileKind = kind;
    meta.caption = [this, id] { return FileRowCaption(id); };
    meta.ask = [this, id] { return AskFileRow(id); };
    meta.answer = [this, id](const RowAnswer& a) { return AnswerFileRow(id, std::get<std::string>(a)); };
    meta.press = [this, id] { return ClearFileRow(id); };
    ShowRow(id);
    return h;
}

// The edit-button editor lets a colour be typed as text (parsed as Colour) or picked through the
// button's colour question.
GridHandle CPropertiesPanelBase::AddColour(GridHandle parent, int phrase, uint32_t* field, int hint) {
    GridHandle h = AddValue(parent, phrase, kEditorEditButton, field, hint);
    m_grid.SetLook(h, GridLook::ColourSwatch);
    const int id = IdOf(h);
    Meta(h).ask = [this, id] { return AskColourRow(id); };
    Meta(h).answer = [this, id](const RowAnswer& a) { return AnswerColourRow(id, std::get<uint32_t>(a)); };
    ShowRow(id);
    return h;
}

GridHandle CPropertiesPanelBase::AddButton(GridHandle parent, int phrase, const char* editor, int hint) {
    return AddValue(parent, phrase, editor, FieldRef{}, hint);
}

// No hook for the kind (CSS or HTML) makes the press report no change. The result compares the
// field before and after the commit, so a cancelled dialog or an unchanged text gives false.
GridHandle CPropertiesPanelBase::AddDialogText(GridHandle parent, int phrase, const char* editor, std::string* field,
                                               bool css, bool showCancel, int hint) {
    GridHandle h = AddValue(parent, phrase, editor, field, hint);
    const int id = IdOf(h);
    RowMeta& meta = Meta(h);
    meta.dialogText = true;
    // The texts are long HTML or CSS: the cell stays empty, the button opens the editor.
    meta.show = [] { return std::string(); };
    meta.press = [this, id, field, css, showCancel] {
        const auto& hook = css ? m_hooks.editCss : m_hooks.editHtmlText;
        if (!hook) return false;
        const std::string before = *field;
        STextTarget target{field, ChangeFor(PathOfRow(id)), showCancel};
        if (std::optional<std::string> text = hook(target)) {
            CFieldEdit edit;
            edit.Set(field, *text);
            Commit(id, edit, false);
        }
        return *field != before;
    };
    ShowRow(id);
    return h;
}

// A negative id, such as an unset row-id member at -1, gives null without asking the grid.
GridHandle CPropertiesPanelBase::Row(int id) const { return id < 0 ? nullptr : m_grid.FindRow(id); }

std::string CPropertiesPanelBase::PathOfRow(int id) const {
    auto it = m_meta.find(id);
    return it == m_meta.end() ? std::string() : it->second.path;
}

// File and dialog-text rows also use button editors, so they must be checked before the plain
// button test or they would count as Action.
CPropertiesPanelBase::RowRole CPropertiesPanelBase::RoleOf(int id) const {
    auto it = m_meta.find(id);
    if (it == m_meta.end()) return RowRole::None;
    const RowMeta& m = it->second;
    if (m.fileRow) return RowRole::File;
    if (m.dialogText) return RowRole::DialogText;
    if (m.editor == kEditorButton) return RowRole::Action;
    if (m.editor.empty()) return m.checkBox ? RowRole::Typed : RowRole::None;
    return RowRole::Typed;
}

const void* CPropertiesPanelBase::FieldOf(int id) const {
    auto it = m_meta.find(id);
    if (it == m_meta.end()) return nullptr;
    return std::visit(
        [](auto f) -> const void* {
            if constexpr (std::is_pointer_v<decltype(f)>) return f;
            else return nullptr;
        },
        it->second.field);
}

// Records the enabled state so the SetRowEnabled cache agrees with the grid afterwards.
void CPropertiesPanelBase::Reenable(int id) {
    if (GridHandle h = Row(id)) {
        m_grid.Enable(h, false);
        m_grid.Enable(h, true);
        m_meta[id].shown.enabled = true;
    }
}

// Unknown rows, rows without a handle and rows already in that state are skipped, so repeated
// enable rules do not rebuild editors.
void CPropertiesPanelBase::SetRowEnabled(int id, bool enabled) {
    auto it = m_meta.find(id);
    if (it == m_meta.end() || !it->second.handle || it->second.shown.enabled == enabled) return;
    it->second.shown.enabled = enabled;
    m_grid.Enable(it->second.handle, enabled);
}

// The options are sent to the grid only when they differ, but meta.options is always replaced
// because Parse and Format read it.
void CPropertiesPanelBase::SetRowOptions(GridHandle row, std::vector<std::string> options) {
    RowMeta& meta = Meta(row);
    if (meta.shown.options != options) {
        m_grid.SetOptions(row, options);
        meta.shown.options = options;
    }
    meta.options = std::move(options);
}

// An integer is matched to the option whose value equals it, using the option's index where
// `values` runs short. With options {"A","B","C"} and values {5}, 5 shows "A" and 2 shows "C"; a
// value with no match shows as a plain number. A bool row with fewer than two options falls back
// to BoolTexts.
std::string CPropertiesPanelBase::Format(const RowMeta& meta) const {
    const FieldValue value = ReadField(meta.field);
    if (const bool* b = std::get_if<bool>(&value)) {
        return (meta.options.size() >= 2 ? meta.options : BoolTexts())[*b ? 1 : 0];
    }
    if (const int32_t* v = std::get_if<int32_t>(&value)) {
        for (size_t i = 0; i < meta.options.size(); ++i)
            if ((i < meta.values.size() ? meta.values[i] : static_cast<int>(i)) == *v) return meta.options[i];
        return std::to_string(*v);
    }
    if (const double* d = std::get_if<double>(&value)) return FormatGridDouble(*d);
    if (const uint32_t* c = std::get_if<uint32_t>(&value)) return FormatGridColour(*c);
    // A file row shows only the file name, while the field keeps the full reference.
    if (const std::string* s = std::get_if<std::string>(&value)) return meta.fileRow ? FileNameOf(*s) : *s;
    return {};
}

void CPropertiesPanelBase::ShowRow(int id, bool force) {
    auto it = m_meta.find(id);
    if (it == m_meta.end() || !it->second.handle) return;
    RowMeta& meta = it->second;
    Shown& shown = meta.shown;
    // Each value the grid takes repaints its row and reloads an editor open on
    // it: a value that is already shown is not sent again.
    auto sendText = [&](std::string text) {
        if (!force && shown.text == text) return;
        m_grid.SetValueText(meta.handle, text);
        shown.text = std::move(text);
    };
    // The order matters: a `show` callback wins over the field, so dialog-text rows stay empty.
    // Check boxes and colours have their own grid calls, and rows without a field or `show`
    // (categories, plain buttons) send nothing.
    if (meta.show) {
        sendText(meta.show());
    } else if (meta.checkBox) {
        const bool checked = *std::get<bool*>(meta.field);
        if (!force && shown.checked == checked) return;
        m_grid.SetCheckBox(meta.handle, checked);
        shown.checked = checked;
    } else if (const auto* colour = std::get_if<uint32_t*>(&meta.field)) {
        if (!force && shown.colour == **colour) return;
        m_grid.SetColour(meta.handle, **colour);
        shown.colour = **colour;
        // The text cache is set too, so a later forced or text send compares against the colour as
        // shown.
        shown.text = FormatGridColour(**colour);
    } else if (HasField(meta.field)) {
        sendText(Format(meta));
    }
}

// m_meta is ordered by id, so rows are shown in the order they were added before the subclass
// applies its enable rules.
void CPropertiesPanelBase::Refresh() {
    for (const auto& entry : m_meta) ShowRow(entry.first);
    OnRefresh();
}

std::optional<FieldValue> CPropertiesPanelBase::Parse(const RowMeta& meta, const std::string& text,
                                                      std::string* why) const {
    const bool list = IsListEditor(meta.editor);
    auto refused = [why](const std::string& reason) -> std::optional<FieldValue> {
        Refuse(why, reason);
        return std::nullopt;
    };
    // Numbers, bools and colours are trimmed before parsing. Option texts and free strings are
    // compared or kept exactly as typed.
    switch (meta.kind) {
    case GridValueKind::Bool:
        if (auto b = ParseGridBool(Trimmed(text), meta.options)) return FieldValue(*b);
        return refused(Text(EText::ExpectedAnOptionOrBool));
    case GridValueKind::Int:
        // Any options make an integer row a choice, even with a free editor: the text must equal
        // an option exactly.
        if (list || !meta.options.empty()) {
            for (size_t i = 0; i < meta.options.size(); ++i)
                if (meta.options[i] == text)
                    return FieldValue(int32_t(i < meta.values.size() ? meta.values[i] : static_cast<int>(i)));
            return refused(Text(EText::ExpectedAnOption));
        }
        if (auto v = ParseGridInt(Trimmed(text))) return FieldValue(*v);
        return refused(Text(EText::ExpectedAWholeNumber));
    case GridValueKind::Double:
        if (auto v = ParseGridDouble(Trimmed(text))) return FieldValue(*v);
        return refused(Text(EText::ExpectedANumber));
    case GridValueKind::Colour:
        if (auto v = ParseGridColour(Trimmed(text))) return FieldValue(*v);
        return refused(Text(EText::ExpectedAColourAsRRGGBB));
    case GridValueKind::String:
        if (list) {
            for (const auto& o : meta.options)
                if (o == text) return FieldValue(text);
            return refused(Text(EText::ExpectedAnOption));
        }
        return FieldValue(text);
    case GridValueKind::None: break;
    }
    return refused(Text(EText::TheRowHasNoValue));
}

bool CPropertiesPanelBase::OnPropertyChanged(GridHandle row, const std::string& text, std::string* why) {
    const int id = IdOf(row);
    auto it = m_meta.find(id);
    if (it == m_meta.end()) return Refuse(why, Text(EText::NoSuchRow));
    const RowMeta& meta = it->second;
    // A dialog-text row's cell is read-only, so text reaching it is refused, and forcing the row's
    // value back clears whatever the grid shows.
    if (meta.editor == kEditorButton) return Refuse(why, Text(EText::TheRowIsAButton));
    if (meta.dialogText) {
        ShowRow(id, true);
        return Refuse(why, Text(EText::TheRowIsEditedWith));
    }
    std::optional<FieldValue> value = Parse(meta, text, why);
    CFieldEdit edit;
    bool ok = value.has_value();
    // A row without a field of its own relies on `apply` to turn the value into edits. When
    // `apply` refuses, the row is forced back to the model value.
    if (ok && HasField(meta.field)) edit.Set(meta.field, *value);
    if (ok && meta.apply) ok = meta.apply(*value, edit, why);
    if (!ok) {
        ShowRow(id, true);
        return false;
    }
    // The side effects of the edit (clamps, flags) join the same edit, so one undo reverts them
    // together.
    if (meta.rule) meta.rule(edit);
    // Typing into a field commits again and again: those commits are one step.
    // A choice from a list or radio buttons is a step of its own.
    Commit(id, edit, !IsListEditor(meta.editor));
    return true;
}

// Only check-box groups react; a tick is always a step of its own.
void CPropertiesPanelBase::OnItemCheckChanged(GridHandle row, bool checked) {
    const int id = IdOf(row);
    auto it = m_meta.find(id);
    if (it == m_meta.end() || !it->second.checkBox) return;
    CFieldEdit edit;
    edit.Set(it->second.field, checked);
    Commit(id, edit, false);
}

SButtonPress CPropertiesPanelBase::PressButton(int id) {
    auto it = m_meta.find(id);
    if (it == m_meta.end()) return {};
    // Copies: the press may rebuild the rows.
    const RowMeta& meta = it->second;
    const std::function<std::optional<RowQuestion>()> ask = meta.ask;
    const std::function<bool()> press = meta.press;
    // A question stops the press: nothing has changed yet, and the answer arrives later through
    // AnswerButton. Without a question the press runs, and a row with no press reports no change.
    if (ask)
        if (std::optional<RowQuestion> question = ask()) return {false, std::move(question)};
    return {press && press(), std::nullopt};
}

bool CPropertiesPanelBase::AnswerButton(int id, const RowAnswer& answer) {
    auto it = m_meta.find(id);
    if (it == m_meta.end() || !it->second.answer) return false;
    // Copied for the same reason as in PressButton: the answer commits, and the rows may be
    // rebuilt while it runs.
    const std::function<bool(const RowAnswer&)> apply = it->second.answer;
    return apply(answer);
}

bool CPropertiesPanelBase::OnPropertyButtonClicked(GridHandle row) { return PressButton(IdOf(row)).changed; }

void CPropertiesPanelBase::OnInPlaceShow(GridHandle row, IGridInPlaceEditor& editor) {
    auto it = m_meta.find(IdOf(row));
    if (it == m_meta.end()) return;
    const RowMeta& meta = it->second;
    // The range, caption and read-only state are applied each time an in-place editor opens, so a
    // caption follows the current path of a file row.
    if (meta.range) editor.SetRange(meta.range->first, meta.range->second);
    if (meta.caption) editor.SetButtonCaption(meta.caption());
    if (meta.dialogText) editor.SetReadOnly(true);
}

// The path names the step, and EditTarget keeps steps of different objects from merging.
// AfterCommit runs whether or not a command was pushed.
void CPropertiesPanelBase::Commit(int id, const CFieldEdit& edit, bool mergeable) {
    const std::string path = PathOfRow(id);
    std::unique_ptr<CUndoCommand> command =
        edit.MakeCommand(path, EditTarget(), ChangeFor(path), m_editor.Menu(), Flag(), mergeable);
    if (command)
        m_editor.Push(std::move(command));  // the document's change event shows the new values
    else
        ShowRow(id, true);  // nothing changed: the row shows its value again instead of what was typed
    AfterCommit(id);
}

// Returns a reference into the settings so that AnswerFileRow can store the folder last used for
// each kind; an image row uses the images folder.
std::string& CPropertiesPanelBase::StartFolderOf(FileKind kind) const {
    switch (kind) {
    case kFileSound: return m_settings.m_strSoundsFolder;
    case kFileFont: return m_settings.m_strFontsFolder;
    case kFileImage: break;
    }
    return m_settings.m_strImagesFolder;
}

std::string CPropertiesPanelBase::ImportChosen(const std::string& path) {
    // Copying a file onto itself would empty it.
    std::error_code ec;
    const std::string media = m_editor.WorkFolder() + "menu_data/";
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // An empty work folder skips the check. The comparison with an error code returns false on
    // error, so the file is then imported.
    if (!m_editor.WorkFolder().empty() && IsDirectory(media) && std::filesystem::equivalent(folder, media, ec))
        return "menu_data/" + FileNameOf(path);
    return m_editor.ImportMediaFile(path);
}

std::optional<RowQuestion> CPropertiesPanelBase::AskFileRow(
    int id, const std::vector<std::pair<std::string, std::string>>* filters) const {
    auto it = m_meta.find(id);
    if (it == m_meta.end() || !it->second.fileRow) return std::nullopt;
    // While a file is set the press clears it instead of asking, so there is no question.
    if (!std::get<std::string*>(it->second.field)->empty()) return std::nullopt;  // the press deletes it
    const FileKind kind = it->second.fileKind;
    FileDialogRequest r = FileRequestFor(kind, StartFolderOf(kind));
    if (filters) r.filters = *filters;
    return RowQuestion(std::move(r));
}

bool CPropertiesPanelBase::ClearFileRow(int id) {
    auto it = m_meta.find(id);
    if (it == m_meta.end() || !it->second.fileRow) return false;
    std::string* path = std::get<std::string*>(it->second.field);
    // An empty path means nothing to clear and reports no change.
    if (path->empty()) return false;
    CFieldEdit edit;
    edit.Set(path, std::string());
    Commit(id, edit, false);
    Reenable(id);  // the button's caption follows the path
    return true;
}

bool CPropertiesPanelBase::AnswerFileRow(int id, const std::string& chosen) {
    auto it = m_meta.find(id);
    if (it == m_meta.end() || !it->second.fileRow) return false;
    std::string* path = std::get<std::string*>(it->second.field);
    const FileKind kind = it->second.fileKind;
    // A file that could not be copied is not referenced: the menu would
    // point at nothing (the import has told the user why).
    CFieldEdit edit;
    edit.Set(path, ImportChosen(chosen));
    // The folder is remembered before committing, so the next dialog of this kind opens where the
    // user chose this file.
    StartFolderOf(kind) = FolderOfPath(chosen);
    Commit(id, edit, false);
    Reenable(id);  // the button's caption follows the path
    return true;
}

std::optional<RowQuestion> CPropertiesPanelBase::AskColourRow(int id) const {
    auto it = m_meta.find(id);
    if (it == m_meta.end()) return std::nullopt;
    const auto* colour = std::get_if<uint32_t*>(&it->second.field);
    if (!colour) return std::nullopt;
    // The question carries the current colour, so the dialog starts from it.
    return RowQuestion(SColourQuestion{**colour});
}

bool CPropertiesPanelBase::AnswerColourRow(int id, uint32_t chosen) {
    auto it = m_meta.find(id);
    if (it == m_meta.end()) return false;
    // Copied before Commit, since the commit may rebuild the rows and replace this RowMeta.
    const FieldRef field = it->second.field;
    if (!std::get_if<uint32_t*>(&field)) return false;
    CFieldEdit edit;
    edit.Set(field, chosen);
    // Choosing the same colour makes no command, and the row only shows its value again; the
    // answer still reports true.
    Commit(id, edit, false);
    return true;
}

// Each kind has a pair of phrases: one while the path is empty, the other once a file is set.
std::string CPropertiesPanelBase::FileRowCaption(int id) const {
    auto it = m_meta.find(id);
    if (it == m_meta.end() || !it->second.fileRow) return {};
    const bool empty = std::get<std::string*>(it->second.field)->empty();
    switch (it->second.fileKind) {
    case kFileSound: return GetPhrase(empty ? 15 : 16);
    case kFileFont: return GetPhrase(empty ? 475 : 476);
    case kFileImage: break;
    }
    return GetPhrase(empty ? 13 : 14);
}
