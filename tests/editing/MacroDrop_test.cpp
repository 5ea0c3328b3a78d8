// Inserting a macro onto a board: where it lands, its numbers, and "als Bauteil".
#include "editing/MacroDrop.h"
#include "model/Component.h"
#include "model/MacroFile.h"
#include "model/StrokeFont.h"

#include <gtest/gtest.h>

using namespace tracora;

namespace {

// Reads back what WriteMacro would store, so the objects lie relative to their reference point.
ObjectList stored(const ObjectList &objects)
{
    // MacroBytes serialises the list and ReadMacro parses it back. EXPECT_TRUE reports a failed
    // round trip, and the objects are moved out of the parsed contents.
    MacroContents m;
    EXPECT_TRUE(ReadMacro(MacroBytes(objects, {}, {}), m));
    return std::move(m.objects);
}

// A copper pad on C2 at the given point, built with the same size arguments each time, so the pads
// of a macro differ only in position.
std::unique_ptr<TObjekt> pad(float x, float y)
{
    auto o = std::make_unique<TObjekt>(NewObject());
    InitPad(*o, {x, y}, C2, 2, 9000, 4000);
    return o;
}

// Two pads 50000 apart with a silkscreen outline, all tagged as component 1. With labels, a hidden
// ID text of Form 1 is added, which the component drop replaces and the plain drop leaves out.
ObjectList resistor(bool withLabels)
{
    ObjectList l;
    l.push_back(pad(100000, -100000));
    l.push_back(pad(150000, -100000));
    auto outline = std::make_unique<TObjekt>(NewObject());
    InitTrack(*outline, 2000, S1);
    outline->Points = {{95000, -95000}, {155000, -95000}};
    l.push_back(std::move(outline));
    if (withLabels) {
        auto id = std::make_unique<TObjekt>(NewObject());
        InitText(*id, {0, 0}, QStringLiteral("R1"), S1, 13000, 1, 1, false, false, 0);
        id->Form = 1;
        id->OptA = 0;  // hidden: stays out of the board
        GenerateStrokes(*id, false);
        l.push_back(std::move(id));
    }
    for (auto &o : l) o->ComponentNo = 1;
    return l;
}

// Counts the board objects a predicate accepts; a captureless lambda converts to this function
// pointer.
int countIf(const Board &b, bool (*pred)(const TObjekt &))
{
    int n = 0;
    for (const auto &o : b.objects) n += pred(*o);
    return n;
}

}  // namespace

TEST(MacroDrop, TheReferencePointLandsOnTheDropPoint)
{
    const DPoint p{254000, -127000};
    {
        Board b;
        ObjectList macro;
        macro.push_back(pad(100000, -100000));
        macro.push_back(pad(150000, -100000));
        // The first pad lands exactly on p and the second keeps its 50000 offset to the right, so
        // the macro is shifted as a whole.
        ASSERT_EQ(DropMacro(b, stored(macro), p, {.asComponent = false}), MacroDropResult::Placed);
        ASSERT_EQ(b.objects.size(), 2u);
        EXPECT_EQ(b.objects[0]->X, p.x);
        EXPECT_EQ(b.objects[0]->Y, p.y);
        EXPECT_EQ(b.objects[1]->X, p.x + 50000);
    }
    {
        Board b;
        ObjectList macro;  // tracks only: the upper left vertex is held
        auto t = std::make_unique<TObjekt>(NewObject());
        InitTrack(*t, 2000, C1);
        t->Points = {{30000, -50000}, {10000, 20000}, {60000, 20000}};
        macro.push_back(std::move(t));
        ASSERT_EQ(DropMacro(b, stored(macro), p, {.asComponent = false}), MacroDropResult::Placed);
        // The vertex at (10000, 20000), which has the smallest x and the largest y of the three,
        // lands on the drop point.
        EXPECT_EQ(b.objects[0]->Points[1], (FPoint{float(p.x), float(p.y)}));
    }
}

