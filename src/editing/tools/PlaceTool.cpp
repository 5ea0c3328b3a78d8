/*
 * Builds pads from the current tool values and either shows one under the snapped pointer or adds
 * it on a left click. NewPadAt is the single constructor both paths use, so the preview and the
 * placed pad always agree.
 */
#include "editing/tools/PlaceTool.h"

#include "editing/EditController.h"
#include "editing/Texts.h"
#include "model/Board.h"
#include "model/EditingState.h"
#include "view/Overlay.h"

namespace tracora {

QString PlaceTool::helpText() const { return (smd_ ? kHelpSmd : kHelpPad).str(); }

TObjekt NewPadAt(const EditingState &s, DPoint p, bool smd)
{
    TObjekt o = NewObject();
    // The pad goes on the active layer whatever kind it is.
    const int layer = s.board.ActiveLayer;
    const FPoint at{float(p.x), float(p.y)};
    if (smd) {
        InitSmdPad(o, at, layer, float(s.smdX), float(s.smdY));
    } else {
        // The stored diameter and drill are halved into radii; a padDiameter of 1600 gives a
        // radius of 800.
        InitPad(o, at, layer, s.padForm, float(s.padDiameter / 2.0), float(s.padDrill / 2.0));
        // The through-pad flag is kept only on a copper layer, even when the tool value asks for
        // it.
        o.ThroughPad = s.throughPad && isCopperLayer(layer) ? 1 : 0;
    }
    o.Clearance = s.defaultClearance;
    return o;
}

ToolResponse PlaceTool::pointer(ToolContext &c, const PointerEvent &e)
{
    if (!c.board()) return ToolResponse::nothing();
    if (e.isPress(PointerButton::Right)) return ToolResponse::switchTo(EditMode::Standard);
    const DPoint p = c.host.snap(e.board, e.modifiers);
    OverlayState &ov = c.host.overlay();
    if (e.type == PointerEvent::Type::Move) {
        // Each move replaces the preview with a fresh pad, so changed tool values show at once.
        ov.preview = {NewPadAt(c.state, p, smd_)};
        return ToolResponse::overlay();
    }
    if (!e.isPress(PointerButton::Left)) return ToolResponse::nothing();
    // Each click is its own undo step, and the mode stays active for further pads.
    c.gesture.begin();
    c.board()->add(NewPadAt(c.state, p, smd_));
    return ToolResponse::commit();
}

ToolResponse PlaceTool::end(ToolContext &c, EndReason)
{
    c.host.overlay().preview.clear();
    return ToolResponse::overlay();
}

}  // namespace tracora
