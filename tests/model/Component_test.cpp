// Components: membership, side, SMD rule, dissolving and the pick-and-place position.
#include "TestSupport.h"
#include "model/Component.h"
#include "model/StrokeFont.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tracora;

namespace {

// Forwards to test::addMember with an explicit component number and hands back a reference to the
// stored object, so each helper lets a test set fields after insertion; the membership test
// compares such a reference's address with the pointers ComponentMembers returns.
TObjekt &add(ObjectList &l, TObjekt o, uint16_t component) { return test::addMember(l, std::move(o), component); }

// Through-hole pad at (x, y) on one layer; the component defaults to 1, the number almost every
// test queries.
TObjekt &pad(ObjectList &l, float x, float y, int layer, uint16_t component = 1)
{
    TObjekt o = NewObject();
    InitPad(o, {x, y}, layer, 2, 9000, 4000);
    return add(l, std::move(o), component);
}

// SMD pad of 10000 by 20000; it defaults to component 1 like the other helpers.
TObjekt &smd(ObjectList &l, float x, float y, int layer, uint16_t component = 1)
{
    TObjekt o = NewObject();
    InitSmdPad(o, {x, y}, layer, 10000, 20000);
    return add(l, std::move(o), component);
}

// The points replace whatever InitTrack left. The placement tests pass width 0, so a track's box
// is just its points, which is what their expected centres assume.
TObjekt &track(ObjectList &l, std::vector<FPoint> points, int layer, uint16_t component = 1, int32_t width = 2000)
{
    TObjekt o = NewObject();
    InitTrack(o, width, layer);
    o.Points = std::move(points);
    return add(l, std::move(o), component);
}

// Role 1 makes the ID text "R1" and any other role the value text "4k7", both 13000 high on S1.
// Form stores the role, and OptA = 1 makes the label visible: the new-label test expects 0 for a
// hidden one.
TObjekt &label(ObjectList &l, uint8_t role, FPoint at, uint16_t component = 1)
{
    TObjekt o = NewObject();
    InitText(o, at, role == 1 ? QStringLiteral("R1") : QStringLiteral("4k7"), S1, 13000, 1, 1, false, false, 0);
    o.Form = role;
    o.OptA = 1;
    // Strokes are generated only after text and role are set, so the label has a drawn outline;
    // the label-edit test expects strokes to be non-empty after an edit.
    GenerateStrokes(o, false);
    return add(l, std::move(o), component);
}

}  // namespace

// Each case builds component 1 from the listed objects. The table shows Bottom as the default: Top
// comes only from silkscreen on S1 alone, from S1 and S2 together with an SMD pad on C1, or from
// through pads that are all on C2. Copper on both C1 and C2 gives Bottom.
TEST(Component, SideFollowsSilkscreenThenCopper)
{
    struct Case {
        const char *name;
        std::vector<std::pair<int, int>> kindsAndLayers;
        Side side;
    } cases[] = {
        {"silkscreen on S1", {{TRACK, S1}, {PAD, C2}}, Side::Top},
        {"silkscreen on S2", {{TRACK, S2}, {SMDPAD, C1}}, Side::Bottom},
        {"both silk layers, SMD on C1", {{TRACK, S1}, {TRACK, S2}, {SMDPAD, C1}}, Side::Top},
        {"through pads on C2", {{PAD, C2}, {PAD, C2}}, Side::Top},
        {"through pads on C1", {{PAD, C1}}, Side::Bottom},
        {"SMD on C2", {{SMDPAD, C2}}, Side::Bottom},
        {"copper on both layers", {{PAD, C1}, {PAD, C2}}, Side::Bottom},
        {"no silkscreen, no copper", {{TRACK, O}}, Side::Bottom},
    };
    for (const Case &c : cases) {
        ObjectList l;
        float x = 0;
        // Objects are spaced 50000 apart so that no two overlap; each track is 1000 long.
        for (auto [kind, layer] : c.kindsAndLayers) {
            if (kind == PAD) pad(l, x, 0, layer);
            else if (kind == SMDPAD) smd(l, x, 0, layer);
            else track(l, {{x, 0}, {x + 1000, 0}}, layer);
            x += 50000;
        }
        // This C1 pad belongs to component 2; counting it would turn the "through pads on C2" case
        // to Bottom.
        pad(l, 0, 0, C1, 2);  // another component does not count
        EXPECT_EQ(ComponentSide(l, 1), c.side) << c.name;
    }
}

