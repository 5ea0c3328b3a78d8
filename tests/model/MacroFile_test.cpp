// Macro files: the bytes written, the reference point, the old versions and damaged files.
#include "model/Component.h"
#include "model/MacroFile.h"
#include "model/MacroLibrary.h"
#include "model/MacroPreview.h"
#include "model/ObjectBlock.h"
#include "model/StrokeFont.h"
#include "OldHeaders.h"
#include "TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tracora;
using namespace tracora::test;

namespace {

// Heap-allocated pad of form 2 with sizes 9000 and 4000, because ObjectList holds unique_ptr
// elements.
std::unique_ptr<TObjekt> pad(float x, float y, int layer = C1)
{
    auto o = std::make_unique<TObjekt>(NewObject());
    InitPad(*o, {x, y}, layer, 2, 9000, 4000);
    return o;
}

std::unique_ptr<TObjekt> track(std::vector<FPoint> pts, int layer = S1)
{
    auto o = std::make_unique<TObjekt>(NewObject());
    InitTrack(*o, 2000, layer);
    o->Points = std::move(pts);
    return o;
}

// Text on S1 owned by component 1, with its role in Form and strokes generated from the string, so
// it has real stroke geometry.
std::unique_ptr<TObjekt> label(const QString &s, uint8_t role, float x, float y)
{
    auto o = std::make_unique<TObjekt>(NewObject());
    InitText(*o, {x, y}, s, S1, 13000, 1, 1, false, false, 0);
    o->Form = role;
    o->ComponentNo = 1;
    GenerateStrokes(*o, false);
    return o;
}

// Serialised object block, used to compare an object byte for byte before and after an operation.
QByteArray blockBytes(const TObjekt &o)
{
    ByteWriter w;
    WriteObjectBlock(w, o);
    return w.bytes();
}

// Two pads 50000 apart on the same y. The left one, at (100000, -100000), becomes the macro's
// reference point.
ObjectList twoPads()
{
    ObjectList l;
    l.push_back(pad(100000, -100000));
    l.push_back(pad(150000, -100000));
    return l;
}

}  // namespace

TEST(MacroFile, TwoPadMacroIsWrittenRelativeToTheLeftPadAndReadBackByteForByte)
{
    ObjectList objects = twoPads();
    objects[0]->Selected = 1;
    const QByteArray before = blockBytes(*objects[0]);
    // MacroBytes stores positions relative to the reference point. The left pad lands at (0, 0),
    // the right one at (50000, 0), and Selected is written as 0 even though the first pad is
    // selected.
    const QByteArray bytes = MacroBytes(objects, QStringLiteral("Two pads"), QString());

    ByteReader r(bytes);
    // Expected layout: the version word, an i32 object count, the object blocks, eight zero bytes,
    // then two description fields of 51 bytes each, read with ReadShortString(r, 50).
    EXPECT_EQ(r.u32(), 0xFFAA3306u);
    EXPECT_EQ(r.i32(), 2);
    const TObjekt a = ReadObjectBlock(r), b = ReadObjectBlock(r);
    EXPECT_EQ(a.X, 0);
    EXPECT_EQ(a.Y, 0);
    EXPECT_EQ(a.Selected, 0);
    EXPECT_EQ(b.X, 50000);
    EXPECT_EQ(b.Y, 0);
    EXPECT_EQ(r.bytes(8), QByteArray(8, '\0'));
    EXPECT_EQ(r.remaining(), 2 * 51);
    EXPECT_EQ(ReadShortString(r, 50), QStringLiteral("Two pads"));
    EXPECT_EQ(ReadShortString(r, 50), QString());
    EXPECT_EQ(blockBytes(*objects[0]), before) << "saving works on a copy";

    MacroContents m;
    ASSERT_TRUE(ReadMacro(bytes, m));
    EXPECT_EQ(m.version, 6);
    EXPECT_EQ(m.line1, QStringLiteral("Two pads"));
    // The objects read back are already relative to a reference point at (0, 0), so writing them
    // again must reproduce the file exactly.
    EXPECT_EQ(MacroBytes(m.objects, m.line1, m.line2), bytes);
}

