/*
 * Runs the default mode: selecting, dragging the selection, dragging nodes, rectangle selection,
 * dragging the origin, and the context menus. An active drag state takes each event before
 * anything else, in the fixed order origin, node, move, rectangle. Without one, press, hover and
 * doubleClick handle the event. press creates at most one drag state, and each drag handler clears
 * its own state on a left release or a right press. Hit node numbers below 500000 are point
 * indices, and numbers from 500000 up name the midpoint of segment node - 500000.
 */
#include "editing/tools/StandardTool.h"

#include "base/Rounding.h"
#include "editing/EditController.h"
#include "editing/NodeCommands.h"
#include "editing/Selection.h"
#include "editing/SelectionCommands.h"
#include "view/Snap.h"
#include "editing/TrackEditing.h"
#include "editing/Texts.h"
#include "editing/tools/NameLabel.h"
#include "editing/tools/TextTool.h"
#include "model/Board.h"
#include "model/Component.h"
#include "model/EditingState.h"
#include "view/Overlay.h"

#include <algorithm>
#include <cmath>

namespace tracora {

namespace {
constexpr double kOriginGrip = 8;     // pixels around the origin marker that grab it
constexpr double kNewNodeHold = 10;   // pixels a new midpoint node stays put

// Lines from the selected ID and value texts to their components' placement centres (for
// components with an ID text); the centre moves along when every other member is selected.
std::vector<OverlayState::PlacementLine> PlacementLinesOfSelection(const ObjectList &objects)
{
    // ComponentNo is used directly as an index into these 65536-entry tables, so it must be below
    // 65536.
    std::vector<uint8_t> labelSelected(65536, 0), memberLeft(65536, 0);
    bool any = false;
    for (const auto &o : objects) {
        if (o->ComponentNo == 0) continue;
        if (IsLabelText(*o)) {
            // labelSelected marks components with a selected label text. memberLeft marks
            // components with at least one unselected non-label member.
            labelSelected[o->ComponentNo] |= o->Selected ? 1 : 0;
            any = any || o->Selected;
        } else if (!o->Selected) {
            memberLeft[o->ComponentNo] = 1;
        }
    }
    std::vector<OverlayState::PlacementLine> lines;
    // With no selected label, the placement positions are never computed.
    if (!any) return lines;
    std::vector<std::optional<DPoint>> centre(65536);
    // Centres are kept only for components whose label is selected.
    for (const auto &[n, p] : PlacementPositions(objects, false))
        if (labelSelected[n]) centre[n] = p;
    for (const auto &o : objects) {
        if (o->ComponentNo == 0 || !o->Selected || !IsLabelText(*o) || !centre[o->ComponentNo]) continue;
        const FPoint t = GetCentre(*o);
        const DPoint p = *centre[o->ComponentNo];
        lines.push_back({QPointF(t.x, t.y), QPointF(p.x, p.y), memberLeft[o->ComponentNo] == 0});
    }
    return lines;
}
}  // namespace

// The node help text appears while the pointer is over a handle of a selected object.
QString StandardTool::helpText() const { return (overNode_ ? kHelpNode : kHelpStandard).str(); }

bool StandardTool::overOrigin(const ToolContext &c, QPointF pixel) const
{
    const QPointF o = c.host.toPixel({double(c.state.board.OriginX), double(c.state.board.OriginY)});
    // The grip is a square of plus or minus 8 screen pixels around the origin, the same size at
    // every zoom.
    return std::abs(pixel.x() - o.x()) <= kOriginGrip && std::abs(pixel.y() - o.y()) <= kOriginGrip;
}

Hit StandardTool::hitAt(ToolContext &c, DPoint p) { return hits_.at(*c.board(), c.state, p, c.host.zoom()); }

ToolResponse StandardTool::pointer(ToolContext &c, const PointerEvent &e)
{
    if (!c.board()) return ToolResponse::nothing();
    // This order decides which drag wins if more than one state were set.
    if (draggingOrigin_) return dragOrigin(c, e);
    if (node_) return dragNode(c, e);
    if (move_) return dragSelection(c, e);
    if (rect_) return dragRect(c, e);
    switch (e.type) {
    case PointerEvent::Type::Press: return press(c, e);
    // A move with a button held and no drag running is ignored, so the cursor and label change
    // only on a free hover.
    case PointerEvent::Type::Move: return e.leftHeld || e.rightHeld ? ToolResponse::nothing() : hover(c, e);
    case PointerEvent::Type::DoubleClick: return doubleClick(c, e);
    case PointerEvent::Type::Release: break;
    }
    return ToolResponse::nothing();
}

ToolResponse StandardTool::press(ToolContext &c, const PointerEvent &e)
{
    Board &b = *c.board();
    // The origin takes priority over any object beneath it. The gesture opens at the press, so the
    // whole origin drag is one undo step.
    if (e.button == PointerButton::Left && overOrigin(c, e.pixel)) {
        draggingOrigin_ = true;
        c.gesture.begin();
        return ToolResponse::nothing();
    }
    if (e.button != PointerButton::Left && e.button != PointerButton::Right) return ToolResponse::nothing();
    const Hit hit = hitAt(c, e.board);
    TObjekt *o = hit ? b.find(hit.id) : nullptr;
    // A press on a node handle of the single selected object drags that node.
    if (o && o->Selected && hit.node >= 0 && e.button == PointerButton::Left && !e.modifiers.shift &&
        (o->Kind == TRACK || o->Kind == ZONE || o->Kind == CIRCLE)) {
        NodeDrag d;
        d.id = o->Id;
        d.node = hit.node;
        // ALT on a midpoint handle drags the whole segment instead of inserting a node.
        d.segment = hit.node >= 500000 && e.modifiers.alt;
        d.press = e.board;
        // The original points let a segment drag shift from fixed ends and let the release detect
        // that nothing changed.
        d.original = o->Points;
        // Circles get no grab point, because their handles set angles.
        if (o->Kind != CIRCLE) {
            const auto &pts = o->Points;
            if (hit.node >= 500000) {
                const size_t i = size_t(hit.node - 500000);
                // The midpoint joins point i to the next point, wrapping at the end: with 4
                // points, i = 3 uses pts[3] and pts[0].
                const FPoint a = pts[i], q = pts[(i + 1) % pts.size()];
                d.grab = {(double(a.x) + q.x) / 2, (double(a.y) + q.y) / 2};
            } else {
                d.grab = {pts[size_t(hit.node)].x, pts[size_t(hit.node)].y};
            }
        }
        node_ = d;
        return ToolResponse::nothing();
    }
    if (o && e.button == PointerButton::Right) {
        // A right press on an unselected object first makes it the only selection.
        if (!o->Selected) {
            DeselectAll(b);
            Select(b, *o, true, e.modifiers.alt);
            b.touch();
            c.host.boardChanged();
        }
        const int node = NodeHit(*o, {float(e.board.x), float(e.board.y)}, c.host.zoom());
        // The node menu opens only for a point handle, not a midpoint, of a track or zone that is
        // the only selected object.
        if ((o->Kind == TRACK || o->Kind == ZONE) && node >= 0 && node < 500000 && SelectedCount(b) == 1)
            return nodeMenu(c, o->Id, node);
        c.host.contextMenu(o->Id);
        return ToolResponse::overlay();
    }
    bool changed = false;
    // A left press on empty space starts a rectangle in pixels. On an object it starts a move
    // anchored at that object's grab point.
    if (!o && e.button == PointerButton::Left) rect_ = e.pixel;
    if (o && e.button == PointerButton::Left) move_ = MoveDrag{e.board, GrabPoint(*o, e.board)};
    if (!o) {
        // On empty space, everything is deselected unless shift is held with the left button.
        if (!e.modifiers.shift || e.button == PointerButton::Right) changed = DeselectAll(b);
    } else if (e.button == PointerButton::Left && e.modifiers.shift) {
        // Shift with the left button toggles the object without touching the rest of the
        // selection.
        Select(b, *o, !o->Selected, e.modifiers.alt);
        changed = true;
    } else if (!o->Selected) {
        DeselectAll(b);
        Select(b, *o, true, e.modifiers.alt);
        changed = true;
    }
    c.host.overlay().nameLabel.clear();
    if (!o && e.button == PointerButton::Right) c.host.contextMenu(ObjectId::None);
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
    // Handles count only on selected objects.
    overNode_ = o && hit.node >= 0 && o->Selected;
    if (overOrigin(c, e.pixel)) c.host.setCursor(ToolCursor::Hand);
    else if (overNode_) c.host.setCursor(hit.node >= 500000 && e.modifiers.alt ? ToolCursor::Move : ToolCursor::Change);
    else c.host.setCursor(ToolCursor::Arrow);
    OverlayState &ov = c.host.overlay();
    const bool labelChanged = FollowNameLabel(ov, o);
    ov.pointer = e.pixel;
    // While a label is shown, each move repaints, because the label follows the pointer.
    if (labelChanged || overNode_ != wasOverNode || !ov.nameLabel.isEmpty()) return ToolResponse::overlay();
    return ToolResponse::nothing();
}

void TakeToolValues(EditingState &s, const TObjekt &o)
{
    switch (o.Kind) {
    case TRACK:
    // ParamA is the width of a track or zone. Each case sets both the current and the default
    // value.
    case ZONE: s.trackWidth = s.defaultTrackWidth = o.ParamA; break;
    // A circle's width is the outer radius minus the inner: 2400 - 1600 gives 800.
    case CIRCLE: s.trackWidth = s.defaultTrackWidth = roundToInt(double(o.SizeA) - o.SizeB); break;
    case PAD:
        // Pad sizes are stored as radii and doubled back: a SizeA of 800 gives a diameter of 1600.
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
    // A component member without ALT opens the component editor; text members never give sizes.
    if (o->ComponentNo != 0 && !e.modifiers.alt) {
        const bool taken = o->Kind != TEXT && c.state.doubleClickTakesSizes;
        if (taken) TakeToolValues(c.state, *o);
        c.host.editComponent(o->Id);
        return ToolResponse::nothing();
    }
    // A loose text opens its editor and gives no sizes.
    if (o->Kind == TEXT) return EditTextObject(c, o->Id);
    if (c.state.doubleClickTakesSizes) TakeToolValues(c.state, *o);
    return ToolResponse::nothing();
}

// One drag of a node: the first movement opens the gesture (and inserts the node of a midpoint
// handle); the node follows the pointer with object capture, ALT alignment and grid steps.
ToolResponse StandardTool::dragNode(ToolContext &c, const PointerEvent &e)
{
    NodeDrag &d = *node_;
    Board &b = *c.board();
    TObjekt *o = b.find(d.id);
    // If the object vanished, for example by undo, every drag state and decoration is dropped and
    // any open gesture is reverted.
    if (!o) {
        node_.reset();
    move_.reset();
    rect_.reset();
    ClearGestureDecorations(c.host.overlay());
        return ToolResponse::revert();
    }
    if (e.isRelease(PointerButton::Left) || e.isPress(PointerButton::Right)) {
        const NodeDrag done = *std::exchange(node_, std::nullopt);
        // A press and release with no movement never opened a gesture, so nothing is committed.
        if (!done.moved) return ToolResponse::nothing();
        // A newly inserted node released back at the press point is removed again.
        if (done.inserted && o->Points[size_t(done.node)] == FPoint{float(done.press.x), float(done.press.y)})
            o->Points.erase(o->Points.begin() + done.node);
        // Only a changed track gets the clean-up: a drag released in place changes nothing.
        if (o->Kind != CIRCLE && o->Points != done.original)
            CleanTrackNodes(*o, b, c.state.optimiseTracks, c.state.board.InnerLayers != 0);
        return ToolResponse::commit();
    }
    if (e.type != PointerEvent::Type::Move) return ToolResponse::nothing();
    if (!d.moved) {
        d.moved = true;
        // The gesture opens on the first movement only. A midpoint is inserted after the segment's
        // start, so segment 2 gets a new point at index 3, and the drag then follows that point.
        c.gesture.begin();
        if (o->Kind != CIRCLE && d.node >= 500000 && !d.segment) {
            const int seg = d.node - 500000;
            o->Points.insert(o->Points.begin() + seg + 1, FPoint{float(d.grab.x), float(d.grab.y)});
            d.node = seg + 1;
            d.inserted = true;
        }
    }
    const Modifiers &m = e.modifiers;
    if (o->Kind == CIRCLE) {
        const DPoint centre{o->X, o->Y};
        // Handle 0 sets ParamB and the other handle sets ParamA, both from the pointer's angle
        // around the centre.
        const int32_t a = CircleEndAngle(centre, e.board, m.ctrl);
        (d.node == 0 ? o->ParamB : o->ParamA) = a;
        // ALT also changes the radius, in whole grid steps from the old one unless CTRL is held.
        // An old radius of 2000, a grid of 500 and a pointer at 2740 give 2000 + round(1.48) * 500
        // = 2500. The width comes from the current track width.
        if (m.alt) {
            const double oldR = (double(o->SizeA) + o->SizeB) / 2;
            double r = std::hypot(e.board.x - centre.x, e.board.y - centre.y);
            if (!m.ctrl) r = oldR + std::round((r - oldR) / c.host.grid()) * c.host.grid();
            const double w = c.state.trackWidth;
            o->SizeA = float(r + w / 2);
            o->SizeB = float(std::max(0.0, r - w / 2));
        }
        return ToolResponse::changed();
    }
    // The grab-to-press offset is kept, so the node does not jump onto the pointer.
    DPoint pos{e.board.x + d.grab.x - d.press.x, e.board.y + d.grab.y - d.press.y};
    const double px = std::hypot(pos.x - d.press.x, pos.y - d.press.y) * c.host.zoom();
    // A new node stays at the press point until the pointer has moved more than kNewNodeHold
    // pixels.
    if (d.inserted && px <= kNewNodeHold) {
        pos = d.press;
    } else if (auto captured = c.host.capture(pos, m)) {
        pos = *captured;
    } else {
        auto &pts = o->Points;
        if (m.alt && !d.segment) {
            const size_t k = size_t(d.node);
            std::optional<DPoint> a, bb;
            const bool zone = o->Kind == ZONE;
            // Zones wrap around to find neighbours. A track's end points have only one neighbour,
            // so one side stays empty.
            if (k > 0 || zone) a = DPoint{pts[(k + pts.size() - 1) % pts.size()].x, pts[(k + pts.size() - 1) % pts.size()].y};
            if (k + 1 < pts.size() || zone) bb = DPoint{pts[(k + 1) % pts.size()].x, pts[(k + 1) % pts.size()].y};
            pos = AlignNode(a ? &*a : nullptr, bb ? &*bb : nullptr, pos, m.ctrl);
        } else if (!m.ctrl) {
            // Inserted nodes snap to the absolute grid. Existing nodes move in whole steps from
            // their grab point, keeping any off-grid offset: a grab at x = 1030 with grid 100 and
            // pos 1290 gives 1030 + 3 * 100 = 1330.
            if (d.inserted) {
                pos = c.host.snapToGrid(pos, m);
            } else {
                const double g = c.host.grid();
                pos = {d.grab.x + std::round((pos.x - d.grab.x) / g) * g, d.grab.y + std::round((pos.y - d.grab.y) / g) * g};
            }
        }
        if (auto again = c.host.capture(pos, m)) pos = *again;
    }
    auto &pts = o->Points;
    if (d.segment) {
        const size_t i = size_t(d.node - 500000), j = (i + 1) % pts.size();
        const double dx = pos.x - d.grab.x, dy = pos.y - d.grab.y;
        // Both ends move from their original positions by the same delta, so the segment keeps its
        // shape.
        pts[i] = {float(d.original[i].x + dx), float(d.original[i].y + dy)};
        pts[j] = {float(d.original[j].x + dx), float(d.original[j].y + dy)};
    } else {
        pts[size_t(d.node)] = {float(pos.x), float(pos.y)};
    }
    return ToolResponse::changed();
}

// The selection follows the pointer as a preview; the release moves it as one undo step.
ToolResponse StandardTool::dragSelection(ToolContext &c, const PointerEvent &e)
{
    MoveDrag &d = *move_;
    OverlayState &ov = c.host.overlay();
    Board &b = *c.board();
    if (e.isRelease(PointerButton::Left) || e.isPress(PointerButton::Right)) {
        const MoveDrag done = *std::exchange(move_, std::nullopt);
        ClearGestureDecorations(ov);
        // A right press cancels, and a left release without movement changes nothing.
        if (!done.moved || !e.isRelease(PointerButton::Left)) return ToolResponse::overlay();
        // A zero offset opens no undo step.
        if (done.offset.x == 0 && done.offset.y == 0) return ToolResponse::overlay();
        c.gesture.begin();
        MoveSelection(b, done.offset.x, done.offset.y);
        ShiftRubberNodes(b, done.rubber, done.offset.x, done.offset.y);
        return ToolResponse::commit();
    }
    // Only moves with the left button held update the drag.
    if (e.type != PointerEvent::Type::Move || !e.leftHeld) return ToolResponse::nothing();
    const std::optional<BoardRect> box = SelectionBox(b, c.state);
    // If nothing is selected any more, the drag is dropped.
    if (!box) {
        move_.reset();
        return ToolResponse::nothing();
    }
    // The moving ids, placement lines and rubber-band nodes are captured once, at the first
    // movement, and kept for the whole drag.
    if (!d.moved) {
        d.moved = true;
        ov.moving.clear();
        for (const auto &o : b.objects)
            if (o->Selected) ov.moving.push_back(o->Id);
        ov.placementLines = PlacementLinesOfSelection(b.objects);
        d.rubber = RubberBandNodes(b, c.host.rubberBandLevel());
        ov.stretched.clear();
        for (const RubberNode &n : d.rubber) ov.stretched.emplace_back(n.track, n.node);
    }
    // The snap acts on the grab point, so the grabbed point lands on the snap target. ClampMove
    // then keeps the selection's box on the board.
    const DPoint landed = c.host.snapMove(d.grab, {e.board.x - d.press.x, e.board.y - d.press.y}, e.modifiers);
    d.offset = ClampMove(*box, {landed.x - d.grab.x, landed.y - d.grab.y}, c.state.board);
    // Until the release, the offset lives only in the overlay and the board is unchanged.
    ov.moveDx = d.offset.x;
    ov.moveDy = d.offset.y;
    return ToolResponse::overlay();
}

ToolResponse StandardTool::dragRect(ToolContext &c, const PointerEvent &e)
{
    OverlayState &ov = c.host.overlay();
    const QPointF start = *rect_;
    if (e.type == PointerEvent::Type::Move && e.leftHeld) {
        // The rectangle is normalised, so it can be dragged in any direction.
        ov.selectionRect = QRect(start.toPoint(), e.pixel.toPoint()).normalized();
        return ToolResponse::overlay();
    }
    if (!e.isRelease(PointerButton::Left) && !e.isPress(PointerButton::Right)) return ToolResponse::nothing();
    rect_.reset();
    // A click without a drag draws no rectangle, so nothing is selected; any clearing happened at
    // the press.
    const bool drawn = ov.selectionRect.has_value();
    ov.selectionRect.reset();
    if (!drawn || !e.isRelease(PointerButton::Left)) return ToolResponse::overlay();
    Board &b = *c.board();
    if (!SelectInRect(b, c.state, c.host.toBoard(start), c.host.toBoard(e.pixel), e.modifiers.alt))
        return ToolResponse::overlay();
    b.touch();
    return ToolResponse::changed();
}

ToolResponse StandardTool::nodeMenu(ToolContext &c, ObjectId id, int node)
{
    const TObjekt *o = c.board()->find(id);
    // The captions follow the NodeCommand values 0 to kNodeCommands - 1, and the chosen index is
    // cast back with that order.
    static constexpr const Text3 *captions[kNodeCommands] = {&kNodeRemove,    &kNodeInsert, &kNodeToGrid,
                                                              &kNodeAllToGrid, &kNodeSplit,  &kNodeJoin};
    QStringList items;
    std::vector<bool> enabled;
    for (int i = 0; i < kNodeCommands; ++i) {
        items << captions[i]->str();
        enabled.push_back(NodeCommandEnabled(*o, node, NodeCommand(i)));
    }
    const int chosen = c.host.popupMenu(items, enabled);
    // A cancelled menu (negative index) or a disabled entry does nothing.
    if (chosen < 0 || chosen >= kNodeCommands || !enabled[size_t(chosen)]) return ToolResponse::overlay();
    NodeCommandContext ctx;
    ctx.toGrid = [&c](DPoint p) { return c.host.snapToGrid(p, {}); };
    ctx.straighten = c.state.optimiseTracks;
    ctx.innerLayers = c.state.board.InnerLayers != 0;
    // The gesture opens before the command, so a failing command is reverted as a whole; only a
    // failed Join explains itself.
    c.gesture.begin();
    if (!RunNodeCommand(*c.board(), id, node, NodeCommand(chosen), ctx)) {
        if (NodeCommand(chosen) == NodeCommand::Join) c.host.message(MessageKind::Information, kNoTrackToJoin.str());
        return ToolResponse::revert();
    }
    return ToolResponse::commit();
}

ToolResponse StandardTool::dragOrigin(ToolContext &c, const PointerEvent &e)
{
    if (e.isRelease(PointerButton::Left)) {
        draggingOrigin_ = false;
        // The gesture opened at the press is committed on release.
        return ToolResponse::commit();
    }
    if (e.type != PointerEvent::Type::Move) return ToolResponse::nothing();
    BoardRecord &r = c.state.board;
    const DPoint p = c.host.snap(e.board, e.modifiers);
    // The origin is clamped into [0, Width] and [-Height, 0], with negative sizes taken as 0.
    const int32_t x = std::clamp(roundToInt(p.x), 0, std::max(0, r.Width));
    const int32_t y = std::clamp(roundToInt(p.y), -std::max(0, r.Height), 0);
    // An unchanged origin returns nothing, so moves within one snap step cause no redraw.
    if (x == r.OriginX && y == r.OriginY) return ToolResponse::nothing();
    r.OriginX = x;
    r.OriginY = y;
    return ToolResponse::changed();
}

ToolResponse StandardTool::end(ToolContext &c, EndReason)
{
    draggingOrigin_ = false;
    overNode_ = false;
    node_.reset();
    c.host.overlay().nameLabel.clear();
    // The mode ends with the same revert response used after failed operations that had an open
    // gesture.
    return ToolResponse::revert();
}

}  // namespace tracora
