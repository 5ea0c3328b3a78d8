#include "base/NumberFormat.h"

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
    if (decimal == thousands) thousands = decimal == u'.' ? u',' : u'.';
    return {decimal, thousands};
}

const NumberFormat &numberFormat() { return current(); }
void setNumberFormat(const NumberFormat &f) { current() = f; }

}  // namespace tracora