// Only pads on C1 and C2 take part. {1, 0, 3} is SMD because the three I1 pads are ignored. {0, 0,
// 0} is SMD because 0 >= 0. {1, 2, 0} is not, because one SMD pad is fewer than two through pads.
TEST(Component, SmdWhenSmdPadsAreAtLeastAsManyAsPadsOnTheOuterCopper)
{
    struct Case {
        int smdOuter, padsOuter, padsInner;
        bool smd;
    } cases[] = {{2, 2, 0, true}, {1, 2, 0, false}, {0, 0, 0, true}, {1, 0, 3, true}, {0, 1, 0, false}};
    for (const Case &c : cases) {
        ObjectList l;
        // i % 2 alternates between C1 and C2, so pads on both outer layers are counted.
        for (int i = 0; i < c.smdOuter; ++i) smd(l, 50000.f * i, 0, i % 2 ? C2 : C1);
        for (int i = 0; i < c.padsOuter; ++i) pad(l, 50000.f * i, 100000, i % 2 ? C2 : C1);
        for (int i = 0; i < c.padsInner; ++i) pad(l, 50000.f * i, 200000, I1);
        // Two through pads of component 2: if they counted, the {0, 0, 0} and {2, 2, 0} cases
        // would turn false.
        pad(l, 0, 0, C1, 2);
        pad(l, 0, 0, C1, 2);
        EXPECT_EQ(IsSmdComponent(l, 1), c.smd) << c.smdOuter << " " << c.padsOuter << " " << c.padsInner;
    }
}

// Members come back in list order and the component-2 pad is skipped. A component is "fully
// selected" only when it has members and all of them are selected: number 7 has none and gives
// false. Number 0 is never a component and has no members.
TEST(Component, MembersAndFullSelection)
{
    ObjectList l;
    pad(l, 0, 0, C1).Selected = 1;
    pad(l, 0, 0, C1, 2).Selected = 1;
    TObjekt &second = pad(l, 50000, 0, C1);
    second.Selected = 1;
    const std::vector<TObjekt *> members = ComponentMembers(l, 1);
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[0], l[0].get());
    EXPECT_EQ(members[1], &second);
    EXPECT_TRUE(ComponentFullySelected(l, 1));
    second.Selected = 0;
    EXPECT_FALSE(ComponentFullySelected(l, 1));
    EXPECT_TRUE(ComponentFullySelected(l, 2));
    EXPECT_FALSE(ComponentFullySelected(l, 7));  // no members
    EXPECT_TRUE(ComponentMembers(l, 0).empty());
}

// Component 1 has a pad, a track and both labels. Dissolving removes the labels, sets ComponentNo
// to 0 on the pad and track, and gives both of them the single group 6. That is one above 5, the
// larger of the last (outermost) entries 4 and 5; the inner 7 would have given 8 if it counted.
TEST(Component, DissolvingKeepsTheMembersAsOneNewGroupAndDropsTheLabels)
{
    ObjectList l;
    TObjekt &a = pad(l, 0, 0, C1);
    TObjekt &b = track(l, {{0, 0}, {1000, 0}}, S1);
    label(l, 1, {0, 30000});
    label(l, 2, {0, 20000});
    TObjekt &other = pad(l, 0, 0, C1, 2);
    TObjekt &grouped = pad(l, 0, 0, C1, 0);
    grouped.Groups = {7, 4};  // outermost group 4
    other.Groups = {2, 5};
    label(l, 1, {0, 0}, 2);

    ASSERT_TRUE(DissolveComponent(l, 1));
    // Seven objects minus the two labels of component 1 leaves five. The members keep their places
    // at the front, and component 2's ID text moves up to the last place.
    ASSERT_EQ(l.size(), 5u);
    EXPECT_EQ(l[0].get(), &a);
    EXPECT_EQ(l[1].get(), &b);
    for (TObjekt *o : {&a, &b}) {
        EXPECT_EQ(o->ComponentNo, 0);
        EXPECT_EQ(o->Groups, std::vector<int32_t>{6});
    }
    EXPECT_EQ(other.ComponentNo, 2);
    EXPECT_EQ(other.Groups, (std::vector<int32_t>{2, 5}));
    EXPECT_TRUE(IsIdText(*l[4]));
    // A second dissolve finds no members of 1 and reports false; component 0 is never dissolved.
    EXPECT_FALSE(DissolveComponent(l, 1));  // nothing left to dissolve
    EXPECT_FALSE(DissolveComponent(l, 0));
}

