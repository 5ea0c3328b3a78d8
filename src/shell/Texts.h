/*
 * Holds the shell's texts as Text3 constants, each with its German, English and French wording in
 * that order. Dialogs and the command-line handling use the constants by name. The pointer arrays
 * (page titles, scheme names, colour labels, folder labels, hotkey modes) give lists whose
 * positions matter to the code that indexes them. kShellTexts at the end lists the constants for a
 * test, so a new constant is checked only if it is also added there.
 */
#pragma once
#include "base/Language.h"

// Every text of the application shell: options dialog, colour schemes, hotkeys and help.
namespace tracora::shelltexts {

// kOk reads the same in all three languages, yet like every Text3 it still carries three entries.
inline constexpr Text3 kOptionsCaption{"Einstellungen", "Settings", "Paramètres"};
inline constexpr Text3 kOk{"OK", "OK", "OK"};
inline constexpr Text3 kCancel{"Abbrechen", "Cancel", "Annuler"};

// Pages, in the order of the tree.
inline constexpr Text3 kPageGeneral{"Allgemeine Einstellungen", "General settings", "Paramètres généraux"};
inline constexpr Text3 kPageColors{"Farben", "Colors", "Couleurs"};
inline constexpr Text3 kPageDirs{"Arbeitsverzeichnisse", "Working-Directories", "Répertoires de travail"};
inline constexpr Text3 kPageMacro{"Makro-Verzeichnis", "Macro-Directory", "Répertoire des macros"};
inline constexpr Text3 kPageUndo{"Undo-Tiefe", "Undo-Depth", "Niveaux d'annulation"};
inline constexpr Text3 kPageImax{"Imax", "Imax", "Imax"};
inline constexpr Text3 kPageHotkeys{"Hotkeys", "Hotkeys", "Raccourcis"};
inline constexpr Text3 kPageCrosshair{"Fadenkreuz", "Crosshair", "Réticule"};
inline constexpr Text3 kPageAutoSave{"Automatisch speichern", "AutoSave", "Sauvegarde auto"};
// Nine titles. A page's index in the tree is its position here, so a new page needs its title
// inserted at the same place as the page itself.
inline constexpr const Text3 *kPageTitles[] = {&kPageGeneral, &kPageColors, &kPageDirs, &kPageMacro, &kPageUndo,
                                               &kPageImax, &kPageHotkeys, &kPageCrosshair, &kPageAutoSave};

// General settings.
inline constexpr Text3 kBaseUnit{"Basiseinheit:", "Base unit:", "Unité de base :"};
inline constexpr Text3 kUnitMm{"mm", "mm", "mm"};
// The mil label spells out its size: 1 mil is 1/1000 inch, that is 0.0254 mm.
inline constexpr Text3 kUnitMil{"mil (1/1000 Zoll)", "mil (1/1000 inch)", "mil (1/1000 pouce)"};
// kDrillings heads the drill-hole choice. The three texts below it are the options offered.
inline constexpr Text3 kDrillings{"Bohrlöcher:", "Drillings:", "Perçages :"};
inline constexpr Text3 kDrillBackground{"Hintergrundfarbe", "Background color", "Couleur de fond"};
inline constexpr Text3 kDrillWhite{"Weiß", "White", "Blanc"};
inline constexpr Text3 kDrillBlack{"Schwarz", "Black", "Noir"};
inline constexpr Text3 kPlatinenZoom{"Platinen-Zoom anzeigen", "Show Board-Zoom", "Afficher le zoom de la carte"};
// The limit of 0.15 mm is about 5.9 mil (0.15 / 0.0254). German and French write it with a decimal
// comma and English with a point, so a new limit must be changed in all three forms.
inline constexpr Text3 kSchrifthoehe{"Schrifthöhe begrenzen (Leiterbahnbreite min. 0,15 mm)",
                                     "Limit text height (track width min. 0.15 mm)",
                                     "Limiter la hauteur du texte (largeur de piste min. 0,15 mm)"};
// Settings has a field of the same name part, bezWertFlip, which defaults to true.
inline constexpr Text3 kBezWertFlip{"Bauteil-Bezeichnung und -Wert nach dem Drehen immer lesbar",
                                    "Component ID and value always readable after rotating",
                                    "Référence et valeur du composant toujours lisibles après rotation"};
// Settings has no field matching this option. BoolPreference can reach a switch in ViewOptions or
// EditingState instead of Settings.
inline constexpr Text3 kTracksOptimieren{"Knoten einer Leiterbahn automatisch optimieren",
                                         "Optimize nodes of a track automatically",
                                         "Optimiser automatiquement les nœuds d'une piste"};
// Settings::strgZumFangen, default true, carries the same name part.
inline constexpr Text3 kStrgZumFangen{"STRG-Taste zum Übernehmen von Werten bei der Auswahl nötig",
                                      "CTRL-Key necessary to capture values during selections",
                                      "Touche CTRL nécessaire pour reprendre les valeurs lors d'une sélection"};
inline constexpr Text3 kDoppelklick{"Doppelklick übernimmt die Maße von Elementen",
                                    "Double-click takes size parameter of elements",
                                    "Un double-clic reprend les dimensions des éléments"};
// Settings::autoMasseDunkel defaults to true.
inline constexpr Text3 kAutoMasseDunkel{"Massefläche abdunkeln", "Darken ground-plane", "Assombrir le plan de masse"};
// Settings::alleAutoMassen defaults to true.
inline constexpr Text3 kAlleAutoMassen{"Masseflächen aller Lagen gleichzeitig anzeigen",
                                       "Show ground-plane of all layers simultaneous",
                                       "Afficher les plans de masse de toutes les couches à la fois"};
inline constexpr Text3 kTestLuftlinien{"Luftlinien im TEST-Modus berücksichtigen",
                                       "Consider connections (rubberbands) in TEST mode",
                                       "Tenir compte des connexions (chevelu) en mode TEST"};
// Settings::blinkTest defaults to true.
inline constexpr Text3 kBlinkTest{"Blinkender TEST-Modus", "Blinking TEST mode", "Mode TEST clignotant"};
// Each language names the other corner in parentheses, so leaving this option off means an origin
// at bottom/left.
inline constexpr Text3 kNullpunktOben{"Nullpunkt oben/links (statt unten/links)",
                                      "Origin top/left (instead of bottom/left)",
                                      "Origine en haut à gauche (au lieu d'en bas à gauche)"};
// Settings::camNullpunkt defaults to true. SettingsPlaces::useOrigin() returns that field to the
// export commands.
inline constexpr Text3 kCamNullpunkt{"Nullpunkt beim CAM-Export verwenden (Gerber/Excellon/HPGL)",
                                     "Use origin in CAM-export (Gerber/Excellon/HPGL)",
                                     "Utiliser l'origine pour l'export CAM (Gerber/Excellon/HPGL)"};

// Colours.
inline constexpr Text3 kColorScheme{"Farbschema:", "Color scheme:", "Schéma de couleurs :"};
inline constexpr Text3 kSchemeStandard{"Standard", "Standard", "Standard"};
inline constexpr Text3 kSchemeUser1{"Benutzer 1", "User 1", "Utilisateur 1"};
inline constexpr Text3 kSchemeUser2{"Benutzer 2", "User 2", "Utilisateur 2"};
inline constexpr Text3 kSchemeUser3{"Benutzer 3", "User 3", "Utilisateur 3"};
// Position 0 is the standard scheme and positions 1 to 3 are the user schemes. Any scheme number
// used as an index here must lie in 0..3.
inline constexpr const Text3 *kSchemeNames[] = {&kSchemeStandard, &kSchemeUser1, &kSchemeUser2, &kSchemeUser3};
inline constexpr Text3 kResetScheme{"Schema auf Standard zurücksetzen", "Reset scheme to default",
                                    "Rétablir les couleurs par défaut"};
inline constexpr Text3 kColorsHint{"Klicken Sie auf eine Farbe, um sie zu ändern.", "Click a color to change it.",
                                   "Cliquez sur une couleur pour la modifier."};
inline constexpr Text3 kColBackground{"Hintergrund", "Background", "Fond"};
// Layer abbreviations differ by language: German K/B (copper/silkscreen), while English and French
// use C/S.
inline constexpr Text3 kColC1{"K1 (Kupfer-Oben)", "C1 (Copper-Top)", "C1 (Cuivre-Dessus)"};
inline constexpr Text3 kColS1{"B1 (Bestückung-Oben)", "S1 (Silkscreen-Top)", "S1 (Sérigraphie-Dessus)"};
inline constexpr Text3 kColC2{"K2 (Kupfer-Unten)", "C2 (Copper-Bottom)", "C2 (Cuivre-Dessous)"};
inline constexpr Text3 kColS2{"B2 (Bestückung-Unten)", "S2 (Silkscreen-Bottom)", "S2 (Sérigraphie-Dessous)"};
inline constexpr Text3 kColI1{"I1 (Kupfer-Innen 1)", "I1 (Copper-Inner 1)", "I1 (Cuivre-Interne 1)"};
inline constexpr Text3 kColI2{"I2 (Kupfer-Innen 2)", "I2 (Copper-Inner 2)", "I2 (Cuivre-Interne 2)"};
// The outline letter also differs: U in German, O in English and French.
inline constexpr Text3 kColOutline{"U (Umriss)", "O  (Outline)", "O  (Contour)"};
inline constexpr Text3 kColConnections{"Luftlinie", "Connections", "Connexions"};
inline constexpr Text3 kColVia{"Via", "Via", "Via"};
inline constexpr Text3 kColGridLines{"Linienraster", "Grid-lines", "Grille (lignes)"};
inline constexpr Text3 kColGridDots{"Punktraster", "Grid-dots", "Grille (points)"};
// Twelve labels: background, the top and bottom copper and silkscreen layers, two inner layers,
// outline, connections, via and the two grid styles. Code that pairs colours with labels by index
// depends on this order.
inline constexpr const Text3 *kColorLabels[] = {&kColBackground, &kColC1, &kColS1, &kColC2, &kColS2, &kColI1,
                                                &kColI2, &kColOutline, &kColConnections, &kColVia,
                                                &kColGridLines, &kColGridDots};
// In each language the two sentences are separated by "\r".
inline constexpr Text3 kSchemeQuestion{"Sie haben das Farbschema verändert.\rSollen die Änderungen gespeichert werden?",
                                       "You have changed the colors.\rSave changes?",
                                       "Vous avez changé les couleurs.\rSauvegarder les modifications ?"};
// Ends with a colon so that further text can follow it.
inline constexpr Text3 kSchemeSaveFailed{"Das Farbschema konnte nicht gespeichert werden:",
                                         "The color scheme could not be saved:",
                                         "Impossible d'enregistrer le schéma de couleurs :"};
inline constexpr Text3 kPickColor{"Farbe wählen", "Select color", "Choisir une couleur"};

// Working directories.
inline constexpr Text3 kDirLayout{"Layout-Dateien:", "Layout files:", "Fichiers layout :"};
inline constexpr Text3 kDirGerber{"Gerber-Export:", "Gerber export:", "Export Gerber :"};
inline constexpr Text3 kDirBitmap{"Bild-Export:", "Bitmap export:", "Export d'images :"};
inline constexpr Text3 kDirVorlage{"Vorlagen (Scans):", "Scanned copies:", "Modèles (scans) :"};
inline constexpr Text3 kDirPlt{"HPGL-Export:", "HPGL export:", "Export HPGL :"};
// Five labels in the same order as the Settings fields dirLayout, dirGerber, dirBitmap, dirVorlage
// and dirPlt.
inline constexpr const Text3 *kDirLabels[] = {&kDirLayout, &kDirGerber, &kDirBitmap, &kDirVorlage, &kDirPlt};
// When Settings::equalDir is set, SettingsPlaces returns the layout folder as the Gerber folder.
// It also stores Gerber and bitmap choices in lastLayout.
inline constexpr Text3 kEqualDir{"Denselben Ordner für alle Dateitypen verwenden",
                                 "Use the same folder for all file types",
                                 "Utiliser le même dossier pour tous les types de fichiers"};
// This matches SettingsPlaces. For example, layoutFolder() returns lastLayout when dirLayout is
// empty.
inline constexpr Text3 kDirsHint{"Ein leeres Feld bedeutet: der zuletzt benutzte Ordner.",
                                 "An empty field means: the folder used last.",
                                 "Un champ vide signifie : le dernier dossier utilisé."};
inline constexpr Text3 kSelectFolder{"Ordner wählen", "Select folder", "Choisir un dossier"};

// Macro root folder.
inline constexpr Text3 kMacroRoot{"Hauptordner der Makro-Bibliothek:", "Root folder of the macro library:",
                                  "Dossier racine de la bibliothèque de macros :"};
inline constexpr Text3 kMacroChange{"Ändern...", "Change...", "Modifier..."};
inline constexpr Text3 kMacroReset{"Zurücksetzen", "Reset", "Réinitialiser"};
inline constexpr Text3 kMacroExplorer{"Explorer", "Explorer", "Explorateur"};
// %1 is the placeholder for the folder, present in all three languages so the same argument fills
// each one.
inline constexpr Text3 kNoFileManager{
    "Es konnte kein Dateimanager gestartet werden, um den Ordner \"%1\" zu zeigen.",
    "No file manager could be started to show the folder \"%1\".",
    "Aucun gestionnaire de fichiers n’a pu être lancé pour afficher le dossier \"%1\"."};
inline constexpr Text3 kMacroPrompt{"Bitte wählen Sie den Ordner für das neue Makro-Verzeichnis:",
                                    "Please select the folder for the new macro-directory:",
                                    "Veuillez choisir le dossier du nouveau répertoire des macros :"};

// Undo, Imax.
inline constexpr Text3 kUndoSteps{"Anzahl der Undo-Schritte:", "Number of undo steps:",
                                  "Nombre de niveaux d'annulation :"};
inline constexpr Text3 kUndoHint{"Jeder Schritt speichert eine Kopie der Platine; mehr Schritte brauchen mehr Speicher.",
                                 "Every step keeps a copy of the board; more steps need more memory.",
                                 "Chaque niveau garde une copie de la carte ; plus de niveaux demandent plus de mémoire."};
// Settings' imaxCu and imaxDt default to 35 and 20. Read with these labels, that is 35 µm copper
// and a 20 °C permitted rise.
inline constexpr Text3 kImaxCu{"Kupferstärke (µm):", "Copper thickness (µm):", "Épaisseur du cuivre (µm) :"};
inline constexpr Text3 kImaxDt{"Zulässige Erwärmung (°C):", "Permitted temperature rise (°C):",
                               "Échauffement admissible (°C) :"};
inline constexpr Text3 kImaxHint{"Diese Werte dienen der Abschätzung des maximalen Stroms einer Leiterbahn.",
                                 "These values serve the estimate of the maximum current of a track.",
                                 "Ces valeurs servent à estimer le courant maximal d'une piste."};

// Hotkeys.
inline constexpr Text3 kHotkeyMode{"Modus", "Mode", "Mode"};
inline constexpr Text3 kHotkeyKey{"Taste", "Key", "Touche"};
inline constexpr Text3 kHotkeyChange{"Taste ändern:", "Change key:", "Changer la touche :"};
// kHotkeyClashA and kHotkeyClashB are two halves with the key placed between them. The opening
// quote ends A and the closing quote starts B, giving for example: The hotkey "Z" is already in
// use.
inline constexpr Text3 kHotkeyClashA{"Der Hotkey \"", "The hotkey \"", "La touche de raccourci \""};
inline constexpr Text3 kHotkeyClashB{"\" wird bereits verwendet.", "\" is already in use.", "\" est déjà utilisée."};
// kModeStandard has no entry in kHotkeyModeNames, so the edit mode has no hotkey slot. Its English
// and French words (Edit, Édition) differ from the German one.
inline constexpr Text3 kModeStandard{"Standard", "Edit", "Édition"};
// kModeZoom is slot 0. The first character of the hotkey string is therefore the zoom key, which
// is Z in both forms of DefaultHotkeys.
inline constexpr Text3 kModeZoom{"Zoom", "Zoom", "Zoom"};
inline constexpr Text3 kModeTrack{"Leiterbahn", "Track", "Piste"};
inline constexpr Text3 kModePad{"Lötauge", "Pad", "Pastille"};
inline constexpr Text3 kModeSmd{"SMD-Pad", "SMD-Pad", "Pastille CMS"};
inline constexpr Text3 kModeRing{"Kreisring", "Circle", "Cercle"};
inline constexpr Text3 kModeRect{"Rechteck", "Rectangle", "Rectangle"};
inline constexpr Text3 kModeZone{"Fläche", "Zone", "Zone"};
inline constexpr Text3 kModeSpecial{"Sonderform", "Special form", "Forme spéciale"};
inline constexpr Text3 kModeText{"Text", "Text", "Texte"};
inline constexpr Text3 kModeConnection{"Luftlinie", "Connection", "Connexion"};
inline constexpr Text3 kModeAutoroute{"Autorouter", "Autoroute", "Autoroutage"};
inline constexpr Text3 kModeTest{"Test", "Test", "Test"};
inline constexpr Text3 kModeMeasure{"Messen", "Measure", "Mesure"};
inline constexpr Text3 kModePhoto{"Fotoansicht", "Photoview", "Vue photo"};
// The fifteenth slot name. ValidHotkeys demands exactly 15 characters, one for each name in
// kHotkeyModeNames.
inline constexpr Text3 kModeSolderMask{"Lötstopmaske", "Solder mask", "Vernis épargne"};
// The fifteen hotkey slots, in the order of the hotkey string.
inline constexpr const Text3 *kHotkeyModeNames[] = {
    &kModeZoom, &kModeTrack,      &kModePad,       &kModeSmd,  &kModeRing,    &kModeRect,    &kModeZone,    &kModeSpecial,
    &kModeText, &kModeConnection, &kModeAutoroute, &kModeTest, &kModeMeasure, &kModePhoto, &kModeSolderMask};

// Crosshair, autosave.
inline constexpr Text3 kFkDiagonal{"45°-Linien anzeigen", "Show 45° lines", "Afficher les lignes à 45°"};
// The crosshair texts share their name parts with Settings fields. fkDiagonal, fkTextBox,
// fkTransparent and fkTextBlack default to true, and fkTextBig to false.
inline constexpr Text3 kFkTextBox{"Koordinaten am Fadenkreuz anzeigen", "Show coordinates at the crosshair",
                                  "Afficher les coordonnées sur le réticule"};
inline constexpr Text3 kFkTextBig{"Große Schrift", "Big text", "Grand texte"};
inline constexpr Text3 kFkTransparent{"Transparentes Textfeld", "Transparent text box", "Zone de texte transparente"};
// The box is drawn white when this option is off.
inline constexpr Text3 kFkTextBlack{"Schwarzer Hintergrund des Textfelds (sonst weiß)",
                                    "Black background of the text box (else white)",
                                    "Fond noir de la zone de texte (sinon blanc)"};
// kAutoSaveOn and kMinutes frame the interval field: "Save automatically every" N "minutes".
inline constexpr Text3 kAutoSaveOn{"Automatisch speichern alle", "Save automatically every",
                                   "Sauvegarder automatiquement toutes les"};
inline constexpr Text3 kMinutes{"Minuten", "minutes", "minutes"};
// The <name> placeholder is literal text, not a %1 argument, so nothing is substituted into it.
inline constexpr Text3 kAutoSaveHint{"Die Sicherung wird neben dem Layout als <Name>.trc6.bak geschrieben.",
                                     "The backup is written next to the layout as <name>.trc6.bak.",
                                     "La copie de sécurité est écrite à côté du layout sous <nom>.trc6.bak."};

// Command line.
inline constexpr Text3 kUsageHead{
    "Aufruf: tracora [Layout-Datei] [Optionen]\n"
    "Öffnet die Layout-Datei (.trc6, .trc) im Fenster oder führt einen Befehl ohne Fenster aus.\n"
    "Optionen:",
    "Usage: tracora [layout file] [options]\n"
    "Opens the layout file (.trc6, .trc) in the window, or runs a command without a window.\n"
    "Options:",
    "Utilisation : tracora [fichier de tracé] [options]\n"
    "Ouvre le fichier de tracé (.trc6, .trc) dans la fenêtre, ou exécute une commande sans fenêtre.\n"
    "Options :"};
// Both spellings of the option are listed on one line. The text is printed as written, so any
// alignment comes only from the spaces inside it.
inline constexpr Text3 kUsageExport{
    "--export=Ordner, /EXPORT=Ordner  schreibt die Gerber- und Bohrdateien der aktiven Platine in den Ordner",
    "--export=folder, /EXPORT=folder  writes the Gerber and drill files of the active board into the folder",
    "--export=dossier, /EXPORT=dossier  écrit les fichiers Gerber et de perçage de la carte active dans le "
    "dossier"};
// The dpi range of 100 to 1200 and the default of 600 appear in all three languages. Changing them
// means editing every form.
inline constexpr Text3 kUsageImage{
    "--image=Datei.png|.bmp|.jpg|.svg [--dpi=N] [--bw]  schreibt ein Bild der aktiven Platine (100 bis 1200 dpi, "
    "Standard 600; --bw schwarz-weiß)",
    "--image=file.png|.bmp|.jpg|.svg [--dpi=N] [--bw]  writes a picture of the active board (100 to 1200 dpi, "
    "default 600; --bw black and white)",
    "--image=fichier.png|.bmp|.jpg|.svg [--dpi=N] [--bw]  écrit une image de la carte active (100 à 1200 dpi, "
    "600 par défaut ; --bw noir et blanc)"};
// Padded to 11 characters before the description, like the other short options: "--dpi=N" plus
// four spaces, "--bw" plus seven, "--help" plus five, "--version" plus two.
inline constexpr Text3 kUsageDpi{"--dpi=N    Auflösung des Bildes von --image", "--dpi=N    resolution of the --image picture",
                                 "--dpi=N    résolution de l’image de --image"};
inline constexpr Text3 kUsageBw{"--bw       Bild von --image schwarz-weiß", "--bw       --image picture in black and white",
                                "--bw       image de --image en noir et blanc"};
// %1 receives the rejected value.
inline constexpr Text3 kBadValue{"Ungültiger Wert: %1", "Invalid value: %1", "Valeur invalide : %1"};
// "Status 1 when there are findings" agrees with kUsageExitCodes, where 1 means a finding.
inline constexpr Text3 kUsageDrc{
    "--drc[=Bericht.txt]  prüft die aktive Platine mit den gespeicherten Regeln; eine Zeile je Fund (Status 1 bei Funden)",
    "--drc[=report.txt]  checks the active board with the stored rules; one line per finding (status 1 when there are findings)",
    "--drc[=rapport.txt]  vérifie la carte active avec les règles enregistrées ; une ligne par défaut (état 1 s'il y en a)"};
// Reported when --drc is given without a layout file to check.
inline constexpr Text3 kDrcNeedsLayout{"--drc braucht eine Layout-Datei.", "--drc needs a layout file.",
                                       "--drc nécessite un fichier de tracé."};
// Ends with a space so the reason can follow on the same line.
inline constexpr Text3 kDrcReportNotWritten{"Der DRC-Bericht konnte nicht geschrieben werden: ",
                                            "The DRC report could not be written: ",
                                            "Le rapport DRC n'a pas pu être écrit : "};
inline constexpr Text3 kUsageHpgl{
    "--hpgl=Ordner  schreibt die Fräsdateien (Isolationsfräsen, HPGL) der aktiven Platine mit den gespeicherten "
    "Einstellungen in den Ordner",
    "--hpgl=folder  writes the isolation milling files (HPGL) of the active board with the stored settings into "
    "the folder",
    "--hpgl=dossier  écrit les fichiers de fraisage (isolation, HPGL) de la carte active avec les réglages "
    "enregistrés dans le dossier"};
// Reported when --hpgl is given without a layout file.
inline constexpr Text3 kHpglNeedsLayout{"--hpgl braucht eine Layout-Datei.", "--hpgl needs a layout file.",
                                        "--hpgl nécessite un fichier de tracé."};
// The case where the stored milling settings yield no job for the board.
inline constexpr Text3 kHpglNoJobs{"Mit den gespeicherten Einstellungen gibt es für diese Platine nichts zu fräsen.",
                                   "With the stored settings there is nothing to mill on this board.",
                                   "Avec les réglages enregistrés, il n’y a rien à fraiser sur cette carte."};
inline constexpr Text3 kImageNeedsLayout{"--image braucht eine Layout-Datei.", "--image needs a layout file.",
                                         "--image nécessite un fichier de tracé."};
inline constexpr Text3 kUsageHelp{"--help     zeigt diese Hilfe", "--help     shows this help",
                                  "--help     affiche cette aide"};
inline constexpr Text3 kUsageVersion{"--version  zeigt die Version", "--version  shows the version",
                                     "--version  affiche la version"};
// Describes only the statuses 0, 1 and 2. Error messages go to standard error, not standard
// output.
inline constexpr Text3 kUsageExitCodes{
    "Rückgabewerte: 0 Erfolg, 1 Befund, 2 Fehler (Meldungen auf der Standardfehlerausgabe).",
    "Exit status: 0 success, 1 finding, 2 error (messages on standard error).",
    "Code de retour : 0 succès, 1 constat, 2 erreur (messages sur la sortie d’erreur standard)."};
// kVersionLanguageFile and kVersionHelp end with a space so a value can follow on the same line.
inline constexpr Text3 kVersionLanguageFile{"Sprachdatei: ", "Language file: ", "Fichier de langue : "};
inline constexpr Text3 kVersionHelp{"Hilfe: ", "Help: ", "Aide : "};
inline constexpr Text3 kNotFound{"nicht gefunden", "not found", "introuvable"};
// %1 receives the unknown option exactly as given.
inline constexpr Text3 kUnknownOption{"Unbekannte Option: %1", "Unknown option: %1", "Option inconnue : %1"};
// Only one layout file is accepted, so %1 receives the second plain argument.
inline constexpr Text3 kUnexpectedArgument{"Unerwartetes Argument: %1 (nur eine Layout-Datei ist möglich)",
                                           "Unexpected argument: %1 (only one layout file is possible)",
                                           "Argument inattendu : %1 (un seul fichier de tracé est possible)"};
inline constexpr Text3 kTryHelp{"\"tracora --help\" zeigt die Optionen.", "\"tracora --help\" lists the options.",
                                "\"tracora --help\" affiche les options."};

// Help window.
inline constexpr Text3 kHelpTitle{"Tracora - Hilfe", "Tracora - Help", "Tracora - Aide"};
// Labels for the help window's contents and back actions.
inline constexpr Text3 kHelpIndex{"Inhalt", "Contents", "Sommaire"};
inline constexpr Text3 kHelpBack{"Zurück", "Back", "Précédent"};

}  // namespace tracora::shelltexts

