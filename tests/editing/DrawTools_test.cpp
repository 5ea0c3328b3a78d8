#include "FakeToolHost.h"
#include "automation/Connections.h"
#include "editing/AirWires.h"
#include "editing/Clipboard.h"
#include "editing/EditController.h"
#include "editing/HitTest.h"
#include "editing/Favourites.h"
#include "editing/NodeCommands.h"
#include "editing/Selection.h"
#include "editing/SelectionCommands.h"
#include "editing/SolderMaskCommands.h"
#include "editing/Texts.h"
#include "editing/tools/SpecialShapeTool.h"
#include "editing/TrackEditing.h"
#include "model/BoardList.h"
#include "model/Component.h"
#include "model/StrokeFont.h"
#include "model/LayoutFile.h"
#include "model/Outline.h"
#include "view/Snap.h"

#include <gtest/gtest.h>

#include <random>

using namespace tracora;
using namespace tracora::test;
using T = PointerEvent::Type;

namespace {

constexpr double mm = 10000;

// A 160 × 100 mm board, a 1 mm grid, 1 pixel = 0.1 mm (zoom 0.001); pixel (x, y) is the
// board point (x, −y) in tenths of a millimetre.
struct Draw : ::testing::Test {
    Project p;
    EditingState s;
    FakeHost host;
    EditController c{p, s, host};
    Draw()
    {
        AddBoard(p, s, QStringLiteral("B"), 1600000, 1000000);
        s.board.ActiveLayer = C1;
        host.gridUnits = mm;
    }
    Board &board() { return *p.active(); }
    void click(QPointF px, PointerButton b = PointerButton::Left, Modifiers m = {})
    {
        PointerEvent e = at(T::Press, px, b);
        e.modifiers = m;
        c.pointer(e);
        e = at(T::Release, px, b);
        e.modifiers = m;
        c.pointer(e);
    }
    void drag(QPointF from, QPointF to, Modifiers m = {})
    {
        PointerEvent e = at(T::Press, from, PointerButton::Left);
        e.modifiers = m;
        c.pointer(e);
        e = at(T::Move, to, PointerButton::Left);
        e.modifiers = m;
        c.pointer(e);
        e = at(T::Release, to, PointerButton::Left);
        e.modifiers = m;
        c.pointer(e);
    }
    void press(int k, KeyEvent::Type t = KeyEvent::Type::Press) { c.key(key(k, t)); }
    std::vector<FPoint> points(size_t i = 0) { return board().objects.at(i)->Points; }
};

std::vector<FPoint> pts(std::initializer_list<std::pair<double, double>> l)
{
    std::vector<FPoint> v;
    for (auto [x, y] : l) v.push_back({float(x), float(y)});
    return v;
}

}  // namespace

TEST_F(Draw, TwoClicksAndARightClickMakeOneTrack)
{
    s.trackWidth = 1;  // entering the mode restores the default width
    ASSERT_TRUE(c.setMode(EditMode::Track));
    click({10, 10});
    click({30, 10});
    click({30, 10});  // on the last node: nothing
    EXPECT_TRUE(c.busy());
    click({30, 10}, PointerButton::Right);
    EXPECT_FALSE(c.busy());
    ASSERT_EQ(board().objects.size(), 1u);
    const TObjekt &t = *board().objects[0];
    EXPECT_EQ(t.Kind, TRACK);
    EXPECT_EQ(t.Points, pts({{1 * mm, -1 * mm}, {3 * mm, -1 * mm}}));
    EXPECT_EQ(t.ParamA, 8000);
    EXPECT_EQ(t.Clearance, 4000);
    EXPECT_EQ(t.Layer, C1);
    EXPECT_EQ(board().undo.size(), 1u);
    EXPECT_EQ(c.mode(), EditMode::Track);
    click({50, 50}, PointerButton::Right);  // nothing drawn: back to Standard
    EXPECT_EQ(c.mode(), EditMode::Standard);
}

TEST_F(Draw, BendModesCycleWithSpaceAndShapeTheSegment)
{
    const struct { int mode; std::optional<std::pair<double, double>> q; } cases[] = {
        {0, {{6, 0}}}, {1, {{4, 4}}}, {2, {{0, 4}}}, {3, {{10, 0}}}, {4, std::nullopt}};
    for (const auto &k : cases) {
        const auto q = BendPoint({0, 0}, {10, 4}, k.mode);
        ASSERT_EQ(q.has_value(), k.q.has_value()) << k.mode;
        if (q) {
            EXPECT_EQ((std::pair{q->x, q->y}), *k.q) << k.mode;
        }
    }
    // A bend that would coincide with an end is left out.
    EXPECT_FALSE(BendPoint({0, 0}, {10, 0}, 0));
    EXPECT_FALSE(BendPoint({0, 0}, {10, 10}, 1));

    ASSERT_TRUE(c.setMode(EditMode::Track));
    s.optimiseTracks = false;
    for (const auto &k : cases) {
        s.bendMode = 0;
        click({0, 0});
        for (int i = 0; i < k.mode; ++i) press(Qt::Key_Space);
        EXPECT_TRUE(c.tool().bending());
        EXPECT_EQ(BendLabel(s.bendMode), QStringLiteral("[%1/5]").arg(k.mode + 1));
        EXPECT_EQ(c.mode(), EditMode::Track);  // SPACE while drawing is no temporary zoom
        click({100, -40});
        click({100, -40}, PointerButton::Right);
        std::vector<FPoint> want = pts({{0, 0}});
        if (k.q) want.push_back({float(k.q->first * mm), float(k.q->second * mm)});
        want.push_back({float(10 * mm), float(4 * mm)});
        EXPECT_EQ(board().objects.back()->Points, want) << k.mode;
    }
    EXPECT_FALSE(c.tool().bending());
    EXPECT_EQ(s.bendMode, 4);  // kept for the next track
}

TEST_F(Draw, DeleteTakesTheLastNodeBackAndEmptyFinishesLeaveNoStep)
{
    ASSERT_TRUE(c.setMode(EditMode::Track));
    s.bendMode = 4;  // direct lines
    click({0, 0});
    press(Qt::Key_Delete);  // a single node stays
    click({10, 0});
    click({10, -10});
    press(Qt::Key_Delete);
    click({0, 0}, PointerButton::Right);
    EXPECT_EQ(points(), pts({{0, 0}, {1 * mm, 0}}));
    ASSERT_TRUE(Undo(p, s));
    EXPECT_TRUE(board().objects.empty());

    // A one-node track and a two-node zone vanish without an undo step; so does ESC at once.
    click({5, 5});
    click({5, 5}, PointerButton::Right);
    ASSERT_TRUE(c.setMode(EditMode::Zone));
    click({0, 0});
    click({10, 0});
    c.key(escape());
    EXPECT_EQ(c.mode(), EditMode::Standard);
    EXPECT_TRUE(board().objects.empty());
    EXPECT_TRUE(board().undo.empty());
}

TEST_F(Draw, AZoneClosesOnItsFirstNode)
{
    ASSERT_TRUE(c.setMode(EditMode::Zone));
    s.bendMode = 4;
    click({0, 0});
    click({100, 0});
    click({100, -100});
    click({0, 0});
    EXPECT_FALSE(c.busy());
    ASSERT_EQ(board().objects.size(), 1u);
    const TObjekt &z = *board().objects[0];
    EXPECT_EQ(z.Kind, ZONE);
    EXPECT_EQ(z.Points.size(), 3u);  // no duplicate of the first node
    EXPECT_EQ(z.Closed, 1);
    EXPECT_EQ(board().undo.size(), 1u);

    // A cutout zone drawn on a silkscreen layer goes to the copper of its side.
    s.board.ActiveLayer = S2;
    s.cutoutPolygon = true;
    click({0, 0});
    click({100, 0});
    click({100, -100});
    click({0, 0}, PointerButton::Right);
    EXPECT_EQ(board().objects.back()->Layer, C2);
    EXPECT_EQ(board().objects.back()->Cutout, 1);
}

