#pragma once
#include "base/Language.h"

#include <array>

namespace tracora {

// "Remove connections" report; %1 is the count.
inline constexpr Text3 kConnectionsRemoved{"Es konnten %1 Luftlinien entfernt werden.",
                                           "%1 connections (rubberbands) removed.",
                                           "%1 connexions (élastiques) supprimées."};
inline constexpr Text3 kConnectionsRemaining{"Es verbleiben noch %1 Luftlinien",
                                             "%1 connections (rubberbands) remaining.",
                                             "%1 connexions (élastiques) restantes."};

inline constexpr std::array kAutomationTexts{kConnectionsRemoved, kConnectionsRemaining};

}  // namespace tracora
