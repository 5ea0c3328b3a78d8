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

// One gesture or command as one undo step. The constructor snapshots the active board
// (objects with their marks and ids, origin, work-area size); the changes are made on the
// board itself; then commit() keeps one undo step if anything but the selection changed,
// and revert() puts the snapshot back: no undo step, the redo list and the modified flag as
// they were, the board byte for byte as before, every id still resolving. A transaction that
// is destroyed while open reverts, so an exception thrown half-way through a command leaves
// nothing behind.
class Transaction {
public:
    Transaction(Project &p, EditingState &s);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    bool open() const { return open_; }
    // The board this transaction edits, or nullptr once it has gone (deleted board).
    Board *board() const;
    // Ends the transaction; returns whether an undo step was kept.
    bool commit();
    void revert();

private:
    bool changed(const Board &b) const;
    void originAndSize(int32_t *out) const;

    Project &p_;
    EditingState &s_;
    uint64_t boardSerial_ = 0;
    UndoStep before_;
    bool modified_ = false;
    bool open_ = false;
};

}  // namespace tracora
