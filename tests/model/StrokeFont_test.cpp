/*
 * Checks the stroke-font text renderer: GenerateStrokes turns a text object's string, height,
 * class, style, option flags and rotation into round-ended track strokes, one per glyph polyline,
 * scaled from glyph units and advanced character by character. Glyph data comes from GlyphString,
 * GlyphWidth and HasGlyph, and the stroke width and character gap come from TextStrokeWidth and
 * TextCharGap. The tests trace worked coordinates, check glyph lookup and its fallbacks, and
 * confirm that regenerating with keepCentre holds the centre of the bounds.
 */
#include "model/Outline.h"
#include "model/StrokeFont.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tracora;

namespace {

// Builds a text object at the origin on layer C1; rotation is in thousandths of a degree, as the
// 90000 and 180000 cases below show.
TObjekt text(const QString &s, float height = 20000, int cls = 1, int style = 1, int32_t rot = 0)
{
    TObjekt t = NewObject();
    InitText(t, {0, 0}, s, C1, height, cls, style, false, false, rot);
    return t;
}

void expectPoint(FPoint p, double x, double y)
{
    // The 0.05 tolerance absorbs float rounding from the height/90 scale factor.
    EXPECT_NEAR(p.x, x, 0.05);
    EXPECT_NEAR(p.y, y, 0.05);
}

}  // namespace

TEST(StrokeFont, WorkedExampleAB)
{
    TObjekt t = text("AB");
    GenerateStrokes(t, false, C2, 3000);
    ASSERT_GE(t.Strokes.size(), 2u);
    const TObjekt &a1 = t.Strokes[0], &a2 = t.Strokes[1];
    ASSERT_EQ(a1.Points.size(), 3u);
    expectPoint(a1.Points[0], 0, 0);
    // With f = 20000/90 ≈ 222.22 and style 1 widening x by 1.2, the glyph point (25, 80) becomes x
    // = 25·f·1.2 ≈ 6666.7 and y = 80·f ≈ 17777.8; only x is widened.
    expectPoint(a1.Points[1], 6666.7, 17777.8);
    expectPoint(a1.Points[2], 13333.3, 0);
    ASSERT_EQ(a2.Points.size(), 2u);
    expectPoint(a2.Points[0], 2666.7, 6666.7);
    expectPoint(a2.Points[1], 10666.7, 6666.7);
    // "B" begins with the point (0, 0) of its glyph.
    ASSERT_EQ(t.Strokes.size(), 4u);
    // The advance after "A" is round(1.2·f·50) = 13333, plus the class-1 gap of 4889, which gives
    // 18222.
    EXPECT_FLOAT_EQ(t.Strokes[2].Points[0].x, 18222);
    // Every stroke takes the layer and clearance passed to GenerateStrokes, and the width that
    // TextStrokeWidth gives for class 1 at this height.
    for (const TObjekt &s : t.Strokes) {
        EXPECT_EQ(s.Kind, TRACK);
        EXPECT_EQ(s.ParamA, 2222);
        EXPECT_EQ(s.Layer, C2);
        EXPECT_EQ(s.Clearance, 3000);
        EXPECT_EQ(s.Form, 0) << "round ends";
    }
}

TEST(StrokeFont, ClassesAndStyles)
{
    struct Case {
        int cls;
        int32_t width, gap;
    } cases[] = {{0, 1235, 3556}, {1, 2222, 4889}, {2, 3175, 6222}};
    for (const Case &c : cases) {
        EXPECT_EQ(TextStrokeWidth(20000, c.cls), c.width);
        EXPECT_EQ(TextCharGap(20000, c.cls), c.gap);
        TObjekt t = text("II", 20000, c.cls, 1);
        GenerateStrokes(t, false);
        ASSERT_EQ(t.Strokes.size(), 2u);
        EXPECT_EQ(t.Strokes[0].ParamA, c.width);
        // The second "I" starts exactly at the gap, so a zero-width glyph adds no rounded advance.
        EXPECT_FLOAT_EQ(t.Strokes[1].Points[0].x, float(c.gap)) << "I advances by 0, then the gap";
    }
    // The style widens glyph points and advances, never the gap.
    struct Style {
        int style;
        double w;
    } styles[] = {{0, 0.8}, {1, 1.2}, {2, 1.6}, {7, 0.8}};
    for (const Style &s : styles) {
        TObjekt t = text("-.", 20000, 1, s.style);
        GenerateStrokes(t, false);
        ASSERT_EQ(t.Strokes.size(), 2u);
        const double f = 20000 / 90.0;
        EXPECT_NEAR(t.Strokes[0].Points[1].x, 40 * f * s.w, 0.05);
        // The widened advance is rounded to a whole number before the unwidened gap is added.
        EXPECT_FLOAT_EQ(t.Strokes[1].Points[0].x, float(std::nearbyint(s.w * (f * 40)) + 4889));
    }
}

