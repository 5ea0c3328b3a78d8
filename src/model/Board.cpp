/*
 * Hands out object ids and board serials, and implements Board's move, add and id lookup, plus
 * copy, delete and group helpers over a board's object list. Each helper that changes the list
 * calls touch(), so the revision rises; find() compares that revision to decide whether its id
 * index is stale. Copies made by CopyObjects keep their source ids until RenewIds gives them new
 * ones.
 */
#include "model/Board.h"

#include "base/Language.h"

#include <algorithm>
#include <atomic>
#include <set>

namespace tracora {

ObjectId NewObjectId()
{
    // Each thread takes ids in blocks, so a file of a million objects does not pay for a
    // million atomic operations; ids stay unique across threads.
    constexpr uint64_t kBlock = 4096;
    static std::atomic<uint64_t> nextBlock{0};
    thread_local uint64_t next = 0, end = 0;
    if (next == end) {
        next = nextBlock.fetch_add(1, std::memory_order_relaxed) * kBlock + 1;
        end = next + kBlock - 1;
    }
    return ObjectId(next++);
}

namespace {
uint64_t nextBoardSerial()
{
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

Board::Board() : serial_(nextBoardSerial()) {}

Board::Board(Board &&other) noexcept : serial_(nextBoardSerial()) { *this = std::move(other); }

Board &Board::operator=(Board &&other) noexcept
{
    name = std::move(other.name);
    record = other.record;
    objects = std::move(other.objects);
    undo = std::move(other.undo);
    redo = std::move(other.redo);
    zoomHistory = std::move(other.zoomHistory);
    // The revision ends above both boards' old revisions, so a cache keyed on either old value
    // sees a difference. Clearing the index with indexedRevision_ 0 makes the next find() miss
    // rebuild it.
    revision_ = std::max(revision_, other.revision_) + 1;
    serial_ = nextBoardSerial();
    idIndex_.clear();
    indexedRevision_ = 0;
    // The moved-from board changed too, so its revision must move on as well.
    other.touch();
    return *this;
}

TObjekt &Board::add(TObjekt o)
{
    // A new object of the board: a copy of another object must not share its id.
    o.Id = NewObjectId();
    for (TObjekt &stroke : o.Strokes) stroke.Id = NewObjectId();
    objects.push_back(std::make_unique<TObjekt>(std::move(o)));
    touch();
    return *objects.back();
}

// The index is only a hint: each hit is checked for range and matching id, so a stale index never
// yields a wrong object. On a miss it is rebuilt, unless revision and size show it is current, in
// which case the miss is real. For duplicate ids, emplace keeps the first position.
TObjekt *Board::find(ObjectId id)
{
    if (id == ObjectId::None) return nullptr;
    auto at = [&]() -> TObjekt * {
        const auto it = idIndex_.find(id);
        if (it == idIndex_.end() || it->second >= objects.size()) return nullptr;
        TObjekt *o = objects[it->second].get();
        return o->Id == id ? o : nullptr;
    };
    if (TObjekt *o = at()) return o;
    if (indexedRevision_ == revision_ && indexedSize_ == objects.size()) return nullptr;
    idIndex_.clear();
    idIndex_.reserve(objects.size());
    for (size_t i = 0; i < objects.size(); ++i) idIndex_.emplace(objects[i]->Id, uint32_t(i));
    indexedRevision_ = revision_;
    indexedSize_ = objects.size();
    return at();
}

int Board::indexOf(const TObjekt *o) const
{
    for (size_t i = 0; i < objects.size(); ++i)
        if (objects[i].get() == o) return int(i);
    return -1;
}

ObjectList CopyObjectList(const ObjectList &source)
{
    std::vector<TObjekt *> sources;
    sources.reserve(source.size());
    for (const auto &o : source) sources.push_back(o.get());
    return CopyObjects(sources);
}

ObjectList CopyObjects(const std::vector<TObjekt *> &sources)
{
    std::vector<TObjekt *> copies;
    ObjectList out;
    out.reserve(sources.size());
    // CopyMark of every source is zeroed before RemapCopies and again afterwards, so no mark
    // outlives the call.
    for (TObjekt *s : sources) s->CopyMark = 0;
    for (TObjekt *s : sources) {
        auto c = std::make_unique<TObjekt>();
        CopyObject(*s, *c);
        copies.push_back(c.get());
        out.push_back(std::move(c));
    }
    RemapCopies(sources, copies, 0);
    for (TObjekt *s : sources) s->CopyMark = 0;
    return out;
}

void RenewIds(ObjectList &objects)
{
    for (auto &o : objects) {
        o->Id = NewObjectId();
        for (TObjekt &stroke : o->Strokes) stroke.Id = NewObjectId();
    }
}

void DeleteObject(Board &board, TObjekt *o)
{
    const int i = board.indexOf(o);
    // An object that is not listed is left alone.
    if (i < 0) return;
    // References are cleared before the erase, because erasing destroys the object and would leave
    // these pointers dangling.
    for (auto &other : board.objects) {
        std::erase(other->Connections, o);
        if (other->RouteStart == o) other->RouteStart = nullptr;
        if (other->RouteEnd == o) other->RouteEnd = nullptr;
        std::erase(other->DrcNeighbours, o);
    }
    board.objects.erase(board.objects.begin() + i);
    board.touch();
}

// Counts selected units: each distinct outermost group, each component and each lone object. At
// least two are needed, e.g. two objects of group 3 plus one lone object make 2 units, while two
// objects of group 3 alone make 1 and nothing happens. The new number is one above the highest
// outermost group on the whole board, selected or not.
void GroupSelected(Board &board)
{
    std::set<int32_t> groups;
    std::set<uint16_t> components;
    int singles = 0;
    int32_t highest = 0;
    for (const auto &o : board.objects) {
        if (!o->Groups.empty()) highest = std::max(highest, o->Groups.back());
        if (!o->Selected) continue;
        if (!o->Groups.empty()) groups.insert(o->Groups.back());
        else if (o->ComponentNo != 0) components.insert(o->ComponentNo);
        else ++singles;
    }
    if (groups.size() + components.size() + size_t(singles) < 2) return;
    const int32_t number = highest + 1;
    for (auto &o : board.objects)
        if (o->Selected) o->Groups.push_back(number);
    board.touch();
}

void UngroupSelected(Board &board)
{
    for (auto &o : board.objects)
        if (o->Selected && !o->Groups.empty()) o->Groups.pop_back();
    board.touch();
}

// It is trimmed again after the cut, because cutting can leave trailing spaces.
QString FittingBoardName(const QString &name) { return name.trimmed().left(kMaxBoardName).trimmed(); }

QString DefaultBoardName() { return L("Platine 1", "Board 1", "Carte 1"); }

}  // namespace tracora
