#pragma once
#include "editing/EditMode.h"
#include "editing/ToolEvents.h"
#include "editing/ToolHost.h"

namespace tracora {

struct Project;
struct EditingState;
struct Board;
class Gesture;
struct Clipboard;

// What a tool call did.
enum class ToolResult {
    Nothing,     // no visible change
    Overlay,     // only the pointer decorations changed
    Changed,     // the board changed and the gesture goes on
    Commit,      // the gesture is finished: keep it as one undo step (if it changed anything)
    Revert,      // the gesture is abandoned: the board goes back to where it began
    SwitchMode,  // finish as Commit, then change to `next`
};

struct ToolResponse {
    ToolResult result = ToolResult::Nothing;
    EditMode next = EditMode::Standard;

    static ToolResponse nothing() { return {}; }
    static ToolResponse overlay() { return {ToolResult::Overlay}; }
    static ToolResponse changed() { return {ToolResult::Changed}; }
    static ToolResponse commit() { return {ToolResult::Commit}; }
    static ToolResponse revert() { return {ToolResult::Revert}; }
    static ToolResponse switchTo(EditMode m) { return {ToolResult::SwitchMode, m}; }
};

// Why a tool is asked to end what it is doing.
enum class EndReason {
    ModeChange,  // another mode was chosen
    Escape,      // ESC
    FocusLost,   // the window lost the keyboard
    Abandon,     // something outside the tools is about to replace the board (undo, loading)
};

// Everything a tool call may use. The gesture opens the transaction of the tool's
// operation: call `gesture.begin()` before the first change of the board.
struct ToolContext {
    Project &project;
    EditingState &state;
    ToolHost &host;
    Gesture &gesture;
    Clipboard &clipboard;
    Board *board() const;
};

// One edit mode. It receives pointer and key events in board units and answers what they
// did; it holds ids, never pointers to objects, and touches no widget.
class Tool {
public:
    virtual ~Tool() = default;
    virtual EditMode mode() const = 0;
    // The mode was entered.
    virtual ToolResponse begin(ToolContext &) { return ToolResponse::nothing(); }
    virtual ToolResponse pointer(ToolContext &c, const PointerEvent &e) = 0;
    // Keys the tool takes; `taken` tells the caller whether to look further.
    virtual ToolResponse key(ToolContext &, const KeyEvent &, bool &taken)
    {
        taken = false;
        return ToolResponse::nothing();
    }
    // Asked to stop: finish (Commit) or abandon (Revert) what is in progress and drop any
    // state of the gesture. The default abandons it.
    virtual ToolResponse end(ToolContext &, EndReason) { return ToolResponse::revert(); }
    // An operation started by a press is in progress.
    virtual bool busy() const = 0;
    // The help line for the current state.
    virtual QString helpText() const = 0;
    // A track or zone is being drawn: SPACE cycles the editing state's bend mode.
    virtual bool bending() const { return false; }
    // Objects or nodes are being dragged (the key help shows then in Standard mode).
    virtual bool moving() const { return false; }
    // The active layer changed under a running operation that is to follow it (F11 moves
    // a track or zone under construction).
    virtual ToolResponse activeLayerChanged(ToolContext &) { return ToolResponse::nothing(); }
};

}  // namespace tracora