TEST(MacroDrop, TwiceAsComponentGivesTwoComponentsWithoutGroupsAndTwiceWithoutTwoGroups)
{
    // Parsed once and dropped twice, so both drops start from identical objects.
    const ObjectList macro = stored(resistor(true));
    {
        Board b;
        const MacroDropOptions opt{.asComponent = true, .idVisible = true, .valueVisible = false, .valueText = "R0805"};
        // The two drops receive component numbers 1 and 2, which the loop below looks up.
        ASSERT_EQ(DropMacro(b, macro, {0, 0}, opt), MacroDropResult::Placed);
        ASSERT_EQ(DropMacro(b, macro, {500000, 0}, opt), MacroDropResult::Placed);
        std::set<int> numbers;
        for (const auto &o : b.objects) {
            EXPECT_TRUE(o->Groups.empty());
            EXPECT_NE(o->ComponentNo, 0);
            numbers.insert(o->ComponentNo);
        }
        EXPECT_EQ(numbers.size(), 2u);
        // The hidden ID text stayed in the macro; both texts were made anew, aligned above the
        // (wide) component, with the default visibility.
        EXPECT_EQ(countIf(b, IsIdText), 2);
        EXPECT_EQ(countIf(b, IsValueText), 2);
        for (uint16_t n : {1, 2}) {
            TObjekt *id = ComponentIdText(b.objects, n);
            TObjekt *value = ComponentValueText(b.objects, n);
            ASSERT_TRUE(id && value);
            EXPECT_EQ(id->OptA, 1);
            EXPECT_EQ(value->OptA, 0);
            EXPECT_EQ(value->Text, QStringLiteral("R0805"));
            EXPECT_TRUE(id->Text.isEmpty());  // the component dialog asks for it
            EXPECT_EQ(id->Layer, S1);
            // Alignment puts the ID text above the value text and both above the component's
            // rectangle.
            EXPECT_TRUE(AlignComponentTexts(b.objects, n, false, false));
            EXPECT_GT(id->Y, value->Y);
            EXPECT_GT(value->Y, ComponentRect(b.objects, n)->ymax);
        }
        // The five are from the second drop: two pads, the outline, the ID text and the value
        // text. The first drop's objects are no longer selected.
        EXPECT_EQ(countIf(b, [](const TObjekt &o) { return o.Selected != 0; }), 5) << "the last drop stays selected";
    }
    {
        Board b;
        // Without asComponent each drop becomes one group, 1 then 2, and its component numbers are
        // cleared. The hidden ID text is left out, so 3 + 3 objects reach the board.
        ASSERT_EQ(DropMacro(b, macro, {0, 0}, {.asComponent = false}), MacroDropResult::Placed);
        // throughPads is set only for the second drop, so its first pad, objects[3], is a through
        // pad and the first drop's pad is not.
        ASSERT_EQ(DropMacro(b, macro, {500000, 0}, {.asComponent = false, .throughPads = true}), MacroDropResult::Placed);
        ASSERT_EQ(b.objects.size(), 6u);
        for (size_t i = 0; i < 6; ++i) {
            EXPECT_EQ(b.objects[i]->ComponentNo, 0);
            ASSERT_EQ(b.objects[i]->Groups.size(), 1u);
            EXPECT_EQ(b.objects[i]->Groups[0], i < 3 ? 1 : 2);
        }
        EXPECT_EQ(b.objects[0]->ThroughPad, 0);
        EXPECT_EQ(b.objects[3]->ThroughPad, 1);
        EXPECT_EQ(countIf(b, IsIdText), 0);
    }
}

TEST(MacroDrop, ComponentNumbersPastTheLimitAreRefused)
{
    Board b;
    TObjekt high = NewObject();
    InitPad(high, {0, 0}, C1, 2, 9000, 4000);
    // Component number 65535 is taken, so the component drop has no number left and is refused,
    // while a plain drop needs none and still goes through.
    high.ComponentNo = 65535;
    b.add(high);
    const ObjectList macro = stored(resistor(false));
    EXPECT_EQ(DropMacro(b, macro, {0, 0}, {.asComponent = true}), MacroDropResult::TooManyComponents);
    EXPECT_EQ(DropMacro(b, macro, {0, 0}, {.asComponent = false}), MacroDropResult::Placed);
}
