/*
 * Tests the HPGL output: how board points map into plotter units, the text of single and per-pen
 * files built from jobs, the order in which isolation outlines are cut, reference holes, board
 * outline paths, drill jobs per mode, job names in two languages, and writing to disk. Jobs of
 * each kind are filled by hand or by HpglDrillJobs. They are passed with an HpglFrame to
 * HpglSingleFile or HpglSeparateFiles, and the resulting text is compared with expected HPGL. The
 * last test writes every form and has hp2xx read each file back.
 */
#include "automation/Milling.h"
#include "base/Language.h"
#include "output/Hpgl.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace tracora;

namespace {

// Milled area (100, −90) … (300, −70) mm / 10 on a board 100 mm high.
HpglFrame frame(HpglScale scale = HpglScale::FortiethMm)
{
    HpglFrame f;
    f.left = 100000;
    f.bottom = -900000;
    f.right = 300000;
    f.top = -700000;
    // height flips board y, which runs negative downwards, into plotter y: a board y of −1000000
    // lands on 0.
    f.height = 1000000;
    f.scale = scale;
    return f;
}

// Expected texts are written with \n and turned into the CRLF line ends of the writer's output.
QByteArray crlf(const char *lines)
{
    QByteArray s(lines);
    s.replace("\n", "\r\n");
    return s;
}

}  // namespace

TEST(Hpgl, PointsInBothScalesWithMirroring)
{
    // 100000 units = 10 mm = 400 fortieths of a mm, and 393.7 mil rounds to 394. y −1000000 plus
    // height 1000000 gives 0.
    EXPECT_EQ(ToHpgl(100000, -1000000, frame()), (HpglPoint{400, 0}));
    EXPECT_EQ(ToHpgl(100000, -1000000, frame(HpglScale::Mil)), (HpglPoint{394, 0}));
    // Mirroring reflects about the middle of the milled area. The frame spans 10 … 30 mm (400 …
    // 1200), so an unmirrored 480 (12 mm) becomes 1600 − 480 = 1120, in x for the horizontal case
    // and in y for the vertical case.
    EXPECT_EQ(ToHpgl(120000, -880000, frame(), HpglMirror::Horizontal), (HpglPoint{1120, 480}));
    EXPECT_EQ(ToHpgl(120000, -880000, frame(), HpglMirror::Vertical), (HpglPoint{480, 1120}));
}

