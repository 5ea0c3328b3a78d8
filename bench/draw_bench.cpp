// Repaint of a full-HD view (1920 × 1080) with ground planes on C1 and C2: at working zoom
// (1 mm = 10 pixels, centred) and zoomed out to the whole board, with and without
// anti-aliasing, and the time from a pan step or a wheel zoom step to the first picture.
//
// Boards: the headline is a generated board of real density (25,000 objects, one per
// 6–7 mm²); also the same density at 100,000 objects, the older sparse board of tiled demo
// circuits, and every layout file named on the command line (its active board):
//   draw_bench [google-benchmark flags] [layout files...]
// The object index is built once, as the view keeps it between paints; so are the plane masks
// for the repaints of an unchanged board, while the ...AfterEdit repaints move the board to a
// new revision first and draw everything afresh. Medians of 7 runs;
// Time is the wall clock, CPU the time of all threads of the process (paints run in bands).
#include "model/LayoutFile.h"
#include "view/BoardDrawing.h"
#include "view/DemoBoard.h"
#include "view/FrameCache.h"
#include "view/ObjectIndex.h"
#include "view/PlaneMasks.h"

#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QImage>
#include <cstdio>
#include <cstring>
#include <memory>

using namespace tracora;

namespace {

struct Subject {
    std::string name;
    std::unique_ptr<Board> board;
    ObjectIndex index;
};

std::vector<std::unique_ptr<Subject>> &subjects()
{
    static std::vector<std::unique_ptr<Subject>> s;
    return s;
}

Subject &addSubject(std::string name, std::unique_ptr<Board> board)
{
    auto s = std::make_unique<Subject>();
    s->name = std::move(name);
    s->board = std::move(board);
    s->index.build(s->board->objects);
    subjects().push_back(std::move(s));
    return *subjects().back();
}

constexpr int kW = 1920, kH = 1080;

enum class View { Working, Whole };

DrawContext viewContext(const Subject &s, bool aa, View v)
{
    const BoardRecord &r = s.board->record;
    DrawContext c = DrawContext::forRecord(r);
    c.antialias = aa;
    c.index = &s.index;
    c.map.mirrored = false;
    if (v == View::Whole) {
        c.map.zoom = std::min((kW - 20.0) / r.Width, (kH - 20.0) / r.Height);
        c.map.offsetX = c.map.offsetY = -10;
    } else {
        c.map.zoom = 0.001;
        c.map.offsetX = std::round(0.001 * r.Width / 2 - kW / 2);
        c.map.offsetY = std::round(0.001 * r.Height / 2 - kH / 2);
    }
    return c;
}

// A full repaint of the view. The view keeps its plane masks between paints as it keeps the
// index: a repaint of the unchanged board (a new selection, colours, grid, options) takes them
// as they are. `edited`: the board has moved on to a new revision before every paint, so the
// masks are drawn afresh too (a full repaint after an edit; the view itself redraws only the
// area an edit touched).
void repaint(benchmark::State &state, const Subject &s, bool aa, View v, int threads = 0, bool edited = false)
{
    DrawContext c = viewContext(s, aa, v);
    c.threads = threads;
    PlaneMasks masks;
    c.planeMasks = &masks;
    QImage img(kW, kH, QImage::Format_ARGB32_Premultiplied);
    DrawBoard(img, *s.board, c);
    for (auto _ : state) {
        if (edited) s.board->touch();
        DrawBoard(img, *s.board, c);
        benchmark::DoNotOptimize(img.constBits());
    }
    state.counters["objects"] = double(s.board->objects.size());
    state.counters["zoom"] = c.map.zoom;
    // TRACORA_BENCH_PICTURES=folder keeps each picture for a look.
    const QString dir = qEnvironmentVariable("TRACORA_BENCH_PICTURES");
    if (!dir.isEmpty())
        img.save(QStringLiteral("%1/%2-%3-%4.png")
                     .arg(dir, QString::fromStdString(s.name), v == View::Whole ? "whole" : "working", aa ? "aa" : "plain"));
}

// A pan step (40 pixels, as one wheel scroll moves the view) or a wheel zoom step (×1.25
// about the centre, and back) at working zoom: the time until the view has a picture to
// show. The picture of the previous view is in the frame cache, as it is on screen.
void step(benchmark::State &state, const Subject &s, bool aa, bool zoom)
{
    const DrawContext base = viewContext(s, aa, View::Working);
    FrameCache cache;
    cache.render(QSize(kW, kH), *s.board, base);
    cache.finish(*s.board);
    int k = 0;
    for (auto _ : state) {
        DrawContext c = base;
        if (zoom) {
            if (k % 2 == 0) {
                const QPointF centre = c.map.unmap(kW / 2.0, kH / 2.0);
                c.map.zoom *= 1.25;
                c.map.offsetX = std::round(centre.x() * c.map.zoom - kW / 2.0);
                c.map.offsetY = std::round(-centre.y() * c.map.zoom - kH / 2.0);
            }
        } else {
            c.map.offsetX += (k % 2 == 0) ? 40 : -40;
        }
        ++k;
        const QImage &img = cache.render(QSize(kW, kH), *s.board, c);
        benchmark::DoNotOptimize(img.constBits());
        // Whatever remains to be drawn happens after the picture is on screen.
        state.PauseTiming();
        cache.finish(*s.board);
        state.ResumeTiming();
    }
}

void registerSubject(const Subject &s, bool full)
{
    auto reg = [&](const char *what, auto fn) {
        benchmark::RegisterBenchmark((s.name + "/" + what).c_str(), fn)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(7)
            ->ReportAggregatesOnly(true)
            ->MinTime(0.2)
            ->MeasureProcessCPUTime()  // CPU: all threads, the work of a paint in bands
            ->UseRealTime();
    };
    const Subject *p = &s;
    reg("WorkingZoomAntialiased", [p](benchmark::State &st) { repaint(st, *p, true, View::Working); });
    if (full) reg("WorkingZoomPlain", [p](benchmark::State &st) { repaint(st, *p, false, View::Working); });
    reg("WholeBoardAntialiased", [p](benchmark::State &st) { repaint(st, *p, true, View::Whole); });
    if (full) reg("WholeBoardPlain", [p](benchmark::State &st) { repaint(st, *p, false, View::Whole); });
    if (full) {
        reg("WorkingZoomAntialiasedAfterEdit",
            [p](benchmark::State &st) { repaint(st, *p, true, View::Working, 0, true); });
        reg("WholeBoardAntialiasedAfterEdit",
            [p](benchmark::State &st) { repaint(st, *p, true, View::Whole, 0, true); });
        // The same paints on the calling thread alone: what the bands gain on this machine now.
        reg("WorkingZoomAntialiasedOneCore", [p](benchmark::State &st) { repaint(st, *p, true, View::Working, 1); });
        reg("WholeBoardAntialiasedOneCore", [p](benchmark::State &st) { repaint(st, *p, true, View::Whole, 1); });
    }
    if (full) {
        reg("PanStepAntialiased", [p](benchmark::State &st) { step(st, *p, true, false); });
        reg("ZoomStepAntialiased", [p](benchmark::State &st) { step(st, *p, true, true); });
        reg("PanStepPlain", [p](benchmark::State &st) { step(st, *p, false, false); });
    }
}

}  // namespace

