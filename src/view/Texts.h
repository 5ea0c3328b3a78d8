#pragma once
#include "base/Language.h"

namespace tracora {

// Texts of the board view and its status-bar controls.
inline constexpr Text3 kInfoX{"X:", "X:", "X:"};
inline constexpr Text3 kInfoY{"Y:", "Y:", "Y:"};
inline constexpr Text3 kInfoDx{"dX:", "dX:", "dX:"};
inline constexpr Text3 kInfoDy{"dY:", "dY:", "dY:"};
inline constexpr Text3 kInfoDist{"Dist:", "Dist:", "Dist:"};
inline constexpr Text3 kInfoAngle{"Winkel:", "Angle:", "Angle:"};
inline constexpr Text3 kInfoStart{"Start:", "Start:", "Start:"};
inline constexpr Text3 kInfoStop{"Stop:", "Stop:", "Stop:"};
inline constexpr Text3 kInfoDiameter{"DM:", "DM:", "DM:"};
// The widest line the information box has to hold.
inline constexpr Text3 kInfoWidest{"Dist: 999,999 mm", "Dist: 999,999 mm", "Dist: 999,999 mm"};

inline constexpr Text3 kAntialias{"Antialias", "Antialias", "Antialias"};
inline constexpr Text3 kHintGroundPlane{
    "Automasse|Automatische Massefläche der aktiven Kupferlage ein- oder ausschalten",
    "Ground plane|Enable or disable the automatic ground plane for the active copper layer",
    "Plan de masse|Activer ou désactiver le plan de masse automatique de la couche de cuivre active"};
inline constexpr Text3 kHintClearance{
    "Abstand|Abstand zur Massefläche für markierte und neue Elemente einstellen",
    "Distance|Adjust the distance from ground plane for selected and new elements",
    "Distance|Régler la distance au plan de masse des éléments sélectionnés et nouveaux"};
inline constexpr Text3 kHintCutoutPolygon{
    "Sperrfläche als Polygon|Polygonförmige Sperrflächen in der Massefläche erzeugen",
    "Cutout as polygon|Generate polygon-cutout-areas in the ground plane",
    "Zone d'exclusion polygonale|Créer des zones d'exclusion polygonales dans le plan de masse"};
inline constexpr Text3 kHintCutoutRect{
    "Sperrfläche als Rechteck|Rechteckige Sperrflächen in der Massefläche erzeugen",
    "Cutout as rectangle|Generate rectangle-cutout-areas in the ground plane",
    "Zone d'exclusion rectangulaire|Créer des zones d'exclusion rectangulaires dans le plan de masse"};
inline constexpr Text3 kHintLayerVisible{"Lage sichtbar|Lage ein- oder ausblenden",
                                         "Layer visible|Show or hide the layer",
                                         "Couche visible|Afficher ou masquer la couche"};
inline constexpr Text3 kHintLayerActive{"Aktive Lage|Auf dieser Lage zeichnen", "Active layer|Draw on this layer",
                                        "Couche active|Dessiner sur cette couche"};

inline constexpr Text3 kViewTexts[] = {kInfoX,         kInfoY,           kInfoDx,           kInfoDy,
                                       kInfoDist,      kInfoAngle,       kInfoStart,        kInfoStop,
                                       kInfoDiameter,  kInfoWidest,      kAntialias,        kHintGroundPlane,
                                       kHintClearance, kHintCutoutPolygon, kHintCutoutRect, kHintLayerVisible,
                                       kHintLayerActive};

}  // namespace tracora
