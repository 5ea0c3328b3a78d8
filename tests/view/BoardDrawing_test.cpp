#include "view/BoardDrawing.h"
#include "view/Canvas.h"
#include "view/ObjectIndex.h"

#include <gtest/gtest.h>

#include <QImage>
#include <limits>
#include <random>

using namespace tracora;

namespace {

constexpr float mm(double v) { return float(v * 10000); }

TObjekt track(int layer, double x0, double y0, double x1, double y1, double width, int32_t clearance = 4000)
{
    TObjekt o = NewObject();
    InitTrack(o, int32_t(mm(width)), layer);
    AddPoint(o, {mm(x0), mm(y0)});
    AddPoint(o, {mm(x1), mm(y1)});
    o.Clearance = clearance;
    return o;
}

TObjekt pad(int layer, double x, double y, double outerR, double drillR)
{
    TObjekt o = NewObject();
    InitPad(o, {mm(x), mm(y)}, layer, 1, mm(outerR), mm(drillR));
    return o;
}

// Black background, standard colours, zoom 0.001 (1 mm = 10 pixels), no grid.
DrawContext context(bool aa, int active = C1)
{
    DrawContext c;
    c.map.zoom = 0.001;
    c.antialias = aa;
    c.gridVisible = false;
    c.layers.activeLayer = active;
    c.layers.visible = {1, 1, 1, 1, 0, 0, 1};
    return c;
}

QImage render(const Board &b, const DrawContext &c, QSize size = {400, 300})
{
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    DrawBoard(img, b, c);
    return img;
}

QColor at(const QImage &img, int x, int y) { return QColor::fromRgb(img.pixel(x, y)); }
QColor rgb(int r, int g, int b) { return QColor(r, g, b); }

class BothBackEnds : public ::testing::TestWithParam<bool> {};

}  // namespace

TEST_P(BothBackEnds, TrackHasLayerColourAndEndsAtItsWidth)
{
    Board b;
    b.add(track(C1, 10, -10, 30, -10, 1));
    const QImage img = render(b, context(GetParam()));
    EXPECT_EQ(at(img, 200, 100), rgb(30, 106, 249));
    EXPECT_EQ(at(img, 200, 112), rgb(0, 0, 0));
    // Round caps reach half the width beyond the end nodes, no further.
    EXPECT_EQ(at(img, 302, 100), rgb(30, 106, 249));
    EXPECT_EQ(at(img, 308, 100), rgb(0, 0, 0));
}

TEST_P(BothBackEnds, ActiveCopperLayerLiesOnTop)
{
    Board b;
    b.add(track(C2, 10, -10, 30, -10, 1));
    b.add(track(C1, 10, -10, 30, -10, 1));
    b.add(track(C2, 10, -20, 30, -20, 1));  // drawn after the C1 track in list order
    b.add(track(C1, 10, -20, 30, -20, 1));
    EXPECT_EQ(at(render(b, context(GetParam(), C1)), 200, 100), rgb(30, 106, 249));
    EXPECT_EQ(at(render(b, context(GetParam(), C2)), 200, 100), rgb(0, 186, 0));
    EXPECT_EQ(at(render(b, context(GetParam(), S2)), 200, 200), rgb(0, 186, 0));
}

TEST_P(BothBackEnds, PlaneKeepsClearanceAroundTrack)
{
    Board b;
    b.add(track(C1, 10, -10, 30, -10, 1, 4000));
    DrawContext c = context(GetParam());
    c.layers.planeOn[C1 - 1] = 1;
    const QImage img = render(b, c);
    EXPECT_EQ(at(img, 200, 100), rgb(30, 106, 249));
    EXPECT_EQ(at(img, 200, 107), rgb(0, 0, 0));   // inside the 0.4 mm gap (rows 105 … 109)
    EXPECT_EQ(at(img, 200, 93), rgb(0, 0, 0));
    EXPECT_EQ(at(img, 200, 112), rgb(18, 63, 149));  // plane: C1 darkened by 40 %
    EXPECT_EQ(at(img, 50, 250), rgb(18, 63, 149));
}

TEST_P(BothBackEnds, HiddenObjectsLeaveNoTraceNotEvenTheirGap)
{
    // While a selection moves, its originals are left out of the picture, gap and air wire too.
    Board b;
    const ObjectId moving = b.add(track(C1, 10, -10, 30, -10, 1, 4000)).Id;
    TObjekt &p1 = b.add(pad(C1, 10, -20, 1, 0.4)), &p2 = b.add(pad(C1, 30, -20, 1, 0.4));
    p1.Connections = {&p2};
    p2.Connections = {&p1};
    DrawContext c = context(GetParam());
    c.layers.planeOn[C1 - 1] = 1;
    const QColor plane = rgb(18, 63, 149);
    EXPECT_NE(at(render(b, c), 200, 200), plane);  // the air wire between the pads
    c.hidden = std::make_shared<std::unordered_set<ObjectId>>(std::unordered_set<ObjectId>{moving, p1.Id});
    const QImage img = render(b, c);
    EXPECT_EQ(at(img, 200, 100), plane);
    EXPECT_EQ(at(img, 200, 107), plane);
    EXPECT_EQ(at(img, 200, 200), plane);
    EXPECT_NE(at(img, 300, 200), plane);  // the other pad stays
}

