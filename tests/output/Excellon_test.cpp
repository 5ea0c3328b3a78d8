/*
 * Checks the Excellon drill file writer and the drill list behind it, on a 100 mm x 50 mm board
 * whose origin is at the lower-left corner. Pads are placed in millimetres and converted to board
 * units, BuildDrillList groups their holes into tools, and ExcellonText writes them with the
 * chosen unit, number format and options. Text tests compare exact output, while the list tests
 * cover merging of stacked holes, size rounding and filters. The ordering test compares
 * NearestNeighbourOrder with a plain quadratic search, and the last test has gerbv read back every
 * format and option combination.
 */
#include "ExcellonOptionBits.h"
#include "GerbvRunner.h"
#include "TestSupport.h"
#include "output/DrillList.h"
#include "output/Excellon.h"
#include "base/Language.h"

#include <QDir>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

using namespace tracora;

namespace {

constexpr int32_t kW = 1000000, kH = 500000;  // 100 mm x 50 mm

Board makeBoard()
{
    Board b;
    b.record.Width = kW;
    b.record.Height = kH;
    // OriginY -kH puts the origin at the lower-left corner, because board y runs from -kH up to 0.
    b.record.OriginX = 0;
    b.record.OriginY = -kH;
    return b;
}

// A round pad at file coordinates (x, y) in mm: board y runs from -H to 0.
TObjekt &addPad(Board &b, double xMm, double yMm, double drillMm, double padMm = 0, int layer = C1, bool via = false)
{
    TObjekt o = NewObject();
    if (padMm == 0) padMm = drillMm * 2;
    // Board units are 10000 per mm, and y is shifted down by kH. Pad and drill sizes are passed as
    // radii, so a 0.8 mm drill becomes 4000, and with no pad size given the pad is twice the
    // drill.
    InitPad(o, {float(xMm * 10000), float(yMm * 10000 - kH)}, layer, 1, float(padMm * 5000), float(drillMm * 5000));
    o.ThroughPad = via;
    return b.add(std::move(o));
}

using test::optionsFromBits;

QString text(const Board &b, const ExcellonOptions &opt, bool origin = false)
{
    // The writer returns bytes, and converting them as Latin-1 keeps every character for
    // comparison.
    return QString::fromLatin1(ExcellonText(b, opt, ExportFrame::forBoard(b.record, origin)));
}

}  // namespace

TEST(Excellon, DefaultFileIsInchWithToolsInAscendingOrder)
{
    QLocale::setDefault(QLocale(QLocale::French));  // a decimal comma must not leak into the file
    Board b = makeBoard();
    addPad(b, 25.4, 12.7, 1.0);
    addPad(b, 12.7, 12.7, 0.8);
    addPad(b, 2.54, 2.54, 0.8);
    // Tools are numbered by size: 0.8 mm is 0.0315 inch and 1.0 mm is 0.0394. Coordinates are inch
    // 2.4 with leading zeros, so 2.54 mm, which is 0.1 inch, is written 001000, and both 0.8 mm
    // holes fall under T01.
    EXPECT_EQ(text(b, ExcellonOptions{}).toStdString(),
              "; Drill file\r\n; Format: 2.4 (00.0000)\r\nM48\r\nINCH,LZ\r\nT01C0.0315\r\nT02C0.0394\r\n"
              "%\r\nG05\r\nG90\r\nT01\r\nX001000Y001000\r\nX005000Y005000\r\nT02\r\nX010000Y005000\r\nM30\r\n");
    // The default locale is put back so later tests format numbers as before.
    QLocale::setDefault(QLocale::c());
}

TEST(Excellon, BoardWithoutHolesHasOnlyTheFrameOfTheFile)
{
    Board b = makeBoard();
    // A drill of 0 gives no hole, so there are no tool lines and no coordinates.
    addPad(b, 10, 10, 0);  // drill 0: no hole
    ExcellonOptions opt;
    opt.noComments = true;
    opt.format = ExcellonOptions::MM33;
    EXPECT_EQ(text(b, opt).toStdString(), "M48\r\nMETRIC,LZ\r\n%\r\nG05\r\nG90\r\nM30\r\n");
    opt.noG90 = true;
    opt.m71 = true;
    opt.deleteLeadingZeros = true;
    // M71 takes the place of METRIC,LZ, and noG90 drops the G90 line.
    EXPECT_EQ(text(b, opt).toStdString(), "M48\r\nM71\r\n%\r\nG05\r\nM30\r\n");
}

