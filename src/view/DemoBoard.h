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

}  // namespace tracora
