/*
 * Measures the outline code on a fixed, seeded board of 100000 mixed objects. It times outline
 * polygons with the default context and with grown, chamfered settings, and the touch test between
 * neighbouring objects with and without a box rejection first. It also times outlines one object
 * kind at a time and stroke generation for one text. Every benchmark calls board() before its
 * timed loop, so the board is built once and never timed. The touch benchmarks fill an
 * OutlineCache first, so their loops time cache lookups and tests rather than outline building.
 */
#include "model/Outline.h"
#include "model/OutlineCache.h"
#include "model/StrokeFont.h"

#include <benchmark/benchmark.h>

#include <random>

using namespace tracora;

namespace {

// Also the item count that each whole-board benchmark reports, so it must match the number of
// objects makeBoard builds.
constexpr int kObjects = 100000;

// A board of mixed objects, each placed near its predecessor so that about half of the
// neighbouring pairs overlap.
std::vector<TObjekt> makeBoard()
{
    // A fixed seed gives the same board in every run, so timings and the touching counter compare
    // across runs.
    std::mt19937 rng(12345);
    std::uniform_real_distribution<float> jitter(-15000, 15000);
    std::vector<TObjekt> objs;
    objs.reserve(kObjects);
    float x = 0, y = 0;
    for (int i = 0; i < kObjects; ++i) {
        // Objects sit on a 300-column grid with steps of 20000, and each coordinate is shifted by
        // up to ±15000. For example, i = 301 lands near (20000, −20000), the second column of the
        // second row, because rows step downward in y.
        x = (i % 300) * 20000.0f + jitter(rng);
        y = -(i / 300) * 20000.0f + jitter(rng);
        TObjekt o = NewObject();
        // The kind cycles with period 8: slots 0–1 pads, 2 SMD pad, 3–4 tracks, 5 zone, 6 circle,
        // 7 text. BM_OutlineByKind relies on this order.
        switch (i % 8) {
        case 0:
        case 1: InitPad(o, {x, y}, C1, 1 + i % 9, 6000 + float(i % 5) * 1000, 3000); break;
        case 2: InitSmdPad(o, {x, y}, C1, 9000, 18000); break;
        case 3:
        case 4:
            InitTrack(o, 3000 + (i % 4) * 2000, C1);
            o.Points = {{x, y}, {x + 15000, y}, {x + 15000, y - 12000}};
            break;
        case 5:
            InitZone(o, 500, C1);
            o.Points = {{x, y}, {x + 12000, y}, {x + 14000, y - 9000}, {x + 2000, y - 11000}, {x - 3000, y - 4000}};
            break;
        case 6:
            InitCircle(o, {x, y}, C1, 8000, 6000);
            // Every third circle gets ParamA and ParamB of 0. The others get ParamA 200000 and
            // ParamB 45000 or 90000, and every fifth circle also sets OptA.
            o.ParamB = (i % 3) * 45000;
            o.ParamA = (i % 3 == 0) ? 0 : 200000;
            o.OptA = i % 5 == 0;
            break;
        default:
            InitText(o, {x, y}, QStringLiteral("R%1").arg(i % 100), C1, 15000, 1, 1, false, false, (i % 4) * 90000);
            GenerateStrokes(o, false);
            break;
        }
        objs.push_back(std::move(o));
    }
    return objs;
}

const std::vector<TObjekt> &board()
{
    // A function-local static is built on the first call and then shared by every benchmark.
    static const std::vector<TObjekt> b = makeBoard();
    return b;
}

void BM_OutlinePolygon(benchmark::State &state)
{
    const auto &objs = board();
    const OutlineContext ctx;
    size_t vertices = 0;
    for (auto _ : state) {
        for (const TObjekt &o : objs) {
            const Polygon p = OutlinePolygon(o, 1, ctx);
            vertices += p.vertexCount();
        }
    }
    // Passing the summed vertex counts to DoNotOptimize keeps the outline calls from being
    // optimised away.
    benchmark::DoNotOptimize(vertices);
    // One item per object and pass, so the reported rate is objects outlined per second.
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_OutlinePolygon)->Unit(benchmark::kMillisecond);

void BM_OutlinePolygonGrownChamfered(benchmark::State &state)
{
    const auto &objs = board();
    OutlineContext ctx;
    // Times the same board with chamfering, grown spokes and the extra OutlinePolygon argument,
    // for comparison with the default context of BM_OutlinePolygon.
    ctx.chamfer = true;
    ctx.chamferLength = 1171;
    ctx.grownSpokes = true;
    size_t vertices = 0;
    for (auto _ : state)
        for (const TObjekt &o : objs) vertices += OutlinePolygon(o, 1, ctx, 3990).vertexCount();
    benchmark::DoNotOptimize(vertices);
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_OutlinePolygonGrownChamfered)->Unit(benchmark::kMillisecond);

// Neighbour pairs (i, i + 1), polygons cached as a net trace would.
void BM_PolygonsTouch(benchmark::State &state)
{
    const auto &objs = board();
    OutlineCache cache;
    // Filling the cache before the timed loop leaves only the cache lookups and PolygonsTouch
    // inside it.
    for (const TObjekt &o : objs) cache.get(o);
    int touching = 0;
    for (auto _ : state) {
        // Reset every pass, so the counter reports the touching pairs of one pass rather than a
        // sum over iterations.
        touching = 0;
        // Pairs run over consecutive indices. This includes the pair that crosses from the end of
        // one 300-object row to the start of the next.
        for (size_t i = 0; i + 1 < objs.size(); ++i)
            touching += PolygonsTouch(cache.get(objs[i]), cache.get(objs[i + 1]));
    }
    state.counters["touching"] = touching;
    state.SetItemsProcessed(state.iterations() * (kObjects - 1));
}
BENCHMARK(BM_PolygonsTouch)->Unit(benchmark::kMillisecond);

// The caller's usual order: ClearanceBox rejection first, then the touch test.
void BM_BoxThenTouch(benchmark::State &state)
{
    const auto &objs = board();
    const OutlineContext ctx;
    OutlineCache cache;
    std::vector<DRect> boxes;
    for (const TObjekt &o : objs) {
        boxes.push_back(ClearanceBox(o, ctx));
        cache.get(o);
    }
    int touching = 0;
    for (auto _ : state) {
        touching = 0;
        for (size_t i = 0; i + 1 < objs.size(); ++i) {
            const DRect &a = boxes[i], &b = boxes[i + 1];
            // Pairs whose clearance boxes lie apart on either axis are skipped. The comparisons
            // are strict, so boxes whose edges only meet still go on to the touch test.
            if (a.left > b.right || b.left > a.right || a.top > b.bottom || b.top > a.bottom) continue;
            touching += PolygonsTouch(cache.get(objs[i]), cache.get(objs[i + 1]));
        }
    }
    state.counters["touching"] = touching;
    state.SetItemsProcessed(state.iterations() * (kObjects - 1));
}
BENCHMARK(BM_BoxThenTouch)->Unit(benchmark::kMillisecond);

void BM_GenerateStrokes(benchmark::State &state)
{
    TObjekt t = NewObject();
    InitText(t, {0, 0}, QStringLiteral("GND R12 100nF"), C1, 20000, 1, 1, false, false, 45000);
    for (auto _ : state) {
        GenerateStrokes(t, true);
        // Each pass rewrites the strokes of the same object. DoNotOptimize on the stroke data
        // keeps that work from being dropped.
        benchmark::DoNotOptimize(t.Strokes.data());
    }
}
BENCHMARK(BM_GenerateStrokes);

}  // namespace

