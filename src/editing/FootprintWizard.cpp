/*
 * Checks the footprint wizard's values and turns them into pads. ClampWizardValues brings the
 * entries into the field ranges, WizardDefaults resets one arrangement's parameters, and
 * WizardPadPlaces converts the mm values to board units and lays out the places. GenerateFootprint
 * makes one pad per place; WizardPadCount gives the same number of places per arrangement that
 * WizardPadPlaces produces.
 */
#include "editing/FootprintWizard.h"

#include "base/Rounding.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tracora {

namespace {

double clampTo(double v, const WizardRange &r)
{
    // NaN or infinity becomes the minimum, since std::clamp would pass NaN through unchanged.
    if (!std::isfinite(v)) return r.min;
    return std::clamp(v, r.min, r.max);
}

int clampCount(int n) { return std::clamp(n, int(kCountRange.min), int(kCountRange.max)); }

}  // namespace

WizardValues ClampWizardValues(WizardValues v)
{
    // An unknown arrangement is moved to the nearest valid end.
    v.arrangement = std::clamp(v.arrangement, int(WizardValues::SingleRow), int(WizardValues::DualCircle));
    v.padDiameter = clampTo(v.padDiameter, kPadSizeRange);
    v.drill = clampTo(v.drill, kDrillRange);
    v.smdWidth = clampTo(v.smdWidth, kPadSizeRange);
    v.smdHeight = clampTo(v.smdHeight, kPadSizeRange);
    v.count = clampCount(v.count);
    v.columnCount = clampCount(v.columnCount);
    v.pitch = clampTo(v.pitch, kPitchRange);
    v.rowDistance = clampTo(v.rowDistance, kDistanceRange);
    v.columnDistance = clampTo(v.columnDistance, kDistanceRange);
    return v;
}

WizardValues WizardDefaults(WizardValues v)
{
    v.padDiameter = 1.6;
    v.drill = 0.8;
    v.smdWidth = 0.8;
    v.smdHeight = 1.6;
    // Fields outside that arrangement's case keep their values; SingleRow, for example, leaves the
    // row distance as it was.
    switch (v.arrangement) {
    case WizardValues::SingleRow:
        v.count = 8;
        v.pitch = 2.54;
        break;
    case WizardValues::DualRow:
        v.count = 8;
        v.pitch = 2.54;
        v.rowDistance = 2.54;
        break;
    case WizardValues::Quad:
        v.count = 8;
        v.columnCount = 8;
        v.pitch = 2.54;
        v.rowDistance = 25.4;
        v.columnDistance = 25.4;
        break;
    case WizardValues::Circle:
        v.count = 16;
        v.pitch = 25.4;
        break;
    case WizardValues::DualCircle:
        v.count = 16;
        v.pitch = 25.4;
        v.rowDistance = 2.54;
        break;
    default: break;
    }
    return v;
}

bool UsesColumnCount(int arrangement) { return arrangement == WizardValues::Quad; }
bool UsesRowDistance(int arrangement)
{
    return arrangement == WizardValues::DualRow || arrangement == WizardValues::Quad ||
           arrangement == WizardValues::DualCircle;
}
bool UsesColumnDistance(int arrangement) { return arrangement == WizardValues::Quad; }

int WizardPadCount(const WizardValues &v)
{
    switch (v.arrangement) {
    case WizardValues::DualRow:
    case WizardValues::DualCircle: return 2 * v.count;
    case WizardValues::Quad: return 2 * v.count + 2 * v.columnCount;
    default: return v.count;
    }
}

std::vector<WizardPadPlace> WizardPadPlaces(const WizardValues &v)
{
    // The mm values become board units here; all places below are in those units.
    const double d = v.pitch * kUnitsPerMm, y = v.rowDistance * kUnitsPerMm, x = v.columnDistance * kUnitsPerMm;
    const int n = v.count, m = v.columnCount;
    std::vector<WizardPadPlace> places;
    // The lower bound of zero keeps a negative count from turning into a huge reserve size.
    places.reserve(size_t(std::max(WizardPadCount(v), 0)));
    switch (v.arrangement) {
    case WizardValues::SingleRow:
        for (int a = 0; a < n; ++a) places.push_back({{a * d, 0}, 0});
        break;
    case WizardValues::DualRow:
        for (int a = 0; a < n; ++a) {
            places.push_back({{a * d, 0}, 0});
            // The second row repeats the first, shifted by the row distance in y.
            places.push_back({{a * d, y}, 0});
        }
        break;
    case WizardValues::Quad:
        for (int a = 0; a < n; ++a) {
            // Rows are centred on the origin: for 3 pads with pitch d the x positions are -d, 0
            // and d.
            const double px = a * d - (n - 1) * d / 2;
            places.push_back({{px, -y / 2}, 0});
            places.push_back({{px, y / 2}, 0});
        }
        for (int b = 0; b < m; ++b) {
            const double py = b * d - (m - 1) * d / 2;
            // The column pads sit at half the column distance left and right, turned 90 degrees.
            places.push_back({{-x / 2, py}, 90});
            places.push_back({{x / 2, py}, 90});
        }
        break;
    case WizardValues::Circle:
    case WizardValues::DualCircle: {
        // The pitch is the ring's diameter; a dual ring's outer ring lies one row distance further
        // out.
        const double r = d / 2, r2 = r + y;
        for (int a = 0; a < n; ++a) {
            const double theta = a * 2 * std::numbers::pi / n;
            // Pads step by 360/n degrees; with 4 pads, the second sits at theta 90 degrees, at (0,
            // r), turned 90 degrees.
            const double angle = 180 - theta * 180 / std::numbers::pi;
            places.push_back({{r * std::cos(theta), r * std::sin(theta)}, angle});
            if (v.arrangement == WizardValues::DualCircle)
                places.push_back({{r2 * std::cos(theta), r2 * std::sin(theta)}, angle});
        }
        break;
    }
    default: break;
    }
    return places;
}

ObjectList GenerateFootprint(const WizardValues &v, int layer)
{
    ObjectList objects;
    for (const WizardPadPlace &p : WizardPadPlaces(v)) {
        auto o = std::make_unique<TObjekt>(NewObject());
        const FPoint at{float(p.at.x), float(p.at.y)};
        if (v.smd) {
            // Only SMD pads are turned; a round through-hole pad needs no rotation.
            InitSmdPad(*o, at, layer, float(roundEven(v.smdWidth * kUnitsPerMm)),
                       float(roundEven(v.smdHeight * kUnitsPerMm)));
            if (p.angle != 0) RotateAbout(*o, at.x, at.y, p.angle);
        } else {
            // Diameter and drill are halved before being passed on.
            InitPad(*o, at, layer, 1, float(v.padDiameter * kUnitsPerMm / 2), float(v.drill * kUnitsPerMm / 2));
        }
        o->Clearance = kDefaultClearance;
        objects.push_back(std::move(o));
    }
    return objects;
}

}  // namespace tracora
