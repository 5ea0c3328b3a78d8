/*
 * Tests net tracing, where every object electrically joined to a start object gets its Selected
 * flag set. Objects join by touching copper on a shared layer, through plated pads that reach C2
 * and, when inner layers are on, the inner layers, and through ground planes that PlaneRaster
 * turns into labelled pixel regions. Rubberband Connections are followed only when asked. A table
 * of small boards checks TraceNet, and a recursive reference walk is compared with NetTracer on
 * random boards. Other tests cover the layer and exclusion rules, raster sizing and gaps, a long
 * chain, and adding, removing and reporting Connections. Marks live in Selected, so each trace
 * starts from cleared marks.
 */
#include "automation/Connections.h"
#include "automation/NetTrace.h"
#include "automation/Texts.h"

#include "../support/TestSupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <set>

using namespace tracora;

namespace {

// ---- small board builders (board 160 × 100 mm, y from 0 down to −1,000,000) ----

TObjekt pad(float x, float y, int layer, bool via = false, int32_t clearance = kDefaultClearance)
{
    // The via flag sets ThroughPad, which lets a pad on C1 also count on the other copper layers.
    TObjekt o = NewObject();
    InitPad(o, {x, y}, layer, 1, 8000, 4000);
    o.ThroughPad = via;
    o.Clearance = clearance;
    return o;
}

TObjekt smd(float x, float y, int layer, float w, float h, int32_t clearance = kDefaultClearance)
{
    TObjekt o = NewObject();
    InitSmdPad(o, {x, y}, layer, w, h);
    o.Clearance = clearance;
    return o;
}

TObjekt track(std::vector<FPoint> pts, int layer, int32_t width = 2000, int32_t clearance = kDefaultClearance)
{
    TObjekt o = NewObject();
    InitTrack(o, width, layer);
    o.Points = std::move(pts);
    o.Clearance = clearance;
    return o;
}

TObjekt rectZone(float x0, float y0, float x1, float y1, int layer, int32_t clearance = kDefaultClearance)
{
    TObjekt o = NewObject();
    InitZone(o, 500, layer);
    o.Points = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    o.Clearance = clearance;
    return o;
}

// Turns the Selected flags left by a trace into a set of object indices for comparison.
std::set<size_t> marked(const Board &b)
{
    std::set<size_t> out;
    for (size_t i = 0; i < b.objects.size(); ++i)
        if (b.objects[i]->Selected) out.insert(i);
    return out;
}

// Clears every mark. The reference walk skips objects that are already selected, so leftover marks
// would cut a trace short.
void clearMarks(Board &b)
{
    for (auto &o : b.objects) o->Selected = 0;
}

// ---- the trace table ----

struct TraceCase {
    const char *name;
    // Fills an empty Board. The start field indexes the object list that results.
    std::function<void(Board &)> build;
    size_t start;
    // The first field turns on following Connections, as the random comparison passes {follow,
    // false}.
    TraceOptions options;
    std::set<size_t> expected;
    // The expected planeReached for the four copper slots, all false unless given.
    std::array<bool, 4> planes{};
};

// One plated via at (50000, −50000) with a track from it on C1, C2, I1, I2 and silkscreen, in that
// order. The inner flag decides whether I1 and I2 join.
void viaWithTracks(Board &b, bool inner)
{
    b.record.InnerLayers = inner;
    b.add(track({{20000, -50000}, {50000, -50000}}, C1));  // 0
    b.add(pad(50000, -50000, C1, true));                   // 1: through-plated
    b.add(track({{50000, -50000}, {80000, -50000}}, C2));  // 2
    b.add(track({{50000, -50000}, {50000, -90000}}, I1));  // 3
    b.add(track({{50000, -50000}, {50000, -10000}}, I2));  // 4
    b.add(track({{50000, -50000}, {90000, -10000}}, S1));  // 5: silkscreen is never copper of a net
}

// Two 2 mm SMD pads on C1, far apart, with the C1 plane on. The clearance and thermal flag decide
// whether the plane joins them.
void twoPlanePads(Board &b, int32_t clearance, bool thermal)
{
    b.record.PlaneOn[C1 - 1] = 1;
    for (float x : {300000.f, 900000.f}) {
        TObjekt p = smd(x, -500000, C1, 20000, 20000, clearance);
        p.OptB = thermal;
        b.add(p);
    }
}

const std::vector<TraceCase> &traceCases()
{
    // A function-local static, so that the instantiation can count and name the cases before any
    // test runs.
    static const std::vector<TraceCase> cases = {
        {"ViaJoinsC1AndC2Only", [](Board &b) { viaWithTracks(b, false); }, 0, {}, {0, 1, 2}},
        {"ViaJoinsInnerLayersWhenOn", [](Board &b) { viaWithTracks(b, true); }, 0, {}, {0, 1, 2, 3, 4}},
        {"InnerTrackReachesC2ThroughVia", [](Board &b) { viaWithTracks(b, true); }, 3, {}, {0, 1, 2, 3, 4}},
        {"TrackCrossingPadWithoutVertexInside",
         [](Board &b) {
             b.add(smd(100000, -100000, C1, 20000, 20000));
             // The track runs through the pad centre but both of its ends lie outside the pad, so
             // the contact must come from the segment crossing the pad.
             b.add(track({{60000, -100000}, {140000, -100000}}, C1, 1000));
             b.add(track({{60000, -115000}, {140000, -115000}}, C1, 1000));  // passes 5 mm below the pad
         },
         1, {}, {0, 1}},
        {"PadOnOtherLayerIsNotTouched",
         [](Board &b) {
             // The pad is on C2 and the track on C1, so starting from the track marks only the
             // track.
             b.add(smd(100000, -100000, C2, 20000, 20000));
             b.add(track({{60000, -100000}, {140000, -100000}}, C1, 1000));
         },
         1, {}, {1}},
        {"TrackWhollyInsideZone",
         [](Board &b) {
             b.add(rectZone(100000, -100000, 400000, -400000, C1));
             b.add(track({{200000, -200000}, {250000, -250000}}, C1, 1000));
             // This track lies outside the zone and stays unmarked.
             b.add(track({{500000, -200000}, {550000, -250000}}, C1, 1000));
         },
         0, {}, {0, 1}},
        {"CutoutZoneIsNoCopper",
         [](Board &b) {
             TObjekt z = rectZone(100000, -100000, 400000, -400000, C1);
             // As a cutout the zone carries no copper, so the track inside it stays alone.
             z.Cutout = 1;
             b.add(z);
             b.add(track({{200000, -200000}, {250000, -250000}}, C1, 1000));
         },
         1, {}, {1}},
        {"PlanePadsWithoutClearanceShareANet", [](Board &b) { twoPlanePads(b, 0, false); }, 0, {}, {0, 1},
         {true, false, false, false}},
        {"PlanePadsWithClearanceStandApart", [](Board &b) { twoPlanePads(b, kDefaultClearance, false); }, 0, {},
         {0}},
        {"ThermalPadsWithClearanceShareANet", [](Board &b) { twoPlanePads(b, kDefaultClearance, true); }, 0, {},
         {0, 1}, {true, false, false, false}},
        {"PlaneOffJoinsNothing",
         [](Board &b) {
             twoPlanePads(b, 0, false);
             // The plane is switched off after the builder turned it on, so zero clearance joins
             // nothing.
             b.record.PlaneOn[C1 - 1] = 0;
         },
         0, {}, {0}},
        {"CutoutSplitsThePlane",
         [](Board &b) {
             twoPlanePads(b, 0, false);
             TObjekt band = rectZone(590000, 10000, 610000, -1010000, C1, 0);  // across the whole board
             band.Cutout = 1;
             b.add(band);
             b.add(smd(100000, -800000, C1, 20000, 20000, 0));  // same side as pad 0
         },
         0, {}, {0, 3}, {true, false, false, false}},
        {"CutoutIslandStaysApart",
         [](Board &b) {
             twoPlanePads(b, 0, false);
             // A ring of cutout tracks fences pad 1 in.
             TObjekt ring = track({{850000, -450000}, {950000, -450000}, {950000, -550000}, {850000, -550000},
                                   {850000, -450000}},
                                  C1, 4000, 0);
             // The cutout ring, 4000 wide and with zero clearance, encloses pad 1 and the small
             // pad added next.
             ring.Cutout = 1;
             b.add(ring);
             b.add(smd(920000, -520000, C1, 10000, 10000, 0));  // in the island with pad 1
         },
         1, {}, {1, 3}, {true, false, false, false}},
        {"ConnectionsNotFollowedByDefault",
         [](Board &b) {
             b.add(smd(100000, -100000, C1, 20000, 20000));
             b.add(smd(500000, -100000, C1, 20000, 20000));
             // A rubberband joins the two pads, but the default options do not follow it.
             ToggleConnection(b, *b.objects[0], *b.objects[1]);
         },
         0, {}, {0}},
        {"ConnectionsFollowedWhenAsked",
         [](Board &b) {
             b.add(smd(100000, -100000, C1, 20000, 20000));
             b.add(smd(500000, -100000, C1, 20000, 20000));
             b.add(track({{500000, -100000}, {600000, -100000}}, C1));
             // The track touches pad 1, so following the rubberband from pad 0 also reaches the
             // track.
             ToggleConnection(b, *b.objects[0], *b.objects[1]);
         },
         0, {true, false}, {0, 1, 2}},
    };
    return cases;
}

class TraceTable : public ::testing::TestWithParam<size_t> {};

TEST_P(TraceTable, MarksTheNet)
{
    const TraceCase &c = traceCases()[GetParam()];
    Board b;
    c.build(b);
    // Builders may leave objects selected, and a mark would stop the trace at that object.
    clearMarks(b);
    const TraceResult r = TraceNet(b, c.start, c.options);
    EXPECT_EQ(marked(b), c.expected);
    EXPECT_EQ(r.marked, c.expected.size());
    // planeReached shows which copper planes the net reached.
    EXPECT_EQ(r.planeReached, c.planes);
}

// Each instance takes the name of its case.
INSTANTIATE_TEST_SUITE_P(NetTrace, TraceTable, ::testing::Range<size_t>(0, traceCases().size()),
                         [](const auto &info) { return std::string(traceCases()[info.param].name); });

TEST(NetTrace, LayerRules)
{
    Board b;
    b.add(pad(0, 0, C1, true));
    b.add(pad(0, 0, S1, true));  // a plated flag off copper means nothing
    b.add(track({{0, 0}, {1, 1}}, I2));
    b.add(track({{0, 0}, {1, 1}}, S2));
    const TObjekt &via = *b.objects[0], &silkVia = *b.objects[1], &inner = *b.objects[2], &silk = *b.objects[3];
    // A plated pad reaches C2 always, but reaches I1 only when inner layers are on.
    EXPECT_TRUE(OnLayer(via, C2, false));
    EXPECT_FALSE(OnLayer(via, I1, false));
    EXPECT_TRUE(OnLayer(via, I1, true));
    // The plated flag has no effect on a silkscreen pad.
    EXPECT_FALSE(OnLayer(silkVia, C1, true));
    EXPECT_TRUE(LayerCompatible(via, inner));
    EXPECT_FALSE(LayerCompatible(via, silk));
    EXPECT_FALSE(LayerCompatible(inner, silk));
    EXPECT_TRUE(LayerCompatible(via, via));

    TObjekt bare = pad(0, 0, C1);
    // A pad whose SizeB equals its SizeA counts as excluded from nets.
    bare.SizeB = bare.SizeA;
    TObjekt maskZone = rectZone(0, 0, 10, -10, C2);
    // A zone with SolderMaskCutout set is excluded from nets.
    maskZone.SolderMaskCutout = 1;
    TObjekt hidden = NewObject();
    InitText(hidden, {0, 0}, QStringLiteral("R1"), C1, 20000, 0, 0, false, false, 0);
    hidden.Form = 1;  // component ID text
    hidden.OptA = 0;  // its visible flag clear
    EXPECT_TRUE(ExcludedFromNets(bare));
    EXPECT_TRUE(ExcludedFromNets(maskZone));
    EXPECT_TRUE(ExcludedFromNets(hidden));
    hidden.OptA = 1;
    EXPECT_FALSE(ExcludedFromNets(hidden));
    EXPECT_FALSE(ExcludedFromNets(pad(0, 0, C1)));
}

TEST(PlaneRaster, LongerSideHas5000PixelsAndOutsideAnchorsNeverConnect)
{
    Board b;
    b.record.PlaneOn[C1 - 1] = 1;
    b.add(smd(100000, -100000, C1, 20000, 20000, 0));
    b.add(smd(1700000, -100000, C1, 20000, 20000, 0));  // beyond the right edge
    b.add(smd(200000, -100000, C1, 20000, 20000, 0));
    NetTracer t(b);
    const PlaneRaster &r = t.planeRaster(C1);
    // The board is 1,600,000 × 1,000,000 units. 5000 pixels across gives 320 units a pixel, so the
    // height is 1,000,000 / 320 = 3125 rows.
    EXPECT_EQ(r.width(), 5000);
    EXPECT_EQ(r.height(), 3125);
    // With zero clearance both pads on the board merge into the plane, so the plane forms a single
    // region.
    EXPECT_EQ(r.regionCount(), 1u);
    EXPECT_TRUE(t.planeConnects(C1, 0, 2));
    // A pad outside the raster connects to nothing, whichever end it is given as.
    EXPECT_FALSE(t.planeConnects(C1, 0, 1));
    EXPECT_FALSE(t.planeConnects(C1, 1, 0));
}

TEST(PlaneRaster, GapsIslandsAndSpokes)
{
    // 320 board units a pixel; a 2 mm square pad with a 0.4 mm gap (12.5 pixels).
    for (const bool thermal : {false, true}) {
        SCOPED_TRACE(thermal);
        Board b;
        b.record.PlaneOn[C1 - 1] = 1;
        TObjekt p = smd(100000, -100000, C1, 20000, 20000);
        p.OptB = thermal;
        b.add(p);
        NetTracer t(b);
        const PlaneRaster &r = t.planeRaster(C1);
        // The pad centre at 100000 / 320 = 312.5 falls in pixel (312, 312). Pixel (1000, 1000) is
        // open plane.
        const uint32_t pad = r.label(312, 312), plane = r.label(1000, 1000);
        EXPECT_NE(pad, 0u);
        EXPECT_NE(plane, 0u);
        // 37 pixels is 11840 units, which is 1840 past the pad edge at 10000 and so inside the
        // 4000-unit gap. Being 25 rows off centre puts the pixel beside the spokes.
        EXPECT_EQ(r.label(312 + 37, 312 + 25), 0u);  // in the gap, off the spokes (21 pixels wide)
        EXPECT_EQ(r.label(312 + 37, 312), thermal ? plane : 0u);  // on the right-hand spoke
        EXPECT_EQ(pad == plane, thermal);
        // Without spokes the pad is an island, which makes two regions; with thermal spokes it is
        // part of the plane.
        EXPECT_EQ(r.regionCount(), thermal ? 1u : 2u);
        // Pixels outside the raster get label 0.
        EXPECT_EQ(r.label(-1, 10), 0u);
        EXPECT_EQ(r.label(10, r.height()), 0u);
    }
}

// ---- reference: the whole-list recursive walk, compared on random boards ----

struct Reference {
    // The board being walked, whose Selected flags hold the marks.
    Board &b;
    // The plane flags are copied from the board record in the constructor.
    OutlineContext ctx;
    bool inner;
    // One plane raster for each copper slot, built on first use.
    std::array<std::unique_ptr<PlaneRaster>, 4> rasters;
    // The plane slots the walk has reached, to compare with TraceResult::planeReached.
    std::array<bool, 4> reached{};

