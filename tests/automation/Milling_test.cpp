/*
 * Tests isolation milling, where copper on the milling layer is grown by a cutter-dependent
 * distance and the boundaries of the grown shapes are traced as closed cutter-centre contours.
 * PassGrowth gives the growth for each pass. IsolationOutlines picks the milled objects from a
 * Board and returns the contours, the pass of each contour and counters for dropped cases. The
 * tests check radii and extents of those contours, the object filters, the stroke output for texts
 * that are not milled, TraceUnionBoundaries on its own, and random boards against slightly shrunk
 * object polygons. The helpers build pads, tracks, SMD pads and cutter options.
 */
#include "automation/Milling.h"
#include "automation/Texts.h"
#include "model/Outline.h"
#include "model/StrokeFont.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tracora;

namespace {

// Builds a pad whose SizeA is the given radius. The clearance parameter lets ground-plane tests
// pass 0 so that a pad merges into the plane.
TObjekt pad(float x, float y, float radius = 8000, int32_t clearance = kDefaultClearance, int layer = C1)
{
    TObjekt o = NewObject();
    InitPad(o, {x, y}, layer, 1, radius, 4000);
    o.Clearance = clearance;
    return o;
}

// Builds a track of the given width and layer, moving the point list into the object.
TObjekt track(std::vector<FPoint> pts, int32_t width = 2000, int layer = C1)
{
    TObjekt o = NewObject();
    InitTrack(o, width, layer);
    o.Points = std::move(pts);
    return o;
}

TObjekt smd(float x, float y, float w, float h)
{
    TObjekt o = NewObject();
    InitSmdPad(o, {x, y}, C1, w, h);
    return o;
}

// Milling options for layer C1. The overlap is a percentage of the cutter width; the PassGrowth
// expectations below show how it is used.
MillingOptions cutter(int32_t w, int passes = 1, int overlap = 25)
{
    MillingOptions m;
    m.layer = C1;
    m.cutterWidth = w;
    m.passes = passes;
    m.overlap = overlap;
    return m;
}

// Takes the smallest and largest vertex distance from (cx, cy) and returns their mean as the
// contour radius. Both bounds start so that the first vertex sets them.
double radiusFrom(const Contour &c, double cx, double cy, double &minR, double &maxR)
{
    minR = 1e18;
    maxR = 0;
    for (const IPoint &p : c) {
        const double r = std::hypot(p.x - cx, p.y - cy);
        minR = std::min(minR, r);
        maxR = std::max(maxR, r);
    }
    return (minR + maxR) / 2;
}

// The bounds start inverted, so the first point sets all four of them.
struct Extent {
    int32_t xmin = INT32_MAX, ymin = INT32_MAX, xmax = INT32_MIN, ymax = INT32_MIN;
};
Extent extentOf(const Contour &c)
{
    Extent e;
    for (const IPoint &p : c) {
        e.xmin = std::min(e.xmin, p.x);
        e.xmax = std::max(e.xmax, p.x);
        e.ymin = std::min(e.ymin, p.y);
        e.ymax = std::max(e.ymax, p.y);
    }
    return e;
}

}  // namespace

// The expected values follow this rule: pass 0 grows by width − 10, and each further pass adds
// 2·width·(100 − overlap)/100. For example, 2000 with 25 % gives 1990 + 3000 = 4990. A contour
// lies half the growth outside the copper.
TEST(Milling, PassGrowthPlacesTheCutterCentreOutsideTheCopper)
{
    EXPECT_EQ(PassGrowth(2000, 0, 25), 1990);
    EXPECT_EQ(PassGrowth(2000, 1, 25), 4990);
    EXPECT_EQ(PassGrowth(2000, 2, 0), 9990);
    EXPECT_EQ(PassGrowth(1500, 1, 50), 2990);
}

