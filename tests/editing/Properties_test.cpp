/*
 * Checks the property functions behind the selection dialog on a fixture project with one 1600000
 * by 1000000 board, where 10000 units make one millimetre. CollectCategories sorts the selected
 * object ids by category. Each Read function merges a field over its ids and leaves it empty when
 * the values differ, and each Apply function writes only the fields that are set, clamped to the
 * limits of the object kind. Changes made inside a Transaction commit as one undo step, and a
 * commit with no change reports false.
 */
#include "base/Language.h"
#include "editing/Properties.h"
#include "editing/TextEditing.h"
#include "model/BoardList.h"
#include "model/StrokeFont.h"
#include "model/Undo.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace tracora;

namespace {

struct Properties : ::testing::Test {
    Project p;
    EditingState s;
    // The tests switch LanguageIndex, so the destructor puts back the value saved here and later
    // tests see the original language.
    uint8_t language = LanguageIndex;
    Properties()
    {
        // The C locale makes the number texts below use a point as decimal separator on any
        // machine; the destructor returns to the system locale.
        QLocale::setDefault(QLocale::c());
        AddBoard(p, s, QStringLiteral("B"), 1600000, 1000000);
    }
    ~Properties() override
    {
        LanguageIndex = language;
        QLocale::setDefault(QLocale::system());
    }
    Board &board() { return *p.active(); }

