/*
 * Checks that the layout writer and reader agree on the stored form and repair what they read. It
 * covers file size and field offsets, byte-for-byte round trips, streamed saves and their error
 * text, the single-board form, version-word checks, and the clean-up done after reading. It also
 * checks that truncated or damaged input is refused without touching the target project, and that
 * the model texts exist in three languages. Offsets are built from a fixed prefix of 8 + 31 + 499
 * bytes, followed by the object count and the object blocks. Tests that compare message text pin
 * the language with the English guard.
 */
#include "LayoutTestProject.h"
#include "base/Language.h"
#include "model/LayoutFile.h"
#include "model/ObjectBlock.h"
#include "model/Texts.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tracora;
using namespace tracora::test;

namespace {

// Scoped guard that switches LanguageIndex to 1 for its lifetime and puts the previous value back
// on destruction, so English messages compare equal and the setting does not leak into later
// tests.
struct English {
    // The default member initializer runs before the constructor body, so this captures the index
    // as it was before the override.
    uint8_t saved = LanguageIndex;
    English() { LanguageIndex = 1; }
    ~English() { LanguageIndex = saved; }
};

// Reads one 32-bit integer at a byte offset through ByteReader, so the test decodes the bytes the
// same way the reader does.
int32_t i32At(const QByteArray &b, qsizetype at)
{
    ByteReader r(b);
    r.seek(at);
    return r.i32();
}

}  // namespace

// Pins the size of the smallest project and where its first fields sit: version word at 0, board
// count at 4, name length at 8, name text from 9.
TEST(LayoutWriter, EmptyBoardIs853BytesOfVersion6)
{
    Project p;
    EditingState s;
    AddBoard(p, s, QStringLiteral("Board 1"), 1600000, 1000000);
    const QByteArray b = WriteLayout(p, LayoutForm::Project);
    // A fatal assertion here keeps the indexed reads below inside the buffer.
    ASSERT_EQ(b.size(), 853);
    EXPECT_EQ(b.left(4), QByteArray::fromHex("0633aaff"));
    EXPECT_EQ(i32At(b, 4), 1);
    EXPECT_EQ(uint8_t(b[8]), 7);  // "Board 1"
    EXPECT_EQ(b.mid(9, 7), QByteArray("Board 1"));
    // 8 bytes of version word and board count, 31 bytes of name field and 499 bytes of board
    // record put the object count at offset 538.
    EXPECT_EQ(i32At(b, 8 + 31 + 499), 0);  // objects
}

// Writing, reading into an empty project and writing again must give identical bytes; the later
// checks confirm that connection and route pointers now point into the new board's own object
// list.
TEST(LayoutWriter, RichProjectRoundTripsByteForByte)
{
    EditingState s;
    Project p = makeRichProject(s);
    const QByteArray first = WriteLayout(p, LayoutForm::Project);

    Project q;
    const LayoutReadResult r = ReadLayout(first, QStringLiteral("rich.trc6"), q);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.version, 6);
    EXPECT_FALSE(r.layersExchanged);
    EXPECT_EQ(WriteLayout(q, LayoutForm::Project), first);

    ASSERT_EQ(q.boards.size(), 2u);
    EXPECT_EQ(q.activeIndex, 0);
    EXPECT_EQ(q.info, p.info);
    // A project freshly read is not marked modified.
    EXPECT_FALSE(q.modified);
    const Board &b = *q.boards[0];
    EXPECT_EQ(b.name, QStringLiteral("Main board"));
    EXPECT_EQ(b.record.Grid, 25400);
    ASSERT_EQ(b.objects.size(), p.boards[0]->objects.size());
    const TObjekt &pad = *b.objects[0], &pad7 = *b.objects[1], &smd = *b.objects[2], &track = *b.objects[3];
    // The extra parentheses keep the comma inside the braces from splitting the macro arguments.
    EXPECT_EQ(pad.Connections, (std::vector<TObjekt *>{b.objects[1].get(), b.objects[2].get()}));
    EXPECT_EQ(pad7.Connections, std::vector<TObjekt *>{b.objects[0].get()});
    EXPECT_EQ(smd.Connections, std::vector<TObjekt *>{b.objects[0].get()});
    EXPECT_EQ(track.RouteStart, &pad);
    EXPECT_EQ(track.RouteEnd, &smd);
    EXPECT_EQ(pad.Name, QStringLiteral("GND pad"));
    EXPECT_EQ(pad.Groups, (std::vector<int32_t>{3, 8}));
    EXPECT_EQ(b.objects[4]->Points.size(), 3u);  // the zone's count held one more
    EXPECT_EQ(b.objects[6]->Text, QStringLiteral("Größe"));
    EXPECT_EQ(b.objects[6]->ParamC, 90000);
    const TObjekt &id = *b.objects[7];
    EXPECT_EQ(id.Package, QStringLiteral("SO-8"));
    EXPECT_EQ(id.PlaceRotation, 90.5);
    EXPECT_EQ(id.UsePickPlace, 1);
    EXPECT_EQ(q.boards[1]->record.InnerLayers, 1);
}

