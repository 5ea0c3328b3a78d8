/*
 * Opens or closes the solder mask on the object clicked. A left press hit-tests at the board
 * point, and MaskToggleable decides whether the object qualifies. A qualifying object has its
 * SolderMask flag flipped under a gesture.
 */
#include "editing/tools/SolderMaskTool.h"

#include "editing/EditController.h"
#include "editing/SolderMaskCommands.h"
#include "editing/Texts.h"
#include "model/Board.h"

namespace tracora {

QString SolderMaskTool::helpText() const { return kHelpSolderMask.str(); }

ToolResponse SolderMaskTool::begin(ToolContext &c)
{
    c.host.setCursor(ToolCursor::Connect);
    return ToolResponse::nothing();
}

ToolResponse SolderMaskTool::pointer(ToolContext &c, const PointerEvent &e)
{
    if (!c.board()) return ToolResponse::nothing();
    if (e.isPress(PointerButton::Right)) return ToolResponse::switchTo(EditMode::Standard);
    if (!e.isPress(PointerButton::Left)) return ToolResponse::nothing();
    const Hit hit = hits_.at(*c.board(), c.state, e.board, c.host.zoom(), {true});
    TObjekt *o = hit ? c.board()->find(hit.id) : nullptr;
    // Objects that cannot carry a mask are ignored, so no empty undo step is opened.
    if (!o || !MaskToggleable(*o)) return ToolResponse::nothing();
    c.gesture.begin();
    // Any nonzero value becomes 0, and 0 becomes 1.
    o->SolderMask = o->SolderMask ? 0 : 1;
    return ToolResponse::commit();
}

}  // namespace tracora
