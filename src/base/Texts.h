#pragma once
#include "base/Language.h"

#include <array>

namespace tracora {

// Texts shared by the dialogs of every subsystem.
inline constexpr Text3 kHelpButtonTip{"Hilfe (F1)", "Help (F1)", "Aide (F1)"};

inline constexpr std::array kBaseTexts{&kHelpButtonTip};

}  // namespace tracora
