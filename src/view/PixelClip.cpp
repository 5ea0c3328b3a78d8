/*
 * Geometry helpers for pixel-space point lists. They give the bounding box and an inclusive
 * containment test. ClipPolygon cuts a ring against the rectangle's four sides in turn.
 * ClipSegment trims a segment to the rectangle by narrowing a parameter range [t0, t1].
 */
#include "view/PixelClip.h"

#include <algorithm>

namespace tracora {

QRectF RingBounds(const PixelRing &pts)
{
    // An empty list gives a null rectangle.
    if (pts.empty()) return {};
    double x0 = pts[0].x(), x1 = x0, y0 = pts[0].y(), y1 = y0;
    for (const QPointF &p : pts) {
        x0 = std::min(x0, p.x());
        x1 = std::max(x1, p.x());
        y0 = std::min(y0, p.y());
        y1 = std::max(y1, p.y());
    }
    return QRectF(QPointF(x0, y0), QPointF(x1, y1));
}

bool AllInside(const PixelRing &pts, const QRectF &r)
{
    for (const QPointF &p : pts)
        if (p.x() < r.left() || p.x() > r.right() || p.y() < r.top() || p.y() > r.bottom()) return false;
    return true;
}

namespace {

// Walks each edge from the previous point to the current one, starting with the edge from the last
// point to the first. Inside points are kept, and every edge that crosses the boundary adds its
// crossing point.
template <class Inside, class Cross>
PixelRing clipEdge(const PixelRing &in, Inside inside, Cross cross)
{
    PixelRing out;
    if (in.empty()) return out;
    out.reserve(in.size() + 4);
    QPointF prev = in.back();
    bool prevIn = inside(prev);
    for (const QPointF &cur : in) {
        const bool curIn = inside(cur);
        if (curIn != prevIn) out.push_back(cross(prev, cur));
        if (curIn) out.push_back(cur);
        prev = cur;
        prevIn = curIn;
    }
    return out;
}

// Called only for endpoints on opposite sides of x, so their x values differ and the division is
// defined.
QPointF atX(QPointF a, QPointF b, double x) { return {x, a.y() + (x - a.x()) * (b.y() - a.y()) / (b.x() - a.x())}; }
QPointF atY(QPointF a, QPointF b, double y) { return {a.x() + (y - a.y()) * (b.x() - a.x()) / (b.y() - a.y()), y}; }

}  // namespace

PixelRing ClipPolygon(const PixelRing &ring, const QRectF &r)
{
    const double l = r.left(), t = r.top(), rt = r.right(), b = r.bottom();
    PixelRing p = clipEdge(ring, [&](QPointF q) { return q.x() >= l; }, [&](QPointF a, QPointF c) { return atX(a, c, l); });
    p = clipEdge(p, [&](QPointF q) { return q.x() <= rt; }, [&](QPointF a, QPointF c) { return atX(a, c, rt); });
    p = clipEdge(p, [&](QPointF q) { return q.y() >= t; }, [&](QPointF a, QPointF c) { return atY(a, c, t); });
    p = clipEdge(p, [&](QPointF q) { return q.y() <= b; }, [&](QPointF a, QPointF c) { return atY(a, c, b); });
    // Fewer than three points cannot enclose area, so the result is emptied.
    if (p.size() < 3) p.clear();
    return p;
}

// Returns false when no part of the segment lies in r; otherwise moves a and b to the visible
// ends. With a = (−10, 5), b = (10, 5) and r from 0 to 20, the left side gives t0 = 0.5, so a
// becomes (0, 5).
bool ClipSegment(QPointF &a, QPointF &b, const QRectF &r)
{
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        // A segment parallel to this side lies wholly outside when its start is beyond the side,
        // and is otherwise unaffected by it.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    // The original start is kept, because a is overwritten before b is computed from it.
    const QPointF a0 = a;
    a = QPointF(a0.x() + t0 * dx, a0.y() + t0 * dy);
    b = QPointF(a0.x() + t1 * dx, a0.y() + t1 * dy);
    return true;
}

}  // namespace tracora
