#include "model/Undo.h"

#include "model/ObjectBlock.h"

#include <algorithm>
#include <unordered_map>

namespace tracora {

namespace {
int gLimit = kDefaultUndoLimit;
int gSuppressed = 0;

void clearSelection(TObjekt &o)
{
    o.Selected = 0;
    for (TObjekt &stroke : o.Strokes) stroke.Selected = 0;
}

UndoStep currentState(const Board &b, const EditingState &s)
{
    UndoStep step;
    step.objects = SnapshotObjects(b.objects);
    step.originX = s.board.OriginX;
    step.originY = s.board.OriginY;
    step.width = s.board.Width;
    step.height = s.board.Height;
    return step;
}

void restore(Board &b, EditingState &s, UndoStep &step)
{
    s.board.OriginX = step.originX;
    s.board.OriginY = step.originY;
    s.board.Width = step.width;
    s.board.Height = step.height;
    // The step's objects become the board's: they are already independent copies whose
    // references point among themselves, so they can be moved over as they are.
    b.objects = std::move(step.objects);
}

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
    restore(*b, s, step);
    p.modified = true;
    return true;
}

using IndexMap = std::unordered_map<const TObjekt *, int32_t>;

IndexMap indexOf(const ObjectList &list)
{
    IndexMap m;
    m.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) m.emplace(list[i].get(), int32_t(i));
    return m;
}

// One object as bytes, ignoring the run-time selection, with its references as indices.
QByteArray fingerprint(const TObjekt &o, const IndexMap &index)
{
    TObjekt c = o;
    clearSelection(c);
    ByteWriter w;
    WriteObjectBlock(w, c);
    auto at = [&](const TObjekt *ref) {
        const auto it = index.find(ref);
        return it == index.end() ? int32_t(-1) : it->second;
    };
    w.i32(o.RouteStart ? at(o.RouteStart) : -2);
    w.i32(o.RouteEnd ? at(o.RouteEnd) : -2);
    w.i32(int32_t(o.Connections.size()));
    for (const TObjekt *ref : o.Connections) w.i32(at(ref));
    return w.bytes();
}

bool sameObjects(const ObjectList &a, const ObjectList &b)
{
    if (a.size() != b.size()) return false;
    const IndexMap ia = indexOf(a), ib = indexOf(b);
    for (size_t i = 0; i < a.size(); ++i)
        if (fingerprint(*a[i], ia) != fingerprint(*b[i], ib)) return false;
    return true;
}

}  // namespace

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

bool UnchangedSinceLastStep(const Project &p, const EditingState &s)
{
    const Board *b = p.active();
    if (!b || b->undo.empty()) return false;
    const UndoStep &step = b->undo.back();
    return step.originX == s.board.OriginX && step.originY == s.board.OriginY && step.width == s.board.Width &&
           step.height == s.board.Height && sameObjects(step.objects, b->objects);
}

UndoCommand::UndoCommand(Project &p, const EditingState &s) : p_(p), board_(p.active())
{
    if (!board_ || UndoSuppressed()) return;
    // The depth limit is applied only once the step is known to be kept, so that taking
    // it back never costs the oldest step.
    redo_ = std::move(board_->redo);
    board_->redo.clear();
    modified_ = p.modified;
    board_->undo.push_back(currentState(*board_, s));
    p.modified = true;
    recorded_ = true;
}

UndoCommand::~UndoCommand()
{
    if (recorded_ && !finished_) keep();
}

void UndoCommand::keep()
{
    finished_ = true;
    if (std::none_of(p_.boards.begin(), p_.boards.end(), [this](const auto &b) { return b.get() == board_; }))
        return;  // the board went away during the command
    while (int(board_->undo.size()) > gLimit + 1) board_->undo.erase(board_->undo.begin());
}

bool UndoCommand::finish(const EditingState &s)
{
    if (!recorded_) return false;
    if (finished_) return true;
    if (p_.active() != board_ || !UnchangedSinceLastStep(p_, s)) {
        // A command that switched or deleted boards changed something in any case.
        keep();
        return true;
    }
    finished_ = true;
    board_->undo.pop_back();
    board_->redo = std::move(redo_);
    p_.modified = modified_;
    return false;
}

}  // namespace tracora
