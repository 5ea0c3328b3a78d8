/*
 * Finds which objects of a board belong to one net and marks them through Selected. A depth-first
 * trace from one object follows pad connections, copper contact on the trace layers and shared
 * regions of a copper plane. NetTracer::Impl finds contact candidates through a grid of clearance
 * boxes and caches outline polygons. PlaneRaster rasterises one plane layer: it cuts clearance
 * gaps, bridges them with spokes, redraws copper and labels the connected copper regions.
 * RemoveConnections traces from every connected pad to number the nets, then deletes connections
 * between members of one net. Selected also serves as the visited mark, so objects not yet reached
 * must have it clear when a trace starts.
 */
#include "automation/NetTrace.h"

#include "automation/Texts.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_map>

namespace tracora {

namespace {

// A FixPoint coordinate times this factor gives board units: 65536 fix units make 10000 board
// units.
constexpr double kFixToUnits = 10000.0 / 65536.0;  // polygon at scale 1 → board units

// The boxes are closed, so boxes whose edges only touch still count as meeting.
bool boxesMeet(const DRect &a, const DRect &b)
{
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

DRect unite(const DRect &a, const DRect &b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

bool isSolderMaskCutoutZone(const TObjekt &o) { return o.Kind == ZONE && o.SolderMaskCutout; }

// Such pads keep plane contact despite a clearance, and their outline is cached per copper layer.
bool thermalPad(const TObjekt &o) { return o.isPadLike() && o.OptB; }

// The anchor point of an object in board units; false when it has none.
bool anchorPoint(const TObjekt &o, double &x, double &y)
{
    switch (o.Kind) {
    case PAD:
    case SMDPAD: {
        const FPoint c = GetCentre(o);
        x = c.x;
        y = c.y;
        return true;
    }
    case TRACK:
    case ZONE:
        if (o.Points.empty()) return false;
        x = o.Points[0].x;
        y = o.Points[0].y;
        return true;
    case CIRCLE: {
        const double r = (double(o.SizeA) + o.SizeB) / 2, a = o.ParamB / 1000.0 * std::numbers::pi / 180;
        x = o.X + r * std::cos(a);
        y = o.Y + r * std::sin(a);
        return true;
    }
    case TEXT:
        if (o.Strokes.empty() || o.Strokes[0].Points.empty()) return false;
        x = o.Strokes[0].Points[0].x;
        y = o.Strokes[0].Points[0].y;
        return true;
    default: return false;
    }
}

// Fills closed contours into a byte picture (one byte a pixel) by the even-odd rule of each
// contour; a pixel is filled when its centre is inside. Board units map to pixels by
// x × sx and y × sy.
class Filler {
public:
    Filler(std::vector<uint8_t> &bits, int w, int h, double sx, double sy) : bits_(bits), w_(w), h_(h), sx_(sx), sy_(sy) {}

    // The fix coordinates are scaled to pixels and each contour is filled on its own.
    void polygon(const Polygon &poly, uint8_t value)
    {
        for (const auto &c : poly.contours()) {
            pts_.clear();
            for (const FixPoint &f : c) pts_.push_back({f.x * kFixToUnits * sx_, f.y * kFixToUnits * sy_});
            fill(value);
        }
    }
    void quad(const std::array<DPoint, 4> &corners, uint8_t value)
    {
        pts_.clear();
        for (const DPoint &c : corners) pts_.push_back({c.x * sx_, c.y * sy_});
        fill(value);
    }

private:
    struct P {
        double x, y;
    };
    // Scanline fill. Each non-horizontal edge adds its crossings with the pixel-row centres r+0.5
    // that lie in [lo−0.5, hi−0.5). The range is half-open, so a vertex shared by two edges is
    // counted once. For example, an edge from y 1.2 to 3.7 gives r0 = 1 and r1 = 4, which are the
    // rows with centres 1.5, 2.5 and 3.5.
    void fill(uint8_t value)
    {
        const size_t n = pts_.size();
        // Fewer than three points enclose no area.
        if (n < 3) return;
        xs_.clear();
        for (size_t i = 0; i < n; ++i) {
            const P a = pts_[i], b = pts_[(i + 1) % n];
            // A horizontal edge crosses no row centre, and its slope would divide by zero.
            if (a.y == b.y) continue;
            const double lo = std::min(a.y, b.y), hi = std::max(a.y, b.y);
            const int r0 = std::max(0, int(std::ceil(lo - 0.5))), r1 = std::min(h_, int(std::ceil(hi - 0.5)));
            const double slope = (b.x - a.x) / (b.y - a.y);
            for (int r = r0; r < r1; ++r) xs_.push_back({r, a.x + (r + 0.5 - a.y) * slope});
        }
        // Sorting by row and then by x makes each consecutive pair of crossings bound one filled
        // span.
        std::sort(xs_.begin(), xs_.end(), [](const auto &u, const auto &v) { return u.first != v.first ? u.first < v.first : u.second < v.second; });
        for (size_t i = 0; i + 1 < xs_.size(); i += 2) {
            // A pair spanning two rows is shifted by one, so its second crossing starts the next
            // pair.
            if (xs_[i].first != xs_[i + 1].first) {  // odd count on a row cannot happen; stay in step
                --i;
                continue;
            }
            // Column c is filled when its centre c+0.5 lies in [x0, x1), clipped to the picture.
            // For example, 2.3 to 5.5 fills columns 2 to 4.
            const int c0 = std::max(0, int(std::ceil(xs_[i].second - 0.5)));
            const int c1 = std::min(w_, int(std::ceil(xs_[i + 1].second - 0.5)));
            if (c0 < c1) std::fill_n(bits_.begin() + std::ptrdiff_t(size_t(xs_[i].first) * size_t(w_) + size_t(c0)), c1 - c0, value);
        }
    }
    std::vector<uint8_t> &bits_;
    int w_, h_;
    double sx_, sy_;
    std::vector<P> pts_;
    std::vector<std::pair<int, double>> xs_;
};

}  // namespace

bool OnLayer(const TObjekt &o, int layer, bool innerLayers)
{
    // A through pad is on C1 and C2 and, only with inner layers, on I1 and I2; any other object is
    // on its own layer alone.
    if (IsThroughPad(o)) return layer == C1 || layer == C2 || (innerLayers && (layer == I1 || layer == I2));
    return o.Layer == layer;
}

// True when the two objects could share copper on some layer. Two through pads always can, and a
// through pad can with any copper object.
bool LayerCompatible(const TObjekt &a, const TObjekt &b)
{
    const bool ta = IsThroughPad(a), tb = IsThroughPad(b);
    if (ta && tb) return true;
    if (ta) return isCopperLayer(b.Layer);
    if (tb) return isCopperLayer(a.Layer);
    return a.Layer == b.Layer;
}

bool ExcludedFromNets(const TObjekt &o)
{
    return o.Cutout || (o.Kind == ZONE && (o.Layer == C1 || o.Layer == C2) && o.SolderMaskCutout) || IsBareHole(o) ||
           IsHiddenText(o);
}


// The cheap box test comes first, and polygons are built only when the clearance boxes meet.
bool ObjectsTouch(const TObjekt &a, const TObjekt &b, int layer, const OutlineContext &ctx)
{
    OutlineContext c = ctx;
    c.layer = layer;
    if (!boxesMeet(ClearanceBox(a, c), ClearanceBox(b, c))) return false;
    return PolygonsTouch(OutlinePolygon(a, 1, c), OutlinePolygon(b, 1, c));
}

// Only objects without clearance, or thermal pads, can merge into the plane.
bool PlaneCandidate(const TObjekt &o, int layer, bool innerLayers)
{
    if (o.Cutout || isSolderMaskCutoutZone(o) || IsBareHole(o) || IsHiddenText(o)) return false;
    if (!OnLayer(o, layer, innerLayers)) return false;
    return o.Clearance == 0 || thermalPad(o);
}

// ---------------------------------------------------------------------------------------
// Plane raster

PlaneRaster::PlaneRaster(const Board &board, int layer, const OutlineContext &ctxIn)
{
    // On an empty board width_ stays 0, so anchorPixel fails and label gives 0 everywhere.
    const double W = board.record.Width, H = board.record.Height;
    if (W <= 0 || H <= 0) return;
    // The longer side maps to 5000 pixels. For example, W 100000 and H 50000 give s 20 and a
    // picture of 5000 × 2500.
    const double s = std::max(W, H) / 5000;
    width_ = std::max(1, int(std::lround(W / s)));
    height_ = std::max(1, int(std::lround(H / s)));
    boardW_ = W;
    boardH_ = H;
    const bool inner = board.record.InnerLayers != 0;

    // The board area is plane copper; board units (y up, top edge 0) map onto the pixels.
    std::vector<uint8_t> img(size_t(width_) * size_t(height_), 255);
    // The negative y scale turns board y, which is negative below the top edge, into increasing
    // rows.
    Filler fill(img, width_, height_, width_ / W, -height_ / H);
    OutlineContext shapes = ctxIn;
    shapes.layer = layer;
    // Shapes are drawn without spokes, and the spokes are drawn from their own context below.
    shapes.suppressSpokes = true;
    OutlineContext spokes = ctxIn;
    spokes.layer = layer;
    // Gaps: the clearance shape of every object, a cutout's own shape.
    for (const auto &o : board.objects) {
        if (!OnLayer(*o, layer, inner) || isSolderMaskCutoutZone(*o)) continue;
        // A cutout blackens its own shape; any other object blackens its clearance shape,
        // requested with 2 × Clearance.
        if (o->Cutout) fill.polygon(OutlinePolygon(*o, 1, shapes), 0);
        else if (o->Clearance > 0) fill.polygon(OutlinePolygon(*o, 1, shapes, 2 * o->Clearance), 0);
    }
    // Thermal spokes bridge the gaps.
    for (const auto &o : board.objects) {
        if (!o->isPadLike() || !o->OptB || !OnLayer(*o, layer, inner) || !SpokesApply(*o, spokes)) continue;
        for (int k = 1; k <= 8; ++k) {
            // On an SMD pad, bit k−1 of ParamB says whether spoke k exists; other pads ask
            // HasSpoke for this layer.
            const bool present = o->Kind == SMDPAD ? (uint32_t(o->ParamB) >> (k - 1)) & 1 : HasSpoke(*o, k, layer);
            if (present) fill.quad(SpokeRectangle(*o, k, spokes), 255);
        }
    }
    // Copper stands in the plane (a pad whole, without its drill).
    for (const auto &o : board.objects) {
        if (!OnLayer(*o, layer, inner) || o->Cutout || isSolderMaskCutoutZone(*o)) continue;
        fill.polygon(OutlinePolygon(*o, 1, shapes), 255);
    }

    // Label the white regions (4-connected) run by run.
    rowStart_.assign(size_t(height_) + 1, 0);
    std::vector<uint32_t> parent;
    auto find = [&](uint32_t i) {
        while (parent[i] != i) i = parent[i] = parent[parent[i]];
        return i;
    };
    size_t prevBegin = 0, prevEnd = 0;
    for (int y = 0; y < height_; ++y) {
        const uint8_t *row = img.data() + size_t(y) * size_t(width_);
        rowStart_[size_t(y)] = uint32_t(runs_.size());
        size_t scan = prevBegin;
        for (int x = 0; x < width_;) {
            if (row[x] < 128) {
                ++x;
                continue;
            }
            int e = x;
            while (e + 1 < width_ && row[e + 1] >= 128) ++e;
            const uint32_t id = uint32_t(runs_.size());
            runs_.push_back({x, e, id});
            parent.push_back(id);
            while (scan < prevEnd && runs_[scan].x1 < x) ++scan;
            // A run overlaps when it starts at or before e and ends at or after x.
            for (size_t k = scan; k < prevEnd && runs_[k].x0 <= e; ++k) {
                const uint32_t a = find(id), b = find(runs_[k].label);
                // The smaller index stays the root.
                if (a != b) parent[std::max(a, b)] = std::min(a, b);
            }
            x = e + 1;
        }
        prevBegin = rowStart_[size_t(y)];
        prevEnd = runs_.size();
    }
    rowStart_[size_t(height_)] = uint32_t(runs_.size());
    // Labels are compacted to 1…regions_ in order of each region's first run; 0 stays reserved for
    // black pixels and for points outside.
    std::vector<uint32_t> compact(runs_.size(), 0);
    for (size_t i = 0; i < runs_.size(); ++i) {
        const uint32_t r = find(uint32_t(i));
        if (compact[r] == 0) compact[r] = ++regions_;
        runs_[i].label = compact[r];
    }
}

bool PlaneRaster::anchorPixel(const TObjekt &o, int &px, int &py) const
{
    double x = 0, y = 0;
    if (width_ == 0 || !anchorPoint(o, x, y)) return false;
    // Rounds the anchor to the nearest pixel, with the row taken as −y scaled. Anchors outside the
    // picture fail.
    const double fx = std::round(x * width_ / boardW_), fy = -std::round(y * height_ / boardH_);
    if (!(fx >= 0 && fx < width_ && fy >= 0 && fy < height_)) return false;
    px = int(fx);
    py = int(fy);
    return true;
}

uint32_t PlaneRaster::label(int px, int py) const
{
    if (px < 0 || py < 0 || px >= width_ || py >= height_) return 0;
    // The runs of the row are sorted by x0, so a binary search finds the last run starting at or
    // before px.
    auto first = runs_.begin() + rowStart_[size_t(py)], last = runs_.begin() + rowStart_[size_t(py) + 1];
    auto it = std::upper_bound(first, last, px, [](int x, const Run &r) { return x < r.x0; });
    if (it == first) return 0;
    --it;
    return px <= it->x1 ? it->label : 0;
}

uint32_t PlaneRaster::joinLabel(const TObjekt &b) const
{
    int px = 0, py = 0;
    if (!anchorPixel(b, px, py)) return 0;
    const uint32_t l = label(px, py);
    if (l == 0) return 0;
    // The object joins a region only when its anchor pixel and all eight neighbours belong to that
    // region or are black. For example, a neighbour labelled 3 beside an anchor in region 2 gives
    // 0.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const uint32_t n = label(px + dx, py + dy);  // outside counts as black
            if (n != 0 && n != l) return 0;
        }
    return l;
}

// The test is one-sided: a's anchor region must equal b's join label.
bool PlaneRaster::connects(const TObjekt &a, const TObjekt &b) const
{
    int px = 0, py = 0;
    if (!anchorPixel(a, px, py)) return false;
    const uint32_t l = label(px, py);
    return l != 0 && joinLabel(b) == l;
}

// ---------------------------------------------------------------------------------------
// Tracer

struct NetTracer::Impl {
    Board &board;
    OutlineContext ctx;
    bool inner = false;
    size_t n = 0;
    // Boxes computed on the object's own layer.
    std::vector<DRect> boxes;      // clearance box, layer-independent part (own layer)
    std::vector<DRect> gridBoxes;  // boxes entered into the grid (all layers of a thermal via)
    // Cached outline polygons, built on first use. Slot 0 serves every object that is not a
    // thermal pad; thermal pads get one slot per copper layer.
    std::vector<std::unique_ptr<Polygon>> polys;  // per object × 4 layer slots
    // Maps the targets of Connections back to their list indices.
    std::unordered_map<const TObjekt *, uint32_t> indexOf;

