/*
 * Turns a stored mode number into a mode, refusing unused numbers.
 */
#include "editing/EditMode.h"

namespace tracora {

std::optional<EditMode> EditModeFromNumber(int n)
{
    if (n < 0 || n > 17 || n == 4) return std::nullopt;
    return EditMode(n);
}

}  // namespace tracora