TEST_P(BothBackEnds, ClearanceZeroMergesIntoPlane)
{
    Board b;
    b.add(track(C1, 10, -10, 30, -10, 1, 0));
    DrawContext c = context(GetParam());
    c.layers.planeOn[C1 - 1] = 1;
    EXPECT_EQ(at(render(b, c), 200, 107), rgb(18, 63, 149));
}

TEST_P(BothBackEnds, ThermalSpokesBridgeTheGapAlongTheAxes)
{
    Board b;
    TObjekt &p = b.add(pad(C1, 20.05, -20.05, 1, 0.3));  // centre on pixel (200, 200)
    p.OptB = 1;                                         // thermal connection, spokes 1, 3, 5, 7
    DrawContext c = context(GetParam());
    c.layers.planeOn[C1 - 1] = 1;
    const QImage img = render(b, c);
    const QColor plane = rgb(18, 63, 149), black = rgb(0, 0, 0);
    // The gap lies between 10 and 14 pixels from the centre.
    EXPECT_EQ(at(img, 212, 200), plane) << "spoke 3, right";
    EXPECT_EQ(at(img, 188, 200), plane) << "spoke 7, left";
    EXPECT_EQ(at(img, 200, 188), plane) << "spoke 1, up";
    EXPECT_EQ(at(img, 200, 212), plane) << "spoke 5, down";
    EXPECT_EQ(at(img, 208, 208), black) << "no spoke on the diagonal";
    p.OptB = 0;
    EXPECT_EQ(at(render(b, c), 212, 200), black) << "without the thermal flag the pad stands isolated";
}

TEST_P(BothBackEnds, PureHoleGetsContrastRim)
{
    Board b;
    b.add(pad(C1, 20.05, -20.05, 1, 1));    // drill equals pad: a bare hole
    b.add(pad(C1, 10.05, -20.05, 1, 0.5));  // ordinary pad
    const QImage img = render(b, context(GetParam()));
    auto rimFound = [&](int cx) {
        for (int x = cx + 8; x <= cx + 11; ++x)
            if (at(img, x, 200).lightness() > 200) return true;
        return false;
    };
    EXPECT_TRUE(rimFound(200));
    EXPECT_FALSE(rimFound(100));
    EXPECT_EQ(at(img, 204, 200), rgb(0, 0, 0)) << "the hole itself shows the background";
    EXPECT_EQ(at(img, 102, 200), rgb(0, 0, 0));
    EXPECT_EQ(at(img, 108, 200), rgb(30, 106, 249)) << "copper ring between drill and pad edge";
}

TEST_P(BothBackEnds, SelectionColourFollowsBackground)
{
    Board b;
    b.add(track(C1, 10, -10, 30, -10, 1)).Selected = 1;
    DrawContext c = context(GetParam());
    EXPECT_EQ(at(render(b, c), 200, 100), rgb(255, 170, 255));
    c.colours.set(ColBackground, 0xFFFFFF);
    const QImage img = render(b, c);
    EXPECT_EQ(at(img, 200, 100), rgb(255, 0, 255));
    EXPECT_EQ(at(img, 200, 112), rgb(255, 255, 255));
}

TEST_P(BothBackEnds, TransparentLayersMix)
{
    Board b;
    b.add(track(C2, 10, -10, 30, -10, 1));
    b.add(track(C1, 10, -10, 30, -10, 1));
    DrawContext c = context(GetParam());
    c.transparent = true;
    // Dark background: the two copper colours add up (plus, or OR without anti-aliasing).
    const QColor both = at(render(b, c), 200, 100);
    EXPECT_EQ(both, GetParam() ? rgb(30, 255, 249) : rgb(30 | 0, 106 | 186, 249 | 0));
    // Light background: overlapping copper is darker than either layer alone.
    c.colours.set(ColBackground, 0xFFFFFF);
    const QColor mixed = at(render(b, c), 200, 100);
    EXPECT_LT(mixed.lightness(), rgb(30, 106, 249).lightness());
    EXPECT_LT(mixed.lightness(), rgb(0, 186, 0).lightness());
    EXPECT_EQ(at(render(b, c), 200, 112), rgb(255, 255, 255));
}

