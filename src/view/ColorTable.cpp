/*
 * Keeps the board view's colours both as stored and as drawable 24-bit values, and moves them to
 * and from disk. Each set resolves its entry once, and the derived-colour methods and the drawing
 * read only the resolved values. A scheme file is exactly twelve 32-bit values: schemeFromBytes
 * fills a table through set, and schemeBytes writes the stored values back, so symbolic entries
 * survive a round trip. ColorSchemes holds the standard table in slot 0 and the three user files
 * in slots 1 to 3; the custom colours file is a separate small text format.
 */
#include "view/ColorTable.h"

#include "base/BinaryIO.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace tracora {
namespace {

// The usual system colours, indexed by system colour number (window, button face, ...).
// Old scheme files may name them instead of a real colour; they are drawn with these.
constexpr uint32_t kSystemColors[] = {
    colourRef(200, 200, 200), colourRef(0, 0, 0),       colourRef(153, 180, 209), colourRef(191, 205, 219),
    colourRef(240, 240, 240), colourRef(255, 255, 255), colourRef(100, 100, 100), colourRef(0, 0, 0),
    colourRef(0, 0, 0),       colourRef(0, 0, 0),       colourRef(180, 180, 180), colourRef(244, 247, 252),
    colourRef(171, 171, 171), colourRef(51, 153, 255),  colourRef(255, 255, 255), colourRef(240, 240, 240),
    colourRef(160, 160, 160), colourRef(109, 109, 109), colourRef(0, 0, 0),       colourRef(67, 78, 84),
    colourRef(255, 255, 255), colourRef(105, 105, 105), colourRef(227, 227, 227), colourRef(0, 0, 0),
    colourRef(255, 255, 225), colourRef(0, 0, 0),       colourRef(0, 102, 204),   colourRef(185, 209, 234),
    colourRef(215, 228, 242), colourRef(51, 153, 255),  colourRef(240, 240, 240),
};
constexpr int kSystemColorCount = int(sizeof kSystemColors / sizeof kSystemColors[0]);

// Entries whose symbolic colours are replaced by black when a scheme is read.
constexpr int kNoSymbolicEntries[] = {ColBackground, ColC1, ColS1, ColC2, ColS2, ColConnections, ColVia};

}  // namespace

// Dispatches on the top byte. 0 is plain RGB, 0x02 keeps the low 24 bits, and 0x80 or 0xFF indexes
// kSystemColors. Anything else, or an index past the table, gives the fallback. For example,
// 0x80000005 gives kSystemColors[5], while -1 (0xFFFFFFFF) has index 0xFFFFFF, which is too large,
// so it falls back.
uint32_t resolveColorRef(ColorRef value, uint32_t fallback)
{
    const uint32_t v = uint32_t(value);
    if ((v & 0xFF000000u) == 0) return v;
    if ((v & 0xFF000000u) == 0x02000000u) return v & 0x00FFFFFFu;  // palette-relative RGB
    const uint32_t high = v & 0xFF000000u;
    const uint32_t sys = v & 0x00FFFFFFu;
    if ((high == 0x80000000u || high == 0xFF000000u) && sys < uint32_t(kSystemColorCount)) return kSystemColors[sys];
    return fallback & 0x00FFFFFFu;
}

// Subtracts the rounded-up n·c/256 from c; e.g. c = 200, n = 102 gives (20400 + 255) / 256 = 80,
// so 120. For n from 0 to 256 the result stays within 0..c, so it fits a byte.
static int darkenChannel(int c, int n) { return c - (n * c + 255) / 256; }

uint32_t darkenColour(uint32_t c, int n)
{
    return colourRef(uint8_t(darkenChannel(refRed(c), n)), uint8_t(darkenChannel(refGreen(c), n)),
                     uint8_t(darkenChannel(refBlue(c), n)));
}

// Going through set for every entry is what fills resolved_; copying into values_ alone would
// leave it unset.
ColorTable::ColorTable(const std::array<ColorRef, ColorCount> &values) : values_(values)
{
    for (int i = 0; i < ColorCount; ++i) set(i, values_[size_t(i)]);
}

void ColorTable::set(int index, ColorRef value)
{
    // at() throws for an index outside 0..11. The resolved entry falls back to the standard colour
    // of the same slot and is kept to 24 bits.
    values_.at(size_t(index)) = value;
    resolved_[size_t(index)] = resolveColorRef(value, uint32_t(kStandardColors[size_t(index)])) & 0xFFFFFF;
}

// The derived colours are those the drawing uses, worked out from the resolved table.
bool ColorTable::darkBackground() const
{
    const uint32_t b = resolved_[ColBackground];
    // 383 is about half of 3 × 255: 127 on every channel (381) counts as dark, 128 on every
    // channel (384) as light.
    return refRed(b) + refGreen(b) + refBlue(b) < 383;
}

