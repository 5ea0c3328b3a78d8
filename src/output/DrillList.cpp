/*
 * Builds a board's drill list. Pads on the five drill layers become holes, with diameters rounded
 * to an optional step. A pad whose outline lies inside another, or that is almost covered by a
 * larger one, is dropped. The remaining holes are grouped by diameter into tools and ordered by a
 * greedy nearest-neighbour walk. SquareGrid limits the overlap tests to pairs that share a grid
 * cell, and NearestNeighbourOrder searches outward in rings of its own cell grid. DrillListText
 * formats the per-tool counts and the total.
 */
#include "output/DrillList.h"

#include "base/Rounding.h"
#include "model/Outline.h"
#include "output/Texts.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

namespace tracora {
namespace {

// An axis-aligned square in board units; equality is used to detect that one square lies within
// another.
struct ISquare {
    int32_t l, t, r, b;  // t < b: t is the lower y
    bool operator==(const ISquare &) const = default;
};

// SizeB is the half side: X=10000 with SizeB=4000 gives l=6000 and r=14000.
ISquare drillSquare(const TObjekt &p)
{
    return {roundToInt(double(p.X) - p.SizeB), roundToInt(double(p.Y) - p.SizeB), roundToInt(double(p.X) + p.SizeB),
            roundToInt(double(p.Y) + p.SizeB)};
}

// Fills in the overlap rectangle; squares that only touch at an edge give zero area and return
// false.
bool intersect(const ISquare &a, const ISquare &b, ISquare &out)
{
    out = {std::max(a.l, b.l), std::max(a.t, b.t), std::min(a.r, b.r), std::min(a.b, b.b)};
    return out.l < out.r && out.t < out.b;
}

// Pads on these five layers count as drilled; CountSilkscreenDrills counts pads on all others.
bool isDrillLayer(int layer) { return layer == C1 || layer == C2 || layer == I1 || layer == I2 || layer == O; }

// Candidate pairs whose drill squares may meet, found through a grid of cells about
// the size of the largest square instead of testing every pair.
class SquareGrid {
public:
    explicit SquareGrid(const std::vector<ISquare> &sq) : sq_(sq)
    {
        // The cell is at least as large as the largest square side, and at least 1000 units. No
        // square then spans more than two cells per axis, so at most four cells in all.
        int64_t maxSide = 1;
        for (const ISquare &s : sq) maxSide = std::max<int64_t>(maxSide, int64_t(s.r) - s.l);
        cell_ = std::max<int64_t>(maxSide, 1000);
        for (size_t i = 0; i < sq.size(); ++i)
            forCells(sq[i], [&](int64_t key) { cells_[key].push_back(int(i)); });
    }

    // Indexes above i whose cells share a cell with square i, ascending, without repeats.
    std::vector<int> laterNeighbours(size_t i) const
    {
        std::vector<int> out;
        // Two overlapping squares always share a cell, so every later square that meets square i
        // is in the result. A square met in several shared cells is collected several times, and
        // sort plus unique removes the repeats.
        forCells(sq_[i], [&](int64_t key) {
            auto it = cells_.find(key);
            if (it == cells_.end()) return;
            for (int j : it->second)
                if (j > int(i)) out.push_back(j);
        });
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }

private:
    template <class F> void forCells(const ISquare &s, F f) const
    {
        const int64_t x0 = floorDiv(s.l), x1 = floorDiv(s.r), y0 = floorDiv(s.t), y1 = floorDiv(s.b);
        for (int64_t x = x0; x <= x1; ++x)
            for (int64_t y = y0; y <= y1; ++y) f((x << 32) ^ (y & 0xffffffff));
    }
    // Rounds toward minus infinity with cell 1000: -1 and -1000 give -1, and -1001 gives -2.
    int64_t floorDiv(int64_t v) const { return v >= 0 ? v / cell_ : -((-v + cell_ - 1) / cell_); }

