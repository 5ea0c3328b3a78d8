/*
 * Converts between the text dialog's values and TEXT objects. Bounded holds values in the dialog's
 * ranges, and MakeTextFromDialog, DialogValuesOf and ApplyDialogValues all pass through it, so
 * out-of-range input never reaches an object. TextEntry keeps the program-wide memory as a
 * function-local static.
 */
#include "editing/TextEditing.h"

#include "base/Rounding.h"
#include "model/Board.h"
#include "model/EditingState.h"
#include "model/StrokeFont.h"

#include <algorithm>
#include <cmath>

namespace tracora {

TextDialogValues Bounded(const TextDialogValues &v)
{
    TextDialogValues b = v;
    b.text = v.text.left(kTextMaxLength);
    // A non-finite height falls back to 2 mm; the height is then rounded to one decimal, so 2.34
    // becomes 2.3.
    const double h = std::isfinite(v.heightMm) ? v.heightMm : 2.0;
    b.heightMm = std::clamp(roundEven(h * 10) / 10, kTextMinHeightMm, kTextMaxHeightMm);
    b.strokeClass = std::clamp(v.strokeClass, 0, 2);
    b.style = std::clamp(v.style, 0, 2);
    // Normalizes negative angles too: −90 gives 270.
    b.angle = ((v.angle % 360) + 360) % 360;
    b.start = std::clamp(v.start, 0, kTextMaxStartNumber);
    return b;
}

TextEntryMemory &TextEntry()
{
    static TextEntryMemory memory;
    return memory;
}

double SchrifthoeheBegrenzen(double heightMm, int strokeClass)
{
    // Class 0 or below needs 2.5 mm, class 1 needs 1.5 mm and any higher class 1 mm.
    const double least = strokeClass <= 0 ? 2.5 : strokeClass == 1 ? 1.5 : 1.0;
    return std::max(heightMm, least);
}

void MirrorForLayer(TextDialogValues &v, int layer)
{
    v.mirrorV = false;
    v.mirrorH = layer == C2 || layer == S2;
}

QString NextTextString(const TextDialogValues &v, int &number)
{
    if (!v.addNumber) return v.text;
    // With "R" and number 5 this gives "R5" and leaves number at 6.
    return v.text + QString::number(number++);
}

TObjekt MakeTextFromDialog(const TextDialogValues &values, int &number, DPoint position, int layer, int32_t clearance)
{
    const TextDialogValues v = Bounded(values);
    TObjekt t = NewObject();
    InitText(t, {float(position.x), float(position.y)}, NextTextString(v, number), layer,
             float(roundToInt(v.heightMm * kUnitsPerMm)), v.strokeClass, v.style, v.mirrorH, v.mirrorV,
             v.angle * 1000);
    t.Clearance = clearance;
    GenerateStrokes(t, true, layer, clearance);
    return t;
}

TObjekt *CreateTextFromDialog(Board &board, const EditingState &s, const TextDialogValues &v, int &number,
                              DPoint position)
{
    // The number advances on a copy, so the caller's number moves only when a text with strokes is
    // actually added.
    int next = number;
    TObjekt t = MakeTextFromDialog(v, next, position, s.board.ActiveLayer, s.defaultClearance);
    if (t.Strokes.empty()) return nullptr;
    number = next;
    return &board.add(std::move(t));
}

TextDialogValues DialogValuesOf(const TObjekt &t, const TextDialogValues &base)
{
    TextDialogValues v = base;
    v.text = t.Text;
    v.heightMm = t.SizeA / double(kUnitsPerMm);
    v.strokeClass = std::clamp(roundToInt(t.SizeB), 0, 2);
    // Any style value other than 1 or 2 reads as 0.
    v.style = t.ParamA == 1 || t.ParamA == 2 ? t.ParamA : 0;
    v.mirrorH = t.OptB != 0;
    v.mirrorV = t.OptC != 0;
    // ParamC holds thousandths of a degree: 45400 gives 45.
    v.angle = roundToInt(t.ParamC / 1000.0);
    v.addNumber = false;
    return Bounded(v);
}

void ApplyDialogValues(TObjekt &t, const TextDialogValues &values)
{
    const TextDialogValues v = Bounded(values);
    t.Text = v.text;
    t.SizeA = float(roundToInt(v.heightMm * kUnitsPerMm));
    t.SizeB = float(v.strokeClass);
    t.ParamA = v.style;
    t.OptB = v.mirrorH ? 1 : 0;
    t.OptC = v.mirrorV ? 1 : 0;
    t.ParamC = v.angle * 1000;
    GenerateStrokes(t, false);
}

DPoint KeepInsideWorkArea(DPoint ref, const DRect &b, int32_t width, int32_t height)
{
    // The second limit of each pair is applied last and wins when the text is larger than the
    // area; width 1000 with bounds 0..200 turns x = 900 into 800.
    ref.x = std::min(ref.x, double(width) - b.right);
    ref.x = std::max(ref.x, -double(b.left));
    ref.y = std::max(ref.y, -double(height) - b.top);
    ref.y = std::min(ref.y, -double(b.bottom));
    return ref;
}

}  // namespace tracora