    // Objects are added selected by default, since only selected objects reach the category lists.
    ObjectId add(TObjekt o, bool selected = true)
    {
        o.Selected = selected;
        return board().add(std::move(o)).Id;
    }
    // The default track has three points on C1, so it has two segments.
    ObjectId track(int32_t width, int layer = C1, std::vector<FPoint> points = {{0, 0}, {30000, 0}, {30000, -40000}})
    {
        TObjekt o = NewObject();
        InitTrack(o, width, layer);
        o.Points = std::move(points);
        return add(std::move(o));
    }
    // At 10000 units per mm, pad(9000, 3000) is a 1.8 mm pad with a 0.6 mm drill.
    ObjectId pad(float outerRadius, float drillRadius, int layer = C1, FPoint at = {100000, -100000})
    {
        TObjekt o = NewObject();
        InitPad(o, at, layer, 1, outerRadius, drillRadius);
        return add(std::move(o));
    }
    ObjectId text(int layer, const QString &string = QStringLiteral("AB"))
    {
        TObjekt o = NewObject();
        InitText(o, {50000, -50000}, string, layer, 20000, 1, 1, false, false, 0);
        GenerateStrokes(o, false);
        return add(std::move(o));
    }
    ObjectId ring(float outer, float inner, int layer = C1)
    {
        TObjekt o = NewObject();
        InitCircle(o, {200000, -200000}, layer, outer, inner);
        return add(std::move(o));
    }
    TObjekt &get(ObjectId id) { return *board().find(id); }
};

TEST_F(Properties, DifferingWidthsShowNothingAndOneEditSetsEveryTrackInOneStep)
{
    const ObjectId a = track(2500), b = track(4000);
    const CategoryLists lists = CollectCategories(board());
    ASSERT_EQ(lists[CatTrack].size(), 2u);
    // The widths 2500 and 4000 differ, so the read leaves widthMm empty.
    EXPECT_FALSE(ReadTracks(board(), lists[CatTrack]).widthMm.has_value());

    {
        // An empty field sets nothing: no change, no undo step.
        Transaction tx(p, s);
        // A default TrackProperties sets no field, so the commit reports false and no undo step is
        // stored.
        ApplyTracks(board(), lists[CatTrack], TrackProperties{});
        EXPECT_FALSE(tx.commit());
    }
    EXPECT_EQ(get(a).ParamA, 2500);
    EXPECT_EQ(get(b).ParamA, 4000);

    Transaction tx(p, s);
    TrackProperties e;
    // 0.5 mm becomes 5000 units on both tracks. The single commit leaves exactly one undo entry,
    // which one Undo reverts for both tracks.
    e.widthMm = 0.5;
    ApplyTracks(board(), lists[CatTrack], e);
    EXPECT_TRUE(tx.commit());
    EXPECT_EQ(board().undo.size(), 1u);
    EXPECT_EQ(get(a).ParamA, 5000);
    EXPECT_EQ(get(b).ParamA, 5000);
    EXPECT_EQ(ReadTracks(board(), lists[CatTrack]).widthMm, 0.5);

    ASSERT_TRUE(Undo(p, s));
    EXPECT_EQ(get(a).ParamA, 2500);
    EXPECT_EQ(get(b).ParamA, 4000);
}

TEST_F(Properties, CategoriesAndTheirLinesInThreeLanguages)
{
    pad(9000, 3000);
    track(2500);
    track(3000);
    TObjekt value = NewObject();
    InitText(value, {0, 0}, QStringLiteral("10k"), S1, 15000, 1, 1, false, false, 0);
    value.Form = 2;  // a component value text
    value.OptA = 0;  // hidden
    const ObjectId hidden = add(value);
    value.OptA = 1;
    const ObjectId shown = add(value);
    track(2500, C1);
    board().objects.back()->Selected = 0;  // not selected: not listed

    // Listed are one pad, the two selected tracks and only the shown value text; the hidden value
    // text has category -1 and no list.
    const CategoryLists lists = CollectCategories(board());
    EXPECT_EQ(lists[CatPad].size(), 1u);
    EXPECT_EQ(lists[CatTrack].size(), 2u);
    EXPECT_EQ(lists[CatText], std::vector<ObjectId>{shown});
    EXPECT_EQ(PropertyCategoryOf(get(hidden)), -1);

    // Each row sets LanguageIndex to 0, 1 or 2 and expects the count, a semicolon and the category
    // name, singular or plural by the count.
    const struct {
        uint8_t language;
        int category, count;
        const char *line;
    } cases[] = {
        {0, CatPad, 1, "1; Lötauge"},       {0, CatTrack, 2, "2; Leiterbahnen"}, {0, CatZone, 3, "3; Flächen"},
        {1, CatPad, 1, "1; Pad"},           {1, CatRing, 2, "2; Circles"},       {1, CatText, 1, "1; Text"},
        {2, CatSmd, 1, "1; Pastille CMS"}, {2, CatSmd, 4, "4; Pastilles CMS"},  {2, CatTrack, 2, "2; Pistes"},
    };
    for (const auto &c : cases) {
        LanguageIndex = c.language;
        EXPECT_EQ(CategoryLine(c.category, c.count), QString::fromUtf8(c.line));
    }
}

TEST_F(Properties, CurrentSpokeWidthAndTurnedSpokes)
{
    // The current text keeps three significant digits, as 3.13, 0.357 and 61.7 show, followed by "
    // A".
    EXPECT_EQ(TrackCurrentText(1.0, 35, 20), QStringLiteral("3.13 A"));
    EXPECT_EQ(TrackCurrentText(0.1, 35, 20), QStringLiteral("0.357 A"));
    EXPECT_EQ(TrackCurrentText(10, 70, 40), QStringLiteral("61.7 A"));

    // A 1.8 mm pad at 100 %: a third of its diameter.
    const ObjectId id = pad(9000, 3000);
    const PadProperties read = ReadPads(board(), {id}, s);
    ASSERT_EQ(read.spokeWidth, 100);
    // Worked: outer radius 9000 divided by 1.5 is 6000, and at 100 % that stays 6000 units,
    // printed as 0.6 mm. The same 6000 units in mil give 23.6.
    EXPECT_EQ(SpokeWidthText(read.outerRadius / 1.5 * *read.spokeWidth / 100, false), QStringLiteral("0.6 mm"));
    EXPECT_EQ(SpokeWidthText(6000, true), QStringLiteral("23.6 mil"));

    // Spoke 1 only, the pad turned by 90°: the button at the right (3) shows it.
    TObjekt &o = get(id);
    // OptB 1 makes the pad thermal, and 0x01 in each of the four bytes of ParamB sets the first
    // spoke in every layer.
    o.OptB = 1;
    o.ParamB = 0x01010101;
    RotateAbout(o, o.X, o.Y, 90);
    ASSERT_NEAR(PadRotation(o), 90, 0.01);
    const PadProperties turned = ReadPads(board(), {id}, s);
    // After the 90° turn the shown bit moves two places, 0x01 to 0x04, so a quarter turn shifts
    // the spoke bits by two.
    EXPECT_EQ(turned.spokes, uint8_t(0x04));
    EXPECT_TRUE(turned.thermalPanel);

    // Toggling the button at the top (1) stores spoke 7 in every layer's byte.
    PadProperties e;
    // Writing shifts back by two places with wrap-around: 0x04 becomes 0x01 and 0x01 becomes 0x40,
    // so each byte stores 0x41.
    e.spokes = uint8_t(0x04 | 0x01);
    ApplyPads(board(), {id}, e, s);
    EXPECT_EQ(uint32_t(o.ParamB), 0x41414141u);
}

TEST_F(Properties, SpokesPerLayerGoIntoTheActiveLayersByteOnly)
{
    const ObjectId id = pad(9000, 3000);
    TObjekt &o = get(id);
    // OptA 1 marks per-layer spokes, so with C2 active only one byte becomes 0xFF and the other
    // three keep 0x55.
    o.ThroughPad = 1;
    o.OptB = 1;
    o.OptA = 1;
    s.board.ActiveLayer = C2;
    PadProperties e;
    e.spokes = uint8_t(0xFF);
    ApplyPads(board(), {id}, e, s);
    EXPECT_EQ(uint32_t(o.ParamB), 0x5555FF55u);
    EXPECT_EQ(ReadPads(board(), {id}, s).spokes, uint8_t(0xFF));
    s.board.ActiveLayer = C1;
    // Reading follows the active layer: C2 shows 0xFF and C1 shows 0x55.
    EXPECT_EQ(ReadPads(board(), {id}, s).spokes, uint8_t(0x55));
    // Back to "all layers equal": the shown byte goes everywhere.
    e.individual = false;
    e.spokes = uint8_t(0x11);
    ApplyPads(board(), {id}, e, s);
    EXPECT_EQ(uint32_t(o.ParamB), 0x11111111u);
    // Leaving individual mode also resets the per-layer flag.
    EXPECT_EQ(o.OptA, 0);
}

TEST_F(Properties, PadRules)
{
    const ObjectId a = pad(9000, 3000), silk = pad(9000, 3000, S1);
    PadProperties e;
    e.outerMm = 0.4;  // below the 0.6 mm drill
    ApplyPads(board(), {a}, e, s);
    // A diameter below the drill is raised to the drill radius, 3000.
    EXPECT_EQ(get(a).SizeA, 3000.f);
    e = {};
    e.drillMm = 1.0;  // above the diameter
    ApplyPads(board(), {a}, e, s);
    // A drill above the diameter pulls the diameter up with it, so both radii become 5000.
    EXPECT_EQ(get(a).SizeA, 5000.f);
    EXPECT_EQ(get(a).SizeB, 5000.f);

    // Via and thermal live on copper only; a thermal pad keeps at least 0.1 mm clearance.
    get(a).Clearance = 200;
    e = {};
    e.via = true;
    e.thermal = true;
    // Via and thermal are applied to both pads but take effect only on the copper pad, whose
    // clearance of 200 rises to 1000, i.e. 0.1 mm.
    ApplyPads(board(), {a, silk}, e, s);
    EXPECT_EQ(get(a).ThroughPad, 1);
    EXPECT_EQ(get(a).OptB, 1);
    EXPECT_EQ(get(a).Clearance, 1000);
    EXPECT_EQ(get(silk).ThroughPad, 0);
    EXPECT_EQ(get(silk).OptB, 0);
    EXPECT_TRUE(ReadPads(board(), {a, silk}, s).anyCopper);
    EXPECT_FALSE(ReadPads(board(), {silk}, s).anyCopper);

    // The form rebuilds the outline; the centre is relative to the origin (one pad only).
    s.board.OriginX = 10000;
    s.board.OriginY = -1000000;
    e = {};
    e.form = 3;
    e.xMm = 1.5;
    e.yMm = 2.25;
    ApplyPads(board(), {a}, e, s);
    EXPECT_EQ(get(a).Form, 3);
    EXPECT_EQ(get(a).Points.size(), 4u);
    EXPECT_EQ(get(a).X, 25000.f);
    EXPECT_EQ(get(a).Y, -977500.f);
    EXPECT_EQ(get(a).Points[0].x, 20000.f);
    const PadProperties read = ReadPads(board(), {a}, s);
    EXPECT_DOUBLE_EQ(*read.xMm, 1.5);
    EXPECT_DOUBLE_EQ(*read.yMm, 2.25);
    // With two pads selected the centre fields stay empty.
    EXPECT_FALSE(ReadPads(board(), {a, silk}, s).xMm.has_value());
}

TEST_F(Properties, RingAnglesWrapAndTheInnerRadiusNeverGoesNegative)
{
    // Outer 12000 and inner 8000 read as a 0.4 mm width and a 2.0 mm mean diameter. An angle
    // stored as 360000 thousandths of a degree reads as a start of 0.
    const ObjectId r = ring(12000, 8000);
    get(r).ParamB = 360000;
    EXPECT_EQ(ReadRings(board(), {r}, s).startDeg, 0.0);
    EXPECT_DOUBLE_EQ(*ReadRings(board(), {r}, s).widthMm, 0.4);
    EXPECT_DOUBLE_EQ(*ReadRings(board(), {r}, s).diameterMm, 2.0);

    RingProperties e;
    e.startDeg = -1;
    e.stopDeg = 360;
    // Angles wrap into the range 0 to 360: a start of -1 is stored as 359000 in ParamB, and a stop
    // of 360 as 0 in ParamA.
    ApplyRings(board(), {r}, e, s);
    EXPECT_EQ(get(r).ParamB, 359000);
    EXPECT_EQ(get(r).ParamA, 0);

    // Width only: the mean diameter stays.
    e = {};
    e.widthMm = 1.0;
    // Worked: the mean radius is 10000, so a 1.0 mm width gives 10000 ± 5000, that is SizeA 15000
    // and SizeB 5000.
    ApplyRings(board(), {r}, e, s);
    EXPECT_EQ(get(r).SizeA, 15000.f);
    EXPECT_EQ(get(r).SizeB, 5000.f);
    // A width beyond the diameter: a disc with inner radius 0.
    e.widthMm = 3.0;
    // 3.0 mm gives 10000 ± 15000: the outer radius becomes 25000, and the inner one, -5000, is
    // held at 0.
    ApplyRings(board(), {r}, e, s);
    EXPECT_EQ(get(r).SizeA, 25000.f);
    EXPECT_EQ(get(r).SizeB, 0.f);
}

TEST_F(Properties, CutoutsOnlyOnCopperAndTextEdits)
{
    const ObjectId silk = text(S1), copper = text(C1);
    TextProperties e;
    e.cutout = true;
    // Both texts are asked for a cutout, but only the copper one takes it.
    ApplyTexts(board(), {silk, copper}, e, false);
    EXPECT_EQ(get(silk).Cutout, 0);
    EXPECT_EQ(get(copper).Cutout, 1);

    // A height change keeps the centre of the text; a new string keeps its reference point.
    const QString longText(120, u'x');
    const float x = get(silk).X;
    e = {};
    e.text = longText;
    ApplyTexts(board(), {silk}, e, false);
    // The 120 characters are cut to kTextMaxLength, X does not move and the strokes are generated
    // again.
    EXPECT_EQ(get(silk).Text.size(), kTextMaxLength);
    EXPECT_EQ(get(silk).X, x);
    EXPECT_FALSE(get(silk).Strokes.empty());

    // The height limit follows the class: thin texts at least 2.5 mm.
    e = {};
    e.heightMm = 1.0;
    e.strokeClass = 0;
    ApplyTexts(board(), {copper}, e, true);
    // Class 0 raises the 1.0 mm height to 2.5 mm, 25000 units, and the read reports the thinnest
    // stroke for that height and class.
    EXPECT_EQ(get(copper).SizeA, 25000.f);
    const TextProperties read = ReadTexts(board(), {copper});
    EXPECT_EQ(read.thinnestStroke, TextStrokeWidth(25000, 0));
    EXPECT_EQ(read.strokeClass, 0);
    // The two texts hold different strings, so the merged text stays empty.
    EXPECT_FALSE(ReadTexts(board(), {silk, copper}).text.has_value());
}

TEST_F(Properties, ZoneCutoutsExcludeEachOtherAndTheSpacingIsCapped)
{
    TObjekt z = NewObject();
    InitZone(z, 3000, C1);
    z.Points = {{0, 0}, {50000, 0}, {50000, -50000}};
    z.OptB = 1;  // hatched with its own spacing
    z.OptC = 0;
    const ObjectId a = add(z);
    z.ParamA = 8000;
    z.Layer = I1;
    const ObjectId b = add(z);
    // For this pair of zones the spacing is capped at 0.6 mm, so the 2.0 mm asked for is stored as
    // 6000.
    EXPECT_EQ(ZoneSpacingCapMm(board(), {a, b}), 0.6);

    ZoneProperties e;
    e.spacingMm = 2.0;
    e.maskCutout = true;
    ApplyZones(board(), {a, b}, e);
    EXPECT_EQ(get(a).ParamC, 6000);
    EXPECT_EQ(get(a).SolderMaskCutout, 1);
    EXPECT_EQ(get(b).SolderMaskCutout, 0);  // inner layers have no solder mask
    e = {};
    e.cutout = true;
    // Setting cutout clears the solder mask cutout on the same zone, so the two never hold
    // together.
    ApplyZones(board(), {a, b}, e);
    EXPECT_EQ(get(a).Cutout, 1);
    EXPECT_EQ(get(a).SolderMaskCutout, 0);
    // Both zones are cutouts now, so cutout reads true, while their differing ParamA values, 3000
    // and 8000, leave widthMm empty.
    const ZoneProperties read = ReadZones(board(), {a, b});
    EXPECT_EQ(read.cutout, true);
    EXPECT_FALSE(read.widthMm.has_value());
    EXPECT_FALSE(read.nodes.has_value());
}

TEST_F(Properties, SmdCentreAndSizes)
{
    TObjekt o = NewObject();
    InitSmdPad(o, {100000, -100000}, C1, 10000, 20000);
    const ObjectId id = add(o);
    s.board.OriginX = 0;
    s.board.OriginY = -1000000;
    SmdProperties e;
    e.sizeXMm = 2.0;
    e.xMm = 12.0;
    ApplySmds(board(), {id}, e, s);
    // Setting sizeX to 2.0 mm makes the 10000 by 20000 pad read 2.0 by 2.0 mm. x 12 mm puts X at
    // 120000, and Y -100000 reads as 90 mm above the origin at -1000000.
    const SmdProperties read = ReadSmds(board(), {id}, s);
    EXPECT_DOUBLE_EQ(*read.sizeXMm, 2.0);
    EXPECT_DOUBLE_EQ(*read.sizeYMm, 2.0);
    EXPECT_DOUBLE_EQ(*read.xMm, 12.0);
    EXPECT_DOUBLE_EQ(*read.yMm, 90.0);
    EXPECT_EQ(read.smallerSide, 20000);
}

TEST_F(Properties, BoardPageAndInnerLayersOffInOneUndoStep)
{
    s.board.InnerLayers = 1;
    s.board.ActiveLayer = I1;
    s.board.PlaneOn[I1 - 1] = 1;
    // The fixture has one inner layer with I1 active and a plane on it, a pad on I1 connected both
    // ways to a pad on C1, and a track on I2; turning inner layers off has to remove or reset all
    // of it.
    const ObjectId outer = pad(9000, 3000, C1), inner = pad(9000, 3000, I1, {300000, -300000});
    get(outer).Connections.push_back(&get(inner));
    get(inner).Connections.push_back(&get(outer));
    const ObjectId innerTrack = track(2000, I2);
    EXPECT_TRUE(HasInnerLayerObjects(board()));

    BoardProperties e = ReadBoard(board(), s);
    EXPECT_DOUBLE_EQ(e.widthMm, 160.0);
    EXPECT_TRUE(e.innerLayers);
    e.innerLayers = false;
    e.name = QStringLiteral("  Main  ");
    e.widthMm = 100;
    Transaction tx(p, s);
    // One ApplyBoard removes the inner objects and their connections, moves the active layer to
    // C1, clears the plane, sets the width to 100 mm (1000000) and trims the name.
    EXPECT_TRUE(ApplyBoard(board(), s, e));
    EXPECT_TRUE(tx.commit());
    EXPECT_EQ(board().find(inner), nullptr);
    EXPECT_EQ(board().find(innerTrack), nullptr);
    EXPECT_TRUE(get(outer).Connections.empty());
    EXPECT_EQ(s.board.ActiveLayer, C1);
    EXPECT_EQ(s.board.PlaneOn[I1 - 1], 0);
    EXPECT_EQ(s.board.Width, 1000000);
    EXPECT_EQ(board().name, QStringLiteral("Main"));
    EXPECT_FALSE(HasInnerLayerObjects(board()));

    // One Undo restores all of it, including the connection, and one Redo turns the inner layers
    // off again.
    ASSERT_TRUE(Undo(p, s));
    ASSERT_NE(board().find(inner), nullptr);
    EXPECT_NE(board().find(innerTrack), nullptr);
    EXPECT_EQ(get(outer).Connections, std::vector<TObjekt *>{&get(inner)});
    EXPECT_EQ(s.board.Width, 1600000);
    EXPECT_EQ(s.board.InnerLayers, 1);  // the objects come back on layers that show
    ASSERT_TRUE(Redo(p, s));
    EXPECT_EQ(s.board.InnerLayers, 0);

    // Worked: 160 mm by 100 mm is 16000 mm², written as 160.000 cm²; divided by 645.16 mm² per
    // square inch it is 24.8 in².
    EXPECT_EQ(BoardAreaText(1600000, 1000000, false), QStringLiteral("160.000 cm²"));
    EXPECT_EQ(BoardAreaText(1600000, 1000000, true), QStringLiteral("24.8 in²"));
}

}  // namespace
