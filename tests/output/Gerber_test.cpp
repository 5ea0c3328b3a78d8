/*
 * Checks the Gerber writer TGerberFile by building board objects with small helpers that take
 * millimetres in file coordinates and writing them to a layer opened with BeginFile. The result is
 * compared as full text, as the body after the %LPD*% header line, or as the extent of its
 * coordinates. Each test makes its own writer on the 40 x 20 mm frame and calls BeginFile before
 * any object. It then reads text() or calls Finish to write the file. Two tests render the written
 * file with gerbv and probe pixels at millimetre positions to confirm that copper lies where the
 * objects are.
 */
#include "GerbvRunner.h"
#include "TestSupport.h"
#include "output/Gerber.h"

#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tracora;

namespace {

// Board units are 1/10000 mm, the same step as the file's 3.4 millimetre format, so 400000 units
// are 40.0000 mm and print as X400000.
constexpr int32_t kW = 400000, kH = 200000;  // 40 mm x 20 mm

ExportFrame frame()
{
    ExportFrame f;
    f.width = kW;
    f.height = kH;
    return f;
}

// File coordinates in mm -> board coordinates.
FPoint at(double xMm, double yMm) { return {float(xMm * 10000), float(yMm * 10000 - kH)}; }

// Diameters in mm become radii in board units (mm × 5000). For example, 1.8 mm gives 9000, which
// the writer prints back as the aperture C,1.800.
TObjekt pad(double x, double y, int form, double diaMm, double drillMm)
{
    TObjekt o = NewObject();
    InitPad(o, at(x, y), C1, form, float(diaMm * 5000), float(drillMm * 5000));
    return o;
}

// Width and height are full sizes (mm × 10000). The pad is turned about its own centre, so its
// flashed position stays at (x, y).
TObjekt smd(double x, double y, double wMm, double hMm, double rotDeg)
{
    TObjekt o = NewObject();
    const FPoint c = at(x, y);
    InitSmdPad(o, c, C1, float(wMm * 10000), float(hMm * 10000));
    RotateAbout(o, c.x, c.y, rotDeg);
    return o;
}

// The width is given in board units (mm × 10000), and each pair becomes one vertex, in order.
TObjekt track(std::initializer_list<std::pair<double, double>> pts, double wMm, int layer = C1)
{
    TObjekt o = NewObject();
    InitTrack(o, int32_t(wMm * 10000), layer);
    for (auto [x, y] : pts) AddPoint(o, at(x, y));
    return o;
}

// The written circle has the mean of outer and inner as its radius, 15000 for 2 and 1 mm. Start
// and stop go to ParamB and ParamA in thousandths of a degree (90000 for a quarter), and filled
// goes to OptA.
TObjekt ring(double x, double y, double outerMm, double innerMm, int32_t start, int32_t stop, bool filled = false)
{
    TObjekt o = NewObject();
    InitCircle(o, at(x, y), C1, float(outerMm * 10000), float(innerMm * 10000));
    o.ParamB = start;
    o.ParamA = stop;
    o.OptA = filled;
    return o;
}

// The text is split on the CRLF the writer uses, and empty pieces such as the one after the final
// CRLF are dropped. Everything up to and including %LPD*%, the last header line, is cut off. If
// that line is absent, indexOf gives -1 and the whole list is returned.
QStringList bodyOf(const TGerberFile &g)
{
    QStringList lines = QString::fromLatin1(g.text()).split("\r\n");
    lines.removeAll("");
    return lines.mid(lines.indexOf("%LPD*%") + 1);
}

// Width and height of a coordinate box, in file units.
struct GBox {
    int64_t w = 0, h = 0;
};

// Extent of the coordinates of the body lines up to the first object at X >= 15 mm.
GBox boxOf(const QStringList &body)
{
    int64_t minX = INT64_MAX, maxX = INT64_MIN, minY = INT64_MAX, maxY = INT64_MIN;
    for (const QString &l : body) {
        if (!l.startsWith('X')) continue;
        // For "X50000Y50000D02*", Y is at 6 and D at 12, so x reads "50000" from index 1 and y
        // reads "50000" from index 7. Lines that start with G, such as G03X…, are skipped.
        const qsizetype y = l.indexOf('Y'), d = l.indexOf('D');
        const int64_t x = l.mid(1, y - 1).toLongLong(), yy = l.mid(y + 1, d - y - 1).toLongLong();
        // Stopping at the first point at 15 mm or beyond keeps only objects placed left of it,
        // such as the pad at 10 mm when others follow at 20 and 30 mm.
        if (x >= 150000) break;
        minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, yy), maxY = std::max(maxY, yy);
    }
    return {maxX - minX, maxY - minY};
}

}  // namespace

