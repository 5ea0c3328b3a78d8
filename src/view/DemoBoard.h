#pragma once
#include "model/Board.h"

namespace tracora {

// A small circuit showing every kind and form of object on several layers: a DIL package
// with round, octagonal and square pads, oblong resistor pads, an SMD footprint with thermal
// spokes, vias, bare mounting holes, tracks with round and flat ends, solid, hatched,
// cutout and solder-mask zones, rings, arcs and a disc, texts on both sides and air wires.
// Placed with its lower left corner at (x0, y0) board units; it covers 100 × 70 mm.
void AddDemoCircuit(Board &board, double x0, double y0);

// The demo board: one circuit on a 110 × 80 mm board with an outline and ground planes on
// C1 and C2, C1 active. Used for the README pictures, the benchmark and data/demo.trc6.
Board MakeDemoBoard();

// A board of `tilesX` × `tilesY` demo circuits (about 100 objects each) with planes on C1 and C2.
Board MakeTiledDemoBoard(int tilesX, int tilesY);

// A board of real density for measuring: about `objects` objects, one per 6–7 mm², on a
// 3:2 board (25,000 objects cover 494 × 338 mm). Footprints on a 12 × 14 mm grid: rows of
// DIP-16 packages (through-hole pads, a silkscreen outline, a label) alternate with rows of
// SMD parts (an SO-8 and two 0805s with labels); tracks on C1 and C2 join them, vias pass
// between the sides, planes on C1 and C2 with thermal spokes on some pads.
Board MakeDenseBoard(int objects);

}  // namespace tracora
