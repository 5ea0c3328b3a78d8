#pragma once
#include "editing/Tool.h"
#include "model/ObjectId.h"
#include "model/Objekt.h"

#include <optional>

namespace tracora {

// Text placement: entering the mode asks for the text dialog; the text made from it follows
// the pointer (on the grid unless CTRL, held inside the work area) until a press places it as
// one undo step. Then the next text follows at once with "Add number", or the dialog is asked
// for again, and Cancel there returns to Standard. A right press or ESC drops the text that
// is not placed yet and returns to Standard, leaving no undo step.
class TextTool : public Tool {
public:
    EditMode mode() const override { return EditMode::TextPlacement; }
    ToolResponse begin(ToolContext &c) override;
    ToolResponse pointer(ToolContext &c, const PointerEvent &e) override;
    ToolResponse end(ToolContext &c, EndReason why) override;
    bool busy() const override { return false; }
    QString helpText() const override;

private:
    // Asks for the dialog when `ask`, then makes the next text; answers SwitchMode when the
    // dialog was cancelled or the text could not be made.
    ToolResponse nextText(ToolContext &c, bool ask, const PointerEvent *at);
    void follow(ToolContext &c, DPoint pointer, Modifiers m);
    void dropFloating(ToolContext &c);

    std::optional<ObjectId> floating_;  // the text that follows the pointer
    DRect box_;                         // its bounds relative to its reference point
    bool numbered_ = false;             // it took a running number
    // After a placement (or a lost text) the next pointer event brings the next text.
    bool pending_ = false;
    bool askPending_ = false;
};

// Double click on a TEXT: the text dialog filled from it; on OK the text takes the values, is
// selected and gets its strokes anew from its reference point, as one undo step (answered as
// Commit). Cancel, or an id that names no TEXT, changes nothing.
ToolResponse EditTextObject(ToolContext &c, ObjectId id);

}  // namespace tracora
