#pragma once
#include "base/DPoint.h"
#include "model/Board.h"
#include "model/EditingState.h"

#include <functional>
#include <optional>

namespace tracora {

// Whether a component lies on the top side: its silkscreen members all on one silkscreen
// layer, and that is S1; without silkscreen (or with both), its copper members all on one
// copper layer, and that is C1 for a component with SMD pads, C2 for one without.
bool ComponentOnTop(const ObjectList &objects, uint16_t component);
// The same rule for the objects `member` picks.
bool ObjectsOnTop(const ObjectList &objects, const std::function<bool(const TObjekt &)> &member);

// Whether any selected object belongs to a component (mirroring and side changes ask first).
bool SelectionTouchesComponent(const Board &b);

// The centre the selection turns and mirrors about: the middle of its box, leaving component
// ID and value texts out when at least one component is selected whole.
std::optional<DPoint> TransformCentre(const Board &b, const EditingState &s);

// Turns the selection clockwise (on screen) by the angle about TransformCentre. With
// `labelsReadable`, component ID and value texts that end up upside down turn by another 180°
// about their own middle. Components selected whole carry their pick-and-place offset and
// rotation along. Answers whether anything turned (not for 0° or without a selection).
// Nodes of unselected tracks caught by the rubber band (level 1 or 2) turn along.
bool RotateSelection(Board &b, const EditingState &s, double angleDeg, bool labelsReadable, int rubberLevel = 0);

// Mirrors the selection about the vertical (horizontal = true: x mirrored) or horizontal axis
// through TransformCentre.
bool MirrorSelection(Board &b, const EditingState &s, bool horizontal, int rubberLevel = 0);

// C1 ↔ C2 and S1 ↔ S2 for the selected objects; other layers stay.
bool SelectionToOtherSide(Board &b);

// Puts the selected objects on the layer (C1 … O). Off copper they lose CUTOUT, and pads
// their VIA and THERMAL; off C1 and C2 zones lose SOLDERMASK_CUTOUT. Inner layers only on a
// board that has them.
bool SelectionToLayer(Board &b, int layer);

// The six ways of lining up the units of the selection on the selection's box.
enum class Alignment { Top = 1, Bottom, Left, Right, HorizontalCentre, VerticalCentre };
bool AlignSelection(Board &b, const EditingState &s, Alignment how);

// Puts every selected unit on the grid: by its first pad centre, else its first node, else
// its position. Track ends caught by the rubber band follow the pad that caught them.
bool AlignSelectionToGrid(Board &b, const EditingState &s, int rubberLevel = 0);

// Deletes every unit whose box misses the board (0, 0)..(W, −H), selected or not.
bool DeleteOutsideBoard(Board &b);

}  // namespace tracora