// A save streams the file in pieces; what lands on disk is the serialised project, and a
// write that cannot be made is reported with the old file left alone.
TEST(LayoutWriter, SavedFileEqualsTheBytesAndFailuresAreReported)
{
    // Fixes the language of the error text checked at the end of the test.
    English english;
    EditingState s;
    Project p = makeRichProject(s);
    Board &b = *p.boards[0];
    // 20000 extra pads push the serialised project above 2 << 20 = 2097152 bytes, which the size
    // check below confirms.
    for (int i = 0; i < 20000; ++i) {  // more than one piece
        TObjekt o = NewObject();
        InitPad(o, {float(i * 100), -5000.0f}, C1, 1 + i % 9, 8000, 3000);
        b.add(std::move(o));
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.trc6"));
    ASSERT_TRUE(WriteLayout(p, LayoutForm::Project, path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The in-memory form of the same project is the reference, so the file on disk must hold
    // exactly these bytes.
    const QByteArray expected = WriteLayout(p, LayoutForm::Project);
    ASSERT_GT(expected.size(), 2 << 20);
    EXPECT_EQ(f.readAll(), expected);

    QString error;
    // The folders in this path do not exist inside the temporary directory, so the file cannot be
    // opened for writing.
    const QString missing = dir.filePath(QStringLiteral("no/such/folder/x.trc6"));
    EXPECT_FALSE(WriteLayout(p, LayoutForm::Project, missing, &error));
    // The message is kCannotWrite with its placeholder filled by the full path.
    EXPECT_EQ(error, kCannotWrite.str().arg(missing));
}

// After board 1 ("Second") is activated, the single-board form stores only that board; it reads
// back as the sole board at index 0, with default project info.
TEST(LayoutWriter, SingleBoardFormHoldsOnlyTheActiveBoard)
{
    EditingState s;
    Project p = makeRichProject(s);
    ActivateBoard(p, s, 1);
    const QByteArray b = WriteLayout(p, LayoutForm::SingleBoard);
    Project q;
    ASSERT_TRUE(ReadLayout(b, QStringLiteral("one"), q).ok);
    ASSERT_EQ(q.boards.size(), 1u);
    EXPECT_EQ(q.boards[0]->name, QStringLiteral("Second"));
    EXPECT_EQ(q.activeIndex, 0);
    EXPECT_EQ(q.info, ProjectInfo{});
    // Project info is not carried in this form, so the trailing comment length is zero.
    EXPECT_EQ(i32At(b, b.size() - 4), 0);  // comment length
}

// On writing, any reference to an object that is not in the board's list is left out. Connections
// to the removed pad or to the pad itself are not counted, and a route end pointing outside the
// list is written as -1.
TEST(LayoutWriter, StoresOnlyReferencesToPadsStillInTheList)
{
    Project p;
    EditingState s;
    Board &b = AddBoard(p, s, QStringLiteral("B"), 100000, 100000);
    TObjekt gone = NewObject();
    InitPad(gone, {0, 0}, C1, 1, 1000, 300);
    TObjekt pad = NewObject();
    InitPad(pad, {0, 0}, C1, 1, 1000, 300);
    TObjekt &kept = b.add(pad);
    kept.Connections = {&gone, &kept};  // a deleted pad and the pad itself
    TObjekt track = NewObject();
    InitTrack(track, 1000, C1);
    track.Points = {{0, 0}, {10, 10}};
    track.Autorouted = 1;
    track.RouteStart = &gone;
    TObjekt &t = b.add(track);

    const QByteArray out = WriteLayout(p, LayoutForm::Project);
    // The two blocks written alone give their combined size, so the offset computed next lands
    // just after the object list, where the connection and route data begin.
    ByteWriter blocks;
    WriteObjectBlock(blocks, kept);
    WriteObjectBlock(blocks, t);
    // 538-byte prefix plus the 4-byte object count plus both object blocks.
    const qsizetype tail = 8 + 31 + 499 + 4 + blocks.size();
    EXPECT_EQ(i32At(out, tail), 0);       // the pad's connection count
    EXPECT_EQ(i32At(out, tail + 4), -1);  // route start: not in the list
    EXPECT_EQ(i32At(out, tail + 8), -1);  // route end: empty
}

// Version words from the base up to base + 6 are accepted with an empty message. Base + 7 to base
// + 11 are refused as newer, with the number in the text. Anything else is refused as not a
// Tracora file.
TEST(LayoutVersion, WordsAcceptedAndRefused)
{
    English en;
    struct Case {
        int64_t offset;
        bool accepted;
        const char *message;
    };
    const Case cases[] = {
        {0, true, ""},
        {3, true, ""},
        {6, true, ""},
        {7, false, "\"a.trc6\" was created with a newer version of Tracora (Version 7).\r\rYour version of Tracora is not able to open this file."},
        {11, false, "\"a.trc6\" was created with a newer version of Tracora (Version 11).\r\rYour version of Tracora is not able to open this file."},
        {12, false, "\"a.trc6\" is not a Tracora file."},
        {-1, false, "\"a.trc6\" is not a Tracora file."},
        {-int64_t(kLayoutVersionBase), false, "\"a.trc6\" is not a Tracora file."},
    };
    for (const Case &c : cases) {
        // The offset is added in 64 bits and then truncated, so -1 gives the word just below the
        // base and -base gives word 0.
        const uint32_t word = uint32_t(int64_t(kLayoutVersionBase) + c.offset);
        const LayoutVersionCheck v = CheckLayoutVersionWord(word, QStringLiteral("a.trc6"));
        EXPECT_EQ(v.accepted, c.accepted) << c.offset;
        EXPECT_EQ(v.message, QString::fromUtf8(c.message)) << c.offset;
    }
    // These loops cover every word of the accepted and newer ranges, not only the sampled cases;
    // an empty file name is enough because only the flag and the version number are checked.
    for (int64_t d = 0; d <= 6; ++d)
        EXPECT_TRUE(CheckLayoutVersionWord(uint32_t(kLayoutVersionBase + d), {}).accepted);
    for (int64_t d = 7; d <= 11; ++d)
        EXPECT_TRUE(CheckLayoutVersionWord(uint32_t(kLayoutVersionBase + d), {}).message.contains(
            QStringLiteral("(Version %1)").arg(d)));
}

// Fix-ups applied on reading a current file: arc angles scaled by 1000, old thermal fields
// replaced by defaults, an orphan value text that is shown kept without its role, while the hidden
// one and a track without points are removed, and inner layers in use made visible.
TEST(LayoutReader, ReadFixUpsOfVersion6)
{
    Project p;
    EditingState s;
    Board &b = AddBoard(p, s, QStringLiteral("B"), 1600000, 1000000);
    s.board.InnerLayers = 1;  // I1 and I2 hidden although in use
    TObjekt circle = NewObject();
    InitCircle(circle, {0, 0}, C1, 1000, 500);
    // These angles are read back multiplied by 1000: 500 becomes 500000 and 900 becomes 900000.
    circle.ParamB = 500;
    circle.ParamA = 900;
    b.add(circle);
    TObjekt old = NewObject();
    InitPad(old, {0, 0}, S1, 1, 1000, 300);
    // ThermalMagic 0 makes the reader replace ParamB, ParamC, OptB and ThroughPad with the values
    // checked below and set kThermalMagic.
    old.ThermalMagic = 0;
    old.ParamB = 0x12;
    old.OptB = 1;
    old.ThroughPad = 1;
    b.add(old);
    TObjekt orphan = NewObject();  // a value text whose component has no other member
    InitText(orphan, {0, 0}, QStringLiteral("10k"), S1, 10000, 1, 1, false, false, 0);
    orphan.Strokes = {stroke(0, 0, 10, 0, S1)};
    orphan.Form = 2;
    orphan.ComponentNo = 4;
    b.add(orphan);
    // The same orphan text with OptA 0, which the reader removes instead of keeping.
    TObjekt hidden = orphan;
    hidden.OptA = 0;
    b.add(hidden);
    TObjekt emptyTrack = NewObject();
    InitTrack(emptyTrack, 100, C1);
    b.add(emptyTrack);

    // Copies the editing state, including the inner-layer setting, into the board so that the
    // written record carries it.
    StoreBoardState(p, s);
    Project q;
    ASSERT_TRUE(ReadLayout(WriteLayout(p, LayoutForm::Project), QStringLiteral("x"), q).ok);
    const ObjectList &o = q.boards[0]->objects;
    ASSERT_EQ(o.size(), 3u);  // the hidden orphan and the track without points are gone
    EXPECT_EQ(o[0]->ParamB, 500000);
    EXPECT_EQ(o[0]->ParamA, 900000);
    EXPECT_EQ(o[1]->ParamB, 0x55555555);  // thermal defaults, copied to every copper layer
    EXPECT_EQ(o[1]->ParamC, 100);
    EXPECT_EQ(o[1]->OptB, 0);
    EXPECT_EQ(o[1]->ThroughPad, 0);
    EXPECT_EQ(o[1]->ThermalMagic, kThermalMagic);
    EXPECT_EQ(o[2]->Form, 0);  // lost its role, still shown
    EXPECT_EQ(q.active()->record.LayerVisible[4], 1);
    EXPECT_EQ(q.active()->record.LayerVisible[5], 1);
}

// Every proper prefix of a good file must fail with the damaged-file message, and so must
// appending it. The project that was open must keep its boards, active index, modified flag and
// bytes.
TEST(LayoutReader, DamagedFilesLeaveTheProjectAsItWas)
{
    English en;
    EditingState s;
    Project source = makeRichProject(s);
    const QByteArray good = WriteLayout(source, LayoutForm::Project);

    EditingState openState;
    Project open = makeRichProject(openState);
    ActivateBoard(open, openState, 1);
    // Set on purpose, so the check afterwards shows that a failed read did not reset it.
    open.modified = true;
    const QByteArray before = WriteLayout(open, LayoutForm::Project);
    const size_t boardsBefore = open.boards.size();

    // Runs from the empty buffer to one byte short, so every truncation point is tried.
    for (qsizetype cut = 0; cut < good.size(); ++cut) {
        const LayoutReadResult r = ReadLayout(good.left(cut), QStringLiteral("cut.trc6"), open);
        ASSERT_FALSE(r.ok) << cut;
        ASSERT_EQ(r.message, QStringLiteral("\"cut.trc6\" is damaged or incomplete and can not be read.")) << cut;
        // The version is reported once its word has been read.
        ASSERT_EQ(r.version, cut < 4 ? -1 : kLayoutVersion) << cut;
        const LayoutReadResult a = ReadLayoutAppend(good.left(cut), QStringLiteral("cut.trc6"), open, openState);
        ASSERT_FALSE(a.ok) << cut;
    }
    EXPECT_EQ(open.boards.size(), boardsBefore);
    EXPECT_EQ(open.activeIndex, 1);
    EXPECT_TRUE(open.modified);
    EXPECT_EQ(WriteLayout(open, LayoutForm::Project), before);

    // Flipped bytes may still make a readable file; a refused one must change nothing.
    for (qsizetype at = 4; at < good.size(); ++at) {
        // Masks that flip all bits of a byte, only its top bit and only its lowest bit.
        for (const char mask : {char(0xFF), char(0x80), char(0x01)}) {
            QByteArray bad = good;
            bad[at] = char(bad[at] ^ mask);
            Project fresh;
            const LayoutReadResult r = ReadLayout(bad, QStringLiteral("bad"), fresh);
            if (r.ok) {
                EXPECT_FALSE(fresh.boards.empty());
                // A project that was read must also be writable; the bytes themselves are not
                // compared.
                WriteLayout(fresh, LayoutForm::Project);
            } else {
                EXPECT_TRUE(fresh.boards.empty());
            }
        }
    }
}

// Overwrites the first stored connection index. Indices 2 and 1000000 lie outside the two-object
// board and make the read fail; -1 and 0 are accepted.
TEST(LayoutReader, IndexOutsideTheBoardIsDamage)
{
    Project p;
    EditingState s;
    Board &b = AddBoard(p, s, QStringLiteral("B"), 100000, 100000);
    TObjekt pad = NewObject();
    InitPad(pad, {0, 0}, C1, 1, 1000, 300);
    TObjekt &a = b.add(pad), &c = b.add(pad);
    a.Connections = {&c};
    c.Connections = {&a};
    QByteArray bytes = WriteLayout(p, LayoutForm::Project);
    ByteWriter blocks;
    WriteObjectBlock(blocks, a);
    // Prefix, object count and both pad blocks (both the same size as the first), then 4 more
    // bytes to skip the first pad's connection count.
    const qsizetype firstIndex = 8 + 31 + 499 + 4 + 2 * blocks.size() + 4;
    // The stored index 1 is the second pad, the first pad's only connection.
    ASSERT_EQ(i32At(bytes, firstIndex), 1);

    struct Case {
        int32_t index;
        bool ok;
        size_t connections;
    };
    for (const Case &k : {Case{2, false, 0}, Case{1000000, false, 0}, Case{-1, true, 1}, Case{0, true, 1}}) {
        QByteArray bad = bytes;
        std::memcpy(bad.data() + firstIndex, &k.index, 4);
        Project q;
        const LayoutReadResult r = ReadLayout(bad, QStringLiteral("x"), q);
        ASSERT_EQ(r.ok, k.ok) << k.index;
        // A negative index is skipped and a pad naming itself is dropped; the back-reference
        // of the other pad is kept and repaired.
        if (r.ok) {
            EXPECT_EQ(q.boards[0]->objects[0]->Connections.size(), k.connections) << k.index;
        }
    }
}

// A connection stored on only one pad is mirrored on reading, so both pads list each other.
TEST(LayoutReader, AConnectionStoredAtOneEndGetsItsOtherEnd)
{
    Project p;
    EditingState s;
    Board &b = AddBoard(p, s, QStringLiteral("B"), 100000, 100000);
    TObjekt pad = NewObject();
    InitPad(pad, {0, 0}, C1, 1, 1000, 300);
    TObjekt &a = b.add(pad), &c = b.add(pad);
    a.Connections = {&c};  // as another program might write it
    Project q;
    ASSERT_TRUE(ReadLayout(WriteLayout(p, LayoutForm::Project), QStringLiteral("x"), q).ok);
    const ObjectList &objects = q.boards[0]->objects;
    EXPECT_EQ(objects[0]->Connections, std::vector<TObjekt *>{objects[1].get()});
    EXPECT_EQ(objects[1]->Connections, std::vector<TObjekt *>{objects[0].get()});
}

// Removing the layer-0 pad after reading also drops it from the other pad's connections and clears
// the route start that named it. A hidden text whose component has no other member is removed, and
// a shown one keeps ComponentNo but loses its role.
TEST(LayoutReader, WhatTheCleanUpRemovesTakesItsReferencesAndMembershipAlong)
{
    Project p;
    EditingState s;
    Board &b = AddBoard(p, s, QStringLiteral("B"), 1000000, 1000000);
    TObjekt pad = NewObject();
    InitPad(pad, {10000, -10000}, C1, 1, 1000, 300);
    TObjekt noLayer = pad;
    noLayer.Layer = 0;        // removed by the clean-up after reading
    noLayer.ComponentNo = 5;  // its only member
    noLayer.X = 2e9f;         // out of bounds, which does not matter once it is gone
    TObjekt member = pad;
    member.ComponentNo = 6;
    TObjekt &gone = b.add(noLayer), &c = b.add(member), &d = b.add(pad);
    gone.Connections = {&c};
    c.Connections = {&gone, &d};  // d holds no list of its own
    TObjekt route = NewObject();
    InitTrack(route, 1000, C1);
    route.Points = {{10000, -10000}, {20000, -10000}};
    route.Autorouted = 1;
    route.RouteStart = &gone;
    route.RouteEnd = &d;
    b.add(route);
    auto roleText = [](int form, uint16_t component, uint8_t shown) {
        TObjekt t = NewObject();
        InitText(t, {0, 0}, QStringLiteral("U1"), S1, 10000, 1, 1, false, false, 0);
        t.Strokes = {stroke(0, 0, 10, 0, S1)};
        t.Form = uint8_t(form);
        t.ComponentNo = component;
        t.OptA = shown;
        return t;
    };
    b.add(roleText(2, 5, 0));  // hidden value text of the removed pad's component: goes
    b.add(roleText(1, 6, 0));  // hidden ID text of a component with a member: stays as it is
    b.add(roleText(2, 5, 1));  // shown value text of the removed pad's component: loses its role

    StoreBoardState(p, s);
    Project q;
    const LayoutReadResult r = ReadLayout(WriteLayout(p, LayoutForm::Project), QStringLiteral("x"), q);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    const ObjectList &o = q.boards[0]->objects;
    // Seven objects were written; the layer-0 pad and the hidden value text of component 5 are
    // removed, leaving c, d, the route, the ID text and the shown value text in that order.
    ASSERT_EQ(o.size(), 5u);
    EXPECT_EQ(o[0]->ComponentNo, 6);
    // c keeps only d, and d, which stored no list, gets the back-reference to c.
    EXPECT_EQ(o[0]->Connections, std::vector<TObjekt *>{o[1].get()});
    EXPECT_EQ(o[1]->Connections, std::vector<TObjekt *>{o[0].get()});
    EXPECT_EQ(o[2]->RouteStart, nullptr);
    EXPECT_EQ(o[2]->RouteEnd, o[1].get());
    EXPECT_EQ(o[3]->Form, 1);
    EXPECT_EQ(o[3]->OptA, 0);
    // Form is reset to 0 while ComponentNo 5 is kept.
    EXPECT_EQ(o[4]->Form, 0);
    EXPECT_EQ(o[4]->ComponentNo, 5);
}

// Each text in kModelTexts must be non-empty in German, English and French, and must use %1 and %2
// exactly where the English does, so arg() fills the same places in every language.
TEST(LayoutTexts, EveryTextInThreeLanguagesWithTheSamePlaceholders)
{
    for (const Text3 &t : kModelTexts) {
        const QString de = QString::fromUtf8(t.de), en = QString::fromUtf8(t.en), fr = QString::fromUtf8(t.fr);
        EXPECT_FALSE(de.isEmpty() || en.isEmpty() || fr.isEmpty()) << t.en;
        for (const QString &mark : {QStringLiteral("%1"), QStringLiteral("%2")}) {
            EXPECT_EQ(de.contains(mark), en.contains(mark)) << t.en;
            EXPECT_EQ(fr.contains(mark), en.contains(mark)) << t.en;
        }
    }
}

// Runs the clean-up on a bare list. It removes the one-point track, the stroke without a layer and
// the text without strokes, and repairs the survivors in place. A second check finds nothing left
// to change.
TEST(CleanBoard, RemovesInvalidObjectsAndRepairsTheRest)
{
    ObjectList list;
    // Objects live behind unique_ptr, so the returned references stay valid while the vector
    // grows.
    auto add = [&](TObjekt o) -> TObjekt & {
        list.push_back(std::make_unique<TObjekt>(std::move(o)));
        return *list.back();
    };
    TObjekt shortTrack = NewObject();
    InitTrack(shortTrack, 100, C1);
    AddPoint(shortTrack, {0, 0});
    add(shortTrack);
    TObjekt noLayer = stroke(0, 0, 1, 1, C1);
    noLayer.Layer = 0;
    add(noLayer);
    TObjekt bare = NewObject();
    InitText(bare, {0, 0}, QStringLiteral("x"), S1, 1000, 1, 1, false, false, 0);
    add(bare);
    TObjekt pad = NewObject();
    InitPad(pad, {0, 0}, S2, 2, 1000, 300);
    pad.ThroughPad = 1;
    // A pad outline of two points is rebuilt into eight points.
    pad.Points.resize(2);
    TObjekt &padRef = add(pad);
    TObjekt ring = NewObject();
    InitCircle(ring, {0, 0}, C1, 100, 300);
    TObjekt &ringRef = add(ring);
    TObjekt text = bare;
    text.Strokes = {stroke(0, 0, 1, 1, S1)};
    // A negative angle is brought into range: -90000 + 360000 = 270000.
    text.ParamC = -90000;
    TObjekt &textRef = add(text);
    TObjekt &keep = add(stroke(0, 0, 1, 1, C1));
    // The only connection points to the short track, which is removed, so the list ends up empty.
    padRef.Connections = {list[0].get()};

    EXPECT_TRUE(CleanBoardNeeded(list));
    EXPECT_TRUE(CleanBoard(list));
    ASSERT_EQ(list.size(), 4u);
    // Removal keeps the survivors in their original order, so the pad is now first.
    EXPECT_EQ(list[0].get(), &padRef);
    EXPECT_TRUE(padRef.Connections.empty());
    EXPECT_EQ(padRef.ThroughPad, 0);
    EXPECT_EQ(padRef.Points.size(), 8u);
    EXPECT_EQ(ringRef.SizeA, 201);
    EXPECT_EQ(ringRef.SizeB, 199);
    EXPECT_EQ(textRef.ParamC, 270000);
    EXPECT_EQ(list[3].get(), &keep);
    EXPECT_FALSE(CleanBoardNeeded(list));
    EXPECT_FALSE(CleanBoardReport(list).changed);
}
