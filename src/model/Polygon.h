#pragma once
#include "base/DPoint.h"
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace tracora {

// A contour point in whole board units (0.1 µm, y up).
struct IPoint {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const IPoint &) const = default;
};
// A closed point list; the last point joins the first (the closing edge is not stored).
using Contour = std::vector<IPoint>;
using ContourList = std::vector<Contour>;

// A point of an outline polygon: 16.16 fixed-point millimetres times the build scale.
struct FixPoint {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const FixPoint &) const = default;
};

// A box of fixed-point values, sides included.
struct FixBox {
    int32_t xmin = 0, ymin = 0, xmax = -1, ymax = -1;
    bool valid() const { return xmin <= xmax && ymin <= ymax; }
    bool meets(const FixBox &o) const
    {
        return valid() && o.valid() && xmin <= o.xmax && o.xmin <= xmax && ymin <= o.ymax && o.ymin <= ymax;
    }
};

// A point or a rectangle in (scaled) millimetres, read back from fixed point (value / 65536).
struct MmPoint {
    double x = 0;
    double y = 0;
    bool operator==(const MmPoint &) const = default;
};
// A point in board units with a fraction (spoke corners).
struct MmRect {
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
};

// Converts between board units and the fixed-point values of a polygon built with `scale`:
// round(v / 10000 × scale × 65536), clamped to 32 bits.
int32_t ToFixed(double boardUnits, double scale);
// Fixed-point value back to (scaled) millimetres.
inline double FixedToMm(int32_t v) { return v / 65536.0; }

// The outline of one object: an ordered list of closed contours with fixed-point points.
// The contours act as a union (a contour never subtracts). Each contour keeps its
// bounding box so that the predicates reject far contours before any edge work.
class Polygon {
public:
    // Appends a contour; an empty point list is ignored.
    void addContour(std::vector<FixPoint> points);
    bool empty() const { return contours_.empty(); }
    size_t contourCount() const { return contours_.size(); }
    const std::vector<FixPoint> &contour(size_t i) const { return contours_[i]; }
    const std::vector<std::vector<FixPoint>> &contours() const { return contours_; }
    // Bounding box of contour i; of the whole polygon (invalid when empty).
    const FixBox &contourBox(size_t i) const { return boxes_[i]; }
    const FixBox &bounds() const { return bounds_; }
    // Total number of vertices over all contours.
    size_t vertexCount() const;

private:
    std::vector<std::vector<FixPoint>> contours_;
    std::vector<FixBox> boxes_;
    FixBox bounds_;
};

// True when p lies inside at least one contour (even-odd rule per contour, ray towards +x,
// exact integer arithmetic on the fixed-point values).
bool PointInPolygon(const Polygon &poly, FixPoint p);

// The crossing point of segments A–B and C–D in the units of the input; none when the
// segments are parallel or collinear or do not meet. End points count as meeting.
std::optional<MmPoint> SegmentIntersection(MmPoint a, MmPoint b, MmPoint c, MmPoint d);
// The same test done exactly on fixed-point segments (no rounding anywhere).
bool SegmentsCross(FixPoint a, FixPoint b, FixPoint c, FixPoint d);

// True when segment A–B crosses an edge (closing edges included) of some contour.
bool SegmentCrossesPolygon(FixPoint a, FixPoint b, const Polygon &poly);

// True when every vertex of every contour of `inner` lies in `outer`; true when `inner` is empty.
bool PolygonInside(const Polygon &inner, const Polygon &outer);

// True when one polygon lies inside the other or an edge of A crosses an edge of B.
// Exact: edges meeting in one point (end points included) touch; parallel edges never cross.
// An empty polygon touches everything, so callers exclude invisible texts first.
bool PolygonsTouch(const Polygon &a, const Polygon &b);

// The points (scaled millimetres) where edges of A cross edges of B, in edge order of A;
// empty when either polygon lies inside the other. Repeated points stay.
std::vector<MmPoint> CrossingPoints(const Polygon &a, const Polygon &b);

// True when the rectangle (scaled millimetres, sides included) meets the polygon's outline or
// holds a whole contour. A rectangle lying wholly inside a contour without meeting its
// edges does not meet it.
bool RectMeetsPolygon(const MmRect &r, const Polygon &poly);

}  // namespace tracora
