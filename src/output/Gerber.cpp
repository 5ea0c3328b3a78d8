/*
 * Writes one Gerber layer file. TGerberFile builds the draw commands in a byte string in memory
 * and collects the apertures they use, and Finish then writes the header, the aperture table, the
 * body and the end mark to the file atomically. BeginFile resets the D-code counter and the body,
 * so it comes before any drawing. WriteObject sends each board object by kind to the pad, SMD,
 * track, zone, circle or text writer. Each writer turns board coordinates into file integers
 * through toFile and clears fits_ when a value leaves the coordinate range. Finish writes nothing
 * while fits_ is false.
 */
#include "output/Gerber.h"

#include "base/Rounding.h"
#include "model/Outline.h"
#include "model/StrokeFont.h"
#include "model/Hatch.h"
#include "output/Texts.h"

#include <QSaveFile>
#include <charconv>
#include <cmath>
#include <numbers>

namespace tracora {
namespace {

constexpr double kPi = std::numbers::pi;
// The end-of-file mark, appended after the body by both text() and Finish.
constexpr char kEnd[] = "M02*\r\n";

// Appends a decimal integer: the body of a Gerber file is mostly these.
inline void putInt(std::string &s, int64_t v)
{
    // 24 characters hold any int64 with its sign, so to_chars always succeeds here.
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    s.append(buf, r.ptr);
}

inline void putLine(std::string &s, std::string_view line)
{
    s.append(line);
    s.append("\r\n", 2);
}

QString num(int64_t v) { return QString::number(v); }

double dist(FPoint a, FPoint b) { return std::hypot(double(a.x) - b.x, double(a.y) - b.y); }

// Pad forms that padRule draws as a filled region from their key points; forms 1, 4 and 7 are
// handled apart there.
bool isRegionForm(int f) { return f == 2 || f == 3 || f == 5 || f == 6 || f == 8 || f == 9; }

}  // namespace

// Board units are ten-thousandths of a millimetre, so 25400 units gives "2.540", the same as the
// default aperture in head().
QString GerberSize(int64_t units)
{
    // QString::number ignores the locale; the replace guards the format against any change there.
    return QString::number(units / 10000.0, 'f', 3).replace(',', '.');
}

// Mirroring maps x to mirrorWidth_ − x: about X = 0 when the user's origin is the zero point, else
// about the board width.
TGerberFile::TGerberFile(const QString &path, const ExportFrame &frame, bool mirror)
    : path_(path), frame_(frame), mirror_(mirror), mirrorWidth_(frame.originInUse ? 0 : frame.width)
{
}

// D-codes start at 10 because Gerber reserves the lower codes. FSLAX34Y34 with MOMM gives four
// decimals in millimetres, so one file integer is one board unit.
void TGerberFile::BeginFile(const QString &layerName)
{
    nextDcode_ = 10;
    body_.clear();
    body_.reserve(1 << 16);
    putLine(body_, "%LPD*%");
    header_ = {"%FSLAX34Y34*%", "%MOMM*%", "%LN" + layerName + "*%", "G71*", "G01*"};
}

GPoint TGerberFile::toFile(double x, double y) const
{
    // The frame shift moves points to the chosen zero point, and the height turns the board's
    // negative Y range positive. Without an origin, y = −height lands on file Y 0.
    const double fx = x + frame_.shiftX, fy = y + frame_.shiftY + frame_.height;
    // The half unit lets values that round to the maximum pass here. checked() then tests the
    // rounded value exactly, along with its mirrored X.
    const double limit = double(kGerberMaxCoordinate) + 0.5;
    if (!(std::abs(fx) < limit && std::abs(fy) < limit)) {  // also catches a value that is not a number
        fits_ = false;
        return {};
    }
    return checked({roundToInt64(fx), roundToInt64(fy)});
}

GPoint TGerberFile::checked(GPoint p) const
{
    // The mirrored X is tested as well, since width − x can leave the range even when x fits.
    if (std::abs(p.x) > kGerberMaxCoordinate || std::abs(p.y) > kGerberMaxCoordinate ||
        std::abs(mirrored(p.x)) > kGerberMaxCoordinate)
        fits_ = false;
    return p;
}

void TGerberFile::MoveTo(GPoint p)
{
    // Points come from toFile or checked() unmirrored; MoveTo and DrawTo apply the mirror
    // themselves.
    xy({mirrored(p.x), p.y});
    putLine(body_, "D02*");
}

void TGerberFile::DrawTo(GPoint p)
{
    xy({mirrored(p.x), p.y});
    putLine(body_, "D01*");
}

void TGerberFile::selectCode(uint32_t dcode)
{
    body_.append("G54D");
    putInt(body_, dcode);
    putLine(body_, "*");
}

// Apertures are matched by sameAs in a linear search. A new one gets the next D-code, and every
// call writes a G54D selection, even for the aperture already in use.
void TGerberFile::select(const TBlende &a)
{
    for (const TBlende &b : apertures_)
        if (b.sameAs(a)) {
            selectCode(b.dcode);
            return;
        }
    TBlende n = a;
    n.dcode = nextDcode_++;
    apertures_.push_back(n);
    selectCode(n.dcode);
}

void TGerberFile::SetPenwidth(int32_t d)
{
    TBlende a;
    a.kind = TBlende::Stroke;
    a.size = d;
    select(a);
    // Kept for the flat end caps in track(), whose square is half this width wide.
    pen_ = d;
}

// outer is a radius, which head() doubles into the circle's diameter; the inner size is not used,
// so the flash is a full disc.
void TGerberFile::FlashRoundPad(int32_t, int32_t outer)
{
    TBlende a;
    a.kind = TBlende::RoundPad;
    a.size = outer;
    select(a);
    putLine(body_, "D03*");
}

void TGerberFile::FlashRect(int32_t w, int32_t h)
{
    TBlende a;
    a.kind = TBlende::Rect;
    a.width = w;
    a.height = h;
    select(a);
    putLine(body_, "D03*");
}

void TGerberFile::Flash() { putLine(body_, "D03*"); }
void TGerberFile::BeginRegion() { putLine(body_, "G36*"); }
void TGerberFile::EndRegion() { putLine(body_, "G37*"); }
void TGerberFile::ClearPolarity() { putLine(body_, "%LPC*%"); }
void TGerberFile::DarkPolarity() { putLine(body_, "%LPD*%"); }
// Starts a new named layer with clear polarity, so that what follows erases the copper drawn
// before it.
void TGerberFile::BeginHolePunch()
{
    putLine(body_, "%LNAUGENFREISTANZEN*%");
    putLine(body_, "%LPC*%");
}

void TGerberFile::Arc(GPoint c, GPoint s, GPoint e, bool filled)
{
    // A mirror reverses the turning direction, so start and end swap to keep a counterclockwise
    // G03 over the same arc.
    if (mirror_) {
        c.x = mirrorWidth_ - c.x;
        const GPoint ms{mirrorWidth_ - e.x, e.y}, me{mirrorWidth_ - s.x, s.y};
        s = ms;
        e = me;
    }
    // The ring first, with the current pen. A filled circle then adds the sector region, and the
    // chord stroke gives its straight edge the ring's width.
    arcLines(c, s, e);
    if (!filled) return;
    sectorLines(c, s, e);
    // The chord stroke with the ring's pen; zero length for a full circle.
    if (!(s == e)) {
        xy(e);
        putLine(body_, "D02*");
    }
    xy(s);
    putLine(body_, "D01*");
}

void TGerberFile::xy(GPoint p)
{
    body_ += 'X';
    putInt(body_, p.x);
    body_ += 'Y';
    putInt(body_, p.y);
}

void TGerberFile::arcLines(GPoint c, GPoint s, GPoint e)
{
    putLine(body_, "G75*");
    body_.append("G01");
    xy(s);
    putLine(body_, "D02*");
    body_.append("G03");
    xy(e);
    body_ += 'I';
    putInt(body_, c.x - s.x);
    body_ += 'J';
    putInt(body_, c.y - s.y);
    putLine(body_, "D01*");
    putLine(body_, "G01*");
}

void TGerberFile::sectorLines(GPoint c, GPoint s, GPoint e)
{
    // A region is a closed contour: a partial arc is closed back along its chord.
    putLine(body_, "G36*");
    arcLines(c, s, e);
    if (!(s == e)) {
        xy(s);
        putLine(body_, "D01*");
    }
    putLine(body_, "G37*");
}

// For points not yet mirrored. Arc mirrors before it calls sectorLines directly, so the mirror is
// applied only once.
void TGerberFile::sector(GPoint c, GPoint s, GPoint e)
{
    if (mirror_) {
        c.x = mirrorWidth_ - c.x;
        const GPoint ms{mirrorWidth_ - e.x, e.y}, me{mirrorWidth_ - s.x, s.y};
        s = ms;
        e = me;
    }
    sectorLines(c, s, e);
}

// closeOnlyIfNeeded skips the closing segment when the last point already equals the first, as in
// stored zone contours.
void TGerberFile::region(const std::vector<GPoint> &pts, bool closeOnlyIfNeeded)
{
    if (pts.size() < 3) return;  // no area: a degenerate contour would only upset readers
    BeginRegion();
    MoveTo(pts[0]);
    for (size_t i = 1; i < pts.size(); ++i) DrawTo(pts[i]);
    if (!closeOnlyIfNeeded || !(pts.back() == pts[0])) DrawTo(pts[0]);
    EndRegion();
}

// Traced without an origin (ox = 0, oy = −h), the corners are (0,h), (w,h), (w,0), (0,0), back to
// (0,h). The outline uses whatever pen was selected last.
void TGerberFile::BoardRectangle()
{
    const double ox = frame_.frameOriginX(), oy = frame_.frameOriginY(), w = frame_.width, h = frame_.height;
    // Already frame coordinates: no shift and no Y offset is added again.
    auto p = [this](double x, double y) {
        if (!(std::abs(x) <= double(kGerberMaxCoordinate) && std::abs(y) <= double(kGerberMaxCoordinate))) {
            fits_ = false;
            return GPoint{};
        }
        return checked({roundToInt64(x), roundToInt64(y)});
    };
    MoveTo(p(-ox, -oy));
    DrawTo(p(w - ox, -oy));
    DrawTo(p(w - ox, -h - oy));
    DrawTo(p(-ox, -h - oy));
    DrawTo(p(-ox, -oy));
}

// offset grows the copper (positive) or shrinks it (negative). SizeA acts as a radius, so the
// flash and the stroke pen both use twice its size.
void TGerberFile::padRule(const TObjekt &o, int32_t offset)
{
    const int form = o.Form;
    if (form == 1) {
        const int32_t outer = roundToInt(double(o.SizeA) + offset);
        if (outer <= 0) return;  // shrunk away by a negative offset
        MoveTo(toFile(o.X, o.Y));
        FlashRoundPad(roundToInt(o.SizeB), outer);
    } else if (form == 4 || form == 7) {
        // For example, SizeA 5000 and offset 1000 give a 12000-unit pen from the first to the
        // second point.
        const int32_t pen = 2 * roundToInt(double(o.SizeA) + offset);
        if (pen <= 0 || o.Points.size() < 2) return;
        SetPenwidth(pen);
        MoveTo(toFile(o.Points[0].x, o.Points[0].y));
        DrawTo(toFile(o.Points[1].x, o.Points[1].y));
    } else if (isRegionForm(form)) {
        // Grown and shrunk alike from the form's key points, turned like the stored outline.
        if (double(o.SizeA) + offset <= 0) return;
        const std::vector<FPoint> q = GrownKeyPoints(o, 2 * offset);
        // scratch_ is reused to avoid reallocation; nothing that region calls touches it before
        // region returns.
        std::vector<GPoint> &pts = scratch_;
        pts.clear();
        for (const FPoint &p : q) pts.push_back(toFile(p.x, p.y));
        region(pts, false);
    }
}

void TGerberFile::smdRule(const TObjekt &o, int32_t offset)
{
    if (o.Points.size() < 4) return;
    // Side lengths between the first three corners, each grown by the offset on both sides.
    const double s1 = dist(o.Points[0], o.Points[1]) + 2.0 * offset;
    const double s2 = dist(o.Points[1], o.Points[2]) + 2.0 * offset;
    if (roundToInt(s1) <= 0 || roundToInt(s2) <= 0) return;  // shrunk away
    // An angle of exactly 360 becomes 0. Within 0.1° of an axis the pad is flashed as a rectangle,
    // with width and height swapped near 90° or 270°; any other angle is written as a region.
    double theta = SmdRotation(o);
    if (theta >= 360) theta -= 360;
    const FPoint c = GetCentre(o);
    const bool near0 = theta < 0.1 || std::abs(theta - 180) < 0.1;
    const bool near90 = std::abs(theta - 90) < 0.1 || std::abs(theta - 270) < 0.1;
    if (near0 || near90) {
        MoveTo(toFile(c.x, c.y));
        if (near0)
            FlashRect(roundToInt(s1), roundToInt(s2));
        else
            FlashRect(roundToInt(s2), roundToInt(s1));
        return;
    }
    std::vector<GPoint> &pts = scratch_;
    pts.clear();
    for (const FPoint &p : GrownKeyPoints(o, 2 * offset)) pts.push_back(toFile(p.x, p.y));
    region(pts, false);
}

void TGerberFile::track(const TObjekt &o, int32_t offset)
{
    // The width grows by the offset on each side: ParamA 2000 with offset 500 gives 3000.
    const int32_t w = o.ParamA + 2 * offset;
    if (w <= 0 || o.Points.empty()) return;  // no zero or negative apertures
    SetPenwidth(w);
    MoveTo(toFile(o.Points[0].x, o.Points[0].y));
    for (size_t i = 1; i < o.Points.size(); ++i) DrawTo(toFile(o.Points[i].x, o.Points[i].y));
    if (o.Points.size() < 2) return;
    // A square over the round cap at a flat end.
    auto flat = [&](FPoint p, FPoint from) {
        double ux = double(p.x) - from.x, uy = double(p.y) - from.y;
        const double len = std::hypot(ux, uy);
        if (len == 0) return;
        ux /= len;
        uy /= len;
        const double nx = -uy, ny = ux, h = pen_ / 2.0;
        region({toFile(p.x - h * nx, p.y - h * ny), toFile(p.x + h * nx, p.y + h * ny),
                toFile(p.x + h * nx + h * ux, p.y + h * ny + h * uy),
                toFile(p.x - h * nx + h * ux, p.y - h * ny + h * uy)},
               false);
    };
    const size_t n = o.Points.size();
    // Bit 0 of Form makes the start flat, bit 1 the end. Each square covers the half-disc that the
    // round pen leaves beyond that end.
    if (o.Form & 1) flat(o.Points[0], o.Points[1]);
    if (o.Form & 2) flat(o.Points[n - 1], o.Points[n - 2]);
}

void TGerberFile::zone(const TObjekt &o, int32_t offset, bool clearPass)
{
    if (o.Points.empty()) return;
    const int32_t w = o.ParamA + 2 * offset;
    std::vector<GPoint> &pts = scratch_;
    pts.clear();
    for (const FPoint &p : o.Points) pts.push_back(toFile(p.x, p.y));
    // The zone is filled solid when it is not hatched, is a cutout, or is drawn on the clearing
    // pass. pts keeps its file points through the hatch branch for the border stroke below.
    if (!o.OptB || o.Cutout || clearPass) {
        region(pts, true);
    } else {
        // The same hatch lines as on screen.
        const int32_t pitch = ZoneHatchPitch(o, offset);
        SetPenwidth(pitch / 2);
        for (const HatchSegment &seg : ZoneHatchSegments(o, pitch)) {
            MoveTo(toFile(seg[0].x, seg[0].y));
            DrawTo(toFile(seg[1].x, seg[1].y));
        }
    }
    if (w >= 1) {
        SetPenwidth(w);
        MoveTo(pts[0]);
        for (size_t i = 1; i < pts.size(); ++i) DrawTo(pts[i]);
        if (!(pts.back() == pts[0])) DrawTo(pts[0]);
    }
}

void TGerberFile::circle(const TObjekt &o, int32_t offset)
{
    // The outer radius grows and the inner one shrinks. For SizeA 10000, SizeB 8000 and offset 0,
    // the ring is 2000 wide and the pen runs at r = 9000.
    const double outer = double(o.SizeA) + offset, inner = double(o.SizeB) - offset;
    const int32_t w = roundToInt(outer - inner);
    const bool filled = o.OptA != 0;
    if (outer <= 0 || (w <= 0 && !filled)) return;  // shrunk away; no zero or negative pens
    const double r = w > 0 ? outer - roundToInt(w / 2.0) : outer;
    // The arc's I and J are radius components and use the coordinate format as well.
    if (!(r <= double(kGerberMaxCoordinate))) fits_ = false;
    // Angles are in thousandths of a degree. A span under 0.1° or over 359.9° leaves both angles
    // at 0, so start equals end and a full circle is drawn.
    const int64_t start = o.ParamB, stop = o.ParamA;
    const int64_t span = std::abs(stop - start);
    double a0 = 0, a1 = 0;
    if (!(span < 100 || span > 359900)) {
        a0 = start / 1000.0 * kPi / 180.0;
        a1 = stop / 1000.0 * kPi / 180.0;
    }
    if (w <= 0) {
        // A disc without ring width: the sector alone, no stroke with some earlier pen.
        const GPoint c = toFile(o.X, o.Y), s = toFile(o.X + r * std::cos(a0), o.Y + r * std::sin(a0)),
                     e = toFile(o.X + r * std::cos(a1), o.Y + r * std::sin(a1));
        sector(c, s, e);
        return;
    }
    SetPenwidth(w);
    Arc(toFile(o.X, o.Y), toFile(o.X + r * std::cos(a0), o.Y + r * std::sin(a0)),
        toFile(o.X + r * std::cos(a1), o.Y + r * std::sin(a1)), filled);
}

void TGerberFile::WriteObject(const TObjekt &o, int32_t offset, bool clearPass)
{
    switch (o.Kind) {
    case PAD:
        // A pad whose hole is at least its copper size writes nothing on a copper pass, but still
        // clears on the clearing pass.
        if (!clearPass && roundToInt(o.SizeB) >= roundToInt(o.SizeA)) return;  // a bare hole has no copper
        padRule(o, offset);
        break;
    case SMDPAD: smdRule(o, offset); break;
    case TRACK: track(o, offset); break;
    case ZONE: zone(o, offset, clearPass); break;
    case CIRCLE: circle(o, offset); break;
    case TEXT: {
        if (IsHiddenText(o)) return;
        TObjekt rendered;
        const TObjekt *text = &o;
        // A rendered copy leaves the board's object unchanged.
        if (o.Strokes.empty() && !o.Text.isEmpty()) {
            // A text read from a file may not have been rendered yet.
            rendered = o;
            GenerateStrokes(rendered, false);
            text = &rendered;
        }
        for (const TObjekt &stroke : text->Strokes) {
            // Strokes are tracks, which write the same whatever their cutout mark; only
            // another kind of stroke takes the text's mark on a copy.
            if (stroke.Kind == TRACK || stroke.Cutout == o.Cutout) {
                WriteObject(stroke, offset, clearPass);
            } else {
                TObjekt s = stroke;
                s.Cutout = o.Cutout;
                WriteObject(s, offset, clearPass);
            }
        }
        break;
    }
    default: break;
    }
}

void TGerberFile::spokes(const TObjekt &pad, uint8_t mask, int layer)
{
    OutlineContext ctx;
    ctx.layer = layer;
    // Bits 0 to 7 of the mask select spokes 1 to 8, each written as a four-corner region.
    for (int k = 1; k <= 8; ++k) {
        if (!(mask & (1u << (k - 1)))) continue;
        const std::array<DPoint, 4> c = SpokeRectangle(pad, k, ctx);
        region({toFile(c[0].x, c[0].y), toFile(c[1].x, c[1].y), toFile(c[2].x, c[2].y), toFile(c[3].x, c[3].y)},
               false);
    }
}

void TGerberFile::WritePadThermal(const TObjekt &pad, int layer)
{
    // ParamC is a percentage of SizeA / 1.5: SizeA 6000 and ParamC 50 give 2000. The pen is
    // selected only when it is positive.
    const int32_t pen = roundToInt(double(pad.SizeA) / 1.5 / 100.0 * pad.ParamC);
    if (pen > 0) SetPenwidth(pen);
    spokes(pad, ThermalSpokes(pad, layer), layer);
}

void TGerberFile::WriteSmdThermal(const TObjekt &pad)
{
    if (pad.Points.size() < 4) return;
    const double sx = dist(pad.Points[0], pad.Points[1]), sy = dist(pad.Points[1], pad.Points[2]);
    const int32_t pen = roundToInt(std::min(sx, sy) / 3.0 / 100.0 * pad.ParamC);
    if (pen > 0) SetPenwidth(pen);
    spokes(pad, uint8_t(pad.ParamB & 0xff), pad.Layer);
}

void TGerberFile::WriteSolderMaskZone(const TObjekt &zone)
{
    std::vector<GPoint> pts;
    for (const FPoint &p : zone.Points) pts.push_back(toFile(p.x, p.y));
    region(pts, true);
}

QByteArray TGerberFile::head() const
{
    // Header and aperture table are a few lines; the body is already bytes.
    QStringList lines = header_;
    // A default D10 keeps the aperture table from being empty when nothing selected an aperture.
    if (apertures_.empty()) lines << "%ADD10C,2.540*%";
    for (const TBlende &a : apertures_) {
        const QString d = "%ADD" + num(a.dcode);
        switch (a.kind) {
        case TBlende::Stroke: lines << d + "C," + GerberSize(a.size) + "*%"; break;
        // RoundPad stores a radius, so the diameter written is twice the size.
        case TBlende::RoundPad: lines << d + "C," + GerberSize(2 * int64_t(a.size)) + "*%"; break;
        default: lines << d + "R," + GerberSize(a.width) + "X" + GerberSize(a.height) + "*%"; break;
        }
    }
    return (lines.join("\r\n") + "\r\n").toLatin1();
}

QByteArray TGerberFile::text() const
{
    const QByteArray h = head();
    QByteArray out;
    out.reserve(h.size() + qsizetype(body_.size()) + 6);
    out.append(h);
    out.append(body_.data(), qsizetype(body_.size()));
    out.append(kEnd);
    return out;
}

QString TGerberFile::Finish()
{
    if (!fits_) return kGerberOutOfFormat.str() + path_;
    QSaveFile f(path_);
    // Head, body and end mark go out as they are, without joining them in memory first.
    const QByteArray h = head();
    const qint64 bodySize = qint64(body_.size());
    // The body's write must return its full size, since a short write would leave a truncated
    // file.
    if (!f.open(QIODevice::WriteOnly) || f.write(h) < 0 || f.write(body_.data(), bodySize) != bodySize ||
        f.write(kEnd) < 0 || !f.commit())
        return kWriteFailed.str() + path_ + (f.errorString().isEmpty() ? QString() : " (" + f.errorString() + ")");
    return {};
}

}  // namespace tracora
