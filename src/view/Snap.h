#pragma once
#include "model/Board.h"
#include "model/EditingState.h"
#include "view/ObjectIndex.h"
#include "view/ViewGeometry.h"

#include <optional>

namespace tracora {

// Everything snapping reads besides the board: the grid in force (halved while the half
// grid is active), the zoom, the "Fangmodus" switch and the keys held.
struct SnapContext {
    double grid = 12700;
    double zoom = 0.001;
    bool snapToObjects = true;
    bool ctrl = false;
    bool shift = false;
    std::optional<DPoint> moveGrab;  // grab point while the selection is being moved
    // The board's index, when the caller keeps one: only objects near the point are visited
    // (the answer is the same as without it).
    const ObjectIndex *index = nullptr;
};

struct SnapResult {
    DPoint p;
    bool snapped = false;
};

// Whether objects of this layer are shown, and so can be captured.
bool LayerShown(const EditingState &s, int layer);

// The grid passes through the origin: the result is always origin + k·grid.
DPoint SnapToGrid(const EditingState &s, double grid, DPoint p);
SnapResult SnapToObjects(const Board &b, const EditingState &s, const SnapContext &c, DPoint p, bool excludeSelected);
// Object capture first, then the grid (unless CTRL), then capture again at the grid point.
DPoint SnapPoint(const Board &b, const EditingState &s, const SnapContext &c, DPoint p);
// Where a moved selection's grab point lands for a pointer offset: object capture, else the
// offset rounded to whole grid steps relative to the grab point.
DPoint SnapMove(const Board &b, const EditingState &s, const SnapContext &c, DPoint grab, DPoint offset);
// The reference point of an object that the pointer grabbed at p, for snapping while moving.
DPoint GrabPoint(const TObjekt &o, DPoint p);

// The half grid is a factor on the grid in force, never a change of the stored grid: it
// holds while SHIFT is down without CTRL and the current mode offers it. Feeding it the
// modifiers of every key and pointer event makes a lost key release harmless.
class HalfGrid {
public:
    // Returns true when the state changed.
    bool update(bool shift, bool ctrl, bool offered);
    bool reset() { return update(false, false, false); }
    bool active() const { return active_; }
    double effective(double grid) const { return active_ ? grid / 2 : grid; }

private:
    bool active_ = false;
};

}  // namespace tracora
