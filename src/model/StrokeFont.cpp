/*
 * Parses the stroke-coded glyph table once, on first use, into point lists, and builds the strokes
 * of a text from them. Lookups go through glyph(), which falls back to the '.' glyph for a code
 * without its own entry. GenerateStrokes scales each glyph by height and style, lays the glyphs
 * out left to right by their advance plus a gap, then mirrors, rotates and optionally re-centres
 * the result. The width, gap and scaling helpers share one scale factor, the height divided by 90.
 */
#include "model/StrokeFont.h"

#include "base/Rounding.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_map>

namespace tracora {
namespace {

// One row of the font: a character code and its stroke string.
struct GlyphEntry {
    uint16_t code;
    // Points to a string literal, so the views taken from it in Glyph::source stay valid for the
    // whole run.
    const char *strokes;
};

// The whole font. "0"/"O" and "I"/"l" share their strings on purpose.
constexpr GlyphEntry kGlyphs[] = {
    {32, "ZZZZZZ"},
    {33, "XXXXXX+00+80+00+20XXXXXX+00+00+00+00ZZZZZZ"},
    {34, "XXXXXX+00+80+00+60XXXXXX+15+80+15+60ZZZZZZ"},
    {35, "XXXXXX+05+50+50+50XXXXXX+00+25+45+25XXXXXX+10+10+20+65XXXXXX+30+10+40+65ZZZZZZ"},
    {36, "XXXXXX-00+15+05+05+14+00+25+00+34+05+39+15+39+25+34+35+25+40+14+40+05+45-00+55-00+65+05+75+14+79+25+79+34+75+39+65XXXXXX+19+89+19-08ZZZZZZ"},
    {37, "XXXXXX+10+00+50+80XXXXXX+55+25+45+25+40+20+40+10+45+05+55+05+60+10+60+20+55+25XXXXXX+15+75+05+75+00+70+00+60+05+55+15+55+20+60+20+70+15+75ZZZZZZ"},
    {38, "XXXXXX+50+10+10+50+05+60+05+70+15+80+25+80+35+70+35+60+30+50+05+35+00+25+00+15+05+05+15+00+25+00+35+05+45+25ZZZZZZ"},
    {40, "XXXXXX+15+80+05+75+00+65+00+15+05+05+15+00ZZZZZZ"},
    {41, "XXXXXX+00+80+10+75+15+65+15+15+10+05+00+00ZZZZZZ"},
    {42, "XXXXXX+00+35+40+35XXXXXX+20+55+20+15XXXXXX+05+50+35+20XXXXXX+05+20+35+50ZZZZZZ"},
    {43, "XXXXXX+00+35+40+35XXXXXX+20+55+20+15ZZZZZZ"},
    {44, "XXXXXX+10+00+10-10+05-20+00-20ZZZZZZ"},
    {45, "XXXXXX+00+35+40+35ZZZZZZ"},
    {46, "XXXXXX+00+00+00+00ZZZZZZ"},
    {47, "XXXXXX+00+00+40+80ZZZZZZ"},
    {48, "XXXXXX+40+65+40+15+35+05+25+00+15+00+05+05+00+15+00+65+05+75+15+80+25+80+35+75+40+65ZZZZZZ"},
    {49, "XXXXXX+00+50+25+80+25+00ZZZZZZ"},
    {50, "XXXXXX+40+00+00+00+00+05+05+15+35+45+40+55+40+65+35+75+25+80+15+80+05+75+00+65ZZZZZZ"},
    {51, "XXXXXX+00+65+05+75+15+80+25+80+35+75+40+65+40+55+35+45+25+40+35+35+40+25+40+15+35+05+25+00+15+00+05+05+00+15ZZZZZZ"},
    {52, "XXXXXX+30+00+30+80+00+30+00+20+40+20ZZZZZZ"},
    {53, "XXXXXX+40+80+00+80+00+45+05+45+15+50+25+50+35+45+40+35+40+15+35+05+25+00+15+00+05+05+00+15ZZZZZZ"},
    {54, "XXXXXX+40+65+35+75+25+80+15+80+05+75+00+65+00+40+00+35+15+45+25+45+35+40+40+30+40+15+35+05+25+00+15+00+05+05+00+15+00+40ZZZZZZ"},
    {55, "XXXXXX+00+80+40+80+35+70+25+55+15+35+10+20+10+00ZZZZZZ"},
    {56, "XXXXXX+25+40+15+40+05+45+00+55+00+65+05+75+15+80+25+80+35+75+40+65+40+55+35+45+25+40+35+35+40+25+40+15+35+05+25+00+15+00+05+05+00+15+00+25+05+35+15+40ZZZZZZ"},
    {57, "XXXXXX+00+15+05+05+15+00+25+00+35+05+40+15+40+40+40+45+25+35+15+35+05+40+00+50+00+65+05+75+15+80+25+80+35+75+40+65+40+40ZZZZZZ"},
    {58, "XXXXXX+00+00+00+00XXXXXX+00+45+00+45ZZZZZZ"},
    {60, "XXXXXX+00+35+40+55XXXXXX+00+35+40+15ZZZZZZ"},
    {61, "XXXXXX+00+45+40+45XXXXXX+00+25+40+25ZZZZZZ"},
    {62, "XXXXXX+00+55+40+35XXXXXX+00+15+40+35ZZZZZZ"},
    {63, "XXXXXX+20+20+20+35+25+40+35+45+40+55+40+65+35+75+25+80+15+80+05+75+00+65XXXXXX+20+00+20+00ZZZZZZ"},
    {64, "XXXXXX+35+07+28+00+15+00+06+07+00+18+00+47+06+58+15+63+28+63+35+54+35+22XXXXXX+33+34+32+42+22+47+15+42+13+34+15+25+22+20+32+25+33+34ZZZZZZ"},
    {65, "XXXXXX+00+00+25+80+50+00XXXXXX+10+30+40+30ZZZZZZ"},
    {66, "XXXXXX+00+00+00+80+25+80+35+75+40+65+40+55+35+45+25+40+35+35+40+25+40+15+35+05+25+00+00+00XXXXXX+00+40+25+40ZZZZZZ"},
    {67, "XXXXXX+40+15+35+05+25+00+15+00+05+05+00+15+00+65+05+75+15+80+25+80+35+75+40+65ZZZZZZ"},
    {68, "XXXXXX+00+00+00+80+25+80+35+75+40+65+40+15+35+05+25+00+00+00ZZZZZZ"},
    {69, "XXXXXX+35+00+00+00+00+80+35+80XXXXXX+00+40+35+40ZZZZZZ"},
    {70, "XXXXXX+00+00+00+80+35+80XXXXXX+00+40+35+40ZZZZZZ"},
    {71, "XXXXXX+20+40+40+40+40+15+35+05+25+00+15+00+05+05+00+15+00+65+05+75+15+80+25+80+35+75+40+65ZZZZZZ"},
    {72, "XXXXXX+00+00+00+80XXXXXX+40+00+40+80XXXXXX+00+40+40+40ZZZZZZ"},
    {73, "XXXXXX+00+00+00+80ZZZZZZ"},
    {74, "XXXXXX+40+80+40+15+35+05+25+00+15+00+05+05+00+15ZZZZZZ"},
    {75, "XXXXXX+00+00+00+80XXXXXX+00+25+40+80XXXXXX+15+40+40+00ZZZZZZ"},
    {76, "XXXXXX+00+80+00+00+35+00ZZZZZZ"},
    {77, "XXXXXX+00+00+00+80+25+30+50+80+50+00ZZZZZZ"},
    {78, "XXXXXX+00+00+00+80+40+00+40+80ZZZZZZ"},
    {79, "XXXXXX+40+65+40+15+35+05+25+00+15+00+05+05+00+15+00+65+05+75+15+80+25+80+35+75+40+65ZZZZZZ"},
    {80, "XXXXXX+00+00+00+80+25+80+35+75+40+65+40+55+35+45+25+40+00+40ZZZZZZ"},
    {81, "XXXXXX+20+15+45+00XXXXXX+40+65+40+15+35+05+25+00+15+00+05+05+00+15+00+65+05+75+15+80+25+80+35+75+40+65ZZZZZZ"},
    {82, "XXXXXX+20+40+35+30+40+20+40+00XXXXXX+00+00+00+80+25+80+35+75+40+65+40+55+35+45+25+40+00+40ZZZZZZ"},
    {83, "XXXXXX+00+15+05+05+15+00+25+00+35+05+40+15+40+25+35+35+25+40+15+40+05+45+00+55+00+65+05+75+15+80+25+80+35+75+40+65ZZZZZZ"},
    {84, "XXXXXX+20+00+20+80XXXXXX+00+80+40+80ZZZZZZ"},
    {85, "XXXXXX+00+80+00+15+05+05+15+00+25+00+35+05+40+15+40+80ZZZZZZ"},
    {86, "XXXXXX+00+80+25+00+50+80ZZZZZZ"},
    {87, "XXXXXX+00+80+00+00+25+50+50+00+50+80ZZZZZZ"},
    {88, "XXXXXX+00+80+50+00XXXXXX+00+00+50+80ZZZZZZ"},
    {89, "XXXXXX+00+80+25+40+25+00XXXXXX+25+40+50+80ZZZZZZ"},
    {90, "XXXXXX+00+80+40+80+00+00+40+00ZZZZZZ"},
    {92, "XXXXXX+40+00+00+80ZZZZZZ"},
    {95, "XXXXXX+00+00+50+00ZZZZZZ"},
    {97, "XXXXXX+00+40+10+45+22+45+30+35+30+00XXXXXX+30+15+25+25+15+27+05+25+00+15+02+05+10+00+15+00+17+00+25+05+30+15ZZZZZZ"},
    {98, "XXXXXX+00+00+00+80XXXXXX+00+32+05+42+15+45+25+42+30+32+30+12+25+02+15+00+05+02+00+12ZZZZZZ"},
    {99, "XXXXXX+25+42+15+45+05+42+00+32+00+12+05+02+15+00+25+02ZZZZZZ"},
    {100, "XXXXXX+30+00+30+80XXXXXX+30+32+25+42+15+45+05+42+00+32+00+12+05+02+15+00+25+02+30+12ZZZZZZ"},
    {101, "XXXXXX+30+05+22+00+12+00+02+05+00+15+00+32+05+42+15+45+25+42+30+35+30+25+00+25ZZZZZZ"},
    {102, "XXXXXX+10+00+10+75+15+80+20+77XXXXXX+00+45+20+45ZZZZZZ"},
    {103, "XXXXXX+00-15+10-20+17-20+27-15+30-05+30+45XXXXXX+30+32+25+42+15+45+05+42+00+32+00+12+05+02+15+00+25+02+30+12ZZZZZZ"},
    {104, "XXXXXX+00+00+00+80XXXXXX+00+32+05+42+15+45+25+42+30+32+30+00ZZZZZZ"},
    {105, "XXXXXX+00+00+00+45XXXXXX+00+60+00+60ZZZZZZ"},
    {106, "XXXXXX+10+60+10+60XXXXXX+00-20+05-20+10-12+10+45ZZZZZZ"},
    {107, "XXXXXX+00+00+00+80XXXXXX+15+30+30+00XXXXXX+00+20+30+45ZZZZZZ"},
    {108, "XXXXXX+00+00+00+80ZZZZZZ"},
    {109, "XXXXXX+00+00+00+45XXXXXX+00+37+10+45+20+42+25+35+25+00XXXXXX+25+37+35+45+45+42+50+35+50+00ZZZZZZ"},
    {110, "XXXXXX+00+00+00+45XXXXXX+00+35+05+42+15+45+25+42+30+35+30+00ZZZZZZ"},
    {111, "XXXXXX+30+12+30+32+25+42+15+45+05+42+00+32+00+12+05+02+15+00+25+02+30+12ZZZZZZ"},
    {112, "XXXXXX+00+45+00-20XXXXXX+00+15+05+02+15+00+25+02+30+12+30+32+25+42+15+45+05+42+00+30ZZZZZZ"},
    {113, "XXXXXX+30+45+30-20XXXXXX+30+12+25+02+15+00+05+02+00+12+00+32+05+42+15+45+25+42+30+32ZZZZZZ"},
    {114, "XXXXXX+00+00+00+45XXXXXX+00+35+10+45+20+45ZZZZZZ"},
    {115, "XXXXXX+00+05+10+00+20+00+30+05+30+15+25+20+05+25+00+30+00+40+10+45+20+45+30+40ZZZZZZ"},
    {116, "XXXXXX+10+80+10+05+15+00+20+02XXXXXX+00+45+20+45ZZZZZZ"},
    {117, "XXXXXX+30+45+30+00XXXXXX+30+10+25+02+15+00+05+02+00+10+00+45ZZZZZZ"},
    {118, "XXXXXX+00+45+20+00+40+45ZZZZZZ"},
    {119, "XXXXXX+00+45+15+00+30+45+45+00+55+45ZZZZZZ"},
    {120, "XXXXXX+00+45+40+00XXXXXX+00+00+40+45ZZZZZZ"},
    {121, "XXXXXX+00+45+20+00+40+45XXXXXX+20+00+15-15+10-20+05-20ZZZZZZ"},
    {122, "XXXXXX+00+45+30+45+00+00+30+00ZZZZZZ"},
    {126, "XXXXXX+01+29+07+39+12+43+19+43+24+39+29+28+35+18+40+14+47+14+52+18+57+29ZZZZZZ"},
    {176, "XXXXXX+18+77+10+80+03+77+00+68+03+59+10+56+18+59+20+68+18+77ZZZZZZ"},
    {181, "XXXXXX+00+45+00-20XXXXXX+30+45+30+00XXXXXX+30+10+25+02+15+00+05+02+00+10+00+45ZZZZZZ"},
    {196, "XXXXXX+00+00+25+80+50+00XXXXXX+10+30+40+30XXXXXX+05+85+05+85XXXXXX+45+85+45+85ZZZZZZ"},
    {214, "XXXXXX+40+60+40+15+35+05+25+00+15+00+05+05+00+15+00+60+05+70+15+75+25+75+35+70+40+60XXXXXX+00+85+00+85XXXXXX+40+85+40+85ZZZZZZ"},
    {220, "XXXXXX+00+70+00+15+05+05+15+00+25+00+35+05+40+15+40+70XXXXXX+00+85+00+85XXXXXX+40+85+40+85ZZZZZZ"},
    {223, "XXXXXX+00+00+00+70+10+75+20+70+25+60+25+50+15+40XXXXXX+15+40+25+40+30+35+35+25+35+15+30+05+25+00+15+00+10+05ZZZZZZ"},
    {228, "XXXXXX+05+60+05+60XXXXXX+25+60+25+60XXXXXX+00+40+10+45+22+45+30+35+30+00XXXXXX+30+15+25+25+15+27+05+25+00+15+02+05+10+00+15+00+17+00+25+05+30+15ZZZZZZ"},
    {246, "XXXXXX+05+60+05+60XXXXXX+25+60+25+60XXXXXX+30+12+30+32+25+42+15+45+05+42+00+32+00+12+05+02+15+00+25+02+30+12ZZZZZZ"},
    {252, "XXXXXX+00+60+00+60XXXXXX+30+60+30+60XXXXXX+30+45+30+00XXXXXX+30+10+25+02+15+00+05+02+00+10+00+45ZZZZZZ"},
    {8364, "XXXXXX+43+11+39+04+32-01+22-01+14+04+10+14+07+38+10+63+14+73+22+79+32+79+39+73+43+66XXXXXX-02+47+28+47XXXXXX-02+31+28+31ZZZZZZ"},};

// A glyph point in font units, taken straight from one token.
struct GlyphPoint {
    int x, y;
};
// A parsed glyph: each inner vector is one polyline, drawn as its own track by GenerateStrokes.
struct Glyph {
    std::string_view source;
    std::vector<std::vector<GlyphPoint>> strokes;
    // Advance in font units; set by parse from the largest x, then clamped and overridden for the
    // space.
    int width = 0;
};

// Reads a three-character signed field: "-15" gives -(1*10+5) = -15, "+80" gives 80. Expects a
// sign and two digits; nothing is checked.
int tokenNumber(std::string_view t)
{
    const int v = (t[1] - '0') * 10 + (t[2] - '0');
    return t[0] == '-' ? -v : v;
}

Glyph parse(std::string_view s, uint16_t code)
{
    Glyph g;
    g.source = s;
    bool any = false;
    // Steps in whole six-character tokens; a trailing piece shorter than six characters is
    // dropped.
    for (size_t i = 0; i + 6 <= s.size(); i += 6) {
        const std::string_view t = s.substr(i, 6);
        // A token starting with 'Z' ends the glyph even if characters follow.
        if (t[0] == 'Z') break;
        if (t[0] == 'X') {
            g.strokes.emplace_back();
            continue;
        }
        // A point before any stroke marker still gets a stroke to live in.
        if (g.strokes.empty()) g.strokes.emplace_back();
        const GlyphPoint p{tokenNumber(t.substr(0, 3)), tokenNumber(t.substr(3, 3))};
        g.strokes.back().push_back(p);
        // The first point sets the width outright, even when negative; later points only raise it.
        g.width = any ? std::max(g.width, p.x) : p.x;
        any = true;
    }
    // A glyph whose points all lie left of x = 0, or that has no points, gets width 0 here.
    g.width = std::max(g.width, 0);
    // The space glyph has no points, so without this it would advance by the gap alone.
    if (code == 32) g.width = 1;
    return g;
}

const std::unordered_map<uint16_t, Glyph> &glyphTable()
{
    // A function-local static is built once, on the first call, with thread-safe initialisation;
    // emplace keeps the first entry if a code appears twice.
    static const std::unordered_map<uint16_t, Glyph> table = [] {
        std::unordered_map<uint16_t, Glyph> m;
        for (const GlyphEntry &e : kGlyphs) m.emplace(e.code, parse(e.strokes, e.code));
        return m;
    }();
    return table;
}

const Glyph &glyph(uint16_t code)
{
    const auto &t = glyphTable();
    auto it = t.find(code);
    // The fallback uses at(), which would throw if '.' were missing; code 46 is present in
    // kGlyphs.
    return it != t.end() ? it->second : t.at(uint16_t('.'));
}

int strokeClassOf(float sizeB)
{
    // Exact float compare: 1.0 gives class 1, 2.0 gives class 2, anything else, such as 1.5, gives
    // class 0.
    if (sizeB == 1.0f) return 1;
    if (sizeB == 2.0f) return 2;
    return 0;
}

bool isBlank(const QString &s)
{
    // Treats control characters and the space as blank; an empty string also counts as blank,
    // since all_of is true on an empty range.
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() <= 32; });
}

