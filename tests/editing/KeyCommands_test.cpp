/*
 * Checks keyboard handling at two levels. DecideKey maps a KeyEvent and a KeySituation to a
 * KeyDecision without side effects. The layer, tool-value and via helpers compute what a decided
 * key changes, and EditController::key applies those decisions to a Project and an EditingState
 * through a FakeHost. The helpers press, release and in build the inputs, so each table row states
 * only the event, the situation and the expected command. The controller test runs as one
 * sequence, so layer, mode and tool values carry over from one block to the next.
 */
#include "FakeToolHost.h"
#include "editing/EditController.h"
#include "editing/KeyCommands.h"
#include "model/BoardList.h"

#include <gtest/gtest.h>

using namespace tracora;
using namespace tracora::test;

namespace {

// Builds a key-down event. Its type keeps its default, which release overrides, and that
// difference is what sends "SPACE up" and an arrow release to other commands than their presses.
KeyEvent press(int key, Modifiers m = {}, bool repeat = false)
{
    KeyEvent e;
    e.key = key;
    e.modifiers = m;
    e.autoRepeat = repeat;
    return e;
}

KeyEvent release(int key)
{
    KeyEvent e = press(key);
    e.type = KeyEvent::Type::Release;
    return e;
}

// Opens every gate a case might need, with delete enabled and the via key applicable, so a row
// only closes the one it tests. The hotkey lookup maps L to Track and P to Pad and returns nullopt
// for any other character, which is why Q passes through while L becomes ModeHotkey.
KeySituation in(EditMode m, bool drawing = false)
{
    KeySituation s;
    s.mode = m;
    s.drawing = drawing;
    s.deleteEnabled = true;
    s.viaKeyApplies = true;
    s.hotkey = [](QChar c) -> std::optional<EditMode> {
        if (c == u'L') return EditMode::Track;
        if (c == u'P') return EditMode::Pad;
        return std::nullopt;
    };
    return s;
}

// The three fields are set in the order shift, ctrl, alt, so kCtrl is the middle flag alone.
constexpr Modifiers kShift{true, false, false}, kCtrl{false, true, false}, kAlt{false, false, true};

}  // namespace

