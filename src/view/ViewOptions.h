#pragma once
#include "view/GridCode.h"
#include "view/PhotoView.h"

#include <array>
#include <vector>

namespace tracora {

// Program-wide view switches. The settings keep them (section "Optionen", the grid hotkeys
// and the user grids); the drawing area, the grid menu and the options dialog all read and
// write this one instance.
struct ViewOptions {
    bool gridVisible = true;        // "RasterSichtbar"
    bool gridPoints = false;        // "Punktraster"
    int gridMark = 4;               // "RasterMarkierung": 0, 2, 4, 5 or 10
    bool snapToObjects = true;      // "Fang"
    int rubberBand = 0;             // "Gummiband"
    bool thumbnailVisible = false;  // "PlatinenZoom"
    bool transparent = false;       // "Transparent": overlapping layers mix
    std::array<int, 9> gridHotkeys = kDefaultGridHotkeys;  // keys 1 … 9
    std::vector<int> userGrids;     // grid codes in menu order (ascending value)

    // Not kept in the settings.
    int pointerScale = 100;      // percent applied when the pointer is warped
    bool photoView = false;      // the board as manufactured; no grid
    PhotoSettings photo;         // what the photo view shows
    bool mirrored = false;       // bottom side in the photo view
};

}  // namespace tracora
