#pragma once
#include <QTranslator>

namespace tracora {

// Qt writes the buttons of message boxes and the labels of file dialogs in English. This
// translator answers those texts in the language chosen by SPRACHE.INI (read at each call, so
// it follows LanguageIndex); every other text is left to Qt.
class StandardTextTranslator : public QTranslator {
public:
    using QTranslator::QTranslator;
    QString translate(const char *context, const char *sourceText, const char *disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }
};

// Installs one StandardTextTranslator for the whole application; later calls do nothing.
void installStandardTextTranslator();

}  // namespace tracora