TEST(KeyCommands, TheKeyTableDecidesByModeStateAndModifiers)
{
    // Four situations that in() cannot express: focus outside the drawing area, the photo view
    // flag, a selection the via key does not apply to, and Delete disabled. Each reaches a branch
    // the default situation skips.
    KeySituation unfocused = in(EditMode::Standard);
    unfocused.drawingAreaFocused = false;
    KeySituation photo = in(EditMode::PhotoView);
    photo.photoView = true;
    KeySituation noVia = in(EditMode::Standard);
    noVia.viaKeyApplies = false;
    KeySituation cannotDelete = in(EditMode::Connection);
    cannotDelete.deleteEnabled = false;
    const struct {
        const char *what;
        KeyEvent e;
        KeySituation s;
        KeyCommand expected;
    } cases[] = {
        {"ENTER focuses the drawing area from anywhere", press(Qt::Key_Return), unfocused, KeyCommand::FocusDrawingArea},
        {"keypad ENTER too, even with ALT", press(Qt::Key_Enter, kAlt), in(EditMode::Track), KeyCommand::FocusDrawingArea},
        {"a letter goes to a focused value field", press(Qt::Key_L), unfocused, KeyCommand::Pass},
        {"a digit goes to a focused value field", press(Qt::Key_3), unfocused, KeyCommand::Pass},
        {"a mode letter", press(Qt::Key_L), in(EditMode::Standard), KeyCommand::ModeHotkey},
        {"a mode letter with SHIFT", press(Qt::Key_P, kShift), in(EditMode::Track), KeyCommand::ModeHotkey},
        {"CTRL + mode letter", press(Qt::Key_L, kCtrl), in(EditMode::Standard), KeyCommand::Pass},
        {"ALT + mode letter (the menus)", press(Qt::Key_L, kAlt), in(EditMode::Standard), KeyCommand::Pass},
        {"a letter that is no hotkey", press(Qt::Key_Q), in(EditMode::Standard), KeyCommand::Pass},
        {"a held mode letter repeats nothing", press(Qt::Key_L, {}, true), in(EditMode::Standard), KeyCommand::Swallow},
        {"ESC", press(Qt::Key_Escape), in(EditMode::Track, true), KeyCommand::Escape},
        {"CTRL + ESC", press(Qt::Key_Escape, kCtrl), in(EditMode::Track), KeyCommand::Pass},
        {"0", press(Qt::Key_0), in(EditMode::Track), KeyCommand::Origin},
        {"SPACE while drawing", press(Qt::Key_Space), in(EditMode::Zone, true), KeyCommand::ToolKey},
        {"SPACE repeated while drawing", press(Qt::Key_Space, {}, true), in(EditMode::Zone, true), KeyCommand::Swallow},
        {"SPACE while idle", press(Qt::Key_Space), in(EditMode::Track), KeyCommand::SpaceZoom},
        {"SPACE up", release(Qt::Key_Space), in(EditMode::Zoom), KeyCommand::SpaceZoom},
        {"an arrow in Track mode while drawing", press(Qt::Key_Up), in(EditMode::Track, true), KeyCommand::ToolKey},
        {"an arrow in Track mode while idle", press(Qt::Key_Up), in(EditMode::Track), KeyCommand::Swallow},
        {"an arrow in Pad mode", press(Qt::Key_Left, kCtrl), in(EditMode::Pad), KeyCommand::StepToolValues},
        {"an arrow in SMD pad mode, held", press(Qt::Key_Down, {}, true), in(EditMode::SmdPad), KeyCommand::StepToolValues},
        {"an arrow in Zone mode", press(Qt::Key_Right), in(EditMode::Zone, true), KeyCommand::MoveSelection},
        {"an arrow in Zoom mode", press(Qt::Key_Right, kShift), in(EditMode::Zoom), KeyCommand::MoveSelection},
        {"DELETE while drawing", press(Qt::Key_Delete), in(EditMode::Track, true), KeyCommand::ToolKey},
        {"DELETE with a selection", press(Qt::Key_Delete), in(EditMode::Standard), KeyCommand::DeleteSelection},
        {"DELETE where Delete is disabled", press(Qt::Key_Delete), cannotDelete, KeyCommand::Swallow},
        {"F7", press(Qt::Key_F7), in(EditMode::Standard), KeyCommand::PreviousLayer},
        {"F8", press(Qt::Key_F8), in(EditMode::Track, true), KeyCommand::NextLayer},
        {"F8 held", press(Qt::Key_F8, {}, true), in(EditMode::Standard), KeyCommand::Swallow},
        {"F8 in the photo view", press(Qt::Key_F8), photo, KeyCommand::PhotoSide},
        {"F9 while drawing", press(Qt::Key_F9), in(EditMode::Track, true), KeyCommand::ToolKey},
        {"F9 while idle", press(Qt::Key_F9), in(EditMode::Track), KeyCommand::OtherCopperSide},
        {"F11", press(Qt::Key_F11), in(EditMode::Zone, true), KeyCommand::SilkscreenCycle},
        {"F12", press(Qt::Key_F12), in(EditMode::Pad), KeyCommand::ToggleVia},
        {"F12 with only non-pads selected", press(Qt::Key_F12), noVia, KeyCommand::Pass},
        {"an arrow going up", release(Qt::Key_Up), in(EditMode::Pad), KeyCommand::Pass},
    };
    // Only the command field is compared here; streaming c.what names the failing row in the test
    // output.
    for (const auto &c : cases) EXPECT_EQ(DecideKey(c.e, c.s).command, c.expected) << c.what;
    // A ModeHotkey decision also carries the target mode taken from the hotkey lookup, so P in
    // Track mode asks for Pad.
    EXPECT_EQ(DecideKey(press(Qt::Key_P), in(EditMode::Track)).mode, EditMode::Pad);
    // A digit other than 0 selects a grid and carries the digit itself, so 7 yields grid 7,
    // whereas 0 is Origin in the table.
    const KeyDecision grid = DecideKey(press(Qt::Key_7), in(EditMode::Standard));
    EXPECT_EQ(grid.command, KeyCommand::Grid);
    EXPECT_EQ(grid.grid, 7);
}

