#include "model/ObjectBlock.h"

#include "base/Rounding.h"

#include <algorithm>

namespace tracora {
namespace {

void writeHeader(ByteWriter &w, const TObjekt &o, int32_t paramC)
{
    const qsizetype start = w.size();
    w.u8(o.Kind);
    w.f32(o.X);
    w.f32(o.Y);
    w.f32(o.SizeA);
    w.f32(o.SizeB);
    w.i32(o.ParamA);
    w.u8(o.Selected);
    w.u8(o.Layer);
    w.u8(o.Form);
    w.zeros(4);  // Points slot
    w.u16(o.ComponentNo);
    w.u8(o.ExportMark);
    w.i32(o.ParamB);
    w.zeros(4);  // Groups slot
    w.u8(o.Reserved1);
    w.u8(o.OptA);
    w.i32(o.Clearance);
    w.zeros(4);  // Connections slot
    w.u8(o.Autorouted);
    w.u8(o.OptB);
    w.u8(o.OptC);
    w.u8(o.Cutout);
    w.i32(paramC);
    w.u8(o.ThroughPad);
    w.u8(o.SolderMask);
    w.zeros(3);
    w.u32(o.ThermalMagic);
    w.zeros(8);
    w.u8(o.SolderMaskCutout);
    w.zeros(2);
    Q_ASSERT(w.size() - start == kHeaderSize);
    (void)start;
}

void writePoints(ByteWriter &w, const std::vector<FPoint> &pts, int32_t extra)
{
    w.i32(int32_t(pts.size()) + extra);
    for (const FPoint &p : pts) {
        w.f32(p.x);
        w.f32(p.y);
    }
}

std::vector<FPoint> readPoints(ByteReader &r, int32_t n)
{
    if (qsizetype(n) > r.remaining() / 8) throw FormatError("point count larger than the data");
    std::vector<FPoint> pts(static_cast<size_t>(n));
    for (FPoint &p : pts) {
        p.x = r.f32();
        p.y = r.f32();
    }
    return pts;
}

}  // namespace

void WriteObjectHeader(ByteWriter &w, const TObjekt &o) { writeHeader(w, o, o.ParamC); }

void WriteObjectBlock(ByteWriter &w, const TObjekt &o)
{
    const int32_t paramC = o.Kind == TEXT ? roundToInt(o.ParamC / 1000.0) : o.ParamC;
    writeHeader(w, o, paramC);
    w.storedString(o.Text);
    w.storedString(o.Name);
    w.i32(int32_t(o.Groups.size()));
    for (int32_t g : o.Groups) w.i32(g);
    if (o.hasPointList()) writePoints(w, o.Points, CountsPlusOne(o) ? 1 : 0);
    if (o.Kind == TEXT) {
        w.i32(int32_t(o.Strokes.size()));
        for (const TObjekt &s : o.Strokes) {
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
    o.Kind = r.u8();
    o.X = r.f32();
    o.Y = r.f32();
    o.SizeA = r.f32();
    o.SizeB = r.f32();
    o.ParamA = r.i32();
    r.u8();
    o.Selected = 0;
    o.Layer = r.u8();
    o.Form = r.u8();
    r.skip(4);
    o.ComponentNo = r.u16();
    o.ExportMark = r.u8();
    o.ParamB = r.i32();
    r.skip(4);
    o.Reserved1 = r.u8();
    o.OptA = r.u8();
    o.Clearance = r.i32();
    r.skip(4);
    o.Autorouted = r.u8();
    o.OptB = r.u8();
    o.OptC = r.u8();
    o.Cutout = r.u8();
    o.ParamC = r.i32();
    o.ThroughPad = r.u8();
    o.SolderMask = r.u8();
    r.skip(3);
    o.ThermalMagic = r.u32();
    r.skip(8);
    o.SolderMaskCutout = r.u8();
    r.skip(2);
}

TObjekt ReadObjectBlock(ByteReader &r)
{
    TObjekt o = NewObject();
    ReadObjectHeader(r, o);
    o.Text = r.storedString();
    o.Name = r.storedString();
    const int32_t groups = r.count(4);
    o.Groups.reserve(size_t(groups));
    for (int32_t i = 0; i < groups; ++i) o.Groups.push_back(r.i32());
    if (o.hasPointList()) {
        const int32_t stored = r.i32();
        if (stored < 0) throw FormatError("negative point count");
        const int32_t n = CountsPlusOne(o) ? stored - 1 : stored;
        if (n < 0) throw FormatError("negative point count");
        o.Points = readPoints(r, n);
    }
    if (o.Kind == TEXT) {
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
    return o;
}

}  // namespace tracora
