#include "PictureTestSupport.h"
#include "output/ImageExport.h"
#include "view/BoardDrawing.h"
#include "view/DemoBoard.h"
#include "view/SvgCanvas.h"

#include <QTemporaryDir>
#include <cmath>

using namespace tracora;
using namespace tracora::test;

namespace {

// The SVG as a real reader renders it, at its own size (one user unit = one pixel).
QImage rasterise(const QByteArray &svg)
{
    QTemporaryDir dir;
    const QString in = dir.filePath("p.svg"), out = dir.filePath("p.png");
    QFile f(in);
    if (!f.open(QIODevice::WriteOnly) || f.write(svg) != svg.size()) return {};
    f.close();
    const ToolRun r = runTool("rsvg-convert", {"-o", out, in});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    return QImage(out).convertToFormat(QImage::Format_RGB32);
}

int distance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// Share of pixels (of `part`, or all) whose colours differ by at most `tolerance` in every channel.
double agreement(const QImage &a, const QImage &b, int tolerance, QRect part = {})
{
    if (a.size() != b.size() || a.isNull()) return 0;
    if (part.isEmpty()) part = a.rect();
    qint64 same = 0;
    for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x) same += distance(a.pixel(x, y), b.pixel(x, y)) <= tolerance;
    return double(same) / (qint64(part.width()) * part.height());
}

// Every primitive in the forms the board drawing uses, including the ones where the SVG
// differs in kind from the rasteriser: shapes of one colour gathered (a disc and rings of
// both senses must unite, not cancel), a translucent colour over overlapping shapes (one
// layer, not two), even-odd holes, a line reaching millions of pixels outside, a dot.
void drawScene(Canvas &cv)
{
    cv.setColour(qRgb(0, 0, 40));
    cv.fillPolygon({{0, 0}, {240, 0}, {240, 160}, {0, 160}}, false);
    cv.setColour(qRgb(220, 40, 40));
    cv.fillPolygon({{10, 10}, {70, 10}, {70, 70}, {10, 70}}, false);   // one sense
    cv.fillPolygon({{50, 50}, {50, 100}, {100, 100}, {100, 50}}, false);  // the other, overlapping
    cv.fillDisc({95, 40}, 28);
    cv.setColour(qRgba(40, 220, 40, 128));
    cv.fillDisc({150, 40}, 25);
    cv.fillDisc({175, 40}, 25);
    cv.strokePolyline({{130, 80}, {200, 80}}, 12, false, true);
    cv.setColour(qRgb(240, 240, 60));
    cv.fillPolygons({{{120, 100}, {230, 100}, {230, 150}, {120, 150}}, {{140, 110}, {210, 110}, {210, 140}, {140, 140}}},
                    true);
    cv.strokePolyline({{20, 120}, {60, 140}, {100, 115}}, 9, false, true);
    cv.strokePolyline({{20, 150}, {100, 150}}, 7, false, false);
    cv.strokePolyline({{110, 60}, {125, 60}, {125, 75}}, 1, true, true);
    cv.strokePolyline({{115, 135}}, 8, false, true);
    cv.setColour(qRgb(60, 200, 255));
    cv.strokePolyline({{-3e7, 90}, {3e7, 92}}, 6, false, true);
    cv.fillPolygon({{-2e7, -2e7}, {30, 157}, {-2e7, 2e7}}, false);
    // A picture (the scanned copy) stretched, pixel by pixel without smoothing.
    QImage picture(4, 2, QImage::Format_RGB32);
    for (int i = 0; i < 8; ++i) picture.setPixel(i % 4, i / 4, i % 2 ? qRgb(255, 128, 0) : qRgb(0, 90, 200));
    cv.drawImage(QRectF(130, 165, 80, 30), picture);
    // A partial repaint: only the clip rectangle is drawn on.
    cv.setClip(QRect(205, 5, 30, 50));
    cv.setColour(qRgb(255, 255, 255));
    cv.fillDisc({220, 30}, 40);
}

}  // namespace

