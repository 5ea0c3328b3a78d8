// Small files of the old layout versions, built byte by byte from their documented layouts.
#include "base/Language.h"
#include "model/StrokeFont.h"
#include "model/BoardRecord.h"
#include "model/LayoutFile.h"
#include "model/ObjectBlock.h"
#include "model/Texts.h"
#include "OldHeaders.h"

#include <gtest/gtest.h>

using namespace tracora;
using namespace tracora::test;

namespace {

// Same scoped switch to language index 1 as in the other layout tests.
struct English {
    uint8_t saved = LanguageIndex;
    English() { LanguageIndex = 1; }
    ~English() { LanguageIndex = saved; }
};

// Board record of 490 (version 4) or 482 bytes (version 3).
void recordV34(ByteWriter &w, int version, uint8_t planeC1, uint8_t planeC2)
{
    // The start offset lets the final check measure this record alone. Version 4 is 8 bytes longer
    // because only it writes the two origin values at the end.
    const qsizetype start = w.size();
    w.zeros(4);
    w.i32(16000);  // 160 mm in 10 µm
    w.i32(10000);
    w.u8(planeC1);
    w.u8(planeC2);
    w.f64(127);
    w.f64(0.1);
    w.i32(5);
    w.i32(6);
    w.i32(1);
    // Version 3 keeps these four bytes as zeros.
    if (version == 4)
        for (uint8_t v : {1, 0, 1, 0}) w.u8(v);
    else
        w.zeros(4);
    w.u8(1);
    w.u8(0);
    WriteShortString(w, QStringLiteral("scan.bmp"), 200);
    WriteShortString(w, {}, 200);
    // The last value, 65280, reads back as TemplateColour2 in the version-4 test.
    for (int32_t v : {300, 600, -10, 0, 20, 0, 255, 65280}) w.i32(v);
    if (version == 4) {
        w.i32(-105);
        w.i32(-10000);
    }
    // A fatal assertion in a helper returns only from the helper, so the calling test carries on.
    ASSERT_EQ(w.size() - start, version == 4 ? 490 : 482);
}

// Count first, then each point as two 32-bit integers.
void intPoints(ByteWriter &w, std::initializer_list<std::pair<int32_t, int32_t>> pts)
{
    w.i32(int32_t(pts.size()));
    for (auto [x, y] : pts) {
        w.i32(x);
        w.i32(y);
    }
}

// Three empty short strings of 100 characters, followed by a zero comment length.
void emptyProjectInfo(ByteWriter &w)
{
    for (int i = 0; i < 3; ++i) WriteShortString(w, {}, 100);
    w.i32(0);
}

// Reads under a fixed name, reports a failed read without stopping the test, and hands back the
// result if asked.
Project read(const QByteArray &bytes, LayoutReadResult *result = nullptr)
{
    Project p;
    const LayoutReadResult r = ReadLayout(bytes, QStringLiteral("old.trc"), p);
    EXPECT_TRUE(r.ok) << r.message.toStdString();
    if (result) *result = r;
    return p;
}

// Every shortened copy of an old file is refused and leaves the target project empty;
// a flipped byte gives either a readable project or a refusal.
void expectEveryCutRefused(const QByteArray &bytes)
{
    // Every proper prefix must fail, and the fresh project must stay without boards.
    for (qsizetype cut = 0; cut < bytes.size(); ++cut) {
        Project p;
        ASSERT_FALSE(ReadLayout(bytes.left(cut), QStringLiteral("old.trc"), p).ok) << cut;
        ASSERT_TRUE(p.boards.empty());
    }
    // Skips the version word, inverts one byte at a time, and requires boards to exist exactly
    // when the read succeeded.
    for (qsizetype at = 4; at < bytes.size(); ++at) {
        QByteArray bad = bytes;
        bad[at] = char(bad[at] ^ 0xFF);
        Project p;
        const bool ok = ReadLayout(bad, QStringLiteral("old.trc"), p).ok;
        EXPECT_EQ(ok, !p.boards.empty()) << at;
    }
}

}  // namespace

