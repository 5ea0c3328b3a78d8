#include "view/BoardDrawing.h"
#include "view/PhotoView.h"

#include <gtest/gtest.h>

#include <QImage>

using namespace tracora;

namespace {

constexpr float mm(double v) { return float(v * 10000); }

TObjekt track(int layer, double x0, double x1, double y, double width = 1)
{
    TObjekt o = NewObject();
    InitTrack(o, int32_t(mm(width)), layer);
    AddPoint(o, {mm(x0), mm(y)});
    AddPoint(o, {mm(x1), mm(y)});
    o.Clearance = 4000;
    return o;
}

// A 40 × 30 mm board: covered C1 track (y −5), C2 track on the left half (y −10), a C1 pad
// with an open mask and a drill (10, −15), an S1 line (y −25), an outline line (y −29).
Board tinyBoard()
{
    Board b;
    b.add(track(C1, 5, 35, -5));
    b.add(track(C2, 5, 15, -10));
    TObjekt pad = NewObject();
    InitPad(pad, {mm(10), mm(-15)}, C1, 1, mm(2), mm(0.5));
    pad.SolderMask = 1;
    b.add(pad);
    b.add(track(S1, 5, 35, -25));
    b.add(track(O, 5, 35, -28));
    return b;
}

// 1 mm = 10 pixels; the image is the whole board.
DrawContext photoContext(bool aa, PhotoSettings ps = {})
{
    DrawContext c;
    c.map.zoom = 0.001;
    c.map.boardWidth = mm(40);
    c.map.mirrored = ps.bottom;
    c.boardWidth = int32_t(mm(40));
    c.boardHeight = int32_t(mm(30));
    c.antialias = aa;
    c.layers.activeLayer = C1;
    c.photoView = true;
    c.photo = ps;
    return c;
}

QColor pixel(const Board &b, const DrawContext &c, int x, int y)
{
    QImage img(400, 300, QImage::Format_ARGB32_Premultiplied);
    DrawBoard(img, b, c);
    return QColor::fromRgb(img.pixel(x, y));
}

class PhotoBothBackEnds : public ::testing::TestWithParam<bool> {};

}  // namespace

TEST(PhotoPalette, ColoursOfEveryChoice)
{
    struct Case {
        int board, finish;
        uint32_t substrate, copper, finish_;
    } const cases[] = {
        {0, 0, colourRef(22, 117, 22), colourRef(0, 190, 0), colourRef(220, 170, 20)},
        {1, 1, colourRef(36, 82, 200), colourRef(132, 164, 228), colourRef(210, 210, 210)},
        {2, 2, colourRef(156, 116, 22), colourRef(231, 183, 118), colourRef(231, 183, 118)},  // "---": copper
        {7, -1, colourRef(22, 117, 22), colourRef(0, 190, 0), colourRef(220, 170, 20)},      // damaged settings
    };
    for (const Case &k : cases) {
        PhotoSettings s;
        s.boardColour = k.board;
        s.finish = k.finish;
        const PhotoPalette p = MakePhotoPalette(s);
        EXPECT_EQ(p.substrate, k.substrate) << k.board;
        EXPECT_EQ(p.copper, k.copper) << k.board;
        EXPECT_EQ(p.finish, k.finish_) << k.board;
        EXPECT_EQ(p.silkscreen, colourRef(230, 230, 230));
    }
    // See-through: 20 below the substrate, never below 0.
    EXPECT_EQ(MakePhotoPalette({}).seeThrough, colourRef(2, 97, 2));
    PhotoSettings blue;
    blue.boardColour = 1;
    EXPECT_EQ(MakePhotoPalette(blue).seeThrough, colourRef(16, 62, 180));

    // The table: the side seen in copper and silkscreen colours, the rest hidden-layer grey.
    PhotoSettings bottom;
    bottom.bottom = true;
    const ColorTable top = MakePhotoPalette({}).table, under = MakePhotoPalette(bottom).table;
    EXPECT_EQ(top[ColBackground], colourRef(22, 117, 22));
    EXPECT_EQ(top[ColC1], colourRef(0, 190, 0));
    EXPECT_EQ(top[ColS1], colourRef(230, 230, 230));
    EXPECT_EQ(top[ColC2], colourRef(25, 25, 25));
    EXPECT_EQ(top[ColI1], colourRef(25, 25, 25));
    EXPECT_EQ(top[ColOutline], 0u);
    EXPECT_EQ(under[ColC2], colourRef(0, 190, 0));
    EXPECT_EQ(under[ColS2], colourRef(230, 230, 230));
    EXPECT_EQ(under[ColC1], colourRef(25, 25, 25));
    EXPECT_EQ(under[ColS1], colourRef(25, 25, 25));
}