TEST(KeyCommands, LayerKeysCycleThroughTheLayersTheBoardHas)
{
    // The second argument picks between the two neighbours of a layer: S1 steps to C2 with false
    // and to I1 with true, and C2 steps to S1 with false and to I2 with true. From O the step
    // wraps to C1, and from C1 back to O.
    EXPECT_EQ(CycleLayer(S1, false, true), C2);
    EXPECT_EQ(CycleLayer(S1, true, true), I1);
    EXPECT_EQ(CycleLayer(I2, true, true), C2);
    EXPECT_EQ(CycleLayer(O, false, true), C1);
    EXPECT_EQ(CycleLayer(C1, true, false), O);
    EXPECT_EQ(CycleLayer(C2, true, false), I2);
    EXPECT_EQ(CycleLayer(C2, false, false), S1);
    int layer = S1;
    std::vector<int> f11;
    // Three F11 steps from S1 visit S2 and O and come back to S1, so the silkscreen cycle has
    // period three; a copper layer such as C1 enters it at S1.
    for (int i = 0; i < 3; ++i) f11.push_back(layer = SilkscreenCycleLayer(layer));
    EXPECT_EQ(f11, (std::vector<int>{S2, O, S1}));
    EXPECT_EQ(SilkscreenCycleLayer(C1), S1);
    // From C1 the copper side flips to C2, while an inner layer such as I1 is sent to C1 rather
    // than flipped.
    EXPECT_EQ(OtherCopperSideLayer(C1), C2);
    EXPECT_EQ(OtherCopperSideLayer(I1), C1);
}

TEST(KeyCommands, ArrowsStepTheToolValuesWithinTheirLimits)
{
    // The last argument picks the step size: false moves by 100 and true by 1000, as 10000 to
    // 10100 for the diameter and 10100 to 9100 for the drill show. A refused step returns false
    // and leaves the value unchanged.
    EditingState s;
    s.padDiameter = s.padDrill = 10000;
    // In Pad mode Up and Down change the diameter, and Right and Left change the drill.
    EXPECT_TRUE(StepToolValues(s, EditMode::Pad, Qt::Key_Up, false));
    EXPECT_EQ(s.padDiameter, 10100);
    EXPECT_TRUE(StepToolValues(s, EditMode::Pad, Qt::Key_Right, false));
    EXPECT_EQ(s.padDrill, 10100);
    EXPECT_FALSE(StepToolValues(s, EditMode::Pad, Qt::Key_Right, false));  // never past the diameter
    EXPECT_EQ(s.padDrill, 10100);
    EXPECT_FALSE(StepToolValues(s, EditMode::Pad, Qt::Key_Down, false));  // nor the diameter below the drill
    // Every accepted step is also copied into the mode defaults, so both default pad values end at
    // 10100.
    EXPECT_EQ((std::pair{s.defaultPadDiameter, s.defaultPadDrill}), (std::pair{10100, 10100}));
    EXPECT_TRUE(StepToolValues(s, EditMode::Pad, Qt::Key_Left, true));
    EXPECT_EQ(s.padDrill, 9100);

    s.trackWidth = 50;
    // At a width of 50 a further decrease is refused, while 50 plus the large step gives 1050 for
    // both the width and its default. At 999000 the large increase is refused as well.
    EXPECT_FALSE(StepToolValues(s, EditMode::Track, Qt::Key_Left, false));
    EXPECT_EQ(s.trackWidth, 50);
    EXPECT_TRUE(StepToolValues(s, EditMode::Track, Qt::Key_Up, true));
    EXPECT_EQ((std::pair{s.trackWidth, s.defaultTrackWidth}), (std::pair{1050, 1050}));
    s.trackWidth = 999000;
    EXPECT_FALSE(StepToolValues(s, EditMode::Track, Qt::Key_Right, true));

    s.smdX = 100;
    s.smdY = 5000;
    // For SMD pads Down lowers smdY from 5000 to 4900, and Left works on smdX; taking 1000 from an
    // smdX of 100 is refused.
    EXPECT_TRUE(StepToolValues(s, EditMode::SmdPad, Qt::Key_Down, false));
    EXPECT_EQ((std::pair{s.smdX, s.smdY}), (std::pair{100, 4900}));
    EXPECT_FALSE(StepToolValues(s, EditMode::SmdPad, Qt::Key_Left, true));
    EXPECT_EQ(s.smdX, 100);
    // Zone mode has no tool values, so an arrow there returns false.
    EXPECT_FALSE(StepToolValues(s, EditMode::Zone, Qt::Key_Up, false));
}