TEST(Component, PlacementPositionByCentreChoiceTurnAndOffsets)
{
    // Copper pads centred on (50000, 0), silkscreen centred on (0, 550000).
    auto board = [](uint8_t centre, double rotation, float ox, float oy, bool silk) {
        // The pads sit at x 0 and 100000, so their copper box is centred on (50000, 0). The
        // width-0 silkscreen runs from y 500000 to 600000, centred on (0, 550000). The ID text is
        // placed far away at (900000, 900000), so it only matters when it is counted.
        ObjectList l;
        pad(l, 0, 0, C1);
        pad(l, 100000, 0, C1);
        if (silk) track(l, {{0, 500000}, {0, 600000}}, S1, 1, 0);
        TObjekt &id = label(l, 1, {900000, 900000});
        // PlaceCentre picks the box: 0 copper, 1 silkscreen, 2 both. The quarter-turn and
        // half-turn cases show that the offsets are added unturned, x as given and y subtracted:
        // 50000 + 2500 = 52500 and 0 - 1000 = -1000.
        id.PlaceCentre = centre;
        id.PlaceRotation = rotation;
        id.PlaceOffsetX = ox;
        id.PlaceOffsetY = oy;
        return l;
    };
    struct Case {
        const char *name;
        uint8_t centre;
        double rotation;
        float ox, oy;
        DPoint at;
    } cases[] = {
        {"copper", 0, 0, 0, 0, {50000, 0}},
        {"silkscreen", 1, 0, 0, 0, {0, 550000}},
        {"both", 2, 0, 0, 0, {50000, NAN}},  // from the pads' lower edge to the track's upper end
        {"quarter turns leave the plain centre; y offset points down", 0, 90, 2500, 1000, {52500, -1000}},
        {"half turn", 0, 180, -2500, -1000, {47500, 1000}},
    };
    for (const Case &c : cases) {
        // With silkscreen present, l[2] is the track, so the "both" case can take its y span from
        // the pad and track bounds.
        const ObjectList l = board(c.centre, c.rotation, c.ox, c.oy, true);
        const DPoint p = PlacementPosition(l, 1);
        const DRect padBounds = GetBounds(*l[0]), silkBounds = GetBounds(*l[2]);
        const double y = std::isnan(c.at.y) ? (std::min(padBounds.top, padBounds.bottom) +
                                               std::max(silkBounds.top, silkBounds.bottom)) / 2.0
                                            : c.at.y;
        EXPECT_NEAR(p.x, c.at.x, 1) << c.name;
        EXPECT_NEAR(p.y, y, 1) << c.name;
    }

    // Silkscreen chosen but there is none: every member counts, the ID text included.
    {
        // Without silkscreen the ID text moves to index 2. The expected box runs from pad a's left
        // edge to the text's far edge, which lies beyond the second pad.
        const ObjectList l = board(1, 0, 0, 0, false);
        const DRect t = GetBounds(*l[2]);
        const DPoint p = PlacementPosition(l, 1);
        const DRect a = GetBounds(*l[0]), b = GetBounds(*l[1]);
        EXPECT_NEAR(p.x, (std::min(a.left, a.right) + std::max(t.left, t.right)) / 2.0, 1);
        EXPECT_NEAR(p.y, (std::min(a.top, a.bottom) + std::max(t.top, t.bottom)) / 2.0, 1);
        EXPECT_LT(std::max(b.left, b.right), std::max(t.left, t.right));  // the text reaches further
    }
}

