/*
 * Checks geometry on single objects: pad key points for each form, pad and SMD rotation, growing
 * and shrinking, mirroring with its thermal spoke remapping and angle changes, rotation of circles
 * and texts, node hit tests on tracks, zones and circles, and clean-up of bad values. The pad
 * helper builds a C1 pad of the given form, radius and centre, with a second size of 3000.
 */
#include "model/Objekt.h"

#include <gtest/gtest.h>

using namespace tracora;

namespace {
TObjekt pad(int form, FPoint c = {0, 0}, float r = 9000)
{
    TObjekt p = NewObject();
    InitPad(p, c, C1, form, r, 3000);
    return p;
}
}  // namespace

TEST(PadForm, UnrotatedPadsOfEveryFormHaveRotationZero)
{
    for (int form = 1; form <= 9; ++form) EXPECT_DOUBLE_EQ(PadRotation(pad(form)), 0) << form;
}

TEST(PadForm, KeyPointsFollowTheFormTable)
{
    const TObjekt oct = pad(2, {0, 0}, 10000);  // k = round(5850)
    ASSERT_EQ(oct.Points.size(), 8u);
    // With r − k = 4150, octagon point 0 is (-r, r − k) and point 1 is (−(r − k), r).
    EXPECT_EQ(oct.Points[0], (FPoint{-10000, 4150}));
    EXPECT_EQ(oct.Points[1], (FPoint{-4150, 10000}));
    // Form 6 with r 1000 is a rectangle of half-width 2r and half-height r, with corners (-2000,
    // 1000) and (2000, -1000).
    const TObjekt rect = pad(6, {0, 0}, 1000);
    EXPECT_EQ(rect.Points[0], (FPoint{-2000, 1000}));
    EXPECT_EQ(rect.Points[2], (FPoint{2000, -1000}));
    const TObjekt stadium = pad(7, {0, 0}, 1000);
    // Form 7 keeps only the two end centres, (0, r) and (0, -r).
    EXPECT_EQ(stadium.Points, (std::vector<FPoint>{{0, 1000}, {0, -1000}}));
}

TEST(PadForm, RotatedElongatedPadKeepsWhatTheUserSees)
{
    TObjekt p = pad(4);
    RotateAbout(p, 0, 0, 90);
    EXPECT_NEAR(PadRotation(p), 90, 1e-9);
    // Asking for form 4 on the turned pad gives form 7 and keeps the 90-degree rotation.
    SetPadForm(p, 4, 0);
    EXPECT_EQ(p.Form, 7);
    EXPECT_NEAR(PadRotation(p), 90, 1e-9);
    // The points now run horizontally again.
    EXPECT_NEAR(p.Points[0].y, p.Points[1].y, 1e-3);
}

TEST(PadForm, EnlargementGrowsAndShrinkRestores)
{
    TObjekt p = pad(3, {0, 0}, 1000);
    const auto before = p.Points;
    // Square form 3 with r 1000 grown by 400 has its corner at (-1200, 1200), so each side moves
    // out by half the growth.
    Grow(p, 400);
    EXPECT_EQ(p.Points[0], (FPoint{-1200, 1200}));
    Shrink(p, 400);
    EXPECT_EQ(p.Points, before);
}

TEST(Mirror, RoundPadRemapsSpokesAndReversesItsPoints)
{
    TObjekt p = pad(1);
    for (int layer : {C1, C2, I1, I2}) SetThermalSpokes(p, layer, 0b101);  // spokes 1 and 3
    MirrorX(p, 0);
    for (int layer : {C1, C2, I1, I2}) EXPECT_EQ(ThermalSpokes(p, layer), 0b10100) << layer;  // 3 and 5
    // Mirroring also reverses the point order, which PadRotation reports as a turn of 180.
    EXPECT_NEAR(PadRotation(p), 180, 1e-9);
}

TEST(Mirror, Form7UsesItsOwnSpokeRule)
{
    EXPECT_EQ(MirrorSpokeByte(0b00000010, 7), 0b10000000);  // 2 -> 8
    EXPECT_EQ(MirrorSpokeByte(0b00000001, 7), 0b00000001);  // 1 stays
    EXPECT_EQ(MirrorSpokeByte(0b00100000, 1), 0b10000000);  // 6 -> 8
}

TEST(Mirror, SmdPadKeepsOnlyTheRemappedC1Byte)
{
    TObjekt s = NewObject();
    InitSmdPad(s, {0, 0}, C1, 1000, 2000);
    // Only the low C1 byte survives the mirror, with 0x01 remapped to 0x10; the upper bytes are
    // cleared.
    s.ParamB = int32_t(0x55000001);
    MirrorX(s, 0);
    EXPECT_EQ(s.ParamB, 0x10);
}

TEST(Mirror, CircleAnglesAndCentre)
{
    TObjekt c = NewObject();
    InitCircle(c, {1000, 0}, C1, 500, 400);
    MirrorX(c, 0);
    EXPECT_EQ(c.X, -1000);
    EXPECT_EQ(c.ParamB, 180000);
    EXPECT_EQ(c.ParamA, 180000);

    TObjekt arc = NewObject();
    InitCircle(arc, {0, 0}, C1, 500, 400);
    arc.ParamB = 0;      // start
    arc.ParamA = 90000;  // stop
    // MirrorX maps angle a to 180° − a and swaps start and stop: start 0 becomes 180000 and stop
    // 90000 stays 90000, and the swap gives the values below.
    MirrorX(arc, 0);
    EXPECT_EQ(arc.ParamB, 90000);   // old stop mirrored
    EXPECT_EQ(arc.ParamA, 180000);  // old start mirrored
    // MirrorY maps a to 360° − a and swaps again: 90000 becomes 270000 and 180000 stays, giving
    // start 180000 and stop 270000.
    MirrorY(arc, 0);
    EXPECT_EQ(arc.ParamB, 180000);
    EXPECT_EQ(arc.ParamA, 270000);
}

