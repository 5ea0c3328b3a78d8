// Isolation outlines of C1 on the bench board (BenchBoard.h): 0.2 mm cutter, one pass and
// three passes at 25 % overlap.
#include "BenchBoard.h"
#include "automation/Milling.h"
#include "output/Hpgl.h"

#include <benchmark/benchmark.h>

using namespace tracora;

namespace {

// Loads the bench board once; fixture() keeps it for both benchmarks.
struct Fixture {
    Project p;
    EditingState s;
    Fixture() { bench::LoadBenchBoard(p, s); }
    Board &board() { return *p.active(); }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

void BM_IsolationOutlinesC1(benchmark::State &st)
{
    Board &b = fixture().board();
    MillingOptions m;
    m.layer = C1;
    m.cutterWidth = 2000;
    // Passes come from the benchmark argument, 1 or 3, with 25 % overlap between them.
    m.passes = int(st.range(0));
    m.overlap = 25;
    size_t outlines = 0, vertices = 0, dropped = 0;
    for (auto _ : st) {
        const MillingResult r = IsolationOutlines(b, m);
        outlines = r.outlines.size();
        // Reset on every iteration, so the counters report the last run only.
        vertices = 0;
        for (const Contour &c : r.outlines) vertices += c.size();
        // Counts the two kinds the result reports as dropped.
        dropped = r.walksTooLong + r.withoutSamplePoint;
        benchmark::DoNotOptimize(outlines);
    }
    st.counters["outlines"] = double(outlines);
    st.counters["vertices"] = double(vertices);
    st.counters["dropped"] = double(dropped);
}
BENCHMARK(BM_IsolationOutlinesC1)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(1);

// The isolation job of C1 written as HPGL: outline sorting and the text of the file.
void BM_IsolationHpglC1(benchmark::State &st)
{
    Board &b = fixture().board();
    MillingOptions m;
    m.cutterWidth = 2000;
    // Static: the outlines are computed once, so only sorting and the HPGL text are timed. The
    // layer is left at the MillingOptions default.
    static const MillingResult r = IsolationOutlines(b, m);
    HpglJob job;
    job.pen = 2;
    job.kind = HpglJobKind::Isolation;
    job.outlines = r.outlines;
    // The frame comes from the milled area of the board, scaled in fortieths of a millimetre.
    const HpglFrame frame = MilledArea(b, HpglScale::FortiethMm);
    size_t bytes = 0;
    for (auto _ : st) {
        // Only the length of the single file's text is kept, as the bytes counter.
        bytes = HpglSingleFile({job}, frame).size();
        benchmark::DoNotOptimize(bytes);
    }
    st.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_IsolationHpglC1)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