TEST(SvgExport, CanvasDrawsWhatTheRasteriserDraws)
{
    QImage raster(240, 200, QImage::Format_ARGB32_Premultiplied);
    raster.fill(Qt::black);
    {
        std::unique_ptr<Canvas> cv = MakeCanvas(raster, true);
        drawScene(*cv);
    }
    SvgCanvas svg(240, 200);
    drawScene(svg);
    const QByteArray doc = svg.document("Scene");
    const QImage back = rasterise(doc);
    ASSERT_EQ(back.size(), raster.size());
    raster = raster.convertToFormat(QImage::Format_RGB32);
    // Anti-aliased edges differ a little between two rasterisers (and the polygon of a circle
    // from the true arc); inside every shape the colours are the same.
    // The picture is left out: a reader may smooth its cell borders (rsvg does).
    EXPECT_GE(agreement(raster, back, 24, QRect(0, 0, 240, 160)), 0.995);
    // Where the scene tests a rule, the pixel itself: the overlap of the two squares and of
    // square and disc, the translucent overlap, the even-odd hole, the far line, the dot, the
    // centres of the picture's cells, both sides of the clip rectangle's edges.
    for (const QPoint p : {QPoint(60, 60), QPoint(68, 30), QPoint(162, 40), QPoint(175, 125), QPoint(30, 91),
                           QPoint(180, 91), QPoint(115, 135), QPoint(5, 150), QPoint(140, 172), QPoint(160, 172),
                           QPoint(180, 187), QPoint(200, 187), QPoint(220, 30), QPoint(206, 52),
                           QPoint(220, 57), QPoint(237, 30)})
        EXPECT_LE(distance(raster.pixel(p), back.pixel(p)), 8) << p.x() << "," << p.y();
    EXPECT_EQ(doc.count("<image"), 1);
}

TEST(SvgExport, BoardPictureMatchesThePngOfTheSameView)
{
    ensureGuiApp();
    const Board demo = MakeDemoBoard();
    struct Case {
        const char *name;
        bool antialias, allPlanes, mirrored, photo;
        // Share of pixels that must agree within 32 levels. Anti-aliased edges of two
        // rasterisers differ by less almost everywhere; the whole board at 6 pixels per mm has
        // many edges of thin lines and texts, a close up few. The plain rendering draws
        // every edge pixel wholly in or out, which the reader's anti-aliasing halves.
        double minAgreement;
        double zoom = 0.0006, offsetX = 25, offsetY = -10;
        bool transparent = false;
    };
    const Case cases[] = {
        {"all planes as masks", true, true, false, false, 0.998},
        {"active plane only", true, false, false, false, 0.998},
        {"plain rendering", false, true, false, false, 0.95},
        {"mirrored", true, true, true, false, 0.998},
        {"photo view (embedded picture)", true, true, false, true, 0.999},
        // Close up on the SMD footprint: gaps and thermal spokes of both planes; a missing
        // spoke alone is 0.4 % of the picture.
        {"close up", true, true, false, false, 0.9995, 0.004, 2760, 1857},
        // Overlapping layers mixed by the reader's "screen" and "multiply", which stand for the
        // plain rendering's OR and AND (drawn without mixing: 0.93).
        {"transparent plain", false, true, false, false, 0.95, 0.0006, 25, -10, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The main view at its zoom and scroll: the board's corner off the picture's.
        DrawContext ctx = DrawContext::forRecord(demo.record);
        ctx.target = DrawTarget::ImageExport;
        ctx.showMarks = false;
        ctx.gridVisible = false;
        ctx.map.zoom = c.zoom;
        ctx.map.offsetX = c.offsetX;
        ctx.map.offsetY = c.offsetY;
        ctx.map.mirrored = c.mirrored;
        ctx.antialias = c.antialias;
        ctx.allPlanes = c.allPlanes;
        ctx.photoView = c.photo;
        ctx.transparent = c.transparent;
        const QSize size(640, 470);
        const QByteArray svg = SvgOfBoard(demo, ctx, size, demo.name);
        QImage png(size, QImage::Format_ARGB32_Premultiplied);
        DrawBoard(png, demo, ctx);
        png = png.convertToFormat(QImage::Format_RGB32);
        const QImage back = rasterise(svg);
        ASSERT_EQ(back.size(), size);
        EXPECT_GE(agreement(png, back, 32), c.minAgreement);
        EXPECT_EQ(svg.contains("<image"), c.photo);
        EXPECT_EQ(svg.contains("<mask"), c.antialias && !c.photo);
    }
}

TEST(SvgExport, LargeBoardStaysCompact)
{
    // One path per colour and pen instead of an element per object, relative coordinates
    // with two decimals: a board of 2,000 objects seen whole.
    const Board dense = MakeDenseBoard(2000);
    DrawContext ctx = DrawContext::forRecord(dense.record);
    ctx.target = DrawTarget::ImageExport;
    ctx.showMarks = false;
    ctx.map.offsetX = ctx.map.offsetY = 0;
    ctx.map.zoom = 1200.0 / dense.record.Width;
    const QSize size(1200, int(std::lround(dense.record.Height * ctx.map.zoom)));
    const QByteArray svg = SvgOfBoard(dense, ctx, size, "Dense");
    // An element per object would be 2,000 paths; absolute coordinates with more decimals
    // would double the 180 bytes an object takes.
    EXPECT_LT(svg.count("<path"), 200);
    EXPECT_LT(svg.size(), 2000 * 300);
    QImage png(size, QImage::Format_ARGB32_Premultiplied);
    DrawBoard(png, dense, ctx);
    EXPECT_GE(agreement(png.convertToFormat(QImage::Format_RGB32), rasterise(svg), 32), 0.99);
}
