#pragma once
#include "base/IniFile.h"
#include "base/Language.h"
#include "model/Board.h"
#include "model/Polygon.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace tracora {

// Design rule check: examines the objects of one board against the manufacturing rules
// and lists every violation. The run works on a copy of the board, so the caller's objects
// (their marks and caches) are never touched.

// One rule: its switch and, for measured rules, its length in board units.
struct DrcRule {
    bool enabled = true;
    int32_t value = 0;
};

// The length fields hold at most 99.99 mm.
constexpr int32_t kDrcMaxValue = 999900;

struct DrcSettings {
    DrcRule copper{true, 1500};         // minimum distance between copper of different nets
    DrcRule drillDistance{true, 5000};  // minimum gap between two drill holes
    DrcRule drillMin{true, 3000};
    DrcRule drillMax{true, 80000};
    DrcRule trackMin{true, 2000};
    DrcRule ringMin{true, 2000};
    DrcRule silkMin{true, 1500};
    bool silkOnPad = true;
    bool holeOnSmd = true;
    bool padWithoutMask = true;
    bool maskOutsidePads = true;
};

// Kind codes of a result entry (the list draws and sorts by them).
enum DrcKind : uint8_t {
    DrcDistance = 0,  // copper distance or distance to the ground plane
    DrcDrillsTooClose = 1,
    DrcDrillTooSmall = 2,
    DrcDrillTooBig = 3,
    DrcTrackTooThin = 4,
    DrcRingTooThin = 5,
    DrcSilkOnPad = 6,
    DrcDrillOnSmd = 7,
    DrcSolderMask = 8,
    DrcSilkTooThin = 10,
};

// The message of an entry; a kind code alone does not tell "Distance" from "Distance to
// ground plane" or the two solder-mask messages apart. Indexes kDrcMessages (Texts.h).
enum class DrcMessage : uint8_t {
    Distance,
    PlaneDistance,
    DrillsTooClose,
    DrillTooSmall,
    DrillTooBig,
    RingTooThin,
    TrackTooThin,
    SilkTooThin,
    SilkOnPad,
    DrillOnSmd,
    PadWithoutMask,
    NonPadWithMask,
};

struct DrcEntry {
    uint8_t kind = 0;
    DrcMessage message = DrcMessage::Distance;
    int32_t layer = 0;
    DRect marker;  // board units, top ≤ bottom numerically
    // For a track: one closed outline per segment, the segment 4000 units wider; the board
    // draws these instead of the rectangle. Plain coordinates, so later edits cannot make an
    // entry dangle.
    ContourList outlines;
};

// The checks in the order a run performs them.
enum class DrcCheck {
    DrillDistance,
    DrillSize,
    TrackWidth,
    SilkWidth,
    CopperDistance,
    PlaneDistance,
    SilkOnPad,
    DrillOnSmd,
    SolderMask
};

// Called once per examined object of each check (index counts from 0 within the check);
// returning false aborts: the running check ends and the later ones are skipped.
using DrcProgress = std::function<bool(DrcCheck check, size_t index, size_t count)>;

struct DrcResult {
    std::vector<DrcEntry> entries;
    bool aborted = false;
};

// The whole drawing area of a board: x 0 … width, y −height … 0.
DRect DrcBoardArea(const BoardRecord &record);

// A marker from a rectangle: grown by 2000 units on every side, then widened symmetrically
// to at least 5000 units in each direction.
DRect DrcMarker(const DRect &r);

// Runs every enabled check on `board`; `record` gives the layer switches (planes, inner
// layers). Only violations whose marker meets `checkArea` (board units) are listed.
DrcResult RunDrc(const Board &board, const BoardRecord &record, const DrcSettings &settings, const DRect &checkArea,
                 const DrcProgress &progress = {});

// The rules as the settings file keeps them (section "DRC", values in board units); the
// defaults where a key is missing.
DrcSettings ReadDrcSettings(const IniFile &ini);
void WriteDrcSettings(IniFile &ini, const DrcSettings &s);

// The text of an entry in the current language.
QString DrcMessageText(DrcMessage m);

}  // namespace tracora
