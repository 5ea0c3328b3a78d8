#pragma once
#include "shell/AppPaths.h"

#include <QString>
#include <QStringList>

namespace tracora {

// The unattended export of "/EXPORT=folder": the Gerber set and "<name>.xln" of the active
// board. No window, no dialog, and the settings file is only read. Problems go to `errors`;
// the result is the process exit status (0 done, 2 any error).
int RunExportMode(const CommandLine &cl, const QString &applicationDir, QStringList &errors);

// The unattended picture of "--image=file": the active board as the image export writes it
// (--dpi, default 600; --bw). No window and no display; the settings file is only read.
int RunImageMode(const CommandLine &cl, const QString &applicationDir, QStringList &errors);

// Everything a command line asks for that needs no window: the usage, the version, a refused
// argument and the unattended commands. The language is read first, so every text follows
// SPRACHE.INI. Standard output goes to `out`, problems to `errors`; returns the exit status.
int RunUnattended(const CommandLine &cl, const QString &applicationDir, QString &out, QStringList &errors);

}  // namespace tracora
