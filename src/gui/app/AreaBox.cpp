/*
 * A group box framed in the highlight colour while the focus is on the box or one of its
 * descendants.
 */
#include "AreaBox.h"

#include <QApplication>
#include <QPainter>

bool CAreaBox::HasFocusInside() const {
    QWidget* focus = QApplication::focusWidget();
    return focus && (focus == this || isAncestorOf(focus));
}

void CAreaBox::paintEvent(QPaintEvent* event) {
    QGroupBox::paintEvent(event);
    if (!HasFocusInside()) return;
    QPainter p(this);
    QPen pen(palette().color(QPalette::Highlight));
    pen.setWidth(2);
    p.setPen(pen);
    // Inset by one pixel so the two-pixel pen stays inside the widget.
    p.drawRect(rect().adjusted(1, 1, -1, -1));
}