// Isolation outlines lie over the layers in white: in the cutter's width (board units) or as
// hairlines; the main view only.
TEST_P(BothBackEnds, MillingOutlinesInCutterWidthOrAsHairlines)
{
    Board b;
    b.add(track(C1, 10, -15, 30, -15, 1));
    DrawContext c = context(GetParam());
    c.millingOutlines = std::make_shared<std::vector<std::vector<QPointF>>>(std::vector<std::vector<QPointF>>{
        {{mm(10), mm(-10)}, {mm(30), mm(-10)}, {mm(30), mm(-20)}, {mm(10), mm(-20)}}});
    c.millingWidth = mm(1.6);  // 16 pixels
    QImage img = render(b, c);
    EXPECT_EQ(at(img, 200, 100), rgb(255, 255, 255));
    EXPECT_EQ(at(img, 200, 106), rgb(255, 255, 255));
    EXPECT_EQ(at(img, 100, 150), rgb(255, 255, 255));  // the closing edge
    EXPECT_EQ(at(img, 200, 111), rgb(0, 0, 0));
    EXPECT_EQ(at(img, 200, 150), rgb(30, 106, 249));   // the copper inside stays visible

    c.millingWidth = 0;
    img = render(b, c);
    EXPECT_GE(at(img, 200, 100).green(), 180);  // 1.5 pixels: anti-aliased, not full white
    EXPECT_EQ(at(img, 200, 104), rgb(0, 0, 0));

    c.target = DrawTarget::ImageExport;
    img = render(b, c);
    EXPECT_EQ(at(img, 200, 100), rgb(0, 0, 0));
}

// Pick-and-place markers: thin crosses of ±0.5 mm in the contrast colour, none at (0, 0),
// the main view only.
TEST_P(BothBackEnds, PlaceMarkersAreThinContrastCrossesOnTheMainViewOnly)
{
    Board b;
    DrawContext c = context(GetParam());
    c.map.offsetX = c.map.offsetY = -150;  // the board point (0, 0) at pixel (150, 150)
    c.placeMarkers = {QPointF(mm(10), mm(-5)), QPointF(0, 0)};
    // The brightest pixel within a pixel of the point: a one-pixel line may fall between rows.
    auto brightest = [](const QImage &img, int x, int y) {
        int v = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) v = std::max(v, at(img, x + dx, y + dy).lightness());
        return v;
    };
    QImage img = render(b, c);
    EXPECT_GT(brightest(img, 250 + 3, 200), 100);   // the arms of the cross at (250, 200)
    EXPECT_GT(brightest(img, 250 - 4, 200), 100);
    EXPECT_GT(brightest(img, 250, 200 - 4), 100);
    EXPECT_GT(brightest(img, 250, 200 + 3), 100);
    EXPECT_EQ(at(img, 250 + 3, 203), rgb(0, 0, 0));  // thin: nothing beside the arms
    EXPECT_EQ(brightest(img, 250 + 8, 200), 0);      // ends 5 pixels out
    DrawContext without = c;
    without.placeMarkers.pop_back();
    EXPECT_EQ(render(b, without), img);  // no cross at (0, 0), the board's corner
    without.placeMarkers.push_back(QPointF(mm(0.1), 0));
    EXPECT_NE(render(b, without), img);  // but beside it

    c.colours.set(ColBackground, 0xFFFFFF);  // the contrast colour of a white background is black
    img = render(b, c);
    EXPECT_LT(at(img, 250, 200).lightness(), 160);
    EXPECT_EQ(at(img, 250 + 3, 203), rgb(255, 255, 255));

    c.colours.set(ColBackground, 0);
    for (DrawTarget t : {DrawTarget::Print, DrawTarget::ImageExport, DrawTarget::MacroPreview}) {
        c.target = t;
        EXPECT_EQ(brightest(render(b, c), 250 + 3, 200), 0) << int(t);
    }
}

INSTANTIATE_TEST_SUITE_P(View, BothBackEnds, ::testing::Values(true, false),
                         [](const auto &info) { return info.param ? "Agg" : "Plain"; });

TEST(BoardDrawing, HiddenLayerAndUndrawableObjectsAreNotPainted)
{
    Board b;
    b.add(track(S2, 10, -10, 30, -10, 1));
    b.add(track(C1, 10, -20, 30, -20, 1)).Drawable = 0;
    DrawContext c = context(true);
    c.layers.visible[S2 - 1] = 0;
    const QImage img = render(b, c);
    EXPECT_EQ(at(img, 200, 100), rgb(0, 0, 0));
    EXPECT_EQ(at(img, 200, 200), rgb(0, 0, 0));
}

TEST(BoardDrawing, ViaStaysVisibleWhileAnotherCopperLayerIs)
{
    Board b;
    TObjekt &v = b.add(pad(C1, 20, -20, 1, 0.3));
    v.ThroughPad = 1;
    DrawContext c = context(true, C2);
    c.layers.visible[C1 - 1] = 0;
    EXPECT_EQ(at(render(b, c), 207, 200), rgb(81, 227, 253));
}

