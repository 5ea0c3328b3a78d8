/*
 * Draws each board object kind into a Canvas in pixel space, using a PixelMapping for positions
 * and a ShapeStyle for colour, enlargement and cutout visibility. The enlargement is zero for
 * copper and the clearance when drawing a plane gap. DrawShape sets the colour and dispatches by
 * kind to helpers that map board points to pixels and issue fills, strokes and discs. Helpers that
 * switch colour for an extra detail set st.colour back afterwards. ArcPixels, PadOutline and
 * PadSpokes give other drawing code arc points, grown pad outlines and thermal spoke corners.
 */
#include "view/ShapeDrawing.h"

#include "model/Hatch.h"

#include <algorithm>
#include <cmath>

#include "model/Outline.h"

namespace tracora {

namespace {

PixelRing mapPoints(const PixelMapping &map, const std::vector<FPoint> &pts)
{
    PixelRing out;
    out.reserve(pts.size());
    for (const FPoint &p : pts) out.push_back(map.map(p.x, p.y));
    return out;
}

// Widths never fall below one pixel. For example, 500 units at zoom 0.001 is 0.5 pixels, drawn as
// 1.
double px(const PixelMapping &map, double units) { return std::max(units * map.zoom, 1.0); }

// A track end squared off: a square of side w centred on the end node, aligned with the
// last segment, covering the round cap.
void flatEnd(Canvas &cv, QPointF end, QPointF towards, double w)
{
    // The unit direction points from the neighbour to the end. d runs along it and n across it,
    // each half the width. A zero-length direction draws nothing.
    double dx = end.x() - towards.x(), dy = end.y() - towards.y();
    const double len = std::hypot(dx, dy);
    if (len == 0) return;
    dx /= len;
    dy /= len;
    const double h = w / 2;
    const QPointF n(-dy * h, dx * h), d(dx * h, dy * h);
    cv.fillPolygon({end - d - n, end + d - n, end + d + n, end - d + n}, false);
}

void drawPolylineShape(Canvas &cv, const PixelMapping &map, const std::vector<FPoint> &pts, double width, int form)
{
    if (pts.empty()) return;
    const PixelRing p = mapPoints(map, pts);
    const double w = px(map, width);
    // A polyline whose points all coincide is a dot of diameter w.
    const bool allSame = std::all_of(pts.begin(), pts.end(), [&](const FPoint &q) { return q == pts[0]; });
    if (allSame) {
        cv.fillDisc(p[0], w / 2);
        return;
    }
    cv.strokePolyline(p, w, false, true);
    // Form bit 0 squares the start and bit 1 the end. Repeated nodes are skipped so the direction
    // comes from a distinct point, and one must exist because allSame was false.
    if (form & 1) {
        size_t i = 1;
        while (i < pts.size() && pts[i] == pts[0]) ++i;
        flatEnd(cv, p[0], p[i], w);
    }
    if (form & 2) {
        size_t i = pts.size() - 2;
        while (i > 0 && pts[i] == pts.back()) --i;
        flatEnd(cv, p.back(), p[i], w);
    }
}

void drawTrack(Canvas &cv, const PixelMapping &map, const TObjekt &o, const ShapeStyle &st)
{
    // Cutouts show only in a clearance pass, when selected or while being moved.
    if (o.Cutout && !st.clearance && !st.selected && !st.movePreview) return;
    // In the clearance pass, a selected cutout track leaves no gap.
    if (o.Cutout && st.clearance && st.selected && o.Kind == TRACK) return;
    // A cutout in the clearance pass draws its own area without clearance added.
    const double e = (o.Cutout && st.clearance) ? 0 : st.enlarge;
    drawPolylineShape(cv, map, o.Points, o.ParamA + 2 * e, o.Form);
    // The autoroute centre line is drawn only on tracks wider than two pixels, at a quarter of the
    // track width.
    if (st.autorouteLine && o.Autorouted && o.ParamA * map.zoom > 2) {
        cv.setColour(toQRgb(st.airWireColour));
        cv.strokePolyline(mapPoints(map, o.Points), px(map, o.ParamA / 4.0), false, true);
        cv.setColour(toQRgb(st.colour));
    }
}

// side() is the sign of the cross product, so only a proper crossing counts; touching or collinear
// edges do not.
bool segmentsCross(const FPoint &a, const FPoint &b, const FPoint &c, const FPoint &d)
{
    auto side = [](const FPoint &p, const FPoint &q, const FPoint &r) {
        const double v = (double(q.x) - p.x) * (double(r.y) - p.y) - (double(q.y) - p.y) * (double(r.x) - p.x);
        return (v > 0) - (v < 0);
    };
    return side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0;
}

// A zone outline that does not cross itself fills the same under the even-odd and the
// non-zero rule; such zones can join the batch of their colour. Long outlines are not
// examined and take the even-odd path.
bool simpleOutline(const std::vector<FPoint> &pts)
{
    const size_t n = pts.size();
    // At most 64 vertices are checked, which is about 2000 edge pairs at this quadratic cost.
    if (n > 64) return false;
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
            if (segmentsCross(pts[i], pts[(i + 1) % n], pts[j], pts[(j + 1) % n])) return false;
        }
    return true;
}

void drawZone(Canvas &cv, const PixelMapping &map, const TObjekt &o, const ShapeStyle &st)
{
    if (o.Points.empty()) return;
    const PixelRing p = mapPoints(map, o.Points);
    if (!o.Closed) {
        cv.strokePolyline(p, px(map, o.ParamA), false, true);
        return;
    }
    if (o.SolderMaskCutout && !st.clearance) {
        // The hatch spacing is 10 pixels in board units but at least 1000 units. At zoom 0.001 it
        // is 10000 units; at zoom 0.1 the 100 units found are raised to 1000.
        const double spacing = std::max(std::round(10 / map.zoom), 1000.0);
        cv.setColour(toQRgb(st.maskHatchColour));
        for (const HatchSegment &s : ZoneDiagonalHatch(o, spacing))
            cv.strokePolyline({map.map(s[0].x, s[0].y), map.map(s[1].x, s[1].y)}, 1, false, false);
        cv.setColour(toQRgb(st.colour));
        // The solder-mask opening gets a 1.5-pixel closed outline and no fill.
        cv.strokePolyline(p, 1.5, true, true);
        return;
    }
    const bool cutoutShown = o.Cutout && !st.clearance;
    // Outside the clearance pass, cutout zones show only as an outline, and only when selected or
    // moving.
    if (cutoutShown && !st.selected && !st.movePreview) return;
    const double e = o.Cutout ? 0 : st.enlarge;
    const double w = o.ParamA + 2 * e;
    if (cutoutShown) {
        cv.strokePolyline(p, px(map, w), true, true);
        return;
    }
    // pitch * map.zoom is the hatch pitch in pixels. A pitch of 2000 units at zoom 0.001 is 2
    // pixels, so it is hatched with lines half the pitch wide.
    const int32_t pitch = ZoneHatchPitch(o, int32_t(e));
    // Hatch lines closer than two pixels merge into a solid area on screen anyway.
    if (o.OptB && !o.Cutout && pitch * map.zoom >= 2) {
        const double lw = px(map, pitch / 2);
        for (const HatchSegment &s : ZoneHatchSegments(o, pitch))
            cv.strokePolyline({map.map(s[0].x, s[0].y), map.map(s[1].x, s[1].y)}, lw, false, true);
    } else {
        // Outlines that cross themselves, or are too long to check, are filled even-odd.
        cv.fillPolygon(p, !simpleOutline(o.Points));
    }
    // A border is stroked only for a positive width.
    if (w * map.zoom > 0 && w > 0) cv.strokePolyline(p, px(map, w), true, true);
}

void drawCircle(Canvas &cv, const PixelMapping &map, const TObjekt &o, const ShapeStyle &st)
{
    if (o.Cutout && !st.clearance && !st.selected && !st.movePreview) return;
    const double e = (o.Cutout && st.clearance) ? 0 : st.enlarge;
    const double outer = o.SizeA, inner = o.SizeB;
    // The ring is stroked along its middle radius. Outer 1000 and inner 600 give a radius of 800
    // and a width of 400 + 2e.
    const double rm = outer - (outer - inner) / 2;
    const double w = px(map, (outer - inner) + 2 * e);
    bool full = false;
    // The arc runs from ParamB to ParamA. With OptA it is also filled and its stroke closed.
    const PixelRing p = ArcPixels(map, o.X, o.Y, rm, o.ParamB, o.ParamA, &full);
    if (o.OptA) cv.fillPolygon(p, false);
    cv.strokePolyline(p, w, full || o.OptA, true);
}

void drawPad(Canvas &cv, const PixelMapping &map, const TObjekt &o, double e)
{
    const double r = o.SizeA + e;
    // Form 1 is a disc of at least half a pixel radius. Forms 4 and 7 are a round-capped stroke 2r
    // wide between two points. Any other form fills its key points, regenerated when enlarged.
    switch (o.Form) {
    case 1: cv.fillDisc(map.map(o.X, o.Y), std::max(r * map.zoom, 0.5)); return;
    case 4:
    case 7:
        if (o.Points.size() >= 2)
            cv.strokePolyline({map.map(o.Points[0].x, o.Points[0].y), map.map(o.Points[1].x, o.Points[1].y)},
                              px(map, 2 * r), false, true);
        return;
    default:
        cv.fillPolygon(mapPoints(map, e > 0 ? PadOutline(o, e) : o.Points), false);
        return;
    }
}

void drawSmd(Canvas &cv, const PixelMapping &map, const TObjekt &o, double e)
{
    // The four corners are pushed out by e along the directions of edges p0–p1 and p0–p3, so each
    // side moves outward by e.
    if (o.Points.size() < 4) return;
    if (e <= 0) {
        cv.fillPolygon(mapPoints(map, o.Points), false);
        return;
    }
    const QPointF p0(o.Points[0].x, o.Points[0].y), p1(o.Points[1].x, o.Points[1].y);
    const QPointF p2(o.Points[2].x, o.Points[2].y), p3(o.Points[3].x, o.Points[3].y);
    auto unit = [](QPointF v) {
        const double l = std::hypot(v.x(), v.y());
        return l > 0 ? v / l : QPointF();
    };
    const QPointF u = unit(p1 - p0) * e, v = unit(p3 - p0) * e;
    const QPointF g[4] = {p0 - u - v, p1 + u - v, p2 + u + v, p3 - u + v};
    PixelRing ring;
    for (const QPointF &q : g) ring.push_back(map.map(q.x(), q.y()));
    cv.fillPolygon(ring, false);
}

// A text less than three pixels high is unreadable anyway: its strokes' box is filled instead
// of drawing every stroke.
void drawGreekedText(Canvas &cv, const PixelMapping &map, const TObjekt &o, double e)
{
    // The box covers every stroke point and is widened by half the widest stroke plus the
    // enlargement.
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300, w = 0;
    for (const TObjekt &s : o.Strokes) {
        w = std::max(w, double(s.ParamA));
        for (const FPoint &p : s.Points) {
            x0 = std::min(x0, double(p.x));
            x1 = std::max(x1, double(p.x));
            y0 = std::min(y0, double(p.y));
            y1 = std::max(y1, double(p.y));
        }
    }
    // A text without stroke points draws nothing.
    if (x0 > x1) return;
    const double g = w / 2 + e;
    QPointF a = map.map(x0 - g, y1 + g), b = map.map(x1 + g, y0 - g);
    // Each side of the box is at least one pixel, so a tiny text still shows.
    if (b.x() - a.x() < 1) b.setX(a.x() + 1);
    if (b.y() - a.y() < 1) b.setY(a.y() + 1);
    cv.fillPolygon({a, QPointF(b.x(), a.y()), b, QPointF(a.x(), b.y())}, false);
}

}  // namespace