int main(int argc, char **argv)
{
    // Layout files are the arguments that are not flags; Google Benchmark gets the rest.
    std::vector<char *> args{argv[0]};
    std::vector<QString> files;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--", 2) == 0)
            args.push_back(argv[i]);
        else
            files.push_back(QString::fromLocal8Bit(argv[i]));
    }
    registerSubject(addSubject("Dense25k", std::make_unique<Board>(MakeDenseBoard(25000))), true);
    for (const QString &f : files) {
        Project p;
        const LayoutReadResult r = ReadLayoutFile(f, p);
        if (!r.ok || !p.active()) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(f), qPrintable(r.message));
            return 2;
        }
        auto board = std::make_unique<Board>(std::move(*p.active()));
        registerSubject(addSubject(QFileInfo(f).fileName().toStdString(), std::move(board)), true);
    }
    registerSubject(addSubject("Dense100k", std::make_unique<Board>(MakeDenseBoard(100000))), false);
    registerSubject(addSubject("SparseTiled25k", std::make_unique<Board>(MakeTiledDemoBoard(22, 22))), false);
    for (const auto &s : subjects())
        std::printf("%s: %zu objects on %.0f x %.0f mm\n", s->name.c_str(), s->board->objects.size(),
                    s->board->record.Width / 1e4, s->board->record.Height / 1e4);
    int n = int(args.size());
    benchmark::Initialize(&n, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
