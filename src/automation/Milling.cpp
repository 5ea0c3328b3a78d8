/*
 * Computes isolation-milling outlines for one board layer. IsolationOutlines picks the objects
 * IsMilled accepts and, for each pass, grows their contours by PassGrowth and merges them with
 * TraceUnionBoundaries. It keeps a traced outline only when the copper state at its sample point
 * differs from that of its innermost enclosing outline. TraceUnionBoundaries snaps and orients the
 * contours, and splitContours splits them at every crossing, using a BoxGrid to find candidate
 * edge pairs. The nodes at equal points are then grouped and walked from each unused node by the
 * largest turn, and each closed loop is emitted. All stages report through Ticker objects that
 * share one tick callback per pass, so one stop request ends every later stage of the run.
 */
#include "automation/Milling.h"

#include "automation/NetTrace.h"
#include "base/Rounding.h"
#include "model/Outline.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace tracora {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// Upper bound on the steps of one walk; a walk that exceeds it is abandoned without output and
// counted through tooLong.
constexpr size_t kMaxWalkSteps = 50000;

// Bounds are inclusive on both ends, so boxes that only touch at an edge or a corner already count
// as meeting.
struct Box {
    int64_t xmin = 0, ymin = 0, xmax = -1, ymax = -1;
    bool meets(const Box &o) const { return xmin <= o.xmax && o.xmin <= xmax && ymin <= o.ymax && o.ymin <= ymax; }
    bool contains(const Box &o) const { return xmin <= o.xmin && o.xmax <= xmax && ymin <= o.ymin && o.ymax <= ymax; }
};

Box contourBox(const Contour &c)
{
    // Starts from inverted extremes so the first point sets all four bounds; an empty contour
    // keeps the inverted box.
    Box b{INT64_MAX, INT64_MAX, INT64_MIN, INT64_MIN};
    for (const IPoint &p : c) {
        b.xmin = std::min<int64_t>(b.xmin, p.x);
        b.xmax = std::max<int64_t>(b.xmax, p.x);
        b.ymin = std::min<int64_t>(b.ymin, p.y);
        b.ymax = std::max<int64_t>(b.ymax, p.y);
    }
    return b;
}

// Shoelace formula, positive for counterclockwise order with y up; the square
// (0,0),(10,0),(10,10),(0,10) sums 0+100+100+0 and gives 100.
double signedArea(const Contour &c)
{
    double a = 0;
    for (size_t i = 0, n = c.size(); i < n; ++i) {
        const IPoint &p = c[i], &q = c[(i + 1) % n];
        a += double(p.x) * q.y - double(q.x) * p.y;
    }
    return a / 2;
}

// The program's one rounding rule (halves to even) on the 10-unit raster.
int32_t snap10(int32_t v) { return roundToInt(v / 10.0) * 10; }

// Removes consecutive duplicates, then trailing points equal to the first because the contour
// closes implicitly; A,A,B,C,A becomes A,B,C.
void dropRepeats(Contour &c)
{
    Contour out;
    out.reserve(c.size());
    for (const IPoint &p : c)
        if (out.empty() || !(out.back() == p)) out.push_back(p);
    while (out.size() > 1 && out.back() == out.front()) out.pop_back();
    c.swap(out);
}

