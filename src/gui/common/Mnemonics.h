#pragma once
// Gives every caption of a window an Alt+letter of its own: buttons, check
// boxes, radio buttons, labels with a buddy, and the actions of menus (a
// group box keeps a letter it brings; its controls have their own). Captions that already have one keep it; the letters are picked from
// each caption's words first, so they work alike in English and Russian.
#include <QString>

class QMenu;
class QMenuBar;
class QWidget;

// `reserved`: letters taken elsewhere in the same window (the menu bar's).
void AssignMnemonics(QWidget* window, const QString& reserved = {});
// The menu bar's titles, then each menu's actions among themselves.
void AssignMnemonics(QMenuBar* bar);
void AssignMnemonics(QMenu* menu);
// `text` with an "&" before a letter not in `used` (added to it); unchanged when it has one.
QString WithMnemonic(const QString& text, QString& used);
// The letter after a single "&" in `text`, lower case; a null character when none.
QChar MnemonicOf(const QString& text);