std::vector<QPointF> ArcPixels(const PixelMapping &map, double cx, double cy, double r, int32_t start, int32_t stop,
                               bool *full)
{
    // The sweep is brought into (0, 360000]. For example, start 350000 and stop 10000 give
    // −340000, which becomes 20000, that is 20 degrees.
    int64_t sweep = int64_t(stop) - int64_t(start);
    *full = sweep == 0;
    sweep = ((sweep % 360000) + 360000) % 360000;
    if (sweep == 0) sweep = 360000;
    // The segment count is the full-circle count scaled by the swept fraction, and at least 2. If
    // CircleSegments gives 64, a quarter arc gets 16.
    const int segs = std::max(2, int(std::ceil(CircleSegments(r * map.zoom) * double(sweep) / 360000.0)));
    std::vector<QPointF> out;
    const double a0 = start / 1000.0 * M_PI / 180.0, da = sweep / 1000.0 * M_PI / 180.0;
    // A full circle omits the point that would repeat the start; an open arc includes both ends.
    const int n = *full ? segs : segs + 1;
    out.reserve(size_t(n));
    // Turn a vector step by step instead of calling the trigonometry for every point.
    const double cs = std::cos(da / segs), sn = std::sin(da / segs);
    double ux = std::cos(a0), uy = std::sin(a0);
    for (int i = 0; i < n; ++i) {
        out.push_back(map.map(cx + r * ux, cy + r * uy));
        const double nx = ux * cs - uy * sn;
        uy = ux * sn + uy * cs;
        ux = nx;
    }
    return out;
}

