/*
 * Turns objects into outlines and boxes in board units. ObjectContours dispatches on Kind to
 * contours of integer points built from Capsule (a stroke with round or flat ends), ArcPoints and
 * ChamferedRect. buildPolygon adds a zone's filled area and the thermal spoke rectangles to those
 * contours and converts them all to a fixed-point Polygon at a given scale. The grow argument
 * widens each shape (tracks through their width, pads through GrownKeyPoints), which HitObject
 * uses to make hits depend on zoom. Bounding boxes follow a separate path through the Box helper
 * and add clearance on request.
 */
#include "model/Outline.h"

#include "base/Rounding.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tracora {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180.0;
// Vertex counts grow with sizes read from files; a corrupt width or radius must not ask
// for millions of points. Real shapes (metres across) stay far below this.
constexpr int kMaxArcPoints = 16384;

int32_t rnd(double v) { return roundToInt(v); }

// A vertex count raised to the next even number, kept within kMaxArcPoints (computed in
// double so that a corrupt size cannot overflow the integer sum).
int evenCount(double n)
{
    if (!(n >= 0)) return 0;  // a negative count draws nothing either way
    if (!(n < kMaxArcPoints)) return kMaxArcPoints;
    // For example, 13.4 truncates to 13 and is raised to 14.
    int k = int(n);
    if (k % 2) ++k;
    return k;
}

IPoint ipt(FPoint p) { return {rnd(p.x), rnd(p.y)}; }
// The sum is taken in 64 bits before it is rounded back to int32.
IPoint offset(IPoint p, int64_t dx, int64_t dy) { return {rnd(double(p.x + dx)), rnd(double(p.y + dy))}; }
double dist(IPoint a, IPoint b) { return std::hypot(double(a.x) - b.x, double(a.y) - b.y); }
double distF(FPoint a, FPoint b) { return std::hypot(double(a.x) - b.x, double(a.y) - b.y); }

// Standard mathematical angle of a→b in [0, 2π); 0 for equal points.
double direction(IPoint a, IPoint b)
{
    if (a == b) return 0;
    double t = std::atan2(double(b.y) - a.y, double(b.x) - a.x);
    if (t < 0) t += 2 * kPi;
    return t;
}

// Turns p about (cx, cy) clockwise on screen by deg degrees.
DPoint turnedCw(double px, double py, double cx, double cy, double deg)
{
    const double a = deg * kPi / 180.0, c = std::cos(a), s = std::sin(a);  // as RotateAbout/SetPadForm
    const double dx = px - cx, dy = py - cy;
    return {cx + dx * c + dy * s, cy - dx * s + dy * c};
}

// A width grown by `grow`, kept inside 32 bits.
int32_t grownWidth(int32_t w, int32_t grow) { return rnd(double(w) + grow); }

bool hasPresentSpoke(const TObjekt &o, int k, int layer)
{
    // An SMD pad has one spoke byte, read straight from the low bits of ParamB whatever the layer.
    // A pad uses the byte for the layer's copper slot.
    if (o.Kind == SMDPAD) return (uint32_t(o.ParamB) >> (k - 1)) & 1;
    return HasSpoke(o, k, layer);
}

Contour roundedContour(const std::vector<FPoint> &pts)
{
    Contour c;
    c.reserve(pts.size());
    for (const FPoint &p : pts) c.push_back(ipt(p));
    return c;
}