TEST(MacroFile, ReferencePointRules)
{
    // Snaps each coordinate to the nearest multiple of 12700. For example, x = 13000 gives
    // round(1.02) = 1, which becomes 12700.
    const GridSnap grid = [](DPoint p) { return DPoint{std::round(p.x / 12700) * 12700, std::round(p.y / 12700) * 12700}; };
    {
        ObjectList l;  // pads win over tracks; left and up wins, the first on a tie
        l.push_back(track({{-900000, 900000}, {0, 0}}));
        l.push_back(pad(50000, 0));
        l.push_back(pad(0, 10000));
        l.push_back(pad(0, -20000));
        l.push_back(pad(0.4f, 10000.4f));  // equal when rounded: the later one takes the place
        // Pads outrank the track even though its vertex (-900000, 900000) lies further left and
        // up. Among the pads at x 0, y 10000 beats -20000 because larger y is up, and the last pad
        // matches (0, 10000) once rounded.
        EXPECT_EQ(MacroReferencePoint(l), (DPoint{0.4f, 10000.4f}));
        l[2]->Selected = l[1]->Selected = 1;
        // With the true flag only selected objects count. Pads 1 and 2 are selected, and pad 2 at
        // (0, 10000) lies left of pad 1.
        EXPECT_EQ(MacroReferencePoint(l, true), (DPoint{0, 10000}));
        l[2]->Selected = 0;
        // Once pad 2 is deselected, pad 1 at (50000, 0) is the only candidate.
        EXPECT_EQ(MacroReferencePoint(l, true), (DPoint{50000, 0}));
    }
    {
        ObjectList l;  // tracks only: the upper left vertex
        l.push_back(track({{10000, -10000}, {30000, 5000}}));
        l.push_back(track({{10000, 5000}, {40000, 5000}}));
        // The expected point pairs the smallest x, 10000, with the largest y, 5000. Here that is
        // also the second track's first vertex.
        EXPECT_EQ(MacroReferencePoint(l), (DPoint{10000, 5000}));
    }
    {
        ObjectList l;  // circles: their centres
        for (float x : {30000.f, 20000.f}) {
            auto c = std::make_unique<TObjekt>(NewObject());
            InitCircle(*c, {x, 0}, S1, 5000, 4000);
            l.push_back(std::move(c));
        }
        // The circle centred at x 20000 wins although it was added second.
        EXPECT_EQ(MacroReferencePoint(l), (DPoint{20000, 0}));
    }
    {
        ObjectList l;  // texts only: the upper left corner of the bounds, on the grid
        l.push_back(label(QStringLiteral("R1"), 0, 13000, -30000));
        const DRect r = GetBounds(*l[0]);
        // Upper left corner of the text bounds. Taking the min of left and right and the max of
        // top and bottom holds whichever way round DRect stores them.
        const DPoint corner{double(std::min(r.left, r.right)), double(std::max(r.top, r.bottom))};
        // With a grid function the corner is snapped to the grid; without one it is returned
        // unchanged.
        EXPECT_EQ(MacroReferencePoint(l, false, grid), grid(corner));
        EXPECT_EQ(MacroReferencePoint(l), corner);
    }
}

TEST(MacroPreview, BottomThtFootprintIsFlippedForTheTopSide)
{
    QTemporaryDir dir;
    ObjectList objects;
    objects.push_back(pad(0, 0, C1));
    objects.push_back(pad(25400, 0, C1));
    objects.push_back(track({{0, 0}, {25400, -10000}}, C1));
    const QString path = dir.filePath(QStringLiteral("bottom.TMK"));
    // The footprint is stored on C1, so the preview, which shows the top side by default, moves it
    // to C2 and mirrors it.
    ASSERT_TRUE(WriteMacro(path, objects, {}, {}));

    MacroPreview p;
    ASSERT_TRUE(p.load(path));
    ASSERT_EQ(p.objects().size(), 3u);
    for (const auto &o : p.objects()) EXPECT_EQ(o->Layer, C2);
    // Mirrored about x = 0 and moved back so that the new left pad lies at (0, 0).
    EXPECT_EQ(p.objects()[1]->X, 0);
    EXPECT_EQ(p.objects()[0]->X, 25400);
    // The track end (25400, -10000) mirrors to (-25400, -10000), and the shift of +25400 that
    // brings the new left pad to x 0 moves it to (0, -10000).
    EXPECT_EQ(p.objects()[2]->Points[1], (FPoint{0, -10000}));
    // Flipping during load does not count as a change.
    EXPECT_FALSE(p.modified());

    p.setTop(false);  // the bottom side shows it as stored
    EXPECT_EQ(p.objects()[0]->Layer, C1);
    EXPECT_EQ(p.objects()[0]->X, 0);
    // A failed load clears the preview instead of keeping the objects loaded before.
    EXPECT_FALSE(p.load(dir.filePath(QStringLiteral("bottom.trc6"))));
    EXPECT_TRUE(p.objects().empty());
}

