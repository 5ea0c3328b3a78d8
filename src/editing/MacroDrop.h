#pragma once
#include "base/DPoint.h"
#include "model/Board.h"

#include <QString>
#include <vector>

namespace tracora {

struct MacroDropOptions {
    bool asComponent = true;   // "als Bauteil"
    bool throughPads = false;  // every PAD on a copper layer becomes a through pad
    bool idVisible = true;     // new ID and value texts ("BezSichtbarDefault", "WertSichtbarDefault")
    bool valueVisible = true;
    QString valueText;  // the string of a new value text (the macro's name)
};

enum class MacroDropResult { Placed, Empty, TooManyComponents };

// Inserts a copy of the macro (its reference point at (0, 0)) with that point at `at`, selected
// and everything else deselected: hidden ID and value texts stay out, group numbers follow the
// board's, component numbers follow the board's ("als Bauteil") or are cleared, and the copy
// forms one new group. As a component (at most one among the copies) the missing ID and value
// texts are made, the copy becomes one component numbered after the board's and its texts are
// aligned. The caller holds the transaction; on TooManyComponents it reverts.
MacroDropResult DropMacro(Board &b, const ObjectList &macro, DPoint at, const MacroDropOptions &opt);

// What the pointer drags: the macro's objects at `at`, without hidden ID and value texts, pads
// on copper shown as through pads when the switch is on.
std::vector<TObjekt> MacroDragOutline(const ObjectList &macro, DPoint at, bool throughPads);

}  // namespace tracora
