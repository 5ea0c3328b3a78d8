#pragma once
#include "view/ColorTable.h"

#include <cstdint>

namespace tracora {

// The choices of the photo view: which side is seen, the board and finish colours and what
// shows. Kept in section "RealAnsicht" of the settings (all but the side).
struct PhotoSettings {
    bool bottom = false;     // RB_K2: seen from below, mirrored left to right
    bool silkscreen = true;  // CB_Bestueckung, "Best"
    bool xray = true;        // CB_XRay, "XRay"
    int boardColour = 0;     // CB_Platine, "PL_Color": 0 green, 1 blue, 2 copper
    int finish = 0;          // CB_LS, "LS_Color": 0 gold, 1 silver, 2 none (copper under mask)

    bool operator==(const PhotoSettings &) const = default;
};

// The colours a photo view paints with. `table` replaces the user's colour table for the time
// of a paint; the user's table itself is never touched.
struct PhotoPalette {
    uint32_t substrate = 0;   // board background
    uint32_t copper = 0;      // copper under the solder mask
    uint32_t finish = 0;      // exposed copper
    uint32_t silkscreen = 0;
    uint32_t outline = 0;
    uint32_t hidden = 0;      // layers of the other side and the inner layers
    uint32_t seeThrough = 0;  // hidden objects shining through the board (plain back end)
    ColorTable table;
};

// Pure: the palette of a choice. Out-of-range colour indexes count as the first entry.
PhotoPalette MakePhotoPalette(const PhotoSettings &s);

// The copper and silkscreen layers of the side seen, and the copper layer of the other side.
inline int PhotoShownCopper(const PhotoSettings &s) { return s.bottom ? 3 : 1; }   // C2 : C1
inline int PhotoShownSilk(const PhotoSettings &s) { return s.bottom ? 4 : 2; }     // S2 : S1
inline int PhotoHiddenCopper(const PhotoSettings &s) { return s.bottom ? 1 : 3; }  // C1 : C2
inline int PhotoHiddenSilk(const PhotoSettings &s) { return s.bottom ? 2 : 4; }    // S1 : S2

}  // namespace tracora