// Version 5 stores sizes a hundred times smaller: 16000 becomes 1600000 and grid 127 becomes
// 12700, zoom 0.1 becomes 0.001, origins are divided by ten, and whole-degree arc angles are
// multiplied by 1000.
TEST(LegacyLayout, Version5ScalesUnitsAndWholeDegreeArcs)
{
    ByteWriter w;
    w.u32(kLayoutVersionBase + 5);
    w.i32(1);
    WriteShortString(w, QStringLiteral("Five"), 30);
    BoardRecord rec;
    rec.Width = 16000;
    rec.Height = 10000;
    rec.Grid = 127;
    rec.Zoom = 0.1;
    rec.OriginX = -105;
    rec.OriginY = -10000;
    WriteBoardRecord(w, rec);
    // Three objects follow: circle, pad and track.
    w.i32(3);

    TObjekt circle = NewObject();
    InitCircle(circle, {100, -200}, C1, 50, 40);
    circle.ParamB = 90;  // start, whole degrees
    circle.ParamA = 180;
    circle.Clearance = 40;
    circle.ComponentNo = 9;  // not a field of version 5
    WriteObjectHeader(w, circle);
    w.storedString({});
    w.storedString({});
    w.i32(0);

    TObjekt pad = NewObject();
    InitPad(pad, {10, -10}, C2, 1, 90, 30);
    pad.ThermalMagic = 0;
    pad.OptA = 1;
    for (TObjekt *o : {&pad}) {
        WriteObjectHeader(w, *o);
        w.storedString({});
        w.storedString(QStringLiteral("P"));
        // A group count of one with group 4, then two float points, read back at ×100 as (-8000,
        // -1000) and (10000, -1000).
        w.i32(1);
        w.i32(4);
        w.i32(2);
        w.f32(-80);
        w.f32(-10);
        w.f32(100);
        w.f32(-10);
    }
    TObjekt track = NewObject();
    InitTrack(track, 20, C1);
    track.Form = 3;
    WriteObjectHeader(w, track);
    w.storedString({});
    w.storedString({});
    w.i32(0);
    w.i32(2);
    // Float points scaled by 100: (1, 2) and (3.5, -4) read back as (100, 200) and (350, -400).
    for (float v : {1.0f, 2.0f, 3.5f, -4.0f}) w.f32(v);
    w.i32(0);  // connections of the pad
    w.i32(0);  // active board
    emptyProjectInfo(w);

    const Project p = read(w.bytes());
    expectEveryCutRefused(w.bytes());
    const Board &b = *p.boards[0];
    EXPECT_EQ(b.record.Width, 1600000);
    EXPECT_EQ(b.record.Height, 1000000);
    EXPECT_EQ(b.record.Grid, 12700);
    EXPECT_DOUBLE_EQ(b.record.Zoom, 0.001);
    EXPECT_EQ(b.record.OriginX, -10);  // divided by ten, toward zero
    EXPECT_EQ(b.record.OriginY, -1000);
    ASSERT_EQ(b.objects.size(), 3u);
    const TObjekt &c = *b.objects[0];
    EXPECT_EQ(c.X, 10000);
    EXPECT_EQ(c.Y, -20000);
    EXPECT_EQ(c.SizeA, 5000);
    EXPECT_EQ(c.SizeB, 4000);
    EXPECT_EQ(c.Clearance, 4000);
    EXPECT_EQ(c.ParamB, 90000);
    EXPECT_EQ(c.ParamA, 180000);
    EXPECT_EQ(c.ComponentNo, 0);
    const TObjekt &pd = *b.objects[1];
    EXPECT_EQ(pd.Name, QStringLiteral("P"));
    EXPECT_EQ(pd.Groups, std::vector<int32_t>{4});
    EXPECT_EQ(pd.Points, (std::vector<FPoint>{{-8000, -1000}, {10000, -1000}}));
    EXPECT_EQ(pd.SizeA, 9000);
    // OptA, written as 1, reads back as 0 for this version-5 pad, and the thermal defaults are
    // filled in.
    EXPECT_EQ(pd.OptA, 0);
    EXPECT_EQ(pd.ParamB, 0x55555555);
    EXPECT_EQ(pd.ThermalMagic, kThermalMagic);
    const TObjekt &t = *b.objects[2];
    EXPECT_EQ(t.ParamA, 2000);
    // Form, written as 3, reads back as 0 for this track.
    EXPECT_EQ(t.Form, 0);
    EXPECT_EQ(t.Points, (std::vector<FPoint>{{100, 200}, {350, -400}}));
}

