#pragma once
#include "base/Language.h"

#include <array>

namespace tracora {

// The text dialog and the text tool.
inline constexpr Text3 kTextDlgCaption{"Texteigenschaften", "Text", "Texte"};
inline constexpr Text3 kTextDlgText{"Text", "Text", "Texte"};
inline constexpr Text3 kTextDlgHeight{"Hoehe [mm]", "Height (mm)", "Hauteur (mm)"};
inline constexpr Text3 kTextDlgWidth{"Stärke", "Width", "Epaisseur"};
inline constexpr Text3 kTextDlgThin{"Dünn", "&Thin", "&Clair"};
inline constexpr Text3 kTextDlgNormal{"Normal", "Normal", "Normal"};
inline constexpr Text3 kTextDlgBold{"Dick", "&Bold", "&Gras"};
inline constexpr Text3 kTextDlgStyle{"Stil", "Style", "Style"};
inline constexpr Text3 kTextDlgNarrow{"Eng", "Narrow", "Etroit"};
inline constexpr Text3 kTextDlgWide{"Weit", "Wide", "Large"};
inline constexpr Text3 kTextDlgAngle{"Winkel", "Orientation", "Orientation"};
inline constexpr Text3 kTextDlgMirror{"Spiegeln", "Mirror", "Miroir"};
inline constexpr Text3 kTextDlgHorizontal{"Horizontal", "Horizontal", "Horizontal"};
inline constexpr Text3 kTextDlgVertical{"Vertikal", "Vertical", "Vertical"};
inline constexpr Text3 kTextDlgAutomatic{"Automatik", "Automatic", "Automatique"};
inline constexpr Text3 kTextDlgAddNumber{"Zahl an Text anhängen", "Add number", "Ajouter numéro"};
inline constexpr Text3 kTextDlgStartAt{"Beginnen bei:", "Start at:", "Démarrer à:"};
inline constexpr Text3 kTextDlgOk{"&OK", "&OK", "&OK"};
inline constexpr Text3 kTextDlgCancel{"&Abbrechen", "&Cancel", "&Annuler"};
inline constexpr Text3 kHelpTextPlacement{"TEXT:  Platzieren mit linker Maustaste, abbrechen mit rechter Maustaste",
                                          "TEXT:  Place with left mouse button, abort with right mouse button",
                                          "TEXT:  Placez avec clic gauche de souris, sortir avec clic droit de souris"};
inline constexpr Text3 kTextNotGenerated{"Der Text konnte nicht generiert werden.", "The text could not be generated.",
                                         "Le texte ne peut pas être généré."};
inline constexpr Text3 kTextWarningTitle{"Layout-Text", "Layout-text", "Layout-text"};

inline constexpr std::array kTextToolTexts{
    &kTextDlgCaption,  &kTextDlgText,       &kTextDlgHeight,   &kTextDlgWidth,     &kTextDlgThin,
    &kTextDlgNormal,   &kTextDlgBold,       &kTextDlgStyle,    &kTextDlgNarrow,    &kTextDlgWide,
    &kTextDlgAngle,    &kTextDlgMirror,     &kTextDlgHorizontal, &kTextDlgVertical, &kTextDlgAutomatic,
    &kTextDlgAddNumber, &kTextDlgStartAt,   &kTextDlgOk,       &kTextDlgCancel,    &kHelpTextPlacement,
    &kTextNotGenerated, &kTextWarningTitle};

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