TEST_F(Draw, RingsPadsAndRectangles)
{
    ASSERT_TRUE(c.setMode(EditMode::Ring));
    drag({50, -50}, {80, -60});  // 3 mm right, 1 mm up: the radius is the larger distance
    ASSERT_EQ(board().objects.size(), 1u);
    const TObjekt &r = *board().objects[0];
    EXPECT_EQ(r.Kind, CIRCLE);
    EXPECT_EQ((std::pair{r.X, r.Y}), (std::pair{float(5 * mm), float(5 * mm)}));
    EXPECT_EQ(r.SizeA, 34000);
    EXPECT_EQ(r.SizeB, 26000);
    drag({50, -50}, {50.5, -50}, {false, true, false});  // 0.05 mm: nothing
    EXPECT_EQ(board().objects.size(), 1u);
    EXPECT_EQ(board().undo.size(), 1u);

    ASSERT_TRUE(c.setMode(EditMode::Pad));
    s.throughPad = true;
    click({20, -20});
    const TObjekt &pad = *board().objects.back();
    EXPECT_EQ(pad.Kind, PAD);
    EXPECT_EQ(pad.SizeA, 9000);  // radius of the 1.8 mm default
    EXPECT_EQ(pad.SizeB, 3000);
    EXPECT_EQ(pad.ThroughPad, 1);
    ASSERT_TRUE(c.setMode(EditMode::SmdPad));
    s.board.ActiveLayer = S1;
    click({40, -20});
    EXPECT_EQ(board().objects.back()->Kind, SMDPAD);
    EXPECT_EQ(board().objects.back()->Layer, S1);
    EXPECT_EQ(board().undo.size(), 3u);

    ASSERT_TRUE(c.setMode(EditMode::Rectangle));
    s.board.ActiveLayer = C1;
    s.rectangleZone = false;
    drag({0, 0}, {20, -10});
    EXPECT_EQ(board().objects.back()->Kind, TRACK);
    EXPECT_EQ(points(board().objects.size() - 1),
              pts({{0, 0}, {2 * mm, 0}, {2 * mm, 1 * mm}, {0, 1 * mm}, {0, 0}}));
    s.rectangleZone = true;
    drag({0, 0}, {20, -10});
    EXPECT_EQ(board().objects.back()->Kind, ZONE);
    EXPECT_EQ(board().objects.back()->Points.size(), 4u);
    const size_t before = board().undo.size();
    drag({0, 0}, {0.5, 0}, {false, true, false});
    EXPECT_EQ(board().undo.size(), before);
}

TEST_F(Draw, SpaceHoldsZoomModeUntilReleased)
{
    ASSERT_TRUE(c.setMode(EditMode::Track));
    press(Qt::Key_Space);
    EXPECT_EQ(c.mode(), EditMode::Zoom);
    KeyEvent repeat = key(Qt::Key_Space);
    repeat.autoRepeat = true;
    c.key(repeat);
    EXPECT_EQ(c.mode(), EditMode::Zoom);
    press(Qt::Key_Space, KeyEvent::Type::Release);
    EXPECT_EQ(c.mode(), EditMode::Track);

    // A release lost to another window still ends it.
    press(Qt::Key_Space);
    c.focusLost();
    EXPECT_EQ(c.mode(), EditMode::Track);

    // Not during a left drag.
    ASSERT_TRUE(c.setMode(EditMode::Ring));
    c.pointer(at(T::Press, {10, -10}, PointerButton::Left));
    press(Qt::Key_Space);
    EXPECT_EQ(c.mode(), EditMode::Ring);

    // Not in the photo view, whose pointer zooms already (leaving it would restore the view).
    ASSERT_TRUE(c.setMode(EditMode::PhotoView));
    press(Qt::Key_Space);
    EXPECT_EQ(c.mode(), EditMode::PhotoView);
}

TEST_F(Draw, ModeChangesRestoreDefaultsAndDeselect)
{
    TObjekt t = NewObject();
    InitTrack(t, 5000, C1);
    t.Points = pts({{0, 0}, {mm, 0}});
    t.Selected = 1;
    board().add(t);
    s.defaultTrackWidth = 6000;
    s.trackWidth = 1000;
    s.defaultClearance = 1234;
    ASSERT_TRUE(c.setMode(EditMode::Zoom));
    EXPECT_EQ(board().objects[0]->Selected, 1);  // Standard ↔ Zoom keeps the selection
    ASSERT_TRUE(c.setMode(EditMode::Track));
    EXPECT_EQ(board().objects[0]->Selected, 0);
    EXPECT_EQ(s.trackWidth, 6000);
    EXPECT_EQ(s.defaultClearance, kDefaultClearance);
    EXPECT_EQ(host.modes.back(), EditMode::Track);
    EXPECT_TRUE(board().undo.empty());
}

TEST(TrackNodes, CleanUp)
{
    Board b;
    TObjekt pad = NewObject();
    InitPad(pad, {5000, 3000}, C2, 1, 9000, 3000);
    b.add(pad);
    const struct {
        const char *what;
        uint8_t kind;
        bool straighten;
        bool throughPad;
        std::vector<FPoint> in, out;
    } cases[] = {
        {"coincident node", TRACK, false, false, pts({{0, 0}, {10, 16}, {1000, 0}}), pts({{10, 16}, {1000, 0}})},
        {"two nodes stay", TRACK, false, false, pts({{0, 0}, {0, 0}}), pts({{0, 0}, {0, 0}})},
        {"outside the tolerance", TRACK, false, false, pts({{0, 0}, {17, 0}, {1000, 0}}), pts({{0, 0}, {17, 0}, {1000, 0}})},
        {"straight run", TRACK, true, false, pts({{0, 0}, {5000, 0}, {10000, 0}}), pts({{0, 0}, {10000, 0}})},
        {"kept without straightening", TRACK, false, false, pts({{0, 0}, {5000, 0}, {10000, 0}}),
         pts({{0, 0}, {5000, 0}, {10000, 0}})},
        {"turning back", TRACK, true, false, pts({{0, 0}, {10000, 0}, {5000, 0}}), pts({{0, 0}, {10000, 0}, {5000, 0}})},
        {"through pad near the node", TRACK, true, true, pts({{0, 0}, {5000, 0}, {10000, 0}}),
         pts({{0, 0}, {5000, 0}, {10000, 0}})},
        {"zone edge", ZONE, true, false, pts({{0, 0}, {5000, 0}, {10000, 0}, {10000, 10000}, {0, 10000}}),
         pts({{0, 0}, {10000, 0}, {10000, 10000}, {0, 10000}})},
        {"zone first node", ZONE, true, false, pts({{5000, 0}, {10000, 0}, {10000, 10000}, {0, 10000}, {0, 0}}),
         pts({{10000, 0}, {10000, 10000}, {0, 10000}, {0, 0}})},
        {"zone last node", ZONE, true, false, pts({{10000, 0}, {10000, 10000}, {0, 10000}, {0, 0}, {5000, 0}}),
         pts({{10000, 0}, {10000, 10000}, {0, 10000}, {0, 0}})},
        {"zone keeps three", ZONE, false, false, pts({{0, 0}, {0, 0}, {10000, 0}}), pts({{0, 0}, {0, 0}, {10000, 0}})},
    };
    for (const auto &k : cases) {
        b.objects[0]->ThroughPad = k.throughPad;  // the pad is on C2: it counts on C1 only when plated through
        TObjekt o = NewObject();
        if (k.kind == TRACK) InitTrack(o, 8000, C1);
        else InitZone(o, 8000, C1);
        o.Points = k.in;
        CleanTrackNodes(o, b, k.straighten, false);
        EXPECT_EQ(o.Points, k.out) << k.what;
    }
}

