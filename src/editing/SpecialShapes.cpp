/*
 * Generates the objects of the special-shape dialog (a polygon, a round or square spiral, or a
 * drawing frame) as new objects around the origin in board units. GenerateShape picks the
 * generator by page, and each generator appends to the output list through append, which wraps
 * every object in a unique_ptr. Frame bundles layer, clearance and the output list so its line and
 * text helpers can place band lines and centred labels. ShapeBounds unites the bounds of the
 * generated objects for placement.
 */
#include "editing/SpecialShapes.h"

#include "base/Language.h"
#include "base/Rounding.h"
#include "model/StrokeFont.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tracora {

namespace {

int32_t units(double mm) { return roundToInt(mm * kUnitsPerMm); }

TObjekt &append(ObjectList &out, TObjekt o)
{
    out.push_back(std::make_unique<TObjekt>(std::move(o)));
    return *out.back();
}

TObjekt track(int32_t width, int layer, int32_t clearance)
{
    TObjekt t = NewObject();
    InitTrack(t, width, layer);
    t.Clearance = clearance;
    return t;
}

void polygon(const ShapeValues &v, int layer, int32_t clearance, ObjectList &out)
{
    // Corners are held to 3..99, and the loop runs to i == n so the last point repeats the first
    // at 360°, closing the track; six corners with no offset give points at 0, 60, …, 360 degrees.
    const int n = std::clamp(v.corners, 3, 99);
    const int32_t w = units(v.lineWidth);
    std::vector<FPoint> corners;
    for (int i = 0; i <= n; ++i) {
        const double theta = (360.0 / n * i + v.angleOffset) * std::numbers::pi / 180;
        corners.push_back({float(std::lround(std::cos(theta) * v.radius * kUnitsPerMm)),
                           float(std::lround(std::sin(theta) * v.radius * kUnitsPerMm))});
    }
    TObjekt outline = NewObject();
    if (v.filled) {
        InitZone(outline, w, layer);
        outline.Clearance = clearance;
        // A filled zone closes itself, so the repeated last corner is dropped.
        outline.Points.assign(corners.begin(), corners.end() - 1);
    } else {
        outline = track(w, layer, clearance);
        outline.Points = corners;
    }
    append(out, std::move(outline));
    if (!v.rays) return;
    // One ray per entry of corners, from the centre out, the repeated closing point included.
    for (const FPoint &c : corners) {
        TObjekt ray = track(w, layer, clearance);
        ray.Points = {{0, 0}, c};
        append(out, std::move(ray));
    }
}

void roundSpiral(const ShapeValues &v, int layer, int32_t clearance, ObjectList &out)
{
    // RoundTurns keeps turns in 1..100 on quarter steps, so quarters ranges over 4..400, each
    // quarter one arc.
    const int quarters = roundToInt(RoundTurns(v.turns) * 4);
    const double w = v.spiralWidth;
    // Width 0.4 and distance 2 give b = 6000 and half = 2000 below, with half the track width on
    // the same scale as b.
    const int32_t b = roundToInt((w + v.spiralDistance) * 2500);  // a quarter of the pitch
    int64_t c = std::abs(std::llround(v.spiralStart * kUnitsPerMm - b / 2.0));
    double px = 0, py = 0;
    for (int i = 0; i < quarters; ++i) {
        TObjekt arc = NewObject();
        const double half = w * 5000;
        // A first arc thinner than its ring would reach past the centre: its hole closes.
        InitCircle(arc, {float(px), float(py)}, layer, float(c + half), float(std::max(0.0, c - half)));
        // Arc i runs from (i % 4) × 90° to the next quarter, in thousandths of a degree; arc 3
        // runs from 270000 to 0.
        arc.ParamB = (i % 4) * 90000;
        arc.ParamA = ((i + 1) % 4) * 90000;
        arc.Clearance = clearance;
        append(out, std::move(arc));
        // After each quarter the centre steps by b down, right, up, left in turn while the radius
        // grows by b, so the arcs join into a spiral.
        switch ((i + 1) % 4) {
        case 1: py -= b; break;
        case 2: px += b; break;
        case 3: py += b; break;
        default: px -= b; break;
        }
        c += b;
    }
}

void squareSpiral(const ShapeValues &v, int layer, int32_t clearance, ObjectList &out)
{
    const int quarters = roundToInt(RoundTurns(v.turns) * 4);
    // Legs alternate left, up, right, down and grow by b each; width 0.4 and distance 2 give b =
    // 12000.
    const int32_t b = roundToInt((v.spiralWidth + v.spiralDistance) * 5000);  // half the pitch
    int64_t c = std::abs(std::llround(v.spiralStart * kUnitsPerMm * 2));
    TObjekt t = track(units(v.spiralWidth), layer, clearance);
    double x = 0, y = 0;
    t.Points.push_back({0, 0});
    for (int i = 1; i <= quarters; ++i) {
        // The final leg is shortened by two growth steps.
        if (i == quarters) c -= 2 * b;
        switch (i % 4) {
        case 1: x -= c; break;
        case 2: y += c; break;
        case 3: x += c; break;
        default: y -= c; break;
        }
        t.Points.push_back({float(x), float(y)});
        c += b;
    }
    append(out, std::move(t));
}

// Frame labels: "1", "2", … or "A", "B", … wrapping after "Z".
QString label(int m, bool letters)
{
    // Letters wrap modulo 26: m = 27 gives "A" again.
    return letters ? QString(QChar(u'A' + (m - 1) % 26)) : QString::number(m);
}

struct Frame {
    int layer;
    int32_t clearance;
    ObjectList &out;

