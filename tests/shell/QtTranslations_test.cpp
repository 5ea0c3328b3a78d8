/*
 * Checks that installing Qt's own translation catalogues for a language index makes
 * QCoreApplication::translate return Qt's standard texts in German (0), English (1) or French (2).
 */
#include "shell/QtTranslations.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <memory>

namespace tracora {

TEST(QtTranslations, QtsOwnTextsFollowTheChosenLanguage)
{
    // Message-box buttons and file-dialog labels come from the platform's Qt catalogues
    // (qt6-translations-l10n); a missing catalogue is a failure, never a skip.
    std::unique_ptr<QCoreApplication> app;
    // argc and argv are static because QCoreApplication keeps references to them for its lifetime;
    // an existing instance is reused.
    static int argc = 1;
    static char name[] = "test";
    static char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) app = std::make_unique<QCoreApplication>(argc, argv);
    struct Case {
        uint8_t language;
        const char *context, *source, *expected;
    } cases[] = {
        {0, "QPlatformTheme", "&Yes", "&Ja"},
        {0, "QFileDialog", "Look in:", "Suchen in:"},
        {0, "QFileSystemModel", "Date Modified", "Änderungsdatum"},
        {2, "QPlatformTheme", "&No", "&Non"},
        {2, "QFileDialog", "File &name:", "&Nom de fichier :"},
        {1, "QPlatformTheme", "&Yes", "&Yes"},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(installQtTranslations(c.language)) << int(c.language);
        EXPECT_EQ(QCoreApplication::translate(c.context, c.source).toStdString(), c.expected) << c.source;
    }
    // Leaves English installed, so later tests see Qt's untranslated texts.
    installQtTranslations(1);
}

}  // namespace tracora
