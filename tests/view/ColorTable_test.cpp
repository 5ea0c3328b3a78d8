/*
 * Checks how colour schemes are saved, loaded and resolved. Scheme files hold one little-endian
 * 32-bit value per table entry and are read back into a ColorTable. Files of the wrong size fall
 * back to the standard table, and symbolic system colours are kept in some entries but turned
 * black in others. Stored values resolve to plain RGB for drawing, and the colour picker's
 * custom-colour text file is round-tripped. Each file test gets its own data directory from
 * ScopedDataDir.
 */
#include "view/ColorTable.h"

#include "TestSupport.h"
#include "base/BinaryIO.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace tracora;
using tracora::test::ScopedDataDir;

namespace {

constexpr ColorRef kSysWindow = ColorRef(0x80000005u);    // symbolic "window background"
// Differs from kSysWindow only in the high byte, so the tests show that a high byte other than
// 0x80 is also treated as symbolic.
constexpr ColorRef kSysBtnFace = ColorRef(0xFF00000Fu);   // the same kind, other high byte

// ASSERT macros in a void helper only return from the helper, so a failed open or short write ends
// this function while the calling test carries on.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Builds raw scheme-file content with one i32 per entry in table order, so tests can plant files
// with chosen values.
QByteArray schemeBytes(const std::array<ColorRef, ColorCount> &values)
{
    ByteWriter w;
    for (ColorRef c : values) w.i32(c);
    return w.bytes();
}

}  // namespace

// 0x102030 is stored little-endian, so the file starts 30 20 10 00. Saving slot 0 still reports
// success even though no file appears.
TEST(ColorTable, SavedSchemeIsFortyEightBytesAndReadsBack)
{
    ScopedDataDir dir;
    ColorTable t;
    t.set(ColBackground, 0x102030);
    t.set(ColI1, kSysWindow);  // kept in entry 5 through a save and a load
    ColorSchemes schemes;
    ASSERT_TRUE(schemes.save(dir.path(), 2, t));
    const QByteArray bytes = tracora::test::readFile(schemeFilePath(dir.path(), 2));
    ASSERT_EQ(bytes.size(), 48);
    EXPECT_EQ(bytes.left(4), QByteArray("\x30\x20\x10\x00", 4));
    EXPECT_EQ(readSchemeFile(schemeFilePath(dir.path(), 2)), t);
    EXPECT_TRUE(schemeFilePath(dir.path(), 2).endsWith(QStringLiteral("C_USER2.DAT")));

    // The standard scheme is never written.
    ASSERT_TRUE(schemes.save(dir.path(), 0, t));
    EXPECT_FALSE(QFile::exists(schemeFilePath(dir.path(), 0)));
}

// For each symbolic value and each entry, only that entry differs from the standard table. Entries
// 0 to 4, 8 and 9 must load as 0, every other entry keeps the symbolic value as stored, and the
// untouched entries must still equal kStandardColors. The same file path is rewritten on every
// round.
TEST(ColorTable, SymbolicColoursBecomeBlackOnlyInTheProtectedEntries)
{
    ScopedDataDir dir;
    for (ColorRef symbolic : {kSysWindow, kSysBtnFace, ColorRef(-1)}) {
        for (int entry = 0; entry < ColorCount; ++entry) {
            std::array<ColorRef, ColorCount> values = kStandardColors;
            values[size_t(entry)] = symbolic;
            const QString path = dir.file(QStringLiteral("C_USER1.DAT"));
            writeBytes(path, schemeBytes(values));
            const ColorTable t = readSchemeFile(path);
            const bool protectedEntry = entry <= 4 || entry == 8 || entry == 9;
            EXPECT_EQ(t.raw(entry), protectedEntry ? 0 : symbolic) << "entry " << entry;
            for (int other = 0; other < ColorCount; ++other) {
                if (other != entry) {
                    EXPECT_EQ(t.raw(other), kStandardColors[size_t(other)]);
                }
            }
        }
    }
}

// Slot 1 holds a valid file, slot 2 one byte short and slot 3 double length. Only slot 1 loads,
// while slots 2 and 3, the unsaved slot 0 and a path with no file all give the default table.
TEST(ColorTable, MissingOrMisSizedSchemeFilesGiveTheStandardTable)
{
    ScopedDataDir dir;
    std::array<ColorRef, ColorCount> custom{};
    custom.fill(0x00FF00);
    const QByteArray good = schemeBytes(custom);
    writeBytes(schemeFilePath(dir.path(), 1), good);
    writeBytes(schemeFilePath(dir.path(), 2), good.left(47));  // truncated
    writeBytes(schemeFilePath(dir.path(), 3), good + good);    // foreign, twice as long
    ColorSchemes schemes;
    schemes.loadAll(dir.path());
    EXPECT_EQ(schemes.scheme(0), ColorTable{});
    EXPECT_EQ(schemes.scheme(1).raw(ColBackground), 0x00FF00);
    EXPECT_EQ(schemes.scheme(2), ColorTable{});
    EXPECT_EQ(schemes.scheme(3), ColorTable{});
    EXPECT_EQ(readSchemeFile(dir.file(QStringLiteral("none.DAT"))), ColorTable{});
    EXPECT_EQ(ColorTable{}.values(), kStandardColors);
}