TEST(Milling, RoundPadGivesOneClosedOutlineOfSixteenVerticesAtTheCutterCentre)
{
    Board b;
    b.add(pad(200000, -300000));
    // The 8000 radius plus half of 1990 puts the contour at 8995 from the pad centre.
    const MillingResult r = IsolationOutlines(b, cutter(2000));
    ASSERT_EQ(r.outlines.size(), 1u);
    EXPECT_EQ(r.outlines[0].size(), 16u);
    double lo, hi;
    radiusFrom(r.outlines[0], 200000, -300000, lo, hi);
    // 0.8 mm + 0.1 mm − 0.5 µm, vertices snapped to 10 units
    EXPECT_NEAR(lo, 8995, 8);
    EXPECT_NEAR(hi, 8995, 8);
    EXPECT_FALSE(r.groundPlaneIgnored);
    EXPECT_EQ(r.walksTooLong, 0u);
    // The board is left as it was.
    EXPECT_FLOAT_EQ(b.objects[0]->SizeA, 8000);
    // Comparing the point count with a freshly built pad shows that milling added no points to the
    // board's pad.
    EXPECT_EQ(b.objects[0]->Points.size(), pad(200000, -300000).Points.size());
}

TEST(Milling, TouchingTracksGiveOneOutlineAroundBoth)
{
    Board b;
    b.add(track({{100000, -100000}, {200000, -100000}}));
    b.add(track({{150000, -100000}, {150000, -200000}}));
    b.add(track({{400000, -100000}, {500000, -100000}}));  // apart: an outline of its own
    const MillingResult r = IsolationOutlines(b, cutter(2000));
    ASSERT_EQ(r.outlines.size(), 2u);
    const Extent t = extentOf(r.outlines[0]);
    // half width 1000 + half growth 995 around the T
    EXPECT_NEAR(t.xmin, 100000 - 1995, 10);
    EXPECT_NEAR(t.xmax, 200000 + 1995, 10);
    EXPECT_NEAR(t.ymax, -100000 + 1995, 10);
    EXPECT_NEAR(t.ymin, -200000 - 1995, 10);
    // No vertex of the outline lies inside the copper of either track.
    for (const IPoint &p : r.outlines[0]) {
        // A vertex counts as inside when it lies strictly between the track ends and within 1900
        // of the centre line. The contour itself sits at 1995, which leaves room for snapping.
        const bool inH = p.x > 100000 && p.x < 200000 && std::abs(p.y + 100000) < 1900;
        const bool inV = p.y < -100000 && p.y > -200000 && std::abs(p.x - 150000) < 1900;
        EXPECT_FALSE(inH || inV) << p.x << "," << p.y;
    }
    // The separate track gives the second contour, whose left edge is its own 1995 offset.
    EXPECT_NEAR(extentOf(r.outlines[1]).xmin, 400000 - 1995, 10);
}

TEST(Milling, RingOfTracksHasOuterAndInnerOutlineAZoneOnlyItsOuter)
{
    const std::vector<FPoint> square{{100000, -100000}, {200000, -100000}, {200000, -200000}, {100000, -200000}};
    {
        Board b;
        std::vector<FPoint> ring = square;
        // Repeating the first point closes the track into a ring, which leaves an uncoppered hole
        // with a contour of its own.
        ring.push_back(square[0]);
        b.add(track(ring));
        const MillingResult r = IsolationOutlines(b, cutter(2000));
        ASSERT_EQ(r.outlines.size(), 2u);
        Extent a = extentOf(r.outlines[0]), c = extentOf(r.outlines[1]);
        // The test does not fix the order of the two contours, so they are sorted by left edge.
        // The inner contour lies 1995 inside the ring's centre line.
        if (a.xmin > c.xmin) std::swap(a, c);
        EXPECT_NEAR(a.xmin, 100000 - 1995, 10);
        EXPECT_NEAR(a.xmax, 200000 + 1995, 10);
        EXPECT_NEAR(c.xmin, 100000 + 1995, 10);
        EXPECT_NEAR(c.xmax, 200000 - 1995, 10);
        EXPECT_NEAR(c.ymin, -200000 + 1995, 10);
    }
    {
        Board b;
        TObjekt z = NewObject();
        // The zone edge width of 500 adds 250 to half the growth (995). A filled zone has no hole,
        // so only one contour remains.
        InitZone(z, 500, C1);
        z.Points = square;
        b.add(z);
        const MillingResult r = IsolationOutlines(b, cutter(2000));
        ASSERT_EQ(r.outlines.size(), 1u);
        EXPECT_NEAR(extentOf(r.outlines[0]).xmin, 100000 - 250 - 995, 10);
    }
}

