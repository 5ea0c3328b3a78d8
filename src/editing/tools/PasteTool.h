#pragma once
#include "editing/Tool.h"
#include "editing/SelectionCommands.h"

#include <optional>

namespace tracora {

// Paste placement: the pointer moves 12 pixels down and the clipboard's objects show there at
// once, then follow the pointer by their reference point
// (captured by objects, else whole grid steps), held inside the work area; a left click places
// them as one undo step and returns to Standard, a right click returns without placing.
class PasteTool : public Tool {
public:
    EditMode mode() const override { return EditMode::PastePlacement; }
    ToolResponse begin(ToolContext &c) override;
    ToolResponse pointer(ToolContext &c, const PointerEvent &e) override;
    ToolResponse end(ToolContext &c, EndReason why) override;
    bool busy() const override { return false; }
    QString helpText() const override;

private:
    void follow(ToolContext &c, DPoint pointer, Modifiers m);

    DPoint reference_;
    std::optional<BoardRect> box_;  // the clipboard's box where it lies
    DPoint offset_;
};

}  // namespace tracora
