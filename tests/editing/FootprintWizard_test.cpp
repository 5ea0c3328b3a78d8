/*
 * Checks the footprint wizard's defaults, pad counts, pad places, generated pads and value
 * clamping for each arrangement. Lengths in WizardValues are millimetres and come out in board
 * units at 10000 per millimetre, so a 2.54 mm pitch is 25400. Two helpers read an SMD pad's corner
 * points to find the lengths of its sides and the direction of its longer side. This is how the
 * turning of SMD pads is checked.
 */
#include "editing/FootprintWizard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace tracora;

namespace {

// Starts from default-constructed values, sets the arrangement and pad kind, and lets
// WizardDefaults fill in the rest.
WizardValues defaultsFor(int arrangement, bool smd = false)
{
    WizardValues v;
    v.arrangement = arrangement;
    v.smd = smd;
    return WizardDefaults(v);
}

// The direction of the longer side of an SMD pad's rectangle (unit vector).
DPoint longAxis(const TObjekt &pad)
{
    const FPoint a = pad.Points[0], b = pad.Points[1], c = pad.Points[2];
    // Edge a to b and edge b to c are two adjacent sides. The longer one is normalised, and on a
    // tie the second is returned.
    const double ux = double(b.x) - a.x, uy = double(b.y) - a.y, vx = double(c.x) - b.x, vy = double(c.y) - b.y;
    const double lu = std::hypot(ux, uy), lv = std::hypot(vx, vy);
    return lu > lv ? DPoint{ux / lu, uy / lu} : DPoint{vx / lv, vy / lv};
}

// The lengths of the two sides of an SMD pad's rectangle, shorter first.
std::pair<double, double> sides(const TObjekt &pad)
{
    const double a = std::hypot(double(pad.Points[1].x) - pad.Points[0].x, double(pad.Points[1].y) - pad.Points[0].y);
    const double b = std::hypot(double(pad.Points[2].x) - pad.Points[1].x, double(pad.Points[2].y) - pad.Points[1].y);
    return {std::min(a, b), std::max(a, b)};
}

}  // namespace

TEST(FootprintWizard, SingleRowDefaultsMakeEightRoundPadsOneTenthInchApart)
{
    const ObjectList l = GenerateFootprint(defaultsFor(WizardValues::SingleRow), C2);
    ASSERT_EQ(l.size(), 8u);
    for (size_t a = 0; a < l.size(); ++a) {
        const TObjekt &p = *l[a];
        EXPECT_EQ(p.Kind, PAD);
        EXPECT_EQ(p.Form, 1);  // round
        EXPECT_EQ(p.Layer, C2);
        EXPECT_EQ(p.Clearance, 4000);
        // At 10000 units per millimetre, 8000 and 4000 are half of 1.6 mm and 0.8 mm.
        EXPECT_FLOAT_EQ(p.SizeA, 8000);  // 1.6 mm across
        EXPECT_FLOAT_EQ(p.SizeB, 4000);  // 0.8 mm drill
        // Pad a sits a pitches along x, so pad 7 is at 177800.
        EXPECT_NEAR(p.X, 25400.0 * double(a), 0.01);
        EXPECT_EQ(p.Y, 0.f);
        EXPECT_EQ(p.ComponentNo, 0);
        EXPECT_TRUE(p.Groups.empty());
        EXPECT_FALSE(p.Selected);
    }
}

TEST(FootprintWizard, DualRowPutsItsSecondRowAboveTheFirst)
{
    WizardValues v = defaultsFor(WizardValues::DualRow);
    v.count = 3;
    v.rowDistance = 7.62;
    // Count 3 gives 6 places, and a rowDistance of 7.62 mm is 76200 units.
    const std::vector<WizardPadPlace> p = WizardPadPlaces(v);
    ASSERT_EQ(p.size(), 6u);
    // Places alternate between the rows: each x appears at y 0 and then at y 76200.
    const std::vector<DPoint> expected{{0, 0}, {0, 76200}, {25400, 0}, {25400, 76200}, {50800, 0}, {50800, 76200}};
    for (size_t i = 0; i < p.size(); ++i) {
        EXPECT_NEAR(p[i].at.x, expected[i].x, 1e-6) << i;
        EXPECT_NEAR(p[i].at.y, expected[i].y, 1e-6) << i;
        EXPECT_EQ(p[i].angle, 0);
    }
}