TEST(Component, PlacementPositionMeasuresInTheTurnedFrameAndMovesNothing)
{
    // A right triangle of silkscreen: its box centre is (50000, 50000) unturned; measured in
    // the frame turned 30° (120 mod 90) counter-clockwise it is (37500, 28349.4).
    ObjectList l;
    // Turned 30° into the frame, the corners become (0, 0), (86603, 50000) and (-50000, 86603).
    // The box centre there is (18301, 43301), which turned back gives (37500, 28349.4).
    track(l, {{0, 0}, {100000, 0}, {0, 100000}}, S1, 1, 0);
    TObjekt &id = label(l, 1, {500000, 0});
    id.PlaceCentre = 1;
    id.PlaceRotation = 120;
    const std::vector<FPoint> before = l[0]->Points;
    const DPoint p = PlacementPosition(l, 1);
    EXPECT_NEAR(p.x, 37500, 5);
    EXPECT_NEAR(p.y, 28349.4, 5);
    // The position is only measured: neither the member points nor the ID text's X change.
    EXPECT_EQ(l[0]->Points, before);
    EXPECT_EQ(id.X, 500000);

    // The rotation is rounded to whole degrees before the mod 90, so 89.6 becomes 90, which leaves
    // no turn and the plain box centre.
    id.PlaceRotation = 89.6;  // rounds to 90: no turn
    const DPoint q = PlacementPosition(l, 1);
    EXPECT_NEAR(q.x, 50000, 1);
    EXPECT_NEAR(q.y, 50000, 1);
}

TEST(Component, PlacementPositionWithoutIdText)
{
    ObjectList l;
    pad(l, 0, 0, C1);
    pad(l, 100000, 40000, C1);
    // Without an ID text, component 1 on a board gets (0, 0) rather than a box centre.
    EXPECT_EQ(PlacementPosition(l, 1), (DPoint{0, 0}));  // on the board: no data, no position
    // With the preview flag, number 0 takes every object: the pads at (0, 0) and (100000, 40000)
    // give the centre (50000, 20000).
    const DPoint preview = PlacementPosition(l, 0, true);  // the macro preview: all objects
    EXPECT_NEAR(preview.x, 50000, 1);
    EXPECT_NEAR(preview.y, 20000, 1);
}

// The markers of a board come from one pass over it and agree with PlacementPosition; only
// components whose ID text uses its placement data have one.
TEST(Component, PlacementMarkersListTheComponentsThatUseTheirPlacementData)
{
    ObjectList l;
    pad(l, 0, 0, C1, 3);
    pad(l, 100000, 0, C2, 1);
    pad(l, 40000, 20000, C1, 2);
    // Component 3 is listed first but is numbered after 1; its pads at (0, 0) and (300000, -60000)
    // give the marker (150000, -30000).
    label(l, 1, {700000, 0}, 3).UsePickPlace = 1;
    pad(l, 300000, -60000, C1, 3);                 // members need not stand together
    label(l, 1, {0, 900000}, 1).UsePickPlace = 1;
    TObjekt &off = label(l, 1, {0, 0}, 2);           // data not in use: no marker
    off.UsePickPlace = 0;
    pad(l, 500000, 0, C1, 4);                        // no ID text: no marker
    // A component-0 track checks that loose objects never produce a marker.
    track(l, {{0, 0}, {10, 0}}, C1, 0);
    // The number is set to 0 again on the stored object so the track is certainly loose.
    l.back()->ComponentNo = 0;

    const std::vector<DPoint> m = PlacementMarkers(l);
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0], PlacementPosition(l, 1));  // by component number
    EXPECT_EQ(m[1], PlacementPosition(l, 3));
    EXPECT_NEAR(m[1].x, 150000, 1);
    EXPECT_NEAR(m[1].y, -30000, 1);
    EXPECT_TRUE(PlacementMarkers(ObjectList{}).empty());
}

