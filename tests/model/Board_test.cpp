/*
 * Tests the board list and the stored board record. The record is written and read back at its
 * fixed 499 bytes. A board copy gets its object links remapped onto the copies. Names are trimmed
 * and cut to 30 characters, and they survive a save and reopen. Moving, activating and deleting
 * boards keep the active board and its history, and store or load the shared EditingState. The
 * file also checks the geometry of new rectangular, round and empty boards with their 500 mm
 * limit, and the grouping of selected objects. ProjectFixture gives every test a fresh Project and
 * EditingState, which most of the functions take together.
 */
#include "model/BoardList.h"
#include "model/LayoutFile.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace tracora;

namespace {

struct ProjectFixture : ::testing::Test {
    Project p;
    EditingState s;

    // Places a through pad at (x, 0) on C1 and returns the object as stored in the board, so links
    // made to it refer to the board's own object.
    TObjekt &addPad(Board &b, float x)
    {
        TObjekt o = NewObject();
        InitPad(o, {x, 0}, C1, 1, 9000, 3000);
        return b.add(o);
    }
};

}  // namespace

// Fields in several parts of the record are set. The writer must produce exactly kBoardRecordSize
// bytes, with the last one (index 498) equal to 1. Reading those bytes back must give a record
// that compares equal.
TEST(BoardRecord, Is499BytesAndRoundTrips)
{
    BoardRecord r;
    r.Width = 123;
    r.PlaneOn[2] = 1;
    r.TemplateFile1 = QStringLiteral("scan-top.bmp");
    r.OriginY = -77;
    r.InnerLayers = 1;
    ByteWriter w;
    WriteBoardRecord(w, r);
    ASSERT_EQ(w.size(), kBoardRecordSize);
    EXPECT_EQ(uint8_t(w.bytes()[498]), 1);
    ByteReader in(w.bytes());
    EXPECT_EQ(ReadBoardRecord(in), r);
}

TEST_F(ProjectFixture, CopiedBoardConnectsOnlyItsOwnCopies)
{
    Board &b = AddBoard(p, s, QStringLiteral("Main"), 1600000, 1000000);
    TObjekt &a = addPad(b, 0), &c = addPad(b, 10000);
    // The pads link to each other both ways, and the autorouted track's route ends point at them.
    // The copy must rebuild all four pointers.
    a.Connections.push_back(&c);
    c.Connections.push_back(&a);
    TObjekt t = NewObject();
    InitTrack(t, 1000, C1);
    t.Autorouted = 1;
    t.RouteStart = &a;
    t.RouteEnd = &c;
    b.add(t);

    // CopyBoard copies the active board, puts the prefix before its name, makes the copy active
    // (index 1) and marks the project modified.
    Board &copy = CopyBoard(p, s, QStringLiteral("Copy of "));
    EXPECT_EQ(copy.name, QStringLiteral("Copy of Main"));
    EXPECT_EQ(p.activeIndex, 1);
    EXPECT_TRUE(p.modified);
    ASSERT_EQ(copy.objects.size(), 3u);
    // Copies keep the source order: the two pads at 0 and 1, the track at 2.
    TObjekt *ca = copy.objects[0].get(), *cc = copy.objects[1].get();
    EXPECT_EQ(ca->Connections, std::vector<TObjekt *>{cc});
    EXPECT_EQ(cc->Connections, std::vector<TObjekt *>{ca});
    EXPECT_EQ(copy.objects[2]->RouteStart, ca);
    EXPECT_EQ(copy.objects[2]->RouteEnd, cc);
    // After copying, the source keeps its own links and its CopyMark is back to 0.
    EXPECT_EQ(a.Connections, std::vector<TObjekt *>{&c});  // the source is untouched
    EXPECT_EQ(a.CopyMark, 0);
}