uint32_t ColorTable::inverseColour() const { return ~resolved_[ColBackground] & 0xFFFFFF; }

uint32_t ColorTable::highlightColour() const { return darkBackground() ? 0xFFAAFF : 0xFF00FF; }

uint32_t ColorTable::planeColour(int layerId, bool darken) const
{
    const uint32_t c = layer(layerId);
    return darken ? darkenColour(c, 102) : c;
}

QString schemeFilePath(const QString &dataFolder, int scheme)
{
    return QDir(dataFolder).filePath(QStringLiteral("C_USER%1.DAT").arg(scheme));
}

ColorTable readSchemeFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() != kSchemeFileSize) return ColorTable{};
    return schemeFromBytes(f.readAll());
}

ColorTable schemeFromBytes(const QByteArray &bytes)
{
    if (bytes.size() != kSchemeFileSize) return ColorTable{};
    ByteReader r(bytes);
    ColorTable t;
    for (int i = 0; i < ColorCount; ++i) t.set(i, r.i32());
    // raw < 0 catches every value with the top bit set, symbolic 0x80… and 0xFF… alike. These
    // entries are reset to 0, which is black.
    for (int i : kNoSymbolicEntries)
        if (t.raw(i) < 0) t.set(i, 0);
    return t;
}

QByteArray schemeBytes(const ColorTable &table)
{
    ByteWriter w;
    for (ColorRef c : table.values()) w.i32(c);
    return w.bytes();
}

bool writeSchemeFile(const QString &path, const ColorTable &table, QString *error)
{
    QSaveFile f(path);
    // QSaveFile replaces the target only on commit, so a failed open, a short write or a failed
    // commit leaves the old file as it was.
    if (!f.open(QIODevice::WriteOnly) || f.write(schemeBytes(table)) != kSchemeFileSize || !f.commit()) {
        if (error) *error = f.errorString();
        return false;
    }
    return true;
}

void ColorSchemes::loadAll(const QString &dataFolder)
{
    // Slot 0 is never read from disk. A missing or wrong-sized user file leaves the standard table
    // in its slot.
    schemes_[0] = ColorTable{};
    for (int i = 1; i < kSchemeCount; ++i) schemes_[size_t(i)] = readSchemeFile(schemeFilePath(dataFolder, i));
}

bool ColorSchemes::save(const QString &dataFolder, int index, const ColorTable &table, QString *error)
{
    // Indexes outside 1..3, scheme 0 included, are accepted without writing. The in-memory copy
    // changes only after the file was written.
    if (index <= 0 || index >= kSchemeCount) return true;
    if (!writeSchemeFile(schemeFilePath(dataFolder, index), table, error)) return false;
    schemes_[size_t(index)] = table;
    return true;
}

QString customColorsPath(const QString &dataFolder) { return QDir(dataFolder).filePath(QStringLiteral("COLORS.DAT")); }

std::vector<std::pair<int, uint32_t>> readCustomColors(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return customColorsFromText(f.read(64 * 1024));  // the file is tiny; never slurp a huge foreign file
}

std::vector<std::pair<int, uint32_t>> customColorsFromText(const QByteArray &text)
{
    std::vector<std::pair<int, uint32_t>> out;
    for (const QByteArray &raw : text.split('\n')) {
        const QByteArray line = raw.trimmed();
        // Needs at least eight characters: the seven of ColorX= and one hex digit. trimmed() has
        // already removed the CR of CR LF lines.
        if (line.size() < 8 || !line.startsWith("Color") || line[6] != '=') continue;
        // Only upper-case A to Z are slots; a lower-case letter gives 32 or more and is skipped.
        const int slot = line[5] - 'A';
        if (slot < 0 || slot >= 26) continue;
        bool ok = false;
        const uint32_t value = line.mid(7).toUInt(&ok, 16);
        // E.g. ColorC=00FF00 gives slot 2 with value 0x00FF00. Values over 24 bits are dropped;
        // repeated slots are all kept, in file order.
        if (ok && value <= 0xFFFFFFu) out.emplace_back(slot, value);
    }
    return out;
}

QByteArray customColorsText(const std::vector<std::pair<int, uint32_t>> &entries)
{
    QByteArray text;
    for (const auto &[slot, value] : entries) {
        if (slot < 0 || slot >= 26) continue;
        // E.g. slot 1 with value 0xFF gives ColorB=0000FF followed by CR LF.
        text += "Color" + QByteArray(1, char('A' + slot)) + '=' +
                QByteArray::number(value & 0xFFFFFFu, 16).toUpper().rightJustified(6, '0') + "\r\n";
    }
    return text;
}

bool writeCustomColors(const QString &path, const std::vector<std::pair<int, uint32_t>> &entries)
{
    const QByteArray text = customColorsText(entries);
    QSaveFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size() && f.commit();
}

}  // namespace tracora
