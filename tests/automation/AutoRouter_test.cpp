#include "automation/AutoRouter.h"
#include "automation/Connections.h"
#include "base/NumberFormat.h"
#include "model/BoardList.h"
#include "model/LayoutFile.h"
#include "model/Outline.h"
#include "model/Undo.h"
#include "output/GerberJob.h"

#include "../output/GerbvRunner.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tracora;

namespace {

constexpr float mm = 10000;

// Board 160 × 100 mm (y from 0 down to −100 mm), routing on C1 with track 0.4 mm and
// distance 0.2 mm on a grid of its own (pitch 0.8 mm, origin 0), so cells are easy to place.
struct RouteBoard {
    Project p;
    EditingState s;
    RouteRequest req;

    RouteBoard()
    {
        AddBoard(p, s, QStringLiteral("B"), 1600000, 1000000);
        s.board.ActiveLayer = C1;
        req.settings.orientOnGrid = false;
    }
    Board &board() { return *p.active(); }

    TObjekt &pad(float x, float y, int layer = C1, float outer = 8000, float drill = 4000)
    {
        TObjekt o = NewObject();
        InitPad(o, {x * mm, -y * mm}, layer, 1, outer, drill);
        return board().add(o);
    }
    // Board units, so that the sides fall exactly where they are meant to.
    TObjekt &smdUnits(float x, float y, float w, float h, int layer = C1)
    {
        TObjekt o = NewObject();
        InitSmdPad(o, {x, y}, layer, w, h);
        return board().add(o);
    }
    TObjekt &zone(float x0, float y0, float x1, float y1, int layer = C1)
    {
        TObjekt o = NewObject();
        InitZone(o, 500, layer);
        o.Points = {{x0 * mm, -y0 * mm}, {x1 * mm, -y0 * mm}, {x1 * mm, -y1 * mm}, {x0 * mm, -y1 * mm}};
        return board().add(o);
    }
    TObjekt &track(std::vector<FPoint> ptsMm, int32_t width, int layer = C1)
    {
        TObjekt o = NewObject();
        InitTrack(o, width, layer);
        for (FPoint &q : ptsMm) o.Points.push_back({q.x * mm, -q.y * mm});
        return board().add(o);
    }
    // S and T joined by a Connection; the request names them.
    std::pair<TObjekt *, TObjekt *> pair(float sx, float sy, float tx, float ty)
    {
        TObjekt &a = pad(sx, sy), &b = pad(tx, ty);
        ToggleConnection(board(), a, b);
        req.start = a.Id;
        req.target = b.Id;
        return {&a, &b};
    }
    RouteOutcome route(RouteObserver *obs = nullptr) { return RouteConnection(p, s, req, obs); }
    TObjekt *routed()
    {
        for (auto &o : board().objects)
            if (o->Kind == TRACK && o->Autorouted) return o.get();
        return nullptr;
    }
};
struct RouteFixture : ::testing::Test, RouteBoard {};

// The track grown by the distance on both sides against a foreign object's real outline (a round
// pad as its circle, not the router's octagon).
bool keepsDistance(const TObjekt &track, const TObjekt &foreign, int32_t distance, int layer)
{
    OutlineContext ctx;
    ctx.layer = layer;
    TObjekt wide = track;
    wide.ParamA += 2 * distance;
    return !PolygonsTouch(OutlinePolygon(wide, 1, ctx), OutlinePolygon(foreign, 1, ctx));
}

bool endsAtPads(const TObjekt &track, const TObjekt &a, const TObjekt &b)
{
    return track.Points.size() >= 2 && track.Points.front() == GetCentre(b) && track.Points.back() == GetCentre(a);
}

}  // namespace

