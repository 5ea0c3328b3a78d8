#pragma once
#include "editing/HitTest.h"
#include "editing/Tool.h"

namespace tracora {

// Test mode: a click on copper marks (selects) the whole net it belongs to, SHIFT adds
// another net; a click elsewhere only clears the marks. The name of the object under the
// pointer shows beside it. Marking is no undo step.
class TestTool : public Tool {
public:
    EditMode mode() const override { return EditMode::Test; }
    ToolResponse begin(ToolContext &c) override;
    ToolResponse pointer(ToolContext &c, const PointerEvent &e) override;
    ToolResponse end(ToolContext &c, EndReason why) override;
    bool busy() const override { return false; }
    QString helpText() const override;

private:
    HitTester hits_;
};

}  // namespace tracora
