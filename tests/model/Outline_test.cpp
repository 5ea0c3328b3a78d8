/*
 * Checks how objects become outlines. ObjectContours turns a pad, track, zone, circle or text into
 * integer contours, and OutlinePolygon joins them into a fixed-point Polygon at a given scale. The
 * predicates (point in polygon, touching, inside, crossing points, rectangle tests), the clearance
 * and copper boxes, hit tests, bounds and OutlineCache all work on those results. An
 * OutlineContext carries the chamfer, layer, plane and spoke settings that change the shapes, and
 * an optional growth argument enlarges a shape without changing the object. The brute-force
 * reference functions near the end check the pruned predicates on pseudo-random shapes.
 */
#include "model/Outline.h"
#include "model/OutlineCache.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tracora;

namespace {

// C1 pad whose second size is a third of r.
TObjekt pad(int form, float r, FPoint c = {100000, -100000})
{
    TObjekt o = NewObject();
    InitPad(o, c, C1, form, r, r / 3);
    return o;
}

TObjekt track(std::vector<FPoint> pts, int32_t width, int form = 0)
{
    TObjekt o = NewObject();
    InitTrack(o, width, C1);
    o.Points = std::move(pts);
    o.Form = uint8_t(form);
    return o;
}

TObjekt zone(std::vector<FPoint> pts, int32_t width)
{
    TObjekt o = NewObject();
    InitZone(o, width, C1);
    o.Points = std::move(pts);
    return o;
}

// ParamB is the start angle and ParamA the stop angle, both in thousandths of a degree. A start
// equal to the stop gives a full ring.
TObjekt circle(float R, float r, int32_t start, int32_t stop)
{
    TObjekt o = NewObject();
    InitCircle(o, {0, 0}, C1, R, r);
    o.ParamB = start;
    o.ParamA = stop;
    return o;
}

double radiusOf(IPoint p, IPoint c = {0, 0}) { return std::hypot(double(p.x) - c.x, double(p.y) - c.y); }

Polygon polyOf(const ContourList &cl) { return ContoursToPolygon(cl, 1); }

FixPoint fx(double x, double y) { return {ToFixed(x, 1), ToFixed(y, 1)}; }

}  // namespace

TEST(ArcPoints, DirectionDecidesTheSweep)
{
    Contour acw, cw, full;
    // Anticlockwise from direction (1000, 0) to (0, 1000) in four steps of 22.5°. The start point
    // itself is not emitted, and the last point lies on the end direction.
    ArcPoints(acw, {0, 0}, {1000, 0}, true, 4, 2000, {0, 1000});
    EXPECT_EQ(acw, (Contour{{924, 383}, {707, 707}, {383, 924}, {0, 1000}}));
    // Clockwise from 0° to 90° goes the long way round: 270° in three steps.
    ArcPoints(cw, {0, 0}, {1000, 0}, false, 3, 2000, {0, 1000});
    EXPECT_EQ(cw, (Contour{{0, -1000}, {-1000, 0}, {0, 1000}}));
    // Equal directions: a full turn ending on the start direction.
    ArcPoints(full, {10, 10}, {20, 10}, true, 4, 20, {30, 10});
    // Four quarter steps round the centre (10, 10), from (20, 10) back to (20, 10).
    EXPECT_EQ(full, (Contour{{10, 20}, {0, 10}, {10, 0}, {20, 10}}));
}

TEST(ObjectContours, RoundPadVertexCountFollowsRadius)
{
    struct Case {
        float r;
        size_t vertices;
    } cases[] = {{8000, 16}, {1000, 12}, {6250, 14}, {10000, 16}, {12500, 18}};
    // Expected vertex counts: r 1000 gives 12, 6250 gives 14, 8000 and 10000 give 16, and 12500
    // gives 18.
    for (const Case &c : cases) {
        const TObjekt o = pad(1, c.r);
        const ContourList cl = ObjectContours(o, {});
        ASSERT_EQ(cl.size(), 1u);
        EXPECT_EQ(cl[0].size(), c.vertices) << c.r;
        EXPECT_EQ(cl[0].back(), (IPoint{100000 - int(c.r), -100000})) << "full circle ends on key point 0";
        for (IPoint p : cl[0]) EXPECT_NEAR(radiusOf(p, {100000, -100000}), c.r, 1.0);
    }
}