    // Depth of the label bands; label text is 0.6 of it, lround(22860.0) = 22860 units high.
    static constexpr int32_t kBand = 38100;  // band depth g, 3.81 mm

    void line(double x0, double y0, double x1, double y1, int32_t width = 2000)
    {
        TObjekt t = track(width, layer, clearance);
        t.Points = {{float(x0), float(y0)}, {float(x1), float(y1)}};
        append(out, std::move(t));
    }

    // A text centred in the cell (left, bottom, width, height; y up).
    void text(const QString &s, double left, double bottom, double width, double height)
    {
        TObjekt t = NewObject();
        const float textHeight = float(std::lround(0.6 * kBand));
        InitText(t, {0, 0}, s, layer, textHeight, 1, 1, false, false, 0);
        t.Clearance = clearance;
        // The strokes are generated at the origin so the measured bounds give the text's real
        // extent before it is moved into the cell.
        GenerateStrokes(t, false, layer, clearance);
        const DRect r = GetBounds(t);
        const double tw = double(r.right) - r.left, th = double(r.bottom) - r.top;
        const double stroke = TextStrokeWidth(textHeight, 1);
        MoveBy(t, left + (width - tw) / 2 + stroke / 2, bottom + (height - th) / 2 + stroke / 2);
        append(out, std::move(t));
    }
};

void frame(const ShapeValues &v, int layer, int32_t clearance, ObjectList &out)
{
    const double W = units(v.frameWidth), H = units(v.frameHeight), g = Frame::kBand;
    Frame f{layer, clearance, out};
    TObjekt border = track(4000, layer, clearance);
    // The border runs from (0, 0) to (W, −H), so the frame lies below the x axis.
    border.Points = {{0, 0}, {float(W), 0}, {float(W), float(-H)}, {0, float(-H)}, {0, 0}};
    append(out, std::move(border));

    // Band codes: 1 top or left, 2 bottom or right, 3 both.
    const bool top = v.columnBands == 1 || v.columnBands == 3, bottom = v.columnBands == 2 || v.columnBands == 3;
    const bool left = v.rowBands == 1 || v.rowBands == 3, right = v.rowBands == 2 || v.rowBands == 3;
    // A negative count numbers backwards: with columns = −8, cell 1 is labelled 8 and cell 8 is
    // labelled 1.
    const auto number = [](int i, int n) { return n < 0 ? -n - i + 1 : i; };

    if (top || bottom) {
        // Column bands stop at the row bands, so the corner squares stay outside the cells.
        const double x0 = left ? g : 0, x1 = right ? W - g : W;
        if (top) f.line(x0, -g, x1, -g);
        if (bottom) f.line(x0, -H + g, x1, -H + g);
        const int n = std::abs(v.columns);
        // A count of 0 gives h = 0 and no cells, avoiding a division by zero.
        const double h = n ? (x1 - x0) / n : 0;
        for (int i = 1; i <= n; ++i) {
            const double x = x0 + i * h;
            const QString s = label(number(i, v.columns), v.columnLetters);
            // Dividers go only between cells; the last cell ends at the frame's border.
            if (i < n) {
                if (top) f.line(x, 0, x, -g);
                if (bottom) f.line(x, -H + g, x, -H);
            }
            if (top) f.text(s, x - h, 1000 - g, h, g - 3000);
            if (bottom) f.text(s, x - h, -H + 2000, h, g - 3000);
        }
    }
    if (left || right) {
        const double y0 = top ? -g : 0, y1 = bottom ? -H + g : -H;
        if (left) f.line(g, y0, g, y1);
        if (right) f.line(W - g, y0, W - g, y1);
        const int n = std::abs(v.rows);
        const double h = n ? std::abs(y1 - y0) / n : 0;
        for (int i = 1; i <= n; ++i) {
            // Rows count downward from y0, since y is negative inside the frame.
            const double y = y0 - i * h;
            const QString s = label(number(i, v.rows), v.rowLetters);
            if (i < n) {
                if (left) f.line(0, y, g, y);
                if (right) f.line(W - g, y, W, y);
            }
            if (left) f.text(s, 2000, y, g - 3000, h);
            if (right) f.text(s, W - g + 1000, y, g - 3000, h);
        }
    }
}

}  // namespace

ShapeValues DefaultShapeValues()
{
    ShapeValues v;
    // Language index 0 starts both band lists at 3 (both sides), any other at 1.
    v.columnBands = v.rowBands = LanguageIndex == 0 ? 3 : 1;
    return v;
}

// Rounds to the nearest quarter, then clamps: 2.6 gives 2.5 and 0.1 gives 1.0.
double RoundTurns(double turns) { return std::clamp(std::round(turns * 4) / 4, 1.0, 100.0); }

ObjectList GenerateShape(const ShapeValues &v, int layer, int32_t clearance)
{
    ObjectList out;
    switch (v.page) {
    case ShapeValues::Polygon: polygon(v, layer, clearance, out); break;
    case ShapeValues::Spiral:
        if (v.squareSpiral) squareSpiral(v, layer, clearance, out);
        else roundSpiral(v, layer, clearance, out);
        break;
    default: frame(v, layer, clearance, out); break;
    }
    return out;
}

DRect ShapeBounds(const ObjectList &objects)
{
    if (objects.empty()) return {};
    // The union starts from the first object rather than an empty rectangle, so the origin is not
    // pulled in.
    DRect r = GetBounds(*objects.front());
    for (const auto &o : objects) {
        const DRect b = GetBounds(*o);
        r = {std::min(r.left, b.left), std::min(r.top, b.top), std::max(r.right, b.right), std::max(r.bottom, b.bottom)};
    }
    return r;
}

}  // namespace tracora
