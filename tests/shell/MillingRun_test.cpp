/*
 * Tests the milling side of the program: reading and writing the Fraesen section of an ini file,
 * deciding which milling jobs a board offers, planning the HPGL jobs with their pens and
 * mirroring, and running the whole computation with progress, cancel and output file names. Boards
 * are built in memory from pads and tracks, so each test can trace board units (10000 per mm, as
 * the 0.8 and 1.0 mm drills show) into plotter coordinates and paths. LanguageIndex is global, so
 * the one case that needs English job names sets it and resets it to 0.
 */
#include "automation/MillingSettings.h"
#include "base/Language.h"
#include "shell/MillingRun.h"

#include <gtest/gtest.h>

using namespace tracora;

namespace {

// Pad at (x, y) whose last argument is the drill radius, so 4000 and 5000 give the 0.8 and 1.0 mm
// drills that the job lines name.
TObjekt pad(float x, float y, float drillRadius, int layer = C1)
{
    TObjekt o = NewObject();
    InitPad(o, {x, y}, layer, 1, 9000, drillRadius);
    return o;
}

// Track of width 3000 through `pts`; the points are assigned after InitTrack, which takes none.
TObjekt track(std::vector<FPoint> pts, int layer)
{
    TObjekt o = NewObject();
    InitTrack(o, 3000, layer);
    o.Points = std::move(pts);
    return o;
}

// Pads with 0.8 and 1.0 mm drills on C1, a track on C2 and an outline on O.
Board smallBoard()
{
    Board b;
    b.add(pad(200000, -500000, 5000));
    b.add(pad(300000, -500000, 4000));
    b.add(track({{200000, -600000}, {300000, -600000}}, C2));
    b.add(track({{100000, -900000}, {900000, -900000}, {900000, -100000}}, O));
    return b;
}

// Reduces a job list to its pens, so a whole plan compares in one expectation.
std::vector<int> pens(const std::vector<HpglJob> &jobs)
{
    std::vector<int> p;
    for (const HpglJob &j : jobs) p.push_back(j.pen);
    return p;
}

}  // namespace

TEST(MillingSettings, FraesenSectionDefaultsRoundTripAndRanges)
{
    IniFile ini;
    // An empty ini yields the defaults, so the read side supplies them whenever keys are absent.
    MillingSettings d = ReadMillingSettings(ini);
    EXPECT_EQ(d.cutterWidth, 0);
    EXPECT_EQ(d.drillMode, 1);
    EXPECT_EQ(d.scale, 1);
    EXPECT_FALSE(d.minimumFeed || d.jobList || d.separateFiles);
    EXPECT_EQ(d.referenceHoles, 0u);

    MillingSettings s;
    s.cutterWidth = 2500;
    s.holeCutterWidth = 8000;
    s.drillMode = 2;
    s.minimumFeed = true;
    s.scale = 0;
    s.jobList = true;
    s.separateFiles = true;
    // Bit n of the mask stands for position n+1: 0x81 sets bits 0 and 7, which the next two checks
    // see as Passbohrung8 = 1 and Passbohrung2 = 0.
    s.referenceHoles = 0x81;  // positions 1 and 8
    s.referenceDistance = 55000;
    WriteMillingSettings(ini, s);
    EXPECT_EQ(ini.readInteger("Fraesen", "Passbohrung8", -1), 1);
    EXPECT_EQ(ini.readInteger("Fraesen", "Passbohrung2", -1), 0);
    const MillingSettings r = ReadMillingSettings(ini);
    EXPECT_EQ(r.cutterWidth, 2500);
    EXPECT_EQ(r.holeCutterWidth, 8000);
    EXPECT_EQ(r.drillMode, 2);
    EXPECT_TRUE(r.minimumFeed && r.jobList && r.separateFiles);
    EXPECT_EQ(r.scale, 0);
    EXPECT_EQ(r.referenceHoles, 0x81u);
    EXPECT_EQ(r.referenceDistance, 55000);

    // A hand-edited file cannot push values past the dialog's fields.
    ini.writeInteger("Fraesen", "Breite", 900000);
    // Out-of-range values are clamped on read, not rejected: 900000 falls to 50000, 7 to 2 and -5
    // to 0.
    ini.writeInteger("Fraesen", "BohrenArt", 7);
    ini.writeInteger("Fraesen", "PassbohrungenAbstand", -5);
    const MillingSettings c = ReadMillingSettings(ini);
    EXPECT_EQ(c.cutterWidth, 50000);
    EXPECT_EQ(c.drillMode, 2);
    EXPECT_EQ(c.referenceDistance, 0);
}

