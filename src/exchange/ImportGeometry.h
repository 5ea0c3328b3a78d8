#pragma once
#include "model/Objekt.h"

#include <vector>

namespace tracora {

// A point in board units with the little arithmetic the readers need.
struct DPointU {
    double x = 0, y = 0;
    DPointU operator+(DPointU o) const { return {x + o.x, y + o.y}; }
    DPointU operator*(double k) const { return {x * k, y * k}; }
    FPoint f() const { return {float(x), float(y)}; }
};

// `p` turned anticlockwise (y up) by `degrees` about the origin.
DPointU Rotated(DPointU p, double degrees);
// n vertices on a circle of radius r about c, the first at `degrees` from +x, anticlockwise.
std::vector<DPointU> RegularPolygon(DPointU c, double r, int n, double degrees);
// The outline of a w × h rectangle moved from a to b (its convex hull, anticlockwise).
std::vector<DPointU> SweptRectangle(DPointU a, DPointU b, double w, double h);

}  // namespace tracora
