/*
 * Tests the snapping functions on a fixture board at zoom 0.001, where one pixel is 1000 board
 * units and the grid step is 12700 units. The fixture's pad and track helpers add objects on layer
 * C1 to its Board. Each test passes that board, the EditingState and the SnapContext to
 * SnapToGrid, SnapToObjects, SnapPoint or SnapMove, and changes the origin, modifier flags,
 * selection or layer visibility between calls. HalfGrid is tested on its own.
 */
#include "view/Snap.h"

#include <gtest/gtest.h>

using namespace tracora;

namespace {

struct SnapFixture : ::testing::Test {
    Board b;
    EditingState s;
    SnapContext c;

    SnapFixture()
    {
        c.grid = 12700;
        c.zoom = 0.001;  // 8 px = 8000 units, 50 px = 50000 units
    }
    // Adds a pad of radius r on C1 at (x, y) and returns the board's own object, so a test can
    // change its selection afterwards.
    TObjekt &pad(double x, double y, float r = 20000)
    {
        TObjekt o = NewObject();
        InitPad(o, {float(x), float(y)}, C1, 1, r, 5000);
        return b.add(o);
    }
    TObjekt &track(std::initializer_list<FPoint> pts, int32_t width = 30000)
    {
        TObjekt o = NewObject();
        InitTrack(o, width, C1);
        for (FPoint p : pts) AddPoint(o, p);
        return b.add(o);
    }
};

}  // namespace

TEST_F(SnapFixture, GridIsAnchoredAtAnOriginOffTheGrid)
{
    s.board.OriginX = 3000;
    s.board.OriginY = -1001234;
    // Each snapped point must lie a whole number of grid steps from the off-grid origin, and no
    // more than half a step (6350 units) from the input on each axis.
    for (DPoint p : {DPoint{0, 0}, DPoint{55555, -77777}, DPoint{-40000, -999999}, DPoint{1234567, -3}}) {
        const DPoint q = SnapToGrid(s, 12700, p);
        const double kx = (q.x - 3000) / 12700, ky = (q.y + 1001234) / 12700;
        EXPECT_NEAR(kx, std::round(kx), 1e-9);
        EXPECT_NEAR(ky, std::round(ky), 1e-9);
        EXPECT_LE(std::abs(q.x - p.x), 6350);
        EXPECT_LE(std::abs(q.y - p.y), 6350);
    }
}

TEST_F(SnapFixture, PadBeatsANearerTrackNodeAndTheNearerPadWins)
{
    track({{100000, -100000}, {300000, -100000}});
    pad(115000, -100000);
    pad(85000, -100000);
    // Both pads capture the point, because each lies inside its 20000-unit radius. The result
    // shows that pads rank above the track node before distance is compared.
    const SnapResult r = SnapToObjects(b, s, c, {98000, -100000}, false);
    ASSERT_TRUE(r.snapped);
    EXPECT_EQ(r.p, (DPoint{85000, -100000}));  // 13000 away, the other pad 17000, the node 2000
}

TEST_F(SnapFixture, CaptureRadiusIsClampedToEightToFiftyPixels)
{
    pad(0, 0, 1000);  // 1 px of radius: captured within 8 px all the same
    EXPECT_TRUE(SnapToObjects(b, s, c, {7000, 0}, false).snapped);
    // 8500 units lies past the 8000-unit floor of the capture radius, so the pad no longer
    // captures.
    EXPECT_FALSE(SnapToObjects(b, s, c, {8500, 0}, false).snapped);
    track({{500000, 0}, {600000, 0}}, 400000);  // 200 px half width, clamped to 50
    // A point 49000 units from the track's end node lies inside the clamped 50 px, and 51000 lies
    // outside.
    EXPECT_TRUE(SnapToObjects(b, s, c, {500000, -49000}, false).snapped);
    EXPECT_FALSE(SnapToObjects(b, s, c, {500000, -51000}, false).snapped);
}

TEST_F(SnapFixture, HiddenLayersSelectedObjectsAndSwitches)
{
    TObjekt &p = pad(0, 0);
    EXPECT_TRUE(SnapToObjects(b, s, c, {1000, 0}, false).snapped);
    p.Selected = 1;
    // With the last argument true a selected object is not captured. Selected stays set for the
    // layer and switch checks below, so those calls pass false.
    EXPECT_FALSE(SnapToObjects(b, s, c, {1000, 0}, true).snapped);
    // LayerVisible is indexed by layer minus one.
    s.board.LayerVisible[C1 - 1] = 0;
    EXPECT_FALSE(SnapToObjects(b, s, c, {1000, 0}, false).snapped);
    s.board.LayerVisible[C1 - 1] = 1;
    c.snapToObjects = false;
    EXPECT_FALSE(SnapToObjects(b, s, c, {1000, 0}, false).snapped);
}

TEST_F(SnapFixture, SnapPointModifiers)
{
    s.board.OriginX = 0;
    s.board.OriginY = 0;
    pad(127000, -127000, 5000);
    const DPoint free{20000, -30000};
    // 20000 / 12700 rounds to 2 steps and -30000 / 12700 rounds to -2, which gives 25400 and
    // -25400.
    EXPECT_EQ(SnapPoint(b, s, c, free), (DPoint{25400, -25400}));  // grid
    c.ctrl = true;
    EXPECT_EQ(SnapPoint(b, s, c, free), free);  // CTRL: no grid
    // The pad's 5000-unit radius is raised to the 8 px floor, and the point is about 3600 units
    // from its centre.
    EXPECT_EQ(SnapPoint(b, s, c, {130000, -125000}), (DPoint{127000, -127000}));  // but capture
    c.shift = true;
    EXPECT_EQ(SnapPoint(b, s, c, {130000, -125000}), (DPoint{130000, -125000}));  // CTRL+SHIFT: none
}

TEST_F(SnapFixture, MovingAppliesTheGridRelativeToTheGrabPoint)
{
    s.board.OriginX = 0;
    s.board.OriginY = 0;
    const DPoint grab{1000, -2000};
    // The last argument is the displacement from the grab point. 13000 rounds to one step of 12700
    // and -24000 rounds to two, so the result is grab plus the snapped displacement.
    EXPECT_EQ(SnapMove(b, s, c, grab, {13000, -24000}), (DPoint{1000 + 12700, -2000 - 25400}));
    c.ctrl = true;
    // Without the grid the result is grab plus the raw displacement, (1000 + 13000, -2000 -
    // 24000).
    EXPECT_EQ(SnapMove(b, s, c, grab, {13000, -24000}), (DPoint{14000, -26000}));
    c.ctrl = false;
    c.moveGrab = grab;
    // A displacement of 5000 units is 5 px at this zoom.
    EXPECT_EQ(SnapMove(b, s, c, grab, {5000, 0}), grab);  // within 10 px of the grab point
}

// Going by the inline comments, the first update argument stands for SHIFT and the second for
// CTRL. With the third argument false, update returns false and nothing is halved.
TEST(HalfGrid, IsAFactorThatCtrlOrAMissingShiftUndoes)
{
    HalfGrid h;
    EXPECT_TRUE(h.update(true, false, true));
    EXPECT_DOUBLE_EQ(h.effective(12700), 6350);
    EXPECT_TRUE(h.update(true, true, true));  // CTRL+SHIFT: no halving
    EXPECT_DOUBLE_EQ(h.effective(12700), 12700);
    EXPECT_FALSE(h.update(true, false, false));  // not offered in this mode
    EXPECT_TRUE(h.update(true, false, true));
    EXPECT_TRUE(h.update(false, false, true));  // the next event without SHIFT ends it
    EXPECT_FALSE(h.active());
}
