/*
 * Drives EditController through FakeHost, whose pixels map to board units at 1:1000 with y
 * flipped, and checks what reaches the project and the host. The fixture builds one board of
 * 1600000 by 1000000 units holding a single pad. Its file() writes the whole project, so a test
 * can compare the bytes before and after an edit. The tests cover an origin drag becoming one undo
 * step and its reversal on Escape, focus loss or a mode change. They also cover a tool that
 * throws, the zoom tool's gestures, field sessions and the origin commands.
 */
#include "FakeToolHost.h"
#include "editing/ClearanceCommands.h"
#include "editing/EditController.h"
#include "editing/OriginCommands.h"
#include "model/BoardList.h"
#include "model/LayoutFile.h"
#include "view/Overlay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

using namespace tracora;
using namespace tracora::test;

namespace {

// Each test gets a fresh project, editing state and host. The pad sits at board (200000, -300000),
// which is pixel (200, 300), away from the origin marker.
struct EditFixture : ::testing::Test {
    Project p;
    EditingState s;
    FakeHost host;
    EditFixture()
    {
        AddBoard(p, s, QStringLiteral("B"), 1600000, 1000000);  // origin at (0, -1000000): pixel (0, 1000)
        TObjekt pad = NewObject();
        InitPad(pad, {200000, -300000}, C1, 1, 9000, 3000);
        p.active()->add(pad);
    }
    // Stores the editing state into the project first, so the written bytes include what s holds.
    QByteArray file()
    {
        StoreBoardState(p, s);
        return WriteLayout(p, LayoutForm::Project);
    }
};

}  // namespace

TEST_F(EditFixture, OriginDragWithoutAWidgetIsOneUndoStep)
{
    EditController c(p, s, host);
    using T = PointerEvent::Type;
    // Pixel (3, 997) is about 4.2 pixels from the marker at (0, 1000).
    c.pointer(at(T::Move, {3, 997}));
    EXPECT_EQ(host.cursor, ToolCursor::Hand);  // within 8 pixels of the marker
    c.pointer(at(T::Press, {3, 997}, PointerButton::Left));
    EXPECT_TRUE(c.busy());
    c.pointer(at(T::Move, {101, 402}, PointerButton::Left));
    // Board (102000, -400000) snaps on the 12700 grid. x is 8 × 12700 = 101600, and y -31.496
    // rounds to -31, giving -393700. The move before it would have given y -406400.
    c.pointer(at(T::Move, {102, 400}, PointerButton::Left));
    EXPECT_EQ(s.board.OriginX, 101600);  // snapped to the grid
    EXPECT_EQ(s.board.OriginY, -393700);
    // Board (-50000, -2000000) lies outside the board on both axes, so the origin is pulled to the
    // corner (0, -1000000).
    c.pointer(at(T::Move, {-50, 2000}, PointerButton::Left));
    EXPECT_EQ(s.board.OriginX, 0);  // held inside the work area
    EXPECT_EQ(s.board.OriginY, -1000000);
    c.pointer(at(T::Move, {102, 400}, PointerButton::Left));
    c.pointer(at(T::Release, {102, 400}, PointerButton::Left));
    EXPECT_FALSE(c.busy());
    // Four moves between one press and one release still leave a single undo step and a single
    // history notification.
    EXPECT_EQ(p.active()->undo.size(), 1u);
    EXPECT_EQ(host.historyChanges, 1);
    ASSERT_TRUE(Undo(p, s));
    EXPECT_EQ(s.board.OriginY, -1000000);
}

