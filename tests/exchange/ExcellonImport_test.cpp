// The drill reader: number formats, detection, holes onto pads, tracks and bare pads, files of
// our own writer and of the form KiCad 6 writes.
#include "exchange/ExcellonImport.h"
#include "output/Excellon.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace tracora;

namespace {

// Options in millimetres with the given zero mode and via creation; the digit counts keep their
// defaults.
DrillOptions metric(DrillZeros zeros = DrillZeros::Decimal, bool vias = true)
{
    DrillOptions o;
    o.format.unit = DrillUnit::Mm;
    o.format.zeros = zeros;
    o.createVias = vias;
    return o;
}

// Converts mm to the model's 10000 units per mm. The drill of 0 leaves SizeB at 0, so any nonzero
// SizeB afterwards comes from the import.
TObjekt pad(double xMm, double yMm, int layer, double radiusMm = 0.8)
{
    TObjekt o;
    InitPad(o, {float(xMm * 10000), float(yMm * 10000)}, layer, 1, float(radiusMm * 10000), 0);
    return o;
}

// A header in metric defining tool 1 at 0.6 mm and selecting it after the header ends. A hole of
// this tool gives SizeB 3000, half the diameter in model units.
const char *kHeader = "M48\nMETRIC\nT1C0.600\n%\nT1\n";

}  // namespace

// The digit counts place an undotted number. Leading 3.3 aligns digits from the right: "1500" is
// 1.500 and "-5" is -0.005. Trailing 2.4 aligns from the left: "0015" is 00.15. None gives every
// digit: "012345" is 01.2345. Results are in model units, so 1.5 mm becomes 15000.
TEST(ExcellonImport, NumbersInEveryFormat)
{
    struct Case {
        DrillZeros zeros;
        int intDigits, decDigits;
        const char *text;
        double mm;
    } cases[] = {
        {DrillZeros::Leading, 3, 3, "1500", 1.5},    {DrillZeros::Leading, 3, 3, "-5", -0.005},
        {DrillZeros::Trailing, 2, 4, "15", 15.0},    {DrillZeros::Trailing, 2, 4, "0015", 0.15},
        {DrillZeros::None, 2, 4, "012345", 1.2345},  {DrillZeros::None, 3, 3, "+100200", 100.2},
        {DrillZeros::Decimal, 2, 4, "1.27", 1.27},   {DrillZeros::Decimal, 2, 4, "-2,54", -2.54},
    };
    for (const Case &c : cases) {
        DrillFormat f;
        f.unit = DrillUnit::Mm;
        f.zeros = c.zeros;
        f.intDigits = c.intDigits;
        f.decDigits = c.decDigits;
        double v = 0;
        ASSERT_TRUE(ParseDrillNumber(QByteArrayView(c.text), f, v)) << c.text;
        EXPECT_NEAR(v, c.mm * 10000, 1e-6) << c.text;
    }
    DrillFormat inch;
    inch.zeros = DrillZeros::Decimal;
    double v = 0;
    EXPECT_TRUE(ParseDrillNumber("0.1", inch, v));
    // 0.1 inch is 2.54 mm, which is 25400 model units.
    EXPECT_NEAR(v, 25400, 1e-6);
    // An empty text, a sign alone, a second point and an over-long digit run are each refused.
    for (const char *bad : {"", "-", "1.2.3", "12345678901234567890123"}) EXPECT_FALSE(ParseDrillNumber(bad, inch, v)) << bad;
    EXPECT_FALSE(ParseDrillNumber("99999999", inch, v));  // beyond any board
}

TEST(ExcellonImport, DetectsUnitAndFormat)
{
    struct Case {
        const char *body;
        DrillZeros zeros;
        bool certain;
    } cases[] = {
        {"X1.27Y-2.54\n", DrillZeros::Decimal, true},
        {"X012700Y025400\nX001000Y002000\n", DrillZeros::None, true},
        {"X12700Y25400\nX1Y2\n", DrillZeros::Leading, true},  // none starts with 0, one ends with 0
        {"X0127Y00254\nX01Y02\n", DrillZeros::Trailing, true},
        {"X10Y01\nX100Y2\n", DrillZeros::None, false},
    };
    for (const Case &c : cases) {
        // The flag starts as the opposite of the expected value, so the comparison proves that the
        // detection wrote it.
        bool certain = !c.certain;
        EXPECT_EQ(DetectExcellonFormat(QByteArray("M48\nT1C0.8\n%\nT1\n") + c.body, &certain), c.zeros) << c.body;
        EXPECT_EQ(certain, c.certain) << c.body;
    }
    EXPECT_EQ(DetectExcellonUnit("M48\nMETRIC,TZ\n"), DrillUnit::Mm);
    EXPECT_EQ(DetectExcellonUnit("M48\nM71\n"), DrillUnit::Mm);
    EXPECT_EQ(DetectExcellonUnit("M48\nINCH,LZ\n"), DrillUnit::Inch);
    EXPECT_TRUE(IsExcellonText("M48\nT01C0.8\n"));
    EXPECT_FALSE(IsExcellonText("M48\nTCST,OFF\nT0C0.8\nT201C0.8\n"));  // no tool of the table
    DrillFormat f;
    // The sample numbers the digit places across both parts, going from 1 to 9 and then from 1
    // again; with 5 and 6 places the decimal side reads 678912.
    EXPECT_EQ(DrillFormatSample(f), "12,...");
    f.zeros = DrillZeros::Leading;
    EXPECT_EQ(DrillFormatSample(f), "...,3456");
    f.intDigits = 5;
    f.decDigits = 6;
    EXPECT_EQ(DrillFormatSample(f), "...,678912");
}

