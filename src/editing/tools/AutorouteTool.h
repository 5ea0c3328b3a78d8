#pragma once
#include "editing/AirWires.h"
#include "editing/HitTest.h"
#include "editing/Tool.h"

namespace tracora {

// Autoroute mode: the air wire under the pointer is highlighted (its two pads selected), a
// routed track under the pointer is selected; a left click routes the highlighted air wire or
// turns the selected routed track back into its air wire. Each is one undo step.
class AutorouteTool : public Tool {
public:
    EditMode mode() const override { return EditMode::Autoroute; }
    ToolResponse begin(ToolContext &c) override;
    ToolResponse pointer(ToolContext &c, const PointerEvent &e) override;
    ToolResponse end(ToolContext &c, EndReason why) override;
    bool busy() const override { return false; }
    QString helpText() const override;

private:
    // HitConnection's answer: 0 nothing, 1 an air wire (its pads selected), 2 a routed track.
    int classify(ToolContext &c, const PointerEvent &e, bool &changed);
    ObjectId track_ = ObjectId::None;  // the routed track under the pointer
    HitTester hits_;
};

}  // namespace tracora
