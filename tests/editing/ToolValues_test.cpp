/*
 * Checks how the tool fields reflect the selection and how edits are pushed back into it.
 * ReadSelectionValues reports each field as Tool when no counted object has it, as Common with the
 * shared value, or as Differing. The Apply functions change only selected objects on visible
 * layers and return false when nothing changed. MakePadFieldsConsistent keeps the pad diameter no
 * smaller than the drill. The fixture holds a Board and a LayerState, and its helpers add selected
 * tracks, pads, rings and SMD pads and return their Ids.
 */
#include "editing/ToolValues.h"
#include "model/Board.h"
#include "view/LayerRules.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace tracora;

namespace {

struct Selected : ::testing::Test {
    Board b;
    LayerState layers;  // C2 active, the inner layers hidden

    // Returns the new object's Id, and tests reach the object again through b.find.
    ObjectId track(int32_t width, int layer = C1, bool selected = true)
    {
        TObjekt o = NewObject();
        InitTrack(o, width, layer);
        o.Points = {{0, 0}, {10000, 0}};
        o.Selected = selected;
        return b.add(o).Id;
    }
    ObjectId pad(float outer, float drill, int layer = C1)
    {
        TObjekt o = NewObject();
        InitPad(o, {0, 0}, layer, 1, outer, drill);
        o.Selected = 1;
        return b.add(o).Id;
    }
    // A ring's width is read as outer minus inner, for example 6000 − 2000 = 4000.
    ObjectId ring(float outer, float inner)
    {
        TObjekt o = NewObject();
        InitCircle(o, {0, 0}, C1, outer, inner);
        o.Selected = 1;
        return b.add(o).Id;
    }
    ObjectId smd(float x, float y)
    {
        TObjekt o = NewObject();
        InitSmdPad(o, {0, 0}, C1, x, y);
        o.Selected = 1;
        return b.add(o).Id;
    }
};

}  // namespace

TEST_F(Selected, FieldsShowTheCommonValueOrMarkDifferences)
{
    EXPECT_EQ(ReadSelectionValues(b, layers).width.source, FieldSource::Tool);
    track(5000, C1, false);  // not selected: not counted
    track(8000);
    const ObjectId r = ring(6000, 2000);  // width 4000
    SelectionValues v = ReadSelectionValues(b, layers);
    EXPECT_EQ(v.width.source, FieldSource::Differing);
    b.find(r)->SizeA = 10000;  // outer − inner = 8000 as well
    v = ReadSelectionValues(b, layers);
    EXPECT_EQ(v.width.source, FieldSource::Common);
    EXPECT_EQ(v.width.value, 8000);
    // There are no pads in the selection yet, so the diameter field falls back to the tool value.
    EXPECT_EQ(v.diameter.source, FieldSource::Tool);
    EXPECT_EQ(v.clearance.source, FieldSource::Common);
    EXPECT_EQ(v.clearance.value, kDefaultClearance);

    pad(9000, 3000);
    const ObjectId second = pad(9000, 4000);
    smd(12000, 6000);
    v = ReadSelectionValues(b, layers);
    // Both pads store 9000 and the field shows twice that, 18000, while their drills of 3000 and
    // 4000 differ.
    EXPECT_EQ((std::pair{v.diameter.source, v.diameter.value}), (std::pair{FieldSource::Common, 18000}));
    EXPECT_EQ(v.drill.source, FieldSource::Differing);
    EXPECT_EQ(v.padForm, std::optional<int>(1));
    EXPECT_EQ((std::pair{v.smdX.value, v.smdY.value}), (std::pair{12000, 6000}));
    EXPECT_EQ(v.smdY.source, FieldSource::Common);

    // Objects on hidden layers do not count; a cutout counts only on the active layer with
    // its plane on, and never for the clearance.
    b.find(second)->Layer = I1;
    // The pad with drill 4000 is now on the hidden inner layer and no longer counts, which leaves
    // one drill value.
    EXPECT_EQ(ReadSelectionValues(b, layers).drill.source, FieldSource::Common);
    b.find(second)->Layer = C1;
    b.find(second)->Clearance = 1000;
    b.find(second)->Cutout = 1;
    layers.activeLayer = C1;
    // The cutout is on the active layer but its plane is off, so it still does not count.
    EXPECT_EQ(ReadSelectionValues(b, layers).drill.source, FieldSource::Common);
    layers.planeOn[0] = 1;
    v = ReadSelectionValues(b, layers);
    EXPECT_EQ(v.drill.source, FieldSource::Differing);
    // The cutout's Clearance of 1000 is ignored, so the default clearance stays common.
    EXPECT_EQ(v.clearance.source, FieldSource::Common);
}

