/*
 * Checks how layers are ordered and shown and a few drawing helpers. It covers the drawing order
 * of the seven layers for each active layer, and which vias and cutouts are visible under a layer
 * state. It checks how hiding a layer treats the selection, with and without Test mode, and the
 * colours derived from a colour table. The last tests cover the hatch lines of a zone and the
 * hatch pitch, using a local helper that builds C1 zones from corner lists.
 */
#include "view/ColorTable.h"
#include "model/Hatch.h"
#include "view/LayerRules.h"

#include <gtest/gtest.h>

using namespace tracora;

TEST(LayerRules, OrderDependsOnActiveLayer)
{
    // A silkscreen layer as active gives the same order as its copper side (C1 and S1 match, as do
    // C2 and S2), and O always comes last.
    const std::vector<std::pair<int, std::array<int, 7>>> table{
        {C1, {I1, I2, C2, C1, S2, S1, O}}, {S1, {I1, I2, C2, C1, S2, S1, O}}, {C2, {I1, I2, C1, C2, S1, S2, O}},
        {S2, {I1, I2, C1, C2, S1, S2, O}}, {I1, {C1, C2, I2, I1, S1, S2, O}}, {I2, {C1, C2, I1, I2, S1, S2, O}},
        {O, {C2, S2, I2, I1, C1, S1, O}}};
    for (const auto &[active, order] : table) EXPECT_EQ(LayerOrder(active), order) << active;
    // Copper passes come first, each group keeping its order.
    EXPECT_EQ(PaintOrder(O), (std::array<int, 7>{C2, I2, I1, C1, S2, S1, O}));
}

TEST(LayerRules, VisibilityOfViasAndCutouts)
{
    LayerState s;
    s.activeLayer = C2;
    s.visible = {0, 1, 1, 1, 0, 0, 1};
    TObjekt via = NewObject();
    InitPad(via, {0, 0}, C1, 1, 8000, 3000);
    // Marked as a through pad, the via on C1 still shows while C1 is hidden, as long as C2 is
    // visible.
    via.ThroughPad = 1;
    EXPECT_TRUE(ObjectVisible(via, s)) << "C1 hidden but C2 visible";
    s.visible[C2 - 1] = 0;
    EXPECT_FALSE(ObjectVisible(via, s));

    LayerState t;
    t.activeLayer = C1;
    t.visible = {1, 1, 1, 1, 0, 0, 1};
    TObjekt cut = NewObject();
    // The cutout's own layer, C2, is visible in both checks below; only the active layer changes
    // the result.
    InitZone(cut, 1000, C2);
    cut.Cutout = 1;
    EXPECT_FALSE(ObjectVisible(cut, t)) << "cutouts show only on the active layer";
    t.activeLayer = C2;
    EXPECT_TRUE(ObjectVisible(cut, t));
}

TEST(LayerRules, HidingLayers)
{
    LayerState s;
    s.activeLayer = C1;
    s.visible = {1, 1, 1, 1, 0, 0, 1};
    ObjectList objects;
    // Two selected tracks, one on the active layer C1 and one on S1, so a hide can be seen to
    // clear only the selection on the hidden layer.
    for (int layer : {C1, S1}) {
        objects.push_back(std::make_unique<TObjekt>(NewObject()));
        InitTrack(*objects.back(), 1000, layer);
        objects.back()->Selected = 1;
    }
    EXPECT_FALSE(ToggleLayerVisible(s, C1, objects, false)) << "the active layer cannot be hidden";
    EXPECT_TRUE(s.isVisible(C1));

    EXPECT_TRUE(ToggleLayerVisible(s, S1, objects, true));
    EXPECT_EQ(objects[1]->Selected, 1) << "Test mode keeps the selection";
    // S1 starts visible: the call in Test mode hid it, the first call here shows it again and the
    // second hides it. Only that last hide, outside Test mode, clears the selection of the S1
    // track.
    ToggleLayerVisible(s, S1, objects, false);
    ToggleLayerVisible(s, S1, objects, false);
    EXPECT_FALSE(s.isVisible(S1));
    EXPECT_EQ(objects[1]->Selected, 0);
    EXPECT_EQ(objects[0]->Selected, 1);

    // Making a hidden layer active shows it again, in keeping with the rule that the active layer
    // cannot be hidden.
    SetActiveLayer(s, S1);
    EXPECT_TRUE(s.isVisible(S1));
    EXPECT_EQ(s.activeLayer, S1);
}

