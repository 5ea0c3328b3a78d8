#pragma once
#include "model/Board.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace tracora {

// One drill tool: its diameter (board units, rounded to the chosen step; 0 for the
// single-tool list) and its holes in drilling order. The pads stay owned by the board.
struct DrillTool {
    int32_t diameter = 0;
    std::vector<const TObjekt *> holes;
};
using DrillList = std::vector<DrillTool>;

// Tells whether every vertex of pad a's copper outline lies inside pad b's outline.
// Without one, the pads' outline polygons (no spokes) decide.
using PadInsideTest = std::function<bool(const TObjekt &a, const TObjekt &b)>;

// The drilled pads of a board grouped into tools in ascending diameter, stacked holes
// merged, each tool in nearest-neighbour order from the lower left board corner.
// rounding: 0 exact, 1 to 0.1 mm, 2 to 0.2 mm. `only`, when given, picks the pads that count
// (the caller's selection, for instance).
using ObjectFilter = std::function<bool(const TObjekt &)>;
DrillList BuildDrillList(const Board &board, bool simpleHoles, bool vias, bool singleTool, int rounding,
                         const ObjectFilter &only = {}, const PadInsideTest &inside = {});

// Nearest-neighbour order of points starting at `start`: on equal distance the lower
// index wins. Grid-indexed, so it stays fast for tens of thousands of holes.
struct DrillPoint {
    double x = 0, y = 0;
};
std::vector<size_t> NearestNeighbourOrder(const std::vector<DrillPoint> &points, DrillPoint start);

// Number of drilled pads on layers that are never drilled (the silkscreen layers).
int CountSilkscreenDrills(const Board &board);

// The memo text of the drill-list dialog, lines joined by "\n".
QString DrillListText(const DrillList &list, bool mil);

}  // namespace tracora