TEST(KeyCommands, F12TurnsSelectedCopperPadsIntoVias)
{
    Board b;
    EXPECT_TRUE(ViaKeyApplies(b));  // nothing selected: only the switch flips
    // Adds a pad at the origin on the given layer with the given selection and returns its id for
    // later lookups through find.
    const auto pad = [&b](int layer, bool selected) {
        TObjekt o = NewObject();
        InitPad(o, {0, 0}, layer, 1, 9000, 3000);
        o.Selected = selected;
        return b.add(o).Id;
    };
    TObjekt track = NewObject();
    InitTrack(track, 5000, C1);
    track.Points = {{0, 0}, {10000, 0}};
    track.Selected = 1;
    b.add(track);
    // A selected track, alone or together with a selected silkscreen pad, keeps the via key from
    // applying. One selected copper pad turns it back on, although the track stays selected.
    EXPECT_FALSE(ViaKeyApplies(b));
    const ObjectId silk = pad(S1, true);
    EXPECT_FALSE(ViaKeyApplies(b));
    const ObjectId copper = pad(C2, true), other = pad(C1, false);
    EXPECT_TRUE(ViaKeyApplies(b));
    // Only the selected copper pad becomes a through pad; the silkscreen pad and the unselected C1
    // pad keep 0. A second call returns false because nothing changes.
    EXPECT_TRUE(SetViaOfSelectedPads(b, true));
    EXPECT_EQ(b.find(copper)->ThroughPad, 1);
    EXPECT_EQ(b.find(silk)->ThroughPad, 0);
    EXPECT_EQ(b.find(other)->ThroughPad, 0);
    EXPECT_FALSE(SetViaOfSelectedPads(b, true));
}