TEST(ColorTable, DerivedColours)
{
    ColorTable t;
    EXPECT_EQ(t.planeColour(C1, true), colourRef(18, 63, 149));
    EXPECT_EQ(t.planeColour(C1, false), colourRef(30, 106, 249));
    EXPECT_EQ(t.highlightColour(), colourRef(255, 170, 255));
    EXPECT_EQ(t.inverseColour(), colourRef(255, 255, 255));
    // Darkening by 51 scales each channel by (255 − 51) / 255 = 0.8: 255 becomes 204 and 170
    // becomes 136.
    EXPECT_EQ(darkenColour(t.highlightColour(), 51), colourRef(204, 136, 204)) << "blink phase";
    t.set(ColBackground, colourRef(128, 128, 127));  // sum 383: light
    EXPECT_EQ(t.highlightColour(), colourRef(255, 0, 255));
    // The inverse colour takes each channel from 255: 128 becomes 127 and 127 becomes 128.
    EXPECT_EQ(t.inverseColour(), colourRef(127, 127, 128));
    t.set(ColBackground, colourRef(128, 128, 126));  // sum 382: dark
    EXPECT_EQ(t.highlightColour(), colourRef(255, 170, 255));
}

namespace {
// The corners are board units, in the order given; every zone built here lies on C1 and is set up
// with InitZone(…, 1000, C1).
TObjekt zone(std::initializer_list<std::pair<float, float>> pts)
{
    TObjekt z = NewObject();
    InitZone(z, 1000, C1);
    for (auto [x, y] : pts) AddPoint(z, {x, y});
    return z;
}
}  // namespace

TEST(Hatch, VerticalSegmentsFirstThenHorizontal)
{
    // The square spans x 1000…21000 and y −21000…−1000. At pitch 5000 the scan lines fall strictly
    // inside it, at x 5000…20000 and y −20000…−5000, four each. Each vertical runs from the bottom
    // edge up.
    const TObjekt z = zone({{1000, -1000}, {21000, -1000}, {21000, -21000}, {1000, -21000}});
    const auto s = ZoneHatchSegments(z, 5000);
    ASSERT_EQ(s.size(), 8u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(s[i][0], (FPoint{5000.f * (i + 1), -21000}));
        EXPECT_EQ(s[i][1], (FPoint{5000.f * (i + 1), -1000}));
        EXPECT_EQ(s[4 + i][0], (FPoint{1000, -20000.f + 5000 * i}));
        EXPECT_EQ(s[4 + i][1], (FPoint{21000, -20000.f + 5000 * i}));
    }
}

TEST(Hatch, ConcaveZoneGetsOneSegmentPerInsideStretchAndVerticesAreNudged)
{
    // A U shape whose notch floor lies on the scan line y = −5000 and whose inner arm
    // edges lie on x = 5000 and x = 15000: those vertices move 2 units right and up, so the
    // scan lines pass just beside them and never through a vertex.
    const TObjekt u = zone({{1000, -1000}, {5000, -1000}, {5000, -5000}, {15000, -5000}, {15000, -1000},
                            {19000, -1000}, {19000, -9000}, {1000, -9000}});
    const std::vector<HatchSegment> expected{
        {FPoint{5000, -9000}, FPoint{5000, -1000}},   // left of the nudged inner edge: full height
        {FPoint{10000, -9000}, FPoint{10000, -4998}}, // under the notch
        {FPoint{15000, -9000}, FPoint{15000, -4998}}, // inside the notch after the nudge
        {FPoint{1000, -5000}, FPoint{19000, -5000}},  // below the nudged floor: one stretch
    };
    EXPECT_EQ(ZoneHatchSegments(u, 5000), expected);
    EXPECT_EQ(ZoneHatchPitch(u, 0), 5000) << "never below 0.5 mm";
    // The copy keeps the U's corners, so only the pitch fields differ between the calls.
    TObjekt fixedWidth = u;
    fixedWidth.OptC = 0;
    fixedWidth.ParamC = 8000;
    EXPECT_EQ(ZoneHatchPitch(fixedWidth, 0), 8000);
    fixedWidth.OptC = 1;
    fixedWidth.ParamA = 3000;
    EXPECT_EQ(ZoneHatchPitch(fixedWidth, 500), 8000);
}
