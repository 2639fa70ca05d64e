#include "panels/RecordingGrid.h"

#include "panels/GridValues.h"

namespace {

class CRecordingEditor : public IGridInPlaceEditor {
public:
    explicit CRecordingEditor(CRecordingGrid::EditorState& state) : m_state(state) {}
    void SetRange(int minimum, int maximum) override {
        m_state.rangeSet = true;
        m_state.minimum = minimum;
        m_state.maximum = maximum;
    }
    void SetButtonCaption(const std::string& caption) override { m_state.caption = caption; }

private:
    CRecordingGrid::EditorState& m_state;
};

bool IsListEditor(const std::string& editor) { return editor == kEditorList || editor == kEditorRadioButton; }

}  // namespace

void CRecordingGrid::Clear() { m_roots.clear(); }

GridHandle CRecordingGrid::AddCategory(int id, const std::string& caption) {
    auto row = std::make_unique<Row>();
    row->id = id;
    row->caption = caption;
    row->category = true;
    m_roots.push_back(std::move(row));
    return HandleOf(m_roots.back().get());
}

GridHandle CRecordingGrid::AddRow(GridHandle parent, int id, const std::string& caption, GridValueKind kind,
                                  void* field) {
    Row* p = Checked(parent);
    if (!p) return nullptr;
    auto row = std::make_unique<Row>();
    row->id = id;
    row->caption = caption;
    row->kind = kind;
    row->field = field;
    row->parent = p;
    p->children.push_back(std::move(row));
    return HandleOf(p->children.back().get());
}

CRecordingGrid::Row* CRecordingGrid::Checked(GridHandle handle) const { return Of(handle); }

void CRecordingGrid::SetEditor(GridHandle row, const std::string& editor) {
    if (Row* r = Checked(row)) r->editor = editor;
}

void CRecordingGrid::SetHint(GridHandle row, const std::string& text) {
    if (Row* r = Checked(row)) {
        r->hint = text;
        r->hintSet = true;
    }
}

void CRecordingGrid::SetOptions(GridHandle row, const std::vector<std::string>& texts, const std::vector<int>& values) {
    if (Row* r = Checked(row)) {
        r->options = texts;
        r->values = values;
    }
}

void CRecordingGrid::SetValueText(GridHandle row, const std::string& text) {
    Row* r = Checked(row);
    if (!r) return;
    r->text = text;
    if (!r->field) return;
    // A bound row keeps the parsed value; text it cannot parse leaves the field alone.
    switch (r->kind) {
    case GridValueKind::String: *static_cast<std::string*>(r->field) = text; break;
    case GridValueKind::Bool:
        if (auto b = ParseGridBool(text, r->options)) *static_cast<bool*>(r->field) = *b;
        break;
    case GridValueKind::Int:
        for (size_t i = 0; i < r->options.size(); ++i)
            if (r->options[i] == text) {
                *static_cast<int32_t*>(r->field) = i < r->values.size() ? r->values[i] : static_cast<int>(i);
                return;
            }
        if (auto v = ParseGridInt(text)) *static_cast<int32_t*>(r->field) = *v;
        break;
    case GridValueKind::Double:
        if (auto v = ParseGridDouble(text)) *static_cast<double*>(r->field) = *v;
        break;
    case GridValueKind::Colour:
        if (auto v = ParseGridColour(text)) *static_cast<uint32_t*>(r->field) = *v;
        break;
    case GridValueKind::None: break;
    }
}

uint32_t CRecordingGrid::GetColour(GridHandle row) const {
    const Row* r = Checked(row);
    if (!r) return 0;
    if (r->field && r->kind == GridValueKind::Colour) return *static_cast<const uint32_t*>(r->field);
    return r->colour;
}

void CRecordingGrid::SetColour(GridHandle row, uint32_t colour) {
    Row* r = Checked(row);
    if (!r) return;
    r->colour = colour;
    if (r->field && r->kind == GridValueKind::Colour) *static_cast<uint32_t*>(r->field) = colour;
}

void CRecordingGrid::SetCheckBox(GridHandle group, bool* field) {
    if (Row* r = Checked(group)) r->check = field;
}

void CRecordingGrid::SetExpanded(GridHandle row, bool expanded) {
    if (Row* r = Checked(row)) r->expanded = expanded;
}

CRecordingGrid::Row* CRecordingGrid::FindIn(const std::vector<std::unique_ptr<Row>>& rows, int id) const {
    for (const auto& r : rows) {
        if (r->id == id) return r.get();
        if (Row* found = FindIn(r->children, id)) return found;
    }
    return nullptr;
}

GridHandle CRecordingGrid::FindRow(int id) const { return HandleOf(FindIn(m_roots, id)); }