TEST(BoardDrawing, PlaneEqualToBackgroundStillCoversLowerPlane)
{
    // C2's plane is drawn first, C1's on top; C1's plane has the background colour. The gap
    // around the C1 track must show C2's plane, not vanish into the background.
    Board b;
    b.add(track(C1, 10, -10, 30, -10, 1, 4000));
    DrawContext c = context(true, C1);
    c.darkenPlanes = false;
    c.colours.set(ColC1, 0);  // C1 and its plane in the background colour
    c.layers.planeOn[C1 - 1] = 1;
    c.layers.planeOn[C2 - 1] = 1;
    const QImage img = render(b, c);
    EXPECT_EQ(at(img, 200, 107), rgb(0, 186, 0));
    EXPECT_EQ(at(img, 200, 150), rgb(0, 0, 0));

    // Wide gaps (whole runs of pixels at once): C2's plane in C1's gap, the background where
    // C2 has a gap there too, and the lower plane's own gap hidden under C1's plane.
    Board wide;
    wide.add(track(C1, 5, -5, 15, -5, 0.5, 30000));
    wide.add(track(C2, 25, -5, 35, -5, 0.5, 30000));
    wide.add(track(C1, 5, -20, 15, -20, 0.5, 30000));
    wide.add(track(C2, 5, -20, 15, -20, 0.5, 30000));
    const QImage w = render(wide, c);
    EXPECT_EQ(at(w, 100, 70), rgb(0, 186, 0)) << "C2 in C1's gap";
    EXPECT_EQ(at(w, 300, 70), rgb(0, 0, 0)) << "C2's gap under C1's plane (background coloured)";
    EXPECT_EQ(at(w, 100, 220), rgb(0, 0, 0)) << "both planes' gaps";
    c.colours.set(ColC1, 0x00C08040);
    const QImage coloured = render(wide, c);
    EXPECT_EQ(at(coloured, 300, 70), at(coloured, 200, 150)) << "C2's gap hidden under C1's plane";
    EXPECT_NE(at(coloured, 100, 220), at(coloured, 200, 150));
}

TEST(BoardDrawing, BackEndsAgreeInGeometry)
{
    Board b;
    b.add(track(C1, 5, -5, 35, -22, 0.8));
    b.add(track(C2, 5, -25, 35, -8, 1.5));
    b.add(pad(C1, 10, -15, 1, 0.4));
    TObjekt sq = pad(C1, 25, -15, 1.2, 0.4);
    SetPadForm(sq, 3, 0);
    b.add(sq);
    TObjekt z = NewObject();
    InitZone(z, 2000, C2);
    for (auto [x, y] : {std::pair{3.0, -3.0}, {15.0, -3.0}, {12.0, -12.0}, {3.0, -9.0}}) AddPoint(z, {mm(x), mm(y)});
    b.add(z);
    TObjekt ring = NewObject();
    InitCircle(ring, {mm(30), mm(-25)}, S1, mm(3), mm(2.5));
    b.add(ring);
    DrawContext ca = context(true), cp = context(false);
    ca.layers.planeOn[C1 - 1] = cp.layers.planeOn[C1 - 1] = 1;
    const QImage a = render(b, ca), p = render(b, cp);
    // Classify every pixel by its nearest palette colour and compare the classes.
    const std::vector<QRgb> palette{qRgb(0, 0, 0), qRgb(30, 106, 249), qRgb(0, 186, 0), qRgb(255, 0, 0),
                                    qRgb(18, 63, 149)};
    auto cls = [&](QRgb c) {
        int best = 0, bestD = INT32_MAX;
        for (size_t i = 0; i < palette.size(); ++i) {
            const int d = std::abs(qRed(c) - qRed(palette[i])) + std::abs(qGreen(c) - qGreen(palette[i])) +
                          std::abs(qBlue(c) - qBlue(palette[i]));
            if (d < bestD) bestD = d, best = int(i);
        }
        return best;
    };
    int differ = 0, painted = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const int ka = cls(a.pixel(x, y)), kp = cls(p.pixel(x, y));
            if (ka != 0 || kp != 0) ++painted;
            if (ka != kp) ++differ;
        }
    EXPECT_GT(painted, 10000);
    EXPECT_LT(differ, painted / 50) << "more than 2 % of the painted pixels differ";
}

TEST(ObjectIndex, QueryFindsExactlyTheObjectsABoxMeetsInListOrder)
{
    Board b;
    std::mt19937 rnd(7);
    std::uniform_real_distribution<double> pos(0, 160), len(-3, 3);
    for (int i = 0; i < 3000; ++i) {
        const double x = pos(rnd), y = -pos(rnd) / 1.6;
        b.add(track(1 + i % 4, x, y, x + len(rnd), y + len(rnd), 0.3));
    }
    b.add(track(C1, 0, 0, 160, -100, 1));  // spans everything
    const ObjectIndex idx(b.objects);
    for (BoardBox q : {BoardBox{100000, -300000, 300000, -100000}, BoardBox{0, -1000000, 1600000, 0},
                       BoardBox{-5e6, -5e6, -4e6, -4e6}}) {
        std::vector<uint32_t> brute;
        for (uint32_t i = 0; i < b.objects.size(); ++i)
            if (PaintBox(*b.objects[i]).meets(q)) brute.push_back(i);
        EXPECT_EQ(idx.query(q), brute);
    }
}