std::vector<FPoint> PadOutline(const TObjekt &o, double e)
{
    // The outline code grows by a width; a pad's enlargement is half of it.
    return GrownKeyPoints(o, int32_t(std::lround(2 * e)));
}

std::vector<std::array<QPointF, 4>> PadSpokes(const TObjekt &o, int layer, const LayerState &layers, bool singleColour)
{
    std::vector<std::array<QPointF, 4>> out;
    OutlineContext ctx;
    ctx.singleColour = singleColour;
    ctx.layer = layer;
    ctx.planeOn = layers.planeOn;
    // Without pad-like shape or applicable spokes the list is empty.
    if (!o.isPadLike() || !SpokesApply(o, ctx)) return out;
    // SMD pads take their spoke bits from the low byte of ParamB, other pads from ThermalSpokes.
    // Bit k−1 selects spoke k of 1..8.
    const uint8_t mask = o.Kind == SMDPAD ? uint8_t(o.ParamB & 0xFF) : ThermalSpokes(o, layer);
    for (int k = 1; k <= 8; ++k) {
        if (!(mask & (1u << (k - 1)))) continue;
        const auto r = SpokeRectangle(o, k, ctx);
        out.push_back({QPointF(r[0].x, r[0].y), QPointF(r[1].x, r[1].y), QPointF(r[2].x, r[2].y), QPointF(r[3].x, r[3].y)});
    }
    return out;
}

