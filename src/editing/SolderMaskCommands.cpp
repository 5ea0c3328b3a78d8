/*
 * Resets solder-mask openings and decides which objects the solder-mask mode may toggle, both from
 * the object's own fields.
 */
#include "editing/SolderMaskCommands.h"

#include "model/Board.h"
#include "view/LayerRules.h"

namespace tracora {

bool ResetSolderMask(Board &b)
{
    bool changed = false;
    for (auto &o : b.objects) {
        // Pad-like objects on copper layers want 1, all others 0; changed is set only where the
        // stored value differs.
        const uint8_t want = o->isPadLike() && isCopperLayer(o->Layer) ? 1 : 0;
        if (o->SolderMask != want) {
            o->SolderMask = want;
            changed = true;
        }
    }
    return changed;
}

bool MaskToggleable(const TObjekt &o)
{
    return (o.Layer == C1 || o.Layer == C2 || IsVia(o)) && !IsSolderMaskCutoutZone(o);
}

}  // namespace tracora