TEST(Hpgl, SingleFileGolden)
{
    const HpglFrame f = frame();
    HpglJob ref;
    ref.pen = 1;
    ref.kind = HpglJobKind::ReferenceHoles;
    ref.mirror = HpglMirror::Horizontal;  // never applied to reference holes
    // Mask bits 0 and 6 pick the top-left and bottom-left positions, set 20000 outside the frame.
    // These are (8, 32) mm and (8, 8) mm, written as PA320,1280 and PA320,320.
    ref.holes = ReferenceHoles(f, 1u | (1u << 6), 20000);

    HpglJob iso;
    iso.pen = 2;
    iso.kind = HpglJobKind::Isolation;
    // A square with a point on its lower edge (dropped), and a triangle nearer to (0, 0) that
    // is written first, starting at its vertex nearest to the origin.
    iso.outlines = {{{150000, -850000}, {200000, -850000}, {250000, -850000}, {250000, -750000}, {150000, -750000}},
                    {{40000, -990000}, {30000, -980000}, {20000, -990000}}};
    iso.lines = {{{100000, -800000}, {120000, -800000}}};
    // A hole in an isolation job is only a plunge: PD then PU at (800, 800).
    iso.holes = {{200000, -800000, 4000}};

    HpglJob drill;
    drill.pen = 4;
    drill.kind = HpglJobKind::Drillings;
    drill.mirror = HpglMirror::Horizontal;
    // With minimumFeed the drilled hole gets a one-unit pen-down move, PA1120,480 to PA1121,480,
    // rather than the bare plunge of the isolation hole.
    drill.minimumFeed = true;
    drill.holes = {{120000, -880000, 4000}};

    HpglJob milled;
    milled.pen = 4;
    milled.kind = HpglJobKind::MilledHoles;
    milled.holeCutterWidth = 10000;  // c = 5000
    // The 10000 hole leaves 10000 − 5000 = 5000 units, 0.5 mm, written as CI20. The 5100 hole
    // leaves only 100 and is plunged at PA840,800. The 4000 hole is narrower than the cutter and
    // is not written at all.
    milled.holes = {{200000, -800000, 10000}, {210000, -800000, 5100}, {220000, -800000, 4000}};

    HpglJob outline;
    outline.pen = 5;
    outline.kind = HpglJobKind::BoardOutline;
    outline.lines = {{{100000, -900000}, {300000, -900000}, {300000, -700000}}};

    const QByteArray text = HpglSingleFile({ref, iso, drill, milled, outline}, f);
    // The triangle starts at its vertex (80, 40) nearest the origin and runs on through its list
    // back to that vertex. The square then starts at (600, 600), and its point (800, 600) on the
    // lower edge is gone. Each job opens with its own SP, even when pen 4 repeats.
    EXPECT_EQ(text, crlf("IN;\nPT0;\nPU;\n"
                         "SP1;\nPA320,1280;\nPD;\nPU;\nPA320,320;\nPD;\nPU;\n"
                         "SP2;\nPA80,40;\nPD;\nPA160,40;\nPA120,80;\nPA80,40;\nPU;\n"
                         "PA600,600;\nPD;\nPA1000,600;\nPA1000,1000;\nPA600,1000;\nPA600,600;\nPU;\n"
                         "PA400,800;\nPD;\nPA480,800;\nPU;\n"
                         "PA800,800;\nPD;\nPU;\n"
                         "SP4;\nPA1120,480;\nPD;\nPA1121,480;\nPU;\n"
                         "SP4;\nPA800,800;\nCI20;\nPA840,800;\nPD;\nPU;\n"
                         "SP5;\nPA400,400;\nPD;\nPA1200,400;\nPA1200,1200;\nPU;\n"));

    // Separate files: no pens, the reference holes first in every file when asked.
    const auto files = HpglSeparateFiles(QStringLiteral("/x/board"), {ref, drill}, f, true);
    ASSERT_EQ(files.size(), 2u);
    // One file per job, named after the base path and the job's pen.
    EXPECT_EQ(files[0].path, QStringLiteral("/x/board_Pen1.plt"));
    EXPECT_EQ(files[1].path, QStringLiteral("/x/board_Pen4.plt"));
    EXPECT_EQ(files[0].text, crlf("IN;\nPT0;\nPU;\nPA320,1280;\nPD;\nPU;\nPA320,320;\nPD;\nPU;\n"));
    EXPECT_EQ(files[1].text, crlf("IN;\nPT0;\nPU;\nPA320,1280;\nPD;\nPU;\nPA320,320;\nPD;\nPU;\n"
                                  "PA1120,480;\nPD;\nPA1121,480;\nPU;\n"));
    // With the flag false, the reference holes are left out of the drill file.
    EXPECT_FALSE(HpglSeparateFiles(QStringLiteral("/x/board"), {ref, drill}, f, false)[1].text.contains("PA320"));
}

