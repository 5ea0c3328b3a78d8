/*
 * Localised captions for the main window's Extras and Help menus, toolbar, status bar and about
 * box; each Text3 holds a German, an English and a French form, in that order as the strings read.
 */
#pragma once
#include "base/Language.h"

namespace tracora {

// Captions of the main window's menus and bars.
inline constexpr Text3 kMenuHelp{"&Hilfe", "&Help", "&Aide"};
inline constexpr Text3 kMenuAbout{"&Über Tracora...", "&About Tracora...", "À &propos de Tracora..."};
inline constexpr Text3 kToolbar{"Werkzeugleiste", "Toolbar", "Barre d'outils"};
inline constexpr Text3 kReady{"Bereit", "Ready", "Prêt"};
inline constexpr Text3 kAboutText{"Tracora 6.0 – Editor für Leiterplatten-Layouts", "Tracora 6.0 – editor for printed-circuit-board artwork",
                                  "Tracora 6.0 – éditeur de dessins de circuits imprimés"};
inline constexpr Text3 kBoardCount{"Platinen: ", "Boards: ", "Cartes : "};

inline constexpr Text3 kMenuExtras{"E&xtras", "E&xtras", "E&xtras"};
inline constexpr Text3 kMenuOptions{"&Einstellungen...", "&Settings...", "&Paramètres..."};
inline constexpr Text3 kMenuWorkDirs{"&Arbeitsverzeichnisse...", "&Working directories...", "&Répertoires de travail..."};
inline constexpr Text3 kMenuAutoSave{"Automatisch &speichern...", "&AutoSave...", "Sauvegarde &automatique..."};
inline constexpr Text3 kMenuHelpIndex{"&Index...", "&Index...", "&Index..."};

// Lists all eleven captions declared above, each once, in an order of its own; a caption added
// above is not in this list unless it is added here too.
inline constexpr Text3 kWindowTexts[] = {
    kMenuExtras, kMenuOptions, kMenuWorkDirs, kMenuAutoSave, kMenuHelpIndex, kMenuHelp,
    kMenuAbout,  kToolbar,     kReady,        kAboutText,    kBoardCount,
};

}  // namespace tracora
