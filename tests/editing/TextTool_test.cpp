/*
 * Tests text placement in EditController against a window-less ToolHost whose text dialog answers
 * from a scripted queue. It also tests editing a text by double-click through EditTextObject, and
 * the conversions between dialog values and text objects. In placement, the dialog's values make a
 * floating text that follows the pointer, snapped to the grid unless Ctrl is held and kept inside
 * the work area. A left press places the text as one undo step, while a right press, ESC, a mode
 * change or lost focus drop it without a trace. TextEntry() holds the dialog values and the next
 * number across calls, so each fixture resets it first.
 */
#include "editing/EditController.h"
#include "editing/TextEditing.h"
#include "editing/Texts.h"
#include "editing/tools/TextTool.h"
#include "model/BoardList.h"
#include "model/LayoutFile.h"
#include "model/StrokeFont.h"
#include "view/Overlay.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tracora;

namespace {

// A window-less host: 1 pixel = 1000 board units, y up on the board; a 1.27 mm grid. The
// text dialog answers from a queue: each entry edits the values shown and says OK or Cancel.
struct TextHost : ToolHost {
    // Kept only so overlay() can return a reference.
    OverlayState overlayState;
    struct Answer {
        std::function<void(TextDialogValues &)> edit;
        bool ok = true;
    };
    std::vector<Answer> answers;
    // Each call to editText records the values it was given before the answer changes them, so
    // tests can check what the dialog was opened with.
    std::vector<TextDialogValues> shown;  // the values each dialog opened with
    QStringList titles, messages;

    // One pixel is 1000 board units and the y axis is flipped; toPixel is the exact inverse.
    DPoint toBoard(QPointF p) const override { return {p.x() * 1000, -p.y() * 1000}; }
    QPointF toPixel(DPoint b) const override { return {b.x / 1000, -b.y / 1000}; }
    // Snapping is a no-op here, so the grid alignment the tests expect must come from the tool
    // itself, using grid().
    DPoint snap(DPoint b, Modifiers) const override { return b; }
    double grid() const override { return 12700; }
    void zoomAtPoint(DPoint, double) override {}
    void zoomCentred(double) override {}
    bool zoomToRect(QPointF, QPointF) override { return false; }
    OverlayState &overlay() override { return overlayState; }
    void overlayChanged() override {}
    void setCursor(ToolCursor) override {}
    void setHelpText(const QString &) override {}
    void message(MessageKind, const QString &text) override { messages << text; }
    void titledMessage(MessageKind, const QString &title, const QString &text) override
    {
        titles << title;
        messages << text;
    }
    // Always agrees, so no test stops at a confirmation.
    bool confirm(const QString &) override { return true; }
    void boardChanged() override {}
    void historyChanged() override {}
    // An empty queue answers Cancel. An answer with a null edit accepts the values as shown.
    bool editText(TextDialogValues &v) override
    {
        shown.push_back(v);
        if (answers.empty()) return false;
        Answer a = answers.front();
        answers.erase(answers.begin());
        if (a.edit) a.edit(v);
        return a.ok;
    }
};

PointerEvent event(PointerEvent::Type type, DPoint board, PointerButton button = PointerButton::None, bool ctrl = false)
{
    PointerEvent e;
    e.type = type;
    e.board = board;
    // Uses the same pixel mapping as TextHost::toPixel, so pixel and board positions agree.
    e.pixel = {board.x / 1000, -board.y / 1000};
    e.button = button;
    e.modifiers.ctrl = ctrl;
    return e;
}

using T = PointerEvent::Type;

struct TextFixture : ::testing::Test {
    Project p;
    EditingState s;
    TextHost host;
    TextFixture()
    {
        // Resets the stored dialog values and number, which would otherwise carry over from
        // earlier tests.
        TextEntry() = {};
        AddBoard(p, s, QStringLiteral("B"), 1600000, 1000000);  // work area x 0..1600000, y -1000000..0
        // New texts take the active layer, so placed texts land on C1 unless a test changes it.
        s.board.ActiveLayer = C1;
    }
    Board &board() { return *p.active(); }
    std::vector<const TObjekt *> texts()
    {
        std::vector<const TObjekt *> out;
        for (const auto &o : board().objects)
            if (o->Kind == TEXT) out.push_back(o.get());
        return out;
    }
    // The move positions the floating text first, then the left click places it there.
    void place(EditController &c, DPoint at)
    {
        c.pointer(event(T::Move, at));
        c.pointer(event(T::Press, at, PointerButton::Left));
        c.pointer(event(T::Release, at, PointerButton::Left));
    }
    QByteArray file()
    {
        // The editing state is stored into the project before writing, so comparing two results
        // also covers state held in s.
        StoreBoardState(p, s);
        return WriteLayout(p, LayoutForm::Project);
    }
};

// An OK answer that sets the text, the numbering flag and the start number.
TextHost::Answer say(QString text, bool addNumber = false, int start = 0)
{
    return {[=](TextDialogValues &v) {
                v.text = text;
                v.addNumber = addNumber;
                v.start = start;
            },
            true};
}

}  // namespace

