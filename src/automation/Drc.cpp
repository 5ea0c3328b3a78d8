/*
 * Runs the design rule check on a private copy of the board. Run copies the objects and clears
 * their selection marks, caches each object's copper box, and lets RunDrc call the checks in a
 * fixed order. Each check reports progress through step, which also carries an abort, and records
 * faults through add, which keeps only markers that meet the check area. The copper check pairs
 * eligible objects through a BoxGrid over grown boxes, builds outlines per layer only when needed,
 * skips pairs in the same net found by lazy net tracing, and drops markers near an earlier one.
 * Settings are read from and written to the INI section through shared tables of key names and
 * member pointers.
 */
#include "automation/Drc.h"

#include "automation/BoxGrid.h"
#include "automation/NetTrace.h"
#include "automation/Texts.h"
#include "model/Outline.h"
#include "model/Polygon.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>

namespace tracora {

namespace {

int32_t rnd(double v) { return int32_t(std::lround(v)); }

bool meets(const DRect &a, const DRect &b)
{
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

DRect unite(const DRect &a, const DRect &b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// Widens r symmetrically so that it is at least w wide and high.
DRect atLeast(DRect r, int32_t w)
{
    // An odd shortfall puts its extra unit on the right or bottom. For example, a width of 3 with
    // w = 10 gives add = 7: left moves by 3 and right by 4.
    if (r.right - r.left < w) {
        const int32_t add = w - (r.right - r.left);
        r.left -= add / 2;
        r.right += add - add / 2;
    }
    if (r.bottom - r.top < w) {
        const int32_t add = w - (r.bottom - r.top);
        r.top -= add / 2;
        r.bottom += add - add / 2;
    }
    return r;
}

// Gives the square around a circle of radius r, with each edge rounded to board units.
DRect circleBox(double x, double y, double r) { return {rnd(x - r), rnd(y - r), rnd(x + r), rnd(y + r)}; }


// Only copper on C1, C2, I1 and I2 takes part. Cutouts, zones with a solder mask cutout and pads
// that are bare holes are left out.
bool eligibleCopper(const TObjekt &o)
{
    if (!(o.Layer == C1 || o.Layer == C2 || o.Layer == I1 || o.Layer == I2)) return false;
    if (o.Cutout || (o.Kind == ZONE && o.SolderMaskCutout)) return false;
    if (o.Kind == PAD && IsBareHole(o)) return false;
    return true;
}

// All checks work on the copied board, so the net tracer's selection marks never touch the
// caller's board. settings and progress are references, so the caller's objects must outlive the
// run.
struct Run {
    Board board;
    const DrcSettings &settings;
    DRect area;
    const DrcProgress &progress;
    OutlineContext ctx;
    std::vector<DRect> copperBoxes;
    DrcResult result;

    Run(const Board &src, const BoardRecord &record, const DrcSettings &s, const DRect &a, const DrcProgress &p)
        : settings(s), area(a), progress(p)
    {
        board.record = record;
        board.objects = CopyObjectList(src.objects);
        ctx.planeOn = record.PlaneOn;
        // The cached copper boxes are built without thermal spokes.
        ctx.suppressSpokes = true;
        for (auto &o : board.objects) {
            // Every mark starts cleared, so the first net trace meets no leftover marks.
            o->Selected = 0;
            copperBoxes.push_back(CopperBox(*o, ctx));
        }
    }

    // Nets are numbered once per run, on first need: one net id per object.
    std::unique_ptr<NetTracer> tracer;
    // Holds the net id per object, with −1 for not yet traced. It is sized on the first call to
    // netOf.
    std::vector<int32_t> net;
    std::vector<std::array<uint8_t, 4>> netReaches;  // per net: reaches the plane of C1, C2, I1, I2

    NetTracer &netTracer()
    {
        // The tracer is built only when some check first asks for a net.
        if (!tracer) tracer = std::make_unique<NetTracer>(board, &board.record);
        return *tracer;
    }

    // Traces from object i and gives every object the trace marked the next id, which is also the
    // index of that net's entry in netReaches. A net counts as reaching a layer's plane when the
    // trace reports it, or when any member passes PlaneCandidate and has a nonzero join label in
    // that layer's plane raster.
    int32_t netOf(size_t i)
    {
        if (net.empty()) net.assign(size(), -1);
        if (net[i] < 0) {
            NetTracer &t = netTracer();
            // Marks of earlier traces stay set, so every object joins exactly one net.
            const TraceResult r = t.trace(i);
            const int32_t id = int32_t(netReaches.size());
            std::array<uint8_t, 4> reach{};
            for (size_t k = 0; k < 4; ++k) reach[k] = r.planeReached[k];
            for (uint32_t m : t.lastMarked()) {
                net[m] = id;
                // A member standing in a white region of a plane joins that plane.
                for (size_t k = 0; k < 4; ++k) {
                    const int l = kTraceLayers[k];
                    if (!reach[k] && ctx.planeIsOn(l) && PlaneCandidate(obj(m), l, t.innerLayers()) &&
                        t.planeRaster(l).joinLabel(obj(m)) != 0)
                        reach[k] = 1;
                }
            }
            // Object i gets the id directly as well, so a second call for i never traces again.
            net[i] = id;
            netReaches.push_back(reach);
        }
        return net[i];
    }

    // CopperSlot maps the layer to its slot 0 to 3 in the per-net reach array.
    bool netReachesPlane(size_t i, int layer) { return netReaches[size_t(netOf(i))][size_t(CopperSlot(layer))] != 0; }

    TObjekt &obj(size_t i) { return *board.objects[i]; }
    size_t size() const { return board.objects.size(); }

    bool step(DrcCheck c, size_t i)
    {
        // After an abort, every later step returns false without calling progress again, so each
        // remaining check stops at its first step.
        if (result.aborted) return false;
        if (progress && !progress(c, i, size())) result.aborted = true;
        return !result.aborted;
    }

    void add(uint8_t kind, DrcMessage m, int layer, const DRect &marker, ContourList outlines = {})
    {
        // Faults whose marker misses the check area are dropped.
        if (meets(marker, area)) result.entries.push_back({kind, m, layer, marker, std::move(outlines)});
    }

    // The marker outlines of a track: each segment 2 × 2000 units wider; none for other kinds.
    ContourList segmentOutlines(const TObjekt &o) const
    {
        return o.Kind == TRACK ? ObjectContours(o, ctx, 4000) : ContourList{};
    }

    void drillDistance();
    void drillSize();
    void strokeWidth(bool silk);
    void copperDistance();
    void planeDistance(int layer);
    void silkOnPad();
    void drillOnSmd();
    void solderMask();
};

void Run::drillDistance()
{
    // Pads with a nonzero rounded drill radius (SizeB) take part. Pairs are found by a sweep in x
    // using the largest radius, and each pair is stored under its lower index so it is tested only
    // once.
    const int32_t m = settings.drillDistance.value;
    std::vector<size_t> pads;
    for (size_t i = 0; i < size(); ++i) {
        const TObjekt &o = obj(i);
        if (o.Kind == PAD && isCopperLayer(o.Layer) && rnd(o.SizeB) != 0) pads.push_back(i);
    }
    // Sweep in x: a pair can only be too close when the centres are nearer than m + both radii.
    double maxR = 0;
    for (size_t i : pads) maxR = std::max(maxR, double(obj(i).SizeB));
    std::vector<size_t> byX = pads;
    std::sort(byX.begin(), byX.end(), [&](size_t a, size_t b) { return obj(a).X < obj(b).X; });
    std::vector<std::vector<size_t>> partners(size());
    for (size_t k = 0; k < byX.size(); ++k)
        for (size_t l = k + 1; l < byX.size() && obj(byX[l]).X - obj(byX[k]).X <= m + 2 * maxR + 2; ++l) {
            const size_t a = std::min(byX[k], byX[l]), b = std::max(byX[k], byX[l]);
            partners[a].push_back(b);
        }
    for (size_t i : pads) {
        if (!step(DrcCheck::DrillDistance, i)) return;
        const TObjekt &p = obj(i);
        // Only the lower-index pad needs to meet the area; the marker covers both drills.
        if (!meets(copperBoxes[i], area)) continue;
        auto &js = partners[i];
        std::sort(js.begin(), js.end());
        for (size_t j : js) {
            const TObjekt &q = obj(j);
            const double dist = std::hypot(double(p.X) - q.X, double(p.Y) - q.Y);
            // The gap is the rounded centre distance minus both radii. For example, centres 10000
            // apart with radii 2000 and 3000 give 5000, which is flagged when m = 6000.
            const int32_t gap = rnd(rnd(dist) - double(p.SizeB) - q.SizeB);
            if (gap < m)
                add(DrcDrillsTooClose, DrcMessage::DrillsTooClose, p.Layer,
                    DrcMarker(unite(circleBox(p.X, p.Y, p.SizeB), circleBox(q.X, q.Y, q.SizeB))));
        }
    }
}

void Run::drillSize()
{
    // The whole pass is skipped when all three rules are off.
    const DrcRule &mn = settings.drillMin, &mx = settings.drillMax, &ring = settings.ringMin;
    if (!mn.enabled && !mx.enabled && !ring.enabled) return;
    for (size_t i = 0; i < size(); ++i) {
        if (!step(DrcCheck::DrillSize, i)) return;
        const TObjekt &o = obj(i);
        if (o.Kind != PAD || !isCopperLayer(o.Layer) || !meets(copperBoxes[i], area)) continue;
        // SizeB is treated as the drill radius, so d is the diameter. Pads whose diameter rounds
        // below 1 have no drill and are skipped.
        const int32_t d = rnd(2.0 * o.SizeB);
        if (d < 1) continue;
        const DRect drill = DrcMarker(circleBox(o.X, o.Y, o.SizeB));
        if (mn.enabled && d < mn.value) add(DrcDrillTooSmall, DrcMessage::DrillTooSmall, o.Layer, drill);
        if (mx.enabled && d > mx.value) add(DrcDrillTooBig, DrcMessage::DrillTooBig, o.Layer, drill);
        if (ring.enabled) {
            // The ring is the outer radius SizeA minus half the drill. For example, SizeA 6000 and
            // SizeB 4000 give d = 8000 and r = 2000. A ring below 1 is not reported.
            const int32_t r = rnd((2.0 * o.SizeA - d) / 2);
            if (r >= 1 && r < ring.value)
                add(DrcRingTooThin, DrcMessage::RingTooThin, o.Layer, DrcMarker(circleBox(o.X, o.Y, o.SizeA)));
        }
    }
}

// Track width on copper (silk = false) or silkscreen width (silk = true).
void Run::strokeWidth(bool silk)
{
    const DrcRule &rule = silk ? settings.silkMin : settings.trackMin;
    if (!rule.enabled) return;
    const DrcCheck check = silk ? DrcCheck::SilkWidth : DrcCheck::TrackWidth;
    const MmRect areaMm = BoardRectToMm(area);
    for (size_t i = 0; i < size(); ++i) {
        if (!step(check, i)) return;
        const TObjekt &o = obj(i);
        if (silk ? (o.Layer != S1 && o.Layer != S2) : !isCopperLayer(o.Layer)) continue;
        if (!(o.Kind == TRACK || o.Kind == CIRCLE || o.Kind == TEXT) || IsHiddenText(o)) continue;
        // Copper cutouts and circles with OptA set are not measured.
        if (!silk && (o.Cutout || (o.Kind == CIRCLE && o.OptA))) continue;
        if (!meets(copperBoxes[i], area)) continue;
        if (!silk) {
            OutlineContext c = ctx;
            c.layer = o.Layer;
            // On copper the exact outline must also meet the area; the box alone is not enough.
            if (!RectMeetsPolygon(areaMm, OutlinePolygon(o, 1, c))) continue;
        }
        // For a track the width is ParamA, for a circle SizeA − SizeB, and for a text the width of
        // its first stroke. Texts without strokes are skipped.
        double width = 0;
        if (o.Kind == TRACK) width = o.ParamA;
        else if (o.Kind == CIRCLE) width = double(o.SizeA) - o.SizeB;
        else if (!o.Strokes.empty()) width = o.Strokes.front().ParamA;
        else continue;
        if (width < rule.value)
            add(silk ? DrcSilkTooThin : DrcTrackTooThin, silk ? DrcMessage::SilkTooThin : DrcMessage::TrackTooThin,
                o.Layer, DrcMarker(copperBoxes[i]), segmentOutlines(o));
    }
}

// ---- copper distance ----

struct CopperCheck {
    // Holds, per object, a box grown around the copper of all four trace layers, plus per-layer
    // outline polygons that are built on first use. It also remembers marker centres so that
    // markers close to an earlier one can be dropped.
    Run &run;
    int32_t d;
    OutlineContext gctx;
    std::vector<DRect> grown;
    std::vector<std::array<std::unique_ptr<Polygon>, 4>> polys;
    std::vector<std::pair<int64_t, int64_t>> centres;  // remembered marker centres (doubled)

    explicit CopperCheck(Run &r) : run(r), d(r.settings.copper.value)
    {
        gctx = r.ctx;
        gctx.suppressSpokes = false;
        gctx.grownSpokes = true;
        gctx.chamfer = true;
        // The chamfer length follows from d; for d = 2000 it is about 586 units.
        gctx.chamferLength = (2 - std::sqrt(2.0)) * d / 2;
        const size_t n = r.size();
        grown.resize(n);
        polys.resize(n);
        for (size_t i = 0; i < n; ++i) {
            const TObjekt &o = r.obj(i);
            DRect b{};
            bool first = true;
            for (int l : kTraceLayers) {
                OutlineContext c = gctx;
                c.layer = l;
                // Each layer's box is grown by d before the four boxes are united.
                const DRect lb = CopperBox(o, c, d);
                b = first ? lb : unite(b, lb);
                first = false;
            }
            // Slack for rounding and for spokes that start from the grown radius.
            const int32_t s = d + 100;
            grown[i] = {b.left - s, b.top - s, b.right + s, b.bottom + s};
        }
    }

    const Polygon &poly(size_t i, int layer)
    {
        // Outlines are built once per object and layer, with d − 10 as the grow argument, and are
        // reused for every later pair.
        auto &slot = polys[i][size_t(CopperSlot(layer))];
        if (!slot) {
            OutlineContext c = gctx;
            c.layer = layer;
            slot = std::make_unique<Polygon>(OutlinePolygon(run.obj(i), 1, c, d - 10));
        }
        return *slot;
    }

    // The violation rectangle of a pair on `layer`, if any (board units).
    std::optional<DRect> compare(size_t i, size_t j, int layer)
    {
        const Polygon &a = poly(i, layer), &b = poly(j, layer);
        // An empty outline, or bounds that do not meet, gives no violation without computing
        // crossings.
        if (a.empty() || b.empty() || !a.bounds().meets(b.bounds())) return std::nullopt;
        const auto pts = CrossingPoints(a, b);
        if (pts.empty()) {
            // One outline wholly inside the other: the inner object's copper is the fault.
            if (PolygonInside(a, b)) return run.copperBoxes[i];
            if (PolygonInside(b, a)) return run.copperBoxes[j];
            return std::nullopt;
        }
        // The violation is the bounding box of the crossing points, converted from millimetres to
        // board units.
        double x0 = pts[0].x, x1 = x0, y0 = pts[0].y, y1 = y0;
        for (const MmPoint &p : pts) {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
        return DRect{rnd(x0 * kUnitsPerMm), rnd(y0 * kUnitsPerMm), rnd(x1 * kUnitsPerMm), rnd(y1 * kUnitsPerMm)};
    }

    void pair(size_t i, size_t j)
    {
        const TObjekt &a = run.obj(i), &b = run.obj(j);
        // Objects in the same net are never flagged; this is where nets get traced on demand.
        if (run.netOf(i) == run.netOf(j)) return;
        const bool ta = IsThroughPad(a), tb = IsThroughPad(b);
        std::optional<DRect> r;
        int layer = a.Layer;
        // When both objects are through pads and either has OptB set, the trace layers are tried
        // in order. The loop stops at the first layer with a violation, or at the first inner
        // layer when the board has no inner layers.
        if (ta && tb && (a.OptB || b.OptB)) {
            for (int l : kTraceLayers) {
                if ((l == I1 || l == I2) && !run.board.record.InnerLayers) break;
                r = compare(i, j, l);
                layer = l;
                if (r) break;
            }
        } else {
            // A through pad is compared with a single-layer object on that object's layer.
            if (ta && !tb) layer = b.Layer;
            r = compare(i, j, layer);
        }
        if (!r) return;
        const DRect m = atLeast(*r, 2 * d);
        if (!meets(m, run.area)) return;
        // Centres are kept doubled (left + right) so they stay whole numbers. A marker whose
        // doubled centre is within 4000 of a remembered one on both axes, which is 2000 real
        // units, is dropped whatever its layer.
        const int64_t cx = int64_t(m.left) + m.right, cy = int64_t(m.top) + m.bottom;
        for (const auto &[px, py] : centres)
            if (std::llabs(px - cx) <= 4000 && std::llabs(py - cy) <= 4000) return;
        centres.emplace_back(cx, cy);
        // The entry is pushed directly because the area test was already done on the final marker.
        run.result.entries.push_back({DrcDistance, DrcMessage::Distance, layer, m});
    }

    void runAll()
    {
        const size_t n = run.size();
        std::vector<char> ok(n);
        for (size_t i = 0; i < n; ++i) ok[i] = eligibleCopper(run.obj(i));
        std::vector<size_t> eligible;
        for (size_t i = 0; i < n; ++i)
            if (ok[i]) eligible.push_back(i);
        if (eligible.empty()) return;
        // Only eligible objects are in the grid, and each queried object must be eligible itself.
        BoxGrid grid(grown, eligible);  // over the grown boxes of the eligible objects
        for (size_t i = 0; i < n; ++i) {
            if (!run.step(DrcCheck::CopperDistance, i)) return;
            if (!ok[i] || !meets(grown[i], run.area)) continue;
            // Requiring j > i tests each pair once, and the ascending query order keeps the order
            // of reports fixed.
            for (uint32_t j : grid.query(grown[i]))
                if (j > i && LayerCompatible(run.obj(i), run.obj(j))) pair(i, j);
        }
    }
};

void Run::copperDistance()
{
    if (!settings.copper.enabled) return;
    {
        CopperCheck c(*this);
        c.runAll();
    }
    for (int l : kTraceLayers) {
        if (result.aborted) return;
        // A plane layer is checked only when its plane is on; inner layers also need the board's
        // inner layers.
        if (ctx.planeIsOn(l) && (l == C1 || l == C2 || board.record.InnerLayers)) planeDistance(l);
    }
}

// Distance of foreign copper to the automatic ground plane of one layer.
void Run::planeDistance(int layer)
{
    // Objects with a positive clearance, and cutouts, cut gaps into the plane; each gap outline is
    // grown by twice the clearance, or by 0 for cutouts. The first pass flags clearance-free
    // copper that stands inside a gap but whose outline, grown by 2d − 10, crosses the gap's edge.
    // The second pass flags gap objects whose clearance is below d and that no other gap covers.
    // Objects whose net reaches this plane are never flagged.
    const int32_t d = settings.copper.value;
    const bool inner = board.record.InnerLayers != 0;
    OutlineContext c = ctx;
    c.layer = layer;
    c.suppressSpokes = true;
    const MmRect areaMm = BoardRectToMm(area);
    // Gap objects: the boundary of the gap each cuts into the plane.
    std::vector<size_t> gapObjects;
    std::vector<DRect> gapBoxes(size());
    std::vector<std::unique_ptr<Polygon>> gaps(size());
    for (size_t i = 0; i < size(); ++i) {
        const TObjekt &o = obj(i);
        if (!OnLayer(o, layer, inner) || !eligibleCopper(o) || IsHiddenText(o)) continue;
        if (o.Clearance <= 0 && !o.Cutout) continue;
        const int32_t g = o.Cutout ? 0 : 2 * o.Clearance;
        gaps[i] = std::make_unique<Polygon>(OutlinePolygon(o, 1, c, g));
        if (gaps[i]->empty()) continue;
        gapBoxes[i] = PolygonBounds(*gaps[i]);
        gapObjects.push_back(i);
    }
    BoxGrid gapGrid(gapBoxes, gapObjects);
    // Callers pass only non-empty point lists, since pts[0] is read.
    auto crossingBox = [&](const std::vector<MmPoint> &pts) {
        double x0 = pts[0].x, x1 = x0, y0 = pts[0].y, y1 = y0;
        for (const MmPoint &p : pts) {
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
        return atLeast({rnd(x0 * kUnitsPerMm), rnd(y0 * kUnitsPerMm), rnd(x1 * kUnitsPerMm), rnd(y1 * kUnitsPerMm)}, 2 * d);
    };
    // Plane copper standing in a gap too near the gap's edge.
    for (size_t i = 0; i < size(); ++i) {
        if (!step(DrcCheck::PlaneDistance, i)) return;
        const TObjekt &o = obj(i);
        if (!OnLayer(o, layer, inner) || !eligibleCopper(o) || IsHiddenText(o) || o.Clearance != 0) continue;
        std::optional<Polygon> plain, grown;
        for (size_t h : gapGrid.query(copperBoxes[i])) {
            if (h == i) continue;
            if (!plain) plain = OutlinePolygon(o, 1, c);
            // Only copper lying wholly inside a gap is examined further.
            if (plain->empty() || !PolygonInside(*plain, *gaps[h])) continue;
            if (!grown) grown = OutlinePolygon(o, 1, c, 2 * d - 10);
            // Copper that still fits inside the gap after growing is far enough from the edge.
            if (PolygonInside(*grown, *gaps[h])) continue;
            const auto pts = CrossingPoints(*grown, *gaps[h]);
            if (pts.empty()) continue;
            const DRect r = crossingBox(pts);
            if (meets(r, area) && !netReachesPlane(i, layer))
                result.entries.push_back({DrcDistance, DrcMessage::PlaneDistance, layer, r});
        }
    }
    // Objects whose own clearance is smaller than the rule.
    for (size_t i : gapObjects) {
        if (!step(DrcCheck::PlaneDistance, i)) return;
        const TObjekt &o = obj(i);
        // Cutouts and objects whose clearance already meets the rule are skipped.
        if (o.Cutout || o.Clearance >= d) continue;
        const Polygon grown = OutlinePolygon(o, 1, c, 2 * d - 10);
        bool covered = false;
        for (size_t h : gapGrid.query(PolygonBounds(grown)))
            if (h != i && PolygonInside(grown, *gaps[h])) {
                covered = true;
                break;
            }
        if (covered || !RectMeetsPolygon(areaMm, grown)) continue;
        const DRect marker = atLeast(copperBoxes[i], 2 * d);
        if (o.Kind == TRACK) {
            // Tracks are reported under the track-width kind and carry their segment outlines as
            // markers.
            if (!netReachesPlane(i, layer))
                result.entries.push_back({DrcTrackTooThin, DrcMessage::PlaneDistance, layer, marker, segmentOutlines(o)});
            continue;
        }
        OutlineContext spokes = ctx;
        spokes.layer = layer;
        // Pads that get spokes on this layer are not reported.
        if (o.isPadLike() && SpokesApply(o, spokes)) continue;
        if (!netReachesPlane(i, layer)) result.entries.push_back({DrcDistance, DrcMessage::PlaneDistance, layer, marker});
    }
}

void Run::silkOnPad()
{
    if (!settings.silkOnPad) return;
    std::vector<size_t> onS1, onS2;
    for (size_t j = 0; j < size(); ++j) {
        const TObjekt &s = obj(j);
        if (IsHiddenText(s)) continue;
        if (s.Layer == S1) onS1.push_back(j);
        if (s.Layer == S2) onS2.push_back(j);
    }
    // Separate grids over the silk objects of S1 and S2 let each pad side query only its own
    // silkscreen.
    BoxGrid silk1(copperBoxes, onS1), silk2(copperBoxes, onS2);
    for (size_t i = 0; i < size(); ++i) {
        if (!step(DrcCheck::SilkOnPad, i)) return;
        const TObjekt &p = obj(i);
        // Plated pads and SMD pads are checked, but not bare holes.
        if (!((p.Kind == PAD && !IsBareHole(p)) || p.Kind == SMDPAD) || !meets(copperBoxes[i], area)) continue;
        const bool through = IsThroughPad(p);
        for (int side : {C1, C2}) {
            // Through pads are checked on both sides; other pads only on their own layer.
            if (p.Layer != side && !through) continue;
            const int silk = side == C1 ? S1 : S2;
            std::optional<Polygon> pp;
            for (size_t j : (silk == S1 ? silk1 : silk2).query(copperBoxes[i])) {
                const TObjekt &s = obj(j);
                if (!pp) pp = OutlinePolygon(p, 1, ctx);
                const Polygon sp = OutlinePolygon(s, 1, ctx);
                if (sp.empty() || pp->empty() || !PolygonsTouch(*pp, sp)) continue;
                const DRect &a = copperBoxes[i], &b = copperBoxes[j];
                // The marker is the overlap of the two boxes rather than their union.
                const DRect cut{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                                std::min(a.bottom, b.bottom)};
                add(DrcSilkOnPad, DrcMessage::SilkOnPad, s.Layer, DrcMarker(cut));
            }
        }
    }
}

void Run::drillOnSmd()
{
    if (!settings.holeOnSmd) return;
    std::vector<size_t> drilled;
    for (size_t j = 0; j < size(); ++j)
        if (obj(j).Kind == PAD && isCopperLayer(obj(j).Layer) && obj(j).SizeB > 0) drilled.push_back(j);
    BoxGrid holes(copperBoxes, drilled);
    for (size_t i = 0; i < size(); ++i) {
        if (!step(DrcCheck::DrillOnSmd, i)) return;
        const TObjekt &s = obj(i);
        if (s.Kind != SMDPAD || !isCopperLayer(s.Layer) || !meets(copperBoxes[i], area)) continue;
        std::optional<Polygon> sp;
        for (size_t j : holes.query(copperBoxes[i])) {
            const TObjekt &p = obj(j);
            if (!sp) sp = OutlinePolygon(s, 1, ctx);
            TObjekt hole = NewObject();
            // A temporary pad built from the drill's position, layer and SizeB stands for the hole
            // alone, so only the drill is tested against the SMD outline.
            InitPad(hole, {p.X, p.Y}, p.Layer, 1, p.SizeB, 0);
            if (!PolygonsTouch(*sp, OutlinePolygon(hole, 1, ctx))) continue;
            // The marker is placed on the drilled pad's box.
            add(DrcDrillOnSmd, DrcMessage::DrillOnSmd, s.Layer, DrcMarker(copperBoxes[j]));
        }
    }
}

void Run::solderMask()
{
    if (!settings.padWithoutMask && !settings.maskOutsidePads) return;
    for (size_t i = 0; i < size(); ++i) {
        if (!step(DrcCheck::SolderMask, i)) return;
        const TObjekt &o = obj(i);
        if (!isCopperLayer(o.Layer) || !meets(copperBoxes[i], area)) continue;
        // Bare-hole pads need no mask opening. Non-pad copper counts only on C1 and C2.
        const bool bare = o.Kind == PAD && IsBareHole(o);
        if (o.isPadLike()) {
            if (settings.padWithoutMask && !bare && !o.SolderMask)
                add(DrcSolderMask, DrcMessage::PadWithoutMask, o.Layer, DrcMarker(copperBoxes[i]));
        } else if (settings.maskOutsidePads && o.SolderMask && (o.Layer == C1 || o.Layer == C2)) {
            add(DrcSolderMask, DrcMessage::NonPadWithMask, o.Layer, DrcMarker(copperBoxes[i]), segmentOutlines(o));
        }
    }
}

}  // namespace

// The board area spans x from 0 to Width and y from −Height to 0.
DRect DrcBoardArea(const BoardRecord &record) { return {0, -record.Height, record.Width, 0}; }

// Grows the box by 2000 on each side, then to at least 5000 wide and high. For example, a point
// box at the origin becomes −2000..2000 and then −2500..2500.
DRect DrcMarker(const DRect &r) { return atLeast({r.left - 2000, r.top - 2000, r.right + 2000, r.bottom + 2000}, 5000); }

DrcResult RunDrc(const Board &board, const BoardRecord &record, const DrcSettings &settings, const DRect &checkArea,
                 const DrcProgress &progress)
{
    Run run(board, record, settings, checkArea, progress);
    // Only the drill distance check is gated here; the other checks test their own switches.
    if (settings.drillDistance.enabled) run.drillDistance();
    run.drillSize();
    run.strokeWidth(false);
    run.strokeWidth(true);
    run.copperDistance();
    // Marks left by net tracing are cleared before the remaining checks run.
    for (auto &o : run.board.objects) o->Selected = 0;
    run.silkOnPad();
    run.drillOnSmd();
    run.solderMask();
    return std::move(run.result);
}

namespace {

const QString kDrcSection = QStringLiteral("DRC");

struct MeasuredKey {
    const char *enable, *value;
    DrcRule DrcSettings::*rule;
};
// Each measured rule pairs an enable key with a value key, and reading and writing walk the same
// tables so the keys always match.
constexpr MeasuredKey kMeasuredKeys[] = {
    {"Kupfer", "WKupfer", &DrcSettings::copper},       {"Bohrungen", "WBohrungen", &DrcSettings::drillDistance},
    {"BohrMin", "WBohrMin", &DrcSettings::drillMin},   {"BohrMax", "WBohrMax", &DrcSettings::drillMax},
    {"TrackMin", "WTrackMin", &DrcSettings::trackMin}, {"RingMin", "WRingMin", &DrcSettings::ringMin},
    {"BestMin", "WBestMin", &DrcSettings::silkMin},
};
struct SwitchKey {
    const char *key;
    bool DrcSettings::*flag;
};
constexpr SwitchKey kSwitchKeys[] = {{"SilkOnPad", &DrcSettings::silkOnPad},
                                     {"HoleOnSMD", &DrcSettings::holeOnSmd},
                                     {"PadOhneLS", &DrcSettings::padWithoutMask},
                                     {"LSFremd", &DrcSettings::maskOutsidePads}};

}  // namespace

DrcSettings ReadDrcSettings(const IniFile &ini)
{
    DrcSettings s;
    for (const auto &m : kMeasuredKeys) {
        DrcRule &r = s.*m.rule;
        // Rules default to enabled. A missing value keeps the default from DrcSettings, and every
        // value is clamped to 0..kDrcMaxValue.
        r.enabled = ini.readBool(kDrcSection, QLatin1String(m.enable), true);
        // The fields hold at most 99.99 mm.
        r.value = std::clamp(ini.readInteger(kDrcSection, QLatin1String(m.value), r.value), 0, kDrcMaxValue);
    }
    // The on/off checks default to on.
    for (const auto &k : kSwitchKeys) s.*k.flag = ini.readBool(kDrcSection, QLatin1String(k.key), true);
    return s;
}

void WriteDrcSettings(IniFile &ini, const DrcSettings &s)
{
    for (const auto &m : kMeasuredKeys) {
        ini.writeBool(kDrcSection, QLatin1String(m.enable), (s.*m.rule).enabled);
        // Values are written as held, without clamping.
        ini.writeInteger(kDrcSection, QLatin1String(m.value), (s.*m.rule).value);
    }
    for (const auto &k : kSwitchKeys) ini.writeBool(kDrcSection, QLatin1String(k.key), s.*k.flag);
}

// The message enum is used directly as the index into kDrcMessages.
QString DrcMessageText(DrcMessage m) { return kDrcMessages[size_t(m)].str(); }

}  // namespace tracora