struct Centre {
    double x, y;
};
Centre centreOf(const DRect &r)
{
    // Midpoint of a rectangle, used to compare text bounds before and after rebuilding.
    return {r.left + (r.right - r.left) / 2.0, r.top + (r.bottom - r.top) / 2.0};
}

}  // namespace

// Returns the '.' glyph's string for a code without its own glyph.
std::string_view GlyphString(uint16_t code) { return glyph(code).source; }

// Looks up the table directly, so no fallback applies here, unlike GlyphString and GlyphWidth.
bool HasGlyph(uint16_t code) { return glyphTable().count(code) != 0; }

int GlyphWidth(uint16_t code) { return glyph(code).width; }

int32_t TextStrokeWidth(double height, int strokeClass)
{
    // Height 900 gives f = 10: class 1 is 100, class 2 is 100/0.7 ≈ 142.9, and class 0 is 100/1.8
    // ≈ 55.6, each passed through roundToInt.
    const double f = height / 90.0;
    switch (strokeClass) {
    case 1: return roundToInt(10 * f);
    case 2: return roundToInt(10 * f / 0.7);
    default: return roundToInt(10 * f / 1.8);
    }
}

int32_t TextCharGap(double height, int strokeClass)
{
    // With height 900 (f = 10), the gaps are 220, 280 and 160 for classes 1, 2 and 0.
    const double f = height / 90.0;
    switch (strokeClass) {
    case 1: return roundToInt(22 * f);
    case 2: return roundToInt(28 * f);
    default: return roundToInt(16 * f);
    }
}

