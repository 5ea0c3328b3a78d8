/*
 * Reads and writes macro files, which store a set of objects relative to a reference point in the
 * object block format of the layout file. parse decodes a file into a temporary Board so that the
 * layout reader's fix-ups apply, and hands the objects over only after every step has passed.
 * MacroBytes copies the chosen objects, moves them so that MacroReferencePoint lies at the origin,
 * and writes them.
 */
#include "model/MacroFile.h"

#include "base/Rounding.h"
#include "model/LayoutBounds.h"
#include "model/LayoutReaderInternal.h"
#include "model/ObjectBlock.h"
#include "model/ReferencePoint.h"
#include "model/Texts.h"

#include <QFile>
#include <algorithm>
#include <optional>

namespace tracora {
namespace {

bool counts(const TObjekt &o, bool selectedOnly) { return !selectedOnly || o.Selected; }

void moveLayer(TObjekt &o, uint8_t from, uint8_t to)
{
    if (o.Layer == from) o.Layer = to;
    for (TObjekt &s : o.Strokes)
        if (s.Layer == from) s.Layer = to;
}

void parse(const QByteArray &data, MacroContents &m, const LayoutReadOptions &opt)
{
    ByteReader r(data);
    const int64_t version = int64_t(r.u32()) - int64_t(kLayoutVersionBase);
    // The version is taken in 64 bits, so words below kLayoutVersionBase fail here too; ReadMacro
    // catches the FormatError.
    if (version < 0 || version > kMacroVersion) throw FormatError("not a macro");
    m.version = int(version);
    Board b;  // a list of its own: ids, legacy texts and reference repair work on boards
    if (m.version <= 2) {
        const int n = r.u16();
        // Versions 0 to 2 use a 16-bit count, checked against the remaining bytes at 49 per object
        // before anything is read, and they store no connection lists.
        if (qsizetype(n) * 49 > r.remaining()) throw FormatError("object count larger than the data");
        for (int i = 0; i < n; ++i) b.add(layoutio::readObjectV012(r, m.version));
    } else {
        const int32_t n = r.count(m.version >= 5 ? kHeaderSize + 12 : 74 + 4);
        for (int32_t i = 0; i < n; ++i)
            b.add(m.version >= 5 ? layoutio::readObjectV56(r, m.version) : layoutio::readObjectV34(r, m.version));
        layoutio::readConnectionLists(r, b.objects, m.version);
    }
    // Macros store no route references.
    for (auto &o : b.objects) {
        // Route flags and ends are cleared because the file holds no route words for them.
        o->Autorouted = 0;
        o->RouteStart = o->RouteEnd = nullptr;
    }
    if (m.version >= 5) layoutio::finishNewObjects(b.objects);
    else layoutio::finishOldObjects(b.objects, m.version);
    if (m.version >= 4) {
        m.line1 = ReadShortString(r, kMacroLineLength);
        m.line2 = ReadShortString(r, kMacroLineLength);
    }
    size_t strokes = 0;
    layoutio::finishBoardAfterRead(b, opt, strokes);
    if (m.version < 5)
        for (auto &o : b.objects) {
            moveLayer(*o, I1, C2);
            moveLayer(*o, I2, S1);
        }
    layoutio::fixPadsAfterRead(b.objects);
    CleanBoard(b.objects);
    RepairBoardReferences(b.objects);
    // One object outside the bounds rejects the whole macro.
    for (const auto &o : b.objects)
        if (!ObjectWithinBounds(*o)) throw OutOfBoundsError("macro object out of bounds");
    m.objects = std::move(b.objects);
}

}  // namespace

DPoint MacroReferencePoint(const ObjectList &objects, bool selectedOnly, const GridSnap &toGrid)
{
    const auto counting = [selectedOnly](const TObjekt &o) { return counts(o, selectedOnly); };
    // Candidates are tried in turn: the pad or node reference, then the upper-left circle centre,
    // then the bounds corner. Only the last is snapped to the grid.
    if (const std::optional<DPoint> p = PadOrNodeReference(objects, true, counting)) return *p;
    UpperLeftPick circles(true);
    for (const auto &o : objects)
        if (counts(*o, selectedOnly) && o->Kind == CIRCLE) circles.offer(o->X, o->Y);
    if (circles.best) return *circles.best;
    std::optional<DPoint> corner;
    for (const auto &o : objects) {
        if (!counts(*o, selectedOnly)) continue;
        const DRect r = GetBounds(*o);
        // The corner takes the least x and the greatest y over all bounds, so (2,5)-(8,1) and
        // (-1,3)-(4,0) give (-1,5). With no counted object the result is (0, 0).
        const double x = std::min(r.left, r.right), y = std::max(r.top, r.bottom);
        corner = corner ? DPoint{std::min(corner->x, x), std::max(corner->y, y)} : DPoint{x, y};
    }
    if (!corner) return {0, 0};
    return toGrid ? toGrid(*corner) : *corner;
}

QByteArray MacroBytes(const ObjectList &objects, const QString &line1, const QString &line2, bool selectedOnly,
                      const GridSnap &toGrid)
{
    std::vector<TObjekt *> sources;
    for (const auto &o : objects)
        if (counts(*o, selectedOnly)) sources.push_back(o.get());
    ObjectList copy = CopyObjects(sources);
    CleanBoard(copy);
    // The copy already holds only the chosen objects, so every one of them counts for the
    // reference point.
    const DPoint ref = MacroReferencePoint(copy, false, toGrid);
    ByteWriter w;
    w.u32(kLayoutVersionBase + kMacroVersion);
    w.i32(int32_t(copy.size()));
    for (auto &o : copy) {
        MoveBy(*o, -ref.x, -ref.y);
        o->Selected = 0;
        o->Autorouted = 0;
        for (TObjekt &s : o->Strokes) s.Selected = 0;
        WriteObjectBlock(w, *o);
    }
    // Each pad gets a zero connection count, since macros keep no connections.
    for (const auto &o : copy)
        if (o->isPadLike()) w.i32(0);
    WriteShortString(w, line1.left(kMacroLineLength), kMacroLineLength);
    WriteShortString(w, line2.left(kMacroLineLength), kMacroLineLength);
    return w.bytes();
}

bool WriteMacro(const QString &path, const ObjectList &objects, const QString &line1, const QString &line2,
                bool selectedOnly, QString *error, const GridSnap &toGrid)
{
    // An empty path fails without setting `error`.
    if (path.isEmpty()) return false;
    return WriteLayoutBytes(MacroBytes(objects, line1, line2, selectedOnly, toGrid), path, error);
}

bool ReadMacro(const QByteArray &data, MacroContents &out, const LayoutReadOptions &opt)
{
    // Parsing goes into a local copy, so `out` changes only on success.
    MacroContents m;
    try {
        parse(data, m, opt);
    } catch (const FormatError &) {
        return false;
    } catch (const std::bad_alloc &) {
        return false;
    }
    out = std::move(m);
    return true;
}

bool ReadMacroFile(const QString &path, MacroContents &out, const LayoutReadOptions &opt)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray data = f.readAll();
    if (f.error() != QFileDevice::NoError) return false;
    return ReadMacro(data, out, opt);
}

}  // namespace tracora
