#pragma once
#include "base/Language.h"

namespace tracora {

// Messages and captions of the board commands.
inline constexpr Text3 kBoardAdded1{"Es wurde eine neue Platine namens \"", "A new Board named \"", "Une nouvelle carte nommée \""};
inline constexpr Text3 kBoardAdded2{"\" hinzugefügt.", "\" was added.", "\" a été ajoutée."};
inline constexpr Text3 kSaveChanges{"Möchten Sie das aktuelle Layout speichern ?", "Save changes?",
                                    "Voulez-vous enregistrer les modifications apportées au fichier avant de quitter le logiciel ?"};
inline constexpr Text3 kDeleteBoard1{"Möchten Sie die Platine \"", "Delete board \"", "Effacer carte \""};
inline constexpr Text3 kDeleteBoard2{"\" wirklich löschen?", "\" ?", "\" ?"};
inline constexpr Text3 kLastBoard{"Die letzte Platine kann nicht gelöscht werden.", "A project must at least contains one board.",
                                  "Un projet doit contenir au moins une carte."};
inline constexpr Text3 kCopyOf{"Kopie von ", "Copy of ", "Copie de "};
inline constexpr Text3 kTooBig{"Die Arbeitsfläche darf max. 500x500 mm betragen!", "The board is too big!", "The board is too big!"};
inline constexpr Text3 kNewBoardName{"Neue Platine", "New board", "Nouvelle carte"};
inline constexpr Text3 kClosingCancelled{"Schließen abgebrochen.", "Closing was cancelled.", "Fermeture annulée."};

// New-board dialog.
inline constexpr Text3 kNeuCaption{"Neue Platine", "New board", "Nouvelle carte"};
inline constexpr Text3 kPageEmpty{"Leer", "Empty", "Vide"};
inline constexpr Text3 kPageRect{"Rechteckige Platine", "Rectangular board", "Carte rectangulaire"};
inline constexpr Text3 kPageRound{"Runde Platine", "Round board", "Carte ronde"};
inline constexpr Text3 kLabelName{"Name:", "Name:", "Nom :"};
inline constexpr Text3 kLabelWidth{"Breite:", "Width:", "Largeur :"};
inline constexpr Text3 kLabelHeight{"Höhe:", "Height:", "Hauteur :"};
inline constexpr Text3 kLabelMargin{"Rand:", "Margin:", "Marge :"};
inline constexpr Text3 kLabelDiameter{"Durchmesser:", "Diameter:", "Diamètre :"};
inline constexpr Text3 kLabelWorkArea{"Arbeitsfläche:", "Work area:", "Surface de travail :"};
inline constexpr Text3 kHintEmpty{"Leere Arbeitsfläche ohne Platinenumriss", "Empty work area without board outline",
                                  "Surface de travail vide sans contour de carte"};
inline constexpr Text3 kHintRect{"Rechteckiger Platinenumriss auf dem Layer U", "Rectangular board outline on layer O",
                                 "Contour de carte rectangulaire sur la couche O"};
inline constexpr Text3 kHintRound{"Runder Platinenumriss auf dem Layer U", "Round board outline on layer O",
                                  "Contour de carte rond sur la couche O"};
inline constexpr Text3 kOk{"OK", "OK", "OK"};
inline constexpr Text3 kCancel{"Abbrechen", "Cancel", "Annuler"};

inline constexpr Text3 kModelTexts[] = {
    kBoardAdded1, kBoardAdded2, kSaveChanges, kDeleteBoard1, kDeleteBoard2, kLastBoard, kCopyOf, kTooBig,
    kNewBoardName, kClosingCancelled, kNeuCaption, kPageEmpty, kPageRect, kPageRound, kLabelName, kLabelWidth,
    kLabelHeight, kLabelMargin, kLabelDiameter, kLabelWorkArea, kHintEmpty, kHintRect, kHintRound, kOk, kCancel,
};

}  // namespace tracora
