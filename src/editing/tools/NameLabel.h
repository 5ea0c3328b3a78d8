#pragma once
#include "model/Objekt.h"
#include "view/Overlay.h"

namespace tracora {

// The name label beside the pointer: the NAME of the object under it; over a component
// member without a name of its own the label stays as it was; elsewhere it goes. True when
// the label changed.
inline bool FollowNameLabel(OverlayState &ov, const TObjekt *o)
{
    const QString before = ov.nameLabel;
    if (!o) ov.nameLabel.clear();
    else if (!o->Name.isEmpty()) ov.nameLabel = o->Name;
    else if (!o->ComponentNo) ov.nameLabel.clear();
    return ov.nameLabel != before;
}

}  // namespace tracora