TEST(StrokeFont, GlyphTable)
{
    const int codes[] = {32, 33, 34, 35, 36, 37, 38, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52,
                         53, 54, 55, 56, 57, 58, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73,
                         74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 92, 95, 97,
                         98, 99, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117,
                         118, 119, 120, 121, 122, 126, 176, 181, 196, 214, 220, 223, 228, 246, 252, 8364};
    static_assert(std::size(codes) == 96);
    for (int c : codes) {
        EXPECT_TRUE(HasGlyph(uint16_t(c))) << c;
        const std::string_view g = GlyphString(uint16_t(c));
        // Glyph strings are made of 6-character records, and "ZZZZZZ" ends each one; in "A", each
        // "XXXXXX" starts a new stroke followed by +xx+yy point pairs.
        EXPECT_EQ(g.size() % 6, 0u) << c;
        EXPECT_EQ(g.substr(g.size() - 6), "ZZZZZZ") << c;
    }
    for (int c : {39, 59, 91, 93, 94, 123, 124, 125, 233, 0, 65535}) {
        EXPECT_FALSE(HasGlyph(uint16_t(c))) << c;
        // Codes without a glyph fall back to the "." glyph with zero width.
        EXPECT_EQ(GlyphString(uint16_t(c)), GlyphString('.'));
        EXPECT_EQ(GlyphWidth(uint16_t(c)), 0);
    }
    // Some glyphs are shared: "0" draws like "O" and "I" like "l", while "o" stays distinct.
    EXPECT_EQ(GlyphString('0'), GlyphString('O'));
    EXPECT_EQ(GlyphString('I'), GlyphString('l'));
    EXPECT_NE(GlyphString('0'), GlyphString('o'));
    EXPECT_EQ(GlyphString('A'), "XXXXXX+00+00+25+80+50+00XXXXXX+10+30+40+30ZZZZZZ");
    EXPECT_EQ(GlyphString(8364), "XXXXXX+43+11+39+04+32-01+22-01+14+04+10+14+07+38+10+63+14+73+22+79+32+79+39+73+43+66"
                                 "XXXXXX-02+47+28+47XXXXXX-02+31+28+31ZZZZZZ");
    struct W {
        int code, width;
    } widths[] = {{' ', 1}, {'.', 0}, {'A', 50}, {'W', 50}, {'1', 25}, {'w', 55}, {'~', 57}, {8364, 43}, {'$', 39}};
    for (const W &w : widths) EXPECT_EQ(GlyphWidth(uint16_t(w.code)), w.width) << w.code;

    // "$" has a point at x = -0 ("-00") and its bar from -8 to 89.
    TObjekt t = text("$", 9000);
    // At height 9000 the scale is 9000/90 = 100, so the glyph point (19, -8) maps to (19·100·1.2,
    // -800).
    GenerateStrokes(t, false);
    ASSERT_EQ(t.Strokes.size(), 2u);
    EXPECT_FLOAT_EQ(t.Strokes[0].Points[0].x, 0);
    expectPoint(t.Strokes[1].Points[1], 19 * 100 * 1.2, -800);
}

