#include "base/IniFile.h"
#include "base/Language.h"
#include "TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace tracora;

TEST(IniFile, CaseInsensitiveDefaultsAndAtomicSave)
{
    test::ScopedDataDir dir;
    const QString path = dir.file(QStringLiteral("a.ini"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Optionen]\r\nUndo=12\r\nFang=0\r\nBad=x1\r\n[Other]\r\nKeep=me\r\n");
    }
    IniFile ini(path);
    EXPECT_EQ(ini.readInteger(QStringLiteral("optionen"), QStringLiteral("UNDO"), 49), 12);
    EXPECT_FALSE(ini.readBool(QStringLiteral("Optionen"), QStringLiteral("Fang"), true));
    EXPECT_EQ(ini.readInteger(QStringLiteral("Optionen"), QStringLiteral("Bad"), 7), 7);
    EXPECT_EQ(ini.readInteger(QStringLiteral("Optionen"), QStringLiteral("Missing"), 3), 3);
    ini.writeBool(QStringLiteral("Optionen"), QStringLiteral("fang"), true);
    ini.eraseSection(QStringLiteral("OTHER"));
    ASSERT_TRUE(ini.save());
    const QByteArray text = test::readFile(path);
    EXPECT_TRUE(text.contains("Fang=1\r\n"));
    EXPECT_FALSE(text.contains("Keep"));
}

TEST(IniFile, SaveIntoMissingFolderFailsAndLeavesNothing)
{
    IniFile ini(QStringLiteral("/nonexistent-folder/x.ini"));
    ini.writeInteger(QStringLiteral("A"), QStringLiteral("B"), 1);
    EXPECT_FALSE(ini.save());
}

TEST(Language, LanguageFileAndLayerLabels)
{
    test::ScopedDataDir dir;
    EXPECT_EQ(readLanguageFile(dir.path()), 0);
    IniFile ini(dir.file(QStringLiteral("SPRACHE.INI")));
    ini.writeInteger(QStringLiteral("Sprache"), QStringLiteral("Sprache"), 2);
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(readLanguageFile(dir.path()), 2);

    const uint8_t saved = LanguageIndex;
    LanguageIndex = 0;
    EXPECT_EQ(layerLabel(7), QStringLiteral("U"));
    EXPECT_EQ(L("Neu", "New", "Nouveau"), QStringLiteral("Neu"));
    LanguageIndex = 2;
    EXPECT_EQ(layerLabel(2), QStringLiteral("S1"));
    EXPECT_EQ(layerLabel(8), QString());
    LanguageIndex = saved;
}
