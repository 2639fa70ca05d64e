#include "panels/PanelBase.h"

#include <filesystem>
#include <memory>

#include "document/MenuEditor.h"
#include "document/UndoCommand.h"
#include "lang/Lang.h"
#include "panels/GridValues.h"
#include "platform/Paths.h"
#include "platform/Prompt.h"
#include "settings/ProgramSettings.h"

namespace {

using Value = std::variant<std::monostate, std::string, bool, int32_t, double, uint32_t>;

struct SFieldChange {
    void* address;
    GridValueKind kind;
    Value before;
    Value after;
};

void WriteValue(void* address, GridValueKind kind, const Value& v) {
    switch (kind) {
    case GridValueKind::String: *static_cast<std::string*>(address) = std::get<std::string>(v); break;
    case GridValueKind::Bool: *static_cast<bool*>(address) = std::get<bool>(v); break;
    case GridValueKind::Int: *static_cast<int32_t*>(address) = std::get<int32_t>(v); break;
    case GridValueKind::Double: *static_cast<double*>(address) = std::get<double>(v); break;
    case GridValueKind::Colour: *static_cast<uint32_t*>(address) = std::get<uint32_t>(v); break;
    case GridValueKind::None: break;
    }
}

}  // namespace

// One committed edit: every field it touched with its value before and after.
// Fields are addressed inside the menu or item object, which the document
// keeps alive as long as commands refer to it.
class CPropertyEditCommand : public CUndoCommand {
public:
    CPropertyEditCommand(std::string text, const void* target, SDocumentChange change,
                         std::vector<SFieldChange> fields, bool mergeable)
        : CUndoCommand(std::move(text)),
          m_pTarget(target),
          m_change(std::move(change)),
          m_fields(std::move(fields)),
          m_bMergeable(mergeable) {}

    void Redo() override {
        for (const auto& f : m_fields) WriteValue(f.address, f.kind, f.after);
    }
    void Undo() override {
        for (auto it = m_fields.rbegin(); it != m_fields.rend(); ++it) WriteValue(it->address, it->kind, it->before);
    }
    SDocumentChange Change() const override { return m_change; }
    int Id() const override { return m_bMergeable ? kPropertyEditCommandId : -1; }
    bool MergeWith(const CUndoCommand& next) override {
        const auto* other = dynamic_cast<const CPropertyEditCommand*>(&next);
        if (!other || other->m_pTarget != m_pTarget || other->m_change.property != m_change.property ||
            other->m_change.kind != m_change.kind)
            return false;
        for (const auto& f : other->m_fields) {
            bool found = false;
            for (auto& mine : m_fields)
                if (mine.address == f.address) {
                    mine.after = f.after;
                    found = true;
                }
            if (!found) m_fields.push_back(f);
        }
        return true;
    }
    bool IsObsolete() const override {
        for (const auto& f : m_fields)
            if (!(f.before == f.after)) return false;
        return true;
    }

private:
    const void* m_pTarget;
    SDocumentChange m_change;
    std::vector<SFieldChange> m_fields;
    bool m_bMergeable;
};

CPropertiesPanelBase::CPropertiesPanelBase(IPropertyGrid& grid, IMenuEditor& editor) : m_grid(grid), m_editor(editor) {
    m_grid.SetListener(this);
}

CPropertiesPanelBase::~CPropertiesPanelBase() = default;

CPropertiesPanelBase::Value CPropertiesPanelBase::Read(const Field& f) {
    switch (f.kind) {
    case GridValueKind::String: return *static_cast<const std::string*>(f.address);
    case GridValueKind::Bool: return *static_cast<const bool*>(f.address);
    case GridValueKind::Int: return *static_cast<const int32_t*>(f.address);
    case GridValueKind::Double: return *static_cast<const double*>(f.address);
    case GridValueKind::Colour: return *static_cast<const uint32_t*>(f.address);
    case GridValueKind::None: break;
    }
    return std::monostate{};
}

void CPropertiesPanelBase::Write(const Field& f, const Value& v) { WriteValue(f.address, f.kind, v); }