TEST(MillingSettings, AvailabilityFollowsTheBoard)
{
    Board b = smallBoard();
    MillingSettings s;
    // With default settings every part of the small board is offered, but nothing that needs a
    // selection or a text, since it has none.
    MillingAvailability a = ComputeMillingAvailability(b, s);
    EXPECT_TRUE(a.layer[0] && a.layer[1]);
    EXPECT_TRUE(a.holes && a.outline);
    EXPECT_FALSE(a.selection || a.normalTexts || a.selectedTexts || a.everyFile);
    EXPECT_TRUE(a.centrePunch[0] && a.centrePunch[1]);

    // Only selected elements: the C2 track is not selected, so C2 has nothing to mill.
    b.objects[0]->Selected = 1;
    s.onlySelected = true;
    a = ComputeMillingAvailability(b, s);
    EXPECT_TRUE(a.selection);
    EXPECT_TRUE(a.layer[0]);
    EXPECT_FALSE(a.layer[1]);
    EXPECT_FALSE(a.centrePunch[1]);

    // A text on C1 offers the text options; a C1 box left unchecked withdraws them.
    TObjekt t = NewObject();
    InitText(t, {400000, -400000}, QStringLiteral("AB"), C1, 20000, 0, 0, false, false, 0);
    b.add(t);
    s.onlySelected = false;
    EXPECT_TRUE(ComputeMillingAvailability(b, s).normalTexts);
    s.layers[0] = false;
    EXPECT_FALSE(ComputeMillingAvailability(b, s).normalTexts);
    // Unchecking C1 also withdraws the C1 centre punch.
    EXPECT_FALSE(ComputeMillingAvailability(b, s).centrePunch[0]);

    s.separateFiles = true;
    // Separate files alone do not offer everyFile; once reference holes are set (mask 4) they do.
    EXPECT_FALSE(ComputeMillingAvailability(b, s).everyFile);
    s.referenceHoles = 4;
    EXPECT_TRUE(ComputeMillingAvailability(b, s).everyFile);

    Board empty;
    const MillingAvailability none = ComputeMillingAvailability(empty, MillingSettings{});
    EXPECT_FALSE(none.layer[0] || none.layer[1] || none.holes || none.outline);
    // An empty board plans no jobs at all.
    EXPECT_TRUE(PlanMillingJobs(empty, MillingSettings{}).empty());
}

TEST(MillingRun, JobsComeInTableOrderOrInTheUsersOrder)
{
    const Board b = smallBoard();
    MillingSettings s;
    s.drillMode = 2;
    s.drillSide = 2;
    s.referenceHoles = 1;
    s.centrePunch = {true, true};  // at most one side punches: the top
    // With drillMode 2 and drilling from C2 the plan is pen 1 reference holes, 2 C1, 3 C2, 5
    // outline, then 6 and 7 with one pen per drill size; pen 4 is not used.
    std::vector<HpglJob> jobs = PlanMillingJobs(b, s);
    EXPECT_EQ(pens(jobs), (std::vector<int>{1, 2, 3, 5, 6, 7}));
    // Both pads' punch marks go with the top job and none with the bottom one.
    EXPECT_EQ(jobs[1].holes.size(), 2u);
    EXPECT_TRUE(jobs[2].holes.empty());
    EXPECT_EQ(jobs[2].mirror, HpglMirror::Horizontal);  // C2's default
    EXPECT_EQ(jobs[4].mirror, HpglMirror::Horizontal);  // drilled from C2
    EXPECT_EQ(jobs[3].mirror, HpglMirror::None);        // outline from C1

    // Job names are compared in English; the global index is reset to 0 afterwards.
    LanguageIndex = 1;
    const auto lines = MillingJobLines(jobs, false);
    // Reference holes show their count in brackets and have no side.
    EXPECT_EQ(lines[0].job, QStringLiteral("Reference holes (1)"));
    EXPECT_EQ(lines[0].side, QStringLiteral("-"));
    EXPECT_EQ(lines[2].side, QStringLiteral("Bottom"));
    EXPECT_EQ(lines[4].job, QStringLiteral("Drillings 0.800 mm (1)"));
    EXPECT_EQ(lines[5].job, QStringLiteral("Drillings 1.000 mm (1)"));
    LanguageIndex = 0;

    s.order = {7, 3};
    // Pens named in `order` come first in that order and the rest follow in table order: {7, 3}
    // gives 7, 3, 1, 2, 5, 6.
    EXPECT_EQ(pens(PlanMillingJobs(b, s)), (std::vector<int>{7, 3, 1, 2, 5, 6}));
    s.drillMode = 0;
    s.outlineSide = 0;
    s.layers[1] = false;
    // Without drills and with C2 off only pens 1 and 2 remain, the outline from side 0 takes pen
    // 4, and 7 and 3 from the order, no longer planned, are skipped.
    EXPECT_EQ(pens(PlanMillingJobs(b, s)), (std::vector<int>{1, 2, 4}));
}