namespace {

struct Hits : ::testing::Test {
    Project p;
    EditingState s;
    Hits()
    {
        AddBoard(p, s, QStringLiteral("B"), 1000000, 1000000);
        s.board.ActiveLayer = C1;
    }
    Board &b() { return *p.active(); }
    ObjectId track(double y, int layer = C1)
    {
        TObjekt t = NewObject();
        InitTrack(t, 8000, layer);
        t.Points = pts({{0, y}, {100000, y}});
        return b().add(t).Id;
    }
    ObjectId pad(double x, double y, bool via = false)
    {
        TObjekt o = NewObject();
        InitPad(o, {float(x), float(y)}, C1, 1, 9000, 3000);
        o.ThroughPad = via;
        return b().add(o).Id;
    }
    ObjectId hit(double x, double y) { return HitTester::scan(b(), s, {x, y}, 0.001).id; }
};

}  // namespace

TEST_F(Hits, PadsViasSelectionAndMaskOpenings)
{
    const ObjectId padId = pad(50000, -50000);
    const ObjectId trackId = track(-50000);  // later in the list, under the pad
    EXPECT_EQ(hit(50000, -50000), padId);
    EXPECT_EQ(hit(20000, -50000), trackId);
    const ObjectId viaId = pad(50000, -50000, true);
    const ObjectId pad2 = pad(50000, -50000);  // a later ordinary pad does not beat the via
    EXPECT_EQ(hit(50000, -50000), viaId);
    b().find(trackId)->Selected = 1;  // a selected object comes first
    EXPECT_EQ(hit(50000, -50000), trackId);
    b().find(trackId)->Selected = 0;
    EXPECT_EQ(hit(0, 0), ObjectId::None);
    (void)pad2;

    TObjekt z = NewObject();
    InitZone(z, 2000, C1);
    z.SolderMaskCutout = 1;
    z.Points = pts({{200000, -200000}, {400000, -200000}, {400000, -400000}, {200000, -400000}});
    const ObjectId zoneId = b().add(z).Id;
    EXPECT_EQ(hit(300000, -300000), ObjectId::None);  // inside, away from its outline
    EXPECT_EQ(hit(300000, -200500), zoneId);
    EXPECT_EQ(hit(300000, -204000), zoneId);  // 1 mm line + 3 pixels
    EXPECT_EQ(hit(300000, -205000), ObjectId::None);

    // Hidden layers and, in Connection mode, silkscreen do not count.
    const ObjectId silk = track(-600000, S1);
    EXPECT_EQ(hit(50000, -600000), silk);
    EXPECT_EQ(HitTester::scan(b(), s, {50000, -600000}, 0.001, {true}).id, ObjectId::None);
    s.board.LayerVisible[S1 - 1] = 0;
    EXPECT_EQ(hit(50000, -600000), ObjectId::None);

    // The single selected track's node handle is a hit too.
    b().find(trackId)->Selected = 1;
    EXPECT_EQ(HitTester::scan(b(), s, {100000, -50000}, 0.001).node, 1);
}

TEST_F(Hits, TheIndexAnswersAsTheListScan)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> xy(0, 1000000);
    for (int i = 0; i < 600; ++i) {
        if (i % 3 == 0) pad(xy(rng), -xy(rng), i % 9 == 0);
        else {
            TObjekt t = NewObject();
            InitTrack(t, 6000, i % 2 ? C1 : C2);
            const double x = xy(rng), y = -xy(rng);
            t.Points = pts({{x, y}, {x + 30000, y - 20000}});
            b().add(t);
        }
    }
    b().objects[5]->Selected = 1;
    HitTester tester;
    ObjectIndexCache index;
    SnapContext plain;
    plain.zoom = 0.001;
    plain.grid = 12700;
    SnapContext indexed = plain;
    indexed.index = &index.of(b());
    int found = 0, captured = 0;
    for (int i = 0; i < 500; ++i) {
        const DPoint q{xy(rng), -xy(rng)};
        const Hit a = tester.at(b(), s, q, 0.001);
        EXPECT_EQ(a.id, HitTester::scan(b(), s, q, 0.001).id);
        found += a ? 1 : 0;
        const SnapResult r1 = SnapToObjects(b(), s, plain, q, false), r2 = SnapToObjects(b(), s, indexed, q, false);
        EXPECT_EQ((std::tuple{r1.snapped, r1.p.x, r1.p.y}), (std::tuple{r2.snapped, r2.p.x, r2.p.y}));
        captured += r1.snapped ? 1 : 0;
    }
    EXPECT_GT(found, 50);  // the sample met objects, not only empty space
    EXPECT_GT(captured, 50);
    // After a change the index follows the board.
    const ObjectId late = pad(1, -1);
    EXPECT_EQ(tester.at(b(), s, {1, -1}, 0.001).id, late);
}

TEST_F(Draw, ClicksSelectGroupsAndComponentsAndDoubleClicksTakeSizes)
{
    const auto padAt = [this](double x, double y, std::vector<int32_t> groups, uint16_t component) {
        TObjekt o = NewObject();
        InitPad(o, {float(x), float(y)}, C1, 1, 12000, 4000);
        o.Groups = std::move(groups);
        o.ComponentNo = component;
        return board().add(o).Id;
    };
    const ObjectId a = padAt(100000, -100000, {7, 3}, 0), b = padAt(200000, -100000, {9, 3}, 0);  // outer group 3
    const ObjectId c1 = padAt(300000, -100000, {}, 5), c2 = padAt(400000, -100000, {}, 5);
    const ObjectId lone = padAt(500000, -100000, {7}, 0);  // inner number of another group only
    const auto selected = [this](ObjectId id) { return board().find(id)->Selected != 0; };
    click({100, 100});
    EXPECT_TRUE(selected(a) && selected(b));
    EXPECT_FALSE(selected(lone) || selected(c1));
    click({300, 100});  // another object: the first selection goes
    EXPECT_TRUE(selected(c1) && selected(c2));
    EXPECT_FALSE(selected(a));
    click({100, 100}, PointerButton::Left, {true, false, false});  // SHIFT adds
    EXPECT_TRUE(selected(a) && selected(c1));
    click({100, 100}, PointerButton::Left, {true, false, false});  // and takes away
    EXPECT_FALSE(selected(a) || selected(b));
    click({700, 700});  // empty space
    EXPECT_FALSE(selected(c1));
    click({400, 100}, PointerButton::Left, {false, false, true});  // ALT: one member
    EXPECT_TRUE(selected(c2));
    EXPECT_FALSE(selected(c1));
    EXPECT_TRUE(board().undo.empty());  // selecting is no undo step

    // A right press selects what it hits and asks for the context menu, over empty space too.
    click({100, 100}, PointerButton::Right);
    EXPECT_TRUE(selected(a) && selected(b) && !selected(c2));
    click({700, 700}, PointerButton::Right);
    EXPECT_EQ(host.contextMenus, (std::vector<ObjectId>{a, ObjectId::None}));
    EXPECT_FALSE(selected(a));

    c.pointer(at(T::DoubleClick, {500, 100}, PointerButton::Left));
    EXPECT_EQ(s.padDiameter, 24000);
    EXPECT_EQ(s.defaultPadDrill, 8000);
    s.doubleClickTakesSizes = false;
    board().find(lone)->SizeA = 20000;
    c.pointer(at(T::DoubleClick, {500, 100}, PointerButton::Left));
    EXPECT_EQ(s.padDiameter, 24000);
    EXPECT_TRUE(host.componentDialogs.empty());  // not a component member

    // A component member opens the component dialog, except with ALT.
    c.pointer(at(T::DoubleClick, {300, 100}, PointerButton::Left));
    EXPECT_EQ(host.componentDialogs, std::vector<ObjectId>{c1});
    PointerEvent alt = at(T::DoubleClick, {400, 100}, PointerButton::Left);
    alt.modifiers.alt = true;
    c.pointer(alt);
    EXPECT_EQ(host.componentDialogs.size(), 1u);
}