TEST(FootprintWizard, QuadOfEightAndEightIsThirtyTwoPadsCentredOnTheOrigin)
{
    const WizardValues v = defaultsFor(WizardValues::Quad);
    // Eight pads on each of the two rows plus eight on each of the two columns.
    EXPECT_EQ(WizardPadCount(v), 32);
    const std::vector<WizardPadPlace> p = WizardPadPlaces(v);
    ASSERT_EQ(p.size(), 32u);
    double sx = 0, sy = 0;
    std::set<std::pair<long, long>> distinct;
    for (size_t i = 0; i < p.size(); ++i) {
        sx += p[i].at.x;
        sy += p[i].at.y;
        // The rounded positions must all differ, so no two pads of the four sides coincide.
        distinct.insert({std::lround(p[i].at.x), std::lround(p[i].at.y)});
        if (i < 16) {
            // Rows at y = ±12.7 mm, pads from −3.5 to +3.5 pitches.
            EXPECT_NEAR(std::abs(p[i].at.y), 127000, 1e-6);
            EXPECT_LE(std::abs(p[i].at.x), 3.5 * 25400 + 1e-6);
            EXPECT_EQ(p[i].angle, 0);
        } else {
            // The other 16 form the columns at x = ±12.7 mm and are turned by 90.
            EXPECT_NEAR(std::abs(p[i].at.x), 127000, 1e-6);
            EXPECT_LE(std::abs(p[i].at.y), 3.5 * 25400 + 1e-6);
            EXPECT_EQ(p[i].angle, 90);
        }
    }
    EXPECT_NEAR(sx, 0, 1e-6);
    EXPECT_NEAR(sy, 0, 1e-6);
    EXPECT_EQ(distinct.size(), 32u);
    EXPECT_NEAR(p[0].at.x, -88900, 1e-6);   // the first pad of a row: −3.5 × 2.54 mm
    // Index 14, not 7, is a row's last pad, which fits the 16 row places alternating between the
    // two rows.
    EXPECT_NEAR(p[14].at.x, 88900, 1e-6);   // the last
}

TEST(FootprintWizard, CirclesLieOnTheirRadii)
{
    const ObjectList single = GenerateFootprint(defaultsFor(WizardValues::Circle), C1);
    ASSERT_EQ(single.size(), 16u);
    for (size_t a = 0; a < single.size(); ++a) {
        const TObjekt &p = *single[a];
        // Floats in X and Y allow only 0.05 units of error on the 12.7 mm radius.
        EXPECT_NEAR(std::hypot(double(p.X), double(p.Y)), 127000, 0.05);
        const double theta = std::atan2(double(p.Y), double(p.X));
        // Pad a lies at 2πa/16. std::remainder brings both angles into one turn, so pad 12 at 3π/2
        // compares with atan2's -π/2.
        const double expected = std::remainder(2 * M_PI * double(a) / 16, 2 * M_PI);
        EXPECT_NEAR(std::remainder(theta - expected, 2 * M_PI), 0, 1e-6) << a;
    }

    WizardValues v = defaultsFor(WizardValues::DualCircle);
    EXPECT_EQ(WizardPadCount(v), 32);
    const std::vector<WizardPadPlace> dual = WizardPadPlaces(v);
    ASSERT_EQ(dual.size(), 32u);
    // Places come in pairs: the even one on the inner radius and the odd one 25400 units further
    // out at the same angle.
    for (size_t i = 0; i < dual.size(); i += 2) {
        EXPECT_NEAR(std::hypot(dual[i].at.x, dual[i].at.y), 127000, 1e-6);
        EXPECT_NEAR(std::hypot(dual[i + 1].at.x, dual[i + 1].at.y), 127000 + 25400, 1e-6);
        EXPECT_EQ(dual[i].angle, dual[i + 1].angle);
    }
}

// Rows of SMD pads point away from the row, the pads of a ring lie along it: the table's
// angles turn each pad clockwise about its own centre.
TEST(FootprintWizard, SmdPadsAreTurnedByTheirPlacesAngles)
{
    const ObjectList quad = GenerateFootprint(defaultsFor(WizardValues::Quad, true), C1);
    ASSERT_EQ(quad.size(), 32u);
    for (size_t i = 0; i < quad.size(); ++i) {
        const TObjekt &p = *quad[i];
        EXPECT_EQ(p.Kind, SMDPAD);
        const auto [shortSide, longSide] = sides(p);
        // The sides are smdWidth 0.8 mm and smdHeight 1.6 mm, which is 8000 and 16000 units.
        EXPECT_NEAR(shortSide, 8000, 0.05);
        EXPECT_NEAR(longSide, 16000, 0.05);
        const DPoint axis = longAxis(p);
        if (i < 16) EXPECT_NEAR(std::abs(axis.y), 1, 1e-6) << i;  // rows: pads stand upright
        else EXPECT_NEAR(std::abs(axis.x), 1, 1e-6) << i;         // columns: pads lie across
        // Turned about their own centres.
        double cx = 0, cy = 0;
        // The mean of the four corners must be the pad's position.
        for (const FPoint &q : p.Points) cx += q.x / 4.0, cy += q.y / 4.0;
        EXPECT_NEAR(cx, p.X, 0.05);
        EXPECT_NEAR(cy, p.Y, 0.05);
    }

    WizardValues v = defaultsFor(WizardValues::Circle, true);
    v.count = 8;
    const ObjectList ring = GenerateFootprint(v, C1);
    ASSERT_EQ(ring.size(), 8u);
    for (const auto &p : ring) {
        const DPoint axis = longAxis(*p);
        const double r = std::hypot(double(p->X), double(p->Y));
        // Along the ring: the long side is at right angles to the radius.
        EXPECT_NEAR(axis.x * p->X / r + axis.y * p->Y / r, 0, 1e-5) << p->X << " " << p->Y;
    }
    // The pad at 45° is turned by 135° clockwise: its first edge, which ran along +x, now
    // points down and to the left.
    const TObjekt &at45 = *ring[1];
    const double ex = double(at45.Points[1].x) - at45.Points[0].x, ey = double(at45.Points[1].y) - at45.Points[0].y;
    // Turning the +x direction 135° clockwise with y up lands at -135° as atan2 measures it.
    EXPECT_NEAR(std::atan2(ey, ex) * 180 / M_PI, -135, 1e-3);
}

