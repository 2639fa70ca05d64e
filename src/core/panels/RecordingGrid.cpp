/*
 * Keeps the rows a panel builds as a tree of owned Row objects, and each Row's address serves as
 * its GridHandle. Calls that change what a row shows are logged into m_sent through Note. The
 * inspection methods walk this tree. The user's-part methods (Commit, PressButton, SetChecked,
 * OpenEditor) check the row and then call the listener as a real grid would. Clear drops every
 * row, so any handle from before it dangles.
 */
#include "panels/RecordingGrid.h"

#include "panels/GridValues.h"

#include <algorithm>

namespace {

// Writes what the panel sets on an opened editor into the caller's EditorState by reference, so it
// must not outlive that state; OpenEditor keeps both on its stack.
class CRecordingEditor : public IGridInPlaceEditor {
public:
    explicit CRecordingEditor(CRecordingGrid::EditorState& state) : m_state(state) {}
    void SetRange(int minimum, int maximum) override {
        m_state.rangeSet = true;
        m_state.minimum = minimum;
        m_state.maximum = maximum;
    }
    void SetButtonCaption(const std::string& caption) override { m_state.caption = caption; }
    void SetReadOnly(bool readOnly) override { m_state.readOnly = readOnly; }

private:
    CRecordingGrid::EditorState& m_state;
};

}  // namespace

void CRecordingGrid::Clear() {
    m_roots.clear();
    m_sent.clear();
    // The sent log is emptied with the rows, so SentSinceBuilt only ever covers the current build.
    ++m_nBuilds;
}

void CRecordingGrid::Note(GridHandle row, const char* what) {
    // A null handle logs nothing, just as every setter below ignores it.
    if (const Row* r = Of(row)) m_sent.push_back({r->id, what});
}

std::vector<int> CRecordingGrid::SentIds() const {
    // Ids are first deduplicated and then sorted, so sends to 5, 2 and 5 give {2, 5}.
    std::vector<int> ids;
    for (const Sent& s : m_sent)
        if (std::find(ids.begin(), ids.end(), s.id) == ids.end()) ids.push_back(s.id);
    std::sort(ids.begin(), ids.end());
    return ids;
}

GridHandle CRecordingGrid::AddCategory(int id, const std::string& caption) {
    auto row = std::make_unique<Row>();
    row->id = id;
    row->caption = caption;
    row->category = true;
    m_roots.push_back(std::move(row));
    return HandleOf(m_roots.back().get());
}

GridHandle CRecordingGrid::AddRow(GridHandle parent, int id, const std::string& caption, GridValueKind kind) {
    Row* p = Of(parent);
    // A null parent adds nothing and returns the null handle, so children added under that handle
    // are dropped as well.
    if (!p) return nullptr;
    auto row = std::make_unique<Row>();
    row->id = id;
    row->caption = caption;
    row->kind = kind;
    row->parent = p;
    p->children.push_back(std::move(row));
    // The handle stays valid as more rows are added: the vector moves only the unique_ptr, never
    // the Row itself.
    return HandleOf(p->children.back().get());
}

void CRecordingGrid::SetEditor(GridHandle row, const std::string& editor) {
    if (Row* r = Of(row)) r->editor = editor;
}

void CRecordingGrid::SetHint(GridHandle row, const std::string& text) {
    if (Row* r = Of(row)) {
        r->hint = text;
        // hintSet lets a test tell an empty hint from a row that was never given one.
        r->hintSet = true;
    }
}

void CRecordingGrid::SetOptions(GridHandle row, const std::vector<std::string>& texts) {
    Note(row, "options");
    if (Row* r = Of(row)) r->options = texts;
}

void CRecordingGrid::SetValueText(GridHandle row, const std::string& text) {
    Note(row, "text");
    if (Row* r = Of(row)) r->text = text;
}

void CRecordingGrid::SetColour(GridHandle row, uint32_t colour) {
    Note(row, "colour");
    if (Row* r = Of(row)) {
        r->colour = colour;
        // The swatch row also gets the formatted colour as its text, so DisplayText and
        // Match-based checks see it like any other value.
        r->text = FormatGridColour(colour);
    }
}

void CRecordingGrid::SetCheckBox(GridHandle group, bool checked) {
    Note(group, "check");
    if (Row* r = Of(group)) {
        r->hasCheck = true;
        r->checked = checked;
    }
}

void CRecordingGrid::SetExpanded(GridHandle row, bool expanded) {
    if (Row* r = Of(row)) r->expanded = expanded;
}

// Searches depth first in display order, so with duplicate ids the first row shown wins.
CRecordingGrid::Row* CRecordingGrid::FindIn(const std::vector<std::unique_ptr<Row>>& rows, int id) const {
    for (const auto& r : rows) {
        if (r->id == id) return r.get();
        if (Row* found = FindIn(r->children, id)) return found;
    }
    return nullptr;
}