TEST(BoardDrawing, OnlyTheVisibleAreaIsVisitedAndFarCoordinatesAreSafe)
{
    // At the highest zoom a long track reaches millions of pixels beyond the picture; it must
    // still be drawn where it crosses the view.
    Board b;
    b.add(track(C1, 0, -50, 160, -50, 0.01));
    for (bool aa : {true, false}) {
        DrawContext c = context(aa);
        c.map.zoom = 2.0;
        c.map.offsetX = 800000;  // x = 400 mm at the left edge
        c.map.offsetY = 1000000 - 150;
        const QImage img = render(b, c, {300, 300});
        EXPECT_EQ(at(img, 150, 150), rgb(30, 106, 249)) << aa;
        EXPECT_EQ(at(img, 150, 10), rgb(0, 0, 0)) << aa;
    }
}

namespace {
TObjekt zoneOf(int layer, double width, std::initializer_list<std::pair<double, double>> pts)
{
    TObjekt z = NewObject();
    InitZone(z, int32_t(mm(width)), layer);
    for (auto [x, y] : pts) AddPoint(z, {mm(x), mm(y)});
    return z;
}
}  // namespace

TEST(BoardDrawing, ZoneFormsAndCutouts)
{
    const auto square = {std::pair{10.0, -10.0}, {30.0, -10.0}, {30.0, -25.0}, {10.0, -25.0}};
    const QColor c1 = rgb(30, 106, 249), black = rgb(0, 0, 0);
    {
        Board b;
        b.add(zoneOf(C1, 0, square));
        const QImage img = render(b, context(true));
        EXPECT_EQ(at(img, 200, 170), c1) << "solid zone";
        EXPECT_EQ(at(img, 200, 98), black) << "width 0: nothing beyond the nodes";
    }
    {
        Board b;
        TObjekt &z = b.add(zoneOf(C1, 0.5, square));
        z.OptB = 1;  // hatched, automatic width: pitch max(2 × 0.5 mm, 0.5 mm) = 1 mm, lines 0.5 mm
        const QImage img = render(b, context(true));
        EXPECT_EQ(at(img, 200, 182), c1) << "on the hatch line y = −18 mm";
        EXPECT_EQ(at(img, 205, 185), black) << "between hatch lines";
    }
    {
        Board b;
        TObjekt &z = b.add(zoneOf(C1, 0.5, square));
        z.Cutout = 1;
        DrawContext c = context(true);
        EXPECT_EQ(at(render(b, c), 200, 100), black) << "a cutout is no copper";
        z.Selected = 1;
        const QImage img = render(b, c);
        EXPECT_EQ(at(img, 150, 100), rgb(255, 170, 255)) << "selected: its outline shows";
        EXPECT_EQ(at(img, 200, 170), black) << "outline only";
        z.Selected = 0;
        c.layers.planeOn[C1 - 1] = 1;
        const QImage planeImg = render(b, c);
        EXPECT_EQ(at(planeImg, 200, 170), black) << "it removes its own area from the plane";
        EXPECT_EQ(at(planeImg, 200, 95), rgb(18, 63, 149)) << "and no clearance around it";
    }
    {
        Board b;
        TObjekt &z = b.add(zoneOf(C1, 0.5, square));
        z.SolderMaskCutout = 1;
        const QImage img = render(b, context(true));
        EXPECT_EQ(at(img, 200, 170), black) << "no copper inside a solder-mask opening";
        int grey = 0;
        for (int x = 110; x < 290; ++x)
            if (at(img, x, 170).red() > 60 && at(img, x, 170).red() == at(img, x, 170).blue()) ++grey;
        EXPECT_GT(grey, 3) << "diagonal grey hatch";
    }
}

TEST(BoardDrawing, ArcsDiscsAndFlatEnds)
{
    Board b;
    TObjekt arc = NewObject();
    InitCircle(arc, {mm(20), mm(-20)}, C1, mm(5.5), mm(4.5));  // centre line radius 5 mm
    arc.ParamB = 0;
    arc.ParamA = 90000;  // anticlockwise from +x to +y: the upper right quarter on screen
    b.add(arc);
    TObjekt disc = NewObject();
    InitCircle(disc, {mm(20), mm(-5)}, C2, mm(2), 0);
    disc.OptA = 1;
    b.add(disc);
    TObjekt flat = track(S1, 5, -27, 15, -27, 1);
    flat.Form = 3;
    b.add(flat);
    const QImage img = render(b, context(true));
    EXPECT_EQ(at(img, 235, 164), rgb(30, 106, 249)) << "arc at 45°";
    EXPECT_EQ(at(img, 164, 235), rgb(0, 0, 0)) << "no arc at 225°";
    EXPECT_EQ(at(img, 200, 50), rgb(0, 186, 0)) << "filled disc centre";
    EXPECT_EQ(at(img, 154, 265), rgb(255, 0, 0)) << "flat end: corner of the square end";
}

