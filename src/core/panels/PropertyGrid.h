#pragma once
// The property grid as both panels use it: a tree of categories, groups and
// value rows with in-place editors. The grid only shows texts and reports what
// the user did with a row; it never reads or writes the model. The Qt widget
// implements it in the application; a recording implementation serves the
// tests and the command line. Nothing else of a grid is assumed by the panels.
#include <cstdint>
#include <string>
#include <vector>

// A row of the grid, valid until the next Clear(). Null is the empty handle.
struct SGridRow;
using GridHandle = SGridRow*;

// What kind of value a row shows, so the grid can pick a fitting look.
enum class GridValueKind {
    None,    // a group: no value
    String,
    Bool,
    Int,
    Double,
    Colour,  // shown with a swatch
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
    // The text box of an "editbutton" row takes no typing (its button edits the value).
    virtual void SetReadOnly(bool readOnly) = 0;
};

// What the grid tells its panel. The panel turns each report into a command
// on the document and shows the model's values again when they changed.
class IPropertyGridListener {
public:
    virtual ~IPropertyGridListener() = default;
    // The user committed `text` as the row's new value. False when the panel
    // refused it (`why`, when given, says why); the row then shows its old value.
    virtual bool OnPropertyChanged(GridHandle row, const std::string& text, std::string* why) = 0;
    // The button of a "button" or "editbutton" row was pressed. True when that
    // changed the menu.
    virtual bool OnPropertyButtonClicked(GridHandle row) = 0;
    virtual void OnInPlaceShow(GridHandle row, IGridInPlaceEditor& editor) = 0;
    // The user ticked (true) or cleared a group's check box.
    virtual void OnItemCheckChanged(GridHandle row, bool checked) = 0;
};

class IPropertyGrid {
public:
    virtual ~IPropertyGrid() = default;

    virtual void SetListener(IPropertyGridListener* listener) = 0;

    virtual void Clear() = 0;
    virtual GridHandle AddCategory(int id, const std::string& caption) = 0;
    // Appended as the last child of `parent`; `kind` None makes a group.
    virtual GridHandle AddRow(GridHandle parent, int id, const std::string& caption, GridValueKind kind) = 0;
    virtual void SetEditor(GridHandle row, const std::string& editor) = 0;
    virtual void SetHint(GridHandle row, const std::string& text) = 0;
    // Bool rows: the texts for false and true. List rows: the items (their
    // values are the panel's business).
    virtual void SetOptions(GridHandle row, const std::vector<std::string>& texts) = 0;
    // The text the value cell shows.
    virtual void SetValueText(GridHandle row, const std::string& text) = 0;
    // A colour row's swatch and text.
    virtual void SetColour(GridHandle row, uint32_t colour) = 0;
    // The group shows a check box in this state.
    virtual void SetCheckBox(GridHandle group, bool checked) = 0;
    virtual void SetExpanded(GridHandle row, bool expanded) = 0;
    virtual GridHandle FindRow(int id) const = 0;
    // Greys out (false) or restores (true) a row; disabling and at once
    // re-enabling a row rebuilds its open in-place editor (and its caption).
    virtual void Enable(GridHandle row, bool enabled) = 0;
    virtual void SetLook(GridHandle row, GridLook look) = 0;
    virtual int RowId(GridHandle row) const = 0;
    // Rows two lines high (the radio rows).
    virtual void SetTallRow(GridHandle row, bool tall) = 0;
};
