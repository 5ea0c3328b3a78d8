/*
 * Draws tracks, and zones when zone_ is set, as a board object that grows node by node inside one
 * gesture. start adds the object with its first node and keeps only its id in drawing_. addNode
 * appends nodes, with a bend point chosen by bendMode. A right press or end calls finish, which
 * deletes objects that are too short, cleans the nodes, closes zones and answers commit. Movements
 * snap pointer_ and redraw the overlay preview. Keys cycle the bend mode, place or take back a via
 * (F9), step the width and drop the last node. viaStep_ keeps what the last via changed until
 * another node is added.
 */
#include "editing/tools/TrackTool.h"

#include "editing/EditController.h"
#include "editing/KeyCommands.h"
#include "editing/Texts.h"
#include "editing/TrackEditing.h"
#include "editing/tools/PlaceTool.h"
#include "model/Board.h"
#include "model/EditingState.h"
#include "view/Overlay.h"

#include <algorithm>
#include <cmath>

namespace tracora {

namespace {

FPoint fp(DPoint p) { return {float(p.x), float(p.y)}; }
DPoint dp(FPoint p) { return {p.x, p.y}; }

// A track through the points, in the look of the object being drawn.
TObjekt previewTrack(int32_t width, int layer, std::vector<FPoint> pts)
{
    TObjekt t = NewObject();
    InitTrack(t, width, layer);
    t.Points = std::move(pts);
    return t;
}

}  // namespace

QString TrackTool::helpText() const
{
    if (zone_) return (drawing_ ? kHelpZoneDrawing : kHelpZone).str();
    return (drawing_ ? kHelpTrackDrawing : kHelpTrack).str();
}

ToolResponse TrackTool::begin(ToolContext &c)
{
    c.host.setCursor(ToolCursor::Arrow);
    return ToolResponse::nothing();
}

void TrackTool::showPreview(ToolContext &c)
{
    OverlayState &ov = c.host.overlay();
    ov.preview.clear();
    const EditingState &s = c.state;
    const TObjekt *o = drawing_ ? c.board()->find(*drawing_) : nullptr;
    if (!o || o->Points.empty()) {
        // A disc of the track's width (at least 2 pixels across the radius) at the pointer.
        const double minWidth = 4 / std::max(c.host.zoom(), 1e-9);
        const int32_t w = std::max(s.trackWidth, int32_t(std::min(minWidth, 1e7)));
        ov.preview.push_back(previewTrack(w, s.board.ActiveLayer, {fp(pointer_), fp(pointer_)}));
        return;
    }
    const DPoint last = dp(o->Points.back());
    c.host.showInfo(pointer_, last);
    std::vector<FPoint> pts{fp(last)};
    // With a bend the preview runs last node → bend → pointer. Otherwise it is one straight
    // segment.
    if (auto q = BendPoint(last, pointer_, c.state.bendMode)) pts.push_back(fp(*q));
    pts.push_back(fp(pointer_));
    ov.preview.push_back(previewTrack(o->ParamA, o->Layer, std::move(pts)));
}

ToolResponse TrackTool::pointer(ToolContext &c, const PointerEvent &e)
{
    Board *b = c.board();
    if (!b) return ToolResponse::nothing();
    if (drawing_ && !b->find(*drawing_)) drawing_.reset();  // replaced from outside
    if (e.type == PointerEvent::Type::Move) {
        pointer_ = c.host.snap(e.board, e.modifiers);
        showPreview(c);
        // Only tracks light up pads with air wires; zones leave the highlight untouched.
        if (!zone_) highlightPadUnder(c, e.board);
        return ToolResponse::overlay();
    }
    if (e.isPress(PointerButton::Right)) {
        if (drawing_) return finish(c);
        return ToolResponse::switchTo(EditMode::Standard);
    }
    if (!e.isPress(PointerButton::Left)) return ToolResponse::nothing();
    pointer_ = c.host.snap(e.board, e.modifiers);
    return drawing_ ? addNode(c, pointer_) : start(c, pointer_);
}

// In Track mode a pad with air wires under the pointer shows itself and its partners.
void TrackTool::highlightPadUnder(ToolContext &c, DPoint p)
{
    std::vector<ObjectId> &lit = c.host.overlay().hoverHighlight;
    lit.clear();
    const Hit hit = hits_.at(*c.board(), c.state, p, c.host.zoom(), {true});
    const TObjekt *o = hit ? c.board()->find(hit.id) : nullptr;
    if (!o || !o->isPadLike() || o->Connections.empty()) return;
    lit.push_back(o->Id);
    for (const TObjekt *partner : o->Connections) lit.push_back(partner->Id);
}

ToolResponse TrackTool::start(ToolContext &c, DPoint p)
{
    const EditingState &s = c.state;
    c.gesture.begin();
    TObjekt o = NewObject();
    int layer = s.board.ActiveLayer;
    if (zone_) {
        InitZone(o, s.trackWidth, layer);
        if (s.cutoutPolygon || s.cutoutRect) {
            o.Cutout = 1;
            if (layer == S1) layer = C1;
            // A cutout drawn on S1 or S2 is put on C1 or C2 instead.
            if (layer == S2) layer = C2;
            o.Layer = uint8_t(layer);
        }
        // The zone stays open while it is drawn; cleanUp closes it at finish.
        o.Closed = 0;
    } else {
        InitTrack(o, s.trackWidth, layer);
    }
    o.Clearance = s.defaultClearance;
    o.Points.push_back(fp(p));
    drawing_ = c.board()->add(std::move(o)).Id;
        showPreview(c);
    return ToolResponse::changed();
}

ToolResponse TrackTool::addNode(ToolContext &c, DPoint p)
{
    TObjekt *o = c.board()->find(*drawing_);
    const FPoint last = o->Points.back();
    // A press on the last node adds nothing, so no zero-length segment appears.
    if (fp(p) == last) return ToolResponse::nothing();
    // A zone with at least three nodes is closed by a press on its first node.
    if (zone_ && o->Points.size() >= 3 && fp(p) == o->Points.front()) return finish(c);
    // A new node makes the last via permanent, so the next F9 places a new via instead of taking
    // this one back.
    viaStep_.reset();
    if (auto q = BendPoint(dp(last), p, c.state.bendMode); q && !(fp(*q) == last)) o->Points.push_back(fp(*q));
    o->Points.push_back(fp(p));
    showPreview(c);
    return ToolResponse::changed();
}

ToolResponse TrackTool::finish(ToolContext &c)
{
    Board *b = c.board();
    // drawing_ is cleared before any of the early returns below.
    const std::optional<ObjectId> id = std::exchange(drawing_, std::nullopt);
    viaStep_.reset();
    c.host.hideInfo();
    c.host.overlay().preview.clear();
    TObjekt *o = id ? b->find(*id) : nullptr;
    if (!o) return ToolResponse::commit();
    const size_t needed = zone_ ? 3 : 2;
    // A track needs 2 nodes and a zone 3. A single click followed by a right press leaves 1 node,
    // and the object is deleted inside the same gesture before commit.
    if (o->Points.size() < needed) {
        DeleteObject(*b, o);
        return ToolResponse::commit();
    }
    cleanUp(c, *o);
    return ToolResponse::commit();
}

void TrackTool::cleanUp(ToolContext &c, TObjekt &o)
{
    CleanTrackNodes(o, *c.board(), c.state.optimiseTracks, c.state.board.InnerLayers != 0);
    if (zone_) o.Closed = 1;
}

// F9: the track ends at its last node with a via there (an existing copper pad under it
// becomes one, if the user agrees), and a new track goes on from there on the other side.
ToolResponse TrackTool::via(ToolContext &c)
{
    Board &b = *c.board();
    TObjekt *track = b.find(*drawing_);
    if (!track || track->Points.size() < 2) return ToolResponse::nothing();
    const FPoint p = track->Points.back();
    TObjekt *pad = nullptr;
    for (auto &o : b.objects)
        if (o->Kind == PAD && isCopperLayer(o->Layer) && std::hypot(double(o->X) - p.x, double(o->Y) - p.y) <= o->SizeA)
            pad = o.get();
    ViaStep step;
    step.previousTrack = track->Id;
    step.previousLayer = c.state.board.ActiveLayer;
    if (pad && !IsThroughPad(*pad)) {
        // Declining the confirmation leaves the board and the drawing state unchanged.
        if (!c.host.confirm(kMakeVia.str())) return ToolResponse::nothing();
        pad->ThroughPad = 1;
        step.converted = true;
        step.via = pad->Id;
    } else if (pad) {
        step.via = ObjectId::None;  // already a via: nothing to take back
    } else {
        TObjekt v = NewPadAt(c.state, {p.x, p.y}, false);
        if (!isCopperLayer(v.Layer)) v.Layer = C1;
        v.ThroughPad = 1;
        step.via = b.add(std::move(v)).Id;
    }
    // The finished track gets the same node clean-up that finish gives it, but stays inside the
    // current gesture.
    cleanUp(c, *b.find(step.previousTrack));
    // C1 switches to C2; any other active layer, C2 or otherwise, switches to C1.
    const int layer = c.state.board.ActiveLayer == C1 ? C2 : C1;
    c.state.board.ActiveLayer = layer;
    // LayerVisible is indexed from 0 while layers count from 1, so the new layer is made visible.
    c.state.board.LayerVisible[size_t(layer - 1)] = 1;
    drawing_.reset();
    start(c, {p.x, p.y});
    viaStep_ = step;
    return ToolResponse::changed();
}

ToolResponse TrackTool::takeViaBack(ToolContext &c)
{
    Board &b = *c.board();
    // The steps of via are undone in reverse order: the new track is deleted, the pad is turned
    // back or the new via removed, the layer is restored and the previous track resumes.
    const ViaStep step = *std::exchange(viaStep_, std::nullopt);
    if (TObjekt *t = b.find(*drawing_)) DeleteObject(b, t);
    if (TObjekt *v = step.via != ObjectId::None ? b.find(step.via) : nullptr) {
        if (step.converted) v->ThroughPad = 0;
        else DeleteObject(b, v);
    }
    c.state.board.ActiveLayer = step.previousLayer;
    drawing_.reset();
    // Drawing resumes only if the previous track still exists; it keeps the clean-up it was given.
    if (b.find(step.previousTrack)) drawing_ = step.previousTrack;
    showPreview(c);
    return ToolResponse::changed();
}

ToolResponse TrackTool::key(ToolContext &c, const KeyEvent &e, bool &taken)
{
    taken = false;
    if (!drawing_ || e.type != KeyEvent::Type::Press) return ToolResponse::nothing();
    if (e.key == Qt::Key_Space) {
        taken = true;
        // Auto-repeat is taken but ignored, so holding SPACE advances only one bend mode.
        if (e.autoRepeat) return ToolResponse::nothing();
        c.state.bendMode = (c.state.bendMode + 1) % kBendModes;
        showPreview(c);
        return ToolResponse::overlay();
    }
    if (e.key == Qt::Key_F9 && !zone_) {
        taken = true;
        // A second F9 before any new node takes the via back.
        return viaStep_ ? takeViaBack(c) : via(c);
    }
    if (e.key == Qt::Key_F9) {
        // A zone goes to the other copper side with the active layer.
        taken = true;
        const int layer = c.state.board.ActiveLayer == C1 ? C2 : C1;
        if (TObjekt *o = c.board()->find(*drawing_)) o->Layer = uint8_t(layer);
        c.state.board.ActiveLayer = layer;
        c.state.board.LayerVisible[size_t(layer - 1)] = 1;
        showPreview(c);
        return ToolResponse::changed();
    }
    if (!zone_ && (e.key == Qt::Key_Left || e.key == Qt::Key_Right || e.key == Qt::Key_Up || e.key == Qt::Key_Down)) {
        // The width steps for the track under construction and for the tracks after it.
        taken = true;
        TObjekt *o = c.board()->find(*drawing_);
        // When StepToolValues reports no change, the track keeps its width.
        if (!o || !StepToolValues(c.state, EditMode::Track, e.key, e.modifiers.ctrl)) return ToolResponse::nothing();
        o->ParamA = c.state.trackWidth;
        showPreview(c);
        return ToolResponse::changed();
    }
    if (e.key == Qt::Key_Delete) {
        taken = true;
        TObjekt *o = c.board()->find(*drawing_);
        // The first node is never removed, so the track under construction always keeps a start.
        if (!o || o->Points.size() < 2) return ToolResponse::nothing();
        o->Points.pop_back();
        showPreview(c);
        return ToolResponse::changed();
    }
    return ToolResponse::nothing();
}

// F11: the object under construction goes to the new active layer (a cutout only while that
// is a copper layer).
ToolResponse TrackTool::activeLayerChanged(ToolContext &c)
{
    TObjekt *o = drawing_ ? c.board()->find(*drawing_) : nullptr;
    if (!o) return ToolResponse::nothing();
    o->Layer = uint8_t(c.state.board.ActiveLayer);
    // A cutout flag is kept only on copper layers.
    if (!isCopperLayer(o->Layer)) o->Cutout = 0;
    showPreview(c);
    return ToolResponse::changed();
}

ToolResponse TrackTool::end(ToolContext &c, EndReason why)
{
    if (why == EndReason::Abandon) {
        drawing_.reset();
        c.host.hideInfo();
        c.host.overlay().preview.clear();
        // The revert response lets the controller undo the gesture, so the object is gone without
        // finish.
        return ToolResponse::revert();
    }
    if (!drawing_) {
        c.host.overlay().preview.clear();
        return ToolResponse::overlay();
    }
    return finish(c);
}

}  // namespace tracora
