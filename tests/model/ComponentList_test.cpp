// The component list: its order, its rows built in one walk, cell edits and the component
// the list follows.
#include "TestSupport.h"
#include "base/NumberFormat.h"
#include "model/Component.h"
#include "model/ComponentList.h"
#include "model/StrokeFont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace tracora;

namespace {

// Adds the object to the list as a member of `component`; 0 means no component.
TObjekt &add(ObjectList &l, TObjekt o, uint16_t component) { return test::addMember(l, std::move(o), component); }

// Makes a through pad, or an SMD pad when `smd` is set, at (x, -10000) on `layer`.
TObjekt &pad(ObjectList &l, uint16_t component, float x, int layer = C1, bool smd = false)
{
    TObjekt o = NewObject();
    if (smd) InitSmdPad(o, {x, -10000}, layer, 10000, 20000);
    else InitPad(o, {x, -10000}, layer, 2, 9000, 4000);
    return add(l, std::move(o), component);
}

// `role` goes into Form: these tests use 1 for an ID text and 2 for a value text. OptA 1 makes the
// text visible, and generating its strokes gives it a shape.
TObjekt &label(ObjectList &l, uint16_t component, uint8_t role, const QString &text, int layer = S1)
{
    TObjekt o = NewObject();
    InitText(o, {0, 0}, text, layer, 13000, 1, 1, false, false, 0);
    o.Form = role;
    o.OptA = 1;
    GenerateStrokes(o, false);
    return add(l, std::move(o), component);
}

// A component with pads and, when `id` is given, an ID text.
void component(ObjectList &l, uint16_t n, const char *id)
{
    // The pad x of 1000 × n keeps the components apart.
    pad(l, n, 1000.0f * n);
    if (id) label(l, n, 1, QString::fromLatin1(id));
}

std::vector<uint16_t> numbersOf(const std::vector<ComponentRow> &rows)
{
    std::vector<uint16_t> n;
    for (const auto &r : rows) n.push_back(r.number);
    return n;
}

}  // namespace

// Each case lists component numbers with their IDs and the row order it expects. Prefixes compare
// without case, then the values of the digit runs (R2 before R10), and ties fall back to the
// component number. For example, "IC1" (3) and "ic1" (1) tie, so 1 comes before 3, and both follow
// the C1 of component 2. "R", "R0" and "R00" all count 0. The 23- and 24-digit runs are ordered by
// value all the same: U7, then U999…, then U1000….
TEST(ComponentList, OrdersByPrefixThenNumberThenComponentNumber)
{
    struct Case {
        const char *name;
        std::vector<std::pair<uint16_t, const char *>> ids;  // component number, ID (nullptr: none)
        std::vector<uint16_t> order;
    } cases[] = {
        {"R2 before R10", {{1, "R10"}, {2, "R2"}}, {2, 1}},
        {"IC1 and ic1 by component number", {{3, "IC1"}, {1, "ic1"}, {2, "C1"}}, {2, 1, 3}},
        {"equal numbers fall back", {{5, "R01"}, {6, "r1"}, {4, "R1"}}, {4, 5, 6}},
        {"no number counts 0", {{2, "R"}, {1, "R0"}, {3, "R00"}}, {1, 2, 3}},
        {"long digit runs", {{1, "U100000000000000000000000"}, {2, "U99999999999999999999999"}, {3, "U7"}}, {3, 2, 1}},
        {"prefix ignoring case", {{1, "r5"}, {2, "Q9"}, {3, "q10"}}, {2, 3, 1}},
        {"missing ID sorts first", {{2, "A1"}, {1, nullptr}}, {1, 2}},
        {"digits inside the prefix", {{1, "R1A2"}, {2, "R1A10"}, {3, "R2A1"}}, {1, 2, 3}},
    };
    for (const Case &c : cases) {
        ObjectList l;
        for (const auto &[n, id] : c.ids) component(l, n, id);
        EXPECT_EQ(numbersOf(BuildComponentRows(l)), c.order) << c.name;
    }
}

