/*
 * Exercises a board's undo history. RecordUndoStep saves a snapshot of the board's objects and of
 * the editing state's board record before a change, and Undo and Redo move whole snapshots between
 * the board's undo and redo lists. A Transaction wraps one gesture, so it either commits a single
 * step or puts everything back. The fixture builds one 1600000 x 1000000 board and records steps
 * the way commands do, recording first and changing after. The undo depth is a global setting, so
 * tests that change it rely on the fixture to restore it.
 */
#include "model/BoardList.h"
#include "model/LayoutFile.h"
#include "model/ObjectBlock.h"
#include "model/Undo.h"

#include <stdexcept>

#include <gtest/gtest.h>

using namespace tracora;

namespace {

struct UndoFixture : ::testing::Test {
    Project p;
    EditingState s;

    UndoFixture() { AddBoard(p, s, QStringLiteral("B"), 1600000, 1000000); }
    // SetUndoLimit changes a setting that all tests share, so every fixture restores the default
    // when it is destroyed.
    ~UndoFixture() override { SetUndoLimit(kDefaultUndoLimit); }
    Board &board() { return *p.active(); }

    // Returns the board's own stored object, so callers can link pointers between pads after
    // adding them.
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
    // X of each object in list order, which is the order in which the pads were added.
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
    // A limit of 49 keeps 50 steps. After 51 edits the step recorded before the first pad has been
    // dropped, so undoing all 50 still leaves the pad at x 0.
    SetUndoLimit(49);
    for (int i = 0; i < 51; ++i) edit(float(i));
    EXPECT_EQ(board().undo.size(), 50u);
    int undos = 0;
    while (Undo(p, s)) ++undos;
    EXPECT_EQ(undos, 50);
    EXPECT_EQ(xs(), std::vector<float>{0});  // the very first edit could not be undone

    // Each redo appends the next pad again: after redo i there are i + 1 pads, and the last one
    // has x equal to i.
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
    // Recording a new step discards the redo list, so the undone pad at x 2 can no longer come
    // back.
    edit(3);
    EXPECT_FALSE(CanRedo(p));
    EXPECT_EQ(xs(), (std::vector<float>{1, 3}));
}

TEST_F(UndoFixture, RestoresMovedOriginAndResizedWorkArea)
{
    // The step also captures the editing state's board record. After undo the values are those
    // AddBoard gave the fixture board, with the origin at x 0 and y -1000000.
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
    // a and b point at each other and the autorouted track names them as its ends, so the snapshot
    // must map every one of these pointers to the objects it recreates.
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
    // Two rounds show that a state restored by redo can be undone again with the same pointer
    // mapping.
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
        // After the redo b is gone and objects[1] is the track. Its end that named b is cleared,
        // while its start now points at the pad at index 0.
        ASSERT_EQ(board().objects.size(), 2u);
        EXPECT_TRUE(board().objects[0]->Connections.empty());
        EXPECT_EQ(board().objects[1]->RouteEnd, nullptr);
        EXPECT_EQ(board().objects[1]->RouteStart, board().objects[0].get());
    }
}

TEST_F(UndoFixture, SuppressionAndDropLastStep)
{
    {
        // A step recorded while an UndoSuppression object is alive is dropped, and recording works
        // again once the object leaves scope.
        UndoSuppression quiet;
        RecordUndoStep(p, s);
    }
    EXPECT_FALSE(CanUndo(p));
    edit(1);
    edit(2);
    // DropLastStep removes the step recorded by edit(2), so one undo goes back to the state before
    // edit(1), which is an empty board.
    DropLastStep(p);
    ASSERT_TRUE(Undo(p, s));
    EXPECT_TRUE(board().objects.empty());
}

TEST_F(UndoFixture, TransactionThatChangesNothingLeavesNoStep)
{
    SetUndoLimit(1);  // a full list: a gesture without change must not cost the oldest step
    edit(1);
    edit(2);
    ASSERT_TRUE(Undo(p, s));
    // Cleared so the test can see whether a committed transaction sets the flag.
    p.modified = false;
    board().objects[0]->Selected = 1;
    {
        Transaction t(p, s);
        board().objects[0]->Selected = 0;  // selection alone is no change
        board().touch();
        // commit returns false when only the selection differs, even though touch() was called. In
        // that case no step is added and the redo list survives.
        EXPECT_FALSE(t.commit());
    }
    EXPECT_EQ(board().undo.size(), 1u);
    EXPECT_TRUE(CanRedo(p));
    EXPECT_FALSE(p.modified);

    // A real move does count: it adds one step, clears the redo list and marks the project as
    // modified.
    Transaction t(p, s);
    MoveBy(*board().objects[0], 10, 0);
    board().touch();
    EXPECT_TRUE(t.commit());
    EXPECT_EQ(board().undo.size(), 2u);
    EXPECT_FALSE(CanRedo(p));
    EXPECT_TRUE(p.modified);
}

namespace {
// Serialises an object with the layout file's block writer, so object contents can be compared
// byte by byte.
QByteArray contentOf(const TObjekt &o)
{
    ByteWriter w;
    WriteObjectBlock(w, o);
    return w.bytes();
}
}  // namespace

