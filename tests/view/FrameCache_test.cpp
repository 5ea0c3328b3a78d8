#include "view/BoardDrawing.h"
#include "view/DemoBoard.h"
#include "view/FrameCache.h"
#include "view/ObjectIndex.h"

#include <gtest/gtest.h>

#include <QImage>
#include <memory>
#include <unordered_set>

using namespace tracora;

namespace {

// A dense board with planes on C1 and C2, the grid on, at 1 mm = 10 pixels.
struct Scene {
    Board board = MakeDenseBoard(1500);
    ObjectIndex index{board.objects};
    DrawContext context(bool aa) const
    {
        DrawContext c = DrawContext::forRecord(board.record);
        c.map.mirrored = false;
        c.map.zoom = 0.001;
        c.map.offsetX = 100;
        c.map.offsetY = 80;
        c.antialias = aa;
        c.gridVisible = true;
        c.index = &index;
        return c;
    }
};

constexpr QSize kSize(420, 300);

QImage fullPaint(const Board &b, const DrawContext &c)
{
    QImage img(kSize, QImage::Format_ARGB32_Premultiplied);
    DrawBoard(img, b, c);
    return img;
}

// Pixels that differ, and the largest difference of a channel.
struct Difference {
    int pixels = 0, largest = 0;
    QPoint first{-1, -1};
};
Difference compare(const QImage &a, const QImage &b)
{
    Difference d;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (p == q) continue;
            if (d.pixels++ == 0) d.first = {x, y};
            d.largest = std::max({d.largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                  std::abs(qBlue(p) - qBlue(q))});
        }
    return d;
}

// A picture put together from parts (a shifted picture and strips) against one paint of the
// whole view. Shapes land at other pixel positions in the two, and the arithmetic of a
// vertex rounds differently now and then: a point exactly on a pixel edge may fall either
// way. Anti-aliased, that moves an edge pixel by one level; plain, it may flip a pixel.
// Anything beyond that is a fault: a missing strip, a shift by a pixel, a stale object.
void expectSamePicture(const QImage &parts, const QImage &whole, bool aa, const std::string &what)
{
    const Difference d = compare(parts, whole);
    const int area = whole.width() * whole.height();
    if (aa) {
        EXPECT_LE(d.largest, 2) << what << " at " << d.first.x() << "," << d.first.y();
        EXPECT_LE(d.pixels, area / 200) << what;
    } else {
        EXPECT_LE(d.pixels, area / 2000) << what << " at " << d.first.x() << "," << d.first.y();
    }
}

}  // namespace

TEST(FrameCache, PanDrawsOnlyTheNewStripsAndMatchesAFullPaint)
{
    Scene s;
    for (bool aa : {true, false}) {
        FrameCache cache;
        DrawContext c = s.context(aa);
        cache.render(kSize, s.board, c);
        // Steps right, left, down, up, diagonal, almost a whole view, from the previous view.
        for (auto [dx, dy] : {std::pair{40, 0}, {-40, 0}, {0, 25}, {0, -60}, {13, -7}, {-419, 0}, {0, 299}}) {
            c.map.offsetX += dx;
            c.map.offsetY += dy;
            const QImage &shown = cache.render(kSize, s.board, c);
            EXPECT_FALSE(cache.pending());
            expectSamePicture(shown, fullPaint(s.board, c), aa,
                              (aa ? "AGG " : "plain ") + std::to_string(dx) + "," + std::to_string(dy));
        }
    }
}

TEST(FrameCache, ZoomShowsAStandInThenTheExactPicture)
{
    Scene s;
    FrameCache cache;
    DrawContext c = s.context(true);
    const QImage before = cache.render(kSize, s.board, c);
    // Twice the zoom about the view's centre: the centre pixel shows the same board point.
    const QPointF centre = c.map.unmap(210, 150);
    c.map.zoom = 0.002;
    c.map.offsetX = centre.x() * c.map.zoom - 210;
    c.map.offsetY = -centre.y() * c.map.zoom - 150;
    const QImage standIn = cache.render(kSize, s.board, c);
    ASSERT_TRUE(cache.pending());
    EXPECT_EQ(standIn.pixel(210, 150), before.pixel(210, 150));
    EXPECT_EQ(standIn.pixel(211, 151), before.pixel(210, 150)) << "each old pixel covers 2 x 2";
    EXPECT_TRUE(cache.finish(s.board));
    EXPECT_FALSE(cache.pending());
    EXPECT_TRUE(cache.frame() == fullPaint(s.board, c));
    EXPECT_FALSE(cache.finish(s.board)) << "nothing left to draw";
}

