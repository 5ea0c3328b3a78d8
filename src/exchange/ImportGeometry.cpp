/*
 * Provides the plane geometry the import readers use: turning a point about the origin, placing
 * the vertices of a regular polygon on a circle, and outlining a rectangle dragged along a segment
 * as the convex hull of its eight corner positions.
 */
#include "exchange/ImportGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tracora {

DPointU Rotated(DPointU p, double degrees)
{
    if (degrees == 0) return p;
    // Degrees become radians once, and the rotation matrix turns anticlockwise with y up; for
    // example, (1,0) turned by 90 gives (0,1) up to rounding.
    const double a = degrees * std::numbers::pi / 180.0, c = std::cos(a), s = std::sin(a);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

std::vector<DPointU> RegularPolygon(DPointU c, double r, int n, double degrees)
{
    std::vector<DPointU> pts;
    pts.reserve(size_t(std::max(n, 0)));
    for (int k = 0; k < n; ++k) {
        // Vertex k lies k·360/n degrees past the start; an n of zero or less runs no iteration and
        // divides by nothing.
        const double a = (degrees + k * 360.0 / n) * std::numbers::pi / 180.0;
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return pts;
}

std::vector<DPointU> SweptRectangle(DPointU a, DPointU b, double w, double h)
{
    std::vector<DPointU> pts;
    for (DPointU p : {a, b})
        for (double sx : {-0.5, 0.5})
            for (double sy : {-0.5, 0.5}) pts.push_back({p.x + sx * w, p.y + sy * h});
    // Monotone chain.
    std::sort(pts.begin(), pts.end(), [](DPointU p, DPointU q) { return p.x < q.x || (p.x == q.x && p.y < q.y); });
    auto cross = [](DPointU o, DPointU p, DPointU q) { return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x); };
    std::vector<DPointU> hull(2 * pts.size());
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    // The upper chain walks back from the last point, and t keeps the finished lower chain from
    // being popped.
    for (size_t i = pts.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    // The chain ends on its first point again, so that copy is dropped.
    hull.resize(k - 1);
    return hull;
}

}  // namespace tracora
