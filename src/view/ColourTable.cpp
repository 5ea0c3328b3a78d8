/*
 * Holds the drawing's own copy of the view colours, copied from a ColorTable's resolved entries,
 * and derives the background-dependent and plane colours with the same formulas ColorTable uses.
 */
#include "view/ColourTable.h"

#include "view/ColorTable.h"

namespace tracora {

static int darkenChannel(int c, int n) { return c - (n * c + 255) / 256; }

uint32_t darkenColour(uint32_t c, int n)
{
    return colourRef(uint8_t(darkenChannel(refRed(c), n)), uint8_t(darkenChannel(refGreen(c), n)),
                     uint8_t(darkenChannel(refBlue(c), n)));
}

ColourTable ColourTable::fromScheme(const ColorTable &scheme)
{
    ColourTable t;
    // Resolved entries are already drawable, so no symbolic value reaches the drawing; the copy
    // does not follow later edits of the scheme.
    for (int i = 0; i < Count; ++i) t.values[size_t(i)] = scheme.resolvedColour(i) & 0xFFFFFF;
    return t;
}

bool ColourTable::darkBackground() const
{
    const uint32_t b = values[Background];
    return refRed(b) + refGreen(b) + refBlue(b) < 383;
}

uint32_t ColourTable::inverse() const { return ~values[Background] & 0xFFFFFF; }

uint32_t ColourTable::highlight() const { return darkBackground() ? 0xFFAAFF : 0xFF00FF; }

uint32_t ColourTable::planeColour(int layerId, bool darken) const
{
    const uint32_t c = layer(layerId) & 0xFFFFFF;
    return darken ? darkenColour(c, 102) : c;
}

}  // namespace tracora
