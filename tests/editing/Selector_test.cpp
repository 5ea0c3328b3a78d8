/*
 * Tests that BuildSelectorList sorts the objects of one kind on a board into captioned groups by a
 * chosen key, and that SelectOnly replaces the selection with exactly the given objects. The
 * fixture makes one board per test. Its helpers add pads, SMD pads, tracks and texts and return
 * their ids, so expectations can name group members in the order they were added. Each caption is
 * the formatted key, three spaces, "x" and the member count. The tests also cover mm and mil
 * units, layer filters, caption language and speed on a large board.
 */
#include "editing/Selection.h"
#include "editing/Selector.h"
#include "model/BoardList.h"
#include "model/StrokeFont.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QLocale>
#include <gtest/gtest.h>

using namespace tracora;

namespace {

struct SelectorTest : ::testing::Test {
    Project p;
    EditingState s;
    SelectorTest()
    {
        // Captions print decimals through QLocale, so the C locale keeps "0.800" from turning into
        // "0,800" on a system with a comma separator.
        QLocale::setDefault(QLocale::c());
        // Every helper and board() rely on this board being the project's active one.
        AddBoard(p, s, QStringLiteral("B"), 1600000, 1000000);
    }
    // Restores the system locale so later tests do not inherit the C locale.
    ~SelectorTest() override { QLocale::setDefault(QLocale::system()); }
    // Dereferences without a check; it is valid because the constructor always adds a board.
    Board &board() { return *p.active(); }

