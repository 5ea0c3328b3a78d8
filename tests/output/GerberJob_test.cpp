/*
 * Tests the Gerber job writers and the batch export on small boards built in code on a 40 by 20 mm
 * outline. Most tests take one job's text from GerberJobText, which writes no file, and check
 * exact lines, aperture definitions and their order. Others write files through WriteGerberJob,
 * RunGerberExport or RunBatchExport and check names, report lines and messages. Several pass the
 * files to gerbv through the test runner, requiring exit code 0 and an empty stderr, or render
 * them and probe pixels at millimetre positions with litAt. Board units are 10000 per millimetre
 * throughout, as at() converts them.
 */
#include "GerbvRunner.h"
#include "TestSupport.h"
#include "base/Language.h"
#include "model/LayoutFile.h"
#include "output/Excellon.h"
#include "output/GerberJob.h"
#include "output/Texts.h"
#include "view/DemoBoard.h"
#include "model/StrokeFont.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tracora;

namespace {

// Board size in units of 10000 per mm, the same scale that at() and the Gerber coordinates use.
constexpr int32_t kW = 400000, kH = 200000;  // 40 mm x 20 mm

// Takes millimetres measured up from the bottom edge and gives board coordinates whose y runs from
// -kH to 0. For example, at(5, 5) is (50000, -150000), which the plain frame writes as
// X50000Y50000.
FPoint at(double xMm, double yMm) { return {float(xMm * 10000), float(yMm * 10000 - kH)}; }

// OriginY = -kH puts the origin at the bottom-left corner, so tests that shift it start from a
// known place. The plain frame maps the y range -kH..0 to 0..kH in the file.
std::unique_ptr<Board> makeBoard(const QString &name = "Board 1")
{
    auto b = std::make_unique<Board>();
    b->name = name;
    b->record.Width = kW;
    b->record.Height = kH;
    b->record.OriginX = 0;
    b->record.OriginY = -kH;
    return b;
}

TObjekt &addPad(Board &b, double x, double y, double diaMm, double drillMm, int layer = C1)
{
    TObjekt o = NewObject();
    InitPad(o, at(x, y), layer, 1, float(diaMm * 5000), float(drillMm * 5000));
    return b.add(std::move(o));
}

// Unlike pads, SMD width and height are scaled by the full 10000, so 0.3 by 1.0 mm gives 3000 by
// 10000.
TObjekt &addSmd(Board &b, double x, double y, double wMm, double hMm, int layer = C1)
{
    TObjekt o = NewObject();
    InitSmdPad(o, at(x, y), layer, float(wMm * 10000), float(hMm * 10000));
    return b.add(std::move(o));
}

// Points are appended in the order given, each converted through at(); the width uses the full
// 10000-per-mm scale.
TObjekt &addTrack(Board &b, std::initializer_list<std::pair<double, double>> pts, double wMm, int layer)
{
    TObjekt o = NewObject();
    InitTrack(o, int32_t(wMm * 10000), layer);
    for (auto [x, y] : pts) AddPoint(o, at(x, y));
    return b.add(std::move(o));
}

// The origin is not applied, so file coordinates count from the board's bottom-left corner.
ExportFrame frameOf(const Board &b) { return ExportFrame::forBoard(b.record, false); }

// The writers end lines with CRLF. Empty entries, such as the one after the final CRLF, are
// removed so that indexOf and mid see only real lines.
QStringList linesOf(const QByteArray &t)
{
    QStringList l = QString::fromLatin1(t).split("\r\n");
    l.removeAll("");
    return l;
}

}  // namespace

