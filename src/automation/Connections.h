#pragma once
#include "model/Board.h"

namespace tracora {

// Connections (air wires, "rubberbands") join two pads of one board. Each is stored twice: B
// in A's list and A in B's list.
//
// Dropping the references to a deleted pad is done by DeleteObject / DeleteObjects
// (model/Board.h, model/LayoutFile.h); repairing the lists after reading a layout file
// (references to unlisted objects, to non-pads, duplicates, missing back-references) by
// RepairBoardReferences (model/LayoutFile.h). Nothing here repeats them.

// Removes the Connection between pads a and b when it exists (from both lists), otherwise
// adds it to both lists. Nothing happens when a and b are the same object or either is not a
// PAD or SMDPAD. Counts as a change of the board.
void ToggleConnection(Board &board, TObjekt &a, TObjekt &b);

// True when b is in a's connection list.
bool HasConnection(const TObjekt &a, const TObjekt &b);

// True when some pad of the board has a non-empty connection list ("Remove connections" is
// offered exactly then).
bool AnyConnections(const Board &board);

}  // namespace tracora
