/*
 * Turns a pointer position in board units into the point an edit uses, by capturing nearby objects
 * or rounding to a grid laid through the board origin. Pad centres are tried before any track,
 * zone or circle node. SnapPoint and SnapMove chain capture, grid and capture again. GrabPoint
 * gives the reference point of a grabbed object, which SnapMove then moves. HalfGrid turns
 * modifier keys into a halving factor on the grid in force.
 */
#include "view/Snap.h"

#include "base/Rounding.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace tracora {

bool LayerShown(const EditingState &s, int layer)
{
    // Only layers 1 to 7 exist. I1 and I2 count only when the board has inner layers, and
    // LayerVisible is indexed from layer 1.
    if (layer < 1 || layer > 7) return false;
    if ((layer == I1 || layer == I2) && !s.board.InnerLayers) return false;
    return s.board.LayerVisible[size_t(layer - 1)] != 0;
}

DPoint SnapToGrid(const EditingState &s, double grid, DPoint p)
{
    // A zero, negative or NaN grid leaves the point unchanged.
    if (!(grid > 0)) return p;
    auto axis = [grid](double origin, double v) {
        // r is the origin reduced to within one grid step, so grid lines lie at r + k·grid. With
        // grid 100 and origin 250, r is 50, and 120 snaps to 150.
        const double r = origin - std::trunc(origin / grid) * grid;
        return r + grid * roundEven((v - r) / grid);
    };
    return {axis(s.board.OriginX, p.x), axis(s.board.OriginY, p.y)};
}

namespace {

struct Capture {
    const SnapContext &c;
    DPoint p;
    double best = 99999999;
    SnapResult result;

    double clampRadius(double r) const
    {
        // The capture radius is held between 8 and 50 pixels. At zoom 0.01 a 100-unit pad counts
        // as 800 units.
        if (r * c.zoom > 50) r = 50 / c.zoom;
        if (r * c.zoom < 8) r = 8 / c.zoom;
        return r;
    }
    void offer(double x, double y, double radius)
    {
        const double r = clampRadius(radius);
        // A candidate wins only inside its radius and strictly nearer than the best so far, so on
        // equal distance the first one offered stays.
        const double d = roundEven(std::hypot(x - p.x, y - p.y));
        if (d < r && d < best) {
            best = d;
            result = {{x, y}, true};
        }
    }
};

DPoint middleRadiusPoint(const TObjekt &o, int32_t angle)
{
    // The middle radius between SizeA and SizeB, matching where circles are stroked. Angles are in
    // thousandths of a degree.
    const double r = o.SizeA - (o.SizeA - o.SizeB) / 2.0;
    const double a = angle / 1000.0 * std::numbers::pi / 180.0;
    return {o.X + r * std::cos(a), o.Y + r * std::sin(a)};
}

}  // namespace

SnapResult SnapToObjects(const Board &b, const EditingState &s, const SnapContext &c, DPoint p, bool excludeSelected)
{
    // Capture is off, or CTRL and SHIFT are held together: the point stays as it is.
    if (!c.snapToObjects || (c.ctrl && c.shift)) return {p, false};
    // While moving, a pointer within 10 pixels of the grab point returns to it.
    if (c.moveGrab && std::hypot(p.x - c.moveGrab->x, p.y - c.moveGrab->y) <= roundEven(10 / c.zoom))
        return {*c.moveGrab, true};

    Capture cap{c, p, 99999999, {}};
    // Nothing farther than 50 pixels is ever captured: the index gives the objects whose box
    // comes that near, in list order, so the answer is that of the whole list.
    std::vector<uint32_t> near;
    // The index is used only when it holds as many entries as the board has objects and the zoom
    // is positive. The reach is 50 pixels plus one unit.
    if (c.index && c.index->size() == b.objects.size() && c.zoom > 0) {
        const double reach = 50 / c.zoom + 1;
        near = c.index->query({p.x - reach, p.y - reach, p.x + reach, p.y + reach});
    } else {
        near.resize(b.objects.size());
        for (uint32_t i = 0; i < near.size(); ++i) near[i] = i;
    }
    // The first pass looks only at pad-like objects. A captured pad centre wins even when a track
    // node is closer, since the node pass runs only if no pad was captured.
    for (uint32_t i : near) {
        const TObjekt &o = *b.objects[i];
        if (!o.isPadLike() || !LayerShown(s, o.Layer) || (excludeSelected && o.Selected)) continue;
        const FPoint ctr = GetCentre(o);
        const double radius = o.Kind == PAD ? o.SizeA : std::min(o.SizeA, o.SizeB) / 2.0;
        cap.offer(ctr.x, ctr.y, radius);
    }
    if (cap.result.snapped) return cap.result;

    for (uint32_t i : near) {
        const TObjekt &o = *b.objects[i];
        if (!LayerShown(s, o.Layer) || (excludeSelected && o.Selected)) continue;
        if (o.Kind == TRACK || o.Kind == ZONE) {
            // Every node of a track or zone is offered, within half its width.
            for (const FPoint &n : o.Points) cap.offer(n.x, n.y, o.ParamA / 2.0);
        } else if (o.Kind == CIRCLE) {
            // A circle offers its centre, and an arc also its two ends on the middle radius, each
            // within half the ring width.
            const double radius = (o.SizeA - o.SizeB) / 2.0;
            cap.offer(o.X, o.Y, radius);
            if (o.ParamA != o.ParamB) {
                const DPoint a = middleRadiusPoint(o, o.ParamB), e = middleRadiusPoint(o, o.ParamA);
                cap.offer(a.x, a.y, radius);
                cap.offer(e.x, e.y, radius);
            }
        }
    }
    if (cap.result.snapped) return cap.result;
    return {p, false};
}

