#pragma once
// One of the main window's five areas: a group box that draws a mark around
// itself while the keyboard focus is inside it, so the area that takes the
// keys is always visible.
#include <QGroupBox>

class CAreaBox : public QGroupBox {
    Q_OBJECT
public:
    using QGroupBox::QGroupBox;
    bool HasFocusInside() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