TEST(Gerber, EmptyLayerHasTheCompleteFrame)
{
    QLocale::setDefault(QLocale(QLocale::German));  // a decimal comma must not leak into the file
    TGerberFile g("unused", frame(), false);
    g.BeginFile("COPPER_TOP");
    // Even an empty layer gets the full header, the default D10 aperture and the closing M02. The
    // locale is reset below after EXPECT, not ASSERT, so a failure still restores it.
    EXPECT_EQ(g.text().toStdString(),
              "%FSLAX34Y34*%\r\n%MOMM*%\r\n%LNCOPPER_TOP*%\r\nG71*\r\nG01*\r\n%ADD10C,2.540*%\r\n%LPD*%\r\nM02*\r\n");
    QLocale::setDefault(QLocale::c());
}

TEST(Gerber, PadsOfOneSizeShareAnApertureWhateverTheirDrill)
{
    TGerberFile g("unused", frame(), false);
    g.BeginFile("COPPER_TOP");
    // Pad size, not drill, decides the aperture: both 1.8 mm pads use D10, and the 2.0 mm pad gets
    // the next number, D11.
    g.WriteObject(pad(5, 5, 1, 1.8, 0.6), 0, false);
    g.WriteObject(pad(10, 5, 1, 1.8, 1.0), 0, false);
    g.WriteObject(pad(15, 5, 1, 2.0, 1.0), 0, false);
    const QString t = QString::fromLatin1(g.text());
    EXPECT_TRUE(t.contains("%ADD10C,1.800*%\r\n%ADD11C,2.000*%\r\n%LPD*%\r\n")) << t.toStdString();
    // Each flash moves with D02, selects its aperture with G54 again even when it is unchanged,
    // then flashes with D03.
    EXPECT_EQ(bodyOf(g), QStringList({"X50000Y50000D02*", "G54D10*", "D03*", "X100000Y50000D02*", "G54D10*", "D03*",
                                      "X150000Y50000D02*", "G54D11*", "D03*", "M02*"}));
}

TEST(Gerber, SmdPadsNearAnAxisAreFlashedOthersAreRegions)
{
    struct Case {
        double rot;
        const char *aperture;  // empty: a region
    } cases[] = {{0, "R,1.000X2.000"}, {90.05, "R,2.000X1.000"}, {180, "R,1.000X2.000"}, {270, "R,2.000X1.000"},
                 {90.2, ""},           {359.95, ""},              {45, ""}};
    // The test expects flashes at 0, 90.05, 180 and 270 degrees, with width and height swapped in
    // the two upright cases. At 90.2, 359.95 and 45 degrees it expects a four-corner region and no
    // flash.
    for (const Case &c : cases) {
        TGerberFile g("unused", frame(), false);
        g.BeginFile("COPPER_TOP");
        g.WriteObject(smd(10, 10, 1, 2, c.rot), 0, false);
        const QString t = QString::fromLatin1(g.text());
        // An empty aperture string selects the region branch.
        if (*c.aperture) {
            EXPECT_TRUE(t.contains(QString("%ADD10") + c.aperture + "*%")) << c.rot << t.toStdString();
            EXPECT_TRUE(t.contains("X100000Y100000D02*\r\nG54D10*\r\nD03*")) << c.rot;
        } else {
            EXPECT_TRUE(t.contains("G36*") && t.contains("G37*") && !t.contains("D03*")) << c.rot << t.toStdString();
            EXPECT_EQ(bodyOf(g).count(), 8) << "G36, four corners, closing, G37, M02";
        }
    }
}

