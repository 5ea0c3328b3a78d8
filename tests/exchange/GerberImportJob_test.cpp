// The import run: slot order and problems per file, joining connected tracks, placement on
// the board, one undo step, and the imported KiCad-style set exported again and compared with
// gerbv's picture of the original.
#include "../output/GerbvRunner.h"
#include "TestSupport.h"
#include "exchange/GerberImportJob.h"
#include "model/BoardList.h"
#include "model/Undo.h"
#include "output/GerberJob.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

using namespace tracora;

namespace {

QString fixture(const QString &name) { return QStringLiteral(TRACORA_TEST_DATA "/import/kicad6-style/") + name; }

TObjekt track(std::initializer_list<FPoint> pts, int32_t width = 2500, int layer = C1)
{
    TObjekt t;
    InitTrack(t, width, layer);
    for (FPoint p : pts) AddPoint(t, p);
    return t;
}

TObjekt arc(FPoint c, int32_t start, int32_t stop, int layer = C1)
{
    TObjekt a;
    InitCircle(a, c, layer, 11000, 9000);
    a.ParamB = start;
    a.ParamA = stop;
    return a;
}

GerberImportJob kicadJob()
{
    GerberImportJob job;
    job.gerber[SlotC1] = fixture("blinky-F_Cu.gbr");
    job.gerber[SlotC2] = fixture("blinky-B_Cu.gbr");
    job.gerber[SlotS1] = fixture("blinky-F_SilkS.gbr");
    job.gerber[SlotO] = fixture("blinky-Edge_Cuts.gbr");
    job.drill = fixture("blinky.drl");
    job.drillOptions.format.unit = DrillUnit::Mm;
    job.drillOptions.format.zeros = DrillZeros::Decimal;
    return job;
}

}  // namespace

TEST(OptimizeConnectedTracks, JoinsTracksThatMeet)
{
    ImportList l{
        track({{0, 0}, {100, 0}}),
        track({{200, 0}, {100, 0}}),          // meets the end of the first, reversed
        track({{-100, 0}, {0, 0}}),           // meets its start
        track({{200, 0}, {300, 0}}, 5000),    // another width
        track({{200, 0}, {300, 0}}, 2500, C2),  // another layer
        track({{200.4f, 0}, {200.4f, 50}}),   // meets after rounding
        track({{500, 0}, {600, 0}}),          // meets nothing
    };
    ASSERT_TRUE(OptimizeConnectedTracks(l));
    ASSERT_EQ(l.size(), 4u);
    const std::vector<FPoint> joined{{-100, 0}, {0, 0}, {100, 0}, {200, 0}, {200.4f, 50}};
    EXPECT_EQ(l[0].Points, joined);
    EXPECT_EQ(l[1].ParamA, 5000);
    EXPECT_EQ(l[2].Layer, C2);
    EXPECT_EQ(l[3].Points.front().x, 500);
}

TEST(OptimizeConnectedTracks, MergesArcsOfOneCircleOnly)
{
    ImportList l{arc({0, 0}, 0, 90000), arc({2, 3}, 90003, 180000), arc({0, 0}, 270000, 359998),
                 arc({0, 0}, 200000, 220000), arc({0, 0}, 180000, 200000, C2), arc({50, 0}, 180000, 200000)};
    ASSERT_TRUE(OptimizeConnectedTracks(l));
    // 0..90 + 90..180 and 270..360 join; the arc of 200..220 does not touch and stays, as do
    // the arcs on another layer or about another centre.
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l[0].ParamB, 270000);
    EXPECT_EQ(l[0].ParamA, 180000);
    EXPECT_EQ(l[1].ParamB, 200000);
    EXPECT_EQ(l[2].Layer, C2);
    EXPECT_FLOAT_EQ(l[3].X, 50);
}

TEST(OptimizeConnectedTracks, EscapeStops)
{
    ImportList l;
    for (int i = 0; i < 1000; ++i) l.push_back(track({{float(i * 100), 0}, {float(i * 100 + 100), 0}}));
    EXPECT_FALSE(OptimizeConnectedTracks(l, [](size_t, size_t) { return false; }));
    EXPECT_EQ(l.size(), 1000u);
    EXPECT_TRUE(OptimizeConnectedTracks(l, [](size_t, size_t) { return true; }));
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].Points.size(), 1001u);
}