// The sorting searches a grid; a plain scan of every vertex must give the same order and
// starts, ties included (outlines on a coarse lattice share many distances).
TEST(Hpgl, SortedOutlinesMatchAPlainNearestVertexScan)
{
    const HpglFrame f = frame();
    // A fixed seed makes every run draw the same outlines; the low 8 bits of this linear
    // congruential step are shifted out before the modulo.
    uint32_t seed = 7;
    auto next = [&](int n) {
        seed = seed * 1664525u + 1013904223u;
        return int((seed >> 8) % uint32_t(n));
    };
    for (int round = 0; round < 10; ++round) {
        ContourList outlines;
        const int count = 1 + next(60);
        for (int i = 0; i < count; ++i) {
            Contour c;
            const int n = 3 + next(6);
            // Points lie on a 25000-unit lattice (100 plotter units). Odd rounds crowd up to 60
            // outlines into a 20 × 20 grid, so many distances tie.
            const int32_t x0 = next(round % 2 ? 20 : 400) * 25000, y0 = -next(round % 2 ? 20 : 400) * 25000;
            for (int k = 0; k < n; ++k) c.push_back({x0 + next(8) * 25000, y0 - next(8) * 25000});
            outlines.push_back(c);
        }
        // the plain scan
        std::vector<HpglPoint> wantStarts;
        {
            std::vector<std::vector<HpglPoint>> pts;
            for (const Contour &c : outlines) {
                pts.emplace_back();
                for (const IPoint &p : c) pts.back().push_back(ToHpgl(p.x, p.y, f));
            }
            std::vector<bool> taken(pts.size());
            HpglPoint at{0, 0};
            // Greedy scan: from the current point, take the nearest vertex of any outline not yet
            // taken. Ties go to the lower outline and vertex index through the strict <.
            for (size_t k = 0; k < pts.size(); ++k) {
                int64_t bestD = INT64_MAX;
                size_t bi = 0, bv = 0;
                for (size_t i = 0; i < pts.size(); ++i)
                    for (size_t v = 0; !taken[i] && v < pts[i].size(); ++v) {
                        const int64_t dx = pts[i][v].x - at.x, dy = pts[i][v].y - at.y;
                        if (dx * dx + dy * dy < bestD) {
                            bestD = dx * dx + dy * dy;
                            bi = i;
                            bv = v;
                        }
                    }
                taken[bi] = true;
                // The next search starts from the chosen start vertex, because a closed outline
                // ends where it begins.
                at = pts[bi][bv];
                wantStarts.push_back(at);
            }
        }
        const auto sorted = SortOutlines(outlines, f, HpglMirror::None);
        ASSERT_EQ(sorted.size(), wantStarts.size()) << round;
        // Only starts are compared: each sorted outline must begin at the vertex the scan chose,
        // in the same order.
        for (size_t k = 0; k < sorted.size(); ++k) EXPECT_EQ(sorted[k].front(), wantStarts[k]) << round << " " << k;
    }
}

TEST(Hpgl, ReferenceHolePositionsAndBoardOutlinePaths)
{
    // With all eight bits set, the holes sit 10000 outside the frame, going clockwise from the
    // top-left corner through the corners and the middle of each side.
    const auto holes = ReferenceHoles(frame(), 0xFF, 10000);
    ASSERT_EQ(holes.size(), 8u);
    const double want[8][2] = {{90000, -690000},  {200000, -690000}, {310000, -690000}, {310000, -800000},
                               {310000, -910000}, {200000, -910000}, {90000, -910000},  {90000, -800000}};
    for (int k = 0; k < 8; ++k) {
        EXPECT_DOUBLE_EQ(holes[size_t(k)].x, want[k][0]) << k;
        EXPECT_DOUBLE_EQ(holes[size_t(k)].y, want[k][1]) << k;
    }

    Board b;
    TObjekt c = NewObject();
    InitCircle(c, {500000, -500000}, O, 110000, 90000);  // middle radius 100000: 40 steps
    c.ParamB = 0;
    c.ParamA = 90000;  // a quarter from +x anticlockwise
    b.add(c);
    TObjekt t = NewObject();
    InitTrack(t, 5000, O);
    t.Points = {{0, 0}, {10000, 0}};
    b.add(t);
    TObjekt copper = t;
    copper.Layer = C1;
    // Only the outline layer counts, so this copper copy adds no path.
    b.add(copper);
    const auto paths = BoardOutlinePaths(b);
    ASSERT_EQ(paths.size(), 2u);
    // A middle radius of 100000 at 40 steps per quarter gives 41 points, from (600000, −500000) at
    // 0° to (500000, −400000) at 90°.
    ASSERT_EQ(paths[0].size(), 41u);
    EXPECT_NEAR(paths[0].front().x, 600000, 1e-6);
    EXPECT_NEAR(paths[0].back().x, 500000, 1e-6);
    EXPECT_NEAR(paths[0].back().y, -400000, 1e-6);
    EXPECT_EQ(paths[1].size(), 2u);
}

