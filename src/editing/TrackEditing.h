#pragma once
#include "base/DPoint.h"
#include "model/Board.h"

#include <QString>
#include <optional>

namespace tracora {

// The five ways a drawn segment bends on its way from the last node to the pointer.
constexpr int kBendModes = 5;
// The bend point Q between `last` and `p`: 0 straight then 45°, 1 45° then straight,
// 2 vertical then horizontal, 3 horizontal then vertical, 4 none. Nothing when Q would
// coincide with either end.
std::optional<DPoint> BendPoint(DPoint last, DPoint p, int mode);
// The key panel's label of a bend mode: "[1/5]" … "[5/5]".
QString BendLabel(int mode);

// Tidies a track's or zone's nodes after drawing or editing: nodes closer than width / 500
// to the next one go (a track keeps two, a zone three); with `straighten` nodes on a straight
// run go too, unless a pad of the object's layer lies within 0.5 mm of them.
void CleanTrackNodes(TObjekt &o, const Board &b, bool straighten, bool innerLayers);

}  // namespace tracora
