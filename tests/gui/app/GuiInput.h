#pragma once
// A person's input for the GUI tests: mouse clicks sent to the widget under a
// point and keys sent to the widget that has the keyboard focus, as the
// window system would deliver them. Waiting is for events (a widget gets the
// focus, a dialog opens), never for a length of time.
#include "PropertyGridWidget.h"

#include <QAbstractButton>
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

// Each character as its key with its text; letters of any alphabet (QTest's
// own typing knows only ASCII).
inline bool Type(const QString& text) {
    if (!KeysCanGo()) return false;
    for (QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(static_cast<QWidget*>(nullptr), c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, static_cast<QWidget*>(nullptr), Qt::Key(c.toUpper().unicode()),
                                QString(c), Qt::NoModifier);
    }
    return true;
}

// A click at a point of `widget` (its middle by default). Sent to the widget
// itself: a window the window manager has just moved may not yet be where Qt
// last heard it was, and a lookup by screen point would miss it.
inline bool Click(QWidget* widget, QPoint at = QPoint(-1, -1)) {
    if (!widget || !widget->isVisible()) return false;
    QTest::mouseClick(widget, Qt::LeftButton, {}, at.x() < 0 ? widget->rect().center() : at);
    return true;
}

// A click on a check box's box (its middle may lie beyond its text).
inline bool ClickBox(QAbstractButton* box) { return box && Click(box, QPoint(8, box->height() / 2)); }

// The middle of a row's value cell, or of its caption cell, in the grid's viewport.
inline QPoint CellCentre(CPropertyGridWidget* grid, GridHandle row, int column) {
    QTreeWidget* tree = grid->Tree();
    QTreeWidgetItem* item = grid->ItemOf(row);
    tree->scrollToItem(item);
    const QRect r = tree->visualItemRect(item);
    const int left = tree->header()->sectionViewportPosition(column);
    const int width = column == 0 ? tree->header()->sectionSize(0) : tree->viewport()->width() - left;
    return QPoint(left + std::min(width / 2, 40), r.center().y());
}

// A click on the row's value or caption, as the user makes it.
inline bool ClickValue(CPropertyGridWidget* grid, GridHandle row) {
    return Click(grid->Tree()->viewport(), CellCentre(grid, row, 1));
}
inline bool ClickCaption(CPropertyGridWidget* grid, GridHandle row) {
    return Click(grid->Tree()->viewport(), CellCentre(grid, row, 0));
}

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
        if (!Click(tree->viewport(), QPoint(r.left() + 30, r.center().y()))) return false;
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
