/*
 * Draws a rectangle between a pressed and a released corner. A left press stores the snapped
 * start, moves preview RectangleObject up to the snapped pointer, and a left release adds the
 * object if the corners are far enough apart. A right press cancels a drag in progress, and with
 * no drag it leaves the mode.
 */
#include "editing/tools/RectangleTool.h"

#include "editing/EditController.h"
#include "editing/Texts.h"
#include "model/Board.h"
#include "model/EditingState.h"
#include "view/Overlay.h"

#include <cmath>

namespace tracora {

namespace {
// The limit applies to the diagonal, and a diagonal exactly at 1000 is still rejected.
constexpr double kMinRectangle = 1000;  // board units between the corners
}  // namespace

QString RectangleTool::helpText() const { return kHelpRectangle.str(); }

TObjekt RectangleObject(const EditingState &s, DPoint a, DPoint b)
{
    TObjekt o = NewObject();
    // The corners run a, (b.x,a.y), b, (a.x,b.y), so consecutive points form the edges.
    const std::vector<FPoint> corners{
        {float(a.x), float(a.y)}, {float(b.x), float(a.y)}, {float(b.x), float(b.y)}, {float(a.x), float(b.y)}};
    int layer = s.board.ActiveLayer;
    // A cutout is always a zone. On layer S1 or S2 it moves to C1 or C2 respectively.
    if (s.rectangleZone || s.cutoutRect) {
        InitZone(o, s.trackWidth, layer);
        if (s.cutoutRect) {
            o.Cutout = 1;
            if (layer == S1) o.Layer = C1;
            if (layer == S2) o.Layer = C2;
        }
        o.Points = corners;
    } else {
        InitTrack(o, s.trackWidth, layer);
        o.Points = corners;
        // A track outline is closed by repeating the first corner, giving five points; a zone
        // keeps four.
        o.Points.push_back(corners.front());
    }
    o.Clearance = s.defaultClearance;
    return o;
}

ToolResponse RectangleTool::pointer(ToolContext &c, const PointerEvent &e)
{
    if (!c.board()) return ToolResponse::nothing();
    // Each left press restarts the rectangle from a new corner.
    if (e.isPress(PointerButton::Left)) {
        start_ = c.host.snap(e.board, e.modifiers);
        return ToolResponse::nothing();
    }
    // Without a start corner, only a right press does anything, and it leaves the mode.
    if (!start_) return e.isPress(PointerButton::Right) ? ToolResponse::switchTo(EditMode::Standard) : ToolResponse::nothing();
    const DPoint end = c.host.snap(e.board, e.modifiers);
    OverlayState &ov = c.host.overlay();
    if (e.type == PointerEvent::Type::Move) {
        ov.preview = {RectangleObject(c.state, *start_, end)};
        return ToolResponse::overlay();
    }
    if (!e.isRelease(PointerButton::Left) && !e.isPress(PointerButton::Right)) return ToolResponse::nothing();
    const DPoint start = *start_;
    start_.reset();
    ov.preview.clear();
    // A right press cancels. So does a short diagonal: corners 600 and 700 apart give hypot 922,
    // which is at most 1000, so nothing is added. A long thin rectangle still passes.
    if (!e.isRelease(PointerButton::Left) || std::hypot(end.x - start.x, end.y - start.y) <= kMinRectangle)
        return ToolResponse::overlay();
    c.gesture.begin();
    c.board()->add(RectangleObject(c.state, start, end));
    return ToolResponse::commit();
}

ToolResponse RectangleTool::end(ToolContext &c, EndReason)
{
    start_.reset();
    c.host.overlay().preview.clear();
    return ToolResponse::overlay();
}

}  // namespace tracora
