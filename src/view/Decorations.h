#pragma once
#include "view/Canvas.h"
#include "view/DrawContext.h"

#include <QImage>

namespace tracora {

// Grid lines or grid points of the view, written straight into the picture (axis-aligned,
// so anti-aliasing has nothing to do); nothing when the lines would be 6 pixels apart or less.
void DrawGrid(QImage &img, const DrawContext &ctx, const QRect &area);

// Handles of the one selected object: segment midpoints and nodes of a track or zone, the
// two ends of an arc (and the centre cross and radii of a lone circle).
void DrawNodeHandles(Canvas &cv, const TObjekt &o, const DrawContext &ctx);

// A line between the centres of every two connected drawable pads, once per pair: the
// context's own list (see DrawContext::airWireLines) when it has one.
void DrawAirWires(Canvas &cv, const ObjectList &objects, const DrawContext &ctx);
// The air wires DrawAirWires draws, found once for paints of many bands.
AirWireLines CollectAirWires(const ObjectList &objects, const DrawContext &ctx);

void DrawPlaceMarkers(Canvas &cv, const DrawContext &ctx);
void DrawOriginMarker(Canvas &cv, const DrawContext &ctx);
void DrawMillingOutlines(Canvas &cv, const DrawContext &ctx);
// The hatched markers within the pixel rectangle r: outline and 45° hatch in the outline
// layer's colour, the hatch lines 8 pixels apart and aligned to the work area's corner.
void DrawHatchMarkers(QImage &image, const DrawContext &ctx, const QRect &r);

}  // namespace tracora
