/*
 * Checks that Windows-1252 conversion round-trips all 256 byte values and turns characters outside
 * the page into '?'. Also checks that distinctSeparators keeps the decimal mark and moves a
 * clashing thousands mark to the other of '.' and ','.
 */
#include "base/Codec1252.h"
#include "base/NumberFormat.h"

#include <gtest/gtest.h>

using namespace tracora;

TEST(Codec1252, RoundTripsTheWholeCodePageAndReplacesTheRest)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b) all.append(char(b));
    EXPECT_EQ(toCp1252(fromCp1252(all)), all);
    EXPECT_EQ(fromCp1252(QByteArray("\x80\x9f\xe4")), QStringLiteral("€Ÿä"));
    EXPECT_EQ(toCp1252(QStringLiteral("Ω")), QByteArray("?"));
}

TEST(NumberFormat, ThousandsSeparatorAlwaysDiffersFromDecimal)
{
    struct Case { QChar dec, thou, expected; };
    // The last case keeps a space as the thousands mark, since it cannot clash with the decimal
    // mark.
    for (Case c : {Case{u'.', u'.', u','}, Case{u',', u',', u'.'}, Case{u',', u'.', u'.'}, Case{u'.', u' ', u' '}}) {
        const NumberFormat f = distinctSeparators(c.dec, c.thou);
        EXPECT_EQ(f.decimal, c.dec);
        EXPECT_EQ(f.thousands, c.expected);
    }
}
