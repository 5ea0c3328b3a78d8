#include "model/BoardList.h"
#include "model/Undo.h"
#include "view/Snap.h"

#include <benchmark/benchmark.h>

using namespace tracora;

namespace {

// A board of n objects: pads in pairs joined by connections, and two-node tracks.
struct BigBoard {
    Project p;
    EditingState s;
    explicit BigBoard(int n)
    {
        AddBoard(p, s, QStringLiteral("B"), 5000000, 5000000);
        Board &b = *p.active();
        for (int i = 0; i < n; ++i) {
            const float x = float((i % 200) * 25000), y = float(-(i / 200) * 25000);
            TObjekt o = NewObject();
            if (i % 2 == 0) InitPad(o, {x, y}, C1, 1, 8000, 3000);
            else {
                InitTrack(o, 3000, C2);
                AddPoint(o, {x, y});
                AddPoint(o, {x + 20000, y});
            }
            b.add(o);
        }
        for (size_t i = 0; i + 2 < b.objects.size(); i += 4) {
            b.objects[i]->Connections.push_back(b.objects[i + 2].get());
            b.objects[i + 2]->Connections.push_back(b.objects[i].get());
        }
    }
};

void BM_RecordUndoStep(benchmark::State &st)
{
    BigBoard big(int(st.range(0)));
    for (auto _ : st) {
        RecordUndoStep(big.p, big.s);
        benchmark::DoNotOptimize(big.p.active()->undo.size());
    }
}
BENCHMARK(BM_RecordUndoStep)->Arg(25000)->Unit(benchmark::kMillisecond);

// A gesture that touched the board but changed nothing: snapshot, full comparison, no step.
void BM_TransactionUnchanged(benchmark::State &st)
{
    BigBoard big(int(st.range(0)));
    for (auto _ : st) {
        Transaction t(big.p, big.s);
        big.p.active()->touch();
        benchmark::DoNotOptimize(t.commit());
    }
}
BENCHMARK(BM_TransactionUnchanged)->Arg(25000)->Unit(benchmark::kMillisecond);

// Undo and redo of one step on a big board (each swaps a full snapshot in).
void BM_UndoRedo(benchmark::State &st)
{
    BigBoard big(int(st.range(0)));
    RecordUndoStep(big.p, big.s);
    for (auto _ : st) {
        Undo(big.p, big.s);
        Redo(big.p, big.s);
    }
}
BENCHMARK(BM_UndoRedo)->Arg(25000)->Unit(benchmark::kMillisecond);

// 10,000 id lookups spread over the board, the first after a change (the index rebuilds).
void BM_IdLookups(benchmark::State &st)
{
    BigBoard big(int(st.range(0)));
    Board &b = *big.p.active();
    std::vector<ObjectId> ids;
    for (size_t i = 0; i < 10000; ++i) ids.push_back(b.objects[(i * 7919) % b.objects.size()]->Id);
    for (auto _ : st) {
        b.touch();
        size_t found = 0;
        for (ObjectId id : ids) found += b.find(id) != nullptr;
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_IdLookups)->Arg(25000)->Unit(benchmark::kMillisecond);

void BM_SnapPoint(benchmark::State &st)
{
    BigBoard big(int(st.range(0)));
    SnapContext c;
    c.zoom = 0.002;
    double x = 0;
    for (auto _ : st) {
        x += 3333;
        benchmark::DoNotOptimize(SnapPoint(*big.p.active(), big.s, c, {std::fmod(x, 5000000.0), -1234567}));
    }
}
BENCHMARK(BM_SnapPoint)->Arg(25000)->Unit(benchmark::kMicrosecond);

}  // namespace
