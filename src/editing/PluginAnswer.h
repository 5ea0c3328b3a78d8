#pragma once
#include "editing/Clipboard.h"
#include "model/Board.h"

namespace tracora {

// What a plug-in's exit code 1–4 does with its answer (already in `answer`):
// 1 and 3 delete the objects that were handed to it (the selection, or every object when
// nothing is selected); 1 and 2 add the answer at its own coordinates, selected, numbered
// after the board's groups and components, connections among themselves kept.
// 3 and 4 leave the adding to Paste placement. The caller holds the transaction.
// False (the caller reverts) when the component numbers would pass 65535.
bool ApplyPluginAnswer(Board &b, int code, const Clipboard &answer);

}  // namespace tracora
