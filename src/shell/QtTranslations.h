#pragma once
#include <cstdint>

namespace tracora {

// Qt writes the buttons of message boxes and the labels, columns and places of its file
// dialogs in English. The platform's own catalogues (Debian's qt6-translations-l10n:
// qtbase_de, qtbase_fr) hold them in German and French; this installs the one of the chosen
// language (0 German, 1 English, 2 French) and removes an earlier one. English needs none.
// Returns false when the catalogue cannot be found.
bool installQtTranslations(uint8_t language);

}  // namespace tracora
