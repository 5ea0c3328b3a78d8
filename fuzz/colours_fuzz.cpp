// A colour scheme file (C_USERn.DAT, 48 bytes) and the custom colours file (COLORS.DAT).
// Every colour read is drawable, and what is written reads back the same.
#include "FuzzTargets.h"
#include "view/ColorTable.h"

#include <QByteArray>

namespace tracora::fuzz {

int colours(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const ColorTable t = schemeFromBytes(bytes);
    for (int i = 0; i < ColorCount; ++i) FUZZ_CHECK(t.resolvedColour(i) <= 0xFFFFFFu);
    FUZZ_CHECK(schemeFromBytes(schemeBytes(t)) == t);
    (void)t.highlightColour();
    (void)t.planeColour(1, true);

    const auto custom = customColorsFromText(bytes);
    for (const auto &[slot, value] : custom) FUZZ_CHECK(slot >= 0 && slot < 26 && value <= 0xFFFFFFu);
    FUZZ_CHECK(customColorsFromText(customColorsText(custom)) == custom);
    return 0;
}

}  // namespace tracora::fuzz

TRACORA_FUZZ_ENTRY(colours)