namespace tracora {

// Every shell text, so a test can check each of them for all three languages.
inline constexpr const Text3 *kShellTexts[] = {
    &shelltexts::kOptionsCaption, &shelltexts::kOk, &shelltexts::kCancel,
    &shelltexts::kPageGeneral, &shelltexts::kPageColors, &shelltexts::kPageDirs, &shelltexts::kPageMacro,
    &shelltexts::kPageUndo, &shelltexts::kPageImax, &shelltexts::kPageHotkeys, &shelltexts::kPageCrosshair,
    &shelltexts::kPageAutoSave, &shelltexts::kBaseUnit, &shelltexts::kUnitMm, &shelltexts::kUnitMil,
    &shelltexts::kDrillings, &shelltexts::kDrillBackground, &shelltexts::kDrillWhite, &shelltexts::kDrillBlack,
    &shelltexts::kPlatinenZoom, &shelltexts::kSchrifthoehe, &shelltexts::kBezWertFlip,
    &shelltexts::kTracksOptimieren, &shelltexts::kStrgZumFangen, &shelltexts::kDoppelklick,
    &shelltexts::kAutoMasseDunkel, &shelltexts::kAlleAutoMassen, &shelltexts::kTestLuftlinien,
    &shelltexts::kBlinkTest, &shelltexts::kNullpunktOben, &shelltexts::kCamNullpunkt, &shelltexts::kColorScheme,
    &shelltexts::kSchemeStandard, &shelltexts::kSchemeUser1, &shelltexts::kSchemeUser2, &shelltexts::kSchemeUser3,
    &shelltexts::kResetScheme, &shelltexts::kColorsHint, &shelltexts::kColBackground, &shelltexts::kColC1,
    &shelltexts::kColS1, &shelltexts::kColC2, &shelltexts::kColS2, &shelltexts::kColI1, &shelltexts::kColI2,
    &shelltexts::kColOutline, &shelltexts::kColConnections, &shelltexts::kColVia, &shelltexts::kColGridLines,
    &shelltexts::kColGridDots, &shelltexts::kSchemeQuestion, &shelltexts::kSchemeSaveFailed,
    &shelltexts::kPickColor, &shelltexts::kDirLayout, &shelltexts::kDirGerber, &shelltexts::kDirBitmap,
    &shelltexts::kDirVorlage, &shelltexts::kDirPlt, &shelltexts::kEqualDir, &shelltexts::kDirsHint,
    &shelltexts::kSelectFolder, &shelltexts::kMacroRoot, &shelltexts::kMacroChange, &shelltexts::kMacroReset,
    &shelltexts::kMacroExplorer, &shelltexts::kNoFileManager, &shelltexts::kMacroPrompt, &shelltexts::kUndoSteps, &shelltexts::kUndoHint,
    &shelltexts::kImaxCu, &shelltexts::kImaxDt, &shelltexts::kImaxHint, &shelltexts::kHotkeyMode,
    &shelltexts::kHotkeyKey, &shelltexts::kHotkeyChange, &shelltexts::kHotkeyClashA, &shelltexts::kHotkeyClashB,
    &shelltexts::kModeStandard, &shelltexts::kModeZoom, &shelltexts::kModeTrack, &shelltexts::kModePad,
    &shelltexts::kModeSmd, &shelltexts::kModeRing, &shelltexts::kModeRect, &shelltexts::kModeZone,
    &shelltexts::kModeSpecial, &shelltexts::kModeText, &shelltexts::kModeConnection, &shelltexts::kModeAutoroute,
    &shelltexts::kModeTest, &shelltexts::kModeMeasure, &shelltexts::kModePhoto, &shelltexts::kModeSolderMask,
    &shelltexts::kFkDiagonal, &shelltexts::kFkTextBox, &shelltexts::kFkTextBig, &shelltexts::kFkTransparent,
    &shelltexts::kFkTextBlack, &shelltexts::kAutoSaveOn, &shelltexts::kMinutes, &shelltexts::kAutoSaveHint,
    &shelltexts::kHelpTitle, &shelltexts::kHelpIndex, &shelltexts::kHelpBack,
    &shelltexts::kUsageHead, &shelltexts::kUsageExport, &shelltexts::kUsageImage, &shelltexts::kUsageDpi,
    &shelltexts::kUsageBw, &shelltexts::kBadValue, &shelltexts::kImageNeedsLayout, &shelltexts::kUsageDrc, &shelltexts::kDrcNeedsLayout, &shelltexts::kDrcReportNotWritten, &shelltexts::kUsageHpgl, &shelltexts::kHpglNeedsLayout, &shelltexts::kHpglNoJobs, &shelltexts::kUsageHelp, &shelltexts::kUsageVersion,
    &shelltexts::kUsageExitCodes, &shelltexts::kUnknownOption, &shelltexts::kUnexpectedArgument,
    &shelltexts::kTryHelp, &shelltexts::kVersionLanguageFile, &shelltexts::kVersionHelp, &shelltexts::kNotFound,
};

}  // namespace tracora
