/*
 * Checks the help pages that findHelpPage locates: the bundled pages in every language, the order
 * in which folders are searched, and the folders derived from the program's location.
 */
#include "shell/HelpPages.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace tracora;
using tracora::test::ScopedDataDir;

namespace {
// The bundled help lies two folders above the test data folder, under data/help.
QString bundledHelp() { return QDir::cleanPath(QStringLiteral(TRACORA_TEST_DATA "/../../data/help")); }
}  // namespace

TEST(HelpPages, EveryTopicHasARealPageInEveryLanguage)
{
    const QStringList folders{bundledHelp()};
    // Languages 0 to 2 are checked.
    for (int lang = 0; lang < 3; ++lang) {
        const QString index = findHelpPage(kHelpIndexTopic, lang, folders);
        ASSERT_FALSE(index.isEmpty()) << lang;
        const QString indexText = QString::fromUtf8(tracora::test::readFile(index));
        for (int topic : kHelpTopics) {
            const QString page = findHelpPage(topic, lang, folders);
            ASSERT_FALSE(page.isEmpty()) << "topic " << topic << " language " << lang;
            // Each page sits at <language folder>/<topic>.html.
            EXPECT_TRUE(page.endsWith(QStringLiteral("/%1/%2.html").arg(helpLanguageFolder(lang)).arg(topic)));
            const QString text = QString::fromUtf8(tracora::test::readFile(page));
            EXPECT_TRUE(text.contains(QStringLiteral("<title>"))) << page.toStdString();
            const qsizetype p = text.indexOf(QStringLiteral("<p>"));
            ASSERT_GE(p, 0) << page.toStdString();
            // The distance from the first <p> to its </p> must exceed 100 characters, so
            // near-empty pages fail.
            EXPECT_GT(text.indexOf(QStringLiteral("</p>"), p) - p, 100) << "help text too short: " << page.toStdString();
            // The index page links every topic.
            EXPECT_TRUE(indexText.contains(QStringLiteral("href=\"%1.html\"").arg(topic))) << topic;
        }
    }
}

TEST(HelpPages, SearchesTheFoldersInOrderAndFindsNothingForUnknownTopics)
{
    ScopedDataDir first, second;
    // Only the second folder holds a page, an English one for topic 51, so finding it shows the
    // search moves on past the first folder.
    QDir(second.path()).mkpath(QStringLiteral("en"));
    QFile page(second.file(QStringLiteral("en/51.html")));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<p>x</p>");
    page.close();
    const QStringList folders{first.path(), second.path()};
    EXPECT_EQ(findHelpPage(51, 1, folders), QFileInfo(page).absoluteFilePath());
    EXPECT_TRUE(findHelpPage(51, 0, folders).isEmpty());   // no German page there
    EXPECT_TRUE(findHelpPage(999, 1, {bundledHelp()}).isEmpty());
    EXPECT_TRUE(findHelpPage(-1, 1, {bundledHelp()}).isEmpty());
    EXPECT_TRUE(findHelpPage(51, 1, {}).isEmpty());

    // An installed program looks beside its binary first, then in share/tracora/help of the parent
    // folder.
    const QStringList installed = helpFolders(QStringLiteral("/opt/tracora/bin"));
    EXPECT_EQ(installed, (QStringList{QStringLiteral("/opt/tracora/bin/help"), QStringLiteral("/opt/tracora/share/tracora/help")}));
}
