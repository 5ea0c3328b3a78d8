#pragma once
#include "shell/AppPaths.h"

#include <QString>
#include <QStringList>

namespace tracora {

// The unattended export of "/EXPORT=folder": no window, no dialog, no settings written.
// Problems go to `errors`; the result is the process exit status.
int RunExportMode(const CommandLine &cl, QStringList &errors);

}  // namespace tracora
