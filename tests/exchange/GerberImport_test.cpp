// The Gerber reader: the cases of its tables, files of the form KiCad 6 writes, files our own
// writer produces, every example file that comes with gerbv, and damaged input.
#include "TestSupport.h"
#include "exchange/GerberImport.h"
#include "exchange/GerberImportJob.h"
#include "exchange/ExcellonImport.h"
#include "output/GerberJob.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <cmath>
#include <gtest/gtest.h>

using namespace tracora;

namespace {

// A file in mm, format 2.4 with leading zeros omitted, apertures and body as given.
QByteArray gerber(const char *apertures, const char *body, const char *fs = "%FSLAX24Y24*%")
{
    return QByteArray(fs) + "\n%MOMM*%\n" + apertures + "\n" + body + "\nM02*\n";
}

ImportList read(const QByteArray &text, ImportFileResult *result = nullptr, int layer = C1)
{
    ImportList out;
    const ImportFileResult r = ImportGerberText(text, layer, out);
    if (result) *result = r;
    else EXPECT_TRUE(r.ok()) << r.detail.toStdString();
    return out;
}

double length(const TObjekt &t) { return std::hypot(t.Points[1].x - t.Points[0].x, t.Points[1].y - t.Points[0].y); }

QString fixture(const QString &name) { return QStringLiteral(TRACORA_TEST_DATA "/import/kicad6-style/") + name; }

}  // namespace

TEST(GerberImport, FlashesFollowTheirApertures)
{
    const ImportList o = read(gerber("%ADD10O,1.6X0.8*%\n%ADD11O,1.5X0.8*%\n%ADD12P,2.0X0*%\n%ADD13C,1.0X0.4*%\n"
                                     "%ADD14R,1.2X1.2*%\n%ADD15R,2.0X1.0*%\n%ADD16P,2.0X6X0*%\n%ADD17O,1.6X1.6X1.0*%",
                                     "D10*\nX10000Y10000D03*\nD11*\nX30000Y10000D03*\nD12*\nX50000Y10000D03*\n"
                                     "D13*\nX70000Y10000D03*\nD14*\nX90000Y10000D03*\nD15*\nX110000Y10000D03*\n"
                                     "D16*\nX130000Y10000D03*\nD17*\nX150000Y10000D03*"));
    ASSERT_EQ(o.size(), 7u);  // the polygon of 0 vertices gives nothing
    EXPECT_EQ(o[0].Kind, PAD);
    EXPECT_EQ(o[0].Form, 4);
    EXPECT_FLOAT_EQ(o[0].SizeA, 4000);
    EXPECT_EQ(o[1].Kind, TRACK);
    EXPECT_EQ(o[1].ParamA, 8000);
    EXPECT_NEAR(length(o[1]), 7000, 0.5);
    EXPECT_FLOAT_EQ(o[1].Points[0].y, 10000);  // along x through the flash point
    EXPECT_EQ(o[2].Kind, PAD);
    EXPECT_EQ(o[2].Form, 1);
    EXPECT_FLOAT_EQ(o[2].SizeA, 5000);
    EXPECT_FLOAT_EQ(o[2].SizeB, 2000);
    EXPECT_EQ(o[3].Kind, PAD);
    EXPECT_EQ(o[3].Form, 3);
    EXPECT_EQ(o[4].Kind, SMDPAD);
    EXPECT_FLOAT_EQ(o[4].SizeA, 20000);
    EXPECT_FLOAT_EQ(o[4].SizeB, 10000);
    EXPECT_EQ(o[5].Kind, ZONE);
    EXPECT_EQ(o[5].Points.size(), 6u);
    // An obround of equal sides is a circle: a round pad with its hole, not a track of no length.
    EXPECT_EQ(o[6].Kind, PAD);
    EXPECT_EQ(o[6].Form, 1);
    EXPECT_FLOAT_EQ(o[6].SizeA, 8000);
    EXPECT_FLOAT_EQ(o[6].SizeB, 5000);
    for (const TObjekt &x : o) {
        EXPECT_EQ(x.Layer, C1);
        EXPECT_EQ(x.Clearance, kDefaultClearance);
    }
}

