#pragma once
#include "shell/CommandLine.h"

#include <QString>
#include <QStringList>

namespace tracora {

// The unattended import: "--import=C1=top.gbr ... --import=drill=holes.drl" or
// "--import=folder" (its files assigned by name, the assignment listed in `out`), read into a
// new board "XGerber" as the dialog's import does it, then saved with "--save-as=" and/or
// exported with "--export=". Drill units and format are detected unless "--drill-format="
// gives them. A file that cannot be used is named in `errors` and the run ends with 2
// (what the other files gave is still saved); 0 when everything was read and written.
int RunImportMode(const CommandLine &cl, const QString &applicationDir, QString &out, QStringList &errors);

}  // namespace tracora
