/*
 * Builds the colour palette of the photo view from its settings. boardColour picks a substrate and
 * copper pair from a three-entry table, and finish picks the exposed-copper colour. It then builds
 * a colour table where every entry starts as the near-black hidden colour. Only the background,
 * outline, shown copper layer, shown silkscreen layer and vias are given visible colours.
 */
#include "view/PhotoView.h"

#include <algorithm>
#include <array>

namespace tracora {

namespace {

struct BoardColours {
    uint32_t substrate, copper;
};

constexpr std::array<BoardColours, 3> kBoardColours{{
    {colourRef(22, 117, 22), colourRef(0, 190, 0)},      // green
    {colourRef(36, 82, 200), colourRef(132, 164, 228)},  // blue
    {colourRef(156, 116, 22), colourRef(231, 183, 118)},  // copper
}};

constexpr uint32_t kGold = colourRef(220, 170, 20);
constexpr uint32_t kSilver = colourRef(210, 210, 210);
constexpr uint32_t kSilkscreen = colourRef(230, 230, 230);
constexpr uint32_t kHidden = colourRef(25, 25, 25);

// Lowers each channel by 20, stopping at 0: (22, 117, 22) becomes (2, 97, 2).
uint32_t minus20(uint32_t c)
{
    auto ch = [](int v) { return uint8_t(std::max(0, v - 20)); };
    return colourRef(ch(refRed(c)), ch(refGreen(c)), ch(refBlue(c)));
}

}  // namespace

PhotoPalette MakePhotoPalette(const PhotoSettings &s)
{
    // Any boardColour outside 0 to 2 uses entry 0.
    const BoardColours &bc = kBoardColours[size_t(s.boardColour >= 0 && s.boardColour < 3 ? s.boardColour : 0)];
    PhotoPalette p;
    p.substrate = bc.substrate;
    p.copper = bc.copper;
    // A finish of 1 gives silver, 2 gives the board's own copper colour, and any other value gives
    // gold.
    p.finish = s.finish == 1 ? kSilver : s.finish == 2 ? bc.copper : kGold;
    p.silkscreen = kSilkscreen;
    p.outline = 0;
    p.hidden = kHidden;
    p.seeThrough = minus20(bc.substrate);

    std::array<ColorRef, ColorCount> t{};
    // Every layer not named below stays in the hidden colour.
    for (int i = 0; i < ColorCount; ++i) t[size_t(i)] = ColorRef(kHidden);
    t[ColBackground] = ColorRef(p.substrate);
    t[ColOutline] = ColorRef(p.outline);
    t[size_t(PhotoShownCopper(s))] = ColorRef(p.copper);
    t[size_t(PhotoShownSilk(s))] = ColorRef(p.silkscreen);
    // Vias are copper of the side seen; connections and the grid are not drawn.
    t[ColVia] = ColorRef(p.copper);
    p.table = ColorTable(t);
    return p;
}

}  // namespace tracora
