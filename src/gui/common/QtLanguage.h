#pragma once
// Qt's own texts (the standard buttons Yes, No, Cancel, the editors' context
// menus, the file and colour dialogs) in the interface language, from the Qt
// translations installed with the system.
class QCoreApplication;

// Loads Qt's catalogue for the current language (none for English). False
// when the language needs one and it is not installed.
bool InstallQtTranslations(QCoreApplication& app);
