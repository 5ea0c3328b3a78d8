/*
 * Declares the user-visible strings of the Gerber and Excellon import, the unattended command-line
 * import, and the text exchange and plug-in features as constexpr Text3 values. Each value gives
 * its text in German, English and French, in that order. The constants live in exchangetexts,
 * which TextExchangeWriter.cpp opens with a using-directive to reach kSaveFailed. kExchangeTexts
 * at the end gathers pointers to them in tracora, and placeholders %1 and %2 stay in the strings
 * for the caller to fill.
 */
#pragma once
#include "base/Language.h"

#include <array>

namespace tracora::exchangetexts {

// Reader problems (a file that contributes nothing is named with one of these).
inline constexpr Text3 kFileMissing{"Diese Datei existiert nicht.", "This file does not exist.",
                                    "Ce fichier n’existe pas."};
// The Gerber counterpart of kNotExcellon below; the two differ only in the format named.
inline constexpr Text3 kNotRecognised{"Diese Datei scheint keine gültige XGerber-Datei zu sein.",
                                      "This file seems not to be a valid XGerber-file.",
                                      "Ce fichier ne semble pas être un fichier XGerber valide."};
inline constexpr Text3 kNotExcellon{"Diese Datei scheint keine gültige Excellon-Datei zu sein.",
                                    "This file seems not to be a valid Excellon-file.",
                                    "Ce fichier ne semble pas être un fichier Excellon valide."};
// A follow-up question, with no subject of its own, to be joined after another message.
inline constexpr Text3 kContinueAnyway{"Möchten Sie dennoch fortfahren?", "Do you want to continue anyway?",
                                       "Désirez-vous tout de même continuer ?"};
// A whole sentence, unlike the short reasons that follow, which carry no full stop.
inline constexpr Text3 kTooLarge{"Diese Datei ist zu groß für den Import und wurde nicht gelesen.",
                                 "This file is too large to import and was not read.",
                                 "Ce fichier est trop grand pour l’import et n’a pas été lu."};
// Ends with a colon and a blank so a name or reason can be appended.
inline constexpr Text3 kDamaged{"Diese Datei konnte nicht gelesen werden und wurde ausgelassen: ",
                                "This file could not be read and was left out: ",
                                "Ce fichier n’a pas pu être lu et a été omis : "};
// Lower-case, with no final stop, to be joined after another message such as kDamaged.
inline constexpr Text3 kCannotRead{"kein Lesezugriff", "no read access", "pas d’accès en lecture"};
// Same lower-case fragment style as kCannotRead.
inline constexpr Text3 kMalformedNumber{"ungültige Zahl", "malformed number", "nombre invalide"};
inline constexpr Text3 kMalformedMacro{"ungültiges Makro", "malformed macro", "macro invalide"};
inline constexpr Text3 kMalformedAperture{"ungültige Blende", "malformed aperture", "ouverture invalide"};
inline constexpr Text3 kMissingMacroParameter{"fehlender Makroparameter", "missing macro parameter",
                                              "paramètre de macro manquant"};
// Sibling of kTooManyObjects; both are bare fragments without a count.
inline constexpr Text3 kTooManyValues{"zu viele Werte", "too many values", "trop de valeurs"};
inline constexpr Text3 kTooManyObjects{"zu viele Objekte", "too many objects", "trop d’objets"};
// Refers to coordinates, not to object counts.
inline constexpr Text3 kOutOfRange{"Werte außerhalb jeder Platine", "values beyond any board",
                                   "valeurs hors de toute carte"};
// %1 takes the number of regions left out; the 99999 limit is spelled into all three languages.
inline constexpr Text3 kDroppedContours{"%1 Flächen mit mehr als 99999 Punkten wurden ausgelassen.",
                                        "%1 regions of more than 99999 points were left out.",
                                        "%1 surfaces de plus de 99999 points ont été omises."};
// Fragment without a final stop, like the reasons above.
inline constexpr Text3 kNoSuppression{"Kann Suppression nicht erkennen", "Cannot detect the zero suppression",
                                      "Impossible de détecter la suppression des zéros"};

// The dialog.
inline constexpr Text3 kCaption{"Gerber-Import", "Gerber-Import", "Import Gerber"};
// The "&" marks the keyboard mnemonic of a Qt menu entry; the French text places it on a different
// letter.
inline constexpr Text3 kMenuImport{"Gerber-&Import...", "Gerber-&Import...", "Impo&rt Gerber..."};
// Slot labels start with a short code that differs by language (K/C, B/S, U/O), while the
// command-line slot names in kUsageImport are always the English codes.
inline constexpr Text3 kSlotC1{"K1 - Kupfer oben", "C1 - Copper Top", "C1 - Cuivre dessus"};
inline constexpr Text3 kSlotS1{"B1 - Bestückung oben", "S1 - Silkscreen Top", "S1 - Sérigraphie dessus"};
inline constexpr Text3 kSlotC2{"K2 - Kupfer unten", "C2 - Copper Bottom", "C2 - Cuivre dessous"};
inline constexpr Text3 kSlotS2{"B2 - Bestückung unten", "S2 - Silkscreen Bottom", "S2 - Sérigraphie dessous"};
inline constexpr Text3 kSlotO{"U - Umriss", "O - Outline", "O - Contour"};
// Inner-layer labels say in words that they apply to multilayer boards.
inline constexpr Text3 kSlotI1{"I1 - Kupfer - Innenlage 1 (Multilayer)", "I1 - Copper - Inner layer 1 (multilayer)",
                               "I1 - Cuivre - Couche interne 1 (multicouche)"};
inline constexpr Text3 kSlotI2{"I2 - Kupfer - Innenlage 2 (Multilayer)", "I2 - Copper - Inner layer 2 (multilayer)",
                               "I2 - Cuivre - Couche interne 2 (multicouche)"};
// Heading over the drill-file settings; the unit, digit and zero-format labels below belong there.
inline constexpr Text3 kDrillGroup{"Bohrdaten (Excellon)", "Drill data (Excellon)", "Données de perçage (Excellon)"};
inline constexpr Text3 kInch{"Zoll", "Inch", "Pouce"};
inline constexpr Text3 kMm{"mm", "mm", "mm"};
// Same text in all three languages.
inline constexpr Text3 kAuto{"Auto...", "Auto...", "Auto..."};
inline constexpr Text3 kUnit{"Einheit:", "Unit:", "Unité :"};
inline constexpr Text3 kDigits{"Stellen:", "Digits:", "Chiffres :"};
// The German and English label reads "Format" while the constant name speaks of zeros; the four
// kZeros* values are its choices.
inline constexpr Text3 kZeros{"Format:", "Format:", "Format :"};
inline constexpr Text3 kZerosNone{"Keine", "None", "Aucune"};
// The German and English choices here are single words, while the French ones say "zeros"
// explicitly.
inline constexpr Text3 kZerosLeading{"Führende", "Leading", "Zéros de tête"};
inline constexpr Text3 kZerosTrailing{"Nachfolgende", "Trailing", "Zéros de queue"};
inline constexpr Text3 kZerosDecimal{"Dezimal", "Decimal", "Décimal"};
inline constexpr Text3 kCreateVias{"Durchkontaktierungen automatisch erzeugen", "Create vias automatically",
                                   "Créer les vias automatiquement"};
// Heading for the two choices kNewBoard and kCurrentBoard.
inline constexpr Text3 kBoardGroup{"Platine erzeugen", "Create board", "Créer la carte"};
inline constexpr Text3 kNewBoard{"Neue Platine erzeugen (neuer Tab)", "Create new board (new Tab)",
                                 "Créer une nouvelle carte (nouvel onglet)"};
// Choosing this is what kDeleteAll warns about.
inline constexpr Text3 kCurrentBoard{"Aktuelle Platine verwenden", "Use current board", "Utiliser la carte actuelle"};
inline constexpr Text3 kOptimize{"Verbundene Leiterbahnen optimieren", "Optimize connected tracks",
                                 "Optimiser les pistes connectées"};
// Progress caption; differs from kOptimize only by the trailing dots.
inline constexpr Text3 kOptimizing{"Verbundene Leiterbahnen optimieren...", "Optimize connected tracks...",
                                   "Optimiser les pistes connectées..."};
// Tells the user that Escape cancels the running step.
inline constexpr Text3 kCancelEsc{"Abbrechen mit <ESC>", "Cancel with <ESC>", "Annuler avec <ESC>"};
inline constexpr Text3 kImportButton{"Importieren...", "Import...", "Importer..."};
inline constexpr Text3 kClose{"Schließen", "Close", "Fermer"};
// Ends with a blank so a size can be appended; French puts a blank before the colon.
inline constexpr Text3 kSize{"Größe: ", "Size: ", "Taille : "};
inline constexpr Text3 kPreviewHint{"Klick: Vorschau vergrößern", "Click: enlarge the preview",
                                    "Clic : agrandir l’aperçu"};
// Qt file-dialog filter syntax: entries separated by ";;", each with its patterns in parentheses,
// and a catch-all "*" last.
inline constexpr Text3 kGerberFilter{"Gerber-Dateien (*.gbr *.ger *.gtl *.gbl *.gto *.gbo *.gko *.gm1 *.g1 *.g2 *.pho);;Alle Dateien (*)",
                                     "Gerber files (*.gbr *.ger *.gtl *.gbl *.gto *.gbo *.gko *.gm1 *.g1 *.g2 *.pho);;All files (*)",
                                     "Fichiers Gerber (*.gbr *.ger *.gtl *.gbl *.gto *.gbo *.gko *.gm1 *.g1 *.g2 *.pho);;Tous les fichiers (*)"};
// Same filter syntax as kGerberFilter, for drill files.
inline constexpr Text3 kDrillFilter{"Bohrdaten (*.drl *.xln *.txt *.exc);;Alle Dateien (*)",
                                    "Drill files (*.drl *.xln *.txt *.exc);;All files (*)",
                                    "Fichiers de perçage (*.drl *.xln *.txt *.exc);;Tous les fichiers (*)"};
// Identical in all languages; button text only.
inline constexpr Text3 kBrowse{"...", "...", "..."};
// Single-letter button text; its tooltip is kClearTip.
inline constexpr Text3 kClearField{"x", "x", "x"};
inline constexpr Text3 kClearTip{"Feld leeren", "Clear the field", "Vider le champ"};
// Shown before the current board is reused, followed by kContinue.
inline constexpr Text3 kDeleteAll{"Alle Elemente der aktuellen Platine werden gelöscht.",
                                  "All elements on the current board will be deleted.",
                                  "Tous les éléments de la carte actuelle seront supprimés."};
inline constexpr Text3 kContinue{"Möchten Sie fortfahren?", "Do you want to continue?", "Désirez-vous continuer ?"};
// Raised when no file field has been filled.
inline constexpr Text3 kNothingChosen{"Bitte wählen Sie mindestens eine Datei.", "Please choose at least one file.",
                                      "Veuillez choisir au moins un fichier."};
// Distinct from kNothingChosen: files were given but yielded nothing.
inline constexpr Text3 kNothingImported{"Die gewählten Dateien ergaben keine Objekte.",
                                        "The chosen files gave no objects.",
                                        "Les fichiers choisis n’ont donné aucun objet."};

// Unattended import.
inline constexpr Text3 kUsageImport{
    "--import=Lage=Datei, --import=Ordner  liest Gerber- und Bohrdateien (Lagen C1 S1 C2 S2 I1 I2 O drill) "
    "in eine neue Platine; mit --save-as=Datei.trc6 und/oder --export=Ordner",
    "--import=slot=file, --import=folder  reads Gerber and drill files (slots C1 S1 C2 S2 I1 I2 O drill) "
    "into a new board; with --save-as=file.trc6 and/or --export=folder",
    "--import=couche=fichier, --import=dossier  lit des fichiers Gerber et de perçage (couches C1 S1 C2 S2 I1 I2 "
    "O drill) dans une nouvelle carte ; avec --save-as=fichier.trc6 et/ou --export=dossier"};
// Usage line: unit, zero format, then integer and decimal digit counts as I.D; the option keywords
// stay untranslated.
inline constexpr Text3 kUsageDrillFormat{
    "--drill-format=mm|inch,LZ|TZ|decimal,I.D  Format der Bohrdatei (sonst erkannt)",
    "--drill-format=mm|inch,LZ|TZ|decimal,I.D  format of the drill file (detected otherwise)",
    "--drill-format=mm|inch,LZ|TZ|decimal,I.D  format du fichier de perçage (détecté sinon)"};
// The option name and the .trc6 extension stay untranslated, only the explanation changes.
inline constexpr Text3 kUsageSaveAs{"--save-as=Datei.trc6  speichert das Ergebnis eines Imports",
                                    "--save-as=file.trc6  saves the result of an import",
                                    "--save-as=fichier.trc6  enregistre le résultat d’un import"};
// %1 takes the slot name that was not recognised.
inline constexpr Text3 kBadSlot{"Unbekannte Lage beim Import: %1", "Unknown slot to import: %1",
                                "Couche inconnue à importer : %1"};
// %1 takes the rejected --drill-format value.
inline constexpr Text3 kBadDrillFormat{"Ungültiges Bohrformat: %1", "Invalid drill format: %1",
                                       "Format de perçage invalide : %1"};
// Says an unattended import must name at least one output.
inline constexpr Text3 kNoTarget{"Der Import braucht --save-as= oder --export=.", "The import needs --save-as= or --export=.",
                                 "L’import a besoin de --save-as= ou --export=."};
// Identical in all languages; %1 and %2 are the two sides of one slot-to-file assignment.
inline constexpr Text3 kAssigned{"%1 <- %2", "%1 <- %2", "%1 <- %2"};
// ExportTextFile appends the path, and possibly an error text in parentheses, after the colon and
// blank.
inline constexpr Text3 kSaveFailed{"Speichern fehlgeschlagen: ", "Saving failed: ", "Échec de l’enregistrement : "};

// Text exchange and plug-ins.
inline constexpr Text3 kMenuTextExport{"&Text-IO: Elemente exportieren...", "&Text-IO: Export elements...",
                                       "&Text-IO : Exporter des éléments..."};
// Mnemonic letters again differ by language.
inline constexpr Text3 kMenuTextImport{"Text-IO: Elemente im&portieren...", "Text-IO: Impo&rt elements...",
                                       "Text-IO : Importer &des éléments..."};
// %1 takes the number of selected elements.
inline constexpr Text3 kOnlySelected{"Nur die markierten Elemente (%1) werden exportiert.",
                                     "Only the selected elements (%1) will be exported.",
                                     "Seuls les éléments sélectionnés (%1) seront exportés."};
// Same Qt filter syntax as the other file filters.
inline constexpr Text3 kTextFilter{"Textdateien (*.txt);;Alle Dateien (*)", "Textfiles (*.txt);;All files (*)",
                                   "Fichiers texte (*.txt);;Tous les fichiers (*)"};
inline constexpr Text3 kNoValidData{"Keine gültigen Daten gefunden.", "No valid data found.",
                                    "Pas de données valides trouvé."};
// %1 and %2 locate the failing statement; the message follows the colon.
inline constexpr Text3 kTextStatement{"Anweisung %1 (%2): ", "Statement %1 (%2): ", "Instruction %1 (%2) : "};
// %1 names the value that is missing or invalid.
inline constexpr Text3 kTextBadValue{"fehlender oder ungültiger Wert %1", "missing or invalid value %1",
                                     "valeur %1 manquante ou invalide"};
// Reports a closing keyword without a matching opening one, in the same keywords
// TextExchangeWriter emits.
inline constexpr Text3 kTextEndGroup{"END_GROUP ohne GROUP", "END_GROUP without GROUP", "END_GROUP sans GROUP"};
// One message covers all four kinds of overflow.
inline constexpr Text3 kTextTooMuch{"zu viele Objekte, Punkte, Gruppen oder Bauteile",
                                    "too many objects, points, groups or components",
                                    "trop d’objets, de points, de groupes ou de composants"};
// Ends with a carriage return instead of a full stop, like kPluginNotStarted and
// kPluginWriteFailed.
inline constexpr Text3 kTextReadFailed{"Die Datei konnte nicht gelesen werden.\r", "The file could not be read.\r",
                                       "Le fichier n’a pas pu être lu.\r"};
// Menu entry for choosing the plug-in program; kMenuRunPlugin starts it.
inline constexpr Text3 kMenuDefinePlugin{"Plugin &definieren...", "&Define Plugin...", "&Définir un plugin..."};
inline constexpr Text3 kMenuRunPlugin{"Plugin a&usführen...", "R&un Plugin...", "E&xécuter le plugin..."};
inline constexpr Text3 kPluginCaption{"Plugin", "Plugin", "Plugin"};
// Heading over the program path and the kPluginChange button.
inline constexpr Text3 kPluginExeGroup{"EXE-Datei", "EXE-File", "Fichier EXE"};
inline constexpr Text3 kPluginChange{"Ändern...", "Change...", "Modifier..."};
inline constexpr Text3 kPluginSelect{"Plugin auswählen", "Select Plugin", "Choisir le plugin"};
// Shows every file, since the filter pattern is only "*".
inline constexpr Text3 kPluginFilter{"Programme (*)", "Programs (*)", "Programmes (*)"};
// Shown in parentheses when no program has been chosen.
inline constexpr Text3 kPluginNone{"(kein Plugin)", "(no plugin)", "(aucun plugin)"};
// Ends with a colon and a blank so the path can be appended.
inline constexpr Text3 kPluginNotExecutable{"Diese Datei ist kein ausführbares Programm: ",
                                            "This file is not an executable program: ",
                                            "Ce fichier n’est pas un programme exécutable : "};
// %1 takes the elapsed seconds.
inline constexpr Text3 kPluginRunning{"Das Plugin läuft seit %1 s ...", "The plugin has been running for %1 s ...",
                                      "Le plugin tourne depuis %1 s ..."};
// %1 again takes seconds, counted while waiting for the output file.
inline constexpr Text3 kPluginWaitingAnswer{"Warte auf die Ausgabedatei des Plugins (%1 s) ...",
                                            "Waiting for the plugin's output file (%1 s) ...",
                                            "Attente du fichier de sortie du plugin (%1 s) ..."};
inline constexpr Text3 kPluginCancel{"Abbrechen", "Cancel", "Annuler"};
// Every plug-in failure message states that nothing was changed.
inline constexpr Text3 kPluginNotStarted{"Das Plugin konnte nicht gestartet werden; es wurde nichts geändert.\r",
                                         "The plugin could not be started; nothing was changed.\r",
                                         "Le plugin n’a pas pu être démarré ; rien n’a été modifié.\r"};
// For a plug-in that ended through a signal rather than an exit code.
inline constexpr Text3 kPluginCrashed{"Das Plugin wurde abgebrochen (Signal); es wurde nichts geändert.",
                                      "The plugin was ended by a signal; nothing was changed.",
                                      "Le plugin a été interrompu par un signal ; rien n’a été modifié."};
// Differs from kPluginCrashed in not naming a signal.
inline constexpr Text3 kPluginCancelled{"Das Plugin wurde beendet; es wurde nichts geändert.",
                                        "The plugin was ended; nothing was changed.",
                                        "Le plugin a été arrêté ; rien n’a été modifié."};
// Ends with a carriage return, like kTextReadFailed.
inline constexpr Text3 kPluginWriteFailed{"Die Austauschdatei für das Plugin konnte nicht geschrieben werden.\r",
                                          "The exchange file for the plugin could not be written.\r",
                                          "Le fichier d’échange du plugin n’a pas pu être écrit.\r"};
// Shown as they stand in every language.
inline constexpr Text3 kPluginNoAnswer{"Keine Ausgabedatei vorhanden!", "Keine Ausgabedatei vorhanden!",
                                       "Keine Ausgabedatei vorhanden!"};
// Like kPluginNoAnswer, German text in every language slot.
inline constexpr Text3 kPluginBadAnswer{"Fehlerhafte Ausgabedatei!", "Fehlerhafte Ausgabedatei!",
                                        "Fehlerhafte Ausgabedatei!"};
// Ends with "= " so the exit code can be appended; the same text stands in all three slots.
inline constexpr Text3 kPluginExitCode{"Plugin-Error -> ExitCode = ", "Plugin-Error -> ExitCode = ",
                                       "Plugin-Error -> ExitCode = "};

}  // namespace tracora::exchangetexts

