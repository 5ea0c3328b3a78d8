#pragma once
#include "editing/Tool.h"
#include "model/Objekt.h"

namespace tracora {

// Pad and SMD pad modes: the pad of the current sizes follows the pointer; a left click
// places it, a right click returns to Standard.
class PlaceTool : public Tool {
public:
    explicit PlaceTool(bool smd) : smd_(smd) {}
    EditMode mode() const override { return smd_ ? EditMode::SmdPad : EditMode::Pad; }
    ToolResponse pointer(ToolContext &c, const PointerEvent &e) override;
    ToolResponse end(ToolContext &c, EndReason why) override;
    bool busy() const override { return false; }
    QString helpText() const override;

private:
    bool smd_;
};

// A new pad (or SMD pad) of the current tool values at p on the active layer.
TObjekt NewPadAt(const EditingState &s, DPoint p, bool smd);

}  // namespace tracora
