#pragma once
#include "model/Board.h"

#include <functional>
#include <vector>

namespace tracora {

// A node of an unselected track that follows the selection.
struct RubberNode {
    ObjectId track;
    size_t node = 0;
    bool operator==(const RubberNode &) const = default;
};

// The nodes attached to the selected pads and SMD pads: a node of an unselected track on the
// pad's layer (a via counts on every copper layer) whose disc of half the track width meets,
// at level 2, the pad's outline, at level 1, a disc at the pad centre of a tenth of the pad's
// radius (an SMD pad: a tenth of its smaller half side). Level 0: none. Zones take no part.
// In list order of the tracks, nodes ascending; each node once. With `anchors`, the pad that
// caught each node (the first in list order) comes along, index for index.
std::vector<RubberNode> RubberBandNodes(const Board &b, int level, std::vector<ObjectId> *anchors = nullptr);

// Applies `move` to every listed node that still exists.
void MoveRubberNodes(Board &b, const std::vector<RubberNode> &nodes, const std::function<FPoint(FPoint)> &move);
void ShiftRubberNodes(Board &b, const std::vector<RubberNode> &nodes, double dx, double dy);

}  // namespace tracora
