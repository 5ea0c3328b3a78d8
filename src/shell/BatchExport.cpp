/*
 * Runs the command-line modes that need no window. RunUnattended sets the language, then settles a
 * refused argument, --help and --version itself. It hands any other request to the import, image,
 * DRC, HPGL or Gerber export runner. The runners shown here call AppPaths::detect with create
 * false and only read the settings file, so they create nothing in the data folder.
 */
#include "shell/BatchExport.h"

#include "base/IniFile.h"
#include "base/Language.h"
#include "output/GerberJob.h"
#include "output/ImageExport.h"
#include "shell/BatchDrc.h"
#include "shell/BatchImport.h"
#include "shell/HelpPages.h"
#include "shell/MillingRun.h"
#include "shell/Texts.h"
#include "view/ColorTable.h"

#include <algorithm>

namespace tracora {

int RunExportMode(const CommandLine &cl, const QString &applicationDir, QStringList &errors)
{
    // Each runner sets the language itself, so its texts also follow SPRACHE.INI when it is called
    // without RunUnattended.
    LanguageIndex = AppPaths::readLanguage(applicationDir);
    const AppPaths paths = AppPaths::detect(applicationDir, false);
    const IniFile ini(paths.settingsFile());
    return RunBatchExport(cl.layoutFile, cl.exportFolder, ini, errors);
}

int RunUnattended(const CommandLine &cl, const QString &applicationDir, QString &out, QStringList &errors)
{
    LanguageIndex = AppPaths::readLanguage(applicationDir);
    // A refused argument is reported before --help and --version are looked at, so it wins over
    // both.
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
        // The help index is looked up in the language just read.
        const QString help = findHelpPage(kHelpIndexTopic, LanguageIndex, helpFolders(applicationDir));
        out = VersionText() + u'\n' + shelltexts::kVersionLanguageFile.str() + (language.isEmpty() ? none : language) +
              u'\n' + shelltexts::kVersionHelp.str() + (help.isEmpty() ? none : help) + u'\n';
        return ExitSuccess;
    }
    // The first mode that matches runs; when none does, the Gerber export is the default.
    if (cl.importMode()) return RunImportMode(cl, applicationDir, out, errors);
    if (cl.imageMode()) return RunImageMode(cl, applicationDir, errors);
    if (cl.drcMode()) return RunDrcMode(cl, applicationDir, out, errors);
    if (cl.hpglMode()) return RunHpglMode(cl, applicationDir, errors);
    return RunExportMode(cl, applicationDir, errors);
}

int RunImageMode(const CommandLine &cl, const QString &applicationDir, QStringList &errors)
{
    LanguageIndex = AppPaths::readLanguage(applicationDir);
    if (cl.layoutFile.isEmpty()) {
        errors << shelltexts::kImageNeedsLayout.str();
        return ExitError;
    }
    // The colours of the scheme the user draws with.
    const AppPaths paths = AppPaths::detect(applicationDir, false);
    const IniFile ini(paths.settingsFile());
    ColorSchemes schemes;
    schemes.loadAll(paths.dataFolder);
    // A stored scheme outside the valid range is pulled to the nearest valid one, so -1 becomes 0.
    const int scheme = std::clamp(ini.readInteger("Optionen", "Farbschema", 0), 0, kSchemeCount - 1);
    return RunImageExport(cl.layoutFile, cl.imageFile, cl.dpi, cl.blackWhite, schemes.scheme(scheme), errors);
}

}  // namespace tracora