    // Grid over the grid boxes: cells in CSR form.
    int64_t gx0 = 0, gy0 = 0, cell = 1;
    int nx = 1, ny = 1;
    std::vector<uint32_t> cellStart, cellItems;
    // Per-object mark of the gather call that last saw the object; bumping stampNow avoids
    // clearing the whole vector each time.
    std::vector<uint32_t> stamp;
    uint32_t stampNow = 0;

    struct Plane {
        std::unique_ptr<PlaneRaster> raster;
        std::unordered_map<uint32_t, std::vector<uint32_t>> joiners;  // region → objects in list order
    };
    std::array<Plane, 4> planes;

    // The objects marked by the last trace, in the order they were entered.
    std::vector<uint32_t> lastMarked;

    Impl(Board &b, const BoardRecord &rec) : board(b), n(b.objects.size())
    {
        ctx.planeOn = rec.PlaneOn;
        ctx.layer = C1;
        inner = rec.InnerLayers != 0;
        boxes.resize(n);
        gridBoxes.resize(n);
        polys.resize(n * 4);
        stamp.assign(n, 0);
        indexOf.reserve(n);
        DRect all{};
        for (size_t i = 0; i < n; ++i) {
            const TObjekt &o = *b.objects[i];
            indexOf.emplace(&o, uint32_t(i));
            OutlineContext c = ctx;
            c.layer = o.Layer;
            boxes[i] = ClearanceBox(o, c);
            gridBoxes[i] = boxes[i];
            // A thermal through pad's outline differs per layer, so its grid box covers its boxes
            // on every trace layer.
            if (IsThroughPad(o) && o.OptB)
                for (int l : kTraceLayers) {
                    c.layer = l;
                    gridBoxes[i] = unite(gridBoxes[i], ClearanceBox(o, c));
                }
            all = i == 0 ? gridBoxes[i] : unite(all, gridBoxes[i]);
        }
        buildGrid(all);
    }

