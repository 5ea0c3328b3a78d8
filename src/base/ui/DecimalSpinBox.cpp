/*
 * Replaces QDoubleSpinBox's parsing with ParseDecimal, after bare strips the prefix and suffix.
 * validate reports partial input as Intermediate, so the user can keep typing. Only numbers within
 * the spin box's range become Acceptable.
 */
#include "base/ui/DecimalSpinBox.h"

#include "base/NumberFormat.h"

#include <QRegularExpression>

namespace tracora {

QString DecimalSpinBox::bare(const QString &text) const
{
    QString t = text;
    if (!prefix().isEmpty() && t.startsWith(prefix())) t.remove(0, prefix().size());
    if (!suffix().isEmpty() && t.endsWith(suffix())) t.chop(suffix().size());
    return t.trimmed();
}

QValidator::State DecimalSpinBox::validate(QString &input, int &) const
{
    const QString t = bare(input);
    if (t.isEmpty() || t == QLatin1String("-") || t == QLatin1String("+")) return QValidator::Intermediate;
    // The pattern allows an optional sign, digits and at most one '.' or ','. "-3," and ",5" pass,
    // while letters or a second separator are Invalid.
    static const QRegularExpression typing(QStringLiteral(R"(^[+-]?\d*([.,]\d*)?$)"));
    if (!typing.match(t).hasMatch()) return QValidator::Invalid;
    const std::optional<double> v = ParseDecimal(t);
    // For example, "," matches the pattern but is no number yet.
    if (!v) return QValidator::Intermediate;
    return *v >= minimum() && *v <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
}

// Text that does not parse keeps the current value.
double DecimalSpinBox::valueFromText(const QString &text) const { return ParseDecimal(bare(text)).value_or(value()); }

}  // namespace tracora
