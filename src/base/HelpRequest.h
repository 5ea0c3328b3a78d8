#pragma once
#include <functional>

namespace tracora {

// A dialog asks the main window for help on a topic; the main window installs the handler.
void setHelpHandler(std::function<void(int topic)> handler);
void requestHelp(int topic);

}  // namespace tracora
