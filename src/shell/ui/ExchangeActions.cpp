/*
 * Runs the text export and import and the external plug-in commands against the project's active
 * board, each bound to a QAction made in the constructor. The file dialogs and the plug-in wait
 * window are reached through replaceable function members, and messages through the message
 * callback. An import and an applied plug-in answer both fill the edit controller's clipboard and
 * may start Paste placement, so imported objects are placed with the paste gesture. Enabled states
 * change only when refresh is called.
 */
#include "shell/ui/ExchangeActions.h"

#include "base/Language.h"
#include "base/ui/ActionHelpers.h"
#include "editing/PluginAnswer.h"
#include "editing/Texts.h"
#include "editing/ui/EditActions.h"
#include "exchange/PluginRun.h"
#include "exchange/Texts.h"
#include "model/BoardList.h"
#include "shell/Settings.h"
#include "shell/ui/PluginDlg.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace tracora {

using namespace exchangetexts;

ExchangeActions::ExchangeActions(QWidget *window, Project &project, EditingState &state, Settings &settings,
                                 EditActions &edit, const MessageFn &message)
    : QObject(window), window_(window), project_(project), state_(state), settings_(settings), edit_(edit),
      message_(message)
{
    export_ = MakeAction(this, "TextIOExport1", kMenuTextExport.str());
    import_ = MakeAction(this, "TextIOImport1", kMenuTextImport.str());
    define_ = MakeAction(this, "PluginDefinieren1", kMenuDefinePlugin.str());
    run_ = MakeAction(this, "PluginAusfuehren1", kMenuRunPlugin.str());
    connect(export_, &QAction::triggered, this, &ExchangeActions::exportText);
    connect(import_, &QAction::triggered, this, &ExchangeActions::importText);
    connect(define_, &QAction::triggered, this, &ExchangeActions::definePlugin);
    connect(run_, &QAction::triggered, this, &ExchangeActions::runPlugin);
    // The dialog titles are the menu captions with their '&' accelerator marks removed.
    askSaveFile = [this](const QString &suggested) {
        return QFileDialog::getSaveFileName(window_, kMenuTextExport.str().remove(u'&'), suggested, kTextFilter.str());
    };
    askOpenFile = [this](const QString &folder) {
        return QFileDialog::getOpenFileName(window_, kMenuTextImport.str().remove(u'&'), folder, kTextFilter.str());
    };
    waitForRun = [this](PluginRun &run) {
        TPluginWaitDlg wait(run, window_);
        wait.exec();
    };
    refresh();
}

TPluginDlg &ExchangeActions::pluginDialog()
{
    // Made on the first call and reused afterwards, so the same dialog object serves every Define
    // Plugin command.
    if (!pluginDlg_) {
        pluginDlg_ = new TPluginDlg(window_);
        pluginDlg_->refuse = [this](const QString &text) {
            message_(QMessageBox::Warning, QStringLiteral("Tracora"), text, QMessageBox::Ok);
        };
    }
    return *pluginDlg_;
}

void ExchangeActions::refresh()
{
    const Board *b = project_.active();
    // Export needs at least one object, import only an active board, and a plug-in run also needs
    // the configured plug-in path to name an existing file.
    export_->setEnabled(b && !b->objects.empty());
    import_->setEnabled(b != nullptr);
    run_->setEnabled(b && QFileInfo(settings_.pluginExe).isFile());
}

TextImportDefaults ExchangeActions::importDefaults() const
{
    TextImportDefaults d;
    d.activeLayer = state_.board.ActiveLayer;
    d.trackWidth = state_.trackWidth;
    d.zoneClearance = state_.defaultClearance;
    return d;
}

QString ExchangeActions::textFolder() const
{
    // Falls back in order: the folder last used for text in this run, the project file's folder,
    // the configured layout folder, then the home folder.
    if (!lastTextFolder_.isEmpty()) return lastTextFolder_;
    if (!project_.fileName.isEmpty()) return QFileInfo(project_.fileName).absolutePath();
    return settings_.dirLayout.isEmpty() ? QDir::homePath() : settings_.dirLayout;
}

