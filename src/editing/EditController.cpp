/*
 * Drives the drawing area's editing: it builds the tool of each mode through the factory, hands it
 * pointer and key events inside `run`, and turns each ToolResponse into commits, reverts and host
 * notifications. Two Gesture transactions hold the shared undo state: `gesture_` for the tool's
 * operation and `fieldSession_` for edits from value fields. The field session is committed before
 * a pointer press, most key commands and every mode request, so its changes never join a tool's
 * transaction. A mode change ends the old tool, reverts what it left open, resets overlay,
 * selection and tool values in enterMode, then begins the new tool.
 */
#include "editing/EditController.h"

#include "editing/Texts.h"
#include "editing/tools/AutorouteTool.h"
#include "editing/tools/ConnectTool.h"
#include "editing/tools/MeasureTool.h"
#include "editing/tools/PasteTool.h"
#include "editing/tools/PlaceTool.h"
#include "editing/tools/RectangleTool.h"
#include "editing/tools/RingTool.h"
#include "editing/tools/SolderMaskTool.h"
#include "editing/tools/SpecialShapeTool.h"
#include "editing/tools/TestTool.h"
#include "editing/tools/StandardTool.h"
#include "editing/tools/TrackTool.h"
#include "editing/tools/TextTool.h"
#include "editing/tools/ZoomTool.h"
#include "editing/RubberBand.h"
#include "editing/Selection.h"
#include "editing/SelectionCommands.h"
#include "model/Board.h"
#include "model/EditingState.h"
#include "view/Overlay.h"

#include <QtGlobal>
#include <exception>