// The controller carries out the decided keys: layers, arrows and ESC.
TEST(KeyCommands, TheControllerCarriesOutTheLayerAndArrowKeys)
{
    Project p;
    EditingState s;
    FakeHost host;
    EditController c{p, s, host};
    // One board of 1600000 by 1000000; the controller works on the active board of p and on the
    // layer state in s.board.
    AddBoard(p, s, QStringLiteral("B"), 1600000, 1000000);
    s.board.ActiveLayer = S1;
    // LayerVisible is indexed by layer minus one; hiding O lets the loop below show that F11 makes
    // a layer it selects visible.
    s.board.LayerVisible[size_t(O - 1)] = 0;
    for (const int expected : {S2, O, S1}) {
        EXPECT_TRUE(c.key(press(Qt::Key_F11)));
        EXPECT_EQ(s.board.ActiveLayer, expected);
    }
    EXPECT_EQ(s.board.LayerVisible[size_t(O - 1)], 1);  // a layer chosen is shown
    // With no inner layers F8 steps from S1 to C2. After InnerLayers becomes 1, F7 steps from C2
    // to I2.
    EXPECT_TRUE(c.key(press(Qt::Key_F8)));
    EXPECT_EQ(s.board.ActiveLayer, C2);
    s.board.InnerLayers = 1;
    EXPECT_TRUE(c.key(press(Qt::Key_F7)));
    EXPECT_EQ(s.board.ActiveLayer, I2);

    // A zone under construction follows F11; its cutout goes where the layer has no copper.
    s.board.ActiveLayer = C1;
    s.board.PlaneOn[0] = 1;
    s.cutoutPolygon = true;
    ASSERT_TRUE(c.setMode(EditMode::Zone));
    // The flag is set again after setMode, so whatever setMode does to it, the first click starts
    // a cutout.
    s.cutoutPolygon = true;
    PointerEvent e;
    e.type = PointerEvent::Type::Press;
    e.button = PointerButton::Left;
    e.pixel = {10, 10};
    // The board position comes from the fake host's own conversion, so the pixel and board
    // coordinates of the click agree.
    e.board = host.toBoard(e.pixel);
    c.pointer(e);
    // One left press in Zone mode already adds the zone under construction to the board.
    ASSERT_EQ(p.active()->objects.size(), 1u);
    EXPECT_EQ(p.active()->objects[0]->Cutout, 1);
    EXPECT_TRUE(c.key(press(Qt::Key_F11)));
    EXPECT_EQ(p.active()->objects[0]->Layer, S1);
    EXPECT_EQ(p.active()->objects[0]->Cutout, 0);
    // ESC ends the construction and returns from Zone mode to Standard.
    EXPECT_TRUE(c.key(press(Qt::Key_Escape)));
    EXPECT_EQ(c.mode(), EditMode::Standard);

    // Track mode: the arrows step the width of the track under construction (and the mode
    // default); without a track they do nothing.
    ASSERT_TRUE(c.setMode(EditMode::Track));
    // Up is consumed before any track exists but changes nothing. The click that follows starts a
    // track, then Ctrl+Up adds 1000 and Left takes 100 (8000 to 9000 to 8900). The result is
    // written to the track's ParamA as well as to both tool values.
    s.trackWidth = s.defaultTrackWidth = 8000;
    EXPECT_TRUE(c.key(press(Qt::Key_Up)));
    EXPECT_EQ(s.trackWidth, 8000);
    c.pointer(e);
    ASSERT_EQ(p.active()->objects.size(), 1u);
    EXPECT_TRUE(c.key(press(Qt::Key_Up, kCtrl)));
    EXPECT_TRUE(c.key(press(Qt::Key_Left)));
    EXPECT_EQ(p.active()->objects[0]->ParamA, 8900);
    EXPECT_EQ((std::pair{s.trackWidth, s.defaultTrackWidth}), (std::pair{8900, 8900}));
    c.key(press(Qt::Key_Escape));

    // Pad mode: the arrows change the tool values only.
    ASSERT_TRUE(c.setMode(EditMode::Pad));
    s.padDiameter = s.padDrill = 10000;
    // Recorded so the end can show that tool-value steps add no undo entry.
    const size_t undo = p.active()->undo.size();
    EXPECT_TRUE(c.key(press(Qt::Key_Up)));
    EXPECT_TRUE(c.key(press(Qt::Key_Right)));
    // The second Right is refused because the drill would pass the 10100 diameter, yet key still
    // returns true.
    EXPECT_TRUE(c.key(press(Qt::Key_Right)));
    EXPECT_EQ((std::pair{s.padDiameter, s.padDrill}), (std::pair{10100, 10100}));
    EXPECT_EQ(p.active()->undo.size(), undo);
}