TEST(Gerber, CirclesAndArcs)
{
    {
        SCOPED_TRACE("START 0 / STOP 359950 is a full circle through angle 0");
        TGerberFile g("unused", frame(), false);
        g.BeginFile("COPPER_TOP");
        g.WriteObject(ring(10, 10, 2, 1, 0, 359950), 0, false);
        // I-15000 J0 is the centre (100000, 100000) minus the start (115000, 100000). G75 lets the
        // single G03 sweep a whole turn back to its start.
        EXPECT_EQ(bodyOf(g), QStringList({"G54D10*", "G75*", "G01X115000Y100000D02*", "G03X115000Y100000I-15000J0D01*",
                                          "G01*", "M02*"}));
    }
    {
        SCOPED_TRACE("a filled quarter arc: a closed sector contour, then the chord stroke");
        TGerberFile g("unused", frame(), false);
        g.BeginFile("COPPER_TOP");
        g.WriteObject(ring(10, 10, 2, 1, 0, 90000, true), 0, false);
        // The arc is stroked first, then repeated inside G36/G37 and closed by a straight line
        // back to its start. Last, the chord is stroked with the same aperture from the arc's end
        // (X100000Y115000) to its start.
        EXPECT_EQ(bodyOf(g), QStringList({"G54D10*", "G75*", "G01X115000Y100000D02*", "G03X100000Y115000I-15000J0D01*",
                                          "G01*", "G36*", "G75*", "G01X115000Y100000D02*",
                                          "G03X100000Y115000I-15000J0D01*", "G01*", "X115000Y100000D01*", "G37*",
                                          "X100000Y115000D02*", "X115000Y100000D01*", "M02*"}));
    }
    {
        SCOPED_TRACE("a filled full circle ends with a zero-length stroke at its start");
        TGerberFile g("unused", frame(), false);
        g.BeginFile("COPPER_TOP");
        g.WriteObject(ring(10, 10, 2, 1, 0, 0, true), 0, false);
        const QStringList b = bodyOf(g);
        EXPECT_EQ(b.mid(b.size() - 3), QStringList({"G37*", "X115000Y100000D01*", "M02*"}));
        // Start equals end for a full circle, so the region needs no closing line, and the only
        // straight D01 to that point is the final stroke.
        EXPECT_EQ(b.count("X115000Y100000D01*"), 1) << "the full-circle contour is already closed";
    }
}

TEST(Gerber, MirrorAndNegativeCoordinates)
{
    // A mirrored writer maps x to 400000 − x, while y 5 prints as Y5. The arc then runs from the
    // mirrored third point (399900, 100) to the mirrored second (399800, 0) and stays G03, with I0
    // J-100 = centre (399900, 0) minus start.
    TGerberFile m("unused", frame(), true);
    m.BeginFile("COPPER_TOP");
    m.MoveTo({0, 5});
    m.Arc({100, 0}, {200, 0}, {100, 100}, false);
    EXPECT_EQ(bodyOf(m), QStringList({"X400000Y5D02*", "G75*", "G01X399900Y100D02*", "G03X399800Y0I0J-100D01*",
                                      "G01*", "M02*"}));

    TGerberFile g("unused", frame(), false);
    g.BeginFile("COPPER_TOP");
    // A point left of the origin keeps its sign: −1.25 mm prints as X-12500.
    g.WriteObject(track({{-1.25, 2}, {1, 2}}, 0.3), 0, false);
    EXPECT_TRUE(bodyOf(g).contains("X-12500Y20000D02*"));
}