void CPropertiesPanelBase::ResetRows(int firstId) {
    m_grid.Clear();
    m_nNextRowId = firstId;
    m_meta.clear();
    m_fileRows.clear();
    m_colorRows.clear();
    m_tracked.clear();
    m_shadow.clear();
    m_pathOfHandle.clear();
}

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

static std::string HintText(int phrase, int hint) {
    return GetPhrase(hint == -1 ? phrase + 1 : hint);
}

GridHandle CPropertiesPanelBase::AddValue(GridHandle parent, int phrase, const char* editor, GridValueKind kind,
                                          void* field, int hint) {
    const int id = m_nNextRowId++;
    const std::string caption = GetPhrase(phrase);
    GridHandle h = m_grid.AddRow(parent, id, caption, kind, field);
    if (editor && *editor) m_grid.SetEditor(h, editor);
    if (hint != kNoHint) m_grid.SetHint(h, HintText(phrase, hint));
    const std::string path = m_pathOfHandle[parent] + "/" + caption;
    m_pathOfHandle[h] = path;
    RowMeta meta;
    meta.handle = h;
    meta.path = path;
    meta.editor = editor ? editor : "";
    if (field && kind != GridValueKind::None) {
        meta.own = Field{field, kind};
        m_tracked.push_back(meta.own);
    }
    m_meta[id] = std::move(meta);
    return h;
}

GridHandle CPropertiesPanelBase::AddGroup(GridHandle parent, int phrase, int hint, bool expanded, bool* check) {
    GridHandle h = AddValue(parent, phrase, nullptr, GridValueKind::None, nullptr, hint);
    m_grid.SetExpanded(h, expanded);
    if (check) {
        m_grid.SetCheckBox(h, check);
        SetOwnField(h, check, GridValueKind::Bool);
    }
    return h;
}

GridHandle CPropertiesPanelBase::AddBool(GridHandle parent, int phrase, bool* field, int hint,
                                         std::vector<std::string> options) {
    GridHandle h = AddValue(parent, phrase, kEditorList, GridValueKind::Bool, field, hint);
    m_grid.SetOptions(h, options);
    m_grid.SetValueText(h, options[*field ? 1 : 0]);
    m_meta[IdOf(h)].options = std::move(options);
    return h;
}

GridHandle CPropertiesPanelBase::AddInt(GridHandle parent, int phrase, int32_t* field, int hint) {
    return AddValue(parent, phrase, kEditorEdit, GridValueKind::Int, field, hint);
}

GridHandle CPropertiesPanelBase::AddDouble(GridHandle parent, int phrase, double* field, int hint) {
    return AddValue(parent, phrase, kEditorEdit, GridValueKind::Double, field, hint);
}

GridHandle CPropertiesPanelBase::AddText(GridHandle parent, int phrase, std::string* field, int hint) {
    return AddValue(parent, phrase, kEditorEdit, GridValueKind::String, field, hint);
}

GridHandle CPropertiesPanelBase::AddChoice(GridHandle parent, int phrase, std::string* field,
                                           const std::vector<std::string>& options, bool freeText, int hint) {
    GridHandle h = AddValue(parent, phrase, freeText ? kEditorEditList : kEditorList, GridValueKind::String, field, hint);
    m_grid.SetOptions(h, options);
    m_meta[IdOf(h)].options = options;
    return h;
}

GridHandle CPropertiesPanelBase::AddFile(GridHandle parent, int phrase, std::string* path, FileKind kind, int hint) {
    // The row shows the file name; the path itself is the panel's to change.
    GridHandle h = AddValue(parent, phrase, kEditorButton, GridValueKind::String, nullptr, hint);
    m_grid.SetValueText(h, FileNameOf(*path));
    m_fileRows[IdOf(h)] = {path, kind};
    SetOwnField(h, path, GridValueKind::String);
    m_meta[IdOf(h)].fileRow = true;
    return h;
}

GridHandle CPropertiesPanelBase::AddColour(GridHandle parent, int phrase, uint32_t* field, int hint) {
    GridHandle h = AddValue(parent, phrase, kEditorEditButton, GridValueKind::Colour, field, hint);
    m_grid.SetLook(h, GridLook::ColourSwatch);
    m_colorRows[IdOf(h)] = field;
    return h;
}

