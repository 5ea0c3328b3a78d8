/*
 * Reads the tool panel's field values from the selected, drawn objects and writes the panel's
 * edits back to them. ReadSelectionValues folds each object's value into a ShownValue through
 * take, so a field goes from Tool to Common on its first carrier and to Differing on the first
 * mismatch. The Apply functions all run through forDrawnSelected, which filters by selection, kind
 * and DrawnForToolPanel and ORs the per-object results, so callers learn whether any object
 * changed. SMD sides are measured from the pad's first three corner points when it has four or
 * more, else taken from SizeA and SizeB.
 */
#include "editing/ToolValues.h"

#include "base/Rounding.h"
#include "model/Board.h"
#include "view/LayerRules.h"

#include <cmath>
#include <utility>

namespace tracora {

namespace {

int32_t whole(double v) { return roundToInt(v); }

// With four or more points the sides are the rounded lengths of edges 0→1 and 1→2, e.g. corners
// (0,0), (300,0), (300,100) give {300, 100}.
std::pair<int32_t, int32_t> smdSides(const TObjekt &o)
{
    if (o.Points.size() < 4) return {whole(o.SizeA), whole(o.SizeB)};
    const auto dist = [](FPoint a, FPoint b) { return std::hypot(double(a.x) - b.x, double(a.y) - b.y); };
    return {whole(dist(o.Points[0], o.Points[1])), whole(dist(o.Points[1], o.Points[2]))};
}

// One field over the objects that carry it.
void take(ShownValue &shown, bool &seen, int32_t value)
{
    // The first carrier fixes the value; later ones can only flip the source to Differing, which
    // keeps the first value, e.g. 250, 250, 300 ends as Differing with 250.
    if (!seen) {
        seen = true;
        shown = {FieldSource::Common, value};
    } else if (shown.value != value) {
        shown.source = FieldSource::Differing;
    }
}

template <class Change> bool forDrawnSelected(Board &b, const LayerState &s, int kind, Change &&change)
{
    bool changed = false;
    // The call comes before `|| changed` so every matching object is edited; the other order would
    // stop calling `change` after the first change. A kind below 0 takes every kind.
    for (const auto &o : b.objects)
        if (o->Selected && (kind < 0 || o->Kind == kind) && DrawnForToolPanel(*o, s)) changed = change(*o) || changed;
    return changed;
}

}  // namespace

bool DrawnForToolPanel(const TObjekt &o, const LayerState &s)
{
    if (!ObjectVisible(o, s)) return false;
    return !o.Cutout || s.hasPlane(s.activeLayer);
}

SelectionValues ReadSelectionValues(const Board &b, const LayerState &s)
{
    SelectionValues v;
    bool width = false, diameter = false, drill = false, smd = false, clearance = false, form = false;
    bool formsDiffer = false;
    for (const auto &p : b.objects) {
        const TObjekt &o = *p;
        if (!o.Selected || !DrawnForToolPanel(o, s)) continue;
        // Cutouts add nothing to the clearance field.
        if (!o.Cutout) take(v.clearance, clearance, o.Clearance);
        switch (o.Kind) {
        case TRACK:
        case ZONE: take(v.width, width, o.ParamA); break;
        // A ring stores outer and inner radius, e.g. SizeA 600 and SizeB 400 show a width of 200.
        case CIRCLE: take(v.width, width, whole(double(o.SizeA) - o.SizeB)); break;
        case PAD:
            // Pads hold radii, so the panel's diameter and drill are doubled, e.g. SizeA 400 shows
            // 800.
            take(v.diameter, diameter, whole(o.SizeA * 2.0));
            take(v.drill, drill, whole(o.SizeB * 2.0));
            if (!form) {
                form = true;
                v.padForm = o.Form;
            } else if (v.padForm != o.Form) {
                formsDiffer = true;
            }
            break;
        case SMDPAD: {
            const auto [x, y] = smdSides(o);
            // seenY is copied before take sets `smd`, so smdX and smdY both become Common on the
            // same first SMD pad and share one flag.
            bool seenY = smd;
            take(v.smdX, smd, x);
            take(v.smdY, seenY, y);
            break;
        }
        default: break;
        }
    }
    // With no pads selected padForm stays empty; otherwise it holds the first pad's form unless
    // another pad differed.
    if (formsDiffer) v.padForm.reset();
    return v;
}

bool ApplyWidthToSelection(Board &b, const LayerState &s, int32_t width)
{
    return forDrawnSelected(b, s, -1, [width](TObjekt &o) {
        if (o.Kind == TRACK || o.Kind == ZONE) {
            if (o.ParamA == width) return false;
            o.ParamA = width;
            return true;
        }
        if (o.Kind != CIRCLE) return false;
        // Example: SizeA 600, SizeB 400 and width 100 give mean 500, outer 550, inner 450; width
        // 1200 gives outer 1100 and inner clamped to 0.
        const double mean = (double(o.SizeA) + o.SizeB) / 2;
        const float outer = float(mean + width / 2.0), inner = float(std::max(0.0, mean - width / 2.0));
        if (o.SizeA == outer && o.SizeB == inner) return false;
        o.SizeA = outer;
        o.SizeB = inner;
        return true;
    });
}

bool ApplyPadDiameterToSelection(Board &b, const LayerState &s, int32_t diameter)
{
    const float r = float(diameter / 2.0);
    return forDrawnSelected(b, s, PAD, [r](TObjekt &o) {
        // A pad is left alone only when its radius already matches and its drill radius fits
        // inside it.
        if (o.SizeA == r && o.SizeB <= r) return false;
        o.SizeA = r;
        o.SizeB = std::min(o.SizeB, r);
        SetPadForm(o, -1, 0);
        return true;
    });
}

bool ApplyPadDrillToSelection(Board &b, const LayerState &s, int32_t drill)
{
    const float r = float(drill / 2.0);
    return forDrawnSelected(b, s, PAD, [r](TObjekt &o) {
        // A pad is left alone only when its drill already matches and its outer radius is not
        // below it.
        if (o.SizeB == r && o.SizeA >= r) return false;
        o.SizeB = r;
        if (o.SizeA < r) {
            o.SizeA = r;
            SetPadForm(o, -1, 0);
        }
        return true;
    });
}

bool ApplyPadFormToSelection(Board &b, const LayerState &s, int form)
{
    return forDrawnSelected(b, s, PAD, [form](TObjekt &o) {
        const uint8_t before = o.Form;
        // Form and points are copied before SetPadForm so a change is judged by its effect, not by
        // the form asked for.
        const std::vector<FPoint> points = o.Points;
        SetPadForm(o, form, 0);
        return o.Form != before || !(o.Points == points);
    });
}

bool ApplySmdSizeToSelection(Board &b, const LayerState &s, int32_t x, int32_t y)
{
    return forDrawnSelected(b, s, SMDPAD, [x, y](TObjekt &o) {
        const auto [ox, oy] = smdSides(o);
        // Example: (−1, 200) on a pad measured 300 × 200 leaves it untouched.
        if ((x < 0 || x == ox) && (y < 0 || y == oy)) return false;
        SetSmdSize(o, x, y);
        return true;
    });
}

bool SwapSmdSidesOfSelection(Board &b, const LayerState &s)
{
    return forDrawnSelected(b, s, SMDPAD, [](TObjekt &o) {
        const auto [x, y] = smdSides(o);
        if (x == y) return false;
        SetSmdSize(o, y, x);
        return true;
    });
}

void MakePadFieldsConsistent(int32_t &diameter, int32_t &drill, bool drillEdited)
{
    // Example: diameter 800 and drill 1000 become 1000/1000 when the drill was edited, else
    // 800/800; an equal drill passes unchanged.
    if (drill <= diameter) return;
    if (drillEdited) diameter = drill;
    else drill = diameter;
}

}  // namespace tracora