namespace tracora {

// inline constexpr gives one shared array across translation units; it holds pointers to the texts
// above in declaration order.
inline constexpr const Text3 *kExchangeTexts[] = {
    &exchangetexts::kFileMissing, &exchangetexts::kNotRecognised, &exchangetexts::kNotExcellon,
    &exchangetexts::kContinueAnyway, &exchangetexts::kTooLarge, &exchangetexts::kDamaged,
    &exchangetexts::kCannotRead, &exchangetexts::kMalformedNumber, &exchangetexts::kMalformedMacro,
    &exchangetexts::kMalformedAperture, &exchangetexts::kMissingMacroParameter, &exchangetexts::kTooManyValues,
    &exchangetexts::kTooManyObjects, &exchangetexts::kOutOfRange, &exchangetexts::kDroppedContours,
    &exchangetexts::kNoSuppression, &exchangetexts::kCaption, &exchangetexts::kMenuImport,
    &exchangetexts::kSlotC1, &exchangetexts::kSlotS1, &exchangetexts::kSlotC2, &exchangetexts::kSlotS2,
    &exchangetexts::kSlotO, &exchangetexts::kSlotI1, &exchangetexts::kSlotI2, &exchangetexts::kDrillGroup,
    &exchangetexts::kInch, &exchangetexts::kMm, &exchangetexts::kAuto, &exchangetexts::kUnit,
    &exchangetexts::kDigits, &exchangetexts::kZeros, &exchangetexts::kZerosNone, &exchangetexts::kZerosLeading,
    &exchangetexts::kZerosTrailing, &exchangetexts::kZerosDecimal, &exchangetexts::kCreateVias,
    &exchangetexts::kBoardGroup, &exchangetexts::kNewBoard, &exchangetexts::kCurrentBoard,
    &exchangetexts::kOptimize, &exchangetexts::kOptimizing, &exchangetexts::kCancelEsc,
    &exchangetexts::kImportButton, &exchangetexts::kClose, &exchangetexts::kSize, &exchangetexts::kPreviewHint,
    &exchangetexts::kGerberFilter, &exchangetexts::kDrillFilter, &exchangetexts::kBrowse,
    &exchangetexts::kClearField, &exchangetexts::kClearTip, &exchangetexts::kDeleteAll, &exchangetexts::kContinue,
    &exchangetexts::kNothingChosen, &exchangetexts::kNothingImported, &exchangetexts::kUsageImport,
    &exchangetexts::kUsageDrillFormat, &exchangetexts::kUsageSaveAs, &exchangetexts::kBadSlot,
    &exchangetexts::kBadDrillFormat, &exchangetexts::kNoTarget, &exchangetexts::kAssigned,
    &exchangetexts::kSaveFailed, &exchangetexts::kMenuTextExport, &exchangetexts::kMenuTextImport,
    &exchangetexts::kOnlySelected, &exchangetexts::kTextFilter, &exchangetexts::kNoValidData,
    &exchangetexts::kTextStatement, &exchangetexts::kTextBadValue, &exchangetexts::kTextEndGroup,
    &exchangetexts::kTextTooMuch, &exchangetexts::kTextReadFailed, &exchangetexts::kMenuDefinePlugin,
    &exchangetexts::kMenuRunPlugin, &exchangetexts::kPluginCaption, &exchangetexts::kPluginExeGroup,
    &exchangetexts::kPluginChange, &exchangetexts::kPluginSelect, &exchangetexts::kPluginFilter,
    &exchangetexts::kPluginNone, &exchangetexts::kPluginNotExecutable, &exchangetexts::kPluginRunning,
    &exchangetexts::kPluginWaitingAnswer, &exchangetexts::kPluginCancel, &exchangetexts::kPluginNotStarted,
    &exchangetexts::kPluginCrashed, &exchangetexts::kPluginCancelled, &exchangetexts::kPluginWriteFailed,
    &exchangetexts::kPluginNoAnswer, &exchangetexts::kPluginBadAnswer, &exchangetexts::kPluginExitCode,
};

}  // namespace tracora
