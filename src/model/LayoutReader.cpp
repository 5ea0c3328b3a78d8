#include "base/Codec1252.h"
#include "model/BoardList.h"
#include "model/LayoutBounds.h"
#include "model/LayoutFile.h"
#include "model/LayoutReaderInternal.h"
#include "model/ObjectBlock.h"
#include "model/Texts.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace tracora {
namespace layoutio {

int32_t scaledInt(int64_t v, int64_t factor)
{
    return int32_t(std::clamp<int64_t>(v * factor, INT32_MIN, INT32_MAX));
}

float scaledFloat(float v, double factor)
{
    const double r = double(v) * factor;
    return std::isfinite(r) ? float(std::clamp(r, -3.0e38, 3.0e38)) : 0.0f;
}

void applyThermalDefaults(TObjekt &o)
{
    o.ParamC = 100;
    o.ParamB = 85;
    o.OptB = 0;
    o.ThermalMagic = kThermalMagic;
}

void oldUnitConversion(TObjekt &o, bool solderMaskAsRead)
{
    Sanitise(o);
    o.X = scaledFloat(o.X, 100);
    o.Y = scaledFloat(o.Y, 100);
    o.SizeA = scaledFloat(o.SizeA, 100);
    o.Clearance = scaledInt(o.Clearance, 100);
    if (o.Kind != TEXT) o.SizeB = scaledFloat(o.SizeB, 100);
    if (o.Kind != CIRCLE && o.Kind != TEXT) o.ParamA = scaledInt(o.ParamA, 100);
    o.Text.clear();
    o.Name.clear();
    o.Highlight = 0;
    if (!solderMaskAsRead) o.SolderMask = o.isPadLike() ? 1 : 0;
}

// Indices are positions in this board's list. One at or past the end (and, before
// version 6, a negative one) means the file is damaged; a reference to the pad itself or
// to an object that is no pad is a harmless left-over and is dropped.
void readConnectionLists(ByteReader &r, ObjectList &objects, int version)
{
    const int32_t n = int32_t(objects.size());
    for (auto &o : objects) {
        const bool hasList = version >= 4 ? o->isPadLike() : o->Kind == PAD;
        if (!hasList) continue;
        const int32_t count = r.count(4);
        for (int32_t k = 0; k < count; ++k) {
            const int32_t i = r.i32();
            if (i < 0 && version >= 6) continue;
            if (i < 0 || i >= n) throw FormatError("connection index outside the board");
            TObjekt *target = objects[size_t(i)].get();
            if (target == o.get() || !target->isPadLike()) continue;
            o->Connections.push_back(target);
        }
    }
}

void readRouteReferences(ByteReader &r, ObjectList &objects)
{
    const int32_t n = int32_t(objects.size());
    auto ref = [&](int32_t i) -> TObjekt * {
        if (i < 0) return nullptr;
        if (i >= n) throw FormatError("route index outside the board");
        TObjekt *t = objects[size_t(i)].get();
        return t->isPadLike() ? t : nullptr;
    };
    for (auto &o : objects) {
        if (o->Kind != TRACK || !o->Autorouted) continue;
        const int32_t a = r.i32();
        const int32_t b = r.i32();
        o->RouteStart = ref(a);
        o->RouteEnd = ref(b);
    }
}

// Old files kept arc angles in whole degrees. A negative angle is then turned into the same
// direction within one turn: left negative it would count as whole degrees again at the next
// read and grow a thousandfold with every save (found by fuzzing).
void circleAngleRule(TObjekt &o)
{
    if (o.Kind != CIRCLE) return;
    auto positive = [](int32_t a) { return a >= 0 ? a : int32_t((int64_t(a) % 360000 + 360000) % 360000); };
    if (o.ParamA < 1000 && o.ParamB < 1000) {
        o.ParamA = scaledInt(o.ParamA, 1000);
        o.ParamB = scaledInt(o.ParamB, 1000);
    }
    o.ParamA = positive(o.ParamA);
    o.ParamB = positive(o.ParamB);
}

void applyCircleAngleRule(ObjectList &objects)
{
    for (auto &o : objects) circleAngleRule(*o);
}

namespace {

void scaleOldRecord(BoardRecord &rec)
{
    rec.Width = scaledInt(rec.Width, 100);
    rec.Height = scaledInt(rec.Height, 100);
    rec.Grid *= 100;
    rec.Zoom /= 100;
    rec.OriginX /= 10;
    rec.OriginY /= 10;
}

std::vector<FPoint> readScaledPoints(ByteReader &r, int32_t n)
{
    std::vector<FPoint> pts(static_cast<size_t>(n));
    for (FPoint &p : pts) {
        p.x = scaledFloat(r.f32(), 100);
        p.y = scaledFloat(r.f32(), 100);
    }
    return pts;
}

// A version-5 block: the current header and block layout in old units, without
// component data.
void readObjectV5Block(ByteReader &r, TObjekt &o)
{
    ReadObjectHeader(r, o);
    o.ComponentNo = 0;
    o.SolderMaskCutout = 0;
    oldUnitConversion(o, true);
    o.Text = r.storedString();
    o.Name = r.storedString();
    const int32_t groups = r.count(4);
    for (int32_t i = 0; i < groups; ++i) o.Groups.push_back(r.i32());
    if (o.hasPointList()) o.Points = readScaledPoints(r, r.count(8));
    if (o.Kind == TEXT) {
        o.ParamC = scaledInt(o.ParamC, 1000);
        const int32_t strokes = r.count(kHeaderSize + 4);
        for (int32_t i = 0; i < strokes; ++i) {
            TObjekt s = NewObject();
            ReadObjectHeader(r, s);
            s.ComponentNo = 0;
            s.SolderMaskCutout = 0;
            oldUnitConversion(s, true);
            s.Points = readScaledPoints(r, r.count(8));
            o.Strokes.push_back(std::move(s));
        }
    }
    if (o.Kind == PAD) o.OptA = 0;
    if (o.Kind == TRACK) o.Form = 0;
    if (o.Kind == TEXT) {
        o.Form = 0;
        o.OptA = 1;
    }
}

}  // namespace

void readObjectV56(ByteReader &r, int version, TObjekt &fresh)
{
    if (version == 6) ReadObjectBlock(r, fresh);
    else readObjectV5Block(r, fresh);
    fresh.Highlight = 0;
    fresh.Selected = 0;
    fresh.Closed = 1;
}

TObjekt readObjectV56(ByteReader &r, int version)
{
    TObjekt o = NewObject();
    readObjectV56(r, version, o);
    return o;
}

void finishNewObject(TObjekt &o)
{
    if (o.isPadLike() && o.ThermalMagic != kThermalMagic) applyThermalDefaults(o);
    circleAngleRule(o);
    RepairObject(o);
}

void finishNewObjects(ObjectList &objects)
{
    for (auto &o : objects) finishNewObject(*o);
    CleanBoard(objects);  // removes what cannot be kept, and the references to it
}

void fixPadAfterRead(TObjekt &o)
{
    if (o.Kind == PAD) {
        if (!isCopperLayer(o.Layer)) {
            o.ThroughPad = 0;
            o.OptB = 0;
        }
        if (o.OptA == 0) {
            const uint32_t c1 = uint32_t(o.ParamB) & 0xFF;
            o.ParamB = int32_t(c1 | c1 << 8 | c1 << 16 | c1 << 24);
        }
    } else if (o.Kind == SMDPAD && !isCopperLayer(o.Layer)) {
        o.OptB = 0;
    }
}

void fixPadsAfterRead(ObjectList &objects)
{
    for (auto &o : objects) fixPadAfterRead(*o);
}

std::unique_ptr<Board> readBoardV56(ByteReader &r, int version, BoardReadNotes &notes)
{
    auto b = std::make_unique<Board>();
    b->name = ReadShortString(r, 30).trimmed();
    b->record = ReadBoardRecord(r);
    if (version == 5) scaleOldRecord(b->record);
    // header, two string lengths and the group count at the least
    const int32_t m = r.count(kHeaderSize + 12);
    ObjectList &objects = b->objects;
    objects.reserve(size_t(m));
    // Each object is read in place, finished, checked and noted while it is at hand. What
    // follows changes no checked value, except the conversion of legacy texts, which are
    // checked afterwards.
    std::vector<uint8_t> flags(size_t(m), 0);  // per list position: kReferable, kGone
    std::vector<uint32_t> pads;                 // positions that store a connection list
    std::vector<TObjekt *> routed;              // autorouted tracks, which store route references
    for (int32_t i = 0; i < m; ++i) {
        // A fresh object already has an id of its own, as Board::add would give it.
        TObjekt &o = *objects.emplace_back(std::unique_ptr<TObjekt>(new TObjekt));
        readObjectV56(r, version, o);
        finishNewObject(o);
        fixPadAfterRead(o);
        if (o.isPadLike()) {
            flags[size_t(i)] |= kReferable;
            pads.push_back(uint32_t(i));
        }
        if (o.Kind == TRACK && o.Autorouted) routed.push_back(&o);
        if (RemovedByClean(o)) {
            // goes once the board is finished; nothing may refer to it, its bounds do not matter
            flags[size_t(i)] |= kGone;
            notes.doomed.push_back(&o);
            continue;
        }
        if (o.Kind == LEGACYTEXT) {
            // becomes a text of no component; checked once converted
            notes.legacyTexts.push_back(&o);
            notes.boundsSuspects.push_back(&o);
            continue;
        }
        if (IsIdText(o) || IsValueText(o)) notes.roleTexts.push_back(&o);
        else if (o.ComponentNo) notes.addMember(o.ComponentNo);
        if (!ObjectWithinBounds(o)) notes.boundsSuspects.push_back(&o);
    }
    b->touch();
    // Connection lists and route references name list positions; what a position may be is
    // known from the flags, so only the objects that get a reference are visited.
    readNotedConnections(r, objects, pads, flags, version);
    for (TObjekt *o : routed) {
        auto ref = [&](int32_t t) -> TObjekt * {
            if (t < 0) return nullptr;
            if (t >= m) throw FormatError("route index outside the board");
            return flags[size_t(t)] == kReferable ? objects[size_t(t)].get() : nullptr;
        };
        const int32_t a = r.i32();
        const int32_t e = r.i32();
        o->RouteStart = ref(a);
        o->RouteEnd = ref(e);
    }
    return b;
}

}  // namespace layoutio

