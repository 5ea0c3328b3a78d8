#pragma once
#include "model/Board.h"

namespace tracora {

// Sets or clears an object's selection mark. A text passes it to its strokes; unless `single`
// (ALT held) the other members of its component, or of its outermost group, follow. A hidden
// component ID or value text is never selected, and an ID or value text passes nothing on.
void Select(Board &b, TObjekt &o, bool on, bool single = false);
// Clears every selection mark; true when any was set.
bool DeselectAll(Board &b);
int SelectedCount(const Board &b);

}  // namespace tracora