TEST(GerberImport, CoordinatesFollowTheFormatStatement)
{
    struct Case {
        const char *fs;
        const char *x;
        double units;  // board units, file in mm
    } cases[] = {
        {"%FSLAX24Y24*%", "X15000", 15000},  {"%FSLAX24Y24*%", "X-5", -5},
        {"%FSTAX24Y24*%", "X15", 150000},    {"%FSTAX24Y24*%", "X0015", 1500},
        {"%FSLAX46Y46*%", "X105000000", 1050000}, {"%FSLAX33Y33*%", "X+1", 10},
    };
    for (const Case &c : cases) {
        const ImportList o = read(gerber("%ADD10C,0.5*%", (QByteArray("D10*\n") + c.x + "Y0D03*").constData(), c.fs));
        ASSERT_EQ(o.size(), 1u) << c.fs << c.x;
        EXPECT_NEAR(o[0].X, c.units, 0.01) << c.fs << c.x;
    }
    // Inches without MO, unless the file says G71.
    ImportList o = read("%FSLAX24Y24*%\n%ADD10C,0.05*%\nD10*\nX10000Y0D03*\nM02*\n");
    ASSERT_EQ(o.size(), 1u);
    EXPECT_FLOAT_EQ(o[0].X, 254000);
    EXPECT_FLOAT_EQ(o[0].SizeA, 0.025f * 254000);
    o = read("%FSLAX24Y24*%\nG71*\n%ADD10C,0.5*%\nD10*\nX10000Y0D03*\nM02*\n");
    ASSERT_EQ(o.size(), 1u);
    EXPECT_FLOAT_EQ(o[0].X, 10000);
}

TEST(GerberImport, DrawsAreModalAndClearPolarityIsLeftOut)
{
    const ImportList o =
        read(gerber("%ADD10C,0.25*%\n%ADD11R,1.0X0.5*%",
                    "D10*\nX0Y0D02*\nX10000Y0D01*\nX10000Y10000*\nX20000Y10000D02*\nX30000Y10000*\n"
                    "%LPC*%\nX0Y0D01*\nX30000Y30000D03*\n%LPD*%\n"
                    "D11*\nX0Y50000D02*\nX20000Y50000D01*\nX40000Y70000D01*\nG03*\nX0Y0D02*"));
    // Two tracks (the second by modal D01), nothing after D02 or in clear polarity, then a
    // horizontal stroke of a rectangle (an SMD pad) and a slanted one (a six-corner zone).
    ASSERT_EQ(o.size(), 4u);
    EXPECT_EQ(o[0].Kind, TRACK);
    EXPECT_EQ(o[0].ParamA, 2500);
    EXPECT_EQ(o[1].Kind, TRACK);
    EXPECT_FLOAT_EQ(o[1].Points[1].y, 10000);
    EXPECT_EQ(o[2].Kind, SMDPAD);
    EXPECT_FLOAT_EQ(o[2].SizeA, 30000);
    EXPECT_FLOAT_EQ(o[2].SizeB, 5000);
    EXPECT_FLOAT_EQ(GetCentre(o[2]).x, 10000);
    EXPECT_EQ(o[3].Kind, ZONE);
    EXPECT_EQ(o[3].Points.size(), 6u);
}