namespace {

using layoutio::ParsedLayout;

QString readComment(ByteReader &r)
{
    const int32_t n = r.count(1);
    QString c = fromCp1252(r.bytes(n));
    c.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return c;
}

// Fills `pl` as far as it gets, so that a failure still knows the version it read.
void parse(const QByteArray &data, ParsedLayout &pl)
{
    ByteReader r(data);
    const int64_t version = int64_t(r.u32()) - int64_t(kLayoutVersionBase);
    if (version < 0 || version > kLayoutVersion) throw FormatError("unknown version");
    pl.version = int(version);
    if (pl.version <= 2) {
        pl.boards.push_back(layoutio::readBoardV012(r, pl.version));
        return;
    }
    // name, record and object count at the least
    const int32_t n = r.count(31 + 482 + 4);
    if (n == 0) throw FormatError("no boards");
    for (int32_t i = 0; i < n; ++i) {
        if (pl.version >= 5) {
            pl.notes.emplace_back();
            pl.boards.push_back(layoutio::readBoardV56(r, pl.version, pl.notes.back()));
        } else {
            pl.boards.push_back(layoutio::readBoardV34(r, pl.version));
        }
    }
    pl.activeIndex = r.i32();
    if (pl.activeIndex < 0 || pl.activeIndex >= n) pl.activeIndex = 0;
    if (pl.version == 3) {
        r.skip(8);  // an old origin nobody uses
        return;
    }
    pl.info.title = ReadShortString(r, 100);
    pl.info.author = ReadShortString(r, 100);
    pl.info.company = ReadShortString(r, 100);
    pl.info.comment = readComment(r);
}

// The view divides by the zoom and steps by the grid; a damaged record must not give it
// zero, a negative or a non-number there.
void sanitiseRecord(BoardRecord &rec)
{
    if (!std::isfinite(rec.Zoom) || rec.Zoom <= 0) rec.Zoom = 0.001;
    if (!std::isfinite(rec.Grid) || rec.Grid <= 0) rec.Grid = 12700;
    if (rec.ActiveLayer < C1 || rec.ActiveLayer > O) rec.ActiveLayer = C2;
}


void showInnerLayersAsFlagged(BoardRecord &rec)
{
    rec.LayerVisible[4] = rec.InnerLayers ? 1 : 0;
    rec.LayerVisible[5] = rec.InnerLayers ? 1 : 0;
}

LayoutReadResult failure(const QString &name, int version, const Text3 &text = kLayoutDamaged)
{
    LayoutReadResult res;
    res.version = version;
    res.message = text.str().arg(name);
    return res;
}

// The bounds of a board whose objects were checked as they were read: the record, and the
// objects that did not pass then and are still on the board (the notes forget what the
// clean-up and the removal of orphaned texts took away, as they would before a check of the
// whole board).
void checkSuspects(const Board &b, const std::vector<const TObjekt *> &suspects)
{
    if (!RecordWithinBounds(b.record)) throw OutOfBoundsError("board size or origin out of bounds");
    for (const TObjekt *o : suspects)
        if (!ObjectWithinBounds(*o)) throw OutOfBoundsError("object value out of bounds");
}

// Reads the file and finishes its boards (legacy texts, orphaned role texts, references),
// all before the open project is touched, then checks every value against what a board can
// hold.
bool parseChecked(const QByteArray &data, const QString &name, ParsedLayout &pl, LayoutReadResult &res,
                  const LayoutReadOptions &opt)
{
    try {
        parse(data, pl);
        size_t legacyStrokes = 0;
        for (size_t i = 0; i < pl.boards.size(); ++i) {
            Board &b = *pl.boards[i];
            sanitiseRecord(b.record);
            if (i < pl.notes.size()) {
                layoutio::finishNotedBoard(b, pl.notes[i], opt, legacyStrokes);
                checkSuspects(b, pl.notes[i].boundsSuspects);
            } else {
                layoutio::fixPadsAfterRead(b.objects);
                layoutio::finishBoardAfterRead(b, opt, legacyStrokes);
                CheckBoardBounds(b);
            }
        }
    } catch (const OutOfBoundsError &) {
        res = failure(name, pl.version, kLayoutOutOfBounds);
        return false;
    } catch (const TooMuchTextError &) {
        res = failure(name, pl.version, kLayoutTooMuchText);
        return false;
    } catch (const FormatError &) {
        res = failure(name, pl.version);
        return false;
    } catch (const std::bad_alloc &) {
        res = failure(name, pl.version);
        return false;
    }
    res.ok = true;
    res.version = pl.version;
    res.layersExchanged = pl.version <= 3;
    return true;
}

}  // namespace

