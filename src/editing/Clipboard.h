#pragma once
#include "base/DPoint.h"
#include "model/Board.h"

#include <optional>

namespace tracora {

// The program's own clipboard: copies of objects, kept across boards and projects.
struct Clipboard {
    ObjectList objects;
    // The point that follows the pointer when placed; PasteReference of the objects when unset
    // (generated shapes are placed by their own origin).
    std::optional<DPoint> reference;
    bool empty() const { return objects.empty(); }
};

// Copies the selected objects, unselected: connections and route pads only among the copies,
// members of partly selected components made plain objects, group and component numbers
// renumbered from 1 in their order. False (clipboard unchanged) when nothing is selected.
bool CopySelection(const Board &b, Clipboard &clip);

// The point of the copied group that follows the pointer: among the centres of the pads and
// SMD pads (without pads, the track and zone nodes), in list order, each one that lies not
// further right and not lower than the one found so far takes its place.
DPoint PasteReference(const ObjectList &objects);

// Places a copy of the clipboard on the board moved by (dx, dy), selected and everything else
// deselected: group and component numbers follow the board's highest, references point to the
// new copies, and with `group` the pasted objects are grouped when they form two units or
// more. False (and nothing changes) when component numbers would pass 65535.
bool PlaceClipboard(Board &b, const Clipboard &clip, double dx, double dy, bool group = true);

}  // namespace tracora