// The two pads stacked at (10, 10) on C1 and C2 become one through pad on C1 when vias are wanted,
// so three objects become two; without vias each pad is only drilled.
TEST(ExcellonImport, HolesOnStackedPadsMakeViasWhenAsked)
{
    for (bool vias : {true, false}) {
        ImportList l{pad(10, 10, C1), pad(10, 10, C2), pad(30, 10, C1)};
        ASSERT_TRUE(ImportExcellonText(QByteArray(kHeader) + "X10.0Y10.0\nX30.0Y10.0\n", metric(DrillZeros::Decimal, vias), l).ok());
        if (vias) {
            ASSERT_EQ(l.size(), 2u);
            EXPECT_EQ(l[0].Layer, C1);
            EXPECT_EQ(l[0].ThroughPad, 1);
            EXPECT_FLOAT_EQ(l[0].SizeB, 3000);
            EXPECT_EQ(l[1].ThroughPad, 0);  // a pad on one side only stays a pad
        } else {
            ASSERT_EQ(l.size(), 3u);
            for (const TObjekt &p : l) {
                EXPECT_EQ(p.ThroughPad, 0);
                EXPECT_FLOAT_EQ(p.SizeB, 3000);
            }
        }
    }
}

// The hole 0.02 mm off still lands on the pad at 10 mm. The one 0.04 mm off leaves the pad at 20
// mm undrilled and appends a bare pad at 20.04 mm, which is 200400. The pad of radius 0.2 mm
// (2000) is enlarged to the hole's 3000, with its outline 6000 across.
TEST(ExcellonImport, ToleranceEnlargingAndBarePads)
{
    ImportList l{pad(10, 10, C1), pad(20, 10, C1), pad(40, 10, C1, 0.2)};
    // 0.02 mm off drills the pad, 0.04 mm off makes a bare pad on C2; a hole wider than its
    // pad enlarges the pad.
    ASSERT_TRUE(ImportExcellonText(QByteArray(kHeader) + "X10.02Y10.02\nX20.04Y10.0\nX40.0Y10.0\n", metric(), l).ok());
    ASSERT_EQ(l.size(), 4u);
    EXPECT_FLOAT_EQ(l[0].SizeB, 3000);
    EXPECT_FLOAT_EQ(l[1].SizeB, 0);
    EXPECT_FLOAT_EQ(l[2].SizeA, 3000);
    EXPECT_EQ(l[2].Points.size(), 2u);
    EXPECT_FLOAT_EQ(l[2].Points[1].x - l[2].Points[0].x, 6000);  // outline rebuilt at the new size
    EXPECT_EQ(l[3].Kind, PAD);
    EXPECT_EQ(l[3].Layer, C2);
    EXPECT_EQ(l[3].Form, 1);
    EXPECT_FLOAT_EQ(l[3].SizeA, 3000);
    EXPECT_FLOAT_EQ(l[3].SizeB, 3000);
    // Bare pads get clearance 0, which the Gerber job test uses to tell them apart from drilled
    // pads.
    EXPECT_EQ(l[3].Clearance, 0);
    EXPECT_NEAR(l[3].X, 200400, 0.5);
}

