#pragma once
#include "editing/AirWires.h"
#include "editing/HitTest.h"
#include "editing/Tool.h"

#include <optional>

namespace tracora {

// Connection mode: a click on a pad on copper chooses it, a click on a second pad adds the
// air wire between them or takes an existing one away; a click on an air wire takes it
// away. Each change is one undo step. A right click drops the first pad, or leaves the mode.
class ConnectTool : public Tool {
public:
    EditMode mode() const override { return EditMode::Connection; }
    ToolResponse begin(ToolContext &c) override;
    ToolResponse pointer(ToolContext &c, const PointerEvent &e) override;
    ToolResponse end(ToolContext &c, EndReason why) override;
    bool busy() const override { return false; }
    QString helpText() const override;

private:
    void show(ToolContext &c, DPoint pointer);
    ObjectId first_ = ObjectId::None;     // the first pad chosen
    ObjectId under_ = ObjectId::None;     // the pad under the pointer
    std::optional<AirWire> wire_;          // the air wire under the pointer
    HitTester hits_;
};

}  // namespace tracora