TEST(GerberImportJob, ReadsTheSlotsAndNamesFilesThatFail)
{
    QTemporaryDir dir;
    const QString bad = dir.filePath("bad.gbr"), none = dir.filePath("none.gbr");
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%FSLAX24Y24*%\nX12345678901234567890123Y0D02*\n");
    f.close();
    GerberImportJob job = kicadJob();
    job.gerber[SlotS2] = bad;
    job.gerber[SlotI1] = none;
    job.optimise = true;
    const GerberImportResult r = RunGerberImport(job);
    ASSERT_EQ(r.problems.size(), 2);
    EXPECT_TRUE(r.problems[0].startsWith(bad + "\r\r"));
    EXPECT_TRUE(r.problems[1].startsWith(none + "\r\r"));
    // Slot order C1, S1, C2, S2, ..., O; the bare pads of the drill file last.
    const std::vector<int> order{C1, S1, C2, S2, I1, I2, O};
    size_t rank = 0;
    bool bare = false;
    int vias = 0;
    for (const TObjekt &o : r.objects) {
        vias += o.ThroughPad;
        if (o.Kind == PAD && o.Layer == C2 && o.Clearance == 0) {
            bare = true;
            continue;
        }
        EXPECT_FALSE(bare) << "a Gerber object after the drill file's pads";
        const size_t at = size_t(std::find(order.begin(), order.end(), o.Layer) - order.begin());
        EXPECT_GE(at, rank) << "layer " << int(o.Layer) << " out of order";
        rank = at;
    }
    EXPECT_EQ(vias, 3);  // J1's two pads and the via
    // The three F_Cu segments from J1 to R1 joined into one track.
    int longTracks = 0;
    for (const TObjekt &o : r.objects) longTracks += o.Kind == TRACK && o.Layer == C1 && o.Points.size() == 3;
    EXPECT_EQ(longTracks, 1);

    // A broken drill file keeps the Gerber layers.
    job.drill = bad;
    const GerberImportResult d = RunGerberImport(job);
    EXPECT_GT(d.objects.size(), 20u);
    EXPECT_EQ(d.problems.size(), 3);
}

TEST(GerberImportJob, ImportIntoTheCurrentBoardIsOneUndoStep)
{
    Project p;
    EditingState s;
    AddBoard(p, s, "Board 1", 1600000, 1000000);
    TObjekt old;
    InitPad(old, {1000, -1000}, C1, 1, 5000, 0);
    p.active()->add(old);
    const GerberImportResult r = RunGerberImport(kicadJob());
    {
        Transaction t(p, s);
        ImportList objects = r.objects;
        ReplaceBoardContents(p, s, std::move(objects));
        EXPECT_TRUE(t.commit());
    }
    Board &b = *p.active();
    ASSERT_EQ(b.objects.size(), r.objects.size());
    double left = 1e9, top = -1e9;
    for (const auto &o : b.objects) {
        const DRect box = GetBounds(*o);
        left = std::min<double>(left, std::min(box.left, box.right));
        top = std::max<double>(top, std::max(box.top, box.bottom));
    }
    EXPECT_NEAR(left, 50000, 1);
    EXPECT_NEAR(top, -50000, 1);
    // The outline of 30 x 20 mm drawn with 0.1 mm, plus 5 mm on every side.
    EXPECT_EQ(s.board.Width, 300000 + 1000 + 100000);
    EXPECT_EQ(s.board.Height, 200000 + 1000 + 100000);
    EXPECT_EQ(s.board.OriginY, -s.board.Height);
    ASSERT_TRUE(Undo(p, s));
    ASSERT_EQ(p.active()->objects.size(), 1u);
    EXPECT_EQ(s.board.Width, 1600000);
}

TEST(GerberImportJob, ExportOfTheImportMatchesTheOriginalInGerbv)
{
    // Read F_Cu onto a board of 200 x 100 mm whose file origin puts KiCad's (100, -90) mm at
    // (100, 10) mm, write it with our writer and compare gerbv's pictures of both files.
    ImportList objects;
    ASSERT_TRUE(ImportGerberFile(fixture("blinky-F_Cu.gbr"), C1, objects).ok());
    Board b;
    b.record.Width = 2000000;
    b.record.Height = 1000000;
    b.record.OriginY = -1000000;
    for (TObjekt &o : objects) b.add(std::move(o));
    GerberOptions opt;
    opt.frame = false;
    QTemporaryDir dir;
    const QString ours = dir.filePath("ours.gbr");
    ASSERT_EQ(WriteGerberJob(JobK1, ours, b, opt, ExportFrame::forBoard(b.record, false)), QString());
    auto render = [&](const QString &file, double originYmm, const QString &png) {
        const test::GerbvResult g = test::runGerbv(
            {"-x", "png", "-B", "0", "-D", "254", "-O", QString("%1x%2").arg(100 / 25.4).arg(originYmm / 25.4), "-W",
             QString("%1x%2").arg(30 / 25.4).arg(20 / 25.4), "-b", "#000000", "-f", "#FFFFFF", "-o", png, file});
        return QImage(png);
    };
    const QImage a = render(fixture("blinky-F_Cu.gbr"), -90, dir.filePath("kicad.png"));
    const QImage c = render(ours, 10, dir.filePath("ours.png"));
    ASSERT_FALSE(a.isNull());
    ASSERT_EQ(a.size(), c.size());
    int lit = 0, differ = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const bool pa = qGray(a.pixel(x, y)) > 128, pc = qGray(c.pixel(x, y)) > 128;
            lit += pa;
            differ += pa != pc;
        }
    EXPECT_GT(lit, 3000);
    // Edges may move by a pixel; shapes may not go missing.
    EXPECT_LT(differ, lit / 20) << "lit " << lit << ", differing " << differ;
}