TEST_F(ProjectFixture, BoardNamesFitTheFileAndSurviveSavingAndOpening)
{
    // The name is trimmed, cut to 30 characters and trimmed again. The cut keeps "A name far
    // longer than thirty " (30 characters), and the trailing space goes, leaving 29.
    Board &named = AddBoard(p, s, QStringLiteral("  A name far longer than thirty characters "), 1000, 1000);
    EXPECT_EQ(named.name, QStringLiteral("A name far longer than thirty"));
    Board &copy = CopyBoard(p, s, QStringLiteral("Copy of "));
    // 8 characters of prefix plus the first 22 of the name make exactly 30.
    EXPECT_EQ(copy.name, QStringLiteral("Copy of A name far longer than"));  // cut where it shows
    // Stores the active board's editing state into it before the project is written, then reads
    // the bytes back into a fresh Project.
    StoreBoardState(p, s);
    Project back;
    ASSERT_TRUE(ReadLayout(WriteLayout(p, LayoutForm::Project), QStringLiteral("n"), back).ok);
    QStringList names;
    for (const auto &b : back.boards) names << b->name;
    EXPECT_TRUE(names.contains(named.name));
    EXPECT_TRUE(names.contains(copy.name));
}

TEST_F(ProjectFixture, MoveKeepsTheActiveBoardAndItsHistory)
{
    AddBoard(p, s, QStringLiteral("A"), 1000, 1000);
    AddBoard(p, s, QStringLiteral("B"), 1000, 1000);
    AddBoard(p, s, QStringLiteral("C"), 1000, 1000);
    ActivateBoard(p, s, 0);
    p.active()->undo.emplace_back();
    // Moving a board onto its own position reports no change.
    EXPECT_FALSE(MoveBoard(p, 0, 0));
    // Moving A from 0 to 2 shifts B and C down one place. The active index follows A to 2, and its
    // single undo entry goes with it.
    EXPECT_TRUE(MoveBoard(p, 0, 2));
    EXPECT_EQ(p.activeIndex, 2);
    EXPECT_EQ(p.active()->name, QStringLiteral("A"));
    EXPECT_EQ(p.active()->undo.size(), 1u);
    EXPECT_EQ(p.boards[0]->name, QStringLiteral("B"));
}

// Adding B first stores s into A, so A keeps the Grid 25400 that was set after it was created. s
// then gets B's defaults (Grid 12700) and its width. Activating A loads 25400 again.
TEST_F(ProjectFixture, ActivationStoresAndLoadsTheEditingState)
{
    AddBoard(p, s, QStringLiteral("A"), 1000, 1000);
    s.board.Grid = 25400;
    AddBoard(p, s, QStringLiteral("B"), 2000, 2000);
    EXPECT_EQ(s.board.Grid, 12700);
    EXPECT_EQ(s.board.Width, 2000);
    ActivateBoard(p, s, 0);
    EXPECT_EQ(s.board.Grid, 25400);
}

TEST_F(ProjectFixture, DeleteActivatesTheBoardNowAtThatTab)
{
    AddBoard(p, s, QStringLiteral("A"), 1000, 1000);
    AddBoard(p, s, QStringLiteral("B"), 2000, 2000);
    AddBoard(p, s, QStringLiteral("C"), 3000, 3000);
    ActivateBoard(p, s, 1);
    // Deleting the active B at index 1 activates C, which now sits at index 1, and loads its width
    // 3000. Deleting C leaves no board at index 1, so A becomes active.
    DeleteBoard(p, s, 1);
    EXPECT_EQ(p.boards.size(), 2u);
    EXPECT_EQ(p.active()->name, QStringLiteral("C"));
    EXPECT_EQ(s.board.Width, 3000);
    DeleteBoard(p, s, 1);
    EXPECT_EQ(p.active()->name, QStringLiteral("A"));
}

