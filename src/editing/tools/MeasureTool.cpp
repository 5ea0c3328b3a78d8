/*
 * Measures from a pressed start point to the snapped pointer. A press fixes start_ and sets
 * measuring_, each move updates the info display, and the release turns measuring_ into shown_.
 * The next move with shown_ set hides the result.
 */
#include "editing/tools/MeasureTool.h"

#include "editing/EditController.h"
#include "editing/Texts.h"
#include "model/EditingState.h"
#include "view/Overlay.h"

#include <algorithm>

namespace tracora {

QString MeasureTool::helpText() const { return kHelpMeasure.str(); }

ToolResponse MeasureTool::pointer(ToolContext &c, const PointerEvent &e)
{
    OverlayState &ov = c.host.overlay();
    const DPoint p = c.host.snap(e.board, e.modifiers);
    if (e.isPress(PointerButton::Left)) {
        const BoardRecord &r = c.state.board;
        // Only the start point is clamped, to x in [0, Width] and y in [-Height, 0]. For example,
        // with a Width of 100000, a press at x = -500 starts at 0. The pointer end is not clamped.
        const DPoint start{std::clamp(p.x, 0.0, double(r.Width)), std::clamp(p.y, -double(r.Height), 0.0)};
        measuring_ = true;
        // A new press replaces a measurement still on screen.
        shown_ = false;
        start_ = start;
        ov.measureStart = c.host.toPixel(start);
        c.host.showInfo(p, start);
        ov.pointer = c.host.toPixel(p);
        return ToolResponse::overlay();
    }
    if (e.type == PointerEvent::Type::Move) {
        if (measuring_) {
            c.host.showInfo(p, start_);
            ov.pointer = c.host.toPixel(p);
            return ToolResponse::overlay();
        }
        // The first move after a release removes the finished measurement, and later moves return
        // nothing.
        if (shown_) {
            shown_ = false;
            ov.measureStart.reset();
            c.host.hideInfo();
            return ToolResponse::overlay();
        }
        return ToolResponse::nothing();
    }
    // A release counts only while measuring, so a stray release leaves shown_ alone.
    if (e.isRelease(PointerButton::Left) && measuring_) {
        measuring_ = false;
        shown_ = true;
    }
    return ToolResponse::nothing();
}

ToolResponse MeasureTool::end(ToolContext &c, EndReason)
{
    measuring_ = shown_ = false;
    c.host.overlay().measureStart.reset();
    c.host.hideInfo();
    return ToolResponse::overlay();
}

}  // namespace tracora
