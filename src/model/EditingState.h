#pragma once
#include "model/BoardRecord.h"
#include "model/Objekt.h"

namespace tracora {

// What the whole program reads while a board is active: the active board's settings
// (copied from and back to its record) and the program-wide tool values.
struct EditingState {
    BoardRecord board;  // active layer, visibility, planes, grid, zoom, scroll, origin, size, templates

    int32_t trackWidth = 8000;
    int32_t padDiameter = 18000;
    int32_t padDrill = 6000;
    int padForm = 1;
    bool throughPad = false;
    int32_t smdX = 9000;
    int32_t smdY = 18000;
    int32_t defaultClearance = kDefaultClearance;
    bool unitMil = false;
    double rotAngle = 45.0;
    double userRotAngle = 22.5;
    bool originTop = false;  // "NullpunktOben"
};

}  // namespace tracora