// Version 4 stores a via as two pads naming each other as partner; the reader joins them into one
// through pad, rebuilds its outline and remaps every index that named either half.
TEST(LegacyLayout, Version4MergesTwoPadViasAndConvertsLines)
{
    ByteWriter w;
    w.u32(kLayoutVersionBase + 4);
    w.i32(1);
    WriteShortString(w, QStringLiteral("Four"), 30);
    recordV34(w, 4, 1, 0);
    w.i32(6);
    // partner is the index of the other half of a via, or -1 for a plain pad.
    auto pad = [&](int32_t x, uint8_t layer, int32_t partner) {
        headerV4(w, {.kind = PAD, .x = x, .y = -100, .a = 90, .b = 30, .layer = layer, .form = 3});
        w.storedString({});
        w.i32(0);
        w.i32(partner);
    };
    pad(100, C1, 1);  // 0: via, top half
    pad(100, C2, 0);  // 1: via, bottom half
    pad(300, C1, -1);  // 2
    // Old line kind 1, converted to a track from (0, 0) to (50000, -50000) with width 4000, at
    // ×100 units.
    headerV4(w, {.kind = 1, .x = 0, .y = 0, .a = 500, .b = -500, .paramA = 40, .layer = S1});  // 3: old line
    w.storedString({});
    // One group, 6.
    w.i32(1);
    w.i32(6);
    headerV4(w, {.kind = TRACK, .paramA = 20, .autorouted = 1});  // 4
    w.storedString({});
    w.i32(0);
    intPoints(w, {{100, -100}, {300, -100}});
    headerV4(w, {.kind = TEXT, .x = 10, .y = -10, .a = 20, .b = 1, .paramA = 1, .layer = S1, .paramB = 3, .mirrorH = 1});
    w.storedString(QStringLiteral("T1"));  // 5
    w.i32(0);
    // One stroke follows as a track header with its points; its width 2 reads back as 200.
    w.i32(1);
    headerV4(w, {.kind = TRACK, .paramA = 2, .layer = S1});
    intPoints(w, {{10, -10}, {10, -30}});
    // connection lists of the pads: 0 -> 2, 1 -> 2, 2 -> 0 and 1
    for (std::initializer_list<int32_t> list : {std::initializer_list<int32_t>{2}, {2}, {0, 1}}) {
        w.i32(int32_t(list.size()));
        for (int32_t i : list) w.i32(i);
    }
    w.i32(1);  // route of the track: from the bottom half of the via
    // The end is pad 2, the pad at x = 300, which becomes the second object after the merge, while
    // the start in the bottom half now resolves to the via.
    w.i32(2);
    w.i32(0);
    emptyProjectInfo(w);

    const Project p = read(w.bytes());
    expectEveryCutRefused(w.bytes());
    const Board &b = *p.boards[0];
    EXPECT_EQ(b.record.PlaneOn[0], 1);
    EXPECT_EQ(b.record.ActiveLayer, 1);
    EXPECT_EQ(b.record.TemplateFile1, QStringLiteral("scan.bmp"));
    EXPECT_EQ(b.record.TemplateColour2, 65280u);
    EXPECT_EQ(b.record.OriginX, -10);
    ASSERT_EQ(b.objects.size(), 5u);
    TObjekt *via = b.objects[0].get(), *other = b.objects[1].get();
    EXPECT_EQ(via->ThroughPad, 1);
    EXPECT_EQ(via->X, 10000);
    EXPECT_EQ(via->Points.size(), 4u);  // square rebuilt
    EXPECT_EQ(via->Points[0], (FPoint{1000, -1000}));
    EXPECT_EQ(via->SolderMask, 1);
    // 85 is 0x55, the low byte of the thermal default 0x55555555.
    EXPECT_EQ(via->ParamB & 0xFF, 85);
    EXPECT_EQ(via->Connections, std::vector<TObjekt *>{other});
    EXPECT_EQ(other->ThroughPad, 0);
    EXPECT_EQ(other->Connections, std::vector<TObjekt *>{via});
    const TObjekt &line = *b.objects[2];
    EXPECT_EQ(line.Kind, TRACK);
    EXPECT_EQ(line.Layer, S1);
    EXPECT_EQ(line.ParamA, 4000);
    EXPECT_EQ(line.Groups, std::vector<int32_t>{6});
    EXPECT_EQ(line.Points, (std::vector<FPoint>{{0, 0}, {50000, -50000}}));
    const TObjekt &route = *b.objects[3];
    EXPECT_EQ(route.RouteStart, via);
    EXPECT_EQ(route.RouteEnd, other);
    const TObjekt &text = *b.objects[4];
    EXPECT_EQ(text.Text, QStringLiteral("T1"));
    EXPECT_EQ(text.ParamC, 270000);
    EXPECT_EQ(text.OptB, 1);
    EXPECT_EQ(text.SizeA, 2000);
    EXPECT_EQ(text.SizeB, 1);
    ASSERT_EQ(text.Strokes.size(), 1u);
    EXPECT_EQ(text.Strokes[0].ParamA, 200);
}

