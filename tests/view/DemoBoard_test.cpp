/*
 * Draws the demo boards and checks the resulting pictures. Every layer colour and decoration must
 * appear as an exact pixel colour in both the antialiased and the plain renderer. A demo project
 * written to layout bytes and read back must draw pixel-identical to the original. Generated dense
 * boards must be packed, proportioned and contained within the board outline. Images are saved to
 * disk only when an environment variable names a folder.
 */
#include "view/BoardDrawing.h"
#include "view/DemoBoard.h"
#include "model/LayoutFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <map>

using namespace tracora;

namespace {

// Starts from the board record's own drawing settings and overrides only zoom, offset and
// antialiasing, so the two renders of a board differ only in these.
DrawContext demoContext(const Board &b, double zoom, double ox, double oy, bool aa)
{
    DrawContext c = DrawContext::forRecord(b.record);
    c.map.zoom = zoom;
    c.map.offsetX = ox;
    c.map.offsetY = oy;
    c.antialias = aa;
    return c;
}

// With TRACORA_DEMO_PNG_DIR set, the pictures are kept for looking at them.
void keep(const QImage &img, const char *name)
{
    // When the variable is unset, nothing is written, so ordinary runs leave no files.
    const QByteArray dir = qgetenv("TRACORA_DEMO_PNG_DIR");
    if (!dir.isEmpty()) img.save(QDir(QString::fromLocal8Bit(dir)).filePath(QString::fromLatin1(name)));
}

}  // namespace

// Counts every pixel by its exact colour. Each expected colour must appear at least once, so each
// must be drawn unblended somewhere in the picture.
TEST(DemoBoard, EveryLayerAndDecorationShowsInBothBackEnds)
{
    Board b = MakeDemoBoard();
    b.objects[30]->Selected = 1;  // a track: node handles
    for (bool aa : {true, false}) {
        QImage img(1110, 810, QImage::Format_ARGB32_Premultiplied);
        const DrawContext c = demoContext(b, 0.001, -5, -5, aa);
        DrawBoard(img, b, c);
        std::map<QRgb, int> count;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) ++count[img.pixel(x, y)];
        const std::vector<std::pair<const char *, QRgb>> expected{
            {"C1", qRgb(30, 106, 249)},      {"C2", qRgb(0, 186, 0)},       {"S1", qRgb(255, 0, 0)},
            {"S2", qRgb(225, 215, 4)},       {"I1", qRgb(194, 124, 20)},    {"O", qRgb(255, 255, 255)},
            {"via", qRgb(81, 227, 253)},     {"C1 plane", qRgb(18, 63, 149)}, {"C2 plane", qRgb(0, 112, 0)},
            {"air wire", qRgb(215, 215, 215)}, {"selection", qRgb(255, 170, 255)}, {"handle", qRgb(0, 0, 255)},
            {"mask hatch", qRgb(127, 127, 127)}, {"grid", qRgb(70, 70, 70)}};
        for (const auto &[name, rgb] : expected) {
            if (aa || std::string(name) != "C2 plane") {  // without AA only the active layer's plane shows
                EXPECT_GT(count[rgb], 0) << name << (aa ? " AGG" : " plain");
            }
        }
        keep(img, aa ? "demo_aa.png" : "demo_plain.png");

        // The zoomed render is only kept for viewing; no check looks at it.
        QImage zoomed(1200, 800, QImage::Format_ARGB32_Premultiplied);
        DrawBoard(zoomed, b, demoContext(b, 0.004, 720, 720, aa));
        keep(zoomed, aa ? "demo_zoom_aa.png" : "demo_zoom_plain.png");
    }
    // The large tiled board is drawn only when pictures are kept, since nothing checks it.
    if (!qgetenv("TRACORA_DEMO_PNG_DIR").isEmpty()) {
        Board big = MakeTiledDemoBoard(16, 16);
        QImage img(1920, 1080, QImage::Format_ARGB32_Premultiplied);
        DrawContext c = demoContext(big, 0.0001, 0, 0, true);
        DrawBoard(img, big, c);
        keep(img, "tiled_out_aa.png");
    }
}

// Writes the demo as a one-board project and reads it back from the bytes. Both boards must then
// render to identical images with the same view settings.
TEST(DemoBoard, StoredLayoutDrawsTheSame)
{
    Project p;
    p.boards.push_back(std::make_unique<Board>(MakeDemoBoard()));
    p.activeIndex = 0;
    const QByteArray bytes = WriteLayout(p, LayoutForm::Project);
    // With TRACORA_DEMO_TRC6 set, the demo layout is written there (data/demo.trc6).
    const QByteArray target = qgetenv("TRACORA_DEMO_TRC6");
    if (!target.isEmpty()) {
        ASSERT_TRUE(WriteLayoutBytes(bytes, QString::fromLocal8Bit(target)));
    }
    Project back;
    const LayoutReadResult r = ReadLayout(bytes, QStringLiteral("demo.trc6"), back);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    ASSERT_EQ(back.boards.size(), 1u);
    const Board &a = *p.boards[0], &b = *back.boards[0];
    ASSERT_EQ(a.objects.size(), b.objects.size());
    QImage ia(1110, 810, QImage::Format_ARGB32_Premultiplied), ib = ia;
    DrawBoard(ia, a, demoContext(a, 0.001, -5, -5, true));
    DrawBoard(ib, b, demoContext(b, 0.001, -5, -5, true));
    EXPECT_TRUE(ia == ib) << "air wires, planes and every object survive the file";
}

// For 600 and 25000 requested objects, the board must hold at least n objects with at most 7 units
// of area per object, where the record's size divided by 1e4 is taken as millimetres. Its
// width-to-height ratio must be 1.5±0.25, and both copper planes must be on.
TEST(DemoBoard, DenseBoardHasRealDensityInsideTheBoard)
{
    for (int n : {600, 25000}) {
        const Board b = MakeDenseBoard(n);
        const double areaMm2 = b.record.Width / 1e4 * (b.record.Height / 1e4);
        EXPECT_GE(int(b.objects.size()), n);
        EXPECT_LE(areaMm2 / double(b.objects.size()), 7.0) << n;
        EXPECT_NEAR(double(b.record.Width) / b.record.Height, 1.5, 0.25) << n;
        EXPECT_TRUE(b.record.PlaneOn[C1 - 1] && b.record.PlaneOn[C2 - 1]);
        std::map<int, int> kinds;
        for (const auto &o : b.objects) {
            // Kind*10+Layer packs a kind and layer pair into one int, which keeps pairs distinct
            // only while Layer stays below 10.
            ++kinds[o->Kind * 10 + o->Layer];
            const DRect r = GetBounds(*o);
            // Board y runs from 0 down to -Height, so every bound must lie in that negative band
            // and within 0..Width in x.
            ASSERT_TRUE(std::min(r.left, r.right) >= 0 && std::max(r.left, r.right) <= b.record.Width &&
                        std::min(r.top, r.bottom) >= -b.record.Height && std::max(r.top, r.bottom) <= 0)
                << "object outside the board";
        }
        // Each listed kind and layer pair must occur at least once.
        for (int k : {PAD * 10 + C1, SMDPAD * 10 + C1, TRACK * 10 + C1, TRACK * 10 + C2, TRACK * 10 + S1, TEXT * 10 + S1})
            EXPECT_GT(kinds[k], 0) << k;
    }
}
