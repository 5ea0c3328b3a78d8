#pragma once
#include <QString>
#include <cstdint>

namespace tracora {

// 0 German, 1 English, 2 French. Set once at start-up, then only read.
extern uint8_t LanguageIndex;

// Picks one of three texts (UTF-8 literals) by LanguageIndex.
inline QString L(const char *de, const char *en, const char *fr)
{
    switch (LanguageIndex) {
    case 1: return QString::fromUtf8(en);
    case 2: return QString::fromUtf8(fr);
    default: return QString::fromUtf8(de);
    }
}

// A three-language text kept in a table.
struct Text3 {
    const char *de;
    const char *en;
    const char *fr;
    QString str() const { return L(de, en, fr); }
};

// Label of a LayerId 1..7 in the current language ("K1" / "C1" ...); empty for other values.
QString layerLabel(int layer);

// Reads "SPRACHE.INI" ([Sprache] Sprache=) from the given folder; missing file or key gives 0.
uint8_t readLanguageFile(const QString &folder);
class IniFile;
// The same for the file's contents; values other than 0, 1 and 2 give 0.
uint8_t languageFromIni(const IniFile &ini);

}  // namespace tracora
