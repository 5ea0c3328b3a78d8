// Picture export against the real reader: our 600 dpi colour picture of a dense board and
// gerbv's 600 dpi PNG of our own C1 Gerber file of the same board, timed in one run; and the
// 1200 dpi colour picture of a 160 x 100 mm board of 25,000 objects with the peak memory.
#include "output/GerberJob.h"
#include "output/ImageExport.h"
#include "view/BoardDrawing.h"
#include "view/DemoBoard.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <random>
#include <sys/resource.h>

using namespace tracora;

namespace {

// 160 x 100 mm with 25,000 objects: pads and vias, SMD pads, tracks on both copper sides,
// silkscreen rings, a plane on C2.
Board &denseBoard()
{
    static Board b = [] {
        Board board;
        board.record.Width = 1600000;
        board.record.Height = 1000000;
        board.record.OriginY = -1000000;
        board.record.PlaneOn[C2 - 1] = 1;
        std::mt19937 rng(7);
        std::uniform_real_distribution<double> x(10000, 1590000), y(-990000, -10000);
        for (int i = 0; i < 25000; ++i) {
            TObjekt o = NewObject();
            const FPoint c{float(x(rng)), float(y(rng))};
            switch (i % 4) {
            case 0:
                InitPad(o, c, i % 2 ? C1 : C2, 1 + i % 9, 6000, 3000);
                o.ThroughPad = (i % 3 == 0);
                break;
            case 1: InitSmdPad(o, c, C1, 4000, 6000); break;
            case 2:
                InitTrack(o, 2000, i % 3 ? C1 : C2);
                AddPoint(o, c);
                AddPoint(o, {c.x + 20000, c.y});
                AddPoint(o, {c.x + 20000, c.y + 12000});
                break;
            default: InitCircle(o, c, S1, 5000, 4000); break;
            }
            o.Clearance = 3000;
            board.add(std::move(o));
        }
        return board;
    }();
    return b;
}

DrawContext viewOf(const Board &b)
{
    DrawContext c = DrawContext::forRecord(b.record);
    c.layers.visible = {1, 1, 1, 1, 0, 0, 1};
    return c;
}

long peakKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// One iteration times both in turn: ours (the PNG file as File → Export writes it) and
// gerbv -x png at 600 dpi. Argument 1: the real-density board (about one object per 7 mm²,
// two planes); 0: the crowded 160 x 100 mm board.
void BM_Picture600VsGerbv(benchmark::State &state)
{
    const QString gerbv = QStandardPaths::findExecutable("gerbv");
    if (gerbv.isEmpty()) {
        state.SkipWithError("gerbv missing");
        return;
    }
    static const Board dense = MakeDenseBoard(25000);
    const Board &b = state.range(0) ? dense : denseBoard();
    QTemporaryDir dir;
    const QString gbr = dir.filePath("c1.gbr");
    if (!WriteGerberJob(JobK1, gbr, b, GerberOptions{}, ExportFrame::forBoard(b.record, false)).isEmpty()) {
        state.SkipWithError("Gerber not written");
        return;
    }
    const QSize px = ExportPixels(b.record.Width, b.record.Height, 600);
    double ours = 0, theirs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        QString error;
        if (!WriteExportPicture(b, ImageExportContext(viewOf(b), 600, false), px, false, ImageKind::Png, 600,
                                dir.filePath("ours.png"), error))
            state.SkipWithError("not written");
        ours += t.nsecsElapsed() / 1e6;
        t.restart();
        QProcess p;
        // gerbv's window in inches (its pixel form stops at 2048); it cuts the pixel count
        // down, so half a pixel more gives the same size as ours.
        const QString window =
            QString("%1x%2").arg((px.width() + 0.5) / 600.0, 0, 'f', 6).arg((px.height() + 0.5) / 600.0, 0, 'f', 6);
        p.start(gerbv, {"-x", "png", "-D", "600", "-B", "0", "-O", "0x0", "-W", window, "-o", dir.filePath("gerbv.png"), gbr});
        p.waitForFinished(-1);
        theirs += t.nsecsElapsed() / 1e6;
        if (p.exitCode() != 0 || QImageReader(dir.filePath("gerbv.png")).size() != px) state.SkipWithError("gerbv failed");
    }
    const double n = double(state.iterations());
    state.counters["ours_ms"] = ours / n;
    state.counters["gerbv_ms"] = theirs / n;
    state.counters["ratio"] = ours / theirs;
    state.counters["objects"] = double(b.objects.size());
    state.counters["ours_kB"] = double(QFileInfo(dir.filePath("ours.png")).size()) / 1024;
    state.counters["gerbv_kB"] = double(QFileInfo(dir.filePath("gerbv.png")).size()) / 1024;
}
BENCHMARK(BM_Picture600VsGerbv)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);

// Colour at 1200 dpi (7559 x 4724 pixels) as File → Export writes it: argument 0 a BMP (the
// whole picture in memory, written row by row), 1 a PNG (packed band by band). Run one at a
// time for the peak memory: it is the process's.
void BM_Picture1200Colour(benchmark::State &state)
{
    const Board &b = denseBoard();
    QTemporaryDir dir;
    const QSize px = ExportPixels(b.record.Width, b.record.Height, 1200);
    const bool png = state.range(0) != 0;
    const long before = peakKb();
    for (auto _ : state) {
        QString error;
        if (!WriteExportPicture(b, ImageExportContext(viewOf(b), 1200, false), px, false,
                                png ? ImageKind::Png : ImageKind::Bitmap, 1200, dir.filePath(png ? "big.png" : "big.bmp"),
                                error))
            state.SkipWithError("not written");
    }
    state.counters["peak_MB"] = double(peakKb()) / 1024;
    state.counters["peak_before_MB"] = double(before) / 1024;
    state.counters["pixels_M"] = double(px.width()) * px.height() / 1e6;
}
BENCHMARK(BM_Picture1200Colour)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

// The SVG of the main view showing a whole board of 25,000 objects (the real-density board
// with planes, and the random one), beside the anti-aliased picture of the same view.
void BM_SvgWholeBoard(benchmark::State &state)
{
    static const Board dense = MakeDenseBoard(25000);
    const Board &b = state.range(0) ? dense : denseBoard();
    DrawContext c = viewOf(b);
    c.layers.visible = {1, 1, 1, 1, 1, 1, 1};
    c.target = DrawTarget::ImageExport;
    c.showMarks = false;
    c.map.offsetX = c.map.offsetY = 0;
    c.map.zoom = 1600.0 / b.record.Width;
    const QSize px(1600, int(b.record.Height * c.map.zoom + 0.5));
    double svgMs = 0, pngMs = 0;
    qsizetype bytes = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const QByteArray svg = SvgOfBoard(b, c, px, "bench");
        svgMs += t.nsecsElapsed() / 1e6;
        bytes = svg.size();
        t.restart();
        QImage img(px, QImage::Format_ARGB32_Premultiplied);
        DrawBoard(img, b, c);
        pngMs += t.nsecsElapsed() / 1e6;
    }
    const double n = double(state.iterations());
    state.counters["svg_ms"] = svgMs / n;
    state.counters["picture_ms"] = pngMs / n;
    state.counters["svg_kB"] = double(bytes) / 1024;
    state.counters["objects"] = double(b.objects.size());
}
BENCHMARK(BM_SvgWholeBoard)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
