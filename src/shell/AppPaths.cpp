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
    if (create) QDir().mkpath(p.dataFolder);
    p.documentsFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (p.documentsFolder.isEmpty() || !QDir(p.documentsFolder).exists()) p.documentsFolder = QDir::homePath();
    return p;
}

QStringList AppPaths::programFolders(const QString &applicationDir)
{
    return {applicationDir, QDir(applicationDir).filePath(QStringLiteral("../share/tracora"))};
}

uint8_t AppPaths::readLanguage(const QString &applicationDir)
{
    // $TRACORA_LANGUAGE (0, 1 or 2) stands in for SPRACHE.INI, as $TRACORA_DATA_DIR does for
    // the data folder: for trying a language without touching the installation.
    bool ok = false;
    const int forced = qEnvironmentVariableIntValue("TRACORA_LANGUAGE", &ok);
    if (ok && forced >= 0 && forced <= 2) return uint8_t(forced);
    for (const QString &folder : programFolders(applicationDir))
        if (QFileInfo::exists(QDir(folder).filePath(QStringLiteral("SPRACHE.INI")))) return readLanguageFile(folder);
    return 0;
}

CommandLine CommandLine::parse(const QStringList &arguments)
{
    CommandLine c;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        for (const QLatin1String prefix : {QLatin1String("/EXPORT="), QLatin1String("--export=")}) {
            if (a.startsWith(prefix, Qt::CaseInsensitive)) {
                c.exportFolder = a.mid(prefix.size()).trimmed();
                break;
            }
        }
        if (i == 0 && !a.startsWith(QLatin1String("/EXPORT="), Qt::CaseInsensitive) &&
            !a.startsWith(QLatin1String("--export="), Qt::CaseInsensitive))
            c.layoutFile = a;
    }
    return c;
}

}  // namespace tracora