    void buildGrid(const DRect &all)
    {
        gx0 = all.left;
        gy0 = all.top;
        const double w = double(all.right) - all.left + 1, h = double(all.bottom) - all.top + 1;
        // The cell side is about twice the side of the mean area per object, with a minimum of
        // 2000. For example, a 1,000,000-square area with 100 objects gives 200000 and a 6 × 6
        // grid.
        cell = std::max<int64_t>(2000, int64_t(std::sqrt(w * h / double(std::max<size_t>(n, 1))) * 2));
        nx = int(std::min<int64_t>(int64_t(w / double(cell)) + 1, 4096));
        ny = int(std::min<int64_t>(int64_t(h / double(cell)) + 1, 4096));
        // With at most 4096 cells per axis, the cell side is raised so that nx × cell covers the
        // full width and height.
        cell = std::max<int64_t>(cell, std::max(int64_t(w / nx) + 1, int64_t(h / ny) + 1));
        cellStart.assign(size_t(nx) * size_t(ny) + 1, 0);
        auto forCells = [&](const DRect &r, auto &&fn) {
            const int x0 = cx(r.left), x1 = cx(r.right), y0 = cy(r.top), y1 = cy(r.bottom);
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) fn(size_t(y) * size_t(nx) + size_t(x));
        };
        // CSR build: count each object in every cell its box overlaps, take prefix sums, then fill
        // each cell's slice.
        for (size_t i = 0; i < n; ++i) forCells(gridBoxes[i], [&](size_t c) { ++cellStart[c + 1]; });
        for (size_t c = 1; c < cellStart.size(); ++c) cellStart[c] += cellStart[c - 1];
        cellItems.resize(cellStart.back());
        std::vector<uint32_t> fill(cellStart.begin(), cellStart.end() - 1);
        for (size_t i = 0; i < n; ++i) forCells(gridBoxes[i], [&](size_t c) { cellItems[fill[c]++] = uint32_t(i); });
    }
    // Coordinates beyond the grid clamp to the edge cells.
    int cx(int64_t x) const { return int(std::clamp<int64_t>((x - gx0) / cell, 0, nx - 1)); }
    int cy(int64_t y) const { return int(std::clamp<int64_t>((y - gy0) / cell, 0, ny - 1)); }