TEST(BoardDrawing, NodeHandlesOnlyForASingleSelectedObject)
{
    Board b;
    TObjekt &t = b.add(track(C1, 10, -10, 30, -10, 1));
    t.Selected = 1;
    const QColor blue = rgb(0, 0, 255);
    EXPECT_EQ(at(render(b, context(true)), 100, 100), blue) << "node handle";
    TObjekt &u = b.add(track(C1, 10, -20, 30, -20, 1));
    u.Selected = 1;
    EXPECT_NE(at(render(b, context(true)), 100, 100), blue) << "two selected objects: no handles";
    u.Selected = 0;
    DrawContext test = context(true);
    test.editMode = DrawContext::ModeTest;
    EXPECT_NE(at(render(b, test), 100, 100), blue) << "none in Test mode";
}

TEST(BoardDrawing, PartialRepaintMatchesFullRepaint)
{
    // Selecting one track and repainting only its area must give the same picture as
    // repainting everything: nothing outside the area may be drawn over.
    for (bool aa : {true, false}) {
        Board b;
        b.add(track(C2, 5, -10, 35, -10, 2));
        TObjekt &t = b.add(track(C1, 15, -5, 15, -25, 1));
        b.add(track(S1, 10, -12, 25, -12, 0.5));
        DrawContext c = context(aa);
        c.layers.planeOn[C1 - 1] = 1;
        c.layers.planeOn[C2 - 1] = 1;
        c.gridVisible = true;
        QImage partial = render(b, c);
        t.Selected = 1;
        DrawContext part = c;
        part.paintRect = QRect(130, 30, 40, 240);
        DrawBoard(partial, b, part);
        EXPECT_TRUE(partial == render(b, c)) << aa;
    }
}

TEST(BoardDrawing, DamagedNumbersNeitherCrashNorHang)
{
    // Values a damaged file can carry: not-a-number, infinities, huge sizes and widths.
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    Board b;
    b.add(track(C1, 10, -10, 30, -10, 1));
    TObjekt t = track(C1, 0, 0, 1, 1, 1);
    t.Points[1] = {nan, 5};
    b.add(t);
    t.Points[1] = {inf, -inf};
    t.ParamA = INT32_MAX;
    b.add(t);
    TObjekt ring = NewObject();
    InitCircle(ring, {1e30f, -1e30f}, C1, 3e38f, 1e38f);
    b.add(ring);
    TObjekt p = pad(C1, 20, -20, 1, 1);
    p.SizeA = 3e38f;
    p.SizeB = nan;
    b.add(p);
    TObjekt z = NewObject();
    InitZone(z, 1000, C1);
    for (FPoint q : {FPoint{0, 0}, FPoint{nan, -5}, FPoint{3e38f, -3e38f}}) AddPoint(z, q);
    z.OptB = 1;
    b.add(z);
    for (bool aa : {true, false}) {
        DrawContext c = context(aa);
        c.layers.planeOn[C1 - 1] = 1;
        const QImage img = render(b, c);
        EXPECT_FALSE(img.isNull());
    }
}

// Shapes under two pixels take a short cut past the painter in the plain back end; it must
// keep the painter's rules: pixel centres inside the shape, the clip rectangle, the blend.
TEST(BoardDrawing, TinyPlainShapesKeepClipAndBlend)
{
    auto fresh = [] {
        QImage img(8, 8, QImage::Format_ARGB32_Premultiplied);
        img.fill(qRgb(0, 0, 128));
        return img;
    };
    const PixelRing dot{{3.2, 3.2}, {3.9, 3.2}, {3.9, 3.9}, {3.2, 3.9}};       // covers the centre of (3, 3)
    const PixelRing missing{{5.6, 5.6}, {6.4, 5.6}, {6.4, 6.4}, {5.6, 6.4}};  // between centres: nothing
    const PixelRing triangle{{1.0, 1.0}, {3.4, 1.0}, {1.0, 3.4}};             // (1,1), (2,1), (1,2); not (2,2)

    QImage img = fresh();
    {
        auto cv = MakeCanvas(img, false);
        cv->setColour(qRgb(255, 0, 0));
        cv->fillPolygon(dot, false);
        cv->fillPolygon(missing, false);
        cv->fillPolygon(triangle, true);
    }
    EXPECT_EQ(img.pixel(3, 3), qRgb(255, 0, 0));
    for (auto [x, y] : {std::pair{2, 3}, {4, 3}, {3, 4}, {5, 5}, {6, 6}, {5, 6}, {6, 5}, {2, 2}})
        EXPECT_EQ(img.pixel(x, y), qRgb(0, 0, 128)) << x << "," << y;
    for (auto [x, y] : {std::pair{1, 1}, {2, 1}, {1, 2}}) EXPECT_EQ(img.pixel(x, y), qRgb(255, 0, 0)) << x << "," << y;

    img = fresh();
    {
        auto cv = MakeCanvas(img, false);
        cv->setClip(QRect(0, 0, 3, 8));  // pixel column 3 lies outside
        cv->setColour(qRgb(255, 0, 0));
        cv->fillPolygon(dot, false);
    }
    EXPECT_EQ(img.pixel(3, 3), qRgb(0, 0, 128));

    img = fresh();
    {
        auto cv = MakeCanvas(img, false);
        cv->setBlend(Canvas::Blend::Merge);
        cv->setColour(qRgb(255, 0, 0));
        cv->fillPolygon(dot, false);
        cv->setBlend(Canvas::Blend::Mask);
        cv->setColour(qRgb(0, 255, 255));
        cv->fillPolygon(triangle, false);
    }
    EXPECT_EQ(img.pixel(3, 3), qRgb(255, 0, 128));  // OR-ed into the picture
    EXPECT_EQ(img.pixel(1, 1), qRgb(0, 0, 128));    // AND-ed
}