// A uniform grid of boxes: every entry is listed in each cell its box covers.
class BoxGrid {
public:
    // The cell size makes the cell count roughly equal the entry count (at most 2^20 cells); an
    // extent of 1000 by 1000 units with 100 entries gives cells of 100 units and nx = 1000/100 + 1
    // = 11.
    BoxGrid(const Box &extent, size_t entries)
    {
        x0_ = extent.xmin;
        y0_ = extent.ymin;
        const double w = double(extent.xmax - extent.xmin) + 1, h = double(extent.ymax - extent.ymin) + 1;
        const double cells = std::clamp(double(entries), 1.0, double(1 << 20));
        cell_ = std::max(1.0, std::sqrt(w * h / cells));
        nx_ = std::max<int64_t>(1, int64_t(w / cell_) + 1);
        ny_ = std::max<int64_t>(1, int64_t(h / cell_) + 1);
        // One slot more than there are cells, so after the prefix sum start_[c] and start_[c+1]
        // bound the entries of cell c.
        start_.assign(size_t(nx_ * ny_ + 1), 0);
    }
    // Clamping sends coordinates outside the extent into the border cells instead of indexing out
    // of range.
    int64_t cx(int64_t x) const { return std::clamp<int64_t>(int64_t((x - x0_) / cell_), 0, nx_ - 1); }
    int64_t cy(int64_t y) const { return std::clamp<int64_t>(int64_t((y - y0_) / cell_), 0, ny_ - 1); }
    // Two passes: count, then fill.
    void build(const std::vector<Box> &boxes)
    {
        // Counts are stored one slot to the right so the prefix sum below turns them directly into
        // starting offsets.
        for (const Box &b : boxes)
            for (int64_t y = cy(b.ymin); y <= cy(b.ymax); ++y)
                for (int64_t x = cx(b.xmin); x <= cx(b.xmax); ++x) ++start_[size_t(y * nx_ + x + 1)];
        for (size_t i = 1; i < start_.size(); ++i) start_[i] += start_[i - 1];
        items_.resize(start_.back());
        // Copies of the starting offsets serve as the write cursors of the fill pass.
        std::vector<uint32_t> fill(start_.begin(), start_.end() - 1);
        for (uint32_t k = 0; k < boxes.size(); ++k) {
            const Box &b = boxes[k];
            for (int64_t y = cy(b.ymin); y <= cy(b.ymax); ++y)
                for (int64_t x = cx(b.xmin); x <= cx(b.xmax); ++x) items_[fill[size_t(y * nx_ + x)]++] = k;
        }
    }
    size_t cellCount() const { return size_t(nx_ * ny_); }
    int64_t nx() const { return nx_; }
    const uint32_t *begin(size_t cell) const { return items_.data() + start_[cell]; }
    const uint32_t *end(size_t cell) const { return items_.data() + start_[cell + 1]; }
    size_t cellOf(int64_t x, int64_t y) const { return size_t(cy(y) * nx_ + cx(x)); }

private:
    int64_t x0_ = 0, y0_ = 0, nx_ = 1, ny_ = 1;
    double cell_ = 1;
    std::vector<uint32_t> start_;
    std::vector<uint32_t> items_;
};

struct Edge {
    IPoint a, b;
    uint32_t contour;
    Box box;  // grown by 1
};

// Sorting by edge and then by key puts the split points of each edge in order from its start.
struct Insert {
    uint32_t edge;
    int64_t key;  // squared distance from the edge's start
    IPoint p;
};

int64_t cross(int64_t ax, int64_t ay, int64_t bx, int64_t by) { return ax * by - ay * bx; }

int64_t dist2(IPoint a, IPoint b)
{
    const int64_t dx = int64_t(b.x) - a.x, dy = int64_t(b.y) - a.y;
    return dx * dx + dy * dy;
}

