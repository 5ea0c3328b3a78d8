#include "shell/AppPaths.h"

#include "base/Language.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace tracora {

QString AppPaths::settingsFile() const { return QDir(dataFolder).filePath(QStringLiteral("TRACORA60.INI")); }

AppPaths AppPaths::detect(const QString &applicationDir, bool create)
{
    AppPaths p;
    p.programFolder = applicationDir;
    const QString overrideDir = qEnvironmentVariable("TRACORA_DATA_DIR");
    if (!overrideDir.isEmpty()) {
        p.dataFolder = overrideDir;
    } else {
        QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        p.dataFolder = base.isEmpty() ? applicationDir : QDir(base).filePath(QStringLiteral("Tracora60"));
    }
    // The default macro folder exists from the first start, so that "Explorer" and the
    // macro tree have somewhere to go.
    if (create) QDir().mkpath(QDir(p.dataFolder).filePath(QStringLiteral("Makros")));
    p.documentsFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (p.documentsFolder.isEmpty() || !QDir(p.documentsFolder).exists()) p.documentsFolder = QDir::homePath();
    return p;
}

QStringList AppPaths::programFolders(const QString &applicationDir)
{
    return {applicationDir, QDir::cleanPath(QDir(applicationDir).filePath(QStringLiteral(TRACORA_DATA_FROM_BIN)))};
}

QString AppPaths::languageFolder(const QString &applicationDir)
{
    for (const QString &folder : programFolders(applicationDir))
        if (QFileInfo::exists(QDir(folder).filePath(QStringLiteral("SPRACHE.INI")))) return folder;
    return {};
}

uint8_t AppPaths::readLanguage(const QString &applicationDir)
{
    // $TRACORA_LANGUAGE (0, 1 or 2) stands in for SPRACHE.INI, as $TRACORA_DATA_DIR does for
    // the data folder: for trying a language without touching the installation.
    bool ok = false;
    const int forced = qEnvironmentVariableIntValue("TRACORA_LANGUAGE", &ok);
    if (ok && forced >= 0 && forced <= 2) return uint8_t(forced);
    const QString folder = languageFolder(applicationDir);
    return folder.isEmpty() ? 0 : readLanguageFile(folder);
}

}  // namespace tracora
