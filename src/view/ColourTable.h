#pragma once
#include "view/ColorTable.h"

#include <QRgb>
#include <array>
#include <cstdint>

namespace tracora {

// The twelve colours of the board view as 32-bit Windows colour values (red in the low
// byte, then green, then blue), in table order, plus the colours derived from them. The
// options code owns the schemes; the drawing only reads this table.
struct ColourTable {
    enum Index : int {
        Background = 0,
        LayerC1 = 1,
        LayerS1 = 2,
        LayerC2 = 3,
        LayerS2 = 4,
        LayerI1 = 5,
        LayerI2 = 6,
        LayerO = 7,
        AirWire = 8,
        Via = 9,
        GridLines = 10,
        GridDots = 11,
        Count = 12,
    };

    static constexpr std::array<uint32_t, Count> kStandard = [] {
        std::array<uint32_t, Count> a{};
        for (size_t i = 0; i < a.size(); ++i) a[i] = uint32_t(kStandardColors[i]);
        return a;
    }();

    std::array<uint32_t, Count> values = kStandard;

    static ColourTable standard() { return {}; }
    // The live scheme of the options, every entry resolved to a drawable colour.
    static ColourTable fromScheme(const ColorTable &scheme);

    uint32_t operator[](int i) const { return values[size_t(i)]; }
    // Colour of layer 1..7 (C1, S1, C2, S2, I1, I2, O); the table index equals the LayerId.
    uint32_t layer(int layerId) const { return layerId >= 1 && layerId <= 7 ? values[size_t(layerId)] : values[LayerO]; }

    // Derived colours.
    bool darkBackground() const;       // R + G + B of the background below 383
    uint32_t inverse() const;          // the background with every colour byte inverted
    uint32_t highlight() const;        // selection colour: 0xFFAAFF on dark, 0xFF00FF on light backgrounds
    uint32_t planeColour(int layerId, bool darken) const;

    bool operator==(const ColourTable &) const = default;
};

// Colour-value helpers. A "COLORREF" has red in the low byte; QRgb has blue there.
constexpr uint32_t colourRef(uint8_t r, uint8_t g, uint8_t b) { return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16; }
constexpr int refRed(uint32_t c) { return int(c & 0xFF); }
constexpr int refGreen(uint32_t c) { return int(c >> 8 & 0xFF); }
constexpr int refBlue(uint32_t c) { return int(c >> 16 & 0xFF); }
inline QRgb toQRgb(uint32_t c, int alpha = 255) { return qRgba(refRed(c), refGreen(c), refBlue(c), alpha); }
inline uint32_t fromQRgb(QRgb c) { return colourRef(uint8_t(qRed(c)), uint8_t(qGreen(c)), uint8_t(qBlue(c))); }

// Every channel c moved towards black by the fraction n / 256, rounded so that the
// change is never too small: c − ⌈n × c / 256⌉. Planes use n = 102 (40 %), blinking n = 51.
uint32_t darkenColour(uint32_t c, int n);

}  // namespace tracora
