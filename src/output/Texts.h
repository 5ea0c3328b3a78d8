/*
 * Holds the texts of the output dialogs, menus and messages: drill and Gerber export, image
 * export, printing, HPGL milling jobs and component-data export. Each Text3 constant carries one
 * string per language, in the order German, English, French, as their content shows. kOutputTexts
 * gathers copies of every text from the drill export through the milling jobs, in declaration
 * order. kComponentExportTexts gathers pointers to every component-export text. A new text in one
 * of these groups belongs in its matching array as well, or the array leaves it out.
 */
#pragma once
#include "base/Language.h"

#include <array>

namespace tracora {

// Drill export and drill list.
inline constexpr Text3 kExcellonCaption{"Excellon Export", "Excellon export", "Export Excellon"};
// The German, English and French strings of one constant are kept together, so an edit to one
// language should be made in all three slots of the same constant.
inline constexpr Text3 kSimpleDrillings{"Einfache Bohrungen", "Simple drillings", "Perçages simples"};
inline constexpr Text3 kThroughHoles{"Durchkontaktierungen", "Through-holes", "Trous métallisés"};
// The German slot of this constant is the same as kThroughHoles' German slot, while the English
// and French slots say "pads". A German speaker therefore sees two identical labels where the
// other languages see two different ones.
inline constexpr Text3 kThroughHolePads{"Durchkontaktierungen", "Through-Hole pads", "Pastilles métallisées"};
inline constexpr Text3 kTopDefault{"Bestückungsseite (Standard)", "Top (default)", "Dessus (standard)"};
// The two bottom-side choices differ only in the format named in brackets, Gerber here and HPGL in
// kBottomHpgl. All three languages keep that word, because it tells the two entries apart.
inline constexpr Text3 kBottomGerber{"Lötseite (x-gespiegelt, Gerber komp.)", "Bottom (x-mirrored, Gerber comp.)",
                                     "Dessous (miroir x, comp. Gerber)"};
inline constexpr Text3 kBottomHpgl{"Lötseite (x-gespiegelt, HPGL komp.)", "Bottom (x-mirrored, HPGL comp.)",
                                   "Dessous (miroir x, comp. HPGL)"};
inline constexpr Text3 kSortDrillings{"Bohrungen sortieren", "Sort drillings", "Trier les perçages"};
// The number-format labels are bracketed notes with the same digits in every language. Only the
// capital letter of "Format" changes between German and the other two.
inline constexpr Text3 kFormat32{"(Format 3.2)", "(format 3.2)", "(format 3.2)"};
inline constexpr Text3 kFormat33{"(Format 3.3)", "(format 3.3)", "(format 3.3)"};
inline constexpr Text3 kInch{"Zoll", "Inch", "Pouce"};
inline constexpr Text3 kFormat24{"(Format 2.4)", "(format 2.4)", "(format 2.4)"};
// The "&" in some labels below marks the keyboard mnemonic letter, and its place differs from
// language to language. "&&", as in kPrintBlackWhite, stands for a literal ampersand.
inline constexpr Text3 kDeleteLeadingZeros{"Führende Nullen löschen", "Delete leading zeros",
                                           "Supprimer les zéros de tête"};
inline constexpr Text3 kWithDecimalPoint{"Ausgabe mit Dezimalpunkt", "Output with decimal point",
                                         "Sortie avec point décimal"};
inline constexpr Text3 kM71{"M71/72 statt METRIC/INCH", "M71/72 instead of METRIC/INCH",
                            "M71/72 au lieu de METRIC/INCH"};
inline constexpr Text3 kNoG90{"G90 - Code unterdrücken", "Suppress G90 - code", "Supprimer le code G90"};
inline constexpr Text3 kNoComments{"Kommentare unterdrücken", "Suppress comments", "Supprimer les commentaires"};
// A file-type filter made of description and pattern pairs, each part separated by "|". The German
// slot writes the first pattern as *.drl, the English and French slots as *.DRL.
inline constexpr Text3 kDrillFilter{"Bohrdaten (*.drl)|*.drl|Bohrdaten (*.xln)|*.xln",
                                    "Drill files (*.drl)|*.DRL|Drill files (*.xln)|*.xln",
                                    "Drill files (*.drl)|*.DRL|Drill files (*.xln)|*.xln"};
// kSilkDrillsA ends with a space and kSilkDrillsB begins with one. Read together, the two make one
// sentence with a count between them, so both spaces must stay.
inline constexpr Text3 kSilkDrillsA{"Es befinden sich ", "There are ", "Il y a "};
// "\r" breaks the message into two lines. The German slot speaks of component layers in the
// plural, the other slots of the silkscreen layer.
inline constexpr Text3 kSilkDrillsB{" Bohrungen auf den Bestückungslayern.\rDiese Bohrungen werden ignoriert.",
                                    " drillings on the silkscreen layer.\rThese drillings will be ignored.",
                                    " perçages sur la couche sérigraphie.\rCes perçages seront ignorés."};
inline constexpr Text3 kDrillingsCaption{"Bohrungen", "Drillings", "Perçages"};
// Begins with a space so it can follow a number directly, as in "12 drillings".
inline constexpr Text3 kDrillingsSuffix{" Bohrungen", " drillings", " perçages"};
inline constexpr Text3 kClipboardButton{"&Zwischenablage...", "Clip&board...", "&Presse-papiers..."};
inline constexpr Text3 kInClipboard{"Der Text befindet sich jetzt in der Zwischenablage",
                                    "The text is now in the clipboard",
                                    "Le texte est maintenant dans le presse-papiers"};

// Gerber export.
inline constexpr Text3 kGerberCaption{"Gerber Export", "Gerber Export", "Export Gerber"};
inline constexpr Text3 kGerberNamesCaption{"Gerber-Dateiendungen", "Gerber-File extensions",
                                           "Extensions des fichiers Gerber"};
// The job names open with a layer letter code: K, B and U in German, C, S and O in English and
// French. I1 and I2 are the same in every language.
inline constexpr Text3 kJobK1{"K1 - Kupfer oben", "C1 - Copper Top", "C1 - Cuivre dessus"};
inline constexpr Text3 kJobK2{"K2 - Kupfer unten", "C2 - Copper Bottom", "C2 - Cuivre dessous"};
inline constexpr Text3 kJobB1{"B1 - Bestückung oben", "S1 - Silkscreen Top", "S1 - Sérigraphie dessus"};
inline constexpr Text3 kJobB2{"B2 - Bestückung unten", "S2 - Silkscreen Bottom", "S2 - Sérigraphie dessous"};
inline constexpr Text3 kJobI1{"I1 - Kupfer innen 1", "I1 - Copper Inner 1", "I1 - Cuivre interne 1"};
inline constexpr Text3 kJobI2{"I2 - Kupfer innen 2", "I2 - Copper Inner 2", "I2 - Cuivre interne 2"};
inline constexpr Text3 kJobU{"U - Umriss", "O - Outline", "O - Contour"};
// kJobLS1 through kJobSMD2 reuse the copper letter, K or C, to tell which side the solder or SMD
// mask belongs to.
inline constexpr Text3 kJobLS1{"K1 - Lötstopmaske", "C1 - Solder mask", "C1 - Masque de soudure"};
inline constexpr Text3 kJobLS2{"K2 - Lötstopmaske", "C2 - Solder mask", "C2 - Masque de soudure"};
inline constexpr Text3 kJobSMD1{"K1 - SMD-Maske", "C1 - SMD mask", "C1 - Masque CMS"};
inline constexpr Text3 kJobSMD2{"K2 - SMD-Maske", "C2 - SMD mask", "C2 - Masque CMS"};
inline constexpr Text3 kMirror{"Spiegeln", "Mirror", "Miroir"};
inline constexpr Text3 kIncludeFrame{"Rahmen ausgeben (Platinengröße)", "Include frame (board size)",
                                     "Inclure le cadre (taille de la carte)"};
inline constexpr Text3 kPunchHoles{"Bohrungen freistellen", "Punch drill holes", "Dégager les perçages"};
// The decimal separator follows the language: "0,15" in German and French, "0.15" in English.
inline constexpr Text3 kCenterPunch{"Körnen (0,15 mm)", "Center punch (0.15 mm)", "Pointage (0,15 mm)"};
inline constexpr Text3 kMaskPads{"&Pads", "&Pads", "&Pastilles"};
inline constexpr Text3 kMaskSmdPads{"SMD-Pads", "SMD-Pads", "Pastilles CMS"};
inline constexpr Text3 kMaskOthers{"Sonstige", "Others", "Autres"};
inline constexpr Text3 kInverted{"&Invertierte Ausgabe", "&Inverted output", "Sortie &inversée"};
inline constexpr Text3 kSolderMaskGroup{"Lötstopmaske", "Solder mask", "Masque de soudure"};
inline constexpr Text3 kSmdMaskGroup{"SMD-Maske", "SMD mask", "Masque CMS"};
inline constexpr Text3 kChangeDir{"Ändern...", "Change...", "Modifier..."};
inline constexpr Text3 kFileExtensions{"Dateiendungen...", "File extensions...", "Extensions..."};
inline constexpr Text3 kCreateGerber{"Gerber-Dateien erstellen...", "Create Gerber files...",
                                     "Créer les fichiers Gerber..."};
inline constexpr Text3 kSelectFolder{"Bitte wählen Sie einen Ordner.", "Please select a folder.",
                                     "Sélectionnez un dossier s’il vous plait."};
inline constexpr Text3 kCreatedFiles{"Erstellte Dateien:", "Created files:", "Fichiers créés:"};
inline constexpr Text3 kFilesCreated{" Dateien erstellt.", " files created.", " fichiers créés."};
inline constexpr Text3 kDirMissingA{"Das Verzeichnis: ", "The directory: ", "Le répertoire: "};
// "\r\r" leaves an empty line between the statement and the request. kDirMissingA and kDirMissingB
// are meant to enclose the directory name.
inline constexpr Text3 kDirMissingB{" existiert nicht.\r\rBitte ändern Sie das Ausgabeverzeichnis.",
                                    " does not exist.\r\rPlease select a new output folder.",
                                    " n’existe pas.\r\rSélectionnez s’il vous plait un autre répertoire de sortie."};
inline constexpr Text3 kFileExistsA{"Die Datei ", "The file ", "Le fichier "};
// Put after kFileExistsA and a file name, this reads as a yes/no question. The French slot ends in
// a space before the question mark, as French writing does.
inline constexpr Text3 kFileExistsB{" existiert bereits.\r\rSoll die Datei überschrieben werden?",
                                    " already exists.\r\rOverwrite?", " existe déja.\r\rDoit on écrire par dessus ?"};
inline constexpr Text3 kResetNames{"Alle Dateinamen auf Standardwerte zurücksetzen ?",
                                   "Reset all filenames to default values ?",
                                   "Remettre tous les noms de fichiers aux valeurs par défaut ?"};
inline constexpr Text3 kDefaultButton{"Standard...", "Default...", "Défaut..."};
inline constexpr Text3 kWriteFailed{"Die Datei konnte nicht geschrieben werden: ", "Could not write the file: ",
                                    "Impossible d’écrire le fichier: "};
// Ends with ": ", so whatever follows it in the message starts after a space. The limit it names
// matches a 3.4 number format in millimetres: three integer digits and four decimals.
inline constexpr Text3 kGerberOutOfFormat{
    "Die Datei wurde nicht geschrieben: eine Koordinate liegt außerhalb von ±999,9999 mm, mehr als das "
    "Zahlenformat 3.4 (mm) der Gerber-Datei fassen kann: ",
    "The file was not written: a coordinate lies beyond ±999.9999 mm, more than the number format 3.4 (mm) of "
    "the Gerber file can hold: ",
    "Le fichier n’a pas été écrit : une coordonnée dépasse ±999,9999 mm, plus que le format de nombres 3.4 (mm) "
    "du fichier Gerber ne peut contenir : "};
// Gives two limits, one for each unit choice, 999.99 mm and 99.999 inch. Each is written with the
// decimal separator of its language.
inline constexpr Text3 kExcellonOutOfFormat{
    "Die Datei wurde nicht geschrieben: eine Bohrung oder ein Werkzeug liegt außerhalb dessen, was das gewählte "
    "Zahlenformat fassen kann (999,99 mm bzw. 99,999 Zoll): ",
    "The file was not written: a hole or a tool lies beyond what the chosen number format can hold "
    "(999.99 mm or 99.999 inch): ",
    "Le fichier n’a pas été écrit : un perçage ou un outil dépasse ce que le format de nombres choisi peut "
    "contenir (999,99 mm ou 99,999 pouces) : "};
// All three slots hold the same English text, and the same is true of kInvalidExportPath.
inline constexpr Text3 kInvalidFilename{"Invalid Filename: ", "Invalid Filename: ", "Invalid Filename: "};
inline constexpr Text3 kInvalidExportPath{"Invalid Exportpath: ", "Invalid Exportpath: ", "Invalid Exportpath: "};

// Menu entries and hints of the main window.
inline constexpr Text3 kMenuGerber{"&Gerber-Export...", "&Gerber export...", "Export &Gerber..."};
inline constexpr Text3 kMenuDrill{"Bohr&daten (Excellon)...", "&Drill data (Excellon)...",
    "Données de &perçage (Excellon)..."};
inline constexpr Text3 kMenuDrillList{"Bohrungen auf&listen...", "&List drillings...", "&Lister les perçages..."};
// "%1" is a placeholder for the file name, filled in when the message is built. The quotes around
// it are escaped.
inline constexpr Text3 kDrillWritten{"Die Bohrdatei \"%1\" wurde geschrieben.", "The drill file \"%1\" was written.",
                                     "Le fichier de perçage \"%1\" a été écrit."};

// Image export.
inline constexpr Text3 kMenuExportSub{"&Exportieren", "&Export", "E&xporter"};
inline constexpr Text3 kMenuBitmap{"&Bitmap (*.bmp)...", "&Bitmap (*.bmp)...", "&Bitmap (*.bmp)..."};
inline constexpr Text3 kMenuPng{"&PNG (*.png)...", "&PNG (*.png)...", "&PNG (*.png)..."};
inline constexpr Text3 kMenuJpg{"&JPG (*.jpg)...", "&JPG (*.jpg)...", "&JPG (*.jpg)..."};
inline constexpr Text3 kMenuSvg{"&SVG (*.svg)...", "&SVG (*.svg)...", "&SVG (*.svg)..."};
inline constexpr Text3 kExportBmpCaption{"Bitmap-Export (alle sichtbaren Layer)", "Bitmap export (all visible layers)",
                                         "Exportation bitmap (toutes les couches visibles)"};
inline constexpr Text3 kExportPngCaption{"PNG-Export (alle sichtbaren Layer)", "PNG export (all visible layers)",
                                         "Exportation PNG (toutes les couches visibles)"};
inline constexpr Text3 kExportJpgCaption{"JPG-Export (alle sichtbaren Layer)", "JPG-Export (all visible layer)",
                                         "Exportation JPG (toutes les couches visibles)"};
inline constexpr Text3 kResolutionGroup{"Auflösung", "Resolution", "Résolution"};
inline constexpr Text3 kLow{"gering", "Low", "Bas"};
inline constexpr Text3 kHigh{"hoch", "High", "Haut"};
inline constexpr Text3 kOriginalSize{"Originalgröße:", "Size:", "Taille:"};
inline constexpr Text3 kResolutionDpi{"Auflösung (dpi):", "Resolution:", "Résolution:"};
inline constexpr Text3 kBitmapPixels{"Größe der Bitmap in Pixel:", "Pixels:", "Pixels:"};
inline constexpr Text3 kMemory{"Interner Speicherbedarf:", "Memory consumption:", "Mémoire:"};
// The group caption says "Farbe" in German but "Format" in English and French. It heads the choice
// between black and white and colour.
inline constexpr Text3 kColourGroup{"Farbe", "Format", "Format"};
inline constexpr Text3 kBlackWhite{"&S/W", "&B/W", "&B/N"};
inline constexpr Text3 kColoured{"&Farbe", "&Colored", "&En couleur"};
inline constexpr Text3 kOkButton{"&OK", "&OK", "&OK"};
inline constexpr Text3 kCancelButton{"&Abbrechen", "&Cancel", "&Annuler"};
inline constexpr Text3 kLargeBitmap{
    "Das erstellen von so großen Bitmaps kann das System instabil\rwerden lassen, wenn nicht genügend freier "
    "Speicher vorhanden ist.\r\rMöchten Sie trotzdem fortfahren ?",
    "You are about to create a large bitmap.\rBetter make sure that your work is saved.\r\rContinue ?",
    "Vous êtes sur le point de créer une très grande image.\rIl est préférable que votre travail soit sauvegardé "
    "au préalable.\r\rContinuer tout de même?"};
inline constexpr Text3 kBmpFilter{"Bitmaps (*.bmp)|*.BMP", "Bitmaps (*.bmp)|*.BMP", "Bitmaps (*.bmp)|*.BMP"};
inline constexpr Text3 kPngFilter{"PNG-Dateien (*.png)|*.PNG", "PNG-Files (*.png)|*.PNG", "Fichiers-PNG (*.png)|*.PNG"};
inline constexpr Text3 kJpgFilter{"JPG-Dateien (*.jpg)|*.JPG", "JPG-Files (*.jpg)|*.JPG", "Fichiers-JPG (*.jpg)|*.JPG"};
inline constexpr Text3 kSvgFilter{"SVG-Dateien (*.svg)|*.SVG", "SVG-Files (*.svg)|*.SVG", "Fichiers-SVG (*.svg)|*.SVG"};
// All three slots hold the same English text.
inline constexpr Text3 kJpegFailed{"Error creating JPG-file. Please try another resolution (dpi).",
                                   "Error creating JPG-file. Please try another resolution (dpi).",
                                   "Error creating JPG-file. Please try another resolution (dpi)."};
inline constexpr Text3 kImageTooLarge{
    "Für ein Bild dieser Größe ist nicht genug Speicher frei. Bitte wählen Sie eine geringere Auflösung.",
    "There is not enough memory for a picture of this size. Please choose a lower resolution.",
    "Il n’y a pas assez de mémoire pour une image de cette taille. Choisissez une résolution plus basse."};
inline constexpr Text3 kImageTypeUnknown{"Unbekannter Bildtyp (.bmp, .png, .jpg oder .svg): ",
                                         "Unknown picture type (.bmp, .png, .jpg or .svg): ",
                                         "Type d’image inconnu (.bmp, .png, .jpg ou .svg) : "};
// The 100 to 1200 dpi range is only the wording of the message here, and nothing in this header
// enforces it.
inline constexpr Text3 kImageDpiRange{"Die Auflösung muss zwischen 100 und 1200 dpi liegen.",
                                      "The resolution must lie between 100 and 1200 dpi.",
                                      "La résolution doit être comprise entre 100 et 1200 dpi."};
inline constexpr Text3 kSvgInClipboard{"Das Bild wurde gespeichert und in die Zwischenablage kopiert.",
                                       "The picture was saved and copied to the clipboard.",
                                       "L’image a été enregistrée et copiée dans le presse-papiers."};

// Printing.
inline constexpr Text3 kMenuPrint{"Druc&ken...", "&Print...", "&Imprimer..."};
inline constexpr Text3 kSoldermask1{"Lötstopmaske 1", "Soldermask 1", "Masque de soudure 1"};
inline constexpr Text3 kSoldermask2{"Lötstopmaske 2", "Soldermask 2", "Masque de soudure 2"};
inline constexpr Text3 kDrillings{"Bohrplan", "Drillings", "Perçages"};
inline constexpr Text3 kOptionsButton{"Optionen...", "Options...", "Options..."};
inline constexpr Text3 kMirrorSide2{"Seite 2 spiegeln", "Mirror side 2", "Miroir côté 2"};
// "&&" shows a single "&" in the label instead of marking a mnemonic letter.
inline constexpr Text3 kPrintBlackWhite{"Schwarz && Weiß", "Black && White", "Noir && Blanc"};
inline constexpr Text3 kPrintMirror{"Spiegeln", "Mirror", "Miroir"};
inline constexpr Text3 kTargets{"Passkreuze", "Targets", "Repères"};
inline constexpr Text3 kBoardOutline{"Platinenumriss", "Board outline", "Contour de la carte"};
// Labels the PrintSettings::scannedCopy switch, which draws the scanned pictures under the copper
// of their side.
inline constexpr Text3 kScannedCopy{"Vorlage", "Scanned copy", "Modèle scanné"};
inline constexpr Text3 kInvert{"Invertieren", "Invert", "Inverser"};
inline constexpr Text3 kPrintGrid{"Gitter", "Grid", "Grille"};
inline constexpr Text3 kInfoLine{"Infozeile", "Info line", "Ligne d’info"};
// Identical in all languages; it names the true-size choice next to the free scale.
inline constexpr Text3 kOneToOne{"1:1", "1:1", "1:1"};
inline constexpr Text3 kScale{"Maßstab:", "Scale:", "Échelle:"};
inline constexpr Text3 kPortrait{"Hochformat", "Portrait", "Portrait"};
inline constexpr Text3 kLandscape{"Querformat", "Landscape", "Paysage"};
inline constexpr Text3 kCenter{"Zentrieren", "Center", "Centrer"};
inline constexpr Text3 kClipboard{"Zwischenablage", "Clipboard", "Presse-papiers"};
inline constexpr Text3 kTileButton{"&Kacheln...", "&Tile...", "&Mosaïque..."};
inline constexpr Text3 kCalibrateButton{"&Kalibrieren...", "&Calibrate...", "&Calibrer..."};
inline constexpr Text3 kSetupButton{"&Einrichten...", "&Setup...", "&Configurer..."};
inline constexpr Text3 kPrintButton{"&Drucken", "&Print", "&Imprimer"};
inline constexpr Text3 kSide1{"Seite 1", "Side 1", "Côté 1"};
inline constexpr Text3 kSide2{"Seite 2", "Side 2", "Côté 2"};
// kSide1, kSide2, kBothStacked and kBothSideBySide follow the order of PrintArrangement, from
// Side1 (0) to BothSideBySide (3).
inline constexpr Text3 kBothStacked{"Beide Seiten untereinander", "Both sides stacked", "Les deux côtés empilés"};
inline constexpr Text3 kBothSideBySide{"Beide Seiten nebeneinander", "Both sides side by side",
                                       "Les deux côtés côte à côte"};
inline constexpr Text3 kLayersGroup{"Layer", "Layers", "Couches"};
inline constexpr Text3 kOptionsCaption{"Optionen", "Options", "Options"};
// kOffsetPads, kOffsetSmd and kOffsetOthers label the three mask growths of PrintSettings,
// maskPads, maskSmd and maskOthers.
inline constexpr Text3 kMaskOffsets{"Lötstopmasken-Vergrößerung", "Solder mask offsets", "Agrandissement du masque"};
inline constexpr Text3 kOffsetPads{"Pads", "Pads", "Pastilles"};
inline constexpr Text3 kOffsetSmd{"SMD-Pads", "SMD pads", "Pastilles CMS"};
inline constexpr Text3 kOffsetOthers{"Sonstige", "Others", "Autres"};
inline constexpr Text3 kDrillTextHeight{"Texthöhe Bohrplan:", "Drill plan text height:",
                                        "Hauteur du texte des perçages:"};
inline constexpr Text3 kCalibrationCaption{"Druckerkalibrierung", "Printer calibration", "Calibrage de l’imprimante"};
inline constexpr Text3 kHorizontalX{"Horizontal (X):", "Horizontal (X):", "Horizontal (X):"};
inline constexpr Text3 kVerticalY{"Vertikal (Y)", "Vertical (Y)", "Vertical (Y)"};
// The stated range 0.8 to 1.2 matches kMinCorrection and kMaxCorrection in PrintJob.h, and any
// change there should be made here too. Only the German slot spreads the message over lines with
// "\r".
inline constexpr Text3 kCalibrationRange{"Die Korrekturfaktoren müssen\rzwischen 0.8...1.2 liegen.\r",
                                         "Please enter values from 0.8 to 1.2",
                                         "Entrez s´il vous plait des valeurs comprises entre 0.8 et 1.2"};
inline constexpr Text3 kUseCalibration{
    "Möchten Sie die gespeicherten Korrekturfaktoren für diesen Ausdruck verwenden ?",
    "Do you want to use the saved calibration values for this printing ?",
    "Voulez-vous utiliser les valeurs de calibrage enregistrées pour cette impression ?"};
inline constexpr Text3 kTileCaption{"Kacheln", "Tiles", "Mosaïque"};
inline constexpr Text3 kTileCount{"Anzahl der Kacheln", "Number of tiles", "Nombre de copies"};
inline constexpr Text3 kTileSpacing{"Abstand der Kacheln", "Spacing of the tiles", "Espacement des copies"};
inline constexpr Text3 kPreviewCopied{"Die Bitmap der Vorschau wurde in die Zwischenablage kopiert.",
                                      "The bitmap of the preview has been copied to the clipboard.",
                                      "La bitmap de l’aperçu a été copiée dans le presse-papiers."};
// "%1" and "%2" take the reduced width and height in pixels, in that order.
inline constexpr Text3 kPreviewTooLarge{
    "Die Vorschau ist für die Zwischenablage zu groß; sie wurde auf %1 × %2 Pixel verkleinert.",
    "The preview is too large for the clipboard; it was reduced to %1 × %2 pixels.",
    "L’aperçu est trop grand pour le presse-papiers ; il a été réduit à %1 × %2 pixels."};
inline constexpr Text3 kPdfPrinter{"PDF-Datei", "PDF file", "Fichier PDF"};
inline constexpr Text3 kPrintFailed{"Der Druck konnte nicht gestartet werden: ", "The print could not be started: ",
                                    "L’impression n’a pas pu démarrer : "};
inline constexpr Text3 kPrintImageTooLarge{
    "Für den Druck in dieser Größe ist nicht genug Speicher frei.",
    "There is not enough memory to print at this size.",
    "Il n’y a pas assez de mémoire pour imprimer à cette taille."};

// Milling jobs (HPGL) and their job list.
inline constexpr Text3 kHpglReferenceHoles{"Passbohrungen", "Reference holes", "Trous de référence"};
// kHpglReferenceHoles through kHpglBoardOutline name the milling job kinds, and kHpglTop and
// kHpglBottom name the side a job works on.
inline constexpr Text3 kHpglIsolation{"Isolationsfräsen", "Isolation milling", "Isolation fraisage"};
inline constexpr Text3 kHpglMilledHoles{"Bohrungen mit Fräser", "Drillings with milling cutter",
                                        "Trous perçages cutter-fraise"};
inline constexpr Text3 kHpglDrillings{"Bohrungen", "Drillings", "Perçages"};
inline constexpr Text3 kHpglBoardOutline{"Platinenkontur", "PCB-Outline", "Contour"};
inline constexpr Text3 kHpglTop{"Oben", "Top", "Dessus"};
inline constexpr Text3 kHpglBottom{"Unten", "Bottom", "Dessous"};
// Opens a bracket and ends with a space. The width and the closing bracket must therefore follow
// it.
inline constexpr Text3 kHpglMillingWidth{"(Fräserbreite: ", "(Milling width: ", "(Largeur fraisage: "};

// The element type and the count are deduced from the initializers, so the array holds copies of
// the Text3 values. It lists every text declared above it, in declaration order, from
// kExcellonCaption to kHpglMillingWidth.
inline constexpr std::array kOutputTexts{
    kExcellonCaption, kSimpleDrillings, kThroughHoles, kThroughHolePads, kTopDefault, kBottomGerber, kBottomHpgl,
    kSortDrillings, kFormat32, kFormat33, kInch, kFormat24, kDeleteLeadingZeros, kWithDecimalPoint, kM71, kNoG90,
    kNoComments, kDrillFilter, kSilkDrillsA, kSilkDrillsB, kDrillingsCaption, kDrillingsSuffix, kClipboardButton,
    kInClipboard, kGerberCaption, kGerberNamesCaption, kJobK1, kJobK2, kJobB1, kJobB2, kJobI1, kJobI2, kJobU,
    kJobLS1, kJobLS2, kJobSMD1, kJobSMD2, kMirror, kIncludeFrame, kPunchHoles, kCenterPunch, kMaskPads,
    kMaskSmdPads, kMaskOthers, kInverted, kSolderMaskGroup, kSmdMaskGroup, kChangeDir, kFileExtensions,
    kCreateGerber, kSelectFolder, kCreatedFiles, kFilesCreated, kDirMissingA, kDirMissingB, kFileExistsA,
    kFileExistsB, kResetNames, kDefaultButton, kWriteFailed, kGerberOutOfFormat, kExcellonOutOfFormat, kInvalidFilename, kInvalidExportPath,
    kMenuGerber, kMenuDrill, kMenuDrillList, kDrillWritten,
    kMenuExportSub, kMenuBitmap, kMenuPng, kMenuJpg, kMenuSvg, kExportBmpCaption, kExportPngCaption, kExportJpgCaption, kResolutionGroup, kLow, kHigh, kOriginalSize, kResolutionDpi, kBitmapPixels, kMemory, kColourGroup, kBlackWhite, kColoured, kOkButton, kCancelButton, kLargeBitmap, kBmpFilter, kPngFilter, kJpgFilter, kSvgFilter, kJpegFailed, kImageTooLarge, kImageTypeUnknown, kImageDpiRange, kSvgInClipboard, kMenuPrint, kSoldermask1, kSoldermask2, kDrillings, kOptionsButton, kMirrorSide2, kPrintBlackWhite, kPrintMirror, kTargets, kBoardOutline, kScannedCopy, kInvert, kPrintGrid, kInfoLine, kOneToOne, kScale, kPortrait, kLandscape, kCenter, kClipboard, kTileButton, kCalibrateButton, kSetupButton, kPrintButton, kSide1, kSide2, kBothStacked, kBothSideBySide, kLayersGroup, kOptionsCaption, kMaskOffsets, kOffsetPads, kOffsetSmd, kOffsetOthers, kDrillTextHeight, kCalibrationCaption, kHorizontalX, kVerticalY, kCalibrationRange, kUseCalibration, kTileCaption, kTileCount, kTileSpacing, kPreviewCopied, kPreviewTooLarge, kPdfPrinter, kPrintFailed, kPrintImageTooLarge,
    kHpglReferenceHoles, kHpglIsolation, kHpglMilledHoles, kHpglDrillings, kHpglBoardOutline, kHpglTop, kHpglBottom,
    kHpglMillingWidth,
};

// Component data export.
inline constexpr Text3 kBtExportCaption{"Bauteildaten-Export", "Component-Data Export", "Export données composants"};
inline constexpr Text3 kBtColumns{"Spalten", "Columns", "Colonnes"};
inline constexpr Text3 kBtOrderHint{"Reihenfolge durch Ziehen ändern", "Drag to change the order",
                                    "Glisser pour changer l'ordre"};
// kBtNumber through kBtComment name the columns the component export can write. kBtOrderHint tells
// the user that their order can be changed by dragging.
inline constexpr Text3 kBtNumber{"Lfd. Nummer", "Number", "Numéro"};
inline constexpr Text3 kBtId{"Bezeichner", "ID", "Référence"};
inline constexpr Text3 kBtValue{"Wert", "Value", "Valeur"};
inline constexpr Text3 kBtLayer{"Layer", "Layer", "Couche"};
inline constexpr Text3 kBtPosition{"Position", "Position", "Position"};
inline constexpr Text3 kBtRotation{"Rotation", "Rotation", "Rotation"};
inline constexpr Text3 kBtPackage{"Package", "Package", "Boîtier"};
inline constexpr Text3 kBtComment{"Kommentar", "Comment", "Commentaire"};
inline constexpr Text3 kBtDelimiter{"Trennzeichen", "Separator", "Séparateur"};
inline constexpr Text3 kBtComma{"Komma", "Comma", "Virgule"};
inline constexpr Text3 kBtSemicolon{"Semikolon", "Semicolon", "Point-virgule"};
inline constexpr Text3 kBtTab{"Tabulator", "Tab", "Tabulation"};
// kBtSideTop and kBtSideBottom end in a colon because they label the fields for the top and bottom
// layer texts. kBtLayerDefault names the standard choice.
inline constexpr Text3 kBtSides{"Layer-Bezeichnung", "Layer text", "Texte des couches"};
inline constexpr Text3 kBtSideTop{"Oben:", "Top:", "Dessus:"};
inline constexpr Text3 kBtSideBottom{"Unten:", "Bottom:", "Dessous:"};
inline constexpr Text3 kBtLayerDefault{"Standard", "Default", "Défaut"};
inline constexpr Text3 kBtUnit{"Einheit", "Unit", "Unité"};
inline constexpr Text3 kBtDecimals{"Nachkommastellen:", "Decimals:", "Décimales:"};
inline constexpr Text3 kBtZeroDel{"Nullen am Ende unterdrücken", "Suppress trailing zeros", "Supprimer les zéros finaux"};
// The inner quotes around R are escaped, so each language shows the letter R in quotation marks.
inline constexpr Text3 kBtRPrefix{"Rotation mit \"R\" Präfix", "Rotation with \"R\" prefix", "Rotation avec préfixe \"R\""};
inline constexpr Text3 kBtFilter{"Filter", "Filter", "Filtre"};
inline constexpr Text3 kBtSmd{"SMD-Bauteile", "SMD-Components", "Composants CMS"};
inline constexpr Text3 kBtThroughHole{"Bedrahtete Bauteile", "Throughhole-Components", "Composants traversants"};
inline constexpr Text3 kBtTop{"Oben", "Top", "Dessus"};
inline constexpr Text3 kBtBottom{"Unten", "Bottom", "Dessous"};
inline constexpr Text3 kBtOnlyPickPlace{"Nur Bauteile mit Pick+Place Daten", "Only components with Pick+Place data",
                                        "Seulement composants avec données Pick+Place"};
inline constexpr Text3 kBtPreview{"Vorschau", "Preview", "Aperçu"};
inline constexpr Text3 kBtExport{"Exportieren...", "Export...", "Exporter..."};
inline constexpr Text3 kBtClose{"Schließen", "Close", "Fermer"};
// Uses the same description and pattern pairs separated by "|" as kDrillFilter: text files first,
// then all files.
inline constexpr Text3 kBtFilterText{"Textdateien (*.txt)|*.txt|Alle Dateien (*.*)|*.*",
                                     "Textfiles (*.txt)|*.txt|All files (*.*)|*.*",
                                     "Fichiers texte (*.txt)|*.txt|Tous les fichiers (*.*)|*.*"};
// The header lines open with "* ". The French slots of kBtHeaderFile and kBtHeaderUnit hold the
// English text.
inline constexpr Text3 kBtHeaderFile{"* Bauteilliste aus Datei: ", "* Partlist from file: ", "* Partlist from file: "};
inline constexpr Text3 kBtHeaderUnit{"* Alle Koordinaten in ", "* All coordinates in ", "* All coordinates in "};

// Unlike kOutputTexts this array holds addresses, so each element points at the single inline
// definition of its text. It lists all 35 component-export texts, in declaration order.
inline constexpr std::array kComponentExportTexts{
    &kBtExportCaption, &kBtColumns,   &kBtOrderHint,    &kBtNumber,        &kBtId,           &kBtValue,
    &kBtLayer,         &kBtPosition,  &kBtRotation,     &kBtPackage,       &kBtComment,      &kBtDelimiter,
    &kBtComma,         &kBtSemicolon, &kBtTab,          &kBtSides,         &kBtSideTop,      &kBtSideBottom,
    &kBtLayerDefault,  &kBtUnit,      &kBtDecimals,     &kBtZeroDel,       &kBtRPrefix,      &kBtFilter,
    &kBtSmd,           &kBtThroughHole, &kBtTop,        &kBtBottom,        &kBtOnlyPickPlace, &kBtPreview,
    &kBtExport,        &kBtClose,     &kBtFilterText,   &kBtHeaderFile,    &kBtHeaderUnit};

}  // namespace tracora