void padContours(const TObjekt &o, const OutlineContext &ctx, int32_t grow, ContourList &out)
{
    // Key points are rounded to integers and already include grow.
    const Contour kp = roundedContour(GrownKeyPoints(o, grow));
    switch (o.Form) {
    case 1: {
        if (kp.size() < 2) return;
        // A round pad is a full circle: ArcPoints from kp[0] back to kp[0] turns all the way, with
        // diameter |kp[0]kp[1]|. SizeA 10000 gives 12 + 4 = 16 points.
        const int n = evenCount(12.0 + rnd(o.SizeA / 2500.0));
        Contour c;
        ArcPoints(c, {rnd(o.X), rnd(o.Y)}, kp[0], true, n, rnd(dist(kp[0], kp[1])), kp[0]);
        out.push_back(std::move(c));
        return;
    }
    case 4:
    case 7:
        if (kp.size() < 2) return;
        // Oblong forms have only the two axis ends at ±r, which ignore the enlargement, so grow
        // goes into the capsule width instead. The result is 2r + grow wide and 4r + grow long
        // overall.
        out.push_back(Capsule(kp[0], kp[1], rnd(rnd(dist(kp[0], kp[1])) + double(grow)), false, false));
        return;
    case 3:
    case 6:
        // Square forms are chamfered when the context asks for it and four corners exist;
        // otherwise they fall through to the plain key-point polygon, like the octagons.
        if (ctx.chamfer && kp.size() == 4) {
            out.push_back(ChamferedRect({kp[0], kp[1], kp[2], kp[3]}, ctx.chamferLength));
            return;
        }
        [[fallthrough]];
    case 2:
    case 5:
    case 8:
    case 9:
        if (!kp.empty()) out.push_back(kp);
        return;
    default: return;  // form 0 or unknown: no copper
    }
}

void smdContours(const TObjekt &o, const OutlineContext &ctx, int32_t grow, ContourList &out)
{
    const Contour k = roundedContour(GrownKeyPoints(o, grow));
    if (ctx.chamfer && k.size() == 4) out.push_back(ChamferedRect({k[0], k[1], k[2], k[3]}, ctx.chamferLength));
    else if (!k.empty()) out.push_back(k);
}

void trackContours(const TObjekt &o, int32_t grow, ContourList &out)
{
    const auto &pts = o.Points;
    if (pts.empty()) return;
    // Width is at least 100 units.
    const int32_t w = std::max(grownWidth(o.ParamA, grow), 100);
    const size_t n = pts.size();
    bool used = false;
    for (size_t i = 0; i + 1 < n; ++i) {
        // Zero-length segments are skipped. Form bit 0 makes the first segment's start flat, and
        // bit 1 the last segment's end.
        if (pts[i] == pts[i + 1]) continue;
        const bool flatStart = i == 0 && (o.Form & 1);
        const bool flatEnd = i + 2 == n && (o.Form & 2);
        out.push_back(Capsule(ipt(pts[i]), ipt(pts[i + 1]), w, flatEnd, flatStart));
        used = true;
    }
    // A track with no usable segment still gets a small capsule to a point 100 units off, so a
    // lone vertex has an outline and can be hit.
    if (!used) out.push_back(Capsule(ipt(pts[0]), offset(ipt(pts[0]), 100, 100), w, false, false));
}

void zoneContours(const TObjekt &o, int32_t grow, ContourList &out)
{
    const auto &pts = o.Points;
    if (pts.empty()) return;
    const int32_t w = std::max(grownWidth(o.ParamA, grow), 100);
    const size_t n = pts.size();
    bool used = false;
    for (size_t i = 0; i + 1 < n; ++i) {
        if (pts[i] == pts[i + 1]) continue;
        out.push_back(Capsule(ipt(pts[i]), ipt(pts[i + 1]), w, false, false));
        used = true;
    }
    // The closing edge from the last point back to the first is added unless the two coincide.
    if (n >= 2 && !(pts[n - 1] == pts[0])) {
        out.push_back(Capsule(ipt(pts[n - 1]), ipt(pts[0]), w, false, false));
        used = true;
    }
    // As with tracks, a zone with no usable edge gets a tiny capsule.
    if (!used) out.push_back(Capsule(ipt(pts[0]), offset(ipt(pts[0]), 1, 1), w, false, false));
}

void textContours(const TObjekt &o, int32_t grow, ContourList &out)
{
    for (const TObjekt &s : o.Strokes) {
        // Strokes with fewer than two points add nothing. Stroke widths are grown but not held to
        // a minimum.
        if (s.Points.size() < 2) continue;
        const int32_t w = grownWidth(s.ParamA, grow);
        for (size_t i = 0; i + 1 < s.Points.size(); ++i)
            out.push_back(Capsule(ipt(s.Points[i]), ipt(s.Points[i + 1]), w, false, false));
    }
}

