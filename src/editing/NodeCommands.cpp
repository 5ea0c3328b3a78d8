/*
 * Edits the nodes of a single track or zone through the node menu, and computes node positions
 * while dragging. RunNodeCommand finds the object, repeats NodeCommandEnabled and then changes
 * Points in place. Split adds a new track with the tail. Join appends the nodes of a nearby track,
 * deletes that track and cleans the result with CleanTrackNodes. AlignNode and CircleEndAngle only
 * compute values from their arguments.
 */
#include "editing/NodeCommands.h"

#include "base/Rounding.h"
#include "editing/TrackEditing.h"

#include <array>
#include <cmath>
#include <optional>

namespace tracora {

namespace {

// Both reaches are per-axis half-widths of a square box in board units, used by near.
constexpr double kAlignReach = 8000;  // board units
constexpr double kJoinReach = 2000;

bool isEnd(const TObjekt &o, int k) { return k == 0 || k == int(o.Points.size()) - 1; }

// A box test, not a distance: (0,0) and (2000,2000) count as near at d = 2000.
bool near(DPoint a, DPoint b, double d) { return std::abs(a.x - b.x) <= d && std::abs(a.y - b.y) <= d; }

DPoint dp(FPoint p) { return {p.x, p.y}; }
FPoint fp(DPoint p) { return {float(p.x), float(p.y)}; }

// The first track in list order that qualifies is taken, and its start is tested before its end.
// This track's meeting node is dropped, so the other track's end node takes its place.
bool join(Board &b, TObjekt &t, int k, const NodeCommandContext &ctx)
{
    const bool atStart = k == 0;
    const FPoint end = t.Points[size_t(k)];
    for (auto &other : b.objects) {
        TObjekt &o = *other;
        if (&o == &t || o.Kind != TRACK || o.Layer != t.Layer || o.Points.size() < 2) continue;
        const bool otherStart = near(dp(o.Points.front()), dp(end), kJoinReach);
        const bool otherEnd = !otherStart && near(dp(o.Points.back()), dp(end), kJoinReach);
        if (!otherStart && !otherEnd) continue;
        // The other track's nodes in the order that continues the path from this end.
        std::vector<FPoint> path = o.Points;
        // For example, t = [A,B] joined at B to o = [D,C] with C near B: both are ends, so o is
        // reversed to [C,D]. B is then popped and the result is [A,C,D].
        if (atStart == otherStart) std::reverse(path.begin(), path.end());
        if (atStart) {
            // path ends at the meeting node: it goes in front, replacing this first node.
            t.Points.erase(t.Points.begin());
            t.Points.insert(t.Points.begin(), path.begin(), path.end());
        } else {
            t.Points.pop_back();
            t.Points.insert(t.Points.end(), path.begin(), path.end());
        }
        // The other track is deleted only after its nodes are copied into t.
        DeleteObject(b, &o);
        CleanTrackNodes(t, b, ctx.straighten, ctx.innerLayers);
        return true;
    }
    return false;
}

}  // namespace

bool NodeCommandEnabled(const TObjekt &o, int k, NodeCommand cmd)
{
    const int n = int(o.Points.size());
    if (k < 0 || k >= n) return false;
    switch (cmd) {
    // A track keeps at least 2 nodes and a zone at least 3; other commands only need k within
    // range.
    case NodeCommand::Remove: return o.Kind == TRACK ? n > 2 : n > 3;
    case NodeCommand::Split: return o.Kind == TRACK && !isEnd(o, k);
    case NodeCommand::Join: return o.Kind == TRACK && isEnd(o, k);
    default: return true;
    }
}

bool RunNodeCommand(Board &b, ObjectId id, int k, NodeCommand cmd, const NodeCommandContext &ctx)
{
    TObjekt *found = b.find(id);
    // The enabled test is repeated, so a command for a node the menu would not offer changes
    // nothing.
    if (!found || (found->Kind != TRACK && found->Kind != ZONE) || !NodeCommandEnabled(*found, k, cmd)) return false;
    TObjekt &o = *found;
    auto &pts = o.Points;
    const size_t i = size_t(k);
    switch (cmd) {
    case NodeCommand::Remove: pts.erase(pts.begin() + long(i)); return true;
    case NodeCommand::Insert: {
        // The new node goes before node k: at the midpoint of nodes k−1 and k, or 254 units left
        // and down of the first node when k is 0. It is then snapped. For example, nodes (0,0) and
        // (1000,0) with k = 1 give (500,0) before snapping.
        const DPoint at = i == 0 ? DPoint{pts[0].x - 254.0, pts[0].y + 254.0}
                                 : DPoint{(double(pts[i - 1].x) + pts[i].x) / 2, (double(pts[i - 1].y) + pts[i].y) / 2};
        pts.insert(pts.begin() + long(i), fp(ctx.toGrid(at)));
        return true;
    }
    case NodeCommand::ToGrid: {
        const FPoint before = pts[i];
        // ToGrid reports false when snapping leaves the node's float coordinates as they were.
        pts[i] = fp(ctx.toGrid(dp(pts[i])));
        return !(pts[i] == before);
    }
    case NodeCommand::AllToGrid: {
        bool changed = false;
        for (FPoint &p : pts) {
            const FPoint before = p;
            p = fp(ctx.toGrid(dp(p)));
            changed = changed || !(p == before);
        }
        return changed;
    }
    case NodeCommand::Split: {
        // The tail keeps the width, layer, cutout and clearance; node k ends the original and
        // starts the tail. For example, 5 nodes split at k = 2 give [0,1,2] and [2,3,4].
        TObjekt tail = NewObject();
        InitTrack(tail, o.ParamA, o.Layer);
        tail.Cutout = o.Cutout;
        tail.Clearance = o.Clearance;
        tail.Points.assign(pts.begin() + long(i), pts.end());
        pts.resize(i + 1);
        b.add(std::move(tail));
        return true;
    }
    case NodeCommand::Join: return join(b, o, k, ctx);
    }
    return false;
}

DPoint AlignNode(const DPoint *a, const DPoint *b, DPoint p, bool ctrl)
{
    if (a && b && !ctrl) {
        std::vector<DPoint> candidates{{b->x, a->y}, {a->x, b->y}};
        // 45° from A onto the horizontal and the vertical through B, and from B onto A's.
        for (auto [from, to] : {std::pair{a, b}, std::pair{b, a}}) {
            const double dy = to->y - from->y, dx = to->x - from->x;
            const double sx = p.x >= from->x ? 1 : -1, sy = p.y >= from->y ? 1 : -1;
            candidates.push_back({from->x + sx * std::abs(dy), to->y});
            candidates.push_back({to->x, from->y + sy * std::abs(dx)});
        }
        // Candidates are tried in order and the first within reach wins, so the two axis-aligned
        // places take priority.
        for (const DPoint &c : candidates)
            if (near(c, p, kAlignReach)) return c;
        return p;
    }
    // Turn about the neighbour whose direction to P lies nearer a multiple of 45°.
    std::optional<DPoint> best;
    double bestOff = 1e300;
    for (const DPoint *n : {a, b}) {
        if (!n) continue;
        // P is projected onto the nearest 45° line through the neighbour. Here off is the
        // perpendicular distance and along the projected length. For example, n = (0,0) and P =
        // (10000,500) give off ≈ 500 and the point (10000,0).
        const double ang = std::atan2(p.y - n->y, p.x - n->x);
        const double snapped = std::round(ang / (M_PI / 4)) * (M_PI / 4);
        const double len = std::hypot(p.x - n->x, p.y - n->y);
        const double off = len * std::abs(std::sin(ang - snapped));
        if (off < bestOff) {
            bestOff = off;
            const double along = len * std::cos(ang - snapped);
            best = DPoint{n->x + along * std::cos(snapped), n->y + along * std::sin(snapped)};
        }
    }
    // Unlike the box test above, this compares the perpendicular distance, and the result is
    // rounded to whole units. With neither neighbour, P is returned unchanged.
    if (best && bestOff < kAlignReach) return {std::round(best->x), std::round(best->y)};
    return p;
}

int32_t CircleEndAngle(DPoint centre, DPoint pointer, bool ctrl)
{
    // atan2 gives degrees in (−180,180], which are rounded to the step and made non-negative. For
    // example, −100° with 15° steps gives −105°, which is −105000 + 360000 = 255000.
    double deg = std::atan2(pointer.y - centre.y, pointer.x - centre.x) * 180 / M_PI;
    const double step = ctrl ? 1 : 15;
    deg = std::round(deg / step) * step;
    int32_t milli = int32_t(std::lround(deg * 1000)) % 360000;
    if (milli < 0) milli += 360000;
    return milli;
}

}  // namespace tracora
