// The component list on a big board: the bench board (BenchBoard.h) cut to 21,000 objects
// that form 2,000 components, each with an ID and a value text (25,000 objects in all).
// Measures RefreshComponentList's rows (one walk, then the sort), the rows with placement
// positions that the export takes, and the test of which component the selection is.
#include "BenchBoard.h"
#include "model/ComponentList.h"
#include "model/StrokeFont.h"

#include <benchmark/benchmark.h>

#include <random>

using namespace tracora;

namespace {

struct Fixture {
    Project p;
    EditingState s;
    Fixture()
    {
        bench::LoadBenchBoard(p, s);
        Board &b = *p.active();
        constexpr int kComponents = 2000;
        if (b.objects.size() > 21000) b.objects.resize(21000);
        const size_t members = b.objects.size();
        for (size_t i = 0; i < members; ++i) b.objects[i]->ComponentNo = uint16_t(1 + i * kComponents / members);
        std::mt19937 rng(3);
        const char *prefixes[] = {"R", "C", "IC", "r", "D", "L"};
        for (int n = 1; n <= kComponents; ++n)
            for (uint8_t role : {1, 2}) {
                TObjekt t = NewObject();
                const QString text = role == 1 ? QString::fromLatin1(prefixes[rng() % 6]) + QString::number(rng() % 3000)
                                               : QStringLiteral("%1k").arg(rng() % 100);
                InitText(t, {float(rng() % 4000000), -float(rng() % 3000000)}, text, S1, 13000, 1, 1, false, false, 0);
                t.Form = role;
                t.OptA = 1;
                t.ComponentNo = uint16_t(n);
                t.UsePickPlace = role == 1 && n % 2;
                t.PlaceRotation = 90;
                GenerateStrokes(t, false);
                b.add(std::move(t));
            }
        b.touch();
        for (auto &o : b.objects) o->Selected = o->ComponentNo == 1000;
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

void BM_ComponentRows(benchmark::State &st)
{
    const ObjectList &objects = fixture().p.active()->objects;
    for (auto _ : st) benchmark::DoNotOptimize(BuildComponentRows(objects));
    st.counters["objects"] = double(objects.size());
    st.counters["rows"] = double(BuildComponentRows(objects).size());
}
BENCHMARK(BM_ComponentRows)->Unit(benchmark::kMillisecond);

void BM_ComponentRowsWithPositions(benchmark::State &st)
{
    const ObjectList &objects = fixture().p.active()->objects;
    for (auto _ : st) benchmark::DoNotOptimize(BuildComponentRows(objects, true));
}
BENCHMARK(BM_ComponentRowsWithPositions)->Unit(benchmark::kMillisecond);

void BM_FullySelectedComponent(benchmark::State &st)
{
    const ObjectList &objects = fixture().p.active()->objects;
    for (auto _ : st) benchmark::DoNotOptimize(FullySelectedComponent(objects));
}
BENCHMARK(BM_FullySelectedComponent)->Unit(benchmark::kMicrosecond);

}  // namespace