TEST_F(Draw, F9PutsAViaAndChangesSidesAndF9AgainTakesItBack)
{
    ASSERT_TRUE(c.setMode(EditMode::Track));
    s.bendMode = 4;
    click({0, 0});
    click({50, 0});
    press(Qt::Key_F9);
    EXPECT_EQ(s.board.ActiveLayer, C2);
    ASSERT_EQ(board().objects.size(), 3u);  // the finished track, the via, the new track
    const TObjekt &via = *board().objects[1];
    EXPECT_TRUE(IsThroughPad(via));
    EXPECT_EQ((std::pair{via.X, via.Y}), (std::pair{float(5 * mm), 0.f}));
    EXPECT_EQ(board().objects[2]->Layer, C2);
    EXPECT_EQ(board().objects[2]->Points, pts({{5 * mm, 0}}));

    press(Qt::Key_F9);  // taken back: drawing goes on with the first track on C1
    EXPECT_EQ(s.board.ActiveLayer, C1);
    ASSERT_EQ(board().objects.size(), 1u);
    click({50, -30});
    click({50, -30}, PointerButton::Right);
    EXPECT_EQ(points(), pts({{0, 0}, {5 * mm, 0}, {5 * mm, 3 * mm}}));
    EXPECT_EQ(board().undo.size(), 1u);

    // Over an existing pad the pad becomes the via (after the question); F9 again makes it a
    // plain pad again.
    TObjekt pad = NewObject();
    InitPad(pad, {float(9 * mm), 0}, C1, 1, 9000, 3000);
    board().add(pad);
    click({60, 0});
    click({90, 0});
    press(Qt::Key_F9);
    EXPECT_EQ(board().objects.size(), 4u);  // no new pad: the old one is the via
    EXPECT_TRUE(IsThroughPad(*board().objects[1]));
    press(Qt::Key_F9);
    EXPECT_FALSE(IsThroughPad(*board().objects[1]));
    EXPECT_EQ(s.board.ActiveLayer, C1);

    // A zone changes sides as a whole.
    c.key(escape());
    ASSERT_TRUE(c.setMode(EditMode::Zone));
    click({0, -50});
    press(Qt::Key_F9);
    EXPECT_EQ(board().objects.back()->Layer, C2);
    EXPECT_EQ(s.board.ActiveLayer, C2);
}

TEST_F(Draw, NodeDragsInsertAtMidpointsAndLeaveNoTraceWhenReleasedInPlace)
{
    TObjekt t = NewObject();
    InitTrack(t, 8000, C1);
    // A straight-through node that the clean-up would take: a drag that changes nothing keeps it.
    t.Points = pts({{0, 0}, {50000, 0}, {100000, 0}});
    const ObjectId id = board().add(t).Id;
    s.optimiseTracks = true;
    click({30, 0});  // selects the track
    ASSERT_EQ(board().find(id)->Selected, 1);
    const QByteArray before = WriteLayout(p, LayoutForm::Project);

    // The midpoint handle of the first segment is at (25000, 0): pixel (25, 0).
    c.pointer(at(T::Press, {25, 0}, PointerButton::Left));
    c.pointer(at(T::Move, {28, -5}, PointerButton::Left));  // under 10 pixels: held at the press point
    EXPECT_EQ(board().find(id)->Points.size(), 4u);
    c.pointer(at(T::Release, {28, -5}, PointerButton::Left));
    EXPECT_EQ(WriteLayout(p, LayoutForm::Project), before);
    EXPECT_TRUE(board().undo.empty());

    // Beyond 10 pixels the new node snaps to the grid: one undo step.
    c.pointer(at(T::Press, {25, 0}, PointerButton::Left));
    c.pointer(at(T::Move, {26, -31}, PointerButton::Left));
    c.pointer(at(T::Release, {26, -31}, PointerButton::Left));
    EXPECT_EQ(board().find(id)->Points, pts({{0, 0}, {30000, 30000}, {50000, 0}, {100000, 0}}));
    EXPECT_EQ(board().undo.size(), 1u);

    // An existing node moves by whole grid steps from where it was; ALT on a midpoint moves
    // the segment.
    c.pointer(at(T::Press, {100, 0}, PointerButton::Left));
    c.pointer(at(T::Move, {104, -16}, PointerButton::Left));
    c.pointer(at(T::Release, {104, -16}, PointerButton::Left));
    EXPECT_EQ(board().find(id)->Points.back(), (FPoint{100000, 20000}));
    const Modifiers alt{false, false, true};
    PointerEvent e = at(T::Press, {75, -10}, PointerButton::Left);
    e.modifiers = alt;
    c.pointer(e);
    e = at(T::Move, {75, -30}, PointerButton::Left);
    e.modifiers = alt;
    c.pointer(e);
    c.pointer(at(T::Release, {75, -30}, PointerButton::Left));
    EXPECT_EQ(board().find(id)->Points, pts({{0, 0}, {30000, 30000}, {50000, 20000}, {100000, 40000}}));
}

TEST(NodeAlign, CandidatesAndTurns)
{
    const DPoint a{0, 0}, b{100000, 50000};
    const struct { DPoint p; bool ctrl; DPoint want; } cases[] = {
        {{99000, 3000}, false, {100000, 0}},     // (B.x, A.y)
        {{2000, 48000}, false, {0, 50000}},      // (A.x, B.y)
        {{51000, 52000}, false, {50000, 50000}}, // 45° from A meets B's horizontal
        {{60000, 20000}, false, {60000, 20000}}, // nothing near: unchanged
    };
    for (const auto &k : cases) {
        const DPoint got = AlignNode(&a, &b, k.p, k.ctrl);
        EXPECT_EQ((std::pair{got.x, got.y}), (std::pair{k.want.x, k.want.y})) << k.p.x << "," << k.p.y;
    }
    // One neighbour: onto the nearest 45° line through it when within 0.8 mm of it.
    const DPoint turned = AlignNode(&a, nullptr, {50000, 46000}, false);
    EXPECT_EQ((std::pair{turned.x, turned.y}), (std::pair{48000.0, 48000.0}));
    const DPoint far = AlignNode(&a, nullptr, {50000, 30000}, false);
    EXPECT_EQ((std::pair{far.x, far.y}), (std::pair{50000.0, 30000.0}));

    const struct { DPoint p; bool ctrl; int32_t want; } ends[] = {
        {{10, 0}, false, 0}, {{0, 10}, false, 90000}, {{-10, -1}, false, 180000}, {{10, -3}, false, 345000},
        {{10, -3}, true, 343000}, {{10, 1.5}, false, 15000},
    };
    for (const auto &k : ends) EXPECT_EQ(CircleEndAngle({0, 0}, k.p, k.ctrl), k.want) << k.p.x << "," << k.p.y;
}

