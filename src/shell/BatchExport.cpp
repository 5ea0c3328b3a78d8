#include "shell/BatchExport.h"

#include "base/IniFile.h"
#include "base/Language.h"
#include "output/GerberJob.h"

namespace tracora {

int RunExportMode(const CommandLine &cl, const QString &applicationDir, QStringList &errors)
{
    LanguageIndex = AppPaths::readLanguage(applicationDir);
    const AppPaths paths = AppPaths::detect(applicationDir, false);
    const IniFile ini(paths.settingsFile());
    return RunBatchExport(cl.layoutFile, cl.exportFolder, ini, errors);
}

}  // namespace tracora