namespace {

// One object kind at a time (the board's objects cycle through the kinds with period 8).
void BM_OutlineByKind(benchmark::State &state)
{
    const auto &objs = board();
    const OutlineContext ctx;
    // The argument is the first board index of one kind. Stepping by 8 from it visits only objects
    // of that kind, which is why slots 1 and 4 would only repeat pad and track.
    const int slot = int(state.range(0));
    size_t vertices = 0, n = 0;
    for (auto _ : state) {
        // n is recounted every pass, so the items reported are those of one pass: 12500 for each
        // slot.
        n = 0;
        for (size_t i = size_t(slot); i < objs.size(); i += 8, ++n) vertices += OutlinePolygon(objs[i], 1, ctx).vertexCount();
    }
    benchmark::DoNotOptimize(vertices);
    // Any slot not named here falls through to TEXT, which is the label meant for slot 7.
    state.SetLabel(slot == 0 ? "PAD" : slot == 2 ? "SMDPAD" : slot == 3 ? "TRACK" : slot == 5 ? "ZONE" : slot == 6 ? "CIRCLE" : "TEXT");
    state.SetItemsProcessed(state.iterations() * int64_t(n));
}
// Timed in microseconds, since each run outlines only an eighth of the board.
BENCHMARK(BM_OutlineByKind)->Arg(0)->Arg(2)->Arg(3)->Arg(5)->Arg(6)->Arg(7)->Unit(benchmark::kMicrosecond);

}  // namespace