TEST(Milling, PadInsideATrackRingKeepsItsOwnOutline)
{
    // Outer ring outline (copper), inner ring outline (no copper inside), the pad's outline
    // (copper inside the hole): the kinds alternate, so all three stay.
    Board b;
    b.add(track({{100000, -100000}, {200000, -100000}, {200000, -200000}, {100000, -200000}, {100000, -100000}}));
    // The contour of this 5000-radius pad lies about 5995 from the centre. Any ring contour is
    // tens of thousands away, so the test below with a limit of 6100 picks out just the pad.
    b.add(pad(150000, -150000, 5000));
    const MillingResult r = IsolationOutlines(b, cutter(2000));
    ASSERT_EQ(r.outlines.size(), 3u);
    size_t padOutlines = 0;
    for (const Contour &c : r.outlines) {
        double lo, hi;
        radiusFrom(c, 150000, -150000, lo, hi);
        if (hi < 6100) ++padOutlines;
    }
    EXPECT_EQ(padOutlines, 1u);
}

TEST(Milling, SecondPassLiesOneAndAHalfTenthsOutsideTheFirst)
{
    Board b;
    b.add(pad(200000, -300000));
    // Two passes with 25 % overlap; r.pass gives the pass index of each contour.
    const MillingResult r = IsolationOutlines(b, cutter(2000, 2, 25));
    ASSERT_EQ(r.outlines.size(), 2u);
    EXPECT_EQ(r.pass, (std::vector<int>{0, 1}));
    double lo0, hi0, lo1, hi1;
    const double r0 = radiusFrom(r.outlines[0], 200000, -300000, lo0, hi0);
    const double r1 = radiusFrom(r.outlines[1], 200000, -300000, lo1, hi1);
    // The radii differ by half the growth difference, (4990 − 1990)/2 = 1500, and the second
    // radius is 8000 + 4990/2.
    EXPECT_NEAR(r1 - r0, 1500, 10);
    EXPECT_NEAR(r1, 10495, 10);
}

TEST(Milling, GroundPlaneLeavesOutObjectsThatMergeIntoIt)
{
    Board b;
    // PlaneOn is indexed by layer − 1. Turning on the plane of the milling layer sets
    // groundPlaneIgnored.
    b.record.PlaneOn[C1 - 1] = 1;
    b.add(pad(100000, -100000, 8000, 0));      // merges into the plane
    b.add(pad(300000, -100000, 8000, 4000));   // isolated
    TObjekt thermal = pad(500000, -100000, 8000, 4000);
    thermal.OptB = 1;                          // joined by thermal spokes
    b.add(thermal);
    b.add(pad(700000, -100000, 8000, 0, C2));  // other layer
    const MillingResult r = IsolationOutlines(b, cutter(2000));
    EXPECT_TRUE(r.groundPlaneIgnored);
    // Only the isolated pad keeps a contour: the zero-clearance pad and the thermal pad join the
    // plane, and the C2 pad is not on the milling layer.
    ASSERT_EQ(r.outlines.size(), 1u);
    double lo, hi;
    radiusFrom(r.outlines[0], 300000, -100000, lo, hi);
    EXPECT_NEAR(hi, 8995, 8);
    // The notice about the ignored plane has text to show.
    EXPECT_FALSE(kMillingPlaneIgnored.str().isEmpty());
}

