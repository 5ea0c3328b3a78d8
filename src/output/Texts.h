#pragma once
#include "base/Language.h"

#include <array>

namespace tracora {

// Drill export and drill list.
inline constexpr Text3 kExcellonCaption{"Excellon Export", "Excellon export", "Export Excellon"};
inline constexpr Text3 kSimpleDrillings{"Einfache Bohrungen", "Simple drillings", "Perçages simples"};
inline constexpr Text3 kThroughHoles{"Durchkontaktierungen", "Through-holes", "Trous métallisés"};
inline constexpr Text3 kThroughHolePads{"Durchkontaktierungen", "Through-Hole pads", "Pastilles métallisées"};
inline constexpr Text3 kTopDefault{"Bestückungsseite (Standard)", "Top (default)", "Dessus (standard)"};
inline constexpr Text3 kBottomGerber{"Lötseite (x-gespiegelt, Gerber komp.)", "Bottom (x-mirrored, Gerber comp.)",
                                     "Dessous (miroir x, comp. Gerber)"};
inline constexpr Text3 kBottomHpgl{"Lötseite (x-gespiegelt, HPGL komp.)", "Bottom (x-mirrored, HPGL comp.)",
                                   "Dessous (miroir x, comp. HPGL)"};
inline constexpr Text3 kSortDrillings{"Bohrungen sortieren", "Sort drillings", "Trier les perçages"};
inline constexpr Text3 kFormat32{"(Format 3.2)", "(format 3.2)", "(format 3.2)"};
inline constexpr Text3 kFormat33{"(Format 3.3)", "(format 3.3)", "(format 3.3)"};
inline constexpr Text3 kInch{"Zoll", "Inch", "Pouce"};
inline constexpr Text3 kFormat24{"(Format 2.4)", "(format 2.4)", "(format 2.4)"};
inline constexpr Text3 kDeleteLeadingZeros{"Führende Nullen löschen", "Delete leading zeros",
                                           "Supprimer les zéros de tête"};
inline constexpr Text3 kWithDecimalPoint{"Ausgabe mit Dezimalpunkt", "Output with decimal point",
                                         "Sortie avec point décimal"};
inline constexpr Text3 kM71{"M71/72 statt METRIC/INCH", "M71/72 instead of METRIC/INCH",
                            "M71/72 au lieu de METRIC/INCH"};
inline constexpr Text3 kNoG90{"G90 - Code unterdrücken", "Suppress G90 - code", "Supprimer le code G90"};
inline constexpr Text3 kNoComments{"Kommentare unterdrücken", "Suppress comments", "Supprimer les commentaires"};
inline constexpr Text3 kDrillFilter{"Bohrdaten (*.drl)|*.drl|Bohrdaten (*.xln)|*.xln",
                                    "Drill files (*.drl)|*.DRL|Drill files (*.xln)|*.xln",
                                    "Drill files (*.drl)|*.DRL|Drill files (*.xln)|*.xln"};
inline constexpr Text3 kSilkDrillsA{"Es befinden sich ", "There are ", "Il y a "};
inline constexpr Text3 kSilkDrillsB{" Bohrungen auf den Bestückungslayern.\rDiese Bohrungen werden ignoriert.",
                                    " drillings on the silkscreen layer.\rThese drillings will be ignored.",
                                    " perçages sur la couche sérigraphie.\rCes perçages seront ignorés."};
inline constexpr Text3 kDrillingsCaption{"Bohrungen", "Drillings", "Perçages"};
inline constexpr Text3 kDrillingsSuffix{" Bohrungen", " drillings", " perçages"};
inline constexpr Text3 kClipboardButton{"&Zwischenablage...", "Clip&board...", "&Presse-papiers..."};
inline constexpr Text3 kInClipboard{"Der Text befindet sich jetzt in der Zwischenablage",
                                    "The text is now in the clipboard",
                                    "Le texte est maintenant dans le presse-papiers"};

// Gerber export.
inline constexpr Text3 kGerberCaption{"Gerber Export", "Gerber Export", "Export Gerber"};
inline constexpr Text3 kGerberNamesCaption{"Gerber-Dateiendungen", "Gerber-File extensions",
                                           "Extensions des fichiers Gerber"};
inline constexpr Text3 kJobK1{"K1 - Kupfer oben", "C1 - Copper Top", "C1 - Cuivre dessus"};
inline constexpr Text3 kJobK2{"K2 - Kupfer unten", "C2 - Copper Bottom", "C2 - Cuivre dessous"};
inline constexpr Text3 kJobB1{"B1 - Bestückung oben", "S1 - Silkscreen Top", "S1 - Sérigraphie dessus"};
inline constexpr Text3 kJobB2{"B2 - Bestückung unten", "S2 - Silkscreen Bottom", "S2 - Sérigraphie dessous"};
inline constexpr Text3 kJobI1{"I1 - Kupfer innen 1", "I1 - Copper Inner 1", "I1 - Cuivre interne 1"};
inline constexpr Text3 kJobI2{"I2 - Kupfer innen 2", "I2 - Copper Inner 2", "I2 - Cuivre interne 2"};
inline constexpr Text3 kJobU{"U - Umriss", "O - Outline", "O - Contour"};
inline constexpr Text3 kJobLS1{"K1 - Lötstopmaske", "C1 - Solder mask", "C1 - Masque de soudure"};
inline constexpr Text3 kJobLS2{"K2 - Lötstopmaske", "C2 - Solder mask", "C2 - Masque de soudure"};
inline constexpr Text3 kJobSMD1{"K1 - SMD-Maske", "C1 - SMD mask", "C1 - Masque CMS"};
inline constexpr Text3 kJobSMD2{"K2 - SMD-Maske", "C2 - SMD mask", "C2 - Masque CMS"};
inline constexpr Text3 kMirror{"Spiegeln", "Mirror", "Miroir"};
inline constexpr Text3 kIncludeFrame{"Rahmen ausgeben (Platinengröße)", "Include frame (board size)",
                                     "Inclure le cadre (taille de la carte)"};
inline constexpr Text3 kPunchHoles{"Bohrungen freistellen", "Punch drill holes", "Dégager les perçages"};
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
inline constexpr Text3 kDirMissingB{" existiert nicht.\r\rBitte ändern Sie das Ausgabeverzeichnis.",
                                    " does not exist.\r\rPlease select a new output folder.",
                                    " n’existe pas.\r\rSélectionnez s’il vous plait un autre répertoire de sortie."};
inline constexpr Text3 kFileExistsA{"Die Datei ", "The file ", "Le fichier "};
inline constexpr Text3 kFileExistsB{" existiert bereits.\r\rSoll die Datei überschrieben werden?",
                                    " already exists.\r\rOverwrite?", " existe déja.\r\rDoit on écrire par dessus ?"};
inline constexpr Text3 kResetNames{"Alle Dateinamen auf Standardwerte zurücksetzen ?",
                                   "Reset all filenames to default values ?",
                                   "Remettre tous les noms de fichiers aux valeurs par défaut ?"};
inline constexpr Text3 kDefaultButton{"Standard...", "Default...", "Défaut..."};
inline constexpr Text3 kWriteFailed{"Die Datei konnte nicht geschrieben werden: ", "Could not write the file: ",
                                    "Impossible d’écrire le fichier: "};
inline constexpr Text3 kGerberOutOfFormat{
    "Die Datei wurde nicht geschrieben: eine Koordinate liegt außerhalb von ±999,9999 mm, mehr als das "
    "Zahlenformat 3.4 (mm) der Gerber-Datei fassen kann: ",
    "The file was not written: a coordinate lies beyond ±999.9999 mm, more than the number format 3.4 (mm) of "
    "the Gerber file can hold: ",
    "Le fichier n’a pas été écrit : une coordonnée dépasse ±999,9999 mm, plus que le format de nombres 3.4 (mm) "
    "du fichier Gerber ne peut contenir : "};
inline constexpr Text3 kExcellonOutOfFormat{
    "Die Datei wurde nicht geschrieben: eine Bohrung oder ein Werkzeug liegt außerhalb dessen, was das gewählte "
    "Zahlenformat fassen kann (999,99 mm bzw. 99,999 Zoll): ",
    "The file was not written: a hole or a tool lies beyond what the chosen number format can hold "
    "(999.99 mm or 99.999 inch): ",
    "Le fichier n’a pas été écrit : un perçage ou un outil dépasse ce que le format de nombres choisi peut "
    "contenir (999,99 mm ou 99,999 pouces) : "};
inline constexpr Text3 kInvalidFilename{"Invalid Filename: ", "Invalid Filename: ", "Invalid Filename: "};
inline constexpr Text3 kInvalidExportPath{"Invalid Exportpath: ", "Invalid Exportpath: ", "Invalid Exportpath: "};

// Menu entries and hints of the main window.
inline constexpr Text3 kMenuGerber{"&Gerber-Export...", "&Gerber export...", "Export &Gerber..."};
inline constexpr Text3 kMenuDrill{"Bohr&daten (Excellon)...", "&Drill data (Excellon)...",
    "Données de &perçage (Excellon)..."};
inline constexpr Text3 kMenuDrillList{"Bohrungen auf&listen...", "&List drillings...", "&Lister les perçages..."};
inline constexpr Text3 kDrillWritten{"Die Bohrdatei \"%1\" wurde geschrieben.", "The drill file \"%1\" was written.",
                                     "Le fichier de perçage \"%1\" a été écrit."};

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
};

}  // namespace tracora
