#pragma once
#include "model/EditingState.h"

#include <QRect>
#include <QString>
#include <vector>

namespace tracora {

// One grid line (or column/row of grid points) in client pixels.
struct GridLine {
    double pos = 0;
    bool marked = false;  // every gridMark-th line, counted from the one through the origin
};

struct GridGeometry {
    bool drawn = false;  // lines closer than 6 pixels are not drawn at all
    std::vector<GridLine> columns;
    std::vector<GridLine> rows;
};

// The grid lines that cross the visible area (client rectangle plus a pixel of margin) of
// the active board; gridMark 0 = no emphasis.
GridGeometry ComputeGrid(const EditingState &s, double grid, QSize client, int gridMark);

// Pen width in board units of an emphasised grid line (about 3 pixels).
double MarkedGridPenUnits(double zoom);

struct RulerTick {
    int pos = 0;     // client pixel along the ruler
    int length = 0;  // pixels
    QString label;   // major ticks only
};

// Ticks of a ruler relative to the origin. `vertical` measures y (upwards positive); its
// labels carry no sign. `length` is the visible extent in client pixels. In the mirrored view
// (the photo view's bottom side) x runs from the right.
std::vector<RulerTick> RulerTicks(const EditingState &s, bool vertical, int length, bool mirrored = false);

}  // namespace tracora