TEST_F(Selected, EditsReachTheSelectedDrawnObjectsOfTheirKind)
{
    const ObjectId t = track(8000), hidden = track(8000, I1), other = track(8000, C1, false);
    const ObjectId r = ring(6000, 4000);  // mean radius 5000
    // Only the selected track on a visible layer and the ring change.
    EXPECT_TRUE(ApplyWidthToSelection(b, layers, 5000));
    EXPECT_EQ(b.find(t)->ParamA, 5000);
    EXPECT_EQ(b.find(hidden)->ParamA, 8000);
    EXPECT_EQ(b.find(other)->ParamA, 8000);
    // The ring keeps its mean radius of 5000 and takes a width of 5000: outer 5000 + 2500, inner
    // 5000 − 2500.
    EXPECT_EQ((std::pair{b.find(r)->SizeA, b.find(r)->SizeB}), (std::pair{7500.f, 2500.f}));
    // Applying the same width again changes nothing and returns false.
    EXPECT_FALSE(ApplyWidthToSelection(b, layers, 5000));
    ApplyWidthToSelection(b, layers, 12000);  // wider than the ring: inner radius 0, never below
    // The outer radius is 5000 + 6000 = 11000. The inner radius of 5000 − 6000 would be negative
    // and is held at 0.
    EXPECT_EQ((std::pair{b.find(r)->SizeA, b.find(r)->SizeB}), (std::pair{11000.f, 0.f}));

    const ObjectId p = pad(9000, 3000);
    EXPECT_TRUE(ApplyPadDiameterToSelection(b, layers, 4000));  // the drill comes down with it
    // SizeA and SizeB hold half the diameter and half the drill: a diameter of 4000 gives 2000 for
    // both.
    EXPECT_EQ((std::pair{b.find(p)->SizeA, b.find(p)->SizeB}), (std::pair{2000.f, 2000.f}));
    float right = 0;
    for (const FPoint &q : b.find(p)->Points) right = std::max(right, q.x);
    EXPECT_NEAR(right, 2000.0, 1.0);  // the outline follows
    EXPECT_TRUE(ApplyPadDrillToSelection(b, layers, 10000));  // the diameter goes up with it
    EXPECT_EQ((std::pair{b.find(p)->SizeA, b.find(p)->SizeB}), (std::pair{5000.f, 5000.f}));
    EXPECT_TRUE(ApplyPadFormToSelection(b, layers, 3));
    EXPECT_EQ(b.find(p)->Form, 3);

    const ObjectId s = smd(12000, 6000);
    // Passing −1 leaves the X size as it is, and only Y becomes 8000.
    EXPECT_TRUE(ApplySmdSizeToSelection(b, layers, -1, 8000));
    SelectionValues v = ReadSelectionValues(b, layers);
    EXPECT_EQ((std::pair{v.smdX.value, v.smdY.value}), (std::pair{12000, 8000}));
    EXPECT_TRUE(SwapSmdSidesOfSelection(b, layers));
    v = ReadSelectionValues(b, layers);
    EXPECT_EQ((std::pair{v.smdX.value, v.smdY.value}), (std::pair{8000, 12000}));
    EXPECT_TRUE(b.find(s));
}

TEST(ToolValues, PadFieldsStayConsistent)
{
    const struct {
        int32_t diameter, drill;
        bool drillEdited;
        int32_t wantDiameter, wantDrill;
    } cases[] = {{10000, 12000, true, 12000, 12000}, {10000, 12000, false, 10000, 10000}, {18000, 6000, true, 18000, 6000}};
    for (const auto &c : cases) {
        int32_t d = c.diameter, r = c.drill;
        MakePadFieldsConsistent(d, r, c.drillEdited);
        EXPECT_EQ((std::pair{d, r}), (std::pair{c.wantDiameter, c.wantDrill}));
    }
}
