#pragma once
#include <cstdint>
#include <optional>

namespace tracora {

struct Board;
struct LayerState;
struct TObjekt;

// What a value field of the tool panel shows: the tool value (no selected object carries
// it), the one value all selected objects share, or the mark of values that differ.
enum class FieldSource { Tool, Common, Differing };

struct ShownValue {
    FieldSource source = FieldSource::Tool;
    int32_t value = 0;  // the common value, or the first object's value when they differ
};

// The tool panel's values of the selection, taken from the selected objects that are drawn.
struct SelectionValues {
    ShownValue width;      // TRACK and ZONE width, CIRCLE outer − inner radius
    ShownValue diameter;   // PAD outer diameter
    ShownValue drill;      // PAD drill
    ShownValue smdX, smdY; // SMDPAD sides
    ShownValue clearance;  // every object but cutouts
    std::optional<int> padForm;  // the form all selected pads share
};

// Counts for the tool panel: its layer is shown (a via while any copper layer is) and a
// cutout only on the active layer while that layer's ground plane is on.
bool DrawnForToolPanel(const TObjekt &o, const LayerState &s);

SelectionValues ReadSelectionValues(const Board &b, const LayerState &s);

// Edits of the tool panel applied to the selected drawn objects; each returns whether an
// object changed.
// Tracks and zones take the width; rings keep their mean radius (an inner radius that would
// fall below 0 becomes 0).
bool ApplyWidthToSelection(Board &b, const LayerState &s, int32_t width);
// Pads take the diameter, their drill lowered to it where it was larger.
bool ApplyPadDiameterToSelection(Board &b, const LayerState &s, int32_t diameter);
// Pads take the drill, their diameter raised to it where it was smaller.
bool ApplyPadDrillToSelection(Board &b, const LayerState &s, int32_t drill);
bool ApplyPadFormToSelection(Board &b, const LayerState &s, int form);
// SMD pads take one side (a negative value keeps that side).
bool ApplySmdSizeToSelection(Board &b, const LayerState &s, int32_t x, int32_t y);
// SMD pads exchange their sides.
bool SwapSmdSidesOfSelection(Board &b, const LayerState &s);

// The two pad fields kept consistent before either is applied: a drill above the diameter
// raises the diameter, a diameter below the drill lowers the drill.
void MakePadFieldsConsistent(int32_t &diameter, int32_t &drill, bool drillEdited);

}  // namespace tracora