void circleContours(const TObjekt &o, int32_t grow, ContourList &out)
{
    const double R = double(o.SizeA) + grow / 2.0;
    double r = double(o.SizeB) - grow / 2.0;
    // The inner radius is pulled in to keep the ring at least 100 units thick.
    if (R - r < 100) r = R - 100;
    const double a0 = o.ParamB / 1000.0 * kDeg, a1 = o.ParamA / 1000.0 * kDeg;
    double sweep = (double(o.ParamA) - o.ParamB) / 1000.0;
    // Equal start and stop angles mean a full circle. Otherwise the sweep runs from ParamB to
    // ParamA in the positive direction, so 270° to 0° is 90°.
    if (o.ParamA == o.ParamB) sweep = 360;
    if (sweep < 0) sweep += 360;
    auto at = [&](double radius, double a) { return IPoint{rnd(o.X + radius * std::cos(a)), rnd(o.Y + radius * std::sin(a))}; };
    const double rm = r + (R - r) / 2, t = R - r;
    const IPoint C{rnd(o.X), rnd(o.Y)};
    const IPoint Po0 = at(R, a0), Po1 = at(R, a1), Pi0 = at(r, a0), Pi1 = at(r, a1), Pm0 = at(rm, a0), Pm1 = at(rm, a1);
    // With OptA set, the shape is the outer arc from start to stop as one contour, plus a capsule
    // between the mid-radius end points.
    if (o.OptA) {
        const int n = evenCount(rnd(R / 1000) + 3.0);
        Contour c{Po0};
        ArcPoints(c, C, Po0, true, n, rnd(2 * R), Po1);
        out.push_back(std::move(c));
        out.push_back(Capsule(Pm1, Pm0, rnd(t), false, false));
        return;
    }
    const double l = rnd(R / 5000) + 24.0;
    // Points per arc grow with radius and sweep: R = 50000 gives l = 34, and a 180° sweep gives
    // 17, raised to 18.
    const int n = std::max(evenCount(rnd(l * sweep / 360)), 1);
    // The band is the outer arc from start to stop, followed by the inner arc back from stop to
    // start.
    Contour ring{Po0};
    ArcPoints(ring, C, Po0, true, n, rnd(2 * R), Po1);
    ring.push_back(Pi1);
    ArcPoints(ring, C, Pi1, false, n, rnd(2 * r), Pi0);
    out.push_back(std::move(ring));
    const int u = evenCount(rnd(t / 2 / 1000) + 8.0);  // S + 8, raised by one when S is odd
    Contour endA, endB;
    // Each end gets a round cap: a full circle of diameter t (the ring thickness) about the
    // mid-radius end point.
    ArcPoints(endA, Pm1, Po1, true, u, t, Po1);
    ArcPoints(endB, Pm0, Po0, true, u, t, Po0);
    out.push_back(std::move(endA));
    out.push_back(std::move(endB));
}

void appendContours(Polygon &poly, const ContourList &contours, double scale)
{
    for (const Contour &c : contours) {
        std::vector<FixPoint> pts;
        pts.reserve(c.size());
        for (const IPoint &p : c) pts.push_back({ToFixed(p.x, scale), ToFixed(p.y, scale)});
        poly.addContour(std::move(pts));
    }
}

