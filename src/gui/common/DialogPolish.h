#pragma once
// The last touches every dialog gets once its controls are in place: an
// Alt+letter for each caption, and a width at which the window manager can
// show the whole title (a dialog narrower than its title gets it cut).
class QWidget;

void PolishDialog(QWidget* dialog);
