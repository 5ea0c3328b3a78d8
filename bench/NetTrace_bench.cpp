// The net trace on the bench board (BenchBoard.h) with ground planes on C1 and C2: the first
// via of every fourth footprint joins the planes by thermal spokes (the ground net), pairs of
// neighbouring vias carry a connection (some already joined by a track or the plane).
// "Remove connections" traces every net; one trace starts from a plane-connected via.
#include "BenchBoard.h"
#include "automation/Connections.h"
#include "automation/NetTrace.h"

#include <benchmark/benchmark.h>

using namespace tracora;

namespace {

struct Fixture {
    Project p;
    EditingState s;
    std::vector<std::pair<TObjekt *, TObjekt *>> pairs;
    size_t planePad = 0;
    Fixture()
    {
        bench::LoadBenchBoard(p, s);
        Board &b = board();
        b.record.PlaneOn[C1 - 1] = 1;
        b.record.PlaneOn[C2 - 1] = 1;
        int padNo = 0;
        TObjekt *previous = nullptr, *previousFirst = nullptr;
        for (size_t i = 0; i < b.objects.size(); ++i) {
            TObjekt &o = *b.objects[i];
            if (!o.isPadLike()) continue;
            if (padNo % 64 == 0) {
                o.OptB = 1;
                if (planePad == 0) planePad = i;
            }
            if (previous && padNo % 2 == 1) pairs.push_back({previous, &o});
            if (padNo % 16 == 0) {  // the first vias of neighbouring footprints
                if (previousFirst) pairs.push_back({previousFirst, &o});
                previousFirst = &o;
            }
            previous = &o;
            ++padNo;
        }
        connect();
    }
    void connect()
    {
        for (auto &o : board().objects) o->Connections.clear();
        for (auto [a, c] : pairs) ToggleConnection(board(), *a, *c);
    }
    Board &board() { return *p.active(); }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

void BM_RemoveConnections(benchmark::State &st)
{
    Fixture &f = fixture();
    RemoveConnectionsResult r;
    for (auto _ : st) {
        st.PauseTiming();
        f.connect();
        st.ResumeTiming();
        r = RemoveConnections(f.board());
    }
    st.counters["removed"] = r.removed;
    st.counters["remaining"] = r.remaining;
}
BENCHMARK(BM_RemoveConnections)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TraceNetFromPlanePad(benchmark::State &st)
{
    Fixture &f = fixture();
    TraceResult r;
    for (auto _ : st) {
        st.PauseTiming();
        for (auto &o : f.board().objects) o->Selected = 0;
        st.ResumeTiming();
        r = TraceNet(f.board(), f.planePad);
    }
    st.counters["marked"] = double(r.marked);
}
BENCHMARK(BM_TraceNetFromPlanePad)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
