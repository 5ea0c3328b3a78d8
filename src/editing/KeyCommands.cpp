/*
 * Turns a key event and its situation into a KeyDecision, and holds the pure helpers that carry
 * some decisions out. DecideKey checks, in order: ENTER; then focus and ALT; then releases, where
 * only SPACE counts; then digits, the shortcut table, CTRL, ESC and letter hotkeys. The first
 * check that answers wins. The layer functions map a layer to its successor. StepToolValues edits
 * the tool values of an EditingState, and the via functions read or set ThroughPad on a Board's
 * selected pads. No state is kept between calls.
 */
#include "editing/KeyCommands.h"

#include "model/Board.h"
#include "model/EditingState.h"

#include <QtGlobal>
#include <algorithm>
#include <array>

namespace tracora {

namespace {

// StepToolValues refuses any track width, pad diameter or SMD side that would reach this value;
// the pad drill is bounded by the diameter instead.
constexpr int32_t kToolValueLimit = 999999;  // tool values stay below this

bool isArrow(int key) { return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down; }

KeyDecision make(KeyCommand c) { return KeyDecision{c}; }

// The switching keys act once per press: a held key's repeats are taken and do nothing.
KeyDecision once(const KeyEvent &e, KeyCommand c) { return make(e.autoRepeat ? KeyCommand::Swallow : c); }

// The rows of the shortcut table, in their order; Pass for a key the table does not take.
KeyDecision shortcut(const KeyEvent &e, const KeySituation &s)
{
    // Constructing means a track or zone is being drawn; SPACE, DELETE and F9 then go to the
    // drawing tool instead of their usual command.
    const bool trackOrZone = s.mode == EditMode::Track || s.mode == EditMode::Zone;
    const bool constructing = trackOrZone && s.drawing;
    switch (e.key) {
    case Qt::Key_Space:
        // Repeats of a held SPACE are swallowed, so the temporary zoom starts only once per press.
        if (e.autoRepeat) return make(KeyCommand::Swallow);
        return make(constructing ? KeyCommand::ToolKey : KeyCommand::SpaceZoom);
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        // In Track mode the arrows reach the tool only while drawing; otherwise they are swallowed
        // and do not move the selection.
        if (s.mode == EditMode::Track) return make(s.drawing ? KeyCommand::ToolKey : KeyCommand::Swallow);
        if (s.mode == EditMode::Pad || s.mode == EditMode::SmdPad) return make(KeyCommand::StepToolValues);
        return make(KeyCommand::MoveSelection);
    case Qt::Key_Delete:
        if (constructing) return make(KeyCommand::ToolKey);
        return make(s.deleteEnabled ? KeyCommand::DeleteSelection : KeyCommand::Swallow);
    case Qt::Key_F7:
        return once(e, s.photoView ? KeyCommand::PhotoSide : KeyCommand::PreviousLayer);
    case Qt::Key_F8:
        return once(e, s.photoView ? KeyCommand::PhotoSide : KeyCommand::NextLayer);
    case Qt::Key_F9:
        return once(e, constructing ? KeyCommand::ToolKey : KeyCommand::OtherCopperSide);
    case Qt::Key_F11:
        return once(e, KeyCommand::SilkscreenCycle);
    case Qt::Key_F12:
        // Pass rather than Swallow, so F12 falls through DecideKey's later checks and ends as Pass
        // for the focused control.
        if (!s.viaKeyApplies) return make(KeyCommand::Pass);
        return once(e, KeyCommand::ToggleVia);
    default: return make(KeyCommand::Pass);
    }
}

}  // namespace

KeyDecision DecideKey(const KeyEvent &e, const KeySituation &s)
{
    const bool press = e.type == KeyEvent::Type::Press;
    // ENTER and keypad Enter are checked before the focus test, so they refocus the drawing area
    // from any control.
    if (press && (e.key == Qt::Key_Return || e.key == Qt::Key_Enter)) return make(KeyCommand::FocusDrawingArea);
    if (!s.drawingAreaFocused || e.modifiers.alt) return make(KeyCommand::Pass);
    if (!press) {
        // Only SPACE means something when it comes up: the end of the temporary zoom.
        if (e.key != Qt::Key_Space) return make(KeyCommand::Pass);
        // A released SPACE while constructing is swallowed because its press went to the tool as
        // ToolKey, so no zoom was started that would need ending.
        if (e.autoRepeat) return make(KeyCommand::Swallow);
        const bool constructing = (s.mode == EditMode::Track || s.mode == EditMode::Zone) && s.drawing;
        return make(constructing ? KeyCommand::Swallow : KeyCommand::SpaceZoom);
    }
    // Digits come before the shortcut table and the CTRL test, so they act with CTRL too. "0" acts
    // once per press, while 1 to 9 also act on repeats; for example, key 3 gives grid = Key_3 −
    // Key_0 = 3.
    if (e.key == Qt::Key_0) return once(e, KeyCommand::Origin);
    if (e.key >= Qt::Key_1 && e.key <= Qt::Key_9) {
        KeyDecision d = make(KeyCommand::Grid);
        d.grid = e.key - Qt::Key_0;
        return d;
    }
    // The table ignores CTRL, so CTRL+F7 still steps the layer; only keys the table passes are
    // handed on when CTRL is down.
    if (const KeyDecision d = shortcut(e, s); d.command != KeyCommand::Pass) return d;
    if (e.modifiers.ctrl) return make(KeyCommand::Pass);
    if (e.key == Qt::Key_Escape) return once(e, KeyCommand::Escape);
    // The letter becomes an upper-case QChar by its offset from Key_A, for example Key_D gives
    // 'D'. An empty callback, or one answering nullopt, leaves the key as Pass.
    if (e.key >= Qt::Key_A && e.key <= Qt::Key_Z && s.hotkey) {
        if (const std::optional<EditMode> m = s.hotkey(QChar(u'A' + (e.key - Qt::Key_A)))) {
            KeyDecision d = once(e, KeyCommand::ModeHotkey);
            d.mode = *m;
            return d;
        }
    }
    return make(KeyCommand::Pass);
}

// A layer missing from the chosen cycle gives C1; for instance, I1 with inner layers off gives C1.
int CycleLayer(int layer, bool innerLayers, bool forward)
{
    static constexpr std::array<int, 7> withInner{C1, S1, I1, I2, C2, S2, O};
    static constexpr std::array<int, 5> without{C1, S1, C2, S2, O};
    const auto step = [&](const auto &cycle) {
        const auto it = std::find(cycle.begin(), cycle.end(), layer);
        if (it == cycle.end()) return int(C1);
        const size_t n = cycle.size(), at = size_t(it - cycle.begin());
        // Backwards adds n−1 instead of subtracting 1, so the unsigned index never wraps. For
        // example, C1 at index 0 of the five-entry cycle goes to (0+4)%5 = 4, which is O.
        return cycle[(at + (forward ? 1 : n - 1)) % n];
    };
    return innerLayers ? step(withInner) : step(without);
}

int SilkscreenCycleLayer(int layer)
{
    if (layer == S1) return S2;
    if (layer == S2) return O;
    return S1;
}

int OtherCopperSideLayer(int layer) { return layer == C1 ? C2 : C1; }

// Right and Up raise the value, Left and Down lower it. A refused step returns false and leaves
// both the value and the mode default unchanged.
bool StepToolValues(EditingState &s, EditMode mode, int key, bool ctrl)
{
    if (!isArrow(key)) return false;
    const int32_t step = ctrl ? 1000 : 100;
    const bool up = key == Qt::Key_Right || key == Qt::Key_Up;
    switch (mode) {
    case EditMode::Track: {
        const int32_t w = s.trackWidth + (up ? step : -step);
        // For example, a width of 50 stepped down by 100 would be −50, so the step is refused.
        if (w < 0 || w >= kToolValueLimit) return false;
        s.trackWidth = s.defaultTrackWidth = w;
        return true;
    }
    case EditMode::Pad: {
        // Up and Down change the diameter, which may not fall below the drill. Left and Right
        // change the drill, kept within 0 and the diameter. For example, diameter 1000 and drill
        // 900 with Right gives a drill of 1000, which is allowed; a further Right gives 1100 and
        // is refused.
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            const int32_t d = s.padDiameter + (up ? step : -step);
            if (d >= kToolValueLimit || d < s.padDrill) return false;
            s.padDiameter = s.defaultPadDiameter = d;
        } else {
            const int32_t d = s.padDrill + (up ? step : -step);
            if (d < 0 || d > s.padDiameter) return false;
            s.padDrill = s.defaultPadDrill = d;
        }
        return true;
    }
    case EditMode::SmdPad: {
        // Up and Down change y, Left and Right change x. Both sides are written back, with the
        // unchanged one keeping its value.
        int32_t x = s.smdX, y = s.smdY;
        (key == Qt::Key_Up || key == Qt::Key_Down ? y : x) += up ? step : -step;
        if (x < 0 || y < 0 || x >= kToolValueLimit || y >= kToolValueLimit) return false;
        s.smdX = s.defaultSmdX = x;
        s.smdY = s.defaultSmdY = y;
        return true;
    }
    // Modes other than Track, Pad and SMD pad never step.
    default: return false;
    }
}

// Returns at the first selected pad on a copper layer. With an empty selection it is true, and
// with a selection lacking such pads it is false.
bool ViaKeyApplies(const Board &b)
{
    bool any = false;
    for (const auto &o : b.objects) {
        if (!o->Selected) continue;
        any = true;
        if (o->Kind == PAD && isCopperLayer(o->Layer)) return true;
    }
    return !any;
}

bool SetViaOfSelectedPads(Board &b, bool via)
{
    bool changed = false;
    for (const auto &o : b.objects) {
        // Pads already in the wanted state are skipped, so the result reports only real changes.
        if (!o->Selected || o->Kind != PAD || !isCopperLayer(o->Layer) || (o->ThroughPad != 0) == via) continue;
        o->ThroughPad = via ? 1 : 0;
        changed = true;
    }
    return changed;
}

}  // namespace tracora
