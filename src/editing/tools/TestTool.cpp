/*
 * Test mode marks whole nets by selecting them. begin widens the gap of the name label and end
 * restores it and clears the label, so the two must pair. Each pointer movement hit-tests the
 * board and updates the name label. A left press clears the earlier marks unless SHIFT is held,
 * then hands the hit copper object to TraceNet by its index in the board's object list.
 */
#include "editing/tools/TestTool.h"

#include "automation/NetTrace.h"
#include "editing/EditController.h"
#include "editing/Selection.h"
#include "editing/Texts.h"
#include "editing/tools/NameLabel.h"
#include "model/Board.h"
#include "view/LayerRules.h"

namespace tracora {

QString TestTool::helpText() const { return kHelpTest.str(); }

ToolResponse TestTool::begin(ToolContext &c)
{
    c.host.setCursor(ToolCursor::Test);
    c.host.overlay().nameLabelGap = 32;
    return ToolResponse::nothing();
}

ToolResponse TestTool::end(ToolContext &c, EndReason)
{
    c.host.overlay().nameLabelGap = 16;
    c.host.overlay().nameLabel.clear();
    return ToolResponse::overlay();
}

ToolResponse TestTool::pointer(ToolContext &c, const PointerEvent &e)
{
    Board *b = c.board();
    if (!b) return ToolResponse::nothing();
    if (e.isPress(PointerButton::Right)) return ToolResponse::switchTo(EditMode::Standard);
    const Hit hit = hits_.at(*b, c.state, e.board, c.host.zoom());
    const TObjekt *o = hit ? b->find(hit.id) : nullptr;
    if (e.type == PointerEvent::Type::Move) {
        OverlayState &ov = c.host.overlay();
        const bool changed = FollowNameLabel(ov, o);
        ov.pointer = e.pixel;
        // While a label is shown it is redrawn even when unchanged, because the pointer position
        // it follows was just updated.
        return changed || !ov.nameLabel.isEmpty() ? ToolResponse::overlay() : ToolResponse::nothing();
    }
    if (!e.isPress(PointerButton::Left)) return ToolResponse::nothing();
    // Without SHIFT the earlier marks go first, and `changed` records whether anything was
    // deselected, so a click on empty space still redraws.
    bool changed = !e.modifiers.shift && DeselectAll(*b);
    // Only copper traces a net: not cutouts, bare holes or solder-mask openings.
    if (o && isCopperLayer(o->Layer) && !o->Cutout && !IsBareHole(*o) && !IsSolderMaskCutoutZone(*o)) {
        c.host.setCursor(ToolCursor::Wait);
        // TraceNet takes an index, so the hit object's position in the list is found by comparing
        // pointers.
        for (size_t i = 0; i < b->objects.size(); ++i)
            if (b->objects[i].get() == o) {
                TraceOptions opt;
                opt.followConnections = c.state.testFollowsConnections;
                // TraceNet comes before `|| changed`, so the trace runs even when a deselection
                // already set the flag.
                changed = TraceNet(*b, i, opt, &c.state.board).marked > 0 || changed;
                break;
            }
        c.host.setCursor(ToolCursor::Test);
    }
    if (!changed) return ToolResponse::nothing();
    b->touch();
    return ToolResponse::changed();
}

}  // namespace tracora
