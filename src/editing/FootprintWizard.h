#pragma once
#include "base/DPoint.h"
#include "model/Board.h"

#include <vector>

namespace tracora {

// The values of the footprint wizard (lengths in mm), kept between uses.
struct WizardValues {
    enum Arrangement { SingleRow = 0, DualRow = 1, Quad = 2, Circle = 3, DualCircle = 4 };
    int arrangement = SingleRow;
    bool smd = false;          // SMD pads instead of round through-hole pads
    double padDiameter = 1.6;  // SE_XPad
    double drill = 0.8;        // SE_YPad
    double smdWidth = 0.8;     // SE_SMDX
    double smdHeight = 1.6;    // SE_SMDY
    int count = 8;             // SE_HAnz: pads per row (per side of a square, per ring)
    int columnCount = 1;       // SE_VAnz: pads per column of a square
    double pitch = 2.54;       // SE_D: pad distance, or the diameter of a ring
    double rowDistance = 2.54; // SE_Y: between the rows (the rings of a dual ring)
    double columnDistance = 2.54;  // SE_X: between the columns of a square
};

// The limits of one entry field (mm, or a whole number for the counts).
struct WizardRange {
    double min, max, step;
    int decimals;
};
inline constexpr WizardRange kPadSizeRange{0.05, 99.9, 0.01, 2};  // SE_XPad, SE_SMDX, SE_SMDY
inline constexpr WizardRange kDrillRange{0, 99.9, 0.01, 2};       // SE_YPad
inline constexpr WizardRange kPitchRange{0, 499.99, 0.01, 2};     // SE_D
inline constexpr WizardRange kDistanceRange{0, 99.99, 0.01, 2};   // SE_Y, SE_X
inline constexpr WizardRange kCountRange{1, 99, 1, 0};            // SE_HAnz, SE_VAnz

// The values brought into the ranges above (counts rounded to whole numbers).
WizardValues ClampWizardValues(WizardValues v);

// "Default" for the chosen arrangement: the pad sizes and that arrangement's parameters;
// the fields it does not use keep their values.
WizardValues WizardDefaults(WizardValues v);

// Which fields the arrangement uses: the column count, the row (ring) distance, the column
// distance.
bool UsesColumnCount(int arrangement);
bool UsesRowDistance(int arrangement);
bool UsesColumnDistance(int arrangement);

// The number of pads the values make.
int WizardPadCount(const WizardValues &v);

// Where the pads go (board units, relative to (0, 0)) and the angle an SMD pad is turned by,
// clockwise on the screen, in degrees.
struct WizardPadPlace {
    DPoint at;
    double angle = 0;
};
std::vector<WizardPadPlace> WizardPadPlaces(const WizardValues &v);

// The pads on `layer` with the default clearance: round through-hole pads (form 1) or SMD pads
// turned about their centres by their places' angles. No group, no component.
ObjectList GenerateFootprint(const WizardValues &v, int layer);

}  // namespace tracora
