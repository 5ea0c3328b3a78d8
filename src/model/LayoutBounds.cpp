/*
 * Checks every number a read board carries against the limits of LayoutBounds.h. CheckBoardBounds
 * tests the record first and then each object through ObjectWithinBounds. That function tests
 * position, sizes, clearance and points, then the fields whose meaning depends on the kind, and
 * then each stroke the same way, recursively.
 */
#include "model/LayoutBounds.h"

#include <cmath>
#include <cstdlib>

namespace tracora {
namespace {

bool pointsWithin(const std::vector<FPoint> &pts)
{
    // No early exit: the loop runs without branches on the values.
    bool within = true;
    // A NaN fails the <= test, so one bad point marks the whole list out of bounds.
    for (const FPoint &p : pts) within &= (std::abs(p.x) <= float(kMaxBoardValue)) & (std::abs(p.y) <= float(kMaxBoardValue));
    return within;
}

bool angleWithin(int32_t a) { return a >= -kMaxArcAngle && a <= kMaxArcAngle; }

// A line width is never negative.
bool widthWithin(int32_t w) { return w >= 0 && w <= kMaxBoardValue; }

bool kindFieldsWithin(const TObjekt &o)
{
    switch (o.Kind) {
    case TRACK: return widthWithin(o.ParamA);
    case ZONE: return widthWithin(o.ParamA) && widthWithin(o.ParamC);
    case CIRCLE: return angleWithin(o.ParamA) && angleWithin(o.ParamB);
    case PAD:
    // The spoke value may be negative; it only has to lie within ±kMaxSpokePercent.
    case SMDPAD: return o.ParamC >= -kMaxSpokePercent && o.ParamC <= kMaxSpokePercent;
    case LEGACYTEXT: return WithinBoardBounds(o.ParamA);  // the font height
    case TEXT:
        return WithinBoardBounds(o.PlaceOffsetX) && WithinBoardBounds(o.PlaceOffsetY) &&
               std::isfinite(o.PlaceRotation) && std::abs(o.PlaceRotation) <= kMaxPlaceRotation;
    // Other kinds have no kind-specific fields checked here.
    default: return true;
    }
}

}  // namespace

bool RecordWithinBounds(const BoardRecord &r)
{
    return r.Width >= 0 && r.Width <= kMaxBoardValue && r.Height >= 0 && r.Height <= kMaxBoardValue &&
           WithinBoardBounds(r.OriginX) && WithinBoardBounds(r.OriginY);
}

bool ObjectWithinBounds(const TObjekt &o)
{
    if (!WithinBoardBounds(o.X) || !WithinBoardBounds(o.Y) || !WithinBoardBounds(o.SizeA) ||
        !WithinBoardBounds(o.SizeB) || !WithinBoardBounds(o.Clearance) || !pointsWithin(o.Points) ||
        !kindFieldsWithin(o))
        return false;
    for (const TObjekt &s : o.Strokes)
        if (!ObjectWithinBounds(s)) return false;
    return true;
}

void CheckBoardBounds(const Board &b)
{
    // The record is checked before any object, and the first failing object ends the check with
    // the exception.
    if (!RecordWithinBounds(b.record)) throw OutOfBoundsError("board size or origin out of bounds");
    for (const auto &o : b.objects)
        if (!ObjectWithinBounds(*o)) throw OutOfBoundsError("object value out of bounds");
}

}  // namespace tracora
