#pragma once
#include "base/DPoint.h"
#include "model/Board.h"

#include <functional>
#include <optional>

namespace tracora {

// The point a set of objects is held by when it is placed (pasted, or dropped as a macro):
// among the centres of its pads and SMD pads, or without pads among the vertices of its tracks
// and zones, in list order, each one that lies not further right and not lower than the best
// so far takes its place. With `rounded` the coordinates are compared as whole board units.
// Nothing when the set has neither.
std::optional<DPoint> PadOrNodeReference(const ObjectList &objects, bool rounded,
                                         const std::function<bool(const TObjekt &)> &counts = {});

// The rule itself for any candidates: offer them in order, read `best`.
class UpperLeftPick {
public:
    explicit UpperLeftPick(bool rounded) : rounded_(rounded) {}
    void offer(double x, double y);
    std::optional<DPoint> best;

private:
    bool rounded_;
};

}  // namespace tracora
