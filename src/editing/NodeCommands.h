#pragma once
#include "base/DPoint.h"
#include "model/Board.h"

#include <functional>

namespace tracora {

// The commands of the node menu of a single selected track or zone ("KnotenPopup"), acting
// on node `k`. Each answers whether it changed anything.
enum class NodeCommand { Remove, Insert, ToGrid, AllToGrid, Split, Join };
constexpr int kNodeCommands = 6;

// Whether the menu offers the command for node k of o.
bool NodeCommandEnabled(const TObjekt &o, int k, NodeCommand cmd);

struct NodeCommandContext {
    std::function<DPoint(DPoint)> toGrid;  // SnapToGrid
    bool straighten = true;                // "TracksOptimieren" for the clean-up after a join
    bool innerLayers = false;
};

// Carries out the command on the listed object with id `id`. Join answers false when no
// track of the same layer ends within 0.2 mm ("No track found to join.").
bool RunNodeCommand(Board &b, ObjectId id, int k, NodeCommand cmd, const NodeCommandContext &ctx);

// ALT while a node is dragged: the node P between neighbours A (before) and B (after; either
// may be missing) takes the first of the aligned places (B.x, A.y), (A.x, B.y) and the
// points where a 45° line from one neighbour meets the horizontal or vertical through the
// other, that lies within 0.8 mm of P in x and y. With `ctrl` or only one neighbour, P turns
// about the neighbour nearer to a multiple of 45° onto that line when it is within 0.8 mm.
DPoint AlignNode(const DPoint *a, const DPoint *b, DPoint p, bool ctrl);

// A ring's end dragged to the pointer: the angle in thousandths of a degree, on 15° steps
// (1° with CTRL), 0 ≤ a < 360000.
int32_t CircleEndAngle(DPoint centre, DPoint pointer, bool ctrl);

}  // namespace tracora
