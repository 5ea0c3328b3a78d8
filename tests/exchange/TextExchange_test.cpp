#include "editing/Clipboard.h"
#include "exchange/TextExchange.h"
#include "model/Component.h"
#include "model/LayoutFile.h"
#include "model/StrokeFont.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace tracora {
namespace {

TextImportDefaults defaults()
{
    TextImportDefaults d;
    d.activeLayer = 3;
    d.trackWidth = 1234;
    d.zoneClearance = 7777;
    return d;
}

TextImportResult read(const char *text) { return ImportTextBytes(QByteArray(text), defaults()); }

// The one object a statement made (a copy: the result is a temporary).
TObjekt only(const TextImportResult &r)
{
    EXPECT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(r.objects.size(), 1u);
    return r.objects.empty() ? NewObject() : *r.objects.front();
}

// The reader's rules, each shown by the smallest file that needs it.
TEST(TextExchangeRead, StatementsFieldsAndDefaults)
{
    {  // Points up to the first missing index; y negated.
        const TObjekt &t = only(read("TRACK,WIDTH=100,P0=0/0,P1=1000/2000,P3=5/5;\r\n"));
        EXPECT_EQ(t.Kind, TRACK);
        ASSERT_EQ(t.Points.size(), 2u);
        EXPECT_EQ(t.Points[1], (FPoint{1000, -2000}));
        EXPECT_EQ(t.Layer, 3);          // the active layer
        EXPECT_EQ(t.Clearance, 4000);   // not the zone default
    }
    {  // Lower case reads like upper case; blanks and tabs outside texts go.
        const TObjekt &lower = only(read("pad, layer = 3,pos=1000/2000,\tsize=2000,drill=800,form=3,via=true;"));
        const TObjekt &upper = only(read("PAD,LAYER=3,POS=1000/2000,SIZE=2000,DRILL=800,FORM=3,VIA=TRUE;"));
        EXPECT_EQ(lower.Kind, PAD);
        EXPECT_EQ(lower.X, 1000);
        EXPECT_EQ(lower.Y, -2000);
        EXPECT_EQ(lower.SizeA, 1000);
        EXPECT_EQ(lower.SizeB, 400);
        EXPECT_EQ(lower.Form, 3);
        EXPECT_EQ(lower.ThroughPad, 1);
        EXPECT_EQ(lower.SolderMask, 1);
        EXPECT_EQ(lower.Points, upper.Points);
        EXPECT_EQ(lower.Layer, upper.Layer);
    }
    {  // One statement over several lines; empty lines skipped; text keeps its blanks and case.
        const TObjekt &t = only(read("\r\nTEXT,LAYER=2,\r\n  POS=0/0,HEIGHT=20000,\r\nTEXT=|a b,C|\r\n;\r\n\r\n"));
        EXPECT_EQ(t.Kind, TEXT);
        EXPECT_EQ(t.Text, QStringLiteral("a b,C"));
        EXPECT_FALSE(t.Strokes.empty());  // built by the font
    }
    {  // A field inside a text value is no field.
        const TObjekt &t = only(read("TEXT,POS=0/0,HEIGHT=20000,TEXT=|a,ROTATION=90000|;"));
        EXPECT_EQ(t.ParamC, 0);
        EXPECT_EQ(t.Text, QStringLiteral("a,ROTATION=90000"));
    }
    {  // A zone without CLEAR takes the editor's clearance; WIDTH and hatch defaults.
        const TObjekt &z = only(read("ZONE,P0=0/0,P1=100/0,P2=100/100;"));
        EXPECT_EQ(z.Clearance, 7777);
        EXPECT_EQ(z.ParamA, 1234);
        EXPECT_EQ(z.ParamC, 1234);
        EXPECT_EQ(z.OptB, 0);
        EXPECT_EQ(z.OptC, 1);
    }
    {  // A circle from its middle radius and width.
        const TObjekt &c = only(read("CIRCLE,CENTER=10/20,RADIUS=1000,WIDTH=200,START=90000,FILL=true;"));
        EXPECT_EQ(c.SizeA, 1100);
        EXPECT_EQ(c.SizeB, 900);
        EXPECT_EQ(c.ParamB, 90000);
        EXPECT_EQ(c.ParamA, 0);
        EXPECT_EQ(c.OptA, 1);
        EXPECT_EQ(c.Layer, 1);
    }
    {  // Two statements on one line: the first keyword's object, the second's fields fill gaps.
        const TextImportResult r = read("PAD,POS=0/0,SIZE=100,DRILL=50;CIRCLE,LAYER=3,CENTER=1/1,RADIUS=5,WIDTH=2;");
        const TObjekt &p = only(r);
        EXPECT_EQ(p.Kind, PAD);
        EXPECT_EQ(p.Layer, 3);
    }
    {  // Unknown keywords give nothing.
        const TextImportResult r = read("HELLO,WORLD=1;\r\nEND_COMPONENT;\r\n");
        EXPECT_TRUE(r.ok());
        EXPECT_TRUE(r.objects.empty());
    }
    {  // A rotated SMD pad: centre kept, corners turned.
        const TObjekt &s = only(read("SMDPAD,POS=5000/0,SIZE_X=2000,SIZE_Y=1000,ROTATION=9000;"));
        EXPECT_NEAR(SmdRotation(s), 90.0, 1e-3);
        EXPECT_EQ(GetCentre(s), (FPoint{5000, 0}));
    }
}

TEST(TextExchangeRead, GroupsComponentsAndConnections)
{
    const TextImportResult r = read(
        "GROUP;\r\n"
        "   PAD,POS=0/0,SIZE=2000,DRILL=800,PAD_ID=5,CON0=9,CON1=7;\r\n"
        "   GROUP;\r\n"
        "      TRACK,P0=0/0,P1=10/0;\r\n"
        "   END_GROUP;\r\n"
        "END_GROUP;\r\n"
        "BEGIN_COMPONENT,COMMENT=|c|,USE_PICKPLACE=true,PACKAGE=|SO8|,ROTATION=90;\r\n"
        "   ID_TEXT,VISIBLE=false,LAYER=2,POS=0/0,HEIGHT=13000,TEXT=|R1|;\r\n"
        "   VALUE_TEXT,LAYER=2,POS=0/0,HEIGHT=13000,TEXT=|4k7|;\r\n"
        "   SMDPAD,POS=100/100,SIZE_X=500,SIZE_Y=500,PAD_ID=9;\r\n"
        "END_COMPONENT;\r\n");
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    ASSERT_EQ(r.objects.size(), 5u);
    const TObjekt &pad = *r.objects[0], &track = *r.objects[1], &id = *r.objects[2], &value = *r.objects[3],
                  &smd = *r.objects[4];
    EXPECT_EQ(pad.Groups, (std::vector<int32_t>{99999}));
    EXPECT_EQ(track.Groups, (std::vector<int32_t>{99998, 99999}));
    EXPECT_EQ(id.ComponentNo, 1);
    EXPECT_EQ(smd.ComponentNo, 1);
    EXPECT_EQ(pad.ComponentNo, 0);
    EXPECT_TRUE(IsIdText(id));
    EXPECT_TRUE(IsValueText(value));
    EXPECT_EQ(id.OptA, 0);
    EXPECT_EQ(value.OptA, 1);
    EXPECT_EQ(id.Comment, QStringLiteral("c"));
    EXPECT_EQ(id.Package, QStringLiteral("SO8"));
    EXPECT_EQ(id.UsePickPlace, 1);
    EXPECT_EQ(id.PlaceRotation, 90.0);
    // PAD_ID 5 → 9 joins the pad and the SMD pad both ways; 7 is not in the file.
    EXPECT_EQ(pad.Connections, (std::vector<TObjekt *>{r.objects[4].get()}));
    EXPECT_EQ(smd.Connections, (std::vector<TObjekt *>{r.objects[0].get()}));
    EXPECT_EQ(pad.ImportPadId, -1);
}

// Anything that is not a complete, sound statement list is refused as a whole.
TEST(TextExchangeRead, BadValuesAreErrorsAndGiveNoObjects)
{
    const std::string manyPoints = [] {
        std::string s = "TRACK";
        for (size_t i = 0; i <= kMaxTextExchangePoints; ++i) s += ",P" + std::to_string(i) + "=0/0";
        return s + ";";
    }();
    const std::string deepGroups = [] {
        std::string s;
        for (int i = 0; i <= kMaxTextExchangeGroupDepth; ++i) s += "GROUP;\n";
        return s;
    }();
    const std::string cases[] = {
        "PAD,POS=0/0,DRILL=800;",                        // SIZE missing
        "PAD,POS=0/0,SIZE=abc,DRILL=800;",               // not a number
        "PAD,POS=0/0,SIZE=2000,DRILL=800,LAYER=9;",      // no such layer
        "PAD,POS=0/0,SIZE=2000,DRILL=800,LAYER=0;",
        "PAD,POS=0/0,SIZE=2000,DRILL=800,FORM=10;",      // no such form
        "PAD,POS=0/0,SIZE=-5,DRILL=800;",                // negative size
        "PAD,SIZE=2000,DRILL=800;",                      // no position
        "PAD,POS=0/,SIZE=2000,DRILL=800;",
        "SMDPAD,POS=0/0,SIZE_X=99999999999999999999,SIZE_Y=1;",  // overflow
        "TRACK,WIDTH=5,P0=0/0,P1=200000000/0;",          // beyond any board
        "TRACK,WIDTH=-1,P0=0/0,P1=1/0;",
        "CIRCLE,CENTER=0/0,WIDTH=1;",                    // RADIUS missing
        "TEXT,POS=0/0,HEIGHT=0,TEXT=|x|;",
        "TEXT,POS=0/0,HEIGHT=100,STYLE=7,TEXT=|x|;",
        "TRACK,P0=0/0,P1=1/1;\nEND_GROUP;",              // END_GROUP without GROUP
        manyPoints,
        deepGroups,
    };
    for (const std::string &c : cases) {
        const TextImportResult r = ImportTextBytes(QByteArray::fromStdString(c), defaults());
        EXPECT_FALSE(r.ok()) << c.substr(0, 60);
        EXPECT_TRUE(r.objects.empty()) << c.substr(0, 60);
    }
}

// Every object kind with every optional field set, in the order the writer puts them (loose
// objects, then groups, then components), so that reading and writing again gives the bytes.
Board sampleBoard()
{
    Board b;
    TObjekt pad = NewObject();
    InitPad(pad, {10000, -20000}, C1, 5, 9000, 4000);
    RotateAbout(pad, 10000, -20000, 30);
    pad.ThroughPad = 1;
    pad.OptB = 1;
    pad.OptA = 1;
    pad.ParamB = int32_t(0x81555555u);
    pad.ParamC = 80;
    pad.SolderMask = 0;
    pad.Clearance = 5000;
    pad.Name = QStringLiteral("P|1");
    TObjekt &p = b.add(pad);
    TObjekt smd = NewObject();
    InitSmdPad(smd, {30000, -20000}, C2, 6000, 12000);
    RotateAbout(smd, 30000, -20000, 45);
    smd.OptB = 1;
    TObjekt &s = b.add(smd);
    p.Connections.push_back(&s);
    s.Connections.push_back(&p);
    TObjekt track = NewObject();
    InitTrack(track, 2500, S1);
    track.Points = {{0, 0}, {1000, -5000}, {3000, -5000}};
    track.Form = 3;
    track.Cutout = 1;
    track.SolderMask = 1;
    b.add(track);
    TObjekt zone = NewObject();
    InitZone(zone, 1000, C1);
    zone.Points = {{0, 0}, {10000, 0}, {10000, -10000}};
    zone.OptB = 1;
    zone.OptC = 0;
    zone.ParamC = 700;
    zone.SolderMaskCutout = 1;
    zone.Groups = {2, 1};
    b.add(zone);
    TObjekt ring = NewObject();
    InitCircle(ring, {50000, -50000}, C2, 3000, 2000);
    ring.ParamB = 45000;
    ring.ParamA = 270000;
    ring.Groups = {1};
    b.add(ring);
    TObjekt text = NewObject();
    InitText(text, {1000, -1000}, QStringLiteral("Hello\r\nworld"), S2, 15000, 2, 0, true, false, 90000);
    text.Groups = {2, 1};
    GenerateStrokes(text, false);
    b.add(text);
    TObjekt id = NewObject();
    InitText(id, {0, -30000}, QStringLiteral("R1"), S1, 13000, 1, 1, false, false, 0);
    id.Form = 1;
    id.OptA = 0;
    id.ComponentNo = 1;
    id.Comment = QStringLiteral("note");
    id.UsePickPlace = 1;
    id.Package = QStringLiteral("0805");
    id.PlaceRotation = 180;
    GenerateStrokes(id, false);
    b.add(id);
    TObjekt body = NewObject();
    InitSmdPad(body, {0, -40000}, C1, 3000, 3000);
    body.ComponentNo = 1;
    b.add(body);
    return b;
}

TEST(TextExchangeWrite, StatementsInTheirOrderAndForms)
{
    const Board b = sampleBoard();
    const QByteArray text = TextExchangeBytes(b.objects, false);
    const QList<QByteArray> lines = text.split('\n');
    ASSERT_GE(lines.size(), 14);
    EXPECT_EQ(lines[0], QByteArray("PAD,LAYER=1,CLEAR=5000,SOLDERMASK=false,POS=10000/20000,FORM=5,SIZE=18000,"
                                   "DRILL=8000,VIA=true,ROTATION=3000,THERMAL=true,THERMAL_TRACKS_INDIVIDUAL=true,"
                                   "THERMAL_TRACKS=-2125114027,THERMAL_TRACKS_WIDTH=80,PAD_ID=0,CON0=1,NAME=|P!1|;\r"));
    EXPECT_EQ(lines[1], QByteArray("SMDPAD,LAYER=3,POS=30000/20000,SIZE_X=6000,SIZE_Y=12000,ROTATION=4500,"
                                   "THERMAL=true,THERMAL_TRACKS=85,THERMAL_TRACKS_WIDTH=100,PAD_ID=1,CON0=0;\r"));
    EXPECT_EQ(lines[2], QByteArray("TRACK,LAYER=2,CUTOUT=true,SOLDERMASK=true,WIDTH=2500,FLATSTART=true,FLATEND=true,"
                                   "P0=0/0,P1=1000/5000,P2=3000/5000;\r"));
    EXPECT_EQ(lines[3], QByteArray("GROUP;\r"));
    EXPECT_EQ(lines[4], QByteArray("   GROUP;\r"));
    EXPECT_EQ(lines[5], QByteArray("      ZONE,LAYER=1,WIDTH=1000,SOLDERMASK_CUTOUT=true,HATCH=true,HATCH_AUTO=false,"
                                   "HATCH_WIDTH=700,P0=0/0,P1=10000/0,P2=10000/10000;\r"));
    EXPECT_EQ(lines[6], QByteArray("      TEXT,LAYER=4,POS=1000/1000,HEIGHT=15000,THICKNESS=2,STYLE=0,MIRROR_HORZ=true,"
                                   "ROTATION=90000,TEXT=|Hello  world|;\r"));
    EXPECT_EQ(lines[7], QByteArray("   END_GROUP;\r"));
    EXPECT_EQ(lines[8], QByteArray("   CIRCLE,LAYER=3,CENTER=50000/50000,RADIUS=2500,WIDTH=1000,START=45000,STOP=270000;\r"));
    EXPECT_EQ(lines[9], QByteArray("END_GROUP;\r"));
    EXPECT_EQ(lines[10], QByteArray("BEGIN_COMPONENT,COMMENT=|note|,USE_PICKPLACE=true,PACKAGE=|0805|,ROTATION=180;\r"));
    EXPECT_EQ(lines[11], QByteArray("   ID_TEXT,VISIBLE=false,LAYER=2,POS=0/30000,HEIGHT=13000,TEXT=|R1|;\r"));
    EXPECT_EQ(lines[12], QByteArray("   SMDPAD,LAYER=1,POS=0/40000,SIZE_X=3000,SIZE_Y=3000;\r"));
    EXPECT_EQ(lines[13], QByteArray("END_COMPONENT;\r"));
}

// Export, import, place where it came from on an empty board and export again: the same text.
TEST(TextExchangeWrite, RoundTripThroughTheClipboardGivesTheSameText)
{
    const Board b = sampleBoard();
    const QByteArray first = TextExchangeBytes(b.objects, false);
    TextImportResult r = ImportTextBytes(first, TextImportDefaults{});  // zones without CLEAR keep 4000
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    Clipboard clip;
    clip.objects = std::move(r.objects);
    Board target;
    ASSERT_TRUE(PlaceClipboard(target, clip, 0, 0, false));
    EXPECT_EQ(TextExchangeBytes(target.objects, false), first);
    // The texts read back with "!" and a blank where the line break was.
    EXPECT_EQ(target.objects[0]->Name, QStringLiteral("P!1"));
    EXPECT_EQ(target.objects[4]->Text, QStringLiteral("Hello  world"));
}

// Only the selected objects, inside the groups and components they belong to.
TEST(TextExchangeWrite, OnlySelectedKeepsGroupAndComponentBlocks)
{
    Board b = sampleBoard();
    b.objects[1]->Selected = 1;  // the loose SMD pad
    b.objects[4]->Selected = 1;  // the ring in the outer group
    b.objects[7]->Selected = 1;  // the component's pad
    const QByteArray text = TextExchangeBytes(b.objects, true);
    EXPECT_EQ(text, QByteArray("SMDPAD,LAYER=3,POS=30000/20000,SIZE_X=6000,SIZE_Y=12000,ROTATION=4500,THERMAL=true,"
                               "THERMAL_TRACKS=85,THERMAL_TRACKS_WIDTH=100,PAD_ID=1,CON0=0;\r\n"
                               "GROUP;\r\n"
                               "   CIRCLE,LAYER=3,CENTER=50000/50000,RADIUS=2500,WIDTH=1000,START=45000,STOP=270000;\r\n"
                               "END_GROUP;\r\n"
                               "BEGIN_COMPONENT,COMMENT=|note|,USE_PICKPLACE=true,PACKAGE=|0805|,ROTATION=180;\r\n"
                               "   SMDPAD,LAYER=1,POS=0/40000,SIZE_X=3000,SIZE_Y=3000;\r\n"
                               "END_COMPONENT;\r\n"));
    // Nothing selected in the list handed over means everything, as the command decides.
    for (auto &o : b.objects) o->Selected = 0;
    EXPECT_EQ(TextExchangeBytes(b.objects, false).count("\r\n"), 14);
}

// A file cut at every position reads or is refused, never anything in between; and the
// text is Windows-1252 both ways.
TEST(TextExchangeRead, EveryCutOfAFileIsReadOrRefused)
{
    const Board b = sampleBoard();
    const QByteArray whole = TextExchangeBytes(b.objects, false);
    int refused = 0;
    for (qsizetype n = 0; n <= whole.size(); ++n) {
        const TextImportResult r = ImportTextBytes(whole.left(n), defaults());
        if (!r.ok()) {
            ++refused;
            EXPECT_TRUE(r.objects.empty()) << n;
        }
        for (const auto &o : r.objects)
            for (const TObjekt *c : o->Connections)
                EXPECT_TRUE(std::any_of(r.objects.begin(), r.objects.end(), [&](const auto &x) { return x.get() == c; }));
    }
    EXPECT_GT(refused, 0);
    const TObjekt &t = only(ImportTextBytes(QByteArray("TEXT,POS=0/0,HEIGHT=100,TEXT=|\xe4\x80|;"), defaults()));
    EXPECT_EQ(t.Text, QString::fromUtf8("ä€"));
}

// A file from anywhere: too large, not a plain file (a pipe would block a reader for ever) or
// missing is refused before a byte is parsed.
TEST(TextExchangeRead, FilesTooLargeOrNotPlainAreRefused)
{
    QTemporaryDir dir;
    const QString big = dir.filePath(QStringLiteral("big.txt"));
    {
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(kMaxTextExchangeBytes + 1));  // sparse: costs no disk
    }
    const QString pipe = dir.filePath(QStringLiteral("pipe.txt"));
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    for (const QString &path : {big, pipe, dir.filePath(QStringLiteral("missing.txt")), dir.path()}) {
        const TextImportResult r = ImportTextFile(path, defaults());
        EXPECT_FALSE(r.ok()) << path.toStdString();
        EXPECT_TRUE(r.objects.empty());
    }
    const QString good = dir.filePath(QStringLiteral("good.txt"));
    ASSERT_TRUE(ExportTextFile(good, sampleBoard().objects, false).isEmpty());
    const TextImportResult r = ImportTextFile(good, defaults());
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.objects.size(), 8u);
}

}  // namespace
}  // namespace tracora
