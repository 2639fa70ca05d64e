#pragma once
// The in-place editors of the property grid, one per editor name: a text box,
// a list, a slider with a text box, a spin box, a button, a text box with a
// "..." button, radio buttons. Each shows a text and hands back the text the
// user made; the grid's delegate decides when that is committed.
#include "panels/PropertyGrid.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QKeyEvent;

struct SGridEditorSpec {
    std::string editor;
    std::vector<std::string> options;
    std::string caption;  // the row's caption, for the accessible names
    bool bool_ = false;   // a bool row (its list holds the two option texts)
};

class CGridEditor : public QWidget, public IGridInPlaceEditor {
public:
    using QWidget::QWidget;

    // The editor decided on its own that the value is chosen (a pick from the
    // list, a click on a radio button, the end of a slider drag).
    std::function<void()> onCommit;
    // The editor's button was pressed.
    std::function<void()> onButton;

    virtual QString Text() const = 0;
    virtual void SetText(const QString& text) = 0;
    // False for a bare button: nothing to commit.
    virtual bool IsTyped() const { return true; }
    bool IsButtonOnly() const { return !IsTyped(); }
    // Presses the editor's "..." button; false when it has none.
    virtual bool PressButton() { return false; }
    // Opens the editor's list; false when it has none.
    virtual bool OpenList() { return false; }
    // A list of fixed choices (a click on the row opens it at once).
    virtual bool IsPickList() const { return false; }
    // Keys the editor handles itself before the child sees them (true: consumed).
    virtual bool FilterKey(QObject*, QKeyEvent*) { return false; }
    // Focus on the part that takes typing, with the caret at the end.
    virtual void FocusForTyping() {}

    void SetRange(int, int) override {}
    void SetButtonCaption(const std::string&) override {}
    void SetReadOnly(bool) override {}
};

// Null for an editor name without an editor.
CGridEditor* CreateGridEditor(const SGridEditorSpec& spec, QWidget* parent);
