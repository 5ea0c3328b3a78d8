/*
 * Serialises one board's settings record to and from its fixed 499-byte layout and reads and
 * writes the fixed-size Windows-1252 string slots inside it. WriteBoardRecord and ReadBoardRecord
 * walk the fields in the same order and must stay mirrored: the sizes add up to
 * 4+4+4+7+8+8+4+4+4+7+1+1+201+201+24+8+8+1 = 499 bytes, so adding or reordering a field in one
 * without the other shifts every later field.
 */
#include "model/BoardRecord.h"

#include "base/Codec1252.h"

#include <algorithm>

namespace tracora {

void WriteShortString(ByteWriter &w, const QString &s, int capacity)
{
    // The string is encoded first and then cut to `capacity` bytes, so the limit counts encoded
    // bytes.
    const QByteArray b = toCp1252(s).left(capacity);
    w.u8(uint8_t(b.size()));
    w.append(b);
    // Padding keeps the slot at capacity + 1 bytes for any length: "ab" with capacity 200 takes 1
    // + 2 + 198 bytes.
    w.zeros(capacity - int(b.size()));
}

QString ReadShortString(ByteReader &r, int capacity)
{
    // The length byte is clamped to the capacity. All `capacity` bytes are still consumed, so the
    // reader stays aligned for the next field.
    const int n = std::min<int>(r.u8(), capacity);
    const QByteArray all = r.bytes(capacity);
    return fromCp1252(all.left(n));
}

void WriteBoardRecord(ByteWriter &w, const BoardRecord &r)
{
    // Zero is written into the object-list pointer slot.
    w.zeros(4);
    w.i32(r.Width);
    w.i32(r.Height);
    for (uint8_t v : r.PlaneOn) w.u8(v);
    w.f64(r.Grid);
    w.f64(r.Zoom);
    w.i32(r.ScrollX);
    w.i32(r.ScrollY);
    w.i32(r.ActiveLayer);
    for (uint8_t v : r.LayerVisible) w.u8(v);
    w.u8(r.TemplateShown1);
    w.u8(r.TemplateShown2);
    WriteShortString(w, r.TemplateFile1, 200);
    WriteShortString(w, r.TemplateFile2, 200);
    w.i32(r.TemplateDpi1);
    w.i32(r.TemplateDpi2);
    w.i32(r.TemplateOffsetX1);
    w.i32(r.TemplateOffsetX2);
    w.i32(r.TemplateOffsetY1);
    w.i32(r.TemplateOffsetY2);
    w.u32(r.TemplateColour1);
    w.u32(r.TemplateColour2);
    w.i32(r.OriginX);
    w.i32(r.OriginY);
    w.u8(r.InnerLayers);
}

BoardRecord ReadBoardRecord(ByteReader &in)
{
    BoardRecord r;
    // The pointer slot's stored value is ignored.
    in.skip(4);
    r.Width = in.i32();
    r.Height = in.i32();
    for (uint8_t &v : r.PlaneOn) v = in.u8();
    r.Grid = in.f64();
    r.Zoom = in.f64();
    r.ScrollX = in.i32();
    r.ScrollY = in.i32();
    r.ActiveLayer = in.i32();
    for (uint8_t &v : r.LayerVisible) v = in.u8();
    r.TemplateShown1 = in.u8();
    r.TemplateShown2 = in.u8();
    r.TemplateFile1 = ReadShortString(in, 200);
    r.TemplateFile2 = ReadShortString(in, 200);
    r.TemplateDpi1 = in.i32();
    r.TemplateDpi2 = in.i32();
    r.TemplateOffsetX1 = in.i32();
    r.TemplateOffsetX2 = in.i32();
    r.TemplateOffsetY1 = in.i32();
    r.TemplateOffsetY2 = in.i32();
    r.TemplateColour1 = in.u32();
    r.TemplateColour2 = in.u32();
    r.OriginX = in.i32();
    r.OriginY = in.i32();
    r.InnerLayers = in.u8();
    return r;
}

}  // namespace tracora
