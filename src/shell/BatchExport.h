#pragma once
#include "shell/AppPaths.h"

#include <QString>
#include <QStringList>

namespace tracora {

// The unattended export of "/EXPORT=folder": the Gerber set and "<name>.xln" of the active
// board. No window, no dialog, and the settings file is only read. Problems go to `errors`;
// the result is the process exit status (0 done, 1 bad file or folder, 2 a write failed).
int RunExportMode(const CommandLine &cl, const QString &applicationDir, QStringList &errors);

}  // namespace tracora