TEST(MacroPreview, FourTurnsGiveTheFirstObjectsAndPlaceRotation)
{
    ObjectList objects;
    objects.push_back(pad(0, 0, C2));
    objects.push_back(pad(25400, 0, C2));
    objects.push_back(track({{-5000, 5000}, {30400, 5000}, {30400, -5000}}));
    objects.push_back(label(QStringLiteral("IC1"), 1, 0, 20000));
    objects.push_back(label(QStringLiteral("4k7"), 2, 0, 40000));
    for (auto &o : objects) o->ComponentNo = 1;
    // PlaceRotation 30 on the IC1 label. One turn with true takes it to 300, which is 30 − 90
    // modulo 360. One turn with false from 30 takes it to 120.
    objects[3]->PlaceRotation = 30;
    objects[3]->PlaceOffsetX = 1000;
    std::vector<QByteArray> first;
    for (const auto &o : objects) first.push_back(blockBytes(*o));

    RotateMacro(objects, true, false);
    EXPECT_EQ(objects[3]->PlaceRotation, 300);
    // After the turn the reference point is again (0, 0), and the right pad, formerly at (25400,
    // 0), lies at (0, -25400).
    EXPECT_EQ(MacroReferencePoint(objects), (DPoint{0, 0}));
    EXPECT_EQ(objects[1]->X, 0);
    EXPECT_EQ(objects[1]->Y, -25400);
    for (int k = 0; k < 3; ++k) RotateMacro(objects, true, false);
    // After four turns every object has exactly its original block bytes, so repeated turns build
    // up no rounding drift.
    for (size_t i = 0; i < objects.size(); ++i) EXPECT_EQ(blockBytes(*objects[i]), first[i]) << i;
    RotateMacro(objects, false, false);
    EXPECT_EQ(objects[3]->PlaceRotation, 120);
    EXPECT_EQ(objects[3]->PlaceOffsetX, 1000);

    // Texts in their automatic places (right of the tall part) stay there: above it once it
    // lies wide.
    ASSERT_FALSE(AlignComponentTexts(objects, 0, true, false, true));
    EXPECT_GT(objects[3]->X, ComponentRect(objects, 0, true)->xmax);
    RotateMacro(objects, true, false);
    // After one more turn the same call with false as the second argument returns true, and the
    // value text now lies above the rectangle.
    EXPECT_TRUE(AlignComponentTexts(objects, 0, false, false, true));
    EXPECT_GT(objects[4]->Y, ComponentRect(objects, 0, true)->ymax);

    // Readable labels never end upside down; the placement rotation turns all the same.
    for (int k = 0; k < 4; ++k) {
        // With the last flag true the turn keeps labels readable. ParamC, the text rotation, is
        // printed if a check fails.
        RotateMacro(objects, true, true);
        EXPECT_FALSE(LabelUpsideDown(*objects[3])) << objects[3]->ParamC;
        EXPECT_FALSE(LabelUpsideDown(*objects[4])) << objects[4]->ParamC;
    }
    // The placement rotation was 30 before the loop. Four quarter turns bring it back there,
    // whatever the readable flag did to the label rotations.
    EXPECT_EQ(objects[3]->PlaceRotation, 30);
}

namespace {

// A version-3 or 4 macro: a PAD (THT, C1 in the file's numbering), a track on old layer 5
// and one on old layer 6, then, from version 4, the description lines.
QByteArray oldMacro(int version, const QString &line1)
{
    ByteWriter w;
    // The version word is the fixed base plus the version; for example, version 4 gives
    // 0xFFAA3304.
    w.u32(0xFFAA3300u + uint32_t(version));
    w.i32(3);
    auto object = [&](const OldHeader &h, bool points) {
        // Version 4 writes the 75-byte header followed by a stored string. Version 3 writes the
        // 74-byte header, which holds the legacy text itself.
        if (version == 4) {
            headerV4(w, h);
            w.storedString({});
        } else {
            headerV3(w, h);
        }
        w.i32(0);  // groups
        if (points) {
            w.i32(2);
            // Two points, (0, 0) and (100, 0), in old units.
            for (int32_t v : {0, 0, 100, 0}) w.i32(v);
        }
        if (h.kind == PAD) w.i32(-1);  // no via partner
    };
    // Sizes 90 and 40 in old units of 10 µm. The reader scales them by 100, so SizeA comes back as
    // 9000.
    object({.kind = PAD, .x = 0, .y = 0, .a = 90, .b = 40, .layer = C1, .form = 2}, false);
    object({.kind = TRACK, .paramA = 20, .layer = 5}, true);
    object({.kind = TRACK, .paramA = 20, .layer = 6}, true);
    w.i32(0);  // the pad's connections
    if (version >= 4) {
        WriteShortString(w, line1, 50);
        WriteShortString(w, QStringLiteral("second"), 50);
    }
    return w.bytes();
}

}  // namespace

