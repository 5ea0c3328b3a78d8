#pragma once
// Object headers of the old layout versions, written byte by byte from their documented
// layouts (the layout and the macro file share them).
#include "base/BinaryIO.h"
#include "model/BoardRecord.h"
#include "model/Objekt.h"

#include <gtest/gtest.h>

namespace tracora::test {

// One object header of the integer versions, in old units (10 µm).
struct OldHeader {
    uint8_t kind = TRACK;
    int32_t x = 0, y = 0, a = 0, b = 0, paramA = 0;
    uint8_t layer = C1, form = 0;
    int32_t paramB = 0, clearance = 40;
    uint8_t autorouted = 0, mirrorH = 0, mirrorV = 0;
    QString legacyText;
};

inline void headerV4(ByteWriter &w, const OldHeader &h)
{
    const qsizetype start = w.size();
    w.u8(h.kind);
    for (int32_t v : {h.x, h.y, h.a, h.b, h.paramA}) w.i32(v);
    w.u8(1);  // selected
    w.u8(h.layer);
    w.u8(h.form);
    w.zeros(6);
    w.u8(0);  // export mark
    w.i32(h.paramB);
    w.zeros(4);
    w.u8(0);  // reserved
    w.u8(0);  // OptA
    w.i32(h.clearance);
    w.zeros(8);
    w.u8(h.autorouted);
    w.u8(h.mirrorH);
    w.u8(h.mirrorV);
    w.u8(0);  // cutout
    w.zeros(18);
    ASSERT_EQ(w.size() - start, 75);
}

inline void headerV3(ByteWriter &w, const OldHeader &h)
{
    const qsizetype start = w.size();
    w.u8(h.kind);
    for (int32_t v : {h.x, h.y, h.a, h.b, h.paramA}) w.i32(v);
    w.u8(0);
    w.u8(h.layer);
    w.u8(h.form);
    WriteShortString(w, h.legacyText, 15);
    w.zeros(6);
    w.u8(0);
    w.i32(h.paramB);
    w.zeros(4);
    w.u8(0);
    w.u8(0);
    w.i32(h.clearance);
    w.zeros(13);
    ASSERT_EQ(w.size() - start, 74);
}

inline void headerV012(ByteWriter &w, const OldHeader &h, uint16_t component)
{
    const qsizetype start = w.size();
    w.u8(h.kind);
    for (int32_t v : {h.x, h.y, h.a, h.b, h.paramA}) w.u16(uint16_t(int16_t(v)));
    w.u8(0);
    w.u8(h.layer);
    w.u8(h.form);
    WriteShortString(w, h.legacyText, 15);
    w.zeros(4);
    w.u16(component);
    w.u8(0);
    w.u16(uint16_t(int16_t(h.paramB)));
    w.zeros(4);
    w.u8(0);
    w.zeros(5);
    ASSERT_EQ(w.size() - start, 49);
}

}  // namespace tracora::test
