// Pointer work on a big board: the hit test and the snapping of a pointer move, through the
// board's index and by scanning the whole list (the board: BenchBoard.h).
#include "BenchBoard.h"
#include "editing/HitTest.h"
#include "view/Snap.h"

#include <benchmark/benchmark.h>
#include <random>

using namespace tracora;

namespace {

// Built once by fixture() and shared by every benchmark in this file, so all of them measure the
// same board from LoadBenchBoard.
struct Fixture {
    Project p;
    EditingState s;
    Fixture() { bench::LoadBenchBoard(p, s); }
    std::vector<DPoint> pointerPath(size_t n) const
    {
        // The fixed seed makes every run and every benchmark replay the same pointer positions.
        std::mt19937 rng(3);
        const BoardRecord &r = p.active()->record;
        // Points are spread over the whole board, with y running from -Height up to 0, the same
        // side of the axis as the generated board's objects.
        std::uniform_real_distribution<double> x(0, r.Width), y(-r.Height, 0);
        std::vector<DPoint> out(n);
        for (DPoint &q : out) q = {x(rng), y(rng)};
        return out;
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

void BM_HitTestIndexed(benchmark::State &st)
{
    Fixture &f = fixture();
    HitTester tester;
    const auto path = f.pointerPath(1024);
    size_t i = 0;
    // The index wraps with the modulo, so iteration 1025 reuses path[0]. The tester is made once
    // outside the loop, so only the at() calls are timed.
    for (auto _ : st) benchmark::DoNotOptimize(tester.at(*f.p.active(), f.s, path[i++ % path.size()], 0.001));
    st.counters["objects"] = double(f.p.active()->objects.size());
}
BENCHMARK(BM_HitTestIndexed)->Unit(benchmark::kMicrosecond);

void BM_HitTestScan(benchmark::State &st)
{
    Fixture &f = fixture();
    // scan is called on the class with no tester and walks the whole object list on each call.
    const auto path = f.pointerPath(64);
    size_t i = 0;
    for (auto _ : st) benchmark::DoNotOptimize(HitTester::scan(*f.p.active(), f.s, path[i++ % path.size()], 0.001));
}
BENCHMARK(BM_HitTestScan)->Unit(benchmark::kMicrosecond);

void snapBench(benchmark::State &st, bool indexed)
{
    Fixture &f = fixture();
    ObjectIndexCache cache;
    SnapContext c;
    c.zoom = 0.001;
    c.grid = 12700;
    // The index is built here, before the timing loop, so its cost stays out of the indexed
    // figure; leaving c.index unset gives the scan variant.
    if (indexed) c.index = &cache.of(*f.p.active());
    const auto path = f.pointerPath(1024);
    size_t i = 0;
    for (auto _ : st) benchmark::DoNotOptimize(SnapPoint(*f.p.active(), f.s, c, path[i++ % path.size()]));
}
void BM_SnapPointIndexed(benchmark::State &st) { snapBench(st, true); }
void BM_SnapPointScan(benchmark::State &st) { snapBench(st, false); }
BENCHMARK(BM_SnapPointIndexed)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SnapPointScan)->Unit(benchmark::kMicrosecond);

// The first pointer move after a change: the index is rebuilt once.
void BM_IndexRebuild(benchmark::State &st)
{
    Fixture &f = fixture();
    ObjectIndexCache cache;
    for (auto _ : st) {
        // touch() marks the board changed before each of(), so every iteration pays for one
        // rebuild; without it only the first call would build.
        f.p.active()->touch();
        benchmark::DoNotOptimize(&cache.of(*f.p.active()));
    }
}
BENCHMARK(BM_IndexRebuild)->Unit(benchmark::kMillisecond);

}  // namespace