    TObjekt &obj(size_t i) { return *board.objects[i]; }

    DRect boxAt(size_t i, int layer)
    {
        const TObjekt &o = obj(i);
        // Only a thermal through pad has a box that depends on the layer.
        if (!(IsThroughPad(o) && o.OptB)) return boxes[i];
        OutlineContext c = ctx;
        c.layer = layer;
        return ClearanceBox(o, c);
    }

    const Polygon &poly(size_t i, int layer)
    {
        const TObjekt &o = obj(i);
        const size_t slot = i * 4 + size_t(thermalPad(o) ? CopperSlot(layer) : 0);
        if (!polys[slot]) {
            OutlineContext c = ctx;
            c.layer = layer;
            polys[slot] = std::make_unique<Polygon>(OutlinePolygon(o, 1, c));
        }
        return *polys[slot];
    }

    bool touch(size_t a, size_t b, int layer)
    {
        if (!boxesMeet(boxAt(a, layer), boxAt(b, layer))) return false;
        return PolygonsTouch(poly(a, layer), poly(b, layer));
    }

    Plane &plane(int layer)
    {
        Plane &pl = planes[size_t(CopperSlot(layer))];
        if (!pl.raster) {
            pl.raster = std::make_unique<PlaneRaster>(board, layer, ctx);
            for (size_t i = 0; i < n; ++i) {
                if (!PlaneCandidate(obj(i), layer, inner)) continue;
                // Joiners are the plane candidates whose anchor sits wholly in one region, listed
                // in index order.
                if (const uint32_t l = pl.raster->joinLabel(obj(i))) pl.joiners[l].push_back(uint32_t(i));
            }
        }
        return pl;
    }

