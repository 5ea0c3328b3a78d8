// The design rule check ("Complete") on the bench board (BenchBoard.h) with ground planes on
// C1 and C2 and every rule at its default.
#include "BenchBoard.h"
#include "automation/Drc.h"

#include <benchmark/benchmark.h>

using namespace tracora;

namespace {

void BM_DrcComplete(benchmark::State &state)
{
    Project p;
    EditingState s;
    bench::LoadBenchBoard(p, s);
    Board &b = *p.active();
    b.record.PlaneOn[C1 - 1] = 1;
    b.record.PlaneOn[C2 - 1] = 1;
    size_t entries = 0;
    for (auto _ : state) {
        const DrcResult r = RunDrc(b, b.record, DrcSettings{}, DrcBoardArea(b.record));
        entries = r.entries.size();
        benchmark::DoNotOptimize(entries);
    }
    state.counters["objects"] = double(b.objects.size());
    state.counters["entries"] = double(entries);
}
BENCHMARK(BM_DrcComplete)->Unit(benchmark::kMillisecond);

}  // namespace
