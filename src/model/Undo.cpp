/*
 * Keeps per-board undo and redo lists of whole-board snapshots; each step holds copies of the
 * board's objects plus its origin, work-area size and inner layers. RecordUndoStep snapshots the
 * active board before a command changes it. A Transaction snapshots the board when it is built,
 * and on commit keeps that snapshot as a step only when the board really changed, comparing
 * objects as bytes with the selection ignored. Undo and Redo restore the top of one list and push
 * the present state onto the other. A program-wide depth limit and a nesting suppression counter
 * apply to every board.
 */
#include "model/Undo.h"

#include "model/ObjectBlock.h"

#include <algorithm>
#include <unordered_map>

namespace tracora {

namespace {
// SetUndoLimit clamps this to 0..49. Recording trims the undo list to this many steps before
// pushing, so the list holds at most this value plus one.
int gLimit = kDefaultUndoLimit;
// Counts the live UndoSuppression objects, so suppressions nest: recording stays off until the
// outermost one is destroyed.
int gSuppressed = 0;

void clearSelection(TObjekt &o)
{
    o.Selected = 0;
    for (TObjekt &stroke : o.Strokes) stroke.Selected = 0;
}

// Origin, size and inner layers are read from the editing state, which holds them for the active
// board; both callers pass the active board.
UndoStep currentState(const Board &b, const EditingState &s)
{
    UndoStep step;
    step.objects = SnapshotObjects(b.objects);
    step.originX = s.board.OriginX;
    step.originY = s.board.OriginY;
    step.width = s.board.Width;
    step.height = s.board.Height;
    step.innerLayers = s.board.InnerLayers;
    return step;
}

// The board's origin and work-area size: in the editing state while the board is active,
// in its record otherwise.
BoardRecord &recordOf(const Project &p, Board &b, EditingState &s)
{
    return p.active() == &b ? s.board : b.record;
}

void restore(Board &b, BoardRecord &r, UndoStep &step)
{
    r.OriginX = step.originX;
    r.OriginY = step.originY;
    r.Width = step.width;
    r.Height = step.height;
    r.InnerLayers = step.innerLayers;
    // The step's objects become the board's: they are already independent copies whose
    // references point among themselves, so they can be moved over as they are.
    b.objects = std::move(step.objects);
    b.touch();
}

// With undo true the step comes from the undo list and the present state goes to redo; with false
// it is the other way round.
bool swapWith(Project &p, EditingState &s, bool undo)
{
    Board *b = p.active();
    if (!b) return false;
    auto &from = undo ? b->undo : b->redo;
    auto &to = undo ? b->redo : b->undo;
    if (from.empty()) return false;
    to.push_back(currentState(*b, s));
    UndoStep step = std::move(from.back());
    from.pop_back();
    restore(*b, s.board, step);
    p.modified = true;
    return true;
}

using IndexMap = std::unordered_map<const TObjekt *, int32_t>;

// Maps each object's address to its position, so references can be written as positions that match
// between two lists whose copies sit in the same order.
IndexMap indexOf(const ObjectList &list)
{
    IndexMap m;
    m.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) m.emplace(list[i].get(), int32_t(i));
    return m;
}

// One object as bytes, ignoring the run-time selection, with its references as indices.
void fingerprint(ByteWriter &w, const TObjekt &o, const IndexMap &index)
{
    w.clear();
    const bool marked = o.Selected || std::any_of(o.Strokes.begin(), o.Strokes.end(), [](const TObjekt &t) { return t.Selected; });
    if (marked) {
        // A marked object is fingerprinted from a copy whose own marks and its strokes' marks are
        // cleared, so selecting alone never counts as a change; unmarked objects skip the copy.
        TObjekt c = o;
        clearSelection(c);
        WriteObjectBlock(w, c);
    } else {
        WriteObjectBlock(w, o);
    }
    // A reference becomes a position, or -1 when its target is not in this list; an empty
    // reference writes -2. A RouteStart pointing at the fourth object writes 3 in both
    // fingerprints when the lists are copies of each other.
    auto at = [&](const TObjekt *ref) {
        const auto it = index.find(ref);
        return it == index.end() ? int32_t(-1) : it->second;
    };
    w.i32(o.RouteStart ? at(o.RouteStart) : -2);
    w.i32(o.RouteEnd ? at(o.RouteEnd) : -2);
    w.i32(int32_t(o.Connections.size()));
    for (const TObjekt *ref : o.Connections) w.i32(at(ref));
}

// Lists of different length, or holding the same objects in another order, compare unequal.
bool sameObjects(const ObjectList &a, const ObjectList &b)
{
    if (a.size() != b.size()) return false;
    const IndexMap ia = indexOf(a), ib = indexOf(b);
    ByteWriter wa, wb;
    for (size_t i = 0; i < a.size(); ++i) {
        fingerprint(wa, *a[i], ia);
        fingerprint(wb, *b[i], ib);
        if (wa.bytes() != wb.bytes()) return false;
    }
    return true;
}

}  // namespace

