#include "output/DrillList.h"
#include "output/Excellon.h"
#include "output/GerberJob.h"
#include "view/DemoBoard.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <algorithm>
#include <random>

using namespace tracora;

namespace {

// A 300 x 200 mm board with 25,000 objects: through-hole pads and vias on a grid, SMD
// pads, tracks, rings and a few zones, spread over both copper sides and the silkscreen.
Board &bigBoard()
{
    static Board b = [] {
        Board board;
        board.record.Width = 3000000;
        board.record.Height = 2000000;
        board.record.OriginY = -2000000;
        board.record.PlaneOn[C2 - 1] = 1;
        std::mt19937 rng(1);
        std::uniform_real_distribution<double> x(20000, 2980000), y(-1980000, -20000);
        std::uniform_int_distribution<int> drill(0, 5);
        for (int i = 0; i < 25000; ++i) {
            TObjekt o = NewObject();
            const FPoint c{float(x(rng)), float(y(rng))};
            switch (i % 5) {
            case 0:
                InitPad(o, c, i % 2 ? C1 : C2, 1 + i % 9, 9000, 3000 + 500 * drill(rng));
                o.ThroughPad = (i % 3 == 0);
                o.OptB = (i % 7 == 0);
                break;
            case 1: InitSmdPad(o, c, C1, 6000, 9000); break;
            case 2:
                InitTrack(o, 3000, i % 2 ? C1 : C2);
                AddPoint(o, c);
                AddPoint(o, {c.x + 50000, c.y});
                AddPoint(o, {c.x + 50000, c.y + 30000});
                break;
            case 3:
                InitCircle(o, c, S1, 12000, 10000);
                o.ParamA = (i % 4) * 90000;
                break;
            default:
                InitTrack(o, 2000, S1);
                AddPoint(o, c);
                AddPoint(o, {c.x + 20000, c.y + 20000});
                break;
            }
            o.SolderMask = 1;
            board.add(std::move(o));
        }
        return board;
    }();
    return b;
}

// 22 x 22 demo circuits (about 25,000 objects): every kind and form of object, planes on C1 and C2 with
// clearances and spokes, hatched and cutout zones, texts.
Board &demoBoard()
{
    static Board b = MakeTiledDemoBoard(22, 22);
    return b;
}

GerberOptions allJobs(const Board &b)
{
    GerberOptions opt;
    opt.checked = ComputeAvailability(b).enabled;
    opt.punch = true;
    return opt;
}

// The headline: a board of real density (25,000 objects on about 496 x 340 mm).
Board &denseBoard()
{
    static Board b = MakeDenseBoard(25000);
    return b;
}

// 0 random, 1 demo circuits, 2 dense. The demo circuits tiled to 25,000 objects span 2.2 m, more
// than a Gerber file's number format holds (the export refuses it): the drill list only.
Board &boardFor(const benchmark::State &state)
{
    return state.range(0) == 2 ? denseBoard() : state.range(0) ? demoBoard() : bigBoard();
}

void BM_DrillList25k(benchmark::State &state)
{
    for (auto _ : state) benchmark::DoNotOptimize(BuildDrillList(boardFor(state), true, true, false, 0));
    state.counters["objects"] = double(boardFor(state).objects.size());
}
BENCHMARK(BM_DrillList25k)->Arg(2)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_WriteGerberSetAndDrill25k(benchmark::State &state)
{
    QTemporaryDir dir;
    const Board &board = boardFor(state);
    const GerberOptions opt = allJobs(board);
    const ExportFrame frame = ExportFrame::forBoard(board.record, false);
    GerberRunResult r;
    for (auto _ : state) {
        r = RunGerberExport(board, opt, dir.path(), "big", frame);
        WriteExcellon(dir.filePath("big.xln"), board, ExcellonOptions{}, frame);
        if (!r.errors.isEmpty()) state.SkipWithError("write failed");
    }
    qint64 bytes = QFileInfo(dir.filePath("big.xln")).size();
    for (const QString &line : r.report) bytes += QFileInfo(line.mid(3)).size();
    state.counters["files"] = double(r.written + 1);
    state.counters["MB"] = double(bytes) / 1e6;
}
BENCHMARK(BM_WriteGerberSetAndDrill25k)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond);

