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
    bool optimiseTracks = true;         // "TracksOptimieren": straight-through nodes go after drawing
    bool doubleClickTakesSizes = true;  // "DoppelklickZumFangen"
    bool testFollowsConnections = false;  // "TestLuftlinien": a Test click crosses air wires

    // The sizes each drawing mode starts with: entering Track, Pad or SMD pad mode restores
    // its current values from these; the settings keep them ("Track", "Circle1", …).
    int32_t defaultTrackWidth = 8000;
    int32_t defaultPadDiameter = 18000;
    int32_t defaultPadDrill = 6000;
    int defaultPadForm = 1;
    int32_t defaultSmdX = 9000;
    int32_t defaultSmdY = 18000;

    // Switches of the tool panel that the drawing tools read (not stored).
    bool cutoutPolygon = false;  // "SB_Sperrflaeche_Polygon" is down: zones become cutouts
    bool cutoutRect = false;     // "SB_Sperrflaeche_Rect" is down: rectangles become cutout zones
    bool rectangleZone = true;   // rectangle kind: zone ("Fläche") or outline track ("Leiterbahn")
    int bendMode = 0;            // how a drawn segment bends, 0–4, kept from track to track
};

// Every mode's current sizes go back to their defaults.
inline void RestoreToolDefaults(EditingState &s)
{
    s.trackWidth = s.defaultTrackWidth;
    s.padDiameter = s.defaultPadDiameter;
    s.padDrill = s.defaultPadDrill;
    s.padForm = s.defaultPadForm;
    s.smdX = s.defaultSmdX;
    s.smdY = s.defaultSmdY;
}

}  // namespace tracora