TEST(Hpgl, WriteNamesTheFileOnError)
{
    QTemporaryDir dir;
    const QString good = dir.filePath("a.plt");
    EXPECT_TRUE(WriteHpgl(good, HpglHeader()).isEmpty());
    QFile f(good);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), HpglHeader());
    const QString bad = dir.filePath("missing/b.plt");
    EXPECT_TRUE(WriteHpgl(bad, HpglHeader()).contains(bad));
}

TEST(Hpgl, DrillJobsPerModeAndMilledArea)
{
    Board b;
    // Every pad is 9000 in radius; drillRadius is the drill's radius in board units.
    auto pad = [&](float x, float y, float drillRadius, int layer = C1) {
        TObjekt o = NewObject();
        InitPad(o, {x, y}, layer, 1, 9000, drillRadius);
        b.add(o);
    };
    pad(300000, -500000, 5000);  // 1.0 mm
    pad(100000, -900000, 4000);  // 0.8 mm, nearest to the lower left corner
    pad(200000, -900000, 4000);
    pad(200000, -900000, 4000);  // stacked on the one before: drilled once
    pad(400000, -200000, 4000, S1);  // silkscreen: never drilled

    // Mode 2 makes one job per drill diameter, smaller first, with pens counting up from 6. Within
    // a job, stacked pads are drilled once and the first hole is the one nearest the lower left.
    const auto perDiameter = HpglDrillJobs(b, 2, HpglMirror::Horizontal, false, 0);
    ASSERT_EQ(perDiameter.size(), 2u);
    EXPECT_EQ(perDiameter[0].pen, 6);
    EXPECT_EQ(perDiameter[1].pen, 7);
    ASSERT_EQ(perDiameter[0].holes.size(), 2u);
    EXPECT_EQ(perDiameter[0].holes[0].x, 100000);
    EXPECT_EQ(perDiameter[1].holes[0].radius, 5000);
    EXPECT_EQ(perDiameter[0].mirror, HpglMirror::Horizontal);

    // Mode 1 puts the three distinct holes into one pen-4 Drillings job. Mode 0 with a 9000
    // milling width gives one MilledHoles job.
    const auto one = HpglDrillJobs(b, 1, HpglMirror::None, true, 0);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].pen, 4);
    EXPECT_EQ(one[0].kind, HpglJobKind::Drillings);
    EXPECT_EQ(one[0].holes.size(), 3u);
    const auto milled = HpglDrillJobs(b, 0, HpglMirror::None, false, 9000);
    ASSERT_EQ(milled.size(), 1u);
    EXPECT_EQ(milled[0].kind, HpglJobKind::MilledHoles);
    EXPECT_EQ(CentrePunchHoles(b).size(), 3u);
    // The filter keeps only the pad with drill radius 5000, the 1.0 mm hole.
    EXPECT_EQ(HpglDrillJobs(b, 1, HpglMirror::None, false, 0, [](const TObjekt &o) { return o.SizeB > 4500; })[0].holes.size(),
              1u);

    // Job names and the job list (English, then one German line).
    LanguageIndex = 1;
    HpglJob iso{2, HpglJobKind::Isolation};
    iso.side = 1;
    iso.cutterWidth = 2000;
    std::vector<HpglJob> list{iso};
    for (HpglJob j : perDiameter) {
        j.side = 2;
        list.push_back(j);
    }
    list.push_back(milled[0]);
    list.back().side = 2;
    // Sizes print in mm with three decimals and the hole count in brackets. (1/3) on the milled
    // line matches one hole, the 1.0 mm one, being wider than the 0.9 mm cutter out of three.
    EXPECT_EQ(QString::fromUtf8(HpglJobListText(list, false)).toStdString(),
              crlf("Pen 2\tTop\tIsolation milling (Milling width: 0.200 mm)\n"
                   "Pen 6\tBottom\tDrillings 0.800 mm (2)\n"
                   "Pen 7\tBottom\tDrillings 1.000 mm (1)\n"
                   "Pen 4\tBottom\tDrillings with milling cutter (1/3) (Milling width: 0.900 mm)\n").toStdString());
    // With the mil flag, 1.0 mm prints as 39.4 mil.
    EXPECT_EQ(HpglJobName(perDiameter[1], true), QStringLiteral("Drillings 39.4 mil (1)"));
    HpglJob ref{1, HpglJobKind::ReferenceHoles};
    // Bits 0 and 4 pick two positions, hence "(2)".
    ref.holes = ReferenceHoles(frame(), 0x11, 0);
    EXPECT_EQ(HpglJobName(ref, false), QStringLiteral("Reference holes (2)"));
    LanguageIndex = 0;
    // LanguageIndex 0 switches the text to German, and 0.2 mm prints as 7.9 mil.
    EXPECT_EQ(HpglJobListText({iso}, true), QStringLiteral("Pen 2\tOben\tIsolationsfräsen (Fräserbreite: 7.9 mil)\r\n").toUtf8());
    // The language is set back to English so later tests see the same texts.
    LanguageIndex = 1;

    // The area is the extent of the drilled pads grown by their 9000 pad radius; the silkscreen
    // pad is left out, and the height is copied from the board.
    const HpglFrame r = MilledArea(b, HpglScale::Mil);
    EXPECT_EQ(r.left, 100000 - 9000);
    EXPECT_EQ(r.right, 300000 + 9000);
    EXPECT_EQ(r.bottom, -900000 - 9000);
    EXPECT_EQ(r.top, -500000 + 9000);  // the silkscreen pad does not count
    EXPECT_EQ(r.height, b.record.Height);
}

