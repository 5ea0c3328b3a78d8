#pragma once
#include "base/Language.h"

#include <array>

namespace tracora {

// Texts of the edit modes: help lines and messages.
inline constexpr Text3 kHelpStandard{"STANDARD:  Objekte anklicken, markieren, verschieben, löschen, kopieren, einfügen.",
                                     "EDIT:  Click, select, move, delete, copy or paste objects",
                                     "EDITER:  Cliquez, sélectionnez, déplacez, effacer, copier ou coller les objets"};
inline constexpr Text3 kHelpZoom{"ZOOM:  Linksklick = Zoom + | Rechtsklick = Zoom - | Links drücken und ziehen = Bereich wählen",
                                 "ZOOM:  Left=Zoom +  |  Right=Zoom -  |  Press left and draw frame = Select zoom range",
                                 "ZOOM:  Gauche=Zoom +  |  Droit=Zoom -  |  Clic gauche et dessiner zone = Sélectionner zone à zoomer"};
inline constexpr Text3 kGestureFailed{"Der Vorgang ist fehlgeschlagen und wurde zurückgenommen: ",
                                      "The operation failed and was taken back: ",
                                      "L'opération a échoué et a été annulée : "};

inline constexpr Text3 kOriginMenu{"K&oordinatenursprung", "&Origin",
    "&Origine"};
inline constexpr Text3 kOriginTopLeft{"Setze nach &Oben/Links", "Set to &top/left",
    "En &haut à gauche"};
inline constexpr Text3 kOriginBottomLeft{"Setze nach &Unten/Links", "Set to &bottom/left",
    "En &bas à gauche"};
inline constexpr Text3 kOriginAtClick{"Setze auf &Klickposition", "&Set origin",
    "&Placer l'origine"};
inline constexpr Text3 kUndo{"&Rückgängig", "&Undo",
    "&Annuler"};
inline constexpr Text3 kRedo{"&Wiederherstellen", "&Redo",
    "&Rétablir"};

inline constexpr Text3 kMenuEdit{"&Bearbeiten", "&Edit", "É&dition"};

inline constexpr std::array kEditingTexts{&kHelpStandard, &kHelpZoom,         &kGestureFailed, &kOriginMenu,
                                          &kOriginTopLeft, &kOriginBottomLeft, &kOriginAtClick, &kUndo,
                                          &kRedo,          &kMenuEdit};

}  // namespace tracora
