#pragma once
#include "editing/Tool.h"

#include <optional>

namespace tracora {

// Zoom mode: a left click zooms in at the point, a left drag zooms to the rectangle drawn,
// a right click zooms out. Nothing of the board changes.
class ZoomTool : public Tool {
public:
    EditMode mode() const override { return EditMode::Zoom; }
    ToolResponse begin(ToolContext &c) override;
    ToolResponse pointer(ToolContext &c, const PointerEvent &e) override;
    ToolResponse end(ToolContext &c, EndReason why) override;
    bool busy() const override { return start_.has_value(); }
    QString helpText() const override;

private:
    std::optional<QPointF> start_;  // pixel where the left button went down
};

}  // namespace tracora