TEST(StrokeFont, BlankAndUnknownText)
{
    for (const QString &s : {QString(), QStringLiteral("   "), QStringLiteral("\t ")}) {
        TObjekt t = text(s);
        t.X = 500;
        t.Y = -700;
        GenerateStrokes(t, false);
        // Blank or whitespace-only text still yields one zero-length stroke at the reference
        // point, and the Text field is left unchanged.
        ASSERT_EQ(t.Strokes.size(), 1u);
        EXPECT_EQ(t.Strokes[0].Points, (std::vector<FPoint>{{500, -700}, {500, -700}}));
        EXPECT_EQ(t.Text, s);
    }
    // "[" has no glyph: a dot that advances only by the gap.
    TObjekt t = text(QStringLiteral("[A"));
    GenerateStrokes(t, false);
    ASSERT_EQ(t.Strokes.size(), 3u);
    EXPECT_EQ(t.Strokes[0].Points, (std::vector<FPoint>{{0, 0}, {0, 0}}));
    EXPECT_FLOAT_EQ(t.Strokes[1].Points[0].x, 4889);
    // Leading spaces of a non-blank text stay: each moves on by round(w · f) plus the gap.
    TObjekt sp = text(QStringLiteral(" A"));
    GenerateStrokes(sp, false);
    EXPECT_FLOAT_EQ(sp.Strokes[0].Points[0].x, float(std::nearbyint(1.2 * 20000 / 90.0) + 4889));
}

TEST(StrokeFont, MirrorAndRotation)
{
    TObjekt both = text("F7");
    both.X = 1000;
    both.Y = 2000;
    // Setting both OptB and OptC must give the same strokes as a 180° rotation without them.
    both.OptB = 1;
    both.OptC = 1;
    GenerateStrokes(both, false);
    TObjekt turned = text("F7", 20000, 1, 1, 180000);
    turned.X = 1000;
    turned.Y = 2000;
    GenerateStrokes(turned, false);
    ASSERT_EQ(both.Strokes.size(), turned.Strokes.size());
    for (size_t i = 0; i < both.Strokes.size(); ++i)
        for (size_t j = 0; j < both.Strokes[i].Points.size(); ++j)
            expectPoint(both.Strokes[i].Points[j], turned.Strokes[i].Points[j].x, turned.Strokes[i].Points[j].y);
    EXPECT_EQ(both.ParamC, 0);

    // 90°: clockwise on screen, so the text runs downward (y falls) from its reference point.
    TObjekt down = text("--", 20000, 1, 1, 90000);
    GenerateStrokes(down, false);
    // The "-" bar runs from glyph (0, 35) to (40, 35), so it scales to (0, 7777.8)…(10666.7,
    // 7777.8); a clockwise quarter turn maps (x, y) to (y, -x).
    expectPoint(down.Strokes[0].Points[0], 7777.8, 0);
    expectPoint(down.Strokes[0].Points[1], 7777.8, -10666.7);
    EXPECT_LT(down.Strokes[1].Points[1].y, down.Strokes[0].Points[1].y);
    EXPECT_NEAR(down.Strokes[1].Points[1].x, down.Strokes[0].Points[0].x, 0.05);
    TObjekt up = text("--", 20000, 1, 1, 270000);
    GenerateStrokes(up, false);
    // At 270° the run goes the other way, so later strokes lie above the reference point.
    EXPECT_GT(up.Strokes[1].Points[1].y, 0);
}

TEST(StrokeFont, KeepCentre)
{
    TObjekt t = text("AB");
    t.X = 50000;
    t.Y = -40000;
    GenerateStrokes(t, false);
    const DRect before = GetBounds(t);
    t.SizeA = 40000;
    TObjekt kept = t, moved = t;
    // With keepCentre, the new strokes are shifted so that the centre of the bounds matches the
    // previous strokes, and X moves along with them.
    GenerateStrokes(kept, true);
    const DRect after = GetBounds(kept);
    EXPECT_NEAR(after.left + after.right, before.left + before.right, 2);
    EXPECT_NEAR(after.top + after.bottom, before.top + before.bottom, 2);
    EXPECT_NE(kept.X, 50000) << "the reference point moves with the strokes";
    GenerateStrokes(moved, false);
    EXPECT_FLOAT_EQ(moved.X, 50000);
    EXPECT_FLOAT_EQ(moved.Strokes[0].Points[0].x, 50000);
    // keepCentre does nothing for a text without strokes yet.
    TObjekt fresh = text("AB");
    GenerateStrokes(fresh, true);
    // Without existing strokes there is no previous centre, so the text stays at its reference
    // point.
    EXPECT_FLOAT_EQ(fresh.Strokes[0].Points[0].x, 0);
}
