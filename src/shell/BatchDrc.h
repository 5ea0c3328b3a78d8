#pragma once
#include "automation/Drc.h"
#include "base/IniFile.h"
#include "shell/CommandLine.h"

#include <QString>
#include <QStringList>

namespace tracora {

// One line per entry: its text, its layer, the marker's centre x and y in mm from the origin,
// and the marker's width × height in mm.
QString DrcReport(const DrcResult &result, const BoardRecord &record);

// "--drc[=report.txt]": checks the whole active board with the stored rules, without a
// window; the report goes to the file or to `out`. Exit status 0 without entries, 1 with
// entries, 2 when the layout cannot be read or the report cannot be written.
int RunDrcMode(const CommandLine &cl, const QString &applicationDir, QString &out, QStringList &errors);

}  // namespace tracora