DPoint SnapPoint(const Board &b, const EditingState &s, const SnapContext &c, DPoint p)
{
    SnapResult r = SnapToObjects(b, s, c, p, false);
    // With CTRL the raw point is returned unsnapped.
    if (r.snapped || c.ctrl) return r.p;
    // When nothing is captured at the grid point, SnapToObjects hands that grid point back.
    return SnapToObjects(b, s, c, SnapToGrid(s, c.grid, p), false).p;
}

DPoint SnapMove(const Board &b, const EditingState &s, const SnapContext &c, DPoint grab, DPoint offset)
{
    SnapResult r = SnapToObjects(b, s, c, {grab.x + offset.x, grab.y + offset.y}, true);
    // With CTRL or without a grid, r.p is the raw grab + offset.
    if (r.snapped || c.ctrl || !(c.grid > 0)) return r.p;
    // Each axis of the offset is rounded to whole steps, so the grab point keeps its own distance
    // from the grid. With grid 1000, an offset of 1600 becomes 2000.
    const DPoint stepped{grab.x + c.grid * roundEven(offset.x / c.grid), grab.y + c.grid * roundEven(offset.y / c.grid)};
    return SnapToObjects(b, s, c, stepped, true).p;
}

DPoint GrabPoint(const TObjekt &o, DPoint p)
{
    // The node nearest to p, or the fallback when there are no nodes.
    auto nearest = [&](const std::vector<FPoint> &pts, DPoint fallback) {
        double best = std::numeric_limits<double>::max();
        DPoint r = fallback;
        for (const FPoint &n : pts) {
            const double d = std::hypot(n.x - p.x, n.y - p.y);
            if (d < best) {
                best = d;
                r = {n.x, n.y};
            }
        }
        return r;
    };
    switch (o.Kind) {
    case PAD:
    case SMDPAD: {
        const FPoint ctr = GetCentre(o);
        return {ctr.x, ctr.y};
    }
    case TRACK:
    case ZONE: return nearest(o.Points, p);
    case CIRCLE: {
        // A full circle is grabbed at its centre.
        if (o.ParamA == o.ParamB) return {o.X, o.Y};
        // Sweep and pointer angle are in degrees from the start angle ParamB. Within the first
        // sixth the start end is grabbed, within the last sixth the stop end, otherwise the
        // centre. For a 90-degree arc: up to 15 gives the start, 75 to 90 the stop.
        double sweep = (o.ParamA - o.ParamB) / 1000.0;
        if (sweep < 0) sweep += 360;
        double at = std::atan2(p.y - o.Y, p.x - o.X) * 180 / std::numbers::pi - o.ParamB / 1000.0;
        while (at < 0) at += 360;
        while (at >= 360) at -= 360;
        if (at <= sweep / 6) return middleRadiusPoint(o, o.ParamB);
        if (at >= sweep - sweep / 6 && at <= sweep) return middleRadiusPoint(o, o.ParamA);
        return {o.X, o.Y};
    }
    case TEXT: {
        std::vector<FPoint> nodes;
        // A text is grabbed at its stroke node nearest the pointer, or at its origin when it has
        // no nodes.
        for (const TObjekt &stroke : o.Strokes) nodes.insert(nodes.end(), stroke.Points.begin(), stroke.Points.end());
        return nearest(nodes, {o.X, o.Y});
    }
    default: return p;
    }
}

bool HalfGrid::update(bool shift, bool ctrl, bool offered)
{
    // The half grid is wanted only with SHIFT, without CTRL, and in a mode that offers it.
    const bool want = shift && !ctrl && offered;
    if (want == active_) return false;
    active_ = want;
    return true;
}

}  // namespace tracora
