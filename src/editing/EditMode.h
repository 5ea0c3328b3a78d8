#pragma once
#include <optional>

namespace tracora {

// The mode of the main window. The numbers are those of the settings file and the mode
// hotkeys; 4 is not used.
enum class EditMode : int {
    Standard = 0,
    Track = 1,
    Pad = 2,
    Zoom = 3,
    Zone = 5,
    Ring = 6,
    TextPlacement = 7,
    Test = 8,
    Connection = 9,
    SpecialShape = 10,
    Autoroute = 11,
    PastePlacement = 12,
    Measure = 13,
    SmdPad = 14,
    SolderMask = 15,
    PhotoView = 16,
    Rectangle = 17,
};

// The mode with this number, or nothing for a number that names no mode.
std::optional<EditMode> EditModeFromNumber(int n);
inline int ModeNumber(EditMode m) { return int(m); }

}  // namespace tracora
