// Repaint of a full-HD view of a big board with ground planes on C1 and C2: at working
// zoom (1 mm = 10 pixels) and zoomed out to the whole board, with and without
// anti-aliasing. The object index is built once, as the view keeps it between paints.
#include "view/BoardDrawing.h"
#include "view/DemoBoard.h"
#include "view/ObjectIndex.h"

#include <benchmark/benchmark.h>

#include <QImage>

using namespace tracora;

namespace {

struct BigBoard {
    Board board = MakeTiledDemoBoard(22, 22);
    ObjectIndex index{board.objects};
};

BigBoard &big()
{
    static BigBoard b;
    return b;
}

void repaint(benchmark::State &state, bool aa, bool zoomedOut)
{
    BigBoard &b = big();
    DrawContext c = DrawContext::forRecord(b.board.record);
    c.antialias = aa;
    c.index = &b.index;
    if (zoomedOut) {
        c.map.zoom = std::min(1900.0 / b.board.record.Width, 1060.0 / b.board.record.Height);
        c.map.offsetX = c.map.offsetY = -10;
    } else {
        c.map.zoom = 0.001;
        c.map.offsetX = 0.001 * b.board.record.Width / 2 - 960;
        c.map.offsetY = 0.001 * b.board.record.Height / 2 - 540;
    }
    QImage img(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        DrawBoard(img, b.board, c);
        benchmark::DoNotOptimize(img.constBits());
    }
    state.counters["objects"] = double(b.board.objects.size());
}

void BM_RepaintAntialiased(benchmark::State &s) { repaint(s, true, false); }
void BM_RepaintPlain(benchmark::State &s) { repaint(s, false, false); }
void BM_RepaintZoomedOutAntialiased(benchmark::State &s) { repaint(s, true, true); }
void BM_RepaintZoomedOutPlain(benchmark::State &s) { repaint(s, false, true); }

}  // namespace

BENCHMARK(BM_RepaintAntialiased)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintZoomedOutAntialiased)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintZoomedOutPlain)->Unit(benchmark::kMillisecond);
