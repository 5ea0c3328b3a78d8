/*
 * Tests the mapping between board units, the scrollable drawing surface and an 800 × 600 client
 * area, and the zoom operations built on it. Each test builds an EditingState whose board has its
 * origin on the bottom edge. It changes zoom and scroll through SetZoom, ZoomToMarker, ZoomIn,
 * ZoomOut or the zoom history, then checks the result through ViewMapping, VisibleBoardArea and
 * SurfaceSize. The last tests cover coordinate texts, and the grid lines and ruler ticks that
 * ComputeGrid and RulerTicks derive from zoom and origin.
 */
#include "model/BoardList.h"
#include "view/GridGeometry.h"
#include "view/ViewGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace tracora;

namespace {
// Board y runs downwards into negative values, so OriginY = -h puts the origin on the bottom edge.
EditingState boardState(int32_t w = 1600000, int32_t h = 1000000)
{
    EditingState s;
    s.board.Width = w;
    s.board.Height = h;
    s.board.OriginY = -h;
    return s;
}
const QSize kClient(800, 600);
}  // namespace

TEST(ViewGeometry, SetZoomNormalisesAndClamps)
{
    struct Case {
        double in, out;
    } cases[] = {{5.0, 2.0}, {0.00001, 0.0001}, {0.0012345, 0.00123}, {0.002, 0.002}, {-1, 0.0001}};
    for (const Case &c : cases) {
        EditingState s = boardState();
        // Passing -1, -1 gives no centre point. The scroll must still stay between 0 and the
        // surface width less the client width.
        SetZoom(s, kClient, -1, -1, c.in);
        EXPECT_DOUBLE_EQ(s.board.Zoom, c.out) << c.in;
        const QSize surface = SurfaceSize(s);
        EXPECT_GE(s.board.ScrollX, 0);
        EXPECT_LE(s.board.ScrollX, std::max(0, surface.width() - kClient.width()));
    }
}

TEST(ViewGeometry, SetZoomCentresTheGivenPoint)
{
    EditingState s = boardState();
    // The centre is given with y counted downwards from the top, so it is board point (800000,
    // -500000). At 0.01 the surface is 16000 × 10000 pixels.
    SetZoom(s, kClient, 800000, 500000, 0.01);  // 16000 × 10000 pixel surface
    const ViewMapping m = ViewMapping::of(s);
    const QPointF centre = m.boardToClient(800000, -500000);
    EXPECT_NEAR(centre.x(), 400, 1);
    EXPECT_NEAR(centre.y(), 300, 1);
    SetZoom(s, kClient, -1, -1, 0.02);  // keeps the centre
    const QPointF again = ViewMapping::of(s).boardToClient(800000, -500000);
    EXPECT_NEAR(again.x(), 400, 1);
    EXPECT_NEAR(again.y(), 300, 1);
}

TEST(ViewGeometry, MappingRoundTripsAlsoMirrored)
{
    EditingState s = boardState();
    SetZoom(s, kClient, 300000, 200000, 0.005);
    for (bool mirrored : {false, true}) {
        const ViewMapping m = ViewMapping::of(s, mirrored);
        const QPointF px = m.boardToClient(123400, -56700);
        const DPoint back = m.clientToBoard(px.x(), px.y());
        EXPECT_NEAR(back.x, 123400, 1e-6);
        EXPECT_NEAR(back.y, -56700, 1e-6);
    }
    // Mirrored, x is measured from the right edge, so board x 0 lands at the surface's full width,
    // 1600000 × 0.005 = 8000 px.
    EXPECT_DOUBLE_EQ(ViewMapping::of(s, true).boardToSurface(0, 0).x(), 1600000 * 0.005);
}

TEST(ViewGeometry, ZoomToMarkerFitsTheGrownRectangleAndVisibleAreaMatches)
{
    Project p;
    EditingState s = boardState();
    AddBoard(p, s, QStringLiteral("B"), 1600000, 1000000);
    Board &b = *p.active();
    // The scroll box is 20 pixels larger than the client each way. The zoom fits the grown marker
    // into the box less 20.
    const QSize box = kClient + QSize(20, 20);
    for (bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored);
        SetZoom(s, kClient, -1, -1, 0.001);
        // A 5000-unit marker grows by 10000 on every side: 25000 units into the 800 × 600 pixels
        // of the scroll box less 20.
        const DRect marker{400000, -305000, 405000, -300000};
        ASSERT_TRUE(ZoomToMarker(b, s, kClient, box, marker, mirrored));
        // 25000 units into 600 pixels of height limits the zoom to 0.024, tighter than the 0.032
        // the width allows.
        EXPECT_DOUBLE_EQ(s.board.Zoom, NormaliseZoom(600.0 / 25000));
        const DRect seen = VisibleBoardArea(s, kClient, mirrored);
        EXPECT_NEAR((seen.left + seen.right) / 2.0, 402500, 60);
        EXPECT_NEAR((seen.top + seen.bottom) / 2.0, -302500, 60);
        // The visible width is the client width divided by the zoom.
        EXPECT_NEAR(seen.right - seen.left, kClient.width() / s.board.Zoom, 2);
        // The client pixel under the marker's centre is the view's centre.
        const QPointF c = ViewMapping::of(s, mirrored).boardToClient(402500, -302500);
        EXPECT_NEAR(c.x(), 400, 2);
        EXPECT_NEAR(c.y(), 300, 2);
    }
    // Clipped to the work area: a marker at the corner keeps what lies on the board.
    ASSERT_TRUE(ZoomToMarker(b, s, kClient, box, {0, -5000, 5000, 0}, false));
    EXPECT_DOUBLE_EQ(s.board.Zoom, NormaliseZoom(600.0 / 15000));
    // Too small once clipped: nothing happens.
    const double before = s.board.Zoom;
    // A 1000-unit marker at the board's right edge is refused after growing and clipping, and the
    // zoom stays as it was.
    EXPECT_FALSE(ZoomToMarker(b, s, kClient, box, {1598000, -1000, 1599000, 0}, false));
    EXPECT_EQ(s.board.Zoom, before);
}

