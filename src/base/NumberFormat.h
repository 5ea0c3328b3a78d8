#pragma once
#include <QChar>
#include <QString>
#include <optional>

namespace tracora {

// Separators used for numbers shown in windows. The thousands separator always differs
// from the decimal separator.
struct NumberFormat {
    QChar decimal = u'.';
    QChar thousands = u',';
};

NumberFormat distinctSeparators(QChar decimal, QChar thousands);
const NumberFormat &numberFormat();
void setNumberFormat(const NumberFormat &f);

// A number typed by the user: "," and the locale's separator both mean the decimal point;
// nothing for text that is no number.
std::optional<double> ParseDecimal(QString text);

}  // namespace tracora