Polygon buildPolygon(const TObjekt &o, double scale, const OutlineContext &ctx, int32_t grow)
{
    Polygon poly;
    auto fix = [&](double x, double y) { return FixPoint{ToFixed(x, scale), ToFixed(y, scale)}; };
    // A zone adds its point list as a filled area first; with SolderMaskCutout set, that area is
    // all it adds.
    if (o.Kind == ZONE && !o.Points.empty()) {
        std::vector<FixPoint> area;
        area.reserve(o.Points.size());
        for (const FPoint &p : o.Points) area.push_back(fix(p.x, p.y));
        poly.addContour(std::move(area));
    }
    // Each present spoke adds its rectangle as a contour of its own.
    if (SpokesApply(o, ctx)) {
        for (int k = 1; k <= 8; ++k) {
            if (!hasPresentSpoke(o, k, ctx.layer)) continue;
            std::vector<FixPoint> rect;
            for (const DPoint &p : SpokeRectangle(o, k, ctx, grow)) rect.push_back(fix(p.x, p.y));
            poly.addContour(std::move(rect));
        }
    }
    if (!(o.Kind == ZONE && o.SolderMaskCutout)) appendContours(poly, ObjectContours(o, ctx, grow), scale);
    return poly;
}

// Collects extremes. An empty box has min above max, so valid() is false, unite() ignores it and
// rect() returns an empty DRect.
struct Box {
    double xmin = 1e300, ymin = 1e300, xmax = -1e300, ymax = -1e300;
    bool valid() const { return xmin <= xmax; }
    void add(double x, double y)
    {
        xmin = std::min(xmin, x);
        xmax = std::max(xmax, x);
        ymin = std::min(ymin, y);
        ymax = std::max(ymax, y);
    }
    void unite(const Box &b)
    {
        if (!b.valid()) return;
        add(b.xmin, b.ymin);
        add(b.xmax, b.ymax);
    }
    void grow(double g)
    {
        xmin -= g;
        ymin -= g;
        xmax += g;
        ymax += g;
    }
    DRect rect() const
    {
        if (!valid()) return {};
        return {rnd(xmin), rnd(ymin), rnd(xmax), rnd(ymax)};
    }
};

Box pointsBox(const std::vector<FPoint> &pts)
{
    Box b;
    for (const FPoint &p : pts) b.add(p.x, p.y);
    return b;
}

// A zero margin is replaced by 20 units.
double orTwenty(int32_t g) { return g == 0 ? 20 : g; }

Box circleBox(const TObjekt &o, int32_t grow, double c)
{
    const double R = double(o.SizeA) + grow / 2.0, r = double(o.SizeB) - grow / 2.0;
    Box b;
    b.add(o.X - R, o.Y - R);
    b.add(o.X + R, o.Y + R);
    // For an arc, each axis direction (0°, 90°, 180°, 270°) that the sweep does not pass pulls
    // that side of the full-circle square in to the outer end points plus the ring width. A
    // 0°..90° arc passes 0° and 90°, so only xmin and ymin shrink.
    if (o.ParamA != o.ParamB) {
        const double start = o.ParamB / 1000.0;
        double sweep = (double(o.ParamA) - o.ParamB) / 1000.0;
        if (sweep < 0) sweep += 360;
        auto passes = [&](double dir) {
            double d = std::fmod(dir - start, 360.0);
            if (d < 0) d += 360;
            return d <= sweep;
        };
        const double a0 = o.ParamB / 1000.0 * kDeg, a1 = o.ParamA / 1000.0 * kDeg;
        const double x0 = o.X + R * std::cos(a0), y0 = o.Y + R * std::sin(a0);
        const double x1 = o.X + R * std::cos(a1), y1 = o.Y + R * std::sin(a1);
        const double w = R - r;
        if (!passes(0)) b.xmax = std::max(x0, x1) + w;
        if (!passes(90)) b.ymax = std::max(y0, y1) + w;
        if (!passes(180)) b.xmin = std::min(x0, x1) - w;
        if (!passes(270)) b.ymin = std::min(y0, y1) - w;
    }
    b.grow(c);
    // After the clearance, a square of r / 5 about the centre is added, so the box always reaches
    // toward the centre.
    b.add(o.X - r / 5, o.Y - r / 5);
    b.add(o.X + r / 5, o.Y + r / 5);
    return b;
}