TEST(ViewGeometry, ZoomInOutsideTheBoardCentresOnTheNearestEdgePoint)
{
    EditingState s = boardState(400000, 300000);  // 40 × 30 pixels at 0.0001: the client shows margin
    SetZoom(s, kClient, -1, -1, 0.0001);
    // Centres are board distances with y counted downwards. Pointer (20, 15) at 10000 units per
    // pixel gives (200000, 150000). A pointer beyond the 40 × 30 pixel board clamps to the nearest
    // edge, so x 700 gives 400000 and y 500 gives 300000.
    const struct {
        QPointF pointer;
        DPoint centre;
    } cases[] = {{{700, 10}, {400000, 100000}},
                 {{10, 500}, {100000, 300000}},
                 {{600, 550}, {400000, 300000}},
                 {{20, 15}, {200000, 150000}}};
    for (const auto &c : cases) {
        const auto centre = ZoomInCentre(s, kClient, c.pointer);
        ASSERT_TRUE(centre);
        EXPECT_DOUBLE_EQ(centre->x, c.centre.x);
        EXPECT_DOUBLE_EQ(centre->y, c.centre.y);
    }
    EXPECT_FALSE(ZoomInCentre(s, kClient, {-1, 10}));  // outside the client area
    EXPECT_FALSE(ZoomInCentre(s, kClient, {800, 10}));
    s.board.Zoom = 2.0;
    // At the 2.0 ceiling there is no zoom-in centre.
    EXPECT_FALSE(ZoomInCentre(s, kClient, {10, 10}));
}

TEST(ViewGeometry, WheelZoomThenPointerWarpKeepsTheBoardPoint)
{
    // The view centres on the pointed point; the pointer then moves onto it again.
    EditingState s = boardState();
    SetZoom(s, kClient, 800000, 500000, 0.002);
    const QPointF pointer(250, 140);
    const DPoint before = ViewMapping::of(s).clientToBoard(pointer.x(), pointer.y());
    // kWheelZoomFactor takes 0.002 to 0.0026. Afterwards the board point under the pointer sits at
    // the client centre, where the pointer is then moved.
    ASSERT_TRUE(ZoomIn(s, kClient, pointer, kWheelZoomFactor));
    EXPECT_DOUBLE_EQ(s.board.Zoom, 0.0026);
    const QPointF warped = ViewMapping::of(s).boardToClient(before.x, before.y);
    EXPECT_NEAR(warped.x(), 400, 1);
    EXPECT_NEAR(warped.y(), 300, 1);
    // Zooming out by the same factor returns to 0.002.
    ASSERT_TRUE(ZoomOut(s, kClient, {400, 300}, kWheelZoomFactor));
    EXPECT_DOUBLE_EQ(s.board.Zoom, 0.002);
    s.board.Zoom = 0.000105;
    // From 0.000105, one step out would fall below the 0.0001 floor, and ZoomOut returns false.
    EXPECT_FALSE(ZoomOut(s, kClient, {400, 300}, kWheelZoomFactor));
}

TEST(ViewGeometry, ZoomHistoryRestoresZoomAndScroll)
{
    Project p;
    EditingState s;
    AddBoard(p, s, QStringLiteral("B"), 1600000, 1000000);
    Board &b = *p.active();
    SetZoom(s, kClient, 400000, 300000, 0.004);
    const BoardRecord saved = s.board;
    // ZoomBoard and ZoomAtPoint each push one history entry, so two pops bring back the saved zoom
    // and scroll.
    ZoomBoard(b, s, kClient, kClient);
    EXPECT_NE(s.board.Zoom, saved.Zoom);
    ZoomAtPoint(b, s, kClient, {100000, -100000}, kClickZoomFactor);
    ASSERT_EQ(b.zoomHistory.size(), 2u);
    ASSERT_TRUE(PopZoomHistory(b, s, kClient));
    ASSERT_TRUE(PopZoomHistory(b, s, kClient));
    EXPECT_EQ(s.board.Zoom, saved.Zoom);
    EXPECT_EQ(s.board.ScrollX, saved.ScrollX);
    EXPECT_EQ(s.board.ScrollY, saved.ScrollY);
    // With the history empty, PopZoomHistory returns false.
    EXPECT_FALSE(PopZoomHistory(b, s, kClient));
    EXPECT_FALSE(ZoomAllObjects(b, s, kClient));  // no objects: nothing happens
    EXPECT_TRUE(b.zoomHistory.empty());
}

