#pragma once
#include "editing/Tool.h"

#include <optional>

namespace tracora {

// Measure mode: press at the start (held inside the work area) and drag; the overlay shows
// the distance to the snapped pointer and stays after the release until the next movement.
class MeasureTool : public Tool {
public:
    EditMode mode() const override { return EditMode::Measure; }
    ToolResponse pointer(ToolContext &c, const PointerEvent &e) override;
    ToolResponse end(ToolContext &c, EndReason why) override;
    bool busy() const override { return measuring_; }
    QString helpText() const override;

private:
    bool measuring_ = false;
    bool shown_ = false;  // a finished measurement is still on screen
    DPoint start_;
};

}  // namespace tracora