TEST(Gerber, NegativeOffsetsShrinkEveryFormAlikeAndDropVanishedShapes)
{
    // Offsets shrinking a 1.8 mm pad: every form keeps its shape and loses 2 x 0.5 mm;
    // beyond its size nothing at all is written, never a zero or negative aperture.
    for (int form = 1; form <= 9; ++form) {
        TGerberFile g("unused", frame(), false);
        g.BeginFile("SOLDERMASK_TOP");
        // Offsets are per side in board units. −5000 takes 0.5 mm off each side of the 1.8 mm pad,
        // leaving 0.8 mm; −9000 equals its 9000 radius, and −20000 exceeds it.
        g.WriteObject(pad(10, 10, form, 1.8, 0.6), -5000, false);
        g.WriteObject(pad(20, 10, form, 1.8, 0.6), -9000, false);
        g.WriteObject(pad(30, 10, form, 1.8, 0.6), -20000, false);
        const QString t = QString::fromLatin1(g.text());
        // None of the three writes may produce a negative, zero or zero-width aperture.
        EXPECT_FALSE(t.contains("C,-") || t.contains("C,0.000") || t.contains("X0.000") || t.contains("R,-"))
            << form << t.toStdString();
        EXPECT_FALSE(t.contains("X300000")) << "form " << form << " vanished pad written";
        // Forms 1, 4 and 7 are checked as 0.8 mm round apertures; the others are checked through
        // the coordinate extent of the written body.
        if (form == 1 || form == 4 || form == 7) {
            EXPECT_TRUE(t.contains("C,0.800*%")) << form << t.toStdString();
        } else {
            TGerberFile full("unused", frame(), false);
            full.BeginFile("COPPER_TOP");
            full.WriteObject(pad(10, 10, form, 1.8, 0.6), 0, false);
            // boxOf stops at the 20 mm pad, so both boxes cover only the pad at 10 mm. The shrunk
            // one must be 10000 units (2 × 0.5 mm) smaller each way.
            const GBox a = boxOf(bodyOf(full)), b = boxOf(bodyOf(g));
            EXPECT_EQ(a.w - b.w, 10000) << form;
            EXPECT_EQ(a.h - b.h, 10000) << form;
        }
    }
    TGerberFile g("unused", frame(), false);
    g.BeginFile("SMDMASK_TOP");
    g.WriteObject(smd(10, 10, 0.3, 1, 0), -1000, false);   // 0.1 x 0.8
    g.WriteObject(smd(20, 10, 0.3, 1, 30), -1500, false);  // vanishes
    // The track and the ring at −1000 must not appear as zero or negative apertures, and the pad
    // turned by 30° must not appear as a region.
    g.WriteObject(track({{1, 1}, {5, 1}}, 0.2), -1000, false);
    g.WriteObject(ring(30, 10, 1, 0.8, 0, 0), -1000, false);
    const QString t = QString::fromLatin1(g.text());
    EXPECT_TRUE(t.contains("%ADD10R,0.100X0.800*%")) << t.toStdString();
    EXPECT_FALSE(t.contains("G36*") || t.contains("C,0.000") || t.contains("C,-")) << t.toStdString();
}

TEST(Gerber, PositiveOffsetGrowsRegionPadsAboutTheirRotation)
{
    TObjekt p = pad(10, 10, 6, 1, 0.4);  // horizontal rectangle 2 x 1 mm
    RotateAbout(p, p.X, p.Y, 90);
    SetPadForm(p, -1, 0);
    TGerberFile g("unused", frame(), false);
    g.BeginFile("COPPER_TOP");
    g.WriteObject(p, 1000, false);  // 2.2 x 1.2 mm, standing upright
    // The region's corner points give the extent: 1.2 mm across and 2.2 mm high, in units of
    // 1/10000 mm.
    const GBox b = boxOf(bodyOf(g));
    EXPECT_EQ(b.w, 12000);
    EXPECT_EQ(b.h, 22000);
}

TEST(Gerber, FinishWritesAtomicallyAndReportsFailure)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.gbr");
    // Finish returns an empty string on success and an error text otherwise. The file on disk must
    // equal text() byte for byte.
    TGerberFile g(path, frame(), false);
    g.BeginFile("OUTLINE");
    EXPECT_EQ(g.Finish(), QString());
    EXPECT_EQ(test::readFile(path), g.text());
    // The parent folder does not exist, so writing must fail with a non-empty message.
    TGerberFile bad(dir.filePath("missing/a.gbr"), frame(), false);
    bad.BeginFile("OUTLINE");
    EXPECT_FALSE(bad.Finish().isEmpty());
}

