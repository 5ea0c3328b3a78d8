/*
 * Draws a ring from a pressed centre and a dragged radius. The centre uses the full snap, while
 * the radius point is taken only from the grid snap. Moves rebuild the preview, and a left release
 * adds the ring when it is large enough. A right press cancels.
 */
#include "editing/tools/RingTool.h"

#include "editing/EditController.h"
#include "editing/Texts.h"
#include "model/Board.h"
#include "model/EditingState.h"
#include "view/Overlay.h"

#include <cmath>

namespace tracora {

namespace {

TObjekt ring(const EditingState &s, DPoint centre, double r)
{
    TObjekt o = NewObject();
    const double w = s.trackWidth;
    // The track width is split around the radius: r = 2000 and w = 800 give an outer radius of
    // 2400 and an inner radius of 1600. When r is below w/2 the inner radius is held at 0, giving
    // a full disc.
    InitCircle(o, {float(centre.x), float(centre.y)}, s.board.ActiveLayer, float(r + w / 2), float(std::max(0.0, r - w / 2)));
    o.Clearance = s.defaultClearance;
    return o;
}

}  // namespace

QString RingTool::helpText() const { return kHelpRing.str(); }

ToolResponse RingTool::begin(ToolContext &c)
{
    c.host.setCursor(ToolCursor::Ring);
    return ToolResponse::nothing();
}

ToolResponse RingTool::pointer(ToolContext &c, const PointerEvent &e)
{
    if (!c.board()) return ToolResponse::nothing();
    if (e.isPress(PointerButton::Left)) {
        centre_ = c.host.snap(e.board, e.modifiers);
        return ToolResponse::nothing();
    }
    if (!centre_) return ToolResponse::nothing();
    const DPoint q = c.host.snapToGrid(e.board, e.modifiers);
    // The radius is the larger axis distance: a point 3000 across and 1000 up gives r = 3000.
    const double r = std::max(std::abs(q.x - centre_->x), std::abs(q.y - centre_->y));
    OverlayState &ov = c.host.overlay();
    if (e.type == PointerEvent::Type::Move) {
        ov.preview.clear();
        // A zero radius shows no preview.
        if (r > 0) ov.preview.push_back(ring(c.state, *centre_, r));
        return ToolResponse::overlay();
    }
    if (!e.isRelease(PointerButton::Left) && !e.isPress(PointerButton::Right)) return ToolResponse::nothing();
    const DPoint centre = *centre_;
    centre_.reset();
    ov.preview.clear();
    // A right press or a radius under kMinRingRadius ends the drag without adding anything.
    if (!e.isRelease(PointerButton::Left) || r < kMinRingRadius) return ToolResponse::overlay();
    c.gesture.begin();
    c.board()->add(ring(c.state, centre, r));
    return ToolResponse::commit();
}

ToolResponse RingTool::end(ToolContext &c, EndReason)
{
    centre_.reset();
    c.host.overlay().preview.clear();
    return ToolResponse::overlay();
}

}  // namespace tracora