TEST_F(Draw, NodeMenuCommands)
{
    const auto track = [this](std::vector<FPoint> p, int layer = C1) {
        TObjekt t = NewObject();
        InitTrack(t, 8000, layer);
        t.Points = std::move(p);
        return board().add(t).Id;
    };
    NodeCommandContext ctx;
    ctx.toGrid = [](DPoint q) { return DPoint{std::round(q.x / mm) * mm, std::round(q.y / mm) * mm}; };
    ctx.straighten = false;
    const ObjectId a = track(pts({{0, 0}, {30000, 0}, {30000, 30000}}));
    TObjekt *o = board().find(a);
    EXPECT_FALSE(NodeCommandEnabled(*o, 0, NodeCommand::Split));
    EXPECT_TRUE(NodeCommandEnabled(*o, 1, NodeCommand::Split));
    EXPECT_FALSE(NodeCommandEnabled(*o, 1, NodeCommand::Join));
    EXPECT_TRUE(NodeCommandEnabled(*o, 2, NodeCommand::Join));

    ASSERT_TRUE(RunNodeCommand(board(), a, 1, NodeCommand::Insert, ctx));
    EXPECT_EQ(board().find(a)->Points, pts({{0, 0}, {20000, 0}, {30000, 0}, {30000, 30000}}));  // 15000 on the grid
    ASSERT_TRUE(RunNodeCommand(board(), a, 0, NodeCommand::Insert, ctx));
    EXPECT_EQ(board().find(a)->Points.front(), (FPoint{0, 0}));  // 254 left and up, back on the grid
    ASSERT_TRUE(RunNodeCommand(board(), a, 0, NodeCommand::Remove, ctx));
    ASSERT_TRUE(RunNodeCommand(board(), a, 1, NodeCommand::Remove, ctx));
    EXPECT_EQ(board().find(a)->Points, pts({{0, 0}, {30000, 0}, {30000, 30000}}));

    ASSERT_TRUE(RunNodeCommand(board(), a, 1, NodeCommand::Split, ctx));
    ASSERT_EQ(board().objects.size(), 2u);
    EXPECT_EQ(board().find(a)->Points, pts({{0, 0}, {30000, 0}}));
    const ObjectId tail = board().objects[1]->Id;
    EXPECT_EQ(board().find(tail)->Points, pts({{30000, 0}, {30000, 30000}}));

    // Joining at this track's first node puts the other one in front, continuing the path.
    ASSERT_TRUE(RunNodeCommand(board(), tail, 0, NodeCommand::Join, ctx));
    ASSERT_EQ(board().objects.size(), 1u);
    EXPECT_EQ(board().find(tail)->Points, pts({{0, 0}, {30000, 0}, {30000, 30000}}));
    // Another layer or farther than 0.2 mm: nothing to join.
    track(pts({{30000, 30000}, {60000, 60000}}), C2);
    track(pts({{32001, 30000}, {60000, 60000}}));
    EXPECT_FALSE(RunNodeCommand(board(), tail, 2, NodeCommand::Join, ctx));

    // Through the menu: the right press on a node of the selected track offers the commands.
    const QByteArray before = WriteLayout(p, LayoutForm::Project);
    click({0, 0});
    host.menuAnswer = int(NodeCommand::Join);
    click({0, 0}, PointerButton::Right);
    ASSERT_EQ(host.menu.size(), kNodeCommands);
    EXPECT_TRUE(host.menuEnabled[size_t(NodeCommand::Join)]);
    EXPECT_FALSE(host.menuEnabled[size_t(NodeCommand::Split)]);
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages[0], kNoTrackToJoin.str());
    board().find(tail)->Selected = 0;
    EXPECT_EQ(WriteLayout(p, LayoutForm::Project), before);
    host.menuAnswer = int(NodeCommand::Split);
    board().find(tail)->Selected = 1;
    click({30, 0}, PointerButton::Right);  // on node 1
    EXPECT_EQ(board().undo.size(), 1u);
    EXPECT_EQ(board().find(tail)->Points.size(), 2u);
    EXPECT_TRUE(host.contextMenus.empty());  // the node menu instead of the context menu
}

TEST_F(Draw, SolderMaskModeTogglesCopperAndTheResetRestoresPads)
{
    TObjekt pad = NewObject();
    InitPad(pad, {50000, -50000}, C1, 1, 9000, 3000);
    const ObjectId padId = board().add(pad).Id;
    TObjekt smd = NewObject();
    InitSmdPad(smd, {150000, -50000}, S1, 9000, 9000);  // not on copper
    const ObjectId smdId = board().add(smd).Id;
    TObjekt t = NewObject();
    InitTrack(t, 8000, C2);
    t.Points = pts({{0, -200000}, {100000, -200000}});
    const ObjectId trackId = board().add(t).Id;

    ASSERT_TRUE(c.setMode(EditMode::SolderMask));
    click({50, 50});
    click({50, 200});
    click({150, 50});  // silkscreen: nothing
    EXPECT_EQ(board().find(padId)->SolderMask, 0);
    EXPECT_EQ(board().find(trackId)->SolderMask, 1);
    EXPECT_EQ(board().undo.size(), 2u);

    board().find(smdId)->SolderMask = 1;
    EXPECT_TRUE(ResetSolderMask(board()));
    EXPECT_EQ(board().find(padId)->SolderMask, 1);
    EXPECT_EQ(board().find(smdId)->SolderMask, 0);
    EXPECT_EQ(board().find(trackId)->SolderMask, 0);
    EXPECT_FALSE(ResetSolderMask(board()));
}

TEST(Favourites, CaptionsMatchesAndInsertion)
{
    const struct { FavouriteKind kind; Favourite v; bool mil; const char *want; } captions[] = {
        {FavouriteKind::Track, {8000, 0}, false, "  0.80   mm"},
        {FavouriteKind::Track, {120000, 0}, false, "12.00   mm"},
        {FavouriteKind::Track, {8000, 0}, true, "  31.5   mil"},
        {FavouriteKind::Pad, {18000, 6000}, false, "  1.80  x    0.60 mm"},
        {FavouriteKind::Smd, {9000, 18000}, true, "  35.4  x    70.9 mil"},
    };
    for (const auto &k : captions) EXPECT_EQ(FavouriteCaption(k.kind, k.v, k.mil), QString::fromUtf8(k.want));

    EXPECT_TRUE(FavouriteMatches(FavouriteKind::Track, {8000, 0}, {8049, 0}, false));   // 0.80 mm both
    EXPECT_FALSE(FavouriteMatches(FavouriteKind::Track, {8000, 0}, {8051, 0}, false));  // 0.81 mm
    EXPECT_TRUE(FavouriteMatches(FavouriteKind::Track, {8000, 0}, {8024, 0}, true));
    EXPECT_FALSE(FavouriteMatches(FavouriteKind::Track, {8000, 0}, {8025, 0}, true));
    EXPECT_FALSE(FavouriteMatches(FavouriteKind::Pad, {18000, 6000}, {18000, 8000}, false));  // drill differs
    EXPECT_TRUE(FavouriteMatches(FavouriteKind::Track, {8000, 1}, {8000, 9}, false));         // width only

    std::vector<Favourite> list{{10000, 5000}, {8000, 4000}, {14000, 8000}};
    SortFavourites(list);
    EXPECT_TRUE(AddFavourite(list, FavouriteKind::Pad, {10000, 6000}, false));
    EXPECT_EQ(list, (std::vector<Favourite>{{8000, 4000}, {10000, 5000}, {10000, 6000}, {14000, 8000}}));
    EXPECT_FALSE(AddFavourite(list, FavouriteKind::Pad, {10000, 6000}, false));

    EditingState s;
    ApplyFavourite(s, FavouriteKind::Smd, {5000, 6000});
    EXPECT_EQ((std::tuple{s.smdX, s.smdY, s.defaultSmdX, s.defaultSmdY}), (std::tuple{5000, 6000, 5000, 6000}));
}