double TextStyleFactor(int32_t style)
{
    // Only 1 and 2 are named; every other value, including 0, falls to 0.8.
    if (style == 1) return 1.2;
    if (style == 2) return 1.6;
    return 0.8;
}

void GenerateStrokes(TObjekt &t, bool keepCentre, int layer, int32_t clearance)
{
    // The old bounds must be read before the strokes are cleared, since keepCentre compares
    // against them.
    const bool had = !t.Strokes.empty();
    const DRect before = had ? GetBounds(t) : DRect{};
    t.Strokes.clear();

    const double w = TextStyleFactor(t.ParamA);
    // A blank or empty text still yields the '.' glyph, so it keeps a visible, selectable shape.
    const QString s = isBlank(t.Text) ? QStringLiteral(".") : t.Text;
    // Only x is scaled by the style factor w; heights stay at f per font unit.
    const double f = t.SizeA / 90.0;
    const int cls = strokeClassOf(t.SizeB);
    const int32_t width = TextStrokeWidth(t.SizeA, cls), gap = TextCharGap(t.SizeA, cls);

    double penX = t.X;
    const double penY = t.Y;
    for (const QChar ch : s) {
        const Glyph &g = glyph(ch.unicode());
        for (const auto &stroke : g.strokes) {
            // Each polyline becomes its own track, with the given stroke width, layer and
            // clearance.
            TObjekt track = NewObject();
            InitTrack(track, width, layer);
            track.Clearance = clearance;
            track.Points.reserve(stroke.size());
            for (const GlyphPoint &p : stroke)
                AddPoint(track, {float(penX + p.x * f * w), float(penY + p.y * f)});
            t.Strokes.push_back(std::move(track));
        }
        // For height 900, style 1 and class 1 (f = 10, w = 1.2), a glyph of width 40 advances
        // roundEven(480) = 480 plus a gap of 220, so by 700 in total.
        penX += roundEven(w * (f * g.width));
        penX += gap;
    }

    // Mirroring reflects about the reference point; y is flipped when OptC is set, x when OptB is
    // set.
    const double x0 = t.X, y0 = t.Y;
    for (TObjekt &st : t.Strokes) {
        for (FPoint &p : st.Points) {
            double x = p.x, y = p.y;
            if (t.OptC) y = 2 * y0 - y;
            if (t.OptB) x = 2 * x0 - x;
            p = {float(x), float(y)};
        }
    }
    // Mirroring comes first, so rotation turns the mirrored shape about the same reference point.
    if (t.ParamC != 0) {
        // ParamC is in thousandths of a degree: 90000 gives 90°, where c = 0 and sn = 1, so a
        // point at dx = 10, dy = 0 moves to (x0, y0 - 10).
        const double a = t.ParamC / 1000.0 * std::numbers::pi / 180.0, c = std::cos(a), sn = std::sin(a);
        for (TObjekt &st : t.Strokes)
            for (FPoint &p : st.Points) {
                const double dx = p.x - x0, dy = p.y - y0;
                p = {float(x0 + dx * c + dy * sn), float(y0 - dx * sn + dy * c)};
            }
    }

    // A text with no previous strokes has no old centre, so it keeps its reference point instead.
    if (keepCentre && had) {
        const Centre a = centreOf(before), b = centreOf(GetBounds(t));
        MoveBy(t, a.x - b.x, a.y - b.y);
    }
}

// Uses the text's own layer and clearance for every new stroke track.
void GenerateStrokes(TObjekt &text, bool keepCentre) { GenerateStrokes(text, keepCentre, text.Layer, text.Clearance); }

}  // namespace tracora
