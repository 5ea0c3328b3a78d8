#pragma once
#include "view/Canvas.h"
#include "view/DrawContext.h"

#include <QImage>

namespace tracora {

// Paints a board into `image`, which covers the pixels the mapping sends the board to (the
// visible part of the view, a preview, a page or an export picture). Anti-aliased through
// AGG, or plain through QPainter, as ctx.antialias says; the image ends up in
// ARGB32_Premultiplied. Serves the main view, the macro preview, printing and image export.
void DrawBoard(QImage &image, const Board &board, const DrawContext &ctx);

class VectorCanvas;
// The picture DrawBoard paints for a print or an export, as shapes on a vector canvas of the
// image's size: background, planes (masks), template, objects and air wires; the grid and
// the main view's markers are not drawn. False, drawing nothing, for the photo view, whose
// layers are composited pixel by pixel.
bool DrawBoardVector(VectorCanvas &cv, const Board &board, const DrawContext &ctx);

// Whether a paint with this context draws the air wires: a help on screen and in pictures of
// it; prints, black-and-white pictures, the photo view and the bare template leave them out.
bool DrawsAirWires(const DrawContext &ctx);

// The object part of a paint onto an existing canvas: copper passes in layer order, vias,
// solder-mask openings, other layers, selected objects, solder-mask view, drill holes,
// node handles, air wires. No background, planes, grid or markers.
void PaintObjects(Canvas &cv, const ObjectList &objects, const DrawContext &ctx);

// One object in its normal colour (selection, via, solder-mask view and override rules).
void DrawObject(Canvas &cv, const TObjekt &o, const DrawContext &ctx);
// One object in a given colour, without selection state (highlighting, previews).
void DrawObjectInColour(Canvas &cv, const TObjekt &o, const DrawContext &ctx, uint32_t colour,
                        bool movePreview = false);
// The object grown by its clearance (cutouts: the object itself) in `colour`; nothing for a
// clearance of 0 on an object that is not a cutout.
void DrawClearance(Canvas &cv, const TObjekt &o, const DrawContext &ctx, uint32_t colour);

// The colour DrawObject uses for an object.
uint32_t ObjectColour(const TObjekt &o, const DrawContext &ctx);

// Drill hole of one pad (drawn after all copper); nothing when the pad has no drill.
void DrawDrillHole(Canvas &cv, const TObjekt &o, const DrawContext &ctx, std::optional<uint32_t> fill = {});

}  // namespace tracora