// While a selection moves, each selected ID or value text shows a line to its component's
// placement centre; the centre moves along only when the whole component does.
TEST_F(Draw, MovingComponentTextsShowLinesToThePlacementCentre)
{
    std::vector<ObjectId> pads;
    for (float x : {100000.f, 200000.f}) {
        TObjekt pad = NewObject();
        InitPad(pad, {x, -300000}, C1, 1, 9000, 3000);
        pad.ComponentNo = 1;
        pads.push_back(board().add(pad).Id);
    }
    const auto text = [&](uint8_t role, uint16_t component, float y) {
        TObjekt t = NewObject();
        InitText(t, {100000, y}, QStringLiteral("R1"), S1, 13000, 1, 1, false, false, 0);
        t.Form = role;
        t.ComponentNo = component;
        GenerateStrokes(t, false);
        return board().add(t).Id;
    };
    const ObjectId id = text(1, 1, -200000);
    const ObjectId lone = text(2, 2, -150000);  // a value text of a component without ID text
    TObjekt other = NewObject();
    InitPad(other, {600000, -300000}, C1, 1, 9000, 3000);
    other.ComponentNo = 2;
    board().add(other);

    const auto moveFrom = [&](QPointF px) {
        c.pointer(at(T::Press, px, PointerButton::Left));
        c.pointer(at(T::Move, px + QPointF(30, 0), PointerButton::Left));
    };
    board().find(id)->Selected = 1;
    board().find(lone)->Selected = 1;
    board().find(pads[0])->Selected = 1;
    moveFrom({100, 300});
    const auto &lines = host.overlayState.placementLines;
    ASSERT_EQ(lines.size(), 1u);  // the value text without ID text has no centre
    const FPoint t = GetCentre(*board().find(id));
    EXPECT_EQ(lines[0].text, QPointF(t.x, t.y));
    EXPECT_NEAR(lines[0].centre.x(), 150000, 1);
    EXPECT_NEAR(lines[0].centre.y(), -300000, 1);
    EXPECT_FALSE(lines[0].centreMoves);  // the second pad stays
    c.pointer(at(T::Release, {130, 300}, PointerButton::Left));
    EXPECT_TRUE(host.overlayState.placementLines.empty());

    board().find(pads[1])->Selected = 1;
    moveFrom({130, 300});
    ASSERT_EQ(host.overlayState.placementLines.size(), 1u);
    EXPECT_TRUE(host.overlayState.placementLines[0].centreMoves);
    c.pointer(at(T::Release, {160, 300}, PointerButton::Left));

    board().find(id)->Selected = 0;  // no text moves: no lines
    moveFrom({160, 300});
    EXPECT_TRUE(host.overlayState.placementLines.empty());
    EXPECT_FALSE(host.overlayState.moving.empty());
    c.pointer(at(T::Release, {190, 300}, PointerButton::Left));
}

TEST_F(Draw, RectanglesSelectWhatTheyMeetAndDragsMoveInsideTheBoard)
{
    TObjekt z = NewObject();
    InitZone(z, 2000, C1);
    z.Points = pts({{100000, -100000}, {600000, -100000}, {600000, -600000}, {100000, -600000}});
    const ObjectId zone = board().add(z).Id;
    TObjekt pad = NewObject();
    InitPad(pad, {300000, -300000}, C1, 1, 9000, 3000);
    const ObjectId padId = board().add(pad).Id;

    // A press inside the zone grabs the zone; the rule of the rectangle itself decides here.
    EXPECT_TRUE(SelectInRect(board(), s, {250000, -250000}, {350000, -350000}));  // inside the zone
    EXPECT_EQ(board().find(padId)->Selected, 1);
    EXPECT_EQ(board().find(zone)->Selected, 0);
    click({900, 900});  // empty: nothing selected
    EXPECT_EQ(board().find(padId)->Selected, 0);
    drag({50, 250}, {150, 350});  // from empty space across the zone's border
    EXPECT_EQ(board().find(zone)->Selected, 1);
    EXPECT_EQ(board().find(padId)->Selected, 0);
    EXPECT_TRUE(board().undo.empty());

    // Dragging the zone far to the right stops with its right edge on the board's edge.
    s.defaultClearance = 0;
    c.pointer(at(T::Press, {100, 300}, PointerButton::Left));
    c.pointer(at(T::Move, {900, 300}, PointerButton::Left));
    c.pointer(at(T::Move, {1500, 300}, PointerButton::Left));
    EXPECT_FALSE(host.overlayState.moving.empty());
    c.pointer(at(T::Release, {1500, 300}, PointerButton::Left));
    EXPECT_TRUE(host.overlayState.moving.empty());
    const DRect r = GetBounds(*board().find(zone), OutlineContext::forBoard(s.board));
    EXPECT_EQ(std::max(r.left, r.right), 1600000);
    EXPECT_EQ(board().undo.size(), 1u);
    // A drag that ends where it began changes nothing.
    c.pointer(at(T::Press, {1300, 300}, PointerButton::Left));
    c.pointer(at(T::Move, {1300.2, 300}, PointerButton::Left));
    c.pointer(at(T::Release, {1300.2, 300}, PointerButton::Left));
    EXPECT_EQ(board().undo.size(), 1u);
}

TEST_F(Draw, RubberBandStretchesTracksAttachedToMovedPads)
{
    TObjekt pad = NewObject();
    InitPad(pad, {300000, -300000}, C1, 1, 9000, 3000);
    pad.Selected = 1;
    const ObjectId padId = board().add(pad).Id;
    TObjekt t = NewObject();
    InitTrack(t, 2000, C1);
    t.Points = pts({{300000, -300000}, {500000, -300000}});
    const ObjectId track = board().add(t).Id;

    host.rubberBand = 2;
    c.pointer(at(T::Press, {300, 300}, PointerButton::Left));
    c.pointer(at(T::Move, {400, 250}, PointerButton::Left));
    EXPECT_EQ(host.overlayState.stretched, (std::vector<std::pair<ObjectId, size_t>>{{track, 0}}));
    c.pointer(at(T::Release, {400, 250}, PointerButton::Left));
    EXPECT_TRUE(host.overlayState.stretched.empty());
    const TObjekt &moved = *board().find(track);
    EXPECT_EQ((std::pair{moved.Points[0].x, moved.Points[0].y}), (std::pair{400000.f, -250000.f}));
    EXPECT_EQ((std::pair{moved.Points[1].x, moved.Points[1].y}), (std::pair{500000.f, -300000.f}));
    EXPECT_EQ(board().undo.size(), 1u);

    // Arrow keys take the end along too; with the rubber band off it stays.
    c.key(key(Qt::Key_Right));
    EXPECT_EQ(board().find(track)->Points[0].x, 400000.f + float(host.gridUnits));
    host.rubberBand = 0;
    c.key(key(Qt::Key_Right));
    EXPECT_EQ(board().find(track)->Points[0].x, 400000.f + float(host.gridUnits));
    EXPECT_EQ(board().find(padId)->X, 400000.f + 2 * float(host.gridUnits));
}

