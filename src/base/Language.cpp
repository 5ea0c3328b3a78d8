/*
 * Holds the current language number and derives texts from it. layerLabel picks from the German
 * table for index 0 and from the English table for any other index, so French uses the English
 * labels. The language file is read through IniFile, and out-of-range values fall back to 0.
 */
#include "base/Language.h"

#include "base/IniFile.h"

#include <QDir>

namespace tracora {

uint8_t LanguageIndex = 0;

QString layerLabel(int layer)
{
    static const char *const de[] = {"K1", "B1", "K2", "B2", "I1", "I2", "U"};
    static const char *const en[] = {"C1", "S1", "C2", "S2", "I1", "I2", "O"};
    // For example, layer 3 gives "K2" in German and "C2" otherwise.
    if (layer < 1 || layer > 7) return {};
    return QString::fromLatin1(LanguageIndex == 0 ? de[layer - 1] : en[layer - 1]);
}

uint8_t readLanguageFile(const QString &folder)
{
    return languageFromIni(IniFile(QDir(folder).filePath(QStringLiteral("SPRACHE.INI"))));
}

uint8_t languageFromIni(const IniFile &ini)
{
    const int v = ini.readInteger(QStringLiteral("Sprache"), QStringLiteral("Sprache"), 0);
    return static_cast<uint8_t>(v >= 0 && v <= 2 ? v : 0);
}

}  // namespace tracora
