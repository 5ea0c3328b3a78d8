#include "model/Objekt.h"

#include "base/Rounding.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tracora {

// Provisional box from the object's own numbers: point lists widened by half the line
// width, round shapes by their radius. The outline polygons replace it.
DRect GetBounds(const TObjekt &o)
{
    double l = std::numeric_limits<double>::max(), t = l, r = -l, b = -l;
    auto add = [&](double x, double y, double grow) {
        l = std::min(l, x - grow);
        r = std::max(r, x + grow);
        t = std::min(t, y - grow);
        b = std::max(b, y + grow);
    };
    switch (o.Kind) {
    case PAD: {
        const bool rounded = o.Form == 1 || o.Form == 4 || o.Form == 7;
        if (o.Form == 1) {
            add(o.X, o.Y, o.SizeA);
            break;
        }
        for (const FPoint &p : o.Points) add(p.x, p.y, rounded ? o.SizeA : 0);
        break;
    }
    case CIRCLE: add(o.X, o.Y, o.SizeA); break;
    case TRACK:
    case ZONE:
        for (const FPoint &p : o.Points) add(p.x, p.y, std::max(o.ParamA, 100) / 2.0);
        break;
    case SMDPAD:
        for (const FPoint &p : o.Points) add(p.x, p.y, 0);
        break;
    case TEXT:
        for (const TObjekt &s : o.Strokes)
            for (const FPoint &p : s.Points) add(p.x, p.y, s.ParamA / 2.0);
        if (o.Strokes.empty()) add(o.X, o.Y, 0);
        break;
    default: add(o.X, o.Y, 0); break;
    }
    if (l > r) return {};
    return {roundToInt(l), roundToInt(t), roundToInt(r), roundToInt(b)};
}

}  // namespace tracora