LayoutReadResult ReadLayout(const QByteArray &data, const QString &name, Project &out, const LayoutReadOptions &opt)
{
    LayoutReadResult res;
    ParsedLayout pl;
    if (!parseChecked(data, name, pl, res, opt)) return res;
    Project p;
    p.boards = std::move(pl.boards);
    p.activeIndex = pl.activeIndex;
    showInnerLayersAsFlagged(p.active()->record);
    p.info = pl.info;
    p.modified = false;
    out = std::move(p);
    return res;
}

LayoutReadResult ReadLayoutAppend(const QByteArray &data, const QString &name, Project &p, EditingState &s,
                                  const LayoutReadOptions &opt)
{
    LayoutReadResult res;
    ParsedLayout pl;
    if (!parseChecked(data, name, pl, res, opt)) return res;
    showInnerLayersAsFlagged(pl.boards.back()->record);
    // The clean-up after reading (in parseChecked) concerned the appended boards only: the
    // open ones keep their objects, and their undo history describes them as they are.
    StoreBoardState(p, s);
    for (auto &b : pl.boards) p.boards.push_back(std::move(b));
    p.activeIndex = -1;  // the state was stored above
    ActivateBoard(p, s, int(p.boards.size()) - 1);
    p.modified = true;
    return res;
}

namespace {

bool readWholeFile(const QString &path, QByteArray &data)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    data = f.readAll();
    return f.error() == QFileDevice::NoError;
}

}  // namespace

LayoutReadResult ReadLayoutFile(const QString &path, Project &out, const LayoutReadOptions &opt)
{
    QByteArray data;
    const QString name = QFileInfo(path).fileName();
    if (!readWholeFile(path, data)) return failure(name, -1);
    return ReadLayout(data, name, out, opt);
}

const Board *ReadActiveBoard(const QString &path, Project &out, QStringList &errors)
{
    const LayoutReadResult read = ReadLayoutFile(path, out);
    if (!read.ok || !out.active()) {
        errors << read.message;
        return nullptr;
    }
    return out.active();
}

LayoutReadResult ReadLayoutFileAppend(const QString &path, Project &p, EditingState &s,
                                      const LayoutReadOptions &opt)
{
    QByteArray data;
    const QString name = QFileInfo(path).fileName();
    if (!readWholeFile(path, data)) return failure(name, -1);
    return ReadLayoutAppend(data, name, p, s, opt);
}

}  // namespace tracora
