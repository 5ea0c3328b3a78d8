#include "shell/BatchExport.h"

#include "base/IniFile.h"
#include "base/Language.h"
#include "output/GerberJob.h"

#include <QDir>
#include <QFileInfo>

namespace tracora {

int RunExportMode(const CommandLine &cl, const QString &applicationDir, QStringList &errors)
{
    for (const QString &folder : AppPaths::programFolders(applicationDir)) {
        if (QFileInfo::exists(QDir(folder).filePath(QStringLiteral("SPRACHE.INI")))) {
            LanguageIndex = readLanguageFile(folder);
            break;
        }
    }
    const AppPaths paths = AppPaths::detect(applicationDir, false);
    const IniFile ini(paths.settingsFile());
    return RunBatchExport(cl.layoutFile, cl.exportFolder, ini, errors);
}

}  // namespace tracora
