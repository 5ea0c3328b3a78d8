#pragma once
#include "base/DPoint.h"
#include "model/Board.h"
#include "model/EditingState.h"
#include "model/Outline.h"

#include <optional>

namespace tracora {

// Selects (with propagation) every object of a visible layer whose outline lies inside the
// rectangle or crosses its border; an outline enclosing the whole rectangle does not count.
// Answers whether any mark changed.
bool SelectInRect(Board &b, const EditingState &s, DPoint a, DPoint c, bool single = false);
// Every object of the visible layers.
bool SelectAll(Board &b, const EditingState &s);

// The box around the selected objects (board units, y up), or nothing.
struct BoardRect {
    double left, bottom, right, top;
};
std::optional<BoardRect> SelectionBox(const Board &b, const EditingState &s);
// The box of one object's outline, and a box widened to take in another.
BoardRect ObjectBox(const TObjekt &o, const OutlineContext &ctx);
void Unite(std::optional<BoardRect> &box, const BoardRect &r);

// A move offset held so that the box stays inside the work area (0 … W, −H … 0).
DPoint ClampMove(const BoardRect &box, DPoint offset, const BoardRecord &r);

// Moves every selected object; answers whether anything moved.
bool MoveSelection(Board &b, double dx, double dy);
// The step of an arrow key: the grid, a tenth of it with CTRL, half with SHIFT, a twentieth
// with both.
double KeyStep(double grid, bool ctrl, bool shift);

// Deletes the selected objects except component ID and value texts; a component left with
// nothing but its labels loses them too; connections to deleted pads go; group and
// component numbers close their gaps. Answers whether anything was deleted.
bool DeleteSelection(Board &b);
// The units of the selection as the command states count them: 1 + the selected grouped
// objects whose outermost group differs from the first selected grouped object's (0 without
// grouped objects), + the ungrouped component members whose component differs from the first
// such member's (+ 1 for that first one), + the selected objects with neither group nor
// component.
int SelectionUnitCount(const Board &b);

// The name the context menu offers to select: that of the object under the pointer, else the
// first non-empty name among the selected objects.
QString NameToSelect(const Board &b, ObjectId under);
// The first non-empty name among the selected objects.
QString FirstSelectedName(const Board &b);
// Gives every selected object the name (trimmed; empty clears). Answers whether any changed.
bool NameSelection(Board &b, const QString &name);
// Selects exactly the objects whose name equals `name` (case-sensitive).
bool SelectByName(Board &b, const QString &name);

// Group and component numbers renumbered from 1 without gaps, keeping their order.
void RenumberGroupsAndComponents(Board &b);

}  // namespace tracora
