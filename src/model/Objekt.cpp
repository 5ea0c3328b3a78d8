/*
 * Creates, transforms and inspects single TObjekt items. The Init functions fill the header fields
 * each kind uses. MoveBy, RotateAbout, the mirrors and Grow/Shrink switch on Kind, update X/Y,
 * Points and the millidegree angle fields, and recurse into a TEXT object's Strokes. Copying takes
 * two steps: CopyObject sets CopyMark on each source it copies, and RemapCopies later pairs marked
 * sources with their copies to re-point references. Pad outlines are rebuilt by PadKeyPoints from
 * form, SizeA and an enlargement, then turned by the rotation read back from the existing Points,
 * so Points must stay in key-point order.
 */
#include "model/Objekt.h"

#include "base/Rounding.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_map>

namespace tracora {
namespace {

constexpr double kPi = std::numbers::pi;

// Turns p about (cx, cy), with c and s the cosine and sine of the angle; at 90° (c = 0, s = 1) the
// offset (1, 0) becomes (0, -1). Results are narrowed to float.
FPoint rotatedCw(FPoint p, double cx, double cy, double c, double s)
{
    const double dx = p.x - cx, dy = p.y - cy;
    return {float(cx + dx * c + dy * s), float(cy - dx * s + dy * c)};
}

// Brings a millidegree angle into [0, 360000): -90000 becomes 270000 and 450000 becomes 90000. It
// is taken in int64 so that adding a rotation to a stored int32 cannot overflow first.
int32_t wrapAngle(int64_t a)
{
    a %= 360000;
    if (a < 0) a += 360000;
    return int32_t(a);
}


double dist(FPoint a, FPoint b) { return std::hypot(double(a.x) - b.x, double(a.y) - b.y); }

// Swaps the wide forms 4..6 with the tall forms 7..9 at the same position (5 ↔ 8); other forms
// come back unchanged.
int swappedOrientation(int form)
{
    if (form >= 4 && form <= 6) return form + 3;
    if (form >= 7 && form <= 9) return form - 3;
    return form;
}

// True when p lies in the square of half-size g about (hx, hy), with edges rounded; the low edges
// are inclusive and the high ones exclusive.
bool inHalfOpenSquare(FPoint p, double hx, double hy, double g)
{
    return p.x >= roundEven(hx - g) && p.x < roundEven(hx + g) && p.y >= roundEven(hy - g) &&
           p.y < roundEven(hy + g);
}

}  // namespace

// The default member initialisers give the object a fresh Id and the default clearance.
TObjekt NewObject() { return TObjekt{}; }

// Lists and route references are emptied so that a reused object carries no earlier vertices,
// groups or links. Form 0 clears both flat-end bits (bit 0 start, bit 1 end) that the outline code
// reads.
void InitTrack(TObjekt &o, int32_t width, int layer)
{
    o.Kind = TRACK;
    o.ParamA = width;
    o.Layer = uint8_t(layer);
    o.Points.clear();
    o.Groups.clear();
    o.Text.clear();
    o.Name.clear();
    o.Cutout = 0;
    o.SolderMask = 0;
    o.Form = 0;
    o.Autorouted = 0;
    o.RouteStart = o.RouteEnd = nullptr;
}

// ParamC gets the width as well as ParamA; unlike InitTrack, this leaves Groups, Text and Name as
// they were.
void InitZone(TObjekt &o, int32_t width, int layer)
{
    o.Kind = ZONE;
    o.ParamA = width;
    o.Layer = uint8_t(layer);
    o.Points.clear();
    o.Closed = 1;
    o.OptB = 0;
    o.OptC = 1;
    o.ParamC = width;
    o.Cutout = 0;
    o.SolderMask = 0;
}

// The key points are built unrotated and with no enlargement. ParamB 0x55555555 sets bits 0, 2, 4
// and 6 in each of the four copper-layer bytes, which means spokes 1, 3, 5 and 7 on every layer;
// SpokeWidth scales by ParamC = 100.
void InitPad(TObjekt &o, FPoint centre, int layer, int form, float outerRadius, float drillRadius)
{
    o.Kind = PAD;
    o.X = centre.x;
    o.Y = centre.y;
    o.Layer = uint8_t(layer);
    o.Form = uint8_t(form);
    o.SizeA = outerRadius;
    o.SizeB = drillRadius;
    o.Points = PadKeyPoints(centre.x, centre.y, outerRadius, form, 0);
    o.ThroughPad = 0;
    o.SolderMask = 1;
    o.ParamB = 0x55555555;
    o.ParamC = 100;
    o.ThermalMagic = kThermalMagic;
    o.OptB = 0;
    o.OptA = 0;
    o.Connections.clear();
}

// Corners are stored in the order that SmdRotation, SetSmdSize and GetCentre rely on:
// Points[0]→[1] is the width edge, Points[1]→[2] the height edge, and Points[0]/[2] a diagonal. An
// SMD pad has a single spoke byte, so ParamB 0x55 means spokes 1, 3, 5 and 7.
void InitSmdPad(TObjekt &o, FPoint centre, int layer, float width, float height)
{
    o.Kind = SMDPAD;
    o.X = centre.x;
    o.Y = centre.y;
    o.Layer = uint8_t(layer);
    o.SizeA = width;
    o.SizeB = height;
    const double x = centre.x, y = centre.y, w2 = width / 2.0, h2 = height / 2.0;
    o.Points = {{float(x - w2), float(y + h2)}, {float(x + w2), float(y + h2)},
                {float(x + w2), float(y - h2)}, {float(x - w2), float(y - h2)}};
    o.SolderMask = 1;
    o.ParamB = 0x55;
    o.ParamC = 100;
    o.ThermalMagic = kThermalMagic;
    o.OptB = 0;
    o.Connections.clear();
}

// ParamB and ParamA are the start and stop angles in millidegrees. Leaving both at 0 makes them
// equal, which the outline code draws as a full 360° ring.
void InitCircle(TObjekt &o, FPoint centre, int layer, float outerRadius, float innerRadius)
{
    o.Kind = CIRCLE;
    o.X = centre.x;
    o.Y = centre.y;
    o.Layer = uint8_t(layer);
    o.SizeA = outerRadius;
    o.SizeB = innerRadius;
    o.ParamA = 0;
    o.ParamB = 0;
    o.OptA = 0;
}

// The stroke class is kept in SizeB as a float and the rotation in ParamC in millidegrees. OptB
// and OptC hold the horizontal and vertical mirror flags that mirror() toggles. Strokes are left
// empty.
void InitText(TObjekt &o, FPoint pos, const QString &text, int layer, float height, int strokeClass,
              int style, bool mirrorH, bool mirrorV, int32_t rotation)
{
    o.Kind = TEXT;
    o.X = pos.x;
    o.Y = pos.y;
    o.Text = text;
    o.Layer = uint8_t(layer);
    o.SizeA = height;
    o.SizeB = float(strokeClass);
    o.ParamA = style;
    o.OptB = mirrorH ? 1 : 0;
    o.OptC = mirrorV ? 1 : 0;
    o.ParamC = rotation;
    o.OptA = 1;
    o.Form = 0;
    o.Name.clear();
    o.Cutout = 0;
    o.SolderMask = 0;
    o.Strokes.clear();
}

// Only an ID text (Form bit 0) keeps its pick-and-place data; every other copy loses it. The copy
// keeps the source's Id and references. Setting CopyMark on the source is what lets RemapCopies
// pair it with this copy.
void CopyObject(TObjekt &source, TObjekt &target)
{
    target = source;
    if (!IsIdText(source)) {
        target.PlaceOffsetX = target.PlaceOffsetY = 0;
        target.PlaceCentre = 0;
        target.PlaceRotation = 0;
        target.Package.clear();
        target.Comment.clear();
        target.UsePickPlace = 0;
    }
    target.DrcNeighbours.clear();
    target.Highlight = 0;
    target.CopyMark = 0;
    source.CopyMark = 1;
}

// Maps each marked source to its copy in turn. With sources A (marked), B (unmarked) and C
// (marked) and first = 2, A maps to copies[2] and C to copies[3]; pairing stops when the copies
// run out.
void RemapCopies(const std::vector<TObjekt *> &sources, const std::vector<TObjekt *> &copies, size_t first)
{
    std::unordered_map<const TObjekt *, TObjekt *> map;
    size_t k = first;
    for (TObjekt *s : sources) {
        if (!s->CopyMark) continue;
        if (k >= copies.size()) break;
        map.emplace(s, copies[k++]);
    }
    auto mapped = [&](TObjekt *ref) -> TObjekt * {
        const auto it = map.find(ref);
        return it == map.end() ? nullptr : it->second;
    };
    // Every copy from first on has its connections and route ends translated through the map. A
    // reference to an object that was not copied maps to null, so it is dropped from Connections
    // and cleared in RouteStart/RouteEnd.
    for (size_t i = first; i < copies.size(); ++i) {
        TObjekt *c = copies[i];
        std::vector<TObjekt *> conns;
        for (TObjekt *ref : c->Connections)
            if (TObjekt *m = mapped(ref)) conns.push_back(m);
        c->Connections = std::move(conns);
        c->RouteStart = c->RouteStart ? mapped(c->RouteStart) : nullptr;
        c->RouteEnd = c->RouteEnd ? mapped(c->RouteEnd) : nullptr;
    }
}

// CIRCLE and TEXT move only their reference point (a text also moves its strokes). TRACK, ZONE and
// SMDPAD move only their Points, so an SMD pad's X/Y stays where it was; GetCentre reads its
// centre from the points.
void MoveBy(TObjekt &o, double dx, double dy)
{
    auto movePoints = [&](std::vector<FPoint> &pts) {
        for (FPoint &p : pts) p = {float(p.x + dx), float(p.y + dy)};
    };
    switch (o.Kind) {
    case PAD:
        o.X = float(o.X + dx);
        o.Y = float(o.Y + dy);
        movePoints(o.Points);
        break;
    // A legacy text keeps a second corner in SizeA/SizeB (the bounds code reads them as a point),
    // so both corners move.
    case LEGACYTEXT:
        o.X = float(o.X + dx);
        o.Y = float(o.Y + dy);
        o.SizeA = float(o.SizeA + dx);
        o.SizeB = float(o.SizeB + dy);
        break;
    case ZONE:
    case TRACK:
    case SMDPAD: movePoints(o.Points); break;
    case CIRCLE:
        o.X = float(o.X + dx);
        o.Y = float(o.Y + dy);
        break;
    case TEXT:
        o.X = float(o.X + dx);
        o.Y = float(o.Y + dy);
        for (TObjekt &s : o.Strokes) MoveBy(s, dx, dy);
        break;
    default: break;
    }
}

namespace {

// Cosine and sine of a turn; quarter turns are exact, so that four of them give back the
// same coordinates.
std::pair<double, double> turn(double angleDeg)
{
    // Whole multiples of 90° take exact table values. For -90°, q = -1 gives k = 3, cosine 0 and
    // sine -1; the double modulo keeps k in 0..3 for negative turns.
    if (const double q = angleDeg / 90.0; q == std::floor(q)) {
        static constexpr double kCos[] = {1, 0, -1, 0}, kSin[] = {0, 1, 0, -1};
        const int k = int(((int64_t(q) % 4) + 4) % 4);
        return {kCos[k], kSin[k]};
    }
    const double a = angleDeg * kPi / 180.0;
    return {std::cos(a), std::sin(a)};
}

}  // namespace

FPoint RotatePoint(FPoint p, double cx, double cy, double angleDeg)
{
    const auto [c, s] = turn(angleDeg);
    return rotatedCw(p, cx, cy, c, s);
}

void RotateAbout(TObjekt &o, double cx, double cy, double angleDeg)
{
    // Plain variables, not a structured binding: the lambda below captures them.
    const std::pair<double, double> cs = turn(angleDeg);
    const double c = cs.first, s = cs.second;
    auto turnPoints = [&](std::vector<FPoint> &pts) {
        for (FPoint &p : pts) p = rotatedCw(p, cx, cy, c, s);
    };
    // The angle fields take rounded millidegrees: 45.5° becomes 45500.
    const int64_t milli = roundToInt64(1000.0 * angleDeg);
    switch (o.Kind) {
    case PAD: {
        const FPoint centre = rotatedCw({o.X, o.Y}, cx, cy, c, s);
        o.X = centre.x;
        o.Y = centre.y;
        turnPoints(o.Points);
        break;
    }
    case SMDPAD:
    case TRACK:
    case ZONE: turnPoints(o.Points); break;
    // Arc angles follow the standard direction, which rotatedCw turns against (offset (1, 0) at 0°
    // ends at 270°), so the turn is subtracted. A 0°..90° arc turned by 90° becomes 270°..0°.
    case CIRCLE: {
        const FPoint centre = rotatedCw({o.X, o.Y}, cx, cy, c, s);
        o.X = centre.x;
        o.Y = centre.y;
        o.ParamB = wrapAngle(int64_t(o.ParamB) - milli);
        o.ParamA = wrapAngle(int64_t(o.ParamA) - milli);
        break;
    }
    // A text's rotation has the turn added instead, and each stroke is turned as its own TRACK
    // about the same centre.
    case TEXT: {
        o.ParamC = wrapAngle(int64_t(o.ParamC) + milli);
        const FPoint ref = rotatedCw({o.X, o.Y}, cx, cy, c, s);
        o.X = ref.x;
        o.Y = ref.y;
        for (TObjekt &st : o.Strokes) RotateAbout(st, cx, cy, angleDeg);
        break;
    }
    default: break;
    }
}

// The slot is also the byte index in a pad's ParamB, so C2 uses bits 8..15.
int CopperSlot(int layer)
{
    switch (layer) {
    case C1: return 0;
    case C2: return 1;
    case I1: return 2;
    case I2: return 3;
    default: return -1;
    }
}

// Bit i stands for spoke i + 1, and each swap exchanges two bits only when they differ. For
// example, 0x01 (spoke 1) becomes 0x10 (spoke 5) for any form but 7, and stays 0x01 for form 7.
uint8_t MirrorSpokeByte(uint8_t b, int form)
{
    auto swapBits = [](uint8_t v, int i, int j) -> uint8_t {
        const bool bi = v >> i & 1, bj = v >> j & 1;
        if (bi != bj) v ^= uint8_t((1u << i) | (1u << j));
        return v;
    };
    if (form == 7) return swapBits(swapBits(swapBits(b, 1, 7), 2, 6), 3, 5);
    return swapBits(swapBits(swapBits(b, 0, 4), 1, 3), 5, 7);
}

namespace {

// Mirrors about the line coordinate = c; `alongX` picks the coordinate.
void mirror(TObjekt &o, double c, bool alongX)
{
    auto flip = [&](float v) { return float(2.0 * c - v); };
    auto flipPoints = [&](std::vector<FPoint> &pts) {
        for (FPoint &p : pts) (alongX ? p.x : p.y) = flip(alongX ? p.x : p.y);
    };
    switch (o.Kind) {
    // Each of the four layer bytes of the spoke mask is remapped with the pad's own form.
    case PAD: {
        (alongX ? o.X : o.Y) = flip(alongX ? o.X : o.Y);
        flipPoints(o.Points);
        uint32_t mask = 0;
        for (int i = 0; i < 4; ++i)
            mask |= uint32_t(MirrorSpokeByte(uint8_t(uint32_t(o.ParamB) >> (8 * i)), o.Form)) << (8 * i);
        o.ParamB = int32_t(mask);
        break;
    }
    // An SMD pad runs its single spoke byte through the form-1 table, and only that byte is
    // written back.
    case SMDPAD:
        flipPoints(o.Points);
        o.ParamB = MirrorSpokeByte(uint8_t(o.ParamB & 0xFF), 1);
        break;
    case TRACK:
    case ZONE: flipPoints(o.Points); break;
    // The centre moves by a rounded 2·(c - v). Mirroring about a vertical line maps an angle a to
    // 180° - a, and about a horizontal line to -a. This reverses the arc's direction, so start and
    // stop swap: MirrorX of a 0°..90° arc gives start 90° and stop 180°.
    case CIRCLE: {
        float &v = alongX ? o.X : o.Y;
        v = float(v + roundEven(2.0 * (c - v)));
        const int32_t base = alongX ? 180000 : 360000;
        auto m = [&](int32_t a) { int32_t r = base - a; return r < 0 ? r + 360000 : r; };
        const int32_t start = m(o.ParamB), stop = m(o.ParamA);
        o.ParamB = stop;
        o.ParamA = start;
        break;
    }
    // Toggles the mirror flag for the axis, reflects the reference point and strokes, and negates
    // the rotation within [0, 360000), keeping 0 as 0.
    case TEXT:
        if (alongX) o.OptB = o.OptB ? 0 : 1;
        else o.OptC = o.OptC ? 0 : 1;
        (alongX ? o.X : o.Y) = flip(alongX ? o.X : o.Y);
        for (TObjekt &s : o.Strokes) mirror(s, c, alongX);
        o.ParamC = o.ParamC == 0 ? 0 : 360000 - o.ParamC;
        break;
    default: break;
    }
}

}  // namespace

void MirrorX(TObjekt &o, double cx) { mirror(o, cx, true); }
void MirrorY(TObjekt &o, double cy) { mirror(o, cy, false); }

int NodeHit(const TObjekt &o, FPoint p, double zoom)
{
    // For TRACK and ZONE the grab square has half-size ParamA / 2.1, but at least about 3 pixels.
    // Width 2100 at zoom 0.001 gives g = 1000 and g·zoom = 1 < 3, so g = 3000. A vertex hit
    // returns the last matching index; otherwise a hit on a segment midpoint returns 500000 + the
    // segment index, where a ZONE's closing edge also counts.
    if (o.Kind == TRACK || o.Kind == ZONE) {
        double g = o.ParamA / 2.1;
        if (g * zoom < 3) g = roundEven(3.0 / zoom);
        const auto &pts = o.Points;
        int hit = -1;
        for (size_t i = 0; i < pts.size(); ++i)
            if (inHalfOpenSquare(p, pts[i].x, pts[i].y, g)) hit = int(i);
        if (hit >= 0) return hit;
        const size_t n = pts.size();
        const size_t segs = o.Kind == ZONE ? n : (n > 0 ? n - 1 : 0);
        for (size_t i = 0; i < segs && n >= 2; ++i) {
            const FPoint a = pts[i], b = pts[(i + 1) % n];
            if (inHalfOpenSquare(p, (double(a.x) + b.x) / 2, (double(a.y) + b.y) / 2, g)) hit = int(i);
        }
        return hit >= 0 ? 500000 + hit : -1;
    }
    // For a CIRCLE the grab points are the arc ends at mid-ring radius. The stop end (ParamA) is
    // tested first and returns 1; the start (ParamB) returns 0.
    if (o.Kind == CIRCLE) {
        double g = roundEven((double(o.SizeA) - o.SizeB) / 2);
        if (g * zoom < 3) g = roundEven(3.0 / zoom);
        const double r = o.SizeA - (double(o.SizeA) - o.SizeB) / 2;
        auto at = [&](int32_t milli) {
            const double a = milli / 1000.0 * kPi / 180.0;
            return std::pair{o.X + r * std::cos(a), o.Y + r * std::sin(a)};
        };
        const auto [sx, sy] = at(o.ParamB);
        const auto [ex, ey] = at(o.ParamA);
        if (inHalfOpenSquare(p, ex, ey, g)) return 1;
        if (inHalfOpenSquare(p, sx, sy, g)) return 0;
        return -1;
    }
    return -1;
}

// An SMD pad's centre is the midpoint of the diagonal Points[0]–Points[2]. Kinds without a stored
// centre use the middle of their bounds.
FPoint GetCentre(const TObjekt &o)
{
    switch (o.Kind) {
    case PAD:
    case CIRCLE: return {o.X, o.Y};
    case SMDPAD:
        if (o.Points.size() >= 3)
            return {float((double(o.Points[0].x) + o.Points[2].x) / 2), float((double(o.Points[0].y) + o.Points[2].y) / 2)};
        return {o.X, o.Y};
    default: {
        const DRect r = GetBounds(o);
        return {float(r.left + (r.right - r.left) / 2.0), float(r.bottom - std::abs(r.bottom - r.top) / 2.0)};
    }
    }
}

double VectorDirection(double dx, double dy)
{
    double a = std::atan2(-dy, dx);
    if (a < 0) a += 2 * kPi;
    // A tiny negative atan2 result can round to exactly 2π after the addition; this keeps the
    // result below 2π.
    if (a >= 2 * kPi) a -= 2 * kPi;
    return a;
}

double PadRotation(const TObjekt &o)
{
    if (o.Kind != PAD) return 0;
    // Octagons (2, 5, 8) measure along Points[1]→[2], the flat y + hh side between the chamfers,
    // and other forms along Points[0]→[1]; both read 0° when unrotated. Form 7's edge runs from
    // (x, y + r) to (x, y - r), which reads as 90°, so 90° is subtracted.
    const size_t i = (o.Form == 2 || o.Form == 5 || o.Form == 8) ? 2 : 1;
    if (o.Points.size() <= i) return 0;
    const FPoint a = o.Points[i - 1], b = o.Points[i];
    double deg = VectorDirection(double(b.x) - a.x, double(b.y) - a.y) * 180.0 / kPi;
    if (o.Form == 7) deg -= 90;
    // Rounded to hundredths of a degree and then wrapped into [0, 360): 359.996 rounds to 360.00
    // and wraps to 0.
    deg = roundEven(deg * 100.0) / 100.0;
    if (deg < 0) deg += 360;
    if (deg >= 360) deg -= 360;
    return deg;
}

// Unrounded degrees of the width edge Points[0]→[1].
double SmdRotation(const TObjekt &o)
{
    if (o.Kind != SMDPAD || o.Points.size() < 2) return 0;
    const FPoint a = o.Points[0], b = o.Points[1];
    return VectorDirection(double(b.x) - a.x, double(b.y) - a.y) * 180.0 / kPi;
}

std::vector<FPoint> PadKeyPoints(double x, double y, double r, int form, double e)
{
    // g is the enlarged radius, t the enlarged long half-size (2r + e) and k the chamfer cut,
    // about 0.585 of g. With r = 1000 and e = 0, k = 585 and form 5 is an octagon 4000 wide and
    // 2000 high. Forms 4 and 7 are the two axis ends of an oblong and ignore e; form 1 and unknown
    // forms give the horizontal diameter ±g.
    const double g = r + e, t = 2 * r + e, k = roundEven(0.585 * g);
    auto oct = [&](double hw, double hh) -> std::vector<FPoint> {
        return {{float(x - hw), float(y + hh - k)}, {float(x - hw + k), float(y + hh)},
                {float(x + hw - k), float(y + hh)}, {float(x + hw), float(y + hh - k)},
                {float(x + hw), float(y - hh + k)}, {float(x + hw - k), float(y - hh)},
                {float(x - hw + k), float(y - hh)}, {float(x - hw), float(y - hh + k)}};
    };
    auto rect = [&](double hw, double hh) -> std::vector<FPoint> {
        return {{float(x - hw), float(y + hh)}, {float(x + hw), float(y + hh)},
                {float(x + hw), float(y - hh)}, {float(x - hw), float(y - hh)}};
    };
    switch (form) {
    case 2: return oct(g, g);
    case 3: return rect(g, g);
    case 4: return {{float(x - r), float(y)}, {float(x + r), float(y)}};
    case 5: return oct(t, g);
    case 6: return rect(t, g);
    case 7: return {{float(x), float(y + r)}, {float(x), float(y - r)}};
    case 8: return oct(g, t);
    case 9: return rect(g, t);
    default: return {{float(x - g), float(y)}, {float(x + g), float(y)}};
    }
}

void SetPadForm(TObjekt &o, int form, double enlargement)
{
    // The rotation is read from the current Points before they are replaced.
    const double a = PadRotation(o);
    // Only forms 1..9 are stored. Any other value (growBy passes -1) keeps the form and only
    // rebuilds the points with the enlargement. Near 90° or 270° the wide and tall forms swap
    // because the points are turned afterwards: asking for form 5 on a pad at 90° stores form 8,
    // whose tall outline, turned by 90°, lies wide.
    if (form >= 1 && form <= 9) {
        o.Form = uint8_t(form);
        const double whole = roundEven(a);
        if ((whole >= 45 && whole <= 135) || (whole >= 225 && whole <= 315))
            o.Form = uint8_t(swappedOrientation(o.Form));
    }
    std::vector<FPoint> pts = PadKeyPoints(o.X, o.Y, o.SizeA, o.Form, enlargement);
    const double rad = a * kPi / 180.0, c = std::cos(rad), s = std::sin(rad);
    for (FPoint &p : pts) p = rotatedCw(p, o.X, o.Y, c, s);
    o.Points = std::move(pts);
}

void SetSmdSize(TObjekt &o, double width, double height)
{
    // Needs four corners, and a negative width or height keeps the current edge length. The
    // rectangle is rebuilt about the current centre in InitSmdPad's corner order, turned back to
    // the old rotation, and SizeA/SizeB follow.
    if (o.Kind != SMDPAD || o.Points.size() < 4) return;
    const FPoint centre = GetCentre(o);
    const double rot = SmdRotation(o);
    const double w = width >= 0 ? width : dist(o.Points[0], o.Points[1]);
    const double h = height >= 0 ? height : dist(o.Points[1], o.Points[2]);
    const double x = centre.x, y = centre.y;
    std::vector<FPoint> pts = {{float(x - w / 2), float(y + h / 2)}, {float(x + w / 2), float(y + h / 2)},
                               {float(x + w / 2), float(y - h / 2)}, {float(x - w / 2), float(y - h / 2)}};
    const double rad = rot * kPi / 180.0, c = std::cos(rad), s = std::sin(rad);
    for (FPoint &p : pts) p = rotatedCw(p, x, y, c, s);
    o.Points = std::move(pts);
    o.SizeA = float(w);
    o.SizeB = float(h);
}

namespace {

void growBy(TObjekt &o, int32_t d, int sign)
{
    // Pads are rebuilt by SetPadForm: growing passes d / 2 as the radius enlargement, and
    // shrinking passes 0, which rebuilds the outline at SizeA. A CIRCLE's outer radius rises and
    // its inner radius falls by d / 2, so the ring thickens by d. Tracks and text strokes widen by
    // d, and an SMD pad's width and height each change by d.
    switch (o.Kind) {
    case PAD: SetPadForm(o, -1, sign > 0 ? d / 2.0 : 0.0); break;
    case TRACK:
    case ZONE: o.ParamA += sign * d; break;
    case CIRCLE:
        o.SizeA = float(o.SizeA + sign * d / 2.0);
        o.SizeB = float(o.SizeB - sign * d / 2.0);
        break;
    case TEXT:
        for (TObjekt &s : o.Strokes) s.ParamA += sign * d;
        break;
    case SMDPAD:
        if (o.Points.size() >= 4)
            SetSmdSize(o, dist(o.Points[0], o.Points[1]) + sign * d, dist(o.Points[1], o.Points[2]) + sign * d);
        break;
    default: break;
    }
}

}  // namespace

void Grow(TObjekt &o, int32_t d) { growBy(o, d, 1); }
void Shrink(TObjekt &o, int32_t d) { growBy(o, d, -1); }

void Sanitise(TObjekt &o)
{
    auto fix = [](float &v) {
        // Non-finite values and values beyond ±10 000 000 units (1 m at 10 000 units per mm) are
        // set to 0.
        if (!std::isfinite(v) || v < -10000000.0f || v > 10000000.0f) v = 0;
    };
    fix(o.X);
    fix(o.Y);
    fix(o.SizeA);
    fix(o.SizeB);
    if (o.Clearance < -10000000 || o.Clearance > 10000000) o.Clearance = 0;
}

bool IsThroughPad(const TObjekt &o) { return o.Kind == PAD && o.ThroughPad && isCopperLayer(o.Layer); }

// A pad whose rounded drill radius reaches its outer radius has no copper ring.
bool IsBareHole(const TObjekt &o) { return o.Kind == PAD && roundEven(o.SizeB) >= o.SizeA; }

bool HasMaskOpening(const TObjekt &o)
{
    return o.SolderMask && (o.Layer == C1 || o.Layer == C2 || IsThroughPad(o)) && !IsBareHole(o);
}

bool CountsPlusOne(const TObjekt &o)
{
    return o.Kind == ZONE && (o.Layer == C1 || o.Layer == C2) && o.SolderMaskCutout == 1;
}

uint8_t ThermalSpokes(const TObjekt &o, int layer)
{
    // Returns the ParamB byte for the layer's copper slot; non-copper layers have no spokes (0).
    const int i = CopperSlot(layer);
    return i < 0 ? 0 : uint8_t(uint32_t(o.ParamB) >> (8 * i));
}

void SetThermalSpokes(TObjekt &o, int layer, uint8_t spokes)
{
    // Replaces only that layer's byte; on I1 (slot 2) that is bits 16..23.
    const int i = CopperSlot(layer);
    if (i < 0) return;
    uint32_t m = uint32_t(o.ParamB);
    m = (m & ~(0xFFu << (8 * i))) | (uint32_t(spokes) << (8 * i));
    o.ParamB = int32_t(m);
}

bool HasSpoke(const TObjekt &o, int n, int layer)
{
    // Spoke n (1..8) is bit n - 1 of the layer's byte.
    return n >= 1 && n <= 8 && (ThermalSpokes(o, layer) >> (n - 1) & 1);
}

}  // namespace tracora