    // Diameters in board units.
    ObjectId pad(double drill, double outer = 20000, int form = 1, bool via = false, int layer = C1)
    {
        TObjekt o = NewObject();
        // InitPad takes radii, so the diameters are halved here: pad(8000) gives an outer radius
        // of 10000 and a drill radius of 4000.
        InitPad(o, {10000, -10000}, layer, form, float(outer / 2), float(drill / 2));
        // ThroughPad is the flag the Vias kind filters on, as
        // ViasAreOnlyThroughPadsAndAllPadsHoldsBoth checks.
        o.ThroughPad = via ? 1 : 0;
        return board().add(std::move(o)).Id;
    }
    ObjectId smd(float w, float h)
    {
        TObjekt o = NewObject();
        InitSmdPad(o, {10000, -10000}, C1, w, h);
        return board().add(std::move(o)).Id;
    }
    ObjectId track(int32_t width, int layer)
    {
        TObjekt o = NewObject();
        InitTrack(o, width, layer);
        // A straight two-point track; only its width and layer matter to the selector.
        o.Points = {{0, 0}, {10000, 0}};
        return board().add(std::move(o)).Id;
    }
    ObjectId text(const QString &t, float height = 20000, int cls = 1, int layer = S1)
    {
        TObjekt o = NewObject();
        InitText(o, {0, -20000}, t, layer, height, cls, 1, false, false, 0);
        // Strokes are generated now because SelectOnly is expected to select a text's strokes
        // along with it.
        GenerateStrokes(o, false);
        return board().add(std::move(o)).Id;
    }
    SelectorList build(SelectorKind k, SelectorSort sort, SelectorLayers l = SelectorLayers::All, bool mil = false)
    {
        return BuildSelectorList(board(), k, sort, l, mil);
    }
};

// Keeps only the captions, for checks that ignore group members.
std::vector<QString> captions(const SelectorList &l)
{
    std::vector<QString> c;
    for (const SelectorGroup &g : l.groups) c.push_back(g.caption);
    return c;
}

TEST_F(SelectorTest, PadsGroupByDrillInAscendingOrderKeepingListOrderWithinAGroup)
{
    // Drills are added out of order (10000, 8000, 10000, 8000, 8000) to show that groups sort by
    // key while members keep board order.
    const ObjectId a = pad(10000), b = pad(8000), c = pad(10000), d = pad(8000), e = pad(8000);
    const SelectorList l = build(SelectorKind::AllPads, SelectorSort::Drill);
    ASSERT_EQ(l.groups.size(), 2u);
    // 8000 units print as 0.800 mm, so 10000 units make one millimetre.
    EXPECT_EQ(l.groups[0], (SelectorGroup{QStringLiteral("0.800 mm   x 3"), {b, d, e}}));
    EXPECT_EQ(l.groups[1], (SelectorGroup{QStringLiteral("1.000 mm   x 2"), {a, c}}));
    EXPECT_EQ(l.count, 5);
    // The same values in mil.
    EXPECT_EQ(captions(build(SelectorKind::AllPads, SelectorSort::Drill, SelectorLayers::All, true)),
              (std::vector<QString>{QStringLiteral("31.5 mil   x 3"), QStringLiteral("39.4 mil   x 2")}));
}

TEST_F(SelectorTest, PadKeysRingSizeAndForm)
{
    // Language 1 gives the English form names expected below.
    const test::ScopedLanguage english(1);
    // The ring is half of outer minus drill: (20000 − 8000) / 2 = 6000, printed as 0.600 mm.
    pad(8000, 20000, 1);   // ring 0.6, size 2.0, round
    pad(10000, 16000, 3);  // ring 0.3, size 1.6, square
    pad(6000, 24000, 9);   // ring 0.9, size 2.4, rectangle vertical
    pad(8000, 20000, 3);   // ring 0.6, size 2.0, square
    const struct {
        SelectorSort sort;
        std::vector<const char *> expected;
    } cases[] = {
        {SelectorSort::AnnularRing, {"0.300 mm   x 1", "0.600 mm   x 2", "0.900 mm   x 1"}},
        {SelectorSort::Size, {"1.600 mm   x 1", "2.000 mm   x 2", "2.400 mm   x 1"}},
        {SelectorSort::Form, {"Round   x 1", "Square   x 2", "Rectangle-vertical   x 1"}},
    };
    for (const auto &c : cases) {
        std::vector<QString> expected;
        for (const char *e : c.expected) expected.push_back(QString::fromUtf8(e));
        // The streamed sort value names the failing case.
        EXPECT_EQ(captions(build(SelectorKind::AllPads, c.sort)), expected) << int(c.sort);
    }
    // A key the kind does not offer falls back to its first.
    EXPECT_EQ(build(SelectorKind::AllPads, SelectorSort::Width), build(SelectorKind::AllPads, SelectorSort::Drill));
}

TEST_F(SelectorTest, ViasAreOnlyThroughPadsAndAllPadsHoldsBoth)
{
    // Only via and other have ThroughPad set, so only they appear under Vias, sorted 0.600 mm
    // before 0.800 mm.
    const ObjectId plain = pad(8000), via = pad(8000, 16000, 1, true), other = pad(6000, 16000, 1, true);
    smd(10000, 20000);
    EXPECT_EQ(build(SelectorKind::Vias, SelectorSort::Drill).groups,
              (std::vector<SelectorGroup>{{QStringLiteral("0.600 mm   x 1"), {other}},
                                          {QStringLiteral("0.800 mm   x 1"), {via}}}));
    const SelectorList all = build(SelectorKind::AllPads, SelectorSort::Drill);
    // The count is 3, not 4, because AllPads leaves the SMD pad out.
    EXPECT_EQ(all.count, 3);
    // Group 1 is the 0.800 mm group, holding the plain pad and the via in board order.
    EXPECT_EQ(all.groups[1].members, (std::vector<ObjectId>{plain, via}));
}

TEST_F(SelectorTest, SmdPadsSortByWidthThenHeight)
{
    // c (1.0 × 0.5) comes before b and d (1.0 × 2.0) because widths tie and heights decide; a (1.5
    // mm wide) comes last.
    const ObjectId a = smd(15000, 10000), b = smd(10000, 20000), c = smd(10000, 5000), d = smd(10000, 20000);
    const SelectorList l = build(SelectorKind::SmdPads, SelectorSort::SmdSize);
    EXPECT_EQ(l.groups, (std::vector<SelectorGroup>{{QStringLiteral("1.000 mm x 0.500 mm   x 1"), {c}},
                                                    {QStringLiteral("1.000 mm x 2.000 mm   x 2"), {b, d}},
                                                    {QStringLiteral("1.500 mm x 1.000 mm   x 1"), {a}}}));
}

TEST_F(SelectorTest, LayerFilterOnTracks)
{
    // Copper covers C1, I1 and C2, while SilkscreenOutline covers S1, S2 and O; the cases below
    // check that split per width group.
    const ObjectId c1 = track(2000, C1), i1 = track(2000, I1), s2 = track(2000, S2), o = track(1000, O);
    const ObjectId c2 = track(3000, C2), s1 = track(3000, S1);
    const struct {
        SelectorLayers layers;
        std::vector<SelectorGroup> expected;
    } cases[] = {
        {SelectorLayers::Copper,
         {{QStringLiteral("0.200 mm   x 2"), {c1, i1}}, {QStringLiteral("0.300 mm   x 1"), {c2}}}},
        {SelectorLayers::SilkscreenOutline,
         {{QStringLiteral("0.100 mm   x 1"), {o}}, {QStringLiteral("0.200 mm   x 1"), {s2}},
          {QStringLiteral("0.300 mm   x 1"), {s1}}}},
        {SelectorLayers::All,
         {{QStringLiteral("0.100 mm   x 1"), {o}}, {QStringLiteral("0.200 mm   x 3"), {c1, i1, s2}},
          {QStringLiteral("0.300 mm   x 2"), {c2, s1}}}},
    };
    for (const auto &c : cases) EXPECT_EQ(build(SelectorKind::Tracks, SelectorSort::Width, c.layers).groups, c.expected);
    // A pad on C1 lies on neither a silkscreen nor the outline layer.
    pad(8000);
    // The pad only proves that the layer filter also applies to pads.
    EXPECT_EQ(build(SelectorKind::AllPads, SelectorSort::Drill, SelectorLayers::SilkscreenOutline).count, 0);
}

TEST_F(SelectorTest, TextStringsMergeWithoutCaseAndHiddenLabelsStayOut)
{
    // "GND" and "gnd" share one group captioned with the first one added. Groups sort without
    // case, so "vcc" follows "GND".
    const ObjectId gnd = text(QStringLiteral("GND")), vcc = text(QStringLiteral("vcc")),
                   lower = text(QStringLiteral("gnd")), alpha = text(QStringLiteral("Alpha"));
    // A hidden component value text is not listed; a shown one is.
    const ObjectId hidden = text(QStringLiteral("Alpha"));
    // Form 2 with OptA 0 marks the text as hidden, so it is neither grouped nor counted.
    board().find(hidden)->Form = 2;
    board().find(hidden)->OptA = 0;
    const ObjectId shown = text(QStringLiteral("ALPHA"));
    // The same Form 2 keeps the OptA that InitText gave it, so this text is listed and joins
    // "Alpha" under the first member's spelling.
    board().find(shown)->Form = 2;
    const SelectorList l = build(SelectorKind::Texts, SelectorSort::String);
    EXPECT_EQ(l.groups, (std::vector<SelectorGroup>{{QStringLiteral("\"Alpha\"   x 2"), {alpha, shown}},
                                                    {QStringLiteral("\"GND\"   x 2"), {gnd, lower}},
                                                    {QStringLiteral("\"vcc\"   x 1"), {vcc}}}));
    // Five listed texts: the hidden one is left out of the count.
    EXPECT_EQ(l.count, 5);
}

TEST_F(SelectorTest, TextHeightAndThickness)
{
    // Stroke classes 0, 1 and 2 are used here as thin, normal and bold.
    const ObjectId big = text(QStringLiteral("A"), 30000, 1), thin = text(QStringLiteral("B"), 18000, 0),
                   bold = text(QStringLiteral("C"), 18000, 2), normal = text(QStringLiteral("D"), 18000, 1);
    EXPECT_EQ(build(SelectorKind::Texts, SelectorSort::Height).groups,
              (std::vector<SelectorGroup>{{QStringLiteral("1.800 mm   x 3"), {thin, bold, normal}},
                                          {QStringLiteral("3.000 mm   x 1"), {big}}}));
    // Stroke widths: height / 90 × 10, divided by 1.8 for thin and by 0.7 for bold.
    EXPECT_EQ(captions(build(SelectorKind::Texts, SelectorSort::Thickness)),
              (std::vector<QString>{QStringLiteral("0.111 mm   x 1"), QStringLiteral("0.200 mm   x 1"),
                                    QStringLiteral("0.286 mm   x 1"), QStringLiteral("0.333 mm   x 1")}));
}

TEST_F(SelectorTest, CountLabelInThreeLanguages)
{
    const struct {
        uint8_t language;
        int count;
        const char *expected;
    } cases[] = {
        {0, 0, "0 Elemente"}, {0, 1, "1 Element"}, {0, 2, "2 Elemente"},
        {1, 0, "0 Elements"}, {1, 1, "1 Element"}, {1, 25, "25 Elements"},
        {2, 0, "0 Eléments"}, {2, 1, "1 Elément"}, {2, 3, "3 Eléments"},
    };
    for (const auto &c : cases) {
        const test::ScopedLanguage language(c.language);
        EXPECT_EQ(SelectorCountText(c.count), QString::fromUtf8(c.expected));
    }
    // A single member is captioned "#" and its number.
    EXPECT_EQ(SelectorMemberCaption(12), QStringLiteral("# 12"));
}

TEST_F(SelectorTest, SelectOnlySelectsExactlyTheGivenObjects)
{
    // Two grouped pads and a selected track: choosing one pad leaves its group partner and the
    // track unselected.
    const ObjectId a = pad(8000), b = pad(8000), t = track(2000, C1);
    // Both pads share group 1, which shows that SelectOnly does not spread the selection to group
    // partners.
    for (ObjectId id : {a, b}) AddGroup(*board().find(id), 1);
    board().find(t)->Selected = 1;
    const ObjectId gone = pad(6000);
    // The deleted pad's id no longer resolves, and SelectOnly must skip it.
    DeleteObject(board(), board().find(gone));

    // Returns true because the selection changed.
    EXPECT_TRUE(SelectOnly(board(), {a, gone}));
    EXPECT_TRUE(board().find(a)->Selected);
    EXPECT_FALSE(board().find(b)->Selected);
    EXPECT_FALSE(board().find(t)->Selected);
    EXPECT_EQ(SelectedCount(board()), 1);
    // Returns false when the selection already matches the ids.
    EXPECT_FALSE(SelectOnly(board(), {a}));  // nothing changes
    // A text takes its strokes along.
    const ObjectId label = text(QStringLiteral("X"));
    // Selecting the label also drops pad a from the selection, as checked below.
    EXPECT_TRUE(SelectOnly(board(), {label}));
    const TObjekt &x = *board().find(label);
    ASSERT_FALSE(x.Strokes.empty());
    for (const TObjekt &stroke : x.Strokes) EXPECT_TRUE(stroke.Selected);
    EXPECT_FALSE(board().find(a)->Selected);
}

TEST_F(SelectorTest, LargeBoardBuildsQuickly)
{
    // 25,000 objects: 12,500 texts with as many distinct strings and 12,500 tracks of 100 widths.
    for (int i = 0; i < 12500; ++i) {
        TObjekt t = NewObject();
        InitText(t, {0, 0}, QStringLiteral("T%1").arg(i), S1, 10000, 1, 1, false, false, 0);
        // Objects are pushed straight into the list to fill the board quickly.
        board().objects.push_back(std::make_unique<TObjekt>(std::move(t)));
        TObjekt tr = NewObject();
        // Since 37 and 100 share no factor, (i × 37) % 100 takes each of 0..99 equally often,
        // giving 100 widths from 1000 to 10900 with 125 tracks each.
        InitTrack(tr, 1000 + (i * 37) % 100 * 100, C1);
        board().objects.push_back(std::make_unique<TObjekt>(std::move(tr)));
    }
    QElapsedTimer clock;
    clock.start();
    const SelectorList texts = build(SelectorKind::Texts, SelectorSort::String);
    const SelectorList tracks = build(SelectorKind::Tracks, SelectorSort::Width);
    const qint64 ms = clock.elapsed();
    EXPECT_EQ(texts.groups.size(), 12500u);
    EXPECT_EQ(tracks.groups.size(), 100u);
    EXPECT_EQ(tracks.count, 12500);
    // Groups must rise strictly in width; ParamA holds a track's width.
    for (size_t i = 1; i < tracks.groups.size(); ++i)
        EXPECT_LT(board().find(tracks.groups[i - 1].members[0])->ParamA, board().find(tracks.groups[i].members[0])->ParamA);
    // The time bound allows for slow machines but rules out a quadratic merge of 12,500 text
    // groups.
    EXPECT_LT(ms, 2000) << "a quadratic merge takes far longer";
}

}  // namespace
