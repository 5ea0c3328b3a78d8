#pragma once
#include "model/Board.h"
#include "model/EditingState.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace tracora {

// The properties of the selection as the properties panel shows and edits them, free of
// widgets. A read gives the value of the first object of a category where every object
// agrees, and nothing (a mixed value) where they differ. An edit sets exactly the values it
// carries on every object of the category; what it leaves empty stays as it is.

enum PropertyCategory : int { CatPad = 0, CatSmd, CatText, CatRing, CatTrack, CatZone };
constexpr int kPropertyCategories = 6;

// The category of an object, or -1 for an object the panel does not list (a hidden
// component ID or value text).
int PropertyCategoryOf(const TObjekt &o);
// The selected objects of the board per category, in list order.
using CategoryLists = std::array<std::vector<ObjectId>, kPropertyCategories>;
CategoryLists CollectCategories(const Board &b);
// "Track" or "Tracks" (by count) in the current language; a line of the list is
// "<count>; <name>".
QString CategoryName(int category, int count);
QString CategoryLine(int category, int count);

// Coordinates are shown relative to the origin: field (mm) = (coordinate − origin) / 10000.
double CoordinateField(double coordinate, int32_t origin);
float CoordinateFromField(double mm, int32_t origin);

// A spoke byte as the eight buttons show it: turned by the pad's rotation in steps of 45°
// (rotated left by round(rotation / 45) bits); and back.
uint8_t SpokesShown(uint8_t stored, double rotationDeg);
uint8_t SpokesStored(uint8_t shown, double rotationDeg);
// The spoke width label: "0.6 mm" (0.01 mm) or "23.6 mil" (that mm value × 39.37, 0.1).
QString SpokeWidthText(double units, bool mil);
// The current a track carries: 0.7 × 5.25 × √(t·w·(w + t)·ΔT) A with t the copper thickness
// and w the width in mm; three significant digits and " A".
double TrackCurrent(double widthMm, int copperMicrons, int riseDegrees);
QString TrackCurrentText(double widthMm, int copperMicrons, int riseDegrees);
// The sum of a track's segment lengths, board units.
double TrackLength(const TObjekt &track);
// "12.345 cm²" or, in mil, "1.234 in²" (four significant digits).
QString BoardAreaText(int32_t width, int32_t height, bool mil);
// The angle fields run from −1 to 360 and wrap: 360 becomes 0, a negative value gets 360.
double WrapAngle(double degrees);

struct PadProperties {
    std::optional<double> xMm, yMm;  // relative to the origin; one pad only
    std::optional<int> form;
    std::optional<double> outerMm, drillMm;  // diameters
    std::optional<bool> via, thermal, individual;  // individual: spokes set per layer
    std::optional<int> spokeWidth;                 // percent, 50..300
    std::optional<uint8_t> spokes;                 // as the buttons show them
    // Read only.
    bool anyCopper = false;     // some pad on a copper layer (via and thermal boxes enabled)
    bool thermalPanel = false;  // one pad, on copper, thermal on
    bool plated = false;        // the one pad is through-plated (layer radio buttons shown)
    double outerRadius = 0;     // of the first pad, board units
};

struct SmdProperties {
    std::optional<double> xMm, yMm;    // centre (middle of corners 0 and 2); one pad only
    std::optional<double> sizeXMm, sizeYMm;
    std::optional<bool> thermal;
    std::optional<int> spokeWidth;
    std::optional<uint8_t> spokes;
    bool anyCopper = false;
    bool thermalPanel = false;
    double smallerSide = 0;  // of the first pad, board units
};

struct TextProperties {
    std::optional<QString> text;
    std::optional<double> heightMm;
    std::optional<int> angle;  // whole degrees 0..359
    std::optional<bool> mirrorH, mirrorV, cutout;
    std::optional<int> style, strokeClass;
    int32_t thinnestStroke = 0;  // read only: the smallest stroke width of the texts
    bool anyCopper = false;
};