TEST_F(TextFixture, AddNumberPlacesOneTextAfterTheOther)
{
    host.answers = {say("R", true, 1)};
    EditController c(p, s, host);
    ASSERT_TRUE(c.setMode(EditMode::TextPlacement));
    // The floating text exists as soon as the mode starts, before any pointer move.
    ASSERT_EQ(texts().size(), 1u);  // made at once, following the pointer
    place(c, {100000, -500000});
    place(c, {300000, -500000});
    place(c, {500000, -500000});
    // R4 follows the pointer; a right press drops it and ends the mode.
    c.pointer(event(T::Move, {700000, -500000}));
    // Three texts are placed and R4 floats.
    ASSERT_EQ(texts().size(), 4u);
    EXPECT_EQ(texts()[3]->Text, "R4");
    c.pointer(event(T::Press, {700000, -500000}, PointerButton::Right));
    EXPECT_EQ(c.mode(), EditMode::Standard);

    const auto placed = texts();
    ASSERT_EQ(placed.size(), 3u);
    const char *names[] = {"R1", "R2", "R3"};
    // Grid 12700 from origin (0, −1000000): x 100000 is 7.87 steps, which rounds to 8 × 12700 =
    // 101600, and 500000 rounds to 39 × 12700 = 495300. y −500000 lies 500000 above the origin,
    // which rounds to 39 steps, giving −504700.
    const double xs[] = {101600, 304800, 495300};  // on the grid through the origin (0, -1000000)
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(placed[size_t(i)]->Text, names[i]);
        EXPECT_EQ(placed[size_t(i)]->X, xs[i]);
        EXPECT_EQ(placed[size_t(i)]->Y, -504700);
        EXPECT_EQ(placed[size_t(i)]->Layer, C1);
        EXPECT_FALSE(placed[size_t(i)]->Strokes.empty());
    }
    EXPECT_EQ(host.shown.size(), 1u);  // the dialog was asked once
    EXPECT_EQ(board().undo.size(), 3u);  // one step per placed text, none for the dropped one
    // The number advanced past R4 when R4 was made and is not taken back when R4 is dropped.
    EXPECT_EQ(TextEntry().number, 4);    // R4 was not used
    // Undo removes the last placed text, R3.
    ASSERT_TRUE(Undo(p, s));
    EXPECT_EQ(texts().size(), 2u);
}

TEST_F(TextFixture, WithoutNumbersTheDialogComesBackAndCancelEndsTheMode)
{
    // Without numbering the dialog opens again after each placement. The third answer cancels,
    // which ends the mode.
    host.answers = {say("GND"), say("VCC"), {nullptr, false}};
    EditController c(p, s, host);
    ASSERT_TRUE(c.setMode(EditMode::TextPlacement));
    place(c, {200000, -200000});
    // One dialog to start the mode, and one after the first placement.
    EXPECT_EQ(host.shown.size(), 2u);
    // The second dialog opened with "GND", the values accepted last.
    EXPECT_EQ(host.shown[1].text, "GND");  // the dialog keeps its last values
    place(c, {400000, -200000});
    EXPECT_EQ(host.shown.size(), 3u);
    EXPECT_EQ(c.mode(), EditMode::Standard);
    ASSERT_EQ(texts().size(), 2u);
    EXPECT_EQ(texts()[0]->Text, "GND");
    EXPECT_EQ(texts()[1]->Text, "VCC");
    EXPECT_EQ(board().undo.size(), 2u);
}

