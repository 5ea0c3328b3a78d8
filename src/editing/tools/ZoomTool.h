#pragma once
#include "editing/Tool.h"

#include <optional>

namespace tracora {

// Zoom mode: a left click zooms in at the point, a left drag zooms to the rectangle drawn,
// a right click zooms out. Nothing of the board changes.
// The photo view's pointer works the same way (`mode` PhotoView).
class ZoomTool : public Tool {
public:
    explicit ZoomTool(EditMode mode = EditMode::Zoom) : mode_(mode) {}
    EditMode mode() const override { return mode_; }
    ToolResponse begin(ToolContext &c) override;
    ToolResponse pointer(ToolContext &c, const PointerEvent &e) override;
    ToolResponse end(ToolContext &c, EndReason why) override;
    bool busy() const override { return start_.has_value(); }
    QString helpText() const override;

private:
    EditMode mode_;
    std::optional<QPointF> start_;  // pixel where the left button went down
};

}  // namespace tracora
