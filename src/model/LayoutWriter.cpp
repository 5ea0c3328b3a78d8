/*
 * Serialises a project into the layout byte format, either in memory or streamed into a file that
 * replaces the old one only on success, and checks the version word at the head of an existing
 * file. writeLayoutTo emits the version word, the boards and the project info. writeBoard emits
 * each board's object blocks and then stores object references as positions in the list, looked up
 * through PadPositions.
 */
#include "base/BinaryIO.h"
#include "base/Codec1252.h"
#include "model/LayoutFile.h"
#include "model/ObjectBlock.h"
#include "model/Texts.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

namespace tracora {
namespace {

constexpr int kInfoCapacity = 100;

// Positions of the pads of a list by address, in one array (open addressing): the
// references of 100,000 objects are looked up without sorting or an allocation per entry.
class PadPositions {
public:
    // The table size is the smallest power of two from 16 that is at least twice the pad count (20
    // pads: 16, 32, 64). That lets the mask in slotOf work, and the half-empty table means every
    // probe reaches a free slot.
    explicit PadPositions(const ObjectList &objects)
    {
        size_t pads = 0;
        for (const auto &o : objects) pads += o->isPadLike();
        size_t n = 16;
        while (n < 2 * pads) n *= 2;
        slots_.assign(n, Slot{});
        for (size_t i = 0; i < objects.size(); ++i)
            if (objects[i]->isPadLike()) slots_[slotOf(objects[i].get())] = {objects[i].get(), int32_t(i)};
    }
    // The position of a pad of the list, or -1.
    int32_t operator[](const TObjekt *p) const { return p ? slots_[slotOf(p)].at : -1; }

private:
    struct Slot {
        const TObjekt *key = nullptr;
        int32_t at = -1;
    };
    size_t slotOf(const TObjekt *p) const
    {
        const size_t mask = slots_.size() - 1;
        // Multiplicative hash of the address without its four low bits, then linear probing to the
        // slot holding p or to the first empty one; an empty slot's `at` of -1 answers a pointer
        // that is not in the table.
        size_t i = size_t((uint64_t(reinterpret_cast<uintptr_t>(p)) >> 4) * 0x9E3779B97F4A7C15ull >> 32) & mask;
        while (slots_[i].key && slots_[i].key != p) i = (i + 1) & mask;
        return i;
    }
    std::vector<Slot> slots_;
};

// Write order is name, record, object count, object blocks, one connection list per pad, then
// start and end pad for each autorouted track. The pad lists and route words follow the object
// order.
void writeBoard(ByteWriter &w, const Board &b, const ObjectList &objects)
{
    WriteShortString(w, b.name.trimmed(), kMaxBoardName);
    WriteBoardRecord(w, b.record);
    w.i32(int32_t(objects.size()));
    for (const auto &o : objects) WriteObjectBlock(w, *o);
    // Only references the reader would accept are stored: pads of this list, never the
    // pad itself. Anything else (a deleted object, a stale pointer) is left out.
    const PadPositions positions(objects);
    // A reference to the object itself maps to -1, as null or a pointer outside the list does.
    auto padIndex = [&](const TObjekt *self, const TObjekt *ref) -> int32_t {
        return ref == self ? -1 : positions[ref];
    };
    std::vector<int32_t> list;
    for (const auto &o : objects) {
        if (!o->isPadLike()) continue;
        list.clear();
        for (const TObjekt *c : o->Connections)
            if (const int32_t i = padIndex(o.get(), c); i >= 0) list.push_back(i);
        w.i32(int32_t(list.size()));
        for (int32_t i : list) w.i32(i);
    }
    for (const auto &o : objects) {
        if (o->Kind != TRACK || !o->Autorouted) continue;
        // Unknown route ends are written as -1 rather than left out, so every autorouted track
        // keeps exactly two words.
        w.i32(padIndex(o.get(), o->RouteStart));
        w.i32(padIndex(o.get(), o->RouteEnd));
    }
}

QByteArray commentBytes(const QString &comment)
{
    QString c = comment;
    // Breaks are unified first so that existing "\r\n" do not become "\r\r\n": "a\r\nb\nc" becomes
    // "a\nb\nc", then "a\r\nb\r\nc".
    c.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    c.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return toCp1252(c);
}

}  // namespace

LayoutVersionCheck CheckLayoutVersionWord(uint32_t word, const QString &name)
{
    LayoutVersionCheck c;
    // Because the difference is taken in 64 bits, a word below kLayoutVersionBase gives a negative
    // version instead of wrapping, and so it falls to the not-a-layout-file message.
    c.version = int64_t(word) - int64_t(kLayoutVersionBase);
    if (c.version >= 0 && c.version <= kLayoutVersion) {
        c.accepted = true;
    } else if (c.version >= 7 && c.version <= 11) {
        c.message = kNewerLayoutVersion.str().arg(name, QString::number(c.version));  // one call: a "%2" in the name stays
    } else {
        c.message = kNotLayoutFile.str().arg(name);
    }
    return c;
}

LayoutVersionCheck CheckLayoutVersion(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        LayoutVersionCheck c;
        c.message = kFileNotFound.str();
        return c;
    }
    const QByteArray head = f.read(4);
    if (head.size() < 4) {
        LayoutVersionCheck c;
        c.message = kNotLayoutFile.str().arg(name);
        return c;
    }
    ByteReader r(head);
    return CheckLayoutVersionWord(r.u32(), name);
}