// Version 3 has the copper sides the other way round, so C1 and C2 are exchanged and the plane
// flags move with them. The legacy text becomes a TEXT object whose strokes come from the vector
// font.
TEST(LegacyLayout, Version3ExchangesCopperSidesAndConvertsLegacyText)
{
    ByteWriter w;
    w.u32(kLayoutVersionBase + 3);
    w.i32(1);
    WriteShortString(w, QStringLiteral("Three"), 30);
    recordV34(w, 3, 1, 0);
    w.i32(3);
    headerV3(w, {.kind = TRACK, .paramA = 30, .layer = C1});
    w.i32(0);
    intPoints(w, {{0, 0}, {100, 0}});
    headerV3(w, {.kind = LEGACYTEXT, .x = 50, .y = -50, .a = 150, .b = -50, .paramA = -20, .layer = S2,
                 .paramB = 1, .legacyText = QStringLiteral("AB")});
    w.i32(1);
    w.i32(2);
    headerV3(w, {.kind = PAD, .x = 10, .y = -10, .a = 50, .b = 20, .layer = C2, .form = 1});
    w.i32(0);
    w.i32(-1);
    w.i32(0);  // the pad's connections
    w.i32(0);  // active board
    // Eight zero bytes end the file.
    w.zeros(8);

    LayoutReadResult r;
    const Project p = read(w.bytes(), &r);
    expectEveryCutRefused(w.bytes());
    EXPECT_TRUE(r.layersExchanged);
    const Board &b = *p.boards[0];
    EXPECT_EQ(b.record.PlaneOn[0], 0);
    EXPECT_EQ(b.record.PlaneOn[2], 1);
    // The version-3 record has no origin fields, so the origin stays 0.
    EXPECT_EQ(b.record.OriginX, 0);
    EXPECT_EQ(b.record.LayerVisible[0], 1);
    ASSERT_EQ(b.objects.size(), 3u);
    EXPECT_EQ(b.objects[0]->Layer, C2);
    EXPECT_EQ(b.objects[2]->Layer, C1);
    const TObjekt &t = *b.objects[1];
    EXPECT_EQ(t.Kind, TEXT);
    EXPECT_EQ(t.Text, QStringLiteral("AB"));
    EXPECT_EQ(t.Layer, S2);
    EXPECT_EQ(t.X, 5000);
    EXPECT_EQ(t.Y, -5000);
    EXPECT_EQ(t.SizeA, 1350);  // 2000 / 96 × 72 / 10000 × 0.9 mm
    EXPECT_EQ(t.SizeB, 2);
    EXPECT_EQ(t.ParamA, 1);
    EXPECT_EQ(t.ParamC, 90000);
    EXPECT_EQ(t.Groups, std::vector<int32_t>{2});
    // The strokes are those the vector font draws for the converted fields.
    TObjekt fresh = t;
    fresh.Strokes.clear();
    GenerateStrokes(fresh, false);
    ASSERT_FALSE(t.Strokes.empty());
    ASSERT_EQ(t.Strokes.size(), fresh.Strokes.size());
    for (size_t i = 0; i < t.Strokes.size(); ++i) {
        EXPECT_EQ(t.Strokes[i].Points, fresh.Strokes[i].Points);
        EXPECT_EQ(t.Strokes[i].Layer, S2);
    }

    // The warning for older files must name both copper layers in English.
    English en;
    EXPECT_TRUE(kOlderLayoutVersion.str().contains(QStringLiteral("C1 and C2")));
}