void DrawShape(Canvas &cv, const PixelMapping &map, const TObjekt &o, const ShapeStyle &st)
{
    cv.setColour(toQRgb(st.colour));
    switch (o.Kind) {
    case TRACK: drawTrack(cv, map, o, st); break;
    case ZONE: drawZone(cv, map, o, st); break;
    case CIRCLE: drawCircle(cv, map, o, st); break;
    case PAD: drawPad(cv, map, o, st.enlarge); break;
    case SMDPAD: drawSmd(cv, map, o, st.enlarge); break;
    case TEXT:
        // Hidden texts are never drawn; cutout texts follow the same visibility as cutout tracks.
        if (IsHiddenText(o)) break;
        if (o.Cutout && !st.clearance && !st.selected && !st.movePreview) break;
        // A text height (SizeA) under three pixels is drawn as a filled box.
        if (o.SizeA * map.zoom < 3) {
            drawGreekedText(cv, map, o, (o.Cutout && st.clearance) ? 0 : st.enlarge);
            break;
        }
        for (const TObjekt &s : o.Strokes) {
            const double e = (o.Cutout && st.clearance) ? 0 : st.enlarge;
            drawPolylineShape(cv, map, s.Points, s.ParamA + 2 * e, s.Form);
        }
        break;
    default: break;
    }
}

}  // namespace tracora
