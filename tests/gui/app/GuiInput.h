#pragma once
// A person's input for the GUI tests: mouse clicks sent to the widget under a
// point and keys sent to the window that has the keyboard focus, as the
// window system would deliver them; dialogs answered with such input from
// inside their own event loop (a modal dialog blocks the key or click that
// opened it); moving through a grid with the keyboard. Waiting is for events
// (a widget gets the focus, a dialog opens), never for a length of time.
#include "Mnemonics.h"
#include "PropertyGridWidget.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QGuiApplication>
#include <QWindow>
#include <QHeaderView>
#include <QTest>
#include <QTreeWidget>
#include <QWidget>

#include <functional>
#include <memory>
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
    WaitFor([] { return Focus() != nullptr; }, 5000);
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

// A letter as the keyboard sends it: its key and its text (mnemonics match the text).
inline void Letter(QChar c, Qt::KeyboardModifiers mods = {}) {
    KeysCanGo();
    QTest::sendKeyEvent(QTest::Click, static_cast<QWidget*>(nullptr), Qt::Key(c.toUpper().unicode()), QString(c),
                        mods);
}

// Alt and the mnemonic letter of `button`'s caption.
inline bool PressMnemonic(QAbstractButton* button) {
    const QChar m = MnemonicOf(button ? button->text() : QString());
    if (m.isNull()) return false;
    Letter(m, Qt::AltModifier);
    return true;
}

// Runs `act` on the next shown modal dialog of type T, from inside that
// dialog's event loop; `*done` says whether it ran and the dialog closed.
// Polls for the dialog (it appears when the event that opens it is handled),
// up to half a minute. A dialog that `act` failed to close is rejected, so a
// failing journey ends instead of waiting for ever (and `*done` stays false).
template <class T>
void WhenDialog(std::function<void(T*)> act, bool* done) {
    *done = false;
    auto tries = std::make_shared<int>(0);
    auto* poll = new QTimer;
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, tries, act, done] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        // The window manager gives a new window the keyboard when it trusts the
        // input that opened it; test input carries no such proof, so the dialog
        // asks for it as a click on its frame would.
        if (dialog && dialog->isVisible()) {
            dialog->activateWindow();
            WaitFor([dialog] { return QGuiApplication::focusWindow() == dialog->windowHandle(); }, 5000);
        }
        if (dialog && dialog->isVisible()) {
            poll->stop();
            poll->deleteLater();
            QPointer<T> guard(dialog);
            act(dialog);
            const bool closed = WaitFor([guard] { return !guard || !guard->isVisible(); }, 10000);
            if (!closed) {
                qWarning("%s was still open after the journey's answer", T::staticMetaObject.className());
                guard->reject();
            }
            *done = closed;
        } else if (++*tries > 1500) {
            poll->stop();
            poll->deleteLater();
        }
    });
    poll->start();
}

// Records and closes every error box (a box with only an OK button) while it
// lives: the journeys expect none, and an unexpected one must not hold them up.
class CErrorBoxWatch {
public:
    CErrorBoxWatch() {
        m_timer.setInterval(50);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || box->standardButtons() != QMessageBox::Ok) return;
            texts << box->text();
            box->button(QMessageBox::Ok)->click();
        });
        m_timer.start();
    }
    QStringList texts;

private:
    QTimer m_timer;
};

// The file dialog's name box with `path` typed into it, accepted with Enter.
// With `keysOnly` the box is reached with Tab, else with a click.
inline void AnswerFileDialog(QFileDialog* dialog, const QString& path, bool keysOnly) {
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    if (!name) return;
    if (keysOnly) {
        for (int i = 0; i < 20 && Focus() != name; ++i) Key(Qt::Key_Tab);
    } else {
        Click(name);
    }
    Key(Qt::Key_A, Qt::ControlModifier);
    Type(path);
    Key(Qt::Key_Return);
}

// Moves the current row of `grid` to `row` with the arrow keys (Right opens a
// closed group on the way). False when it never got there.
inline bool KeyTo(CPropertyGridWidget* grid, GridHandle row) {
    QTreeWidget* tree = grid->Tree();
    QTreeWidgetItem* target = grid->ItemOf(row);
    if (Focus() != tree) return false;
    Key(Qt::Key_Home);
    for (int i = 0; i < 600; ++i) {
        QTreeWidgetItem* current = tree->currentItem();
        if (current == target) return true;
        bool above = false;
        for (QTreeWidgetItem* p = target->parent(); p; p = p->parent()) above = above || p == current;
        Key(above && !current->isExpanded() ? Qt::Key_Right : Qt::Key_Down);
    }
    return false;
}

}  // namespace gui
