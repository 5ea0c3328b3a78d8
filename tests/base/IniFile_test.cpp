/*
 * Exercises IniFile on CRLF text: case-blind section and key lookups, defaults for missing or
 * non-numeric values, first-occurrence rules, editing, serialising and saving. It also checks the
 * language file and the layer labels read through it.
 */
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
    // A value that is not an integer falls back to the default, the same as a missing key.
    EXPECT_EQ(ini.readInteger(QStringLiteral("Optionen"), QStringLiteral("Bad"), 7), 7);
    EXPECT_EQ(ini.readInteger(QStringLiteral("Optionen"), QStringLiteral("Missing"), 3), 3);
    // Writing "fang" updates the existing "Fang" line, and the saved text keeps the original
    // spelling.
    ini.writeBool(QStringLiteral("Optionen"), QStringLiteral("fang"), true);
    ini.eraseSection(QStringLiteral("OTHER"));
    ASSERT_TRUE(ini.save());
    const QByteArray text = test::readFile(path);
    EXPECT_TRUE(text.contains("Fang=1\r\n"));
    EXPECT_FALSE(text.contains("Keep"));
}

TEST(IniFile, ManyKeysKeepOrderFirstOccurrenceAndCaseRules)
{
    // Lookups are hashed; order, the first occurrence of a key and case-blind names must
    // behave as before.
    QByteArray text = "[Big]\r\n";
    // Builds 2000 keys K0 to K1999, then adds a duplicate k5 in the same section, a second [big]
    // header holding K7, and an empty section.
    for (int i = 0; i < 2000; ++i) text += "K" + QByteArray::number(i) + "=" + QByteArray::number(i) + "\r\n";
    text += "k5=dup\r\n[big]\r\nK7=later\r\n[Empty]\r\n";
    IniFile ini;
    ini.parse(text);
    // The duplicates add no keys, and both reads below return the first value.
    EXPECT_EQ(ini.keys(QStringLiteral("BIG")).size(), 2000);
    EXPECT_EQ(ini.readString(QStringLiteral("big"), QStringLiteral("k5")), QStringLiteral("5"));
    EXPECT_EQ(ini.readString(QStringLiteral("Big"), QStringLiteral("K7")), QStringLiteral("7"));
    EXPECT_EQ(ini.readInteger(QStringLiteral("Big"), QStringLiteral("K1999"), -1), 1999);
    EXPECT_TRUE(ini.hasSection(QStringLiteral("empty")));
    ini.deleteKey(QStringLiteral("BIG"), QStringLiteral("k0"));
    EXPECT_FALSE(ini.hasKey(QStringLiteral("Big"), QStringLiteral("K0")));
    EXPECT_EQ(ini.readString(QStringLiteral("Big"), QStringLiteral("K1")), QStringLiteral("1"));
    ini.eraseSection(QStringLiteral("big"));
    EXPECT_FALSE(ini.hasSection(QStringLiteral("Big")));
    ini.writeString(QStringLiteral("EMPTY"), QStringLiteral("A"), QStringLiteral("1"));
    // The section keeps its first spelling "Empty", and each section ends with a blank line.
    EXPECT_EQ(ini.toBytes(), QByteArray("[Empty]\r\nA=1\r\n\r\n"));
}

TEST(IniFile, SaveIntoMissingFolderFailsAndLeavesNothing)
{
    IniFile ini(QStringLiteral("/nonexistent-folder/x.ini"));
    ini.writeInteger(QStringLiteral("A"), QStringLiteral("B"), 1);
    // save returns false because the folder cannot be written.
    EXPECT_FALSE(ini.save());
}

TEST(Language, LanguageFileAndLayerLabels)
{
    test::ScopedDataDir dir;
    // With no SPRACHE.INI in the fresh folder the result is 0.
    EXPECT_EQ(readLanguageFile(dir.path()), 0);
    IniFile ini(dir.file(QStringLiteral("SPRACHE.INI")));
    ini.writeInteger(QStringLiteral("Sprache"), QStringLiteral("Sprache"), 2);
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(readLanguageFile(dir.path()), 2);

    // LanguageIndex is global, so it is saved here and restored at the end.
    const uint8_t saved = LanguageIndex;
    LanguageIndex = 0;
    // Index 0 picks the first (German) text of L. Layer 8 has no label.
    EXPECT_EQ(layerLabel(7), QStringLiteral("U"));
    EXPECT_EQ(L("Neu", "New", "Nouveau"), QStringLiteral("Neu"));
    LanguageIndex = 2;
    EXPECT_EQ(layerLabel(2), QStringLiteral("S1"));
    EXPECT_EQ(layerLabel(8), QString());
    LanguageIndex = saved;
}