TEST(Excellon, UnitLineAndCommentsFollowTheirOptions)
{
    // M71/M72 replace the METRIC/INCH line; "Suppress comments" leaves no comment line except
    // the digits of 3.2 where a reader could not tell them otherwise.
    Board b = makeBoard();
    addPad(b, 12.7, 12.7, 0.8);
    for (int format : {0, 1, 2})
        for (int bits = 0; bits < 8; ++bits) {
            // Adding 16 switches comments off, while bits 0 to 7 try every mix of leading-zero
            // removal, decimal point and M71/M72 in each of the three formats.
            ExcellonOptions opt = optionsFromBits(format, bits | 16);
            const QStringList lines = text(b, opt).split("\r\n");
            const bool inch = format == ExcellonOptions::Inch24;
            SCOPED_TRACE(lines.join(" ").toStdString());
            EXPECT_EQ(lines.contains(inch ? "M72" : "M71"), opt.m71);
            EXPECT_EQ(lines.filter(QRegularExpression("^(METRIC|INCH)")).size(), opt.m71 ? 0 : 1);
            // The digit count is kept only for MM32 without a decimal point, and only when leading
            // zeros are dropped or M71 replaces the unit line.
            const bool digitsNeeded = format == ExcellonOptions::MM32 && !opt.decimalPoint &&
                                      (opt.deleteLeadingZeros || opt.m71);
            EXPECT_EQ(lines.filter(QRegularExpression("^;")), digitsNeeded ? QStringList{";FILE_FORMAT=3:2"} : QStringList{});
            // With comments back on, both the title line and the format comment line appear.
            opt.noComments = false;
            EXPECT_EQ(text(b, opt).split("\r\n").filter(QRegularExpression("^; (Drill file|Format)")).size(), 2);
        }
}

TEST(Excellon, CoordinateFormats)
{
    struct Case {
        int format;
        bool noLeading, point;
        double v;
        const char *expected;
    } cases[] = {
        {ExcellonOptions::MM32, false, false, 127000, "01270"},
        {ExcellonOptions::MM33, false, false, 127000, "012700"},
        {ExcellonOptions::Inch24, false, false, 127000, "005000"},
        {ExcellonOptions::MM32, false, true, 127000, "012.70"},
        {ExcellonOptions::MM33, false, true, 127000, "012.700"},
        {ExcellonOptions::Inch24, false, true, 127000, "00.5000"},
        {ExcellonOptions::Inch24, true, false, 0, "00"},
        {ExcellonOptions::Inch24, true, true, 0, "0.0000"},
        {ExcellonOptions::MM32, true, false, 127000, "1270"},
        {ExcellonOptions::MM32, false, false, -12500, "-00125"},
        {ExcellonOptions::Inch24, false, true, -254000, "-01.0000"},
    };
    // 127000 units are 12.7 mm, written 01270 in 3.2 and 012700 in 3.3. In inch 2.4 they are 0.5
    // inch, written 005000. Deleting leading zeros turns an inch 0 into 00, and a minus sign goes
    // before the padded digits, so -1.25 mm gives -00125.
    for (const Case &c : cases) {
        ExcellonOptions opt;
        opt.format = c.format;
        opt.deleteLeadingZeros = c.noLeading;
        opt.decimalPoint = c.point;
        EXPECT_EQ(ExcellonCoordinate(c.v, opt).toStdString(), c.expected) << c.format << " " << c.v;
    }
}