// The real reader on what we wrote: the time gerbv needs to load and render each file at
// 25 dpi (its RS-274X re-export aborts on layers without objects, such as an empty punch layer).
void BM_GerbvReadsBack25k(benchmark::State &state)
{
    const QString exe = QStandardPaths::findExecutable("gerbv");
    if (exe.isEmpty()) {
        state.SkipWithError("gerbv missing");
        return;
    }
    QTemporaryDir dir;
    dir.setAutoRemove(!qEnvironmentVariableIsSet("TRACORA_KEEP_OUTPUT"));
    const Board &board = boardFor(state);
    const GerberOptions opt = allJobs(board);
    const ExportFrame frame = ExportFrame::forBoard(board.record, false);
    const GerberRunResult r = RunGerberExport(board, opt, dir.path(), "big", frame);
    WriteExcellon(dir.filePath("big.xln"), board, ExcellonOptions{}, frame);
    QStringList files;
    for (const QString &line : r.report) files << line.mid(3);
    files << dir.filePath("big.xln");
    for (auto _ : state) {
        for (const QString &f : files) {
            QProcess p;
            p.start(exe, {"-x", "png", "-D", "25", "-o", dir.filePath("re.png"), f});
            const bool done = p.waitForFinished(600000);
            const QByteArray err = p.readAllStandardError();
            if (!done || p.exitCode() != 0 || !err.isEmpty()) {
                std::fprintf(stderr, "gerbv on %s: exit %d, %s\n", qPrintable(f), p.exitCode(), err.left(300).constData());
                state.SkipWithError("gerbv failed on a file");
            }
        }
    }
    state.counters["files"] = double(files.size());
}
BENCHMARK(BM_GerbvReadsBack25k)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);

// Our export and gerbv reading the same files back, measured in one run: the median of 5
// exports of the Gerber set plus drill file, and one gerbv process that loads all of them and
// renders them together at 25 dpi (one start-up, so the comparison is not flattered by
// process start-up per file). Prints both and the ratio.
void BM_ExportVersusGerbv(benchmark::State &state)
{
    const QString exe = QStandardPaths::findExecutable("gerbv");
    if (exe.isEmpty()) {
        state.SkipWithError("gerbv missing");
        return;
    }
    QTemporaryDir dir;
    const Board &board = boardFor(state);
    const GerberOptions opt = allJobs(board);
    const ExportFrame frame = ExportFrame::forBoard(board.record, false);
    double ours = 0, theirs = 0;
    for (auto _ : state) {
        std::vector<double> runs;
        GerberRunResult r;
        for (int k = 0; k < 5; ++k) {
            QElapsedTimer t;
            t.start();
            r = RunGerberExport(board, opt, dir.path(), "big", frame);
            WriteExcellon(dir.filePath("big.xln"), board, ExcellonOptions{}, frame);
            runs.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        std::sort(runs.begin(), runs.end());
        ours = runs[runs.size() / 2];
        QStringList args{"-x", "png", "-D", "25", "-o", dir.filePath("re.png")};
        for (const QString &line : r.report) args << line.mid(3);
        args << dir.filePath("big.xln");
        QElapsedTimer t;
        t.start();
        QProcess p;
        p.start(exe, args);
        const bool done = p.waitForFinished(600000);
        theirs = double(t.nsecsElapsed()) / 1e6;
        const QByteArray err = p.readAllStandardError();
        if (!done || p.exitCode() != 0 || !err.isEmpty()) {
            std::fprintf(stderr, "gerbv: exit %d, %s\n", p.exitCode(), err.left(300).constData());
            state.SkipWithError("gerbv failed");
        }
    }
    state.counters["export_ms"] = ours;
    state.counters["gerbv_ms"] = theirs;
    state.counters["ratio"] = ours / theirs;
    std::printf("board %d: export %.1f ms, gerbv reads back %.1f ms, ratio %.3f\n", int(state.range(0)), ours, theirs,
                ours / theirs);
}
BENCHMARK(BM_ExportVersusGerbv)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace
