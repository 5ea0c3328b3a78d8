#pragma once
#include <QColor>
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

constexpr uint32_t rgbOf(uint8_t r, uint8_t g, uint8_t b) { return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16; }
inline QColor toQColor(uint32_t colorRef)
{
    return QColor(int(colorRef & 0xFF), int(colorRef >> 8 & 0xFF), int(colorRef >> 16 & 0xFF));
}
inline uint32_t fromQColor(const QColor &c) { return rgbOf(uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue())); }

// A stored colour turned into something drawable: plain RGB values pass through, symbolic
// system colours become the system's usual colour, anything else (palette indexes, "none")
// falls back to `fallback`.
uint32_t resolveColorRef(ColorRef value, uint32_t fallback);

// The twelve colours of the board view and the two colours derived from the background.
class ColorTable {
public:
    ColorTable() = default;
    explicit ColorTable(const std::array<ColorRef, ColorCount> &values) : values_(values) {}

    ColorRef raw(int index) const { return values_.at(size_t(index)); }
    void set(int index, ColorRef value) { values_.at(size_t(index)) = value; }
    const std::array<ColorRef, ColorCount> &values() const { return values_; }

    // The colour to draw entry `index` with; never a symbolic or otherwise undrawable value.
    uint32_t resolvedColour(int index) const;
    QColor qColor(int index) const { return toQColor(resolvedColour(index)); }

    bool darkBackground() const;  // red + green + blue of the background below 383
    uint32_t inverseColour() const;    // the background with every colour byte inverted
    uint32_t highlightColour() const;  // selected elements: 0xFFAAFF on dark, 0xFF00FF on light

    bool operator==(const ColorTable &) const = default;

private:
    std::array<ColorRef, ColorCount> values_ = kStandardColors;
};

// The file of a user scheme 1..3: data folder + "C_USER" + index + ".DAT".
QString schemeFilePath(const QString &dataFolder, int scheme);

// Reads one user scheme file. A missing file, or one that is not exactly 48 bytes, yields the
// standard table: a truncated or foreign file must not paint the board in half-read colours.
// Symbolic system colours in the background, copper/silkscreen top and bottom, connection and
// via entries become black; those in the other entries are kept.
ColorTable readSchemeFile(const QString &path);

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
bool writeCustomColors(const QString &path, const std::vector<std::pair<int, uint32_t>> &entries);

}  // namespace tracora
