#pragma once
#include "shell/CommandLine.h"

#include <QString>
#include <QStringList>

namespace tracora {

// The folders the program keeps its files in.
struct AppPaths {
    QString dataFolder;       // settings, colour schemes, "Makros"
    QString documentsFolder;  // default of every "last used" directory
    QString programFolder;    // SPRACHE.INI and the help pages

    QString settingsFile() const;  // dataFolder + "TRACORA60.INI"

    // $TRACORA_DATA_DIR when set, else the XDG data home + "Tracora60/"; created with its
    // default macro folder "Makros" if missing, unless `create` is false (the batch export
    // writes nothing there).
    static AppPaths detect(const QString &applicationDir, bool create = true);
    // Program folder candidates for SPRACHE.INI and help: the executable's folder, then the
    // installed data folder (../share/tracora from bin/).
    static QStringList programFolders(const QString &applicationDir);
    // The first program folder holding SPRACHE.INI; empty when none does.
    static QString languageFolder(const QString &applicationDir);
    // LanguageIndex from $TRACORA_LANGUAGE, else from the first "SPRACHE.INI" among the program
    // folders; none gives German.
    static uint8_t readLanguage(const QString &applicationDir);
};

}  // namespace tracora
