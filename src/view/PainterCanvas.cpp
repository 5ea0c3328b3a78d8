#include "view/Canvas.h"
#include "view/PixelClip.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace tracora {

std::unique_ptr<Canvas> MakeAggCanvas(QImage &image, bool antialias);
std::unique_ptr<Canvas> MakeAggMaskCanvas(QImage &mask, bool antialias);

namespace {

// Sides included: a horizontal line has an empty box but still meets the area.
bool overlaps(const QRectF &a, const QRectF &b)
{
    return a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom() && b.top() <= a.bottom();
}

// QPainter works in limited fixed-point precision; shapes reaching far outside the image
// are clipped to a rectangle a little larger than the image (plus the pen) first.
class PainterCanvas final : public Canvas {
public:
    PainterCanvas(QImage &img, bool aa)
        : Canvas(img.width(), img.height(), aa), p_(&img), img_(img), clip_(0, 0, img.width(), img.height())
    {
        p_.setRenderHint(QPainter::Antialiasing, aa);
    }

    // Pen and brush are changed only when they differ: QPainter sets up its fill data anew
    // for every brush it is given, and a zoomed-out board hands it thousands of shapes in
    // the same colour.
    void setColour(QRgb c) override
    {
        if (c == rgba_ && brush_.style() != Qt::NoBrush) return;
        rgba_ = c;
        colour_ = QColor::fromRgba(c);
        brush_ = QBrush(colour_);
    }

    void fillPolygons(const std::vector<PixelRing> &rings, bool evenOdd) override
    {
        QPainterPath path;
        path.setFillRule(evenOdd ? Qt::OddEvenFill : Qt::WindingFill);
        const QRectF box = area(8);
        for (const PixelRing &r : rings) {
            if (r.size() < 3 || !AllFinite(r)) continue;
            const QRectF b = RingBounds(r);
            if (!overlaps(b, box)) continue;
            if (AllInside(r, area(kFar)))
                path.addPolygon(QPolygonF(QList<QPointF>(r.begin(), r.end())));
            else {
                const PixelRing c = ClipPolygon(r, box);
                if (!c.empty()) path.addPolygon(QPolygonF(QList<QPointF>(c.begin(), c.end())));
            }
            path.closeSubpath();
        }
        if (path.isEmpty()) return;
        noPen();
        p_.setBrush(brush_);
        p_.drawPath(path);
    }

    void fillPolygon(const PixelRing &ring, bool evenOdd) override
    {
        if (ring.size() < 3 || !AllFinite(ring)) return;
        const QRectF box = area(8);
        const QRectF bounds = RingBounds(ring);
        if (!overlaps(bounds, box)) return;
        if (fillTiny(ring, bounds, evenOdd)) return;
        noPen();
        p_.setBrush(brush_);
        const Qt::FillRule rule = evenOdd ? Qt::OddEvenFill : Qt::WindingFill;
        if (AllInside(ring, area(kFar)))
            p_.drawPolygon(ring.data(), int(ring.size()), rule);
        else {
            const PixelRing c = ClipPolygon(ring, box);
            if (!c.empty()) p_.drawPolygon(c.data(), int(c.size()), rule);
        }
    }

    void strokePolyline(const PixelRing &pts, double width, bool closed, bool roundCaps) override
    {
        if (pts.empty() || !AllFinite(pts) || !std::isfinite(width)) return;
        const double w = std::max(width, 1.0);
        const QRectF box = area(w + 8);
        if (!overlaps(RingBounds(pts), box)) return;
        const bool thin = ThinStroke(w);
        const Qt::PenCapStyle cap = roundCaps ? (thin ? Qt::SquareCap : Qt::RoundCap) : Qt::FlatCap;
        const Qt::PenJoinStyle join = thin ? Qt::BevelJoin : Qt::RoundJoin;
        if (pen_.color() != colour_ || pen_.widthF() != w || pen_.capStyle() != cap || pen_.joinStyle() != join)
            pen_ = QPen(colour_, w, Qt::SolidLine, cap, join);
        p_.setPen(pen_);
        penSet_ = true;
        if (closed) p_.setBrush(Qt::NoBrush);  // only a closed outline is filled by the painter
        if (pts.size() == 1) {
            p_.drawPoint(pts[0]);
            return;
        }
        if (AllInside(pts, area(kFar))) {
            if (closed)
                p_.drawPolygon(pts.data(), int(pts.size()));
            else
                p_.drawPolyline(pts.data(), int(pts.size()));
            return;
        }
        // Far outside: draw the visible pieces one by one; joins beyond the box do not matter.
        const size_t n = pts.size();
        for (size_t i = 0; i + 1 < n + (closed ? 1 : 0); ++i) {
            QPointF a = pts[i], b = pts[(i + 1) % n];
            if (ClipSegment(a, b, box)) p_.drawLine(a, b);
        }
    }

