// Gerber and drill files that KiCad 6 plotted from two of its demo boards (tests/data/import/
// kicad6, made by scripts/make-kicad-corpus.py): every file reads, the objects land on their
// layers in the numbers the boards have, and the outline has the size of the board's edge.
#include "TestSupport.h"
#include "exchange/GerberImportJob.h"

#include <QDirIterator>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <map>

using namespace tracora;

namespace {

QString corpus(const QString &board) { return QStringLiteral(TRACORA_TEST_DATA "/import/kicad6/") + board; }

struct Tally {
    int roundPads = 0, squarePads = 0, tracks = 0, arcs = 0, discs = 0, zones = 0, other = 0;
    std::map<int, int> widths;  // track width in board units -> count
};

Tally tally(const ImportList &l, int layer)
{
    Tally t;
    for (const TObjekt &o : l) {
        if (o.Layer != layer) continue;
        if (o.Kind == PAD && o.Form == 1) ++t.roundPads;
        else if (o.Kind == PAD && o.Form == 3) ++t.squarePads;
        else if (o.Kind == TRACK) ++t.tracks, ++t.widths[o.ParamA];
        else if (o.Kind == CIRCLE && o.OptA == 0) ++t.arcs;
        else if (o.Kind == CIRCLE) ++t.discs;
        else if (o.Kind == ZONE) ++t.zones;
        else ++t.other;
    }
    return t;
}

GerberImportResult importBoard(const QString &board, bool vias)
{
    GerberImportJob job = AssignImportFolder(corpus(board));
    EXPECT_TRUE(DetectExcellonFile(job.drill, job.drillOptions.format)) << job.drill.toStdString();
    job.drillOptions.createVias = vias;
    job.optimise = false;
    return RunGerberImport(job);
}

// The drill diameters (mm × 100) of the drilled pads on a layer, counted.
std::map<int, int> holes(const ImportList &l, int layer)
{
    std::map<int, int> h;
    for (const TObjekt &o : l)
        if (o.Kind == PAD && o.Layer == layer && o.SizeB > 0) ++h[int(std::lround(o.SizeB * 2 / 100))];
    return h;
}

}  // namespace

