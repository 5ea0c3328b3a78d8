#pragma once
#include "automation/Milling.h"
#include "base/IniFile.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace tracora {

// Everything the isolation-milling dialog collects. The first group is kept in the settings
// file (section "Fraesen"); the rest starts from its defaults every time the program runs.
struct MillingSettings {
    // Kept in "Fraesen". Lengths in board units.
    int32_t cutterWidth = 0;         // "Breite"
    int32_t holeCutterWidth = 0;     // "CI_Breite"
    int drillMode = 1;               // "BohrenArt": 0 milled with the cutter, 1 one tool, 2 one tool per diameter
    bool minimumFeed = false;        // "Vorschub"
    int scale = 1;                   // "Skalierung": 0 1 mil, 1 1/40 mm
    bool jobList = false;            // "Jobliste"
    bool separateFiles = false;      // "GetrennteDateien"
    unsigned referenceHoles = 0;     // "Passbohrung1" … "Passbohrung8": bit k − 1 for position k
    int32_t referenceDistance = 0;   // "PassbohrungenAbstand"

    // Not kept.
    std::array<bool, 2> layers{true, true};  // C1, C2 (used only where something is milled)
    enum Mirror { NoMirror = 0, MirrorHorizontal = 1, MirrorVertical = 2 };
    std::array<int, 2> mirror{NoMirror, MirrorHorizontal};  // per side
    std::array<bool, 2> centrePunch{false, false};           // per side, at most one
    int passes = 1;        // 1 … 10
    int overlap = 25;      // percent, 0 … 99
    // Side of the drilling and of the board outline: 0 no output, 1 from top (C1), 2 from
    // bottom (C2).
    int drillSide = 1;
    int outlineSide = 1;
    bool outlineTexts = true;          // normal texts: "Outline" (true) or "Singleline"
    bool outlineSelectedTexts = true;  // selected texts
    bool onlySelected = false;         // "Mill only selected elements"
    bool referenceHolesInEveryFile = false;  // "Write reference holes in every file (origin)"
    // The job list order as pens; pens not named here follow in their own order.
    std::vector<int> order;

    // The options of the isolation of one side (0 top, 1 bottom).
    MillingOptions optionsFor(int side) const;
    int referenceHoleCount() const;
};

// The "Fraesen" section: missing keys give the defaults; values out of the dialog's ranges
// are clamped.
MillingSettings ReadMillingSettings(const IniFile &ini);
void WriteMillingSettings(IniFile &ini, const MillingSettings &s);

// What the dialog may offer for a board with these settings (its enabling rules).
struct MillingAvailability {
    std::array<bool, 2> layer{};      // something is milled on C1 / C2
    bool selection = false;           // an object on a copper layer or O is selected
    bool holes = false;               // a PAD on a copper layer has a drill
    bool outline = false;             // layer O holds a TRACK or CIRCLE
    bool normalTexts = false;         // normal texts on a checked layer
    bool selectedTexts = false;       // selected texts on a checked layer
    std::array<bool, 2> centrePunch{};  // the side's layer is checked and there are holes
    bool everyFile = false;           // separate files and at least one reference hole
};
MillingAvailability ComputeMillingAvailability(const Board &board, const MillingSettings &s);

// The settings as far as the board allows them: unavailable layers, selection filter and
// centre punches are switched off, and at most one side punches.
MillingSettings EffectiveMillingSettings(const Board &board, MillingSettings s);

// One line of the job list: pen, job name with its counts, side ("Top", "Bottom" or "-").
struct MillingJobLine {
    int pen = 0;
    QString job;
    QString side;
};
// Gives the job list of a board for the settings, in the settings' order.
using MillingJobPlanner = std::function<std::vector<MillingJobLine>(const MillingSettings &)>;

}  // namespace tracora