TEST_F(TextFixture, TheDialogStartsMirroredOnTheBottomSide)
{
    const struct {
        int layer;
        bool mirrored;
    } cases[] = {{C1, false}, {S1, false}, {C2, true}, {S2, true}, {O, false}};
    for (const auto &k : cases) {
        SCOPED_TRACE(k.layer);
        // Both flags are preset to the opposite of what is expected, so the check shows that the
        // layer side decides mirrorH and that mirrorV is cleared.
        TextEntry().dialog.mirrorV = true;
        TextEntry().dialog.mirrorH = !k.mirrored;
        s.board.ActiveLayer = k.layer;
        host.answers = {{nullptr, true}};
        host.shown.clear();
        EditController c(p, s, host);
        ASSERT_TRUE(c.setMode(EditMode::TextPlacement));
        ASSERT_EQ(host.shown.size(), 1u);
        EXPECT_EQ(host.shown[0].mirrorH, k.mirrored);
        EXPECT_FALSE(host.shown[0].mirrorV);
        ASSERT_EQ(texts().size(), 1u);
        // OptB carries the horizontal mirroring into the text object.
        EXPECT_EQ(texts()[0]->OptB, k.mirrored ? 1 : 0);
        EXPECT_EQ(texts()[0]->Layer, k.layer);
        // Leaving the mode removes the floating text again.
        ASSERT_TRUE(c.setMode(EditMode::Standard));  // the unplaced text goes
        EXPECT_TRUE(texts().empty());
    }
}

TEST_F(TextFixture, AbandonedTextLeavesNoTrace)
{
    // One step is recorded and undone, so the redo stack holds one entry that dropping a text must
    // not clear.
    RecordUndoStep(p, s);
    ASSERT_TRUE(Undo(p, s));  // a redo step that must survive
    p.modified = false;
    // The snapshot the project must still match after each abandoned text.
    const QByteArray before = file();
    EditController c(p, s, host);

    // Cancel at once.
    ASSERT_TRUE(c.setMode(EditMode::TextPlacement));
    EXPECT_EQ(c.mode(), EditMode::Standard);

    // ESC and a right press while the text follows the pointer.
    for (const bool escape : {true, false}) {
        host.answers = {say("X")};
        ASSERT_TRUE(c.setMode(EditMode::TextPlacement));
        c.pointer(event(T::Move, {300000, -300000}));
        ASSERT_EQ(texts().size(), 1u);
        if (escape) {
            KeyEvent k;
            k.key = Qt::Key_Escape;
            EXPECT_TRUE(c.key(k));
        } else {
            c.pointer(event(T::Press, {300000, -300000}, PointerButton::Right));
        }
        EXPECT_EQ(c.mode(), EditMode::Standard);
        // The file bytes, both stacks and the modified flag all show that the dropped text left
        // nothing behind.
        EXPECT_EQ(file(), before);
        EXPECT_TRUE(board().undo.empty());
        EXPECT_EQ(board().redo.size(), 1u);
        EXPECT_FALSE(p.modified);
    }
}

TEST_F(TextFixture, TheTextStaysInsideTheWorkAreaAndCtrlLeavesTheGrid)
{
    host.answers = {say("WIDE TEXT")};
    EditController c(p, s, host);
    ASSERT_TRUE(c.setMode(EditMode::TextPlacement));
    // At first it waits in the top left corner.
    DRect r = GetBounds(*texts()[0]);
    EXPECT_GE(r.left, 0);
    EXPECT_LE(r.bottom, 0);
    c.pointer(event(T::Move, {5000000, 3000000}));
    r = GetBounds(*texts()[0]);
    EXPECT_LE(r.right, 1600000);
    // Pushed far past the top right, the text stops within 2 units of the edges. bottom ≤ 0 marks
    // the upper limit of this work area.
    EXPECT_GE(r.right, 1600000 - 2);
    EXPECT_LE(r.bottom, 0);
    EXPECT_GE(r.bottom, -2);
    c.pointer(event(T::Move, {-5000000, -3000000}));
    r = GetBounds(*texts()[0]);
    EXPECT_GE(r.left, 0);
    EXPECT_GE(r.top, -1000000);
    EXPECT_LE(r.left, 2);
    // With Ctrl held the text takes the exact board position, off the grid.
    c.pointer(event(T::Move, {123456, -234567}, PointerButton::None, true));
    EXPECT_FLOAT_EQ(texts()[0]->X, 123456);
    EXPECT_FLOAT_EQ(texts()[0]->Y, -234567);
}

