#pragma once

namespace tracora {

// Builds the application, the main window, and runs the event loop.
int runApplication(int argc, char **argv);

}  // namespace tracora