TEST(ObjectContours, TrackEndsAndMinimumWidth)
{
    // 3000 wide: 3 + 1 = 4 arc points per round end, plus the side point each.
    const ContourList cl = ObjectContours(track({{0, 0}, {10000, 0}}, 3000), {});
    ASSERT_EQ(cl.size(), 1u);
    EXPECT_EQ(cl[0].size(), 10u);
    // The contour starts at the lower right side point (10000, -1500), runs round the right end to
    // (10000, 1500), back along the top to (0, 1500), and round the left end to (0, -1500).
    EXPECT_EQ(cl[0][0], (IPoint{10000, -1500}));
    EXPECT_EQ(cl[0][4], (IPoint{10000, 1500}));
    EXPECT_EQ(cl[0][5], (IPoint{0, 1500}));
    EXPECT_EQ(cl[0][9], (IPoint{0, -1500}));

    // Width 50 is built as width 100.
    const ContourList thin = ObjectContours(track({{0, 0}, {10000, 0}}, 50), {});
    EXPECT_EQ(thin[0], Capsule({0, 0}, {10000, 0}, 100, false, false));
    EXPECT_EQ(thin[0][0], (IPoint{10000, -50}));

    // Flat ends only on the first and the last pair actually used.
    const ContourList flat = ObjectContours(track({{0, 0}, {0, 0}, {10000, 0}, {10000, 0}}, 1000, 3), {});
    ASSERT_EQ(flat.size(), 1u);
    EXPECT_EQ(flat[0], Capsule({0, 0}, {10000, 0}, 1000, false, false));
    const ContourList flat2 = ObjectContours(track({{0, 0}, {10000, 0}, {10000, 5000}}, 1000, 3), {});
    ASSERT_EQ(flat2.size(), 2u);
    // Two segments give one capsule each. At the shared node (10000, 0) the end flag differs from
    // the flag on the outer ends.
    EXPECT_EQ(flat2[0], Capsule({0, 0}, {10000, 0}, 1000, false, true));
    EXPECT_EQ(flat2[1], Capsule({10000, 0}, {10000, 5000}, 1000, true, false));
    EXPECT_EQ(flat2[0][4], (IPoint{-500, 500})) << "square start reaches w/2 behind the node";
}

TEST(ObjectContours, DegenerateTracksAndZonesGiveSmallBlobs)
{
    const ContourList one = ObjectContours(track({{500, 700}}, 1000), {});
    ASSERT_EQ(one.size(), 1u);
    // A single point becomes a capsule to a point offset by (100, 100).
    EXPECT_EQ(one[0], Capsule({500, 700}, {600, 800}, 1000, false, false));

    const ContourList same = ObjectContours(zone({{500, 700}, {500, 700}, {500, 700}}, 20), {});
    ASSERT_EQ(same.size(), 1u);
    // Three equal points with width 20 become a capsule offset by (1, 1), with the width raised to
    // 100.
    EXPECT_EQ(same[0], Capsule({500, 700}, {501, 701}, 100, false, false));

    // A zone: one capsule per edge including the closing one; its polygon adds the area first.
    const TObjekt z = zone({{0, 0}, {10000, 0}, {10000, 10000}}, 500);
    EXPECT_EQ(ObjectContours(z, {}).size(), 3u);
    const Polygon p = OutlinePolygon(z, 1, {});
    ASSERT_EQ(p.contourCount(), 4u);
    // Contour 0 is the three-corner area itself.
    EXPECT_EQ(p.contour(0).size(), 3u);
}

TEST(ObjectContours, CircleRings)
{
    // START = STOP: a full ring of N = round(R / 5000) + 24 points per arc.
    const TObjekt full = circle(10000, 8000, 0, 0);
    const ContourList cl = ObjectContours(full, {});
    ASSERT_EQ(cl.size(), 3u);
    // For R 10000, N = 2 + 24 = 26. Indices 0 to 26 are the outer arc and the rest is the inner
    // arc, 1 + 26 points each.
    ASSERT_EQ(cl[0].size(), 1u + 26 + 1 + 26);
    for (size_t i = 0; i <= 26; ++i) EXPECT_NEAR(radiusOf(cl[0][i]), 10000, 1);
    for (size_t i = 27; i < cl[0].size(); ++i) EXPECT_NEAR(radiusOf(cl[0][i]), 8000, 1);
    const Polygon ring = OutlinePolygon(full, 1, {});
    EXPECT_TRUE(PointInPolygon(ring, fx(-9000, 100)));
    EXPECT_TRUE(PointInPolygon(ring, fx(0, 9000)));
    EXPECT_FALSE(PointInPolygon(ring, fx(0, 0)));
    EXPECT_FALSE(PointInPolygon(ring, fx(0, 10500)));

    // R − r = 40 is built as a ring of width 100.
    const ContourList narrow = ObjectContours(circle(10000, 9960, 0, 90000), {});
    ASSERT_EQ(narrow.size(), 3u);
    // The inner radius moves to 10000 − 100 = 9900. The second contour is a circle of radius 50
    // round (0, 9950), the middle of the widened ring at 90°.
    EXPECT_NEAR(radiusOf(narrow[0].back()), 9900, 1);
    for (IPoint p : narrow[1]) EXPECT_NEAR(radiusOf(p, {0, 9950}), 50, 1.5);

    // A quarter arc from 0° to 90°: N = round(26 / 4) = 6 (even), ending on the stop angle.
    const ContourList quarter = ObjectContours(circle(10000, 8000, 0, 90000), {});
    ASSERT_EQ(quarter[0].size(), 1u + 6 + 1 + 6);
    // Point 6 of the outer arc lies exactly on the stop angle at (0, 10000), and the contour ends
    // back on the inner arc at (8000, 0).
    EXPECT_EQ(quarter[0][6], (IPoint{0, 10000}));
    EXPECT_EQ(quarter[0].back(), (IPoint{8000, 0}));

    // Filled: the outer arc closed by its chord, plus the chord stroke.
    TObjekt disc = circle(8000, 6000, 0, 0);
    disc.OptA = 1;
    const ContourList d = ObjectContours(disc, {});
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].size(), 1u + 12);
    // The centre is covered, unlike the hole of the ring above.
    EXPECT_TRUE(PointInPolygon(polyOf(d), fx(0, 0)));
}

