#pragma once
#include "view/Canvas.h"
#include "view/DrawContext.h"

#include <array>

namespace tracora {

// How one object is to be drawn.
struct ShapeStyle {
    uint32_t colour = 0;            // object colour (Windows colour value)
    double enlarge = 0;             // e in board units: 0 for the copper, the clearance for a gap
    bool clearance = false;         // drawing the gap in a plane: cutouts show their own area
    bool selected = false;          // selected objects show cutouts (outline) and grey hatch colour
    bool movePreview = false;       // moving objects show cutouts too
    bool autorouteLine = false;     // Autoroute mode: centre line on autorouted tracks
    uint32_t airWireColour = 0;
    uint32_t maskHatchColour = 0x7F7F7F;  // solder-mask opening hatch
};

// Draws an object's shape (dispatch by kind) with the canvas in pixel space.
void DrawShape(Canvas &cv, const PixelMapping &map, const TObjekt &o, const ShapeStyle &st);

// Corners of a thermal spoke in board units, for every spoke of a pad that applies on
// `layer` (thermal flag on, plane of the layer on, pad on the layer or through-plated);
// shorter when the pad is drawn in one fixed colour.
std::vector<std::array<QPointF, 4>> PadSpokes(const TObjekt &o, int layer, const LayerState &layers,
                                              bool singleColour = false);

// Key points of a pad regenerated for outer radius + e at the pad's rotation (board units).
std::vector<FPoint> PadOutline(const TObjekt &o, double e);

// Points of an arc in board units along radius r from `start` to `stop` (thousandths of a
// degree, anticlockwise with y up); a full circle when they are equal.
std::vector<QPointF> ArcPixels(const PixelMapping &map, double cx, double cy, double r, int32_t start, int32_t stop,
                               bool *full);

}  // namespace tracora
