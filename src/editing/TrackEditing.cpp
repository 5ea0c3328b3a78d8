/*
 * Computes the bend point of a segment being drawn and tidies the nodes of tracks and zones.
 * CleanTrackNodes first drops nodes that round to within width/500 of their successor, then, when
 * asked, drops middle nodes lying on a straight run; for a zone it also tests the wrap-around
 * corners at the first and last node. Straightness compares directions scaled by 10000 and
 * rounded, and a node near a pad on the object's layer always stays.
 */
#include "editing/TrackEditing.h"

#include "base/Rounding.h"

#include <cmath>

namespace tracora {

namespace {

double sgn(double v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

bool sameUnit(const FPoint &a, const FPoint &b, double tolerance)
{
    // Both points are rounded to even before comparing, per axis; a width of 1000 gives a
    // tolerance of 2.
    return std::abs(roundEven(a.x) - roundEven(b.x)) <= tolerance && std::abs(roundEven(a.y) - roundEven(b.y)) <= tolerance;
}

// A pad of the object's layer whose centre lies within 0.5 mm of p: a node there stays.
bool padNear(const Board &b, int layer, FPoint p, bool innerLayers)
{
    const double x = roundEven(p.x), y = roundEven(p.y);
    for (const auto &o : b.objects) {
        if (!o->isPadLike()) continue;
        bool onLayer = o->Layer == layer;
        // Through pads count on C1 and C2 and, when the board uses inner layers, on I1 and I2.
        if (IsThroughPad(*o))
            onLayer = onLayer || layer == C1 || layer == C2 || (innerLayers && (layer == I1 || layer == I2));
        if (!onLayer) continue;
        const FPoint c = GetCentre(*o);
        // The test is a square window of ±5000 per axis around the rounded node.
        if (std::abs(roundEven(c.x) - x) <= 5000 && std::abs(roundEven(c.y) - y) <= 5000) return true;
    }
    return false;
}

long long direction(const FPoint &a, const FPoint &b)
{
    return std::llround(VectorDirection(double(b.x) - a.x, double(b.y) - a.y) * 10000);
}

double dist(const FPoint &a, const FPoint &b) { return std::hypot(double(b.x) - a.x, double(b.y) - a.y); }

// B between A and C on one straight run, continuing beyond B, with no pad at B.
bool straightThrough(const TObjekt &o, const Board &b, size_t ia, size_t ib, size_t ic, bool inner)
{
    const FPoint &A = o.Points[ia], &B = o.Points[ib], &C = o.Points[ic];
    return direction(A, B) == direction(B, C) && dist(A, C) > dist(A, B) && !padNear(b, o.Layer, B, inner);
}

}  // namespace

std::optional<DPoint> BendPoint(DPoint last, DPoint p, int mode)
{
    const double dx = p.x - last.x, dy = p.y - last.y;
    const double m = std::min(std::abs(dx), std::abs(dy));
    DPoint q;
    switch (mode) {
    // Example with last (0,0), p (300,100): m is 100, mode 0 gives (200,0), straight along x and
    // then 45°; mode 1 gives (100,100).
    case 0: q = {p.x - sgn(dx) * m, p.y - sgn(dy) * m}; break;
    case 1: q = {last.x + sgn(dx) * m, last.y + sgn(dy) * m}; break;
    case 2: q = {last.x, p.y}; break;
    case 3: q = {p.x, last.y}; break;
    default: return std::nullopt;
    }
    // Horizontal, vertical or exact 45° moves give no bend, e.g. mode 2 with last (0,0) and p
    // (0,500) yields q = p.
    if ((q.x == last.x && q.y == last.y) || (q.x == p.x && q.y == p.y)) return std::nullopt;
    return q;
}

// Modes are zero-based, so mode 0 reads "[1/5]".
QString BendLabel(int mode) { return QStringLiteral("[%1/%2]").arg(mode + 1).arg(kBendModes); }

void CleanTrackNodes(TObjekt &o, const Board &b, bool straighten, bool innerLayers)
{
    if (o.Kind != TRACK && o.Kind != ZONE) return;
    auto &pts = o.Points;
    const bool zone = o.Kind == ZONE;
    const size_t keep = zone ? 3 : 2;
    const double tolerance = o.ParamA / 500.0;
    for (size_t i = 0; i + 1 < pts.size();) {
        // After an erase i stays put so the new neighbour is compared next; the size test stops
        // erasing at the minimum node count.
        if (pts.size() > keep && sameUnit(pts[i], pts[i + 1], tolerance)) pts.erase(pts.begin() + long(i));
        else ++i;
    }
    if (!straighten) return;
    // Only interior nodes are tested, so a track's end nodes never go; a zone stops shrinking at
    // three nodes.
    for (size_t k = 1; k + 1 < pts.size() && (!zone || pts.size() > 3);) {
        if (straightThrough(o, b, k - 1, k, k + 1, innerLayers)) pts.erase(pts.begin() + long(k));
        else ++k;
    }
    if (!zone) return;
    // A zone is closed, so node 0 is tested between the last node and node 1, then the last node
    // between its predecessor and node 0.
    if (pts.size() > 3 && straightThrough(o, b, pts.size() - 1, 0, 1, innerLayers)) pts.erase(pts.begin());
    if (pts.size() >= 4 && straightThrough(o, b, pts.size() - 2, pts.size() - 1, 0, innerLayers)) pts.pop_back();
}

}  // namespace tracora
