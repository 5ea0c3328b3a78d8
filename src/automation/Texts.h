/*
 * Holds the wording shown to the user by the automation features: connection removal, isolation
 * milling, design rule check and the autorouter. Each Text3 gives the German, English and French
 * form, in that order. Texts containing %1 or %2 are templates, and the caller fills in the
 * numbers. Several std::arrays deduce their element type from Text3, so every entry must be a
 * Text3. kMillingSteps and kDrcMessages follow the order of MillingStep and DrcMessage, so an
 * entry added or moved there must move with its enumeration. Between them, kAutomationTexts and
 * kDrcPanelTexts hold every constant declared here.
 */
#pragma once
#include "base/Language.h"

#include <array>

namespace tracora {

// "Remove connections" report; %1 is the count.
inline constexpr Text3 kConnectionsRemoved{"Es konnten %1 Luftlinien entfernt werden.",
                                           "%1 connections (rubberbands) removed.",
                                           "%1 connexions (élastiques) supprimées."};
// This is the second line of the connection report. %1 is the number of Connections still on the
// board, counted as RemoveConnectionsResult counts them: one per Connection, not one per list
// entry.
inline constexpr Text3 kConnectionsRemaining{"Es verbleiben noch %1 Luftlinien",
                                             "%1 connections (rubberbands) remaining.",
                                             "%1 connexions (élastiques) restantes."};

// Isolation milling: the warning when a milled layer has its ground plane on, the progress
// window's title and its steps.
inline constexpr Text3 kMillingPlaneIgnoredTitle{"Umriss erstellen", "Isolation milling", "Isolation fraisage"};
// This is the body of the warning whose caption is kMillingPlaneIgnoredTitle. It has no
// placeholder, so it is used as it stands.
inline constexpr Text3 kMillingPlaneIgnored{
    "Beim Isolationsfräsen kann die AutoMasse nicht berücksichtigt werden.",
    "The automatic ground plane on the selected layer will be ignored.",
    "Le plan de masse automatique de la couche sélectionnée sera ignoré."};
inline constexpr Text3 kMillingProgressTitle{"Umrisserstellung", "Isolation outlines", "Isolation outlines"};
// This is the first of the six step names. kMillingSteps picks them up by position, so a new step
// needs its place in MillingStep, in that array and in kAutomationTexts.
inline constexpr Text3 kMillingStepSegments{"Erstelle Segmente", "Create segments", "Create segments"};
inline constexpr Text3 kMillingStepVectors{"Berechne Vektoren", "Calculate vectors", "Calculate vectors"};
inline constexpr Text3 kMillingStepVectorList{"Erstelle Vektorliste", "Create vector list", "Create vector list"};
inline constexpr Text3 kMillingStepOutlines{"Erstelle Umrisse", "Create outlines", "Create outlines"};
inline constexpr Text3 kMillingStepOptimize{"Optimiere Umrisse", "Optimize outlines", "Optimize outlines"};
inline constexpr Text3 kMillingStepSort{"Sortiere Umrisse", "Sort outlines", "Sort outlines"};
// %1 counts outlines longer than 50000 steps, and %2 counts outlines without an inner point. The
// limit is plain text, formatted by each language's custom as 50000, 50,000 and 50 000, so
// changing it means editing all three strings.
inline constexpr Text3 kMillingDropped{
    "Nicht ausgegeben: %1 Umrisse mit mehr als 50000 Schritten, %2 Umrisse ohne Innenpunkt.",
    "Not written: %1 outlines of more than 50,000 steps, %2 outlines without an inner point.",
    "Non écrits : %1 contours de plus de 50 000 pas, %2 contours sans point intérieur."};
// The step names in the order of MillingStep, "Sort outlines" last.
inline constexpr std::array kMillingSteps{kMillingStepSegments, kMillingStepVectors, kMillingStepVectorList,
                                          kMillingStepOutlines, kMillingStepOptimize, kMillingStepSort};

// Isolation milling: the menu item, the dialog TUmrissDlg, the outline panel and the files.
inline constexpr Text3 kMenuMilling{"Isolationsfräsen (&HPGL, *.plt)...", "Isolation milling (&HPGL, *.plt)...",
                                    "Isolation fraisage (&HPGL, *.plt)..."};
// This is the dialog title. Unlike the menu item before it, it carries no & access-key marker and
// no trailing dots.
inline constexpr Text3 kMillingTitle{"Isolationsfräsen (HPGL)", "Isolation milling (HPGL)", "Isolation fraisage (HPGL)"};
inline constexpr Text3 kMillingLayersGroup{"Isolation", "Isolation", "Isolation"};
// The copper layers are named K1 and K2 in German and C1 and C2 in English and French; the latter
// match the layer names the net trace uses.
inline constexpr Text3 kMillingK1{"K1 - Oben", "C1 - Top", "C1 - Dessus"};
inline constexpr Text3 kMillingK2{"K2 - Unten", "C2 - Bottom", "C2 - Dessous"};
inline constexpr Text3 kMillingNoMirror{"Nicht spiegeln", "No mirroring", "Pas de miroir"};
inline constexpr Text3 kMillingMirrorH{"Horizontal spiegeln", "Mirror horizontal", "Miroir horizontal"};
inline constexpr Text3 kMillingMirrorV{"Vertikal spiegeln", "Mirror vertical", "Miroir vertical"};
inline constexpr Text3 kMillingCentrePunch{"Körnen (Bohrungen)", "Center punch (holes)", "Pointage (perçages)"};
// The milling field labels end in a colon. In the French form a blank comes before the colon; keep
// that pattern when adding a label to this dialog.
inline constexpr Text3 kMillingWidth{"Fräserbreite:", "Milling width:", "Largeur fraisage :"};
inline constexpr Text3 kMillingPasses{"Anzahl:", "Number:", "Nombre :"};
inline constexpr Text3 kMillingOverlap{"Überlappung:", "Overlap:", "Recouvrement :"};
inline constexpr Text3 kMillingTexts{"Texte:", "Texts:", "Textes :"};
inline constexpr Text3 kMillingSelectedTexts{"Markierte Texte:", "Selected texts:", "Textes sélectionnés :"};
inline constexpr Text3 kMillingTextOutline{"Umriss", "Outline", "Contour"};
inline constexpr Text3 kMillingTextSingleline{"Einlinig", "Singleline", "Ligne simple"};
inline constexpr Text3 kMillingOnlySelected{"Nur markierte Elemente fräsen", "Mill only selected elements",
                                            "Fraiser seulement les éléments sélectionnés"};
inline constexpr Text3 kMillingDrillGroup{"Bohrungen", "Drillings", "Perçages"};
inline constexpr Text3 kMillingNoOutput{"Keine Ausgabe", "No output", "Pas de sortie"};
inline constexpr Text3 kMillingDrillTop{"Von oben bohren (K1)", "Drill from Top (C1)", "Percer par le dessus (C1)"};
inline constexpr Text3 kMillingDrillBottom{"Von unten bohren (K2)", "Drill from Bottom (C2)", "Percer par le dessous (C2)"};
// The text ends with a cutter-width label, so it is followed by a width value rather than being a
// complete choice on its own.
inline constexpr Text3 kMillingDrillCi{"Alle Bohrungen mit dem Fräser fräsen (CI), Fräserbreite:",
                                       "Mill every hole with the cutter (CI), cutter width:",
                                       "Fraiser chaque trou avec la fraise (CI), largeur :"};
// This and the next text are the two ways of grouping holes into tools: one tool for all holes, or
// one tool per diameter.
inline constexpr Text3 kMillingDrillEqual{"Alle Bohrungen mit einem Werkzeug", "All holes with one tool",
                                          "Tous les trous avec un seul outil"};
inline constexpr Text3 kMillingDrillSeparate{"Ein Werkzeug je Durchmesser", "One tool per diameter",
                                             "Un outil par diamètre"};
inline constexpr Text3 kMillingMinimumFeed{"Bohrungen mit min. Vorschub", "Drillings with min. feed",
                                           "Perçages avec avance min."};
inline constexpr Text3 kMillingNoDrillings{"Keine Bohrungen vorhanden", "No drillings available",
                                           "Aucun perçage disponible"};
inline constexpr Text3 kMillingOutlineGroup{"Platinenkontur", "PCB outline", "Contour de la carte"};
inline constexpr Text3 kMillingOutlineTop{"Von oben fräsen (K1)", "Mill from Top (C1)", "Fraiser par le dessus (C1)"};
inline constexpr Text3 kMillingOutlineBottom{"Von unten fräsen (K2)", "Mill from Bottom (C2)",
                                             "Fraiser par le dessous (C2)"};
// The quoted layer letter differs by language: U in German, O in English and French. Keep each
// language's own letter when rewording.
inline constexpr Text3 kMillingNoOutline{"Keine Kontur auf Layer \"U\" vorhanden.", "No outline on layer \"O\" available.",
                                         "Aucun contour disponible sur la couche \"O\"."};
inline constexpr Text3 kMillingReferenceGroup{"Passbohrungen", "Reference holes", "Trous de référence"};
inline constexpr Text3 kMillingReferenceDistance{"Abstand:", "Distance:", "Distance :"};
inline constexpr Text3 kMillingOutputGroup{"Ausgabe", "Output", "Sortie"};
// The two HPGL scales differ by 0.0004 mm per unit. For example, 1000 units are 25.4 mm at 1 mil
// but 25 mm at 1/40 mm, so a 100 mm span drawn with the wrong scale comes out about 1.6 mm short
// or long.
inline constexpr Text3 kMillingScaleMil{"1 HPGL-Einheit = 0,0254 mm (1 mil)", "1 HPGL - unit = 0,0254 mm (1 mil)",
                                        "1 unité HPGL = 0,0254 mm (1 mil)"};
inline constexpr Text3 kMillingScale40{"1 HPGL-Einheit = 0,025 mm (1/40 mm)", "1 HPGL - unit = 0,025 mm (1/40 mm)",
                                       "1 unité HPGL = 0,025 mm (1/40 mm)"};
inline constexpr Text3 kMillingJobList{"Jobliste als Textdatei speichern", "Save joblist as textfile",
                                       "Enregistrer la liste des travaux en fichier texte"};
inline constexpr Text3 kMillingSeparateFiles{"Für jeden Job eine eigene Datei erstellen", "Create separate files for each job",
                                             "Créer un fichier séparé pour chaque travail"};
inline constexpr Text3 kMillingReferenceEveryFile{"Passbohrungen in jede Datei schreiben (Nullpunkt)",
                                                  "Write reference holes in every file (origin)",
                                                  "Écrire les trous de référence dans chaque fichier (origine)"};
// The group caption itself tells the user that jobs are reordered by dragging.
inline constexpr Text3 kMillingJobsGroup{"Jobs (Reihenfolge durch Ziehen ändern)", "Jobs (drag to change the order)",
                                         "Travaux (glisser pour changer l’ordre)"};
inline constexpr Text3 kMillingPen{"Stift", "Pen", "Plume"};
inline constexpr Text3 kMillingJob{"Job", "Job", "Travail"};
inline constexpr Text3 kMillingSide{"Seite", "Side", "Côté"};
inline constexpr Text3 kMillingOk{"OK", "OK", "OK"};
inline constexpr Text3 kMillingCancel{"Abbrechen", "Cancel", "Annuler"};
inline constexpr Text3 kMillingDeleteOutlines{"Umrisse entfernen", "Delete outlines", "Supprimer les contours"};
// One text names both choices, separated by a slash: outlines as hairlines, or outlines in the
// cutter's width.
inline constexpr Text3 kMillingHairline{"Umrisse als Haarlinien / in Fräserbreite", "Outlines as hairlines / in the cutter's width",
                                        "Contours en traits fins / à la largeur de la fraise"};
inline constexpr Text3 kMillingFilter{"HPGL (*.plt)|*.plt", "HPGL (*.plt)|*.plt", "HPGL (*.plt)|*.plt"};

// Design rule check: the message of a result entry, in the order of DrcMessage.
inline constexpr Text3 kDrcDistance{"Abstand", "Distance", "Distance"};
// It is listed second in kDrcMessages, so it belongs to the second DrcMessage value. It reports a
// clearance breach against the ground plane rather than between two objects.
inline constexpr Text3 kDrcPlaneDistance{"Abstand zur AutoMasse", "Distance to ground plane",
                                         "Distance depuis plan de masse"};
// The three drilling messages (too close, too small, too big) keep this same relative order inside
// kDrcMessages.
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
// The array has twelve entries, one per message text above and in declaration order. DrcMessage
// positions select from it, so its length and order must stay in step with that enumeration.
inline constexpr std::array kDrcMessages{kDrcDistance,      kDrcPlaneDistance, kDrcDrillsTooClose, kDrcDrillTooSmall,
                                         kDrcDrillTooBig,   kDrcRingTooThin,   kDrcTrackTooThin,   kDrcSilkTooThin,
                                         kDrcSilkOnPad,     kDrcDrillOnSmd,    kDrcPadWithoutMask, kDrcNonPadWithMask};

// The design rule check panel.
inline constexpr Text3 kDrcPanelTitle{"DRC", "DRC", "DRC"};
// The & before D marks the access key, and it is the same in all three languages.
inline constexpr Text3 kDrcPanelMenu{"&DRC-Panel", "&DRC-Panel", "&DRC-Panel"};
// This describes the toggle that shows or hides the panel. It is a sentence, not a label, so it
// ends without a colon.
inline constexpr Text3 kDrcPanelHint{"Design-Rule-Check (DRC) ein- und ausblenden", "Show or hide the design rule check (DRC)",
                                     "Afficher ou masquer le contrôle des règles (DRC)"};
inline constexpr Text3 kDrcGroupDistance{"Mindestabstand", "Minimum distance", "Distance minimale"};
// The DRC field labels end in a colon with no blank before it in French, unlike the milling labels
// above.
inline constexpr Text3 kDrcBoxCopper{"Kupfer:", "Copper:", "Cuivre:"};
inline constexpr Text3 kDrcBoxDrillings{"Bohrungen:", "Drillings:", "Perçage:"};
inline constexpr Text3 kDrcGroupMinMax{"Min/Max", "Min/Max", "Min/Max"};
// Drillings get both a minimum and a maximum field. Tracks, annular rings and silkscreen have only
// a minimum, matching the too-thin messages without a too-thick counterpart.
inline constexpr Text3 kDrcBoxDrillMin{"Bohrungen Min:", "Drilling min:", "Perçage min:"};
inline constexpr Text3 kDrcBoxDrillMax{"Bohrungen Max:", "Drilling max:", "Perçage max:"};
inline constexpr Text3 kDrcBoxTrackMin{"Leiterbahn Min:", "Track min:", "Piste min:"};
inline constexpr Text3 kDrcBoxRingMin{"Bohrring Min:", "Annular ring min:", "Anneau angul.:"};
inline constexpr Text3 kDrcBoxSilkMin{"Bestückung Min:", "Silkscreen min:", "Sérigraphie min:"};
inline constexpr Text3 kDrcGroupMisc{"Sonstiges", "Miscellaneous", "Autre"};
// By topic, these four check boxes correspond to the last four DRC messages: silkscreen on pad,
// drilling on SMD pad, pad without soldermask, and soldermask outside pads.
inline constexpr Text3 kDrcBoxSilkOnPad{"Bestückungsaufdruck auf Pads", "Silkscreen over pads", "Sérigraphie sur pastille"};
inline constexpr Text3 kDrcBoxHoleOnSmd{"Bohrungen auf SMD-Pads", "Drilling on SMD pads", "Perçage sur pastilles-CMS"};
inline constexpr Text3 kDrcBoxPadWithoutMask{"Pads ohne Lötstoppmaske", "Pads without soldermask",
                                             "Pastilles sans masque soudure"};
inline constexpr Text3 kDrcBoxMaskOutsidePads{"Lötstoppmaske außerhalb Pads", "Soldermask out of pads",
                                              "Masque soudure sans pastilles"};
inline constexpr Text3 kDrcComplete{"Komplett...", "Complete...", "Complet..."};
inline constexpr Text3 kDrcWindow{"Fenster...", "Window...", "Fenêtre..."};
inline constexpr Text3 kDrcSelectAll{"Alle markieren", "Select all", "Sélectionner tout"};
inline constexpr Text3 kDrcRunning{"DRC läuft...", "DRC running...", "DRC progrès..."};
// It starts with a blank in every language, so it can be appended directly after a count, for
// example 12 Entries.
inline constexpr Text3 kDrcEntries{" Einträge", " Entries", " Entrées"};
inline constexpr Text3 kDrcClose{"DRC-Panel schließen", "Close the DRC panel", "Fermer le panneau DRC"};

// The autorouter panel: caption, fields and the status line (each status shown after one blank).
inline constexpr Text3 kRouterCaption{"Autorouter", "Autorouter", "Autorouter"};
// The router field labels end in a colon with no blank before it, as in the DRC panel.
inline constexpr Text3 kRouterWidth{"Leiterbahnbreite:", "Track width:", "Largeur de piste:"};
inline constexpr Text3 kRouterDistance{"Mindestabstand:", "Minimum distance:", "Distance minimale:"};
inline constexpr Text3 kRouterOrient{"Am aktuellen Raster orientieren", "Orientate on current grid",
                                     "S'orienter sur la grille actuelle"};
inline constexpr Text3 kRouterGrid{"Raster für Autoroute:", "Grid for Autoroute:", "Grille pour routage auto:"};
inline constexpr Text3 kRouterStatus{"Status:", "Status:", "État:"};
inline constexpr Text3 kRouterCancel{"Abbrechen", "Cancel", "Annuler"};
// Ready through kRouteResolved are the six status words. None of them has a placeholder or a
// colon.
inline constexpr Text3 kRouteReady{"Bereit", "Ready", "Prêt"};
inline constexpr Text3 kRouteAnalyzing{"Analysiere...", "Analyzing...", "Analyse..."};
inline constexpr Text3 kRouteSuccessful{"Erfolgreich", "Successful", "Routage OK"};
inline constexpr Text3 kRouteNotFound{"Kein Weg gefunden", "Not found", "Non trouvé"};
inline constexpr Text3 kRouteGridTooFine{"Raster zu fein", "Grid too fine", "Grille trop fine"};
inline constexpr Text3 kRouteResolved{"Autoroute aufgelöst", "Autoroute resolved", "Routage annulé"};

// This array holds every constant of this file except the DRC panel texts. They are grouped as
// router, connection report, milling messages, DRC messages, then the milling dialog. That order
// differs from the declaration order, so an entry's index cannot be read from its place above. A
// new automation text belongs here as well as at its declaration.
inline constexpr std::array kAutomationTexts{kRouterCaption,         kRouterWidth,          kRouterDistance,
                                             kRouterOrient,          kRouterGrid,           kRouterStatus,
                                             kRouterCancel,          kRouteReady,           kRouteAnalyzing,
                                             kRouteSuccessful,       kRouteNotFound,        kRouteGridTooFine,
                                             kRouteResolved,         kConnectionsRemoved,    kConnectionsRemaining, kMillingPlaneIgnoredTitle,
                                             kMillingPlaneIgnored,   kMillingProgressTitle, kMillingStepSegments,
                                             kMillingStepVectors,    kMillingStepVectorList, kMillingStepOutlines,
                                             kMillingStepOptimize,   kMillingStepSort,       kMillingDropped,       kDrcDistance,
                                             kDrcPlaneDistance,      kDrcDrillsTooClose,    kDrcDrillTooSmall,
                                             kDrcDrillTooBig,        kDrcRingTooThin,       kDrcTrackTooThin,
                                             kDrcSilkTooThin,        kDrcSilkOnPad,         kDrcDrillOnSmd,
                                             kDrcPadWithoutMask,     kDrcNonPadWithMask,
                                             kMenuMilling, kMillingTitle, kMillingLayersGroup, kMillingK1, kMillingK2, kMillingNoMirror, kMillingMirrorH, kMillingMirrorV, kMillingCentrePunch, kMillingWidth, kMillingPasses, kMillingOverlap, kMillingTexts, kMillingSelectedTexts, kMillingTextOutline, kMillingTextSingleline, kMillingOnlySelected, kMillingDrillGroup, kMillingNoOutput, kMillingDrillTop, kMillingDrillBottom, kMillingDrillCi, kMillingDrillEqual, kMillingDrillSeparate, kMillingMinimumFeed, kMillingNoDrillings, kMillingOutlineGroup, kMillingOutlineTop, kMillingOutlineBottom, kMillingNoOutline, kMillingReferenceGroup, kMillingReferenceDistance, kMillingOutputGroup, kMillingScaleMil, kMillingScale40, kMillingJobList, kMillingSeparateFiles, kMillingReferenceEveryFile, kMillingJobsGroup, kMillingPen, kMillingJob, kMillingSide, kMillingOk, kMillingCancel, kMillingDeleteOutlines, kMillingHairline, kMillingFilter};

// These are the 23 DRC panel texts in declaration order, from the panel title to the close hint.
// Together with kAutomationTexts, this array covers every Text3 of the file.
inline constexpr std::array kDrcPanelTexts{
    kDrcPanelTitle,  kDrcPanelMenu,     kDrcPanelHint,         kDrcGroupDistance,      kDrcBoxCopper,
    kDrcBoxDrillings, kDrcGroupMinMax,  kDrcBoxDrillMin,       kDrcBoxDrillMax,        kDrcBoxTrackMin,
    kDrcBoxRingMin,  kDrcBoxSilkMin,    kDrcGroupMisc,         kDrcBoxSilkOnPad,       kDrcBoxHoleOnSmd,
    kDrcBoxPadWithoutMask, kDrcBoxMaskOutsidePads, kDrcComplete, kDrcWindow,            kDrcSelectAll,
    kDrcRunning,       kDrcEntries,           kDrcClose};

}  // namespace tracora