TEST(GerberJob, AvailabilityFollowsTheLayersInUse)
{
    auto b = makeBoard();
    addPad(*b, 5, 5, 1.8, 0.8).SolderMask = 1;
    GerberAvailability a = ComputeAvailability(*b);
    // One entry per job: the masked C1 pad turns on job 0 and jobs 6 and 7, and every other job
    // stays off.
    const std::array<bool, 11> onlyC1{true, false, false, false, false, false, true, true, false, false, false};
    EXPECT_EQ(a.enabled, onlyC1);
    // The frame starts checked while no track lies on layer O; the outline track added below
    // clears it.
    EXPECT_TRUE(a.frameChecked);

    addPad(*b, 10, 5, 1.8, 0.8, C2).ThroughPad = 1;  // a via is on every copper layer
    addSmd(*b, 15, 5, 1, 2, C2);
    addTrack(*b, {{0, 0}, {40, 0}}, 0.2, O);
    a = ComputeAvailability(*b);
    EXPECT_TRUE(a.enabled[JobK1] && a.enabled[JobK2] && a.enabled[JobLS2] && a.enabled[JobSMD2]);
    EXPECT_FALSE(a.enabled[JobI1] || a.enabled[JobSMD1] || a.enabled[JobB1]);
    EXPECT_FALSE(a.frameChecked);
    // The inner jobs follow InnerLayers alone. Before this line, I1 stayed off even though a
    // through pad counts on every copper layer.
    b->record.InnerLayers = 1;
    a = ComputeAvailability(*b);
    EXPECT_TRUE(a.enabled[JobI1] && a.enabled[JobI2]);
}

// With a single board the stem is the layout's base name. With two boards and the flag set, the
// active board's name is appended in brackets.
TEST(GerberJob, StemTakesTheBoardPartWithTwoBoards)
{
    Project p;
    p.boards.push_back(makeBoard("Board 1"));
    p.activeIndex = 0;
    EXPECT_EQ(ExportStem("/x/name.trc6", p, true), "name");
    p.boards.push_back(makeBoard(" a<b>:c\"d/e\\f~g?h*i|j "));
    p.activeIndex = 1;
    EXPECT_EQ(ExportStem("/x/name.trc6", p, true), "name-[a_b__c_d_e_f_g_h_i_j]");
    EXPECT_EQ(ExportStem("/x/name.trc6", p, false), "name");
    p.boards[1]->name = "Board 2";
    EXPECT_EQ(ExportStem("/x/name.trc6", p, true), "name-[Board 2]");
}

TEST(GerberJob, GroundPlaneLayerIsBoardThenClearancesThenObjects)
{
    auto b = makeBoard();
    // PlaneOn is indexed by layer minus one.
    b->record.PlaneOn[C2 - 1] = 1;
    TObjekt &p = addPad(*b, 10, 10, 2, 1, C2);
    p.Clearance = 4000;
    TObjekt &t = addTrack(*b, {{20, 10}, {30, 10}}, 0.5, C2);
    t.Clearance = 0;  // joined to the plane: no gap
    GerberOptions opt;
    const QStringList l = linesOf(GerberJobText(JobK2, *b, opt, frameOf(*b)));
    const qsizetype lpd = l.indexOf("%LPD*%");
    // The plane comes first: dark polarity, a G36/G37 region tracing the board outline, then a
    // switch to clear polarity for the clearances.
    EXPECT_EQ(l.mid(lpd, 9), QStringList({"%LPD*%", "G36*", "X0Y200000D02*", "X400000Y200000D01*", "X400000Y0D01*",
                                          "X0Y0D01*", "X0Y200000D01*", "G37*", "%LPC*%"}));
    // The clearance is added to the radius: 2.0 mm plus twice 0.4 mm gives the 2.8 mm aperture
    // D10. The track with clearance 0 gets no clear flash, so dark polarity follows at once.
    EXPECT_EQ(l.mid(lpd + 9, 4), QStringList({"X100000Y100000D02*", "G54D10*", "D03*", "%LPD*%"}))
        << "the pad grown by 0.4 mm, the track not at all";
    EXPECT_TRUE(l.contains("%ADD10C,2.800*%") && l.contains("%ADD11C,2.000*%"));
    // The objects are drawn after the clearances, in dark polarity, so the pad appears again with
    // its own 2.0 mm aperture D11.
    EXPECT_EQ(l.mid(lpd + 13, 3), QStringList({"X100000Y100000D02*", "G54D11*", "D03*"}));
}

