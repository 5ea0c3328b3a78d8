/*
 * Lets the clipboard's objects follow the pointer as an overlay preview until a click places them.
 * begin fixes the reference point and the clipboard's bounding box. follow turns the pointer into
 * a snapped, clamped offset_ and rebuilds the preview from it. A left click recomputes offset_ at
 * the click point and places the objects under an open gesture.
 */
#include "editing/tools/PasteTool.h"

#include "editing/Clipboard.h"
#include "editing/EditController.h"
#include "editing/Texts.h"
#include "model/Board.h"
#include "model/EditingState.h"
#include "model/Outline.h"
#include "view/Overlay.h"

namespace tracora {

QString PasteTool::helpText() const { return kHelpPaste.str(); }

ToolResponse PasteTool::begin(ToolContext &c)
{
    if (c.clipboard.empty()) return ToolResponse::nothing();
    // An explicit clipboard reference takes precedence. The special shape sets one at its origin;
    // otherwise the point comes from the objects.
    reference_ = c.clipboard.reference ? *c.clipboard.reference : PasteReference(c.clipboard.objects);
    const OutlineContext ctx = OutlineContext::forBoard(c.state.board);
    // box_ grows by each object's box and later bounds the move, so the whole copy stays on the
    // board.
    for (const auto &o : c.clipboard.objects) Unite(box_, ObjectBox(*o, ctx));
    // The copy shows at once, just below the pointer, so the pointer does not hide it.
    const std::optional<QPointF> at = c.host.pointerPixel();
    // With no known pointer position or no board, nothing is shown yet and the first move starts
    // the preview.
    if (!at || !c.board()) return ToolResponse::nothing();
    const QPointF below = *at + QPointF(0, 12);
    c.host.warpPointer(below);
    follow(c, c.host.toBoard(below), {});
    return ToolResponse::overlay();
}

void PasteTool::follow(ToolContext &c, DPoint pointer, Modifiers m)
{
    // The reference point is snapped along with the raw delta, and offset_ is where it landed
    // minus where it was. With reference (1000,2000) and pointer (5300,2000), a snap to
    // (5000,2000) gives an offset of (4000,0).
    const DPoint landed = c.host.snapMove(reference_, {pointer.x - reference_.x, pointer.y - reference_.y}, m);
    offset_ = {landed.x - reference_.x, landed.y - reference_.y};
    // ClampMove shrinks the offset so the clipboard's box stays inside the board.
    if (box_) offset_ = ClampMove(*box_, offset_, c.state.board);
    std::vector<TObjekt> &preview = c.host.overlay().preview;
    preview.clear();
    preview.reserve(c.clipboard.objects.size());
    for (const auto &o : c.clipboard.objects) {
        TObjekt copy = *o;
        // Preview copies carry no connections and are shifted by offset_.
        copy.Connections.clear();
        MoveBy(copy, offset_.x, offset_.y);
        preview.push_back(std::move(copy));
    }
}

ToolResponse PasteTool::pointer(ToolContext &c, const PointerEvent &e)
{
    // If the board is gone or the clipboard is emptied, the mode is left.
    if (!c.board() || c.clipboard.empty()) return ToolResponse::switchTo(EditMode::Standard);
    if (e.isPress(PointerButton::Right)) return ToolResponse::switchTo(EditMode::Standard);
    if (e.type == PointerEvent::Type::Move) {
        follow(c, e.board, e.modifiers);
        return ToolResponse::overlay();
    }
    if (!e.isPress(PointerButton::Left)) return ToolResponse::nothing();
    // follow runs again, so the placement uses the click position rather than the last move.
    follow(c, e.board, e.modifiers);
    c.host.overlay().preview.clear();
    // The gesture opens before PlaceClipboard, so a failed placement can be reverted as a whole
    // while a warning is shown.
    c.gesture.begin();
    if (!PlaceClipboard(*c.board(), c.clipboard, offset_.x, offset_.y)) {
        c.host.message(MessageKind::Warning, kPasteTooManyComponents.str());
        return ToolResponse::revert();
    }
    // The placed objects stay selected: Standard keeps the selection of this mode.
    return ToolResponse::switchTo(EditMode::Standard);
}

ToolResponse PasteTool::end(ToolContext &c, EndReason)
{
    c.host.overlay().preview.clear();
    return ToolResponse::overlay();
}

}  // namespace tracora