void ExchangeActions::exportText()
{
    Board *b = project_.active();
    if (!b || b->objects.empty()) return;
    emit aboutToChange();
    size_t n = 0;
    // Counts the selected objects; when there are any, the user must confirm that only those n are
    // exported, any answer but OK cancels, and n > 0 becomes the selected-only flag.
    for (const auto &o : b->objects) n += o->Selected ? 1 : 0;
    if (n > 0 && message_(QMessageBox::Information, QStringLiteral("Tracora"), kOnlySelected.str().arg(n),
                          QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
        return;
    // An unsaved project suggests Tracora.txt; otherwise only the last suffix is dropped, e.g. a
    // project named a.b.x suggests a.b.txt.
    const QString base = project_.fileName.isEmpty() ? QStringLiteral("Tracora")
                                                     : QFileInfo(project_.fileName).completeBaseName();
    const QString path = askSaveFile(QDir(textFolder()).filePath(base + QStringLiteral(".txt")));
    if (path.isEmpty()) return;
    // The folder is remembered before the file is written, so it is offered again even when the
    // export fails.
    lastTextFolder_ = QFileInfo(path).absolutePath();
    if (const QString e = ExportTextFile(path, b->objects, n > 0); !e.isEmpty())
        message_(QMessageBox::Critical, QStringLiteral("Tracora"), e, QMessageBox::Ok);
}

void ExchangeActions::importText()
{
    if (!project_.active()) return;
    const QString path = askOpenFile(textFolder());
    if (path.isEmpty()) return;
    lastTextFolder_ = QFileInfo(path).absolutePath();
    // Emitted only once a file has been chosen, so cancelling the dialog leaves any running
    // gesture alone.
    emit aboutToChange();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TextImportResult r = ImportTextFile(path, importDefaults());
    // The wait cursor is restored right after reading, before any message box appears.
    QApplication::restoreOverrideCursor();
    if (!r.ok()) {
        message_(QMessageBox::Warning, QStringLiteral("Tracora"), BoxText(kTextReadFailed.str() + r.error),
                 QMessageBox::Ok);
        return;
    }
    if (r.objects.empty()) {
        message_(QMessageBox::Information, QStringLiteral("Tracora"), kNoValidData.str(), QMessageBox::Ok);
        return;
    }
    Clipboard &clip = edit_.controller().clipboard();
    // The imported objects replace the clipboard contents and its reference is reset, and the
    // commands are refreshed before placement starts.
    clip.objects = std::move(r.objects);
    clip.reference.reset();
    edit_.refreshCommands();
    startPaste();
}

// Paste placement with the new clipboard, afresh when it was already running.
void ExchangeActions::startPaste()
{
    if (edit_.controller().mode() == EditMode::PastePlacement) edit_.setMode(EditMode::Standard);
    edit_.setMode(EditMode::PastePlacement);
}

void ExchangeActions::definePlugin()
{
    TPluginDlg &dlg = pluginDialog();
    dlg.setPath(settings_.pluginExe);
    dlg.exec();
    // The path is read back whatever exec returned, and refresh then re-evaluates Run Plugin
    // against it.
    settings_.pluginExe = dlg.path();
    refresh();
}

void ExchangeActions::runPlugin()
{
    Board *b = project_.active();
    if (!b) return;
    emit aboutToChange();
    StoreBoardState(project_, state_);
    // The run (and its private folder) ends before anything is shown or changed.
    PluginOutcome outcome;
    int code;
    QString error;
    ObjectList answer;
    {
        PluginRun run;
        // When start fails the wait window is skipped, yet outcome, code and error are still read;
        // everything is copied out inside this block because run is destroyed at its closing
        // brace.
        if (run.start(settings_.pluginExe, *b, state_.board, LanguageIndex, importDefaults())) waitForRun(run);
        outcome = run.outcome();
        code = run.code();
        error = run.error();
        answer = run.takeAnswer();
    }
    const auto tell = [this](QMessageBox::Icon icon, const QString &text) {
        message_(icon, QStringLiteral("Tracora"), BoxText(text), QMessageBox::Ok);
    };
    // Every outcome other than Apply ends the command after at most one message; Unchanged stays
    // silent unless the run left an error text.
    switch (outcome) {
    case PluginOutcome::NotStarted: tell(QMessageBox::Warning, kPluginNotStarted.str() + error); return;
    case PluginOutcome::Crashed: tell(QMessageBox::Warning, kPluginCrashed.str()); return;
    case PluginOutcome::Cancelled: tell(QMessageBox::Information, kPluginCancelled.str()); return;
    case PluginOutcome::ErrorCode: tell(QMessageBox::Warning, kPluginExitCode.str() + QString::number(code)); return;
    case PluginOutcome::Unchanged:
        if (!error.isEmpty()) tell(QMessageBox::Warning, error);
        return;
    case PluginOutcome::Apply: break;
    }
    Clipboard &clip = edit_.controller().clipboard();
    clip.objects = std::move(answer);
    clip.reference.reset();
    // When runOrRevert reports failure, the only message given is the too-many-components warning.
    if (!edit_.runOrRevert([&](Board &board) { return ApplyPluginAnswer(board, code, clip); })) {
        tell(QMessageBox::Warning, kPasteTooManyComponents.str());
        return;
    }
    edit_.refreshCommands();
    // Only exit codes 3 and 4 with objects left in the clipboard go on to paste placement; other
    // applied answers end here.
    if ((code == 3 || code == 4) && !clip.empty()) startPaste();
}

}  // namespace tracora