// Crossing points of two edges of different contours, inserted into both. Collinear
// overlaps insert the end points of each edge that lie inside the other.
void intersect(const std::vector<Edge> &edges, uint32_t i, uint32_t j, std::vector<Insert> &out)
{
    const Edge &e = edges[i], &f = edges[j];
    const int64_t rx = int64_t(e.b.x) - e.a.x, ry = int64_t(e.b.y) - e.a.y;
    const int64_t sx = int64_t(f.b.x) - f.a.x, sy = int64_t(f.b.y) - f.a.y;
    const int64_t qx = int64_t(f.a.x) - e.a.x, qy = int64_t(f.a.y) - e.a.y;
    // d is zero exactly when the two edges are parallel.
    const int64_t d = cross(rx, ry, sx, sy);
    if (d == 0) {
        if (cross(qx, qy, rx, ry) != 0) return;  // parallel, apart
        // Projects p onto g and accepts only parameters strictly between the ends, so shared end
        // points are never inserted as splits.
        auto inside = [](const Edge &g, IPoint p) {
            const int64_t gx = int64_t(g.b.x) - g.a.x, gy = int64_t(g.b.y) - g.a.y;
            const int64_t t = (int64_t(p.x) - g.a.x) * gx + (int64_t(p.y) - g.a.y) * gy;
            return t > 0 && t < gx * gx + gy * gy;
        };
        if (inside(e, f.a)) out.push_back({i, dist2(e.a, f.a), f.a});
        if (inside(e, f.b)) out.push_back({i, dist2(e.a, f.b), f.b});
        if (inside(f, e.a)) out.push_back({j, dist2(f.a, e.a), e.a});
        if (inside(f, e.b)) out.push_back({j, dist2(f.a, e.b), e.b});
        return;
    }
    // tn/d and un/d are the crossing's parameters along e and along f; both must lie in 0…1, and
    // comparing the numerators against d by the sign of d avoids dividing.
    const int64_t tn = cross(qx, qy, sx, sy), un = cross(qx, qy, rx, ry);
    // Example: e (0,0)→(10,0) and f (5,−5)→(5,5) give d = 100 and tn = un = 50, so t = 0.5 and the
    // crossing is (5,0).
    if (d > 0 ? (tn < 0 || tn > d || un < 0 || un > d) : (tn > 0 || tn < d || un > 0 || un < d)) return;
    const double t = double(tn) / double(d);
    // The crossing is rounded to whole units and is not snapped back to the 10-unit raster; a
    // crossing at an edge end repeats a vertex and is removed later by dropRepeats.
    const IPoint p{roundToInt(e.a.x + t * rx), roundToInt(e.a.y + t * ry)};
    out.push_back({i, dist2(e.a, p), p});
    out.push_back({j, dist2(f.a, p), p});
}

// Reports the part done of a loop over n items to a tick, at most once per percent, and
// remembers a request to stop.
class Ticker {
public:
    // n is clamped to 1 so the fraction never divides by zero; with n = 1000, every_ is 10 and the
    // tick sees 0.01, 0.02 and so on, after the 0 reported by the constructor.
    Ticker(const MillingTick &tick, MillingStep step, size_t n)
        : tick_(tick), step_(step), n_(std::max<size_t>(n, 1)), every_(std::max<size_t>(1, n / 100))
    {
        if (tick_ && !tick_(step_, 0)) stopped_ = true;
    }
    // False once the tick asked to stop.
    bool at(size_t i)
    {
        if (stopped_) return false;
        if (tick_ && i > 0 && i % every_ == 0 && !tick_(step_, double(i) / double(n_))) stopped_ = true;
        return !stopped_;
    }
    bool stopped() const { return stopped_; }

private:
    // Held by reference, so the callback given to the constructor must outlive the Ticker.
    const MillingTick &tick_;
    MillingStep step_;
    size_t n_, every_;
    bool stopped_ = false;
};