TEST(Milling, SelectionAndTextTreatmentChooseTheMilledObjects)
{
    Board b;
    TObjekt a = pad(100000, -100000);
    a.Selected = 1;
    b.add(a);
    b.add(pad(300000, -100000));
    MillingOptions m = cutter(2000);
    // Without onlySelected both pads are milled; with it only the selected one is. On C2 nothing
    // is milled.
    EXPECT_EQ(IsolationOutlines(b, m).outlines.size(), 2u);
    m.onlySelected = true;
    EXPECT_EQ(IsolationOutlines(b, m).outlines.size(), 1u);
    m.layer = C2;
    EXPECT_TRUE(IsolationOutlines(b, m).outlines.empty());

    TObjekt cut = track({{0, 0}, {1000, 0}});
    cut.Cutout = 1;
    // A cutout object is never milled.
    EXPECT_FALSE(IsMilled(cut, b, cutter(2000)));
    TObjekt text = NewObject();
    InitText(text, {1000, -1000}, QStringLiteral("A"), C1, 20000, 0, 0, false, false, 0);
    GenerateStrokes(text, false);
    MillingOptions single = cutter(2000);
    // With the default options the text is milled as an outline. When outlineTexts is cleared it
    // is milled only while selected.
    EXPECT_TRUE(IsMilled(text, b, single));
    single.outlineTexts = false;
    EXPECT_FALSE(IsMilled(text, b, single));
    text.Selected = 1;
    EXPECT_TRUE(IsMilled(text, b, single));

    // The texts left out of milling are written as their strokes.
    ASSERT_FALSE(text.Strokes.empty());
    text.Selected = 0;
    b.add(text);
    // With the default options no text is left over, so no strokes are written.
    EXPECT_TRUE(SingleLineTextStrokes(b, cutter(2000)).empty());
    const auto strokes = SingleLineTextStrokes(b, single);
    size_t want = 0;
    // Only strokes with at least two points give a polyline, so shorter ones are not counted.
    for (const TObjekt &s : text.Strokes) want += s.Points.size() >= 2;
    ASSERT_EQ(strokes.size(), want);
    // Stroke coordinates are passed through unchanged as doubles.
    EXPECT_EQ(strokes[0][0].x, double(text.Strokes[0].Points[0].x));
    single.layer = C2;
    // Text on another layer than the milling layer gives no strokes.
    EXPECT_TRUE(SingleLineTextStrokes(b, single).empty());
}

TEST(Milling, SharedEdgeJoinsTwoPadsIntoOneOutline)
{
    // Grown by 1990, the two SMD pads meet exactly along x = 101500; the walks along the
    // shared edge run into the outer one and are dropped.
    Board b;
    b.add(smd(100000, -100000, 1000, 1000));
    b.add(smd(100000 + 2990, -100000, 1000, 1000));
    const MillingResult r = IsolationOutlines(b, cutter(2000));
    ASSERT_EQ(r.outlines.size(), 1u);
    const Extent e = extentOf(r.outlines[0]);
    // The outer edges lie half the pad width (500) plus half the growth (995) outside each pad
    // centre.
    EXPECT_NEAR(e.xmin, 100000 - 1500, 10);
    EXPECT_NEAR(e.xmax, 102990 + 1500, 10);
}

TEST(Milling, OutlineTooThinForASamplePointIsCountedNotKept)
{
    // A 10-unit cutter grows by nothing; a 60-unit track leaves no room for the ±50 square.
    Board b;
    b.add(track({{100000, -100000}, {200000, -100000}}, 60));
    b.add(pad(400000, -100000));
    // PassGrowth(10, 0, 25) is 0, so the thin track's contour hugs its copper too closely for the
    // sample point.
    const MillingResult r = IsolationOutlines(b, cutter(10));
    EXPECT_EQ(r.outlines.size(), 1u);
    // The track's contour is dropped and counted in withoutSamplePoint, while the pad's contour is
    // kept.
    EXPECT_EQ(r.withoutSamplePoint, 1u);
}

