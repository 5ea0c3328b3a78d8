#pragma once

namespace tracora {

// A point in board units, in double precision.
struct DPoint {
    double x = 0, y = 0;
    bool operator==(const DPoint &) const = default;
};

}  // namespace tracora
