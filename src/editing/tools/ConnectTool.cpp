/*
 * Adds and removes air wires between copper pads with a two-click pick or a click on an existing
 * wire. Moves update under_ (the copper pad under the pointer) and wire_ (the wire under the
 * pointer), and show rebuilds the overlay from these fields and first_. A left press toggles the
 * wire's two pads, or toggles first_ with under_, or picks the first pad. The help text depends on
 * first_, so each change of first_ also refreshes it.
 */
#include "editing/tools/ConnectTool.h"

#include "automation/Connections.h"
#include "editing/EditController.h"
#include "editing/Texts.h"
#include "model/Board.h"
#include "view/Overlay.h"

namespace tracora {

namespace {

// Only pad-like objects on a copper layer can be ends of a connection.
bool onCopper(const TObjekt &o) { return o.isPadLike() && isCopperLayer(o.Layer); }

}  // namespace

QString ConnectTool::helpText() const
{
    // Once a first pad is chosen, the help text asks for the second.
    return (first_ == ObjectId::None ? kHelpConnection : kHelpConnectionSecond).str();
}

ToolResponse ConnectTool::begin(ToolContext &c)
{
    c.host.setCursor(ToolCursor::Connect);
    return ToolResponse::nothing();
}

// The candidate pad (and the first pad) light up; the air wire under the pointer shows in
// magenta with the cut cursor; a rubber line runs from the first pad to the pointer.
void ConnectTool::show(ToolContext &c, DPoint pointer)
{
    // Each overlay field is reset before it is refilled, so nothing from an earlier call remains.
    OverlayState &ov = c.host.overlay();
    ov.hoverHighlight.clear();
    for (ObjectId id : {first_, under_})
        if (id != ObjectId::None) ov.hoverHighlight.push_back(id);
    ov.wire.reset();
    if (wire_) ov.wire = std::pair{wire_->a, wire_->b};
    ov.rubberLine.reset();
    // The rubber line is drawn only while the first pad can still be found, and it starts at that
    // pad's centre.
    if (const TObjekt *f = c.board()->find(first_)) {
        const FPoint a = GetCentre(*f);
        ov.rubberLine = std::pair{QPointF(a.x, a.y), QPointF(pointer.x, pointer.y)};
    }
    c.host.setCursor(wire_ ? ToolCursor::Cut : ToolCursor::Connect);
}

ToolResponse ConnectTool::pointer(ToolContext &c, const PointerEvent &e)
{
    Board *b = c.board();
    if (!b) return ToolResponse::nothing();
    if (!b->find(first_)) first_ = ObjectId::None;  // undone or deleted meanwhile
    // A right press first drops a chosen pad; only with no pad chosen does it leave the mode.
    if (e.isPress(PointerButton::Right)) {
        if (first_ == ObjectId::None) return ToolResponse::switchTo(EditMode::Standard);
        first_ = ObjectId::None;
        show(c, e.board);
        c.host.setHelpText(helpText());
        return ToolResponse::overlay();
    }
    if (e.type == PointerEvent::Type::Move) {
        const Hit hit = hits_.at(*b, c.state, e.board, c.host.zoom());
        const TObjekt *o = hit ? b->find(hit.id) : nullptr;
        under_ = o && onCopper(*o) ? o->Id : ObjectId::None;
        wire_.reset();
        // Wires are looked up only when no pad is under the pointer and no first pad is chosen, so
        // a wire cannot be cut while the second pad is being picked.
        if (under_ == ObjectId::None && first_ == ObjectId::None)
            wire_ = HitConnection(*b, e.pixel, c.host.zoom(), [&c](DPoint p) { return c.host.toPixel(p); });
        show(c, e.board);
        return ToolResponse::overlay();
    }
    if (!e.isPress(PointerButton::Left)) return ToolResponse::nothing();
    TObjekt *x = nullptr, *y = nullptr;
    // A wire found by the last move takes priority over the pad pair.
    if (wire_) {
        x = b->find(wire_->a);
        y = b->find(wire_->b);
    } else if (first_ != ObjectId::None && under_ != ObjectId::None && under_ != first_) {
        x = b->find(first_);
        y = b->find(under_);
    }
    if (x && y) {
        // The gesture opens just before ToggleConnection, so the change is one undo step.
        c.gesture.begin();
        ToggleConnection(*b, *x, *y);
        first_ = ObjectId::None;
        wire_.reset();
        show(c, e.board);
        c.host.setHelpText(helpText());
        return ToolResponse::commit();
    }
    // A click on a pad with none chosen picks it. A click on empty space changes no state.
    if (under_ != ObjectId::None && first_ == ObjectId::None) {
        first_ = under_;
        show(c, e.board);
        c.host.setHelpText(helpText());
    }
    return ToolResponse::overlay();
}

ToolResponse ConnectTool::end(ToolContext &c, EndReason)
{
    // The overlay parts set by show are cleared, but first_ is kept.
    OverlayState &ov = c.host.overlay();
    ov.hoverHighlight.clear();
    ov.wire.reset();
    ov.rubberLine.reset();
    return ToolResponse::overlay();
}

}  // namespace tracora