// Light or dark is decided by the sum of the three channels, with 382 still dark and 383 light.
// Dark backgrounds get the highlight 0xFFAAFF and light ones 0xFF00FF. The inverse is 255 minus
// each channel, so 127,127,128 becomes 128,128,127.
TEST(ColorTable, DerivedColoursFollowTheBackground)
{
    struct Case { uint32_t background; uint32_t inverse; uint32_t highlight; };
    const Case cases[] = {
        {0x000000, 0xFFFFFF, 0xFFAAFF},                          // black
        {0xFFFFFF, 0x000000, 0xFF00FF},                          // white
        {colourRef(127, 127, 128), colourRef(128, 128, 127), 0xFFAAFF},  // sum 382: still dark
        {colourRef(127, 128, 128), colourRef(128, 127, 127), 0xFF00FF},  // sum 383: light
    };
    for (const Case &c : cases) {
        ColorTable t;
        t.set(ColBackground, ColorRef(c.background));
        EXPECT_EQ(t.inverseColour(), c.inverse) << std::hex << c.background;
        EXPECT_EQ(t.highlightColour(), c.highlight) << std::hex << c.background;
    }
}

// Plain RGB passes through, and known symbolic values map to system RGB. A 0x02 high byte is
// dropped, and anything unresolvable falls back to the standard ColI1 colour. The second check
// requires the drawn value's high byte to be zero in every case.
TEST(ColorTable, EveryStoredValueResolvesToADrawableColour)
{
    struct Case { ColorRef stored; uint32_t drawn; };
    const Case cases[] = {
        {0x123456, 0x123456},
        {kSysWindow, 0xFFFFFF},                  // the usual window colour
        {kSysBtnFace, colourRef(240, 240, 240)},
        {ColorRef(0x02123456), 0x123456},        // palette-relative RGB
        {ColorRef(0x80001234u), uint32_t(kStandardColors[ColI1])},  // no such system colour
        {ColorRef(-1), uint32_t(kStandardColors[ColI1])},
        {ColorRef(0x1FFFFFFF), uint32_t(kStandardColors[ColI1])},   // "no colour"
    };
    for (const Case &c : cases) {
        ColorTable t;
        t.set(ColI1, c.stored);
        EXPECT_EQ(t.resolvedColour(ColI1), c.drawn) << std::hex << uint32_t(c.stored);
        EXPECT_EQ(t.resolvedColour(ColI1) & 0xFF000000u, 0u);
    }
    // A symbolic background built in memory still gives sensible derived colours.
    ColorTable t;
    t.set(ColBackground, kSysWindow);
    EXPECT_EQ(t.inverseColour(), 0x000000u);
    EXPECT_EQ(t.highlightColour(), 0xFF00FFu);
}

// Colours are written as ColorX=RRGGBB lines ending in CRLF, with A for index 0 and B for index 1;
// index 15 with value 0 shows that black is kept. On reading, lines without a letter key, with
// non-hex digits or with values above 0xFFFFFF are skipped, while a short value like 12 is
// accepted.
TEST(ColorTable, PickerCustomColoursRoundTripAndSkipGarbage)
{
    ScopedDataDir dir;
    const QString path = customColorsPath(dir.path());
    EXPECT_TRUE(readCustomColors(path).empty());
    const std::vector<std::pair<int, uint32_t>> colours{{0, 0x0000FF}, {1, 0xABCDEF}, {15, 0}};
    ASSERT_TRUE(writeCustomColors(path, colours));
    const QByteArray text = tracora::test::readFile(path);
    EXPECT_TRUE(text.startsWith("ColorA=0000FF\r\nColorB=ABCDEF\r\n")) << text.constData();
    EXPECT_EQ(readCustomColors(path), colours);

    writeBytes(path, "ColorA=12\r\nnonsense\r\nColor?=FFFFFF\r\nColorC=GGGGGG\r\nColorD=1000000\r\n");
    EXPECT_EQ(readCustomColors(path), (std::vector<std::pair<int, uint32_t>>{{0, 0x12}}));
}
