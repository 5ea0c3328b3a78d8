/*
 * Holds the view's user texts, one Text3 each with German, English and French in that order. An
 * ampersand marks the letter Qt underlines as the keyboard mnemonic. In the hint texts a bar
 * splits a short caption from the longer explanation after it. Grid, zoom, information-box,
 * status-bar, menu, photo-view and template texts are gathered by pointer in kViewTexts. The layer
 * information window's texts are kept apart in kLayerInfoTexts, by value.
 */
#pragma once
#include "base/Language.h"

#include <array>

namespace tracora {

// Texts of the view: drawing area, grid menu and dialogs, value entry fields, undo.
inline constexpr Text3 kWheelHelp{"Klicken und Ziehen um den Wert einzustellen",
                                  "Click and move mouse to adjust the value",
                                  "Cliquez et déplacer la souris pour modifier la valeur"};
// Shown while a value is being dragged; kWheelHelp above is shown before the click.
inline constexpr Text3 kWheelDragHelp{"Ziehe Maus hoch/runter um den Wert zu verändern",
                                      "Move mouse up/down to adjust value",
                                      "Déplacer la souris de haut en bas pour modifier la valeur"};
inline constexpr Text3 kFineAdjustment{"Feineinstellung", "Fine adjustment", "Réglage fin"};
// Starts with " =" and ends in spaces, so a key name is written in front of it and the next key
// legend can follow on the same line. kCaptureOffKey is laid out the same way.
inline constexpr Text3 kHalfGridKey{" = 1/2 Raster   ", " = 1/2 grid   ", " = 1/2 grille   "};
inline constexpr Text3 kCaptureOffKey{" = Fang aus   ", " = Capture off   ", " = Non capture   "};

inline constexpr Text3 kMetric{"&Metrisch", "&Metric",
    "&Métrique"};
// Menu entries of the grid menu. In each language the ampersand picks a different letter, and
// within one menu those letters should stay distinct.
inline constexpr Text3 kDefineGrid{"Eigenes Raster &definieren...", "&Define own grid...",
    "&Définir une grille..."};
inline constexpr Text3 kRemoveGrid{"Eigenes Raster &entfernen", "&Remove own grid",
    "&Supprimer une grille"};
inline constexpr Text3 kGridHotkeys{"&Hotkeys...", "&Hotkeys...",
    "&Raccourcis..."};
inline constexpr Text3 kGridType{"Raster&typ", "Grid &type",
    "&Type de grille"};
inline constexpr Text3 kGridLines{"&Linien", "&Lines",
    "&Lignes"};
inline constexpr Text3 kGridPoints{"&Punkte", "&Points",
    "&Points"};
inline constexpr Text3 kGridMark{"Rastermar&kierung", "Grid mar&king",
    "M&arquage de la grille"};
inline constexpr Text3 kGridMarkOff{"&Aus", "&Off",
    "&Non"};
inline constexpr Text3 kGridVisible{"Raster &sichtbar", "Grid &visible",
    "Grille &visible"};

inline constexpr Text3 kGridDialogTitle{"Neues Raster", "New grid", "Nouvelle grille"};
inline constexpr Text3 kGridDialogValue{"Raster:", "Grid:", "Grille :"};
// The limit value is written between kGridTooSmallPre and kGridTooSmallPost. German needs its verb
// after the number, so only the German Post part carries words. For example, "Das Raster darf " +
// "0,01 mm" + " nicht unterschreiten." gives one sentence. The English and French Post parts are
// only the closing full stop.
inline constexpr Text3 kGridTooSmallPre{"Das Raster darf ", "The grid must be at least ",
                                        "Le pas de la grille doit être au moins de "};
inline constexpr Text3 kGridTooSmallPost{" nicht unterschreiten.", ".", "."};
inline constexpr Text3 kGridTooLargePre{"Das Raster darf ", "The grid must not exceed ",
                                        "Le pas de la grille ne doit pas dépasser "};
// States the input rule of the grid field: at most six digits and one decimal separator. If that
// rule changes, all three sentences need the same change.
inline constexpr Text3 kGridNotANumber{
    "Der Wert ist keine gültige Zahl: höchstens sechs Ziffern 0 bis 9 und ein Dezimaltrennzeichen.",
    "The value is not a valid number: at most six digits 0 to 9 and one decimal separator.",
    "La valeur n'est pas un nombre valide : au plus six chiffres de 0 à 9 et un séparateur décimal."};
// Second half of kGridTooLargePre, split the same way as the too-small pair. Its place in
// kViewTexts follows kGridTooLargePre, not the order of declaration.
inline constexpr Text3 kGridTooLargePost{" nicht überschreiten.", ".", "."};
inline constexpr Text3 kHotkeyDialogTitle{"Raster-Hotkeys", "Grid hotkeys", "Raccourcis de grille"};
inline constexpr Text3 kChange{"Ändern...", "Change...", "Modifier..."};


// Zoom menu entries. Each language places its ampersand on a letter of its own.
inline constexpr Text3 kZoomBoard{"Zoom &Platine", "Zoom &board",
    "Zoom &carte"};
inline constexpr Text3 kZoomAll{"Zoom &alle Objekte", "Zoom &all objects",
    "Zoom &tous les objets"};
inline constexpr Text3 kZoomSelection{"Zoom auf &Markierung", "Zoom &selection",
    "Zoom &sélection"};
inline constexpr Text3 kZoomPrevious{"Zoom &vorher", "Zoom &previous",
    "Zoom &précédent"};


// Board drawing: the information box and the status-bar controls.
inline constexpr Text3 kInfoX{"X:", "X:", "X:"};
// Labels of the information box. Most of them read the same in all three languages; only the angle
// label differs.
inline constexpr Text3 kInfoY{"Y:", "Y:", "Y:"};
inline constexpr Text3 kInfoDx{"dX:", "dX:", "dX:"};
inline constexpr Text3 kInfoDy{"dY:", "dY:", "dY:"};
inline constexpr Text3 kInfoDist{"Dist:", "Dist:", "Dist:"};
inline constexpr Text3 kInfoAngle{"Winkel:", "Angle:", "Angle:"};
inline constexpr Text3 kInfoStart{"Start:", "Start:", "Start:"};
inline constexpr Text3 kInfoStop{"Stop:", "Stop:", "Stop:"};
// Label for a diameter; its German form is also the abbreviation DM.
inline constexpr Text3 kInfoDiameter{"DM:", "DM:", "DM:"};
// The widest line the information box has to hold.
inline constexpr Text3 kInfoWidest{"Dist: 999,999 mm", "Dist: 999,999 mm", "Dist: 999,999 mm"};

inline constexpr Text3 kAntialias{"Antialias", "Antialias", "Antialias"};
// Hints for the ground-plane controls of the status bar. Each one is a caption, a bar, then the
// explanation.
inline constexpr Text3 kHintGroundPlane{
    "Automasse|Automatische Massefläche der aktiven Kupferlage ein- oder ausschalten",
    "Ground plane|Enable or disable the automatic ground plane for the active copper layer",
    "Plan de masse|Activer ou désactiver le plan de masse de la couche de cuivre active"};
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
// Hints of each layer's pair of buttons: one shows or hides the layer, the other makes it the
// drawing layer.
inline constexpr Text3 kHintLayerVisible{"Lage sichtbar|Lage ein- oder ausblenden",
                                         "Layer visible|Show or hide the layer",
                                         "Couche visible|Afficher ou masquer la couche"};
inline constexpr Text3 kHintLayerActive{"Aktive Lage|Auf dieser Lage zeichnen", "Active layer|Draw on this layer",
                                        "Couche active|Dessiner sur cette couche"};

// Menu entries and hints of the main window.
inline constexpr Text3 kMenuView{"&Ansicht", "&View", "&Affichage"};
inline constexpr Text3 kMenuGrid{"&Raster", "&Grid", "&Grille"};
inline constexpr Text3 kMenuZoom{"&Zoom", "&Zoom", "&Zoom"};

// Status-bar hints. The caption before the bar names the control and the text after it tells what
// it switches.
inline constexpr Text3 kHintUnit{"Einheit|Zwischen mm und mil umschalten", "Unit|Switch between mm and mil",
                                  "Unité|Basculer entre mm et mil"};
inline constexpr Text3 kHintSnap{"Fangmodus|Punkte an Lötaugen und Leiterbahnknoten fangen",
                                  "Capture mode|Snap to pads and track nodes",
                                  "Mode capture|Accrocher aux pastilles et aux nœuds des pistes"};
// The rubber band has three settings, and the hint names them all: off, small range and large
// range.
inline constexpr Text3 kHintRubberBand{
    "Gummiband|Leiterbahnenden an bewegten Lötaugen mitziehen: aus, kleiner oder großer Fangbereich",
    "Rubber band|Drag track ends along with moved pads: off, small or large capture range",
    "Élastique|Entraîner les bouts de pistes avec les pastilles déplacées : arrêt, petite ou grande zone de capture"};
inline constexpr Text3 kHintTransparent{"Transparent|Überlappende Lagen durchscheinend zeichnen",
                                         "Transparent|Draw overlapping layers see-through",
                                         "Transparent|Dessiner les couches superposées en transparence"};

// The photo view bar.
inline constexpr Text3 kPhotoCaption{"Fotoansicht", "Photo view", "Vue photo"};
// The German text names the layers K1/B1, while English and French use C1/S1. The same holds for
// the bottom side below.
inline constexpr Text3 kPhotoTop{"Oberseite K1/B1", "Top side C1/S1", "Face dessus C1/S1"};
inline constexpr Text3 kPhotoBottom{"Unterseite K2/B2 (gespiegelt)", "Bottom side C2/S2 (mirrored)",
                                    "Face dessous C2/S2 (miroir)"};
inline constexpr Text3 kPhotoSilkscreen{"Mit Bestückung", "With silkscreen", "Avec sérigraphie"};
inline constexpr Text3 kPhotoXRay{"Durchscheinend", "X-Ray", "Rayon-X"};
inline constexpr Text3 kPhotoBoard{"Platine:", "Board:", "Carte:"};
inline constexpr Text3 kPhotoGreen{"Grün", "Green", "Vert"};
inline constexpr Text3 kPhotoBlue{"Blau", "Blue", "Bleu"};
inline constexpr Text3 kPhotoCopper{"Kupfer", "Copper", "Cuivre"};
inline constexpr Text3 kPhotoFinish{"Lötstopp:", "Soldermask:", "Masque soudure:"};
inline constexpr Text3 kPhotoGold{"Gold", "Gold", "Or"};
inline constexpr Text3 kPhotoSilver{"Silber", "Silver", "Argent"};
// Shown when no soldermask finish is chosen, alike in every language.
inline constexpr Text3 kPhotoNoFinish{"---", "---", "---"};
inline constexpr Text3 kPhotoClose{"Fotoansicht beenden", "Close the photo view", "Quitter la vue photo"};

// The scanned-copy template: messages of loading, the dialog and the status bar buttons.
// %1 is the path of the picture.
inline constexpr Text3 kTemplateMissing{"Die Vorlagen-Datei \"%1\" existiert nicht.", "Can not find the scanned-copy-bitmap: %1",
                                        "Erreur de chargement de l'image de la copie scannée: %1"};
// LoadTemplatePicture fills %1 with the path it found, for a file that exists but will not decode.
// kTemplateMissing instead gets the stored name, because no path was found.
inline constexpr Text3 kTemplateBad{"Die Vorlagen-Datei \"%1\" kann nicht geladen werden.",
                                    "Error loading scanned-copy-bitmap: %1",
                                    "Erreur de chargement de l'image de la copie scannée: %1"};
// The 200 written here matches kTemplatePathLimit in Template.h. If that limit changes, all three
// sentences must change with it.
inline constexpr Text3 kTemplatePathTooLong{"Der Pfad der Vorlagen-Datei ist länger als 200 Zeichen: %1",
                                            "The path of the scanned-copy-bitmap is longer than 200 characters: %1",
                                            "Le chemin de l'image de la copie scannée dépasse 200 caractères : %1"};
// The dialog's title. The page texts name side 1 as top and side 2 as bottom, matching
// TemplateSide.
inline constexpr Text3 kTemplateTitle{"Vorlage", "Scanned copy", "Copie scannée"};
inline constexpr Text3 kTemplateIntro{"Lädt eine Vorlage zum Abzeichnen in den Hintergrund.",
                                      "Load a scanned copy to the background to trace it.",
                                      "Charger une copie scannée comme image de fond."};
inline constexpr Text3 kTemplatePage1{"Seite 1 (Oberseite)", "Board side 1 (Top)", "Carte face 1"};
inline constexpr Text3 kTemplatePage2{"Seite 2 (Unterseite)", "Board side 2 (Bottom)", "Carte face 2"};
// Buttons of one template page. In English and French, loading and showing take L/C and S/M as
// their mnemonics.
inline constexpr Text3 kTemplateLoad{"&Vorlage laden...", "&Load bitmap...", "&Charger bitmap..."};
inline constexpr Text3 kTemplateRemove{"Vorlage entfernen", "Delete bitmap", "Effacer bitmap"};
inline constexpr Text3 kTemplateShown{"Vorlage anzeigen", "&Show bitmap", "&Montrer bitmap"};
inline constexpr Text3 kTemplateResolution{"Auflösung:", "Resolution:", "Résolution:"};
inline constexpr Text3 kTemplateColour{"Farbe:", "Color:", "Couleur:"};
// The View menu's Selector and Macros items hold S and C: the English and French items take A.
inline constexpr Text3 kTemplateMenu{"&Vorlage...", "Sc&anned copy...", "Copie sc&année..."};
inline constexpr Text3 kTemplateToolHint{"Vorlage|Ruft den Dialog zum Einstellen einer Layout-Vorlage auf",
                                         "Scanned copy...", "Copie scannée..."};
// Status-bar buttons that act on the template, each followed by a hint of caption, bar and
// explanation.
inline constexpr Text3 kTemplateExclusive{"Exklusiv", "Exclusive", "Exclusif"};
inline constexpr Text3 kTemplateExclusiveHint{"Vorlage exklusiv anzeigen|Blendet alle Elemente bis auf die Vorlage aus",
                                              "Show exclusive|Display only the scanned copy",
                                              "Montrer exclusivement|Montrer exclusivement la copie scannée"};
inline constexpr Text3 kTemplateHide{"Ausblenden", "Hide", "Cacher"};
inline constexpr Text3 kTemplateHideHint{"Vorlage verbergen|Blendet die Vorlage aus",
                                         "Hide scanned copy|Show the layout without the scanned copy",
                                         "Cacher|Cacher la copie scannée"};

// Holds pointers, so the deduced element type is const Text3 *. The order does not follow the
// declarations above: kGridNotANumber comes after kGridTooLargePost here. Any new view text must
// be added to this list as well as declared.
inline constexpr std::array kViewTexts{
    &kWheelHelp,       &kWheelDragHelp,    &kFineAdjustment,   &kHalfGridKey,       &kCaptureOffKey,
    &kMetric,          &kDefineGrid,       &kRemoveGrid,       &kGridHotkeys,       &kGridType,
    &kGridLines,       &kGridPoints,       &kGridMark,         &kGridMarkOff,       &kGridVisible,
    &kGridDialogTitle, &kGridDialogValue,  &kGridTooSmallPre,  &kGridTooSmallPost,  &kGridTooLargePre,
    &kGridTooLargePost, &kGridNotANumber, &kHotkeyDialogTitle, &kChange,         &kZoomBoard,        &kZoomAll,           &kZoomSelection,
    &kZoomPrevious,    &kInfoX, &kInfoY, &kInfoDx, &kInfoDy, &kInfoDist, &kInfoAngle,
    &kInfoStart, &kInfoStop, &kInfoDiameter, &kInfoWidest, &kAntialias, &kHintGroundPlane,
    &kHintClearance, &kHintCutoutPolygon, &kHintCutoutRect, &kHintLayerVisible, &kHintLayerActive,
    &kHintUnit, &kHintSnap, &kHintRubberBand, &kHintTransparent,
    &kMenuView, &kMenuGrid, &kMenuZoom,
    &kPhotoCaption, &kPhotoTop, &kPhotoBottom, &kPhotoSilkscreen, &kPhotoXRay, &kPhotoBoard, &kPhotoGreen,
    &kPhotoBlue, &kPhotoCopper, &kPhotoFinish, &kPhotoGold, &kPhotoSilver, &kPhotoNoFinish, &kPhotoClose,

    &kTemplateMissing, &kTemplateBad, &kTemplatePathTooLong,
    &kTemplateTitle, &kTemplateIntro, &kTemplatePage1, &kTemplatePage2, &kTemplateLoad, &kTemplateRemove,
    &kTemplateShown, &kTemplateResolution, &kTemplateColour, &kTemplateMenu, &kTemplateToolHint,
    &kTemplateExclusive, &kTemplateExclusiveHint, &kTemplateHide, &kTemplateHideHint,
};

// The layer information window.
inline constexpr Text3 kLayerInfoCaption{"LayerInfo", "LayerInfo", "Information couches"};
// The window's caption above stays "LayerInfo" in German and English and is worded only in French.
inline constexpr Text3 kLayerInfoHint{"Zeigt die Farben der einzelnen Layer und deren Bedeutung an",
                                      "Show the layer-colors and their meaning",
                                      "Montre les couleurs des couches et leurs correspondances"};
// Each pair of entries names a component kind on the top and on the bottom side, for the colour
// key of the window.
inline constexpr Text3 kLayerInfoThtTop{"Bedrahtetes Bauteil oben", "Through-hole component on top",
                                        "Composant traversant dessus"};
inline constexpr Text3 kLayerInfoThtBottom{"Bedrahtetes Bauteil unten", "Through-hole component on the bottom",
                                           "Composant traversant dessous"};
inline constexpr Text3 kLayerInfoSmdTop{"SMD-Bauteil oben", "SMD component on top", "Composant CMS dessus"};
inline constexpr Text3 kLayerInfoSmdBottom{"SMD-Bauteil unten", "SMD component on the bottom", "Composant CMS dessous"};
inline constexpr Text3 kLayerInfoStack{"Lagenaufbau", "Layer stack", "Empilement des couches"};
// Unlike kViewTexts, this array deduces Text3 as its element type and holds copies of the texts,
// not pointers to them.
inline constexpr std::array kLayerInfoTexts{kLayerInfoCaption, kLayerInfoHint, kLayerInfoThtTop, kLayerInfoThtBottom,
                                            kLayerInfoSmdTop, kLayerInfoSmdBottom, kLayerInfoStack};

}  // namespace tracora