TEST(Excellon, ToolSizesAndNumbersAboveNine)
{
    ExcellonOptions mm;
    mm.format = ExcellonOptions::MM33;
    // ExcellonToolSize takes a diameter in units. 8000 is 0.8 mm, 10000 keeps one decimal as 1.0,
    // and in the default inch format 8000 is 0.0315.
    EXPECT_EQ(ExcellonToolSize(8000, mm), "0.8");
    EXPECT_EQ(ExcellonToolSize(10000, mm), "1.0");
    EXPECT_EQ(ExcellonToolSize(8000, ExcellonOptions{}), "0.0315");

    Board b = makeBoard();
    // Eleven drills from 0.5 to 1.5 mm in steps of 0.1 give tools T01 to T11, numbered with two
    // digits. Pad 9 at x 50 mm has the 1.4 mm drill and appears under T10 as X050000Y010000.
    for (int i = 0; i < 11; ++i) addPad(b, 5 + i * 5, 10, 0.5 + i * 0.1);
    const QString t = text(b, mm);
    EXPECT_TRUE(t.contains("\r\nT09C1.3\r\nT10C1.4\r\nT11C1.5\r\n")) << t.toStdString();
    EXPECT_TRUE(t.contains("\r\nT10\r\nX050000Y010000\r\nT11\r\n")) << t.toStdString();
}

TEST(Excellon, MirrorOptions)
{
    Board b = makeBoard();
    addPad(b, 10, 10, 0.8);
    TObjekt track = NewObject();  // widens the objects' box to x 5..40 mm
    InitTrack(track, 0, S1);
    AddPoint(track, {50000, -100000});
    AddPoint(track, {400000, -100000});
    b.add(std::move(track));
    ExcellonOptions opt;
    opt.format = ExcellonOptions::MM32;
    opt.noComments = true;
    // BottomGerber without the origin mirrors about the board width, so 100 - 10 gives 90 mm, and
    // with the origin in use x becomes -10 mm. BottomHpgl mirrors within the objects' box, so 40 -
    // 10 + 5 gives 35 mm.
    opt.mirror = ExcellonOptions::BottomGerber;
    EXPECT_TRUE(text(b, opt).contains("X09000Y01000")) << "W - x";
    EXPECT_TRUE(text(b, opt, true).contains("X-01000Y01000")) << "origin in use: -x";
    opt.mirror = ExcellonOptions::BottomHpgl;
    EXPECT_TRUE(text(b, opt).contains("X03500Y01000")) << "right - x + left of the objects' box";
}

TEST(Excellon, OriginShiftIsAppliedWithoutMovingTheBoard)
{
    Board b = makeBoard();
    addPad(b, 10, 10, 0.8);
    b.record.OriginX = 20000;       // 2 mm
    b.record.OriginY = -kH + 30000;  // 3 mm above the lower edge
    ExcellonOptions opt;
    opt.format = ExcellonOptions::MM32;
    // With the origin at 2 mm and 3 mm, the pad at (10, 10) mm is written at (8, 7) mm, and
    // without the origin at (10, 10). The pad's own X stays at 100000 units.
    EXPECT_TRUE(text(b, opt, true).contains("X00800Y00700"));
    EXPECT_TRUE(text(b, opt, false).contains("X01000Y01000"));
    EXPECT_FLOAT_EQ(b.objects[0]->X, 100000.0f);
}

TEST(Excellon, StackedHolesKeepExactlyOne)
{
    {
        SCOPED_TRACE("via on a larger pad, its hole inside the larger hole");
        Board b = makeBoard();
        addPad(b, 10, 10, 1.2, 2.4);
        // The via's 0.6 mm hole at 10.1 mm lies inside the 1.2 mm hole at 10 mm, so only the
        // larger hole, 12000 in diameter, remains.
        addPad(b, 10.1, 10, 0.6, 1.2, C1, true);
        const DrillList l = BuildDrillList(b, true, true, false, 0);
        ASSERT_EQ(l.size(), 1u);
        EXPECT_EQ(l[0].diameter, 12000);
        EXPECT_EQ(l[0].holes.size(), 1u);
    }
    {
        SCOPED_TRACE("two identical pads, even when each outline counts as inside the other");
        Board b = makeBoard();
        addPad(b, 10, 10, 0.8);
        addPad(b, 10, 10, 0.8);
        // Two identical holes must leave exactly one, both with the empty PadInsideTest and with
        // one that always answers true, so neither test may drop both.
        const PadInsideTest always = [](const TObjekt &, const TObjekt &) { return true; };
        for (const PadInsideTest &t : {PadInsideTest{}, always}) {
            const DrillList l = BuildDrillList(b, true, true, false, 0, {}, t);
            ASSERT_EQ(l.size(), 1u);
            EXPECT_EQ(l[0].holes.size(), 1u);
        }
    }
    {
        SCOPED_TRACE("overlapping but not nested holes both stay");
        Board b = makeBoard();
        addPad(b, 10, 10, 1.0);
        // Holes of 1.0 mm with centres 0.8 mm apart overlap, but neither lies inside the other, so
        // both are drilled.
        addPad(b, 10.8, 10, 1.0);
        EXPECT_EQ(BuildDrillList(b, true, true, false, 0)[0].holes.size(), 2u);
    }
}