TEST(ObjectContours, ChamferModeCutsSquaresHorizontalRectanglesAndSmdPads)
{
    OutlineContext ctx;
    ctx.chamfer = true;
    ctx.chamferLength = 1000;
    struct Case {
        int form;
        size_t points;
    } cases[] = {{3, 8}, {6, 8}, {9, 4}, {2, 8}, {5, 8}};
    // With the chamfer, square form 3 and rectangle form 6 get 8 points and form 9 keeps 4; forms
    // 2 and 5 give 8 as well.
    for (const Case &c : cases) {
        const ContourList cl = ObjectContours(pad(c.form, 5000), ctx);
        ASSERT_EQ(cl.size(), 1u);
        EXPECT_EQ(cl[0].size(), c.points) << c.form;
    }
    const ContourList sq = ObjectContours(pad(3, 5000, {0, 0}), ctx);
    // Square r 5000 with chamfer 1000: the top edge starts 1000 in from each corner, at x ±4000.
    EXPECT_EQ(sq[0][0], (IPoint{-4000, 5000}));
    EXPECT_EQ(sq[0][1], (IPoint{4000, 5000}));

    TObjekt smd = NewObject();
    InitSmdPad(smd, {0, 0}, C1, 9000, 18000);
    EXPECT_EQ(ObjectContours(smd, ctx)[0].size(), 8u);
    // An SMD pad has 8 points only with the chamfer and 4 plain corners without it.
    EXPECT_EQ(ObjectContours(smd, {})[0].size(), 4u);
}

TEST(ObjectContours, GrowingComputesTheGrownShapeWithoutTouchingTheObject)
{
    // A rotated oblong pad grown by 2000 equals the same pad re-keyed with enlargement 1000.
    for (int form : {2, 3, 5, 6, 8, 9, 4}) {
        TObjekt o = pad(form, 6000, {50000, -30000});
        RotateAbout(o, 50000, -30000, 30);
        TObjekt grown = o;
        SetPadForm(grown, -1, 1000);
        EXPECT_EQ(GrownKeyPoints(o, 2000), grown.Points) << form;
    }
    // Oblong round pads widen by the growth.
    const ContourList cl = ObjectContours(pad(4, 5000, {0, 0}), {}, 2000);
    // Form 4 with r 5000 becomes a capsule between (-5000, 0) and (5000, 0), whose width 2 × 5000
    // + 2000 = 12000 includes the growth.
    EXPECT_EQ(cl[0], Capsule({-5000, 0}, {5000, 0}, 12000, false, false));
    // SMD sides grow by the full amount around the same centre.
    TObjekt smd = NewObject();
    InitSmdPad(smd, {1000, 1000}, C1, 4000, 2000);
    const ContourList s = ObjectContours(smd, {}, 1000);
    // The 4000 × 2000 SMD at (1000, 1000) grown by 1000 becomes 5000 × 3000, with x from -1500 to
    // 3500 and y from -500 to 2500.
    EXPECT_EQ(s[0], (Contour{{-1500, 2500}, {3500, 2500}, {3500, -500}, {-1500, -500}}));
}

TEST(OutlinePolygon, HiddenTextIsEmptyAndMaskCutoutZoneIsOnlyItsArea)
{
    TObjekt t = NewObject();
    InitText(t, {0, 0}, "X", C1, 20000, 1, 1, false, false, 0);
    TObjekt stroke = NewObject();
    InitTrack(stroke, 2000, C1);
    stroke.Points = {{0, 0}, {1000, 1000}};
    t.Strokes.push_back(stroke);
    t.Form = 1;
    EXPECT_FALSE(OutlinePolygon(t, 1, {}).empty());
    // With OptA cleared the text is hidden and its polygon is empty.
    t.OptA = 0;
    EXPECT_TRUE(OutlinePolygon(t, 1, {}).empty());
    const DRect b = GetBounds(t);
    EXPECT_LT(b.left, 0) << "a hidden text keeps the bounds of its strokes";
    EXPECT_GT(b.right, 1000);

    TObjekt z = zone({{0, 0}, {10000, 0}, {10000, 10000}}, 500);
    z.SolderMaskCutout = 1;
    // With SolderMaskCutout the zone gives only its area contour, without the edge capsules.
    EXPECT_EQ(OutlinePolygon(z, 1, {}).contourCount(), 1u);
}

TEST(OutlinePolygon, FixedPointConversion)
{
    const TObjekt s = [] {
        TObjekt o = NewObject();
        InitSmdPad(o, {12345, -6789}, C1, 1000, 2000);
        return o;
    }();
    const Polygon p = OutlinePolygon(s, 1, {});
    ASSERT_EQ(p.contourCount(), 1u);
    // Fixed point is board units / 10000 × 65536 × scale. The first corner of the 1000 × 2000 SMD
    // is (12345 − 500, -6789 + 1000) = (11845, -5789).
    EXPECT_EQ(p.contour(0)[0].x, std::lround(11845 / 10000.0 * 65536));
    EXPECT_EQ(p.contour(0)[0].y, std::lround(-5789 / 10000.0 * 65536));
    const Polygon z = OutlinePolygon(s, 0.5, {});
    EXPECT_EQ(z.contour(0)[0].x, std::lround(11845 / 10000.0 * 0.5 * 65536));
}