struct RingProperties {
    std::optional<double> xMm, yMm;  // one ring only
    std::optional<double> widthMm, diameterMm;
    std::optional<double> startDeg, stopDeg;
    std::optional<bool> filled, cutout;
    bool anyCopper = false;
};

struct TrackProperties {
    std::optional<double> widthMm;
    std::optional<bool> flatStart, flatEnd, cutout;
    // Read only, one track only.
    std::optional<double> length;  // board units
    std::optional<int> nodes;
    bool anyCopper = false;
};

struct ZoneProperties {
    std::optional<double> widthMm;
    std::optional<bool> hatched, autoSpacing, cutout, maskCutout;
    std::optional<double> spacingMm;
    std::optional<int> nodes;  // one zone only
    bool anyCopper = false;
    bool anyOuter = false;  // some zone on C1 or C2 (solder-mask cutout possible)
};

struct BoardProperties {
    double widthMm = 0, heightMm = 0;
    QString name;
    bool innerLayers = false;
};

// Reading: `s` gives the origin, the active layer and the unit.
PadProperties ReadPads(const Board &b, const std::vector<ObjectId> &ids, const EditingState &s);
SmdProperties ReadSmds(const Board &b, const std::vector<ObjectId> &ids, const EditingState &s);
TextProperties ReadTexts(const Board &b, const std::vector<ObjectId> &ids);
RingProperties ReadRings(const Board &b, const std::vector<ObjectId> &ids, const EditingState &s);
TrackProperties ReadTracks(const Board &b, const std::vector<ObjectId> &ids);
ZoneProperties ReadZones(const Board &b, const std::vector<ObjectId> &ids);
BoardProperties ReadBoard(const Board &b, const EditingState &s);

// Applying an edit to every object of the category. Properties that cannot live on an
// object's layer (via, thermal connection, cutouts) are forced to 0 there. The caller holds
// the transaction.
//
// Pads: a diameter below the drill becomes the drill; a thermal pad keeps a clearance of at
// least 0.1 mm; spokes go into all four copper bytes unless the pad has them per layer, then
// into the active layer's byte; the outline is rebuilt for the form.
void ApplyPads(Board &b, const std::vector<ObjectId> &ids, const PadProperties &e, const EditingState &s);
void ApplySmds(Board &b, const std::vector<ObjectId> &ids, const SmdProperties &e, const EditingState &s);
// Texts: with `limitHeight` (option "SchrifthoeheBegrenzen") the height is raised to the
// class's minimum (the edit's class, else the smallest class among the texts). Strokes are
// rebuilt keeping the centre unless the string changed.
void ApplyTexts(Board &b, const std::vector<ObjectId> &ids, const TextProperties &e, bool limitHeight);
// Rings: outer and inner radius from the diameter and width (the edit's, else the ring's
// own); the inner radius is never negative.
void ApplyRings(Board &b, const std::vector<ObjectId> &ids, const RingProperties &e, const EditingState &s);
void ApplyTracks(Board &b, const std::vector<ObjectId> &ids, const TrackProperties &e);
// Zones: the spacing is capped at twice the smallest outline width among the zones hatched
// with self-defined spacing; ticking one cutout clears the other.
void ApplyZones(Board &b, const std::vector<ObjectId> &ids, const ZoneProperties &e);
// The spacing cap of the zones (nothing when none is hatched with self-defined spacing).
std::optional<double> ZoneSpacingCapMm(const Board &b, const std::vector<ObjectId> &ids);

// Whether objects lie on the inner layers I1 or I2.
bool HasInnerLayerObjects(const Board &b);
// The board page: work-area size (1..500 mm), name (the tab caption), inner layers. Switching
// the inner layers off deletes every object on I1 and I2 (connections and route references
// to them are dropped), switches off their ground planes and makes C1 active if an inner
// layer was. Answers whether the work-area size changed.
bool ApplyBoard(Board &b, EditingState &s, const BoardProperties &e);

}  // namespace tracora