// Oriented, snapped contours split at every crossing with another contour; `stopped` when the
// tick asked to stop.
ContourList splitContours(ContourList contours, const MillingTick &tick, bool &stopped)
{
    ContourList prepared;
    prepared.reserve(contours.size());
    for (Contour &c : contours) {
        // Snapping can merge neighbouring vertices, hence the repeat removal right after; fewer
        // than three distinct points enclose no area and the contour is dropped.
        for (IPoint &p : c) p = {snap10(p.x), snap10(p.y)};
        dropRepeats(c);
        if (c.size() < 3) continue;
        // One winding for all: clockwise with y up, so that the walk's largest angle keeps
        // the union on its right.
        if (signedArea(c) > 0) std::reverse(c.begin(), c.end());
        prepared.push_back(std::move(c));
    }

    std::vector<Edge> edges;
    // Contour k owns edges firstEdge[k] up to firstEdge[k+1]; the extra slot is filled after the
    // loop.
    std::vector<uint32_t> firstEdge(prepared.size() + 1, 0);
    Box extent{INT64_MAX, INT64_MAX, INT64_MIN, INT64_MIN};
    for (uint32_t k = 0; k < prepared.size(); ++k) {
        firstEdge[k] = uint32_t(edges.size());
        const Contour &c = prepared[k];
        for (size_t i = 0, n = c.size(); i < n; ++i) {
            const IPoint a = c[i], b = c[(i + 1) % n];
            // The 1LL operands widen the bounds to 64 bits before the one-unit growth.
            Box bx{std::min(a.x, b.x) - 1LL, std::min(a.y, b.y) - 1LL, std::max(a.x, b.x) + 1LL, std::max(a.y, b.y) + 1LL};
            extent = {std::min(extent.xmin, bx.xmin), std::min(extent.ymin, bx.ymin), std::max(extent.xmax, bx.xmax),
                      std::max(extent.ymax, bx.ymax)};
            edges.push_back({a, b, k, bx});
        }
    }
    firstEdge[prepared.size()] = uint32_t(edges.size());
    if (edges.empty()) return prepared;

    std::vector<Box> boxes(edges.size());
    for (size_t i = 0; i < edges.size(); ++i) boxes[i] = edges[i].box;
    BoxGrid grid(extent, edges.size());
    grid.build(boxes);

    std::vector<Insert> inserts;
    // Progress here is counted per grid cell, not per edge.
    Ticker ticker(tick, MillingStep::CalculateVectors, grid.cellCount());
    for (size_t cell = 0; cell < grid.cellCount(); ++cell) {
        if (!ticker.at(cell)) {
            stopped = true;
            return {};
        }
        const uint32_t *b = grid.begin(cell), *e = grid.end(cell);
        for (const uint32_t *p = b; p != e; ++p) {
            const Edge &ep = edges[*p];
            for (const uint32_t *q = p + 1; q != e; ++q) {
                const Edge &eq = edges[*q];
                // Only crossings between different contours split edges; self-crossings of one
                // contour are left as they are.
                if (ep.contour == eq.contour || !ep.box.meets(eq.box)) continue;
                // Each pair once: in the cell holding the lower corner of the boxes' overlap.
                if (grid.cellOf(std::max(ep.box.xmin, eq.box.xmin), std::max(ep.box.ymin, eq.box.ymin)) != cell) continue;
                intersect(edges, *p, *q, inserts);
            }
        }
    }
    // After this sort the inserts of each edge are contiguous and in edge order, so the rebuild
    // below walks them with a single cursor.
    std::sort(inserts.begin(), inserts.end(), [](const Insert &a, const Insert &b) {
        return a.edge != b.edge ? a.edge < b.edge : a.key < b.key;
    });

    ContourList out;
    out.reserve(prepared.size());
    size_t at = 0;
    for (uint32_t k = 0; k < prepared.size(); ++k) {
        Contour c;
        c.reserve(prepared[k].size());
        for (uint32_t ei = firstEdge[k]; ei < firstEdge[k + 1]; ++ei) {
            // Each edge contributes its start and then its crossings; its end is the next edge's
            // start.
            c.push_back(edges[ei].a);
            for (; at < inserts.size() && inserts[at].edge == ei; ++at) c.push_back(inserts[at].p);
        }
        dropRepeats(c);
        if (c.size() >= 2) out.push_back(std::move(c));
    }
    return out;
}

// Angle of the vector a→b in radians, in −π…π.
double direction(IPoint a, IPoint b) { return std::atan2(double(b.y) - a.y, double(b.x) - a.x); }

// Maps any angle into 0…2π; −π/2 becomes 3π/2.
double reduce(double v)
{
    v = std::fmod(v, kTwoPi);
    if (v < 0) v += kTwoPi;
    return v;
}

}  // namespace