GridHandle CPropertiesPanelBase::AddButton(GridHandle parent, int phrase, const char* editor, int hint) {
    return AddValue(parent, phrase, editor, GridValueKind::String, nullptr, hint);
}

void CPropertiesPanelBase::TrackExtra(void* address, GridValueKind kind) { m_tracked.push_back(Field{address, kind}); }

void CPropertiesPanelBase::SetOwnField(GridHandle row, void* address, GridValueKind kind) {
    RowMeta& meta = m_meta[IdOf(row)];
    meta.own = Field{address, kind};
    m_tracked.push_back(meta.own);
}

void CPropertiesPanelBase::MarkPanelOwned(GridHandle row) {
    RowMeta& meta = m_meta[IdOf(row)];
    meta.panelOwned = true;
    for (auto it = m_tracked.begin(); it != m_tracked.end();)
        it = it->address == meta.own.address ? m_tracked.erase(it) : it + 1;
    meta.own = Field{};
}

GridHandle CPropertiesPanelBase::Row(int id) const { return id < 0 ? nullptr : m_grid.FindRow(id); }

std::string CPropertiesPanelBase::PathOfRow(int id) const {
    auto it = m_meta.find(id);
    return it == m_meta.end() ? std::string() : it->second.path;
}

CPropertiesPanelBase::RowRole CPropertiesPanelBase::RoleOf(int id) const {
    auto it = m_meta.find(id);
    if (it == m_meta.end()) return RowRole::None;
    const RowMeta& m = it->second;
    if (m.fileRow) return RowRole::File;
    const bool button = m.editor == kEditorButton || m.editor == kEditorEditButton;
    if (button && m.own.address && m.own.kind == GridValueKind::String) return RowRole::DialogText;
    if (m.editor == kEditorButton) return RowRole::Action;
    if (m.editor.empty()) return m.own.address ? RowRole::Typed : RowRole::None;  // a group's check box
    return RowRole::Typed;
}

const void* CPropertiesPanelBase::FieldOf(int id) const {
    auto it = m_meta.find(id);
    return it == m_meta.end() ? nullptr : it->second.own.address;
}

void CPropertiesPanelBase::Reenable(int id) {
    if (GridHandle h = Row(id)) {
        m_grid.Enable(h, false);
        m_grid.Enable(h, true);
    }
}

void CPropertiesPanelBase::ShowFileName(int id) {
    auto it = m_fileRows.find(id);
    if (it != m_fileRows.end()) m_grid.SetValueText(Row(id), FileNameOf(*it->second.first));
}

void CPropertiesPanelBase::SyncShadow() {
    m_shadow.clear();
    for (const auto& f : m_tracked) m_shadow[f.address] = Read(f);
}

void CPropertiesPanelBase::CommitEdit(int rowId, const std::function<void()>& sideEffects) {
    // Before: the model as it is now, except the row's own field, which the
    // grid (or the button handler) has already written.
    std::vector<Value> before;
    before.reserve(m_tracked.size());
    const auto meta = m_meta.find(rowId);
    void* own = meta == m_meta.end() ? nullptr : meta->second.own.address;
    for (const auto& f : m_tracked) {
        auto s = m_shadow.find(f.address);
        before.push_back(f.address == own && s != m_shadow.end() ? s->second : Read(f));
    }
    if (sideEffects) sideEffects();

    std::vector<SFieldChange> changes;
    for (size_t i = 0; i < m_tracked.size(); ++i) {
        Value after = Read(m_tracked[i]);
        if (after == before[i]) continue;
        bool seen = false;
        for (const auto& c : changes) seen = seen || c.address == m_tracked[i].address;
        if (!seen) changes.push_back(SFieldChange{m_tracked[i].address, m_tracked[i].kind, before[i], after});
    }
    SyncShadow();
    const bool fromButton = m_bFromButton;
    m_bFromButton = false;
    if (changes.empty()) return;
    MarkModified();
    const std::string path = PathOfRow(rowId);
    // Typing into a field commits again and again: those commits are one step.
    // A choice from a list, a check box or a button is a step of its own.
    const std::string editor = meta == m_meta.end() ? std::string() : meta->second.editor;
    const bool typed = editor == kEditorEdit || editor == kEditorEditList || editor == kEditorEditSpin ||
                       editor == kEditorSliderEdit || editor == kEditorEditButton;
    auto command = std::make_unique<CPropertyEditCommand>(path, EditTarget(), ChangeFor(path), std::move(changes),
                                                          typed && !fromButton);
    m_bPushing = true;
    m_editor.PushDone(std::move(command));
    m_bPushing = false;
}