TEST(KiCad6Corpus, EveryFileImportsOntoItsLayer)
{
    int files = 0;
    for (QDirIterator it(corpus(""), {"*.gbr"}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        ImportList l;
        const ImportFileResult r = ImportGerberFile(path, S2, l);
        ASSERT_TRUE(r.ok()) << path.toStdString() << ": " << r.detail.toStdString();
        EXPECT_EQ(r.droppedContours, 0u) << path.toStdString();
        EXPECT_EQ(r.added, l.size());
        // Only ecc83's bottom silkscreen is empty.
        if (!path.endsWith("ecc83-pp-B_Silkscreen.gbr")) {
            EXPECT_GT(l.size(), 0u) << path.toStdString();
        }
        for (const TObjekt &o : l) ASSERT_EQ(o.Layer, S2) << path.toStdString();
        ++files;
    }
    EXPECT_EQ(files, 10);
    for (const char *board : {"ecc83", "stickhub"}) {
        // KiCad 6 names the files; the folder assignment finds all five layers and the drill file.
        const GerberImportJob job = AssignImportFolder(corpus(board));
        for (int slot : {SlotC1, SlotS1, SlotC2, SlotS2, SlotO})
            EXPECT_FALSE(job.gerber[size_t(slot)].isEmpty()) << board << " " << SlotName(slot);
        EXPECT_TRUE(job.gerber[SlotI1].isEmpty());
        DrillFormat f;
        ASSERT_TRUE(DetectExcellonFile(job.drill, f)) << board;
        EXPECT_EQ(f.unit, DrillUnit::Mm);
        EXPECT_EQ(f.zeros, DrillZeros::Decimal);
        EXPECT_TRUE(importBoard(board, true).problems.isEmpty()) << board;
    }
}

// ecc83-pp: 33 through-hole pads on both sides (24 round, 4 oval of equal sides, 5 square),
// 59 tracks of 0.8 mm and one filled zone on the bottom, a 52.07 x 46.355 mm edge of 0.127 mm.
TEST(KiCad6Corpus, Ecc83ThroughHoleBoard)
{
    const GerberImportResult sides = importBoard("ecc83", false);
    ASSERT_TRUE(sides.problems.isEmpty());
    for (int layer : {C1, C2}) {
        const Tally t = tally(sides.objects, layer);
        EXPECT_EQ(t.roundPads, 28) << layer;
        EXPECT_EQ(t.squarePads, 5) << layer;
        EXPECT_EQ(t.other, 0) << layer;
        // The pads' holes as KiCad's board gives them: 0.8, 1.0, 1.02, 1.5 and 3.2 mm.
        const std::map<int, int> drilled{{80, 10}, {100, 2}, {102, 9}, {150, 8}, {320, 4}};
        EXPECT_EQ(holes(sides.objects, layer), drilled) << layer;
    }
    const Tally top = tally(sides.objects, C1), bottom = tally(sides.objects, C2);
    EXPECT_EQ(top.tracks + top.zones + top.arcs, 0);
    EXPECT_EQ(bottom.widths, (std::map<int, int>{{8000, 59}}));
    EXPECT_EQ(bottom.zones, 1);
    // No hole without a pad: nothing bare was added.
    for (const TObjekt &o : sides.objects) EXPECT_NE(o.Clearance, 0);

    // With vias on, each stacked pair is one through pad.
    const GerberImportResult vias = importBoard("ecc83", true);
    int through = 0;
    for (const TObjekt &o : vias.objects) through += o.Kind == PAD && o.ThroughPad == 1;
    EXPECT_EQ(through, 33);
    EXPECT_EQ(tally(vias.objects, C1).roundPads + tally(vias.objects, C2).roundPads, 28);

    ImportList outline;
    for (const TObjekt &o : sides.objects)
        if (o.Layer == O) outline.push_back(o);
    EXPECT_EQ(tally(outline, O).tracks, 4);
    const ImportBox box = BoundsOf(outline);
    EXPECT_NEAR(box.width(), 520700 + 1270, 2);
    EXPECT_NEAR(box.height(), 463550 + 1270, 2);
    EXPECT_NEAR(box.left, 1212850 - 635, 2);
    EXPECT_NEAR(box.top, -901700 + 635, 2);
}

// StickHub: 87 vias (81 of 0.3 mm, 6 of 0.4 mm), RoundRect SMD pads (116 on top, 155 on the
// bottom), two custom pads on the bottom, 690 + 421 straight tracks and 82 + 98 arcs, five
// filled areas on top and six on the bottom, a routed slot, and a 16.5 x 40 mm edge with
// rounded corners.
TEST(KiCad6Corpus, StickHubSmdBoard)
{
    const GerberImportResult r = importBoard("stickhub", false);
    ASSERT_TRUE(r.problems.isEmpty());
    const Tally top = tally(r.objects, C1), bottom = tally(r.objects, C2);
    EXPECT_EQ(top.roundPads, 87);
    EXPECT_EQ(bottom.roundPads, 87 + 1);  // and the slot's bare pad (below)
    EXPECT_EQ(holes(r.objects, C1), (std::map<int, int>{{30, 81}, {40, 6}}));
    EXPECT_EQ(top.arcs, 82);
    EXPECT_EQ(bottom.arcs, 98);
    // Every RoundRect is a body, four corner discs and four edge strokes.
    EXPECT_EQ(top.discs, 4 * 116);
    EXPECT_EQ(bottom.discs, 4 * 155);
    EXPECT_EQ(top.tracks, 690 + 4 * 116);
    EXPECT_GE(bottom.tracks, 421 + 4 * 155);
    EXPECT_EQ(top.zones, 116 + 5);
    EXPECT_GE(bottom.zones, 155 + 6);
    EXPECT_EQ(top.squarePads + top.other + bottom.squarePads + bottom.other, 0);
    // KiCad's widths of the top tracks are all there (0.15 mm 512 times, ...).
    for (const auto &[width, count] : std::map<int, int>{{1500, 512}, {2500, 31}, {4000, 79}, {6000, 49}, {5000, 13}})
        EXPECT_GE(top.widths.at(width), count) << width;

    // The routed 1.5 mm slot with no copper around it: one bare pad at its middle.
    int bare = 0;
    for (const TObjekt &o : r.objects) {
        if (o.Clearance != 0) continue;
        ++bare;
        EXPECT_EQ(o.Layer, C2);
        EXPECT_NEAR(o.X, 1500000, 1);
        EXPECT_NEAR(o.Y, -1092500, 1);
        EXPECT_FLOAT_EQ(o.SizeB, 7500);
    }
    EXPECT_EQ(bare, 1);

    ImportList outline;
    for (const TObjekt &o : r.objects)
        if (o.Layer == O) outline.push_back(o);
    const Tally edge = tally(outline, O);
    EXPECT_EQ(edge.tracks, 12);
    EXPECT_EQ(edge.arcs, 8);
    const ImportBox box = BoundsOf(outline);
    EXPECT_NEAR(box.width(), 165000 + 1000, 2);
    EXPECT_NEAR(box.height(), 400000 + 1000, 2);
}
