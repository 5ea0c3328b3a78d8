#pragma once

namespace tracora {

struct Board;
struct TObjekt;

// Every manual change of the solder mask undone: only the pads and SMD pads of the copper
// layers keep an opening. Returns whether anything changed.
bool ResetSolderMask(Board &b);

// Whether the Solder-mask mode can toggle the object's opening: copper of C1 or C2 (vias
// too), but not a solder-mask opening zone.
bool MaskToggleable(const TObjekt &o);

}  // namespace tracora
