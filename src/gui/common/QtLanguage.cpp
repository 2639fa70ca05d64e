/*
 * Installs Qt's own Russian catalogue when the interface language is Russian and sets the default
 * locale to match. A repeat call first removes and deletes the earlier translator, so at most one
 * is installed at a time.
 */
#include "QtLanguage.h"

#include "lang/Lang.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool InstallQtTranslations(QCoreApplication& app) {
    static QTranslator* installed = nullptr;
    if (installed) {
        app.removeTranslator(installed);
        delete installed;
        installed = nullptr;
    }
    if (Lang().GetLanguage() != LANG_RUSSIAN) {
        QLocale::setDefault(QLocale(QLocale::English));
        return true;
    }
    QLocale::setDefault(QLocale(QLocale::Russian));
    auto* translator = new QTranslator(&app);
    // qt_ru pulls in qtbase_ru and the other modules' catalogues.
    if (!translator->load(QLocale(QLocale::Russian), "qt", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // After a failed load no translator is installed, although the default locale is already
        // Russian.
        delete translator;
        return false;
    }
    app.installTranslator(translator);
    installed = translator;
    return true;
}
