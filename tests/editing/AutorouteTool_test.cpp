/*
 * Tests the autoroute mode of EditController against a fake host. Hovering an air wire highlights
 * its pads, and a click routes it into an autorouted track with one undo step. A click on that
 * track turns it back into the air wire. The host records status texts and counts router steps
 * through its observer.
 */
#include "automation/AutoRouter.h"
#include "automation/Connections.h"
#include "automation/Texts.h"
#include "editing/EditController.h"
#include "model/BoardList.h"
#include "model/Undo.h"

#include "FakeToolHost.h"

#include <gtest/gtest.h>

using namespace tracora;
using namespace tracora::test;
using T = PointerEvent::Type;

namespace {

struct RouteHost : FakeHost {
    QStringList statuses;
    int steps = 0;
    struct Counter : RouteObserver {
        int *n;
        explicit Counter(int *c) : n(c) {}
        // Returns true for each step while counting the calls in steps, so the route is never
        // stopped from here.
        bool step(int, const DRect &) override { return ++*n > 0; }
    } counter{&steps};
    AutoRouteSettings routeSettings() const override { return {4000, 2000, true}; }
    RouteObserver *routeObserver() override { return &counter; }
    void routeStatus(const QString &t) override { statuses << t; }
};

// 1 pixel = 0.1 mm; pads S (20, −48 mm) and T (60, −48 mm) joined by an air wire with a pad of
// another net between them.
struct Autoroute : ::testing::Test {
    Project p;
    EditingState s;
    RouteHost host;
    // Members are built in declaration order, so p, s and host exist before c takes them.
    EditController c{p, s, host};
    ObjectId a, b, foreign;
    Autoroute()
    {
        AddBoard(p, s, QStringLiteral("B"), 1600000, 1000000);
        s.board.ActiveLayer = C1;
        s.board.Grid = 10000;
        host.gridUnits = 10000;
        // The foreign pad's radius of 30000 lies on the straight line between a and b at x =
        // 400000, so a direct track is blocked.
        const auto padAt = [this](float x, float r) {
            TObjekt o = NewObject();
            InitPad(o, {x, -480000}, C1, 1, r, 4000);
            return board().add(o).Id;
        };
        a = padAt(200000, 8000);
        b = padAt(600000, 8000);
        foreign = padAt(400000, 30000);
        // Toggling the connection creates the air wire the tests click on.
        ToggleConnection(board(), *board().find(a), *board().find(b));
    }
    Board &board() { return *p.active(); }
    void moveAndClick(QPointF px)
    {
        // The move comes before the press so the controller has a hover target when the click
        // arrives.
        c.pointer(at(T::Move, px));
        c.pointer(at(T::Press, px, PointerButton::Left));
        c.pointer(at(T::Release, px, PointerButton::Left));
    }
    TObjekt *routed()
    {
        for (auto &o : board().objects)
            if (o->Kind == TRACK && o->Autorouted) return o.get();
        return nullptr;
    }
};

}  // namespace

TEST_F(Autoroute, ClickOnAnAirWireRoutesItAndAClickOnTheTrackResolvesIt)
{
    ASSERT_TRUE(c.setMode(EditMode::Autoroute));
    EXPECT_EQ(host.cursor, ToolCursor::Autoroute);

    // Over the air wire its two pads become the highlighted (selected) pair.
    c.pointer(at(T::Move, {300, 480}));
    EXPECT_TRUE(board().find(a)->Selected && board().find(b)->Selected);
    EXPECT_FALSE(board().find(foreign)->Selected);
    c.pointer(at(T::Move, {300, 700}));
    EXPECT_FALSE(board().find(a)->Selected || board().find(b)->Selected);

    moveAndClick({300, 480});
    TObjekt *t = routed();
    ASSERT_TRUE(t);
    EXPECT_EQ(host.statuses, (QStringList{kRouteAnalyzing.str(), kRouteSuccessful.str()}));
    EXPECT_GT(host.steps, 0);
    EXPECT_EQ(t->RouteStart, board().find(a));
    EXPECT_EQ(t->RouteEnd, board().find(b));
    // Routing takes the air wire's connection away from the pads.
    EXPECT_TRUE(board().find(a)->Connections.empty());
    EXPECT_EQ(board().undo.size(), 1u);
    EXPECT_FALSE(host.overlayState.searchRect);

    // A bend of the track is on the track: it becomes selected, and a click resolves it.
    const FPoint bend = t->Points.at(2);
    // One pixel is 1000 units, and the y axis is flipped between board and screen.
    const QPointF px(bend.x / 1000, -bend.y / 1000);
    c.pointer(at(T::Move, px));
    EXPECT_TRUE(routed()->Selected);
    moveAndClick(px);
    // Resolving deletes the track, puts the connection back and adds a second undo step.
    EXPECT_FALSE(routed());
    EXPECT_EQ(host.statuses.back(), kRouteResolved.str());
    EXPECT_TRUE(HasConnection(*board().find(a), *board().find(b)));
    EXPECT_EQ(board().undo.size(), 2u);

    // Undo puts the routed track back.
    ASSERT_TRUE(Undo(p, s));
    EXPECT_TRUE(routed());
}

TEST_F(Autoroute, AClickBesideEverythingChangesNothing)
{
    ASSERT_TRUE(c.setMode(EditMode::Autoroute));
    // The point (100 mm, −90 mm) is far from every pad and the wire, so no status is reported and
    // no undo step is recorded.
    moveAndClick({1000, 900});
    EXPECT_FALSE(routed());
    EXPECT_TRUE(host.statuses.isEmpty());
    EXPECT_TRUE(board().undo.empty());
    // A right press leaves autoroute for the standard mode.
    c.pointer(at(T::Press, {1000, 900}, PointerButton::Right));
    EXPECT_EQ(c.mode(), EditMode::Standard);
}
