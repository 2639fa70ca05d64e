#pragma once
// A person's input for the GUI tests: mouse clicks sent to the widget under a
// point and keys sent to the widget that has the keyboard focus, as the
// window system would deliver them. Waiting is for events (a widget gets the
// focus, a dialog opens), never for a length of time.
#include "PropertyGridWidget.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QGuiApplication>
#include <QWindow>
#include <QHeaderView>
#include <QTest>
#include <QTreeWidget>
#include <QWidget>

#include <functional>
#include <vector>

namespace gui {

// The widget that takes the keys now.
inline QWidget* Focus() { return QApplication::focusWidget(); }

// Waits until `condition` holds, processing events; false when it never did.
inline bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 20000) {
    return QTest::qWaitFor(condition, timeoutMs);
}

// Keys go where the window system sends them: an open popup list, else the
// window with the keyboard focus. After a popup or a dialog closes, the window
// system gives the focus back a moment later: the keys wait for that.
inline bool KeysCanGo() {
    if (QApplication::activePopupWidget()) return true;
    QWidget* focus = Focus();
    if (!focus) return false;
    QWindow* window = focus->window()->windowHandle();
    WaitFor([window] { return QGuiApplication::focusWindow() == window; }, 5000);
    return true;
}

inline bool Key(Qt::Key key, Qt::KeyboardModifiers mods = {}) {
    if (!KeysCanGo()) return false;
    QTest::keyClick(static_cast<QWidget*>(nullptr), key, mods);
    return true;
}

inline bool Type(const QString& text) {
    if (!KeysCanGo()) return false;
    QTest::keyClicks(static_cast<QWidget*>(nullptr), text);
    return true;
}

// Clicks the widget under `global` (a screen point), at that point.
inline bool ClickAt(const QPoint& global, Qt::MouseButton button = Qt::LeftButton) {
    QWidget* top = QApplication::widgetAt(global);
    if (!top) return false;
    QTest::mouseClick(top, button, {}, top->mapFromGlobal(global));
    return true;
}

inline bool Click(QWidget* widget) {
    if (!widget || !widget->isVisible()) return false;
    return ClickAt(widget->mapToGlobal(widget->rect().center()));
}

// The middle of a row's value cell, or of its caption cell, on the screen.
inline QPoint CellCentre(CPropertyGridWidget* grid, GridHandle row, int column) {
    QTreeWidget* tree = grid->Tree();
    QTreeWidgetItem* item = grid->ItemOf(row);
    tree->scrollToItem(item);
    const QRect r = tree->visualItemRect(item);
    const int left = tree->header()->sectionViewportPosition(column);
    const int width = column == 0 ? tree->header()->sectionSize(0) : tree->viewport()->width() - left;
    return tree->viewport()->mapToGlobal(QPoint(left + std::min(width / 2, 40), r.center().y()));
}

// A click on the row's value or caption, as the user makes it.
inline bool ClickValue(CPropertyGridWidget* grid, GridHandle row) { return ClickAt(CellCentre(grid, row, 1)); }
inline bool ClickCaption(CPropertyGridWidget* grid, GridHandle row) { return ClickAt(CellCentre(grid, row, 0)); }

// Opens the collapsed groups above `row` (a click on each caption and the
// Right key), so the row can be seen and clicked.
inline bool Reveal(CPropertyGridWidget* grid, GridHandle row) {
    QTreeWidgetItem* item = grid->ItemOf(row);
    if (!item) return false;
    std::vector<QTreeWidgetItem*> closed;
    for (QTreeWidgetItem* p = item->parent(); p; p = p->parent())
        if (!p->isExpanded()) closed.insert(closed.begin(), p);
    for (QTreeWidgetItem* p : closed) {
        QTreeWidget* tree = grid->Tree();
        tree->scrollToItem(p);
        const QRect r = tree->visualItemRect(p);
        if (!ClickAt(tree->viewport()->mapToGlobal(QPoint(r.left() + 30, r.center().y())))) return false;
        if (!Key(Qt::Key_Right) || !p->isExpanded()) return false;
    }
    return true;
}

// Waits for a modal dialog of type T to be the active one.
template <class T>
T* WaitForDialog(int timeoutMs = 20000) {
    T* found = nullptr;
    WaitFor([&] {
        found = qobject_cast<T*>(QApplication::activeModalWidget());
        return found && found->isVisible();
    }, timeoutMs);
    return found;
}

}  // namespace gui