TEST(AutoRouterPitch, PitchOriginAndLabel)
{
    struct Case {
        int32_t width, distance;
        bool orient;
        double mainGrid, pitch;
        const char *mmText, *milText;
    };
    const Case cases[] = {
        {4000, 2000, false, 12700, 8000, "0.8 mm", "31.5 mil"},
        {4000, 2000, true, 12700, 6350, "0.635 mm", "25 mil"},
        {4000, 2000, true, 1000, 4000, "0.4 mm", "15.75 mil"},
        {500, 500, true, 25400, 793.75, "0.07938 mm", "3.125 mil"},
        {4000, 2000, true, 8000, 8000, "0.8 mm", "31.5 mil"},
    };
    setNumberFormat({u'.', u','});
    for (const Case &c : cases) {
        const AutoRouteSettings set{c.width, c.distance, c.orient};
        EXPECT_DOUBLE_EQ(RoutingPitch(set, c.mainGrid), c.pitch) << c.mmText;
        EXPECT_EQ(RoutingPitchText(c.pitch, false), QString::fromLatin1(c.mmText));
        EXPECT_EQ(RoutingPitchText(c.pitch, true), QString::fromLatin1(c.milText));
    }
    // The user zero point reduced modulo G; no grid orientation: (0, 0).
    const DPoint o = RoutingOrigin({4000, 2000, true}, 6350, 12345, -1000000);
    EXPECT_DOUBLE_EQ(o.x, 12345 - 12700);
    EXPECT_DOUBLE_EQ(o.y, -1000000 + 157 * 6350);
    EXPECT_EQ(RoutingOrigin({4000, 2000, false}, 8000, 12345, -1000000), (DPoint{0, 0}));
}

TEST_F(RouteFixture, GoesAroundAForeignPadKeepingTheDistanceAndIsOneUndoStep)
{
    auto [a, b] = pair(20, 50, 60, 50);
    TObjekt &other = pad(70, 20);
    ToggleConnection(board(), *a, other);  // S keeps this one
    TObjekt &foreign = pad(40, 50, C1, 30000, 6000);
    s.board.ActiveLayer = C1;
    const size_t undoBefore = board().undo.size();

    const RouteOutcome r = route();
    ASSERT_EQ(r.status, RouteStatus::Successful);
    TObjekt *t = routed();
    ASSERT_TRUE(t);
    EXPECT_TRUE(endsAtPads(*t, *a, *b));
    EXPECT_GT(t->Points.size(), 2u);  // it had to bend
    EXPECT_EQ(t->ParamA, 4000);
    EXPECT_EQ(t->Layer, C1);
    EXPECT_EQ(t->RouteStart, a);
    EXPECT_EQ(t->RouteEnd, b);
    EXPECT_TRUE(keepsDistance(*t, foreign, 2000, C1));
    EXPECT_FALSE(HasConnection(*a, *b));
    EXPECT_FALSE(HasConnection(*b, *a));
    EXPECT_TRUE(HasConnection(*a, other));
    EXPECT_EQ(board().undo.size(), undoBefore + 1);

    // Undo brings the Connection back and takes the track away.
    ASSERT_TRUE(Undo(p, s));
    EXPECT_FALSE(routed());
    const TObjekt *a2 = board().find(req.start), *b2 = board().find(req.target);
    ASSERT_TRUE(a2 && b2);
    EXPECT_TRUE(HasConnection(*a2, *b2));
}

TEST_F(RouteFixture, KeepsClearOfHolesOnOtherLayersButNotOfItsOwnNet)
{
    // A pad only on C2 sits on the straight line: its hole blocks C1 too.
    auto [a, b] = pair(20, 50, 60, 50);
    TObjekt &hole = pad(40, 50, C2, 16000, 8000);
    ASSERT_EQ(route().status, RouteStatus::Successful);
    TObjekt *t = routed();
    ASSERT_TRUE(t);
    EXPECT_GT(t->Points.size(), 2u);
    TObjekt drill = NewObject();
    InitPad(drill, {hole.X, hole.Y}, C1, 1, hole.SizeB, 0);  // the hole as copper of its size
    EXPECT_TRUE(keepsDistance(*t, drill, 2000, C1));
    (void)a;
    (void)b;
}

TEST_F(RouteFixture, CopperOfTheOwnNetIsNoObstacle)
{
    // A wide track of S's net and a zone of T's net lie across the straight line; the route
    // runs over them in one straight segment (both pads lie on grid points).
    auto [a, b] = pair(20, 48, 60, 48);
    track({{20, 48}, {30, 48}, {30, 38}, {30, 58}}, 20000);
    zone(45, 38, 60, 58);
    ASSERT_EQ(route().status, RouteStatus::Successful);
    const TObjekt *t = routed();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Points.size(), 2u);
    EXPECT_TRUE(endsAtPads(*t, *a, *b));
}