// Even-odd ray cast towards +x; the half-open test on y counts a vertex lying at height y only
// once.
bool PointInOutline(const Contour &c, int64_t x, int64_t y)
{
    bool in = false;
    for (size_t i = 0, n = c.size(), j = n - 1; i < n; j = i++) {
        const int64_t xi = c[i].x, yi = c[i].y, xj = c[j].x, yj = c[j].y;
        if ((yi > y) != (yj > y)) {
            // x < xi + (y − yi)(xj − xi)/(yj − yi), exactly
            const int64_t num = (y - yi) * (xj - xi), den = yj - yi;
            const int64_t lhs = (x - xi) * den;
            // The inequality is multiplied through by den, so its direction flips when den is
            // negative.
            if (den > 0 ? lhs < num : lhs > num) in = !in;
        }
    }
    return in;
}

ContourList TraceUnionBoundaries(ContourList contours, size_t *tooLong, const MillingTick &tick)
{
    bool stopped = false;
    const ContourList split = splitContours(std::move(contours), tick, stopped);
    // A Ticker with one item only reports 0 for this step and tells whether a stop was requested.
    if (stopped || Ticker(tick, MillingStep::CreateVectorList, 1).stopped()) return {};

    // The vector list: one node per vertex, its successor on its own contour, and the nodes
    // at the same point grouped.
    std::vector<IPoint> pt;
    std::vector<uint32_t> succ;
    for (const Contour &c : split) {
        const uint32_t base = uint32_t(pt.size());
        for (size_t i = 0; i < c.size(); ++i) {
            pt.push_back(c[i]);
            succ.push_back(base + uint32_t((i + 1) % c.size()));
        }
    }
    const uint32_t n = uint32_t(pt.size());
    std::vector<uint32_t> order(n);
    for (uint32_t i = 0; i < n; ++i) order[i] = i;
    // Sorting by x, y and node index makes the nodes at one point adjacent; each run of equal
    // points becomes one group.
    std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
        return pt[a].x != pt[b].x ? pt[a].x < pt[b].x : (pt[a].y != pt[b].y ? pt[a].y < pt[b].y : a < b);
    });
    std::vector<uint32_t> group(n), groupStart;
    for (uint32_t k = 0; k < n; ++k) {
        if (k == 0 || !(pt[order[k]] == pt[order[k - 1]])) groupStart.push_back(k);
        group[order[k]] = uint32_t(groupStart.size() - 1);
    }
    groupStart.push_back(n);

    // The walks.
    ContourList outlines;
    std::vector<uint32_t> usedBy(n, 0);  // walk number + 1
    // Position within the current walk where each point group was first reached, or −1; reaching a
    // group again closes a loop.
    std::vector<int64_t> groupPos(groupStart.size(), -1);
    std::vector<uint32_t> walk;
    uint32_t walkNo = 0;
    Ticker walks(tick, MillingStep::CreateOutlines, n);
    for (uint32_t start = 0; start < n; ++start) {
        if (!walks.at(start)) return {};
        if (usedBy[start]) continue;
        ++walkNo;
        walk.clear();
        walk.push_back(start);
        usedBy[start] = walkNo;
        groupPos[group[start]] = 0;
        uint32_t prev = start, cur = succ[start];
        bool keep = false;
        for (size_t steps = 0;; ++steps) {
            if (steps > kMaxWalkSteps) {
                if (tooLong) ++*tooLong;
                break;
            }
            // A node claimed by an earlier walk ends this walk without output, because that path
            // was already followed.
            if (usedBy[cur] && usedBy[cur] != walkNo) break;  // joins an earlier walk
            if (groupPos[group[cur]] >= 0) {
                Contour o;
                // The outline is the part of the walk from the first visit of this point; the
                // lead-in before it is discarded, and a walk yields at most one loop.
                for (size_t k = size_t(groupPos[group[cur]]); k < walk.size(); ++k) o.push_back(pt[walk[k]]);
                outlines.push_back(std::move(o));
                keep = true;
                break;
            }
            usedBy[cur] = walkNo;
            groupPos[group[cur]] = int64_t(walk.size());
            walk.push_back(cur);
            // Next: the candidate with the largest angle (the own successor first).
            const double in = direction(pt[prev], pt[cur]);
            uint32_t best = succ[cur];
            // Angle π − (incoming − outgoing): heading +x, a left turn scores 3π/2, straight ahead
            // π and a right turn π/2, so the largest value is the leftmost turn.
            double bestAngle = reduce(std::numbers::pi - reduce(in - direction(pt[cur], pt[best])));
            const uint32_t g = group[cur];
            for (uint32_t k = groupStart[g]; k < groupStart[g + 1]; ++k) {
                const uint32_t m = order[k];
                if (m == cur) continue;
                const uint32_t c = succ[m];
                double angle = reduce(std::numbers::pi - reduce(in - direction(pt[cur], pt[c])));
                // A candidate leaving almost exactly back along the incoming edge (below 0.001) is
                // ranked 2π, above every other candidate.
                if (angle < 0.001) angle = kTwoPi;
                // With ≥, a later candidate of equal angle replaces an earlier one, including the
                // own successor.
                if (angle >= bestAngle) {
                    bestAngle = angle;
                    best = c;
                }
            }
            prev = cur;
            cur = best;
        }
        (void)keep;
        // Clears only the groups this walk touched, so resetting costs no more than the walk
        // itself.
        for (uint32_t w : walk) groupPos[group[w]] = -1;
    }
    return outlines;
}

