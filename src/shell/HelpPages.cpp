#include "shell/HelpPages.h"

#include <QDir>
#include <QFileInfo>

namespace tracora {

QStringList helpFolders(const QString &applicationDir)
{
    const QDir app(applicationDir);
    return {app.filePath(QStringLiteral("help")), QDir::cleanPath(app.filePath(QStringLiteral("../share/tracora/help")))};
}

QString helpLanguageFolder(int languageIndex)
{
    switch (languageIndex) {
    case 1: return QStringLiteral("en");
    case 2: return QStringLiteral("fr");
    default: return QStringLiteral("de");
    }
}

QString findHelpPage(int topic, int languageIndex, const QStringList &folders)
{
    if (topic < 0) return {};
    const QString name = topic == kHelpIndexTopic ? QStringLiteral("index.html") : QStringLiteral("%1.html").arg(topic);
    const QString lang = helpLanguageFolder(languageIndex);
    for (const QString &folder : folders) {
        const QFileInfo page(QDir(folder).filePath(lang + u'/' + name));
        if (page.isFile() && page.isReadable()) return page.absoluteFilePath();
    }
    return {};
}

}  // namespace tracora