GridHandle CRecordingGrid::FindRow(int id) const { return HandleOf(FindIn(m_roots, id)); }

void CRecordingGrid::Enable(GridHandle row, bool enabled) {
    Note(row, "enable");
    Row* r = Of(row);
    if (!r) return;
    // Only a false-to-true change counts as a rebuild, so enabling an already enabled row adds
    // nothing; the call is still logged by Note.
    if (enabled && !r->enabled) ++r->rebuilds;
    r->enabled = enabled;
}

void CRecordingGrid::SetLook(GridHandle row, GridLook look) {
    if (Row* r = Of(row)) r->look = look;
}

int CRecordingGrid::RowId(GridHandle row) const {
    const Row* r = Of(row);
    // A null handle gives -1, the same as a Row's default id.
    return r ? r->id : -1;
}

void CRecordingGrid::SetTallRow(GridHandle row, bool tall) {
    if (Row* r = Of(row)) r->tall = tall;
}

std::vector<const CRecordingGrid::Row*> CRecordingGrid::Rows() const {
    std::vector<const Row*> out;
    // Depth first without recursion: a stack of (list, next index).
    std::vector<std::pair<const std::vector<std::unique_ptr<Row>>*, size_t>> stack{{&m_roots, 0}};
    while (!stack.empty()) {
        auto& [list, index] = stack.back();
        if (index >= list->size()) {
            stack.pop_back();
            continue;
        }
        // The index is advanced before a child list is pushed, because the push may reallocate the
        // stack and leave the list and index references dangling.
        const Row* r = (*list)[index++].get();
        out.push_back(r);
        if (!r->children.empty()) stack.push_back({&r->children, 0});
    }
    return out;
}

const CRecordingGrid::Row* CRecordingGrid::Find(int id) const { return FindIn(m_roots, id); }

std::string CRecordingGrid::PathOf(const Row& row) {
    std::string path = row.caption;
    for (const Row* p = row.parent; p; p = p->parent) path = p->caption + "/" + path;
    return path;
}

std::vector<const CRecordingGrid::Row*> CRecordingGrid::Match(const std::string& name) const {
    std::vector<const Row*> out;
    // Every path ends with the empty string, so without this check an empty name would match every
    // row.
    if (name.empty()) return out;
    for (const Row* r : Rows()) {
        const std::string path = PathOf(*r);
        // The character before the suffix must be '/': path "Menu/Font/Size" matches "Size" and
        // "Font/Size" but not "ize".
        if (path == name || (path.size() > name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0 &&
                             path[path.size() - name.size() - 1] == '/'))
            out.push_back(r);
    }
    return out;
}

std::string CRecordingGrid::DisplayText(const Row& row) const {
    // A group with a check box shows its state, whatever text it was given.
    if (row.hasCheck) return row.checked ? "True" : "False";
    return row.text;
}

bool CRecordingGrid::Commit(const Row& row, const std::string& text, std::string* why) {
    auto refuse = [&](const std::string& reason) {
        if (why) *why = reason;
        return false;
    };
    // The checks run in this order, so a disabled row reports only that it is disabled, even if it
    // also has no editor.
    if (!row.enabled) return refuse("the row is disabled");
    if (row.category || row.kind == GridValueKind::None || row.editor.empty())
        return refuse("the row has no value to type");
    // A plain button row takes no typing, but an "editbutton" row does and passes on to the
    // listener.
    if (row.editor == kEditorButton) return refuse("the row is a button");
    if (!m_pListener) return refuse("no panel listens to the grid");
    return m_pListener->OnPropertyChanged(HandleOf(&row), text, why);
}

bool CRecordingGrid::PressButton(const Row& row) {
    // A row that cannot be pressed returns false, the same answer as a press that changed nothing.
    if (!row.enabled || (row.editor != kEditorButton && row.editor != kEditorEditButton) || !m_pListener) return false;
    return m_pListener->OnPropertyButtonClicked(HandleOf(&row));
}

bool CRecordingGrid::SetChecked(const Row& row, bool checked) {
    if (!row.hasCheck || !row.enabled) return false;
    // Asking for the state the box already has succeeds without telling the listener, as a real
    // check box would raise no change.
    if (row.checked == checked) return true;
    if (m_pListener) m_pListener->OnItemCheckChanged(HandleOf(&row), checked);
    return true;
}

CRecordingGrid::EditorState CRecordingGrid::OpenEditor(const Row& row) {
    EditorState state;
    CRecordingEditor editor(state);
    // With no listener, the default EditorState comes back, with no range and an empty caption.
    if (m_pListener) m_pListener->OnInPlaceShow(HandleOf(&row), editor);
    return state;
}