// The first pass grows by w − 10 and later passes add a share of w that is reduced by the overlap
// percentage; w = 2000, k = 1, o = 50 gives 2000 + 2000 − 10 = 3990.
int32_t PassGrowth(int32_t w, int k, int o)
{
    return roundToInt(double(100 - o) * w * k * 2 / 100.0) + w - 10;
}

bool IsMilled(const TObjekt &o, const Board &board, const MillingOptions &opt)
{
    if (!OnLayer(o, opt.layer, board.record.InnerLayers != 0)) return false;
    if (opt.onlySelected && !o.Selected) return false;
    if (o.Cutout || IsBareHole(o) || (o.Kind == ZONE && o.SolderMaskCutout) || IsHiddenText(o)) return false;
    // Texts are milled as outlines only when the option for their selection state is set;
    // SingleLineTextStrokes applies the reverse test.
    if (o.Kind == TEXT && !(o.Selected ? opt.outlineSelectedTexts : opt.outlineTexts)) return false;
    // PlaneOn is indexed by layer − 1, so opt.layer must be at least 1 here.
    if (board.record.PlaneOn[size_t(opt.layer - 1)]) {
        if (o.Clearance == 0) return false;
        if (o.isPadLike() && o.OptB) return false;
    }
    return true;
}

// Collects the stroke polylines of the texts on the layer that are not outlined, skipping strokes
// with fewer than two points.
std::vector<std::vector<DPoint>> SingleLineTextStrokes(const Board &board, const MillingOptions &opt)
{
    std::vector<std::vector<DPoint>> out;
    for (const auto &op : board.objects) {
        const TObjekt &o = *op;
        if (o.Kind != TEXT || o.Layer != opt.layer || IsHiddenText(o) || o.Cutout) continue;
        if (opt.onlySelected && !o.Selected) continue;
        if (o.Selected ? opt.outlineSelectedTexts : opt.outlineTexts) continue;
        for (const TObjekt &s : o.Strokes) {
            if (s.Points.size() < 2) continue;
            std::vector<DPoint> line;
            for (const FPoint &p : s.Points) line.push_back({p.x, p.y});
            out.push_back(std::move(line));
        }
    }
    return out;
}