TEST(Component, NewLabelsAreCreatedAlignedAndFollowHeightsOnlyWhileAligned)
{
    struct Case {
        const char *name;
        std::vector<FPoint> outline;
        int silk;
    } cases[] = {{"wide, top side", {{0, -50000}, {200000, -50000}}, S1},
                 {"tall, top side", {{0, -50000}, {0, -250000}}, S1},
                 {"wide, bottom side", {{0, -50000}, {200000, -50000}}, S2}};
    // In the wide top case, the value sits 6500 above the box and the ID text one height (13000)
    // plus a 6500 gap above it, so ymax + 26000. In the tall cases the texts are placed 6500
    // beside the box and stacked downward from ymax. On S2 the x side mirrors.
    for (const Case &c : cases) {
        ObjectList l;
        track(l, c.outline, c.silk);
        // A C2 pad is added so that component 1 has copper as well as the outline.
        pad(l, c.outline[0].x, c.outline[0].y, C2);
        LabelEdit edit;
        edit.id.text = QStringLiteral("R7");
        // With the create flag, the missing ID and value texts are made and true is returned; the
        // value text stays empty.
        ASSERT_TRUE(ApplyComponentTexts(l, 1, edit, true)) << c.name;
        TObjekt *id = ComponentIdText(l, 1), *value = ComponentValueText(l, 1);
        ASSERT_TRUE(id && value) << c.name;
        EXPECT_EQ(id->Text, QStringLiteral("R7"));
        EXPECT_TRUE(value->Text.isEmpty());
        EXPECT_EQ(id->OptA, 0);  // hidden until asked for
        EXPECT_EQ(id->ComponentNo, 1);
        EXPECT_EQ(int(id->Layer), c.silk) << c.name;
        EXPECT_EQ(value->OptB, c.silk == S2 ? 1 : 0) << c.name;
        const ComponentBox r = *ComponentRect(l, 1);
        const bool tall = c.outline[1].x == c.outline[0].x;
        const double left = c.silk == S2 ? (tall ? r.xmin - 6500 : r.xmax) : (tall ? r.xmax + 6500 : r.xmin);
        EXPECT_NEAR(value->X, left, 1) << c.name;
        EXPECT_NEAR(id->X, left, 1) << c.name;
        EXPECT_NEAR(value->Y, tall ? r.ymax - 13000 - 6500 - 13000 : r.ymax + 6500, 1) << c.name;
        EXPECT_NEAR(id->Y, tall ? r.ymax - 13000 : r.ymax + 26000, 1) << c.name;

        // Aligned texts follow a new height; then a text moved by hand keeps its place.
        LabelEdit taller;
        taller.height = 20000;
        // The labels already exist, so nothing is created and false is returned even though the
        // height changes.
        EXPECT_FALSE(ApplyComponentTexts(l, 1, taller, true));
        EXPECT_EQ(id->SizeA, 20000);
        EXPECT_TRUE(AlignComponentTexts(l, 1, false, false)) << c.name;
        // Moving the value by hand after the realignment is what stops the next height change from
        // moving either text.
        MoveBy(*value, 0, 5000);
        const float x = value->X, y = value->Y, idY = id->Y;
        taller.height = 10000;
        ApplyComponentTexts(l, 1, taller, true);
        EXPECT_EQ(value->X, x) << c.name;
        EXPECT_EQ(value->Y, y) << c.name;
        EXPECT_EQ(id->Y, idY) << c.name;
        EXPECT_EQ(value->SizeA, 10000);
    }
}

// The edit names only the value's layer and visibility plus a style. On C2 the value gets OptB 1
// and with visible off it gets OptA 0. The style shows up as ParamA on the ID text, while the ID's
// layer, visibility and height stay as they were.
TEST(Component, LabelEditsChangeOnlyWhatTheyName)
{
    ObjectList l;
    pad(l, 0, 0, C1);
    TObjekt &id = label(l, 1, {0, 50000});
    TObjekt &value = label(l, 2, {0, 30000});
    LabelEdit edit;
    edit.value.layer = C2;
    edit.value.visible = false;
    edit.style = 2;
    EXPECT_FALSE(ApplyComponentTexts(l, 1, edit, false));
    EXPECT_EQ(l.size(), 3u);
    EXPECT_EQ(value.Layer, C2);
    EXPECT_EQ(value.OptB, 1);
    EXPECT_EQ(value.OptA, 0);
    EXPECT_EQ(value.Text, QStringLiteral("4k7"));
    EXPECT_EQ(id.Layer, S1);
    EXPECT_EQ(id.OptA, 1);
    EXPECT_EQ(id.ParamA, 2);
    EXPECT_EQ(id.SizeA, 13000);
    EXPECT_FALSE(value.Strokes.empty());
    EXPECT_EQ(id.X, 0);  // not aligned before: stays
    EXPECT_EQ(id.Y, 50000);

    ObjectList without;
    pad(without, 0, 0, C1);
    // Without the create flag and with no labels, nothing is added and false is returned.
    EXPECT_FALSE(ApplyComponentTexts(without, 1, edit, false));  // no create: nothing made
    EXPECT_EQ(without.size(), 1u);

    PlacementEdit p;
    p.package = QString(300, u'x');
    p.offsetY = -12000;
    // The 300-character package name is cut to 255. The offset X, which the edit does not set,
    // stays 0.
    ApplyPlacementData(id, p);
    EXPECT_EQ(id.Package.size(), 255);
    EXPECT_EQ(id.PlaceOffsetY, -12000);
    EXPECT_EQ(id.PlaceOffsetX, 0);
}