// A step-and-repeat block is laid out X × Y times at the I/J steps (in the file's unit), and
// only the objects written inside it; the next %SR or the end of the file ends a block.
TEST(GerberImport, StepAndRepeatCopiesTheBlock)
{
    struct Case {
        const char *body;
        std::vector<FPoint> flashes;  // board units, in the order the objects come
    } cases[] = {
        {"%SRX3Y2I5.0J2.5*%\nX0Y0D03*\n%SR*%\nX-10000Y0D03*",
         {{0, 0}, {50000, 0}, {100000, 0}, {0, 25000}, {50000, 25000}, {100000, 25000}, {-10000, 0}}},
        // Two objects in a block of 2 × 1: both are copied together, block by block.
        {"%SRX2Y1I1J0*%\nX0Y0D03*\nX0Y10000D03*\n%SR*%", {{0, 0}, {0, 10000}, {10000, 0}, {10000, 10000}}},
        // Negative steps; a new %SR ends the block before it; the end of the file ends the last.
        {"%SRX1Y2I0J-1*%\nX0Y0D03*\n%SRX2Y1I0.5J0*%\nX0Y20000D03*",
         {{0, 0}, {0, -10000}, {0, 20000}, {5000, 20000}}},
        // X1Y1 repeats nothing; an empty block gives nothing.
        {"%SRX1Y1I9J9*%\nX0Y0D03*\n%SRX5Y5I1J1*%\n%SR*%", {{0, 0}}},
    };
    for (const Case &c : cases) {
        const ImportList o = read(gerber("%ADD10C,0.5*%", (QByteArray("D10*\n") + c.body).constData()));
        ASSERT_EQ(o.size(), c.flashes.size()) << c.body;
        for (size_t k = 0; k < o.size(); ++k) {
            EXPECT_EQ(o[k].Kind, PAD) << c.body;
            EXPECT_NEAR(o[k].X, c.flashes[k].x, 0.01) << c.body << " #" << k;
            EXPECT_NEAR(o[k].Y, c.flashes[k].y, 0.01) << c.body << " #" << k;
        }
    }
    // A track and a region move as a whole.
    const ImportList t = read(gerber("%ADD10C,0.5*%", "%SRX1Y2I0J3*%\nD10*\nX0Y0D02*\nX10000Y0D01*\n"
                                                       "G36*\nX0Y5000D02*\nX10000Y5000D01*\nX10000Y9000D01*\nG37*\n%SR*%"));
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[2].Kind, TRACK);
    EXPECT_FLOAT_EQ(t[2].Points[1].y, 30000);
    EXPECT_EQ(t[3].Kind, ZONE);
    EXPECT_FLOAT_EQ(t[3].Points[2].y, 39000);
    // Bad counts make the file Damaged; so many copies that the object bound is passed too.
    for (const char *bad : {"%SRX0Y2I1J1*%\nX0Y0D03*", "%SRXY2I1J1*%\nX0Y0D03*", "%SRX2Y2IJ1*%\nX0Y0D03*",
                            "%SRX999999Y999999I0J0*%\nX0Y0D03*"}) {
        ImportFileResult r;
        const ImportList none = read(gerber("%ADD10C,0.5*%", (QByteArray("D10*\n") + bad).constData()), &r);
        EXPECT_EQ(r.status, ImportFileResult::Damaged) << bad;
        EXPECT_TRUE(none.empty()) << bad;
    }
}

TEST(GerberImport, ArcsInBothQuadrantModes)
{
    struct Case {
        const char *body;
        float cx, cy;
        int32_t start, stop;
    } cases[] = {
        // Multi quadrant, clockwise from the top to the right of a circle about the origin.
        {"G75*\nX0Y10000D02*\nG02*\nX10000Y0I0J-10000D01*", 0, 0, 0, 90000},
        // The same quarter counter-clockwise from the right to the top.
        {"G75*\nX10000Y0D02*\nG03X0Y10000I-10000J0D01*", 0, 0, 0, 90000},
        // Single quadrant: I and J are magnitudes; the centre follows from the direction.
        {"G74*\nX0Y10000D02*\nG02X10000Y0I0J10000D01*", 0, 0, 0, 90000},
        {"G74*\nX10000Y0D02*\nG03X0Y10000I10000J0D01*", 0, 0, 0, 90000},
        {"G74*\nX-10000Y0D02*\nG02X0Y10000I10000J0D01*", 0, 0, 90000, 180000},
        {"G74*\nX0Y-10000D02*\nG03X10000Y0I0J10000D01*", 0, 0, 270000, 0},
    };
    for (const Case &c : cases) {
        const ImportList o = read(gerber("%ADD10C,0.2*%", (QByteArray("D10*\n") + c.body).constData()));
        ASSERT_EQ(o.size(), 1u) << c.body;
        EXPECT_EQ(o[0].Kind, CIRCLE);
        EXPECT_NEAR(o[0].X, c.cx, 0.5) << c.body;
        EXPECT_NEAR(o[0].Y, c.cy, 0.5) << c.body;
        EXPECT_FLOAT_EQ(o[0].SizeA, 11000);
        EXPECT_FLOAT_EQ(o[0].SizeB, 9000);
        EXPECT_EQ(o[0].ParamB, c.start) << c.body;
        EXPECT_EQ(o[0].ParamA, c.stop) << c.body;
    }
    // "G02" alone only sets the direction; a following straight draw stays straight.
    const ImportList o = read(gerber("%ADD10C,0.2*%", "D10*\nX0Y0D02*\nG02*\nG01*\nX10000Y0D01*"));
    ASSERT_EQ(o.size(), 1u);
    EXPECT_EQ(o[0].Kind, TRACK);
}

