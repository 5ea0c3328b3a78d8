/*
 * Converts grid values between the packed settings code, millimetres, board units and display
 * text. Encoding pads the digits to six and moves the separator position by the same amount;
 * decoding puts the separator back into the six digits. The remaining helpers format millimetre
 * values for menus and the grid button and compare a menu value with the current grid.
 */
#include "view/GridCode.h"

#include "base/Rounding.h"

#include <cmath>

namespace tracora {

std::optional<double> DecodeGridCode(int code)
{
    // Only unit digits 1 to 3 pass. Example 10127003: unit 1, position 3, digits "012700".
    // Inserting at index 2 gives "01.2700", and stripping the leading zero leaves 1.27 mm.
    if (code < 10000000 || code > 39999999) return std::nullopt;
    const int unit = code / 10000000;
    const int position = code % 10;
    // A position of at most 6 keeps the insertion index inside the six digits.
    if (position > 6) return std::nullopt;
    QString digits = QStringLiteral("%1").arg((code / 10) % 1000000, 6, 10, QLatin1Char('0'));
    if (position > 0) digits.insert(position - 1, QLatin1Char('.'));
    while (digits.startsWith(QLatin1Char('0'))) digits.remove(0, 1);
    // After the leading zeros go, a value below one starts with the separator and gets its zero
    // back; all-zero digits leave an empty string, read as 0.
    if (digits.startsWith(QLatin1Char('.'))) digits.prepend(QLatin1Char('0'));
    if (digits.isEmpty()) digits = QStringLiteral("0");
    bool ok = false;
    double v = digits.toDouble(&ok);
    if (!ok) return std::nullopt;
    // Micrometre values are divided by 1000 and mil values multiplied by 0.0254, so the result is
    // in millimetres.
    if (unit == int(GridUnit::Micrometre)) v /= 1000.0;
    else if (unit == int(GridUnit::Mil)) v *= 25.4 / 1000.0;
    return v;
}

std::optional<double> GridCodeToUnits(int code)
{
    const auto mm = DecodeGridCode(code);
    if (!mm) return std::nullopt;
    // Ten thousand board units per millimetre, so 1.27 mm gives 12700.
    return *mm * 10000.0;
}

namespace {

// Digits and the 1-based position of the separator (0 = none) of a plain decimal text.
struct GridDigits {
    QString digits;
    int position = 0;
};

// The position counts from 1 so that 0 can mean no separator: "2.5" gives digits "25" and position
// 2.
GridDigits splitAtSeparator(const QString &t)
{
    const qsizetype dot = t.indexOf(QLatin1Char('.'));
    return {QString(t).remove(QLatin1Char('.')), dot < 0 ? 0 : int(dot) + 1};
}

}  // namespace

std::optional<int> EncodeGridCode(const QString &input, GridUnit unit)
{
    QString t = input.trimmed();
    // A comma is accepted as the separator by turning it into a dot before the checks.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    // ASCII digits and at most one separator: anything else (letters, other scripts'
    // digits, a second separator) is refused rather than dropped.
    for (QChar c : t)
        if (c != QLatin1Char('.') && (c < QLatin1Char('0') || c > QLatin1Char('9'))) return std::nullopt;
    if (t.count(QLatin1Char('.')) > 1) return std::nullopt;
    // A trailing separator is dropped and a leading one gets a zero, so "5." and ".5" encode like
    // "5" and "0.5".
    if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    if (t.startsWith(QLatin1Char('.'))) t.prepend(QLatin1Char('0'));
    GridDigits g = splitAtSeparator(t);
    // Example: "0.1000000" has eight digits. The trailing zeros go, then the leading zero, leaving
    // ".1" with digits "1" and position 1.
    if (g.digits.size() > 6) {
        // Zeros that carry no value (leading ones, trailing ones after the separator) make
        // room before a digit would be lost; a value that still needs more is refused.
        if (g.position > 0)
            while (t.endsWith(QLatin1Char('0'))) t.chop(1);
        if (t.endsWith(QLatin1Char('.'))) t.chop(1);
        while (t.startsWith(QLatin1Char('0'))) t.remove(0, 1);
        g = splitAtSeparator(t);
    }
    // Text with no digits left, such as ".", or with still more than six, is refused.
    if (g.digits.isEmpty() || g.digits.size() > 6) return std::nullopt;
    // Zeros added in front move the separator right by the same count. For "2.5" in mm the
    // position is 2 + 4 = 6 and the code is 10000000 + 250 + 6 = 10000256, which decodes back to
    // 2.5.
    const int added = 6 - int(g.digits.size());
    if (g.position > 0) g.position += added;
    return int(unit) * 10000000 + g.digits.toInt() * 10 + g.position;
}

bool GridMatches(double valueMm, double gridUnits)
{
    // Both sides are taken to steps of 1e-8 mm (board units are 1e-4 mm) and passed through
    // roundEven, so float noise in either value does not break the match.
    return roundEven(valueMm * 1e8) == roundEven(gridUnits * 1e4);
}

namespace {

QString trimmed(double v, int decimals)
{
    // Rounds to the given decimals, then strips trailing zeros and a bare separator; the separator
    // check keeps the zeros of whole numbers such as "100".
    QString s = QString::number(v, 'f', decimals);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0'))) s.chop(1);
        if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    }
    return s;
}

int decimalsOf(double v)
{
    // Counts the decimals left at seven places: 0.079375 has six.
    const QString s = trimmed(v, 7);
    const qsizetype dot = s.indexOf(QLatin1Char('.'));
    return dot < 0 ? 0 : int(s.size() - dot - 1);
}

}  // namespace

QString FormatGridValue(double mm, bool mil)
{
    if (mil) return trimmed(mm * 39.370078, 4) + QStringLiteral(" mil");
    // Values below 1 mm with more than four decimals are shown in micrometres, so 0.079375 mm
    // becomes "79.375 µm".
    if (mm < 1.0 && decimalsOf(mm) > 4) return trimmed(mm * 1000.0, 4) + QStringLiteral(" µm");
    return trimmed(mm, 7) + QStringLiteral(" mm");
}

QString GridMenuCaption(double mm, bool mil)
{
    return FormatGridValue(mm, mil) + QStringLiteral(" (") + FormatGridValue(mm, !mil) + QLatin1Char(')');
}

QString GridButtonCaption(double gridUnits, bool mil)
{
    const QString s = FormatGridValue(gridUnits / 10000.0, mil);
    // Pads to 11 characters for mil and 9 otherwise; rightJustified does not cut a longer text.
    return s.rightJustified(mil ? 11 : 9, QLatin1Char(' '));
}

}  // namespace tracora