TEST(GerberJob, SolderAndSmdMasks)
{
    auto b = makeBoard();
    addPad(*b, 5, 5, 1.8, 0.8).SolderMask = 1;
    TObjekt &s = addSmd(*b, 10, 5, 0.3, 1.0);
    s.SolderMask = 0;  // the SMD mask takes every SMD pad
    TObjekt &t = addTrack(*b, {{15, 5}, {20, 5}}, 0.5, C1);
    t.SolderMask = 1;
    GerberOptions opt;
    // The offsets are in 0.01 mm per side. The 1.8 mm pad opens to 1.8 + 2 × 0.30 = 2.4 mm, and
    // the 0.5 mm track to 0.5 − 2 × 0.10 = 0.3 mm.
    opt.offsetPads = 30;
    opt.offsetOthers = -10;
    QStringList l = linesOf(GerberJobText(JobLS1, *b, opt, frameOf(*b)));
    EXPECT_TRUE(l.contains("%ADD10C,2.400*%") && l.contains("%ADD11C,0.300*%")) << l.join(" ").toStdString();
    EXPECT_FALSE(l.join(" ").contains("R,")) << "the SMD pad has no mask flag";

    // With the mask inverted and pads left out, the job switches to clear polarity exactly once,
    // and the 2.4 mm pad opening disappears.
    opt.maskInverted = true;
    opt.maskPads = false;
    l = linesOf(GerberJobText(JobLS1, *b, opt, frameOf(*b)));
    EXPECT_EQ(l.count("%LPC*%"), 1);
    EXPECT_FALSE(l.contains("%ADD10C,2.400*%"));

    opt.smdOffset = -20;  // -0.2 mm on 0.3 mm: limited to an opening of 0.05 mm
    l = linesOf(GerberJobText(JobSMD1, *b, opt, frameOf(*b)));
    // The expected aperture shows how the limit works. The shrink is cut to 0.25 mm so that the
    // 0.3 mm width keeps 0.05 mm, and the same 0.25 mm comes off the 1.0 mm height, giving 0.75.
    EXPECT_TRUE(l.contains("%ADD10R,0.050X0.750*%")) << l.join(" ").toStdString();
}

TEST(GerberJob, HolePunchAndOutlineFrame)
{
    auto b = makeBoard();
    addPad(*b, 5, 5, 1.8, 0.8);
    addPad(*b, 10, 5, 1.8, 0);  // no drill: nothing to punch
    GerberOptions opt;
    opt.punch = true;
    QStringList l = linesOf(GerberJobText(JobK1, *b, opt, frameOf(*b)));
    const qsizetype hp = l.indexOf("%LNAUGENFREISTANZEN*%");
    ASSERT_GE(hp, 0);
    // The punch section is a named layer in clear polarity that flashes each drilled pad with a
    // drill-sized aperture and then ends the file. The pad without a drill gets no flash.
    EXPECT_EQ(l.mid(hp, 6), QStringList({"%LNAUGENFREISTANZEN*%", "%LPC*%", "X50000Y50000D02*", "G54D11*", "D03*", "M02*"}));
    EXPECT_TRUE(l.contains("%ADD11C,0.800*%"));
    opt.centrePunch = true;
    // A centre punch replaces the drill-sized aperture with a 0.3 mm one.
    EXPECT_TRUE(linesOf(GerberJobText(JobK1, *b, opt, frameOf(*b))).contains("%ADD11C,0.300*%"));

    opt.mirror = true;
    l = linesOf(GerberJobText(JobU, *b, opt, frameOf(*b)));
    // Mirrored, the outline drawn with the 0.002 mm pen starts at X400000 instead of X0, because x
    // is reflected across the board width.
    EXPECT_EQ(l.mid(l.indexOf("%LPD*%") + 1),
              QStringList({"G54D10*", "X400000Y200000D02*", "X0Y200000D01*", "X0Y0D01*", "X400000Y0D01*",
                           "X400000Y200000D01*", "M02*"}));
    EXPECT_TRUE(l.contains("%ADD10C,0.002*%"));
}

