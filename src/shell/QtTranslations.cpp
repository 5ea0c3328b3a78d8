/*
 * Installs Qt's own translation catalogue for German or French and removes the one installed
 * before, so that only one Qt catalogue is ever active.
 */
#include "shell/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace tracora {

bool installQtTranslations(uint8_t language)
{
    // Remembers the installed translator across calls, so that switching languages removes and
    // deletes the earlier one.
    static QTranslator *installed = nullptr;
    // Without an application object nothing is removed or installed.
    if (!QCoreApplication::instance()) return false;
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
        installed = nullptr;
    }
    // English (1) and any unknown value end here with no catalogue, after the earlier one has been
    // removed.
    if (language != 0 && language != 2) return true;
    auto *t = new QTranslator(QCoreApplication::instance());
    const QString name = language == 0 ? QStringLiteral("qtbase_de") : QStringLiteral("qtbase_fr");
    if (!t->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // On a failed load the earlier catalogue is already gone, so Qt's texts fall back to
        // English.
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    installed = t;
    return true;
}

}  // namespace tracora