TEST_F(TextFixture, ATextLostToFocusComesBackWithItsNumber)
{
    host.answers = {say("T", true, 7)};
    EditController c(p, s, host);
    ASSERT_TRUE(c.setMode(EditMode::TextPlacement));
    c.pointer(event(T::Move, {300000, -300000}));
    // Losing focus removes the floating text without an undo step.
    c.focusLost();
    EXPECT_TRUE(texts().empty());
    EXPECT_TRUE(board().undo.empty());
    c.pointer(event(T::Move, {300000, -300000}));
    ASSERT_EQ(texts().size(), 1u);
    // The next move brings the text back with its number, 7, and does not reopen the dialog.
    EXPECT_EQ(texts()[0]->Text, "T7");
    EXPECT_EQ(host.shown.size(), 1u);
}

TEST_F(TextFixture, DoubleClickEditKeepsTheFirstCharacterInPlace)
{
    // The start number shown for an edit comes from the stored dialog values, not from the object.
    TextEntry().dialog.start = 3;
    TObjekt t = NewObject();
    // Angle 90000 corresponds to 90° in the dialog, and the text is mirrored horizontally.
    InitText(t, {200000, -300000}, "AB", C2, 20000, 1, 1, true, false, 90000);
    GenerateStrokes(t, true, C2, 4000);
    const ObjectId id = board().add(std::move(t)).Id;
    // The first stroke's first point stands for where the first character sits.
    const FPoint firstPoint = board().find(id)->Strokes[0].Points[0];
    const DRect boxBefore = GetBounds(*board().find(id));

    // Cancel changes nothing.
    Gesture cancelled(p, s);
    Clipboard clip;
    ToolContext cc{p, s, host, cancelled, clip};
    // No answer is queued, so the dialog cancels: nothing happens and the gesture never starts.
    EXPECT_EQ(EditTextObject(cc, id).result, ToolResult::Nothing);
    EXPECT_FALSE(cancelled.active());
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].text, "AB");
    EXPECT_EQ(host.shown[0].angle, 90);
    EXPECT_TRUE(host.shown[0].mirrorH);
    EXPECT_EQ(host.shown[0].start, 3);

    // OK with a longer text.
    host.answers = {{[](TextDialogValues &v) {
                         v.text = "ABCD";
                         v.start = 9;
                     },
                     true}};
    Gesture g(p, s);
    ToolContext gc{p, s, host, g, clip};
    EXPECT_EQ(EditTextObject(gc, id).result, ToolResult::Commit);
    // Committing the gesture applies the edit as one undo step.
    EXPECT_TRUE(g.commit());
    const TObjekt &edited = *board().find(id);
    EXPECT_EQ(edited.Text, "ABCD");
    // The text is rebuilt around its first character, so that point does not move.
    EXPECT_EQ(edited.Strokes[0].Points[0], firstPoint);
    EXPECT_EQ(edited.Selected, 1);
    EXPECT_EQ(edited.Layer, C2);
    EXPECT_EQ(edited.Strokes[0].Layer, C2);
    // Mirrored and turned by 90° the text runs up the screen: it grew upwards only.
    const DRect boxAfter = GetBounds(edited);
    // Only the far end of the box moved; its start edge stayed in place.
    EXPECT_EQ(boxAfter.top, boxBefore.top);
    EXPECT_GT(boxAfter.bottom, boxBefore.bottom + 20000);
    // The edit dialog's start value becomes the next number.
    EXPECT_EQ(TextEntry().number, 9);
    EXPECT_EQ(board().undo.size(), 1u);
    ASSERT_TRUE(Undo(p, s));
    EXPECT_EQ(board().find(id)->Text, "AB");
}

