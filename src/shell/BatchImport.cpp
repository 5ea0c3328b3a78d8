/*
 * Runs the unattended import: each "--import" argument fills a GerberImportJob, either one slot
 * ("name=file") or every slot a folder's files are assigned to. The drill format is then chosen,
 * the import runs, and what it read becomes the only contents of a new board in a fresh project,
 * which is saved and/or exported. Messages collect in `errors` and the assignment made from
 * folders in `out`. A problem reported by the import makes the result 2, but the objects that were
 * read are still saved and exported; the early returns stop before anything is written.
 */
#include "shell/BatchImport.h"

#include "base/IniFile.h"
#include "exchange/GerberImportJob.h"
#include "exchange/Texts.h"
#include "model/BoardList.h"
#include "model/LayoutFile.h"
#include "output/GerberJob.h"
#include "shell/AppPaths.h"

#include <QDir>
#include <QFileInfo>

namespace tracora {

using namespace exchangetexts;

namespace {

// "\r" in the import's messages becomes a line break on the terminal.
QString plain(const QString &text) { return QString(text).replace(QStringLiteral("\r\r"), QStringLiteral(": ")).replace(u'\r', u' '); }

}  // namespace

int RunImportMode(const CommandLine &cl, const QString &applicationDir, QString &out, QStringList &errors)
{
    // Without a save or an export target the import would have no result, so the run stops before
    // any file is read.
    if (cl.saveAs.isEmpty() && cl.exportFolder.isEmpty()) {
        errors << kNoTarget.str();
        return ExitError;
    }
    GerberImportJob job;
    bool fromFolder = false;
    for (const QString &arg : cl.imports) {
        const qsizetype eq = arg.indexOf(u'=');
        // Only an "=" after at least one character can start a slot name; a name SlotFromName does
        // not know (-1), or an argument without "=", goes on to the folder test.
        const int slot = eq > 0 ? SlotFromName(arg.left(eq)) : -1;
        if (slot >= 0) {
            // The value kImportSlots stands for the drill file, smaller ones index the Gerber
            // slots; a later argument for the same slot replaces the earlier file.
            QString &target = slot == kImportSlots ? job.drill : job.gerber[size_t(slot)];
            target = arg.mid(eq + 1);
        } else if (QFileInfo(arg).isDir()) {
            const GerberImportJob found = AssignImportFolder(arg);
            // A folder fills only the slots it found files for, so a slot given before it keeps
            // its file unless the folder also has one for it.
            for (int s = 0; s < kImportSlots; ++s)
                if (!found.gerber[size_t(s)].isEmpty()) job.gerber[size_t(s)] = found.gerber[size_t(s)];
            if (!found.drill.isEmpty()) job.drill = found.drill;
            fromFolder = true;
        } else {
            errors << kBadSlot.str().arg(arg);
            return ExitError;
        }
    }
    // The assignment is only listed when a folder was used, since only then were slots chosen by
    // file name rather than by the user.
    if (fromFolder) {
        for (int s = 0; s < kImportSlots; ++s)
            if (!job.gerber[size_t(s)].isEmpty())
                out += kAssigned.str().arg(QLatin1String(SlotName(s)), QDir::toNativeSeparators(job.gerber[size_t(s)])) + u'\n';
        if (!job.drill.isEmpty()) out += kAssigned.str().arg(QStringLiteral("drill"), QDir::toNativeSeparators(job.drill)) + u'\n';
    }
    if (!job.any()) {
        errors << kNothingChosen.str();
        return ExitError;
    }
    // An explicit "--drill-format=" wins and a malformed one ends the run; otherwise the format is
    // only detected when there is a drill file, and detection writes straight into the job's
    // options.
    if (!cl.drillFormat.isEmpty()) {
        if (!ParseDrillFormat(cl.drillFormat, job.drillOptions.format)) {
            errors << kBadDrillFormat.str().arg(cl.drillFormat);
            return ExitError;
        }
    } else if (!job.drill.isEmpty()) {
        DetectExcellonFile(job.drill, job.drillOptions.format);
    }

    const GerberImportResult result = RunGerberImport(job);
    int status = ExitSuccess;
    // Every import problem is passed on and makes the exit status 2, yet the run goes on; only an
    // import that produced no object at all stops here.
    for (const QString &p : result.problems) errors << plain(p);
    if (!result.problems.isEmpty()) status = ExitError;
    if (result.objects.empty()) {
        errors << kNothingImported.str();
        return ExitError;
    }

    Project project;
    EditingState state;
    AddBoard(project, state, QString::fromLatin1(kImportBoardName), 1600000, 1000000);
    // A copy, because `result` is const and ReplaceBoardContents takes the list by move.
    ImportList objects = result.objects;
    ReplaceBoardContents(project, state, std::move(objects));
    // The board's contents were changed through `state`, so they are stored back into the project
    // before it is written or exported.
    StoreBoardState(project, state);

    if (!cl.saveAs.isEmpty()) {
        QString error;
        if (!WriteLayout(project, LayoutForm::Project, cl.saveAs, &error)) {
            // The message is the save-failed text, the native path and, when the writer gave one,
            // ": " and its reason.
            errors << kSaveFailed.str() + QDir::toNativeSeparators(cl.saveAs) + (error.isEmpty() ? QString() : ": " + error);
            return ExitError;
        }
    }
    if (!cl.exportFolder.isEmpty()) {
        // Settings of the export as the batch export reads them; never written.
        const AppPaths paths = AppPaths::detect(applicationDir, false);
        const IniFile ini(paths.settingsFile());
        // Without "--save-as" the export names its files as if the layout were called after the
        // import board with the ".trc6" extension.
        const QString stem = cl.saveAs.isEmpty() ? QString::fromLatin1(kImportBoardName) + QStringLiteral(".trc6") : cl.saveAs;
        QStringList messages;
        const int exported = ExportProjectFiles(project, stem, cl.exportFolder, ini, messages);
        errors << messages;
        // A failed export replaces the status; a successful one keeps a 2 left by import problems.
        if (exported != ExitSuccess) status = exported;
    }
    return status;
}

}  // namespace tracora
