/*
 * Tests for the design rule check. Each test builds a Board from tracks, pads, SMD pads, circles
 * and zones in board units, where 10000 units make 1 mm. It runs RunDrc through `check`, usually
 * with all but one rule switched off by `only`, and compares the entries' kinds, messages, layers,
 * marker rectangles and outlines with the expected values. The last test puts six seeded random
 * boards through both the indexed copper check and `bruteForceDistance`. That reference numbers
 * nets with NetTracer and intersects grown outlines pair by pair, and the two entry lists must
 * match one for one.
 */
#include "automation/Drc.h"
#include "automation/NetTrace.h"
#include "automation/Texts.h"
#include "model/Outline.h"

#include "../support/TestSupport.h"

#include <climits>
#include <functional>
#include <gtest/gtest.h>
#include <random>

using namespace tracora;

namespace {

// Board 160 × 100 mm, y from 0 down to −1,000,000.

TObjekt track(std::vector<FPoint> pts, int layer, int32_t width = 2000)
{
    // Points are taken as given in board units; the default width 2000 is a 0.2 mm track.
    TObjekt o = NewObject();
    InitTrack(o, width, layer);
    o.Points = std::move(pts);
    return o;
}

// Radii are in board units: pad(…, 8000, 4000) is the 1.6 mm pad with 0.8 mm drill, and 1250 the
// 0.25 mm drill, named in DrillRingAndWidthRules.
TObjekt pad(float x, float y, float outerRadius, float drillRadius, int layer = C1)
{
    TObjekt o = NewObject();
    InitPad(o, {x, y}, layer, 1, outerRadius, drillRadius);
    return o;
}

DrcSettings only(std::function<void(DrcSettings &)> enable)
{
    // Each rule below starts off so that only the rule the caller switches on can add entries and
    // change the counts.
    DrcSettings s;
    s.copper.enabled = s.drillDistance.enabled = s.drillMin.enabled = s.drillMax.enabled = false;
    s.trackMin.enabled = s.ringMin.enabled = s.silkMin.enabled = false;
    s.silkOnPad = s.holeOnSmd = s.padWithoutMask = s.maskOutsidePads = false;
    enable(s);
    return s;
}

// The area is the whole board. No progress callback is given, so the run cannot be aborted.
DrcResult check(const Board &b, const DrcSettings &s = {}) { return RunDrc(b, b.record, s, DrcBoardArea(b.record)); }

std::vector<DrcMessage> messages(const DrcResult &r)
{
    // Keeps the messages in result order, so a test checks both which findings appear and their
    // sequence.
    std::vector<DrcMessage> out;
    for (const DrcEntry &e : r.entries) out.push_back(e.message);
    return out;
}

// ---- copper distance ----

struct DistanceCase {
    const char *name;
    std::function<void(Board &)> build;
    // The number of entries the copper check must report for this board.
    size_t entries;
};

TEST(Drc, CopperDistanceBetweenNets)
{
    // Edges of two 0.2 mm tracks `gap` apart: the grown outlines (0.149 mm wider) cross below 0.149 mm.
    auto pairAt = [](Board &b, float gap) {
        // Both tracks are 2000 wide. The second centre line lies 2000 + gap lower, so the edges
        // are exactly gap apart: gap 1400 puts the centres 3400 apart.
        b.add(track({{20000, -50000}, {80000, -50000}}, C1));
        b.add(track({{20000, -50000 - 2000 - gap}, {80000, -50000 - 2000 - gap}}, C1));
    };
    const std::vector<DistanceCase> cases{
        {"0.14 mm apart", [&](Board &b) { pairAt(b, 1400); }, 1},
        {"0.16 mm apart", [&](Board &b) { pairAt(b, 1600); }, 0},
        {"joined by a third track",
         [&](Board &b) {
             pairAt(b, 1400);
             // This vertical track runs from one centre line (−50000) to the other (−53400). It
             // joins both tracks into one net, so nothing is reported.
             b.add(track({{20000, -50000}, {20000, -53400}}, C1));
         },
         0},
        {"other layer", [&](Board &b) {
             b.add(track({{20000, -50000}, {80000, -50000}}, C1));
             // This is the 0.14 mm spacing again, but on C2, so the tracks lie on different
             // layers.
             b.add(track({{20000, -53400}, {80000, -53400}}, C2));
         }, 0},
        // A thin track with a dot 0.14 mm below and one 0.14 mm above: the two crossings lie
        // 0.19 mm apart in y and are listed once; shifting one dot 0.25 mm in x lists both.
        {"two violations within 0.2 mm",
         [](Board &b) {
             b.add(track({{20000, -50000}, {80000, -50000}}, C1, 500));
             // A zero-length track is a dot 2000 wide. Its centre lies 250 (half the 500 track) +
             // 1400 + 1000 (its own half width) below the line, leaving a 0.14 mm gap.
             b.add(track({{50000, -50000 - 250 - 1400 - 1000}, {50000, -50000 - 250 - 1400 - 1000}}, C1));
             b.add(track({{50000, -50000 + 250 + 1400 + 1000}, {50000, -50000 + 250 + 1400 + 1000}}, C1));
         },
         1},
        {"two violations 0.25 mm apart",
         [](Board &b) {
             b.add(track({{20000, -50000}, {80000, -50000}}, C1, 500));
             b.add(track({{50000, -50000 - 250 - 1400 - 1000}, {50000, -50000 - 250 - 1400 - 1000}}, C1));
             // The upper dot moves 2500 units (0.25 mm) right, so the two crossings are far enough
             // apart to be listed separately.
             b.add(track({{52500, -50000 + 250 + 1400 + 1000}, {52500, -50000 + 250 + 1400 + 1000}}, C1));
         },
         2},
    };
    for (const DistanceCase &c : cases) {
        SCOPED_TRACE(c.name);
        Board b;
        c.build(b);
        // Only the copper distance rule is on, so every entry must be a distance finding on C1.
        const DrcResult r = check(b, only([](DrcSettings &s) { s.copper.enabled = true; }));
        ASSERT_EQ(r.entries.size(), c.entries);
        for (const DrcEntry &e : r.entries) {
            EXPECT_EQ(e.kind, DrcDistance);
            EXPECT_EQ(e.message, DrcMessage::Distance);
            EXPECT_EQ(e.layer, C1);
            // Widened to twice the rule and placed where the tracks come close.
            EXPECT_GE(e.marker.right - e.marker.left, 3000);
            EXPECT_GE(e.marker.bottom - e.marker.top, 3000);
            // The marker bounds must stay near the line at y −50000, allowing for the dots above
            // and below it and for the widening.
            EXPECT_GE(e.marker.top, -50000 - 8000);
            EXPECT_LE(e.marker.bottom, -50000 + 5000);
            EXPECT_GE(e.marker.left, 20000 - 3000);
            EXPECT_LE(e.marker.right, 80000 + 3000);
        }
    }
}

TEST(Drc, TrackInsideZoneIsOneNet)
{
    Board b;
    TObjekt zone = NewObject();
    InitZone(zone, 500, C1);
    zone.Points = {{10000, -10000}, {90000, -10000}, {90000, -90000}, {10000, -90000}};
    // The zone carries a 0.4 mm clearance, yet the track lying in it is still expected to count as
    // the same net.
    zone.Clearance = 4000;
    b.add(std::move(zone));
    b.add(track({{40000, -50000}, {60000, -50000}}, C1));
    // The track touches the zone, so both are one net: nothing to report.
    EXPECT_TRUE(check(b, only([](DrcSettings &s) { s.copper.enabled = true; })).entries.empty());
}

// ---- ground plane ----

TEST(Drc, DistanceToGroundPlane)
{
    struct Case {
        const char *name;
        int32_t clearance;
        uint8_t thermal;
        bool joinedByTrack;
        bool planeOn;
        size_t entries;
    };
    const std::vector<Case> cases{
        {"clearance 0.1 mm", 1000, 0, false, true, 1},
        {"clearance 0.4 mm", 4000, 0, false, true, 0},
        {"thermal spokes", 1000, 1, false, true, 0},
        {"joined to the plane by a track without clearance", 1000, 0, true, true, 0},
        {"plane off", 1000, 0, false, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Board b;
        // PlaneOn is indexed from zero, so C1 − 1 is the C1 plane flag.
        b.record.PlaneOn[C1 - 1] = c.planeOn;
        TObjekt p = pad(50000, -50000, 8000, 4000);
        // The cases expect a 1000 clearance to be reported and a 4000 clearance to pass.
        p.Clearance = c.clearance;
        // OptB is set per case; the thermal case expects no entry even with the thin 1000
        // clearance.
        p.OptB = c.thermal;
        b.add(std::move(p));
        if (c.joinedByTrack) {
            TObjekt t = track({{50000, -50000}, {80000, -50000}}, C1);
            // A track with clearance 0 leads from the pad to the plane; that case expects no
            // entry.
            t.Clearance = 0;
            b.add(std::move(t));
        }
        const DrcResult r = check(b, only([](DrcSettings &s) { s.copper.enabled = true; }));
        ASSERT_EQ(r.entries.size(), c.entries);
        for (const DrcEntry &e : r.entries) {
            EXPECT_EQ(e.message, DrcMessage::PlaneDistance);
            EXPECT_EQ(e.kind, DrcDistance);
            EXPECT_EQ(e.layer, C1);
            // The marker must cover the whole pad, its centre 50000 ± the outer radius 8000.
            EXPECT_LE(e.marker.left, 42000);
            EXPECT_GE(e.marker.right, 58000);
        }
    }
    // A thin-clearance track not joined to the plane is reported with the track kind.
    Board b;
    b.record.PlaneOn[C1 - 1] = 1;
    TObjekt t = track({{20000, -50000}, {80000, -50000}}, C1);
    // A 0.1 mm clearance on a plane-enabled layer gives the plane message, but under the track
    // kind instead of DrcDistance.
    t.Clearance = 1000;
    b.add(std::move(t));
    const DrcResult r = check(b, only([](DrcSettings &s) { s.copper.enabled = true; }));
    ASSERT_EQ(r.entries.size(), 1u);
    EXPECT_EQ(r.entries[0].kind, DrcTrackTooThin);
    EXPECT_EQ(r.entries[0].message, DrcMessage::PlaneDistance);
}

// ---- drills, rings, widths ----

struct SingleCase {
    const char *name;
    std::function<TObjekt()> make;
    std::vector<DrcMessage> expected;
};

TEST(Drc, DrillRingAndWidthRules)
{
    // Outer radius 5000 over drill 4000 leaves a 0.1 mm ring and is reported; 8000 over 4000
    // passes. An outer radius equal to the drill is a bare hole, which gives no ring entry.
    const std::vector<SingleCase> cases{
        {"drill 0.25 mm", [] { return pad(50000, -50000, 4000, 1250); }, {DrcMessage::DrillTooSmall}},
        {"drill 9 mm", [] { return pad(50000, -50000, 50000, 45000); }, {DrcMessage::DrillTooBig}},
        {"pad 1.0 mm, drill 0.8 mm", [] { return pad(50000, -50000, 5000, 4000); }, {DrcMessage::RingTooThin}},
        {"pad 1.6 mm, drill 0.8 mm", [] { return pad(50000, -50000, 8000, 4000); }, {}},
        {"bare hole", [] { return pad(50000, -50000, 4000, 4000); }, {}},
        {"track 0.15 mm", [] { return track({{20000, -50000}, {60000, -50000}}, C1, 1500); }, {DrcMessage::TrackTooThin}},
        {"track 0.2 mm", [] { return track({{20000, -50000}, {60000, -50000}}, C1, 2000); }, {}},
        {"silkscreen 0.1 mm", [] { return track({{20000, -50000}, {60000, -50000}}, S1, 1000); }, {DrcMessage::SilkTooThin}},
        {"pad without mask",
         [] {
             TObjekt p = pad(50000, -50000, 8000, 4000);
             p.SolderMask = 0;
             return p;
         },
         {DrcMessage::PadWithoutMask}},
        {"track with mask",
         [] {
             TObjekt t = track({{20000, -50000}, {60000, -50000}}, C2);
             t.SolderMask = 1;
             return t;
         },
         {DrcMessage::NonPadWithMask}},
    };
    for (const SingleCase &c : cases) {
        SCOPED_TRACE(c.name);
        Board b;
        b.add(c.make());
        // This run uses default settings; each case lists every message that run must give for its
        // one object, in order.
        const DrcResult r = check(b);
        EXPECT_EQ(messages(r), c.expected);
        for (const DrcEntry &e : r.entries) {
            // Every marker is at least 5000 across, the size DrcMarker widens small rectangles to.
            EXPECT_GE(e.marker.right - e.marker.left, 5000);
            EXPECT_GE(e.marker.bottom - e.marker.top, 5000);
            // Each entry lies on the layer of the single object added.
            EXPECT_EQ(e.layer, b.objects[0]->Layer);
        }
    }
}

TEST(Drc, TrackEntriesCarryOneOutlinePerSegment)
{
    Board b;
    // A 0.15 mm track has two segments: 40000 across, then 30000 down, so each segment gets its
    // own outline.
    b.add(track({{20000, -50000}, {60000, -50000}, {60000, -80000}}, C1, 1500));
    // This pad has a 0.1 mm ring and sits far from the track.
    b.add(pad(100000, -50000, 5000, 4000));
    const DrcResult r = check(b);
    ASSERT_EQ(messages(r), (std::vector{DrcMessage::RingTooThin, DrcMessage::TrackTooThin}));
    // The pad's entry is drawn as its rectangle.
    EXPECT_TRUE(r.entries[0].outlines.empty());
    const ContourList &segs = r.entries[1].outlines;
    ASSERT_EQ(segs.size(), 2u);
    // Each outline is its segment, 2 × 2000 units wider: 5500 across, the length plus the round ends.
    const auto extent = [](const Contour &c) {
        int32_t l = INT32_MAX, t = INT32_MAX, rr = INT32_MIN, bo = INT32_MIN;
        for (const IPoint &p : c) {
            l = std::min(l, p.x), rr = std::max(rr, p.x), t = std::min(t, p.y), bo = std::max(bo, p.y);
        }
        return std::pair(rr - l, bo - t);
    };
    const auto [w0, h0] = extent(segs[0]);
    // The track is 1500 wide plus 2 × 2000, which gives 5500; the length adds 40000. Both must
    // match within 20 units.
    EXPECT_NEAR(w0, 40000 + 5500, 20);
    EXPECT_NEAR(h0, 5500, 20);
    const auto [w1, h1] = extent(segs[1]);
    EXPECT_NEAR(w1, 5500, 20);
    EXPECT_NEAR(h1, 30000 + 5500, 20);
}

TEST(Drc, MarkerGrowsAndWidens)
{
    const DRect m = DrcMarker({100, -200, 300, -100});  // 200 × 100 → grown 4200 × 4100 → 5000 × 5000
    EXPECT_EQ(m.right - m.left, 5000);
    EXPECT_EQ(m.bottom - m.top, 5000);
    // left + right = 400 shows the centre x of 200 is kept while the marker widens.
    EXPECT_EQ(m.left + m.right, 400);
    const DRect big = DrcMarker({0, -20000, 10000, 0});
    // A 10000 × 20000 rectangle only grows by 2000 on each side; it is already wider than 5000.
    EXPECT_EQ(big.left, -2000);
    EXPECT_EQ(big.top, -22000);
    EXPECT_EQ(big.right, 12000);
    EXPECT_EQ(big.bottom, 2000);
}

TEST(Drc, DrillsTooCloseAndDrillOnSmdPad)
{
    Board b;
    b.add(pad(20000, -50000, 8000, 4000));
    b.add(pad(32000, -50000, 8000, 4000));  // holes 0.4 mm apart
    b.add(pad(90000, -50000, 8000, 4000));  // far from the others
    TObjekt s = NewObject();
    // This is a 20000 × 20000 SMD pad at (60000, −60000). The small drilled pad at y −65000, 5000
    // below its centre, must give one DrillOnSmd entry.
    InitSmdPad(s, {60000, -60000}, C1, 20000, 20000);
    b.add(std::move(s));
    // The drill is only 1000 and the pad lies far from the other holes, so it adds no
    // DrillsTooClose entry.
    b.add(pad(60000, -65000, 3000, 1000));
    const DrcResult r = check(b, only([](DrcSettings &st) {
        st.drillDistance.enabled = true;
        st.holeOnSmd = true;
    }));
    EXPECT_EQ(messages(r), (std::vector{DrcMessage::DrillsTooClose, DrcMessage::DrillOnSmd}));
}

TEST(Drc, SilkscreenOnPad)
{
    Board b;
    b.add(pad(50000, -50000, 8000, 4000));
    b.add(track({{40000, -50000}, {60000, -50000}}, S1));
    // This S1 track at y −70000 passes below the pad, which spans −58000…−42000. The S2 track lies
    // on the other side. Neither is expected to be reported.
    b.add(track({{40000, -70000}, {60000, -70000}}, S1));
    b.add(track({{40000, -50000}, {60000, -50000}}, S2));  // the other side
    const DrcResult r = check(b, only([](DrcSettings &s) { s.silkOnPad = true; }));
    ASSERT_EQ(messages(r), std::vector{DrcMessage::SilkOnPad});
    EXPECT_EQ(r.entries[0].layer, S1);
}

TEST(Drc, CheckAreaAndCancel)
{
    Board b;
    b.add(pad(10000, -10000, 4000, 1250));  // drill too small
    b.add(track({{20000, -50000}, {80000, -50000}}, C1));
    // The centre lines are 3400 apart and the tracks 2000 wide, a 0.14 mm gap the default run
    // reports as Distance.
    b.add(track({{20000, -53400}, {80000, -53400}}, C1));
    TObjekt p = pad(140000, -80000, 8000, 4000);
    p.SolderMask = 0;
    b.add(std::move(p));

    // The default run lists the three findings in this order.
    EXPECT_EQ(messages(check(b)),
              (std::vector{DrcMessage::DrillTooSmall, DrcMessage::Distance, DrcMessage::PadWithoutMask}));

    // Only what meets the window.
    const DrcResult window = RunDrc(b, b.record, {}, DRect{100000, -100000, 160000, -60000});
    // The window x 100000…160000, y −100000…−60000 holds only the unmasked pad at (140000,
    // −80000).
    EXPECT_EQ(messages(window), std::vector{DrcMessage::PadWithoutMask});

    // Abort during the copper check: the drill entry stays, nothing later is added.
    std::vector<DrcCheck> seen;
    // The callback returns false on its first CopperDistance call, which aborts the run; the
    // checks before it get true and continue.
    const DrcResult r = RunDrc(b, b.record, {}, DrcBoardArea(b.record), [&](DrcCheck c, size_t, size_t) {
        seen.push_back(c);
        return c != DrcCheck::CopperDistance;
    });
    EXPECT_TRUE(r.aborted);
    EXPECT_EQ(messages(r), std::vector{DrcMessage::DrillTooSmall});
    // The last report the callback saw was the copper check that aborted the run.
    EXPECT_EQ(seen.back(), DrcCheck::CopperDistance);
    // The caller's board is left as it was.
    for (const auto &o : b.objects) EXPECT_EQ(o->Selected, 0);
}

TEST(Drc, MessagesInThreeLanguages)
{
    // The table must hold exactly one row per DrcMessage value up to NonPadWithMask.
    ASSERT_EQ(kDrcMessages.size(), size_t(DrcMessage::NonPadWithMask) + 1);
    EXPECT_STREQ(kDrcMessages[size_t(DrcMessage::PlaneDistance)].en, "Distance to ground plane");
    EXPECT_STREQ(kDrcMessages[size_t(DrcMessage::RingTooThin)].de, "Ring zu dünn");
    EXPECT_STREQ(kDrcMessages[size_t(DrcMessage::NonPadWithMask)].fr, "Absence de vernis épargne");
}

// ---- the indexed copper check against every pair ----

// Every pair (i < j) of eligible copper objects of different nets, without any index.
std::vector<DrcEntry> bruteForceDistance(const Board &src, int32_t d)
{
    Board b;
    b.record = src.record;
    // The tracer runs on a copy, so the caller's board and its flags stay as they were.
    b.objects = CopyObjectList(src.objects);
    for (auto &o : b.objects) o->Selected = 0;
    const size_t n = b.objects.size();
    NetTracer tracer(b);
    std::vector<int> net(n, -1);
    int nets = 0;
    // Each object without a net yet starts a new number, and every object the tracer marks from it
    // shares that number. For example, a pad touched by a track gives both net 0, and the next
    // unmarked object gets net 1.
    for (size_t i = 0; i < n; ++i)
        if (net[i] < 0) {
            tracer.trace(i);
            for (uint32_t m : tracer.lastMarked()) net[m] = nets;
            net[i] = nets++;
        }
    OutlineContext ctx;
    ctx.planeOn = b.record.PlaneOn;
    ctx.grownSpokes = ctx.chamfer = true;
    // For d = 2000 this chamfer length is (2 − 1.414) × 1000 ≈ 586 units.
    ctx.chamferLength = (2 - std::sqrt(2.0)) * d / 2;
    OutlineContext plain;
    // This context is used only for CopperBox, when one grown outline lies wholly inside the
    // other.
    plain.suppressSpokes = true;
    // Eligible copper lies on a copper layer and is not a cutout, a solder-mask-cutout zone or a
    // bare-hole pad.
    auto eligible = [](const TObjekt &o) {
        return isCopperLayer(o.Layer) && !o.Cutout && !(o.Kind == ZONE && o.SolderMaskCutout) &&
               !(o.Kind == PAD && IsBareHole(o));
    };
    auto grown = [&](const TObjekt &o, int layer) {
        OutlineContext c = ctx;
        c.layer = layer;
        // Each outline is widened with margin d − 10, which stays 10 units short of the full rule
        // value.
        return OutlinePolygon(o, 1, c, d - 10);
    };
    std::vector<DrcEntry> out;
    std::vector<std::pair<int64_t, int64_t>> centres;
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j) {
            const TObjekt &a = *b.objects[i], &c = *b.objects[j];
            if (!eligible(a) || !eligible(c) || !LayerCompatible(a, c) || net[i] == net[j]) continue;
            const bool ta = IsThroughPad(a), tc = IsThroughPad(c);
            // A through pad against a one-layer object is checked on that object's layer; any
            // other pair uses a's layer.
            std::vector<int> layers{ta && !tc ? int(c.Layer) : int(a.Layer)};
            // Two through pads, either with OptB set, are tried on C1 and then C2. The first layer
            // that yields a marker ends the loop at the break.
            if (ta && tc && (a.OptB || c.OptB)) layers = {C1, C2};
            for (int l : layers) {
                const Polygon pa = grown(a, l), pc = grown(c, l);
                if (pa.empty() || pc.empty()) continue;
                const auto pts = CrossingPoints(pa, pc);
                DRect r;
                if (!pts.empty()) {
                    double x0 = 1e18, x1 = -1e18, y0 = 1e18, y1 = -1e18;
                    for (const MmPoint &p : pts) {
                        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
                        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
                    }
                    // The crossing points are in millimetres, so their bounding box is scaled by
                    // 1e4 and rounded to board units.
                    r = {int32_t(std::lround(x0 * 1e4)), int32_t(std::lround(y0 * 1e4)), int32_t(std::lround(x1 * 1e4)),
                         int32_t(std::lround(y1 * 1e4))};
                } else if (PolygonInside(pa, pc)) {
                    r = CopperBox(a, plain);
                } else if (PolygonInside(pc, pa)) {
                    r = CopperBox(c, plain);
                } else {
                    continue;
                }
                // Each side shorter than 2d is widened around its centre. With d = 2000 and a
                // width of 1001, add is 2999: lo moves 1499 and hi moves 1500.
                for (int32_t *lo : {&r.left, &r.top}) {
                    int32_t *hi = lo == &r.left ? &r.right : &r.bottom;
                    if (*hi - *lo < 2 * d) {
                        const int32_t add = 2 * d - (*hi - *lo);
                        *lo -= add / 2;
                        *hi += add - add / 2;
                    }
                }
                // These are sums, not halves. The 4000 limit therefore drops a later entry whose
                // centre lies within 2000 units (0.2 mm) of a kept one in both x and y.
                const int64_t cx = int64_t(r.left) + r.right, cy = int64_t(r.top) + r.bottom;
                bool near = false;
                for (const auto &[px, py] : centres) near = near || (std::llabs(px - cx) <= 4000 && std::llabs(py - cy) <= 4000);
                if (!near) {
                    centres.emplace_back(cx, cy);
                    // Entries come in pair order (i, then j), the order the indexed check must
                    // reproduce.
                    out.push_back({DrcDistance, DrcMessage::Distance, l, r});
                }
                break;
            }
        }
    return out;
}

TEST(Drc, IndexedCopperCheckListsWhatEveryPairGives)
{
    for (unsigned seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        auto uni = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
        Board b;
        for (int k = 0; k < 120; ++k) {
            // Each object lands on C1 or C2 at random. The fixed seeds make every board the same
            // on every run.
            const int layer = rng() % 2 ? C1 : C2;
            const float x = uni(5000, 155000), y = uni(-95000, -5000);
            switch (rng() % 5) {
            case 0: b.add(track({{x, y}, {x + uni(-20000, 20000), y + uni(-20000, 20000)}}, layer, int32_t(uni(1000, 6000)))); break;
            case 1: {
                TObjekt p = NewObject();
                InitPad(p, {x, y}, layer, 1 + int(rng() % 9), uni(3000, 9000), 2000);
                p.ThroughPad = rng() % 2;
                // The drill radius is fixed at 2000. ThroughPad is set on about half the pads and
                // OptB on about one in three.
                p.OptB = rng() % 3 == 0;
                b.add(std::move(p));
                break;
            }
            case 2: {
                TObjekt s = NewObject();
                InitSmdPad(s, {x, y}, layer, uni(3000, 15000), uni(3000, 15000));
                b.add(std::move(s));
                break;
            }
            case 3: {
                TObjekt c = NewObject();
                InitCircle(c, {x, y}, layer, uni(4000, 12000), uni(1000, 3000));
                b.add(std::move(c));
                break;
            }
            default: {
                TObjekt z = NewObject();
                InitZone(z, 500, layer);
                const float w = uni(2000, 15000), h = uni(2000, 15000);
                z.Points = {{x, y}, {x + w, y}, {x + w, y - h}, {x, y - h}};
                b.add(std::move(z));
            }
            }
        }
        // The C1 plane is on for odd seeds, so the plane-aware outline context gets tested both
        // ways.
        b.record.PlaneOn[0] = seed % 2;
        // The rule grows with the seed, from 1800 for seed 1 up to 3300 for seed 6.
        const int32_t d = 1500 + int32_t(seed) * 300;
        DrcSettings s = only([&](DrcSettings &st) { st.copper = {true, d}; });
        DrcResult r = check(b, s);
        // The reference produces only Distance entries, so plane-distance and other findings are
        // dropped before comparing.
        std::erase_if(r.entries, [](const DrcEntry &e) { return e.message != DrcMessage::Distance; });
        const std::vector<DrcEntry> expected = bruteForceDistance(b, d);
        // This guards against a board with no finding at all, which would make the comparison pass
        // trivially.
        EXPECT_GT(expected.size(), 0u);
        ASSERT_EQ(r.entries.size(), expected.size());
        // The entries must match in order, layer and exact marker corners.
        for (size_t k = 0; k < expected.size(); ++k) {
            EXPECT_EQ(r.entries[k].layer, expected[k].layer) << k;
            EXPECT_EQ(r.entries[k].marker.left, expected[k].marker.left) << k;
            EXPECT_EQ(r.entries[k].marker.top, expected[k].marker.top) << k;
            EXPECT_EQ(r.entries[k].marker.right, expected[k].marker.right) << k;
            EXPECT_EQ(r.entries[k].marker.bottom, expected[k].marker.bottom) << k;
        }
    }
}

}  // namespace