TEST(Spokes, RoundPadSpokeOneAndOblongDiagonals)
{
    TObjekt o = pad(1, 9000, {0, 0});
    o.Clearance = 4000;
    // Spoke 1 of a round pad: a rectangle ±3000 wide, a third of r 9000, reaching r + clearance +
    // 500 = 13500 up the y axis.
    const auto s1 = SpokeRectangle(o, 1, {});
    const double d = 3000, t = 9000 + 4000 + 500;
    const double want[4][2] = {{-d, 0}, {-d, t}, {d, t}, {d, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(s1[size_t(i)].x, want[i][0], 1e-6);
        EXPECT_NEAR(s1[size_t(i)].y, want[i][1], 1e-6);
    }
    const auto s3 = SpokeRectangle(o, 3, {});
    EXPECT_NEAR(s3[1].x, t, 1e-6) << "spoke 3 points to +x";
    EXPECT_NEAR(s3[1].y, d, 1e-6);
    OutlineContext oneColour;
    oneColour.singleColour = true;
    // In single-colour mode spoke 1 ends at 13050 instead of 13500.
    EXPECT_NEAR(SpokeRectangle(o, 1, oneColour)[1].y, 13050, 1e-6);

    // Form 6: spokes 3 and 7 are 2r + c + 500 long, the diagonals aim at the grown box corners.
    TObjekt ob = pad(6, 5000, {0, 0});
    ob.Clearance = 2000;
    const auto r3 = SpokeRectangle(ob, 3, {});
    EXPECT_NEAR((r3[1].x + r3[2].x) / 2, 2 * 5000 + 2000 + 500, 1e-6);
    for (int k : {2, 4, 6, 8}) {
        const auto r = SpokeRectangle(ob, k, {});
        const double mx = (r[1].x + r[2].x) / 2, my = (r[1].y + r[2].y) / 2;
        // The corners (±12000, ±7000) are the box with half sizes 2r + c and r + c. A cross
        // product near zero with a positive dot product shows that each diagonal spoke aims at its
        // own corner.
        const double cx = (k == 2 || k == 4) ? 12000 : -12000, cy = (k == 2 || k == 8) ? 7000 : -7000;
        EXPECT_NEAR(mx * cy - my * cx, 0, 1e-3 * std::hypot(mx, my) * std::hypot(cx, cy)) << k;
        EXPECT_GT(mx * cx + my * cy, 0) << k;
    }
}

TEST(Spokes, SmdPadsAndRotation)
{
    TObjekt smd = NewObject();
    InitSmdPad(smd, {1000, 2000}, C1, 9000, 18000);
    smd.Clearance = 4000;
    const auto s1 = SpokeRectangle(smd, 1, {});
    EXPECT_NEAR(s1[0].x, 1000 - 1500, 1e-6) << "full width round(9000 / 3), half on each side";
    EXPECT_NEAR(s1[1].y, 2000 + 9000 + 4000 + 500, 1e-6);
    const auto s3 = SpokeRectangle(smd, 3, {});
    // Spoke 3 reaches the half width 4500 plus clearance 4000 plus 500, measured from the centre x
    // 1000.
    EXPECT_NEAR(s3[1].x, 1000 + 4500 + 4000 + 500, 1e-6);
    EXPECT_EQ(SpokeWidth(smd), 3000);

    // A pad turned by 90° clockwise turns its spokes with it: spoke 1 now points to +x.
    TObjekt p = pad(1, 9000, {0, 0});
    RotateAbout(p, 0, 0, 90);
    const auto r1 = SpokeRectangle(p, 1, {});
    // After a turn of 90, spoke 1 ends at x 13500, where spoke 3 of the unturned pad ends.
    EXPECT_NEAR((r1[1].x + r1[2].x) / 2, 13500, 1e-3);
    EXPECT_NEAR((r1[1].y + r1[2].y) / 2, 0, 1e-3);
    // SpokeWidth is 6000 for the round pad, twice the 3000 half-width, and 3000 for the SMD, its
    // full width.
    EXPECT_EQ(SpokeWidth(p), 6000);
}

TEST(Spokes, IncludedOnlyWhereTheyApply)
{
    TObjekt o = pad(1, 9000, {0, 0});
    o.OptB = 1;
    o.ParamB = 0x00000005;  // spokes 1 and 3 on C1 only
    OutlineContext ctx;
    ctx.layer = C1;
    EXPECT_EQ(OutlinePolygon(o, 1, ctx).contourCount(), 1u) << "plane off";
    ctx.planeOn[C1 - 1] = 1;
    const Polygon p = OutlinePolygon(o, 1, ctx);
    // With the C1 plane on, each spoke adds a rectangle, giving three contours; contour 0 has four
    // points.
    ASSERT_EQ(p.contourCount(), 3u);
    EXPECT_EQ(p.contour(0).size(), 4u);
    ctx.suppressSpokes = true;
    EXPECT_EQ(OutlinePolygon(o, 1, ctx).contourCount(), 1u);
    ctx.suppressSpokes = false;
    ctx.layer = C2;
    ctx.planeOn[C2 - 1] = 1;
    EXPECT_EQ(OutlinePolygon(o, 1, ctx).contourCount(), 1u) << "not through-plated, other layer";
    o.ThroughPad = 1;
    // Through-plated, the pad takes its C2 spokes from the second byte.
    o.ParamB = 0x0500;  // spokes 1 and 3 on C2
    EXPECT_EQ(OutlinePolygon(o, 1, ctx).contourCount(), 3u);

    // Grown-spoke mode builds the spokes from the grown radius.
    ctx.grownSpokes = true;
    // Grown mode uses r 9000 + 1000, half the growth of 2000, for both length and width: 10000 +
    // 4000 + 500, and a half width of 10000 / 3.
    EXPECT_NEAR(SpokeRectangle(o, 1, ctx, 2000)[1].y, 9000 + 1000 + 4000 + 500, 1e-6);
    EXPECT_NEAR(SpokeRectangle(o, 1, ctx, 2000)[2].x, 10000 / 3.0, 1e-6);
    ctx.grownSpokes = false;
    // Without grown mode the length stays at 13500, from r 9000.
    EXPECT_NEAR(SpokeRectangle(o, 1, ctx, 2000)[1].y, 13500, 1e-6);

    // The cache rebuilds a thermal pad when the layer under consideration changes.
    OutlineCache cache(ctx);
    EXPECT_EQ(cache.get(o).contourCount(), 3u);
    cache.setLayer(C1);
    EXPECT_EQ(cache.get(o).contourCount(), 1u) << "plane of C1 is on but the C1 byte is empty";
    EXPECT_EQ(cache.size(), 1u);
}

TEST(PolygonPredicates, CapsulesMeetingInOnePointTouch)
{
    // Square-ended strokes whose corners coincide exactly.
    const TObjekt a = track({{0, 0}, {10000, 0}}, 1000, 3);
    // Both strokes are 1000 wide with square ends. The first one's end corner (10500, 500) is
    // exactly the second one's start corner.
    const TObjekt b = track({{11000, 1000}, {11000, 5000}}, 1000, 3);
    const Polygon pa = OutlinePolygon(a, 1, {}), pb = OutlinePolygon(b, 1, {});
    EXPECT_TRUE(PolygonsTouch(pa, pb));
    EXPECT_TRUE(PolygonsTouch(pb, pa));
    // Moving the second stroke by one unit separates the corners.
    const TObjekt c = track({{11001, 1001}, {11001, 5000}}, 1000, 3);
    EXPECT_FALSE(PolygonsTouch(pa, OutlinePolygon(c, 1, {})));
    // Crossing round tracks touch; a short track inside a wide one touches.
    EXPECT_TRUE(PolygonsTouch(pa, OutlinePolygon(track({{5000, -5000}, {5000, 5000}}, 300), 1, {})));
    EXPECT_TRUE(PolygonsTouch(OutlinePolygon(track({{0, 0}, {100000, 0}}, 20000), 1, {}),
                              OutlinePolygon(track({{50000, 0}, {51000, 0}}, 300), 1, {})));
}

TEST(PolygonPredicates, InsideAndRectangles)
{
    const TObjekt z = zone({{0, 0}, {100000, 0}, {100000, 100000}, {0, 100000}}, 200);
    const Polygon p = OutlinePolygon(z, 1, {});
    const MmRect small{4.0, 4.0, 6.0, 6.0};
    // A rectangle wholly inside the polygon does not meet it. Only crossing the outline or holding
    // the whole polygon counts, as the next checks show; MmRect is in millimetres, 10000 board
    // units each.
    EXPECT_FALSE(RectMeetsPolygon(small, p));
    EXPECT_TRUE(PointInPolygon(p, fx(50000, 50000)));
    EXPECT_TRUE(RectMeetsPolygon({-1, -1, 0.5, 0.5}, p)) << "crosses the outline";
    EXPECT_TRUE(RectMeetsPolygon({-1, -1, 11, 11}, p)) << "holds the whole polygon";
    EXPECT_FALSE(RectMeetsPolygon({20, 20, 30, 30}, p));
    // BoardRectToMm takes board units; this box round (100000, 100000) crosses the zone's corner.
    EXPECT_TRUE(RectMeetsPolygon(BoardRectToMm({95000, 95000, 105000, 105000}), p));
    EXPECT_FALSE(RectMeetsPolygon(BoardRectToMm({40000, 60000, 60000, 40000}), p)) << "normalised, inside";
    const DRect pb = PolygonBounds(p);
    // Bounds are in board units and include the half width 100 of the edge strokes: -100 and
    // 100100.
    EXPECT_EQ(pb.left, -100);
    EXPECT_EQ(pb.bottom, 100100);

    const Polygon empty;
    // An empty polygon counts as inside and touching anything, but nothing lies inside it, and it
    // holds no point and meets no rectangle.
    EXPECT_TRUE(PolygonInside(empty, p));
    EXPECT_TRUE(PolygonsTouch(empty, p));
    EXPECT_FALSE(PolygonInside(p, empty));
    EXPECT_FALSE(PointInPolygon(empty, fx(0, 0)));
    EXPECT_FALSE(RectMeetsPolygon(small, empty));
}

TEST(PolygonPredicates, ExactArithmeticAtTheExtremes)
{
    // Products of coordinates near the 32-bit limits must not wrap.
    Polygon big;
    big.addContour({{-2000000000, -2000000000}, {2000000000, -2000000000}, {0, 2000000000}});
    EXPECT_TRUE(PointInPolygon(big, {0, 0}));
    // This point lies just inside, near the lower right corner.
    EXPECT_TRUE(PointInPolygon(big, {1999999990, -1999999999}));
    EXPECT_FALSE(PointInPolygon(big, {2000000000, 2000000000}));
    EXPECT_TRUE(SegmentsCross({-2000000000, 0}, {2000000000, 0}, {0, -2000000000}, {0, 2000000000}));
    EXPECT_FALSE(SegmentsCross({-2000000000, 0}, {2000000000, 0}, {-2000000000, 1}, {2000000000, 1}));
    EXPECT_TRUE(SegmentsCross({0, 0}, {10, 10}, {10, 10}, {20, 0})) << "end points meet";
    EXPECT_FALSE(SegmentsCross({0, 0}, {10, 0}, {5, 0}, {20, 0})) << "collinear never crosses";
}

TEST(PolygonPredicates, CrossingPointsAndSegments)
{
    Polygon a, b, inner;
    a.addContour({fx(0, 0), fx(20000, 0), fx(20000, 20000), fx(0, 20000)});
    b.addContour({fx(10000, 10000), fx(30000, 10000), fx(30000, 30000), fx(10000, 30000)});
    inner.addContour({fx(5000, 5000), fx(6000, 5000), fx(6000, 6000)});
    // The squares' edges cross at (20000, 10000) and (10000, 20000), which is 2 mm, 1 mm and 1 mm,
    // 2 mm.
    const std::vector<MmPoint> pts = CrossingPoints(a, b);
    ASSERT_EQ(pts.size(), 2u);
    EXPECT_NEAR(pts[0].x, 2.0, 1e-9);
    EXPECT_NEAR(pts[0].y, 1.0, 1e-9);
    EXPECT_NEAR(pts[1].x, 1.0, 1e-9);
    EXPECT_NEAR(pts[1].y, 2.0, 1e-9);
    // A contained polygon has no crossing points yet still touches.
    EXPECT_TRUE(CrossingPoints(a, inner).empty());
    EXPECT_TRUE(PolygonsTouch(a, inner));

    const std::optional<MmPoint> x = SegmentIntersection({0, 0}, {2, 2}, {0, 2}, {2, 0});
    ASSERT_TRUE(x);
    EXPECT_DOUBLE_EQ(x->x, 1);
    EXPECT_DOUBLE_EQ(x->y, 1);
    EXPECT_FALSE(SegmentIntersection({0, 0}, {1, 0}, {0, 1}, {1, 1})) << "parallel";
    // The first segment stops at (0.9, 0.9), short of the crossing at (1, 1).
    EXPECT_FALSE(SegmentIntersection({0, 0}, {0.9, 0.9}, {0, 2}, {2, 0}));
    EXPECT_TRUE(SegmentIntersection({0, 0}, {1, 1}, {0, 2}, {2, 0})) << "end point on the other segment";
    EXPECT_TRUE(SegmentCrossesPolygon(fx(-5000, 10000), fx(5000, 10000), a));
    EXPECT_FALSE(SegmentCrossesPolygon(fx(5000, 10000), fx(6000, 10000), a)) << "wholly inside crosses no edge";
}

TEST(ClearanceBox, PerKind)
{
    OutlineContext ctx;
    TObjekt p = pad(1, 8000, {0, 0});
    p.Clearance = 4000;
    // Round pad r 8000 with clearance 4000: the clearance box reaches 12000 and the copper box
    // 8000. Grown mode adds half the growth of 2000, which is 1000.
    EXPECT_EQ(ClearanceBox(p, ctx).right, 12000);
    EXPECT_EQ(CopperBox(p, ctx).right, 8000);
    ctx.grownSpokes = true;
    EXPECT_EQ(ClearanceBox(p, ctx, 2000).right, 13000);
    ctx.grownSpokes = false;

    TObjekt sq = pad(3, 8000, {0, 0});
    sq.Clearance = 0;
    EXPECT_EQ(ClearanceBox(sq, ctx).left, -8020) << "20 when the growth rounds to 0";
    TObjekt ob = pad(4, 8000, {0, 0});
    ob.Clearance = 1000;
    EXPECT_EQ(ClearanceBox(ob, ctx).right, 8000 + 9500);

    // Spokes on the layer under consideration widen the box by round(R / 1.5).
    TObjekt th = pad(3, 8000, {0, 0});
    th.OptB = 1;
    th.Clearance = 4000;
    OutlineContext planes;
    planes.planeOn[C1 - 1] = 1;
    EXPECT_EQ(ClearanceBox(th, ctx).right, 14000);
    EXPECT_EQ(ClearanceBox(th, planes).right, 14000 + 5333);
    TObjekt thSmd = NewObject();
    InitSmdPad(thSmd, {0, 0}, C1, 6000, 9000);
    thSmd.OptB = 1;
    EXPECT_EQ(ClearanceBox(thSmd, planes).right, 3000 + 6000 + 2000);

    // A text unites its strokes' boxes; its copper box ignores the strokes' clearances.
    TObjekt txt = NewObject();
    InitText(txt, {0, 0}, "-", C1, 9000, 1, 1, false, false, 0);
    TObjekt st = track({{0, 0}, {10000, 0}}, 1000);
    st.Clearance = 3000;
    txt.Strokes = {st, track({{0, -5000}, {2000, -5000}}, 1000)};
    // The boxes of the strokes are united. The first stroke's half width 500 plus clearance 3000
    // gives 13500 on the right. The second stroke at y -5000, with the default clearance 4000,
    // gives -9500 for top.
    EXPECT_EQ(ClearanceBox(txt, ctx).right, 13500);
    EXPECT_EQ(ClearanceBox(txt, ctx).top, -5000 - 4500);
    // The copper box uses only the half width: 10000 + 500.
    EXPECT_EQ(CopperBox(txt, ctx).right, 10500);

    const TObjekt t = track({{0, 0}, {10000, 0}}, 1001);
    const DRect tb = ClearanceBox(t, ctx);
    // Width 1001 still gives 4500 on each side with the default clearance of 4000.
    EXPECT_EQ(tb.left, -4500);
    EXPECT_EQ(tb.bottom, 4500);
    const TObjekt tf = track({{0, 0}, {10000, 0}}, 1000, 1);
    EXPECT_EQ(ClearanceBox(tf, ctx).right, 10000 + 6300);

    // Quarter arc 0°..90° of radius 10000, width 2000: the left and lower sides come in.
    TObjekt arc = circle(10000, 8000, 0, 90000);
    arc.Clearance = 0;
    const DRect ab = ClearanceBox(arc, ctx);
    EXPECT_EQ(ab.right, 10000);
    EXPECT_EQ(ab.bottom, 10000);
    EXPECT_EQ(ab.left, -2000) << "end point x 0 minus the ring width";
    EXPECT_EQ(ab.top, -2000);
}

TEST(HitObject, ZoomGrowsByThreePixels)
{
    const TObjekt t = track({{0, 0}, {100000, 0}}, 1000);
    // Without a zoom only the half width of 500 counts: 400 hits and 600 misses.
    EXPECT_TRUE(HitObject(t, {50000, 400}, std::nullopt, {}));
    EXPECT_FALSE(HitObject(t, {50000, 600}, std::nullopt, {}));
    // At 0.001 pixels per unit three pixels are 3000 units: half-width 500 + 1500.
    EXPECT_TRUE(HitObject(t, {50000, 1900}, 0.001, {}));
    EXPECT_FALSE(HitObject(t, {50000, 2200}, 0.001, {}));
    // At this scale the products of fixed-point differences exceed 32 bits.
    EXPECT_TRUE(HitObject(t, {99000, 0}, 0.5, {}));
    // The point at -99000 lies outside the track, which starts at x 0.
    EXPECT_FALSE(HitObject(t, {-99000, 0}, 0.5, {}));
    const TObjekt far = track({{1000000, -1000000}, {1500000, -1000000}}, 1000);
    // Zoom 2: width grown by round(1.5) = 2 units, one on each side of the 1000-wide track.
    EXPECT_TRUE(HitObject(far, {1200000, -999499.5f}, 2.0, {}));
    EXPECT_FALSE(HitObject(far, {1200000, -999498.5f}, 2.0, {}));
}

TEST(GetBounds, RestsOnTheOutline)
{
    // Round pad r 8000 at (1000, 2000): left is 1000 − 8000, and bottom holds the larger y, 2000 +
    // 8000.
    EXPECT_EQ(GetBounds(pad(1, 8000, {1000, 2000})).left, -7000);
    EXPECT_EQ(GetBounds(pad(1, 8000, {1000, 2000})).bottom, 10000);
    TObjekt smd = NewObject();
    InitSmdPad(smd, {0, 0}, C1, 4000, 2000);
    const DRect s = GetBounds(smd);
    EXPECT_EQ(s.left, -2000);
    EXPECT_EQ(s.top, -1000);
    EXPECT_EQ(s.right, 2000);
    EXPECT_EQ(s.bottom, 1000);
    const DRect t = GetBounds(track({{0, 0}, {10000, 0}}, 1000, 3));
    // Square ends extend the bounds by half the width past each end point.
    EXPECT_EQ(t.left, -500);
    EXPECT_EQ(t.right, 10500);
    EXPECT_EQ(t.bottom, 500);
    // The centre of the 10000 × 20000 rectangle zone is its middle point.
    const FPoint c = GetCentre(zone({{0, 0}, {10000, 0}, {10000, 20000}, {0, 20000}}, 200));
    EXPECT_FLOAT_EQ(c.x, 5000);
    EXPECT_FLOAT_EQ(c.y, 10000);
}

TEST(ObjectContours, CorruptSizesStayBounded)
{
    // Sizes from a damaged file must not ask for millions of vertices.
    const ContourList wide = ObjectContours(track({{0, 0}, {10000, 0}}, 2000000000), {});
    ASSERT_EQ(wide.size(), 1u);
    // A contour stays at or below 2 × 16385 points, whatever the width or radius.
    EXPECT_LE(wide[0].size(), 2u * 16385);
    TObjekt huge = circle(3e38f, 0, 0, 0);
    for (const Contour &c : ObjectContours(huge, {})) EXPECT_LE(c.size(), 2u * 16385);
    TObjekt bigPad = pad(1, 1e30f);
    EXPECT_LE(ObjectContours(bigPad, {})[0].size(), 16384u);
}

namespace {

// Plain reference versions without any box pruning.
bool refInside(const Polygon &poly, FixPoint P)
{
    for (const auto &c : poly.contours()) {
        bool in = false;
        // Even-odd ray test for each contour, using 128-bit arithmetic. Any contour that holds the
        // point makes the answer true.
        for (size_t i = 0, j = c.size() - 1; i < c.size(); j = i++) {
            const FixPoint q = c[i], p = c[j];
            // The straddle test runs first, so p.y − q.y is never zero in the division.
            if ((P.y >= q.y) != (P.y >= p.y) &&
                __int128(P.x) - q.x < __int128(int64_t(p.x) - q.x) * (int64_t(P.y) - q.y) / (int64_t(p.y) - q.y))
                in = !in;
        }
        if (in) return true;
    }
    return false;
}

bool refTouch(const Polygon &a, const Polygon &b)
{
    auto inside = [](const Polygon &x, const Polygon &y) {
        for (const auto &c : x.contours())
            for (FixPoint p : c)
                if (!refInside(y, p)) return false;
        return true;
    };
    // Two polygons touch when all vertices of one lie inside the other, or when some pair of edges
    // crosses. Edge indices wrap so that each contour is closed.
    if (inside(a, b) || inside(b, a)) return true;
    for (const auto &ca : a.contours())
        for (size_t i = 0; i < ca.size(); ++i)
            for (const auto &cb : b.contours())
                for (size_t j = 0; j < cb.size(); ++j)
                    if (SegmentsCross(ca[i], ca[(i + 1) % ca.size()], cb[j], cb[(j + 1) % cb.size()])) return true;
    return false;
}

}  // namespace

TEST(PolygonPredicates, PruningNeverChangesTheAnswer)
{
    std::vector<Polygon> polys;
    uint32_t seed = 7;
    auto next = [&](int range) {
        // Linear congruential generator with fixed seed 7, so each run builds the same 80 shapes.
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 8) % uint32_t(range));
    };
    for (int i = 0; i < 80; ++i) {
        const float x = float(next(40000)), y = float(next(40000));
        TObjekt o = NewObject();
        // Shapes cycle through pad, track, arc and zone, four each round.
        switch (i % 4) {
        case 0: InitPad(o, {x, y}, C1, 1 + next(9), float(2000 + next(6000)), 1000); break;
        case 1: o = track({{x, y}, {x + next(20000) - 10000, y + next(20000) - 10000}}, 300 + next(3000)); break;
        case 2:
            o = circle(float(3000 + next(5000)), float(1000 + next(2000)), next(360) * 1000, next(360) * 1000);
            MoveBy(o, x, y);
            break;
        default: o = zone({{x, y}, {x + 8000, y}, {x + float(next(8000)), y + 9000}}, 100 + next(500)); break;
        }
        polys.push_back(OutlinePolygon(o, 1, {}));
    }
    int touching = 0;
    for (size_t i = 0; i < polys.size(); ++i)
        for (size_t j = i + 1; j < polys.size(); ++j) {
            const bool t = PolygonsTouch(polys[i], polys[j]);
            ASSERT_EQ(t, refTouch(polys[i], polys[j])) << i << " " << j;
            ASSERT_EQ(t, PolygonsTouch(polys[j], polys[i]));
            // Crossing points exist exactly when the polygons touch and neither one lies inside
            // the other.
            ASSERT_EQ(CrossingPoints(polys[i], polys[j]).empty(), !t || PolygonInside(polys[i], polys[j]) ||
                                                                      PolygonInside(polys[j], polys[i]));
            touching += t;
        }
    EXPECT_GT(touching, 50) << "the fixture must contain touching pairs";
}

