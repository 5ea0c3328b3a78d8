/*
 * Tests the overlay that is composed over a cached board frame. A fixture draws one C1 track into
 * a 400 × 300 frame and hands it to the overlay. Each compose call returns a new image, and the
 * tests compare its pixels with the unchanged frame. At zoom 0.001 one pixel is 1000 board units,
 * or 0.1 mm, so the track from x 100000 to 300000 at y −100000 lies on row 100 from column 100 to
 * 300. The tests cover the crosshair, the information box, move previews, air wires, blinking,
 * placement lines and the name label box.
 */
#include "view/BoardDrawing.h"
#include "view/Overlay.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

using namespace tracora;

namespace {

// Text in the information box needs a font database, hence an application object.
void ensureApp()
{
    // QGuiApplication keeps references to argc and argv for its whole life, so they are static.
    // The application is made once and then reused by every later test in the process.
    static int argc = 1;
    static char name[] = "core_tests";
    static char *argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
}

struct OverlayFixture : ::testing::Test {
    Board board;
    DrawContext ctx;
    BoardOverlay overlay;

    void SetUp() override
    {
        ensureApp();
        ctx.map.zoom = 0.001;
        // With the grid off, pixels away from the track are plain background, black by default.
        ctx.gridVisible = false;
        ctx.layers.activeLayer = C1;
        TObjekt t = NewObject();
        InitTrack(t, 10000, C1);
        AddPoint(t, {100000, -100000});
        AddPoint(t, {300000, -100000});
        board.add(std::move(t));
        QImage frame(400, 300, QImage::Format_ARGB32_Premultiplied);
        DrawBoard(frame, board, ctx);
        // compose draws on a copy of this frame, so frame() still returns the board as drawn here.
        overlay.setFrame(frame);
    }
    static QColor at(const QImage &img, int x, int y) { return QColor::fromRgb(img.pixel(x, y)); }
};

}  // namespace

TEST_F(OverlayFixture, CrosshairIsDrawnOnACopyOfTheFrame)
{
    OverlayState s;
    s.crosshair = true;
    s.pointer = {50.5, 200.5};
    s.options.diagonal = false;
    s.options.textBox = false;
    const QImage out = overlay.compose(s, board, ctx);
    // Both lines through the pointer span the view: (350, 200) lies on the horizontal line and
    // (50, 20) on the vertical one; they are white on the default dark background.
    EXPECT_EQ(at(out, 350, 200), QColor(255, 255, 255));
    EXPECT_EQ(at(out, 50, 20), QColor(255, 255, 255));
    EXPECT_EQ(at(out, 200, 100), QColor(30, 106, 249)) << "layout untouched away from the lines";
    EXPECT_EQ(at(overlay.frame(), 350, 200), QColor(0, 0, 0)) << "the cached frame never changes";

    s.captured = true;
    const QImage cap = overlay.compose(s, board, ctx);
    // Once captured, the crosshair turns red and leaves a gap around the pointer: x 60 is about 10
    // pixels from the pointer, inside that gap.
    EXPECT_EQ(at(cap, 350, 199), QColor(255, 0, 0));
    EXPECT_EQ(at(cap, 60, 199), QColor(0, 0, 0)) << "20 pixels around the pointer stay free";

    ctx.colours.set(ColBackground, 0xFFFFFF);
    s.captured = false;
    // The same pixel as the first check shows that the crosshair colour follows the background.
    EXPECT_EQ(at(overlay.compose(s, board, ctx), 350, 200), QColor(0, 0, 0)) << "black on a light background";
}

