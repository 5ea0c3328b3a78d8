#include "model/BoardList.h"
#include "model/Undo.h"

#include <gtest/gtest.h>

using namespace tracora;

namespace {

struct UndoFixture : ::testing::Test {
    Project p;
    EditingState s;

    UndoFixture() { AddBoard(p, s, QStringLiteral("B"), 1600000, 1000000); }
    ~UndoFixture() override { SetUndoLimit(kDefaultUndoLimit); }
    Board &board() { return *p.active(); }

    TObjekt &addPad(float x)
    {
        TObjekt o = NewObject();
        InitPad(o, {x, -1000}, C1, 1, 9000, 3000);
        return board().add(o);
    }
    // An edit as a command does it: record, then change.
    void edit(float x)
    {
        RecordUndoStep(p, s);
        addPad(x);
    }
    std::vector<float> xs()
    {
        std::vector<float> r;
        for (const auto &o : board().objects) r.push_back(o->X);
        return r;
    }
};

}  // namespace

TEST_F(UndoFixture, DepthLimitKeepsFiftyStepsAndRedoReplaysInOrder)
{
    SetUndoLimit(49);
    for (int i = 0; i < 51; ++i) edit(float(i));
    EXPECT_EQ(board().undo.size(), 50u);
    int undos = 0;
    while (Undo(p, s)) ++undos;
    EXPECT_EQ(undos, 50);
    EXPECT_EQ(xs(), std::vector<float>{0});  // the very first edit could not be undone

    for (int i = 1; i <= 50; ++i) {
        ASSERT_TRUE(Redo(p, s));
        ASSERT_EQ(board().objects.size(), size_t(i + 1));
        EXPECT_EQ(board().objects.back()->X, float(i));
    }
    EXPECT_FALSE(Redo(p, s));
}

TEST_F(UndoFixture, NewEditAfterUndoEmptiesRedo)
{
    edit(1);
    edit(2);
    ASSERT_TRUE(Undo(p, s));
    EXPECT_TRUE(CanRedo(p));
    edit(3);
    EXPECT_FALSE(CanRedo(p));
    EXPECT_EQ(xs(), (std::vector<float>{1, 3}));
}

TEST_F(UndoFixture, RestoresMovedOriginAndResizedWorkArea)
{
    RecordUndoStep(p, s);
    s.board.OriginX = 5000;
    s.board.OriginY = 0;
    s.board.Width = 800000;
    s.board.Height = 300000;
    ASSERT_TRUE(Undo(p, s));
    EXPECT_EQ(s.board.OriginX, 0);
    EXPECT_EQ(s.board.OriginY, -1000000);
    EXPECT_EQ(s.board.Width, 1600000);
    EXPECT_EQ(s.board.Height, 1000000);
    ASSERT_TRUE(Redo(p, s));
    EXPECT_EQ(s.board.OriginX, 5000);
    EXPECT_EQ(s.board.Width, 800000);
}

TEST_F(UndoFixture, ReferencesPointIntoTheRestoredObjectsOnly)
{
    TObjekt &a = addPad(0), &b = addPad(50000);
    a.Connections.push_back(&b);
    b.Connections.push_back(&a);
    TObjekt t = NewObject();
    InitTrack(t, 8000, C1);
    AddPoint(t, {0, -1000});
    AddPoint(t, {50000, -1000});
    t.Autorouted = 1;
    t.RouteStart = &a;
    t.RouteEnd = &b;
    board().add(t);
    a.Selected = 1;

    RecordUndoStep(p, s);
    DeleteObject(board(), &b);
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(Undo(p, s));
        ASSERT_EQ(board().objects.size(), 3u);
        TObjekt *ra = board().objects[0].get(), *rb = board().objects[1].get(), *rt = board().objects[2].get();
        EXPECT_EQ(ra->Connections, std::vector<TObjekt *>{rb});
        EXPECT_EQ(rb->Connections, std::vector<TObjekt *>{ra});
        EXPECT_EQ(rt->RouteStart, ra);
        EXPECT_EQ(rt->RouteEnd, rb);
        EXPECT_EQ(ra->Selected, 0);  // a snapshot never carries a selection
        ASSERT_TRUE(Redo(p, s));
        ASSERT_EQ(board().objects.size(), 2u);
        EXPECT_TRUE(board().objects[0]->Connections.empty());
        EXPECT_EQ(board().objects[1]->RouteEnd, nullptr);
        EXPECT_EQ(board().objects[1]->RouteStart, board().objects[0].get());
    }
}

TEST_F(UndoFixture, SuppressionAndDropLastStep)
{
    {
        UndoSuppression quiet;
        RecordUndoStep(p, s);
    }
    EXPECT_FALSE(CanUndo(p));
    edit(1);
    edit(2);
    DropLastStep(p);
    ASSERT_TRUE(Undo(p, s));
    EXPECT_TRUE(board().objects.empty());
}

TEST_F(UndoFixture, CommandThatChangesNothingTakesItsStepBack)
{
    SetUndoLimit(1);  // a full list: taking the step back must not cost the oldest one
    edit(1);
    edit(2);
    ASSERT_TRUE(Undo(p, s));
    p.modified = false;
    board().objects[0]->Selected = 1;
    {
        UndoCommand cmd(p, s);
        board().objects[0]->Selected = 0;  // selection alone is no change
        EXPECT_FALSE(cmd.finish(s));
    }
    EXPECT_EQ(board().undo.size(), 1u);
    EXPECT_TRUE(CanRedo(p));
    EXPECT_FALSE(p.modified);

    UndoCommand cmd(p, s);
    MoveBy(*board().objects[0], 10, 0);
    EXPECT_TRUE(cmd.finish(s));
    EXPECT_EQ(board().undo.size(), 2u);
    EXPECT_FALSE(CanRedo(p));
    EXPECT_TRUE(p.modified);
}
