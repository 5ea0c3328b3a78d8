#pragma once
#include "model/Board.h"

namespace tracora {

// The values of the special-shape dialog (lengths in mm), kept between uses.
struct ShapeValues {
    enum Page { Polygon = 0, Spiral = 1, Frame = 2 };
    int page = Polygon;

    double radius = 12, lineWidth = 0.4, angleOffset = 0;
    int corners = 6;
    bool rays = false, filled = false;

    double spiralStart = 2, spiralDistance = 2, spiralWidth = 0.4, turns = 6;
    bool squareSpiral = false;

    // Frame: a negative count numbers its labels backwards. Bands: 0 none, 1 top/left,
    // 2 bottom/right, 3 both.
    int columns = 8, rows = 8;
    bool columnLetters = true, rowLetters = false;
    int columnBands = 3, rowBands = 3;
    double frameWidth = 90, frameHeight = 50;
};

// The values a new dialog starts with: both band lists on "both sides" in German, on the
// first side ("Top", "Left") in English and French.
ShapeValues DefaultShapeValues();

// Turns on the nearest quarter turn.
double RoundTurns(double turns);

// The objects of the page shown, on `layer` with `clearance`, relative to (0, 0) (the
// placement reference).
ObjectList GenerateShape(const ShapeValues &v, int layer, int32_t clearance);

// The bounding rectangle of generated objects (board units); empty for an empty list.
DRect ShapeBounds(const ObjectList &objects);

}  // namespace tracora
