/*
 * Moves the milling dialog's settings between memory and the settings file, turns them into the
 * isolation options of one side, and works out which dialog choices a board allows.
 * ReadMillingSettings and WriteMillingSettings handle only the kept fields, under one section, and
 * reads are clamped into the dialog's ranges. ComputeMillingAvailability scans the board objects
 * and asks IsMilled, then SingleLineTextStrokes, whether a side has anything to mill.
 * EffectiveMillingSettings calls it on the settings it is given and ands each choice with the
 * result, so it expects the settings as the user left them.
 */
#include "automation/MillingSettings.h"

#include "automation/NetTrace.h"

#include <algorithm>

namespace tracora {

namespace {

const QString kSection = QStringLiteral("Fraesen");
// Upper clamp for both cutter widths on read, in board units.
constexpr int32_t kMaxCutter = 5 * kUnitsPerMm;      // the fields go to 5 mm
// Upper clamp for referenceDistance on read.
constexpr int32_t kMaxDistance = 30 * kUnitsPerMm;   // and 30 mm

// Keys count from 1 while bits count from 0: bit 0 goes with the key ending in 1 and bit 7 with
// the one ending in 8.
QString referenceKey(int k) { return QStringLiteral("Passbohrung%1").arg(k + 1); }

}  // namespace

MillingOptions MillingSettings::optionsFor(int side) const
{
    MillingOptions o;
    // Side 0 gives C1 and any other value gives C2.
    o.layer = side == 0 ? C1 : C2;
    o.cutterWidth = cutterWidth;
    o.passes = passes;
    o.overlap = overlap;
    o.onlySelected = onlySelected;
    o.outlineTexts = outlineTexts;
    o.outlineSelectedTexts = outlineSelectedTexts;
    return o;
}

int MillingSettings::referenceHoleCount() const
{
    int n = 0;
    // Only the low eight bits are counted. For example, referenceHoles 0b101 gives 2.
    for (int k = 0; k < 8; ++k) n += (referenceHoles >> k) & 1u;
    return n;
}

MillingSettings ReadMillingSettings(const IniFile &ini)
{
    MillingSettings s;
    // A missing key gives 0, and a stored value below 0 or above 5 mm is clamped rather than
    // rejected.
    s.cutterWidth = std::clamp(ini.readInteger(kSection, "Breite", 0), 0, kMaxCutter);
    s.holeCutterWidth = std::clamp(ini.readInteger(kSection, "CI_Breite", 0), 0, kMaxCutter);
    s.drillMode = std::clamp(ini.readInteger(kSection, "BohrenArt", 1), 0, 2);
    s.minimumFeed = ini.readBool(kSection, "Vorschub", false);
    s.scale = std::clamp(ini.readInteger(kSection, "Skalierung", 1), 0, 1);
    s.jobList = ini.readBool(kSection, "Jobliste", false);
    s.separateFiles = ini.readBool(kSection, "GetrennteDateien", false);
    s.referenceHoles = 0;
    // A bit is set only when the stored value is exactly 1; 0, 2 or any other value leaves it
    // clear.
    for (int k = 0; k < 8; ++k)
        if (ini.readInteger(kSection, referenceKey(k), 0) == 1) s.referenceHoles |= 1u << k;
    s.referenceDistance = std::clamp(ini.readInteger(kSection, "PassbohrungenAbstand", 0), 0, kMaxDistance);
    return s;
}

void WriteMillingSettings(IniFile &ini, const MillingSettings &s)
{
    ini.writeInteger(kSection, "Breite", s.cutterWidth);
    ini.writeInteger(kSection, "CI_Breite", s.holeCutterWidth);
    ini.writeInteger(kSection, "BohrenArt", s.drillMode);
    ini.writeBool(kSection, "Vorschub", s.minimumFeed);
    ini.writeInteger(kSection, "Skalierung", s.scale);
    ini.writeBool(kSection, "Jobliste", s.jobList);
    ini.writeBool(kSection, "GetrennteDateien", s.separateFiles);
    // Each key is written as 0 or 1, so reading it back restores the same eight bits.
    for (int k = 0; k < 8; ++k) ini.writeInteger(kSection, referenceKey(k), (s.referenceHoles >> k) & 1u);
    ini.writeInteger(kSection, "PassbohrungenAbstand", s.referenceDistance);
}

MillingAvailability ComputeMillingAvailability(const Board &board, const MillingSettings &s)
{
    MillingAvailability a;
    // With inner layers a through pad also counts on I1 and I2, which changes what OnLayer finds
    // for texts below.
    const bool inner = board.record.InnerLayers != 0;
    for (const auto &op : board.objects) {
        const TObjekt &o = *op;
        // The flag is set by any selected object on a copper layer, on O, or a through pad.
        if (o.Selected && (isCopperLayer(o.Layer) || o.Layer == O || IsThroughPad(o))) a.selection = true;
        if (o.Kind == PAD && o.SizeB > 0 && (isCopperLayer(o.Layer) || IsThroughPad(o))) a.holes = true;
        if (o.Layer == O && (o.Kind == TRACK || o.Kind == CIRCLE)) a.outline = true;
    }
    // The selection filter counts only while it can be switched on.
    MillingSettings f = s;
    // Uses a filtered copy so that onlySelected, left on while nothing is selected, does not make
    // both sides look empty.
    f.onlySelected = s.onlySelected && a.selection;
    for (int side = 0; side < 2; ++side) {
        // Texts written as single lines count too: otherwise a layer holding only such texts
        // could not be checked, and with it their treatment could not be changed back.
        const MillingOptions opt = f.optionsFor(side);
        for (const auto &op : board.objects)
            if (IsMilled(*op, board, opt)) {
                a.layer[size_t(side)] = true;
                break;
            }
        // Single-line texts are consulted only when no object is milled on this side.
        if (!a.layer[size_t(side)]) a.layer[size_t(side)] = !SingleLineTextStrokes(board, opt).empty();
        // A side counts as checked only when something is milled there and the user ticked it.
        const bool checked = a.layer[size_t(side)] && s.layers[size_t(side)];
        a.centrePunch[size_t(side)] = checked && a.holes;
        if (!checked) continue;
        const int layer = side == 0 ? C1 : C2;
        for (const auto &op : board.objects) {
            const TObjekt &o = *op;
            // Texts are filtered as milling filters them: on the layer, not hidden and not
            // cutouts.
            if (o.Kind != TEXT || !OnLayer(o, layer, inner) || IsHiddenText(o) || o.Cutout) continue;
            if (f.onlySelected && !o.Selected) continue;
            (o.Selected ? a.selectedTexts : a.normalTexts) = true;
        }
    }
    a.everyFile = s.separateFiles && s.referenceHoles != 0;
    return a;
}

MillingSettings EffectiveMillingSettings(const Board &board, MillingSettings s)
{
    // The availability sees the incoming onlySelected, so the selection filter is judged before it
    // is switched off below.
    const MillingAvailability a = ComputeMillingAvailability(board, s);
    s.onlySelected = s.onlySelected && a.selection;
    for (size_t side = 0; side < 2; ++side) {
        s.layers[side] = s.layers[side] && a.layer[side];
        s.centrePunch[side] = s.centrePunch[side] && a.centrePunch[side];
    }
    // When both sides would punch, the top side (index 0) keeps it.
    if (s.centrePunch[0] && s.centrePunch[1]) s.centrePunch[1] = false;
    // Without drilled pads there is no drilling output, so the side falls back to 0.
    if (!a.holes) s.drillSide = 0;
    if (!a.outline) s.outlineSide = 0;
    s.referenceHolesInEveryFile = s.referenceHolesInEveryFile && a.everyFile;
    return s;
}

}  // namespace tracora
