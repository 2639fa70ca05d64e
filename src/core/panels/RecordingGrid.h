#pragma once
// An in-memory property grid: keeps the rows a panel builds with the texts it
// shows, and plays the user's part (typing a value, pressing a button, ticking
// a group) by raising the same notifications a real grid would. Serves the
// tests and the command line.
#include <memory>
#include <string>
#include <vector>

#include "panels/PropertyGrid.h"

class CRecordingGrid : public IPropertyGrid {
public:
    struct Row {
        int id = -1;
        std::string caption;
        GridValueKind kind = GridValueKind::None;
        bool category = false;
        std::string editor;
        std::string hint;
        bool hintSet = false;
        std::vector<std::string> options;
        std::string text;         // what the value cell shows
        uint32_t colour = 0;      // a colour row's swatch
        bool hasCheck = false;    // a group with a check box
        bool checked = false;
        bool enabled = true;
        bool expanded = true;
        GridLook look = GridLook::Default;
        bool tall = false;
        int rebuilds = 0;         // disable/enable pairs that rebuilt the in-place editor
        Row* parent = nullptr;
        std::vector<std::unique_ptr<Row>> children;
    };

    // What an in-place editor was told when the grid opened it.
    struct EditorState {
        bool rangeSet = false;
        int minimum = 0;
        int maximum = 0;
        std::string caption;
        bool readOnly = false;
    };

    // --- IPropertyGrid ---------------------------------------------------------
    void SetListener(IPropertyGridListener* listener) override { m_pListener = listener; }
    void Clear() override;
    GridHandle AddCategory(int id, const std::string& caption) override;
    GridHandle AddRow(GridHandle parent, int id, const std::string& caption, GridValueKind kind) override;
    void SetEditor(GridHandle row, const std::string& editor) override;
    void SetHint(GridHandle row, const std::string& text) override;
    void SetOptions(GridHandle row, const std::vector<std::string>& texts) override;
    void SetValueText(GridHandle row, const std::string& text) override;
    void SetColour(GridHandle row, uint32_t colour) override;
    void SetCheckBox(GridHandle group, bool checked) override;
    void SetExpanded(GridHandle row, bool expanded) override;
    GridHandle FindRow(int id) const override;
    void Enable(GridHandle row, bool enabled) override;
    void SetLook(GridHandle row, GridLook look) override;
    int RowId(GridHandle row) const override;
    void SetTallRow(GridHandle row, bool tall) override;

    // --- inspection ------------------------------------------------------------
    // Every row in display order (depth first, children after their parent).
    std::vector<const Row*> Rows() const;
    const Row* Find(int id) const;
    // Captions of the enclosing category and groups and of the row, joined with "/".
    static std::string PathOf(const Row& row);
    // Rows whose path is `name` or ends with "/" + `name`.
    std::vector<const Row*> Match(const std::string& name) const;
    // The text the row shows now (a group with a check box: "True" or "False").
    std::string DisplayText(const Row& row) const;
    static Row* Of(GridHandle handle) { return reinterpret_cast<Row*>(handle); }
    static GridHandle HandleOf(const Row* row) { return reinterpret_cast<GridHandle>(const_cast<Row*>(row)); }

    // --- what the panel sent ------------------------------------------------------
    // One entry per call that changes what a row shows (its value, colour, check
    // box, enabled state or options), since the rows were last built.
    struct Sent {
        int id;
        const char* what;  // "text", "colour", "check", "enable", "options"
    };
    const std::vector<Sent>& SentSinceBuilt() const { return m_sent; }
    // The rows that were sent anything since ForgetSent() (or since built).
    std::vector<int> SentIds() const;
    void ForgetSent() { m_sent.clear(); }
    // How often the rows were cleared and built again.
    int Builds() const { return m_nBuilds; }

    // --- the user's part ---------------------------------------------------------
    // Types `text` into the row's editor and commits it. False when the row
    // takes no typing or the panel refused the text; `why` says why.
    bool Commit(const Row& row, const std::string& text, std::string* why = nullptr);
    // Presses the row's button. Returns the panel's answer (whether it changed the menu).
    bool PressButton(const Row& row);
    // Ticks or clears a group's check box (the panel is told when it changed).
    bool SetChecked(const Row& row, bool checked);
    // Opens the row's in-place editor: what the panel set on it.
    EditorState OpenEditor(const Row& row);

private:
    Row* FindIn(const std::vector<std::unique_ptr<Row>>& rows, int id) const;

    void Note(GridHandle row, const char* what);

    IPropertyGridListener* m_pListener = nullptr;
    std::vector<std::unique_ptr<Row>> m_roots;
    std::vector<Sent> m_sent;
    int m_nBuilds = 0;
};