TEST(FootprintWizard, DefaultsTouchOnlyTheirArrangementsFields)
{
    // Every field starts away from its default, so a field the defaults leave alone keeps its
    // value. For example, SingleRow keeps columnCount 3 and distances 9 and 11.
    WizardValues v;
    v.padDiameter = 3, v.drill = 1.2, v.smdWidth = 2, v.smdHeight = 3;
    v.count = 5, v.columnCount = 3, v.pitch = 1, v.rowDistance = 9, v.columnDistance = 11;

    struct Case {
        int arrangement;
        int count, columnCount;
        double pitch, rowDistance, columnDistance;
    };
    const Case cases[] = {
        {WizardValues::SingleRow, 8, 3, 2.54, 9, 11},   {WizardValues::DualRow, 8, 3, 2.54, 2.54, 11},
        {WizardValues::Quad, 8, 8, 2.54, 25.4, 25.4},   {WizardValues::Circle, 16, 3, 25.4, 9, 11},
        {WizardValues::DualCircle, 16, 3, 25.4, 2.54, 11},
    };
    // Pad sizes are reset for every arrangement. The counts, pitch and distances change only where
    // a table row differs from the input.
    for (const Case &c : cases) {
        v.arrangement = c.arrangement;
        const WizardValues d = WizardDefaults(v);
        EXPECT_EQ(d.padDiameter, 1.6);
        EXPECT_EQ(d.drill, 0.8);
        EXPECT_EQ(d.smdWidth, 0.8);
        EXPECT_EQ(d.smdHeight, 1.6);
        EXPECT_EQ(d.count, c.count) << c.arrangement;
        EXPECT_EQ(d.columnCount, c.columnCount) << c.arrangement;
        EXPECT_EQ(d.pitch, c.pitch) << c.arrangement;
        EXPECT_EQ(d.rowDistance, c.rowDistance) << c.arrangement;
        EXPECT_EQ(d.columnDistance, c.columnDistance) << c.arrangement;
    }
}

TEST(FootprintWizard, TotalsAndFieldsInUsePerArrangement)
{
    WizardValues v;
    v.count = 7;
    v.columnCount = 4;
    struct Case {
        int arrangement, total;
        bool columns, rowDistance, columnDistance;
    };
    // With count 7 and columnCount 4, the quad has 2 × 7 + 2 × 4 = 22 pads, and the dual
    // arrangements double the count.
    const Case cases[] = {
        {WizardValues::SingleRow, 7, false, false, false}, {WizardValues::DualRow, 14, false, true, false},
        {WizardValues::Quad, 22, true, true, true},         {WizardValues::Circle, 7, false, false, false},
        {WizardValues::DualCircle, 14, false, true, false},
    };
    for (const Case &c : cases) {
        v.arrangement = c.arrangement;
        EXPECT_EQ(WizardPadCount(v), c.total) << c.arrangement;
        // WizardPadPlaces must produce exactly as many places as WizardPadCount reports.
        EXPECT_EQ(WizardPadPlaces(v).size(), size_t(c.total)) << c.arrangement;
        EXPECT_EQ(UsesColumnCount(c.arrangement), c.columns);
        EXPECT_EQ(UsesRowDistance(c.arrangement), c.rowDistance);
        EXPECT_EQ(UsesColumnDistance(c.arrangement), c.columnDistance);
    }
}

TEST(FootprintWizard, ValuesAreKeptWithinTheFieldRanges)
{
    WizardValues v;
    v.arrangement = 9;
    v.padDiameter = 0.01, v.drill = -1, v.smdWidth = 120, v.smdHeight = std::nan("");
    v.count = 0, v.columnCount = 100, v.pitch = 600, v.rowDistance = 100, v.columnDistance = -2;
    // Each field is clamped to its range. Arrangement 9 falls to the last, DualCircle, and a NaN
    // height is taken as the minimum, 0.05.
    const WizardValues c = ClampWizardValues(v);
    EXPECT_EQ(c.arrangement, WizardValues::DualCircle);
    EXPECT_EQ(c.padDiameter, 0.05);
    EXPECT_EQ(c.drill, 0);
    EXPECT_EQ(c.smdWidth, 99.9);
    EXPECT_EQ(c.smdHeight, 0.05);
    EXPECT_EQ(c.count, 1);
    EXPECT_EQ(c.columnCount, 99);
    EXPECT_EQ(c.pitch, 499.99);
    EXPECT_EQ(c.rowDistance, 99.99);
    EXPECT_EQ(c.columnDistance, 0);
}
