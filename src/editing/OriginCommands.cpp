/*
 * Each origin command ends in MoveOriginCommand, which wraps the change of the board's origin in a
 * Transaction on the project and editing state and commits it. The other commands only work out
 * the target point.
 */
#include "editing/OriginCommands.h"

#include "base/Rounding.h"
#include "model/Undo.h"
#include "view/Snap.h"

namespace tracora {

bool MoveOriginCommand(Project &p, EditingState &s, int32_t x, int32_t y)
{
    // Returning before the Transaction is opened leaves no undo step for an inactive project or an
    // unchanged origin.
    if (!p.active() || (s.board.OriginX == x && s.board.OriginY == y)) return false;
    Transaction t(p, s);
    s.board.OriginX = x;
    s.board.OriginY = y;
    return t.commit();
}

bool OriginTopLeftCommand(Project &p, EditingState &s) { return MoveOriginCommand(p, s, 0, 0); }

// The bottom-left corner is y = −Height in these coordinates.
bool OriginBottomLeftCommand(Project &p, EditingState &s) { return MoveOriginCommand(p, s, 0, -s.board.Height); }

bool OriginAtPointCommand(Project &p, EditingState &s, DPoint point, double grid, bool ctrl)
{
    // The point is snapped unless CTRL is held, then rounded to whole units.
    if (!ctrl) point = SnapToGrid(s, grid, point);
    return MoveOriginCommand(p, s, roundToInt(point.x), roundToInt(point.y));
}

}  // namespace tracora
