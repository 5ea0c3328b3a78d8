/*
 * Hit-tests air wires in pixel space. For each pad-like object with connections, both centres are
 * projected and rounded to whole pixels. A bounding box widened by the tolerance rejects distant
 * wires, and the pointer is then compared with the line by vertical and horizontal offset. The
 * first match in list order is returned, so a wire listed on both pads is reported from the
 * earlier one.
 */
#include "editing/AirWires.h"

#include <algorithm>
#include <cmath>

namespace tracora {

std::optional<AirWire> HitConnection(const Board &b, QPointF pixel, double zoom,
                                     const std::function<QPointF(DPoint)> &toPixel)
{
    // Zoom 0.1 gives 6 pixels; zoom 0.02 gives 1, clamped up to 3.
    const double t = std::clamp(std::round(60 * zoom), 3.0, 10.0);
    const double x = std::round(pixel.x()), y = std::round(pixel.y());
    const auto centre = [&toPixel](const TObjekt &o) {
        const FPoint c = GetCentre(o);
        const QPointF p = toPixel({c.x, c.y});
        return QPointF(std::round(p.x()), std::round(p.y()));
    };
    for (const auto &o : b.objects) {
        if (!o->isPadLike() || o->Connections.empty()) continue;
        const QPointF p1 = centre(*o);
        for (const TObjekt *partner : o->Connections) {
            const QPointF p2 = centre(*partner);
            const double x1 = p1.x(), y1 = p1.y(), x2 = p2.x(), y2 = p2.y();
            if (x < std::min(x1, x2) - t || x > std::max(x1, x2) + t || y < std::min(y1, y2) - t ||
                y > std::max(y1, y2) + t)
                continue;
            // Horizontal and vertical wires pass on the box test alone, which also avoids the
            // divisions by zero below.
            bool hit = x1 == x2 || y1 == y2;
            if (!hit) {
                // Compares the line's y at the pointer's x and its x at the pointer's y, so steep
                // and flat lines both get the full tolerance. For (0,0)–(100,50), pointer (40,22)
                // and t 5: yAt = round(0.5 × 40) = 20, and |20 − 22| ≤ 5 is a hit.
                const double yAt = y1 + std::round((y1 - y2) / (x1 - x2) * (x - x1));
                const double xAt = x1 + std::round((x1 - x2) / (y1 - y2) * (y - y1));
                hit = std::abs(yAt - y) <= t || std::abs(xAt - x) <= t;
            }
            if (hit) return AirWire{o->Id, partner->Id};
        }
    }
    return std::nullopt;
}

}  // namespace tracora
