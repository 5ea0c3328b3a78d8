#pragma once
#include "editing/Clipboard.h"
#include "editing/KeyCommands.h"
#include "editing/Tool.h"
#include "model/Undo.h"

#include <functional>
#include <memory>
#include <optional>

namespace tracora {

// The transaction of the operation in progress: a tool opens it before its first change;
// the controller commits or reverts it as the tool answers.
class Gesture {
public:
    Gesture(Project &p, EditingState &s) : p_(p), s_(s) {}
    void begin()
    {
        if (!tx_) tx_.emplace(p_, s_);
    }
    bool active() const { return tx_.has_value(); }
    bool commit();
    void revert();

private:
    Project &p_;
    EditingState &s_;
    std::optional<Transaction> tx_;
};

// Makes the tool of a mode, or nullptr for a mode that has none in this version.
std::unique_ptr<Tool> MakeTool(EditMode m);
using ToolFactory = std::function<std::unique_ptr<Tool>(EditMode)>;

// The pointer state machine of the main window: it owns the tool of the current mode, hands
// it the events of the drawing area and carries out its answers. One gesture is one
// transaction: committed when the tool finishes it, reverted on ESC, focus loss, a change of
// mode or an exception, unless the tool finishes it itself.
class EditController {
public:
    EditController(Project &p, EditingState &s, ToolHost &host, ToolFactory makeTool = MakeTool);
    ~EditController();

    EditMode mode() const { return mode_; }
    // The program's clipboard (Copy, Cut, Paste, Duplicate).
    Clipboard &clipboard() { return clipboard_; }
    const Tool &tool() const { return *tool_; }
    // Ends what the current tool is doing, then enters the mode. False (and nothing happens)
    // for a mode without a tool.
    bool setMode(EditMode m);

    void pointer(const PointerEvent &e);
    // A key of the drawing area, decided by the key table with what the controller knows
    // (no mode hotkeys, no photo view, F12 left alone); true when the key was taken.
    bool key(const KeyEvent &e);
    // What the key table needs from the editing side.
    KeySituation keySituation() const;
    // Carries out the edit side of a decided key: the tool's keys, the temporary zoom, the
    // arrows, DELETE, the layer keys and ESC. False for commands that are not the editing
    // side's (or a key that did nothing that counts as taken).
    bool runKey(const KeyDecision &d, const KeyEvent &e);
    // The active layer changes as by its button; `carry` moves a track or zone under
    // construction along (F11).
    void setActiveLayer(int layer, bool carry);
    void focusLost();
    // Before something outside the tools replaces the board's objects (undo, another board,
    // another project): the operation in progress is abandoned.
    void abandon();

    bool busy() const { return tool_->busy() || gesture_.active(); }
    // SPACE holds Zoom mode for the time being; this is the mode it returns to.
    std::optional<EditMode> spaceZoomReturn() const { return spaceReturn_; }

    // A value field of the window edits the board in sessions (a typing session, a drag, a
    // click): the first change of a session opens a transaction, its later changes join it,
    // and it is committed when the next session begins or any other operation starts.
    void beginFieldSession();
    void applyFieldChange(const std::function<void(Board &)> &change);
    void finishFieldSession();

private:
    template <class Call> void run(Call &&call);
    bool spaceKey(const KeyEvent &e);
    bool moveSelectionByKey(const KeyEvent &e);
    bool deleteSelectionByKey();
    void escape();
    void enterMode(EditMode from, EditMode to);
    void apply(const ToolResponse &r);
    ToolContext context();

    Project &p_;
    EditingState &s_;
    ToolHost &host_;
    Gesture gesture_;
    Gesture fieldSession_;
    ToolFactory makeTool_;
    Clipboard clipboard_;
    EditMode mode_ = EditMode::Standard;
    std::unique_ptr<Tool> tool_;
    std::optional<EditMode> spaceReturn_;
    bool leftHeld_ = false;
};

}  // namespace tracora
