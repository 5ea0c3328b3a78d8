#pragma once
#include "base/DPoint.h"
#include "model/Board.h"

#include <QPointF>
#include <functional>
#include <optional>

namespace tracora {

// The two pads of an air wire (a Connection).
struct AirWire {
    ObjectId a, b;
    bool operator==(const AirWire &) const = default;
};

// The air wire under a pixel of the drawing area: the tolerance is 60 × zoom pixels, at least
// 3 and at most 10; pads are visited in list order and each of their Connections in order,
// the pad centres mapped to whole pixels by `toPixel`.
std::optional<AirWire> HitConnection(const Board &b, QPointF pixel, double zoom,
                                     const std::function<QPointF(DPoint)> &toPixel);

}  // namespace tracora