TEST_F(OverlayFixture, InfoBoxFlipsAtTheEdgeAndShowsMeasureLines)
{
    OverlayState s;
    s.crosshair = true;
    s.options.diagonal = false;
    // The pointer is placed near the lower right corner so that the box cannot fit to its right or
    // below it.
    s.pointer = {380, 280};
    s.measureStart = QPointF(100000, -100000);
    // InfoLines takes the pointer in board units, the measure start and a formatter from board
    // units to mm text; pixel x 380 gives 380000 units, which is 38.000 mm.
    s.info = InfoLines(ctx.map.unmap(380, 280), ctx, s.measureStart,
                       [](double u) { return QString::number(u / 10000, 'f', 3) + QStringLiteral(" mm"); });
    ASSERT_EQ(s.info.size(), 6u);
    EXPECT_EQ(s.info[0].value, QStringLiteral("38.000 mm"));
    EXPECT_EQ(s.info[1].value, QStringLiteral("72.000 mm")) << "Y relative to the origin, no sign";
    // The measure start is 28 mm left of the pointer and 18 mm above it: √(28² + 18²) = 33.287 mm.
    // The direction is atan(18 / 28) = 32.7° below the horizontal, shown as 327.3°.
    EXPECT_EQ(s.info[4].value, QStringLiteral("33.287 mm"));
    EXPECT_EQ(s.info[5].value, QString::fromUtf8("327.3°"));
    // ArcInfoLines is given 45000 and 270500 and shows 45.0° and 270.5°, so its angles are
    // thousandths of a degree; 20000 units is the 2 mm line.
    const auto arc = ArcInfoLines(45000, 270500, 20000, [](double u) { return QString::number(u / 10000) + " mm"; });
    EXPECT_EQ(arc[0].label + arc[0].value, QString::fromUtf8("Start:45.0°"));
    EXPECT_EQ(arc[1].value, QString::fromUtf8("270.5°"));
    EXPECT_EQ(arc[2].label + arc[2].value, QStringLiteral("DM:2 mm"));
    // Without a measure start no measure line is drawn, so only the crosshair and the box change
    // the frame.
    s.measureStart.reset();
    const QImage out = overlay.compose(s, board, ctx);
    // The box would leave the view to the right and below: it sits up and left of the pointer.
    EXPECT_EQ(at(out, 395, 295), QColor(0, 0, 0));
    // Pixels that differ from the frame in the area up and left of the pointer show that the box
    // was drawn there.
    int boxPixels = 0;
    for (int y = 180; y < 260; ++y)
        for (int x = 250; x < 360; ++x)
            if (at(out, x, y) != at(overlay.frame(), x, y)) ++boxPixels;
    EXPECT_GT(boxPixels, 200);

    // With TRACORA_DEMO_PNG_DIR set, a picture of every overlay at once is kept.
    if (const QByteArray dir = qgetenv("TRACORA_DEMO_PNG_DIR"); !dir.isEmpty()) {
        OverlayState all;
        all.crosshair = true;
        all.captured = true;
        all.pointer = {250.5, 180.5};
        all.measureStart = QPointF(100.5, 60.5);
        all.info = InfoLines(ctx.map.unmap(250, 180), ctx, ctx.map.unmap(100, 60),
                             [](double u) { return QString::number(u / 10000, 'f', 3) + QStringLiteral(" mm"); });
        all.selectionRect = QRect(300, 20, 80, 60);
        all.nameLabel = QStringLiteral("GND");
        all.measureStart = QPointF(100.5, 60.5);
        overlay.compose(all, board, ctx).save(QString::fromLocal8Bit(dir) + QStringLiteral("/overlay.png"));
    }
}

