#pragma once
#include "editing/Tool.h"

#include <optional>

namespace tracora {

// Ring mode: press at the centre, drag out the radius (the larger of the two axis
// distances), release to add a full ring of the track width. Below 0.1 mm nothing is added.
class RingTool : public Tool {
public:
    EditMode mode() const override { return EditMode::Ring; }
    ToolResponse begin(ToolContext &c) override;
    ToolResponse pointer(ToolContext &c, const PointerEvent &e) override;
    ToolResponse end(ToolContext &c, EndReason why) override;
    bool busy() const override { return centre_.has_value(); }
    QString helpText() const override;

private:
    std::optional<DPoint> centre_;
};

// The smallest radius of a ring drawn with the mouse (board units).
constexpr double kMinRingRadius = 1000;

}  // namespace tracora
