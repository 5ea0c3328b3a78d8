/*
 * Encodes and decodes one object as a block. A block holds a fixed-size header of raw field bytes,
 * its text and name, group numbers, points when the kind has a list, and for texts, stroke objects
 * and ID placement data. WriteObjectBlock and ReadObjectBlock walk the same sequence, so a field
 * added to one must be added to the other at the same place.
 */
#include "model/ObjectBlock.h"

#include "base/Rounding.h"

#include <algorithm>
#include <cstring>

namespace tracora {
namespace {

// The header is put together in place: one append per object instead of one per field.
class HeaderBytes {
public:
    explicit HeaderBytes(char *p) : p_(p) {}
    // There is no bounds check here: writeHeader takes kHeaderSize bytes first, and the puts and
    // zeros must add up to exactly that.
    template <typename T> void put(T v)
    {
        std::memcpy(p_, &v, sizeof v);
        p_ += sizeof v;
    }
    void zeros(int n)
    {
        std::memset(p_, 0, size_t(n));
        p_ += n;
    }
    const char *end() const { return p_; }

private:
    char *p_;
};

void writeHeader(ByteWriter &w, const TObjekt &o, int32_t paramC)
{
    char *start = w.extend(kHeaderSize);
    HeaderBytes h(start);
    h.put(o.Kind);
    h.put(o.X);
    h.put(o.Y);
    h.put(o.SizeA);
    h.put(o.SizeB);
    h.put(o.ParamA);
    h.put(o.Selected);
    h.put(o.Layer);
    h.put(o.Form);
    // The three zero slots stand where points, groups and connections go. Their contents are
    // written after the header, and connections only by the layout writer after all blocks.
    h.zeros(4);  // Points slot
    h.put(o.ComponentNo);
    h.put(o.ExportMark);
    h.put(o.ParamB);
    h.zeros(4);  // Groups slot
    h.put(o.Reserved1);
    h.put(o.OptA);
    h.put(o.Clearance);
    h.zeros(4);  // Connections slot
    h.put(o.Autorouted);
    h.put(o.OptB);
    h.put(o.OptC);
    h.put(o.Cutout);
    h.put(paramC);
    h.put(o.ThroughPad);
    h.put(o.SolderMask);
    h.zeros(3);
    h.put(o.ThermalMagic);
    h.zeros(8);
    h.put(o.SolderMaskCutout);
    h.zeros(2);
    // Checks in debug builds that the fields and gaps add up to kHeaderSize.
    Q_ASSERT(h.end() - start == kHeaderSize);
}

void writePoints(ByteWriter &w, const std::vector<FPoint> &pts, int32_t extra)
{
    w.i32(int32_t(pts.size()) + extra);
    static_assert(sizeof(FPoint) == 8);
    // Points are copied as their raw 8-byte memory image.
    if (!pts.empty()) std::memcpy(w.extend(qsizetype(pts.size()) * 8), pts.data(), pts.size() * 8);
}

std::vector<FPoint> readPoints(ByteReader &r, int32_t n)
{
    // Dividing the remaining size keeps n * 8 from overflowing; callers reject negative counts
    // before this.
    if (qsizetype(n) > r.remaining() / 8) throw FormatError("point count larger than the data");
    std::vector<FPoint> pts(static_cast<size_t>(n));
    static_assert(sizeof(FPoint) == 8);
    if (n > 0) std::memcpy(pts.data(), r.peek(), size_t(n) * 8);
    r.skip(qsizetype(n) * 8);
    return pts;
}

}  // namespace

void WriteObjectHeader(ByteWriter &w, const TObjekt &o) { writeHeader(w, o, o.ParamC); }

void WriteObjectBlock(ByteWriter &w, const TObjekt &o)
{
    // Text objects store ParamC divided by 1000 and rounded, and reading multiplies by 1000, so
    // 3000 is stored as 3 and reads back as 3000.
    const int32_t paramC = o.Kind == TEXT ? roundToInt(o.ParamC / 1000.0) : o.ParamC;
    writeHeader(w, o, paramC);
    w.storedString(o.Text);
    w.storedString(o.Name);
    w.i32(int32_t(o.Groups.size()));
    for (int32_t g : o.Groups) w.i32(g);
    // For kinds counted plus one, the stored count is one more than the points, so 4 points are
    // stored as 5.
    if (o.hasPointList()) writePoints(w, o.Points, CountsPlusOne(o) ? 1 : 0);
    if (o.Kind == TEXT) {
        w.i32(int32_t(o.Strokes.size()));
        for (const TObjekt &s : o.Strokes) {
            // Strokes store only a header and points, with ParamC as it is.
            WriteObjectHeader(w, s);
            writePoints(w, s.Points, 0);
        }
        if (IsIdText(o)) {
            w.f32(o.PlaceOffsetX);
            w.f32(o.PlaceOffsetY);
            w.u8(o.PlaceCentre);
            w.f64(o.PlaceRotation);
            w.storedString(o.Package);
            w.storedString(o.Comment);
            w.u8(o.UsePickPlace);
        }
    }
}

void ReadObjectHeader(ByteReader &r, TObjekt &o)
{
    // The whole header is checked once and taken apart in place.
    const char *p = r.take(kHeaderSize);
    auto get = [&p](auto &v) {
        std::memcpy(&v, p, sizeof v);
        p += sizeof v;
    };
    get(o.Kind);
    get(o.X);
    get(o.Y);
    get(o.SizeA);
    get(o.SizeB);
    get(o.ParamA);
    // The stored selection is skipped, so objects always come back unselected.
    p += 1;  // selected
    o.Selected = 0;
    get(o.Layer);
    get(o.Form);
    p += 4;
    get(o.ComponentNo);
    get(o.ExportMark);
    get(o.ParamB);
    p += 4;
    get(o.Reserved1);
    get(o.OptA);
    get(o.Clearance);
    p += 4;
    get(o.Autorouted);
    get(o.OptB);
    get(o.OptC);
    get(o.Cutout);
    get(o.ParamC);
    get(o.ThroughPad);
    get(o.SolderMask);
    p += 3;
    get(o.ThermalMagic);
    p += 8;
    get(o.SolderMaskCutout);
}

TObjekt ReadObjectBlock(ByteReader &r)
{
    TObjekt o = NewObject();
    ReadObjectBlock(r, o);
    return o;
}

void ReadObjectBlock(ByteReader &r, TObjekt &o)
{
    ReadObjectHeader(r, o);
    o.Text = r.storedString();
    o.Name = r.storedString();
    const int32_t groups = r.count(4);
    o.Groups.reserve(size_t(groups));
    for (int32_t i = 0; i < groups; ++i) o.Groups.push_back(r.i32());
    if (o.hasPointList()) {
        const int32_t stored = r.i32();
        if (stored < 0) throw FormatError("negative point count");
        // A stored 0 under the plus-one rule yields -1 and is rejected.
        const int32_t n = CountsPlusOne(o) ? stored - 1 : stored;
        if (n < 0) throw FormatError("negative point count");
        o.Points = readPoints(r, n);
    }
    if (o.Kind == TEXT) {
        // The value is widened to 64 bits and clamped so that the factor 1000 cannot overflow.
        o.ParamC = int32_t(std::clamp<int64_t>(int64_t(o.ParamC) * 1000, INT32_MIN, INT32_MAX));
        const int32_t strokes = r.count(kHeaderSize + 4);
        o.Strokes.reserve(size_t(strokes));
        for (int32_t i = 0; i < strokes; ++i) {
            TObjekt s = NewObject();
            ReadObjectHeader(r, s);
            const int32_t n = r.i32();
            if (n < 0) throw FormatError("negative point count");
            s.Points = readPoints(r, n);
            o.Strokes.push_back(std::move(s));
        }
        if (IsIdText(o)) {
            o.PlaceOffsetX = r.f32();
            o.PlaceOffsetY = r.f32();
            o.PlaceCentre = r.u8();
            o.PlaceRotation = r.f64();
            o.Package = r.storedString();
            o.Comment = r.storedString();
            o.UsePickPlace = r.u8();
        }
    }
}

}  // namespace tracora