TEST_F(RouteFixture, FindsTheChannelBetweenTwoZones)
{
    // Two foreign zones from the board's top and bottom edges leave a channel of 2 mm at y = 50;
    // S and T sit above it, so the straight line crosses the upper zone.
    auto [a, b] = pair(10, 30, 90, 30);
    TObjekt &upper = zone(20, -1, 80, 49);
    TObjekt &lower = zone(20, 51, 80, 101);
    const RouteOutcome r = route();
    ASSERT_EQ(r.status, RouteStatus::Successful);
    const TObjekt *t = routed();
    ASSERT_TRUE(t);
    EXPECT_TRUE(endsAtPads(*t, *a, *b));
    EXPECT_TRUE(keepsDistance(*t, upper, 2000, C1));
    EXPECT_TRUE(keepsDistance(*t, lower, 2000, C1));
}

TEST_F(RouteFixture, CopperAlignedWithTheCellSquaresIsAvoided)
{
    // A large SMD pad whose sides lie exactly on the sides of the cells' test squares: the
    // squares meet its edges only end to end or collinearly, and the route still goes around.
    // Track 0.5 mm and distance 0.25 mm give squares of 1 mm around whole millimetres, with
    // sides at k + 0.5 mm, which the outline's fixed-point numbers hold exactly.
    req.settings = {5000, 2500, false};
    auto [a, b] = pair(10, 40, 90, 40);
    TObjekt &block = smdUnits(500000, -405000, 410000, 160000);  // x 29.5…70.5, y 32.5…48.5 mm
    const RouteOutcome r = route();
    ASSERT_EQ(r.status, RouteStatus::Successful);
    const TObjekt *t = routed();
    ASSERT_TRUE(t);
    EXPECT_TRUE(keepsDistance(*t, block, 2500, C1));
    EXPECT_TRUE(endsAtPads(*t, *a, *b));
}

namespace {

struct CancelAfter : RouteObserver {
    int steps = 0, limit;
    std::vector<int> percents;
    explicit CancelAfter(int n) : limit(n) {}
    bool step(int percent, const DRect &) override
    {
        percents.push_back(percent);
        return ++steps <= limit;
    }
};

}  // namespace

TEST_F(RouteFixture, FailuresLeaveTheBoardAndTheUndoListAlone)
{
    struct Case {
        const char *name;
        RouteStatus status;
        std::function<void(RouteBoard &)> build;
        int cancelAfter;
    };
    const Case cases[] = {
        // 1000 cells of 0.15 mm between start and target: the window of 800 cells cannot hold both.
        {"grid too fine", RouteStatus::GridTooFine,
         [](RouteBoard &f) {
             f.req.settings = {500, 500, false};
             f.pair(5, 50, 155, 50);
         },
         1000},
        {"cancelled", RouteStatus::Cancelled,
         [](RouteBoard &f) {
             f.pair(20, 50, 60, 50);
             f.pad(40, 50, C1, 30000, 6000);
         },
         1},
        // The target inside a closed ring of foreign copper.
        {"not found", RouteStatus::NotFound,
         [](RouteBoard &f) {
             f.pair(20, 50, 60, 50);
             TObjekt ring = NewObject();
             InitCircle(ring, {60 * mm, -50 * mm}, C1, 40000, 30000);
             f.board().add(ring);
         },
         1000},
    };
    for (const Case &c : cases) {
        RouteBoard f;
        c.build(f);
        StoreBoardState(f.p, f.s);
        const QByteArray before = WriteLayout(f.p, LayoutForm::Project);
        CancelAfter obs(c.cancelAfter);
        const RouteOutcome r = f.route(&obs);
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_FALSE(r.track) << c.name;
        EXPECT_TRUE(f.board().undo.empty()) << c.name;
        StoreBoardState(f.p, f.s);
        EXPECT_EQ(WriteLayout(f.p, LayoutForm::Project), before) << c.name;
    }
}