TEST(FrameCache, BoardRevisionAndOptionsLeadToAFullPaint)
{
    Scene s;
    FrameCache cache;
    DrawContext c = s.context(true);
    cache.render(kSize, s.board, c);
    // A change of the board, then a pan: the strips alone would miss the change elsewhere.
    TObjekt t = NewObject();
    InitTrack(t, 20000, C1);
    AddPoint(t, {s.board.objects[0]->X, s.board.objects[0]->Y});
    AddPoint(t, {s.board.objects[0]->X + 200000, s.board.objects[0]->Y});
    s.board.add(std::move(t));
    s.index.build(s.board.objects);
    c.map.offsetX += 30;
    EXPECT_TRUE(cache.render(kSize, s.board, c) == fullPaint(s.board, c));
    // Other drawing options in the same view, and a zoom with other options.
    c.layers.visible[C2 - 1] = 0;
    EXPECT_TRUE(cache.render(kSize, s.board, c) == fullPaint(s.board, c));
    c.colours.set(ColBackground, 0x203040);
    c.map.zoom = 0.0015;
    EXPECT_TRUE(cache.render(kSize, s.board, c) == fullPaint(s.board, c));
    EXPECT_FALSE(cache.pending());
    // invalidate() for what the context does not show.
    cache.invalidate();
    EXPECT_FALSE(cache.showsBoard(s.board));
}

TEST(FrameCache, BandsOnSeveralCoresMatchOnePaint)
{
    Scene s;
    for (bool aa : {true, false})
        for (bool transparent : {false, true}) {
            DrawContext one = s.context(aa);
            one.transparent = transparent;
            one.threads = 1;
            QImage single(600, 400, QImage::Format_ARGB32_Premultiplied);
            DrawBoard(single, s.board, one);
            for (int threads : {2, 3, 4}) {
                DrawContext c = one;
                c.threads = threads;
                QImage banded(600, 400, QImage::Format_ARGB32_Premultiplied);
                banded.fill(Qt::magenta);  // a band left out would show
                DrawBoard(banded, s.board, c);
                expectSamePicture(banded, single, aa,
                                  std::string(aa ? "AGG" : "plain") + (transparent ? " transparent " : " ") +
                                      std::to_string(threads));
            }
        }
}

// The view keeps its plane masks between paints. Whatever changes what they hold must show:
// a change of an object's marks (a selected cutout track leaves no gap, a highlighted pad has
// shorter spokes), an edit patched in place, objects left out while they move. Each repaint
// with the kept masks is compared with a paint that draws everything afresh.
TEST(FrameCache, KeptPlaneMasksFollowMarksEditsAndHiddenObjects)
{
    Scene s;
    const DrawContext c = s.context(true);
    auto box = [&](const TObjekt &o) { return PaintPixels(o, c.map, 6); };
    auto inView = [&](const TObjekt &o) { return QRect(QPoint(0, 0), kSize).contains(box(o)); };
    // A cutout track across the middle of the view, and pads in view joined to the plane.
    TObjekt cut = NewObject();
    InitTrack(cut, 15000, C1);
    cut.Cutout = 1;
    const QPointF a = c.map.unmap(60, 150), b = c.map.unmap(360, 150);
    AddPoint(cut, {float(a.x()), float(a.y())});
    AddPoint(cut, {float(b.x()), float(b.y())});
    const ObjectId cutId = s.board.add(std::move(cut)).Id;
    std::vector<TObjekt *> thermals;
    TObjekt *t = nullptr;  // a track in view to move
    for (auto &o : s.board.objects) {
        if (!inView(*o) || o->Layer != C1) continue;
        if (o->isPadLike() && thermals.size() < 40) {
            o->OptB = 1;
            thermals.push_back(o.get());
        }
        if (o->Kind == TRACK && o->Clearance > 0 && !o->Cutout && !t) t = o.get();
    }
    ASSERT_GE(thermals.size(), 34u);
    ASSERT_NE(t, nullptr);
    s.index.build(s.board.objects);
    FrameCache cache;
    cache.render(kSize, s.board, c);
    auto repaint = [&](const char *what, const DrawContext &ctx) {
        cache.invalidate();
        expectSamePicture(cache.render(kSize, s.board, ctx), fullPaint(s.board, ctx), true, what);
    };
    s.board.find(cutId)->Selected = 1;
    repaint("cutout track selected", c);
    s.board.find(cutId)->Selected = 0;
    repaint("and unselected", c);
    thermals[0]->Highlight = 1;
    repaint("one pad highlighted", c);
    for (TObjekt *p : thermals) p->Highlight = 1;
    repaint("many pads highlighted", c);
    for (TObjekt *p : thermals) p->Highlight = 0;
    repaint("none highlighted", c);

    // A track moved and patched where it was and where it is now.
    const QRect before = box(*t);
    for (FPoint &p : t->Points) p.y -= 30000;
    s.board.touch();
    s.index.build(s.board.objects);
    ASSERT_TRUE(cache.patchable(s.board, c));
    cache.patch(s.board, c, before);
    cache.patch(s.board, c, box(*t));
    // Shapes cut at the edge of a patch may differ from the whole paint by a level.
    expectSamePicture(cache.frame(), fullPaint(s.board, c), true, "edit patched in place");
    EXPECT_TRUE(cache.showsBoard(s.board));

    DrawContext moving = c;
    moving.hidden = std::make_shared<std::unordered_set<ObjectId>>(std::unordered_set<ObjectId>{t->Id});
    repaint("track left out while it moves", moving);
    repaint("and back", c);
}