Box trackBox(const TObjekt &o, int32_t grow, double c)
{
    Box b = pointsBox(o.Points);
    const int32_t half = grownWidth(o.ParamA, grow) / 2;
    // The margin is half the grown width (200 when that is 0) plus clearance. Flat-ended tracks
    // grow by 1.4 times that, because Capsule's square corners reach w / 2 · 1.414 from the end
    // point.
    double g = c + (half == 0 ? 200 : half);
    if (o.Kind == TRACK && (o.Form & 3)) g = rnd(g * 1.4);
    b.grow(g);
    return b;
}

Box objectBox(const TObjekt &o, const OutlineContext &ctx, int32_t grow, bool withClearance)
{
    // Clearance is added only for ClearanceBox.
    const double c = withClearance ? o.Clearance : 0;
    Box b;
    switch (o.Kind) {
    case CIRCLE: return circleBox(o, grow, c);
    case PAD: {
        const double R = o.SizeA;
        if (o.Form == 1) {
            // A round pad's box is its radius plus clearance, plus grow / 2 only when the context
            // grows spokes.
            const double g = R + c + (ctx.grownSpokes ? grow / 2.0 : 0);
            b.add(o.X - g, o.Y - g);
            b.add(o.X + g, o.Y + g);
        } else {
            b = pointsBox(GrownKeyPoints(o, grow));
            // Other pads take the box of their grown key points, widened by 1.5 × clearance.
            // Oblong forms 4 and 7 also add R, because their key points lie on the axis.
            b.grow(orTwenty(rnd((o.Form == 4 || o.Form == 7) ? 1.5 * c + R : 1.5 * c)));
        }
        // Spokes reach past the pad, so the box widens by a further R / 1.5.
        if (SpokesApply(o, ctx)) b.grow(rnd(R / 1.5));
        return b;
    }
    case SMDPAD:
        b = pointsBox(GrownKeyPoints(o, grow));
        b.grow(orTwenty(rnd(1.5 * c)));
        if (SpokesApply(o, ctx)) b.grow(rnd((std::min(double(o.SizeA), double(o.SizeB)) + grow) / 3.0));
        return b;
    case TRACK:
    case ZONE: return trackBox(o, grow, c);
    case TEXT:
        // A text's box is the union of its strokes, each with its own clearance; without strokes
        // it is just the reference point.
        for (const TObjekt &s : o.Strokes) b.unite(trackBox(s, grow, withClearance ? s.Clearance : 0));
        if (!b.valid()) b.add(o.X, o.Y);
        return b;
    case LEGACYTEXT:
        // LEGACYTEXT keeps its second corner in SizeA/SizeB.
        b.add(o.X, o.Y);
        b.add(o.SizeA, o.SizeB);
        b.grow(c);
        return b;
    default: b.add(o.X, o.Y); return b;
    }
}

}  // namespace

void ArcPoints(Contour &out, IPoint c, IPoint s, bool anticlockwise, int n, double d, IPoint e)
{
    // Appends n points (not s itself) at radius d / 2 about c, going from the direction of s
    // toward the direction of e; s and e only give directions. When both directions are the same,
    // the arc is a full turn.
    const double b = direction(c, s);
    double a = direction(c, e);
    if (a == b) a = b + 2 * kPi;
    double sweep = std::abs(b - a);
    n = std::min(n, kMaxArcPoints);
    // The sweep is replaced by its complement when it would run the wrong way. From 0 to π/2,
    // anticlockwise keeps π/2 and clockwise gives 3π/2. Near-full turns (within 0.02 rad) are left
    // as they are.
    if (std::abs(sweep - 2 * kPi) > 0.02 && ((anticlockwise && b > a) || (!anticlockwise && b < a)))
        sweep = 2 * kPi - sweep;
    for (int i = 1; i <= n; ++i) {
        const double phi = anticlockwise ? b + sweep * i / n : b - sweep * i / n;
        out.push_back(offset(c, rnd(std::cos(phi) * d / 2), rnd(std::sin(phi) * d / 2)));
    }
}