    void fillDisc(QPointF c, double r) override
    {
        if (std::isfinite(r)) fillPolygon(CirclePoints(c, r), false);
    }

    void drawImage(const QRectF &dst, const QImage &src) override
    {
        p_.save();
        p_.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p_.setRenderHint(QPainter::SmoothPixmapTransform, false);
        p_.drawImage(dst, src, QRectF(src.rect()));
        p_.restore();
    }

    void setClip(const QRect &r) override
    {
        p_.setClipRect(r);
        clip_ = r.intersected(QRect(0, 0, width_, height_));
    }

    void setBlend(Blend b) override
    {
        blend_ = b;
        p_.setCompositionMode(b == Blend::Merge  ? QPainter::RasterOp_SourceOrDestination
                              : b == Blend::Mask ? QPainter::RasterOp_SourceAndDestination
                                                 : QPainter::CompositionMode_SourceOver);
    }

private:
    // A shape less than two pixels across covers at most four pixels: those whose centres
    // lie inside it are set directly. Handing it to the painter costs far more than that,
    // and a zoomed-out board has tens of thousands of such shapes.
    bool fillTiny(const PixelRing &ring, const QRectF &b, bool evenOdd)
    {
        if (!(b.width() < 2 && b.height() < 2) || qAlpha(rgba_) != 255) return false;
        const int x0 = std::max(int(std::ceil(b.left() - 0.5)), clip_.left());
        const int x1 = std::min(int(std::floor(b.right() - 0.5)), clip_.right());
        const int y0 = std::max(int(std::ceil(b.top() - 0.5)), clip_.top());
        const int y1 = std::min(int(std::floor(b.bottom() - 0.5)), clip_.bottom());
        for (int y = y0; y <= y1; ++y) {
            auto *line = reinterpret_cast<QRgb *>(img_.scanLine(y));
            for (int x = x0; x <= x1; ++x) {
                const int w = winding(ring, x + 0.5, y + 0.5);
                if (evenOdd ? (w & 1) == 0 : w == 0) continue;
                QRgb &d = line[x];
                d = blend_ == Blend::Merge ? (d | rgba_) : blend_ == Blend::Mask ? (d & rgba_) : rgba_;
            }
        }
        return true;
    }

    static int winding(const PixelRing &r, double px, double py)
    {
        int w = 0;
        for (size_t i = 0, j = r.size() - 1; i < r.size(); j = i++) {
            const QPointF &a = r[j], &c = r[i];
            if ((a.y() <= py) == (c.y() <= py)) continue;
            const double cross = (c.x() - a.x()) * (py - a.y()) - (px - a.x()) * (c.y() - a.y());
            if (c.y() > a.y() ? cross > 0 : cross < 0) w += c.y() > a.y() ? 1 : -1;
        }
        return w;
    }

    void noPen()
    {
        if (penSet_) p_.setPen(Qt::NoPen);
        penSet_ = false;
    }

    static constexpr double kFar = 100000;
    QPainter p_;
    QImage &img_;
    QRect clip_;
    Blend blend_ = Blend::Normal;
    QColor colour_;
    QRgb rgba_ = 0;
    QBrush brush_{Qt::NoBrush};
    QPen pen_;
    bool penSet_ = true;  // the painter starts with its default pen
};

}  // namespace

std::unique_ptr<Canvas> MakeCanvas(QImage &image, bool antialias)
{
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    if (antialias) return MakeAggCanvas(image, true);
    return std::make_unique<PainterCanvas>(image, false);
}

std::unique_ptr<Canvas> MakeMaskCanvas(QImage &mask, bool antialias)
{
    if (mask.format() != QImage::Format_Grayscale8) mask.convertTo(QImage::Format_Grayscale8);
    return MakeAggMaskCanvas(mask, antialias);
}

}  // namespace tracora
