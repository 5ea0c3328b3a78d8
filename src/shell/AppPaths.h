#pragma once
#include <QString>
#include <QStringList>

namespace tracora {

// The folders the program keeps its files in.
struct AppPaths {
    QString dataFolder;       // settings, colour schemes, "Makros"
    QString documentsFolder;  // default of every "last used" directory
    QString programFolder;    // SPRACHE.INI and the help pages

    QString settingsFile() const;  // dataFolder + "TRACORA60.INI"

    // $TRACORA_DATA_DIR when set, else the XDG data home + "Tracora60/"; created if missing
    // unless `create` is false (the batch export writes nothing there).
    static AppPaths detect(const QString &applicationDir, bool create = true);
    // Program folder candidates for SPRACHE.INI and help: the executable's folder, then ../share/tracora.
    static QStringList programFolders(const QString &applicationDir);
    // LanguageIndex from $TRACORA_LANGUAGE, else from the first "SPRACHE.INI" among the program
    // folders; none gives German.
    static uint8_t readLanguage(const QString &applicationDir);
};

// The command line: a layout file, and "/EXPORT=folder" (or "--export=folder") for the batch export.
struct CommandLine {
    QString layoutFile;
    QString exportFolder;
    bool exportMode() const { return !exportFolder.isEmpty(); }
    static CommandLine parse(const QStringList &arguments);  // arguments without the program name
};

}  // namespace tracora
