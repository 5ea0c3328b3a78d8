#include "view/Canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

using namespace tracora;

namespace {

double segmentDistance(QPointF p, QPointF a, QPointF b)
{
    const double dx = b.x() - a.x(), dy = b.y() - a.y(), len2 = dx * dx + dy * dy;
    const double t = len2 > 0 ? std::clamp(((p.x() - a.x()) * dx + (p.y() - a.y()) * dy) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(p.x() - a.x() - t * dx, p.y() - a.y() - t * dy);
}

// What an anti-aliased round shape must cover, pixel by pixel: r + ½ less the distance of the
// pixel's centre from the nearest segment (the point itself for a disc), clamped to 0 … 1.
QImage expected(QSize size, const PixelRing &pts, bool closed, double r)
{
    QImage img(size, QImage::Format_Grayscale8);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const QPointF c(x + 0.5, y + 0.5);
            double d = segmentDistance(c, pts[0], pts[0]);
            for (size_t i = 0; i + 1 < pts.size(); ++i) d = std::min(d, segmentDistance(c, pts[i], pts[i + 1]));
            if (closed) d = std::min(d, segmentDistance(c, pts.back(), pts.front()));
            img.scanLine(y)[x] = uchar(std::lround(std::clamp(r + 0.5 - d, 0.0, 1.0) * 255));
        }
    return img;
}

int worstDifference(const QImage &a, const QImage &b)
{
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) worst = std::max(worst, std::abs(a.scanLine(y)[x] - b.scanLine(y)[x]));
    return worst;
}

}  // namespace

// Discs and round-ended lines are laid from the distance of each pixel to the nearest segment:
// a polyline is their union, laid once (no joint blended twice), the closing segment of a
// closed one included, upright and level segments as well as slanted ones, shapes running far
// out of the picture clipped, not dropped. Checked pixel by pixel against the distance itself.
TEST(RoundShapes, CoverFollowsTheDistanceToTheNearestSegment)
{
    struct Case {
        PixelRing pts;
        bool closed;
        double r;
    };
    std::vector<Case> cases{
        {{{20.3, 30.7}}, false, 6.4},                                        // disc
        {{{40.25, 5.5}, {40.25, 70.5}}, false, 4.3},                         // upright
        {{{5.5, 60.2}, {75.5, 60.2}}, false, 2.6},                           // level
        {{{10, 10}, {60, 20}, {30, 70}}, false, 5.2},                        // joint at an acute angle
        {{{15, 15}, {65, 15}, {40, 60}}, true, 3.1},                         // closed
        {{{-500, -300}, {900, 700}}, false, 9.5},                            // far beyond the picture
        {{{40, 40}, {40.0001, 40}}, false, 1.2},                             // hardly any length
        {{{30, 30}, {30, 30}, {50, 45}}, false, 7.7},                        // a repeated point
        {{{40, 40}, {1e7, 40.5}}, false, 20},                                // a huge zoom
        {{{10.5, 5}, {10.5, 40}, {50.2, 40}, {50.2, 75}, {70, 75}}, false, 3.4}, // upright legs in turn
    };
    std::mt19937 rnd(17);
    std::uniform_real_distribution<double> pos(-10, 90), rad(1.1, 14);
    for (int i = 0; i < 12; ++i) {
        Case c{{}, i % 3 == 0, rad(rnd)};
        for (int k = 0; k <= i % 6 + 1; ++k) c.pts.emplace_back(pos(rnd), pos(rnd));
        cases.push_back(c);
    }
    for (const Case &c : cases) {
        QImage got(80, 80, QImage::Format_Grayscale8);
        got.fill(0);
        {
            const std::unique_ptr<Canvas> cv = MakeMaskCanvas(got, true);
            cv->setColour(qRgb(255, 255, 255));
            if (c.pts.size() == 1)
                cv->fillDisc(c.pts[0], c.r);
            else
                cv->strokePolyline(c.pts, 2 * c.r, c.closed, true);
        }
        EXPECT_LE(worstDifference(got, expected(got.size(), c.pts, c.closed, c.r)), 1)
            << c.pts.size() << " points from " << c.pts[0].x() << "," << c.pts[0].y() << " r " << c.r;
    }
}

// The distance is a stand-in for the area covered: summed over a disc it gives the disc's area,
// and a disc drawn in colour over another colour blends its edge pixels by their cover.
TEST(RoundShapes, DiscsCoverTheirAreaAndBlendTheirEdges)
{
    for (double r : {1.6, 4.25, 17.9}) {
        QImage mask(50, 50, QImage::Format_Grayscale8);
        mask.fill(0);
        {
            const std::unique_ptr<Canvas> cv = MakeMaskCanvas(mask, true);
            cv->setColour(qRgb(255, 255, 255));
            cv->fillDisc({24.37, 25.81}, r);
        }
        double area = 0;
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 50; ++x) area += mask.scanLine(y)[x] / 255.0;
        EXPECT_NEAR(area, M_PI * r * r, 0.01 * M_PI * r * r + 0.5) << r;
    }
    QImage img(20, 20, QImage::Format_ARGB32_Premultiplied);
    img.fill(qRgb(0, 0, 200));
    {
        const std::unique_ptr<Canvas> cv = MakeCanvas(img, true);
        cv->setColour(qRgb(255, 0, 0));
        cv->fillDisc({10, 10}, 5);
    }
    const QImage want = expected(img.size(), {{10, 10}}, false, 5);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            const int a = want.scanLine(y)[x];
            const QRgb p = img.pixel(x, y);
            EXPECT_NEAR(qRed(p), a, 1) << x << "," << y;
            EXPECT_NEAR(qBlue(p), 200 * (255 - a) / 255.0, 1) << x << "," << y;
        }
}

// Points beyond a billion pixels (a damaged file, an extreme zoom) are left to the rasteriser,
// which clips them in double precision: the line still shows where it crosses the picture.
TEST(RoundShapes, ShapesFarOutAreStillDrawn)
{
    QImage img(60, 60, QImage::Format_Grayscale8);
    img.fill(0);
    {
        const std::unique_ptr<Canvas> cv = MakeMaskCanvas(img, true);
        cv->setColour(qRgb(255, 255, 255));
        cv->strokePolyline({{-3e9, 30.5}, {3e9, 30.5}}, 7, false, true);
        cv->fillDisc({30, 30}, 2e9);  // covers everything
    }
    QImage line(60, 60, QImage::Format_Grayscale8);
    line.fill(0);
    {
        const std::unique_ptr<Canvas> cv = MakeMaskCanvas(line, true);
        cv->setColour(qRgb(255, 255, 255));
        cv->strokePolyline({{-3e9, 30.5}, {3e9, 30.5}}, 7, false, true);
    }
    for (int y = 0; y < 60; ++y) {
        EXPECT_EQ(img.scanLine(y)[17], 255) << y;
        EXPECT_EQ(line.scanLine(y)[45], y >= 27 && y <= 33 ? 255 : 0) << y;
    }
}
