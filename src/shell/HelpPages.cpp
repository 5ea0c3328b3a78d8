/*
 * Finds a help page on disk: a "help" folder under each program folder from AppPaths, then a
 * language subfolder, then "<topic>.html" or "index.html". The first readable file found wins.
 */
#include "shell/HelpPages.h"

#include "shell/AppPaths.h"

#include <QDir>
#include <QFileInfo>

namespace tracora {

QStringList helpFolders(const QString &applicationDir)
{
    QStringList folders;
    for (const QString &programFolder : AppPaths::programFolders(applicationDir))
        folders << QDir::cleanPath(QDir(programFolder).filePath(QStringLiteral("help")));
    return folders;
}

QString helpLanguageFolder(int languageIndex)
{
    switch (languageIndex) {
    case 1: return QStringLiteral("en");
    case 2: return QStringLiteral("fr");
    // Any index other than 1 or 2, including negative ones, falls back to the German folder.
    default: return QStringLiteral("de");
    }
}

QString findHelpPage(int topic, int languageIndex, const QStringList &folders)
{
    // A negative topic never has a page.
    if (topic < 0) return {};
    const QString name = topic == kHelpIndexTopic ? QStringLiteral("index.html") : QStringLiteral("%1.html").arg(topic);
    const QString lang = helpLanguageFolder(languageIndex);
    for (const QString &folder : folders) {
        const QFileInfo page(QDir(folder).filePath(lang + u'/' + name));
        // isFile rejects a directory with the page's name, and an unreadable file is skipped so a
        // later folder can still supply the page.
        if (page.isFile() && page.isReadable()) return page.absoluteFilePath();
    }
    return {};
}

}  // namespace tracora
