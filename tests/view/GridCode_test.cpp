/*
 * Checks grid codes in both directions. An integer code decodes to a grid in millimetres and in
 * board units, and a typed text in a given unit encodes back to the code. Further tests reject
 * malformed codes and texts, including digits of other scripts, and check that six significant
 * digits survive a round trip. The last test covers menu and button captions and the match between
 * a grid in mm and one in board units.
 */
#include "view/GridCode.h"

#include <gtest/gtest.h>

using namespace tracora;

TEST(GridCode, DecodesAndEncodesBothWays)
{
    // Each case is checked three ways: decoded to mm, decoded to board units, and encoded from its
    // text in its unit. Several spellings may give one code, so decoding never depends on the
    // text.
    struct Case {
        int code;
        double mm;
        const char *text;
        GridUnit unit;
    } cases[] = {
        {10002545, 2.54, "2.54", GridUnit::Mm},
        {20793754, 0.079375, "79.375", GridUnit::Micrometre},
        {23968753, 0.0396875, "39.6875", GridUnit::Micrometre},
        {10000104, 0.01, "0.010", GridUnit::Mm},
        {10000015, 0.01, "0.01", GridUnit::Mm},  // another spelling of the same value
        {10000015, 0.01, ",01", GridUnit::Mm},
        {10005085, 5.08, "5,08", GridUnit::Mm},
        {30000500, 0.0254 * 50, "50", GridUnit::Mil},
        {30000500, 0.0254 * 50, "50.", GridUnit::Mil},
    };
    for (const Case &c : cases) {
        // Several cases share a code, so the text is what tells a failing case apart.
        SCOPED_TRACE(c.text);
        const auto mm = DecodeGridCode(c.code);
        ASSERT_TRUE(mm);
        EXPECT_NEAR(*mm, c.mm, 1e-12);
        // Board units are 10000 to the mm, so 2.54 mm must decode to 25400 units; the larger
        // numbers need a looser tolerance than the mm check.
        EXPECT_NEAR(*GridCodeToUnits(c.code), c.mm * 10000, 1e-8);
        EXPECT_EQ(EncodeGridCode(QString::fromLatin1(c.text), c.unit), c.code);
    }
}

TEST(GridCode, EveryMenuAndHotkeyCodeDecodesToItsValue)
{
    // The expected values pair with kInchGrids and kMetricGrids by index, so these lists must keep
    // the menu lists' order and length; hotkey codes are only required to decode at all.
    const double inch[] = {0.0396875, 0.079375, 0.15875, 0.3175, 0.635, 1.27, 2.54, 5.08};
    const double metric[] = {0.01, 0.02, 0.025, 0.05, 0.1, 0.2, 0.25, 0.5, 1, 2, 2.5};
    for (size_t i = 0; i < kInchGrids.size(); ++i) EXPECT_NEAR(*DecodeGridCode(kInchGrids[i]), inch[i], 1e-12);
    for (size_t i = 0; i < kMetricGrids.size(); ++i) EXPECT_NEAR(*DecodeGridCode(kMetricGrids[i]), metric[i], 1e-12);
    for (int code : kDefaultGridHotkeys) EXPECT_TRUE(DecodeGridCode(code));
}

TEST(GridCode, RejectsWhatIsNotAGridCode)
{
    // Refused codes include zero, the negated form of a valid code and a code that differs from a
    // valid one only in its last digit.
    for (int bad : {0, 1, 9999999, 40000001, 10002549, -10002545}) EXPECT_FALSE(DecodeGridCode(bad)) << bad;
    // Refused texts include too many digits, a second separator, letters, an exponent, a sign and
    // an inner space.
    for (const char *bad : {"", ".", "1234567", "1.2.3", "abc", "1e5", ",12345x", "1.234567", "-1", "1 2"})
        EXPECT_FALSE(EncodeGridCode(QString::fromLatin1(bad), GridUnit::Mm)) << bad;
    // Digits of other scripts are digits to Qt, but not to the grid code.
    EXPECT_FALSE(EncodeGridCode(QStringLiteral("\u0661\u0662"), GridUnit::Mm));
    EXPECT_FALSE(EncodeGridCode(QStringLiteral("1\uff15"), GridUnit::Mm));
}

TEST(GridCode, SixSignificantDigitsAreKeptNeverCut)
{
    // ".123456" needs all six digits: the value must come back whole, not as 0.12345.
    struct Case { const char *text; double mm; } cases[] = {
        {".123456", 0.123456}, {",123456", 0.123456}, {"0.123456", 0.123456},
        {"000012.5", 12.5}, {"1.500000", 1.5}, {"0.000010", 0.00001},
    };
    for (const Case &c : cases) {
        // Leading and trailing zeros are not counted among the six digits, so "000012.5" and
        // "1.500000" still encode, and decoding gives the typed value back.
        const auto code = EncodeGridCode(QString::fromLatin1(c.text), GridUnit::Mm);
        ASSERT_TRUE(code) << c.text;
        EXPECT_NEAR(*DecodeGridCode(*code), c.mm, 1e-12) << c.text;
    }
}

TEST(GridCode, CaptionsAndCheckMarks)
{
    // The unit asked for comes first and the other follows in brackets: 50 × 0.0254 = 1.27 mm.
    EXPECT_EQ(GridMenuCaption(1.27, false), QStringLiteral("1.27 mm (50 mil)"));
    EXPECT_EQ(GridMenuCaption(1.27, true), QStringLiteral("50 mil (1.27 mm)"));
    EXPECT_EQ(FormatGridValue(0.079375, false), QStringLiteral("79.375 µm"));
    EXPECT_EQ(FormatGridValue(0.3175, false), QStringLiteral("0.3175 mm"));
    EXPECT_EQ(GridButtonCaption(12700, false), QStringLiteral("  1.27 mm"));
    // GridMatches compares a grid in mm with one in board units: 1.27 mm matches 12700 units but
    // not 6350, which is half of it.
    EXPECT_TRUE(GridMatches(1.27, 12700));
    // Board units may be fractional: 0.0396875 mm is 396.875 units.
    EXPECT_TRUE(GridMatches(*DecodeGridCode(23968753), 396.875));
    EXPECT_FALSE(GridMatches(1.27, 6350));
}
