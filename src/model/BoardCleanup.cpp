#include "base/Rounding.h"
#include "model/StrokeFont.h"
#include "model/LayoutBounds.h"
#include "model/LayoutFile.h"
#include "model/LayoutReaderInternal.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>
#include <unordered_set>

namespace tracora {
namespace {

size_t padPointCount(int form)
{
    switch (form) {
    case 2:
    case 5:
    case 8: return 8;
    case 3:
    case 6:
    case 9: return 4;
    default: return 2;
    }
}

bool knownKind(int kind) { return kind >= PAD && kind <= SMDPAD; }

inline uint64_t mixPointer(const void *p) { return (uint64_t(reinterpret_cast<uintptr_t>(p)) >> 4) * 0x9E3779B97F4A7C15ull; }

// A set of object pointers or pointer pairs in one array (open addressing, the null key
// marks a free slot): the references of a board of 100,000 objects are checked without an
// allocation per entry.
template <typename Key>
class FlatSet {
public:
    explicit FlatSet(size_t expected)
    {
        size_t n = 16;
        while (n < expected * 2) n *= 2;
        slots_.assign(n, Key{});
    }
    // Adds a non-null key; false when it was there already.
    bool insert(const Key &k)
    {
        if ((used_ + 1) * 2 > slots_.size()) grow();
        size_t i = slotOf(k);
        if (slots_[i] == k) return false;
        slots_[i] = k;
        ++used_;
        return true;
    }
    bool contains(const Key &k) const { return slots_[slotOf(k)] == k; }

private:
    static uint64_t hash(const TObjekt *p) { return mixPointer(p); }
    static uint64_t hash(const std::pair<const TObjekt *, const TObjekt *> &p)
    {
        return mixPointer(p.first) ^ (mixPointer(p.second) >> 1) * 0xC2B2AE3D27D4EB4Full;
    }
    // The slot holding k, or the free slot where it would go.
    size_t slotOf(const Key &k) const
    {
        const size_t mask = slots_.size() - 1;
        size_t i = size_t(hash(k) >> 20) & mask;
        while (!(slots_[i] == Key{}) && !(slots_[i] == k)) i = (i + 1) & mask;
        return i;
    }
    void grow()
    {
        std::vector<Key> old(slots_.size() * 2, Key{});
        old.swap(slots_);
        used_ = 0;
        for (const Key &k : old)
            if (!(k == Key{})) insert(k);
    }

