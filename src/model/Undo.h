#pragma once
#include "model/Board.h"
#include "model/EditingState.h"

namespace tracora {

// Program-wide undo settings: the depth L (settings key "Undo"; the undo list holds at
// most L + 1 steps) and the suppression used by bulk operations.
constexpr int kDefaultUndoLimit = 49;
void SetUndoLimit(int limit);
int UndoLimit();

// While one of these lives, recording does nothing.
class UndoSuppression {
public:
    UndoSuppression();
    ~UndoSuppression();
    UndoSuppression(const UndoSuppression &) = delete;
    UndoSuppression &operator=(const UndoSuppression &) = delete;
};
bool UndoSuppressed();

// The objects of a snapshot: independent copies, references re-pointed into the copy,
// nothing selected.
ObjectList SnapshotObjects(const ObjectList &source);

// Records the active board's objects, origin and work-area size (from the editing state)
// before a command changes them; empties redo and marks the project modified.
void RecordUndoStep(Project &p, const EditingState &s);
// Restores the newest undo (redo) step and keeps the current state for redo (undo).
// Returns false when there was nothing to restore. The caller has already dropped every
// pointer it held into the board's objects (hover, overlays): they are all freed here.
bool Undo(Project &p, EditingState &s);
bool Redo(Project &p, EditingState &s);
// Removes the newest undo step without applying it (a command cancelled by the user).
void DropLastStep(Project &p);
bool CanUndo(const Project &p);
bool CanRedo(const Project &p);

// Whether the board still equals the newest undo step (objects, origin and size).
bool UnchangedSinceLastStep(const Project &p, const EditingState &s);

// A command that records its step first and, if it ends up changing nothing, takes the
// step back and leaves redo and the modified flag as they were.
class UndoCommand {
public:
    UndoCommand(Project &p, const EditingState &s);
    // Keeps the step (a command left without finish() is taken to have changed something).
    ~UndoCommand();
    UndoCommand(const UndoCommand &) = delete;
    UndoCommand &operator=(const UndoCommand &) = delete;
    // Call once the command has finished; returns whether the step was kept.
    bool finish(const EditingState &s);

private:
    void keep();

    Project &p_;
    Board *board_ = nullptr;
    std::vector<UndoStep> redo_;
    bool modified_ = false;
    bool recorded_ = false;
    bool finished_ = false;
};

}  // namespace tracora
