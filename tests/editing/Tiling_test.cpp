/*
 * Checks the tiling commands, which copy the selected objects either into a grid of columns and
 * rows or around a circle. The tests cover the count limits and the angle span, how copies are
 * grouped, renumbered and reconnected, and the preview with its construction lines. Each test
 * builds a Board with selected SMD pads and runs TileSelection or PreviewCopies with a TileValues.
 * It then compares the copies' rounded centres, rotations and component numbers.
 */
#include "editing/Tiling.h"
#include "model/Objekt.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tracora;

namespace {

// Board units per millimetre. The tile offsets and radius are given in millimetres, so dx = 5
// moves a copy by 50000.
constexpr double mm = 10000;

// Adds a selected 10000 × 20000 SMD pad on C1 at (x, y) and returns the board's own object, so
// callers can still change it.
TObjekt &smd(Board &b, double x, double y, uint16_t component = 0)
{
    TObjekt o = NewObject();
    InitSmdPad(o, {float(x), float(y)}, C1, 10000, 20000);
    o.ComponentNo = component;
    o.Selected = 1;
    return b.add(std::move(o));
}

// Gives the rounded centres of the objects from index from onward, which are the copies appended
// after the sources. Rounding absorbs the error of the float coordinates.
std::vector<std::pair<double, double>> centres(const Board &b, size_t from)
{
    std::vector<std::pair<double, double>> out;
    for (size_t i = from; i < b.objects.size(); ++i) {
        const FPoint c = GetCentre(*b.objects[i]);
        out.push_back({std::round(c.x), std::round(c.y)});
    }
    return out;
}

}  // namespace

TEST(Tiling, LimitsAndAngleRange)
{
    // The limit is 3000 for one object, 428 for seven (3000 / 7 rounded down) and 2 for 2000.
    EXPECT_EQ(TileLimit(1), 3000);
    EXPECT_EQ(TileLimit(2000), 2);
    EXPECT_EQ(TileLimit(7), 428);
    TileValues v;
    v.count = 9;
    v.angle = 15;
    // Nine places 15° apart span (9 − 1) × 15 = 120°.
    EXPECT_DOUBLE_EQ(TileAngleRange(v), 120);
}

TEST(Tiling, TilesRunRightAndDownInRowOrder)
{
    Board b;
    smd(b, 100000, -100000);
    TileValues v;
    v.columns = 3;
    v.rows = 2;
    v.dx = 5;
    v.dy = -4;  // rows upwards
    ASSERT_TRUE(TileSelection(b, v));
    ASSERT_EQ(b.objects.size(), 6u);
    // Row 0 goes on to the right at +50000 per column. Row 1 starts again at the source's x and
    // lies 40000 higher, since dy is negative.
    EXPECT_EQ(centres(b, 1), (std::vector<std::pair<double, double>>{
                                 {150000, -100000}, {200000, -100000}, {100000, -60000}, {150000, -60000}, {200000, -60000}}));
    // Sources and copies selected and grouped together.
    for (const auto &o : b.objects) {
        EXPECT_TRUE(o->Selected);
        EXPECT_EQ(o->Groups.back(), 1);
    }
}

