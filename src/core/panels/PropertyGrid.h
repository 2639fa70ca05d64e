#pragma once
// The property grid as both panels use it: a tree of categories, groups and
// value rows with in-place editors. The Qt widget implements it in the
// application; a recording implementation serves the tests and the command
// line. Nothing else of a grid is assumed by the panels.
#include <cstdint>
#include <string>
#include <vector>

// A row of the grid, valid until the next Clear(). Null is the empty handle.
struct SGridRow;
using GridHandle = SGridRow*;

enum class GridValueKind {
    None,    // a group: no value
    String,  // std::string
    Bool,    // bool
    Int,     // int32_t
    Double,  // double
    Colour,  // uint32_t, 0x00BBGGRR
};

// Value-cell painters.
enum class GridLook { Default, ColourSwatch, Radio };

// Editors by name: "edit", "list", "editlist", "slideredit", "editspin",
// "button", "editbutton", "radiobutton".
inline constexpr const char kEditorEdit[] = "edit";
inline constexpr const char kEditorList[] = "list";
inline constexpr const char kEditorEditList[] = "editlist";
inline constexpr const char kEditorSliderEdit[] = "slideredit";
inline constexpr const char kEditorEditSpin[] = "editspin";
inline constexpr const char kEditorButton[] = "button";
inline constexpr const char kEditorEditButton[] = "editbutton";
inline constexpr const char kEditorRadioButton[] = "radiobutton";

// The in-place editor the grid just opened for a row; the panel sets its
// range (slider, spin) or its button caption.
class IGridInPlaceEditor {
public:
    virtual ~IGridInPlaceEditor() = default;
    virtual void SetRange(int minimum, int maximum) = 0;
    virtual void SetButtonCaption(const std::string& caption) = 0;
};

// What the grid tells its panel.
class IPropertyGridListener {
public:
    virtual ~IPropertyGridListener() = default;
    // The user committed a value (the bound field already holds it), or a
    // button handler returned true.
    virtual void OnPropertyChanged(GridHandle row) = 0;
    // The button of a "button" or "editbutton" row was pressed. True: the row's
    // value changed; the grid then refreshes the row and raises OnPropertyChanged.
    virtual bool OnPropertyButtonClicked(GridHandle row) = 0;
    virtual void OnInPlaceShow(GridHandle row, IGridInPlaceEditor& editor) = 0;
    // A group's check box was toggled (the bound bool already holds it).
    virtual void OnItemCheckChanged(GridHandle row) = 0;
};

class IPropertyGrid {
public:
    virtual ~IPropertyGrid() = default;

    virtual void SetListener(IPropertyGridListener* listener) = 0;

    virtual void Clear() = 0;
    virtual GridHandle AddCategory(int id, const std::string& caption) = 0;
    // `field` points at a value of `kind` (see GridValueKind), or is null for
    // groups and unbound rows. Appended as the last child of `parent`.
    virtual GridHandle AddRow(GridHandle parent, int id, const std::string& caption,
                              GridValueKind kind, void* field) = 0;
    virtual void SetEditor(GridHandle row, const std::string& editor) = 0;
    virtual void SetHint(GridHandle row, const std::string& text) = 0;
    // Bool rows: the texts for false and true. List rows: the items with their
    // values (empty `values`: the list index).
    virtual void SetOptions(GridHandle row, const std::vector<std::string>& texts,
                            const std::vector<int>& values = {}) = 0;
    // Shows `text`; a bound row also stores the parsed value in its field.
    virtual void SetValueText(GridHandle row, const std::string& text) = 0;
    virtual uint32_t GetColour(GridHandle row) const = 0;
    virtual void SetColour(GridHandle row, uint32_t colour) = 0;
    virtual void SetCheckBox(GridHandle group, bool* field) = 0;
    virtual void SetExpanded(GridHandle row, bool expanded) = 0;
    virtual GridHandle FindRow(int id) const = 0;
    virtual void Enable(GridHandle row, bool enabled) = 0;
    virtual void SetLook(GridHandle row, GridLook look) = 0;
    virtual int RowId(GridHandle row) const = 0;
    // Rows two lines high (the radio rows).
    virtual void SetTallRow(GridHandle row, bool tall) = 0;
};