TEST(GerberJob, OriginShiftAppliesToEveryCoordinateAndLeavesTheBoard)
{
    auto b = makeBoard();
    addPad(*b, 5, 5, 1.8, 0.8);
    // The origin sits 1 mm in from the left edge and 2 mm up from the bottom edge.
    b->record.OriginX = 10000;
    b->record.OriginY = -kH + 20000;
    GerberOptions opt;
    const ExportFrame f = ExportFrame::forBoard(b->record, true);
    QStringList l = linesOf(GerberJobText(JobK1, *b, opt, f));
    // The pad at (5, 5) mm minus the origin (1, 2) mm gives (4, 3) mm, that is X40000Y30000.
    EXPECT_TRUE(l.contains("X40000Y30000D02*")) << l.join(" ").toStdString();
    l = linesOf(GerberJobText(JobU, *b, opt, f));
    // The outline corners move the same way, so they go below zero: (0, 20) mm becomes (−1, 18),
    // and (40, 0) becomes (39, −2).
    EXPECT_TRUE(l.contains("X-10000Y180000D02*") && l.contains("X390000Y-20000D01*")) << l.join(" ").toStdString();
    opt.mirror = true;  // mirror about 0 when the origin is used
    EXPECT_TRUE(linesOf(GerberJobText(JobK1, *b, opt, f)).contains("X-40000Y30000D02*"));
    // Exporting leaves the object's own coordinates unchanged.
    EXPECT_FLOAT_EQ(b->objects[0]->X, 50000.0f);
}

