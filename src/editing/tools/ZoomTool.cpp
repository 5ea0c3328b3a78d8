/*
 * Runs the zoom mode from pointer events. A left press stores its pixel in start_, and each move
 * while it is held draws the normalized rectangle in the overlay. The left release zooms to that
 * rectangle, or, when zoomToRect reports no zoom (a click), zooms in by kClickZoomFactor at the
 * board point of the press. A right press drops any drag and zooms out around the centre by the
 * inverse factor. end clears start_ and the rectangle.
 */
#include "editing/tools/ZoomTool.h"

#include "editing/Texts.h"
#include "model/EditingState.h"
#include "view/Overlay.h"
#include "view/ViewGeometry.h"

#include <algorithm>

namespace tracora {

QString ZoomTool::helpText() const { return kHelpZoom.str(); }

ToolResponse ZoomTool::begin(ToolContext &c)
{
    c.host.setCursor(ToolCursor::Magnifier);
    return ToolResponse::nothing();
}

ToolResponse ZoomTool::pointer(ToolContext &c, const PointerEvent &e)
{
    if (e.isPress(PointerButton::Right)) {
        start_.reset();
        c.host.overlay().selectionRect.reset();
        c.host.zoomCentred(1 / kClickZoomFactor);
        return ToolResponse::overlay();
    }
    if (e.isPress(PointerButton::Left)) {
        start_ = e.pixel;
        return ToolResponse::nothing();
    }
    // With no press stored, moves and releases are ignored, so a release that follows a right
    // click does nothing.
    if (!start_) return ToolResponse::nothing();
    if (e.type == PointerEvent::Type::Move) {
        c.host.overlay().selectionRect = QRect(start_->toPoint(), e.pixel.toPoint()).normalized();
        return ToolResponse::overlay();
    }
    if (e.isRelease(PointerButton::Left)) {
        const QPointF a = *start_;
        start_.reset();
        c.host.overlay().selectionRect.reset();
        if (!c.host.zoomToRect(a, e.pixel)) {
            // A click: zoom in at the point, held inside the work area.
            const BoardRecord &r = c.state.board;
            DPoint p = c.host.toBoard(a);
            p.x = std::clamp(p.x, 0.0, double(r.Width));
            // Board y runs from -Height up to 0, so a press above the board at y = +3 is held at
            // 0.
            p.y = std::clamp(p.y, -double(r.Height), 0.0);
            c.host.zoomAtPoint(p, kClickZoomFactor);
        }
        return ToolResponse::overlay();
    }
    return ToolResponse::nothing();
}

ToolResponse ZoomTool::end(ToolContext &c, EndReason)
{
    start_.reset();
    c.host.overlay().selectionRect.reset();
    return ToolResponse::overlay();
}

}  // namespace tracora