namespace {

void writeLayoutTo(ByteWriter &w, const Project &p, LayoutForm form, const ObjectList *activeObjects)
{
    w.u32(kLayoutVersionBase + kLayoutVersion);
    const Board *active = p.active();
    auto objectsOf = [&](const Board &b) -> const ObjectList & {
        // The caller's list stands in for the active board's stored objects only; the project
        // itself is left unchanged.
        return (&b == active && activeObjects) ? *activeObjects : b.objects;
    };
    if (form == LayoutForm::SingleBoard) {
        // Single-board form writes a board count of 0 or 1, active index 0, three empty info
        // strings and a zero comment length.
        w.i32(active ? 1 : 0);
        if (active) writeBoard(w, *active, objectsOf(*active));
        w.i32(0);
        for (int i = 0; i < 3; ++i) WriteShortString(w, {}, kInfoCapacity);
        w.i32(0);
        return;
    }
    w.i32(int32_t(p.boards.size()));
    for (const auto &b : p.boards) writeBoard(w, *b, objectsOf(*b));
    w.i32(std::max(p.activeIndex, 0));
    WriteShortString(w, p.info.title, kInfoCapacity);
    WriteShortString(w, p.info.author, kInfoCapacity);
    WriteShortString(w, p.info.company, kInfoCapacity);
    const QByteArray comment = commentBytes(p.info.comment);
    w.i32(int32_t(comment.size()));
    w.append(comment);
}

bool cannotWrite(QSaveFile &f, const QString &path, QString *error)
{
    // Cancelling drops the temporary file, so the file at path stays as it was.
    f.cancelWriting();
    if (error) *error = kCannotWrite.str().arg(path);
    return false;
}

}  // namespace

QByteArray WriteLayoutWith(const Project &p, LayoutForm form, const ObjectList *activeObjects)
{
    ByteWriter w;
    // About the size of the file, so that the buffer is not copied while it grows.
    qsizetype estimate = 4096;
    for (const auto &b : p.boards)
        for (const auto &o : b->objects) {
            estimate += kHeaderSize + 16 + qsizetype(o->Points.size()) * 8 + qsizetype(o->Connections.size()) * 4;
            for (const TObjekt &st : o->Strokes) estimate += kHeaderSize + 4 + qsizetype(st.Points.size()) * 8;
        }
    w.reserve(estimate);
    writeLayoutTo(w, p, form, activeObjects);
    return w.bytes();
}

QByteArray WriteLayout(const Project &p, LayoutForm form) { return WriteLayoutWith(p, form, nullptr); }

bool WriteLayoutFileWith(const Project &p, LayoutForm form, const ObjectList *activeObjects, const QString &path,
                         QString *error)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return cannotWrite(f, path, error);
    ByteWriter w;
    // Bytes go straight to the save file, and the old file is replaced only when finish and commit
    // both succeed.
    w.streamTo(&f);
    writeLayoutTo(w, p, form, activeObjects);
    if (!w.finish() || !f.commit()) return cannotWrite(f, path, error);
    return true;
}

bool WriteLayoutBytes(const QByteArray &bytes, const QString &path, QString *error)
{
    QSaveFile f(path);
    if (f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit()) return true;
    return cannotWrite(f, path, error);
}

bool WriteLayout(const Project &p, LayoutForm form, const QString &path, QString *error)
{
    return WriteLayoutFileWith(p, form, nullptr, path, error);
}

}  // namespace tracora