TEST(OutlineCache, BuildsOncePerObjectWithItsGrowth)
{
    OutlineContext ctx;
    ctx.chamfer = true;
    ctx.chamferLength = 500;
    // Cache with growth 1990 and the chamfer on. Its polygons must equal a direct OutlinePolygon
    // call with the same context and growth.
    OutlineCache grown(ctx, 1990);
    const TObjekt sq = pad(3, 5000, {0, 0});
    const Polygon &p = grown.get(sq);
    EXPECT_EQ(p.contours(), OutlinePolygon(sq, 1, ctx, 1990).contours());
    EXPECT_EQ(&grown.get(sq), &p) << "second use comes from the cache";
    grown.drop(sq);
    EXPECT_EQ(grown.size(), 0u);

    // Bound to a board, the cache forgets everything once the board changes.
    Board b;
    TObjekt &listed = b.add(sq);
    // sync binds the cache to the board. A second sync without a change keeps the entry, but after
    // the move and b.touch the next sync empties the cache.
    grown.sync(b);
    grown.get(listed);
    grown.sync(b);
    EXPECT_EQ(grown.size(), 1u);
    MoveBy(listed, 1000, 0);
    b.touch();
    grown.sync(b);
    EXPECT_EQ(grown.size(), 0u);
    EXPECT_EQ(grown.get(listed).contours(), OutlinePolygon(listed, 1, ctx, 1990).contours());
}

TEST(OutlinePolygon, CapsuleOfAWidthShrunkBelowZeroIsSmallNotACrash)
{
    // Found by fuzzing: a negative width gave a negative point count and a failed reserve.
    for (int32_t w : {-100000000, -3000, -1, 0}) {
        const Contour c = Capsule({0, 0}, {100000, 0}, w, false, false);
        // Any width, even a negative one, yields between 4 and 16 points.
        EXPECT_GE(c.size(), 4u) << w;
        EXPECT_LE(c.size(), 16u) << w;
    }
}