TEST(Gerber, GerbvRendersCopperWhereObjectsAre)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("c1.gbr");
    TGerberFile g(path, frame(), false);
    g.BeginFile("COPPER_TOP");
    // Pads of forms 1 to 9, each 1.6 mm, sit 4 mm apart from x = 3 mm on the line y = 4 mm, where
    // litAt probes their centres.
    for (int form = 1; form <= 9; ++form) g.WriteObject(pad(3 + 4 * (form - 1), 4, form, 1.6, 0.6), 0, false);
    g.WriteObject(pad(38, 4, 1, 0.6, 0.6), 0, false);  // bare hole: no copper
    g.WriteObject(smd(4, 10, 1, 2, 0), 0, false);
    g.WriteObject(smd(8, 10, 1, 2, 30), 0, false);
    TObjekt t = track({{12, 10}, {20, 10}, {20, 14}}, 1.0);
    // Form 3 gives square ends, which are checked below at points outside where round caps would
    // reach.
    t.Form = 3;
    g.WriteObject(t, 0, false);
    g.WriteObject(ring(28, 12, 2, 1.5, 0, 0), 0, false);
    g.WriteObject(ring(35, 12, 2, 1.5, 0, 90000, true), 0, false);
    // Objects between ClearPolarity and DarkPolarity are written clear. Here that is an 0.8 mm dot
    // in the centre of the first pad, so form 1 is probed off centre.
    g.ClearPolarity();
    g.WriteObject(pad(3, 4, 1, 0.8, 0), 0, false);  // a clear dot in the first pad
    g.DarkPolarity();
    ASSERT_EQ(g.Finish(), QString());

    QString err;
    // The window matches the 40 × 20 mm frame at 0.1 mm per pixel.
    const QImage img = test::renderWithGerbv({path}, dir.filePath("c1.png"), 40, 20, &err);
    EXPECT_TRUE(err.isEmpty()) << err.toStdString();
    ASSERT_FALSE(img.isNull());
    for (int form = 2; form <= 9; ++form) EXPECT_TRUE(test::litAt(img, 3 + 4 * (form - 1), 4)) << form;
    // 3.6 mm lies 0.6 mm from the centre, outside the 0.4 mm radius of the clear dot and inside
    // the 0.8 mm radius of the pad.
    EXPECT_TRUE(test::litAt(img, 3.6, 4)) << "ring of the first pad";
    EXPECT_FALSE(test::litAt(img, 3, 4)) << "clear polarity";
    EXPECT_FALSE(test::litAt(img, 38, 4)) << "bare hole";
    // The 1 × 2 mm pad reaches 1 mm above its centre, so y = 10.9 is inside it.
    EXPECT_TRUE(test::litAt(img, 4, 10.9));
    EXPECT_TRUE(test::litAt(img, 8, 10));
    EXPECT_TRUE(test::litAt(img, 16, 10));
    // (20.4, 14.4) is 0.4 mm past the end in both x and y, 0.57 mm from the end point. That is
    // beyond a 0.5 mm round cap but inside a square one; (11.6, 10.4) tests the start the same
    // way.
    EXPECT_TRUE(test::litAt(img, 20.4, 14.4)) << "flat end: square corner beyond the round cap";
    EXPECT_TRUE(test::litAt(img, 11.6, 10.4)) << "flat start";
    EXPECT_FALSE(test::litAt(img, 12, 12));
    // The ring's stroke radius is 1.75 mm, the mean of 2 and 1.5.
    EXPECT_TRUE(test::litAt(img, 28, 13.75)) << "ring";
    EXPECT_FALSE(test::litAt(img, 28, 12)) << "ring centre";
    // A filled arc is the arc closed by its chord, drawn with the ring's pen.
    EXPECT_TRUE(test::litAt(img, 36.2, 13.2)) << "inside the filled segment";
    // (35.3, 12.3) lies 0.81 mm from the chord on the centre's side.
    EXPECT_FALSE(test::litAt(img, 35.3, 12.3)) << "between centre and chord";
    EXPECT_FALSE(test::litAt(img, 34, 11)) << "outside the quarter";
}