TEST(GerberJob, RunSkipsFilesTheUserKeepsAndCountsTheRest)
{
    QTemporaryDir dir;
    auto b = makeBoard();
    addPad(*b, 5, 5, 1.8, 0.8);
    GerberOptions opt;
    opt.checked[JobK1] = opt.checked[JobU] = true;
    QFile existing(dir.filePath("s_outline.gbr"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("keep");
    existing.close();
    QStringList asked;
    // The callback is asked only about the file that already exists. Its false answer keeps the
    // "keep" content, so only the copper file is written and listed with the "-> " prefix.
    const GerberRunResult r = RunGerberExport(*b, opt, dir.path(), "s", frameOf(*b), [&](const QString &p) {
        asked << p;
        return false;
    });
    EXPECT_EQ(r.written, 1);
    EXPECT_EQ(asked, QStringList({dir.filePath("s_outline.gbr")}));
    EXPECT_EQ(test::readFile(dir.filePath("s_outline.gbr")), "keep");
    EXPECT_EQ(r.report, QStringList({"-> " + dir.path() + "/s_copper_top.gbr"}));
}

TEST(GerberJob, BatchExportWritesEveryAvailableLayerThatGerbvReads)
{
    QTemporaryDir dir;
    const QString layout = dir.filePath("board.trc6");
    // An empty file is enough here: the project is passed directly, and the path only has to exist
    // and give the stem "board".
    QFile lf(layout);
    ASSERT_TRUE(lf.open(QIODevice::WriteOnly));
    lf.close();
    const QString out = dir.filePath("out");
    QDir().mkpath(out);

    Project p;
    p.boards.push_back(makeBoard());
    p.activeIndex = 0;
    Board &b = *p.boards[0];
    b.record.PlaneOn[C1 - 1] = 1;
    TObjekt &pad = addPad(b, 10, 10, 2.0, 0.8);
    pad.SolderMask = 1;
    pad.Clearance = 5000;
    addTrack(b, {{10, 10}, {30, 10}}, 0.6, C1).Clearance = 5000;
    addSmd(b, 30, 15, 1, 2).Clearance = 5000;
    IniFile ini;
    // This setting replaces the outline job's file suffix, which gives board_frame.gbr below.
    ini.writeString("Gerber", "U", "_frame.gbr");

    QStringList messages;
    EXPECT_EQ(RunBatchExport(p, layout, out, ini, messages), 0) << messages.join("\n").toStdString();
    QStringList files = QDir(out).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(files, QStringList({"board.xln", "board_copper_top.gbr", "board_frame.gbr", "board_smdmask_top.gbr",
                                  "board_soldermask_top.gbr"}));
    for (const QString &f : files) {
        const test::GerbvResult r = test::runGerbv({"-x", "png", "-D", "50", "-B", "0", "-O", "-2x-1", "-W", "4x2", "-o", dir.filePath("re.png"), out + "/" + f});
        EXPECT_TRUE(r.stderrText.isEmpty()) << f.toStdString() << ": " << r.stderrText.toStdString();
    }

    QString err;
    QImage img = test::renderWithGerbv({out + "/board_copper_top.gbr"}, dir.filePath("c.png"), 40, 20, &err);
    EXPECT_TRUE(err.isEmpty()) << err.toStdString();
    ASSERT_FALSE(img.isNull());
    EXPECT_TRUE(test::litAt(img, 10, 10)) << "pad";
    EXPECT_TRUE(test::litAt(img, 20, 10)) << "track";
    // The 0.6 mm track at y = 10 has its edge at 10.3 mm, and its 0.5 mm clearance reaches 10.8
    // mm, so 10.6 falls inside the gap.
    EXPECT_FALSE(test::litAt(img, 20, 10.6)) << "clearance beside the track";
    // The pad's radius is 1.0 mm and its clearance is 0.5 mm, so the ring spans 9.0 to 8.5 mm
    // below the centre: 8.7 is in the ring and 8.2 is plane.
    EXPECT_FALSE(test::litAt(img, 10, 8.7)) << "clearance ring below the pad";
    EXPECT_TRUE(test::litAt(img, 10, 8.2)) << "plane beyond the ring";
    EXPECT_TRUE(test::litAt(img, 5, 5)) << "plane";

    img = test::renderWithGerbv({out + "/board_soldermask_top.gbr"}, dir.filePath("m.png"), 40, 20, &err);
    ASSERT_FALSE(img.isNull());
    EXPECT_TRUE(test::litAt(img, 11.1, 10)) << "mask opening 0.3 mm beyond the pad";
    // The point (11.5, 10.5) lies about 1.58 mm from the pad centre, outside the 1.3 mm opening.
    EXPECT_FALSE(test::litAt(img, 11.5, 10.5));

    messages.clear();
    // Both checks report, so the export does not stop at the first invalid path, and it returns 2.
    EXPECT_EQ(RunBatchExport(p, dir.filePath("missing.trc6"), dir.filePath("nowhere"), ini, messages), 2);
    EXPECT_EQ(messages, QStringList({"Invalid Filename: " + dir.filePath("missing.trc6"),
                                     "Invalid Exportpath: " + dir.filePath("nowhere")}));
}

TEST(GerberJob, GerbvLoadsEveryJobWithEveryOption)
{
    QTemporaryDir dir;
    auto b = makeBoard();
    b->record.InnerLayers = 1;
    // Planes are on the entries for layer indexes 0, 2 and 4, alongside one inner layer pair.
    b->record.PlaneOn = {1, 0, 1, 0, 1, 0, 0};
    for (int form = 1; form <= 9; ++form) {
        // Pads with forms 1 to 9 sit 3 mm apart starting at x = 5 mm. Odd forms go on C1, every
        // third pad is a through pad, and all are masked and thermal.
        TObjekt &p = addPad(*b, 2 + 3 * form, 4, 1.6, 0.7, form % 2 ? C1 : C2);
        SetPadForm(p, form, 0);
        p.SolderMask = 1;
        p.ThroughPad = form % 3 == 0;
        p.OptB = 1;
    }
    addSmd(*b, 5, 10, 1, 2).OptB = 1;
    addSmd(*b, 9, 10, 1, 2, C2).SolderMask = 1;
    addTrack(*b, {{12, 10}, {20, 10}, {20, 14}}, 0.5, C1).Form = 3;
    addTrack(*b, {{2, 18}, {38, 18}}, 0.3, S1);
    addTrack(*b, {{0, 0}, {40, 0}}, 0.1, O);
    TObjekt z = NewObject();
    InitZone(z, 2000, I1);
    for (auto [x, y] : {std::pair{25.0, 12.0}, {30.0, 12.0}, {30.0, 16.0}}) AddPoint(z, at(x, y));
    b->add(z);
    TObjekt r = NewObject();
    InitCircle(r, at(35, 12), C1, 20000, 15000);
    r.ParamB = 45000;
    r.ParamA = 300000;
    b->add(r);
    r.OptA = 1;
    r.Layer = C2;
    b->add(r);

    for (int variant = 0; variant < 4; ++variant) {
        GerberOptions opt;
        opt.checked.fill(true);
        opt.mirror = variant & 1;
        // Bit 0 selects mirroring and a negative pad offset. Bit 1 selects punching, inverted
        // masks and the origin frame. Variant 3 also uses the centre punch.
        opt.punch = opt.maskInverted = opt.smdInverted = variant & 2;
        opt.centrePunch = variant == 3;
        opt.offsetPads = variant & 1 ? -50 : 30;
        opt.smdOffset = -20;
        const ExportFrame f = ExportFrame::forBoard(b->record, variant >= 2);
        // Each variant uses its own stem, so no file exists beforehand and all checked jobs are
        // written.
        const GerberRunResult res = RunGerberExport(*b, opt, dir.path(), QString("v%1").arg(variant), f);
        EXPECT_EQ(res.written, kGerberJobCount);
        for (const QString &line : res.report) {
            // Each report line is "-> " followed by the path, so mid(3) leaves the path.
            const QString file = line.mid(3);
            // Rendering makes gerbv parse everything (its RS-274X re-export aborts on any
            // empty layer, so it cannot serve as the reader here).
            const test::GerbvResult g = test::runGerbv({"-x", "png", "-D", "50", "-B", "0", "-O", "-2x-1", "-W", "4x2", "-o", dir.filePath("re.png"), file});
            EXPECT_EQ(g.exitCode, 0) << file.toStdString();
            EXPECT_TRUE(g.stderrText.isEmpty()) << file.toStdString() << ": " << g.stderrText.toStdString();
        }
    }
}

TEST(GerberJob, ThermalSpokesBridgeTheClearanceRing)
{
    QTemporaryDir dir;
    auto b = makeBoard();
    b->record.PlaneOn[C1 - 1] = 1;
    TObjekt &p = addPad(*b, 10, 10, 2.0, 0.8);
    p.Clearance = 6000;
    p.OptB = 1;  // thermal: spokes 1, 3, 5, 7 (up, right, down, left)
    TObjekt &s = addSmd(*b, 25, 10, 2, 2);
    s.Clearance = 6000;
    s.OptB = 1;
    // The value 0x05 sets bits 0 and 2.
    s.ParamB = 0x05;  // spokes 1 and 3 only
    GerberOptions opt;
    const QStringList l = linesOf(GerberJobText(JobK1, *b, opt, frameOf(*b)));
    // The last dark-polarity switch starts the object section after the clearances, and each spoke
    // is a G36 region there.
    const qsizetype dark = l.lastIndexOf("%LPD*%");
    EXPECT_EQ(l.mid(dark).count("G36*"), 6) << "four pad spokes and two SMD spokes";
    // The pad's radius of 1.0 mm divided by 1.5 gives the 0.667 mm pen.
    EXPECT_TRUE(l.contains("%ADD12C,0.667*%")) << "the pad's spoke pen: radius / 1.5" << l.join(" ").toStdString();

    const QString path = dir.filePath("c1.gbr");
    ASSERT_EQ(WriteGerberJob(JobK1, path, *b, opt, frameOf(*b)), QString());
    QString err;
    const QImage img = test::renderWithGerbv({path}, dir.filePath("c1.png"), 40, 20, &err);
    EXPECT_TRUE(err.isEmpty()) << err.toStdString();
    ASSERT_FALSE(img.isNull());
    // The ring reaches from 1.0 to 1.6 mm around the pad centre.
    EXPECT_TRUE(test::litAt(img, 10, 10)) << "pad";
    // Points 1.3 mm from the centre lie midway in the ring, so they are lit only where a spoke
    // crosses it. The diagonal point lies about 1.34 mm out and stays dark.
    EXPECT_TRUE(test::litAt(img, 10, 11.3)) << "spoke up";
    EXPECT_TRUE(test::litAt(img, 11.3, 10)) << "spoke right";
    EXPECT_TRUE(test::litAt(img, 10, 8.7)) << "spoke down";
    EXPECT_TRUE(test::litAt(img, 8.7, 10)) << "spoke left";
    EXPECT_FALSE(test::litAt(img, 10.95, 10.95)) << "ring on the diagonal";
    EXPECT_TRUE(test::litAt(img, 12, 12)) << "plane";
    // The 2 by 2 mm SMD pad has a half-size of 1.0 mm, so the ring again spans 1.0 to 1.6 mm from
    // its centre.
    EXPECT_TRUE(test::litAt(img, 25, 11.3)) << "SMD spoke up";
    EXPECT_TRUE(test::litAt(img, 26.3, 10)) << "SMD spoke right";
    EXPECT_FALSE(test::litAt(img, 25, 8.7)) << "no SMD spoke down";
    EXPECT_FALSE(test::litAt(img, 23.7, 10)) << "no SMD spoke left";
}

TEST(GerberJob, TextsAreWrittenAsTheirStrokes)
{
    QTemporaryDir dir;
    auto b = makeBoard();
    TObjekt t = NewObject();
    InitText(t, at(5, 5), "T", S1, 50000, 2, 1, false, false, 0);  // not rendered yet
    b->add(t);
    TObjekt hidden = t;
    hidden.Form = 1;  // a component ID text switched invisible
    hidden.OptA = 0;
    // The hidden copy sits 20 mm to the right, in the image's right half.
    hidden.X += 200000;
    b->add(hidden);
    GerberOptions opt;
    const QString path = dir.filePath("s1.gbr");
    ASSERT_EQ(WriteGerberJob(JobB1, path, *b, opt, frameOf(*b)), QString());
    const QString text = QString::fromLatin1(test::readFile(path));
    // The text has no strokes of its own, so draw commands in the file show that the writer
    // generated them.
    EXPECT_GE(text.count("D01*"), 2) << text.toStdString();
    QString err;
    const QImage img = test::renderWithGerbv({path}, dir.filePath("s1.png"), 40, 20, &err);
    EXPECT_TRUE(err.isEmpty()) << err.toStdString();
    int left = 0, right = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) > 80) ++(x < 200 ? left : right);
    EXPECT_GT(left, 100) << "the visible text";
    EXPECT_EQ(right, 0) << "the hidden ID text";
}