TEST(GerberImport, RegionsBecomeZonesAndOctagonsPads)
{
    // A regular octagon of circumradius 1 mm, its closing point repeated, and a square with a
    // near-duplicate vertex.
    QByteArray body = "G36*\n";
    for (int k = 0; k <= 8; ++k) {
        const double a = (22.5 + 45 * k) * M_PI / 180;
        body += QByteArray("X") + QByteArray::number(qRound(10000 * std::cos(a))) + "Y" +
                QByteArray::number(qRound(10000 * std::sin(a))) + (k == 0 ? "D02*\n" : "D01*\n");
    }
    body += "G37*\nG36*\nX50000Y0D02*\nX60000Y0D01*\nX60003Y2*\nX60000Y10000D01*\nX50000Y10000D01*\nX50000Y0D01*\nG37*\n";
    body += "%LPC*%\nG36*\nX0Y0D02*\nX1000Y0D01*\nX1000Y1000D01*\nG37*\n";
    const ImportList o = read(gerber("", body.constData()));
    ASSERT_EQ(o.size(), 2u);
    EXPECT_EQ(o[0].Kind, PAD);
    EXPECT_EQ(o[0].Form, 2);
    EXPECT_NEAR(o[0].X, 0, 1);
    EXPECT_NEAR(o[0].SizeA, 10000 * std::cos(M_PI / 8), 2);  // the octagon's inner radius
    EXPECT_FLOAT_EQ(o[0].SizeB, 0);
    EXPECT_EQ(o[1].Kind, ZONE);
    EXPECT_EQ(o[1].ParamA, 0);
    EXPECT_EQ(o[1].Points.size(), 4u);
}

TEST(GerberImport, MacrosEvaluateLeftToRight)
{
    // $1+$1X2 is (1+1)x2 = 4 mm wide, not 3; a division by 0 gives 0; "0 ..." lines are
    // comments whatever they hold, like those of KiCad's RoundRect.
    const QByteArray text = gerber("%AMTEST*\n0 comment 1,2,3*\n0 $1 $2*\n$3=$1+$1X2*\n20,1,$3,0,0,5,0,0*\n"
                                   "1,1,$2/0+1.5,0,0*\n21,1,2,1,10,0,0*\n5,1,6,0,-10,2,0*\n"
                                   "4,1,3,0,20,1,20,1,21,0,20,0*%\n%ADD10TEST,1X0*%",
                                   "D10*\nX100000Y0D03*");
    const ImportList o = read(text);
    ASSERT_EQ(o.size(), 5u);
    EXPECT_EQ(o[0].Kind, TRACK);
    EXPECT_EQ(o[0].ParamA, 40000);
    EXPECT_FLOAT_EQ(o[0].Points[1].x, 100000 + 50000);
    EXPECT_EQ(o[1].Kind, CIRCLE);
    EXPECT_EQ(o[1].OptA, 1);
    EXPECT_FLOAT_EQ(o[1].SizeA, 7500);
    EXPECT_EQ(o[2].Kind, ZONE);
    EXPECT_FLOAT_EQ(o[2].Points[0].x, 100000 + 90000);
    EXPECT_EQ(o[3].Kind, ZONE);
    EXPECT_EQ(o[3].Points.size(), 6u);
    EXPECT_EQ(o[4].Kind, ZONE);
    EXPECT_EQ(o[4].Points.size(), 3u);
}

TEST(GerberImport, DamagedFilesAddNothing)
{
    struct Case {
        QByteArray text;
        ImportFileResult::Status status;
    } cases[] = {
        {"%MOMM*%\n%ADD10C,1*%\nD10*\nX0Y0D03*\n", ImportFileResult::NotRecognised},
        {gerber("%ADD10C,1*%", "D10*\nX0Y0D03*\nX1234567890123456789012Y0D03*"), ImportFileResult::Damaged},
        {gerber("%ADD10C,0.03260.326X*%", "D10*\nX0Y0D03*"), ImportFileResult::Ok},  // sloppy but readable
        {gerber("%ADD10C,abc*%", "D10*\nX0Y0D03*"), ImportFileResult::Damaged},
        {gerber("%AMMAC*1,1,$1*%\n%ADD10MAC,1*%", "D10*\nX0Y0D03*"), ImportFileResult::Damaged},
        {gerber("%ADD10C,1*%", "D10*\nX0Y0D03*\nX999999999Y0D03*", "%FSLAX66Y66*%"), ImportFileResult::Ok},
        {gerber("%ADD10C,1*%", "D10*\nX0Y0D03*\nX999999999Y0D03*", "%FSLAX90Y90*%"), ImportFileResult::Damaged},
    };
    for (const Case &c : cases) {
        ImportList list(1);  // an object of an earlier file stays
        const ImportFileResult r = ImportGerberText(c.text, C1, list);
        EXPECT_EQ(r.status, c.status) << c.text.toStdString();
        if (r.status != ImportFileResult::Ok) {
            EXPECT_EQ(list.size(), 1u) << c.text.toStdString();
        }
        if (r.status == ImportFileResult::Damaged) {
            EXPECT_FALSE(r.detail.isEmpty());
        }
    }
    EXPECT_FALSE(IsGerberText("%MOIN*%\nX0Y0D02*\n"));
    EXPECT_TRUE(IsGerberText("%FSLAX24Y24*%\n"));
}

