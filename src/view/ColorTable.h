#pragma once
#include <QColor>
#include <QRgb>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace tracora {

// Colours are 32-bit Windows colour values: red in the low byte, then green, then blue.
// A negative value is a symbolic system colour (0x80000000 | system colour index); such
// values may come from scheme files and must be resolved before anything is drawn.
using ColorRef = int32_t;

enum ColorIndex : int {
    ColBackground = 0,
    ColC1 = 1,
    ColS1 = 2,
    ColC2 = 3,
    ColS2 = 4,
    ColI1 = 5,
    ColI2 = 6,
    ColOutline = 7,
    ColConnections = 8,
    ColVia = 9,
    ColGridLines = 10,
    ColGridDots = 11,
    ColorCount = 12,
};

inline constexpr std::array<ColorRef, ColorCount> kStandardColors{
    0, 16345630, 255, 47616, 317409, 1342658, 6469358, 16777215, 14145495, 16638801, 4605510, 11184810};

inline constexpr int kSchemeFileSize = ColorCount * 4;  // twelve little-endian 32-bit values
inline constexpr int kSchemeCount = 4;                  // "Standard" and three user schemes

// Colour-value helpers. A colour value has red in the low byte; QRgb has blue there.
constexpr uint32_t colourRef(uint8_t r, uint8_t g, uint8_t b) { return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16; }
constexpr int refRed(uint32_t c) { return int(c & 0xFF); }
constexpr int refGreen(uint32_t c) { return int(c >> 8 & 0xFF); }
constexpr int refBlue(uint32_t c) { return int(c >> 16 & 0xFF); }
inline QRgb toQRgb(uint32_t c, int alpha = 255) { return qRgba(refRed(c), refGreen(c), refBlue(c), alpha); }
inline uint32_t fromQRgb(QRgb c) { return colourRef(uint8_t(qRed(c)), uint8_t(qGreen(c)), uint8_t(qBlue(c))); }
inline QColor toQColor(uint32_t c) { return QColor(refRed(c), refGreen(c), refBlue(c)); }
inline uint32_t fromQColor(const QColor &c) { return colourRef(uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue())); }

// Every channel c moved towards black by the fraction n / 256, rounded so that the
// change is never too small: c − ⌈n × c / 256⌉. Planes use n = 102 (40 %), blinking n = 51.
uint32_t darkenColour(uint32_t c, int n);

// A stored colour turned into something drawable: plain RGB values pass through, symbolic
// system colours become the system's usual colour, anything else (palette indexes, "none")
// falls back to `fallback`.
uint32_t resolveColorRef(ColorRef value, uint32_t fallback);

// The twelve colours of the board view as stored (schemes may hold symbolic system colours),
// each also resolved to the colour that is drawn, and the colours derived from them. The
// options edit the stored values; the drawing reads the resolved ones.
class ColorTable {
public:
    ColorTable() : ColorTable(kStandardColors) {}
    explicit ColorTable(const std::array<ColorRef, ColorCount> &values);
    static ColorTable standard() { return {}; }

    ColorRef raw(int index) const { return values_.at(size_t(index)); }
    void set(int index, ColorRef value);
    const std::array<ColorRef, ColorCount> &values() const { return values_; }

    // The colour to draw entry `index` with; never a symbolic or otherwise undrawable value.
    uint32_t resolvedColour(int index) const { return resolved_.at(size_t(index)); }
    uint32_t operator[](int index) const { return resolved_[size_t(index)]; }
    QColor qColor(int index) const { return toQColor(resolvedColour(index)); }
    // Colour of layer 1..7 (C1, S1, C2, S2, I1, I2, O); the table index equals the LayerId.
    uint32_t layer(int layerId) const { return layerId >= 1 && layerId <= 7 ? resolved_[size_t(layerId)] : resolved_[ColOutline]; }

    bool darkBackground() const;       // red + green + blue of the background below 383
    uint32_t inverseColour() const;    // the background with every colour byte inverted
    uint32_t highlightColour() const;  // selected elements: 0xFFAAFF on dark, 0xFF00FF on light
    uint32_t planeColour(int layerId, bool darken) const;

    bool operator==(const ColorTable &o) const { return values_ == o.values_; }

private:
    std::array<ColorRef, ColorCount> values_;
    std::array<uint32_t, ColorCount> resolved_;
};

// The file of a user scheme 1..3: data folder + "C_USER" + index + ".DAT".
QString schemeFilePath(const QString &dataFolder, int scheme);

// Reads one user scheme file. A missing file, or one that is not exactly 48 bytes, yields the
// standard table: a truncated or foreign file must not paint the board in half-read colours.
// Symbolic system colours in the background, copper/silkscreen top and bottom, connection and
// via entries become black; those in the other entries are kept.
ColorTable readSchemeFile(const QString &path);

// The same for the file's bytes.
ColorTable schemeFromBytes(const QByteArray &bytes);
QByteArray schemeBytes(const ColorTable &table);

// Writes the 48 bytes of `table` atomically; false (with a reason in *error) when it fails.
bool writeSchemeFile(const QString &path, const ColorTable &table, QString *error = nullptr);

// The four schemes: 0 is always the standard table, 1..3 come from their files.
class ColorSchemes {
public:
    void loadAll(const QString &dataFolder);
    const ColorTable &scheme(int index) const { return schemes_.at(size_t(index)); }
    // Saves a user scheme and keeps it as the loaded one. Scheme 0 is never written (true).
    bool save(const QString &dataFolder, int index, const ColorTable &table, QString *error = nullptr);

private:
    std::array<ColorTable, kSchemeCount> schemes_{};
};

// "COLORS.DAT": the colour picker's custom colours, one "ColorA=RRGGBB"-style line per slot
// (hex of the colour value, slots A, B, ...), CR LF. Unreadable lines are skipped; a missing
// file gives an empty list.
QString customColorsPath(const QString &dataFolder);
std::vector<std::pair<int, uint32_t>> readCustomColors(const QString &path);
std::vector<std::pair<int, uint32_t>> customColorsFromText(const QByteArray &text);
QByteArray customColorsText(const std::vector<std::pair<int, uint32_t>> &entries);
bool writeCustomColors(const QString &path, const std::vector<std::pair<int, uint32_t>> &entries);

}  // namespace tracora
