#pragma once
#include "editing/Tool.h"
#include "model/Objekt.h"

#include <optional>

namespace tracora {

// Rectangle mode: press at one corner, release at the other; gives a zone (a cutout zone
// while the rectangle cutout button is down) or a closed outline track of the track width.
class RectangleTool : public Tool {
public:
    EditMode mode() const override { return EditMode::Rectangle; }
    ToolResponse pointer(ToolContext &c, const PointerEvent &e) override;
    ToolResponse end(ToolContext &c, EndReason why) override;
    bool busy() const override { return start_.has_value(); }
    QString helpText() const override;

private:
    std::optional<DPoint> start_;
};

// The rectangle object between two corners, as the tool values and switches ask.
TObjekt RectangleObject(const EditingState &s, DPoint a, DPoint b);

}  // namespace tracora
