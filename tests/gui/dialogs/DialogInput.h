#pragma once
// A person's input in the dialog tests and drivers: a click on the widget that
// the window finds under a point, and keys to the widget that the click gave
// the keyboard focus, as the window system would deliver them.
#include <QApplication>
#include <QString>
#include <QTest>
#include <QWidget>

namespace dialog_input {

// A click at `at` of `target` (its middle by default), sent to the widget the
// window holds under that point (for a spin box, its text field). Returns it.
inline QWidget* ClickAt(QWidget* target, QPoint at = QPoint(-1, -1)) {
    QWidget* window = target->window();
    const QPoint p = target->mapTo(window, at.x() < 0 ? target->rect().center() : at);
    QWidget* under = window->childAt(p);
    if (!under) under = window;
    QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(window, p));
    return under;
}

// A click on a radio button's or check box's mark (its middle may lie beyond its text).
inline void ClickMark(QWidget* button) { ClickAt(button, QPoint(8, button->height() / 2)); }

// The text of `box` replaced as a person does it: a click in the box, Ctrl+A
// and the text typed, each character as its key. False when the click did not
// give `box` the keys.
inline bool TypeInto(QWidget* box, const QString& text) {
    QWidget* under = ClickAt(box);
    QWidget* keys = QApplication::focusWidget() ? QApplication::focusWidget() : under;
    if (keys != box && !box->isAncestorOf(keys)) return false;
    QTest::keyClick(keys, Qt::Key_A, Qt::ControlModifier);
    for (QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(keys, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, keys, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    }
    return true;
}

}  // namespace dialog_input
