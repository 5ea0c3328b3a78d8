// Grid codes as the settings file holds them (any integer) and grid texts as the grid dialog
// takes them. A code that decodes has captions; a text that encodes decodes to its own value.
#include "FuzzTargets.h"
#include "view/GridCode.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace tracora::fuzz {

int gridCodes(const uint8_t *data, size_t size)
{
    if (size >= 4) {
        int32_t code;
        std::memcpy(&code, data, 4);
        if (const auto mm = DecodeGridCode(code)) {
            FUZZ_CHECK(std::isfinite(*mm) && *mm >= 0);
            FUZZ_CHECK(!GridMenuCaption(*mm, false).isEmpty() && !GridButtonCaption(*mm * 10000, true).isEmpty());
        }
    }
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    for (GridUnit unit : {GridUnit::Mm, GridUnit::Micrometre, GridUnit::Mil}) {
        const auto code = EncodeGridCode(text, unit);
        if (!code) continue;
        const auto mm = DecodeGridCode(*code);
        FUZZ_CHECK(mm.has_value());
        // The text is plain decimal digits by now: its value must survive whole.
        bool ok = false;
        const double typed = QString(text).trimmed().replace(u',', u'.').toDouble(&ok);
        FUZZ_CHECK(ok);
        const double factor = unit == GridUnit::Mm ? 1.0 : unit == GridUnit::Micrometre ? 0.001 : 0.0254;
        FUZZ_CHECK(std::abs(typed * factor - *mm) <= 1e-9 * std::max(1.0, *mm));
    }
    return 0;
}

}  // namespace tracora::fuzz

TRACORA_FUZZ_ENTRY(gridCodes)