    // Candidates of p for the touch scan, appended to `out` in list order.
    void gather(size_t p, std::vector<uint32_t> &out)
    {
        // When stampNow wraps to 0, every mark is cleared so stale stamps cannot match.
        if (++stampNow == 0) {
            std::fill(stamp.begin(), stamp.end(), 0);
            stampNow = 1;
        }
        const size_t first = out.size();
        const TObjekt &po = obj(p);
        const DRect &r = gridBoxes[p];
        // Stamping p first keeps p out of its own candidate list.
        stamp[p] = stampNow;
        for (int y = cy(r.top); y <= cy(r.bottom); ++y)
            for (int x = cx(r.left); x <= cx(r.right); ++x) {
                const size_t c = size_t(y) * size_t(nx) + size_t(x);
                for (uint32_t k = cellStart[c]; k < cellStart[c + 1]; ++k) {
                    const uint32_t q = cellItems[k];
                    if (stamp[q] == stampNow) continue;
                    stamp[q] = stampNow;
                    const TObjekt &qo = obj(q);
                    // Candidates must have overlapping grid boxes, be able to share a layer and
                    // not be excluded from nets.
                    if (!boxesMeet(r, gridBoxes[q]) || !LayerCompatible(po, qo) || ExcludedFromNets(qo)) continue;
                    out.push_back(q);
                }
            }
        // Sorting makes neighbours be visited in list order, whatever cells they were found in.
        std::sort(out.begin() + std::ptrdiff_t(first), out.end());
    }