TEST(ComponentList, OrderIsStrictWeakAndIndependentOfInput)
{
    // Fifteen IDs, each used twice with its own component number, make 30 rows, including equal
    // IDs that differ only in case or leading zeros.
    const char *ids[] = {"R1", "r1", "R01", "R10", "R2", "R", "R0", "", "IC1", "ic1", "C100", "C99", "c099", "X1Y2", "x1y02"};
    std::vector<ComponentRow> rows;
    uint16_t n = 1;
    for (const char *id : ids)
        for (int copy = 0; copy < 2; ++copy) {
            ComponentRow r;
            r.number = n++;
            r.id = QString::fromLatin1(id);
            rows.push_back(r);
        }
    // Checks that the comparison is irreflexive and asymmetric for every pair and transitive for
    // every triple: 30³ = 27000 checks.
    for (const auto &a : rows) {
        EXPECT_FALSE(ComponentRowBefore(a, a));
        for (const auto &b : rows) {
            EXPECT_FALSE(ComponentRowBefore(a, b) && ComponentRowBefore(b, a)) << a.id.toStdString() << " " << b.id.toStdString();
            for (const auto &c : rows) {
                if (ComponentRowBefore(a, b) && ComponentRowBefore(b, c)) {
                    EXPECT_TRUE(ComponentRowBefore(a, c));
                }
            }
        }
    }
    // All component numbers differ, so ties always break and the order is total. Sorting any
    // shuffle must therefore give the same numbers as sorting the original. The fixed seed keeps
    // the shuffles repeatable.
    std::vector<ComponentRow> sorted = rows;
    std::sort(sorted.begin(), sorted.end(), ComponentRowBefore);
    std::mt19937 rng(7);
    for (int i = 0; i < 5; ++i) {
        std::vector<ComponentRow> shuffled = rows;
        std::shuffle(shuffled.begin(), shuffled.end(), rng);
        std::sort(shuffled.begin(), shuffled.end(), ComponentRowBefore);
        EXPECT_EQ(numbersOf(shuffled), numbersOf(sorted));
    }
}

// The one-walk rows agree with the component functions asked one component at a time.
TEST(ComponentList, RowsMatchTheComponentFunctions)
{
    // 600 random objects spread over components 0–39 with a fixed seed. Labels are made only for n
    // ≠ 0, and value texts (role 2) only on S1 or S2.
    std::mt19937 rng(11);
    ObjectList l;
    const int layers[] = {C1, S1, C2, S2, I1, O};
    for (int i = 0; i < 600; ++i) {
        const uint16_t n = uint16_t(rng() % 40);  // 0: no component
        const int kind = int(rng() % 4);
        const int layer = layers[rng() % 6];
        if (kind == 0) pad(l, n, float(rng() % 100000), layer, false);
        else if (kind == 1) pad(l, n, float(rng() % 100000), layer, true);
        else if (kind == 2 && n) {
            TObjekt &t = label(l, n, 1, QStringLiteral("R%1").arg(rng() % 50));
            t.UsePickPlace = uint8_t(rng() % 2);
            t.PlaceRotation = double(rng() % 3600) / 10.0;
            t.Package = QStringLiteral("P%1").arg(rng() % 5);
            t.Comment = QStringLiteral("c%1").arg(i);
            t.PlaceCentre = uint8_t(rng() % 3);
            t.PlaceOffsetX = float(rng() % 2000);
        } else if (n) {
            label(l, n, 2, QStringLiteral("%1k").arg(rng() % 9), layer == S2 ? S2 : S1);
        }
    }
    const std::vector<ComponentRow> rows = BuildComponentRows(l, true);
    int components = 0;
    // There must be one row for each number from 1 to 39 that has any member; objects with
    // component 0 give no row.
    for (uint16_t n = 1; n < 40; ++n) components += ComponentMembers(l, n).empty() ? 0 : 1;
    ASSERT_EQ(int(rows.size()), components);
    for (const ComponentRow &r : rows) {
        const TObjekt *id = ComponentIdText(l, r.number);
        const TObjekt *value = ComponentValueText(l, r.number);
        EXPECT_EQ(r.hasId, id != nullptr);
        EXPECT_EQ(r.id, id ? id->Text : QString());
        EXPECT_EQ(r.value, value ? value->Text : QString());
        EXPECT_EQ(r.comment, id ? id->Comment : QString());
        EXPECT_EQ(r.top, ComponentSide(l, r.number) == Side::Top) << r.number;
        EXPECT_EQ(r.smd, IsSmdComponent(l, r.number)) << r.number;
        // Package and rotation show "---" unless an ID text exists and asks for pick and place.
        const bool use = id && id->UsePickPlace;
        EXPECT_EQ(r.usePickPlace, use);
        EXPECT_EQ(r.package, use ? id->Package : QStringLiteral("---"));
        EXPECT_EQ(r.rotation, use ? PlacementRotationText(id->PlaceRotation) : QStringLiteral("---"));
        const DPoint p = PlacementPosition(l, r.number);
        EXPECT_DOUBLE_EQ(r.position.x, p.x);
        EXPECT_DOUBLE_EQ(r.position.y, p.y);
    }
    // The rows come back already sorted, and an empty list gives no rows.
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end(), ComponentRowBefore));
    EXPECT_TRUE(BuildComponentRows(ObjectList{}).empty());
}

