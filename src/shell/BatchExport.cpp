#include "shell/BatchExport.h"

#include "base/IniFile.h"
#include "base/Language.h"
#include "output/GerberJob.h"
#include "shell/BatchImport.h"
#include "shell/HelpPages.h"
#include "shell/Texts.h"

namespace tracora {

int RunExportMode(const CommandLine &cl, const QString &applicationDir, QStringList &errors)
{
    LanguageIndex = AppPaths::readLanguage(applicationDir);
    const AppPaths paths = AppPaths::detect(applicationDir, false);
    const IniFile ini(paths.settingsFile());
    return RunBatchExport(cl.layoutFile, cl.exportFolder, ini, errors);
}

int RunUnattended(const CommandLine &cl, const QString &applicationDir, QString &out, QStringList &errors)
{
    LanguageIndex = AppPaths::readLanguage(applicationDir);
    if (cl.problem != CommandLine::Problem::None) {
        errors << cl.problemText() << shelltexts::kTryHelp.str();
        return ExitError;
    }
    if (cl.help) {
        out = UsageText();
        return ExitSuccess;
    }
    if (cl.version) {
        // Also where the language file and the help pages were found, so that an installation
        // can be checked without opening a window.
        const QString none = shelltexts::kNotFound.str();
        const QString language = AppPaths::languageFolder(applicationDir);
        const QString help = findHelpPage(kHelpIndexTopic, LanguageIndex, helpFolders(applicationDir));
        out = VersionText() + u'\n' + shelltexts::kVersionLanguageFile.str() + (language.isEmpty() ? none : language) +
              u'\n' + shelltexts::kVersionHelp.str() + (help.isEmpty() ? none : help) + u'\n';
        return ExitSuccess;
    }
    if (cl.importMode()) return RunImportMode(cl, applicationDir, out, errors);
    return RunExportMode(cl, applicationDir, errors);
}

}  // namespace tracora