TEST_F(Draw, ConnectionModeTogglesAirWiresBetweenPads)
{
    const auto padAt = [this](float x, float y, int layer = C1) {
        TObjekt o = NewObject();
        InitPad(o, {x, y}, layer, 1, 9000, 3000);
        return board().add(o).Id;
    };
    const ObjectId a = padAt(100000, -100000), b = padAt(300000, -100000), silk = padAt(500000, -100000, S1);
    const auto wires = [this](ObjectId id) { return board().find(id)->Connections.size(); };
    ASSERT_TRUE(c.setMode(EditMode::Connection));
    const auto clickAt = [this](QPointF px) {
        c.pointer(at(T::Move, px));
        click(px);
    };
    // A, B, A, B: added, then taken away again; two undo steps.
    clickAt({100, 100});
    clickAt({300, 100});
    EXPECT_EQ(board().find(a)->Connections, std::vector<TObjekt *>{board().find(b)});
    EXPECT_EQ(board().find(b)->Connections, std::vector<TObjekt *>{board().find(a)});
    clickAt({100, 100});
    clickAt({300, 100});
    EXPECT_EQ(wires(a) + wires(b), 0u);
    EXPECT_EQ(board().undo.size(), 2u);

    // A pad off copper is no candidate; the same pad twice does nothing.
    clickAt({100, 100});
    clickAt({500, 100});
    clickAt({100, 100});
    EXPECT_EQ(wires(a), 0u);
    // A right click drops the first pad, a second one leaves the mode.
    click({700, 700}, PointerButton::Right);
    EXPECT_EQ(c.mode(), EditMode::Connection);
    clickAt({300, 100});  // now the first pad again, not a second one
    EXPECT_EQ(wires(b), 0u);
    clickAt({100, 100});
    ASSERT_EQ(wires(a), 1u);

    // Over the air wire the cut cursor shows and a click takes it away.
    c.pointer(at(T::Move, {200, 102}));
    EXPECT_EQ(host.cursor, ToolCursor::Cut);
    ASSERT_TRUE(host.overlayState.wire.has_value());
    click({200, 102});
    EXPECT_EQ(wires(a) + wires(b), 0u);
    EXPECT_EQ(board().undo.size(), 4u);
    click({700, 700}, PointerButton::Right);
    EXPECT_EQ(c.mode(), EditMode::Standard);
    (void)silk;
}

TEST_F(Draw, TestModeMarksNetsAndShiftAddsOne)
{
    const auto padAt = [this](float x, float y) {
        TObjekt o = NewObject();
        InitPad(o, {x, y}, C1, 1, 9000, 3000);
        return board().add(o).Id;
    };
    const ObjectId a = padAt(100000, -100000), b = padAt(300000, -100000), lone = padAt(500000, -300000);
    const ObjectId far = padAt(700000, -300000);
    TObjekt t = NewObject();
    InitTrack(t, 2000, C1);
    t.Points = pts({{100000, -100000}, {300000, -100000}});
    const ObjectId track = board().add(t).Id;
    ToggleConnection(board(), *board().find(lone), *board().find(far));
    const auto marked = [this](std::initializer_list<ObjectId> ids) {
        std::vector<int> out;
        for (ObjectId id : ids) out.push_back(board().find(id)->Selected);
        return out;
    };
    ASSERT_TRUE(c.setMode(EditMode::Test));
    click({100, 100});
    EXPECT_EQ(marked({a, track, b, lone}), (std::vector<int>{1, 1, 1, 0}));
    click({500, 300}, PointerButton::Left, {true, false, false});  // SHIFT keeps the first net
    EXPECT_EQ(marked({a, lone, far}), (std::vector<int>{1, 1, 0}));  // air wires are not copper
    s.testFollowsConnections = true;
    click({500, 300});
    EXPECT_EQ(marked({a, lone, far}), (std::vector<int>{0, 1, 1}));
    click({900, 900});  // empty space: the marks go
    EXPECT_EQ(SelectedCount(board()), 0);
    EXPECT_TRUE(board().undo.empty());
    click({100, 100});
    click({900, 900}, PointerButton::Right);
    EXPECT_EQ(c.mode(), EditMode::Standard);
    EXPECT_EQ(marked({a, b}), (std::vector<int>{1, 1}));  // Standard keeps the net selected
}

TEST(AirWire, HitToleranceFollowsTheZoom)
{
    Board board;
    const auto padAt = [&board](float x, float y) -> TObjekt & {
        TObjekt o = NewObject();
        InitPad(o, {x, y}, C1, 1, 9000, 3000);
        return board.add(o);
    };
    TObjekt &a = padAt(0, 0), &b = padAt(100000, -100000);
    ToggleConnection(board, a, b);
    struct Case {
        double zoom;
        QPointF pixel;
        bool hit;
    };
    // The pads lie at (0, 0) and (100, 100) × zoom/0.001 pixels.
    const Case cases[] = {
        {0.001, {50, 53}, true},  {0.001, {50, 54}, false},   // 3 pixels
        {0.5, {25000, 25010}, true}, {0.5, {25000, 25011}, false},  // 10 pixels, not 30
        {0.001, {-4, -4}, false},                                // outside the grown box
    };
    for (const Case &k : cases) {
        const auto toPixel = [&k](DPoint p) { return QPointF(p.x * k.zoom, -p.y * k.zoom); };
        EXPECT_EQ(HitConnection(board, k.pixel, k.zoom, toPixel).has_value(), k.hit) << k.zoom << " " << k.pixel.y();
    }
    EXPECT_EQ(HitConnection(board, {50, 50}, 0.001, [](DPoint p) { return QPointF(p.x / 1000, -p.y / 1000); }),
              (AirWire{a.Id, b.Id}));
}

TEST_F(Draw, ArrowKeysMoveByGridStepsAndDeleteKeepsLabelsOfLivingComponents)
{
    host.gridUnits = 12700;
    TObjekt pad = NewObject();
    InitPad(pad, {0, 0}, C1, 1, 9000, 3000);
    pad.Selected = 1;
    const ObjectId id = board().add(pad).Id;
    const struct { Modifiers m; double dx; } steps[] = {
        {{}, 12700}, {{false, true, false}, 1270}, {{true, false, false}, 6350}, {{true, true, false}, 635}};
    double x = 0;
    for (const auto &k : steps) {
        c.key(key(Qt::Key_Right, KeyEvent::Type::Press, k.m));
        x += k.dx;
        EXPECT_FLOAT_EQ(board().find(id)->X, float(x));
    }
    c.key(key(Qt::Key_Up));
    EXPECT_FLOAT_EQ(board().find(id)->Y, 12700);
    EXPECT_EQ(board().undo.size(), 5u);

    // Component 7: a pad and its two labels; component 9: a pad and its ID text. Group 5
    // leaves a gap when its only member goes.
    const auto add = [this](uint16_t comp, int form, bool selected, std::vector<int32_t> groups = {}) {
        TObjekt o = NewObject();
        if (form < 0) InitPad(o, {100000, -100000}, C1, 1, 9000, 3000);
        else InitText(o, {100000, -100000}, QStringLiteral("R1"), S1, 15000, 0, 0, false, false, 0);
        if (form > 0) o.Form = uint8_t(form);
        o.OptA = 1;
        o.ComponentNo = comp;
        o.Selected = selected;
        o.Groups = std::move(groups);
        return board().add(o).Id;
    };
    board().find(id)->Selected = 0;
    const ObjectId p7 = add(7, -1, true), id7 = add(7, 1, true), v7 = add(7, 2, false);
    const ObjectId p9 = add(9, -1, false), id9 = add(9, 1, true);
    const ObjectId g5 = add(0, -1, true, {5});
    const ObjectId g8 = add(0, -1, false, {8});
    c.key(key(Qt::Key_Delete));
    EXPECT_FALSE(board().find(p7));
    EXPECT_FALSE(board().find(id7));  // nothing of component 7 is left but its labels
    EXPECT_FALSE(board().find(v7));
    EXPECT_FALSE(board().find(g5));
    ASSERT_TRUE(board().find(id9));  // its pad lives on
    EXPECT_EQ(board().find(p9)->ComponentNo, 1);  // numbers close their gaps
    EXPECT_EQ(board().find(g8)->Groups, std::vector<int32_t>{1});
    EXPECT_EQ(board().undo.size(), 6u);
}

TEST_F(Draw, TrackModeLightsAPadWithAirWiresAndItsPartners)
{
    TObjekt a = NewObject(), b = NewObject(), lone = NewObject();
    InitPad(a, {100000, -100000}, C1, 1, 9000, 3000);
    InitPad(b, {300000, -100000}, C1, 1, 9000, 3000);
    InitPad(lone, {500000, -100000}, C1, 1, 9000, 3000);
    TObjekt &pa = board().add(a), &pb = board().add(b);
    board().add(lone);
    pa.Connections.push_back(&pb);
    pb.Connections.push_back(&pa);
    ASSERT_TRUE(c.setMode(EditMode::Track));
    c.pointer(at(T::Move, {100, 100}));
    EXPECT_EQ(host.overlayState.hoverHighlight, (std::vector<ObjectId>{pa.Id, pb.Id}));
    c.pointer(at(T::Move, {500, 100}));  // no air wires: nothing lit
    EXPECT_TRUE(host.overlayState.hoverHighlight.empty());
}