TEST_F(UndoFixture, IdsResolveToTheSameContentThroughUndoRedoAndToNothingOnceDeleted)
{
    addPad(0);
    addPad(30000);
    addPad(60000);
    std::vector<ObjectId> ids;
    std::vector<QByteArray> before, after;
    for (const auto &o : board().objects) {
        ids.push_back(o->Id);
        before.push_back(contentOf(*o));
    }
    {
        Transaction t(p, s);
        MoveBy(*board().find(ids[1]), 5000, 0);
        board().find(ids[2])->Clearance = 1000;
        board().touch();
        ASSERT_TRUE(t.commit());
    }
    for (ObjectId id : ids) after.push_back(contentOf(*board().find(id)));
    ASSERT_NE(before[1], after[1]);

    // Ids must resolve to objects whose serialised content matches the state in effect, in both
    // directions and twice over.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(Undo(p, s));
        for (size_t i = 0; i < ids.size(); ++i) {
            const TObjekt *o = board().find(ids[i]);
            ASSERT_NE(o, nullptr);
            EXPECT_EQ(contentOf(*o), before[i]);
        }
        ASSERT_TRUE(Redo(p, s));
        for (size_t i = 0; i < ids.size(); ++i) {
            const TObjekt *o = board().find(ids[i]);
            ASSERT_NE(o, nullptr);
            EXPECT_EQ(contentOf(*o), after[i]);
        }
    }
    DeleteObject(board(), board().find(ids[1]));
    EXPECT_EQ(board().find(ids[1]), nullptr);
    EXPECT_NE(board().find(ids[0]), nullptr);
    EXPECT_NE(board().find(ids[2]), nullptr);
    // ObjectId::None finds no object on this board.
    EXPECT_EQ(board().find(ObjectId::None), nullptr);
    // Undo brings the deleted object back under its old id.
    ASSERT_TRUE(Undo(p, s));
    EXPECT_NE(board().find(ids[1]), nullptr);
}

TEST_F(UndoFixture, RevertedGestureLeavesTheFileAndBothHistoriesAsTheyWere)
{
    TObjekt &a = addPad(0), &b = addPad(40000);
    a.Connections.push_back(&b);
    b.Connections.push_back(&a);
    edit(80000);
    edit(120000);
    ASSERT_TRUE(Undo(p, s));  // one step on each list
    board().objects[1]->Selected = 1;
    p.modified = false;
    // StoreBoardState copies the editing state back into the project, so the written file includes
    // the board record. It is called again after the revert so that both writes are taken the same
    // way.
    StoreBoardState(p, s);
    const QByteArray file = WriteLayout(p, LayoutForm::Project);
    const size_t undos = board().undo.size(), redos = board().redo.size();
    const ObjectId kept = board().objects[0]->Id;

    {
        Transaction t(p, s);
        MoveBy(*board().objects[0], 1000, 1000);
        DeleteObject(board(), board().objects[1].get());
        addPad(200000);
        s.board.OriginX = 7000;
        p.modified = true;
        // revert restores the objects, the editing state, the modified flag and both histories,
        // and it ends the transaction, so the commit that follows returns false.
        t.revert();
        EXPECT_FALSE(t.commit());  // already ended
    }
    StoreBoardState(p, s);
    EXPECT_EQ(WriteLayout(p, LayoutForm::Project), file);
    EXPECT_EQ(board().undo.size(), undos);
    EXPECT_EQ(board().redo.size(), redos);
    EXPECT_FALSE(p.modified);
    ASSERT_NE(board().find(kept), nullptr);
    // The restored pad's connection points into the current object list, at the second pad that is
    // back at index 1.
    EXPECT_EQ(board().find(kept)->Connections.front(), board().objects[1].get());
}

TEST_F(UndoFixture, ExceptionHalfwayThroughACommandRevertsIt)
{
    addPad(0);
    const QByteArray before = contentOf(*board().objects[0]);
    const uint64_t revision = board().revision();
    // Leaving the try block through the throw destroys the Transaction without a commit. That
    // reverts the move and the added pad and records no step.
    try {
        Transaction t(p, s);
        MoveBy(*board().objects[0], 1000, 0);
        addPad(5000);
        throw std::runtime_error("half-way");
    } catch (const std::runtime_error &) {
    }
    ASSERT_EQ(board().objects.size(), 1u);
    EXPECT_EQ(contentOf(*board().objects[0]), before);
    EXPECT_FALSE(CanUndo(p));
    EXPECT_GT(board().revision(), revision);  // caches see that the objects were replaced
}

TEST_F(UndoFixture, CopiedBoardGetsNewIds)
{
    addPad(0);
    const ObjectId original = board().objects[0]->Id;
    // CopyBoard gives the copied objects new ids, so an id taken from the first board finds
    // nothing on the copy.
    Board &copy = CopyBoard(p, s, QStringLiteral("Copy of "));
    ASSERT_EQ(copy.objects.size(), 1u);
    EXPECT_NE(copy.objects[0]->Id, original);
    EXPECT_EQ(copy.find(original), nullptr);
}