TEST_F(RouteFixture, ProgressGrowsTheSearchRectangleToTheWindow)
{
    pair(20, 50, 60, 50);
    pad(40, 50, C1, 30000, 6000);
    CancelAfter obs(1000);
    ASSERT_EQ(route(&obs).status, RouteStatus::Successful);
    ASSERT_GE(obs.percents.size(), 2u);
    EXPECT_TRUE(std::is_sorted(obs.percents.begin(), obs.percents.end()));
    EXPECT_LT(obs.percents.front(), obs.percents.back());
    EXPECT_LE(obs.percents.back(), 100);
}

TEST_F(RouteFixture, ResolveGivesTheConnectionBackOrKeepsAnOrphanAsATrack)
{
    auto [a, b] = pair(20, 50, 60, 50);
    TObjekt &other = pad(70, 20);
    ToggleConnection(board(), *b, other);
    ASSERT_EQ(route().status, RouteStatus::Successful);
    const size_t undoBefore = board().undo.size();
    ASSERT_TRUE(ResolveAutoroute(p, s, routed()->Id));
    EXPECT_FALSE(routed());
    EXPECT_TRUE(HasConnection(*a, *b) && HasConnection(*b, *a));
    EXPECT_TRUE(HasConnection(*b, other));
    EXPECT_EQ(board().undo.size(), undoBefore + 1);

    // With a pad gone the track stays as an ordinary track.
    ASSERT_EQ(route().status, RouteStatus::Successful);
    TObjekt *t = routed();
    DeleteObject(board(), board().find(req.target));
    const ObjectId id = t->Id;
    ASSERT_TRUE(ResolveAutoroute(p, s, id));
    const TObjekt *kept = board().find(id);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->Autorouted, 0);
    EXPECT_FALSE(ResolveAutoroute(p, s, id));  // no longer a routed track
}

TEST_F(RouteFixture, SavedAndReloadedKeepsRouteReferencesAndGerbvReadsIt)
{
    auto [a, b] = pair(20, 50, 60, 50);
    pad(40, 50, C1, 30000, 6000);
    ASSERT_EQ(route().status, RouteStatus::Successful);
    const FPoint ca = GetCentre(*a), cb = GetCentre(*b);
    StoreBoardState(p, s);
    Project back;
    ASSERT_TRUE(ReadLayout(WriteLayout(p, LayoutForm::Project), QStringLiteral("r"), back).ok);
    const TObjekt *t = nullptr;
    for (const auto &o : back.active()->objects)
        if (o->Kind == TRACK && o->Autorouted) t = o.get();
    ASSERT_TRUE(t);
    ASSERT_TRUE(t->RouteStart && t->RouteEnd);
    EXPECT_EQ(GetCentre(*t->RouteStart), ca);
    EXPECT_EQ(GetCentre(*t->RouteEnd), cb);
    EXPECT_FALSE(HasConnection(*t->RouteStart, *t->RouteEnd));

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("r.cmp"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(GerberJobText(JobK1, *back.active(), GerberOptions{}, ExportFrame::forBoard(back.active()->record, false)));
    f.close();
    const test::GerbvResult g = test::runGerbv({"-x", "png", "-D", "50", "-o", dir.filePath("r.png"), file});
    EXPECT_EQ(g.exitCode, 0);
    EXPECT_TRUE(g.stderrText.isEmpty()) << g.stderrText.toStdString();
}

TEST_F(RouteFixture, SelectedRoutePairIsTheFirstSelectedPadWithASelectedPartner)
{
    TObjekt &x = pad(10, 10), &y = pad(20, 10), &z = pad(30, 10);
    ToggleConnection(board(), x, y);
    ToggleConnection(board(), y, z);
    EXPECT_FALSE(SelectedRoutePair(board()));
    y.Selected = z.Selected = 1;
    x.Selected = 0;
    EXPECT_EQ(SelectedRoutePair(board()), (std::pair{y.Id, z.Id}));
    x.Selected = 1;
    EXPECT_EQ(SelectedRoutePair(board()), (std::pair{x.Id, y.Id}));
}