TEST_F(Draw, TheInformationBoxCountsFromTheLastNodeAndTheMeasuringStart)
{
    ASSERT_TRUE(c.setMode(EditMode::Track));
    s.bendMode = 4;
    click({10, -10});
    c.pointer(at(T::Move, {40, -50}));
    ASSERT_TRUE(host.info && host.info->second);
    EXPECT_EQ((std::pair{host.info->second->x, host.info->second->y}), (std::pair{1 * mm, 1 * mm}));
    EXPECT_EQ((std::pair{host.info->first.x, host.info->first.y}), (std::pair{4 * mm, 5 * mm}));
    click({10, -10}, PointerButton::Right);
    EXPECT_FALSE(host.info);

    ASSERT_TRUE(c.setMode(EditMode::Measure));
    c.pointer(at(T::Press, {-30, -20}, PointerButton::Left));  // outside: the start is held on the board
    c.pointer(at(T::Move, {30, -20}, PointerButton::Left));
    ASSERT_TRUE(host.info && host.info->second);
    EXPECT_EQ(host.info->second->x, 0);
    EXPECT_EQ(host.info->first.x, 3 * mm);
    c.pointer(at(T::Release, {30, -20}, PointerButton::Left));
    EXPECT_TRUE(host.info);  // stays until the next movement
    c.pointer(at(T::Move, {31, -20}));
    EXPECT_FALSE(host.info);
}

TEST_F(Draw, SpecialShapeIsPlacedByItsOrigin)
{
    ShapeMemory() = DefaultShapeValues();
    std::vector<double> shown;
    host.shapeDialog = [&shown](ShapeValues &v) {
        shown.push_back(v.radius);
        v.radius = 5;
        return true;
    };
    ASSERT_TRUE(c.setMode(EditMode::SpecialShape));
    EXPECT_EQ(c.mode(), EditMode::PastePlacement);
    ASSERT_EQ(c.clipboard().objects.size(), 1u);
    c.pointer(at(T::Move, {700, 400}));
    click({700, 400});
    EXPECT_EQ(c.mode(), EditMode::Standard);
    ASSERT_EQ(board().objects.size(), 1u);
    const TObjekt &hexagon = *board().objects[0];
    EXPECT_EQ(hexagon.Layer, C1);
    EXPECT_EQ(hexagon.Points.front(), (FPoint{700000 + 50000, -400000}));  // (0, 0) on the pointer
    EXPECT_EQ(board().undo.size(), 1u);

    // The dialog opens with the values of the last use; Cancel returns to Standard and leaves
    // the clipboard as it was.
    host.shapeDialog = [&shown](ShapeValues &v) {
        shown.push_back(v.radius);
        return false;
    };
    ASSERT_TRUE(c.setMode(EditMode::SpecialShape));
    EXPECT_EQ(c.mode(), EditMode::Standard);
    EXPECT_EQ(shown, (std::vector<double>{12, 5}));
    EXPECT_EQ(c.clipboard().objects.size(), 1u);
    EXPECT_EQ(board().objects.size(), 1u);

    // A copy of the selection is placed by its own reference again.
    board().objects[0]->Selected = 1;
    ASSERT_TRUE(CopySelection(board(), c.clipboard()));
    EXPECT_FALSE(c.clipboard().reference);
}

TEST_F(Draw, CopyAndPastePlacement)
{
    const auto padAt = [this](double x, double y, uint16_t comp, std::vector<int32_t> groups, bool selected) {
        TObjekt o = NewObject();
        InitPad(o, {float(x), float(y)}, C1, 1, 9000, 3000);
        o.ComponentNo = comp;
        o.Groups = std::move(groups);
        o.Selected = selected;
        return &board().add(o);
    };
    // Two connected pads of component 4 (one of its three members is not copied), one
    // grouped pad; an unselected group 9 gives the board its highest group number.
    TObjekt *a = padAt(100000, -100000, 4, {}, true), *b = padAt(200000, -150000, 4, {}, true);
    padAt(300000, -100000, 4, {}, false);
    padAt(100000, -300000, 0, {6}, true);
    padAt(500000, -500000, 0, {9}, false);
    a->Connections.push_back(b);
    b->Connections.push_back(a);
    ASSERT_TRUE(CopySelection(board(), c.clipboard()));
    ASSERT_EQ(c.clipboard().objects.size(), 3u);
    for (const auto &o : c.clipboard().objects) EXPECT_EQ(o->ComponentNo, 0);  // half a component: plain
    EXPECT_EQ(c.clipboard().objects[2]->Groups, std::vector<int32_t>{1});       // renumbered from 1
    // The reference point: the pads at x = 10 mm; of those the higher one.
    const DPoint ref = PasteReference(c.clipboard().objects);
    EXPECT_EQ((std::pair{ref.x, ref.y}), (std::pair{100000.0, -100000.0}));

    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(c.setMode(EditMode::PastePlacement));
        c.pointer(at(T::Move, {700, 400}));
        EXPECT_EQ(host.overlayState.preview.size(), 3u);
        click({700, 400});
        EXPECT_EQ(c.mode(), EditMode::Standard);
        EXPECT_TRUE(host.overlayState.preview.empty());
    }
    ASSERT_EQ(board().objects.size(), 11u);
    EXPECT_EQ(board().undo.size(), 2u);
    // Each paste is its own: its pads are connected to each other only, its groups follow 9.
    for (size_t first : {5u, 8u}) {
        TObjekt &pa = *board().objects[first], &pb = *board().objects[first + 1];
        EXPECT_EQ(pa.Connections, std::vector<TObjekt *>{&pb});
        EXPECT_EQ(pb.Connections, std::vector<TObjekt *>{&pa});
        EXPECT_EQ(pa.X, 700000);  // the reference point lands on the pointer
        EXPECT_EQ(board().objects[first + 2]->Groups.front(), first == 5 ? 10 : 12);
        EXPECT_EQ(pa.Groups.size(), 1u);  // the pasted units are grouped together
    }
    EXPECT_EQ(SelectedCount(board()), 3);  // the last paste is selected

    // Over the drawing area the copy shows at once, the pointer moved 12 pixels down.
    host.pointerAt = QPointF(300, 200);
    ASSERT_TRUE(c.setMode(EditMode::PastePlacement));
    EXPECT_EQ(host.pointerAt, QPointF(300, 212));
    ASSERT_EQ(host.overlayState.preview.size(), 3u);
    EXPECT_EQ(host.overlayState.preview[0].X, 300000);  // the reference pad under the pointer
    host.pointerAt.reset();

    // A right press leaves without placing; so does an empty clipboard.
    ASSERT_TRUE(c.setMode(EditMode::PastePlacement));
    click({100, 100}, PointerButton::Right);
    EXPECT_EQ(board().objects.size(), 11u);
    EXPECT_EQ(c.mode(), EditMode::Standard);

    // Component numbers never wrap past 65535.
    Clipboard big;
    TObjekt member = NewObject();
    InitPad(member, {0, 0}, C1, 1, 9000, 3000);
    member.ComponentNo = 65000;
    big.objects.push_back(std::make_unique<TObjekt>(member));
    board().objects[0]->ComponentNo = 600;
    const size_t before = board().objects.size();
    EXPECT_FALSE(PlaceClipboard(board(), big, 0, 0));
    EXPECT_EQ(board().objects.size(), before);
}