TEST(MacroFile, OldVersionsMoveInnerLayersAndHaveLinesFromVersion4)
{
    for (int version : {3, 4}) {
        MacroContents m;
        ASSERT_TRUE(ReadMacro(oldMacro(version, QStringLiteral("DIL socket")), m)) << version;
        ASSERT_EQ(m.objects.size(), 3u);
        EXPECT_EQ(m.objects[0]->Kind, PAD);
        EXPECT_EQ(m.objects[0]->SizeA, 9000) << "old units";
        EXPECT_EQ(m.objects[0]->Layer, version == 3 ? C2 : C1) << "version 3 exchanges copper sides";
        // Old layer 5 becomes C2 and old layer 6 becomes S1 in both versions.
        EXPECT_EQ(m.objects[1]->Layer, C2);
        EXPECT_EQ(m.objects[2]->Layer, S1);
        // The old point (100, 0), scaled by 100, gives (10000, 0).
        EXPECT_EQ(m.objects[1]->Points[1], (FPoint{10000, 0}));
        EXPECT_EQ(m.line1, version == 4 ? QStringLiteral("DIL socket") : QString());
        EXPECT_EQ(m.line2, version == 4 ? QStringLiteral("second") : QString());
    }
}

TEST(MacroFile, Version2HasSixteenBitCountsAndNoLines)
{
    ByteWriter w;
    w.u32(0xFFAA3302u);
    // Version 2 counts are 16 bits wide, and no description lines follow the objects.
    w.u16(2);
    for (uint8_t layer : {uint8_t(C1), uint8_t(6)}) {
        headerV012(w, {.kind = TRACK, .paramA = 20, .layer = layer}, 0);
        w.u16(1);  // one group
        w.u16(4);
        w.u16(2);  // two points
        // Coordinates are written as 16-bit two's complement. The point (50, -50) comes back as
        // (5000, -5000) after scaling by 100.
        for (int16_t v : {0, 0, 50, -50}) w.u16(uint16_t(v));
    }
    MacroContents m;
    ASSERT_TRUE(ReadMacro(w.bytes(), m));
    ASSERT_EQ(m.objects.size(), 2u);
    EXPECT_EQ(m.objects[0]->Layer, C2) << "copper sides exchanged";
    EXPECT_EQ(m.objects[1]->Layer, S1) << "old layer 6";
    EXPECT_EQ(m.objects[0]->Groups, std::vector<int32_t>{4});
    EXPECT_EQ(m.objects[0]->Points[1], (FPoint{5000, -5000}));
    EXPECT_TRUE(m.line1.isEmpty());
    // Every strict prefix of the file is refused, the empty one included.
    for (qsizetype cut = 0; cut < w.bytes().size(); ++cut) EXPECT_FALSE(ReadMacro(w.bytes().left(cut), m)) << cut;
}

TEST(MacroFile, EveryDamagedFileIsRefused)
{
    ObjectList objects = twoPads();
    objects.push_back(label(QStringLiteral("IC1"), 1, 0, 20000));
    objects.push_back(label(QStringLiteral("4k7"), 2, 0, 40000));
    objects[0]->ComponentNo = objects[1]->ComponentNo = 1;
    objects.push_back(track({{0, 0}, {10000, 10000}, {20000, 0}}));
    const QByteArray bytes = MacroBytes(objects, QStringLiteral("line one"), QStringLiteral("line two"));
    const QByteArray old = oldMacro(4, QStringLiteral("x"));
    // The same checks run on a current-version file holding component texts and a track, and on a
    // version-4 file.
    for (const QByteArray &file : {bytes, old}) {
        MacroContents m;
        ASSERT_TRUE(ReadMacro(file, m));
        for (qsizetype cut = 0; cut < file.size(); ++cut) ASSERT_FALSE(ReadMacro(file.left(cut), m)) << cut;
        for (qsizetype at = 0; at < file.size(); ++at)
            for (char mask : {char(0xFF), char(0x80), char(0x01)}) {
                QByteArray bad = file;
                bad[at] = char(bad[at] ^ mask);
                MacroContents out;
                if (ReadMacro(bad, out)) {
                    EXPECT_NO_THROW(MacroBytes(out.objects, out.line1, out.line2));
                }
            }
    }
    // The whole version word counts, not its low byte.
    for (uint32_t word : {0xFFAA3307u, 0xFFAA32FFu, 0x00AA3306u, 0xFFAB3306u}) {
        // Each word changes a different byte of the version word; 0xFFAA3307 is one version above
        // the current one.
        QByteArray bad = bytes;
        ByteWriter w;
        w.u32(word);
        bad.replace(0, 4, w.bytes());
        MacroContents m;
        EXPECT_FALSE(ReadMacro(bad, m)) << std::hex << word;
    }
}

