#pragma once
#include "base/DPoint.h"
#include "model/Board.h"
#include "model/EditingState.h"
#include "view/ObjectIndex.h"

namespace tracora {

// What lies under the pointer: an object, and the node handle hit when the object is the
// single selected one (a node index, from 500000 up a segment's midpoint handle), else -1.
struct Hit {
    ObjectId id;
    int node = -1;
    explicit operator bool() const { return id != ObjectId::None; }
};

struct HitOptions {
    bool copperOnly = false;  // Connection and Solder-mask modes see copper layers only
};

// The hit test of the pointer: selected objects first (from the end of the list); then the
// visible layers from the top down, the last object of a layer first, where a later pad, a
// non-cutout, a non-mask-opening or a via replaces an earlier hit of another kind, and a
// solder-mask opening zone is hit on its outline band only and wins at once. At a zoom below
// one pixel per unit every object counts grown by 3 pixels.
class HitTester {
public:
    Hit at(const Board &b, const EditingState &s, DPoint p, double zoom, HitOptions opt = {});
    // The same answer from a scan of the whole list (the reference of the index).
    static Hit scan(const Board &b, const EditingState &s, DPoint p, double zoom, HitOptions opt = {});

private:
    ObjectIndexCache index_;
};

}  // namespace tracora