    std::vector<Key> slots_;
    size_t used_ = 0;
};

}  // namespace

void DeleteObjects(ObjectList &objects, const std::vector<const TObjekt *> &doomed)
{
    if (doomed.empty()) return;
    const std::unordered_set<const TObjekt *> gone(doomed.begin(), doomed.end());
    std::erase_if(objects, [&](const std::unique_ptr<TObjekt> &o) { return gone.count(o.get()) != 0; });
    for (auto &o : objects) {
        std::erase_if(o->Connections, [&](TObjekt *c) { return gone.count(c) != 0; });
        std::erase_if(o->DrcNeighbours, [&](TObjekt *c) { return gone.count(c) != 0; });
        if (gone.count(o->RouteStart)) o->RouteStart = nullptr;
        if (gone.count(o->RouteEnd)) o->RouteEnd = nullptr;
    }
}

namespace {

// Unknown kinds and layers cannot be drawn or exported; they only come from damaged files.
bool removedByClean(const TObjekt &o)
{
    return !knownKind(o.Kind) || o.Layer < C1 || o.Layer > O ||
           ((o.Kind == TRACK || o.Kind == ZONE) && o.Points.size() < 2) || (o.Kind == TEXT && o.Strokes.empty());
}

int validPadForm(int form) { return form >= 1 && form <= 9 ? form : 1; }

bool needsRepair(const TObjekt &o)
{
    switch (o.Kind) {
    case PAD:
        return ((o.Layer == S1 || o.Layer == S2) && o.ThroughPad) || validPadForm(o.Form) != o.Form ||
               o.Points.size() != padPointCount(o.Form);
    case CIRCLE: return o.SizeB > o.SizeA;
    case TEXT: return o.ParamC < 0 || o.ParamC >= 360000;
    default: return false;
    }
}

void repair(TObjekt &o)
{
    switch (o.Kind) {
    case PAD:
        if (o.Layer == S1 || o.Layer == S2) o.ThroughPad = 0;
        o.Form = uint8_t(validPadForm(o.Form));
        if (o.Points.size() != padPointCount(o.Form)) o.Points = PadKeyPoints(o.X, o.Y, o.SizeA, o.Form, 0);
        break;
    case CIRCLE: {
        const double mean = (double(o.SizeA) + o.SizeB) / 2;
        o.SizeA = float(mean + 1);
        o.SizeB = float(mean - 1);
        break;
    }
    case TEXT:
        o.ParamC %= 360000;
        if (o.ParamC < 0) o.ParamC += 360000;
        break;
    default: break;
    }
}

}  // namespace

namespace layoutio {
void RepairObject(TObjekt &o)
{
    if (!removedByClean(o) && needsRepair(o)) repair(o);
}
bool RemovedByClean(const TObjekt &o) { return removedByClean(o); }
}  // namespace layoutio

CleanResult CleanBoardReport(ObjectList &objects)
{
    CleanResult res;
    std::vector<const TObjekt *> doomed;
    for (auto &p : objects) {
        if (removedByClean(*p)) {
            doomed.push_back(p.get());
        } else if (needsRepair(*p)) {
            repair(*p);
            res.changed = true;
        }
    }
    DeleteObjects(objects, doomed);
    res.removed = !doomed.empty();
    res.changed = res.changed || res.removed;
    return res;
}

bool CleanBoardNeeded(const ObjectList &objects)
{
    return std::any_of(objects.begin(), objects.end(),
                       [](const std::unique_ptr<TObjekt> &o) { return removedByClean(*o) || needsRepair(*o); });
}

bool CleanBoard(ObjectList &objects) { return CleanBoardReport(objects).removed; }

namespace {

// Drops the references `valid` refuses, keeps each pad's list in order without repeats, and
// makes every connection known to both of its ends.
template <typename Valid>
void repairReferences(ObjectList &objects, Valid valid)
{
    size_t references = 0;
    for (const auto &o : objects) references += o->Connections.size();
    FlatSet<std::pair<const TObjekt *, const TObjekt *>> pairs(2 * references);
    std::vector<TObjekt *> linked;  // the pads with connections, in list order
    for (auto &o : objects) {
        if (!o->isPadLike()) {
            o->Connections.clear();
        } else {
            std::erase_if(o->Connections, [&](TObjekt *c) { return !(valid(o.get(), c) && pairs.insert({o.get(), c})); });
            if (!o->Connections.empty()) linked.push_back(o.get());
        }
        if (!valid(o.get(), o->RouteStart)) o->RouteStart = nullptr;
        if (!valid(o.get(), o->RouteEnd)) o->RouteEnd = nullptr;
    }
    // A pad that had no connections gets only back-references here, whose pairs are known.
    for (TObjekt *o : linked)
        for (size_t i = 0; i < o->Connections.size(); ++i) {
            TObjekt *c = o->Connections[i];
            if (pairs.insert({c, o})) c->Connections.push_back(o);
        }
}

}  // namespace

void RepairBoardReferences(ObjectList &objects)
{
    FlatSet<const TObjekt *> listed(objects.size());
    for (const auto &o : objects) listed.insert(o.get());
    repairReferences(objects, [&](const TObjekt *self, const TObjekt *ref) {
        return ref && ref != self && listed.contains(ref) && ref->isPadLike();
    });
}

void PairConnections(ObjectList &objects)
{
    repairReferences(objects, [](const TObjekt *self, const TObjekt *ref) {
        return ref && ref != self && ref->isPadLike();
    });
}

std::vector<size_t> UnitRoots(const ObjectList &objects)
{
    const size_t n = objects.size();
    std::vector<size_t> parent(n);
    std::iota(parent.begin(), parent.end(), size_t(0));
    auto find = [&](size_t i) {
        while (parent[i] != i) i = parent[i] = parent[parent[i]];
        return i;
    };
    std::unordered_map<uint16_t, size_t> byComponent;
    std::unordered_map<int32_t, size_t> byGroup;
    for (size_t i = 0; i < n; ++i) {
        const TObjekt &o = *objects[i];
        if (o.ComponentNo) {
            const auto [it, fresh] = byComponent.emplace(o.ComponentNo, i);
            if (!fresh) parent[find(i)] = find(it->second);
        }
        if (!o.Groups.empty()) {
            const auto [it, fresh] = byGroup.emplace(o.Groups.back(), i);
            if (!fresh) parent[find(i)] = find(it->second);
        }
    }
    for (size_t i = 0; i < n; ++i) parent[i] = find(i);
    return parent;
}

std::vector<const TObjekt *> UnitsOutsideWorkArea(const ObjectList &objects, int32_t width, int32_t height)
{
    const size_t n = objects.size();
    const std::vector<size_t> roots = UnitRoots(objects);
    const auto find = [&roots](size_t i) { return roots[i]; };
    std::vector<DRect> box(n);
    std::vector<char> seen(n, 0);
    for (size_t i = 0; i < n; ++i) {
        const size_t root = find(i);
        const DRect b = GetBounds(*objects[i]);
        if (!seen[root]) {
            box[root] = b;
            seen[root] = 1;
            continue;
        }
        DRect &u = box[root];
        u = {std::min(u.left, b.left), std::min(u.top, b.top), std::max(u.right, b.right), std::max(u.bottom, b.bottom)};
    }
    std::vector<const TObjekt *> out;
    for (size_t i = 0; i < n; ++i) {
        const DRect &u = box[find(i)];
        const bool meets = u.left <= width && u.right >= 0 && u.top <= 0 && u.bottom >= -int64_t(height);
        if (!meets) out.push_back(objects[i].get());
    }
    return out;
}

void RebuildLegacyTextStrokes(TObjekt &text) { GenerateStrokes(text, false); }

namespace layoutio {
namespace {

int legacyOrientation(int32_t v)
{
    if (v >= 0 && v <= 3) return v * 90;
    if (v == 90 || v == 180 || v == 270) return v;
    return 0;
}

// Returns false when the text tool would refuse the result (no text, no height).
bool convertLegacyText(TObjekt &o, const LayoutReadOptions &opt)
{
    const double heightMm = (-double(o.ParamA)) / opt.screenPpi * 72 / 10000 * 0.9;
    const float height = float(roundEven(heightMm * kUnitsPerMm));
    int64_t rotation = (int64_t(legacyOrientation(o.ParamB)) + o.ParamC) * 1000 % 360000;
    if (rotation < 0) rotation += 360000;
    TObjekt t = NewObject();
    InitText(t, {o.X, o.Y}, o.Text, o.Layer, height, 2, 1, false, false, int32_t(rotation));
    t.Groups = o.Groups;
    RebuildLegacyTextStrokes(t);
    o = std::move(t);
    return !o.Text.isEmpty() && height > 0;
}

}  // namespace

void finishBoardAfterRead(Board &b, const LayoutReadOptions &opt, size_t &strokes)
{
    std::vector<const TObjekt *> doomed;
    std::unordered_set<uint16_t> withMembers;
    for (auto &o : b.objects) {
        if (o->Kind == LEGACYTEXT) {
            if (!convertLegacyText(*o, opt)) doomed.push_back(o.get());
            strokes += o->Strokes.size();
            if (strokes > kMaxLegacyTextStrokes) throw TooMuchTextError("legacy texts need too many strokes");
        }
        if (o->ComponentNo && !IsIdText(*o) && !IsValueText(*o)) withMembers.insert(o->ComponentNo);
    }
    for (auto &o : b.objects) {
        if (!IsIdText(*o) && !IsValueText(*o)) continue;
        if (o->ComponentNo && withMembers.count(o->ComponentNo)) continue;
        if (IsHiddenText(*o)) doomed.push_back(o.get());
        else o->Form = 0;
    }
    // Every reference the readers keep points into the list, and deleting drops those to
    // what goes; a Connection stored at one end only gets its other end here.
    DeleteObjects(b.objects, doomed);
    PairConnections(b.objects);
}

void readNotedConnections(ByteReader &r, ObjectList &objects, const std::vector<uint32_t> &pads,
                          const std::vector<uint8_t> &flags, int version)
{
    const int32_t n = int32_t(objects.size());
    // The pads that get a list lie anywhere in memory that has long left the processor's
    // caches: a first look at the counts alone finds them, so that each can be fetched a few
    // lists ahead of its use instead of waiting for each in turn.
    std::vector<uint32_t> listed;
    size_t references = 0;
    {
        ByteReader counts = r;
        for (uint32_t i : pads) {
            const int32_t count = counts.count(4);
            counts.skip(qsizetype(count) * 4);
            if (count == 0) continue;
            listed.push_back(i);
            references += size_t(count);
        }
    }
    constexpr size_t kAhead = 8;
    size_t next = 0;  // of `listed`
    // The pairs (pad, connected pad) of every list; `kept` holds them in list order.
    FlatSet<std::pair<const TObjekt *, const TObjekt *>> pairs(2 * references);
    std::vector<std::pair<TObjekt *, TObjekt *>> kept;
    for (uint32_t i : pads) {
        const int32_t count = r.count(4);
        if (count == 0) continue;
        if (next + kAhead < listed.size()) __builtin_prefetch(&objects[listed[next + kAhead]]->Connections, 1);
        ++next;
        const bool gone = flags[i] & kGone;
        for (int32_t k = 0; k < count; ++k) {
            const int32_t t = r.i32();
            if (t < 0 && version >= 6) continue;
            if (t < 0 || t >= n) throw FormatError("connection index outside the board");
            if (gone || uint32_t(t) == i || flags[size_t(t)] != kReferable) continue;
            TObjekt *o = objects[i].get(), *c = objects[size_t(t)].get();
            if (!pairs.insert({o, c})) continue;
            o->Connections.push_back(c);
            kept.emplace_back(o, c);
        }
    }
    // A connection stored at one end only gets its other end (what the back-references added
    // here bring along is known already, so the lists as read are all there is to walk).
    for (const auto &[o, c] : kept)
        if (pairs.insert({c, o})) c->Connections.push_back(o);
}

void finishNotedBoard(Board &b, BoardReadNotes &notes, const LayoutReadOptions &opt, size_t &strokes)
{
    // Legacy and role texts are never referred to: they go without a look at references.
    std::vector<const TObjekt *> doomed;
    for (TObjekt *o : notes.legacyTexts) {
        if (!convertLegacyText(*o, opt)) doomed.push_back(o);
        strokes += o->Strokes.size();
        if (strokes > kMaxLegacyTextStrokes) throw TooMuchTextError("legacy texts need too many strokes");
        if (IsIdText(*o) || IsValueText(*o)) notes.roleTexts.push_back(o);  // of no component
    }
    for (TObjekt *o : notes.roleTexts) {
        if (o->ComponentNo && notes.hasMembers(o->ComponentNo)) continue;
        if (IsHiddenText(*o)) doomed.push_back(o);
        else o->Form = 0;
    }
    if (doomed.empty() && notes.doomed.empty()) return;
    FlatSet<const TObjekt *> gone(doomed.size() + notes.doomed.size());
    for (const TObjekt *o : doomed) gone.insert(o);
    std::erase_if(notes.boundsSuspects, [&](const TObjekt *o) { return gone.contains(o); });
    for (const TObjekt *o : notes.doomed) gone.insert(o);
    std::erase_if(b.objects, [&](const std::unique_ptr<TObjekt> &o) { return gone.contains(o.get()); });
    notes.legacyTexts.clear();
    notes.roleTexts.clear();
    notes.doomed.clear();
}

}  // namespace layoutio
}  // namespace tracora
