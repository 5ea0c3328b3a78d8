#pragma once
#include "editing/HitTest.h"
#include "editing/Tool.h"

namespace tracora {

// Solder-mask mode: the board shows the solder mask; a click on copper of C1 or C2 opens or
// closes the mask over it (one undo step each).
class SolderMaskTool : public Tool {
public:
    EditMode mode() const override { return EditMode::SolderMask; }
    ToolResponse begin(ToolContext &c) override;
    ToolResponse pointer(ToolContext &c, const PointerEvent &e) override;
    bool busy() const override { return false; }
    QString helpText() const override;

private:
    HitTester hits_;
};

}  // namespace tracora
