/*
 * Adds the Gerber import action to a window and runs it. The action shows the shared import
 * dialog, and each Accepted result is turned into board objects by RunGerberImport, optionally
 * optimised with a progress dialog. The objects then go either onto a new board or in place of the
 * active board's contents. A refused overwrite or an empty result reopens the dialog, so the loop
 * runs until an import succeeds or the dialog is closed.
 */
#include "exchange/ui/ImportActions.h"

#include "base/ui/ActionHelpers.h"
#include "exchange/GerberImportJob.h"
#include "exchange/Texts.h"
#include "exchange/ui/GerberImportDlg.h"
#include "model/BoardList.h"
#include "model/Undo.h"

#include <QApplication>
#include <QProgressDialog>

namespace tracora {

using namespace exchangetexts;

ImportActions::ImportActions(QWidget *window, Project &project, EditingState &state, const ColorTable &colours,
                             const MessageFn &message)
    : QObject(window), window_(window), project_(project), state_(state), colours_(colours), message_(message)
{
    // One dialog serves every import, so the files and format chosen last time are still there on
    // the next call.
    dlg_ = new TGerberImport_Dlg(message, window);
    import_ = MakeAction(this, "GerberImport1", kMenuImport.str());
    connect(import_, &QAction::triggered, this, &ImportActions::gerberImport);
}

void ImportActions::gerberImport()
{
    emit aboutToImport();
    StoreBoardState(project_, state_);
    const Board *b = project_.active();
    dlg_->prepare(colours_, b && !b->objects.empty());
    // An Accepted dialog whose runImport returns false is shown again; Close ends the loop.
    while (dlg_->exec() == QDialog::Accepted)
        if (runImport()) break;
}

bool ImportActions::runImport()
{
    // Without an active board the import always goes to a new board.
    const bool intoNew = dlg_->newBoard() || !project_.active();
    if (!intoNew && !project_.active()->objects.empty() &&
        message_(QMessageBox::Question, kCaption.str(), BoxText(kDeleteAll.str() + "\r\r" + kContinue.str()),
                 QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
        return false;

    GerberImportJob job = dlg_->job();
    GerberImportResult result;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const bool optimise = job.optimise;
        // Optimising is taken out of RunGerberImport and done here, so it can show progress and be
        // cancelled.
        job.optimise = false;
        result = RunGerberImport(job);
        QApplication::restoreOverrideCursor();
        if (optimise) {
            QProgressDialog progress(kOptimizing.str(), kCancelEsc.str(), 0, 100, window_);
            progress.setWindowTitle(kCaption.str());
            progress.setWindowModality(Qt::WindowModal);
            progress.setMinimumDuration(300);
            OptimizeConnectedTracks(result.objects, [&](size_t done, size_t total) {
                // done and total map to a percentage, so 50 of 200 gives 25 and a total of zero
                // gives 0. processEvents keeps the progress dialog responsive, and the callback
                // returns false once the user cancels.
                progress.setValue(total ? int(done * 100 / total) : 0);
                QApplication::processEvents();
                return !progress.wasCanceled();
            });
        }
    }
    if (!result.problems.isEmpty()) message_(QMessageBox::Warning, kCaption.str(), BoxText(result.problems.join("\r\r")), QMessageBox::Ok);
    if (result.objects.empty()) {
        message_(QMessageBox::Information, kCaption.str(), kNothingImported.str(), QMessageBox::Ok);
        return false;
    }
    if (intoNew) {
        AddBoard(project_, state_, QString::fromLatin1(kImportBoardName), 1600000, 1000000);
        ReplaceBoardContents(project_, state_, std::move(result.objects));
        StoreBoardState(project_, state_);
        project_.modified = true;
        emit boardAdded();
    } else {
        // Only the replacement of an existing board's contents runs inside a committed
        // Transaction; the new-board path does not use one.
        Transaction t(project_, state_);
        ReplaceBoardContents(project_, state_, std::move(result.objects));
        t.commit();
        StoreBoardState(project_, state_);
        project_.modified = true;
        emit boardChanged();
    }
    return true;
}

}  // namespace tracora
