#include "editing/RubberBand.h"
#include "editing/Selection.h"
#include "editing/SelectionCommands.h"
#include "editing/TransformCommands.h"
#include "model/BoardList.h"
#include "model/StrokeFont.h"

#include <gtest/gtest.h>

using namespace tracora;

namespace {

struct Transform : ::testing::Test {
    Project p;
    EditingState s;
    Transform() { AddBoard(p, s, QStringLiteral("B"), 1600000, 1000000); }
    Board &board() { return *p.active(); }

    TObjekt &pad(double x, double y, float radius = 9000, uint16_t component = 0, bool selected = true)
    {
        TObjekt o = NewObject();
        InitPad(o, {float(x), float(y)}, C1, 1, radius, 3000);
        o.ComponentNo = component;
        o.Selected = selected;
        return board().add(std::move(o));
    }
    TObjekt &smd(double x, double y, int layer, uint16_t component)
    {
        TObjekt o = NewObject();
        InitSmdPad(o, {float(x), float(y)}, layer, 8000, 12000);
        o.ComponentNo = component;
        o.Selected = true;
        return board().add(std::move(o));
    }
    TObjekt &track(std::vector<FPoint> points, int layer = C1)
    {
        TObjekt o = NewObject();
        InitTrack(o, 2000, layer);
        o.Points = std::move(points);
        o.Selected = true;
        return board().add(std::move(o));
    }
    // A component label: bit 0 of the form marks the ID text, bit 1 the value text.
    TObjekt &label(FPoint at, int form, uint16_t component, int32_t rotation = 0)
    {
        TObjekt t = NewObject();
        InitText(t, at, QStringLiteral("R1"), S1, 10000, 1, 1, false, false, rotation);
        GenerateStrokes(t, false, S1, 0);
        t.Form = uint8_t(form);
        t.ComponentNo = component;
        t.Selected = true;
        return board().add(std::move(t));
    }
};

// Every coordinate and angle of an object and its strokes, for exact comparisons.
std::vector<double> geometry(const TObjekt &o)
{
    std::vector<double> g{o.X, o.Y, double(o.ParamA), double(o.ParamB), double(o.ParamC)};
    for (const FPoint &q : o.Points) g.insert(g.end(), {q.x, q.y});
    for (const TObjekt &st : o.Strokes) {
        const std::vector<double> sg = geometry(st);
        g.insert(g.end(), sg.begin(), sg.end());
    }
    return g;
}

}  // namespace

TEST_F(Transform, TurningAComponentCarriesItsPickAndPlaceDataAndKeepsLabelsReadable)
{
    // A top-side SMD component with its ID text (carrying the placement data) and value text.
    smd(100000, -100000, C1, 1);
    smd(140000, -100000, C1, 1);
    TObjekt &id = label({100000, -80000}, 1, 1);
    id.PlaceOffsetX = 1000;
    id.PlaceOffsetY = 0;
    id.UsePickPlace = 1;
    TObjekt &value = label({100000, -130000}, 2, 1);
    // An unselected component of the bottom side stays as it is.
    smd(600000, -600000, C2, 2).Selected = false;

    ASSERT_TRUE(RotateSelection(board(), s, 90, true));
    EXPECT_DOUBLE_EQ(id.PlaceRotation, 270);
    EXPECT_NEAR(id.PlaceOffsetX, 0, 1e-3);
    EXPECT_NEAR(id.PlaceOffsetY, 1000, 1e-3);

    // Another 90°: the value text would read upside down at 180°, so it turns on to 0°.
    ASSERT_TRUE(RotateSelection(board(), s, 90, true));
    EXPECT_EQ(value.ParamC, 0);
    EXPECT_DOUBLE_EQ(id.PlaceRotation, 180);
    // Without the option it stays upside down.
    ASSERT_TRUE(RotateSelection(board(), s, 180, false));
    EXPECT_EQ(value.ParamC, 180000);

    // A bottom-side component turns its placement the other way.
    DeselectAll(board());
    for (auto &o : board().objects)
        if (o->ComponentNo == 2) o->Selected = 1;
    TObjekt &bottomId = label({600000, -580000}, 1, 2);
    bottomId.Layer = S2;
    for (TObjekt &st : bottomId.Strokes) st.Layer = S2;
    ASSERT_TRUE(RotateSelection(board(), s, 90, true));
    EXPECT_DOUBLE_EQ(bottomId.PlaceRotation, 90);
}