TEST(Excellon, CandidatesRoundingAndSelection)
{
    Board b = makeBoard();
    addPad(b, 10, 10, 0.80);
    addPad(b, 20, 10, 0.81);
    addPad(b, 30, 10, 0.8, 0, C2, true).Selected = 1;
    addPad(b, 40, 10, 0.8, 0, S1);  // never drilled
    // Without rounding, 0.80 mm and 0.81 mm are two tools, and the S1 pad adds none.
    EXPECT_EQ(BuildDrillList(b, true, true, false, 0).size(), 2u);
    // A rounding argument of 1 merges 0.81 mm into the 0.8 mm tool of 8000 units, which then holds
    // both pads and the via on C2.
    const DrillList rounded = BuildDrillList(b, true, true, false, 1);
    ASSERT_EQ(rounded.size(), 1u);
    EXPECT_EQ(rounded[0].diameter, 8000);
    EXPECT_EQ(rounded[0].holes.size(), 3u);
    EXPECT_EQ(BuildDrillList(b, false, true, false, 0)[0].holes.size(), 1u);
    EXPECT_EQ(BuildDrillList(b, true, false, false, 0).size(), 2u);
    // The callback passes only the selected via, so the first tool holds one hole.
    EXPECT_EQ(BuildDrillList(b, true, true, false, 0, [](const TObjekt &o) { return o.Selected != 0; })[0].holes.size(), 1u);
    // With the fourth argument true, all three holes go into one tool of diameter 0.
    const DrillList single = BuildDrillList(b, true, true, true, 0);
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single[0].diameter, 0);
    EXPECT_EQ(single[0].holes.size(), 3u);

    // Only the S1 pad counts as a silkscreen drill, and the message joins its two sentences with a
    // carriage return.
    EXPECT_EQ(CountSilkscreenDrills(b), 1);
    LanguageIndex = 1;
    EXPECT_EQ(SilkscreenDrillMessage(b).toStdString(),
              "There are 1 drillings on the silkscreen layer.\rThese drillings will be ignored.");
}

TEST(Excellon, NearestNeighbourOrderMatchesPlainSearchAndLosesNothing)
{
    // The plain quadratic search defines the order; the indexed one must repeat it.
    auto plain = [](const std::vector<DrillPoint> &p, DrillPoint cur) {
        std::vector<size_t> out;
        std::vector<char> used(p.size(), 0);
        for (size_t n = 0; n < p.size(); ++n) {
            size_t best = p.size();
            double bd = 0;
            for (size_t i = 0; i < p.size(); ++i) {
                if (used[i]) continue;
                const double d = (p[i].x - cur.x) * (p[i].x - cur.x) + (p[i].y - cur.y) * (p[i].y - cur.y);
                if (best == p.size() || d < bd) best = i, bd = d;
            }
            used[best] = 1;
            out.push_back(best);
            cur = p[best];
        }
        return out;
    };
    // A fixed seed keeps the 3002 points the same on every run.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> coord(0, 400);
    std::vector<DrillPoint> pts;
    for (int i = 0; i < 3000; ++i) pts.push_back({coord(rng) * 2540.0, -coord(rng) * 1270.0});  // many ties
    pts.push_back({5e7, 5e7});    // far away: no distance limit may drop it
    pts.push_back({-5e7, -5e7});
    // Both searches start from (0, -500000) and must give the same index sequence. Since the plain
    // search visits each index once, equality also shows that none is lost or repeated.
    EXPECT_EQ(NearestNeighbourOrder(pts, {0, -500000}), plain(pts, {0, -500000}));
}