namespace {

// The copper test of the sample points: grown outline polygons of the milled objects, built
// when a sample point first falls into an object's box.
class CopperIndex {
public:
    // objects_ keeps a reference, so the vector of objects must outlive the index.
    CopperIndex(const std::vector<const TObjekt *> &objects, const OutlineContext &ctx, int32_t grow)
        : objects_(objects), ctx_(ctx), grow_(grow), polys_(objects.size()), built_(objects.size(), 0)
    {
        Box extent{INT64_MAX, INT64_MAX, INT64_MIN, INT64_MIN};
        boxes_.reserve(objects.size());
        for (const TObjekt *o : objects) {
            // The box of the ungrown copper widened by the whole growth: the box builders do not
            // follow every kind of growth (a pad's enlargement), this margin always covers it.
            const DRect r = CopperBox(*o, ctx, 0);
            // Taking the absolute value means a negative growth still widens the box.
            const int64_t m = std::abs(int64_t(grow)) + 2;
            const Box b{std::min(r.left, r.right) - m, std::min(r.top, r.bottom) - m, std::max(r.left, r.right) + m,
                        std::max(r.top, r.bottom) + m};
            boxes_.push_back(b);
            extent = {std::min(extent.xmin, b.xmin), std::min(extent.ymin, b.ymin), std::max(extent.xmax, b.xmax),
                      std::max(extent.ymax, b.ymax)};
        }
        // With no objects the extent becomes a single point, so the grid still has one valid cell.
        if (objects.empty()) extent = {0, 0, 0, 0};
        grid_ = std::make_unique<BoxGrid>(extent, objects.size());
        grid_->build(boxes_);
    }
    bool inCopper(int64_t x, int64_t y)
    {
        const size_t cell = grid_->cellOf(x, y);
        const Box p{x, y, x, y};
        for (const uint32_t *k = grid_->begin(cell); k != grid_->end(cell); ++k) {
            if (!boxes_[*k].meets(p)) continue;
            // Polygons are built on the first hit and cached; objects whose boxes no sample point
            // reaches are never outlined.
            if (!built_[*k]) {
                polys_[*k] = OutlinePolygon(*objects_[*k], 1, ctx_, grow_);
                built_[*k] = 1;
            }
            if (PointInPolygon(polys_[*k], {ToFixed(double(x), 1), ToFixed(double(y), 1)})) return true;
        }
        return false;
    }

private:
    const std::vector<const TObjekt *> &objects_;
    OutlineContext ctx_;
    int32_t grow_;
    std::vector<Polygon> polys_;
    std::vector<uint8_t> built_;
    std::vector<Box> boxes_;
    std::unique_ptr<BoxGrid> grid_;
};

// Tries points 100 to 500 units from each vertex in eight directions, nearest distances first, and
// accepts the first whose surrounding 100-unit square has all four corners inside, so the point
// lies clear of the boundary.
bool samplePoint(const Contour &c, int64_t &sx, int64_t &sy)
{
    static constexpr int dirs[8][2] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (int d = 100; d <= 500; d += 100)
        for (const IPoint &v : c)
            for (const auto &dir : dirs) {
                const int64_t x = v.x + int64_t(dir[0]) * d, y = v.y + int64_t(dir[1]) * d;
                if (PointInOutline(c, x - 50, y - 50) && PointInOutline(c, x + 50, y - 50) &&
                    PointInOutline(c, x - 50, y + 50) && PointInOutline(c, x + 50, y + 50)) {
                    sx = x;
                    sy = y;
                    return true;
                }
            }
    return false;
}

}  // namespace

