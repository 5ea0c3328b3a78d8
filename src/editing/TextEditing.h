#pragma once
#include "base/DPoint.h"
#include "model/Objekt.h"

#include <QString>

namespace tracora {

struct Board;
struct EditingState;

// Limits of the text dialog.
constexpr int kTextMaxLength = 99;
constexpr double kTextMinHeightMm = 0.1;
constexpr double kTextMaxHeightMm = 50;
constexpr int kTextMaxStartNumber = 9999;

// The values of the text dialog `TLinienText_Dlg`, free of widgets.
struct TextDialogValues {
    QString text;            // E_Text
    double heightMm = 2;     // SE_Hoehe
    int strokeClass = 1;     // 0 thin (RB_Duenn), 1 normal (RB_Normal), 2 bold (RB_Dick)
    int style = 1;           // 0 narrow (RB_Stil_Eng), 1 normal, 2 wide (RB_Stil_Weit)
    int angle = 0;           // SE_Winkel, whole degrees 0..359
    bool mirrorH = false;    // CB_Horz
    bool mirrorV = false;    // CB_Vert
    bool addNumber = false;  // CB_WillsteZahl
    int start = 0;           // SE_Start
    bool operator==(const TextDialogValues &) const = default;
};

// The same values held inside the dialog's ranges: text cut to 99 characters, height
// 0.1..50 mm with one decimal, class and style 0..2, angle 0..359, start 0..9999.
TextDialogValues Bounded(const TextDialogValues &v);

// What the text tool remembers for the whole program run: the dialog's last values and the
// running number of "Add number" (set from the start value at every OK, raised by one with
// every text the tool creates).
struct TextEntryMemory {
    TextDialogValues dialog;
    int number = 0;
};
TextEntryMemory &TextEntry();

// The height limit (option "SchrifthoeheBegrenzen"): the height raised to at least 2.5 mm
// for a thin, 1.5 mm for a normal and 1 mm for a bold text, so that no stroke is narrower
// than 0.15 mm.
double SchrifthoeheBegrenzen(double heightMm, int strokeClass);

// On entering text placement: a text on the bottom side (C2, S2) starts mirrored left to
// right, on any other layer unmirrored; upside down never.
void MirrorForLayer(TextDialogValues &v, int layer);

// The string of the next text: the dialog's text, with "Add number" the running number
// appended (which then rises by one).
QString NextTextString(const TextDialogValues &v, int &number);

// A TEXT made from the dialog's values at `position` on `layer`: height, class, style,
// mirror flags and rotation as entered, visible, no role, no name, strokes generated, the
// given clearance. Draws the number as NextTextString does.
TObjekt MakeTextFromDialog(const TextDialogValues &v, int &number, DPoint position, int layer, int32_t clearance);

// The text tool's text: made on the active layer with the default clearance and appended to
// the board. Returns nullptr (nothing appended, the number unchanged) when the text has no
// strokes. Records no undo step: the caller's transaction does.
TObjekt *CreateTextFromDialog(Board &board, const EditingState &s, const TextDialogValues &v, int &number,
                              DPoint position);

// The dialog filled from a TEXT for editing it: text, height, class, style, mirror flags and
// the angle rounded to whole degrees; "Add number" off; the start value from `base`.
TextDialogValues DialogValuesOf(const TObjekt &text, const TextDialogValues &base);

// Writes the dialog's values into a TEXT and generates its strokes anew, keeping its
// reference point: a lengthened text keeps its first character in place.
void ApplyDialogValues(TObjekt &text, const TextDialogValues &v);

// Moves a text so that its bounds, given relative to its reference point, lie inside the
// work area (its left and top edges win when it is larger than the area).
DPoint KeepInsideWorkArea(DPoint reference, const DRect &relativeBounds, int32_t width, int32_t height);

}  // namespace tracora
