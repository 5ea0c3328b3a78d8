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

// The design rule check panel.
inline constexpr Text3 kDrcPanelTitle{"DRC", "DRC", "DRC"};
inline constexpr Text3 kDrcPanelMenu{"&DRC-Panel", "&DRC-Panel", "&DRC-Panel"};
inline constexpr Text3 kDrcPanelHint{"Design-Rule-Check (DRC) ein- und ausblenden", "Show or hide the design rule check (DRC)",
                                     "Afficher ou masquer le contrôle des règles (DRC)"};
inline constexpr Text3 kDrcGroupDistance{"Mindestabstand", "Minimum distance", "Distance minimale"};
inline constexpr Text3 kDrcBoxCopper{"Kupfer:", "Copper:", "Cuivre:"};
inline constexpr Text3 kDrcBoxDrillings{"Bohrungen:", "Drillings:", "Perçage:"};
inline constexpr Text3 kDrcGroupMinMax{"Min/Max", "Min/Max", "Min/Max"};
inline constexpr Text3 kDrcBoxDrillMin{"Bohrungen Min:", "Drilling min:", "Perçage min:"};
inline constexpr Text3 kDrcBoxDrillMax{"Bohrungen Max:", "Drilling max:", "Perçage max:"};
inline constexpr Text3 kDrcBoxTrackMin{"Leiterbahn Min:", "Track min:", "Piste min:"};
inline constexpr Text3 kDrcBoxRingMin{"Bohrring Min:", "Annular ring min:", "Anneau angul.:"};
inline constexpr Text3 kDrcBoxSilkMin{"Bestückung Min:", "Silkscreen min:", "Sérigraphie min:"};
inline constexpr Text3 kDrcGroupMisc{"Sonstiges", "Miscellaneous", "Autre"};
inline constexpr Text3 kDrcBoxSilkOnPad{"Bestückungsaufdruck auf Pads", "Silkscreen over pads", "Sérigraphie sur pastille"};
inline constexpr Text3 kDrcBoxHoleOnSmd{"Bohrungen auf SMD-Pads", "Drilling on SMD pads", "Perçage sur pastilles-CMS"};
inline constexpr Text3 kDrcBoxPadWithoutMask{"Pads ohne Lötstoppmaske", "Pads without soldermask",
                                             "Pastilles sans masque soudure"};
inline constexpr Text3 kDrcBoxMaskOutsidePads{"Lötstoppmaske außerhalb Pads", "Soldermask out of pads",
                                              "Masque soudure sans pastilles"};
inline constexpr Text3 kDrcComplete{"Komplett...", "Complete...", "Complet..."};
inline constexpr Text3 kDrcWindow{"Fenster...", "Window...", "Fenêtre..."};
inline constexpr Text3 kDrcSelectAll{"Alle markieren", "Select all", "Sélectionner tout"};
inline constexpr Text3 kDrcCancel{"Abbrechen", "Cancel", "Annuler"};
inline constexpr Text3 kDrcRunning{"DRC läuft...", "DRC running...", "DRC progrès..."};
inline constexpr Text3 kDrcEntries{" Einträge", " Entries", " Entrées"};
inline constexpr Text3 kDrcClose{"DRC-Panel schließen", "Close the DRC panel", "Fermer le panneau DRC"};

inline constexpr std::array kAutomationTexts{kConnectionsRemoved,    kConnectionsRemaining, kMillingPlaneIgnoredTitle,
                                             kMillingPlaneIgnored,   kMillingProgressTitle, kMillingStepSegments,
                                             kMillingStepVectors,    kMillingStepVectorList, kMillingStepOutlines,
                                             kMillingStepOptimize,   kMillingStepSort,       kDrcDistance,
                                             kDrcPlaneDistance,      kDrcDrillsTooClose,    kDrcDrillTooSmall,
                                             kDrcDrillTooBig,        kDrcRingTooThin,       kDrcTrackTooThin,
                                             kDrcSilkTooThin,        kDrcSilkOnPad,         kDrcDrillOnSmd,
                                             kDrcPadWithoutMask,     kDrcNonPadWithMask};

inline constexpr std::array kDrcPanelTexts{
    kDrcPanelTitle,  kDrcPanelMenu,     kDrcPanelHint,         kDrcGroupDistance,      kDrcBoxCopper,
    kDrcBoxDrillings, kDrcGroupMinMax,  kDrcBoxDrillMin,       kDrcBoxDrillMax,        kDrcBoxTrackMin,
    kDrcBoxRingMin,  kDrcBoxSilkMin,    kDrcGroupMisc,         kDrcBoxSilkOnPad,       kDrcBoxHoleOnSmd,
    kDrcBoxPadWithoutMask, kDrcBoxMaskOutsidePads, kDrcComplete, kDrcWindow,            kDrcSelectAll,
    kDrcCancel,      kDrcRunning,       kDrcEntries,           kDrcClose};

}  // namespace tracora
