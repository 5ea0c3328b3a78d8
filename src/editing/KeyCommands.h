#pragma once
#include "editing/EditMode.h"
#include "editing/ToolEvents.h"

#include <QChar>
#include <cstdint>
#include <functional>
#include <optional>

namespace tracora {

struct Board;
struct EditingState;

// What a key of the main window does. The window's key dispatcher asks `DecideKey` and
// carries the answer out; nothing here touches a widget.
enum class KeyCommand {
    Pass,              // not a key of the drawing area: the focused control gets it
    Swallow,           // taken, and nothing happens (a repeat, a condition not met)
    FocusDrawingArea,  // ENTER
    Origin,            // "0": the origin under the pointer
    Grid,              // "1" … "9": grid hotkey `grid`
    ToolKey,           // the tool of the mode takes it (bend mode, last node, via, width step)
    SpaceZoom,         // SPACE pressed or released: the temporary Zoom mode
    StepToolValues,    // arrows in Pad and SMD pad mode
    MoveSelection,     // arrows in the other modes
    DeleteSelection,
    PhotoSide,         // F7 / F8 while the photo view shows
    PreviousLayer,     // F7
    NextLayer,         // F8
    OtherCopperSide,   // F9
    SilkscreenCycle,   // F11
    ToggleVia,         // F12
    Escape,
    ModeHotkey,        // the letter of a mode: `mode`
};

struct KeyDecision {
    KeyCommand command = KeyCommand::Pass;
    int grid = 0;  // 1 … 9 for KeyCommand::Grid
    EditMode mode = EditMode::Standard;
};

// What the decision depends on besides the key.
struct KeySituation {
    EditMode mode = EditMode::Standard;
    bool drawing = false;             // a track or zone is under construction
    bool drawingAreaFocused = true;   // the drawing area (or nothing that takes typing) has the focus
    bool photoView = false;
    bool deleteEnabled = false;       // the Delete command is enabled
    bool viaKeyApplies = false;       // F12: nothing selected, or a selected pad on a copper layer
    std::function<std::optional<EditMode>(QChar)> hotkey;  // the mode of a letter key
};

// The key table of the drawing area. ENTER always focuses the drawing area; every other key
// acts only there and never with ALT. Repeats of a held key toggle nothing: they pass through
// the arrows, DELETE and the digits, and are swallowed for the switching keys.
KeyDecision DecideKey(const KeyEvent &e, const KeySituation &s);

// The layer cycle of F7 (backwards) and F8: C1 → S1 → (I1 → I2 →) C2 → S2 → O → C1.
int CycleLayer(int layer, bool innerLayers, bool forward);
// F11: S1 → S2 → O → S1; any other layer goes to S1.
int SilkscreenCycleLayer(int layer);
// F9: C1 → C2, anything else → C1.
int OtherCopperSideLayer(int layer);

// The arrow keys of Track, Pad and SMD pad mode: the tool value and its mode default step by
// 100 board units (1000 with CTRL) within the mode's limits. False when the step is refused.
bool StepToolValues(EditingState &s, EditMode mode, int key, bool ctrl);

// F12 acts when nothing is selected or when a selected pad lies on a copper layer.
bool ViaKeyApplies(const Board &b);
// The via switch given to the selected pads on copper layers; true when one changed.
bool SetViaOfSelectedPads(Board &b, bool via);

}  // namespace tracora