// Small shapes are laid down from stamps kept per outline. A stamp must cover exactly what AGG
// gives for the shape rasterised alone, wherever the outline recurs: at other whole pixels, at
// another sub-pixel phase (another stamp), in the grey mask canvas, and after the store ran
// full and started over; across the image edge too, where it is clipped by pixels.
TEST(BoardDrawing, StampedSmallShapesMatchTheShapeRasterisedAlone)
{
    std::mt19937 rnd(11);
    std::uniform_real_distribution<double> pos(-10, 110), frac(0, 1);
    struct Shape {
        PixelRing ring;
        QRgb colour;
    };
    std::vector<Shape> shapes;
    const std::vector<PixelRing> outlines{CirclePoints({0, 0}, 6.3), CirclePoints({0, 0}, 1.2),
                                          {{0, 0}, {9.5, 0.25}, {9.5, 4.75}, {0.2, 5}},
                                          {{0, 0}, {3.4, 1.0}, {1.0, 3.4}}};
    for (int i = 0; i < 400; ++i) {
        const PixelRing &o = outlines[size_t(i) % outlines.size()];
        // Half of them at whole-pixel steps from one phase (the same stamp), half anywhere.
        const double x = i % 2 ? std::floor(pos(rnd)) + 0.37 : pos(rnd), y = i % 2 ? std::floor(pos(rnd)) + 0.81 : pos(rnd);
        PixelRing r;
        for (const QPointF &p : o) r.emplace_back(p.x() + x, p.y() + y);
        shapes.push_back({r, qRgba(50 * (i % 5), 255 - 40 * (i % 6), 128, i % 3 ? 255 : 160)});
    }
    // Many distinct tiny outlines, more than the store keeps: it starts over on the way.
    for (int i = 0; i < 70000; ++i) {
        const double x = 20 + 60 * frac(rnd), y = 20 + 60 * frac(rnd);
        shapes.push_back({{{x, y}, {x + 1.7, y + 0.3}, {x + 0.4, y + 1.9}}, qRgb(255, i % 256, 0)});
    }
    for (bool mask : {false, true}) {
        QImage stamped(100, 100, mask ? QImage::Format_Grayscale8 : QImage::Format_ARGB32_Premultiplied);
        stamped.fill(mask ? 200 : qRgb(0, 0, 60));
        QImage alone = stamped;
        {
            auto a = mask ? MakeMaskCanvas(stamped, true) : MakeCanvas(stamped, true);
            auto b = mask ? MakeMaskCanvas(alone, true) : MakeCanvas(alone, true);
            for (const Shape &s : shapes) {
                a->setColour(s.colour);
                a->fillPolygon(s.ring, false);
                b->setColour(s.colour);
                b->fillPolygons({s.ring}, false);  // rendered on its own, never stamped
            }
        }
        // Where AGG clips a shape at its clip box beyond the image edge, a point it puts on
        // the box may round by 1/256 pixel the other way: one level at most, next to the edge.
        int worst = 0, edgeOnly = 1;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) {
                const QRgb p = stamped.pixel(x, y), q = alone.pixel(x, y);
                const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                        std::abs(qBlue(p) - qBlue(q))});
                worst = std::max(worst, d);
                if (d && x > 12 && x < 88 && y > 12 && y < 88) edgeOnly = 0;
            }
        EXPECT_LE(worst, 1) << (mask ? "mask" : "colour");
        EXPECT_TRUE(edgeOnly) << (mask ? "mask" : "colour");
    }
}