TEST(NewBoard, WorkAreasOutlinesAndOrigins)
{
    NewBoardInput rect;
    // Default input: a 2000000 × 1400000 work area. The outline is a closed five-point rectangle
    // on O with zero width and clearance, 200000 in from every side, with y running negative
    // downwards. The origin is the outline's lower-left corner, or its upper edge (-200000) when
    // the second argument is true.
    const NewBoardResult r = ComputeNewBoard(rect, false);
    EXPECT_EQ(r.width, 2000000);
    EXPECT_EQ(r.height, 1400000);
    ASSERT_TRUE(r.outline);
    EXPECT_EQ(r.outline->Kind, TRACK);
    EXPECT_EQ(r.outline->Layer, O);
    EXPECT_EQ(r.outline->ParamA, 0);
    EXPECT_EQ(r.outline->Clearance, 0);
    EXPECT_EQ(r.outline->Points, (std::vector<FPoint>{{200000, -200000}, {1800000, -200000}, {1800000, -1200000},
                                                      {200000, -1200000}, {200000, -200000}}));
    EXPECT_EQ(r.originX, 200000);
    EXPECT_EQ(r.originY, -1200000);
    EXPECT_EQ(ComputeNewBoard(rect, true).originY, -200000);

    NewBoardInput round;
    round.page = NewBoardPage::Round;
    // A round board gets a square 1400000 work area with a 500000 circle at its centre (700000,
    // -700000).
    const NewBoardResult c = ComputeNewBoard(round, false);
    EXPECT_EQ(c.width, 1400000);
    EXPECT_EQ(c.height, 1400000);
    EXPECT_EQ(c.outline->Kind, CIRCLE);
    EXPECT_EQ(c.outline->X, 700000);
    EXPECT_EQ(c.outline->Y, -700000);
    EXPECT_EQ(c.outline->SizeA, 500000);
    EXPECT_EQ(c.outline->SizeB, 500000);
    EXPECT_EQ(c.originY, -1200000);

    // An empty board has no outline; its origin is -1000000, or 0 when the second argument is
    // true.
    NewBoardInput empty;
    empty.page = NewBoardPage::Empty;
    EXPECT_FALSE(ComputeNewBoard(empty, false).outline);
    EXPECT_EQ(ComputeNewBoard(empty, false).originY, -1000000);
    EXPECT_EQ(ComputeNewBoard(empty, true).originY, 0);
}

TEST(NewBoard, TooBigWhenASideExceeds500mm)
{
    // A side counts its margin twice: 460 + 2 × 20 = 500 is allowed, while 460.01 gives 500.01 and
    // is too big. Likewise 500 + 2 × 0.01 exceeds the limit for a round board.
    NewBoardInput in;
    in.widthMm = 460;
    in.marginMm = 20;
    EXPECT_FALSE(NewBoardTooBig(in));
    in.widthMm = 460.01;
    EXPECT_TRUE(NewBoardTooBig(in));
    in = {};
    in.page = NewBoardPage::Round;
    in.diameterMm = 500;
    in.roundMarginMm = 0.01;
    EXPECT_TRUE(NewBoardTooBig(in));
}

TEST(Groups, GroupingCountsUnits)
{
    Board b;
    for (int i = 0; i < 3; ++i) {
        TObjekt t = NewObject();
        InitTrack(t, 100, C1);
        b.add(t);
    }
    b.objects[0]->Groups = {4};
    b.objects[1]->Groups = {4};
    b.objects[0]->Selected = b.objects[1]->Selected = 1;
    // The two selected objects already share group 4 and so form one unit, so nothing is grouped.
    GroupSelected(b);  // one unit only
    EXPECT_EQ(b.objects[0]->Groups, std::vector<int32_t>{4});
    b.objects[2]->Selected = 1;
    // Two units (group 4 and the lone object) are now selected, so each selected object gets the
    // new group 5 appended.
    GroupSelected(b);
    EXPECT_EQ(b.objects[0]->Groups, (std::vector<int32_t>{4, 5}));
    EXPECT_EQ(b.objects[2]->Groups, std::vector<int32_t>{5});
    // Ungrouping takes only group 5 off each selected object; the older group 4 stays.
    UngroupSelected(b);
    EXPECT_EQ(b.objects[0]->Groups, std::vector<int32_t>{4});
    EXPECT_TRUE(b.objects[2]->Groups.empty());
}