void CPropertiesPanelBase::Refresh() {
    if (m_bPushing) return;
    for (const auto& [id, meta] : m_meta) {
        if (!meta.handle) continue;
        if (meta.fileRow) {
            ShowFileName(id);
        } else if (meta.own.address && meta.own.kind == GridValueKind::Colour) {
            m_grid.SetColour(meta.handle, *static_cast<uint32_t*>(meta.own.address));
        } else if (meta.own.address && !meta.options.empty() && meta.own.kind == GridValueKind::Bool) {
            m_grid.SetValueText(meta.handle, meta.options[*static_cast<bool*>(meta.own.address) ? 1 : 0]);
        } else if (meta.own.address && meta.own.kind == GridValueKind::Bool && meta.options.empty()) {
            // A group's check box: binding it again makes the grid show the bool.
            m_grid.SetCheckBox(meta.handle, static_cast<bool*>(meta.own.address));
        } else if (meta.own.address) {
            m_grid.SetValueText(meta.handle, FormatGridField(meta.own.kind, meta.own.address));
        }
    }
    OnRefresh();
    SyncShadow();
}

std::string& CPropertiesPanelBase::StartFolderOf(FileKind kind) const {
    switch (kind) {
    case kFileSound: return g_strSoundsFolder;
    case kFileFont: return g_strFontsFolder;
    case kFileImage: break;
    }
    return g_strImagesFolder;
}

static FileDialogRequest FileRequestFor(CPropertiesPanelBase::FileKind kind, const std::string& start) {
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

static std::string FolderOfPath(const std::string& path) {
    const auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string CPropertiesPanelBase::ImportChosen(const std::string& path) {
    // Copying a file onto itself would empty it.
    std::error_code ec;
    const std::string media = m_editor.WorkFolder() + "menu_data/";
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!m_editor.WorkFolder().empty() && IsDirectory(media) && std::filesystem::equivalent(folder, media, ec))
        return "menu_data/" + FileNameOf(path);
    return m_editor.ImportMediaFile(path);
}

bool CPropertiesPanelBase::PressFileRow(int id) {
    auto it = m_fileRows.find(id);
    if (it == m_fileRows.end()) return false;
    std::string& path = *it->second.first;
    const FileKind kind = it->second.second;
    if (!path.empty()) {
        path.clear();  // the button deletes the reference
    } else if (auto chosen = Prompt().OpenFile(FileRequestFor(kind, StartFolderOf(kind)))) {
        // A file that could not be copied is not referenced: the menu would
        // point at nothing (the import has told the user why).
        path = ImportChosen(*chosen);
        StartFolderOf(kind) = FolderOfPath(*chosen);
    }
    ShowFileName(id);
    Reenable(id);
    return true;
}

bool CPropertiesPanelBase::PressColourRow(int id) {
    auto it = m_colorRows.find(id);
    if (it == m_colorRows.end()) return false;
    GridHandle h = Row(id);
    if (auto colour = Prompt().ChooseColour(m_grid.GetColour(h))) {
        m_grid.SetColour(h, *colour);
        return true;
    }
    return false;
}

std::string CPropertiesPanelBase::FileRowCaption(int id) const {
    auto it = m_fileRows.find(id);
    if (it == m_fileRows.end()) return {};
    const bool empty = it->second.first->empty();
    switch (it->second.second) {
    case kFileSound: return GetPhrase(empty ? 15 : 16);
    case kFileFont: return GetPhrase(empty ? 475 : 476);
    case kFileImage: break;
    }
    return GetPhrase(empty ? 13 : 14);
}
