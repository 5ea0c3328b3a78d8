#pragma once
#include "base/DPoint.h"

#include <cstdint>

namespace tracora {

struct Project;
struct EditingState;

// Moves the origin of the active board as one undo step; false (and no step) when it is
// already there.
bool MoveOriginCommand(Project &p, EditingState &s, int32_t x, int32_t y);
// The origin corners of the board menu.
bool OriginTopLeftCommand(Project &p, EditingState &s);
bool OriginBottomLeftCommand(Project &p, EditingState &s);
// Key 0 and "at the click position": the origin goes to the point, on the grid unless CTRL.
bool OriginAtPointCommand(Project &p, EditingState &s, DPoint point, double grid, bool ctrl);

}  // namespace tracora