TEST(GerberImport, OverlongContourIsDroppedAndReported)
{
    QByteArray body = "G36*\nX0Y0D02*\n";
    for (size_t k = 0; k <= kMaxContourPoints; ++k) body += "X" + QByteArray::number(k * 100 % 500000) + "Y" +
                                                           QByteArray::number(k % 2 * 1000) + "D01*\n";
    body += "G37*\n%ADD10C,1*%\nD10*\nX0Y0D03*\n";
    ImportFileResult r;
    const ImportList o = read(gerber("", body.constData()), &r);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.droppedContours, 1u);
    ASSERT_EQ(o.size(), 1u);
    EXPECT_EQ(o[0].Kind, PAD);
}

TEST(GerberImport, KiCadStyleFilesImport)
{
    ImportList o;
    ASSERT_TRUE(ImportGerberFile(fixture("blinky-F_Cu.gbr"), C1, o).ok());
    int pads = 0, smd = 0, tracks = 0, arcs = 0, zones = 0, discs = 0;
    for (const TObjekt &x : o) {
        pads += x.Kind == PAD;
        smd += x.Kind == SMDPAD;
        tracks += x.Kind == TRACK && x.ParamA == 2500;
        arcs += x.Kind == CIRCLE && x.OptA == 0;
        zones += x.Kind == ZONE;
        discs += x.Kind == CIRCLE && x.OptA == 1;
    }
    // J1 x2, the via and the 1.6 x 0.8 obround are pads; the rectangle an SMD pad; the
    // RoundRects four corner discs and a body each (their 20-lines are tracks of 0.35 mm).
    EXPECT_EQ(pads, 4);
    EXPECT_EQ(smd, 1);
    EXPECT_EQ(tracks, 3);
    EXPECT_EQ(arcs, 1);
    EXPECT_EQ(discs, 8);
    EXPECT_EQ(zones, 3);
    for (const TObjekt &x : o)
        if (x.Kind == CIRCLE && x.OptA == 0) {
            EXPECT_NEAR(x.X, 1170000, 1);
            EXPECT_NEAR(x.Y, -790000, 1);
            EXPECT_EQ(x.ParamB, 0);      // clockwise from the top to the right:
            EXPECT_EQ(x.ParamA, 90000);  // anticlockwise from 0 to 90 degrees
        }
    for (const char *name : {"blinky-B_Cu.gbr", "blinky-F_SilkS.gbr", "blinky-Edge_Cuts.gbr"}) {
        ImportList l;
        const ImportFileResult r = ImportGerberFile(fixture(name), O, l);
        EXPECT_TRUE(r.ok()) << name;
        EXPECT_GT(l.size(), 0u) << name;
    }
}

