#include "view/ColorTable.h"

#include "view/ColourTable.h"

#include "base/BinaryIO.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace tracora {
namespace {

// The usual system colours, indexed by system colour number (window, button face, ...).
// Old scheme files may name them instead of a real colour; they are drawn with these.
constexpr uint32_t kSystemColors[] = {
    rgbOf(200, 200, 200), rgbOf(0, 0, 0),       rgbOf(153, 180, 209), rgbOf(191, 205, 219),
    rgbOf(240, 240, 240), rgbOf(255, 255, 255), rgbOf(100, 100, 100), rgbOf(0, 0, 0),
    rgbOf(0, 0, 0),       rgbOf(0, 0, 0),       rgbOf(180, 180, 180), rgbOf(244, 247, 252),
    rgbOf(171, 171, 171), rgbOf(51, 153, 255),  rgbOf(255, 255, 255), rgbOf(240, 240, 240),
    rgbOf(160, 160, 160), rgbOf(109, 109, 109), rgbOf(0, 0, 0),       rgbOf(67, 78, 84),
    rgbOf(255, 255, 255), rgbOf(105, 105, 105), rgbOf(227, 227, 227), rgbOf(0, 0, 0),
    rgbOf(255, 255, 225), rgbOf(0, 0, 0),       rgbOf(0, 102, 204),   rgbOf(185, 209, 234),
    rgbOf(215, 228, 242), rgbOf(51, 153, 255),  rgbOf(240, 240, 240),
};
constexpr int kSystemColorCount = int(sizeof kSystemColors / sizeof kSystemColors[0]);

// Entries whose symbolic colours are replaced by black when a scheme is read.
constexpr int kNoSymbolicEntries[] = {ColBackground, ColC1, ColS1, ColC2, ColS2, ColConnections, ColVia};

}  // namespace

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

uint32_t ColorTable::resolvedColour(int index) const
{
    return resolveColorRef(raw(index), uint32_t(kStandardColors.at(size_t(index))));
}

// The derived colours are those the drawing uses, worked out from the resolved table.
bool ColorTable::darkBackground() const { return ColourTable::fromScheme(*this).darkBackground(); }

uint32_t ColorTable::inverseColour() const { return ColourTable::fromScheme(*this).inverse(); }

uint32_t ColorTable::highlightColour() const { return ColourTable::fromScheme(*this).highlight(); }

QString schemeFilePath(const QString &dataFolder, int scheme)
{
    return QDir(dataFolder).filePath(QStringLiteral("C_USER%1.DAT").arg(scheme));
}

ColorTable readSchemeFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() != kSchemeFileSize) return ColorTable{};
    const QByteArray bytes = f.readAll();
    if (bytes.size() != kSchemeFileSize) return ColorTable{};
    ByteReader r(bytes);
    ColorTable t;
    for (int i = 0; i < ColorCount; ++i) t.set(i, r.i32());
    for (int i : kNoSymbolicEntries)
        if (t.raw(i) < 0) t.set(i, 0);
    return t;
}

bool writeSchemeFile(const QString &path, const ColorTable &table, QString *error)
{
    ByteWriter w;
    for (ColorRef c : table.values()) w.i32(c);
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(w.bytes()) != kSchemeFileSize || !f.commit()) {
        if (error) *error = f.errorString();
        return false;
    }
    return true;
}

void ColorSchemes::loadAll(const QString &dataFolder)
{
    schemes_[0] = ColorTable{};
    for (int i = 1; i < kSchemeCount; ++i) schemes_[size_t(i)] = readSchemeFile(schemeFilePath(dataFolder, i));
}

bool ColorSchemes::save(const QString &dataFolder, int index, const ColorTable &table, QString *error)
{
    if (index <= 0 || index >= kSchemeCount) return true;
    if (!writeSchemeFile(schemeFilePath(dataFolder, index), table, error)) return false;
    schemes_[size_t(index)] = table;
    return true;
}

QString customColorsPath(const QString &dataFolder) { return QDir(dataFolder).filePath(QStringLiteral("COLORS.DAT")); }

std::vector<std::pair<int, uint32_t>> readCustomColors(const QString &path)
{
    std::vector<std::pair<int, uint32_t>> out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return out;
    const QByteArray text = f.read(64 * 1024);  // the file is tiny; never slurp a huge foreign file
    for (const QByteArray &raw : text.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.size() < 8 || !line.startsWith("Color") || line[6] != '=') continue;
        const int slot = line[5] - 'A';
        if (slot < 0 || slot >= 26) continue;
        bool ok = false;
        const uint32_t value = line.mid(7).toUInt(&ok, 16);
        if (ok && value <= 0xFFFFFFu) out.emplace_back(slot, value);
    }
    return out;
}

bool writeCustomColors(const QString &path, const std::vector<std::pair<int, uint32_t>> &entries)
{
    QByteArray text;
    for (const auto &[slot, value] : entries) {
        if (slot < 0 || slot >= 26) continue;
        text += "Color" + QByteArray(1, char('A' + slot)) + '=' +
                QByteArray::number(value & 0xFFFFFFu, 16).toUpper().rightJustified(6, '0') + "\r\n";
    }
    QSaveFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size() && f.commit();
}

}  // namespace tracora
