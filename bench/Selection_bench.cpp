// The selection on a big board (BenchBoard.h): what a drag costs per pointer move with 5,000
// of 25,000 objects selected (the box for the clamp, the rubber band at the first move, the
// picture of the moved objects and stretched tracks), and copying and placing every object.
#include "BenchBoard.h"
#include "editing/Clipboard.h"
#include "editing/RubberBand.h"
#include "editing/Selection.h"
#include "editing/SelectionCommands.h"
#include "view/Overlay.h"

#include <benchmark/benchmark.h>

using namespace tracora;

namespace {

struct Fixture {
    Project p;
    EditingState s;
    Fixture()
    {
        bench::LoadBenchBoard(p, s);
        // The pads of the first 5,000 (in list order): their tracks stay behind and stretch.
        int selected = 0;
        for (auto &o : p.active()->objects)
            if (o->isPadLike() && selected < 5000) {
                o->Selected = 1;
                ++selected;
            }
    }
    Board &board() { return *p.active(); }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

void BM_SelectionBox(benchmark::State &st)
{
    Fixture &f = fixture();
    for (auto _ : st) benchmark::DoNotOptimize(SelectionBox(f.board(), f.s));
}
BENCHMARK(BM_SelectionBox)->Unit(benchmark::kMillisecond);

void BM_RubberBandNodes(benchmark::State &st)
{
    Fixture &f = fixture();
    size_t nodes = 0;
    for (auto _ : st) nodes = RubberBandNodes(f.board(), int(st.range(0))).size();
    st.counters["nodes"] = double(nodes);
}
BENCHMARK(BM_RubberBandNodes)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// One frame of the move preview in a 1400 × 900 view showing the whole board.
void BM_MovePreviewFrame(benchmark::State &st)
{
    Fixture &f = fixture();
    OverlayState ov;
    for (const auto &o : f.board().objects)
        if (o->Selected) ov.moving.push_back(o->Id);
    for (const RubberNode &n : RubberBandNodes(f.board(), 2)) ov.stretched.emplace_back(n.track, n.node);
    DrawContext ctx = DrawContext::forRecord(f.board().record);
    ctx.map.zoom = 1400.0 / f.board().record.Width;
    BoardOverlay frame;
    QImage base(1400, 900, QImage::Format_RGB32);
    base.fill(Qt::black);
    frame.setFrame(base);
    double step = 0;
    for (auto _ : st) {
        ov.moveDx = ov.moveDy = (step += 1000);
        benchmark::DoNotOptimize(frame.compose(ov, f.board(), ctx));
    }
    st.counters["moving"] = double(ov.moving.size());
    st.counters["stretched"] = double(ov.stretched.size());
}
BENCHMARK(BM_MovePreviewFrame)->Unit(benchmark::kMillisecond);

// A board of its own with every object selected.
void everythingSelected(Project &p, EditingState &s)
{
    bench::LoadBenchBoard(p, s);
    for (auto &o : p.active()->objects) o->Selected = 1;
}

void BM_CopyEverything(benchmark::State &st)
{
    Project p;
    EditingState s;
    everythingSelected(p, s);
    for (auto _ : st) {
        Clipboard clip;
        benchmark::DoNotOptimize(CopySelection(*p.active(), clip));
    }
}
BENCHMARK(BM_CopyEverything)->Unit(benchmark::kMillisecond);

void BM_PlaceEverything(benchmark::State &st)
{
    Project p;
    EditingState s;
    everythingSelected(p, s);
    Clipboard clip;
    CopySelection(*p.active(), clip);
    for (auto _ : st) {
        st.PauseTiming();
        Board target;
        target.record = p.active()->record;
        st.ResumeTiming();
        benchmark::DoNotOptimize(PlaceClipboard(target, clip, 1000, -1000));
        st.PauseTiming();
        target.objects.clear();
        st.ResumeTiming();
    }
}
BENCHMARK(BM_PlaceEverything)->Unit(benchmark::kMillisecond);

}  // namespace