TEST_F(Transform, QuarterTurnsAreExactAndNullTurnsChangeNothing)
{
    pad(100000.5, -100000, 9000);
    smd(130000, -90000, C1, 0);
    track({{90000, -120000}, {150000, -133333}, {170000, -60000}});
    TObjekt arc = NewObject();
    InitCircle(arc, {120000, -70000}, S1, 12000, 10000);
    arc.ParamB = 30000;
    arc.ParamA = 120000;
    arc.Selected = 1;
    board().add(std::move(arc));
    label({110000, -50000}, 0, 0, 45000);
    std::vector<std::vector<double>> before;
    for (const auto &o : board().objects) before.push_back(geometry(*o));

    const uint64_t revision = board().revision();
    EXPECT_FALSE(RotateSelection(board(), s, 0, true));
    EXPECT_FALSE(RotateSelection(board(), s, 360, true));
    EXPECT_EQ(board().revision(), revision);

    for (int i = 0; i < 4; ++i) ASSERT_TRUE(RotateSelection(board(), s, 90, true));
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(geometry(*board().objects[i]), before[i]) << i;
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(RotateSelection(board(), s, -180, true));
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(geometry(*board().objects[i]), before[i]) << i;
}

TEST_F(Transform, MirrorTurnsArcsAndFlipsAboutTheSelectionCentre)
{
    TObjekt arc = NewObject();
    InitCircle(arc, {200000, -200000}, S1, 12000, 10000);
    arc.ParamB = 0;  // START
    arc.ParamA = 90000;  // STOP
    arc.Selected = 1;
    TObjekt &a = board().add(std::move(arc));
    const std::optional<DPoint> centre = TransformCentre(board(), s);
    ASSERT_TRUE(centre);
    EXPECT_GT(centre->x, 205000);  // the middle of the quarter arc's box, right of its centre
    ASSERT_TRUE(MirrorSelection(board(), s, true));
    EXPECT_EQ(a.ParamB, 90000);
    EXPECT_EQ(a.ParamA, 180000);
    EXPECT_EQ(a.X, float(2 * centre->x - 200000));
    EXPECT_EQ(a.Y, -200000);

    // Two pads swap places about the middle of their box.
    DeselectAll(board());
    TObjekt &l = pad(100000, -500000), &r = pad(300000, -520000, 5000);
    ASSERT_TRUE(MirrorSelection(board(), s, true));
    EXPECT_EQ(l.X, 296000);  // box 91000 … 305000, centre 198000
    EXPECT_EQ(r.X, 96000);
    ASSERT_TRUE(MirrorSelection(board(), s, false));
    EXPECT_EQ(l.Y, -516000);  // box −525000 … −491000 (y), centre −508000
    EXPECT_EQ(r.Y, -496000);
    EXPECT_FALSE(SelectionTouchesComponent(board()));
    r.ComponentNo = 3;
    EXPECT_TRUE(SelectionTouchesComponent(board()));
}

TEST_F(Transform, AlignUnitsOnTheSelectionBox)
{
    // Three single pads of different sizes, and a group of two that moves as one.
    TObjekt &a = pad(100000, -100000, 9000), &b = pad(150000, -200000, 4000), &c = pad(180000, -300000, 6000);
    TObjekt &g1 = pad(300000, -100000, 5000), &g2 = pad(340000, -150000, 5000);
    g1.Groups = g2.Groups = {1};
    ASSERT_TRUE(AlignSelection(board(), s, Alignment::Left));
    // Outer left edges, not centres, line up on the leftmost (91000).
    EXPECT_EQ(a.X, 100000);
    EXPECT_EQ(b.X, 95000);
    EXPECT_EQ(c.X, 97000);
    EXPECT_EQ(g1.X, 96000);
    EXPECT_EQ(g2.X, 136000);  // its partner came along
    EXPECT_FALSE(AlignSelection(board(), s, Alignment::Left));  // already in line

    ASSERT_TRUE(AlignSelection(board(), s, Alignment::Top));
    EXPECT_EQ(b.Y + 4000, a.Y + 9000);
    EXPECT_EQ(g1.Y, -100000 + 4000);  // the group's top edge (g1's) moves onto the top

    const std::optional<BoardRect> box = SelectionBox(board(), s);
    ASSERT_TRUE(box);
    ASSERT_TRUE(AlignSelection(board(), s, Alignment::HorizontalCentre));
    EXPECT_DOUBLE_EQ(a.X, (box->left + box->right) / 2);
    EXPECT_DOUBLE_EQ((double(g1.X) - 5000 + g2.X + 5000) / 2, (box->left + box->right) / 2);
}

