/*
 * Holds the texts of the layout file commands, board commands, new-board dialog, main-window menus
 * and project-info dialog as constexpr Text3 values. Each value is written in the order German,
 * English, French. Declared inline constexpr, each is one shared object across every translation
 * unit that includes this header. kModelTexts and kProjectInfoTexts collect the texts into arrays.
 * Texts meant to surround a board name are split in two, each half carrying one quote mark.
 */
#pragma once
#include "base/Language.h"

namespace tracora {

// Texts of the layout model and its file commands. "%1" is the file name or path,
// "%2" a number; "\r" is a line break in a message box.
inline constexpr Text3 kOpenTitle{"Öffnen", "Open", "Ouvrir"};
// The file name placed for %1 appears inside escaped double quotes in all three variants.
inline constexpr Text3 kNotLayoutFile{"\"%1\" ist keine Tracora Datei.", "\"%1\" is not a Tracora file.",
                                      "\"%1\" n´est pas un fichier Tracora."};
// Two placeholders: %1 for the file and %2 for the version number found in it. Each "\r\r" pair
// leaves an empty line between the two sentences.
inline constexpr Text3 kNewerLayoutVersion{
    "\"%1\" wurde mit einer neueren Version von Tracora (Version %2) erstellt.\r\r"
    "Diese Version von Tracora kann diese Datei nicht öffnen.",
    "\"%1\" was created with a newer version of Tracora (Version %2).\r\r"
    "Your version of Tracora is not able to open this file.",
    "\"%1\" a été crée avec une version plus récente de Tracora (Version %2).\r\r"
    "Votre version de Tracora n’est pas capable d’ouvrir ce fichier."};
// Names no cause, unlike kLayoutOutOfBounds and kLayoutTooMuchText below, which each state why the
// file is refused.
inline constexpr Text3 kLayoutDamaged{
    "\"%1\" ist beschädigt oder unvollständig und kann nicht gelesen werden.",
    "\"%1\" is damaged or incomplete and can not be read.",
    "\"%1\" est endommagé ou incomplet et ne peut pas être lu."};
// The message states that the file is not opened, so no partial layout follows it.
inline constexpr Text3 kLayoutOutOfBounds{
    "\"%1\" ist beschädigt: die Datei enthält Koordinaten, Größen oder Winkel, die keine Platine haben "
    "kann, und wird nicht geöffnet.",
    "\"%1\" is damaged: it holds coordinates, sizes or angles that no board can have, and is not opened.",
    "\"%1\" est endommagé : il contient des coordonnées, des tailles ou des angles qu’aucune carte ne peut "
    "avoir, et n’est pas ouvert."};
// Gives as its cause the count of strokes that the texts of an old file would produce.
inline constexpr Text3 kLayoutTooMuchText{
    "\"%1\" ist beschädigt: die Texte der alten Datei ergäben mehr Striche, als eine Platine tragen kann.",
    "\"%1\" is damaged: the texts of this old file would make more strokes than a board can carry.",
    "\"%1\" est endommagé : les textes de cet ancien fichier donneraient plus de traits qu’une carte ne "
    "peut porter."};
// Only %1 is filled in; no number or reason follows.
inline constexpr Text3 kCannotWrite{"Die Datei \"%1\" kann nicht geschrieben werden.",
                                    "The file \"%1\" can not be written.",
                                    "Le fichier \"%1\" n´a pas pu être sauvé."};
// Copper layer names are localised inside the text: K1 and K2 in German, C1 and C2 in English and
// French. It has no placeholder.
inline constexpr Text3 kOlderLayoutVersion{
    "Dieses Layout wurde mit einer älteren Version erstellt.\r\r"
    "Die Elemente auf den Kupferlayer K1 und K2 werden automatisch getauscht,\r"
    "um sich an die neue Layerzuordnung anzupassen.",
    "This layout was create with an older version.\r\r"
    "The elements on the copper-layer C1 and C2 will be exchanged,\r"
    "because of the new layer-structure.",
    "Ce tracé a été crée avec une ancienne version.\r\r"
    "Les éléments des couches cuivres C1 et C2 seront interchangés\r"
    "en raison de la nouvelle structure des couches."};
inline constexpr Text3 kFileNotFound{"Datei nicht gefunden", "File not found!", "Fichier non trouvé"};
// Differs from kFileNotFound only in its punctuation per language.
inline constexpr Text3 kRecentFileNotFound{"Datei nicht gefunden", "File not found", "Fichier non trouvé !"};
// The extension ".trc6" is written literally in every variant. It is matched by the "*.trc*"
// pattern of kLayoutFilter.
inline constexpr Text3 kKeepOldFile{
    "Die Datei wird mit der neuen Dateiendung \".trc6\" gespeichert.\r\r"
    "Möchten Sie die alte Originaldatei beibehalten?",
    "The file will be saved with the new file extension \".trc6\".\r\r"
    "Do you want to keep the older original file?",
    "Le fichier sera sauvegardé avec la nouvelle extension de fichier \".trc6\".\r\r"
    "Désirez-vous conserver l’ancien fichier original?"};
// %1 names the existing file; a "\r\r" pair puts the question on its own paragraph.
inline constexpr Text3 kReplaceExisting{"Die Datei \"%1\" existiert bereits.\r\rMöchten Sie sie ersetzen?",
                                        "The file \"%1\" already exists.\r\rDo you want to replace it?",
                                        "Le fichier \"%1\" existe déjà.\r\rVoulez-vous le remplacer?"};
// The file name for %1 is quoted, as in kCannotWrite.
inline constexpr Text3 kCannotDelete{"Die Datei \"%1\" konnte nicht gelöscht werden.",
                                     "Could not delete file \"%1\".",
                                     "Il est impossible d’effacer le fichier \"%1\"."};
// A question with no placeholder; the three variants differ in length but not in purpose.
inline constexpr Text3 kSaveChanges{
    "Möchten Sie das aktuelle Layout speichern?", "Save changes?",
    "Voulez-vous enregistrer les modifications apportées au fichier avant de quitter le logiciel ?"};
// A file-dialog filter: the label comes first, then the pattern in brackets. "*.trc*" matches any
// extension starting with .trc, for example "board.trc6".
inline constexpr Text3 kLayoutFilter{"Layout-Dateien (*.trc*)", "Layout files (*.trc*)",
                                     "Fichiers de tracé (*.trc*)"};
// The "*" pattern matches any file name.
inline constexpr Text3 kAllFilesFilter{"Alle Dateien (*)", "All files (*)", "Tous les fichiers (*)"};
// Dialog caption; the menu entry for the same command is kMenuSaveBoard.
inline constexpr Text3 kSaveBoardCaption{"Platine in neue Datei speichern", "Save board to a new file",
                                         "Enregistrer la carte dans un nouveau fichier"};
// Dialog caption paired with the menu entry kMenuLoadBoards.
inline constexpr Text3 kLoadBoardsCaption{"Platinen aus Datei nachladen", "Load boards from a file",
                                          "Charger des cartes depuis un fichier"};
// Caption for the save-as dialog, paired with kMenuSaveAs.
inline constexpr Text3 kSaveAsCaption{"Speichern unter", "Save as", "Enregistrer sous"};
// Identical in all three variants; kAutosaving below has a translated French variant.
inline constexpr Text3 kAutoSaveHint{"Autosave...", "Autosave...", "Autosave..."};


// Messages and captions of the board commands.
inline constexpr Text3 kBoardAdded1{"Es wurde eine neue Platine namens \"", "A new Board named \"", "Une nouvelle carte nommée \""};
// Closing half of the board-added message: kBoardAdded1 + name + kBoardAdded2 gives, for a board
// Main, A new Board named "Main" was added.
inline constexpr Text3 kBoardAdded2{"\" hinzugefügt.", "\" was added.", "\" a été ajoutée."};
// Opening half of the delete question; its quote mark is closed by kDeleteBoard2.
inline constexpr Text3 kDeleteBoard1{"Möchten Sie die Platine \"", "Delete board \"", "Effacer carte \""};
// In English, kDeleteBoard1 + Main + kDeleteBoard2 reads Delete board "Main" ?
inline constexpr Text3 kDeleteBoard2{"\" wirklich löschen?", "\" ?", "\" ?"};
// Message shown when the only remaining board would be deleted.
inline constexpr Text3 kLastBoard{"Die letzte Platine kann nicht gelöscht werden.", "A project must at least contains one board.",
                                  "Un projet doit contenir au moins une carte."};
// The trailing space lets the prefix join a name directly: "Copy of " + "Main" gives "Copy of
// Main".
inline constexpr Text3 kCopyOf{"Kopie von ", "Copy of ", "Copie de "};
// Only the German variant states the size limit, 500x500 mm.
inline constexpr Text3 kTooBig{"Die Arbeitsfläche darf max. 500x500 mm betragen!", "The board is too big!", "The board is too big!"};
// Default name for a newly added board.
inline constexpr Text3 kNewBoardName{"Neue Platine", "New board", "Nouvelle carte"};
// Plain status text with no placeholder.
inline constexpr Text3 kClosingCancelled{"Schließen abgebrochen.", "Closing was cancelled.", "Fermeture annulée."};

// New-board dialog.
inline constexpr Text3 kNeuCaption{"Neue Platine", "New board", "Nouvelle carte"};
// One of three page titles; kHintEmpty, kHintRect and kHintRound below describe the same three
// pages in the same order.
inline constexpr Text3 kPageEmpty{"Leer", "Empty", "Vide"};
inline constexpr Text3 kPageRect{"Rechteckige Platine", "Rectangular board", "Carte rectangulaire"};
inline constexpr Text3 kPageRound{"Runde Platine", "Round board", "Carte ronde"};
// Field labels end in a colon; the French variants put a space before it.
inline constexpr Text3 kLabelName{"Name:", "Name:", "Nom :"};
inline constexpr Text3 kLabelWidth{"Breite:", "Width:", "Largeur :"};
inline constexpr Text3 kLabelHeight{"Höhe:", "Height:", "Hauteur :"};
inline constexpr Text3 kLabelMargin{"Rand:", "Margin:", "Marge :"};
inline constexpr Text3 kLabelDiameter{"Durchmesser:", "Diameter:", "Diamètre :"};
// Label for the work-area field of the new-board dialog.
inline constexpr Text3 kLabelWorkArea{"Arbeitsfläche:", "Work area:", "Surface de travail :"};
// Description of the empty page: a work area with no board outline.
inline constexpr Text3 kHintEmpty{"Leere Arbeitsfläche ohne Platinenumriss", "Empty work area without board outline",
                                  "Surface de travail vide sans contour de carte"};
// The outline layer's letter differs by language: U in German, O in English and French.
inline constexpr Text3 kHintRect{"Rechteckiger Platinenumriss auf dem Layer U", "Rectangular board outline on layer O",
                                 "Contour de carte rectangulaire sur la couche O"};
// Uses the same layer letters as kHintRect.
inline constexpr Text3 kHintRound{"Runder Platinenumriss auf dem Layer U", "Round board outline on layer O",
                                  "Contour de carte rond sur la couche O"};
// Identical in all three languages.
inline constexpr Text3 kOk{"OK", "OK", "OK"};
// Button text for leaving the new-board dialog without a change.
inline constexpr Text3 kCancel{"Abbrechen", "Cancel", "Annuler"};


// Menu entries and hints of the main window.
inline constexpr Text3 kMenuFile{"&Datei", "&File", "&Fichier"};
// "&" marks the following letter as the menu mnemonic, so each language picks its own letter; here
// it is N in all three.
inline constexpr Text3 kMenuNew{"&Neu...", "&New...", "&Nouveau..."};
// In German the mnemonic is f, because & stands before the second letter.
inline constexpr Text3 kMenuOpen{"Ö&ffnen...", "&Open...", "&Ouvrir..."};
inline constexpr Text3 kMenuSave{"&Speichern", "&Save", "&Enregistrer"};
inline constexpr Text3 kMenuSaveAs{"Speichern &unter...", "Save &as...", "Enregistrer &sous..."};
// Menu entry for the command whose dialog caption is kSaveBoardCaption.
inline constexpr Text3 kMenuSaveBoard{"Platine in neue &Datei speichern...", "&Save board to new file...",
    "Enregistrer la carte dans un &nouveau fichier..."};
// Menu entry for the command whose dialog caption is kLoadBoardsCaption.
inline constexpr Text3 kMenuLoadBoards{"Pla&tinen aus Datei nachladen...", "&Import boards from file...",
                                       "&Importer des cartes depuis un fichier..."};
// Hint texts hold two parts split at '|': a short name, then a sentence.
inline constexpr Text3 kHintOpen{"Öffnen|Ein Layout öffnen", "Open|Open a layout", "Ouvrir|Ouvrir un circuit"};
// Same two-part form as kHintOpen.
inline constexpr Text3 kHintSave{"Speichern|Das Layout speichern", "Save|Save the layout", "Enregistrer|Enregistrer le circuit"};
// Menu entry for renaming a board; kRenameLabel is the label of its input field.
inline constexpr Text3 kMenuRenameBoard{"Platine &umbenennen...", "&Rename board...", "&Renommer la carte..."};
// Ends in a colon like the dialog labels above.
inline constexpr Text3 kRenameLabel{"Name der Platine:", "Name of the board:", "Nom de la carte :"};
// The English mnemonic is x, the German one B.
inline constexpr Text3 kMenuExit{"&Beenden", "E&xit", "&Quitter"};
// The three variants use three different mnemonics: P, B and C.
inline constexpr Text3 kMenuBoard{"&Platine", "&Board", "&Carte"};
// Menu counterpart of kHintAddBoard below.
inline constexpr Text3 kMenuAddBoard{"&Neue Platine hinzufügen...", "&Add new board...",
    "&Ajouter une nouvelle carte..."};
// Creates a board whose name would take the kCopyOf prefix.
inline constexpr Text3 kMenuCopyBoard{"Platine &kopieren", "&Copy board",
    "&Copier la carte"};
// The trailing "..." fits the confirmation that kDeleteBoard1 and kDeleteBoard2 build.
inline constexpr Text3 kMenuDeleteBoard{"Platine &löschen...", "&Delete board...",
    "&Effacer la carte..."};
// The four move entries use English mnemonics l, t, f and h.
inline constexpr Text3 kMenuMoveLeft{"Platine eins nach l&inks", "Move board one to the &left",
    "Déplacer la carte d'un cran à &gauche"};
// The English mnemonic is t, set before the last letter of "right".
inline constexpr Text3 kMenuMoveRight{"Platine eins nach &rechts", "Move board one to the righ&t",
    "Déplacer la carte d'un cran à &droite"};
// The German mnemonic is g, the French one u.
inline constexpr Text3 kMenuMoveFirst{"Platine &ganz nach links", "Move board to the &far left",
    "Déplacer la carte tout à ga&uche"};
// The English mnemonic is h, the German one e.
inline constexpr Text3 kMenuMoveLast{"Platine ganz nach r&echts", "Move board to the far rig&ht",
    "Déplacer la carte tout à droi&te"};
// Two-part hint in the same form as kHintOpen.
inline constexpr Text3 kHintNew{"Neu|Neues Layout anlegen", "New|Create a new layout", "Nouveau|Créer un nouveau circuit"};
// Two-part hint for the menu entry kMenuAddBoard.
inline constexpr Text3 kHintAddBoard{"Neue Platine|Fügt dem Projekt eine neue Platine hinzu", "New board|Adds a new board to the project",
                                     "Nouvelle carte|Ajoute une nouvelle carte au projet"};
// Same English text as kAutoSaveHint; the French variant is translated here.
inline constexpr Text3 kAutosaving{"Autosave...", "Autosave...", "Sauvegarde automatique..."};

// Collects all 67 texts declared above, in declaration order; the array size comes from the
// initializer.
inline constexpr Text3 kModelTexts[] = {
    kOpenTitle, kNotLayoutFile, kNewerLayoutVersion, kLayoutDamaged, kLayoutOutOfBounds, kLayoutTooMuchText, kCannotWrite, kOlderLayoutVersion,
    kFileNotFound, kRecentFileNotFound, kKeepOldFile, kReplaceExisting, kCannotDelete, kSaveChanges,
    kLayoutFilter, kAllFilesFilter, kSaveBoardCaption, kLoadBoardsCaption, kSaveAsCaption, kAutoSaveHint,
    kBoardAdded1, kBoardAdded2, kDeleteBoard1, kDeleteBoard2, kLastBoard, kCopyOf, kTooBig, kNewBoardName,
    kClosingCancelled, kNeuCaption, kPageEmpty, kPageRect, kPageRound, kLabelName, kLabelWidth, kLabelHeight,
    kLabelMargin, kLabelDiameter, kLabelWorkArea, kHintEmpty, kHintRect, kHintRound, kOk, kCancel,
    kMenuFile, kMenuNew, kMenuOpen, kMenuSave, kMenuSaveAs, kMenuSaveBoard,
    kMenuLoadBoards, kHintOpen, kHintSave, kMenuRenameBoard, kRenameLabel, kMenuExit,
    kMenuBoard, kMenuAddBoard, kMenuCopyBoard, kMenuDeleteBoard, kMenuMoveLeft, kMenuMoveRight,
    kMenuMoveFirst, kMenuMoveLast, kHintNew, kHintAddBoard, kAutosaving,
};

// The project information dialog and its commands.
inline constexpr Text3 kProjectInfoCaption{"Projektinfo", "Project info", "Infos Projet"};
// The menu text for opening the project-info dialog.
inline constexpr Text3 kProjectInfoMenu{"&Projektinfo...", "&Project info...", "&Infos projet..."};
// A single sentence with no '|' separator, unlike the main-window hints.
inline constexpr Text3 kProjectInfoHint{"Zeigt das Projektinfo-Fenster an", "Show project-info", "Montrer infos-projet"};
// The same word in all three languages.
inline constexpr Text3 kProjectInfoCopyright{"Copyright", "Copyright", "Copyright"};
// Dialog field labels; the French variants here have no space before the colon.
inline constexpr Text3 kProjectInfoTitle{"Titel:", "Title:", "Titre:"};
inline constexpr Text3 kProjectInfoAuthor{"Autor:", "Author:", "Auteur:"};
inline constexpr Text3 kProjectInfoCompany{"Firma:", "Company:", "Société:"};
inline constexpr Text3 kProjectInfoComment{"Kommentar:", "Comment:", "Commentaires:"};
// Unlike kOk, this carries an & mnemonic on O.
inline constexpr Text3 kProjectInfoOk{"&OK", "&OK", "&OK"};
// The element type and size are deduced from the initializers: nine Text3 values, caption first,
// OK last.
inline constexpr std::array kProjectInfoTexts{kProjectInfoCaption, kProjectInfoMenu,   kProjectInfoHint,
                                              kProjectInfoCopyright, kProjectInfoTitle, kProjectInfoAuthor,
                                              kProjectInfoCompany, kProjectInfoComment, kProjectInfoOk};

}  // namespace tracora