// With "CAM_Nullpunkt" the user origin is plotter (0, 0), else the lower left board corner.
TEST(MillingRun, ZeroPointMovesThePlotNotTheBoard)
{
    Board b;
    b.record.OriginX = 100000;
    b.record.OriginY = -800000;
    b.add(pad(200000, -750000, 4000));  // 10 mm right of and 5 mm above the origin
    MillingSettings s;
    s.layers = {false, false};
    // Only the pad's drill is left to plot, in one file; the third argument makes the user origin
    // plotter zero.
    MillingRun run = ComputeMilling(b, s, true, false);
    ASSERT_EQ(run.files.size(), 1u);
    // 10 mm and 5 mm from the origin become 400 and 200 at the HPGL unit of 40 per mm; SP4 selects
    // pen 4 and one PD/PU pair drills the hole.
    EXPECT_TRUE(run.files[0].text.contains("SP4;\r\nPA400,200;\r\nPD;\r\nPU;\r\n")) << run.files[0].text.constData();
    run = ComputeMilling(b, s, false, false);
    // Measured from the lower left corner instead, x = 200000 is 20 mm, so 800.
    EXPECT_TRUE(run.files[0].text.contains("PA800,1000;")) << run.files[0].text.constData();
    // The shift is applied to the output only; the board object keeps its position.
    EXPECT_EQ(b.objects[0]->X, 200000);

    s.scale = 0;
    // Scale 0 changes the coordinates slightly: 400, 200 become 394, 197.
    EXPECT_TRUE(ComputeMilling(b, s, true, false).files[0].text.contains("PA394,197;"));
}

TEST(MillingRun, ProgressRunsTheStepsInOrderAndCancelStops)
{
    const Board b = smallBoard();
    MillingSettings s;
    s.cutterWidth = 2000;
    s.passes = 2;
    s.separateFiles = true;
    s.jobList = true;
    std::vector<std::pair<int, int>> steps;  // (pass, step) at each change
    double last = -1;
    bool monotone = true;
    const MillingRun run = ComputeMilling(b, s, true, false, [&](MillingStep step, int pass, int passes, double done) {
        EXPECT_EQ(passes, 2);
        // A (pass, step) pair is recorded only when it changes, so repeated progress calls within
        // one step count once.
        if (steps.empty() || steps.back() != std::make_pair(pass, int(step))) steps.emplace_back(pass, int(step));
        monotone = monotone && done >= last;
        last = done;
        return true;
    });
    EXPECT_FALSE(run.cancelled);
    EXPECT_TRUE(monotone);
    EXPECT_DOUBLE_EQ(last, 1.0);
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back().second, int(MillingStep::SortOutlines));
    // Two sides, two passes, five steps each, then the sorting.
    EXPECT_EQ(steps.size(), 2u * 2u * 5u + 1u);
    // The sorted outlines are kept in the run, at least four here.
    EXPECT_GE(run.outlines.size(), 4u);
    ASSERT_EQ(MillingFilesAt(run, s, "/o/b").size(), 5u);  // pens 2, 3, 4, 5 and the job list
    // The job list takes the base path plus _joblist.txt and comes last; plot files are named
    // _PenN.plt.
    EXPECT_EQ(MillingFilesAt(run, s, "/o/b").back().path, QStringLiteral("/o/b_joblist.txt"));
    EXPECT_EQ(MillingFilesAt(run, s, "/o/b").front().path, QStringLiteral("/o/b_Pen2.plt"));

    // Refusing in the first pass's "Create outlines" ends the run there: nothing is asked again.
    int afterRefusal = 0;
    bool refused = false;
    const MillingRun stopped = ComputeMilling(b, s, true, false, [&](MillingStep step, int, int, double) {
        if (refused) ++afterRefusal;
        refused = refused || step == MillingStep::CreateOutlines;
        // Returning false asks the run to stop; afterRefusal counts any progress call made after
        // that.
        return !refused;
    });
    EXPECT_TRUE(refused);
    EXPECT_EQ(afterRefusal, 0);
    EXPECT_TRUE(stopped.cancelled);
    // A cancelled run keeps neither partial files nor outlines.
    EXPECT_TRUE(stopped.files.empty());
    EXPECT_TRUE(stopped.outlines.empty());
}
