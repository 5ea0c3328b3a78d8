#pragma once
#include "base/DPoint.h"
#include "model/Board.h"

namespace tracora {

// The settings of "Tile / Arrange circular", kept between uses. Distances dX and dY and the
// radius and start-point offsets in mm; the y offset counts downwards.
struct TileValues {
    bool circular = false;
    int columns = 2, rows = 1;
    double dx = 2.54, dy = 2.54;
    int count = 2;        // placements on the circle, the selection's own included
    double angle = 15;    // degrees between neighbours, clockwise on screen
    double radius = 10;
    bool turn = true;     // each copy turned with its place
    double offsetX = 0, offsetY = 0;
};

// How many placements a selection of `selected` objects may have: max(3000 div s, 2).
int TileLimit(int selected);
// The selected objects (a text counting once) and the selected pads and SMD pads, in order.
int SelectedObjectCount(const Board &b);
std::vector<ObjectId> SelectedPads(const Board &b);
// The middle of the box around every selected object, ID and value texts included.
DPoint SelectionCentre(const Board &b);
// The angle range the circle covers: (N − 1) × α, rounded to hundredths.
double TileAngleRange(const TileValues &v);

// The preview: copies of the selection at every placement (those at the selection's own
// place selected), turned as the settings say, and in circular mode the construction lines
// on the outline layer. Neither the board nor any clipboard is touched.
ObjectList PreviewCopies(const Board &b, const TileValues &v);

// The command: adds the copies to the board (after its objects, row by row or in circle
// order), each with group and component numbers of its own, then selects the sources and the
// copies and groups them when they form two units or more. False (and the board may hold part
// of the copies: run it inside a transaction) when component numbers would pass 65535.
bool TileSelection(Board &b, const TileValues &v);

}  // namespace tracora