TEST_P(PhotoBothBackEnds, GreenGoldColoursOfTheTopSide)
{
    const Board b = tinyBoard();
    const DrawContext c = photoContext(GetParam());
    EXPECT_EQ(pixel(b, c, 200, 200), QColor(22, 117, 22));    // substrate
    EXPECT_EQ(pixel(b, c, 200, 50), QColor(0, 190, 0));      // copper under the mask
    EXPECT_EQ(pixel(b, c, 115, 150), QColor(220, 170, 20));  // exposed pad
    EXPECT_EQ(pixel(b, c, 100, 150), QColor(255, 255, 255)); // drill hole
    EXPECT_EQ(pixel(b, c, 200, 250), QColor(230, 230, 230)); // silkscreen
    EXPECT_EQ(pixel(b, c, 200, 280), QColor(0, 0, 0));       // outline
    // The user's colour table is not what paints: a white background changes nothing.
    DrawContext white = c;
    white.colours.set(ColBackground, 0xFFFFFF);
    white.colours.set(ColC1, 0xFF);
    EXPECT_EQ(pixel(b, white, 200, 200), QColor(22, 117, 22));
    EXPECT_EQ(pixel(b, white, 200, 50), QColor(0, 190, 0));
}

TEST_P(PhotoBothBackEnds, XRayAndSilkscreenSwitches)
{
    const bool aa = GetParam();
    const Board b = tinyBoard();
    PhotoSettings ps;
    ps.xray = false;
    EXPECT_EQ(pixel(b, photoContext(aa, ps), 100, 100), QColor(22, 117, 22));  // other side hidden
    ps.xray = true;
    // Plain: 20 darker than the substrate; anti-aliased: the hidden-layer grey taken away.
    EXPECT_EQ(pixel(b, photoContext(aa, ps), 100, 100), aa ? QColor(0, 92, 0) : QColor(2, 97, 2));
    ps.silkscreen = false;
    EXPECT_EQ(pixel(b, photoContext(aa, ps), 200, 250), QColor(22, 117, 22));
}

TEST_P(PhotoBothBackEnds, BottomSideIsMirroredAndShowsItsOwnLayers)
{
    const bool aa = GetParam();
    const Board b = tinyBoard();
    PhotoSettings ps;
    ps.bottom = true;
    ps.xray = false;
    const DrawContext c = photoContext(aa, ps);
    // The C2 track at x 5 … 15 mm shows at the right, as copper; its unmirrored place is empty.
    EXPECT_EQ(pixel(b, c, 300, 100), QColor(0, 190, 0));
    EXPECT_EQ(pixel(b, c, 100, 100), QColor(22, 117, 22));
    // The top's silkscreen and covered copper are hidden; the through pad's hole is mirrored.
    EXPECT_EQ(pixel(b, c, 200, 250), QColor(22, 117, 22));
    EXPECT_EQ(pixel(b, c, 200, 50), QColor(22, 117, 22));
    EXPECT_EQ(pixel(b, c, 300, 150), QColor(255, 255, 255));
}

TEST_P(PhotoBothBackEnds, PlaneOfTheSideSeenIsCopperWithGaps)
{
    Board b = tinyBoard();
    DrawContext c = photoContext(GetParam());
    c.layers.planeOn[C1 - 1] = 1;
    EXPECT_EQ(pixel(b, c, 200, 200), QColor(0, 190, 0));
    EXPECT_EQ(pixel(b, c, 200, 58), QColor(22, 117, 22));  // the track's clearance
    // A plane of the other side does not show.
    c.layers.planeOn = {};
    c.layers.planeOn[C2 - 1] = 1;
    EXPECT_EQ(pixel(b, c, 200, 200), QColor(22, 117, 22));
}

INSTANTIATE_TEST_SUITE_P(PlainAndAntialiased, PhotoBothBackEnds, ::testing::Values(false, true));
