/*
 * Keeps the process-wide number format in a function-local static, read by numberFormat and
 * replaced by setNumberFormat. It also parses decimals typed by the user.
 */
#include "base/NumberFormat.h"

#include <QLocale>
#include <cmath>

namespace tracora {
namespace {
NumberFormat &current()
{
    static NumberFormat f;
    return f;
}
}  // namespace

NumberFormat distinctSeparators(QChar decimal, QChar thousands)
{
    // (',', ',') becomes (',', '.'), and ('.', '.') becomes ('.', ',').
    if (decimal == thousands) thousands = decimal == u'.' ? u',' : u'.';
    return {decimal, thousands};
}

const NumberFormat &numberFormat() { return current(); }
void setNumberFormat(const NumberFormat &f) { current() = f; }

std::optional<double> ParseDecimal(QString t)
{
    t = t.trimmed();
    // Thousands separators are not removed, so "1,234.5" becomes "1.234.5" and fails.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    t.replace(QLocale().decimalPoint(), QStringLiteral("."));
    bool ok = false;
    const double v = t.toDouble(&ok);
    // Values such as "inf" are rejected as well.
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace tracora
