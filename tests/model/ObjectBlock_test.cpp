/*
 * Checks the single-object block that WriteObjectBlock writes and ReadObjectBlock reads. It covers
 * the block size and fixed byte offsets in the header, write-read-write identity for each kind
 * everyKind builds, the zone's point count, whole-degree text rotation, shortening of long
 * strings, clearing of Selected, and FormatError on short or damaged input. Offsets are read with
 * memcpy into host-order integers.
 */
#include "model/ObjectBlock.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace tracora;

namespace {

QByteArray blockOf(const TObjekt &o)
{
    ByteWriter w;
    WriteObjectBlock(w, o);
    return w.bytes();
}

TObjekt track2()
{
    TObjekt t = NewObject();
    InitTrack(t, 8000, C1);
    AddPoint(t, {0, 0});
    AddPoint(t, {10000, -5000});
    return t;
}

std::vector<TObjekt> everyKind()
{
    std::vector<TObjekt> v;
    v.push_back(track2());
    TObjekt pad = NewObject();
    InitPad(pad, {1000, -2000}, C2, 5, 9000, 3000);
    pad.Name = QStringLiteral("GND");
    pad.Groups = {3, 7};
    v.push_back(pad);
    TObjekt smd = NewObject();
    InitSmdPad(smd, {500, 500}, C1, 9000, 18000);
    v.push_back(smd);
    TObjekt circle = NewObject();
    InitCircle(circle, {0, 0}, S1, 5000, 4000);
    circle.ParamB = 90000;
    circle.ParamA = 270000;
    v.push_back(circle);
    TObjekt zone = NewObject();
    InitZone(zone, 2000, C1);
    zone.SolderMaskCutout = 1;
    for (FPoint p : {FPoint{0, 0}, FPoint{100, 0}, FPoint{100, 100}}) AddPoint(zone, p);
    v.push_back(zone);
    TObjekt text = NewObject();
    InitText(text, {100, 200}, QStringLiteral("R1 µ€"), S1, 20000, 1, 1, false, false, 46000);
    text.Form = 1;
    text.Strokes.push_back(track2());
    text.PlaceOffsetX = 1.5f;
    text.PlaceCentre = 2;
    text.PlaceRotation = 90.25;
    text.Package = QStringLiteral("0805");
    text.Comment = QStringLiteral("decoupling");
    text.UsePickPlace = 1;
    v.push_back(text);
    return v;
}

}  // namespace

TEST(ObjectBlock, SizesAndOffsetsOfTheHeader)
{
    TObjekt t = track2();
    const QByteArray b = blockOf(t);
    // A two-point track block is 109 bytes, and the clearance i32 sits at offset 41.
    ASSERT_EQ(b.size(), 109);
    int32_t clearance;
    std::memcpy(&clearance, b.constData() + 41, 4);
    // The clearance is not set here, so 4000 is the value InitTrack gives a track.
    EXPECT_EQ(clearance, 4000);

    TObjekt pad = NewObject();
    InitPad(pad, {0, 0}, C1, 1, 9000, 3000);
    const QByteArray pb = blockOf(pad);
    uint32_t magic;
    std::memcpy(&magic, pb.constData() + 62, 4);
    EXPECT_EQ(magic, kThermalMagic);

    TObjekt c = NewObject();
    InitCircle(c, {0, 0}, C1, 5000, 4000);
    // A circle block is 20 bytes shorter than the two-point track block.
    EXPECT_EQ(blockOf(c).size(), 89);
}

TEST(ObjectBlock, WriteReadWriteIsIdenticalForEveryKind)
{
    for (const TObjekt &o : everyKind()) {
        const QByteArray first = blockOf(o);
        ByteReader r(first);
        // The reader must consume exactly one block, and writing what it returns must reproduce
        // the same bytes.
        const TObjekt back = ReadObjectBlock(r);
        EXPECT_TRUE(r.atEnd()) << int(o.Kind);
        EXPECT_EQ(blockOf(back), first) << "kind " << int(o.Kind);
        EXPECT_EQ(back.Points, o.Points);
        EXPECT_EQ(back.Text, o.Text);
        EXPECT_EQ(back.Name, o.Name);
        EXPECT_EQ(back.Groups, o.Groups);
    }
}

TEST(ObjectBlock, ZoneWithMaskCutoutStoresCountPlusOne)
{
    TObjekt zone = everyKind()[4];
    const QByteArray b = blockOf(zone);
    int32_t count;
    // The point count sits at offset 77 + 12, four bytes after the group count at 77 + 8. With the
    // mask cutout flag it holds 4 for three points, and the reader returns three points again.
    std::memcpy(&count, b.constData() + 77 + 4 + 4 + 4, 4);
    EXPECT_EQ(count, 4);
    ByteReader r(b);
    EXPECT_EQ(ReadObjectBlock(r).Points.size(), 3u);
}

TEST(ObjectBlock, TextRotationIsStoredInWholeDegreesHalvesToEven)
{
    struct Case { int32_t rotation; int32_t stored; };
    // Thousandths of a degree become whole degrees, halves to even: 45500 gives 45.5 and then 46,
    // 44500 gives 44.5 and then 44, 359999 gives 360 and 1499 gives 1. Reading multiplies by 1000.
    for (Case c : {Case{45500, 46}, Case{44500, 44}, Case{359999, 360}, Case{1499, 1}}) {
        TObjekt t = NewObject();
        InitText(t, {0, 0}, QStringLiteral("A"), S1, 1000, 0, 0, false, false, c.rotation);
        const QByteArray b = blockOf(t);
        int32_t stored;
        std::memcpy(&stored, b.constData() + 53, 4);
        EXPECT_EQ(stored, c.stored) << c.rotation;
        ByteReader r(b);
        EXPECT_EQ(ReadObjectBlock(r).ParamC, c.stored * 1000);
    }
}

TEST(ObjectBlock, LongStringsLoseTheirTailAndSelectedIsCleared)
{
    TObjekt t = track2();
    // A 300-character name comes back with 255 characters.
    t.Name = QString(300, u'x');
    t.Selected = 1;
    const QByteArray b = blockOf(t);
    ByteReader r(b);
    const TObjekt back = ReadObjectBlock(r);
    EXPECT_EQ(back.Name.size(), 255);
    EXPECT_EQ(back.Selected, 0);
}

TEST(ObjectBlock, TruncatedOrBadCountsThrowInsteadOfAllocating)
{
    const QByteArray good = blockOf(everyKind()[5]);
    // Every strict prefix of the text block, the most complex kind here, must raise FormatError.
    for (int cut = 0; cut < good.size(); ++cut) {
        ByteReader r(good.left(cut));
        EXPECT_THROW(ReadObjectBlock(r), FormatError) << cut;
    }
    QByteArray bad = blockOf(track2());
    const int32_t huge = 0x7fffffff;
    std::memcpy(bad.data() + 77 + 8, &huge, 4);  // group count
    ByteReader r(bad);
    // A group count of 0x7fffffff with no bytes behind it must raise FormatError.
    EXPECT_THROW(ReadObjectBlock(r), FormatError);
}
