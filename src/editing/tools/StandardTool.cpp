#include "editing/tools/StandardTool.h"

#include "base/Rounding.h"
#include "editing/EditController.h"
#include "editing/Selection.h"
#include "editing/Texts.h"
#include "editing/tools/TextTool.h"
#include "model/Board.h"
#include "model/EditingState.h"
#include "view/Overlay.h"

#include <algorithm>
#include <cmath>

namespace tracora {

namespace {
constexpr double kOriginGrip = 8;  // pixels around the origin marker that grab it
}  // namespace

QString StandardTool::helpText() const { return (overNode_ ? kHelpNode : kHelpStandard).str(); }

bool StandardTool::overOrigin(const ToolContext &c, QPointF pixel) const
{
    const QPointF o = c.host.toPixel({double(c.state.board.OriginX), double(c.state.board.OriginY)});
    return std::abs(pixel.x() - o.x()) <= kOriginGrip && std::abs(pixel.y() - o.y()) <= kOriginGrip;
}

Hit StandardTool::hitAt(ToolContext &c, DPoint p) { return hits_.at(*c.board(), c.state, p, c.host.zoom()); }

ToolResponse StandardTool::pointer(ToolContext &c, const PointerEvent &e)
{
    if (!c.board()) return ToolResponse::nothing();
    if (draggingOrigin_) return dragOrigin(c, e);
    switch (e.type) {
    case PointerEvent::Type::Press: return press(c, e);
    case PointerEvent::Type::Move: return e.leftHeld || e.rightHeld ? ToolResponse::nothing() : hover(c, e);
    case PointerEvent::Type::DoubleClick: return doubleClick(c, e);
    case PointerEvent::Type::Release: break;
    }
    return ToolResponse::nothing();
}

ToolResponse StandardTool::press(ToolContext &c, const PointerEvent &e)
{
    Board &b = *c.board();
    if (e.button == PointerButton::Left && overOrigin(c, e.pixel)) {
        draggingOrigin_ = true;
        c.gesture.begin();
        return ToolResponse::nothing();
    }
    if (e.button != PointerButton::Left && e.button != PointerButton::Right) return ToolResponse::nothing();
    const Hit hit = hitAt(c, e.board);
    TObjekt *o = hit ? b.find(hit.id) : nullptr;
    bool changed = false;
    if (!o) {
        if (!e.modifiers.shift || e.button == PointerButton::Right) changed = DeselectAll(b);
    } else if (e.button == PointerButton::Left && e.modifiers.shift) {
        Select(b, *o, !o->Selected, e.modifiers.alt);
        changed = true;
    } else if (!o->Selected) {
        DeselectAll(b);
        Select(b, *o, true, e.modifiers.alt);
        changed = true;
    }
    c.host.overlay().nameLabel.clear();
    if (!changed) return ToolResponse::overlay();
    b.touch();
    return ToolResponse::changed();
}

ToolResponse StandardTool::hover(ToolContext &c, const PointerEvent &e)
{
    const Board &b = *c.board();
    const bool wasOverNode = overNode_;
    const Hit hit = hitAt(c, e.board);
    const TObjekt *o = hit ? b.find(hit.id) : nullptr;
    overNode_ = o && hit.node >= 0 && o->Selected;
    if (overOrigin(c, e.pixel)) c.host.setCursor(ToolCursor::Hand);
    else if (overNode_) c.host.setCursor(hit.node >= 500000 && e.modifiers.alt ? ToolCursor::Move : ToolCursor::Change);
    else c.host.setCursor(ToolCursor::Arrow);
    OverlayState &ov = c.host.overlay();
    const QString before = ov.nameLabel;
    // The label stays over a component member without a name of its own.
    if (!o) ov.nameLabel.clear();
    else if (!o->Name.isEmpty()) ov.nameLabel = o->Name;
    else if (!o->ComponentNo) ov.nameLabel.clear();
    ov.pointer = e.pixel;
    if (ov.nameLabel != before || overNode_ != wasOverNode || !ov.nameLabel.isEmpty()) return ToolResponse::overlay();
    return ToolResponse::nothing();
}

void TakeToolValues(EditingState &s, const TObjekt &o)
{
    switch (o.Kind) {
    case TRACK:
    case ZONE: s.trackWidth = s.defaultTrackWidth = o.ParamA; break;
    case CIRCLE: s.trackWidth = s.defaultTrackWidth = roundToInt(double(o.SizeA) - o.SizeB); break;
    case PAD:
        s.padDiameter = s.defaultPadDiameter = roundToInt(2.0 * o.SizeA);
        s.padDrill = s.defaultPadDrill = roundToInt(2.0 * o.SizeB);
        break;
    case SMDPAD:
        s.smdX = s.defaultSmdX = roundToInt(o.SizeA);
        s.smdY = s.defaultSmdY = roundToInt(o.SizeB);
        break;
    default: break;
    }
}

ToolResponse StandardTool::doubleClick(ToolContext &c, const PointerEvent &e)
{
    const Hit hit = hitAt(c, e.board);
    const TObjekt *o = hit ? c.board()->find(hit.id) : nullptr;
    if (!o) return ToolResponse::nothing();
    if (o->Kind == TEXT) return EditTextObject(c, o->Id);
    if (c.state.doubleClickTakesSizes) TakeToolValues(c.state, *o);
    return ToolResponse::nothing();
}

ToolResponse StandardTool::dragOrigin(ToolContext &c, const PointerEvent &e)
{
    if (e.isRelease(PointerButton::Left)) {
        draggingOrigin_ = false;
        return ToolResponse::commit();
    }
    if (e.type != PointerEvent::Type::Move) return ToolResponse::nothing();
    BoardRecord &r = c.state.board;
    const DPoint p = c.host.snap(e.board, e.modifiers);
    const int32_t x = std::clamp(roundToInt(p.x), 0, std::max(0, r.Width));
    const int32_t y = std::clamp(roundToInt(p.y), -std::max(0, r.Height), 0);
    if (x == r.OriginX && y == r.OriginY) return ToolResponse::nothing();
    r.OriginX = x;
    r.OriginY = y;
    return ToolResponse::changed();
}

ToolResponse StandardTool::end(ToolContext &c, EndReason)
{
    draggingOrigin_ = false;
    overNode_ = false;
    c.host.overlay().nameLabel.clear();
    return ToolResponse::revert();
}

}  // namespace tracora