TEST_F(EditFixture, EscapeInTheMiddleOfADragRevertsIt)
{
    // Recording and undoing a step leaves one entry on the redo list, and the cancelled drag must
    // leave it in place.
    RecordUndoStep(p, s);
    ASSERT_TRUE(Undo(p, s));  // a step on the redo list that must survive
    // Cleared so that the check after Escape shows the cancelled drag did not mark the project
    // modified.
    p.modified = false;
    const QByteArray before = file();
    EditController c(p, s, host);
    using T = PointerEvent::Type;
    c.pointer(at(T::Press, {0, 1000}, PointerButton::Left));
    c.pointer(at(T::Move, {300, 300}, PointerButton::Left));
    ASSERT_NE(s.board.OriginX, 0);
    EXPECT_TRUE(c.key(escape()));
    EXPECT_FALSE(c.busy());
    EXPECT_EQ(file(), before);
    EXPECT_TRUE(p.active()->undo.empty());
    EXPECT_EQ(p.active()->redo.size(), 1u);
    EXPECT_FALSE(p.modified);
    // The release that follows belongs to no gesture.
    c.pointer(at(T::Release, {300, 300}, PointerButton::Left));
    EXPECT_TRUE(p.active()->undo.empty());
}

TEST_F(EditFixture, FocusLossAndModeChangeRevertToo)
{
    EditController c(p, s, host);
    using T = PointerEvent::Type;
    c.pointer(at(T::Press, {0, 1000}, PointerButton::Left));
    c.pointer(at(T::Move, {300, 300}, PointerButton::Left));
    // Losing focus mid-drag puts the origin back, and the next press on the marker starts a fresh
    // drag.
    c.focusLost();
    EXPECT_EQ(s.board.OriginX, 0);
    c.pointer(at(T::Press, {0, 1000}, PointerButton::Left));
    c.pointer(at(T::Move, {300, 300}, PointerButton::Left));
    ASSERT_TRUE(c.setMode(EditMode::Zoom));
    EXPECT_EQ(s.board.OriginX, 0);
    EXPECT_TRUE(p.active()->undo.empty());
    EXPECT_FALSE(c.setMode(EditMode(4)));  // no such mode: nothing happens
    EXPECT_EQ(c.mode(), EditMode::Zoom);
}

namespace {
// A tool that changes the board and then fails.
struct FailingTool : Tool {
    EditMode mode() const override { return EditMode::Measure; }
    // On a press it opens a gesture, moves the first object 5000 units, empties the board and then
    // throws. This gives the controller both a move and a removal to roll back.
    ToolResponse pointer(ToolContext &c, const PointerEvent &e) override
    {
        if (e.type != PointerEvent::Type::Press) return ToolResponse::nothing();
        c.gesture.begin();
        MoveBy(*c.board()->objects[0], 5000, 0);
        c.board()->objects.clear();
        throw std::runtime_error("out of paper");
    }
    bool busy() const override { return false; }
    QString helpText() const override { return {}; }
};
}  // namespace

TEST_F(EditFixture, AToolThatThrowsLeavesTheBoardAsItWas)
{
    const QByteArray before = file();
    // A factory that hands out FailingTool for Measure and the usual tools for every other mode.
    EditController c(p, s, host, [](EditMode m) -> std::unique_ptr<Tool> {
        if (m == EditMode::Measure) return std::make_unique<FailingTool>();
        return MakeTool(m);
    });
    ASSERT_TRUE(c.setMode(EditMode::Measure));
    c.pointer(at(PointerEvent::Type::Press, {10, 10}, PointerButton::Left));
    // The move and the clearing are both undone once the exception is caught, and no undo step is
    // kept for the failed gesture.
    EXPECT_EQ(file(), before);
    EXPECT_TRUE(p.active()->undo.empty());
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_TRUE(host.messages[0].endsWith(QStringLiteral("out of paper")));
}

