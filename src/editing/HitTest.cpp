/*
 * Finds the object under a board point. hitAmong first tries the selected objects from the highest
 * list position down, including their nodes when exactly one is selected. It then walks the layers
 * from last painted to first, keeping one candidate per layer by the priority in `replaces`. `at`
 * narrows the candidates through the spatial index near the point, while `scan` checks every
 * object.
 */
#include "editing/HitTest.h"

#include "model/Outline.h"
#include "view/LayerRules.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

namespace tracora {

namespace {

double segmentDistance(DPoint p, FPoint a, FPoint b)
{
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    const double len2 = dx * dx + dy * dy;
    // The projection parameter is clamped to the segment; a zero-length segment measures to its
    // first point.
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// A solder-mask opening zone counts only on its drawn outline.
bool onOutlineBand(const TObjekt &z, DPoint p, double grow)
{
    const auto &pts = z.Points;
    // The band reaches half of ParamA plus the zoom growth to either side of each edge.
    const double reach = z.ParamA / 2.0 + grow;
    for (size_t i = 0; i < pts.size(); ++i)
        if (segmentDistance(p, pts[i], pts[(i + 1) % pts.size()]) <= reach) return true;
    return false;
}

bool isOrdinaryPad(const TObjekt &o) { return o.isPadLike() && !IsVia(o); }

bool replaces(const TObjekt &next, const TObjekt &cand)
{
    // In the walk from the highest list position down, a lower object displaces the current
    // candidate only as an ordinary pad over a non-pad, a non-cutout over a cutout, or a via over
    // a non-via.
    if (isOrdinaryPad(next) && !cand.isPadLike()) return true;
    if (cand.Cutout && !next.Cutout) return true;
    if (IsVia(next) && !IsVia(cand)) return true;
    return false;
}

// The hit test over the objects at `order` (ascending list positions).
Hit hitAmong(const Board &b, const EditingState &s, DPoint p, double zoom, HitOptions opt,
             const std::vector<uint32_t> &order)
{
    const OutlineContext ctx = OutlineContext::forBoard(s.board);
    // Growth applies only when zoomed out: zoom 0.5 gives 3 / 0.5 = 6 units, three pixels; at zoom
    // 1 or more there is none.
    const std::optional<double> z = zoom > 0 && zoom < 1 ? std::optional<double>(zoom) : std::nullopt;
    const double grow = z ? 3 / *z : 0;
    const FPoint fp{float(p.x), float(p.y)};
    const LayerState layers = LayerState::of(s.board);
    // Nothing outside an object's painted box (grown like the object) can hit it.
    const BoardBox probe{p.x - grow, p.y - grow, p.x + grow, p.y + grow};

    int selected = 0;
    for (const auto &o : b.objects) selected += o->Selected ? 1 : 0;
    if (selected > 0) {
        for (auto it = order.rbegin(); it != order.rend(); ++it) {
            const TObjekt &o = *b.objects[*it];
            if (!o.Selected || !o.Drawable) continue;
            // Nodes are tested only when exactly one object is selected.
            const int node = selected == 1 ? NodeHit(o, fp, zoom) : -1;
            if (node < 0 && !PaintBox(o).meets(probe)) continue;
            // A selected cutout is hit only through one of its nodes.
            if (node >= 0 || (!o.Cutout && HitObject(o, fp, z, ctx))) return {o.Id, node};
        }
    }
    const std::array<int, 7> paint = PaintOrder(s.board.ActiveLayer);
    // Reversed paint order puts the layer drawn last, on top, first.
    for (auto layer = paint.rbegin(); layer != paint.rend(); ++layer) {
        if (opt.copperOnly && !isCopperLayer(*layer)) continue;
        const TObjekt *cand = nullptr;
        for (auto it = order.rbegin(); it != order.rend(); ++it) {
            const TObjekt &o = *b.objects[*it];
            if (!o.Drawable || !ObjectOnLayer(o, *layer, layers) || !ObjectVisible(o, layers)) continue;
            if (IsSolderMaskCutoutZone(o)) {
                // A solder-mask opening returns at once when its outline is hit, ahead of any
                // candidate.
                if (onOutlineBand(o, p, grow)) return {o.Id, -1};
                continue;
            }
            if (cand && !replaces(o, *cand)) continue;
            if (!PaintBox(o).meets(probe)) continue;
            if (HitObject(o, fp, z, ctx)) cand = &o;
        }
        if (cand) return {cand->Id, -1};
    }
    return {};
}

}  // namespace

Hit HitTester::at(const Board &b, const EditingState &s, DPoint p, double zoom, HitOptions opt)
{
    // Handles and the 3-pixel growth reach a little beyond the painted box.
    const double reach = zoom > 0 ? 8 / zoom : 0;
    return hitAmong(b, s, p, zoom, opt, index_.of(b).query({p.x - reach, p.y - reach, p.x + reach, p.y + reach}));
}

Hit HitTester::scan(const Board &b, const EditingState &s, DPoint p, double zoom, HitOptions opt)
{
    std::vector<uint32_t> all(b.objects.size());
    std::iota(all.begin(), all.end(), 0u);
    return hitAmong(b, s, p, zoom, opt, all);
}

}  // namespace tracora
