/*
 * Implements the fixed-point outline polygon and its predicates. addContour stores each contour
 * with its bounding box and widens the overall box; the predicates reject by these boxes before
 * walking edges. Point tests count ray crossings per contour and edge tests compare cross products
 * in 128-bit integers, so containment, crossing and touching are decided exactly; RectMeetsPolygon
 * instead works in millimetres through SegmentIntersection's long double arithmetic.
 */
#include "model/Polygon.h"

#include "base/Rounding.h"

#include <algorithm>

namespace tracora {
namespace {

using i128 = __int128;

FixBox boxOf(const std::vector<FixPoint> &pts)
{
    // Starts inverted so the first point sets every side; addContour never passes an empty list,
    // so the box it stores is valid.
    FixBox b{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (const FixPoint &p : pts) {
        b.xmin = std::min(b.xmin, p.x);
        b.xmax = std::max(b.xmax, p.x);
        b.ymin = std::min(b.ymin, p.y);
        b.ymax = std::max(b.ymax, p.y);
    }
    return b;
}

FixBox segmentBox(FixPoint a, FixPoint b)
{
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

bool boxHolds(const FixBox &b, FixPoint p) { return p.x >= b.xmin && p.x <= b.xmax && p.y >= b.ymin && p.y <= b.ymax; }

bool insideContour(const std::vector<FixPoint> &c, FixPoint P)
{
    // Products of fixed-point differences need more than 64 bits at the extremes.
    bool inside = false;
    const size_t n = c.size();
    FixPoint p = c[n - 1];
    for (size_t i = 0; i < n; ++i) {
        const FixPoint q = c[i];
        // Selects edges whose ends lie on opposite sides of the horizontal line through P; the
        // half-open test counts a vertex on that line once and never selects a horizontal edge, so
        // the divisor below is never zero.
        if ((P.y >= q.y) != (P.y >= p.y)) {
            const int64_t lhs = int64_t(P.x) - q.x;
            // rhs is the edge's x offset from q at height P.y, and P lies left of the edge when
            // lhs < rhs, so the +x ray crosses it. Example: q = (0, 0), p = (10, 10), P = (2, 5)
            // gives rhs = 5, lhs = 2, a crossing.
            const i128 rhs = i128(int64_t(p.x) - q.x) * (int64_t(P.y) - q.y) / (int64_t(p.y) - q.y);
            if (lhs < rhs) inside = !inside;
        }
        p = q;
    }
    return inside;
}

// Calls f(a, b) for every edge of contour c, the closing edge last; stops when f returns true.
template <class F>
bool anyEdge(const std::vector<FixPoint> &c, F f)
{
    const size_t n = c.size();
    for (size_t i = 0; i < n; ++i)
        if (f(c[i], c[(i + 1) % n])) return true;
    return false;
}

MmPoint mm(FixPoint p) { return {FixedToMm(p.x), FixedToMm(p.y)}; }

// Crossing point of two exactly-crossing fixed segments, in millimetres.
MmPoint crossingPoint(FixPoint a, FixPoint b, FixPoint c, FixPoint d)
{
    const i128 rx = int64_t(b.x) - a.x, ry = int64_t(b.y) - a.y;
    const i128 sx = int64_t(d.x) - c.x, sy = int64_t(d.y) - c.y;
    const i128 den = rx * sy - ry * sx;
    const i128 qx = int64_t(c.x) - a.x, qy = int64_t(c.y) - a.y;
    const i128 un = qx * ry - qy * rx;  // parameter along C→D times den
    // den is non-zero here because the only caller has just passed the pair through SegmentsCross.
    const long double u = (long double)un / (long double)den;
    return {double((c.x + u * (long double)sx) / 65536.0L), double((c.y + u * (long double)sy) / 65536.0L)};
}

}  // namespace

// Example: 25000 board units at scale 1 are 2.5 mm, giving 163840.
int32_t ToFixed(double boardUnits, double scale) { return roundToInt(boardUnits / 10000.0 * scale * 65536.0); }

void Polygon::addContour(std::vector<FixPoint> points)
{
    if (points.empty()) return;
    const FixBox b = boxOf(points);
    // The first contour replaces the default invalid box; merging into it would drag the bounds
    // towards zero.
    if (contours_.empty()) {
        bounds_ = b;
    } else {
        bounds_.xmin = std::min(bounds_.xmin, b.xmin);
        bounds_.ymin = std::min(bounds_.ymin, b.ymin);
        bounds_.xmax = std::max(bounds_.xmax, b.xmax);
        bounds_.ymax = std::max(bounds_.ymax, b.ymax);
    }
    boxes_.push_back(b);
    contours_.push_back(std::move(points));
}

size_t Polygon::vertexCount() const
{
    size_t n = 0;
    for (const auto &c : contours_) n += c.size();
    return n;
}

bool PointInPolygon(const Polygon &poly, FixPoint p)
{
    // A point outside a contour's box meets an even number of its edges, so skipping is exact.
    if (poly.empty() || !boxHolds(poly.bounds(), p)) return false;
    // Contours form a union, so the first contour holding p settles the answer.
    for (size_t i = 0; i < poly.contourCount(); ++i)
        if (boxHolds(poly.contourBox(i), p) && insideContour(poly.contour(i), p)) return true;
    return false;
}

std::optional<MmPoint> SegmentIntersection(MmPoint a, MmPoint b, MmPoint c, MmPoint d)
{
    using LD = long double;
    const LD rx = LD(b.x) - a.x, ry = LD(b.y) - a.y, sx = LD(d.x) - c.x, sy = LD(d.y) - c.y;
    const LD den = rx * sy - ry * sx;
    if (den == 0) return std::nullopt;
    const LD qx = LD(c.x) - a.x, qy = LD(c.y) - a.y;
    const LD t = (qx * sy - qy * sx) / den;  // along A→B
    const LD u = (qx * ry - qy * rx) / den;  // along C→D
    if (t < 0 || t > 1 || u < 0 || u > 1) return std::nullopt;
    return MmPoint{double(c.x + u * sx), double(c.y + u * sy)};
}

bool SegmentsCross(FixPoint a, FixPoint b, FixPoint c, FixPoint d)
{
    const i128 rx = int64_t(b.x) - a.x, ry = int64_t(b.y) - a.y;
    const i128 sx = int64_t(d.x) - c.x, sy = int64_t(d.y) - c.y;
    i128 den = rx * sy - ry * sx;
    if (den == 0) return false;
    const i128 qx = int64_t(c.x) - a.x, qy = int64_t(c.y) - a.y;
    i128 tn = qx * sy - qy * sx;
    i128 un = qx * ry - qy * rx;
    // Flipping all signs makes den positive, so 0 ≤ t ≤ 1 and 0 ≤ u ≤ 1 become integer comparisons
    // with no division. Example: A (0, 0)–B (2, 0) and C (1, −1)–D (1, 1) give den = 4, tn = 2, un
    // = 2: a crossing at both midpoints.
    if (den < 0) {
        den = -den;
        tn = -tn;
        un = -un;
    }
    return tn >= 0 && tn <= den && un >= 0 && un <= den;
}

bool SegmentCrossesPolygon(FixPoint a, FixPoint b, const Polygon &poly)
{
    const FixBox sb = segmentBox(a, b);
    for (size_t i = 0; i < poly.contourCount(); ++i) {
        // A contour whose box misses the segment's box has no edge the segment can cross.
        if (!sb.meets(poly.contourBox(i))) continue;
        if (anyEdge(poly.contour(i), [&](FixPoint c, FixPoint d) { return SegmentsCross(a, b, c, d); })) return true;
    }
    return false;
}

bool PolygonInside(const Polygon &inner, const Polygon &outer)
{
    for (const auto &c : inner.contours())
        for (const FixPoint &p : c)
            if (!PointInPolygon(outer, p)) return false;
    return true;
}

bool PolygonsTouch(const Polygon &a, const Polygon &b)
{
    // Nested outlines have no crossing edges, so containment is tested first; it compares vertices
    // only, so an empty polygon counts as inside and touches.
    if (PolygonInside(a, b) || PolygonInside(b, a)) return true;
    if (!a.bounds().meets(b.bounds())) return false;
    for (size_t i = 0; i < a.contourCount(); ++i) {
        if (!a.contourBox(i).meets(b.bounds())) continue;
        if (anyEdge(a.contour(i), [&](FixPoint p, FixPoint q) { return SegmentCrossesPolygon(p, q, b); })) return true;
    }
    return false;
}

std::vector<MmPoint> CrossingPoints(const Polygon &a, const Polygon &b)
{
    std::vector<MmPoint> out;
    if (PolygonInside(a, b) || PolygonInside(b, a)) return out;
    for (const auto &ca : a.contours()) {
        // Both lambdas return false so anyEdge visits every edge pair; a crossing at a shared
        // vertex is pushed once per edge pair meeting there.
        anyEdge(ca, [&](FixPoint p, FixPoint q) {
            const FixBox eb = segmentBox(p, q);
            for (size_t j = 0; j < b.contourCount(); ++j) {
                if (!eb.meets(b.contourBox(j))) continue;
                anyEdge(b.contour(j), [&](FixPoint c, FixPoint d) {
                    if (SegmentsCross(p, q, c, d)) out.push_back(crossingPoint(p, q, c, d));
                    return false;
                });
            }
            return false;
        });
    }
    return out;
}

bool RectMeetsPolygon(const MmRect &r, const Polygon &poly)
{
    if (poly.empty()) return false;
    auto boxMm = [](const FixBox &b) {
        return MmRect{FixedToMm(b.xmin), FixedToMm(b.ymin), FixedToMm(b.xmax), FixedToMm(b.ymax)};
    };
    auto meets = [&](const MmRect &b) { return b.xmin <= r.xmax && r.xmin <= b.xmax && b.ymin <= r.ymax && r.ymin <= b.ymax; };
    auto within = [&](const MmRect &b) { return b.xmin >= r.xmin && b.xmax <= r.xmax && b.ymin >= r.ymin && b.ymax <= r.ymax; };
    const MmRect pb = boxMm(poly.bounds());
    if (!meets(pb)) return false;
    // Bounds lying within the rectangle put every contour inside it.
    if (within(pb)) return true;
    const MmPoint corners[4] = {{r.xmin, r.ymin}, {r.xmax, r.ymin}, {r.xmax, r.ymax}, {r.xmin, r.ymax}};
    for (size_t i = 0; i < poly.contourCount(); ++i) {
        const MmRect cb = boxMm(poly.contourBox(i));
        if (!meets(cb)) continue;
        if (within(cb)) return true;
        const bool hit = anyEdge(poly.contour(i), [&](FixPoint p, FixPoint q) {
            for (int s = 0; s < 4; ++s)
                if (SegmentIntersection(mm(p), mm(q), corners[s], corners[(s + 1) % 4])) return true;
            return false;
        });
        if (hit) return true;
    }
    return false;
}

}  // namespace tracora
