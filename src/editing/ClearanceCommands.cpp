/*
 * Sets the clearance of every selected object, leaving objects already at that value alone, so the
 * result reports only real changes.
 */
#include "editing/ClearanceCommands.h"

#include "model/Board.h"

namespace tracora {

bool SetClearanceOfSelection(Board &b, int32_t clearance)
{
    bool changed = false;
    for (auto &o : b.objects)
        if (o->Selected && o->Clearance != clearance) {
            o->Clearance = clearance;
            changed = true;
        }
    return changed;
}

}  // namespace tracora