// A limit of 60 becomes 49 and -3 becomes 0; with 0 the undo list still keeps one step.
void SetUndoLimit(int limit) { gLimit = std::clamp(limit, 0, 49); }
int UndoLimit() { return gLimit; }

UndoSuppression::UndoSuppression() { ++gSuppressed; }
UndoSuppression::~UndoSuppression() { --gSuppressed; }
bool UndoSuppressed() { return gSuppressed > 0; }

ObjectList SnapshotObjects(const ObjectList &source)
{
    ObjectList copy = CopyObjectList(source);
    for (auto &o : copy) clearSelection(*o);
    return copy;
}

void RecordUndoStep(Project &p, const EditingState &s)
{
    if (UndoSuppressed()) return;
    Board *b = p.active();
    if (!b) return;
    while (int(b->undo.size()) > gLimit) b->undo.erase(b->undo.begin());
    // The loop above drops the oldest steps until at most gLimit remain, so with a limit of 49 the
    // list holds 50 after this push. A new step empties redo.
    b->undo.push_back(currentState(*b, s));
    b->redo.clear();
    p.modified = true;
}

bool Undo(Project &p, EditingState &s) { return swapWith(p, s, true); }
bool Redo(Project &p, EditingState &s) { return swapWith(p, s, false); }

void DropLastStep(Project &p)
{
    if (Board *b = p.active(); b && !b->undo.empty()) b->undo.pop_back();
}

bool CanUndo(const Project &p) { return p.active() && !p.active()->undo.empty(); }
bool CanRedo(const Project &p) { return p.active() && !p.active()->redo.empty(); }

// Stores the board's serial rather than a pointer, so board() can find it again or report that it
// is gone. With no active board the transaction never opens. The snapshot keeps the marks, so
// revert brings back the selection too.
Transaction::Transaction(Project &p, EditingState &s) : p_(p), s_(s)
{
    Board *b = p.active();
    if (!b) return;
    boardSerial_ = b->serial();
    before_.objects = CopyObjectList(b->objects);
    originAndSize(&before_.originX);
    before_.innerLayers = recordOf(p_, *b, s_).InnerLayers;
    modified_ = p.modified;
    open_ = true;
}

Transaction::~Transaction()
{
    if (open_) revert();
}

Board *Transaction::board() const
{
    for (const auto &b : p_.boards)
        if (b->serial() == boardSerial_) return b.get();
    return nullptr;
}

void Transaction::originAndSize(int32_t *out) const
{
    Board *b = board();
    const BoardRecord &r = recordOf(p_, *b, s_);
    out[0] = r.OriginX;
    out[1] = r.OriginY;
    out[2] = r.Width;
    out[3] = r.Height;
}

bool Transaction::changed(const Board &b) const
{
    int32_t now[4];
    originAndSize(now);
    if (now[0] != before_.originX || now[1] != before_.originY || now[2] != before_.width || now[3] != before_.height ||
        recordOf(p_, *board(), s_).InnerLayers != before_.innerLayers)
        return true;
    // The objects are compared whether or not the change was announced with touch(): a
    // command that forgot it still gets its undo step, and the commit tells the caches.
    return !sameObjects(before_.objects, b.objects);
}

// The transaction closes even when nothing is kept, so the destructor no longer reverts. While
// suppressed, a real change only sets the modified flag.
bool Transaction::commit()
{
    if (!open_) return false;
    open_ = false;
    Board *b = board();
    if (!b || !changed(*b)) return false;
    if (UndoSuppressed()) {
        p_.modified = true;
        return false;
    }
    // The marks kept for revert are cleared now, because stored steps carry no selection.
    for (auto &o : before_.objects) clearSelection(*o);
    while (int(b->undo.size()) > gLimit) b->undo.erase(b->undo.begin());
    b->undo.push_back(std::move(before_));
    b->redo.clear();
    b->touch();
    p_.modified = true;
    return true;
}

// The undo and redo lists are not touched while a transaction is open, so putting back the
// snapshot and the modified flag leaves them as they were.
void Transaction::revert()
{
    if (!open_) return;
    open_ = false;
    Board *b = board();
    if (!b) return;
    restore(*b, recordOf(p_, *b, s_), before_);
    p_.modified = modified_;
}

}  // namespace tracora
