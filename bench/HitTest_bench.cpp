// Pointer work on a big board: the hit test and the snapping of a pointer move, through the
// board's index and by scanning the whole list. TRACORA_BENCH_LAYOUT=file.trc6 measures that
// layout's active board instead of the generated one (25,000 objects on 484 × 323 mm).
#include "editing/HitTest.h"
#include "model/BoardList.h"
#include "model/LayoutFile.h"
#include "view/Snap.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <random>

using namespace tracora;

namespace {

struct Fixture {
    Project p;
    EditingState s;
    Fixture()
    {
        if (const char *file = std::getenv("TRACORA_BENCH_LAYOUT")) {
            QFile f(QString::fromLocal8Bit(file));
            if (f.open(QIODevice::ReadOnly) && ReadLayout(f.readAll(), f.fileName(), p).ok && p.active()) {
                ActivateBoard(p, s, p.activeIndex);
                return;
            }
            std::fprintf(stderr, "cannot read %s, using the generated board\n", file);
            ClearProject(p);
        }
        // Footprints in a 12 × 14 mm raster: 16 pads, 8 tracks, a label; one object per ~6.3 mm².
        AddBoard(p, s, QStringLiteral("B"), 4840000, 3230000);
        Board &b = *p.active();
        for (int cell = 0; b.objects.size() < 25000; ++cell) {
            const double x0 = (cell % 40) * 120000 + 10000, y0 = -((cell / 40) * 140000 + 10000);
            for (int k = 0; k < 16; ++k) {
                TObjekt o = NewObject();
                InitPad(o, {float(x0 + (k % 8) * 12700), float(y0 - (k / 8) * 76200)}, C1, 1, 8000, 4000);
                o.ThroughPad = 1;
                b.add(o);
            }
            for (int k = 0; k < 8; ++k) {
                TObjekt t = NewObject();
                InitTrack(t, 4000, k % 2 ? C1 : C2);
                t.Points = {{float(x0 + k * 12700), float(y0)}, {float(x0 + k * 12700 + 6000), float(y0 - 30000)},
                            {float(x0 + k * 12700 + 6000), float(y0 - 120000)}};
                b.add(t);
            }
            TObjekt label = NewObject();
            InitTrack(label, 1500, S1);
            label.Points = {{float(x0), float(y0 + 5000)}, {float(x0 + 30000), float(y0 + 5000)}};
            b.add(label);
        }
        s.board = b.record;
    }
    std::vector<DPoint> pointerPath(size_t n) const
    {
        std::mt19937 rng(3);
        const BoardRecord &r = p.active()->record;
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
    for (auto _ : st) benchmark::DoNotOptimize(tester.at(*f.p.active(), f.s, path[i++ % path.size()], 0.001));
    st.counters["objects"] = double(f.p.active()->objects.size());
}
BENCHMARK(BM_HitTestIndexed)->Unit(benchmark::kMicrosecond);

void BM_HitTestScan(benchmark::State &st)
{
    Fixture &f = fixture();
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
        f.p.active()->touch();
        benchmark::DoNotOptimize(&cache.of(*f.p.active()));
    }
}
BENCHMARK(BM_IndexRebuild)->Unit(benchmark::kMillisecond);

}  // namespace