TEST(ViewGeometry, CoordinatesAreRelativeToTheOriginWithoutSign)
{
    EditingState s = boardState();
    // With the origin at -1000000, a point 10000 units above it reads 1.000 mm. With a zero
    // origin, a point 10000 units below it reads the same, with no minus sign.
    EXPECT_EQ(CoordinateY(s, {0, -1000000 + 10000}), QStringLiteral("1.000 mm"));
    s.board.OriginY = 0;
    EXPECT_EQ(CoordinateY(s, {0, -10000}), QStringLiteral("1.000 mm"));
    s.board.OriginX = 2540;
    // X keeps its sign: a point 2540 units left of the origin reads -0.254 mm.
    EXPECT_EQ(CoordinateX(s, {0, 0}), QStringLiteral("-0.254 mm"));
    s.unitMil = true;
    // 254 units make one mil, so 50 × 254 units beyond the origin reads 50.0 mil.
    EXPECT_EQ(CoordinateX(s, {2540 + 254 * 50, 0}), QStringLiteral("50.0 mil"));
}

TEST(GridGeometry, DrawnOnlyWhenLinesAreMoreThanSixPixelsApart)
{
    EditingState s = boardState();
    s.board.Zoom = 0.0001;
    // At 0.0001, 12700-unit lines are 1.27 px apart, too close to draw. At 0.0005 they are 6.35 px
    // apart and the grid is drawn.
    EXPECT_FALSE(ComputeGrid(s, 12700, kClient, 4).drawn);
    s.board.Zoom = 0.0005;
    const GridGeometry g = ComputeGrid(s, 12700, kClient, 4);
    ASSERT_TRUE(g.drawn);
    ASSERT_GE(g.columns.size(), 2u);
    EXPECT_NEAR(g.columns[1].pos - g.columns[0].pos, 6.35, 1e-9);
}

TEST(GridGeometry, FollowsTheOriginAndMarksEveryNthLineFromIt)
{
    EditingState s = boardState();
    s.board.Zoom = 0.001;
    s.board.OriginX = 5000;  // off the grid: lines at 5000 + k·10000 → 5 px + 10k px
    s.board.OriginY = -1000000;
    // With every fourth line marked, the count starts at the origin line, k = 0, not at the client
    // edge.
    const GridGeometry g = ComputeGrid(s, 10000, kClient, 4);
    ASSERT_TRUE(g.drawn);
    for (const GridLine &l : g.columns) {
        const double k = (l.pos - 5) / 10;
        EXPECT_NEAR(k, std::round(k), 1e-9);
        EXPECT_EQ(l.marked, std::lround(k) % 4 == 0) << l.pos;
    }
    EXPECT_EQ(g.columns.front().pos, 5);
    // Rows: the origin row lies 1000 px down; rows every 10 px, marked every 40 px from it.
    for (const GridLine &l : g.rows) EXPECT_EQ(l.marked, std::lround(1000 - l.pos) % 40 == 0) << l.pos;
}

TEST(GridGeometry, RulerStepsFollowTheZoom)
{
    EditingState s = boardState();
    s.board.OriginY = 0;
    s.board.Zoom = 0.001;  // 10 px per mm → major step 10 mm
    const auto ticks = RulerTicks(s, false, 400);
    std::vector<QString> labels;
    for (const RulerTick &t : ticks)
        if (!t.label.isEmpty()) labels.push_back(t.label);
    // At 10 px per mm a labelled tick falls every 100 px, so 400 px carry the labels 0 to 40.
    EXPECT_EQ(labels, (std::vector<QString>{"0", "10", "20", "30", "40"}));
    const auto vertical = RulerTicks(s, true, 400);
    ASSERT_FALSE(vertical.empty());
    const auto at100 = std::find_if(vertical.begin(), vertical.end(), [](const RulerTick &t) { return t.pos == 100; });
    ASSERT_NE(at100, vertical.end());
    EXPECT_EQ(at100->label, QStringLiteral("10"));  // 10 mm below a top origin, no sign

    // Mirrored (bottom side in the photo view): x runs from the right edge of the work area.
    const auto mirrored = RulerTicks(s, false, 400, true);
    // The work area is 160 mm wide, so a tick at pos pixels reads 160 − pos / 10 mm, and 400 px
    // cover 120 to 160.
    const double w = s.board.Width / 10000.0;
    std::vector<QString> mirroredLabels;
    for (const RulerTick &t : mirrored) {
        if (t.label.isEmpty()) continue;
        mirroredLabels.push_back(t.label);
        EXPECT_NEAR(t.label.toDouble(), w - t.pos / 10.0, 1e-9) << t.pos;
    }
    EXPECT_EQ(mirroredLabels, (std::vector<QString>{"120", "130", "140", "150", "160"}));
}
