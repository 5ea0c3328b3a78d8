/*
 * Picks a placement reference point: pad centres first, track and zone vertices only when no
 * counted pad exists, each passed through UpperLeftPick.
 */
#include "model/ReferencePoint.h"

#include "base/Rounding.h"

namespace tracora {

void UpperLeftPick::offer(double x, double y)
{
    if (!best) {
        best = DPoint{x, y};
        return;
    }
    // Both tests must hold: from best (5,5), (3,2) is refused, so the result depends on list
    // order; an equal point replaces the best.
    const bool take = rounded_ ? roundEven(x) <= roundEven(best->x) && roundEven(y) >= roundEven(best->y)
                               : x <= best->x && y >= best->y;
    if (take) best = DPoint{x, y};
}

std::optional<DPoint> PadOrNodeReference(const ObjectList &objects, bool rounded,
                                         const std::function<bool(const TObjekt &)> &counts)
{
    UpperLeftPick pick(rounded);
    for (const auto &o : objects)
        if ((!counts || counts(*o)) && o->isPadLike()) {
            const FPoint c = GetCentre(*o);
            pick.offer(c.x, c.y);
        }
    // Pad centres win outright; vertices are scanned only without any counted pad.
    if (pick.best) return pick.best;
    for (const auto &o : objects)
        if ((!counts || counts(*o)) && (o->Kind == TRACK || o->Kind == ZONE))
            for (const FPoint &p : o->Points) pick.offer(p.x, p.y);
    return pick.best;
}

}  // namespace tracora