TEST(GerberImport, OurOwnFilesReadBack)
{
    Board b;
    b.record.Width = 400000;
    b.record.Height = 300000;
    b.record.OriginY = -300000;
    auto add = [&](TObjekt o) { b.add(std::move(o)); };
    TObjekt o;
    InitPad(o, {50000, -50000}, C1, 1, 9000, 4000);
    add(o);
    o = {};
    InitSmdPad(o, {100000, -50000}, C1, 12000, 12000);
    add(o);
    o = {};
    InitPad(o, {250000, -50000}, C1, 3, 9000, 4000);  // written as a region
    add(o);
    o = {};
    InitSmdPad(o, {150000, -50000}, C1, 20000, 10000);
    add(o);
    o = {};
    InitTrack(o, 5000, C1);
    AddPoint(o, {50000, -150000});
    AddPoint(o, {150000, -150000});
    AddPoint(o, {150000, -200000});
    add(o);
    o = {};
    InitZone(o, 0, C1);
    for (FPoint p : {FPoint{200000, -100000}, FPoint{300000, -100000}, FPoint{300000, -250000}, FPoint{200000, -250000}})
        AddPoint(o, p);
    add(o);
    o = {};
    InitCircle(o, {300000, -50000}, C1, 22000, 18000);
    o.ParamB = 0;
    o.ParamA = 90000;
    add(o);

    GerberOptions opt;
    opt.frame = false;
    const QByteArray text = GerberJobText(JobK1, b, opt, ExportFrame::forBoard(b.record, false));
    ImportList r = read(text);
    auto find = [&](int kind, double x, double y) -> const TObjekt * {
        for (const TObjekt &t : r) {
            const FPoint c = t.Kind == TRACK || t.Kind == ZONE ? t.Points[0] : GetCentre(t);
            if (t.Kind == kind && std::abs(c.x - x) < 2 && std::abs(c.y - y) < 2) return &t;
        }
        return nullptr;
    };
    // The file's origin is the lower left corner: y + H.
    const TObjekt *round = find(PAD, 50000, 250000);
    ASSERT_TRUE(round);
    EXPECT_EQ(round->Form, 1);
    EXPECT_NEAR(round->SizeA, 9000, 1);
    const TObjekt *square = find(PAD, 100000, 250000);
    ASSERT_TRUE(square);
    EXPECT_EQ(square->Form, 3);
    EXPECT_NEAR(square->SizeA, 6000, 1);
    const TObjekt *region = find(ZONE, 241000, 259000);
    ASSERT_TRUE(region);
    EXPECT_EQ(region->Points.size(), 4u);
    const TObjekt *smd = find(SMDPAD, 150000, 250000);
    ASSERT_TRUE(smd);
    EXPECT_NEAR(smd->SizeA, 20000, 1);
    EXPECT_TRUE(find(TRACK, 50000, 150000));
    EXPECT_TRUE(find(ZONE, 200000, 200000) || find(ZONE, 300000, 200000) || find(ZONE, 300000, 50000) ||
                find(ZONE, 200000, 50000));
    const TObjekt *arc = find(CIRCLE, 300000, 250000);
    ASSERT_TRUE(arc);
    EXPECT_NEAR(arc->SizeA, 22000, 2);
    EXPECT_NEAR(arc->SizeB, 18000, 2);
    EXPECT_NEAR(arc->ParamB, 0, 20);
    EXPECT_NEAR(arc->ParamA, 90000, 20);
}

// Every example that comes with gerbv (GPL; read where the package installs them, never
// copied) imports without a crash, and the Gerber ones give objects.
TEST(GerberImport, GerbvExamplesImport)
{
    const QString root = QStringLiteral("/usr/share/doc/gerbv/examples");
    ASSERT_TRUE(QDir(root).exists()) << "gerbv's examples are missing";
    int gerbers = 0, drills = 0;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        ImportList objects;
        const ImportFileResult r = ImportGerberText(bytes, C1, objects);
        // Texts that quote Gerber (a mail, a report) need only survive.
        if (IsGerberText(bytes) && !path.endsWith(".txt")) {
            ++gerbers;
            EXPECT_TRUE(r.ok()) << path.toStdString() << ": " << r.detail.toStdString();
            EXPECT_GT(objects.size(), 0u) << path.toStdString();
        }
        if (IsExcellonText(bytes)) {
            ++drills;
            DrillOptions opt;
            opt.format.unit = DetectExcellonUnit(bytes);
            opt.format.zeros = DetectExcellonFormat(bytes);
            ImportList holes;
            const ImportFileResult d = ImportExcellonText(bytes, opt, holes);
            if (!path.endsWith(".txt")) {
                EXPECT_TRUE(d.ok()) << path.toStdString() << ": " << d.detail.toStdString();
            }
        }
    }
    EXPECT_GT(gerbers, 20);
    EXPECT_GT(drills, 3);
}

// A small file must not keep the reader busy for long: a macro of many primitives that give
// nothing, flashed over and over, is refused once the work passes a bound far above real files.
TEST(GerberImport, MacroWorkIsBounded)
{
    QByteArray macro = "%AMNOTHING*";
    for (int k = 0; k < 2000; ++k) macro += "99,1*";
    macro += "%\n%ADD10NOTHING*%\n";
    QByteArray body = "D10*\n";
    for (int k = 0; k < 30000; ++k) body += "D03*\n";
    ImportFileResult r;
    const ImportList o = read(gerber(macro.constData(), body.constData()), &r);
    EXPECT_EQ(r.status, ImportFileResult::Damaged);
    EXPECT_TRUE(r.detail.startsWith("zu viele Werte") || r.detail.startsWith("too many values")) << r.detail.toStdString();
    EXPECT_TRUE(o.empty());
}
