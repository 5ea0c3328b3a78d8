/*
 * Keeps the selection in step with what lies under the pointer and, on a left click, routes or
 * un-routes. Both moves and left presses go through classify, which selects the two pads of an air
 * wire or one autorouted track and remembers that track in track_. The pad pair lives only in the
 * objects' Selected flags, and SelectedRoutePair reads it back. pointer then either resolves the
 * remembered track or builds a RouteRequest from the selected pair. After routing, every selection
 * is cleared and the cursor is restored.
 */
#include "editing/tools/AutorouteTool.h"

#include "automation/AutoRouter.h"
#include "automation/Texts.h"
#include "editing/EditController.h"
#include "editing/Texts.h"
#include "model/Board.h"
#include "view/Overlay.h"

namespace tracora {

QString AutorouteTool::helpText() const { return kHelpAutoroute.str(); }

ToolResponse AutorouteTool::begin(ToolContext &c)
{
    c.host.setCursor(ToolCursor::Autoroute);
    return ToolResponse::nothing();
}

ToolResponse AutorouteTool::end(ToolContext &c, EndReason)
{
    // Drops any search rectangle still in the overlay, so it does not stay drawn after the mode
    // ends.
    c.host.overlay().searchRect.reset();
    return ToolResponse::overlay();
}

int AutorouteTool::classify(ToolContext &c, const PointerEvent &e, bool &changed)
{
    Board &b = *c.board();
    // Flips a flag only when it differs and raises changed, so the caller repaints only when
    // something really changed; null objects are ignored.
    const auto setSelected = [&](TObjekt *o, bool on) {
        if (o && bool(o->Selected) != on) {
            o->Selected = on;
            changed = true;
        }
    };
    // Clears at most one selected track other than except and stops there, since this tool keeps
    // at most one track selected.
    const auto deselectFirstTrack = [&](const TObjekt *except) {
        for (auto &o : b.objects)
            if (o->Kind == TRACK && o->Selected && o.get() != except) {
                setSelected(o.get(), false);
                return;
            }
    };
    // Air wires are tested first, in pixel space, so a wire wins over a track lying beneath it.
    const std::optional<AirWire> wire =
        HitConnection(b, e.pixel, c.host.zoom(), [&c](DPoint p) { return c.host.toPixel(p); });
    const auto highlighted = SelectedRoutePair(b);
    if (wire) {
        track_ = ObjectId::None;
        // The same pair in either order is already highlighted, so nothing is touched and changed
        // stays false.
        if (highlighted && ((highlighted->first == wire->a && highlighted->second == wire->b) ||
                            (highlighted->first == wire->b && highlighted->second == wire->a)))
            return 1;
        if (highlighted) {
            setSelected(b.find(highlighted->first), false);
            setSelected(b.find(highlighted->second), false);
        }
        setSelected(b.find(wire->a), true);
        setSelected(b.find(wire->b), true);
        // Selecting a wire also drops a routed track selected by an earlier hover.
        deselectFirstTrack(nullptr);
        return 1;
    }
    // With no wire under the pointer, the old pad pair is cleared before the track test, so at
    // most one thing stays highlighted.
    if (highlighted) {
        setSelected(b.find(highlighted->first), false);
        setSelected(b.find(highlighted->second), false);
    }
    const Hit hit = hits_.at(b, c.state, e.board, c.host.zoom());
    TObjekt *o = hit ? b.find(hit.id) : nullptr;
    // Only tracks flagged Autorouted qualify; hand-drawn tracks fall through to 0.
    if (o && o->Kind == TRACK && o->Autorouted) {
        // The other track is cleared first, so selecting this one never leaves two tracks
        // selected.
        deselectFirstTrack(o);
        setSelected(o, true);
        track_ = o->Id;
        return 2;
    }
    track_ = ObjectId::None;
    deselectFirstTrack(nullptr);
    return 0;
}

ToolResponse AutorouteTool::pointer(ToolContext &c, const PointerEvent &e)
{
    Board *b = c.board();
    if (!b) return ToolResponse::nothing();
    if (e.isPress(PointerButton::Right)) return ToolResponse::switchTo(EditMode::Standard);
    if (e.type != PointerEvent::Type::Move && !e.isPress(PointerButton::Left)) return ToolResponse::nothing();
    bool changed = false;
    const int what = classify(c, e, changed);
    // Moves only update the highlight, and a left press over nothing only reports selection
    // changes.
    if (e.type == PointerEvent::Type::Move || what == 0)
        return changed ? ToolResponse::changed() : ToolResponse::nothing();

    if (what == 2) {
        // track_ is reset right after use so a stale id cannot be resolved a second time.
        ResolveAutoroute(c.project, c.state, track_);
        track_ = ObjectId::None;
        c.host.routeStatus(kRouteResolved.str());
        c.host.historyChanged();
        return ToolResponse::changed();
    }
    // The endpoints are read back from the selection, where classify just put the wire's pads.
    const auto pads = SelectedRoutePair(*b);
    // If the pair cannot be read back, no routing starts.
    if (!pads) return changed ? ToolResponse::changed() : ToolResponse::nothing();
    RouteRequest req;
    req.start = pads->first;
    req.target = pads->second;
    req.settings = c.host.routeSettings();
    req.trackClearance = c.state.defaultClearance;
    c.host.routeStatus(kRouteAnalyzing.str());
    // The wait cursor stays up for the whole RouteConnection call and is replaced by the mode
    // cursor afterwards, whatever the outcome.
    c.host.setCursor(ToolCursor::Wait);
    const RouteOutcome r = RouteConnection(c.project, c.state, req, c.host.routeObserver());
    c.host.overlay().searchRect.reset();
    c.host.setCursor(ToolCursor::Autoroute);
    // Every object is deselected after any outcome, so the routed pads no longer read as a
    // highlighted pair.
    for (auto &o : b->objects) o->Selected = 0;
    c.host.routeStatus(RouteStatusText(r.status));
    // Only a successful route reports a history change, but the view is redrawn either way.
    if (r.status == RouteStatus::Successful) c.host.historyChanged();
    return ToolResponse::changed();
}

}  // namespace tracora