TEST_F(Transform, AlignToGridMovesUnitsByTheirFirstPad)
{
    s.board.Grid = 12700;
    s.board.OriginX = s.board.OriginY = 0;
    TObjekt &single = pad(12800, -12600);
    TObjekt &t = track({{25000, -25000}, {60000, -25000}});
    TObjekt &gt = track({{1000, -51000}, {30000, -51000}});  // a group: its pad decides
    TObjekt &gp = pad(50900, -76300);
    gt.Groups = gp.Groups = {4};
    ASSERT_TRUE(AlignSelectionToGrid(board(), s));
    EXPECT_EQ((std::pair{single.X, single.Y}), (std::pair{12700.f, -12700.f}));
    EXPECT_EQ((std::pair{t.Points[0].x, t.Points[1].x}), (std::pair{25400.f, 60400.f}));
    EXPECT_EQ((std::pair{gp.X, gp.Y}), (std::pair{50800.f, -76200.f}));
    EXPECT_EQ((std::pair{gt.Points[0].x, gt.Points[0].y}), (std::pair{900.f, -50900.f}));
    EXPECT_FALSE(AlignSelectionToGrid(board(), s));

    // With the rubber band, a track end on a pad follows it onto the grid.
    DeselectAll(board());
    TObjekt &p2 = pad(127500, -127300);
    TObjekt &lead = track({{127500, -127300}, {200000, -127300}});
    lead.Selected = 0;
    ASSERT_TRUE(AlignSelectionToGrid(board(), s, 2));
    EXPECT_EQ((std::pair{p2.X, p2.Y}), (std::pair{127000.f, -127000.f}));
    EXPECT_EQ((std::pair{lead.Points[0].x, lead.Points[0].y}), (std::pair{127000.f, -127000.f}));
    EXPECT_EQ(lead.Points[1].x, 200000.f);
}

