#include "shell/BatchExport.h"

#include <QDir>
#include <QFileInfo>

namespace tracora {

int RunExportMode(const CommandLine &cl, QStringList &errors)
{
    if (!QFileInfo(cl.layoutFile).isFile()) errors << QStringLiteral("Invalid Filename: ") + cl.layoutFile;
    if (!QFileInfo(cl.exportFolder).isDir()) errors << QStringLiteral("Invalid Exportpath: ") + cl.exportFolder;
    if (!errors.isEmpty()) return 1;
    errors << QStringLiteral("This build of Tracora cannot write manufacturing files yet.");
    return 3;
}

}  // namespace tracora