TEST_P(BothBackEnds, RoutedTracksShowTheirCentreLineOnlyInAutorouteMode)
{
    // A routed track of 1 mm (10 pixels) at y = −10 mm: its middle pixel is air-wire grey in
    // Autoroute mode and the layer colour otherwise; an ordinary track never shows the line.
    Board b;
    TObjekt &routed = b.add(track(C1, 5, -10, 35, -10, 1));
    routed.Autorouted = 1;
    b.add(track(C1, 5, -20, 35, -20, 1));
    DrawContext c = context(GetParam());
    const QColor layer = rgb(30, 106, 249), wire = rgb(215, 215, 215);
    EXPECT_EQ(at(render(b, c), 200, 100), layer);
    c.editMode = DrawContext::ModeAutoroute;
    const QImage img = render(b, c);
    EXPECT_EQ(at(img, 200, 100), wire);
    EXPECT_EQ(at(img, 200, 200), layer);
}

namespace {

// A two-colour picture at 25 dpi (one pixel = 1.016 mm = 10.16 screen pixels), 10 mm right of
// and 5 mm below the board's top-left corner; ink (value 0) at picture pixels (0, 0) and (3, 1).
std::shared_ptr<const TemplatePicture> monoTemplate()
{
    auto t = std::make_shared<TemplatePicture>();
    t->image = QImage(4, 2, QImage::Format_Mono);
    t->image.fill(1);
    t->image.setPixel(0, 0, 0);
    t->image.setPixel(3, 1, 0);
    t->dpi = 25;
    t->offsetX = 100;
    t->offsetY = 50;
    t->colour = 0x0000FF;  // red ink
    return t;
}

}  // namespace

TEST_P(BothBackEnds, TemplateLiesUnderTheObjectsInTheInkColour)
{
    Board b;
    b.add(track(C1, 0, -6.5, 40, -6.5, 0.4));  // crosses picture row 1 at y = 63 … 67 px
    DrawContext c = context(GetParam());
    c.templatePicture = monoTemplate();
    const QImage img = render(b, c);
    EXPECT_EQ(at(img, 105, 55), rgb(255, 0, 0));  // ink of pixel (0, 0)
    EXPECT_EQ(at(img, 115, 55), rgb(0, 0, 0));    // value 1: background
    EXPECT_EQ(at(img, 95, 55), rgb(0, 0, 0));     // left of the picture
    EXPECT_EQ(at(img, 105, 45), rgb(0, 0, 0));    // above it
    EXPECT_EQ(at(img, 136, 69), rgb(255, 0, 0));  // pixel (3, 1): 30.5 … 40.6 px in
    EXPECT_EQ(at(img, 146, 69), rgb(0, 0, 0));    // past the right edge (40.6 px wide)
    EXPECT_EQ(at(img, 136, 65), rgb(30, 106, 249)) << "the track is drawn over the template";

    // Not on the inner layers or the outline, not in the photo view; a print shows the picture
    // it was given ("Scanned copy").
    for (int layer : {int(I1), int(I2), int(O)}) {
        DrawContext inner = c;
        inner.layers.activeLayer = layer;
        EXPECT_EQ(at(render(b, inner), 105, 55), rgb(0, 0, 0)) << layer;
    }
    DrawContext print = c;
    print.target = DrawTarget::Print;
    EXPECT_EQ(at(render(b, print), 105, 55), rgb(255, 0, 0));
    DrawContext photo = c;
    photo.photoView = true;
    EXPECT_NE(at(render(b, photo), 105, 55), rgb(255, 0, 0));
}

TEST_P(BothBackEnds, TemplateScrolledFarInShowsTheRightPixels)
{
    // 2000 columns, each of its own colour; 127 dpi at zoom 0.005: 10 screen pixels each.
    auto t = std::make_shared<TemplatePicture>();
    t->image = QImage(2000, 3, QImage::Format_RGB32);
    for (int x = 0; x < 2000; ++x)
        for (int y = 0; y < 3; ++y) t->image.setPixel(x, y, qRgb(x % 256, x / 256 * 30, 100));
    t->dpi = 127;
    Board b;
    DrawContext c = context(GetParam());
    c.boardWidth = 5000000;
    c.map.zoom = 0.005;
    c.map.offsetX = 15000;  // column 1500 starts at the left edge of the view
    c.templatePicture = t;
    for (const bool banded : {false, true}) {
        c.threads = banded ? 0 : 1;
        const QImage img = render(b, c);
        EXPECT_EQ(at(img, 5, 5), rgb(1500 % 256, 1500 / 256 * 30, 100));
        EXPECT_EQ(at(img, 15, 25), rgb(1501 % 256, 1501 / 256 * 30, 100));
        EXPECT_EQ(at(img, 395, 5), rgb(1539 % 256, 1539 / 256 * 30, 100));
        EXPECT_EQ(at(img, 5, 35), rgb(0, 0, 0));  // below the three rows
    }
}