Contour Capsule(IPoint p, IPoint q, int32_t w, bool flatEnd, bool flatStart)
{
    // The outline goes around the q end first (a side point, then a half circle to the other
    // side), then around the p end, forming one closed contour. flatEnd squares the q end and
    // flatStart the p end.
    const double phi = direction(p, q);
    const int32_t sx = rnd(std::sin(phi) * w / 2.0), cy = rnd(std::cos(phi) * w / 2.0);
    // At least three points per end: a width shrunk below zero must not give a negative count.
    const int k = std::clamp(w / 3000 + 3, 3, kMaxArcPoints);
    // Square-end corner offsets, needed only for flat ends.
    int32_t sp = 0, cp = 0, sm = 0, cm = 0;
    if (flatEnd || flatStart) {
        // Square corners sit ±45° from the axis at w / 2 · 1.414, about the half-diagonal of a w ×
        // w square end.
        const double h = w / 2.0 * 1.414, q45 = kPi / 4;
        sp = rnd(std::sin(phi + q45) * h);
        cp = rnd(std::cos(phi + q45) * h);
        sm = rnd(std::sin(phi - q45) * h);
        cm = rnd(std::cos(phi - q45) * h);
    }
    Contour c;
    c.reserve(size_t(2 * k + 2));
    if (flatEnd) {
        c.push_back(offset(q, sp, -int64_t(cp)));
        c.push_back(offset(q, -int64_t(sm), cm));
    } else {
        const IPoint right = offset(q, sx, -int64_t(cy));
        c.push_back(right);
        ArcPoints(c, q, right, true, k, w, offset(q, -int64_t(sx), cy));
    }
    if (flatStart) {
        c.push_back(offset(p, -int64_t(sp), cp));
        c.push_back(offset(p, sm, -int64_t(cm)));
    } else {
        const IPoint left = offset(p, -int64_t(sx), cy);
        c.push_back(left);
        ArcPoints(c, p, left, true, k, w, offset(p, sx, -int64_t(cy)));
    }
    return c;
}

Contour ChamferedRect(const std::array<IPoint, 4> &corners, double g)
{
    Contour c;
    c.reserve(8);
    // Each edge adds two points set g in from its ends, 8 points in all; a zero-length edge puts
    // both points at its corner.
    for (size_t i = 0; i < 4; ++i) {
        const IPoint a = corners[i], b = corners[(i + 1) % 4];
        const double len = dist(a, b);
        const double ux = len > 0 ? (double(b.x) - a.x) / len : 0, uy = len > 0 ? (double(b.y) - a.y) / len : 0;
        c.push_back({rnd(a.x + g * ux), rnd(a.y + g * uy)});
        c.push_back({rnd(b.x - g * ux), rnd(b.y - g * uy)});
    }
    return c;
}

std::vector<FPoint> GrownKeyPoints(const TObjekt &o, int32_t grow)
{
    // With grow 0 the stored points are returned as they are.
    if (grow == 0) return o.Points;
    // A pad's outline is regenerated with enlargement grow / 2 and turned by the pad's current
    // rotation.
    if (o.Kind == PAD) {
        std::vector<FPoint> pts = PadKeyPoints(o.X, o.Y, o.SizeA, o.Form, grow / 2.0);
        const double rot = PadRotation(o);
        for (FPoint &p : pts) {
            const DPoint t = turnedCw(p.x, p.y, o.X, o.Y, rot);
            p = {float(t.x), float(t.y)};
        }
        return pts;
    }
    // An SMD rectangle keeps its centre and rotation while its width and height each increase by
    // grow.
    if (o.Kind == SMDPAD && o.Points.size() >= 4) {
        const FPoint c = GetCentre(o);
        const double rot = SmdRotation(o);
        const double w = distF(o.Points[0], o.Points[1]) + grow, h = distF(o.Points[1], o.Points[2]) + grow;
        const double x = c.x, y = c.y;
        const double xs[4] = {x - w / 2, x + w / 2, x + w / 2, x - w / 2};
        const double ys[4] = {y + h / 2, y + h / 2, y - h / 2, y - h / 2};
        std::vector<FPoint> pts;
        for (int i = 0; i < 4; ++i) {
            const DPoint t = turnedCw(float(xs[i]), float(ys[i]), x, y, rot);
            pts.push_back({float(t.x), float(t.y)});
        }
        return pts;
    }
    // Other kinds keep their points; their width carries the grow.
    return o.Points;
}