    // Holds a reference, so the vector must outlive the grid and stay unchanged while the grid is
    // used.
    const std::vector<ISquare> &sq_;
    int64_t cell_ = 1;
    std::unordered_map<int64_t, std::vector<int>> cells_;
};

double dist(const TObjekt &a, const TObjekt &b) { return std::hypot(double(a.X) - b.X, double(a.Y) - b.Y); }

}  // namespace

// Repeatedly takes the unplaced point nearest to the current one, beginning at `start`; ties go to
// the lower index. Each index appears exactly once in the result.
std::vector<size_t> NearestNeighbourOrder(const std::vector<DrillPoint> &pts, DrillPoint start)
{
    const size_t n = pts.size();
    std::vector<size_t> order;
    order.reserve(n);
    if (n == 0) return order;

    double minX = pts[0].x, maxX = minX, minY = pts[0].y, maxY = minY;
    for (const DrillPoint &p : pts) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const double w = maxX - minX, h = maxY - minY;
    // A cell is about twice the side of the average area per point: 100 points over 10000 x 10000
    // give 2000, a 6x6 grid. The width/1024 and height/1024 terms cap the grid near 1025 cells per
    // axis.
    double cs = std::sqrt(std::max(w * h, 1.0) / double(n)) * 2;
    cs = std::max({cs, w / 1024, h / 1024, 1.0});
    const int gx = int(w / cs) + 1, gy = int(h / cs) + 1;
    std::vector<std::vector<size_t>> cells(size_t(gx) * size_t(gy));
    auto cellX = [&](double x) { return std::clamp(int((x - minX) / cs), 0, gx - 1); };
    auto cellY = [&](double y) { return std::clamp(int((y - minY) / cs), 0, gy - 1); };
    // Cells are stored row by row. Clamping also maps a point outside the bounding box, such as
    // the start, to an edge cell.
    for (size_t i = 0; i < n; ++i) cells[size_t(cellY(pts[i].y)) * gx + cellX(pts[i].x)].push_back(i);

    std::vector<char> placed(n, 0);
    DrillPoint cur = start;
    // Each pass places one point; bestD holds the squared distance.
    for (size_t remaining = n; remaining > 0; --remaining) {
        size_t best = n;
        double bestD = 0;
        auto consider = [&](size_t i) {
            const double dx = pts[i].x - cur.x, dy = pts[i].y - cur.y, d = dx * dx + dy * dy;
            if (best == n || d < bestD || (d == bestD && i < best)) {
                best = i;
                bestD = d;
            }
        };
        const int cx = cellX(cur.x), cy = cellY(cur.y);
        const int maxRing = std::max(gx, gy);
        for (int k = 0; k <= maxRing; ++k) {
            // Every cell of ring k lies at least (k - 1) cells away from the current point.
            if (best != n && k >= 1) {
                const double bound = (k - 1) * cs;
                if (bound * bound > bestD) break;
            }
            for (int y = cy - k; y <= cy + k; ++y) {
                if (y < 0 || y >= gy) continue;
                const bool edgeRow = (y == cy - k || y == cy + k);
                // Inner rows of ring k visit only their two end cells, x = cx - k and cx + k; ring
                // 0 is the centre cell alone.
                for (int x = cx - k; x <= cx + k; x += (edgeRow || k == 0) ? 1 : 2 * k) {
                    if (x < 0 || x >= gx) continue;
                    for (size_t i : cells[size_t(y) * gx + x]) consider(i);
                }
            }
        }
        placed[best] = 1;
        order.push_back(best);
        cur = pts[best];
        auto &cell = cells[size_t(cellY(pts[best].y)) * gx + cellX(pts[best].x)];
        // The placed point leaves its cell, so later searches no longer see it.
        cell.erase(std::find(cell.begin(), cell.end(), best));
    }
    return order;
}

DrillList BuildDrillList(const Board &board, bool simpleHoles, bool vias, bool singleTool, int rounding,
                         const ObjectFilter &only, const PadInsideTest &insideTest)
{
    // Rounding 1 uses 1000-unit steps and 2 uses 2000-unit steps; anything else keeps the exact
    // size. SizeB 4300 with step 1000 gives 8600 / 1000 = 8.6, which rounds to a diameter of 9000.
    const int32_t step = rounding == 1 ? 1000 : rounding == 2 ? 2000 : 1;
    std::vector<const TObjekt *> cand;
    std::vector<int32_t> diam;
    for (const auto &up : board.objects) {
        const TObjekt &o = *up;
        if (o.Kind != PAD || !isDrillLayer(o.Layer)) continue;
        const int32_t d = roundToInt(2.0 * o.SizeB / step) * step;
        // Skips holes that round to zero and pads the caller's filter rejects. ThroughPad holes
        // need `vias`; the others need `simpleHoles`.
        if (d <= 0 || (only && !only(o))) continue;
        if (o.ThroughPad ? !vias : !simpleHoles) continue;
        cand.push_back(&o);
        diam.push_back(d);
    }

    std::vector<ISquare> sq;
    sq.reserve(cand.size());
    for (const TObjekt *p : cand) sq.push_back(drillSquare(*p));
    // Nested holes are first judged by their pads' copper, without spokes.
    const PadInsideTest copperInside = [](const TObjekt &a, const TObjekt &b) {
        OutlineContext ctx;
        ctx.suppressSpokes = true;
        return PolygonInside(OutlinePolygon(a, 1, ctx), OutlinePolygon(b, 1, ctx));
    };
    // A caller-supplied test replaces the copper outline comparison.
    const PadInsideTest &inside = insideTest ? insideTest : copperInside;
    std::vector<char> dropped(cand.size(), 0);
    const SquareGrid grid(sq);
    // Each pair i < j is looked at once, and only when the squares overlap with a positive area.
    for (size_t i = 0; i < cand.size(); ++i) {
        if (dropped[i]) continue;
        for (int jj : grid.laterNeighbours(i)) {
            const size_t j = size_t(jj);
            ISquare in;
            if (dropped[j] || !intersect(sq[i], sq[j], in)) continue;
            const TObjekt &a = *cand[i], &b = *cand[j];
            // The overlap equals one square exactly when that square lies within the other.
            if (in == sq[i] || in == sq[j]) {
                // Only one of two pads whose outlines lie inside each other is dropped:
                // a stack of two identical pads must keep its hole.
                if (inside(a, b))
                    dropped[i] = 1;
                else if (inside(b, a))
                    dropped[j] = 1;
            }
            // The smaller hole is dropped when its far edge reaches less than 500 units beyond the
            // larger one. For SizeB values of 5000 and 3000 at distance 2000, the overlap is 2000
            // + 3000 - 5000 = 0 < 500, so the 3000 pad goes.
            if (!dropped[i] && !dropped[j]) {
                const bool bLarger = b.SizeB >= a.SizeB;
                const TObjekt &l = bLarger ? b : a, &s = bLarger ? a : b;
                if (dist(l, s) + s.SizeB - l.SizeB < 500) dropped[bLarger ? i : j] = 1;
            }
            // A dropped pad is not compared any further.
            if (dropped[i]) break;
        }
    }

    // The map orders tools by ascending diameter. With singleTool, every hole goes under key 0,
    // and that tool's diameter is 0.
    std::map<int32_t, std::vector<const TObjekt *>> byDiameter;
    for (size_t i = 0; i < cand.size(); ++i)
        if (!dropped[i]) byDiameter[singleTool ? 0 : diam[i]].push_back(cand[i]);

    DrillList list;
    // Every tool's walk starts at (0, -Height).
    const DrillPoint start{0, -double(board.record.Height)};
    for (auto &[d, holes] : byDiameter) {
        std::vector<DrillPoint> pts;
        pts.reserve(holes.size());
        for (const TObjekt *p : holes) pts.push_back({p->X, p->Y});
        DrillTool tool;
        tool.diameter = d;
        for (size_t k : NearestNeighbourOrder(pts, start)) tool.holes.push_back(holes[k]);
        list.push_back(std::move(tool));
    }
    return list;
}

int CountSilkscreenDrills(const Board &board)
{
    int n = 0;
    for (const auto &o : board.objects)
        if (o->Kind == PAD && o->SizeB != 0 && !isDrillLayer(o->Layer)) ++n;
    return n;
}

QString DrillListText(const DrillList &list, bool mil)
{
    QStringList lines;
    int total = 0;
    // mm sizes use the current locale's decimal separator.
    const QChar sep = QLocale().decimalPoint().at(0);
    for (const DrillTool &t : list) {
        QString size;
        if (mil)
            size = QString::number(roundToInt(t.diameter / 254.0)).rightJustified(8) + " mil";
        else
            size = QString::number(t.diameter / 10000.0, 'f', 2).replace('.', sep).rightJustified(8) + " mm";
        lines << QString::number(t.holes.size()).rightJustified(4) + " x " + size;
        total += int(t.holes.size());
    }
    lines << QString(16, '-');
    lines << QString::number(total).rightJustified(4) + kDrillingsSuffix.str();
    return lines.join('\n');
}

}  // namespace tracora