TEST(ComponentList, CellsShowTheRow)
{
    ComponentRow r;
    r.id = QStringLiteral("R1");
    r.value = QStringLiteral("4k7");
    r.top = false;
    r.rotation = QStringLiteral("---");
    // The number cell shows the number passed in (3), not r.number. A component not on top shows
    // "BOT".
    EXPECT_EQ(ComponentCellText(r, ColNumber, 3), QStringLiteral("3"));
    EXPECT_EQ(ComponentCellText(r, ColLayer, 1), QStringLiteral("BOT"));
    EXPECT_EQ(ComponentCellText(r, ColRotation, 1), QStringLiteral("---"));
    r.usePickPlace = true;
    r.rotation = QStringLiteral("90");
    // The degree sign is added only when pick and place is used; without it, "---" stays bare.
    EXPECT_EQ(ComponentCellText(r, ColRotation, 1), QStringLiteral("90°"));

    struct Case {
        double degrees;
        const char *text;
    } cases[] = {{90, "90"}, {45.46, "45.5"}, {359.94, "359.9"}, {0.04, "0"}, {-12.25, "-12.2"}, {-0.04, "0"}};
    for (const Case &c : cases) EXPECT_EQ(PlacementRotationText(c.degrees), QString::fromLatin1(c.text)) << c.degrees;
    // The number format is global, so it is saved and restored. With ',' as the decimal sign, 45.5
    // reads "45,5".
    const NumberFormat saved = numberFormat();
    setNumberFormat({u',', u'.'});
    EXPECT_EQ(PlacementRotationText(45.5), QStringLiteral("45,5"));
    setNumberFormat(saved);
}

TEST(ComponentList, CellEditsChangeTheTextsOnlyWhereTheyExist)
{
    ObjectList l;
    component(l, 1, "R1");
    label(l, 1, 2, QStringLiteral("4k7"));
    component(l, 2, nullptr);  // no ID text: no comment to edit
    TObjekt &id = *ComponentIdText(l, 1);
    const auto strokesBefore = id.Strokes.size();

    // Changing the ID regenerates its strokes for the longer string. Setting the same text again
    // reports no change.
    EXPECT_TRUE(SetComponentCell(l, 1, ColId, QStringLiteral("R100")));
    EXPECT_EQ(id.Text, QStringLiteral("R100"));
    EXPECT_GT(id.Strokes.size(), strokesBefore);  // strokes follow the new string
    EXPECT_FALSE(SetComponentCell(l, 1, ColId, QStringLiteral("R100")));  // nothing new
    EXPECT_TRUE(SetComponentCell(l, 1, ColValue, QStringLiteral("10k")));
    EXPECT_EQ(ComponentValueText(l, 1)->Text, QStringLiteral("10k"));
    // The comment is cut to 255 of the 300 characters.
    EXPECT_TRUE(SetComponentCell(l, 1, ColComment, QString(300, u'x')));
    EXPECT_EQ(id.Comment.size(), 255);

    // Component 2 has no ID text, so every listed column refuses the edit. Even its value, package
    // and layer cells report no change.
    for (int column : {ColId, ColValue, ColComment, ColPackage, ColLayer})
        EXPECT_FALSE(SetComponentCell(l, 2, column, QStringLiteral("new"))) << column;
    // With no ID, component 2 sorts first, and its row shows no ID and an empty comment.
    const ComponentRow row = BuildComponentRows(l).front();
    EXPECT_EQ(row.number, 2);
    EXPECT_TRUE(row.comment.isEmpty());
    EXPECT_FALSE(row.hasId);
}

TEST(ComponentList, FollowsAFullySelectedComponent)
{
    ObjectList l;
    component(l, 1, "R1");
    component(l, 2, "R2");
    TObjekt &hidden = label(l, 2, 2, QStringLiteral("1k"));
    hidden.OptA = 0;  // hidden labels are never selected
    TObjekt &plain = pad(l, 0, 5);
    // Selects every member of the listed components except hidden texts. `withPlain` adds the pad
    // that belongs to no component.
    const auto select = [&](std::initializer_list<uint16_t> components, bool withPlain) {
        for (auto &o : l) o->Selected = std::find(components.begin(), components.end(), o->ComponentNo) != components.end() &&
                                        o->ComponentNo && !IsHiddenText(*o);
        plain.Selected = withPlain;
    };
    select({2}, false);
    // A component counts when all its visible members are selected. An extra selected object
    // outside any component does not matter, but two components, a missing visible member or no
    // component at all all give 0.
    EXPECT_EQ(FullySelectedComponent(l), 2);
    select({2}, true);
    EXPECT_EQ(FullySelectedComponent(l), 2);
    select({1, 2}, false);
    EXPECT_EQ(FullySelectedComponent(l), 0);
    select({1}, false);
    ComponentIdText(l, 1)->Selected = 0;  // a visible member left out
    EXPECT_EQ(FullySelectedComponent(l), 0);
    select({}, true);
    EXPECT_EQ(FullySelectedComponent(l), 0);
}