int32_t SpokeWidth(const TObjekt &o)
{
    // With ParamC = 100, a pad's spoke is 2/3 of its radius wide, and an SMD pad's is a third of
    // its smaller side.
    if (o.Kind == PAD) return rnd(double(o.SizeA) * o.ParamC / 150);
    if (o.Kind == SMDPAD) return rnd(std::min(double(o.SizeA), double(o.SizeB)) * o.ParamC / 300);
    return 0;
}

bool SpokesApply(const TObjekt &o, const OutlineContext &ctx)
{
    // Spokes need a pad-like object with OptB set, spokes not suppressed and the context layer's
    // plane on. A through pad then qualifies on any layer; other pads only on their own layer.
    if (!o.isPadLike() || !o.OptB || ctx.suppressSpokes || !ctx.planeIsOn(ctx.layer)) return false;
    return IsThroughPad(o) || o.Layer == ctx.layer;
}

std::array<DPoint, 4> SpokeRectangle(const TObjekt &o, int k, const OutlineContext &ctx, int32_t grow)
{
    // Builds spoke k (1..8) as a rectangle 2d wide, running from the centre out to reach plus a
    // margin (50 in single colour, otherwise 500). It is then turned by (k - 1)·45° plus the
    // object's rotation and a tilt. For both kinds, 2d equals SpokeWidth.
    const double c = o.Clearance, w = o.ParamC;
    double d = 0, reach = 0, tilt = 0, rot = 0, cx = o.X, cy = o.Y;
    // Diagonal spokes are tilted toward the corner direction u of an elongated shape; for a
    // square, u = 45 and the tilt is 0.
    auto tiltFor = [&](double u) { return (k == 2 || k == 6) ? 45 - u : (k == 4 || k == 8) ? u - 45 : 0.0; };
    if (o.Kind == SMDPAD) {
        const double sx = double(o.SizeA) + grow, sy = double(o.SizeB) + grow;
        d = rnd(std::min(sx, sy) * w / 300) / 2.0;
        const double ry = sy / 2 + c, rx = sx / 2 + c;
        const double u = std::atan2(ry, rx) / kDeg;
        tilt = tiltFor(u);
        // Spokes 1 and 5 reach the half-extent ry (along y), spokes 3 and 7 reach rx, and the
        // diagonals reach the corner distance.
        reach = (k == 1 || k == 5) ? ry : (k == 3 || k == 7) ? rx : std::sqrt(ry * ry + rx * rx);
        rot = SmdRotation(o);
        const FPoint centre = GetCentre(o);
        cx = centre.x;
        cy = centre.y;
    } else {
        const double r = double(o.SizeA) + (ctx.grownSpokes ? grow / 2.0 : 0);
        const int f = o.Form;
        double h = r, l = r;
        // Wide forms double the x half-size h, and tall forms the y half-size l.
        if (f >= 4 && f <= 6) h *= 2;
        if (f >= 7 && f <= 9) l *= 2;
        d = r * w / 300;
        const double u = std::atan2(l + c, h + c) / kDeg;
        tilt = tiltFor(u);
        if (k == 1 || k == 5) reach = l + c;
        else if (k == 3 || k == 7) reach = h + c;
        else if (f == 3 || f == 6 || f == 9) reach = std::sqrt((l + c) * (l + c) + (h + c) * (h + c));
        else if (f == 4 || f == 5 || f == 7 || f == 8)
            reach = (h + c) / std::cos(u * kDeg) - (c + std::min(l, h)) * 0.585 / std::sin((135 - u) * kDeg) * 0.707 +
                    d / std::tan((90 - std::abs(tilt)) * kDeg);
        else reach = r + c;
        rot = PadRotation(o);
    }
    const double t = reach + (ctx.singleColour ? 50 : 500);
    const double angle = (k - 1) * 45.0 + rot + tilt;
    const double xs[4] = {cx - d, cx - d, cx + d, cx + d};
    // Before it is turned, the rectangle runs from the centre along +y, the direction of spoke 1.
    const double ys[4] = {cy, cy + t, cy + t, cy};
    std::array<DPoint, 4> out;
    for (int i = 0; i < 4; ++i) out[size_t(i)] = turnedCw(xs[i], ys[i], cx, cy, angle);
    return out;
}

