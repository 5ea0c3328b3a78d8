/*
 * Turns the special-shape dialog into a clipboard of generated objects and hands over to paste
 * placement. Only begin acts; pointer events are ignored. The dialog's values live in ShapeMemory.
 */
#include "editing/tools/SpecialShapeTool.h"

#include "editing/Clipboard.h"
#include "editing/EditController.h"
#include "editing/Texts.h"
#include "model/EditingState.h"

namespace tracora {

ShapeValues &ShapeMemory()
{
    // The function-local static is built once from the defaults and shared by every use for the
    // rest of the run.
    static ShapeValues values = DefaultShapeValues();
    return values;
}

QString SpecialShapeTool::helpText() const { return kHelpPaste.str(); }

ToolResponse SpecialShapeTool::begin(ToolContext &c)
{
    c.host.setCursor(ToolCursor::Arrow);
    // The dialog edits a copy; the memory is overwritten only when editing is confirmed.
    ShapeValues v = ShapeMemory();
    if (!c.board() || !c.host.editShape(v)) return ToolResponse::switchTo(EditMode::Standard);
    ShapeMemory() = v;
    c.clipboard.objects = GenerateShape(v, c.state.board.ActiveLayer, c.state.defaultClearance);
    // The origin is set as the reference, so PasteTool uses it instead of computing one from the
    // objects.
    c.clipboard.reference = DPoint{0, 0};
    return ToolResponse::switchTo(EditMode::PastePlacement);
}

}  // namespace tracora
