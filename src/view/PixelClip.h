#pragma once
#include "view/Canvas.h"

namespace tracora {

// Clipping in pixel space before a shape reaches a rasteriser that works in limited
// fixed-point precision: at high zoom a board point can lie millions of pixels away.

// The polygon clipped to the rectangle (Sutherland–Hodgman); empty when nothing is left.
PixelRing ClipPolygon(const PixelRing &ring, const QRectF &r);
// The part of segment a–b inside the rectangle (Liang–Barsky); false when none.
bool ClipSegment(QPointF &a, QPointF &b, const QRectF &r);
// True when every point lies within the rectangle.
bool AllInside(const PixelRing &pts, const QRectF &r);
// Bounding box of the points.
QRectF RingBounds(const PixelRing &pts);

}  // namespace tracora
