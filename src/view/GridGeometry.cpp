/*
 * Turns the editing state's zoom, scroll and origin into client-pixel positions of grid lines and
 * ruler ticks. Both map a surface coordinate to a pixel as coordinate × zoom − scroll, with y
 * taken as the downward distance −y. Both count from the board origin, so marked lines and
 * labelled ticks fall on it.
 */
#include "view/GridGeometry.h"

#include "base/Rounding.h"
#include "model/Objekt.h"

#include <cmath>

namespace tracora {

namespace {

// Lines at index·grid + offset (surface units) crossing [lo, hi] pixels of the surface.
std::vector<GridLine> lines(double grid, double offset, double zoom, double scroll, double lo, double hi,
                            double originIndex, int mark)
{
    std::vector<GridLine> out;
    // The pixel bounds are turned back into surface units and line indices, rounded outward so no
    // crossing line is missed; the loop then drops positions outside the bounds.
    const double first = std::floor(((lo + scroll) / zoom - offset) / grid);
    const double last = std::ceil(((hi + scroll) / zoom - offset) / grid);
    for (double i = first; i <= last; ++i) {
        const double pos = (i * grid + offset) * zoom - scroll;
        if (pos < lo || pos > hi) continue;
        bool marked = false;
        // A line is marked when its index lies a multiple of mark away from the line through the
        // origin, on either side because of the absolute value.
        if (mark > 0) marked = std::fmod(std::abs(i - originIndex), double(mark)) == 0;
        out.push_back({pos, marked});
    }
    return out;
}

}  // namespace

GridGeometry ComputeGrid(const EditingState &s, double grid, QSize client, int gridMark)
{
    GridGeometry g;
    const double zoom = s.board.Zoom;
    // Each pixel counts as at least one unit, so above zoom 1 the 6-pixel rule becomes 6 units; at
    // zoom 0.01 the grid must exceed 600 units. The negated comparisons also refuse NaN.
    const double unitsPerPixel = std::max(1 / zoom, 1.0);
    if (!(grid > 0) || !(6 * unitsPerPixel < grid)) return g;
    g.drawn = true;
    // In surface space x grows right and the positive-down distance −y grows down.
    const double ox = s.board.OriginX - std::trunc(s.board.OriginX / grid) * grid;
    const double downOrigin = -double(s.board.OriginY);
    const double oy = downOrigin - std::trunc(downOrigin / grid) * grid;
    // One pixel of margin on each side catches lines lying on the client's edges.
    g.columns = lines(grid, ox, zoom, s.board.ScrollX, -1, client.width() + 1,
                      std::trunc(s.board.OriginX / grid), gridMark);
    g.rows = lines(grid, oy, zoom, s.board.ScrollY, -1, client.height() + 1, std::trunc(downOrigin / grid),
                   gridMark);
    return g;
}

// Example: zoom 0.5 gives roundEven(4) + 1 = 5 units.
double MarkedGridPenUnits(double zoom) { return roundEven(2 / zoom) + 1; }

namespace {

int majorStep(int e)
{
    if (e >= 50000) return 1;
    if (e >= 20000) return 5;
    if (e >= 5000) return 10;
    if (e >= 2000) return 50;
    if (e >= 500) return 100;
    if (e >= 200) return 500;
    if (e >= 50) return 1000;
    if (e >= 20) return 5000;
    if (e >= 5) return 10000;
    return 50000;
}

}  // namespace

std::vector<RulerTick> RulerTicks(const EditingState &s, bool vertical, int length, bool mirrored)
{
    std::vector<RulerTick> out;
    const bool mil = s.unitMil;
    const double zoom = s.board.Zoom;
    // The loop counts micrometres, or tenths of a mil.
    const double unitsPerStep = mil ? kUnitsPerMil / 10.0 : kUnitsPerMm / 1000.0;
    // In mm mode e is zoom × 10000, so zoom 0.1 gives e 1000 and a major step f of 100 µm, a label
    // every 0.1 mm. For mil, e is also scaled by 2.54.
    const int e = roundToInt(zoom * 10000 * (mil ? 2.54 : 1.0));
    const int f = majorStep(e);
    // The loop step g is the largest power of ten below f, or 1 when f is 10 or less: f 100 and f
    // 50 both give g 10.
    int g = 1;
    if (f > 10) g = 10;
    if (f > 100) g = 100;
    if (f > 1000) g = 1000;
    if (f > 10000) g = 10000;

    // Client pixel of loop value v: along x from the origin, along y upwards from it.
    const double origin = vertical ? -double(s.board.OriginY) * zoom - s.board.ScrollY
                                   : (mirrored ? double(s.board.Width) - s.board.OriginX : double(s.board.OriginX)) * zoom -
                                         s.board.ScrollX;
    // The vertical origin uses the downward distance, and the mirrored ruler measures x from the
    // board's right edge, Width − OriginX.
    const double pixelsPerStep = unitsPerStep * zoom;
    // With a negative sign the values grow upwards or leftwards, so the range computed from the
    // two ends may come out reversed and is swapped.
    const double sign = vertical || mirrored ? -1 : 1;
    double v0 = (0 - origin) / (sign * pixelsPerStep), v1 = (length - origin) / (sign * pixelsPerStep);
    if (v0 > v1) std::swap(v0, v1);
    // The range is widened to multiples of g, so every loop value lies on the tick lattice.
    const int64_t from = int64_t(std::floor(v0 / g)) * g, to = int64_t(std::ceil(v1 / g)) * g;
    // Major steps of the form 5·10ⁿ get 4-pixel ticks at fifths; the others get 8-pixel half ticks
    // and 4-pixel tenth ticks. Example f 100, g 10: v 50 gives 8 and v 30 gives 4. With f 50, g
    // 10: v 10 gives 4.
    const bool fiveSteps = f == 50 || f == 500 || f == 5000 || f == 50000;
    for (int64_t v = from; v <= to; v += g) {
        const int pos = roundToInt(origin + sign * v * pixelsPerStep);
        if (pos < 0 || pos > length) continue;
        if (v % f == 0) {
            // Labels are in millimetres or mils. The vertical ruler drops the sign, and 'g' with 5
            // keeps at most five significant digits.
            const double value = mil ? v / 10.0 : v / 1000.0;
            out.push_back({pos, vertical ? 16 : 14, QString::number(vertical ? std::abs(value) : value, 'g', 5)});
        } else if (fiveSteps) {
            if ((5 * v) % f == 0) out.push_back({pos, 4, {}});
        } else if ((2 * v) % f == 0) {
            out.push_back({pos, 8, {}});
        } else if ((10 * v) % f == 0) {
            out.push_back({pos, 4, {}});
        }
    }
    return out;
}

}  // namespace tracora