    bool planeStarts(const TObjekt &p) const
    {
        // Like PlaneCandidate, but without a layer or hidden-text check; it decides whether the
        // plane stages run for p.
        if (p.Clearance != 0 && !thermalPad(p)) return false;
        return !(p.Cutout || isSolderMaskCutoutZone(p) || IsBareHole(p));
    }

    // Iterative depth-first search. Each frame resumes at its stage and position: connections
    // first, then touch candidates, then one plane stage per trace layer. The arena holds the
    // candidate lists of all frames on the stack.
    TraceResult trace(size_t start, const TraceOptions &opt)
    {
        TraceResult res;
        lastMarked.clear();
        if (start >= n) return res;
        enum Stage : uint8_t { Links, Touch, Plane0, Done = Plane0 + 4 };
        struct Frame {
            uint32_t p;
            uint8_t stage;
            uint32_t begin, end, pos;
        };
        std::vector<Frame> stack;
        std::vector<uint32_t> arena;
        auto enter = [&](uint32_t q) {
            TObjekt &o = obj(q);
            // Selected is both the visited mark and the result shown on the board.
            o.Selected = 1;
            lastMarked.push_back(q);
            const uint32_t b = uint32_t(arena.size());
            gather(q, arena);
            stack.push_back({q, Links, b, uint32_t(arena.size()), 0});
        };
        enter(uint32_t(start));
        while (!stack.empty()) {
            Frame &f = stack.back();
            TObjekt &p = obj(f.p);
            if (f.stage == Links) {
                if (opt.followConnections && p.isPadLike()) {
                    bool pushed = false;
                    while (f.pos < p.Connections.size()) {
                        const TObjekt *c = p.Connections[f.pos++];
                        auto it = indexOf.find(c);
                        // Targets that are not on the board, or are already marked, are skipped.
                        if (it == indexOf.end() || c->Selected) continue;
                        enter(it->second);
                        pushed = true;
                        break;
                    }
                    if (pushed) continue;
                }
                f.stage = Touch;
                f.pos = f.begin;
            }
            if (f.stage == Touch) {
                bool pushed = false;
                while (f.pos < f.end) {
                    const uint32_t q = arena[f.pos++];
                    TObjekt &qo = obj(q);
                    // With skipNetMembers, objects that have DRC neighbours are not entered by
                    // touch.
                    if (qo.Selected || (opt.skipNetMembers && !qo.DrcNeighbours.empty())) continue;
                    bool hit = false;
                    for (int l : kTraceLayers)
                        if (OnLayer(p, l, inner) && OnLayer(qo, l, inner) && touch(f.p, q, l)) {
                            hit = true;
                            break;
                        }
                    if (hit) {
                        enter(q);
                        pushed = true;
                        break;
                    }
                }
                if (pushed) continue;
                f.stage = planeStarts(p) ? uint8_t(Plane0) : uint8_t(Done);
                f.pos = 0;
            }
            bool pushed = false;
            while (f.stage < Done) {
                const int layer = kTraceLayers[size_t(f.stage - Plane0)];
                // Plane stages apply only on layers where p lies and the plane is on.
                if (OnLayer(p, layer, inner) && ctx.planeIsOn(layer)) {
                    Impl::Plane &pl = plane(layer);
                    int px = 0, py = 0;
                    const uint32_t l = pl.raster->anchorPixel(p, px, py) ? pl.raster->label(px, py) : 0;
                    auto it = l ? pl.joiners.find(l) : pl.joiners.end();
                    if (it != pl.joiners.end()) {
                        const auto &list = it->second;
                        while (f.pos < list.size()) {
                            const uint32_t r = list[f.pos++];
                            if (obj(r).Selected) continue;
                            // Records which trace layer's plane led to a new object.
                            res.planeReached[size_t(f.stage - Plane0)] = true;
                            enter(r);
                            pushed = true;
                            break;
                        }
                    }
                    if (pushed) break;
                }
                ++f.stage;
                f.pos = 0;
            }
            if (pushed) continue;
            // Popping a frame releases its candidate range from the arena.
            arena.resize(f.begin);
            stack.pop_back();
        }
        res.marked = lastMarked.size();
        return res;
    }
};

NetTracer::NetTracer(Board &board, const BoardRecord *record)
    : d_(std::make_unique<Impl>(board, record ? *record : board.record))
{
    inner_ = d_->inner;
}

NetTracer::~NetTracer() = default;

TraceResult NetTracer::trace(size_t start, const TraceOptions &opt) { return d_->trace(start, opt); }

bool NetTracer::objectsTouch(size_t a, size_t b, int layer) { return d_->touch(a, b, layer); }

bool NetTracer::planeConnects(int layer, size_t a, size_t b)
{
    // Layers without a copper slot have no plane and never connect.
    if (CopperSlot(layer) < 0) return false;
    return d_->plane(layer).raster->connects(d_->obj(a), d_->obj(b));
}

const std::vector<uint32_t> &NetTracer::lastMarked() const { return d_->lastMarked; }

const PlaneRaster &NetTracer::planeRaster(int layer) { return *d_->plane(layer).raster; }

TraceResult TraceNet(Board &board, size_t startIndex, const TraceOptions &opt, const BoardRecord *record)
{
    NetTracer t(board, record);
    return t.trace(startIndex, opt);
}

// ---------------------------------------------------------------------------------------
// Remove connections

RemoveConnectionsResult RemoveConnections(Board &board, const BoardRecord *record)
{
    // Clearing Selected lets each trace start from nothing marked.
    for (auto &o : board.objects) o->Selected = 0;
    NetTracer tracer(board, record);
    const size_t n = board.objects.size();
    std::vector<int32_t> net(n, -1);
    std::unordered_map<const TObjekt *, size_t> index;
    index.reserve(n);
    for (size_t i = 0; i < n; ++i) index.emplace(board.objects[i].get(), i);
    int32_t nets = 0;
    for (size_t i = 0; i < n; ++i) {
        TObjekt &o = *board.objects[i];
        // Only pad-like objects that have connections and no net yet start a new net.
        if (!o.isPadLike() || o.Connections.empty() || net[i] >= 0) continue;
        tracer.trace(i);
        for (const uint32_t m : tracer.lastMarked()) {
            net[m] = nets;
            // Marks are cleared after each trace, so the board ends unselected.
            board.objects[m]->Selected = 0;
        }
        ++nets;
    }
    int removed = 0, kept = 0;
    for (size_t i = 0; i < n; ++i) {
        TObjekt &o = *board.objects[i];
        if (!o.isPadLike()) continue;
        std::erase_if(o.Connections, [&](const TObjekt *c) {
            auto it = index.find(c);
            // A connection counts as joined only when both ends are in the same numbered net.
            const bool joined = it != index.end() && net[it->second] == net[i] && net[i] >= 0;
            (joined ? removed : kept) += 1;
            return joined;
        });
    }
    // The board is touched only when a connection was removed.
    if (removed) board.touch();
    // The counts are halved, so a connection recorded at both of its pads counts once.
    return {removed / 2, kept / 2};
}

QString RemoveConnectionsMessage(const RemoveConnectionsResult &r)
{
    return kConnectionsRemoved.str().arg(r.removed) + u'\n' + kConnectionsRemaining.str().arg(r.remaining);
}

}  // namespace tracora