// An oblong of 0.8 mm length and 0.8 mm width becomes a pad of Form 4 when horizontal and Form 7
// when vertical, with SizeA 4000 (half the width) and the drill 3000. The 4 mm track stays a
// track, so its hole appends a bare pad on C2.
TEST(ExcellonImport, HolesOnOblongTracksMakeOblongPads)
{
    auto track = [](double x0, double y0, double x1, double y1, double w) {
        TObjekt t;
        InitTrack(t, int32_t(w * 10000), C1);
        AddPoint(t, {float(x0 * 10000), float(y0 * 10000)});
        AddPoint(t, {float(x1 * 10000), float(y1 * 10000)});
        return t;
    };
    // Horizontal and vertical oblongs (length equal to width); a long track is no oblong.
    ImportList l{track(9.6, 10, 10.4, 10, 0.8), track(20, 9.6, 20, 10.4, 0.8), track(28, 10, 32, 10, 0.8)};
    ASSERT_TRUE(ImportExcellonText(QByteArray(kHeader) + "X10.0Y10.0\nX20.0Y10.0\nX30.0Y10.0\n", metric(), l).ok());
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l[0].Kind, PAD);
    EXPECT_EQ(l[0].Form, 4);
    EXPECT_FLOAT_EQ(l[0].SizeA, 4000);
    EXPECT_FLOAT_EQ(l[0].SizeB, 3000);
    EXPECT_EQ(l[0].Clearance, kDefaultClearance);
    EXPECT_EQ(l[1].Kind, PAD);
    EXPECT_EQ(l[1].Form, 7);
    EXPECT_EQ(l[2].Kind, TRACK);
    EXPECT_EQ(l[3].Layer, C2);
}

// KiCad's oval holes are routed slots: drilled once at the middle, so that the oblong under
// one becomes an oblong pad and a slot with nothing under it a bare pad; a move alone drills
// nothing.
TEST(ExcellonImport, RoutedSlotsDrillAtTheirMiddle)
{
    TObjekt oblong;
    InitTrack(oblong, 8000, C1);
    AddPoint(oblong, {96000, 100000});
    AddPoint(oblong, {104000, 100000});
    ImportList l{oblong};
    // Each slot runs from the G00 start to the G01 end between M15 and M16. The first has its
    // middle at (10, 10) on the oblong from 9.6 to 10.4 mm; the second has its middle at (20, 6)
    // mm, which is 200000 and 60000. The last G00 only moves.
    ASSERT_TRUE(ImportExcellonText(QByteArray(kHeader) + "G00X9.2Y10.0\nM15\nG01X10.8Y10.0\nM16\nG05\n"
                                                         "G00X20.0Y5.0\nM15\nG01Y7.0\nM16\nG05\nG00X40.0Y40.0\n",
                                   metric(), l).ok());
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].Kind, PAD);
    EXPECT_EQ(l[0].Form, 4);
    EXPECT_FLOAT_EQ(l[0].SizeB, 3000);
    EXPECT_EQ(l[1].Layer, C2);
    EXPECT_NEAR(l[1].X, 200000, 0.5);
    EXPECT_NEAR(l[1].Y, 60000, 0.5);
}

TEST(ExcellonImport, ToolsAndOrderOfLines)
{
    struct Case {
        const char *text;
        size_t holes;
        // radius is the expected SizeB of the first hole, which is checked only when holes is
        // nonzero.
        float radius;
    } cases[] = {
        {"M48\nMETRIC\n%\nT5\nX1.0Y1.0\n", 1, 4000},                    // undefined tool: 0.8 mm
        {"M48\nMETRIC\n%\nX1.0Y1.0\nT1\nX2.0Y2.0\n", 0, 0},             // coordinates before a tool end the file
        {"M48\nMETRIC\nTCST,OFF\nT1C0.6\nT300C2.0\n%\nT1\nT300\nX1.0Y1.0\n", 1, 3000},  // tool 300 ignored
        {"M48\nMETRIC\nT1C0.6\n%\nT1\nX1.0Y1.0\nY2.0\nX3.0\n", 3, 3000},  // missing coordinates keep their value
        {"M48\nMETRIC\nT1C0.6\n%\nT1\nX600.0Y1.0\n", 0, 0},               // beyond 500 mm: no bare pad
        {"M48\nMETRIC\nT1C0.6\n%\nT1\nX1.0Y-600.0\n", 0, 0},
    };
    for (const Case &c : cases) {
        ImportList l;
        // An empty list has nothing to drill, so every hole becomes a bare pad and the list size
        // counts the holes.
        ASSERT_TRUE(ImportExcellonText(c.text, metric(), l).ok()) << c.text;
        ASSERT_EQ(l.size(), c.holes) << c.text;
        if (c.holes) {
            EXPECT_FLOAT_EQ(l[0].SizeB, c.radius) << c.text;
        }
    }
    ImportList l;
    ASSERT_TRUE(ImportExcellonText("M48\nMETRIC\nT1C0.6\n%\nT1\nX1.0Y1.0\nY2.0\nX3.0\n", metric(), l).ok());
    // Coordinates are modal: "Y2.0" keeps X at 1.0, and "X3.0" keeps Y at 2.0.
    EXPECT_FLOAT_EQ(l[1].X, 10000);
    EXPECT_FLOAT_EQ(l[1].Y, 20000);
    EXPECT_FLOAT_EQ(l[2].X, 30000);
    EXPECT_FLOAT_EQ(l[2].Y, 20000);
}