MillingResult IsolationOutlines(const Board &board, const MillingOptions &opt, const MillingProgress &progress)
{
    MillingResult result;
    // Reported only for layers 1 to 7 whose plane switch is set.
    result.groundPlaneIgnored = opt.layer >= 1 && opt.layer <= 7 && board.record.PlaneOn[size_t(opt.layer - 1)] != 0;
    std::vector<const TObjekt *> milled;
    for (const auto &o : board.objects)
        if (IsMilled(*o, board, opt)) milled.push_back(o.get());

    OutlineContext ctx;
    ctx.layer = opt.layer;
    ctx.suppressSpokes = true;

    // At least one pass runs even when opt.passes is zero or negative.
    const int passes = std::max(1, opt.passes);
    for (int k = 0; k < passes; ++k) {
        // Every report goes through here; once the callback said stop, it stays stopped.
        const MillingTick tick = [&](MillingStep s, double fraction) {
            if (!result.cancelled && progress && !progress(s, k, passes, fraction)) result.cancelled = true;
            return !result.cancelled;
        };
        const int32_t g = PassGrowth(opt.cutterWidth, k, opt.overlap);

        ContourList contours;
        Ticker segments(tick, MillingStep::CreateSegments, milled.size());
        // The loop stops at the first refused report, and the break below then ends all passes.
        for (size_t i = 0; i < milled.size() && segments.at(i); ++i) {
            ContourList c = ObjectContours(*milled[i], ctx, g);
            for (Contour &one : c) contours.push_back(std::move(one));
        }
        if (result.cancelled) break;

        ContourList traced = TraceUnionBoundaries(std::move(contours), &result.walksTooLong, tick);
        if (result.cancelled) break;

        const size_t m = traced.size();
        Ticker optimize(tick, MillingStep::OptimizeOutlines, m);
        std::vector<Box> boxes(m);
        std::vector<int64_t> sx(m), sy(m);
        std::vector<uint8_t> found(m, 0), copper(m, 0);
        // Built per pass because the growth g differs between passes.
        CopperIndex copperIndex(milled, ctx, g);
        Box extent{INT64_MAX, INT64_MAX, INT64_MIN, INT64_MIN};
        for (size_t i = 0; i < m; ++i) {
            if (!optimize.at(i)) break;
            boxes[i] = contourBox(traced[i]);
            extent = {std::min(extent.xmin, boxes[i].xmin), std::min(extent.ymin, boxes[i].ymin),
                      std::max(extent.xmax, boxes[i].xmax), std::max(extent.ymax, boxes[i].ymax)};
            found[i] = samplePoint(traced[i], sx[i], sy[i]);
            if (found[i]) copper[i] = copperIndex.inCopper(sx[i], sy[i]);
        }
        if (result.cancelled) break;
        // No traced outlines: the containment stage is skipped and the next pass runs.
        if (m == 0) continue;
        BoxGrid grid(extent, m);
        grid.build(boxes);
        std::vector<std::vector<uint32_t>> containers(m);
        // Any outline that contains the sample point has a box covering it, so it is listed in
        // that point's cell and needs no wider search.
        for (uint32_t i = 0; i < m; ++i) {
            if (!found[i]) continue;
            const size_t cell = grid.cellOf(sx[i], sy[i]);
            std::vector<uint32_t> cands(grid.begin(cell), grid.end(cell));
            // Sorted so that containers are collected in index order, independent of the grid's
            // listing order.
            std::sort(cands.begin(), cands.end());
            for (uint32_t j : cands) {
                if (j == i || !boxes[j].contains(boxes[i])) continue;
                // If i was already found inside j, j is not also taken as a container of i, so two
                // equal outlines do not contain each other.
                if (std::find(containers[j].begin(), containers[j].end(), i) != containers[j].end()) continue;
                if (PointInOutline(traced[j], sx[i], sy[i])) containers[i].push_back(j);
            }
        }
        for (uint32_t i = 0; i < m; ++i) {
            if (!found[i]) {
                ++result.withoutSamplePoint;
                continue;
            }
            // The innermost container is the one with the most containers itself; if i lies in j1
            // (no containers) and in j2 (inside j1), j2 is chosen.
            int64_t inner = -1;
            size_t most = 0;
            for (uint32_t j : containers[i])
                if (inner < 0 || containers[j].size() > most) {
                    inner = j;
                    most = containers[j].size();
                }
            // An outline is dropped when its sample point has the same copper state as its
            // innermost container, since nothing changes across it; an outline with no container
            // is always kept.
            if (inner >= 0 && copper[size_t(inner)] == copper[i]) continue;
            result.outlines.push_back(std::move(traced[i]));
            // pass runs parallel to outlines and records which pass produced each one.
            result.pass.push_back(k);
        }
    }
    return result;
}

}  // namespace tracora