TEST(TextDialogValues, HeightLimitByStrokeClass)
{
    const struct {
        double mm;
        int cls;
        double limited;
    } cases[] = {{1, 0, 2.5}, {1, 1, 1.5}, {0.5, 2, 1}, {3, 0, 3}, {1.6, 1, 1.6}, {0.1, 2, 1}};
    // Minimum heights of 2.5, 1.5 and 1 mm for classes 0, 1 and 2; taller heights pass unchanged.
    for (const auto &k : cases) EXPECT_DOUBLE_EQ(SchrifthoeheBegrenzen(k.mm, k.cls), k.limited) << k.mm << " " << k.cls;
    // Each limit keeps the stroke at 0.15 mm or more.
    for (int cls = 0; cls < 3; ++cls)
        EXPECT_GE(TextStrokeWidth(SchrifthoeheBegrenzen(0.1, cls) * kUnitsPerMm, cls), 1500) << cls;
}

TEST(TextDialogValues, TextFromTheDialogAndBack)
{
    TextDialogValues v;
    // 120 characters is more than the field takes, so the text is cut to kTextMaxLength before the
    // number is appended.
    v.text = QString(120, 'x');
    v.heightMm = 1.24;
    v.strokeClass = 2;
    v.style = 0;
    // −90° is stored as 270000, in thousandths of a degree within 0..360.
    v.angle = -90;
    v.mirrorV = true;
    v.addNumber = true;
    int number = 41;
    const TObjekt t = MakeTextFromDialog(v, number, {5000, -7000}, S2, 2500);
    EXPECT_EQ(t.Kind, TEXT);
    EXPECT_EQ(t.Text, QString(kTextMaxLength, 'x') + "41");  // the text as the field holds it, then the number
    // Making a numbered text advances the caller's number.
    EXPECT_EQ(number, 42);
    // 1.24 mm keeps one decimal, 1.2 mm, so the height is 12000 units.
    EXPECT_EQ(t.SizeA, 12000);  // one decimal: 1.2 mm
    EXPECT_EQ(t.SizeB, 2);
    EXPECT_EQ(t.ParamA, 0);
    EXPECT_EQ(t.ParamC, 270000);
    // OptB follows mirrorH (off) and OptC follows mirrorV (on).
    EXPECT_EQ(t.OptB, 0);
    EXPECT_EQ(t.OptC, 1);
    EXPECT_EQ(t.Layer, S2);
    EXPECT_EQ(t.Clearance, 2500);
    EXPECT_EQ(t.OptA, 1);
    EXPECT_TRUE(t.Name.isEmpty());
    EXPECT_EQ(t.X, 5000);
    ASSERT_FALSE(t.Strokes.empty());
    EXPECT_EQ(t.Strokes[0].Layer, S2);
    EXPECT_EQ(t.Strokes[0].ParamA, TextStrokeWidth(12000, 2));

    // Read back for a double-click edit: the number becomes part of the text, "Add number"
    // is off, the start value comes from the dialog.
    TextDialogValues base;
    base.start = 17;
    base.addNumber = true;
    const TextDialogValues back = DialogValuesOf(t, base);
    // The read-back text is cut to kTextMaxLength, so here the appended digits past that length
    // are not shown.
    EXPECT_EQ(back.text, t.Text.left(kTextMaxLength));
    EXPECT_DOUBLE_EQ(back.heightMm, 1.2);
    EXPECT_EQ(back.strokeClass, 2);
    EXPECT_EQ(back.style, 0);
    EXPECT_EQ(back.angle, 270);
    EXPECT_FALSE(back.mirrorH);
    EXPECT_TRUE(back.mirrorV);
    EXPECT_FALSE(back.addNumber);
    EXPECT_EQ(back.start, 17);

    // Angles round to whole degrees within 0..359; an unknown style reads as narrow.
    TObjekt odd = t;
    // 359600 is 359.6°, which rounds to 360 and wraps to 0.
    odd.ParamC = 359600;
    odd.ParamA = 7;
    EXPECT_EQ(DialogValuesOf(odd, base).angle, 0);
    EXPECT_EQ(DialogValuesOf(odd, base).style, 0);
}
