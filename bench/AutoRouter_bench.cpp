// The autorouter on the bench board (BenchBoard.h, 25,000 objects): routes of about 100 mm
// through the channels between the footprints, track 0.2 mm, distance 0.2 mm, oriented on the
// 1.27 mm grid (routing grid 0.3175 mm). "Straight" runs along one channel (96 mm), "Stairs"
// crosses rows and columns (72 × 70 mm), "Detour" joins two vertical channels 96 mm apart at
// the height of a footprint row, so the search rectangle has to grow to a channel. Each iteration searches afresh; the board is not
// changed. Counters: cells classified, search attempts, obstacles collected and built.
#include "BenchBoard.h"
#include "automation/AutoRouter.h"
#include "automation/Connections.h"

#include <benchmark/benchmark.h>

using namespace tracora;

namespace {

// Middle of the free channels of the generated board (footprint raster 12 × 14 mm).
double channelX(int column) { return column * 120000.0 + 10000 + 104450; }
double channelY(int row) { return -(row * 140000.0 + 10000 + 128125); }
double rowMiddle(int row) { return -(row * 140000.0 + 10000 + 60000); }

struct Fixture {
    Project p;
    EditingState s;
    ObjectId straight[2], stairs[2], detour[2];
    Fixture()
    {
        bench::LoadBenchBoard(p, s);
        s.board.ActiveLayer = C1;
        s.board.Grid = 12700;
        const auto pad = [this](double x, double y) {
            TObjekt o = NewObject();
            InitPad(o, {float(x), float(y)}, C1, 1, 5000, 0);
            return &p.active()->add(o);
        };
        const auto wire = [&](ObjectId *ids, TObjekt *a, TObjekt *b) {
            ToggleConnection(*p.active(), *a, *b);
            ids[0] = a->Id;
            ids[1] = b->Id;
        };
        wire(straight, pad(channelX(2), channelY(3)), pad(channelX(10), channelY(3)));
        wire(stairs, pad(channelX(2), channelY(1)), pad(channelX(8), channelY(6)));
        wire(detour, pad(channelX(2), rowMiddle(4)), pad(channelX(10), rowMiddle(4)));
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

void route(benchmark::State &st, const ObjectId *pads)
{
    Fixture &f = fixture();
    RouteRequest req;
    req.start = pads[0];
    req.target = pads[1];
    req.settings = {2000, 2000, true};
    RouteOutcome r;
    for (auto _ : st) r = FindRoute(*f.p.active(), f.s.board, req);
    if (r.status != RouteStatus::Successful) st.SkipWithError("no route found");
    st.counters["nodes"] = r.track ? double(r.track->Points.size()) : 0;
    st.counters["cells"] = double(r.stats.classified);
    st.counters["attempts"] = r.stats.attempts;
    st.counters["obstacles"] = double(r.stats.obstacles);
    st.counters["built"] = double(r.stats.obstaclesBuilt);
    st.counters["objects"] = double(f.p.active()->objects.size());
}

void BM_RouteStraight(benchmark::State &st) { route(st, fixture().straight); }
void BM_RouteStairs(benchmark::State &st) { route(st, fixture().stairs); }
void BM_RouteDetour(benchmark::State &st) { route(st, fixture().detour); }
BENCHMARK(BM_RouteStraight)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RouteStairs)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RouteDetour)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
