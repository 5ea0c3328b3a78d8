/*
 * Keeps each air wire between two pads in both pads' lists at once. Toggling adds or removes the
 * pair on both sides and marks the board as changed, while the queries read one list or scan every
 * pad.
 */
#include "automation/Connections.h"

#include <algorithm>

namespace tracora {

bool HasConnection(const TObjekt &a, const TObjekt &b)
{
    return std::find(a.Connections.begin(), a.Connections.end(), &b) != a.Connections.end();
}

void ToggleConnection(Board &board, TObjekt &a, TObjekt &b)
{
    if (&a == &b || !a.isPadLike() || !b.isPadLike()) return;
    // A link found in either direction counts, so a one-sided entry is removed instead of being
    // added a second time.
    if (HasConnection(a, b) || HasConnection(b, a)) {
        std::erase(a.Connections, &b);
        std::erase(b.Connections, &a);
    } else {
        a.Connections.push_back(&b);
        b.Connections.push_back(&a);
    }
    board.touch();
}

bool AnyConnections(const Board &board)
{
    return std::any_of(board.objects.begin(), board.objects.end(),
                       [](const auto &o) { return o->isPadLike() && !o->Connections.empty(); });
}

}  // namespace tracora