TEST(MacroLibrary, NaturalOrder)
{
    // Names in the expected order: case is ignored and digit runs compare as numbers, so a2 comes
    // before A10, DIL8 before dil14, and R1 before R01x before R2.
    const std::vector<QString> sorted = {"a2", "A10", "a10b", "b", "DIL8", "dil14", "R", "R1", "R01x", "R2", "SO8"};
    // Every ordered pair is checked, so NaturalLess must also be false for a name against itself
    // and for each reversed pair.
    for (size_t i = 0; i < sorted.size(); ++i)
        for (size_t j = 0; j < sorted.size(); ++j)
            EXPECT_EQ(NaturalLess(sorted[i], sorted[j]), i < j) << sorted[i].toStdString() << " " << sorted[j].toStdString();
}

TEST(MacroLibrary, TreeHoldsFoldersAndMacroFilesInNaturalOrder)
{
    QTemporaryDir dir;
    QDir root(dir.path());
    root.mkpath(QStringLiteral("SMD/chip"));
    root.mkpath(QStringLiteral("DIL"));
    // The files are created empty. Only names ending in .tmk, in either case, become entries;
    // readme.txt does not.
    for (const char *f : {"DIL/DIL14.tmk", "DIL/DIL8.TMK", "DIL/readme.txt", "SMD/R10.tmk", "SMD/R2.tmk", "top.tmk"}) {
        QFile file(root.filePath(QString::fromLatin1(f)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const MacroTreeNode tree = ScanMacroTree(dir.path());
    // Three top entries in natural order: the DIL and SMD folders, then top.tmk.
    ASSERT_EQ(tree.children.size(), 3u);
    EXPECT_EQ(tree.children[0].name, QStringLiteral("DIL"));
    ASSERT_EQ(tree.children[0].children.size(), 2u);
    // DIL8 sorts before DIL14, and the extension is dropped from the name.
    EXPECT_EQ(tree.children[0].children[0].name, QStringLiteral("DIL8"));
    EXPECT_TRUE(tree.children[0].children[0].isFile);
    // In SMD the folder chip sorts before the file R2, which sorts before R10.
    EXPECT_EQ(tree.children[1].children[0].name, QStringLiteral("chip"));
    EXPECT_FALSE(tree.children[1].children[0].isFile);
    EXPECT_EQ(tree.children[1].children[1].name, QStringLiteral("R2"));
    // A file node keeps its full path, extension included.
    EXPECT_EQ(tree.children[2].path, root.filePath(QStringLiteral("top.tmk")));

    // The starter library goes into an empty or missing folder only, sub-folders included.
    QTemporaryDir target;
    const QString makros = target.filePath(QStringLiteral("Makros"));
    QDir().mkpath(makros);
    EXPECT_TRUE(InstallStarterMacros(dir.path(), makros));
    EXPECT_TRUE(QFileInfo::exists(makros + QStringLiteral("/DIL/DIL8.TMK")));
    EXPECT_FALSE(QFileInfo::exists(makros + QStringLiteral("/DIL/readme.txt")));
    // Once the target is no longer empty, a second install is refused and the removed file is not
    // brought back.
    QFile::remove(makros + QStringLiteral("/top.tmk"));
    EXPECT_FALSE(InstallStarterMacros(dir.path(), makros));
    EXPECT_FALSE(QFileInfo::exists(makros + QStringLiteral("/top.tmk")));

    // Empty and blank names, the parent folder name, and names with a slash or backslash are
    // refused; a name with an inner space is accepted.
    for (const char *name : {"", " ", "..", "a/b", "a\\b"}) EXPECT_FALSE(PlainMacroName(QString::fromLatin1(name))) << name;
    EXPECT_TRUE(PlainMacroName(QStringLiteral("DIL 8")));
}
