#include "base/Language.h"
#include "editing/SpecialShapes.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tracora;

namespace {

ShapeValues page(int p)
{
    ShapeValues v;
    v.page = p;
    return v;
}

// The end point of a CIRCLE arc on its centre line, at its start or its stop angle.
FPoint arcEnd(const TObjekt &a, bool stop)
{
    const double r = (double(a.SizeA) + a.SizeB) / 2;
    const double angle = (stop ? a.ParamA : a.ParamB) / 1000.0 * M_PI / 180;
    return {float(a.X + r * std::cos(angle)), float(a.Y + r * std::sin(angle))};
}

std::vector<QString> texts(const ObjectList &l)
{
    std::vector<QString> out;
    for (const auto &o : l)
        if (o->Kind == TEXT) out.push_back(o->Text);
    return out;
}

}  // namespace

TEST(SpecialShapes, PolygonOutlineZoneAndRays)
{
    ShapeValues v = page(ShapeValues::Polygon);  // hexagon, radius 12 mm, 0.4 mm
    ObjectList l = GenerateShape(v, S1, 1500);
    ASSERT_EQ(l.size(), 1u);
    const TObjekt &t = *l[0];
    EXPECT_EQ(t.Kind, TRACK);
    EXPECT_EQ(t.Layer, S1);
    EXPECT_EQ(t.ParamA, 4000);
    EXPECT_EQ(t.Clearance, 1500);
    ASSERT_EQ(t.Points.size(), 7u);
    EXPECT_EQ(t.Points[0], (FPoint{120000, 0}));
    EXPECT_EQ(t.Points[6], t.Points[0]);
    EXPECT_EQ(t.Points[1], (FPoint{60000, 103923}));  // anticlockwise, y up

    v.filled = true;
    v.rays = true;
    v.angleOffset = 90;
    l = GenerateShape(v, C1, 0);
    ASSERT_EQ(l.size(), 1u + 7u);
    EXPECT_EQ(l[0]->Kind, ZONE);
    ASSERT_EQ(l[0]->Points.size(), 6u);
    EXPECT_EQ(l[0]->Points[0], (FPoint{0, 120000}));
    for (size_t i = 1; i < l.size(); ++i) {
        EXPECT_EQ(l[i]->Kind, TRACK);
        EXPECT_EQ(l[i]->Points.front(), (FPoint{0, 0}));
    }
    EXPECT_EQ(l[7]->Points.back(), l[1]->Points.back());  // the last ray lies on the first
}

TEST(SpecialShapes, RoundSpiralArcsMeetEndToEnd)
{
    ShapeValues v = page(ShapeValues::Spiral);
    v.turns = 1;
    ObjectList l = GenerateShape(v, C1, 0);
    ASSERT_EQ(l.size(), 4u);
    // b = (0.4 + 2) × 2500 = 6000; the first radius 20000 − 3000.
    EXPECT_EQ(l[0]->SizeA, 17000 + 2000);
    EXPECT_EQ(l[0]->SizeB, 17000 - 2000);
    for (size_t i = 0; i + 1 < l.size(); ++i) {
        const FPoint a = arcEnd(*l[i], true), b = arcEnd(*l[i + 1], false);
        EXPECT_NEAR(a.x, b.x, 0.5) << i;
        EXPECT_NEAR(a.y, b.y, 0.5) << i;
    }
    // Three quarter steps of b later the radius has grown by 3b.
    EXPECT_EQ(l[3]->SizeA - l[0]->SizeA, 18000);

    // A ring wider than the start radius: the hole closes instead of turning negative.
    v.spiralStart = 0.1;
    v.spiralWidth = 3;
    l = GenerateShape(v, C1, 0);
    EXPECT_EQ(l[0]->SizeB, 0);
}

TEST(SpecialShapes, SquareSpiralShortensItsLastSegment)
{
    ShapeValues v = page(ShapeValues::Spiral);
    v.squareSpiral = true;
    v.turns = 1;
    ObjectList l = GenerateShape(v, C2, 0);
    ASSERT_EQ(l.size(), 1u);
    const auto &p = l[0]->Points;
    ASSERT_EQ(p.size(), 5u);
    // c = 40000, b = 12000: left 40000, up 52000, right 64000, down 76000 − 24000.
    EXPECT_EQ(p[1], (FPoint{-40000, 0}));
    EXPECT_EQ(p[2], (FPoint{-40000, 52000}));
    EXPECT_EQ(p[3], (FPoint{24000, 52000}));
    EXPECT_EQ(p[4], (FPoint{24000, 52000 - 52000}));
    EXPECT_DOUBLE_EQ(RoundTurns(2.3), 2.25);
    EXPECT_DOUBLE_EQ(RoundTurns(2.4), 2.5);
    EXPECT_DOUBLE_EQ(RoundTurns(0.1), 1.0);
}

TEST(SpecialShapes, FrameBandsLabelsAndCounts)
{
    ShapeValues v = page(ShapeValues::Frame);
    v.columns = -3;
    v.columnBands = 1;  // top only
    v.rowBands = 0;
    ObjectList l = GenerateShape(v, S1, 0);
    EXPECT_EQ(texts(l), (std::vector<QString>{"C", "B", "A"}));
    // Border, the top band line from x = 0 to W, two division lines, three labels.
    ASSERT_EQ(l.size(), 1u + 1u + 2u + 3u);
    EXPECT_EQ(l[0]->ParamA, 4000);
    EXPECT_EQ(l[1]->Points.front(), (FPoint{0, -38100}));
    EXPECT_EQ(l[1]->Points.back(), (FPoint{900000, -38100}));
    // Each label is centred in its cell: the first cell x 0 … 300000, y −2000 … −37100.
    const DRect c = GetBounds(*l[3]);
    EXPECT_NEAR((c.left + c.right) / 2.0, 150000, 1500);
    EXPECT_NEAR((c.top + c.bottom) / 2.0, -19550, 1500);

    v.columns = 30;
    v.rows = 4;
    v.columnBands = v.rowBands = 3;
    l = GenerateShape(v, S1, 0);
    const std::vector<QString> t = texts(l);
    ASSERT_EQ(t.size(), 2u * 30u + 2u * 4u);
    EXPECT_EQ(t[2 * 25], QStringLiteral("Z"));
    EXPECT_EQ(t[2 * 26], QStringLiteral("A"));  // wraps after Z
    EXPECT_EQ(t.back(), QStringLiteral("4"));    // rows numbered by default
}

TEST(SpecialShapes, BandListsStartOnBothSidesInGermanOnly)
{
    const uint8_t saved = LanguageIndex;
    LanguageIndex = 0;
    EXPECT_EQ(DefaultShapeValues().columnBands, 3);
    LanguageIndex = 1;
    EXPECT_EQ(DefaultShapeValues().columnBands, 1);
    EXPECT_EQ(DefaultShapeValues().rowBands, 1);
    LanguageIndex = saved;
    const DRect b = ShapeBounds(GenerateShape(page(ShapeValues::Polygon), C1, 0));
    EXPECT_NEAR(b.right, 120000 + 2000, 100);  // the outline's half width around the corner
}