// Versions 2, 1 and 0 have no board name and use 16-bit counts and coordinates. Width 1600 becomes
// 160000 and the board gets the default name "Board 1".
TEST(LegacyLayout, Versions2And1Use16BitRecords)
{
    auto file = [](int version) {
        ByteWriter w;
        w.u32(kLayoutVersionBase + uint32_t(version));
        w.i32(1600);
        w.i32(1000);
        w.u16(3);
        const OldHeader circle{.kind = CIRCLE, .x = 100, .y = -100, .a = 50, .b = 40, .paramA = 90, .layer = C1, .paramB = 45};
        const OldHeader track{.kind = TRACK, .paramA = 20, .layer = C2};
        for (const auto &[h, component] : {std::pair{circle, 5}, std::pair{track, 5}, std::pair{track, 0}}) {
            headerV012(w, h, uint16_t(component));
            // Only version 2 writes a group count and a group, here one group, 7.
            if (version == 2) {
                w.u16(1);
                w.u16(7);
            }
            if (h.kind == TRACK) {
                w.u16(2);
                // Points as 16-bit values; (100, -100) reads back as (10000, -10000).
                for (int16_t v : {0, 0, 100, -100}) w.u16(uint16_t(v));
            }
        }
        return w.bytes();
    };
    English en;
    LayoutReadResult r;
    const Project two = read(file(2), &r);
    expectEveryCutRefused(file(2));
    expectEveryCutRefused(file(0));
    EXPECT_TRUE(r.layersExchanged);
    const Board &b = *two.boards[0];
    EXPECT_EQ(b.name, QStringLiteral("Board 1"));
    EXPECT_EQ(b.record.Width, 160000);
    EXPECT_EQ(b.record.Height, 100000);
    EXPECT_EQ(b.record.OriginY, -100000);
    ASSERT_EQ(b.objects.size(), 3u);
    const TObjekt &c = *b.objects[0];
    EXPECT_EQ(c.Layer, C2);
    EXPECT_EQ(c.X, 10000);
    EXPECT_EQ(c.SizeB, 4000);
    // The circle's angles 90 and 45 read back as 0.
    EXPECT_EQ(c.ParamA, 0);
    EXPECT_EQ(c.ParamB, 0);
    EXPECT_EQ(c.Clearance, 4000);
    EXPECT_EQ(c.ComponentNo, 5);
    EXPECT_EQ(c.Groups, std::vector<int32_t>{7});
    EXPECT_EQ(b.objects[1]->Layer, C1);
    EXPECT_EQ(b.objects[1]->ParamA, 2000);
    EXPECT_EQ(b.objects[1]->Points, (std::vector<FPoint>{{0, 0}, {10000, -10000}}));

    // In version 1, the two objects written with component 5 both come back in group 1 with
    // ComponentNo 0, and the object with component 0 gets no group.
    const Project one = read(file(1));
    const ObjectList &o = one.boards[0]->objects;
    ASSERT_EQ(o.size(), 3u);
    EXPECT_EQ(o[0]->ComponentNo, 0);
    EXPECT_EQ(o[0]->Groups, std::vector<int32_t>{1});
    EXPECT_EQ(o[1]->Groups, std::vector<int32_t>{1});
    EXPECT_TRUE(o[2]->Groups.empty());
}
