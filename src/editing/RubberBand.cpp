/*
 * Finds the nodes of unselected tracks that sit on selected pads, so they can follow a move, and
 * moves them. RubberBandNodes turns each selected pad-like object into an anchor with a normalised
 * box (and, at level 2, an outline), files the anchors in a grid, then looks up every node of
 * every unselected track there. The RubberNode list is later given to MoveRubberNodes or
 * ShiftRubberNodes, which find each track again by id.
 */
#include "editing/RubberBand.h"

#include "model/Outline.h"
#include "model/Polygon.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace tracora {

namespace {

// A selected pad as the rubber band sees it.
struct Anchor {
    const TObjekt *pad;
    DRect box;        // board units, left ≤ right, top ≤ bottom numerically
    Polygon outline;  // level 2 only
};

// A pad touches its own layer; a through pad also touches every copper layer, but I1 and I2 only
// while the board has inner layers.
bool onLayerOf(const TObjekt &pad, int layer, bool innerLayers)
{
    if (pad.Layer == layer) return true;
    if (!IsThroughPad(pad) || !isCopperLayer(layer)) return false;
    return innerLayers || (layer != I1 && layer != I2);
}

// t is clamped to 0..1 so a point beyond an end measures to that end; a zero-length segment gives
// t = 0, the distance to a.
double segmentDistance(double px, double py, const FixPoint &a, const FixPoint &b)
{
    const double ax = a.x, ay = a.y, dx = double(b.x) - ax, dy = double(b.y) - ay;
    const double len = dx * dx + dy * dy;
    double t = len > 0 ? ((px - ax) * dx + (py - ay) * dy) / len : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// Whether the disc (board units) meets the polygon built at scale 1.
bool discMeetsPolygon(FPoint c, double r, const Polygon &poly)
{
    const FixPoint fc{ToFixed(c.x, 1), ToFixed(c.y, 1)};
    if (PointInPolygon(poly, fc)) return true;
    // The radius goes from board units to mm and then ×65536 so it compares with fixed-point
    // distances: r = 5000 (0.5 mm) gives 32768.
    const double fr = r / 10000.0 * 65536.0;
    // The modulo closes each contour, so the edge from the last point back to the first is tested
    // too.
    for (const auto &contour : poly.contours())
        for (size_t i = 0; i < contour.size(); ++i)
            if (segmentDistance(fc.x, fc.y, contour[i], contour[(i + 1) % contour.size()]) <= fr) return true;
    return false;
}

// A uniform grid of anchor boxes: a node visits only the anchors of its cell.
class AnchorGrid {
public:
    explicit AnchorGrid(double cell) : cell_(cell) {}
    void add(size_t i, const DRect &box, double margin)
    {
        // The anchor goes into every cell its grown box overlaps, so looking up the one cell of a
        // node finds every anchor in reach. Indices arrive ascending, so each cell lists anchors
        // in list order.
        for (int64_t gx = key(box.left - margin); gx <= key(box.right + margin); ++gx)
            for (int64_t gy = key(box.top - margin); gy <= key(box.bottom + margin); ++gy)
                cells_[pack(gx, gy)].push_back(i);
    }
    const std::vector<size_t> *at(FPoint p) const
    {
        const auto it = cells_.find(pack(key(p.x), key(p.y)));
        return it == cells_.end() ? nullptr : &it->second;
    }

private:
    // floor, not truncation, keeps negative coordinates apart: v = −1 with 50000 cells is cell −1,
    // not 0.
    int64_t key(double v) const { return int64_t(std::floor(v / cell_)); }
    // y is cast to 32 bits first so a negative y does not sign-extend over the x half.
    static uint64_t pack(int64_t x, int64_t y) { return (uint64_t(x) << 32) ^ uint64_t(uint32_t(y)); }
    double cell_;
    std::unordered_map<uint64_t, std::vector<size_t>> cells_;
};

}  // namespace

std::vector<RubberNode> RubberBandNodes(const Board &b, int level, std::vector<ObjectId> *anchorIds)
{
    std::vector<RubberNode> out;
    if (level != 1 && level != 2) return out;
    OutlineContext ctx;
    ctx.suppressSpokes = true;
    std::vector<Anchor> anchors;
    int32_t widest = 0;
    for (const auto &o : b.objects)
        if (o->Kind == TRACK && !o->Selected) widest = std::max(widest, o->ParamA);
    for (const auto &o : b.objects) {
        if (!o->Selected || !o->isPadLike()) continue;
        DRect r = GetBounds(*o);
        r = {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right), std::max(r.top, r.bottom)};
        anchors.push_back({o.get(), r, level == 2 ? OutlinePolygon(*o, 1, ctx) : Polygon{}});
    }
    if (anchors.empty()) return out;
    AnchorGrid grid(50000);  // 5 mm cells
    // A node's reach r is at most widest / 2, so a node within r of a box always falls in one of
    // that box's cells.
    for (size_t i = 0; i < anchors.size(); ++i) grid.add(i, anchors[i].box, widest / 2.0 + 1);
    const bool inner = b.record.InnerLayers != 0;
    for (const auto &t : b.objects) {
        if (t->Kind != TRACK || t->Selected) continue;
        const double r = t->ParamA / 2.0;
        for (size_t n = 0; n < t->Points.size(); ++n) {
            const FPoint p = t->Points[n];
            const std::vector<size_t> *near = grid.at(p);
            if (!near) continue;
            // find_if returns the first pad in list order; the box test is a cheap reject before
            // the exact one.
            const auto caught = std::find_if(near->begin(), near->end(), [&](size_t i) {
                const Anchor &a = anchors[i];
                if (!onLayerOf(*a.pad, t->Layer, inner)) return false;
                if (p.x < a.box.left - r || p.x > a.box.right + r || p.y < a.box.top - r || p.y > a.box.bottom + r)
                    return false;
                if (level == 2) return discMeetsPolygon(p, r, a.outline);
                const FPoint c = GetCentre(*a.pad);
                // Level 1 reach: a PAD's SizeA / 10, otherwise half the smaller of SizeA and
                // SizeB, / 10.
                const double reach =
                    (a.pad->Kind == PAD ? double(a.pad->SizeA) : std::min(a.pad->SizeA, a.pad->SizeB) / 2.0) / 10;
                return std::hypot(double(p.x) - c.x, double(p.y) - c.y) <= r + reach;
            });
            if (caught == near->end()) continue;
            out.push_back({t->Id, n});
            if (anchorIds) anchorIds->push_back(anchors[*caught].pad->Id);
        }
    }
    return out;
}

void MoveRubberNodes(Board &b, const std::vector<RubberNode> &nodes, const std::function<FPoint(FPoint)> &move)
{
    // Nodes whose track was deleted or shortened since the list was built are skipped.
    for (const RubberNode &rn : nodes)
        if (TObjekt *t = b.find(rn.track); t && rn.node < t->Points.size()) t->Points[rn.node] = move(t->Points[rn.node]);
}

void ShiftRubberNodes(Board &b, const std::vector<RubberNode> &nodes, double dx, double dy)
{
    MoveRubberNodes(b, nodes, [dx, dy](FPoint p) { return FPoint{float(p.x + dx), float(p.y + dy)}; });
}

}  // namespace tracora