// The isolation outlines of a small board written in every form and read back by hp2xx.
TEST(Hpgl, Hp2xxReadsEveryFileWritten)
{
    const QString exe = QStandardPaths::findExecutable("hp2xx");
    // Without hp2xx on the path, the test is skipped rather than failed.
    if (exe.isEmpty()) GTEST_SKIP() << "hp2xx is not installed";

    Board b;
    auto pad = [&](float x, float y) {
        TObjekt o = NewObject();
        InitPad(o, {x, y}, C1, 1, 9000, 4000);
        o.ThroughPad = 1;
        b.add(o);
    };
    pad(150000, -800000);
    pad(250000, -800000);
    pad(250000, -750000);
    TObjekt t = NewObject();
    InitTrack(t, 6000, C1);
    t.Points = {{150000, -800000}, {200000, -800000}, {250000, -750000}};
    b.add(t);
    TObjekt z = NewObject();
    InitZone(z, 500, C1);
    z.Points = {{120000, -880000}, {200000, -880000}, {200000, -850000}, {120000, -850000}};
    b.add(z);
    TObjekt ring = NewObject();
    InitTrack(ring, 4000, C1);
    // First and last points match, so this track is a closed ring with both an inside and an
    // outside to isolate.
    ring.Points = {{230000, -880000}, {290000, -880000}, {290000, -830000}, {230000, -830000}, {230000, -880000}};
    b.add(ring);

    MillingOptions m;
    m.cutterWidth = 2000;
    m.passes = 2;
    const MillingResult r = IsolationOutlines(b, m);
    ASSERT_GE(r.outlines.size(), 6u);  // pads+track, zone, ring outside and inside, two passes

    // Setting TRACORA_KEEP_HPGL keeps the files and images in that folder; otherwise they go to a
    // temporary folder removed when the test ends.
    const QString keep = qEnvironmentVariable("TRACORA_KEEP_HPGL");
    QTemporaryDir tmp;
    const QString dir = keep.isEmpty() ? tmp.path() : keep;
    QDir().mkpath(dir);

    for (HpglScale scale : {HpglScale::FortiethMm, HpglScale::Mil}) {
        const HpglFrame f = frame(scale);
        HpglJob ref{1, HpglJobKind::ReferenceHoles};
        // 0x55 sets bits 0, 2, 4 and 6, the four corner positions.
        ref.holes = ReferenceHoles(f, 0x55, 50000);
        HpglJob top{2, HpglJobKind::Isolation};
        top.outlines = r.outlines;
        top.holes = {{150000, -800000, 4000}, {250000, -800000, 4000}, {250000, -750000, 4000}};
        HpglJob bottom = top;
        bottom.pen = 3;
        bottom.mirror = HpglMirror::Horizontal;
        HpglJob milled{4, HpglJobKind::MilledHoles};
        milled.holeCutterWidth = 1000;
        milled.holes = top.holes;
        HpglJob outline{5, HpglJobKind::BoardOutline};
        outline.lines = {{{100000, -900000}, {300000, -900000}, {300000, -700000}, {100000, -700000}, {100000, -900000}}};
        HpglJob drills{6, HpglJobKind::Drillings};
        drills.minimumFeed = true;
        drills.holes = top.holes;
        const std::vector<HpglJob> jobs{ref, top, bottom, milled, outline, drills};

        const QString tag = scale == HpglScale::Mil ? QStringLiteral("mil") : QStringLiteral("mm40");
        // Each scale is written once as a single file and once as separate per-pen files that
        // carry the reference holes.
        std::vector<HpglFile> files{{dir + "/single_" + tag + ".plt", HpglSingleFile(jobs, f)}};
        for (HpglFile &one : HpglSeparateFiles(dir + "/sep_" + tag, jobs, f, true)) files.push_back(one);
        for (const HpglFile &file : files) {
            ASSERT_TRUE(WriteHpgl(file.path, file.text).isEmpty());
            const QString png = file.path + ".png";
            QProcess p;
            // hp2xx converts each file to a PNG beside it.
            p.start(exe, {"-m", "png", "-f", png, file.path});
            ASSERT_TRUE(p.waitForFinished(60000)) << file.path.toStdString();
            QString err = QString::fromLocal8Bit(p.readAllStandardError());
            // hp2xx rasterises small CI circles into chords of zero length and says so; that
            // notice is about its own drawing, and only files with circles may carry it.
            if (file.text.contains("\nCI")) err.remove(QStringLiteral("Warning: Zero line segment length -- skipped"));
            EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(p.exitCode(), 0) << file.path.toStdString();
            // hp2xx reports as it goes; a complaint is a warning, an error or an ignored or
            // unexpected command.
            EXPECT_FALSE(err.contains(QRegularExpression("warning|error|unknown", QRegularExpression::CaseInsensitiveOption)))
                << file.path.toStdString() << "\n" << err.toStdString();
            // hp2xx's summary must report zero ignored commands and zero unexpected events; \b
            // keeps a bare 0 from matching the start of a larger count.
            EXPECT_TRUE(err.contains(QRegularExpression(R"(command\(s\) ignored: 0\b)"))) << err.toStdString();
            EXPECT_TRUE(err.contains(QRegularExpression(R"(Unexpected event\(s\):\s+0\b)"))) << err.toStdString();
            QImage image(png);
            // A loadable image shows that hp2xx produced output for the file.
            EXPECT_FALSE(image.isNull()) << png.toStdString();
        }
    }
}
