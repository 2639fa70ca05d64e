#include "DialogPolish.h"

#include "Mnemonics.h"

#include <QApplication>
#include <QFontMetrics>
#include <QWidget>

void PolishDialog(QWidget* dialog) {
    AssignMnemonics(dialog);
    // Room for the title in a bold title bar font, the icon and the frame's buttons.
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const int title = QFontMetrics(font).horizontalAdvance(dialog->windowTitle()) + 140;
    dialog->setMinimumWidth(std::max(dialog->minimumSizeHint().width(), title));
    dialog->resize(std::max(dialog->width(), dialog->minimumWidth()), std::max(dialog->height(), dialog->minimumSizeHint().height()));
}