TEST(Milling, TraceFindsUnionBoundariesOfOverlappingContours)
{
    // Two overlapping squares, one given anticlockwise and one clockwise: one boundary of eight
    // corners, crossing points included.
    ContourList in{{{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}, {{500, 500}, {500, 1500}, {1500, 1500}, {1500, 500}}};
    size_t tooLong = 0;
    // The counter argument is optional; the snapping call below leaves it out.
    const ContourList out = TraceUnionBoundaries(in, &tooLong);
    ASSERT_FALSE(out.empty());
    const Contour &outer = out[0];
    // The eight corners are six square corners plus the two crossings at (1000, 500) and (500,
    // 1000).
    EXPECT_EQ(outer.size(), 8u);
    for (const IPoint &p : {IPoint{0, 0}, IPoint{1000, 500}, IPoint{1500, 1500}, IPoint{500, 1000}})
        EXPECT_NE(std::find(outer.begin(), outer.end(), p), outer.end()) << p.x << "," << p.y;
    EXPECT_EQ(tooLong, 0u);
    // Points are snapped to 10 units.
    const ContourList snapped = TraceUnionBoundaries({{{4, 6}, {996, 0}, {1004, 1005}, {0, 994}}});
    ASSERT_EQ(snapped.size(), 1u);
    for (const IPoint &p : snapped[0]) {
        EXPECT_EQ(p.x % 10, 0);
        EXPECT_EQ(p.y % 10, 0);
    }
}

// Random boards: every outline vertex lies on the boundary of the grown copper (outside every
// object grown a little less), and every object's anchor lies inside some outline.
TEST(Milling, RandomBoardsOutlinesHugTheGrownCopper)
{
    // A fixed linear congruential generator keeps the random boards the same on every run. next(n)
    // returns a value in [0, n).
    uint32_t seed = 12345;
    auto next = [&](int n) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 8) % uint32_t(n));
    };
    for (int round = 0; round < 20; ++round) {
        Board b;
        for (int k = 0; k < 25; ++k) {
            // Object positions fall on a 1000-unit grid inside a 100 × 100 mm area.
            const float x = float(100000 + next(100) * 1000), y = float(-100000 - next(100) * 1000);
            if (next(2)) b.add(pad(x, y, float(5000 + next(5) * 1000)));
            else b.add(track({{x, y}, {x + float(next(40) * 1000), y - float(next(40) * 1000)}}, 2000 + next(4) * 1000));
        }
        const MillingOptions m = cutter(2000);
        const MillingResult r = IsolationOutlines(b, m);
        ASSERT_FALSE(r.outlines.empty());
        EXPECT_EQ(r.walksTooLong, 0u);
        OutlineContext ctx;
        ctx.suppressSpokes = true;
        std::vector<Polygon> shrunk;
        // Each object is grown 80 less than the pass-0 growth. A contour vertex on the true grown
        // boundary therefore lies outside every shrunk polygon, with room for the 10-unit
        // snapping.
        for (const auto &o : b.objects) shrunk.push_back(OutlinePolygon(*o, 1, ctx, PassGrowth(2000, 0, 25) - 80));
        for (const Contour &c : r.outlines)
            for (const IPoint &p : c)
                for (size_t i = 0; i < shrunk.size(); ++i)
                    ASSERT_FALSE(PointInPolygon(shrunk[i], {ToFixed(p.x, 1), ToFixed(p.y, 1)}))
                        << "round " << round << " vertex " << p.x << "," << p.y << " inside object " << i;
        for (const auto &o : b.objects) {
            // The anchor of a pad is its centre and the anchor of a track is its first point; each
            // must lie inside some contour.
            const IPoint a = o->Kind == PAD ? IPoint{int32_t(o->X), int32_t(o->Y)}
                                            : IPoint{int32_t(o->Points[0].x), int32_t(o->Points[0].y)};
            bool inside = false;
            for (const Contour &c : r.outlines) inside = inside || PointInOutline(c, a.x, a.y);
            EXPECT_TRUE(inside) << "round " << round << " anchor " << a.x << "," << a.y;
        }
    }
}