TEST_F(OverlayFixture, MovePreviewAndBlinkDrawOverTheFrame)
{
    OverlayState s;
    s.moving = {board.objects[0]->Id};
    s.moveDy = -100000;  // 10 mm down
    QImage out = overlay.compose(s, board, ctx);
    // The preview puts the track 100 pixels lower, on row 200, while the frame keeps it on row
    // 100, so both rows show the track colour.
    EXPECT_EQ(at(out, 200, 200), QColor(30, 106, 249));
    EXPECT_EQ(at(out, 200, 100), QColor(30, 106, 249));
    EXPECT_FLOAT_EQ(board.objects[0]->Points[0].y, -100000) << "the board is not moved";

    // A moved pad drags its air wire along, in the selection colour.
    TObjekt &a = board.add(NewObject());
    InitPad(a, {50000, -250000}, C1, 1, 5000, 0);
    TObjekt &c = board.add(NewObject());
    InitPad(c, {350000, -250000}, C1, 1, 5000, 0);
    // The pads list each other both ways, so the air wire is found from the moved pad.
    a.Connections.push_back(&c);
    c.Connections.push_back(&a);
    OverlayState drag;
    drag.moving = {a.Id};
    drag.moveDy = 200000;  // up to y = −5 mm: the wire runs from (5, −5) to (35, −25) mm
    out = overlay.compose(drag, board, ctx);
    // The moved pad sits at pixel (50, 50) and the other pad at (350, 250); halfway along the wire
    // is (200, 150), drawn in the highlight colour.
    EXPECT_EQ(at(out, 200, 150), QColor(255, 170, 255));

    board.objects[0]->Selected = 1;
    OverlayState blink;
    blink.blinkDim = true;
    out = overlay.compose(blink, board, ctx);
    // With blinkDim the selected track takes the highlight colour scaled by 0.8: 255, 170, 255
    // becomes 204, 136, 204.
    EXPECT_EQ(at(out, 200, 100), QColor(204, 136, 204));
}

// The line from a moving component text to its placement centre: in the contrast colour, its
// text end moved, its centre end moved too only when the whole component moves.
TEST_F(OverlayFixture, PlacementLinesFollowTheMove)
{
    // Taking the brightest of three rows keeps a one-row rounding of the line from failing the
    // check.
    const auto brightest = [](const QImage &img, int x, int y) {
        int v = 0;
        for (int dy = -1; dy <= 1; ++dy) v = std::max(v, at(img, x, y + dy).lightness());
        return v;
    };
    OverlayState s;
    s.moving = {board.objects[0]->Id};
    s.moveDy = 20000;  // 2 mm up
    // The text end (5, −27) mm moves 2 mm up to (5, −25), so the line runs along row 250 to the
    // fixed centre at (350, 250); nothing is drawn near row 230.
    s.placementLines = {{QPointF(50000, -270000), QPointF(350000, -250000), false}};
    QImage out = overlay.compose(s, board, ctx);
    EXPECT_GT(brightest(out, 200, 250), 100);  // from (5, −25) to (35, −25) mm once moved
    EXPECT_EQ(brightest(out, 200, 270), 0);
    EXPECT_EQ(brightest(out, 340, 231), 0);

    // Now both ends move up 2 mm and the line runs from (50, 250) to (350, 230): it crosses x 200
    // at row 240 and x 340 at about row 231.
    s.placementLines[0].centreMoves = true;
    out = overlay.compose(s, board, ctx);
    EXPECT_GT(brightest(out, 340, 231), 100);  // the centre end went up with the move
    EXPECT_GT(brightest(out, 200, 240), 100);
    EXPECT_EQ(brightest(out, 340, 250), 0);
}

TEST(NameLabel, SitsBesideThePointerAndStaysOnScreen)
{
    // With text width 39.5, the box is 45 × 16 and starts one gap right of and below the pointer;
    // the Test mode gap moves only x. At x 380 the box would end at 441, past 400, so it sits at
    // 380 − 16 − 45 = 319. At y 290 it would end at 322, past 300, so it sits at 290 − 16 − 16 =
    // 258.
    const QSize area(400, 300);
    const struct { QPointF pointer; int gap; QRectF want; } cases[] = {
        {{100, 100}, 16, {116, 116, 45, 16}},
        {{100, 100}, 32, {132, 116, 45, 16}},   // Test mode
        {{380, 100}, 16, {319, 116, 45, 16}},   // right edge: left of the pointer
        {{100, 290}, 16, {116, 258, 45, 16}},   // bottom edge: above it
    };
    for (const auto &k : cases) EXPECT_EQ(NameLabelBox(k.pointer, 39.5, k.gap, area), k.want) << k.pointer.x();
}
