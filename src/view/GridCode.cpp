#include "view/GridCode.h"

#include "base/Rounding.h"

#include <cmath>

namespace tracora {

std::optional<double> DecodeGridCode(int code)
{
    if (code < 10000000 || code > 39999999) return std::nullopt;
    const int unit = code / 10000000;
    const int position = code % 10;
    if (position > 6) return std::nullopt;
    QString digits = QStringLiteral("%1").arg((code / 10) % 1000000, 6, 10, QLatin1Char('0'));
    if (position > 0) digits.insert(position - 1, QLatin1Char('.'));
    while (digits.startsWith(QLatin1Char('0'))) digits.remove(0, 1);
    if (digits.startsWith(QLatin1Char('.'))) digits.prepend(QLatin1Char('0'));
    if (digits.isEmpty()) digits = QStringLiteral("0");
    bool ok = false;
    double v = digits.toDouble(&ok);
    if (!ok) return std::nullopt;
    if (unit == int(GridUnit::Micrometre)) v /= 1000.0;
    else if (unit == int(GridUnit::Mil)) v *= 25.4 / 1000.0;
    return v;
}

std::optional<double> GridCodeToUnits(int code)
{
    const auto mm = DecodeGridCode(code);
    if (!mm) return std::nullopt;
    return *mm * 10000.0;
}

std::optional<int> EncodeGridCode(const QString &input, GridUnit unit)
{
    QString t = input.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    if (t.count(QLatin1Char('.')) > 1) return std::nullopt;
    if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    if (t.startsWith(QLatin1Char('.'))) t = (QLatin1Char('0') + t).left(7);
    int position = int(t.indexOf(QLatin1Char('.'))) + 1;  // 0 when there is none
    t.remove(QLatin1Char('.'));
    if (t.isEmpty() || t.size() > 6) return std::nullopt;
    for (QChar c : t)
        if (!c.isDigit()) return std::nullopt;
    const int added = 6 - int(t.size());
    if (position > 0) position += added;
    return int(unit) * 10000000 + t.toInt() * 10 + position;
}

bool GridMatches(double valueMm, double gridUnits)
{
    return roundEven(valueMm * 1e8) == roundEven(gridUnits * 1e4);
}

namespace {

QString trimmed(double v, int decimals)
{
    QString s = QString::number(v, 'f', decimals);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0'))) s.chop(1);
        if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    }
    return s;
}

int decimalsOf(double v)
{
    const QString s = trimmed(v, 7);
    const qsizetype dot = s.indexOf(QLatin1Char('.'));
    return dot < 0 ? 0 : int(s.size() - dot - 1);
}

}  // namespace

QString FormatGridValue(double mm, bool mil)
{
    if (mil) return trimmed(mm * 39.370078, 4) + QStringLiteral(" mil");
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
    return s.rightJustified(mil ? 11 : 9, QLatin1Char(' '));
}

}  // namespace tracora