TEST(Gerber, ZonesAndBareHoles)
{
    TObjekt z = NewObject();
    InitZone(z, 0, C1);
    // The last point repeats the first, yet the region must be closed only once, with no extra
    // edge.
    for (auto [x, y] : {std::pair{1.0, 1.0}, {5.0, 1.0}, {5.0, 4.0}, {1.0, 1.0}}) AddPoint(z, at(x, y));
    TGerberFile g("unused", frame(), false);
    g.BeginFile("COPPER_TOP");
    g.WriteObject(z, 0, false);
    EXPECT_EQ(bodyOf(g), QStringList({"G36*", "X10000Y10000D02*", "X50000Y10000D01*", "X50000Y40000D01*",
                                      "X10000Y10000D01*", "G37*", "M02*"}))
        << "closed once; no border for width 0";

    // Pad and drill are both 1.0 mm, leaving no copper, so nothing is written at offset zero.
    const TObjekt hole = pad(10, 10, 1, 1.0, 1.0);
    TGerberFile h("unused", frame(), false);
    h.BeginFile("COPPER_TOP");
    h.WriteObject(hole, 0, false);
    EXPECT_EQ(bodyOf(h), QStringList({"M02*"}));
    // Written again with the third argument true and a 4000 offset, the hole becomes a flash of
    // 1.0 + 2 × 0.4 = 1.8 mm.
    h.WriteObject(hole, 4000, true);
    EXPECT_EQ(bodyOf(h), QStringList({"X100000Y100000D02*", "G54D10*", "D03*", "M02*"}));
    EXPECT_TRUE(QString::fromLatin1(h.text()).contains("%ADD10C,1.800*%"));
}

TEST(Gerber, HatchedZoneIsWrittenAsTheScreenHatch)
{
    QTemporaryDir dir;
    TObjekt z = NewObject();
    // Width 1000 becomes the 0.1 mm border aperture, D11.
    InitZone(z, 1000, C1);
    for (auto [x, y] : {std::pair{2.0, 2.0}, {12.0, 2.0}, {12.0, 8.0}, {2.0, 8.0}}) AddPoint(z, at(x, y));
    z.OptB = 1;  // hatched
    z.OptC = 0;
    z.ParamC = 2000;  // 0.2 mm hatch width: pitch 0.5 mm, pen 0.25 mm
    const QString path = dir.filePath("h.gbr");
    TGerberFile g(path, frame(), false);
    g.BeginFile("COPPER_TOP");
    g.WriteObject(z, 0, false);
    const QString t = QString::fromLatin1(g.text());
    EXPECT_TRUE(t.contains("%ADD10C,0.250*%") && t.contains("%ADD11C,0.100*%")) << t.toStdString();
    EXPECT_FALSE(t.contains("G36*"));
    // The area is 10 × 6 mm, so at 0.5 mm pitch there are 20 vertical and 12 horizontal strokes,
    // each starting with one D02. The border outline adds one more.
    EXPECT_EQ(t.count("D02*"), 20 + 12 + 1) << "vertical and horizontal hatch lines, then the border";
    ASSERT_EQ(g.Finish(), QString());

    QString err;
    const QImage img = test::renderWithGerbv({path}, dir.filePath("h.png"), 40, 20, &err);
    EXPECT_TRUE(err.isEmpty()) << err.toStdString();
    EXPECT_TRUE(test::litAt(img, 5.0, 4.2)) << "on a hatch line";
    EXPECT_FALSE(test::litAt(img, 5.25, 4.25)) << "between the lines";

    TGerberFile clear("unused", frame(), false);  // clearing a hatched zone clears its whole area
    clear.BeginFile("COPPER_TOP");
    clear.WriteObject(z, 0, true);
    EXPECT_EQ(bodyOf(clear).first(), "G36*");
}