namespace tracora {

// The project's active board; it can be null, as the checks on `p_.active()` in this file show.
Board *ToolContext::board() const { return project.active(); }

// Returns false when no transaction is open, else what Transaction::commit reports; apply uses
// that to decide whether the history changed. The transaction is dropped either way, so the next
// begin opens a fresh one.
bool Gesture::commit()
{
    if (!tx_) return false;
    const bool kept = tx_->commit();
    tx_.reset();
    return kept;
}

// Does nothing without an open transaction; otherwise it undoes it and drops it.
void Gesture::revert()
{
    if (!tx_) return;
    tx_->revert();
    tx_.reset();
}

// Track and Zone share TrackTool, told apart by its flag; Pad and SmdPad share PlaceTool; Zoom and
// PhotoView share ZoomTool. Every listed mode gets a tool, so only a value outside them reaches
// the null default, which setMode refuses.
std::unique_ptr<Tool> MakeTool(EditMode m)
{
    switch (m) {
    case EditMode::Standard: return std::make_unique<StandardTool>();
    case EditMode::Zoom: return std::make_unique<ZoomTool>();
    case EditMode::PhotoView: return std::make_unique<ZoomTool>(EditMode::PhotoView);
    case EditMode::Track: return std::make_unique<TrackTool>(false);
    case EditMode::Zone: return std::make_unique<TrackTool>(true);
    case EditMode::Pad: return std::make_unique<PlaceTool>(false);
    case EditMode::SmdPad: return std::make_unique<PlaceTool>(true);
    case EditMode::Ring: return std::make_unique<RingTool>();
    case EditMode::Rectangle: return std::make_unique<RectangleTool>();
    case EditMode::Measure: return std::make_unique<MeasureTool>();
    case EditMode::SolderMask: return std::make_unique<SolderMaskTool>();
    case EditMode::PastePlacement: return std::make_unique<PasteTool>();
    case EditMode::Connection: return std::make_unique<ConnectTool>();
    case EditMode::Test: return std::make_unique<TestTool>();
    case EditMode::TextPlacement: return std::make_unique<TextTool>();
    case EditMode::Autoroute: return std::make_unique<AutorouteTool>();
    case EditMode::SpecialShape: return std::make_unique<SpecialShapeTool>();
    default: return nullptr;
    }
}

// `makeTool_` is declared before `tool_`, so it is already set when the Standard tool is made
// here; that tool's begin is not run.
EditController::EditController(Project &p, EditingState &s, ToolHost &host, ToolFactory makeTool)
    : p_(p), s_(s), host_(host), gesture_(p, s), fieldSession_(p, s), makeTool_(std::move(makeTool)),
      tool_(makeTool_(EditMode::Standard))
{
}

void EditController::beginFieldSession()
{
    // The previous session is committed first, so each session becomes its own undo step.
    finishFieldSession();
    fieldSession_.begin();
}

void EditController::applyFieldChange(const std::function<void(Board &)> &change)
{
    Board *b = p_.active();
    if (!b) return;
    // begin opens a transaction only when none is open, so every change until the next finish
    // joins the same one.
    fieldSession_.begin();
    change(*b);
    b->touch();
    host_.boardChanged();
}

void EditController::finishFieldSession()
{
    if (!fieldSession_.active()) return;
    // historyChanged is sent only when the commit reports that something was kept.
    if (fieldSession_.commit()) host_.historyChanged();
}

EditController::~EditController() = default;

// Built anew for each call, from references to the controller's shared objects.
ToolContext EditController::context() { return ToolContext{p_, s_, host_, gesture_, clipboard_}; }

template <class Call> void EditController::run(Call &&call)
{
    ToolContext c = context();
    ToolResponse r;
    try {
        r = call(*tool_, c);
    } catch (const std::exception &e) {
        // The board goes back to where the gesture began and the tool starts afresh.
        gesture_.revert();
        // A fresh tool of the same mode replaces the one that threw, so no half-built state
        // survives; the field session is left alone.
        tool_ = makeTool_(mode_);
        ClearGestureDecorations(host_.overlay());
        host_.overlayChanged();
        host_.boardChanged();
        host_.message(MessageKind::Error, kGestureFailed.str() + QString::fromLocal8Bit(e.what()));
        return;
    }
    // apply may switch mode and replace `tool_`, so the help text below comes from the tool now in
    // place.
    apply(r);
    host_.setHelpText(tool_->helpText());
}

void EditController::apply(const ToolResponse &r)
{
    switch (r.result) {
    case ToolResult::Nothing: break;
    case ToolResult::Overlay: host_.overlayChanged(); break;
    // The board changes without a commit; the changes stay in the open gesture until a Commit or
    // Revert.
    case ToolResult::Changed:
        if (Board *b = p_.active()) b->touch();
        host_.boardChanged();
        break;
    case ToolResult::Commit:
    case ToolResult::SwitchMode:
        if (gesture_.active()) {
            const bool kept = gesture_.commit();
            host_.boardChanged();
            if (kept) host_.historyChanged();
        }
        // The gesture is committed before the switch, so setMode finds no open gesture to revert.
        if (r.result == ToolResult::SwitchMode) setMode(r.next);
        break;
    case ToolResult::Revert:
        if (gesture_.active()) {
            gesture_.revert();
            host_.boardChanged();
        }
        break;
    }
}

bool EditController::setMode(EditMode m)
{
    // Runs even when the mode stays the same, so choosing the current mode still closes a field
    // session.
    finishFieldSession();
    if (m == mode_) return true;
    // The new tool is made before the old one is ended, so a refused mode leaves the current tool
    // and gesture untouched.
    std::unique_ptr<Tool> next = makeTool_(m);
    if (!next) return false;
    run([](Tool &t, ToolContext &c) { return t.end(c, EndReason::ModeChange); });
    // Whatever the old tool left open is undone rather than kept.
    if (gesture_.active()) apply(ToolResponse::revert());
    const EditMode from = mode_;
    mode_ = m;
    tool_ = std::move(next);
    enterMode(from, m);
    run([](Tool &t, ToolContext &c) { return t.begin(c); });
    host_.modeChanged(m);
    return true;
}

// What every change of mode does before the new tool begins.
void EditController::enterMode(EditMode from, EditMode to)
{
    ClearGestureDecorations(host_.overlay());
    host_.overlay().preview.clear();
    host_.overlayChanged();
    // True when the change goes either way between the two modes.
    const auto between = [&](EditMode a, EditMode b) { return (from == a && to == b) || (from == b && to == a); };
    // Standard and Zoom in either direction keep the selection, as do Test or PastePlacement
    // returning to Standard; Standard to Test, for example, clears it.
    const bool keepSelection = between(EditMode::Standard, EditMode::Zoom) ||
                               ((from == EditMode::Test || from == EditMode::PastePlacement) && to == EditMode::Standard);
    // DeselectAll reports whether anything was selected, so the board is touched only when the
    // selection really changed.
    if (Board *b = p_.active(); b && !keepSelection && DeselectAll(*b)) {
        b->touch();
        host_.boardChanged();
    }
    switch (to) {
    // Entering a drawing mode takes its values from the defaults, which ApplyFavourite sets along
    // with the current values.
    case EditMode::Track: s_.trackWidth = s_.defaultTrackWidth; break;
    case EditMode::Pad:
        s_.padDiameter = s_.defaultPadDiameter;
        s_.padDrill = s_.defaultPadDrill;
        s_.padForm = s_.defaultPadForm;
        break;
    case EditMode::SmdPad:
        s_.smdX = s_.defaultSmdX;
        s_.smdY = s_.defaultSmdY;
        break;
    default: break;
    }
    s_.defaultClearance = kDefaultClearance;
    // The cutout flags survive only when entering their own mode.
    if (to != EditMode::Zone) s_.cutoutPolygon = false;
    if (to != EditMode::Rectangle) s_.cutoutRect = false;
    host_.setCursor(ToolCursor::Arrow);
}

void EditController::pointer(const PointerEvent &e)
{
    // Stored before the tool runs, so spaceKey can refuse the temporary zoom during a left drag.
    leftHeld_ = e.leftHeld;
    if (e.type == PointerEvent::Type::Press) finishFieldSession();
    run([&e](Tool &t, ToolContext &c) { return t.pointer(c, e); });
}

KeySituation EditController::keySituation() const
{
    KeySituation k;
    k.mode = mode_;
    // `drawing` reflects whether the tool reports itself as bending.
    k.drawing = tool_->bending();
    const Board *b = p_.active();
    // Delete needs an active board, a selection and a mode other than Connection and Autoroute.
    k.deleteEnabled = b && mode_ != EditMode::Connection && mode_ != EditMode::Autoroute && SelectedCount(*b) > 0;
    return k;
}

bool EditController::key(const KeyEvent &e)
{
    const KeyDecision d = DecideKey(e, keySituation());
    // A Pass decision is never carried out and counts as not taken.
    return d.command != KeyCommand::Pass && runKey(d, e);
}

bool EditController::runKey(const KeyDecision &d, const KeyEvent &e)
{
    // Each layer key commits the field session first; only the silkscreen cycle carries a track or
    // zone under construction along.
    const auto layerKey = [this](int layer, bool carry) {
        finishFieldSession();
        setActiveLayer(layer, carry);
        return true;
    };
    const bool inner = s_.board.InnerLayers != 0;
    switch (d.command) {
    case KeyCommand::Swallow: return true;
    case KeyCommand::ToolKey: {
        finishFieldSession();
        bool taken = false;
        // The tool's `taken` flag is not read: the key always counts as taken.
        run([&](Tool &t, ToolContext &c) { return t.key(c, e, taken); });
        return true;
    }
    case KeyCommand::SpaceZoom: return spaceKey(e);
    case KeyCommand::StepToolValues:
        StepToolValues(s_, mode_, e.key, e.modifiers.ctrl);  // a refused step leaves the values
        return true;
    case KeyCommand::MoveSelection: return moveSelectionByKey(e);
    case KeyCommand::DeleteSelection: return deleteSelectionByKey();
    case KeyCommand::PreviousLayer: return layerKey(CycleLayer(s_.board.ActiveLayer, inner, false), false);
    case KeyCommand::NextLayer: return layerKey(CycleLayer(s_.board.ActiveLayer, inner, true), false);
    case KeyCommand::OtherCopperSide: return layerKey(OtherCopperSideLayer(s_.board.ActiveLayer), false);
    case KeyCommand::SilkscreenCycle: return layerKey(SilkscreenCycleLayer(s_.board.ActiveLayer), true);
    case KeyCommand::Escape: escape(); return true;
    // Commands this side does not carry out report the key as not taken.
    default: return false;
    }
}

void EditController::setActiveLayer(int layer, bool carry)
{
    // Only layers 1 to 7 are accepted; any other value changes nothing.
    if (layer < 1 || layer > 7) return;
    s_.board.ActiveLayer = layer;
    // The chosen layer is made visible, so the active layer is never a hidden one.
    s_.board.LayerVisible[size_t(layer - 1)] = 1;
    if (carry) run([](Tool &t, ToolContext &c) { return t.activeLayerChanged(c); });
    host_.boardChanged();
}

// Arrows outside the drawing modes move the selection (and the rubber-band ends) by a grid
// step as one undo step; not while a drag is in progress.
bool EditController::moveSelectionByKey(const KeyEvent &e)
{
    finishFieldSession();
    Board *b = p_.active();
    if (!b || busy() || !SelectedCount(*b)) return true;
    const double step = KeyStep(host_.grid(), e.modifiers.ctrl, e.modifiers.shift);
    // Right and Up give positive steps, Left and Down negative; a key that is none of these leaves
    // that axis at zero.
    const double dx = e.key == Qt::Key_Right ? step : e.key == Qt::Key_Left ? -step : 0;
    const double dy = e.key == Qt::Key_Up ? step : e.key == Qt::Key_Down ? -step : 0;
    gesture_.begin();
    // The rubber-band nodes are collected before the move, while they still sit on the old
    // positions of the selection.
    const std::vector<RubberNode> rubber = RubberBandNodes(*b, host_.rubberBandLevel());
    MoveSelection(*b, dx, dy);
    ShiftRubberNodes(*b, rubber, dx, dy);
    b->touch();
    // The move and the rubber-band shift are committed together as one undo step.
    apply(ToolResponse::commit());
    return true;
}

bool EditController::deleteSelectionByKey()
{
    finishFieldSession();
    Board *b = p_.active();
    if (!b || busy()) return true;
    // A gesture is opened even when DeleteSelection removes nothing; the commit then decides
    // whether history changed.
    gesture_.begin();
    if (DeleteSelection(*b)) b->touch();
    apply(ToolResponse::commit());
    return true;
}

// ESC finishes a track or zone under construction, cancels text placement and returns to
// Standard mode.
void EditController::escape()
{
    finishFieldSession();
    // Dropped first, so a SPACE release after ESC does not switch back to the mode the zoom came
    // from.
    spaceReturn_.reset();
    run([](Tool &t, ToolContext &c) { return t.end(c, EndReason::Escape); });
    if (gesture_.active()) apply(ToolResponse::revert());
    // Outside Standard, setMode ends the tool once more, this time with ModeChange.
    setMode(EditMode::Standard);
}

// SPACE held: Zoom mode until it is released, except where a zoom would disturb (Zoom itself,
// the photo view, whose pointer zooms already, the dialog modes, a left drag in progress). Repeats of the key are ignored.
bool EditController::spaceKey(const KeyEvent &e)
{
    if (e.autoRepeat) return true;
    if (e.type == KeyEvent::Type::Release) {
        if (!spaceReturn_) return false;
        // std::exchange clears the pending return before setMode runs. Example: SPACE in Track
        // enters Zoom with Track stored; its release returns to Track.
        const EditMode back = *std::exchange(spaceReturn_, std::nullopt);
        setMode(back);
        return true;
    }
    if (spaceReturn_ || leftHeld_ || mode_ == EditMode::Zoom || mode_ == EditMode::PhotoView ||
        mode_ == EditMode::SpecialShape || mode_ == EditMode::TextPlacement)
        return false;
    const EditMode back = mode_;
    if (!setMode(EditMode::Zoom)) return false;
    // Stored only after the switch succeeded, so a refused Zoom leaves no return pending.
    spaceReturn_ = back;
    return true;
}

void EditController::focusLost()
{
    // A SPACE release lost to another window still ends the temporary zoom.
    if (spaceReturn_) setMode(*std::exchange(spaceReturn_, std::nullopt));
    // Ends the tool only when it or a gesture is busy; the field session is not committed here.
    if (!busy()) return;
    run([](Tool &t, ToolContext &c) { return t.end(c, EndReason::FocusLost); });
    if (gesture_.active()) apply(ToolResponse::revert());
}

void EditController::abandon()
{
    // The field session is committed before the tool is ended, so its changes are kept.
    finishFieldSession();
    if (!busy()) return;
    run([](Tool &t, ToolContext &c) { return t.end(c, EndReason::Abandon); });
    if (gesture_.active()) apply(ToolResponse::revert());
}

}  // namespace tracora