TEST(ExcellonImport, MalformedNumberLeavesTheListAsItWas)
{
    ImportList l{pad(10, 10, C1)};
    const ImportFileResult r = ImportExcellonText(QByteArray(kHeader) + "X10.0Y10.0\nX1.2.3Y4\n", metric(), l);
    EXPECT_EQ(r.status, ImportFileResult::Damaged);
    ASSERT_EQ(l.size(), 1u);
    // The first hole would have drilled the pad, but the damaged line leaves the whole list as it
    // was, so its SizeB is still 0.
    EXPECT_FLOAT_EQ(l[0].SizeB, 0);
}

// Three number formats times the four combinations of leading-zero deletion and decimal point,
// each written and read back.
TEST(ExcellonImport, OurOwnFilesReadBack)
{
    // Every number form our writer offers reads back onto the pads it was written from.
    for (int format : {ExcellonOptions::MM32, ExcellonOptions::MM33, ExcellonOptions::Inch24}) {
        for (int bits : {0, 1, 2}) {
            Board b;
            b.record.Width = 1000000;
            b.record.Height = 500000;
            // With OriginY at -500000 the board's y runs below zero, so the pads are placed 50 mm
            // down, and the import list shifts them back up to the file's frame.
            b.record.OriginY = -500000;
            for (auto [x, y] : {std::pair{5.0, 25.4}, {50.0, 10.0}, {80.0, 40.0}}) {
                TObjekt o;
                InitPad(o, {float(x * 10000), float(y * 10000 - 500000)}, C1, 1, 9000, 4000);
                b.add(std::move(o));
            }
            ExcellonOptions opt;
            opt.format = format;
            opt.deleteLeadingZeros = bits & 1;
            opt.decimalPoint = bits & 2;
            const QByteArray text = ExcellonText(b, opt, ExportFrame::forBoard(b.record, false));
            // The file's pads, as a Gerber import of the same board would give them.
            ImportList l;
            for (const auto &o : b.objects) {
                TObjekt p;
                InitPad(p, {o->X, o->Y + 500000}, C1, 1, 9000, 0);
                l.push_back(p);
            }
            DrillOptions d;
            d.format.unit = DetectExcellonUnit(text);
            d.format.zeros = DetectExcellonFormat(text);
            // Detection gives only the unit and the zero mode; the digit counts follow the
            // writer's format: 3.2 for MM32, 3.3 for MM33 and 2.4 for Inch24.
            d.format.intDigits = format == ExcellonOptions::Inch24 ? 2 : 3;
            d.format.decDigits = format == ExcellonOptions::MM32 ? 2 : format == ExcellonOptions::MM33 ? 3 : 4;
            ASSERT_TRUE(ImportExcellonText(text, d, l).ok()) << text.toStdString();
            ASSERT_EQ(l.size(), 3u) << text.toStdString();
            // A tolerance of one unit allows for rounding of the written tool size, for example in
            // inch.
            for (const TObjekt &p : l) EXPECT_NEAR(p.SizeB, 4000, 1) << format << " " << bits << "\n" << text.toStdString();
        }
    }
}

TEST(ExcellonImport, KiCadStyleDrillFile)
{
    const QString path = QStringLiteral(TRACORA_TEST_DATA "/import/kicad6-style/blinky.drl");
    DrillFormat f;
    ASSERT_TRUE(DetectExcellonFile(path, f));
    EXPECT_EQ(f.unit, DrillUnit::Mm);
    EXPECT_EQ(f.zeros, DrillZeros::Decimal);
    // The two pads stacked at (105, -80) mm on both copper sides become the via with a 1.0 mm hole
    // (SizeB 5000); the other holes have nothing under them and become bare pads on C2.
    ImportList l{pad(105, -80, C1), pad(105, -80, C2)};
    DrillOptions opt;
    opt.format = f;
    ASSERT_TRUE(ImportExcellonFile(path, opt, l).ok());
    // The via of J1's first pad, then bare pads for the holes with nothing under them.
    ASSERT_EQ(l.size(), 5u);
    EXPECT_EQ(l[0].ThroughPad, 1);
    EXPECT_FLOAT_EQ(l[0].SizeB, 5000);
    EXPECT_FLOAT_EQ(l[1].SizeB, 2000);
    EXPECT_EQ(l[1].Layer, C2);
}
