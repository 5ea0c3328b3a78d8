#pragma once
#include "editing/ToolHost.h"

#include <QCursor>

namespace tracora {

// The pointer shape of a tool: standard shapes where they fit, drawn ones of our own for the
// magnifier, the ring, the test probe, connecting, cutting and the autorouter.
QCursor CursorFor(ToolCursor c);

}  // namespace tracora