TEST(Excellon, DrillListText)
{
    Board b = makeBoard();
    addPad(b, 10, 10, 0.8);
    addPad(b, 20, 10, 0.8);
    addPad(b, 30, 10, 1.0);
    LanguageIndex = 1;
    const DrillList l = BuildDrillList(b, true, true, false, 0);
    // Counts are right-aligned. 0.8 mm is about 31.5 mil and 1.0 mm about 39.4, both shown as
    // whole mil, followed by a rule and the total count.
    EXPECT_EQ(DrillListText(l, true).toStdString(),
              "   2 x       31 mil\n   1 x       39 mil\n----------------\n   3 drillings");
    EXPECT_TRUE(DrillListText(l, false).startsWith("   2 x     0") && DrillListText(l, false).contains("80 mm\n"));
}

TEST(Excellon, GerbvReadsEveryFormatAndOptionAtTheSamePlaces)
{
    Board b = makeBoard();
    addPad(b, 25.4, 12.7, 1.0);
    addPad(b, 12.7, 12.7, 0.8);
    addPad(b, 2.54, 5.08, 0.8, 0, C2, true);
    QTemporaryDir dir;
    // Writes the board with the given options, has gerbv export it again as a drill file, and
    // keeps only coordinate lines and bare tool selections. This way tool definitions that differ
    // by unit rounding do not count.
    auto parsed = [&](const ExcellonOptions &opt, const QString &name) {
        const QString in = dir.filePath(name + ".xln"), out = dir.filePath(name + ".out");
        EXPECT_EQ(WriteExcellon(in, b, opt, ExportFrame::forBoard(b.record, false)), QString());
        const test::GerbvResult r = test::runGerbv({"-x", "drill", "-o", out, in});
        EXPECT_TRUE(r.stderrText.isEmpty()) << name.toStdString() << ": " << r.stderrText.toStdString();
        // Tool sizes differ by the rounding of each unit; the holes must not.
        QByteArrayList holes;
        for (const QByteArray &line : test::readFile(out).split('\n'))
            if (line.startsWith('X') || (line.startsWith('T') && !line.contains('C'))) holes << line.trimmed();
        return holes.join(' ');
    };
    const QByteArray reference = parsed(ExcellonOptions{}, "reference");
    // In gerbv's export the tools appear as T10 and T11. The via at (2.54, 5.08) mm reads
    // X001000Y002000, and the two 0.8 mm holes share the first tool.
    ASSERT_EQ(reference.toStdString(), "T10 X001000Y002000 X005000Y005000 T11 X010000Y005000");
    int n = 0;
    // Three formats times all 32 option bit patterns make 96 files, and each must read back to the
    // reference holes.
    for (int format : {0, 1, 2})
        for (int bits = 0; bits < 32; ++bits) {
            const ExcellonOptions opt = optionsFromBits(format, bits);
            EXPECT_EQ(parsed(opt, QString("f%1_%2").arg(format).arg(bits)), reference) << format << " " << bits;
            ++n;
        }
    EXPECT_EQ(n, 96);

    QString err;
    // The reference file is also rendered, and pixels must be lit at the three hole centres and
    // dark at a point with no hole.
    const QImage img = test::renderWithGerbv({dir.filePath("reference.xln")}, dir.filePath("r.png"), 40, 20, &err);
    EXPECT_TRUE(err.isEmpty()) << err.toStdString();
    ASSERT_FALSE(img.isNull());
    EXPECT_TRUE(test::litAt(img, 12.7, 12.7));
    EXPECT_TRUE(test::litAt(img, 25.4, 12.7));
    EXPECT_TRUE(test::litAt(img, 2.54, 5.08));
    EXPECT_FALSE(test::litAt(img, 12.7, 5.08));
}
