#pragma once
#include "base/Language.h"

#include <array>

namespace tracora {

// "Remove connections" report; %1 is the count.
inline constexpr Text3 kConnectionsRemoved{"Es konnten %1 Luftlinien entfernt werden.",
                                           "%1 connections (rubberbands) removed.",
                                           "%1 connexions (élastiques) supprimées."};
inline constexpr Text3 kConnectionsRemaining{"Es verbleiben noch %1 Luftlinien",
                                             "%1 connections (rubberbands) remaining.",
                                             "%1 connexions (élastiques) restantes."};

// Isolation milling: the warning when a milled layer has its ground plane on, the progress
// window's title and its steps.
inline constexpr Text3 kMillingPlaneIgnoredTitle{"Umriss erstellen", "Isolation milling", "Isolation fraisage"};
inline constexpr Text3 kMillingPlaneIgnored{
    "Beim Isolationsfräsen kann die AutoMasse nicht berücksichtigt werden.",
    "The automatic ground plane on the selected layer will be ignored.",
    "Le plan de masse automatique de la couche sélectionnée sera ignoré."};
inline constexpr Text3 kMillingProgressTitle{"Umrisserstellung", "Isolation outlines", "Isolation outlines"};
inline constexpr Text3 kMillingStepSegments{"Erstelle Segmente", "Create segments", "Create segments"};
inline constexpr Text3 kMillingStepVectors{"Berechne Vektoren", "Calculate vectors", "Calculate vectors"};
inline constexpr Text3 kMillingStepVectorList{"Erstelle Vektorliste", "Create vector list", "Create vector list"};
inline constexpr Text3 kMillingStepOutlines{"Erstelle Umrisse", "Create outlines", "Create outlines"};
inline constexpr Text3 kMillingStepOptimize{"Optimiere Umrisse", "Optimize outlines", "Optimize outlines"};
inline constexpr Text3 kMillingStepSort{"Sortiere Umrisse", "Sort outlines", "Sort outlines"};
// The step names in the order of MillingStep, "Sort outlines" last.
inline constexpr std::array kMillingSteps{kMillingStepSegments, kMillingStepVectors, kMillingStepVectorList,
                                          kMillingStepOutlines, kMillingStepOptimize, kMillingStepSort};

// Design rule check: the message of a result entry, in the order of DrcMessage.
inline constexpr Text3 kDrcDistance{"Abstand", "Distance", "Distance"};
inline constexpr Text3 kDrcPlaneDistance{"Abstand zur AutoMasse", "Distance to ground plane",
                                         "Distance depuis plan de masse"};
inline constexpr Text3 kDrcDrillsTooClose{"Bohrungen zu nah", "Drillings too close", "Perçages trop près"};
inline constexpr Text3 kDrcDrillTooSmall{"Bohrung zu klein", "Drilling too small", "Perçages trop petits"};
inline constexpr Text3 kDrcDrillTooBig{"Bohrung zu gross", "Drilling too big", "Perçages trop gros"};
inline constexpr Text3 kDrcRingTooThin{"Ring zu dünn", "Annular ring too thin", "Anneaux trop petits"};
inline constexpr Text3 kDrcTrackTooThin{"Leiterbahn zu dünn", "Track too thin", "Piste trop fine"};
inline constexpr Text3 kDrcSilkTooThin{"Bestückungsdruck zu dünn", "Silkscreen too thin", "Sérigraphie trop fine"};
inline constexpr Text3 kDrcSilkOnPad{"Bestückung auf Pad", "Silkscreen on pad", "Sérigraphie sur pastille"};
inline constexpr Text3 kDrcDrillOnSmd{"Bohrung auf SMD-Pad", "Drilling on SMD pad", "Perçage sur pastille-CMS"};
inline constexpr Text3 kDrcPadWithoutMask{"Pad ohne Lötstopp", "Pad without soldermask", "Recouverte de vernis épargne"};
inline constexpr Text3 kDrcNonPadWithMask{"Element mit Lötstopp", "Non-pad with soldermask", "Absence de vernis épargne"};
inline constexpr std::array kDrcMessages{kDrcDistance,      kDrcPlaneDistance, kDrcDrillsTooClose, kDrcDrillTooSmall,
                                         kDrcDrillTooBig,   kDrcRingTooThin,   kDrcTrackTooThin,   kDrcSilkTooThin,
                                         kDrcSilkOnPad,     kDrcDrillOnSmd,    kDrcPadWithoutMask, kDrcNonPadWithMask};

// The autorouter panel: caption, fields and the status line (each status shown after one blank).
inline constexpr Text3 kRouterCaption{"Autorouter", "Autorouter", "Autorouter"};
inline constexpr Text3 kRouterWidth{"Leiterbahnbreite:", "Track width:", "Largeur de piste:"};
inline constexpr Text3 kRouterDistance{"Mindestabstand:", "Minimum distance:", "Distance minimale:"};
inline constexpr Text3 kRouterOrient{"Am aktuellen Raster orientieren", "Orientate on current grid",
                                     "S'orienter sur la grille actuelle"};
inline constexpr Text3 kRouterGrid{"Raster für Autoroute:", "Grid for Autoroute:", "Grille pour routage auto:"};
inline constexpr Text3 kRouterStatus{"Status:", "Status:", "État:"};
inline constexpr Text3 kRouterCancel{"Abbrechen", "Cancel", "Annuler"};
inline constexpr Text3 kRouteReady{"Bereit", "Ready", "Prêt"};
inline constexpr Text3 kRouteAnalyzing{"Analysiere...", "Analyzing...", "Analyse..."};
inline constexpr Text3 kRouteSuccessful{"Erfolgreich", "Successful", "Routage OK"};
inline constexpr Text3 kRouteNotFound{"Kein Weg gefunden", "Not found", "Non trouvé"};
inline constexpr Text3 kRouteGridTooFine{"Raster zu fein", "Grid too fine", "Grille trop fine"};
inline constexpr Text3 kRouteResolved{"Autoroute aufgelöst", "Autoroute resolved", "Routage annulé"};

inline constexpr std::array kAutomationTexts{kRouterCaption, kRouterWidth, kRouterDistance, kRouterOrient,
                                             kRouterGrid, kRouterStatus, kRouterCancel, kRouteReady,
                                             kRouteAnalyzing, kRouteSuccessful, kRouteNotFound,
                                             kRouteGridTooFine, kRouteResolved,kConnectionsRemoved,    kConnectionsRemaining, kMillingPlaneIgnoredTitle,
                                             kMillingPlaneIgnored,   kMillingProgressTitle, kMillingStepSegments,
                                             kMillingStepVectors,    kMillingStepVectorList, kMillingStepOutlines,
                                             kMillingStepOptimize,   kMillingStepSort,       kDrcDistance,
                                             kDrcPlaneDistance,      kDrcDrillsTooClose,    kDrcDrillTooSmall,
                                             kDrcDrillTooBig,        kDrcRingTooThin,       kDrcTrackTooThin,
                                             kDrcSilkTooThin,        kDrcSilkOnPad,         kDrcDrillOnSmd,
                                             kDrcPadWithoutMask,     kDrcNonPadWithMask};

}  // namespace tracora