TEST(GerberJob, BatchExportReadsTheLayoutFile)
{
    QTemporaryDir dir;
    Project p;
    p.boards.push_back(makeBoard());
    p.activeIndex = 0;
    addPad(*p.boards[0], 10, 10, 1.8, 0.8).SolderMask = 1;
    TObjekt t = NewObject();
    InitText(t, at(20, 10), "AB", C1, 20000, 1, 1, false, false, 0);
    GenerateStrokes(t, false);
    p.boards[0]->add(t);
    const QString layout = dir.filePath("board.trc6");
    ASSERT_TRUE(WriteLayout(p, LayoutForm::Project, layout));
    IniFile ini;
    // Metric 3.3 drill format: the pad at 10 mm is written as 010.000, without the point, so
    // X010000Y010000.
    ini.writeBool("Excellon", "Zoll", false);
    ini.writeBool("Excellon", "MM33", true);
    QStringList messages;
    EXPECT_EQ(RunBatchExport(layout, dir.path(), ini, messages), 0) << messages.join("\n").toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList({"*.gbr", "*.xln"}, QDir::Files, QDir::Name),
              QStringList({"board.xln", "board_copper_top.gbr", "board_outline.gbr", "board_soldermask_top.gbr"}));
    EXPECT_TRUE(test::readFile(dir.filePath("board.xln")).contains("X010000Y010000")) << "options from the settings";
    const QByteArray c1 = test::readFile(dir.filePath("board_copper_top.gbr"));
    EXPECT_GT(c1.count("D01*"), 4) << "the text's strokes";

    QFile junk(dir.filePath("junk.trc6"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a layout");
    junk.close();
    messages.clear();
    // A file that cannot be read as a layout gives result 2 with a single message.
    EXPECT_EQ(RunBatchExport(dir.filePath("junk.trc6"), dir.path(), ini, messages), 2);
    EXPECT_EQ(messages.size(), 1);
}

TEST(GerberJob, DemoBoardExportsCleanlyForGerbv)
{
    QTemporaryDir dir;
    if (qEnvironmentVariableIsSet("TRACORA_KEEP_OUTPUT")) {  // to look at the files by hand
        dir.setAutoRemove(false);
        std::printf("output kept in %s\n", qPrintable(dir.path()));
    }
    const QString layout = dir.filePath("demo.trc6");
    QFile lf(layout);
    ASSERT_TRUE(lf.open(QIODevice::WriteOnly));
    lf.close();
    Project p;
    p.boards.push_back(std::make_unique<Board>(MakeDemoBoard()));
    p.activeIndex = 0;
    IniFile ini;
    QStringList messages;
    ASSERT_EQ(RunBatchExport(p, layout, dir.path(), ini, messages), 0) << messages.join("\n").toStdString();
    const QStringList files = QDir(dir.path()).entryList({"*.gbr", "*.xln"}, QDir::Files, QDir::Name);
    // The demo board holds every kind of object, so at least seven layers and drill files come
    // out.
    EXPECT_GE(files.size(), 7);
    for (const QString &f : files) {
        const test::GerbvResult g = test::runGerbv(
            {"-x", "png", "-D", "50", "-B", "0", "-O", "0x0", "-W", "5x4", "-o", dir.filePath("re.png"), dir.filePath(f)});
        EXPECT_EQ(g.exitCode, 0) << f.toStdString();
        EXPECT_TRUE(g.stderrText.isEmpty()) << f.toStdString() << ": " << g.stderrText.toStdString();
    }
}

TEST(GerberJob, WritersRefuseWhatTheirNumberFormatCannotHold)
{
    // A track 2 m off the board reads fine but fits neither 3.4 mm nor any drill format: no
    // file may be written with wrapped or cut numbers, and the batch export must fail.
    LanguageIndex = 1;
    QTemporaryDir dir;
    const QString layout = dir.filePath("far.trc6");
    QFile::copy(QStringLiteral(TRACORA_REGRESSIONS "/export/v6-track-beyond-format.trc6"), layout);
    IniFile ini;
    QStringList messages;
    EXPECT_EQ(RunBatchExport(layout, dir.path(), ini, messages), 2);
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.join("\n").contains(kGerberOutOfFormat.str())) << messages.join("\n").toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("far_copper_top.gbr")));

    // The limits themselves: 999.9999 mm fits, one unit more does not, mirrored or not.
    Board b;
    b.record.Width = 1000000;
    b.record.Height = 500000;
    for (const auto &[x, mirror, fits] : {std::tuple{9999999.0, false, true}, {10000000.0, false, false},
                                          {-9999999.0, false, true}, {-9000001.0, true, false}}) {
        TGerberFile g(dir.filePath("g.gbr"), ExportFrame::forBoard(b.record, false), mirror);
        g.BeginFile("X");
        g.MoveTo(g.toFile(x, -500000));
        EXPECT_EQ(g.fitsFormat(), fits) << x << " mirror " << mirror;
        // Finish returns an empty string on success, and no file is left when a number does not
        // fit.
        EXPECT_EQ(g.Finish().isEmpty(), fits);
        EXPECT_EQ(QFileInfo::exists(dir.filePath("g.gbr")), fits);
        QFile::remove(dir.filePath("g.gbr"));
    }
    TObjekt hole = NewObject();
    // The hole starts at 999.9 mm.
    InitPad(hole, {9999000, -500000}, C1, 1, 6000, 4000);
    b.add(hole);
    struct DrillCase {
        float x;
        int format;
        bool fits;
    } drills[] = {
        {9999000, ExcellonOptions::MM32, true},    {9999000, ExcellonOptions::Inch24, true},
        {10000000, ExcellonOptions::MM32, false},  {10000000, ExcellonOptions::MM33, false},
        {10000000, ExcellonOptions::Inch24, true},  // 1000 mm is 39.37 inch
        {25400000, ExcellonOptions::Inch24, false},
    };
    for (const DrillCase &c : drills) {
        b.objects[0]->X = c.x;
        ExcellonOptions opt;
        opt.format = c.format;
        // The file is removed first so that the existence check reflects only this call.
        QFile::remove(dir.filePath("d.xln"));
        const QString err = WriteExcellon(dir.filePath("d.xln"), b, opt, ExportFrame::forBoard(b.record, false));
        EXPECT_EQ(err.isEmpty(), c.fits) << c.x << " format " << c.format;
        EXPECT_EQ(QFileInfo::exists(dir.filePath("d.xln")), c.fits);
        if (!c.fits) {
            EXPECT_TRUE(err.startsWith(kExcellonOutOfFormat.str()));
        }
    }
}