TEST(Mirror, TextTogglesFlagAndInvertsRotation)
{
    TObjekt t = NewObject();
    InitText(t, {100, 0}, QStringLiteral("A"), S1, 1000, 1, 1, false, false, 30000);
    // MirrorX sets OptB and turns rotation 30000 into 360000 − 30000 = 330000. MirrorY sets OptC
    // and leaves rotation 0 at 0.
    MirrorX(t, 0);
    EXPECT_EQ(t.OptB, 1);
    EXPECT_EQ(t.ParamC, 330000);
    EXPECT_EQ(t.X, -100);
    t.ParamC = 0;
    MirrorY(t, 0);
    EXPECT_EQ(t.OptC, 1);
    EXPECT_EQ(t.ParamC, 0);
}

TEST(Rotate, CircleAnglesDecreaseAndTextRotationIncreases)
{
    TObjekt c = NewObject();
    InitCircle(c, {1000, 0}, C1, 500, 400);
    c.ParamB = 10000;
    // A turn of 90 lowers the start angle by 90000 modulo 360000, so 10000 becomes 280000.
    RotateAbout(c, 0, 0, 90);
    EXPECT_EQ(c.ParamB, 280000);
    EXPECT_NEAR(c.X, 0, 1e-3);
    EXPECT_NEAR(c.Y, -1000, 1e-3);  // clockwise on screen: right goes down

    TObjekt t = NewObject();
    InitText(t, {0, 0}, QStringLiteral("A"), S1, 1000, 1, 1, false, false, 350000);
    // Text rotation rises instead: 350000 + 45500 = 395500, which modulo 360000 gives 35500.
    RotateAbout(t, 0, 0, 45.5);
    EXPECT_EQ(t.ParamC, 35500);
}

TEST(NodeHit, VerticesBeforeMidpointsAndCircleHandles)
{
    TObjekt t = NewObject();
    InitTrack(t, 2100, C1);  // g = 1000
    AddPoint(t, {0, 0});
    AddPoint(t, {10000, 0});
    // At zoom 0.01 a vertex square reaches g = 1000 from the node. It includes -1000 but not
    // +1000.
    EXPECT_EQ(NodeHit(t, {999, 0}, 0.01), 0);
    EXPECT_EQ(NodeHit(t, {1000, 0}, 0.01), -1);  // half-open square
    EXPECT_EQ(NodeHit(t, {-1000, -1000}, 0.01), 0);
    // A midpoint hit returns 500000 plus the segment index; on a zone the closing segment has
    // index 2 here.
    EXPECT_EQ(NodeHit(t, {5000, 0}, 0.01), 500000);
    EXPECT_EQ(NodeHit(t, {999, 0}, 0.0001), 1);  // 3 pixels cover both ends: the last one wins

    TObjekt z = t;
    z.Kind = ZONE;
    AddPoint(z, {10000, 10000});
    EXPECT_EQ(NodeHit(z, {5000, 5000}, 0.01), 500002);  // closing segment

    TObjekt c = NewObject();
    InitCircle(c, {0, 0}, C1, 1100, 900);  // centre line 1000, g = 100
    c.ParamA = 90000;
    // Circle handles: 0 at the start angle and 1 at the stop angle, here 90° at (0, 1000). A point
    // off both handles hits nothing.
    EXPECT_EQ(NodeHit(c, {1000, 0}, 1), 0);
    EXPECT_EQ(NodeHit(c, {0, 1000}, 1), 1);
    EXPECT_EQ(NodeHit(c, {500, 500}, 1), -1);
}

TEST(SmdPad, SetSizeKeepsRotationAndCentre)
{
    TObjekt s = NewObject();
    InitSmdPad(s, {100, 100}, C1, 1000, 2000);
    RotateAbout(s, 100, 100, 90);
    // A size of -1 leaves SizeA at 1000; only SizeB changes.
    SetSmdSize(s, -1, 4000);
    EXPECT_NEAR(SmdRotation(s), 90, 1e-6);
    const FPoint c = GetCentre(s);
    EXPECT_NEAR(c.x, 100, 1e-3);
    EXPECT_NEAR(c.y, 100, 1e-3);
    EXPECT_EQ(s.SizeA, 1000);
    EXPECT_EQ(s.SizeB, 4000);
}

TEST(Predicates, BareHoleMaskAndSanitise)
{
    TObjekt p = pad(1, {0, 0}, 3000);
    p.SizeB = 2999.6f;  // rounds to 3000: a bare hole
    EXPECT_TRUE(IsBareHole(p));
    // A bare hole has no mask opening. An inner-layer pad gets one only when it is a through pad.
    EXPECT_FALSE(HasMaskOpening(p));
    p.SizeB = 1000;
    EXPECT_TRUE(HasMaskOpening(p));
    p.Layer = I1;
    EXPECT_FALSE(HasMaskOpening(p));
    p.ThroughPad = 1;
    EXPECT_TRUE(HasMaskOpening(p));

    TObjekt bad = NewObject();
    bad.X = std::numeric_limits<float>::quiet_NaN();
    bad.SizeA = 2e7f;
    bad.Clearance = -20000000;
    bad.Y = 5;
    // NaN, SizeA 2e7 and Clearance -20000000 are set to 0, while the valid Y of 5 is kept.
    Sanitise(bad);
    EXPECT_EQ(bad.X, 0);
    EXPECT_EQ(bad.SizeA, 0);
    EXPECT_EQ(bad.Clearance, 0);
    EXPECT_EQ(bad.Y, 5);
}