void CRecordingGrid::Enable(GridHandle row, bool enabled) {
    Row* r = Checked(row);
    if (!r) return;
    if (enabled && !r->enabled) ++r->rebuilds;
    r->enabled = enabled;
}

void CRecordingGrid::SetLook(GridHandle row, GridLook look) {
    if (Row* r = Checked(row)) r->look = look;
}

int CRecordingGrid::RowId(GridHandle row) const {
    const Row* r = Checked(row);
    return r ? r->id : -1;
}

void CRecordingGrid::SetTallRow(GridHandle row, bool tall) {
    if (Row* r = Checked(row)) r->tall = tall;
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
    if (name.empty()) return out;
    for (const Row* r : Rows()) {
        const std::string path = PathOf(*r);
        if (path == name || (path.size() > name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0 &&
                             path[path.size() - name.size() - 1] == '/'))
            out.push_back(r);
    }
    return out;
}

std::string CRecordingGrid::DisplayText(const Row& row) const {
    if (row.check) return *row.check ? "True" : "False";
    if (!row.field) {
        if (row.kind == GridValueKind::Colour) return FormatGridColour(row.colour);
        return row.text;
    }
    if (row.kind == GridValueKind::Int && !row.options.empty()) {
        const int32_t v = *static_cast<const int32_t*>(row.field);
        for (size_t i = 0; i < row.options.size(); ++i)
            if ((i < row.values.size() ? row.values[i] : static_cast<int>(i)) == v) return row.options[i];
    }
    return FormatGridField(row.kind, row.field, row.kind == GridValueKind::Bool ? row.options : std::vector<std::string>{});
}

bool CRecordingGrid::Commit(const Row& constRow, const std::string& text, std::string* why) {
    Row& row = *const_cast<Row*>(&constRow);
    auto refuse = [&](const std::string& reason) {
        if (why) *why = reason;
        return false;
    };
    if (!row.enabled) return refuse("the row is disabled");
    if (row.category || row.kind == GridValueKind::None || row.editor.empty())
        return refuse("the row has no value to type");
    if (row.editor == kEditorButton) return refuse("the row is a button");

    const bool list = IsListEditor(row.editor);
    if (row.kind == GridValueKind::Bool) {
        auto b = ParseGridBool(text, row.options);
        if (!b) return refuse("expected one of its options or true/false/1/0");
        if (row.field) *static_cast<bool*>(row.field) = *b;
        row.text = FormatGridField(GridValueKind::Bool, &*b, row.options);
    } else if (row.kind == GridValueKind::Int) {
        std::optional<int32_t> v;
        if (list) {
            for (size_t i = 0; i < row.options.size(); ++i)
                if (row.options[i] == text) v = i < row.values.size() ? row.values[i] : static_cast<int>(i);
            if (!v) return refuse("expected one of its options");
        } else {
            v = ParseGridInt(text);
            if (!v) return refuse("expected a whole number");
        }
        if (row.field) *static_cast<int32_t*>(row.field) = *v;
        row.text = text;
    } else if (row.kind == GridValueKind::Double) {
        auto v = ParseGridDouble(text);
        if (!v) return refuse("expected a number");
        if (row.field) *static_cast<double*>(row.field) = *v;
        row.text = text;
    } else if (row.kind == GridValueKind::Colour) {
        auto v = ParseGridColour(text);
        if (!v) return refuse("expected a colour as #RRGGBB or 0xRRGGBB");
        SetColour(HandleOf(&row), *v);
    } else {
        if (list) {
            bool known = false;
            for (const auto& o : row.options) known = known || o == text;
            if (!known) return refuse("expected one of its options");
        }
        if (row.field) *static_cast<std::string*>(row.field) = text;
        row.text = text;
    }
    if (m_pListener) m_pListener->OnPropertyChanged(HandleOf(&row));
    return true;
}

bool CRecordingGrid::PressButton(const Row& row) {
    if (!row.enabled || (row.editor != kEditorButton && row.editor != kEditorEditButton) || !m_pListener) return false;
    GridHandle handle = HandleOf(&row);
    const bool changed = m_pListener->OnPropertyButtonClicked(handle);
    if (changed) m_pListener->OnPropertyChanged(handle);
    return changed;
}

bool CRecordingGrid::SetChecked(const Row& row, bool checked) {
    if (!row.check || !row.enabled) return false;
    if (*row.check == checked) return true;
    *row.check = checked;
    if (m_pListener) m_pListener->OnItemCheckChanged(HandleOf(&row));
    return true;
}

CRecordingGrid::EditorState CRecordingGrid::OpenEditor(const Row& row) {
    EditorState state;
    CRecordingEditor editor(state);
    if (m_pListener) m_pListener->OnInPlaceShow(HandleOf(&row), editor);
    return state;
}
