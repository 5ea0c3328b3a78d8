/*
 * Backs the properties panel. CollectCategories sorts the selected objects' ids into six
 * categories. Each Read function resolves the ids still present and folds each field through
 * Common into an optional, which is empty when the objects differ; position and count fields are
 * filled only for a single object. Each Apply function writes only the fields the edit holds,
 * clamps them, and clears flags the layer does not allow. The other functions convert between
 * board units and field values, rotate spoke bytes and format currents and areas. ApplyBoard also
 * deletes inner-layer objects when inner layers are turned off.
 */
#include "editing/Properties.h"

#include "base/Rounding.h"
#include "editing/Texts.h"
#include "editing/TextEditing.h"
#include "model/StrokeFont.h"

#include <QLocale>
#include <algorithm>
#include <bit>
#include <cmath>

namespace tracora {

namespace {

constexpr double kMm = kUnitsPerMm;

// The objects of a list that still exist, in list order.
template <class B, class O = std::conditional_t<std::is_const_v<B>, const TObjekt, TObjekt>>
std::vector<O *> resolve(B &b, const std::vector<ObjectId> &ids)
{
    std::vector<O *> out;
    out.reserve(ids.size());
    for (ObjectId id : ids)
        if (O *o = b.find(id)) out.push_back(o);
    return out;
}

// Folds the values of the objects into one: the first value, emptied as soon as another differs.
template <class T> class Common {
public:
    void add(const T &v)
    {
        if (!seen_) {
            value_ = v;
            seen_ = true;
        } else if (!(value_ == v)) {
            mixed_ = true;
        }
    }
    // No values also give nullopt; for example, adding 1, 1 and then 2 gives nullopt.
    std::optional<T> get() const { return seen_ && !mixed_ ? std::optional<T>(value_) : std::nullopt; }

private:
    T value_{};
    bool seen_ = false, mixed_ = false;
};

// Millimetres of board units at the precision a field shows (4 decimals), so that values of
// float sizes compare as the user sees them.
double mmOf(double units) { return roundEven(units) / kMm; }
// The reverse of mmOf, rounding half to even into whole board units.
int32_t unitsOf(double mm) { return int32_t(roundEven(mm * kMm)); }

const Text3 &name(int category, bool plural)
{
    static const Text3 *names[kPropertyCategories][2] = {{&kPropPad1, &kPropPadN},     {&kPropSmd1, &kPropSmdN},
                                                         {&kPropText1, &kPropTextN},   {&kPropRing1, &kPropRingN},
                                                         {&kPropTrack1, &kPropTrackN}, {&kPropZone1, &kPropZoneN}};
    // An out-of-range category is clamped to the first or last row instead of indexing past the
    // table.
    return *names[std::clamp(category, 0, kPropertyCategories - 1)][plural ? 1 : 0];
}

double dist(FPoint a, FPoint b) { return std::hypot(double(b.x) - a.x, double(b.y) - a.y); }

FPoint smdCentre(const TObjekt &o)
{
    // The centre is the midpoint of the diagonal from corner 0 to corner 2; with fewer than three
    // corners, X and Y are used.
    if (o.Points.size() < 3) return {o.X, o.Y};
    return {float((double(o.Points[0].x) + o.Points[2].x) / 2), float((double(o.Points[0].y) + o.Points[2].y) / 2)};
}

// n & 7 keeps the rotation within one byte, so the 8 − 0 used by SpokesStored becomes 0.
uint8_t rotl(uint8_t v, int n) { return std::rotl(v, n & 7); }

int spokeSteps(double rotationDeg)
{
    // The rotation is rounded to 45° steps and brought into 0 to 7. For example, −90° gives −2,
    // which becomes 6, and 405° gives 9 % 8 = 1.
    const int n = int(std::lround(rotationDeg / 45.0)) % 8;
    return n < 0 ? n + 8 : n;
}

// The byte of a pad the spoke buttons show: its own layer's, or for a through-plated pad
// with spokes per layer the active layer's.
int spokeLayer(const TObjekt &o, const EditingState &s)
{
    if (o.Kind == SMDPAD) return C1;
    if (o.ThroughPad && o.OptA && isCopperLayer(s.board.ActiveLayer)) return s.board.ActiveLayer;
    return isCopperLayer(o.Layer) ? int(o.Layer) : int(C1);
}

void raiseThermalClearance(TObjekt &o)
{
    // A thermal pad (OptB set) gets a clearance of at least 1000 units.
    if (o.OptB) o.Clearance = std::max<int32_t>(o.Clearance, 1000);
}

}  // namespace

int PropertyCategoryOf(const TObjekt &o)
{
    switch (o.Kind) {
    case PAD: return CatPad;
    case SMDPAD: return CatSmd;
    // Hidden texts and other kinds give −1 and stay out of every category.
    case TEXT: return IsHiddenText(o) ? -1 : CatText;
    case CIRCLE: return CatRing;
    case TRACK: return CatTrack;
    case ZONE: return CatZone;
    default: return -1;
    }
}

CategoryLists CollectCategories(const Board &b)
{
    CategoryLists lists;
    for (const auto &o : b.objects) {
        if (!o->Selected) continue;
        const int c = PropertyCategoryOf(*o);
        if (c >= 0) lists[size_t(c)].push_back(o->Id);
    }
    return lists;
}

// Every count but 1 takes the plural, 0 included.
QString CategoryName(int category, int count) { return name(category, count != 1).str(); }

QString CategoryLine(int category, int count)
{
    return QString::number(count) + QStringLiteral("; ") + CategoryName(category, count);
}

double CoordinateField(double coordinate, int32_t origin) { return (coordinate - origin) / kMm; }
// The reverse of CoordinateField, rounded half to even to whole units before being stored as
// float.
float CoordinateFromField(double mm, int32_t origin) { return float(roundEven(mm * kMm + origin)); }

uint8_t SpokesShown(uint8_t stored, double rotationDeg) { return rotl(stored, spokeSteps(rotationDeg)); }
// Rotating by 8 − steps undoes SpokesShown. For example, byte 0b00000001 at 90° is shown as
// 0b00000100, and rotl by 6 brings it back to 0b00000001.
uint8_t SpokesStored(uint8_t shown, double rotationDeg) { return rotl(shown, 8 - spokeSteps(rotationDeg)); }

QString SpokeWidthText(double units, bool mil)
{
    // The millimetres are rounded to two decimals before any conversion. For example, 0.3 mm ×
    // 39.37 = 11.811, shown as "11.8 mil"; 'g' drops trailing zeros in mm.
    const double mm = std::round(units / kMm * 100) / 100;
    QLocale loc;
    loc.setNumberOptions(QLocale::OmitGroupSeparator);
    if (mil) return loc.toString(std::round(mm * 39.37 * 10) / 10, 'f', 1) + QStringLiteral(" mil");
    return loc.toString(mm, 'g', 6) + QStringLiteral(" mm");
}

double TrackCurrent(double widthMm, int copperMicrons, int riseDegrees)
{
    const double t = copperMicrons / 1000.0, w = widthMm;
    // t is the copper thickness in mm, and a negative product gives 0. For example, 1 mm width, 35
    // µm and 10° give √(0.035·1·1.035·10) ≈ 0.602, times 3.675 ≈ 2.21 A.
    return 0.7 * 5.25 * std::sqrt(std::max(0.0, t * w * (w + t) * riseDegrees));
}

QString TrackCurrentText(double widthMm, int copperMicrons, int riseDegrees)
{
    const double i = TrackCurrent(widthMm, copperMicrons, riseDegrees);
    QLocale loc;
    loc.setNumberOptions(QLocale::OmitGroupSeparator);
    // Three significant digits, written without an exponent.
    const int digits = i <= 0 ? 2 : std::max(0, 2 - int(std::floor(std::log10(i))));
    return loc.toString(i, 'f', digits) + QStringLiteral(" A");
}

double TrackLength(const TObjekt &track)
{
    double sum = 0;
    // The sum of segment lengths in board units, 0 for fewer than two nodes.
    for (size_t i = 1; i < track.Points.size(); ++i) sum += dist(track.Points[i - 1], track.Points[i]);
    return sum;
}

QString BoardAreaText(int32_t width, int32_t height, bool mil)
{
    QLocale loc;
    loc.setNumberOptions(QLocale::OmitGroupSeparator);
    if (mil) {
        // 254000 units make an inch and 100000 a centimetre. For example, 1000000 × 500000 units
        // give "50.000 cm²", rounded to three decimals.
        const double in2 = width / 254000.0 * (height / 254000.0);
        return loc.toString(in2, 'g', 4) + QStringLiteral(" in²");
    }
    const double cm2 = std::round(width / 100000.0 * (height / 100000.0) * 1000) / 1000;
    return loc.toString(cm2, 'f', 3) + QStringLiteral(" cm²");
}

double WrapAngle(double degrees)
{
    // One turn of correction brings values in [−360, 720) into [0, 360).
    if (degrees >= 360) return degrees - 360;
    if (degrees < 0) return degrees + 360;
    return degrees;
}

PadProperties ReadPads(const Board &b, const std::vector<ObjectId> &ids, const EditingState &s)
{
    PadProperties r;
    const auto pads = resolve(b, ids);
    Common<int> form, width;
    Common<double> outer, drill;
    Common<bool> via, thermal, individual;
    for (const TObjekt *o : pads) {
        form.add(o->Form);
        // SizeA and SizeB are shown doubled, as diameters, and ApplyPads stores half of the
        // entered value scaled by 5000 units per mm.
        outer.add(mmOf(o->SizeA * 2.0));
        drill.add(mmOf(o->SizeB * 2.0));
        via.add(o->ThroughPad != 0);
        thermal.add(o->OptB != 0);
        individual.add(o->OptA != 0);
        width.add(o->ParamC);
        r.anyCopper = r.anyCopper || isCopperLayer(o->Layer);
    }
    r.form = form.get();
    r.outerMm = outer.get();
    r.drillMm = drill.get();
    r.via = via.get();
    r.thermal = thermal.get();
    r.individual = individual.get();
    r.spokeWidth = width.get();
    // The outer size is taken from the first pad even when the pads differ.
    if (!pads.empty()) r.outerRadius = pads.front()->SizeA;
    if (pads.size() == 1) {
        const TObjekt &o = *pads.front();
        r.xMm = CoordinateField(o.X, s.board.OriginX);
        r.yMm = CoordinateField(o.Y, s.board.OriginY);
        // The stored byte of the layer from spokeLayer is rotated into the frame the buttons show.
        r.spokes = SpokesShown(ThermalSpokes(o, spokeLayer(o, s)), PadRotation(o));
        r.plated = o.ThroughPad != 0;
        r.thermalPanel = isCopperLayer(o.Layer) && o.OptB;
    }
    return r;
}

SmdProperties ReadSmds(const Board &b, const std::vector<ObjectId> &ids, const EditingState &s)
{
    SmdProperties r;
    const auto pads = resolve(b, ids);
    Common<double> sx, sy;
    Common<bool> thermal;
    Common<int> width;
    for (const TObjekt *o : pads) {
        // The sides are the distances from corner 0 to 1 and from 1 to 2; a pad with fewer corners
        // adds no size but still counts for the other fields.
        if (o->Points.size() >= 3) {
            sx.add(mmOf(dist(o->Points[0], o->Points[1])));
            sy.add(mmOf(dist(o->Points[1], o->Points[2])));
        }
        thermal.add(o->OptB != 0);
        width.add(o->ParamC);
        r.anyCopper = r.anyCopper || isCopperLayer(o->Layer);
    }
    r.sizeXMm = sx.get();
    r.sizeYMm = sy.get();
    r.thermal = thermal.get();
    r.spokeWidth = width.get();
    if (pads.size() == 1) {
        const TObjekt &o = *pads.front();
        const FPoint c = smdCentre(o);
        r.xMm = CoordinateField(c.x, s.board.OriginX);
        r.yMm = CoordinateField(c.y, s.board.OriginY);
        r.spokes = SpokesShown(ThermalSpokes(o, C1), SmdRotation(o));
        r.thermalPanel = isCopperLayer(o.Layer) && o.OptB;
        if (o.Points.size() >= 3) r.smallerSide = std::min(dist(o.Points[0], o.Points[1]), dist(o.Points[1], o.Points[2]));
    }
    return r;
}

TextProperties ReadTexts(const Board &b, const std::vector<ObjectId> &ids)
{
    TextProperties r;
    const auto texts = resolve(b, ids);
    Common<QString> text;
    Common<double> height;
    Common<int> angle, style, cls;
    Common<bool> mh, mv, cutout;
    int32_t thinnest = 0;
    for (const TObjekt *o : texts) {
        text.add(o->Text);
        height.add(mmOf(o->SizeA));
        // The stored thousandths of a degree are rounded to whole degrees, modulo 360.
        angle.add(int(std::lround(o->ParamC / 1000.0)) % 360);
        style.add(o->ParamA);
        cls.add(int(o->SizeB));
        mh.add(o->OptB != 0);
        mv.add(o->OptC != 0);
        cutout.add(o->Cutout != 0);
        const int32_t w = TextStrokeWidth(o->SizeA, int(o->SizeB));
        // thinnest keeps the smallest stroke width and stays 0 when no text is found.
        thinnest = thinnest == 0 ? w : std::min(thinnest, w);
        r.anyCopper = r.anyCopper || isCopperLayer(o->Layer);
    }
    r.text = text.get();
    r.heightMm = height.get();
    r.angle = angle.get();
    r.style = style.get();
    r.strokeClass = cls.get();
    r.mirrorH = mh.get();
    r.mirrorV = mv.get();
    r.cutout = cutout.get();
    r.thinnestStroke = thinnest;
    return r;
}

RingProperties ReadRings(const Board &b, const std::vector<ObjectId> &ids, const EditingState &s)
{
    RingProperties r;
    const auto rings = resolve(b, ids);
    Common<double> width, diameter, start, stop;
    Common<bool> filled, cutout;
    for (const TObjekt *o : rings) {
        const double outer = o->SizeA, inner = o->SizeB;
        width.add(mmOf(outer - inner));
        // SizeA is the outer and SizeB the inner radius, and the diameter works out to outer +
        // inner, that of the ring's centre line. For example, 10000 and 8000 give a width of 2000
        // and a diameter of 18000 units.
        diameter.add(mmOf(2 * (outer - (outer - inner) / 2)));
        // The start angle comes from ParamB and the stop angle from ParamA, both in thousandths of
        // a degree.
        start.add(WrapAngle(o->ParamB / 1000.0));
        stop.add(WrapAngle(o->ParamA / 1000.0));
        filled.add(o->OptA != 0);
        cutout.add(o->Cutout != 0);
        r.anyCopper = r.anyCopper || isCopperLayer(o->Layer);
    }
    r.widthMm = width.get();
    r.diameterMm = diameter.get();
    r.startDeg = start.get();
    r.stopDeg = stop.get();
    r.filled = filled.get();
    r.cutout = cutout.get();
    if (rings.size() == 1) {
        r.xMm = CoordinateField(rings.front()->X, s.board.OriginX);
        r.yMm = CoordinateField(rings.front()->Y, s.board.OriginY);
    }
    return r;
}

TrackProperties ReadTracks(const Board &b, const std::vector<ObjectId> &ids)
{
    TrackProperties r;
    const auto tracks = resolve(b, ids);
    Common<double> width;
    Common<bool> fs, fe, cutout;
    for (const TObjekt *o : tracks) {
        width.add(mmOf(o->ParamA));
        // Bit 0 of Form marks a flat start and bit 1 a flat end.
        fs.add(o->Form & 1);
        fe.add(o->Form & 2);
        cutout.add(o->Cutout != 0);
        r.anyCopper = r.anyCopper || isCopperLayer(o->Layer);
    }
    r.widthMm = width.get();
    r.flatStart = fs.get();
    r.flatEnd = fe.get();
    r.cutout = cutout.get();
    if (tracks.size() == 1) {
        r.length = TrackLength(*tracks.front());
        r.nodes = int(tracks.front()->Points.size());
    }
    return r;
}

ZoneProperties ReadZones(const Board &b, const std::vector<ObjectId> &ids)
{
    ZoneProperties r;
    const auto zones = resolve(b, ids);
    Common<double> width, spacing;
    Common<bool> hatched, autoSpacing, cutout, mask;
    for (const TObjekt *o : zones) {
        width.add(mmOf(o->ParamA));
        spacing.add(mmOf(o->ParamC));
        hatched.add(o->OptB != 0);
        autoSpacing.add(o->OptC != 0);
        cutout.add(o->Cutout != 0);
        mask.add(o->SolderMaskCutout != 0);
        r.anyCopper = r.anyCopper || isCopperLayer(o->Layer);
        // anyOuter tells whether the mask-opening option applies, since ApplyZones clears it off
        // C1 and C2.
        r.anyOuter = r.anyOuter || o->Layer == C1 || o->Layer == C2;
    }
    r.widthMm = width.get();
    r.spacingMm = spacing.get();
    r.hatched = hatched.get();
    r.autoSpacing = autoSpacing.get();
    r.cutout = cutout.get();
    r.maskCutout = mask.get();
    if (zones.size() == 1) r.nodes = int(zones.front()->Points.size());
    return r;
}

BoardProperties ReadBoard(const Board &b, const EditingState &s)
{
    return {s.board.Width / kMm, s.board.Height / kMm, b.name, s.board.InnerLayers != 0};
}

void ApplyPads(Board &b, const std::vector<ObjectId> &ids, const PadProperties &e, const EditingState &s)
{
    const auto pads = resolve(b, ids);
    // The order matters: sizes, then the layer rule for via and thermal, then OptA cleared on
    // non-through pads. The clearance is then raised and the spokes written using the OptA just
    // set, and SetPadForm rebuilds the outline last.
    for (TObjekt *o : pads) {
        if (e.xMm && pads.size() == 1) o->X = CoordinateFromField(*e.xMm, s.board.OriginX);
        if (e.yMm && pads.size() == 1) o->Y = CoordinateFromField(*e.yMm, s.board.OriginY);
        if (e.outerMm) o->SizeA = float(roundEven(*e.outerMm * 5000));
        if (e.drillMm) o->SizeB = float(roundEven(*e.drillMm * 5000));
        // A drill larger than the outer size raises the outer size to it. For example, 1.0 mm
        // outer with a 1.2 mm drill gives both 6000.
        if ((e.outerMm || e.drillMm) && o->SizeA < o->SizeB) o->SizeA = o->SizeB;
        const bool copper = isCopperLayer(o->Layer);
        if (e.via) o->ThroughPad = *e.via;
        if (e.thermal) o->OptB = *e.thermal;
        if (!copper) o->ThroughPad = o->OptB = 0;
        // Spokes per layer need a through-plated pad; a plain one keeps all bytes equal.
        if (e.individual) o->OptA = *e.individual;
        if (!o->ThroughPad) o->OptA = 0;
        raiseThermalClearance(*o);
        if (e.spokeWidth) o->ParamC = std::clamp(*e.spokeWidth, 50, 300);
        if (e.spokes) {
            const uint8_t byte = SpokesStored(*e.spokes, PadRotation(*o));
            if (!o->OptA) {
                // Without per-layer spokes the same byte goes to all four copper layers. With
                // them, only the active layer is written, and nothing at all when it is not
                // copper.
                for (int layer : {C1, C2, I1, I2}) SetThermalSpokes(*o, layer, byte);
            } else if (isCopperLayer(s.board.ActiveLayer)) {
                SetThermalSpokes(*o, s.board.ActiveLayer, byte);
            }
        }
        // The outline follows the centre, the size and the form.
        SetPadForm(*o, e.form ? *e.form : -1, 0);
    }
}

void ApplySmds(Board &b, const std::vector<ObjectId> &ids, const SmdProperties &e, const EditingState &s)
{
    const auto pads = resolve(b, ids);
    for (TObjekt *o : pads) {
        // Only a single pad moves, by the offset from its old centre to the new one; a coordinate
        // not entered keeps the current one.
        if (pads.size() == 1 && (e.xMm || e.yMm)) {
            const FPoint c = smdCentre(*o);
            const double x = e.xMm ? CoordinateFromField(*e.xMm, s.board.OriginX) : c.x;
            const double y = e.yMm ? CoordinateFromField(*e.yMm, s.board.OriginY) : c.y;
            MoveBy(*o, x - c.x, y - c.y);
        }
        if (e.sizeXMm || e.sizeYMm)
            SetSmdSize(*o, e.sizeXMm ? roundEven(*e.sizeXMm * kMm) : -1, e.sizeYMm ? roundEven(*e.sizeYMm * kMm) : -1);
        if (e.thermal) o->OptB = *e.thermal;
        if (!isCopperLayer(o->Layer)) o->OptB = 0;
        raiseThermalClearance(*o);
        if (e.spokeWidth) o->ParamC = std::clamp(*e.spokeWidth, 50, 300);
        if (e.spokes) SetThermalSpokes(*o, C1, SpokesStored(*e.spokes, SmdRotation(*o)));
    }
}

void ApplyTexts(Board &b, const std::vector<ObjectId> &ids, const TextProperties &e, bool limitHeight)
{
    const auto texts = resolve(b, ids);
    std::optional<double> height = e.heightMm;
    if (height && limitHeight) {
        // The height limit uses the entered stroke class, or else the smallest class among the
        // texts, starting from 2.
        int cls = 2;
        if (e.strokeClass) cls = *e.strokeClass;
        else
            for (const TObjekt *o : texts) cls = std::min(cls, int(o->SizeB));
        height = SchrifthoeheBegrenzen(*height, cls);
    }
    for (TObjekt *o : texts) {
        // An empty or unchanged string keeps the text, and a new one is cut to kTextMaxLength.
        const bool newString = e.text && !e.text->isEmpty() && *e.text != o->Text;
        if (newString) o->Text = e.text->left(kTextMaxLength);
        if (height) o->SizeA = float(roundEven(std::clamp(*height, 0.1, 99.99) * kMm));
        // Negative angles are normalised: −90 gives 270, stored as 270000.
        if (e.angle) o->ParamC = ((*e.angle % 360) + 360) % 360 * 1000;
        if (e.mirrorH) o->OptB = *e.mirrorH;
        if (e.mirrorV) o->OptC = *e.mirrorV;
        if (e.style) o->ParamA = std::clamp(*e.style, 0, 2);
        if (e.strokeClass) o->SizeB = float(std::clamp(*e.strokeClass, 0, 2));
        if (e.cutout) o->Cutout = *e.cutout;
        if (!isCopperLayer(o->Layer)) o->Cutout = 0;
        // The second argument is true unless the string was replaced.
        GenerateStrokes(*o, !newString);
    }
}

void ApplyRings(Board &b, const std::vector<ObjectId> &ids, const RingProperties &e, const EditingState &s)
{
    const auto rings = resolve(b, ids);
    for (TObjekt *o : rings) {
        if (e.xMm && rings.size() == 1) o->X = CoordinateFromField(*e.xMm, s.board.OriginX);
        if (e.yMm && rings.size() == 1) o->Y = CoordinateFromField(*e.yMm, s.board.OriginY);
        // The outer radius is (d + w)/2 and the inner (d − w)/2, not below 0; a value not entered
        // is taken from the ring. For example, d = 2 and w = 0.5 give radii of 1.25 mm and 0.75
        // mm.
        if (e.widthMm || e.diameterMm) {
            const double outer = o->SizeA, inner = o->SizeB;
            const double d = e.diameterMm ? *e.diameterMm : (outer + inner) / kMm;
            const double w = e.widthMm ? *e.widthMm : (outer - inner) / kMm;
            o->SizeA = float(roundEven((d + w) / 2 * kMm));
            o->SizeB = float(std::max(0.0, roundEven((d - w) / 2 * kMm)));
        }
        if (e.startDeg) o->ParamB = int32_t(roundEven(WrapAngle(*e.startDeg) * 1000));
        if (e.stopDeg) o->ParamA = int32_t(roundEven(WrapAngle(*e.stopDeg) * 1000));
        if (e.filled) o->OptA = *e.filled;
        if (e.cutout) o->Cutout = *e.cutout;
        if (!isCopperLayer(o->Layer)) o->Cutout = 0;
    }
}

void ApplyTracks(Board &b, const std::vector<ObjectId> &ids, const TrackProperties &e)
{
    for (TObjekt *o : resolve(b, ids)) {
        if (e.widthMm) o->ParamA = unitsOf(std::clamp(*e.widthMm, 0.0, 99.99));
        // Each flag replaces only its own bit of Form.
        if (e.flatStart) o->Form = uint8_t((o->Form & ~1) | (*e.flatStart ? 1 : 0));
        if (e.flatEnd) o->Form = uint8_t((o->Form & ~2) | (*e.flatEnd ? 2 : 0));
        if (e.cutout) o->Cutout = *e.cutout;
        if (!isCopperLayer(o->Layer)) o->Cutout = 0;
    }
}

std::optional<double> ZoneSpacingCapMm(const Board &b, const std::vector<ObjectId> &ids)
{
    std::optional<int32_t> smallest;
    for (const TObjekt *o : resolve(b, ids))
        if (o->OptB && !o->OptC) smallest = std::min(smallest.value_or(o->ParamA), o->ParamA);
    if (!smallest) return std::nullopt;
    return 2.0 * *smallest / kMm;
}

void ApplyZones(Board &b, const std::vector<ObjectId> &ids, const ZoneProperties &e)
{
    std::optional<double> spacing = e.spacingMm;
    if (spacing) {
        // The cap is applied after the 0.5 mm floor, so a cap of 0.4 mm wins and gives 0.4.
        spacing = std::max(*spacing, 0.5);
        if (const auto cap = ZoneSpacingCapMm(b, ids)) spacing = std::min(*spacing, *cap);
    }
    for (TObjekt *o : resolve(b, ids)) {
        if (e.widthMm) o->ParamA = unitsOf(std::clamp(*e.widthMm, 0.0, 99.99));
        if (e.hatched) o->OptB = *e.hatched;
        if (e.autoSpacing) o->OptC = *e.autoSpacing;
        if (spacing) o->ParamC = unitsOf(*spacing);
        // Cutout and mask opening exclude each other; the mask opening is applied second, so when
        // both are entered as on, it wins.
        if (e.cutout) {
            o->Cutout = *e.cutout;
            if (*e.cutout) o->SolderMaskCutout = 0;
        }
        if (e.maskCutout) {
            o->SolderMaskCutout = *e.maskCutout;
            if (*e.maskCutout) o->Cutout = 0;
        }
        // Cutout stays only on copper layers and the mask opening only on C1 and C2.
        if (!isCopperLayer(o->Layer)) o->Cutout = 0;
        if (o->Layer != C1 && o->Layer != C2) o->SolderMaskCutout = 0;
    }
}

bool HasInnerLayerObjects(const Board &b)
{
    return std::any_of(b.objects.begin(), b.objects.end(), [](const auto &o) { return o->Layer == I1 || o->Layer == I2; });
}

bool ApplyBoard(Board &b, EditingState &s, const BoardProperties &e)
{
    // Width and height are clamped to 1 to 500 mm, and the result reports only a change of size.
    const int32_t w = unitsOf(std::clamp(e.widthMm, 1.0, 500.0)), h = unitsOf(std::clamp(e.heightMm, 1.0, 500.0));
    const bool resized = w != s.board.Width || h != s.board.Height;
    s.board.Width = w;
    s.board.Height = h;
    b.name = FittingBoardName(e.name);
    if (!e.innerLayers && s.board.InnerLayers) {
        // Inner-layer objects are gathered first, then deleted one by one, so the list is not
        // walked while it changes.
        std::vector<TObjekt *> doomed;
        for (const auto &o : b.objects)
            if (o->Layer == I1 || o->Layer == I2) doomed.push_back(o.get());
        for (TObjekt *o : doomed) DeleteObject(b, o);
        // PlaneOn is indexed by layer number minus one, and the active layer falls back to C1 when
        // it was an inner one.
        s.board.PlaneOn[I1 - 1] = s.board.PlaneOn[I2 - 1] = 0;
        if (s.board.ActiveLayer == I1 || s.board.ActiveLayer == I2) s.board.ActiveLayer = C1;
    }
    s.board.InnerLayers = e.innerLayers;
    // The board record is given the same layer settings as the editing state.
    b.record.InnerLayers = s.board.InnerLayers;
    b.record.PlaneOn = s.board.PlaneOn;
    b.record.ActiveLayer = s.board.ActiveLayer;
    b.touch();
    return resized;
}

}  // namespace tracora
