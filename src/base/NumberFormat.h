#pragma once
#include <QChar>
#include <QString>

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

}  // namespace tracora