TEST(Tiling, CircleTurnsCopiesAndTheirPlaceRotation)
{
    Board b;
    TObjekt &pad = smd(b, 100000, -100000, 1);
    (void)pad;
    TObjekt id = NewObject();
    InitText(id, {100000, -80000}, QStringLiteral("R1"), S1, 10000, 1, 1, false, false, 0);
    id.Form = 1;  // the ID text of component 1, on the top side
    id.ComponentNo = 1;
    id.PlaceRotation = 350;
    id.Selected = 1;
    b.add(std::move(id));
    b.objects[1]->Strokes.clear();  // a text without strokes: its box is its reference point

    TileValues v;
    v.circular = true;
    v.count = 4;
    v.angle = 90;
    v.radius = 10;
    v.turn = false;
    Board moved;
    smd(moved, 100000, -100000);
    ASSERT_TRUE(TileSelection(moved, v));
    // Offsets (0, 0), (10, −10), (0, −20), (−10, −10) mm from the selection's own place.
    EXPECT_EQ(centres(moved, 1), (std::vector<std::pair<double, double>>{
                                     {100000 + 10 * mm, -100000 - 10 * mm}, {100000, -100000 - 20 * mm}, {100000 - 10 * mm, -100000 - 10 * mm}}));
    EXPECT_DOUBLE_EQ(SmdRotation(*moved.objects[2]), SmdRotation(*moved.objects[0]));  // not turned

    v.turn = true;
    v.count = 3;
    // Board b holds the pad and the ID text of component 1, so three places give 2 × 3 = 6
    // objects, with copy k at indices 2k and 2k + 1.
    ASSERT_TRUE(TileSelection(b, v));
    ASSERT_EQ(b.objects.size(), 6u);
    // Copy 2 is turned by 180° about the start point (the selection's centre).
    EXPECT_NEAR(std::fmod(SmdRotation(*b.objects[4]) - SmdRotation(*b.objects[0]) + 360, 360), 180, 1e-6);
    // Each copy gets a component number of its own.
    EXPECT_EQ(b.objects[2]->ComponentNo, 2);
    EXPECT_EQ(b.objects[4]->ComponentNo, 3);

    // PlaceRotation 350 turned by α = −15 on the top side: 5.
    Board one;
    TObjekt &p1 = smd(one, 100000, -100000, 1);
    (void)p1;
    // Copies the ID text, still at PlaceRotation 350, under a fresh Id so it is a separate object
    // on the other board.
    TObjekt label = *b.objects[1];
    label.Id = NewObjectId();
    one.add(std::move(label));
    v.count = 2;
    v.angle = -15;
    ASSERT_TRUE(TileSelection(one, v));
    // Index 3 is the text of the single copy: 350 − (−15) = 365, which wraps to 5.
    EXPECT_DOUBLE_EQ(one.objects[3]->PlaceRotation, 5);
}

TEST(Tiling, CopiesKeepConnectionsWithinEachCopy)
{
    Board b;
    TObjekt &a = smd(b, 100000, -100000, 1), &c = smd(b, 150000, -100000, 1);
    a.Connections = {&c};
    c.Connections = {&a};
    TileValues v;
    v.columns = 3;
    ASSERT_TRUE(TileSelection(b, v));
    ASSERT_EQ(b.objects.size(), 6u);
    // The copies sit at indices 2–3 and 4–5. Each pair must point only at its own partner and not
    // at the sources.
    for (size_t first : {2u, 4u}) {
        TObjekt &x = *b.objects[first], &y = *b.objects[first + 1];
        EXPECT_EQ(x.Connections, std::vector<TObjekt *>{&y});
        EXPECT_EQ(y.Connections, std::vector<TObjekt *>{&x});
        EXPECT_EQ(x.ComponentNo, y.ComponentNo);
    }
    EXPECT_NE(b.objects[2]->ComponentNo, b.objects[4]->ComponentNo);
}

TEST(Tiling, PreviewLeavesTheBoardAndShowsConstructionLines)
{
    Board b;
    smd(b, 100000, -100000);
    smd(b, 120000, -100000);
    const uint64_t revision = b.revision();
    TileValues v;
    v.circular = true;
    v.count = 5;
    v.angle = -100;  // the arc's start 90 + 400: brought into 0 … 360
    ObjectList preview = PreviewCopies(b, v);
    EXPECT_EQ(b.revision(), revision);
    EXPECT_EQ(b.objects.size(), 2u);
    // 5 × 2 copies, the arc, the radius, the cross bar and five rays.
    ASSERT_EQ(preview.size(), 10u + 1u + 2u + 5u);
    EXPECT_TRUE(preview[0]->Selected && preview[1]->Selected);
    EXPECT_FALSE(preview[2]->Selected);
    const TObjekt &arc = *preview[10];
    EXPECT_EQ(arc.Kind, CIRCLE);
    EXPECT_EQ(arc.Layer, O);
    // The span is (5 − 1) × (−100) = −400. The start 90 + 400 = 490 wraps to 130 and is stored in
    // thousandths of a degree as 130000, while the stop stays at 90000.
    EXPECT_EQ(arc.ParamB, 130000);
    EXPECT_EQ(arc.ParamA, 90000);
    for (size_t i = 11; i < preview.size(); ++i) EXPECT_EQ(preview[i]->Layer, O);

    b.objects[0]->Selected = b.objects[1]->Selected = 0;
    EXPECT_TRUE(PreviewCopies(b, v).empty());
    EXPECT_FALSE(TileSelection(b, v));
}
