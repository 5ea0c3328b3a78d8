/*
 * Turns a plug-in's exit code into deletions and a placement on the board.
 */
#include "editing/PluginAnswer.h"

#include "model/LayoutFile.h"

#include <algorithm>

namespace tracora {

bool ApplyPluginAnswer(Board &b, int code, const Clipboard &answer)
{
    // Codes outside 1 to 4 change nothing and count as success.
    if (code < 1 || code > 4) return true;
    if (code == 1 || code == 3) {
        const bool any = std::any_of(b.objects.begin(), b.objects.end(), [](const auto &o) { return o->Selected; });
        // Objects are gathered first and deleted in one call, so the list is not changed while it
        // is walked.
        std::vector<const TObjekt *> doomed;
        for (const auto &o : b.objects)
            if (!any || o->Selected) doomed.push_back(o.get());
        DeleteObjects(b.objects, doomed);
        b.touch();
    }
    // Offset (0,0) keeps the answer at its own coordinates; PlaceClipboard's false is passed on
    // for the caller to revert.
    if (code == 1 || code == 2) return PlaceClipboard(b, answer, 0, 0, false);
    return true;
}

}  // namespace tracora
