#pragma once
#include <cstdint>

namespace tracora {

struct Board;

// The clearance field of the ground-plane panel applied to the selected objects; returns
// whether any object changed.
bool SetClearanceOfSelection(Board &b, int32_t clearance);

}  // namespace tracora