TEST_F(Transform, LayersAndSides)
{
    TObjekt &via = pad(100000, -100000);
    via.ThroughPad = 1;
    via.OptB = 1;  // thermal
    TObjekt &silk = track({{0, 0}, {1000, 0}}, S1);
    TObjekt zone = NewObject();
    InitZone(zone, 1000, C2);
    zone.Points = {{0, 0}, {10000, 0}, {10000, -10000}};
    zone.SolderMaskCutout = 1;
    zone.Cutout = 1;
    zone.Selected = 1;
    TObjekt &z = board().add(std::move(zone));
    TObjekt &outline = track({{0, 0}, {0, -1000}}, O);

    ASSERT_TRUE(SelectionToOtherSide(board()));
    EXPECT_EQ((std::vector<int>{via.Layer, silk.Layer, z.Layer, outline.Layer}), (std::vector<int>{C2, S2, C1, O}));
    EXPECT_EQ(via.ThroughPad, 1);  // the side changes, nothing else

    EXPECT_FALSE(SelectionToLayer(board(), I1));  // no inner layers on this board
    ASSERT_TRUE(SelectionToLayer(board(), S1));
    EXPECT_EQ((std::vector<int>{via.ThroughPad, via.OptB, z.Cutout, z.SolderMaskCutout}), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(outline.Layer, S1);
    EXPECT_FALSE(SelectionToLayer(board(), S1));  // nothing left to change
}

TEST_F(Transform, DeleteOutsideKeepsUnitsThatTouchTheBoard)
{
    TObjekt &inside = pad(100000, -100000);
    TObjekt &away = pad(-100000, -100000);
    TObjekt &half1 = pad(-50000, -200000), &half2 = pad(20000, -200000);  // a group half off the board
    half1.Groups = half2.Groups = {3};
    TObjekt &late1 = pad(2000000, -100000), &late2 = pad(2100000, -100000);
    late1.Groups = late2.Groups = {7};
    inside.Connections = {&away};
    away.Connections = {&inside};
    ASSERT_TRUE(DeleteOutsideBoard(board()));
    ASSERT_EQ(board().objects.size(), 3u);
    EXPECT_EQ(board().objects[0].get(), &inside);
    EXPECT_TRUE(inside.Connections.empty());
    EXPECT_EQ(half1.Groups, std::vector<int32_t>{1});  // renumbered
    EXPECT_FALSE(DeleteOutsideBoard(board()));
}

TEST(ComponentSide, SilkscreenDecidesElseCopper)
{
    struct Case {
        std::vector<std::pair<int, int>> members;  // layer, kind
        bool top;
    };
    const Case cases[] = {
        {{{S1, TRACK}, {C2, PAD}}, true},
        {{{S2, TRACK}, {C1, SMDPAD}}, false},
        {{{C1, SMDPAD}}, true},
        {{{C2, SMDPAD}}, false},
        {{{C2, PAD}}, true},  // through-hole parts are soldered on C2 and sit on top
        {{{C1, PAD}}, false},
        {{{S1, TRACK}, {S2, TRACK}, {C1, SMDPAD}}, true},
        {{{C1, SMDPAD}, {C2, SMDPAD}}, false},
    };
    for (const Case &c : cases) {
        ObjectList list;
        for (auto [layer, kind] : c.members) {
            auto o = std::make_unique<TObjekt>(NewObject());
            o->Kind = uint8_t(kind);
            o->Layer = uint8_t(layer);
            o->ComponentNo = 5;
            list.push_back(std::move(o));
        }
        EXPECT_EQ(ComponentOnTop(list, 5), c.top) << c.members.size();
    }
}

TEST_F(Transform, RubberBandLevelsDecideWhichTrackEndsFollow)
{
    TObjekt &p = pad(100000, -100000, 9000);  // selected, outline reaches x = 109000
    const auto end = [this](FPoint at, int layer = C1) -> TObjekt & {
        TObjekt &t = track({{at.x + 50000, at.y}, at}, layer);
        t.Selected = 0;
        return t;
    };
    const ObjectId touching = end({108500, -100000}).Id;  // its disc (r = 1000) meets the outline
    const ObjectId central = end({101000, -100000}).Id;   // within 1000 + 9000 / 10 of the centre
    end({111000, -100000});                               // disc ends at 110000: apart
    end({108500, -100000}, S1);                           // another layer
    TObjekt &picked = end({108500, -100000});             // selected tracks move anyway
    picked.Selected = 1;
    const ObjectId bottom = end({100000, -100000}, C2).Id;  // only a via reaches C2

    const std::vector<RubberNode> none, small{{central, 1}}, large{{touching, 1}, {central, 1}};
    EXPECT_EQ(RubberBandNodes(board(), 0), none);
    EXPECT_EQ(RubberBandNodes(board(), 1), small);
    EXPECT_EQ(RubberBandNodes(board(), 2), large);
    p.ThroughPad = 1;
    const std::vector<RubberNode> withVia{{touching, 1}, {central, 1}, {bottom, 1}};
    EXPECT_EQ(RubberBandNodes(board(), 2), withVia);

    // The caught ends turn with the selection, the far ends stay.
    picked.Selected = 0;
    ASSERT_TRUE(RotateSelection(board(), s, 90, true, 2));
    const TObjekt &t = *board().find(touching);
    EXPECT_EQ((std::pair{t.Points[1].x, t.Points[1].y}), (std::pair{100000.f, -108500.f}));
    EXPECT_EQ(t.Points[0].x, 158500.f);
}

TEST_F(Transform, NamesAndUnitsOfTheSelection)
{
    TObjekt &a = pad(100000, -100000), &b = pad(200000, -100000), &c = pad(300000, -100000, 9000, 0, false);
    a.Name = QStringLiteral("GND");
    c.Name = QStringLiteral("GND");
    EXPECT_EQ(NameToSelect(board(), b.Id), QStringLiteral("GND"));  // b has none: the selection's first
    b.Name = QStringLiteral("VCC");
    EXPECT_EQ(NameToSelect(board(), b.Id), QStringLiteral("VCC"));

    ASSERT_TRUE(SelectByName(board(), QStringLiteral("GND")));
    EXPECT_EQ((std::vector<int>{a.Selected, b.Selected, c.Selected}), (std::vector<int>{1, 0, 1}));
    EXPECT_FALSE(SelectByName(board(), QStringLiteral("GND")));
    ASSERT_TRUE(SelectByName(board(), QStringLiteral("gnd")));  // names match case: nothing left
    EXPECT_EQ(SelectedCount(board()), 0);

    DeselectAll(board());
    a.Selected = b.Selected = 1;
    ASSERT_TRUE(NameSelection(board(), QStringLiteral("  R5 ")));
    EXPECT_EQ((std::vector<QString>{a.Name, b.Name, c.Name}),
              (std::vector<QString>{QStringLiteral("R5"), QStringLiteral("R5"), QStringLiteral("GND")}));
    EXPECT_FALSE(NameSelection(board(), QStringLiteral("R5")));

    // Units as the command states count them.
    struct Case {
        std::vector<std::pair<int32_t, uint16_t>> selected;  // group (0: none), component
        int units;
    };
    const Case cases[] = {
        {{{0, 0}}, 1},
        {{{0, 0}, {0, 0}}, 2},
        {{{0, 4}, {0, 4}}, 1},          // one component: nothing to group
        {{{0, 4}, {0, 5}}, 2},          // two components can be grouped
        {{{3, 0}, {3, 0}}, 1},          // one group
        {{{3, 0}, {6, 0}, {0, 0}}, 3},
    };
    for (const Case &k : cases) {
        Board scratch;
        for (auto [group, comp] : k.selected) {
            TObjekt o = NewObject();
            InitPad(o, {0, 0}, C1, 1, 9000, 3000);
            if (group) o.Groups = {group};
            o.ComponentNo = comp;
            o.Selected = 1;
            scratch.add(std::move(o));
        }
        EXPECT_EQ(SelectionUnitCount(scratch), k.units) << k.selected.size();
    }
}
