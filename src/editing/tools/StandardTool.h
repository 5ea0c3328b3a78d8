#pragma once
#include "editing/Tool.h"

namespace tracora {

// Standard mode: for now the origin marker, which is dragged to a new place (snapped like a
// drawing point, held inside the work area) and kept as one undo step at the release.
class StandardTool : public Tool {
public:
    EditMode mode() const override { return EditMode::Standard; }
    ToolResponse pointer(ToolContext &c, const PointerEvent &e) override;
    ToolResponse end(ToolContext &c, EndReason why) override;
    bool busy() const override { return draggingOrigin_; }
    QString helpText() const override;

private:
    bool overOrigin(const ToolContext &c, QPointF pixel) const;
    ToolResponse dragOrigin(ToolContext &c, const PointerEvent &e);

    bool draggingOrigin_ = false;
};

}  // namespace tracora