    explicit Reference(Board &board) : b(board), inner(board.record.InnerLayers != 0) { ctx.planeOn = b.record.PlaneOn; }

    // Marks object i, then recurses into each Connection of a pad-like object when follow is set.
    // Next it recurses into every unmarked, layer-compatible, non-excluded object that touches i
    // on a shared trace layer, and last into each plane candidate joined to i through the raster.
    // Recursion depth grows with the net.
    void trace(size_t i, bool follow)
    {
        TObjekt &p = *b.objects[i];
        p.Selected = 1;
        if (follow && p.isPadLike())
            for (TObjekt *c : p.Connections)
                if (!c->Selected) trace(size_t(b.indexOf(c)), follow);
        for (size_t k = 0; k < b.objects.size(); ++k) {
            TObjekt &q = *b.objects[k];
            if (q.Selected || !LayerCompatible(p, q) || ExcludedFromNets(q)) continue;
            for (int l : kTraceLayers)
                if (OnLayer(p, l, inner) && OnLayer(q, l, inner) && ObjectsTouch(p, q, l, ctx)) {
                    trace(k, follow);
                    // One shared layer where the objects touch is enough to join them.
                    break;
                }
        }
        // A non-zero clearance isolates an object from the plane, unless it is a pad-like object
        // with the thermal flag OptB.
        if (p.Clearance != 0 && !(p.isPadLike() && p.OptB)) return;
        // Cutouts, solder-mask zones and bare holes carry no plane copper.
        if (p.Cutout || (p.Kind == ZONE && p.SolderMaskCutout) || IsBareHole(p)) return;
        for (int l : kTraceLayers) {
            if (!OnLayer(p, l, inner) || !ctx.planeIsOn(l)) continue;
            for (size_t k = 0; k < b.objects.size(); ++k) {
                TObjekt &r = *b.objects[k];
                if (r.Selected || !PlaneCandidate(r, l, inner)) continue;
                auto &raster = rasters[size_t(CopperSlot(l))];
                if (!raster) raster = std::make_unique<PlaneRaster>(b, l, ctx);
                if (raster->connects(p, r)) {
                    trace(k, follow);
                    reached[size_t(CopperSlot(l))] = true;
                }
            }
        }
    }
};

// Scatters objects over the 160 × 100 mm board on both copper layers, both inner layers and
// silkscreen, with random inner-layer and plane settings, so that every trace rule is exercised.
void randomBoard(Board &b, std::mt19937 &rng, int count)
{
    std::uniform_real_distribution<float> x(0, 1600000), y(-1000000, 0), len(-60000, 60000);
    std::uniform_int_distribution<int> kind(0, 9), pick(0, 99);
    const int layers[] = {C1, C2, I1, I2, S1};
    b.record.InnerLayers = pick(rng) < 50;
    b.record.PlaneOn[C1 - 1] = pick(rng) < 70;
    b.record.PlaneOn[C2 - 1] = pick(rng) < 50;
    b.record.PlaneOn[I1 - 1] = pick(rng) < 30;
    for (int i = 0; i < count; ++i) {
        const int layer = layers[pick(rng) % 5];
        const int32_t clearance = pick(rng) < 40 ? 0 : kDefaultClearance;
        const float x0 = x(rng), y0 = y(rng);
        TObjekt o;
        switch (kind(rng)) {
        case 0:
        case 1:
            // About 60 % of the round pads are plated vias. OptB marks about 30 % of the pads as
            // thermal.
            o = pad(x0, y0, layer, pick(rng) < 60, clearance);
            o.OptB = pick(rng) < 30;
            break;
        case 2:
            o = smd(x0, y0, layer, 15000, 25000, clearance);
            o.OptB = pick(rng) < 30;
            break;
        case 3: o = rectZone(x0, y0, x0 + std::abs(len(rng)) + 5000, y0 - std::abs(len(rng)) - 5000, layer, clearance); break;
        case 4:
            o = NewObject();
            InitCircle(o, {x0, y0}, layer, 20000, 15000);
            o.Clearance = clearance;
            break;
        default:
            o = track({{x0, y0}, {x0 + len(rng), y0 + len(rng)}, {x0 + len(rng), y0 + len(rng)}}, layer,
                      pick(rng) < 50 ? 2000 : 6000, clearance);
            break;
        }
        // Only non-pad objects become cutouts, about 5 % of them.
        o.Cutout = o.Kind != PAD && o.Kind != SMDPAD && pick(rng) < 5;
        b.add(o);
    }
    for (int i = 0; i < count / 10; ++i) {
        // pick(rng) · count / 100 maps 0–99 onto indices below count. A pair picked twice toggles
        // its connection off again.
        TObjekt &a = *b.objects[size_t(pick(rng) * count / 100)], &c = *b.objects[size_t(pick(rng) * count / 100)];
        ToggleConnection(b, a, c);
    }
}

TEST(NetTrace, MatchesTheWholeListWalkOnRandomBoards)
{
    std::mt19937 rng(4711);
    int nontrivial = 0;
    for (int board = 0; board < 6; ++board) {
        Board b;
        randomBoard(b, rng, 400);
        NetTracer tracer(b);
        // Every 29th object serves as a start, traced once without and once with Connections.
        for (size_t start = 0; start < b.objects.size(); start += 29) {
            for (bool follow : {false, true}) {
                clearMarks(b);
                Reference ref(b);
                ref.trace(start, follow);
                const std::set<size_t> expected = marked(b);
                clearMarks(b);
                // The NetTracer is built once per board and reused, while a fresh Reference is
                // built for each start.
                const TraceResult r = tracer.trace(start, {follow, false});
                ASSERT_EQ(marked(b), expected) << "board " << board << " start " << start << " follow " << follow;
                EXPECT_EQ(r.planeReached, ref.reached) << "board " << board << " start " << start;
                nontrivial += expected.size() > 3;
            }
        }
    }
    EXPECT_GT(nontrivial, 10);  // the boards do produce nets worth comparing
}

TEST(NetTrace, LongChainNeedsNoDeepRecursion)
{
    Board b;
    // Each track is 60 long at a 50-unit pitch, so neighbours overlap by 10 and form one chain of
    // 20000 links.
    constexpr int kCount = 20000;
    b.objects.reserve(kCount);
    for (int i = 0; i < kCount; ++i)
        b.add(track({{float(i * 50), -500000}, {float(i * 50 + 60), -500000}}, C1, 100));
    // This track starts 5000 past the end of the chain, so it stays unmarked.
    b.add(track({{float(kCount * 50 + 5000), -500000}, {float(kCount * 50 + 6000), -500000}}, C1, 100));
    const TraceResult r = TraceNet(b, 0);
    EXPECT_EQ(r.marked, size_t(kCount));
    EXPECT_TRUE(b.objects[kCount - 1]->Selected);
    EXPECT_FALSE(b.objects[kCount]->Selected);
}

// ---- connections ----

TEST(Connections, ToggleTwiceLeavesBothListsEmpty)
{
    Board b;
    // add returns a reference to the stored object, so the test works on the board's own copies.
    TObjekt &a = b.add(smd(100000, -100000, C1, 20000, 20000));
    TObjekt &c = b.add(smd(300000, -100000, C1, 20000, 20000));
    ToggleConnection(b, a, c);
    // A connection is recorded on both pads.
    EXPECT_EQ(a.Connections, std::vector<TObjekt *>{&c});
    EXPECT_EQ(c.Connections, std::vector<TObjekt *>{&a});
    EXPECT_TRUE(AnyConnections(b));
    ToggleConnection(b, a, c);
    EXPECT_TRUE(a.Connections.empty());
    EXPECT_TRUE(c.Connections.empty());
    EXPECT_FALSE(AnyConnections(b));
    ToggleConnection(b, a, a);  // a pad never joins itself
    EXPECT_TRUE(a.Connections.empty());
}

struct RemoveCase {
    const char *name;
    bool joined;  // a track joins the first pair
    // The number of rubberbands removed and the number remaining that RemoveConnections is
    // expected to report.
    int removed, remaining;
};

TEST(Connections, RemoveConnectionsCountsAndKeepsUnroutedOnes)
{
    for (const RemoveCase &c : {RemoveCase{"joined", true, 1, 0}, RemoveCase{"apart", false, 0, 1}}) {
        SCOPED_TRACE(c.name);
        Board b;
        TObjekt &a = b.add(smd(100000, -100000, C1, 20000, 20000));
        TObjekt &d = b.add(smd(300000, -100000, C1, 20000, 20000));
        if (c.joined) b.add(track({{100000, -100000}, {300000, -100000}}, C1));
        b.objects[0]->Selected = 1;
        ToggleConnection(b, a, d);
        // RemoveConnections drops a rubberband whose ends copper already joins and counts the
        // rest. Here it also clears the mark set beforehand.
        const RemoveConnectionsResult r = RemoveConnections(b);
        EXPECT_EQ(r.removed, c.removed);
        EXPECT_EQ(r.remaining, c.remaining);
        EXPECT_EQ(a.Connections.size(), size_t(c.remaining));
        EXPECT_EQ(d.Connections.size(), size_t(c.remaining));
        EXPECT_TRUE(marked(b).empty());
    }
}

TEST(Connections, RemoveConnectionsNeverFollowsConnectionsAndSeesPlanes)
{
    Board b;
    b.record.PlaneOn[C1 - 1] = 1;
    TObjekt &p0 = b.add(smd(100000, -100000, C1, 20000, 20000, 0));
    TObjekt &p1 = b.add(smd(900000, -900000, C1, 20000, 20000, 0));  // joined to p0 by the plane
    TObjekt &p2 = b.add(smd(500000, -500000, C1, 20000, 20000));      // isolated by its clearance
    TObjekt &p3 = b.add(smd(700000, -500000, C1, 20000, 20000));      // isolated as well
    ToggleConnection(b, p0, p1);
    ToggleConnection(b, p0, p2);
    ToggleConnection(b, p2, p3);
    const RemoveConnectionsResult r = RemoveConnections(b);
    // Only p0–p1 is dropped, since the plane joins them. The trace does not follow rubberbands, so
    // p0–p2 and p2–p3 stay.
    EXPECT_EQ(r.removed, 1);
    EXPECT_EQ(r.remaining, 2);
    EXPECT_EQ(p0.Connections, std::vector<TObjekt *>{&p2});
    EXPECT_TRUE(p1.Connections.empty());
    EXPECT_EQ(p3.Connections, std::vector<TObjekt *>{&p2});
}

TEST(Connections, RemoveConnectionsReportInThreeLanguages)
{
    // The result with 1 removed and 0 remaining.
    const RemoveConnectionsResult r{1, 0};
    const char *expected[] = {"Es konnten 1 Luftlinien entfernt werden.\nEs verbleiben noch 0 Luftlinien",
                              "1 connections (rubberbands) removed.\n0 connections (rubberbands) remaining.",
                              "1 connexions (élastiques) supprimées.\n0 connexions (élastiques) restantes."};
    // Language indices 0, 1 and 2 select German, English and French, matching the order of the
    // expected texts.
    for (uint8_t lang = 0; lang < 3; ++lang) {
        test::ScopedLanguage l(lang);
        EXPECT_EQ(RemoveConnectionsMessage(r), QString::fromUtf8(expected[lang]));
    }
}

}  // namespace