TEST(GerberImportJob, FolderNamesAndDrillFormats)
{
    QTemporaryDir dir;
    for (const char *name : {"b-F_Cu.gbr", "b-B_Cu.gbr", "b-F_SilkS.gbr", "b-B_SilkS.gbr", "b-In1_Cu.gbr", "b-In2_Cu.gbr",
                             "b-Edge_Cuts.gbr", "b-F_Mask.gbr", "b.drl", "c.drl", "x.gtl", "notes.txt"}) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const GerberImportJob job = AssignImportFolder(dir.path());
    const char *expected[kImportSlots] = {"b-F_Cu.gbr", "b-F_SilkS.gbr", "b-B_Cu.gbr", "b-B_SilkS.gbr",
                                          "b-In1_Cu.gbr", "b-In2_Cu.gbr", "b-Edge_Cuts.gbr"};
    for (int s = 0; s < kImportSlots; ++s) EXPECT_EQ(QFileInfo(job.gerber[size_t(s)]).fileName(), expected[s]) << s;
    EXPECT_EQ(QFileInfo(job.drill).fileName(), "b.drl");  // the first in name order
    QTemporaryDir other;
    for (const char *name : {"p.GTL", "p.gbl", "p.gto", "p.gbo", "p.g1", "p.g2", "p.gm1", "p.xln"}) {
        QFile f(other.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const GerberImportJob byExt = AssignImportFolder(other.path());
    EXPECT_TRUE(byExt.gerber[SlotC1].endsWith("p.GTL"));
    EXPECT_TRUE(byExt.gerber[SlotO].endsWith("p.gm1"));
    EXPECT_TRUE(byExt.drill.endsWith("p.xln"));
    // KiCad's separate drill files: the plated holes, whatever the name order; the unplated
    // ones when they are all there is.
    struct Case {
        std::vector<const char *> files;
        const char *drill;
    } cases[] = {{{"k-NPTH.drl", "k-PTH.drl"}, "k-PTH.drl"},
                 {{"k-NPTH.drl"}, "k-NPTH.drl"},
                 {{"k-NPTH.drl", "k-PTH.drl", "z.xln"}, "k-PTH.drl"}};
    for (const auto &[names, expected] : cases) {
        QTemporaryDir kicad;
        for (const char *name : names) {
            QFile f(kicad.filePath(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        EXPECT_EQ(QFileInfo(AssignImportFolder(kicad.path()).drill).fileName(), expected) << names.size();
    }

    EXPECT_EQ(SlotFromName(" c2"), SlotC2);
    EXPECT_EQ(SlotFromName("Drill"), int(kImportSlots));
    EXPECT_EQ(SlotFromName("K1"), -1);
    DrillFormat f;
    ASSERT_TRUE(ParseDrillFormat("inch,LZ,2.4", f));
    EXPECT_EQ(f.unit, DrillUnit::Inch);
    EXPECT_EQ(f.zeros, DrillZeros::Trailing);  // leading zeros kept: trailing ones left out
    EXPECT_EQ(f.intDigits, 2);
    EXPECT_EQ(f.decDigits, 4);
    ASSERT_TRUE(ParseDrillFormat("mm,tz,3.3", f));
    EXPECT_EQ(f.zeros, DrillZeros::Leading);
    EXPECT_EQ(f.intDigits, 3);
    ASSERT_TRUE(ParseDrillFormat("MM,decimal", f));
    EXPECT_EQ(f.zeros, DrillZeros::Decimal);
    for (const char *bad : {"mm", "cm,lz", "mm,xz", "mm,lz,3", "mm,lz,3.3.3", "mm,lz,a.b"})
        EXPECT_FALSE(ParseDrillFormat(bad, f)) << bad;
}
