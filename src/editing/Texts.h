/*
 * Defines the user-facing texts of the layout editor's editing tools as compile-time Text3
 * constants, each built from three literals: German first, then English, then French. Related
 * constants are gathered into std::array tables whose element type and length are deduced from the
 * address lists, so each table holds const Text3 pointers in the order written. Because the
 * constants are inline constexpr in a header, every translation unit that includes it refers to
 * one shared object per name, and the tables can store their addresses at compile time. Inside the
 * literals, '&' marks an accelerator letter, "%1" a slot filled in at run time, "\r" or "\n" a
 * line break, and a single '|' separates a short title from a longer hint.
 */
#pragma once
#include "base/Language.h"

#include <array>

namespace tracora {

// The text dialog and the text tool.
inline constexpr Text3 kTextDlgCaption{"Texteigenschaften", "Text", "Texte"};
inline constexpr Text3 kTextDlgText{"Text", "Text", "Texte"};
// The German label spells the umlaut as "oe" and puts the unit in square brackets, while the
// English and French use "(mm)". The three literals are independent, so editing one language never
// changes the other two.
inline constexpr Text3 kTextDlgHeight{"Hoehe [mm]", "Height (mm)", "Hauteur (mm)"};
// The German and French words mean stroke weight, so this is the heading for the thin/normal/bold
// choices below, not a horizontal extent.
inline constexpr Text3 kTextDlgWidth{"Stärke", "Width", "Epaisseur"};
// The '&' comes before the letter used as the keyboard accelerator. The English and French
// captions have one, but the German "Dünn" has none. Each language picks its own letter, and two
// captions in the same dialog should not share one within a language.
inline constexpr Text3 kTextDlgThin{"Dünn", "&Thin", "&Clair"};
inline constexpr Text3 kTextDlgNormal{"Normal", "Normal", "Normal"};
// The English and French accelerators are 'B' and 'G', so they do not collide with
// "&Thin"/"&Clair" in the same group.
inline constexpr Text3 kTextDlgBold{"Dick", "&Bold", "&Gras"};
inline constexpr Text3 kTextDlgStyle{"Stil", "Style", "Style"};
// Narrow and wide are the two spacing choices under the "Style" heading just above.
inline constexpr Text3 kTextDlgNarrow{"Eng", "Narrow", "Etroit"};
inline constexpr Text3 kTextDlgWide{"Weit", "Wide", "Large"};
// The German says angle while the English and French say orientation. All three captions label the
// same control.
inline constexpr Text3 kTextDlgAngle{"Winkel", "Orientation", "Orientation"};
inline constexpr Text3 kTextDlgMirror{"Spiegeln", "Mirror", "Miroir"};
inline constexpr Text3 kTextDlgHorizontal{"Horizontal", "Horizontal", "Horizontal"};
inline constexpr Text3 kTextDlgVertical{"Vertikal", "Vertical", "Vertical"};
// This checkbox caption goes with the start value below. The German is a full phrase while the
// English and French are shorter.
inline constexpr Text3 kTextDlgAutomatic{"Automatik", "Automatic", "Automatique"};
inline constexpr Text3 kTextDlgAddNumber{"Zahl an Text anhängen", "Add number", "Ajouter numéro"};
// Each language ends the caption with a colon, and French puts no space before it here, unlike the
// selector captions further down.
inline constexpr Text3 kTextDlgStartAt{"Beginnen bei:", "Start at:", "Démarrer à:"};
// The same three literals appear again in kShapeOk, but the two are separate objects. Changing
// this one does not change the shape dialog's button.
inline constexpr Text3 kTextDlgOk{"&OK", "&OK", "&OK"};
inline constexpr Text3 kTextDlgCancel{"&Abbrechen", "&Cancel", "&Annuler"};
// The three strings are identical to kHelpText in the edit-mode section. The two objects are
// distinct: this one is reached through kTextToolTexts and the other through kEditingTexts, so an
// edit to one leaves the other unchanged.
inline constexpr Text3 kHelpTextPlacement{"TEXT:  Platzieren mit linker Maustaste, abbrechen mit rechter Maustaste",
                                          "TEXT:  Place with left mouse button, abort with right mouse button",
                                          "TEXT:  Placez avec clic gauche de souris, sortir avec clic droit de souris"};
// A message with no placeholder. Each language is a complete sentence ending with a full stop.
inline constexpr Text3 kTextNotGenerated{"Der Text konnte nicht generiert werden.", "The text could not be generated.",
                                         "Le texte ne peut pas être généré."};
// The English and French titles are the same literal, while the German differs only in case.
inline constexpr Text3 kTextWarningTitle{"Layout-Text", "Layout-text", "Layout-text"};

// Lists the text dialog and text tool constants in the order they are defined above, 22 pointers
// in all. A Text3 added to this section but not listed here is not reached through this table.
inline constexpr std::array kTextToolTexts{
    &kTextDlgCaption,  &kTextDlgText,       &kTextDlgHeight,   &kTextDlgWidth,     &kTextDlgThin,
    &kTextDlgNormal,   &kTextDlgBold,       &kTextDlgStyle,    &kTextDlgNarrow,    &kTextDlgWide,
    &kTextDlgAngle,    &kTextDlgMirror,     &kTextDlgHorizontal, &kTextDlgVertical, &kTextDlgAutomatic,
    &kTextDlgAddNumber, &kTextDlgStartAt,   &kTextDlgOk,       &kTextDlgCancel,    &kHelpTextPlacement,
    &kTextNotGenerated, &kTextWarningTitle};

// The selector panel.
inline constexpr Text3 kSelectorTitle{"Selektor", "Selector", "Sélecteur"};
// The menu entry differs from kSelectorTitle only by the '&' accelerator in each language. The
// accelerator falls on 'S' in all three.
inline constexpr Text3 kSelectorMenu{"&Selektor", "&Selector", "&Sélecteur"};
// The French captions in this group put a space before the colon, as French typography does. The
// German and English do not.
inline constexpr Text3 kSelectorElements{"Elemente:", "Elements:", "Eléments :"};
inline constexpr Text3 kSelectorSorting{"Sortierung:", "Sort by:", "Trier par :"};
inline constexpr Text3 kSelectorLayer{"Layer:", "Layer:", "Couche :"};
// This choice and the three after it, together with text objects, name the element kinds the
// selector can list.
inline constexpr Text3 kSelectorAllPads{"Alle Lötaugen", "All pads", "Toutes les pastilles"};
inline constexpr Text3 kSelectorVias{"Vias", "Vias", "Vias"};
inline constexpr Text3 kSelectorSmdPads{"SMD-Pads", "SMD pads", "Pastilles CMS"};
inline constexpr Text3 kSelectorTracks{"Leiterbahnen", "Tracks", "Pistes"};
inline constexpr Text3 kSelectorTextObjects{"Texte", "Texts", "Textes"};
inline constexpr Text3 kSelectorDrill{"Bohrung", "Drillings", "Perçage"};
// The English and French spell out the annular ring, while the German uses the single trade word
// "Restring".
inline constexpr Text3 kSelectorRing{"Restring", "Annular ring size", "Taille de la couronne"};
inline constexpr Text3 kSelectorSize{"Größe", "Size", "Taille"};
inline constexpr Text3 kSelectorForm{"Form", "Form", "Forme"};
inline constexpr Text3 kSelectorWidth{"Breite", "Width", "Largeur"};
inline constexpr Text3 kSelectorHeight{"Höhe", "Height", "Hauteur"};
// Thickness is the line width of text and drawn objects, kept apart from kSelectorWidth, which is
// the width of a shape.
inline constexpr Text3 kSelectorThickness{"Linienstärke", "Thickness", "Epaisseur"};
// The German and French say "text", while the English uses "String" so it does not clash with the
// "Texts" element kind above.
inline constexpr Text3 kSelectorString{"Text", "String", "Texte"};
// The first of three layer filters: copper only, silkscreen and outline only, or all layers.
inline constexpr Text3 kSelectorCopper{"Nur Kupfer", "Copper only", "Cuivre seulement"};
// The literal is split over two lines only to keep the source narrow. It is still one plain
// literal per language.
inline constexpr Text3 kSelectorSilkscreen{"Nur Bestückung / Umriss", "Silkscreen / outline only",
                                           "Sérigraphie / contour seulement"};
inline constexpr Text3 kSelectorAllLayers{"Alle Layer", "All layers", "Toutes les couches"};
// The singular and plural labels start with a space, so they can follow a count directly, as in "1
// Element" or "12 Elements". Removing the space would join the number to the word.
inline constexpr Text3 kSelectorOne{" Element", " Element", " Elément"};
inline constexpr Text3 kSelectorMany{" Elemente", " Elements", " Eléments"};
// Pad forms 1..9, as the selector and the properties show them.
inline constexpr Text3 kPadFormRound{"Rund", "Round", "Circulaire"};
// The nine pad form names follow the order round, octagon, square, then the same three shapes
// stretched horizontally, then stretched vertically.
inline constexpr Text3 kPadFormOctagon{"Oktagon", "Octagon", "Octogone"};
inline constexpr Text3 kPadFormSquare{"Quadrat", "Square", "Carré"};
// The English and French say "rounded", while the German uses the same "Rund" stem as the plain
// round form.
inline constexpr Text3 kPadFormRoundH{"Rund-Quer", "Rounded-horizontal", "Arrondie-horizontal"};
inline constexpr Text3 kPadFormOctagonH{"Oktagon-Quer", "Octagon-horizontal", "Octogone-horizontal"};
// The horizontal group ends with a rectangle where the plain group has a square, because a
// stretched square is a rectangle.
inline constexpr Text3 kPadFormRectH{"Rechteck-Quer", "Rectangle-horizontal", "Rectangle-horizontal"};
inline constexpr Text3 kPadFormRoundV{"Rund-Hoch", "Rounded-vertical", "Arrondie-vertical"};
inline constexpr Text3 kPadFormOctagonV{"Oktagon-Hoch", "Octagon-vertical", "Octogone-vertical"};
inline constexpr Text3 kPadFormRectV{"Rechteck-Hoch", "Rectangle-vertical", "Rectangle-vertical"};
// Nine pointers in form order, so the table's indices run 0 to 8 while the comment above numbers
// the forms 1 to 9. Any lookup by form number must subtract one. Reordering the entries renames
// pads on screen.
inline constexpr std::array kPadFormNames{&kPadFormRound,  &kPadFormOctagon,  &kPadFormSquare,
                                          &kPadFormRoundH, &kPadFormOctagonH, &kPadFormRectH,
                                          &kPadFormRoundV, &kPadFormOctagonV, &kPadFormRectV};

// Holds the 23 selector texts followed by the nine pad form names, 32 pointers in all. The pad
// form names are therefore reachable both here and through kPadFormNames.
inline constexpr std::array kSelectorTexts{
    &kSelectorTitle,    &kSelectorMenu,       &kSelectorElements, &kSelectorSorting,   &kSelectorLayer,
    &kSelectorAllPads,  &kSelectorVias,       &kSelectorSmdPads,  &kSelectorTracks,    &kSelectorTextObjects,
    &kSelectorDrill,    &kSelectorRing,       &kSelectorSize,     &kSelectorForm,      &kSelectorWidth,
    &kSelectorHeight,   &kSelectorThickness,  &kSelectorString,   &kSelectorCopper,    &kSelectorSilkscreen,
    &kSelectorAllLayers, &kSelectorOne,       &kSelectorMany,     &kPadFormRound,      &kPadFormOctagon,
    &kPadFormSquare,    &kPadFormRoundH,      &kPadFormOctagonH,  &kPadFormRectH,      &kPadFormRoundV,
    &kPadFormOctagonV,  &kPadFormRectV};

// Texts of the edit modes: help lines and messages.
inline constexpr Text3 kHelpStandard{"STANDARD:  Objekte anklicken, markieren, verschieben, löschen, kopieren, einfügen.",
                                     "EDIT:  Click, select, move, delete, copy or paste objects",
                                     "EDITER:  Cliquez, sélectionnez, déplacez, effacer, copier ou coller les objets"};
// The '|' characters here separate the three zoom gestures as part of the visible text. They are
// not the title-and-hint separator used in kHintRemoveConnections and kPropToggleHint.
inline constexpr Text3 kHelpZoom{"ZOOM:  Linksklick = Zoom + | Rechtsklick = Zoom - | Links drücken und ziehen = Bereich wählen",
                                 "ZOOM:  Left=Zoom +  |  Right=Zoom -  |  Press left and draw frame = Select zoom range",
                                 "ZOOM:  Gauche=Zoom +  |  Droit=Zoom -  |  Clic gauche et dessiner zone = Sélectionner zone à zoomer"};
// Only the English and French start with a mode prefix (EDIT, EDITER), while the German line has
// none.
inline constexpr Text3 kHelpNode{"Knotenpunkte anklicken und verschieben, löschen mit rechter Maustaste",
                                 "EDIT:  Click and move nodes, use right mouse button to delete nodes",
                                 "EDITER:  Cliquez et déplacer les noeuds, utilisez le bouton droit de la souris pour effacer les noeuds"};
// The German prefix is STANDARD while the English and French use EDIT and EDITER, the same words
// kHelpStandard uses for the default mode.
inline constexpr Text3 kHelpSelectRect{"STANDARD:  Markierungsrechteck wählen", "EDIT:  Draw a frame to select objects",
                                       "EDITER:  Dessinez une zone pour sélectionner les objets"};
// The first of a pair of track help lines. This one asks for the start point, and
// kHelpTrackDrawing describes the clicks after that.
inline constexpr Text3 kHelpTrack{"LEITERBAHN:  Startpunkt mit linker Maustaste anklicken",
                                  "TRACK:  Click left to select start point",
                                  "PISTE: Clic gauche de souris pour sélectionner le point de départ"};
// The second stage of the track tool, after the start point. The right mouse button ends the track
// here rather than cancelling a placement.
inline constexpr Text3 kHelpTrackDrawing{
    "LEITERBAHN:  Nächsten Eckpunkt anklicken, oder beenden mit rechter Maustaste.",
    "TRACK:  Click left to place next node or abort with right mouse button",
    "PISTE:  Clic gauche de souris pour placer le prochain noeud ou quitter avec un clic droit de souris"};
// The same wording as the text and paste placement lines, with only the mode prefix changed in
// each language.
inline constexpr Text3 kHelpPad{"LÖTAUGE:  Platzieren mit linker Maustaste, abbrechen mit rechter Maustaste",
                                "PAD:  Place with left mouse button, abort with right mouse button",
                                "PASTILLE:  Placez avec clic gauche de souris, sortir avec clic droit de souris"};
// Like kHelpTrack, the zone tool has one line for picking the start point and a second,
// kHelpZoneDrawing, for the following nodes.
inline constexpr Text3 kHelpZone{"FLÄCHE:  Startpunkt mit linker Maustaste anklicken", "ZONE:  Click left to select start point",
                                 "ZONE: Clic gauche de souris pour sélectionner le point de départ"};
// The German ends without a full stop, unlike the track drawing line it otherwise mirrors.
inline constexpr Text3 kHelpZoneDrawing{
    "FLÄCHE:  Nächsten Eckpunkt anklicken, oder beenden mit rechter Maustaste",
    "ZONE:  Click left to place next node or abort with right mouse button",
    "ZONE: Clic gauche de souris pour placer le prochain noeud ou quitter avec un clic droit de souris"};
// This tool is press-and-drag: the press fixes the centre, and the radius follows the mouse while
// the button is held.
inline constexpr Text3 kHelpRing{"KREISRING:  Mittelpunkt anklicken, gedrückt halten und Kreisring aufziehen",
                                 "CIRCLE:  Left click to select center, hold button and draw radius",
                                 "CERCLE:  Clic gauche de souris pour sélectionner le centre, maintenir le bouton et dessiner le rayon"};
// These strings match kHelpTextPlacement. See that constant for why both exist.
inline constexpr Text3 kHelpText{"TEXT:  Platzieren mit linker Maustaste, abbrechen mit rechter Maustaste",
                                 "TEXT:  Place with left mouse button, abort with right mouse button",
                                 "TEXT:  Placez avec clic gauche de souris, sortir avec clic droit de souris"};
// The test mode highlights the elements connected to the clicked point.
inline constexpr Text3 kHelpTest{"TEST:  Testpunkt anklicken um verbundene Layoutelemente zu sehen",
                                 "TEST:  Click to highlight connected elements",
                                 "TEST:  Cliquez pour surligner les éléments connectés"};
// The connection tool has two help lines. This one asks for the first pad, and
// kHelpConnectionSecond asks for the next one or for abort.
inline constexpr Text3 kHelpConnection{"LUFTLINIE:  Erstes Lötauge mit linker Maustaste anklicken",
                                       "CONNECTION:  Select first pad", "CONNEXION:  Sélectionner la première pastille"};
// In the German, later pads are "next" (nächstes), while the English and French say "second". All
// three allow the right button to end the tool.
inline constexpr Text3 kHelpConnectionSecond{
    "LUFTLINIE:  Nächstes Lötauge auswählen, oder beenden mit rechter Maustaste",
    "CONNECTION:  Select second pad for connection, abort with right mouse button",
    "CONNEXION:  Sélectionnez une seconde pastille pour la connexion, sortir avec clic droit de souris"};
// One click serves two actions: on a connection it routes it, and on an existing autoroute it
// resolves it.
inline constexpr Text3 kHelpAutoroute{
    "AUTOROUTE:  Klicke auf eine Luftlinie zum Autorouten, oder auf eine Autoroute zum Auflösen",
    "AUTOROUTE:  Click on a connection to autoroute, or on an existing autoroute to resolve it",
    "ROUTEUR AUTO:  Cliquez sur une connexion à router automatiquement, ou sur une piste routée automatiquement à résoudre"};
// Paste uses the same place-or-abort gesture as the pad, SMD pad and text tools.
inline constexpr Text3 kHelpPaste{"EINFÜGEN:  Platzieren mit linker Maustaste, abbrechen mit rechter Maustaste",
                                  "PASTE:  Place with left mouse button, abort with right mouse button",
                                  "COLLER:  Placez avec un clic gauche de souris, sortir avec clic droit de souris"};
// Like the ring tool, measuring is press-and-drag from the start point.
inline constexpr Text3 kHelpMeasure{"MESSEN:  Startpunkt anklicken und mit gedrückter Maustaste Ziel anfahren",
                                    "DISTANCE:  Click to starting point, hold button and move the mouse",
                                    "MESURE:  Cliquez sur un point de départ, maintenir le bouton et déplacer la souris"};
// The French line has a single space after the colon, where its neighbours have two.
inline constexpr Text3 kHelpSmd{"SMD-PAD:  Platzieren mit linker Maustaste, abbrechen mit rechter Maustaste",
                                "SMD-PAD:  Place with left mouse button, abort with right mouse button",
                                "PASTILLE CMS: Placez avec clic gauche de souris, sortir avec clic droit de souris"};
// A click toggles the element: it is added to the solder mask or removed from it.
inline constexpr Text3 kHelpSolderMask{
    "LÖTSTOPP:  Element anklicken um es zur Lötstoppmaske hinzuzufügen oder entfernen",
    "SOLDER-MASK:  Select an element to add or delete it from the solder mask",
    "MASQUE DE SOUDURE:  Sélectionnez un élément à ajouter ou à effacer du masque de soudure"};
// The rectangle is drawn by press-and-drag, like the ring and measure tools.
inline constexpr Text3 kHelpRectangle{"RECHTECK:  Startpunkt anklicken, gedrückt halten und Rechteck aufziehen",
                                      "RECTANGLE:  Left click to select start point, hold button and draw rectangle",
                                      "RECTANGLE: Clic gauche de souris pour point de départ, maintenir le bouton et dessiner le rectangle"};

// Captions of the mode buttons of the tool panel.
inline constexpr Text3 kButtonStandard{"Standard", "Standard", "Standard"};
// The button captions carry no accelerators and no colons.
inline constexpr Text3 kButtonTrack{"Leiterbahn", "Track", "Piste"};
inline constexpr Text3 kButtonPad{"Lötauge", "Pad", "Pastille"};
inline constexpr Text3 kButtonZoom{"Zoom", "Zoom", "Zoom"};
inline constexpr Text3 kButtonZone{"Fläche", "Zone", "Zone"};
inline constexpr Text3 kButtonRing{"Kreisring", "Circle", "Cercle"};
inline constexpr Text3 kButtonText{"Text", "Text", "Texte"};
inline constexpr Text3 kButtonMeasure{"Messen", "Measure", "Mesure"};
inline constexpr Text3 kButtonSmd{"SMD-Pad", "SMD pad", "Pastille CMS"};
// The short button caption for the mode described by kHelpSolderMask.
inline constexpr Text3 kButtonSolderMask{"Lötstopp", "Solder mask", "Masque soudure"};
inline constexpr Text3 kButtonRectangle{"Rechteck", "Rectangle", "Rectangle"};
// No help line in the section above belongs to the photo view button. Only the drawing and editing
// modes have one.
inline constexpr Text3 kButtonPhotoView{"Fotoansicht", "Photo view", "Vue photo"};
// The German word means rubber band line, the same term kHelpConnection uses.
inline constexpr Text3 kButtonConnect{"Luftlinie", "Connection", "Connexion"};
inline constexpr Text3 kButtonTest{"Test", "Test", "Test"};
// The autoroute mode's help line is kHelpAutoroute. The French caption is shorter than the French
// prefix used there.
inline constexpr Text3 kButtonAutoroute{"Autoroute", "Autoroute", "Routage auto"};

// The key help panel.
inline constexpr Text3 kKeyCtrlName{" STRG ", " CTRL ", " CTRL "};
// The key help is built from name and description pieces. A name such as kKeyCtrlName, padded with
// one space on each side, is followed by a description starting " = " and ending with spaces,
// which set it apart from the next pair.
inline constexpr Text3 kKeyCtrl{" = Raster aus   ", " = Grid off   ", " = Non grille   "};
// A second description for the same CTRL key name, so kKeyCtrlName can be paired with either this
// or kKeyCtrl.
inline constexpr Text3 kKeyCtrlFine{" = Feineinstellung   ", " = Fine adjustment   ", " = Réglage fin   "};
// No shift key name constant is defined in this group. Only the CTRL and SPACE names exist here.
inline constexpr Text3 kKeyShift{" = 1/2 Raster   ", " = 1/2 grid   ", " = 1/2 grille   "};
// The description for shift with control. Like kKeyShift, it has no matching name constant here.
inline constexpr Text3 kKeyShiftCtrl{" = Fang aus   ", " = Capture off   ", " = Non capture   "};
inline constexpr Text3 kKeySpaceName{" LEER ", " SPACE ", " ESPACE "};
// The English and French descriptions end with two spaces while the German ends with one, so the
// padding differs by language.
inline constexpr Text3 kKeySpace{" = Abknickmodus wechseln ", " = Change bend mode  ", " = Modifier le mode de tracé  "};

// The value fields of the tool panel.
inline constexpr Text3 kFieldWidth{"Breite:", "Width:", "Largeur :"};
// The 'Ø' sign, like the umlauts and accents, is a non-ASCII character, so the bytes stored in
// these literals depend on the encoding the compiler reads the source with.
inline constexpr Text3 kFieldPadOuter{"Außen-Ø:", "Outer Ø:", "Ø extérieur :"};
inline constexpr Text3 kFieldPadDrill{"Bohrung:", "Drill:", "Perçage :"};
// Unlike the other fields in this group, it has no trailing colon in any language.
inline constexpr Text3 kFieldForm{"Form", "Shape", "Forme"};
// The German and English describe a through-plated pad, while the French uses "Via".
inline constexpr Text3 kFieldVia{"Durchkontaktierung", "Through pad", "Via"};
inline constexpr Text3 kFieldSmdX{"SMD-Breite:", "SMD width:", "Largeur CMS :"};
inline constexpr Text3 kFieldSmdY{"SMD-Höhe:", "SMD height:", "Hauteur CMS :"};
// A checkbox caption that goes with the two SMD size fields above.
inline constexpr Text3 kFieldFlipSmd{"Breite und Höhe tauschen", "Swap width and height", "Échanger largeur et hauteur"};

// The node menu.
inline constexpr Text3 kNodeRemove{"Knoten &entfernen", "&Remove node", "&Supprimer le noeud"};
inline constexpr Text3 kNodeInsert{"&Neuer Knoten", "&New node", "&Nouveau noeud"};
inline constexpr Text3 kNodeToGrid{"Knoten am &Raster ausrichten", "Align node to &grid", "Aligner le noeud sur la &grille"};
// The '&' lands on a different word in each language: "Alle", "all", "tous".
inline constexpr Text3 kNodeAllToGrid{"&Alle Knoten am Raster ausrichten", "Align &all nodes to grid",
                                      "Aligner &tous les noeuds sur la grille"};
// Split and join both act on a track at the node, and kNoTrackToJoin is the message when a join
// finds no partner.
inline constexpr Text3 kNodeSplit{"Leiterbahn auf&trennen", "S&plit track", "&Couper la piste"};
inline constexpr Text3 kNodeJoin{"Leiterbahn &verbinden", "&Join track", "&Joindre la piste"};
// The second and third literals are the same English sentence.
inline constexpr Text3 kNoTrackToJoin{"Keine Leiterbahn zum Verbinden gefunden.", "No track found to join.",
                                      "No track found to join."};

// The favourite lists.
inline constexpr Text3 kFavouritesTrack{"Favoritenliste für Leiterbahnen", "Favourites for tracks", "Favoris pour les pistes"};
inline constexpr Text3 kFavouritesPad{"Favoritenliste für Lötaugen", "Favourites for pads", "Favoris pour les pastilles"};
inline constexpr Text3 kFavouritesSmd{"Favoritenliste für SMD-Pads", "Favourites for SMD pads", "Favoris pour les pastilles CMS"};
inline constexpr Text3 kFavouritesRemove{"Entfernen", "Remove", "Enlever"};

// The commands on the selection.
inline constexpr Text3 kMenuCopy{"&Kopieren", "&Copy", "&Copier"};
inline constexpr Text3 kMenuCut{"&Ausschneiden", "Cu&t", "Co&uper"};
inline constexpr Text3 kMenuPaste{"&Einfügen", "&Paste", "Co&ller"};
// The English 'D' accelerator is also used by Duplicate only. Delete moves its English accelerator
// to 'l' for that reason.
inline constexpr Text3 kMenuDuplicate{"&Duplizieren", "&Duplicate", "&Dupliquer"};
inline constexpr Text3 kMenuDelete{"&Löschen", "De&lete", "&Supprimer"};
inline constexpr Text3 kMenuSelectAll{"Alles &markieren", "Select &all", "&Tout sélectionner"};
inline constexpr Text3 kMenuGroup{"&Gruppieren", "&Group", "&Grouper"};
inline constexpr Text3 kMenuUngroup{"Gruppierung auf&heben", "U&ngroup", "Dégr&ouper"};
inline constexpr Text3 kMenuRotate{"R&otieren", "R&otate", "&Pivoter"};
// The menu entry that asks for an angle. kRotationAngleTitle is its degree-labelled prompt, while
// kMenuRotate is a separate plain rotate entry.
inline constexpr Text3 kMenuRotationAngle{"Drehw&inkel", "Rotation angl&e", "A&ngle de rotation"};
inline constexpr Text3 kRotationAngleTitle{"Drehwinkel [°]", "Rotational angle [°]", "Angle de rotation [°]"};
inline constexpr Text3 kMenuMirrorH{"Horizontal &spiegeln", "Mirror &horizontally", "Miroir &horizontal"};
inline constexpr Text3 kMenuMirrorV{"&Vertikal spiegeln", "Mirror &vertically", "Miroir &vertical"};
// The German and English say board side, while the French says face.
inline constexpr Text3 kMenuOtherSide{"Auf andere &Platinenseite setzen", "Change &board side", "Changer de &face"};
// The parent entry of the seven numbered layer entries below.
inline constexpr Text3 kMenuToLayer{"Setze auf La&yer", "Set to la&yer", "M&ettre sur la couche"};
// The layer entries put '&' before a digit, so the keys 1 to 7 pick the layers in the listed
// order: C1, S1, C2, S2, I1, I2, O. The German short names (K, B, U) differ from the English and
// French ones (C, S, O).
inline constexpr Text3 kMenuLayerC1{"&1  K1 (Kupfer-Oben)", "&1  C1 (Copper-Top)", "&1  C1 (Cuivre-Dessus)"};
inline constexpr Text3 kMenuLayerS1{"&2  B1 (Bestückung-Oben)", "&2  S1 (Silkscreen-Top)", "&2  S1 (Sérigraphie-Dessus)"};
inline constexpr Text3 kMenuLayerC2{"&3  K2 (Kupfer-Unten)", "&3  C2 (Copper-Bottom)", "&3  C2 (Cuivre-Dessous)"};
inline constexpr Text3 kMenuLayerS2{"&4  B2 (Bestückung-Unten)", "&4  S2 (Silkscreen-Bottom)", "&4  S2 (Sérigraphie-Dessous)"};
// The two inner copper layers, I1 and I2, keep the same short names in all three languages.
inline constexpr Text3 kMenuLayerI1{"&5  I1 (Kupfer-Innen 1)", "&5  I1 (Copper-Inner 1)", "&5  I1 (Cuivre-Interne 1)"};
inline constexpr Text3 kMenuLayerI2{"&6  I2 (Kupfer-Innen 2)", "&6  I2 (Copper-Inner 2)", "&6  I2 (Cuivre-Interne 2)"};
inline constexpr Text3 kMenuLayerO{"&7  U (Umriss)", "&7  O (Outline)", "&7  O (Contour)"};
// The parent entry of the six alignment commands below.
inline constexpr Text3 kMenuAlign{"A&usrichten", "Al&ign", "Al&igner"};
inline constexpr Text3 kAlignTop{"&Oben ausrichten", "Align &top", "Aligner en &haut"};
inline constexpr Text3 kAlignBottom{"&Unten ausrichten", "Align &bottom", "Aligner en &bas"};
inline constexpr Text3 kAlignLeft{"&Links ausrichten", "Align &left", "Aligner à &gauche"};
inline constexpr Text3 kAlignRight{"&Rechts ausrichten", "Align &right", "Aligner à &droite"};
// The English and French say centre horizontally, while the German says align
// horizontally-centred. All three are the same command.
inline constexpr Text3 kAlignHCentre{"&Horizontal-Mittig ausrichten", "Centre &horizontally", "Centrer hori&zontalement"};
inline constexpr Text3 kAlignVCentre{"&Vertikal-Mittig ausrichten", "Centre &vertically", "Centrer &verticalement"};
inline constexpr Text3 kMenuAlignToGrid{"Am Ra&ster ausrichten", "Align to &grid", "Aligner sur la g&rille"};
// "ausserhalb" is spelled with "ss", and the accelerator falls on its 'b'.
inline constexpr Text3 kMenuDeleteOutside{"Lösche Elemente ausserhal&b der Platine", "Remove ob&jects outside the board",
                                          "Enlever les ob&jets hors de la carte"};
// Adjacent string literals are joined by the compiler into one string per language. Each "\r"
// breaks a line, and "\r\r" leaves an empty line before the closing question.
inline constexpr Text3 kMirrorQuestion{
    "Beim Spiegeln oder beim Layerwechsel von Bauteilen kann das Bauteil evt. nicht mehr korrekt bestückt werden.\r"
    "Auch die mitgespeicherte Rotation des Bauteiles (für Pick+Place Daten) kann dadurch inkorrekt werden.\r\r"
    "Möchten Sie trotzdem fortfahren?",
    "Mirroring or changing layers of components may result in components, which are not possible to insert.\r"
    "Also the assigned rotation of the component (for Pick+Place data) may get incorrect.\r\r"
    "Do you still want to continue?",
    "La fonction miroir ou le changement de face des composants pourra aboutir à ce que les composants ne puissent "
    "plus être insérés.\r"
    "De plus les informations de rotation du composant (pour les données Pick+Place) pourront être incorrectes.\r\r"
    "Désirez-vous continuer?"};
// The ellipsis in each language shows that the entry asks for input before it acts.
inline constexpr Text3 kMenuName{"&Benennen...", "Na&me...", "No&mmer..."};
// The German title is "Benennen", while the English and French use "Name:" with a colon.
inline constexpr Text3 kNameTitle{"Benennen", "Name:", "Name:"};
// Each string ends with ": " so that a name can follow it directly in the menu caption.
inline constexpr Text3 kMenuSelectByName{"Ma&rkiere: ", "&Select: ", "Sélec&tionnez: "};
inline constexpr Text3 kMenuFunctions{"&Funktionen", "F&unctions", "F&onctions"};
// The English and French add "(rubberbands)" to explain the term. The German "Luftlinien" already
// means that.
inline constexpr Text3 kMenuRemoveConnections{"&Luftlinien entfernen", "&Remove connections (rubberbands)",
                                              "&Supprimer les connexions (élastiques)"};
// Each language's text is a short title, a single '|', and then a longer sentence. A translation
// that drops or adds a '|' changes where the title ends.
inline constexpr Text3 kHintRemoveConnections{
    "Luftlinien entfernen|Luftlinien entfernen, deren Lötaugen schon durch Kupfer verbunden sind",
    "Remove connections|Remove the connections whose pads are already joined by copper",
    "Supprimer les connexions|Supprimer les connexions dont les pastilles sont déjà reliées par le cuivre"};
// The limit 65535 is written out in all three languages, and also in kComponentTooMany. Changing
// it means editing six literals.
inline constexpr Text3 kPasteTooManyComponents{
    "Die Bauteilnummern reichen für diese Einfügung nicht aus (höchstens 65535).",
    "There are not enough component numbers left for this paste (65535 at most).",
    "Il ne reste pas assez de numéros de composants pour ce collage (65535 au plus)."};

// Tracks and vias.
inline constexpr Text3 kMakeVia{"Soll das Lötauge in eine Durchkontaktierung (Via) gewandelt werden?",
                                "Change the pad into a throughhole-pad (via)?",
                                "Changer la pastille en pastille de liaison (via)?"};
// These messages break lines with "\n" rather than the "\r" used in the macro and component
// questions.
inline constexpr Text3 kResetMaskQuestion{
    "Diese Funktion macht alle manuellen Änderungen der Lötstoppmaske rückgängig,\nund setzt die Lötstoppmaske wieder auf "
    "den Standard (alle Lötaugen und SMD-Pads).\n\nMöchten Sie fortfahren?",
    "This function will undo all manual changes to the solder mask,\nand reset the solder mask to default (all Pads and "
    "SMD-Pads).\n\nContinue?",
    "Cette fonction annule toutes les modifications manuelles du masque soudure,\net remet le masque soudure à sa valeur "
    "par défaut (toutes les pastilles et pastilles CMS).\n\nContinuer ?"};
// The confirmation shown after the reset asked about in kResetMaskQuestion. The ellipsis in
// kResetMaskMenu shows that the menu entry leads to that question first.
inline constexpr Text3 kResetMaskDone{"Die Lötstoppmaske wurde zurückgesetzt.", "The solder mask has been reset.",
                                      "Le masque soudure a été réinitialisé."};
inline constexpr Text3 kResetMaskMenu{"Lötstoppmaske &zurücksetzen...", "Reset &solder mask...",
                                      "Réinitialiser le &masque soudure..."};

// Each string ends with ": " so a reason can be appended. The French puts a space before the
// colon, following French typography.
inline constexpr Text3 kGestureFailed{"Der Vorgang ist fehlgeschlagen und wurde zurückgenommen: ",
                                      "The operation failed and was taken back: ",
                                      "L'opération a échoué et a été annulée : "};

// The source wraps this literal over two lines. That changes nothing in the string.
inline constexpr Text3 kOriginMenu{"K&oordinatenursprung", "&Origin",
    "&Origine"};
// The first two origin entries name fixed corners, top-left and bottom-left.
inline constexpr Text3 kOriginTopLeft{"Setze nach &Oben/Links", "Set to &top/left",
    "En &haut à gauche"};
inline constexpr Text3 kOriginBottomLeft{"Setze nach &Unten/Links", "Set to &bottom/left",
    "En &bas à gauche"};
// The German says set at the click position, while the English and French say only set origin or
// place origin.
inline constexpr Text3 kOriginAtClick{"Setze auf &Klickposition", "&Set origin",
    "&Placer l'origine"};
// Undo and redo carry their own accelerators. The German uses 'R' for undo and 'W' for redo.
inline constexpr Text3 kUndo{"&Rückgängig", "&Undo",
    "&Annuler"};
inline constexpr Text3 kRedo{"&Wiederherstellen", "&Redo",
    "&Rétablir"};

// The edit menu's caption. Its French accelerator falls on the 'd' after the accented 'É'.
inline constexpr Text3 kMenuEdit{"&Bearbeiten", "&Edit", "É&dition"};

// The macro panel. "%1" is a file or folder name; "\r" a line break in a message box.
inline constexpr Text3 kMacroPanelTitle{"Makros", "Macros", "Macros"};
// The menu entry for the macro panel named by kMacroPanelTitle, with an accelerator.
inline constexpr Text3 kMenuMacroPanel{"Ma&kros", "Ma&cros", "Ma&cros"};
// Ends with "\r", so whatever follows begins on a new line.
inline constexpr Text3 kMacroLoading{"Makros einlesen...\r", "Loading macros...\r", "Charger macros...\r"};
inline constexpr Text3 kMacroCannotLoad{"Das Makro kann nicht geladen werden.", "The macro can not be loaded.",
                                        "La macro ne peut pas être chargée."};
// The ellipsis means a save dialog follows, titled by kSaveMacroTitle.
inline constexpr Text3 kMenuSaveMacro{"als &Makro speichern...", "Save as &macro...", "Sauvegarder comme &macro..."};
inline constexpr Text3 kSaveMacroTitle{"Makro speichern", "Save macro", "Sauvegarder macro"};
inline constexpr Text3 kNoElementsOnBoard{"Es befinden sich keine Elemente auf der aktuellen Platine.",
                                          "There are no elements on the board.", "Il n´y a pas d´éléments sur la carte."};
// The question asked when nothing is selected. The "\r" puts the question on its own line, and
// kNoElementsOnBoard covers a board with no elements at all.
inline constexpr Text3 kSaveWholeLayout{
    "Sie haben keine Elemente markiert.\rSoll die gesamte Platine als Makro gespeichert werden ?",
    "No objects selected.\rSave whole layout as macro?", "Aucun objet sélectionné.\rSauvegarder tout le tracé comme une macro ?"};
// The pattern "(*.tmk)" is the same in all three languages. Only the words before it are
// translated.
inline constexpr Text3 kMacroFilter{"Layout-Makros (*.tmk)", "Layout-Macros (*.tmk)", "Macros-Layout (*.tmk)"};
// "%1" sits inside escaped double quotes, so the name appears quoted in the message.
inline constexpr Text3 kDeleteMacroQuestion{"Möchten Sie die Datei \"%1\" wirklich löschen?", "Delete file \"%1\" ?",
                                            "Effacer fichier \"%1\" ?"};
// The second and third literals are the same English sentence, with "%1" filled the same way in
// both.
inline constexpr Text3 kMacroNameExists{"Name \"%1\" existiert schon.", "Name \"%1\" already exists.",
                                        "Name \"%1\" already exists."};
// The second and third literals are the same English sentence.
inline constexpr Text3 kMacroCannotRename{"Fehler beim Umbenennen.", "Cannot rename file.", "Cannot rename file."};
inline constexpr Text3 kHintMacroSave{"Markierte Elemente als Makro speichern", "Save the selected elements as a macro",
                                      "Sauvegarder les éléments sélectionnés comme macro"};
inline constexpr Text3 kHintMacroDelete{"Makro löschen", "Delete the macro", "Effacer la macro"};
// TOP and BOT stay untranslated in all three languages.
inline constexpr Text3 kHintMacroSide{"Makro auf die andere Platinenseite (TOP/BOT)", "Put the macro on the other side (TOP/BOT)",
                                      "Mettre la macro sur l´autre côté (TOP/BOT)"};
// The rotation step, 90° clockwise, is written out in each language.
inline constexpr Text3 kHintMacroRotate{"Makro um 90° im Uhrzeigersinn drehen", "Rotate the macro 90° clockwise",
                                        "Tourner la macro de 90° dans le sens horaire"};
inline constexpr Text3 kHintMacroVia{"Pads beim Einfügen durchkontaktieren", "Make the pads through-plated when inserting",
                                     "Métalliser les pastilles à l´insertion"};
// A lower-case fragment meant to follow other words, as in a caption such as "save as component".
inline constexpr Text3 kMacroAsComponent{"als Bauteil", "as component", "comme composant"};
inline constexpr Text3 kMacroLines{"Beschreibung", "Description", "Description"};
// Quotes the "%1" macro name, like kDeleteMacroQuestion and kMacroNameExists.
inline constexpr Text3 kMacroWriteFailed{"Das Makro \"%1\" konnte nicht gespeichert werden.",
                                         "The macro \"%1\" could not be saved.",
                                         "La macro \"%1\" n´a pas pu être sauvegardée."};

// Gathers the help lines, mode buttons, key help, tool fields, node menu, favourites, selection
// commands, mask, origin, undo and macro texts. The order does not follow the definitions: for
// example kKeyCtrl comes right after the buttons and kFieldForm after kMirrorQuestion. Any code
// that depends on positions in this table must use this list's order, not the definition order.
inline constexpr std::array kEditingTexts{
    &kHelpStandard, &kHelpZoom, &kHelpNode, &kHelpSelectRect, &kHelpTrack, &kHelpTrackDrawing, &kHelpPad,
    &kHelpZone, &kHelpZoneDrawing, &kHelpRing, &kHelpText, &kHelpTest, &kHelpConnection,
    &kHelpConnectionSecond, &kHelpAutoroute, &kHelpPaste, &kHelpMeasure, &kHelpSmd, &kHelpSolderMask,
    &kHelpRectangle, &kButtonStandard, &kButtonTrack, &kButtonPad, &kButtonZoom, &kButtonZone, &kButtonRing,
    &kButtonText, &kButtonMeasure, &kButtonSmd, &kButtonSolderMask, &kButtonRectangle, &kButtonPhotoView, &kButtonConnect, &kButtonTest, &kButtonAutoroute, &kKeyCtrl, &kMenuCopy, &kMenuCut, &kMenuPaste, &kMenuDuplicate, &kMenuDelete, &kMenuSelectAll, &kMenuGroup, &kMenuUngroup, &kPasteTooManyComponents, &kMenuFunctions, &kMenuRemoveConnections, &kHintRemoveConnections, &kMenuName, &kNameTitle, &kMenuSelectByName, &kMenuRotate, &kMenuRotationAngle, &kRotationAngleTitle, &kMenuMirrorH, &kMenuMirrorV, &kMenuOtherSide, &kMenuToLayer, &kMenuLayerC1, &kMenuLayerS1, &kMenuLayerC2, &kMenuLayerS2, &kMenuLayerI1, &kMenuLayerI2, &kMenuLayerO, &kMenuAlign, &kAlignTop, &kAlignBottom, &kAlignLeft, &kAlignRight, &kAlignHCentre, &kAlignVCentre, &kMenuAlignToGrid, &kMenuDeleteOutside, &kMirrorQuestion, &kFieldForm, &kFavouritesTrack, &kFavouritesPad, &kFavouritesSmd, &kFavouritesRemove, &kNodeRemove, &kNodeInsert, &kNodeToGrid, &kNodeAllToGrid, &kNodeSplit, &kNodeJoin, &kNoTrackToJoin, &kFieldWidth, &kFieldPadOuter, &kFieldPadDrill, &kFieldVia, &kFieldSmdX, &kFieldSmdY, &kFieldFlipSmd, &kKeyShift, &kKeyCtrlName, &kKeyCtrlFine, &kKeyShiftCtrl,
    &kKeySpaceName, &kKeySpace, &kMakeVia, &kResetMaskQuestion, &kResetMaskDone, &kResetMaskMenu,
    &kGestureFailed, &kOriginMenu, &kOriginTopLeft, &kOriginBottomLeft, &kOriginAtClick, &kUndo, &kRedo,
    &kMenuEdit, &kMacroPanelTitle, &kMenuMacroPanel, &kMacroLoading, &kMacroCannotLoad, &kMenuSaveMacro, &kSaveMacroTitle,
    &kNoElementsOnBoard, &kSaveWholeLayout, &kMacroFilter, &kDeleteMacroQuestion, &kMacroNameExists,
    &kMacroCannotRename, &kHintMacroSave, &kHintMacroDelete, &kHintMacroSide, &kHintMacroRotate, &kHintMacroVia,
    &kMacroAsComponent, &kMacroLines, &kMacroWriteFailed};

// The special-shape dialog and its mode button.
inline constexpr Text3 kButtonSpecialShape{"Spezialform", "Special shape", "Forme spéciale"};
// The dialog caption. Its three tab pages (polygon, spiral, frame) follow.
inline constexpr Text3 kShapeCaption{"Spezialformen", "Special forms", "Formes spéciales"};
inline constexpr Text3 kShapePagePolygon{"Vieleck", "Polygon", "Polygones"};
inline constexpr Text3 kShapePageSpiral{"Spirale", "Spiral", "Spirale"};
inline constexpr Text3 kShapePageFrame{"Rahmen", "Frame", "Repère"};
// Radius, line width, corner count, angle offset, rays and filled appear to belong to the polygon
// page, judging by their order.
inline constexpr Text3 kShapeRadius{"Radius:", "Radius:", "Rayon:"};
inline constexpr Text3 kShapeLineWidth{"Linienbreite:", "Line width:", "Epaisseur piste:"};
inline constexpr Text3 kShapeCorners{"Anzahl der Ecken:", "Number of corners:", "Nombre de côtés:"};
inline constexpr Text3 kShapeAngleOffset{"Winkeloffset [°]:", "Angle offset (°):", "Angle d'offset (°):"};
// Only the English captions on the shape pages carry '&' accelerators, while the German and French
// have none.
inline constexpr Text3 kShapeRays{"Strahlen", "&Rays", "Hachuré"};
inline constexpr Text3 kShapeFilled{"Gefüllt", "&Filled", "Rempli"};
// Start radius, distance, track width and turns, and the round or square choice, follow in the
// list the way the spiral page would use them.
inline constexpr Text3 kShapeStartRadius{"Start-Radius:", "Start radius:", "Rayon départ:"};
inline constexpr Text3 kShapeDistance{"Abstand:", "Distance:", "Distance:"};
// Same German and French as kShapeLineWidth, but the English says "Track width", so these two
// constants cannot be merged.
inline constexpr Text3 kShapeTrackWidth{"Linienbreite:", "Track width:", "Epaisseur piste:"};
inline constexpr Text3 kShapeTurns{"Umdrehungen:", "Turns:", "Nombre tours:"};
inline constexpr Text3 kShapeRound{"rund", "&Round", "Arrondi"};
inline constexpr Text3 kShapeSquare{"quadratisch", "&Square", "Carré"};
// Diameter, columns, rows, width, height and autosize come before the labelling choices for the
// frame.
inline constexpr Text3 kShapeDiameter{"Durchmesser:", "Diameter:", "Diamètre:"};
inline constexpr Text3 kShapeColumns{"Spalten:", "Columns:", "Colonne:"};
inline constexpr Text3 kShapeRows{"Zeilen:", "Rows:", "Rows:"};
inline constexpr Text3 kShapeWidth{"Breite:", "Width:", "Largeur:"};
inline constexpr Text3 kShapeHeight{"Höhe:", "Height:", "Hauteur:"};
inline constexpr Text3 kShapeAutosize{"Autosize", "Autosize", "Auto"};
// The three labelling choices are letters, numbers, or none ("---"). They read the same in all
// three languages.
inline constexpr Text3 kShapeLetters{"A,B, ...", "A,B, ...", "A,B, ..."};
inline constexpr Text3 kShapeNumbers{"1,2, ...", "1,2, ...", "1,2, ..."};
inline constexpr Text3 kShapeNone{"---", "---", "---"};
// Three top/bottom choices and three left/right choices, where each third entry combines both
// sides.
inline constexpr Text3 kShapeTop{"Oben", "Top", "Haut"};
inline constexpr Text3 kShapeBottom{"Unten", "Bottom", "Bas"};
inline constexpr Text3 kShapeTopBottom{"Oben + Unten", "Top + Bottom", "Haut + Bas"};
inline constexpr Text3 kShapeLeft{"Links", "Left", "Gauche"};
inline constexpr Text3 kShapeRight{"Rechts", "Right", "Droit"};
inline constexpr Text3 kShapeLeftRight{"Links + Rechts", "Left + Right", "Gauche + Droit"};
// These are separate objects from kTextDlgOk and kTextDlgCancel even though the strings match.
inline constexpr Text3 kShapeOk{"&OK", "&OK", "&OK"};
inline constexpr Text3 kShapeCancel{"&Abbrechen", "&Cancel", "&Annuler"};
// Shown when a generated shape exceeds the working space.
inline constexpr Text3 kShapeTooBig{"Objekt zu groß für die momentane Arbeitsfläche.",
                                    "Object too big for the current working-space.",
                                    "Objet trop grand pour la surface de travail courante."};

// Holds the special-shape button and the dialog texts in definition order, ending with
// kShapeTooBig.
inline constexpr std::array kShapeTexts{
    &kButtonSpecialShape, &kShapeCaption, &kShapePagePolygon, &kShapePageSpiral, &kShapePageFrame, &kShapeRadius,
    &kShapeLineWidth, &kShapeCorners, &kShapeAngleOffset, &kShapeRays, &kShapeFilled, &kShapeStartRadius,
    &kShapeDistance, &kShapeTrackWidth, &kShapeTurns, &kShapeRound, &kShapeSquare, &kShapeDiameter,
    &kShapeColumns, &kShapeRows, &kShapeWidth, &kShapeHeight, &kShapeAutosize, &kShapeLetters, &kShapeNumbers,
    &kShapeNone, &kShapeTop, &kShapeBottom, &kShapeTopBottom, &kShapeLeft, &kShapeRight, &kShapeLeftRight,
    &kShapeOk, &kShapeCancel, &kShapeTooBig};

// Tile / arrange circular.
inline constexpr Text3 kTileMenu{"&Kacheln / Kreisförmig anordnen", "&Tile / Arrange circular ...",
                                 "&Tuiles / Arrangement circulaire..."};
// The same words as kTileMenu except that they have no '&' accelerator, for use in the context
// menu rather than the main menu.
inline constexpr Text3 kTileContextMenu{"Kacheln / Kreisförmig anordnen...", "Tile / Arrange circular ...",
                                        "Tuiles / Arrangement circulaire..."};
// The dialog caption. The horizontal, vertical, distance and number fields follow.
inline constexpr Text3 kTilingCaption{"Kacheln", "Tile", "Tuiles"};
inline constexpr Text3 kTileHorizontal{"Horizontal:", "Horizontal:", "Horizontal:"};
inline constexpr Text3 kTileVertical{"Vertikal:", "Vertical:", "Vertical:"};
inline constexpr Text3 kTileDistance{"Abstand:", "Distance:", "Distance:"};
// The German has a space before the colon, and the English and French do not.
inline constexpr Text3 kTileNumber{"Anzahl :", "Number:", "Nombre:"};
// The caption that switches to the circular layout, which has its own total count, angle, radius
// and rotate option below.
inline constexpr Text3 kTileCircular{"Kreisförmig anordnen", "Circular arrangement", "Arrangement circulaire"};
inline constexpr Text3 kTileTotal{"Anzahl insgesamt:", "Number total:", "Nombre total:"};
inline constexpr Text3 kTileAngle{"Winkel:", "Angle:", "Angle:"};
inline constexpr Text3 kTileRadius{"Radius:", "Radius:", "Rayon:"};
// The option that rotates each element along with its place on the circle.
inline constexpr Text3 kTileTurn{"Objekte mitdrehen", "Rotate elements", "Tourner éléments"};
inline constexpr Text3 kTileStartPoint{"Startpunkt des Kreisbogens:", "Startpoint of circular segment:",
                                       "Point de départ du segment circulaire:"};
// "\n" splits the caption into two lines. "(0/0)" is literal text in all three languages.
inline constexpr Text3 kTileCenter{"Zentriert\n(0/0)", "Center\n(0/0)", "Centre\n(0/0)"};
inline constexpr Text3 kTilePadChoice{"Wähle Pad-Mittelpunkt:", "Select pad center:", "Sélection pastille centre:"};
// %1 is the limit.
inline constexpr Text3 kTileMaximum{"Maximal %1 Kacheln", "Maximal %1 tiles", "%1 tuiles maximales"};
// %1 is the angle range.
inline constexpr Text3 kTileAngleRange{"Winkelbereich: %1 °", "Angle range: %1 °", "Angle gamme: %1 °"};

// Holds 17 pointers to the tiling texts in definition order, including the two with a "%1" slot.
inline constexpr std::array kTileTexts{&kTileMenu,     &kTileContextMenu, &kTilingCaption,    &kTileHorizontal,
                                       &kTileVertical, &kTileDistance,    &kTileNumber,     &kTileCircular,
                                       &kTileTotal,    &kTileAngle,       &kTileRadius,     &kTileTurn,
                                       &kTileStartPoint, &kTileCenter,    &kTilePadChoice,
                                       &kTileMaximum,  &kTileAngleRange};

// The component dialog and its command.
inline constexpr Text3 kComponentMenu{"Bau&teil...", "Compon&ent...", "Composa&nt..."};
// The dialog caption. The menu entry kComponentMenu uses a separate constant because it carries
// '&' and an ellipsis.
inline constexpr Text3 kComponentCaption{"Bauteil", "Component", "Composant"};
inline constexpr Text3 kComponentId{"Bezeichner:", "Name:", "Référence:"};
inline constexpr Text3 kComponentValue{"Wert:", "Value:", "Valeur:"};
inline constexpr Text3 kComponentLayer{"Layer", "Layer", "Couche"};
inline constexpr Text3 kComponentVisible{"Sichtbar", "Visible", "Visible"};
// The unit "(mm)" is part of each caption, so the value typed in is read as millimetres.
inline constexpr Text3 kComponentTextHeight{"Texthöhe (mm):", "Text height (mm):", "Hauteur du texte (mm):"};
inline constexpr Text3 kComponentTextStyle{"Stil:", "Style:", "Style:"};
inline constexpr Text3 kComponentTextWeight{"Stärke:", "Weight:", "Epaisseur:"};
// Unlike the text dialog's thin and bold choices, these have no '&' in any language.
inline constexpr Text3 kComponentThin{"Dünn", "Thin", "Clair"};
inline constexpr Text3 kComponentBold{"Dick", "Bold", "Gras"};
// The German literal ends with a space, and the English and French do not.
inline constexpr Text3 kComponentAlign{"Texte automatisch ausrichten ", "Align text automatically",
                                       "Aligner texte automatiquement"};
// The show and hide captions form a pair, presumably for one toggle, and the "use" caption is a
// separate option.
inline constexpr Text3 kComponentShowPlacement{"Pick+ Place Daten einblenden", "Show Pick+ Place Data",
                                               "Montrer données Pick+ Place"};
inline constexpr Text3 kComponentHidePlacement{"Pick+ Place Daten ausblenden", "Hide Pick+ Place Data",
                                               "Cacher données Pick+ Place"};
inline constexpr Text3 kComponentUsePlacement{"Pick+ Place Daten verwenden", "Use Pick+ Place data",
                                              "Utiliser données Pick+ Place"};
inline constexpr Text3 kComponentRotation{"Rotation (°):", "Rotation (°):", "Rotation (°):"};
inline constexpr Text3 kComponentPackage{"Gehäuse:", "Package:", "Boîtier:"};
inline constexpr Text3 kComponentComment{"Kommentar:", "Comment:", "Commentaire:"};
// The centre choice, followed by the copper, silkscreen and both-layers choices.
inline constexpr Text3 kComponentCentre{"Mittelpunkt", "Centre", "Centre"};
inline constexpr Text3 kComponentCopper{"Kupfer", "Copper", "Cuivre"};
inline constexpr Text3 kComponentSilkscreen{"Bestückung", "Silkscreen", "Sérigraphie"};
inline constexpr Text3 kComponentCopperSilkscreen{"Kupfer + Bestückung", "Copper + silkscreen", "Cuivre + sérigraphie"};
// The unit "(mm)" is part of the caption in all three languages.
inline constexpr Text3 kComponentOffset{"Offset (mm)", "Offset (mm)", "Décalage (mm)"};
inline constexpr Text3 kComponentDissolve{"Bauteil auflösen", "Disintegrate Component", "Déclassifier Composant"};
// The question that comes before creating a component from the current selection.
inline constexpr Text3 kComponentCreateQuestion{"Möchten Sie die aus den markierten Elementen ein Bauteil erstellen ?",
                                                "Do you want to create a component from the selected elements ?",
                                                "Désirez vous créer un composant à partir des éléments sélectionnés ?"};
// Asked when the edit covers more than one selected component, before the change is applied to all
// of them.
inline constexpr Text3 kComponentSeveralQuestion{"Sollen die Änderungen für alle markierten Bauteile übernommen werden ?",
                                                 "Apply changes for all selected components ?",
                                                 "Appliquer les changements pour tous les composants sélectionnés ?"};
// "\r" puts the warning about losing the name and value on its own line, after the question.
inline constexpr Text3 kComponentDissolveQuestion{
    "Möchten Sie das Bauteil wirklich auflösen ?\rAlle bauteilrelevanten Daten wie Bezeichner und Wert gehen dabei verloren.",
    "Do you really want to break up the component ?\rAll component data like name or value will be lost.",
    "Désirez-vous vraiment désassembler ce composant ?\rToutes les données et les valeurs associées à ce dernier seront "
    "perdues."};
// Carries the same 65535 limit as kPasteTooManyComponents. This one is for no numbers left at all,
// and the other for a paste that needs more numbers than remain.
inline constexpr Text3 kComponentTooMany{"Es sind keine Bauteilnummern mehr frei (höchstens 65535).",
                                         "There are no component numbers left (65535 at most).",
                                         "Il ne reste plus de numéros de composant (65535 au maximum)."};

// Holds the 28 component texts in definition order.
inline constexpr std::array kComponentTexts{
    &kComponentMenu,          &kComponentCaption,         &kComponentId,           &kComponentValue,
    &kComponentLayer,         &kComponentVisible,         &kComponentTextHeight,   &kComponentTextStyle,
    &kComponentTextWeight,    &kComponentThin,            &kComponentBold,         &kComponentAlign,
    &kComponentShowPlacement, &kComponentHidePlacement,   &kComponentUsePlacement, &kComponentRotation,
    &kComponentPackage,       &kComponentComment,         &kComponentCentre,       &kComponentCopper,
    &kComponentSilkscreen,    &kComponentCopperSilkscreen, &kComponentOffset,      &kComponentDissolve,
    &kComponentCreateQuestion, &kComponentSeveralQuestion, &kComponentDissolveQuestion, &kComponentTooMany};

// The properties panel.
inline constexpr Text3 kPropPad1{"Lötauge", "Pad", "Pastille"};
// The properties panel headings come in singular and plural pairs for each element kind (pad, SMD
// pad, text, circle, track, zone), so a heading can match the number of selected elements.
inline constexpr Text3 kPropPadN{"Lötaugen", "Pads", "Pastilles"};
inline constexpr Text3 kPropSmd1{"SMD-Pad", "SMD-Pad", "Pastille CMS"};
inline constexpr Text3 kPropSmdN{"SMD-Pads", "SMD-Pads", "Pastilles CMS"};
inline constexpr Text3 kPropText1{"Text", "Text", "Texte"};
inline constexpr Text3 kPropTextN{"Texte", "Texts", "Textes"};
inline constexpr Text3 kPropRing1{"Kreisring", "Circle", "Cercle"};
inline constexpr Text3 kPropRingN{"Kreisringe", "Circles", "Cercles"};
inline constexpr Text3 kPropTrack1{"Leiterbahn", "Track", "Piste"};
inline constexpr Text3 kPropTrackN{"Leiterbahnen", "Tracks", "Pistes"};
inline constexpr Text3 kPropZone1{"Fläche", "Zone", "Zone"};
inline constexpr Text3 kPropZoneN{"Flächen", "Zones", "Zones"};
inline constexpr Text3 kPropTitle{"Eigenschaften", "Properties", "Propriétés"};
// A single '|' separates the short title from the longer hint sentence, as in
// kHintRemoveConnections.
inline constexpr Text3 kPropToggleHint{"Eigenschaften|Eigenschaften ein-/ausblenden", "Properties|Show or hide the properties",
                                       "Propriétés|Afficher ou masquer les propriétés"};
// The ellipsis shows that a setup dialog follows.
inline constexpr Text3 kPropBoardSetup{"&Platine einrichten...", "&Board setup...", "Con&figurer la carte..."};
inline constexpr Text3 kPropMulti{"Mehrfachauswahl:", "Multiselect:", "Multi-Sélection:"};
inline constexpr Text3 kPropBoard{"Platine", "Board", "Carte"};
inline constexpr Text3 kPropCentre{"Mittelpunkt:", "Center:", "Centre:"};
inline constexpr Text3 kPropForm{"Form:", "Shape:", "Forme:"};
inline constexpr Text3 kPropOuter{"Durchmesser:", "Diameter:", "Diamètre:"};
inline constexpr Text3 kPropDrill{"Bohrung:", "Drill:", "Perçage:"};
inline constexpr Text3 kPropVia{"Durchkontaktiert", "Through pad", "Via"};
// The thermal pad option comes with a spoke width field, a positions heading, and the choice
// between one setting for every layer and separate ones.
inline constexpr Text3 kPropThermal{"Thermal-Pad", "Thermal pad", "Past. thermique"};
inline constexpr Text3 kPropSpokeWidth{"Stärke:", "Width:", "Epaiss.:"};
// The German has no colon, and the English and French do.
inline constexpr Text3 kPropPositions{"Positionen", "Positions:", "Positions:"};
inline constexpr Text3 kPropLayerEqual{"Alle Layer gleich", "All layer equal", "Couches ident."};
inline constexpr Text3 kPropLayerIndividual{"Layer individuell", "Layer individual", "Couche individ."};
// A yes/no question, so each language ends with a question mark.
inline constexpr Text3 kPropAssignAll{"Thermalpads für alle Layer übernehmen?", "Assign thermalpads for all layers?",
                                      "Assigner pastilles thermales à toutes les couches?"};
inline constexpr Text3 kPropFavourites{"Favoriten", "Favourites", "Favoris"};
inline constexpr Text3 kPropTrackWidth{"Breite:", "Width:", "Epaisseur:"};
inline constexpr Text3 kPropLength{"Länge:", "Length:", "Long.:"};
inline constexpr Text3 kPropNodes{"Knoten:", "Nodes:", "Côtés:"};
// The hint names a current estimate. Its settings are not part of the texts here.
inline constexpr Text3 kPropImaxHint{"Einstellungen der Stromabschätzung", "Settings of the current estimate",
                                     "Réglages de l'estimation du courant"};
inline constexpr Text3 kPropFlatStart{"Flacher Anfang", "Flat start", "Début plat"};
inline constexpr Text3 kPropFlatEnd{"Flaches Ende", "Flat end", "Fin plate"};
// The English and French literals are the same English word.
inline constexpr Text3 kPropCutout{"Sperrfläche", "Cutout-area", "Cutout-area"};
inline constexpr Text3 kPropOutline{"Aussenlinie:", "Outline", "Contour:"};
inline constexpr Text3 kPropHatched{"Gerastert", "Hatched", "Hachurer"};
// The German and French write "outline" without a colon, where kPropOutline has one. These are two
// separate labels.
inline constexpr Text3 kPropAutoSpacing{"Aussenlinie", "Outline:", "Contour"};
inline constexpr Text3 kPropOwnSpacing{"Selbstdefiniert", "Self-defined", "Individu"};
inline constexpr Text3 kPropSpacing{"Stärke:", "Width:", "Epaisseur:"};
inline constexpr Text3 kPropMaskCutout{"Cutout Lötstopp", "Cutout soldermask", "Cutout Masque soud."};
inline constexpr Text3 kPropTextHeight{"Texthöhe:", "Text height:", "Hauteur:"};
// The French repeats the German words.
inline constexpr Text3 kPropTextStroke{"eff. Linienstärke:", "text-thickness:", "eff. Linienstärke:"};
inline constexpr Text3 kPropAngle{"Winkel", "Angle", "Angle"};
inline constexpr Text3 kPropMirror{"Spiegeln", "Mirror", "Miroir"};
inline constexpr Text3 kPropStyle{"Stil", "Style", "Style"};
inline constexpr Text3 kPropStroke{"Linienstärke", "Width", "Epaisseur"};
inline constexpr Text3 kPropSmdSize{"Größe:", "Size:", "Taille:"};
inline constexpr Text3 kPropRingWidth{"Leiterbahnbreite:", "Track width:", "Epaisseur:"};
// The start and stop angles of a circle segment, explained by kPropRingNote.
inline constexpr Text3 kPropStart{"Startwinkel:", "Start angle:", "Démarrer angle:"};
inline constexpr Text3 kPropStop{"Stopwinkel:", "Stop angle:", "Finir angle:"};
inline constexpr Text3 kPropDiameter{"Durchmesser:", "Diameter:", "Diamètre:"};
inline constexpr Text3 kPropFilled{"Gefüllt", "Filled", "Remplir segment"};
// The arc runs anticlockwise from the start angle to the stop angle. For example, start 0° and
// stop 90° draw a quarter circle in that direction. The note describes that rule to the user in
// all three languages.
inline constexpr Text3 kPropRingNote{"Der Bogen wird vom Startwinkel in Richtung Stopwinkel gegen den Uhrzeigersinn gezeichnet.",
                                     "The segment is drawn anticlockwise from the start to the stop angle.",
                                     "Le segment est dessiné sens inverse des aiguilles d´une montre (du début à la fin)."};
inline constexpr Text3 kPropBoardWidth{"Breite:", "Width:", "Largeur:"};
inline constexpr Text3 kPropBoardHeight{"Höhe:", "Height:", "Hauteur:"};
inline constexpr Text3 kPropArea{"Fläche:", "Area:", "Surface:"};
inline constexpr Text3 kPropName{"Name:", "Name:", "Nom:"};
inline constexpr Text3 kPropMultilayer{"Multilayer", "Multilayer", "Multicouche"};
// "\r\r" puts an empty line before the closing question. The inner layers are named by their short
// names I1 and I2.
inline constexpr Text3 kPropInnerDelete{"Alle Elemente auf den inneren Layern I1 und I2 werden gelöscht.\r\rFortfahren ?",
                                        "All elements on the inner layer I1 and I2 will be deleted.\r\rContinue ?",
                                        "Tous les éléments des couches internes I1 et I2 seront effacés.\r\rContinuer ?"};

// Holds the properties panel texts in definition order, from the singular and plural headings to
// the inner layer warning.
inline constexpr std::array kPropertyTexts{
    &kPropPad1, &kPropPadN, &kPropSmd1, &kPropSmdN, &kPropText1, &kPropTextN, &kPropRing1, &kPropRingN,
    &kPropTrack1, &kPropTrackN, &kPropZone1, &kPropZoneN, &kPropTitle, &kPropToggleHint, &kPropBoardSetup,
    &kPropMulti, &kPropBoard, &kPropCentre, &kPropForm, &kPropOuter, &kPropDrill, &kPropVia, &kPropThermal,
    &kPropSpokeWidth, &kPropPositions, &kPropLayerEqual, &kPropLayerIndividual, &kPropAssignAll,
    &kPropFavourites, &kPropTrackWidth, &kPropLength, &kPropNodes, &kPropImaxHint, &kPropFlatStart,
    &kPropFlatEnd, &kPropCutout, &kPropOutline, &kPropHatched, &kPropAutoSpacing, &kPropOwnSpacing,
    &kPropSpacing, &kPropMaskCutout, &kPropTextHeight, &kPropTextStroke, &kPropAngle, &kPropMirror,
    &kPropStyle, &kPropStroke, &kPropSmdSize, &kPropRingWidth, &kPropStart, &kPropStop, &kPropDiameter,
    &kPropFilled, &kPropRingNote, &kPropBoardWidth, &kPropBoardHeight, &kPropArea, &kPropName,
    &kPropMultilayer, &kPropInnerDelete};
// The footprint wizard.
inline constexpr Text3 kWizardMenu{"&Bauteil-Assistent...", "&Footprint-Wizard...", "&Empreintes simplifiées..."};
// The dialog caption. The menu entry kWizardMenu carries '&' and an ellipsis instead.
inline constexpr Text3 kWizardCaption{"Bauteilassistent", "Footprint-Wizard", "Empreintes simplifiées"};
// Five arrangements follow: single row, dual row, quad, and single or dual circle. The
// abbreviations in brackets are the same in every language.
inline constexpr Text3 kWizardSingleRow{"Einzelne Reihe (SIP)", "Single row (SIP)", "Rangée simple (SIP)"};
inline constexpr Text3 kWizardDualRow{"Doppelte Reihe (DIP)", "Dual row (DIP)", "Rangée double (DIP)"};
inline constexpr Text3 kWizardQuad{"Quadratisch (QUAD)", "Square (QUAD)", "Carré (QUAD)"};
inline constexpr Text3 kWizardCircle{"Kreisform", "Single circular", "Circulaire simple"};
inline constexpr Text3 kWizardDualCircle{"Kreisform 2-Reihig", "Dual circular", "Circulaire double"};
inline constexpr Text3 kWizardArrangement{"Anordnung:", "Arrangement:", "Disposition:"};
// Round pads with a drill hole and SMD pads are the two pad kinds, each with a hint that explains
// it.
inline constexpr Text3 kWizardRound{"Rund", "Round", "Rond"};
inline constexpr Text3 kWizardRoundHint{"Runde Pads mit Bohrung", "Round pads with drill hole",
                                        "Pastilles rondes percées"};
inline constexpr Text3 kWizardSmd{"SMD", "SMD", "CMS"};
inline constexpr Text3 kWizardSmdHint{"SMD-Pads", "SMD pads", "Pastilles CMS"};
inline constexpr Text3 kWizardPads{"Pads", "Pads", "Pastilles"};
// The round pad size fields (diameter and drill) come first, then the SMD width and height.
inline constexpr Text3 kWizardPadDiameter{"Durchmesser:", "Diameter:", "Diamètre:"};
inline constexpr Text3 kWizardDrill{"Bohrung:", "Drill:", "Perçage:"};
inline constexpr Text3 kWizardSmdWidth{"SMD Breite:", "SMD width:", "Largeur CMS:"};
inline constexpr Text3 kWizardSmdHeight{"SMD Höhe:", "SMD height:", "Hauteur CMS:"};
inline constexpr Text3 kWizardParameters{"Parameter", "Parameters", "Paramètres"};
// The per-row, per-ring and per-column counts go with the arrangements above: rows for SIP, DIP
// and QUAD, rings for the circular ones.
inline constexpr Text3 kWizardRowCount{"Anzahl pro Reihe:", "Pads per row:", "Pastilles par rangée:"};
inline constexpr Text3 kWizardRingCount{"Anzahl pro Ring:", "Pads per ring:", "Pastilles par anneau:"};
inline constexpr Text3 kWizardColumnCount{"Anzahl pro Spalte:", "Pads per column:", "Pastilles par colonne:"};
// The pitch and the diameter share the letter "d", and the row or ring distance "Y" and the column
// distance "X" are named by letter in each language.
inline constexpr Text3 kWizardPitch{"Rastermaß d:", "Pitch d:", "Pas d:"};
inline constexpr Text3 kWizardDiameter{"Durchmesser d:", "Diameter d:", "Diamètre d:"};
inline constexpr Text3 kWizardRowDistance{"Reihenabstand Y:", "Row distance Y:", "Distance des rangées Y:"};
inline constexpr Text3 kWizardRingDistance{"Ringabstand Y:", "Ring distance Y:", "Distance des anneaux Y:"};
inline constexpr Text3 kWizardColumnDistance{"Spaltenabstand X:", "Column distance X:", "Distance des colonnes X:"};
// "%1" takes the total number of pads the chosen parameters produce.
inline constexpr Text3 kWizardTotal{"Pads gesamt: %1", "Total pads: %1", "Total pastilles: %1"};
// The default caption, next to the preview caption. Both stand alone with no colon.
inline constexpr Text3 kWizardDefault{"Vorgabe", "Default", "Défaut"};
inline constexpr Text3 kWizardPreview{"Vorschau", "Preview", "Aperçu"};

// The component data of a macro are edited for one component only.
inline constexpr Text3 kMacroSeveralComponents{
    "Das Makro besteht aus mehreren Bauteilen.\rEine getrennte Bearbeitung der Bauteile ist hier nicht möglich.",
    "The macro consists of more than 1 component.\rA separate editing of the components is not possible.",
    "La macro doit être constituée de plus d’ 1 élément.\rUne modification séparée des composants n’est pas possible."};

// Lists the wizard texts in definition order and then kMacroSeveralComponents, which belongs to
// the macro component data rather than to the wizard dialog.
inline constexpr std::array kWizardTexts{
    &kWizardMenu,        &kWizardCaption,     &kWizardSingleRow,      &kWizardDualRow,     &kWizardQuad,
    &kWizardCircle,      &kWizardDualCircle,  &kWizardArrangement,    &kWizardRound,       &kWizardRoundHint,
    &kWizardSmd,         &kWizardSmdHint,     &kWizardPads,           &kWizardPadDiameter, &kWizardDrill,
    &kWizardSmdWidth,    &kWizardSmdHeight,   &kWizardParameters,     &kWizardRowCount,    &kWizardRingCount,
    &kWizardColumnCount, &kWizardPitch,       &kWizardDiameter,       &kWizardRowDistance, &kWizardRingDistance,
    &kWizardColumnDistance, &kWizardTotal,    &kWizardDefault,        &kWizardPreview,
    &kMacroSeveralComponents};

// The component list panel.
inline constexpr Text3 kBtListTitle{"Bauteile", "Components", "Composants"};
// The English and French menu captions say panel or show, while the German is just the plural
// noun.
inline constexpr Text3 kBtListMenu{"&Bauteile", "Com&ponents-Panel", "Montrer Com&posants"};
// The short German hint only names the list, while the English and French already say show/hide.
// kBtListHintLong carries the full German phrase.
inline constexpr Text3 kBtListHint{"Bauteilliste", "Show/hide Component-Panel", "Montrer / cacher la liste des Composants"};
inline constexpr Text3 kBtListHintLong{"Bauteilliste ein-/ausblenden", "Show/hide Component-Panel",
                                       "Montrer / cacher la liste des Composants"};
// The column headings of the list use abbreviations (No., ID, Rot.). The full captions
// kBtListNumber and kBtListRotation are the show options below.
inline constexpr Text3 kBtListNo{"Nr.", "No.", "No."};
inline constexpr Text3 kBtListId{"Bez.", "ID", "ID"};
inline constexpr Text3 kBtListValue{"Wert", "Value", "Valeur"};
inline constexpr Text3 kBtListLayer{"Layer", "Layer", "Couche"};
inline constexpr Text3 kBtListRot{"Rot.", "Rot.", "Rot."};
inline constexpr Text3 kBtListPackage{"Package", "Package", "Boîtier"};
inline constexpr Text3 kBtListComment{"Kommentar", "Comment", "Commentaire"};
// The heading of the options that choose which extra columns to show.
inline constexpr Text3 kBtListShow{"Zeige:", "Show:", "Montrer:"};
inline constexpr Text3 kBtListNumber{"Lfd. Nummer", "Number", "Numéro"};
inline constexpr Text3 kBtListRotation{"Rotation", "Rotation", "Rotation"};
// The fit and export buttons close the group. The ellipsis on export means a further dialog
// follows.
inline constexpr Text3 kBtListFit{"Breite anpassen", "Fit the width", "Ajuster la largeur"};
inline constexpr Text3 kBtListExport{"Export...", "Export...", "Exporter..."};

// Holds 16 pointers to the component list texts in definition order.
inline constexpr std::array kComponentListTexts{
    &kBtListTitle,   &kBtListMenu,    &kBtListHint,     &kBtListHintLong, &kBtListNo,       &kBtListId,
    &kBtListValue,   &kBtListLayer,   &kBtListRot,      &kBtListPackage,  &kBtListComment,  &kBtListShow,
    &kBtListNumber,  &kBtListRotation, &kBtListFit,     &kBtListExport};

}  // namespace tracora
