#pragma once
#include "base/Language.h"

namespace tracora {

// Captions of the main window's menus and bars.
inline constexpr Text3 kMenuFile{"&Datei", "&File", "&Fichier"};
inline constexpr Text3 kMenuNew{"&Neu...", "&New...", "&Nouveau..."};
inline constexpr Text3 kMenuOpen{"Ö&ffnen...", "&Open...", "&Ouvrir..."};
inline constexpr Text3 kMenuSave{"&Speichern", "&Save", "&Enregistrer"};
inline constexpr Text3 kMenuSaveAs{"Speichern &unter...", "Save &as...", "Enregistrer &sous..."};
inline constexpr Text3 kMenuSaveBoard{"Platine in neue Datei speichern...", "Save board to new file...",
                                      "Enregistrer la carte dans un nouveau fichier..."};
inline constexpr Text3 kMenuLoadBoards{"Pla&tinen aus Datei nachladen...", "&Import boards from file...",
                                       "&Importer des cartes depuis un fichier..."};
inline constexpr Text3 kHintOpen{"Öffnen|Ein Layout öffnen", "Open|Open a layout", "Ouvrir|Ouvrir un circuit"};
inline constexpr Text3 kHintSave{"Speichern|Das Layout speichern", "Save|Save the layout", "Enregistrer|Enregistrer le circuit"};
inline constexpr Text3 kMenuGerber{"&Gerber-Export...", "&Gerber export...", "Export &Gerber..."};
inline constexpr Text3 kMenuDrill{"&Bohrdaten (Excellon)...", "&Drill data (Excellon)...", "Données de &perçage (Excellon)..."};
inline constexpr Text3 kMenuDrillList{"Bohr&liste...", "Drill &list...", "&Liste des perçages..."};
inline constexpr Text3 kMenuRenameBoard{"Platine &umbenennen...", "&Rename board...", "&Renommer la carte..."};
inline constexpr Text3 kRenameLabel{"Name der Platine:", "Name of the board:", "Nom de la carte :"};
inline constexpr Text3 kMenuExit{"&Beenden", "E&xit", "&Quitter"};
inline constexpr Text3 kMenuBoard{"&Platine", "&Board", "&Carte"};
inline constexpr Text3 kMenuAddBoard{"Neue Platine hinzufügen...", "Add new board...", "Ajouter une nouvelle carte..."};
inline constexpr Text3 kMenuCopyBoard{"Platine kopieren", "Copy board", "Copier la carte"};
inline constexpr Text3 kMenuDeleteBoard{"Platine löschen...", "Delete board...", "Effacer la carte..."};
inline constexpr Text3 kMenuMoveLeft{"Platine eins nach links", "Move board one to the left", "Déplacer la carte d'un cran à gauche"};
inline constexpr Text3 kMenuMoveRight{"Platine eins nach rechts", "Move board one to the right", "Déplacer la carte d'un cran à droite"};
inline constexpr Text3 kMenuMoveFirst{"Platine ganz nach links", "Move board to the far left", "Déplacer la carte tout à gauche"};
inline constexpr Text3 kMenuMoveLast{"Platine ganz nach rechts", "Move board to the far right", "Déplacer la carte tout à droite"};
inline constexpr Text3 kMenuHelp{"&Hilfe", "&Help", "&Aide"};
inline constexpr Text3 kMenuAbout{"&Über Tracora...", "&About Tracora...", "À &propos de Tracora..."};
inline constexpr Text3 kToolbar{"Werkzeugleiste", "Toolbar", "Barre d'outils"};
inline constexpr Text3 kHintNew{"Neu|Neues Layout anlegen", "New|Create a new layout", "Nouveau|Créer un nouveau circuit"};
inline constexpr Text3 kHintAddBoard{"Neue Platine|Fügt dem Projekt eine neue Platine hinzu", "New board|Adds a new board to the project",
                                     "Nouvelle carte|Ajoute une nouvelle carte au projet"};
inline constexpr Text3 kAutosaving{"Autosave...", "Autosave...", "Sauvegarde automatique..."};
inline constexpr Text3 kReady{"Bereit", "Ready", "Prêt"};
inline constexpr Text3 kAboutText{"Tracora 6.0 – Editor für Leiterplatten-Layouts", "Tracora 6.0 – editor for printed-circuit-board artwork",
                                  "Tracora 6.0 – éditeur de dessins de circuits imprimés"};
inline constexpr Text3 kBoardCount{"Platinen: ", "Boards: ", "Cartes : "};

inline constexpr Text3 kMenuExtras{"E&xtras", "E&xtras", "E&xtras"};
inline constexpr Text3 kMenuOptions{"&Einstellungen...", "&Settings...", "&Paramètres..."};
inline constexpr Text3 kMenuWorkDirs{"&Arbeitsverzeichnisse...", "&Working directories...", "&Répertoires de travail..."};
inline constexpr Text3 kMenuAutoSave{"Automatisch &speichern...", "&AutoSave...", "Sauvegarde &automatique..."};
inline constexpr Text3 kMenuView{"&Ansicht", "&View", "&Affichage"};
inline constexpr Text3 kMenuGrid{"&Raster", "&Grid", "&Grille"};
inline constexpr Text3 kMenuZoom{"&Zoom", "&Zoom", "&Zoom"};
inline constexpr Text3 kMenuHelpIndex{"&Index...", "&Index...", "&Index..."};

inline constexpr Text3 kWindowTexts[] = {
    kMenuView, kMenuGrid, kMenuZoom, kMenuExtras, kMenuOptions, kMenuWorkDirs, kMenuAutoSave, kMenuHelpIndex,
    kMenuRenameBoard, kRenameLabel, kMenuGerber, kMenuDrill, kMenuDrillList, kMenuFile, kMenuNew, kMenuOpen, kMenuSave, kMenuSaveAs, kMenuSaveBoard, kMenuLoadBoards, kHintOpen, kHintSave, kMenuExit, kMenuBoard, kMenuAddBoard, kMenuCopyBoard, kMenuDeleteBoard, kMenuMoveLeft,
    kMenuMoveRight, kMenuMoveFirst, kMenuMoveLast,
    kMenuHelp, kMenuAbout, kToolbar, kHintNew, kHintAddBoard, kAutosaving, kReady,
    kAboutText, kBoardCount,
};

}  // namespace tracora