ContourList ObjectContours(const TObjekt &o, const OutlineContext &ctx, int32_t grow)
{
    ContourList out;
    switch (o.Kind) {
    case PAD: padContours(o, ctx, grow, out); break;
    case SMDPAD: smdContours(o, ctx, grow, out); break;
    case TRACK: trackContours(o, grow, out); break;
    case ZONE: zoneContours(o, grow, out); break;
    case CIRCLE: circleContours(o, grow, out); break;
    case TEXT: textContours(o, grow, out); break;
    default: break;
    }
    return out;
}

Polygon ContoursToPolygon(const ContourList &contours, double scale)
{
    Polygon poly;
    appendContours(poly, contours, scale);
    return poly;
}

Polygon OutlinePolygon(const TObjekt &o, double scale, const OutlineContext &ctx, int32_t grow)
{
    // Hidden ID and value texts have no outline to draw or hit.
    if (IsHiddenText(o)) return {};
    return buildPolygon(o, scale, ctx, grow);
}

// The two boxes differ only in whether the object's clearance is added.
DRect ClearanceBox(const TObjekt &o, const OutlineContext &ctx, int32_t grow) { return objectBox(o, ctx, grow, true).rect(); }

DRect CopperBox(const TObjekt &o, const OutlineContext &ctx, int32_t grow) { return objectBox(o, ctx, grow, false).rect(); }

bool HitObject(const TObjekt &o, FPoint p, std::optional<double> zoom, const OutlineContext &ctx)
{
    double scale = 1;
    int32_t grow = 0;
    // With a positive zoom, the polygon is built at that scale and grown by 3 / zoom units; zoom
    // 0.01 gives grow 300.
    if (zoom && *zoom > 0) {
        scale = *zoom;
        grow = rnd(3 / scale);
    }
    const Polygon poly = OutlinePolygon(o, scale, ctx, grow);
    return PointInPolygon(poly, {ToFixed(p.x, scale), ToFixed(p.y, scale)});
}

DRect GetBounds(const TObjekt &o, const OutlineContext &ctx)
{
    // A round pad's bounds are the square of side 2·SizeA about its centre.
    if (o.Kind == PAD && o.Form == 1) {
        const double r = o.SizeA;
        return {rnd(o.X - r), rnd(o.Y - r), rnd(o.X + r), rnd(o.Y + r)};
    }
    // A hidden ID or value text still has a place: bounds of its strokes, so that moving,
    // rotating and re-centring it never jump to the origin.
    const Polygon poly = buildPolygon(o, 1, ctx, 0);
    // An empty polygon gives a point rectangle at the reference position.
    if (poly.empty()) return {rnd(o.X), rnd(o.Y), rnd(o.X), rnd(o.Y)};
    return PolygonBounds(poly);
}

MmRect BoardRectToMm(const DRect &r)
{
    // Divides by 10000 units per mm and orders each pair, so left 25000 and right 5000 give 0.5 to
    // 2.5 mm.
    return {std::min(r.left, r.right) / 10000.0, std::min(r.top, r.bottom) / 10000.0,
            std::max(r.left, r.right) / 10000.0, std::max(r.top, r.bottom) / 10000.0};
}

DRect PolygonBounds(const Polygon &poly)
{
    if (poly.empty()) return {};
    const FixBox &b = poly.bounds();
    // Fixed coordinates are brought back through millimetres to board units.
    auto back = [](int32_t v) { return rnd(FixedToMm(v) * 10000.0); };
    return {back(b.xmin), back(b.ymin), back(b.xmax), back(b.ymax)};
}

}  // namespace tracora