TEST_F(EditFixture, ZoomToolClicksDragsAndRightClicks)
{
    EditController c(p, s, host);
    ASSERT_TRUE(c.setMode(EditMode::Zoom));
    EXPECT_EQ(host.cursor, ToolCursor::Magnifier);
    using T = PointerEvent::Type;
    // A click outside the work area zooms in at the nearest point of it.
    c.pointer(at(T::Press, {-20, 500}, PointerButton::Left));
    // The release is 2 and 3 pixels from the press, so it counts as a click. The zoom point takes
    // its y of -500000 from the press, not the release's -503000, and x -20000 is pulled to 0.
    c.pointer(at(T::Release, {-18, 503}, PointerButton::Left));
    ASSERT_EQ(host.zoomsAt.size(), 1u);
    EXPECT_EQ(host.zoomsAt[0].first, (DPoint{0, -500000}));
    EXPECT_DOUBLE_EQ(host.zoomsAt[0].second, 1.4);
    // A drag draws the rectangle and zooms to it at the release.
    c.pointer(at(T::Press, {100, 100}, PointerButton::Left));
    c.pointer(at(T::Move, {200, 150}, PointerButton::Left));
    ASSERT_TRUE(host.overlayState.selectionRect.has_value());
    EXPECT_EQ(*host.overlayState.selectionRect, QRect(QPoint(100, 100), QPoint(200, 150)));
    c.pointer(at(T::Release, {200, 150}, PointerButton::Left));
    EXPECT_FALSE(host.overlayState.selectionRect.has_value());
    // Sides of 100 and 50 pixels pass FakeHost's 8-pixel limit, so the rectangle zoom is taken and
    // no point zoom is added.
    ASSERT_EQ(host.rects.size(), 1u);
    EXPECT_EQ(host.zoomsAt.size(), 1u);
    // A right press zooms out about the centre by the inverse of the 1.4 step.
    c.pointer(at(T::Press, {50, 50}, PointerButton::Right));
    ASSERT_EQ(host.centredZooms.size(), 1u);
    EXPECT_NEAR(host.centredZooms[0], 1 / 1.4, 1e-12);
    EXPECT_TRUE(p.active()->undo.empty());  // zooming changes nothing of the board
    // ESC leaves the mode.
    EXPECT_TRUE(c.key(escape()));
    EXPECT_EQ(c.mode(), EditMode::Standard);
}

TEST_F(EditFixture, AFieldSessionIsOneUndoStep)
{
    p.active()->objects[0]->Selected = 1;
    EditController c(p, s, host);
    c.beginFieldSession();
    // Both changes fall inside one open session, and only the last value, 3000, is kept in the
    // resulting step.
    c.applyFieldChange([](Board &b) { SetClearanceOfSelection(b, 2500); });
    c.applyFieldChange([](Board &b) { SetClearanceOfSelection(b, 3000); });
    EXPECT_TRUE(p.active()->undo.empty());  // still open
    c.pointer(at(PointerEvent::Type::Press, {500, 500}, PointerButton::Left));  // anything else ends it
    ASSERT_EQ(p.active()->undo.size(), 1u);
    EXPECT_EQ(p.active()->objects[0]->Clearance, 3000);
    ASSERT_TRUE(Undo(p, s));
    EXPECT_EQ(p.active()->objects[0]->Clearance, kDefaultClearance);
}

TEST_F(EditFixture, OriginCommandsSnapAndRecordOnlyChanges)
{
    // For x, 101000 / 25400 = 3.98 rounds to 4, giving 101600. For y, -52000 + 1000000 = 948000,
    // and / 25400 = 37.3 rounds to 37, so 939800 - 1000000 = -60200.
    EXPECT_TRUE(OriginAtPointCommand(p, s, {101000, -52000}, 25400, false));
    EXPECT_EQ(s.board.OriginX, 101600);
    EXPECT_EQ(s.board.OriginY, -60200);  // the grid runs through the origin at (0, -H)
    // The same point again changes nothing, returns false and records no step.
    EXPECT_FALSE(OriginAtPointCommand(p, s, {101000, -52000}, 25400, false));
    EXPECT_EQ(p.active()->undo.size(), 1u);
    EXPECT_TRUE(OriginAtPointCommand(p, s, {101000, -52000}, 25400, true));  // CTRL: as it is
    EXPECT_EQ(s.board.OriginX, 101000);
    EXPECT_TRUE(OriginTopLeftCommand(p, s));
    EXPECT_EQ(s.board.OriginY, 0);
    // Each of the three calls that changed the origin recorded exactly one step.
    EXPECT_EQ(p.active()->undo.size(), 3u);
}
