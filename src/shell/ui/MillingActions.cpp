/*
 * Runs isolation milling for the active board. run stores the editing state, then opens the dialog
 * with two callbacks that compute availability and job lines for the board. After that it computes
 * the outlines behind a progress window, shows them, and writes the HPGL files. The outlines are
 * kept as a shared pointer to integer contours converted to QPointF paths. The renderer gets them
 * together with the cutter width, or 0 when the panel asks for hairlines. The start folder and the
 * remembered folder come from either the layout or the plt settings, depending on equalDir.
 */
#include "shell/ui/MillingActions.h"

#include "automation/Texts.h"
#include "automation/ui/MillingProgress.h"
#include "automation/ui/OutlinePanel.h"
#include "automation/ui/UmrissDlg.h"
#include "base/ui/ActionHelpers.h"
#include "model/BoardList.h"
#include "output/GerberJob.h"
#include "output/Texts.h"
#include "output/ui/LochDlg.h"
#include "view/ui/BoardRenderer.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace tracora {

// message_ is stored as a reference to the caller's MessageFn, so that object must outlive this
// group.
MillingActions::MillingActions(QWidget *window, Project &project, EditingState &state, Settings &settings,
                               BoardRenderer &renderer, const MessageFn &message)
    : QObject(window), window_(window), project_(project), state_(state), settings_(settings), renderer_(renderer),
      message_(message)
{
    action_ = MakeAction(this, "UmrissHPGLplt1", kMenuMilling.str());
    connect(action_, &QAction::triggered, this, &MillingActions::run);
    // The dialog has the window as its parent; the panel is created without a parent and stays
    // hidden until showOutlines.
    dialog_ = new TUmrissDlg(window);
    panel_ = new OutlinePanel;
    panel_->hide();
    connect(panel_, &OutlinePanel::removeRequested, this, &MillingActions::removeOutlines);
    connect(panel_, &OutlinePanel::hairlineChanged, this, &MillingActions::redraw);
    // The default save prompt appends "plt" when the name has no suffix, and returns the first
    // selected file or an empty string on Cancel.
    askSaveFile = [this](const QString &suggested) {
        QFileDialog d(window_, QString(), suggested, FileDialogFilters(kMillingFilter.str()).join(";;"));
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setFileMode(QFileDialog::AnyFile);
        d.setDefaultSuffix(QStringLiteral("plt"));
        return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().first() : QString();
    };
}

QString MillingActions::startFolder() const
{
    // With equalDir the layout folders are used, otherwise the plt ones, and a fixed folder wins
    // over the last-used one. Example: equalDir off, dirPlt empty and lastPlt "/x" gives "/x".
    QString folder = settings_.equalDir ? (settings_.dirLayout.isEmpty() ? settings_.lastLayout : settings_.dirLayout)
                                        : (settings_.dirPlt.isEmpty() ? settings_.lastPlt : settings_.dirPlt);
    // If both are empty, the folder of the project file is used.
    if (folder.isEmpty() && !project_.fileName.isEmpty()) folder = QFileInfo(project_.fileName).absolutePath();
    // Only an existing directory is returned; anything else gives an empty string.
    return QFileInfo(folder).isDir() ? folder : QString();
}

// Only ever updates the last-used slot and leaves the fixed folder setting alone.
void MillingActions::rememberFolder(const QString &folder)
{
    (settings_.equalDir ? settings_.lastLayout : settings_.lastPlt) = folder;
}

bool MillingActions::mayWrite(const QString &path) const
{
    // A path that does not exist yet is allowed without asking.
    if (!QFileInfo::exists(path)) return true;
    const QString text = kFileExistsA.str() + u'"' + QDir::toNativeSeparators(path) + u'"' + kFileExistsB.str();
    return message_(QMessageBox::Question, QStringLiteral("Tracora"), BoxText(text),
                    QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

// 0 makes the renderer draw hairlines; otherwise the cutter width is used in board units.
double MillingActions::drawnWidth() const { return panel_->hairline() ? 0 : double(width_); }

// After removeOutlines, outlines_ is null, so this clears the drawn outlines.
void MillingActions::redraw() { renderer_.setMillingOutlines(outlines_, drawnWidth()); }

void MillingActions::showOutlines(const ContourList &outlines, int32_t width)
{
    auto paths = std::make_shared<std::vector<std::vector<QPointF>>>();
    paths->reserve(outlines.size());
    for (const Contour &c : outlines) {
        std::vector<QPointF> path;
        path.reserve(c.size());
        for (const IPoint &p : c) path.emplace_back(p.x, p.y);
        paths->push_back(std::move(path));
    }
    // The new paths replace the old ones as a whole rather than being edited in place.
    outlines_ = std::move(paths);
    width_ = width;
    redraw();
    panel_->show();
}

void MillingActions::removeOutlines()
{
    panel_->hide();
    outlines_.reset();
    redraw();
}

void MillingActions::run()
{
    // Skipped when no handler has been set.
    if (toStandardMode) toStandardMode();
    StoreBoardState(project_, state_);
    const Board *board = project_.active();
    if (!board) return;
    const bool mil = state_.unitMil;
    // Both callbacks capture the board pointer and the unit by value, and the dialog calls them
    // only while it is open. release follows exec whether or not the dialog was accepted.
    dialog_->prepare([board](const MillingSettings &s) { return ComputeMillingAvailability(*board, s); },
                     [board, mil](const MillingSettings &s) { return MillingJobLines(PlanMillingJobs(*board, s), mil); },
                     project_.boards.size() > 1 ? board->name.trimmed() : QString());
    const bool accepted = dialog_->exec() == QDialog::Accepted;
    dialog_->release();
    if (!accepted) return;
    const MillingSettings s = EffectiveMillingSettings(*board, dialog_->settings());
    // Clears the previous outlines first, so a cancelled or failed run leaves none on screen.
    removeOutlines();

    // Once, whichever of the chosen sides has its ground plane on.
    const bool plane = (s.layers[0] && board->record.PlaneOn[C1 - 1]) || (s.layers[1] && board->record.PlaneOn[C2 - 1]);
    if (plane)
        message_(QMessageBox::Warning, kMillingPlaneIgnoredTitle.str(), kMillingPlaneIgnored.str(), QMessageBox::Ok);

    const QString folder = startFolder();
    const QString suggested = QDir(folder).filePath(ExportStem(project_.fileName, project_, true) + QStringLiteral(".plt"));
    // Separate files: the base name first; Cancel computes nothing.
    QString path;
    // For separate files the name is asked for before the long computation, so Cancel here costs
    // nothing.
    if (s.separateFiles) {
        path = askSaveFile(suggested);
        if (path.isEmpty()) return;
    }

    MillingRun result;
    {
        MillingProgressWindow progress(window_);
        progress.show();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        result = ComputeMilling(*board, s, settings_.camNullpunkt, mil,
                                [&progress](MillingStep step, int pass, int passes, double done) {
                                    // Whatever report returns goes straight back to
                                    // ComputeMilling.
                                    return progress.report(step, pass, passes, done);
                                });
        QApplication::restoreOverrideCursor();
    }
    // On cancel nothing is shown or written, and the old outlines are already gone.
    if (result.cancelled) return;
    showOutlines(result.outlines, s.cutterWidth);

    // One file: the outlines are computed, now the name; Cancel writes nothing.
    if (!s.separateFiles) {
        path = askSaveFile(suggested);
        if (path.isEmpty()) return;
    }
    const QFileInfo info(path);
    rememberFolder(info.absolutePath());
    // "/p/board.plt" gives the base "/p/board", from which MillingFilesAt derives each file name.
    const QString base = QDir(info.absolutePath()).filePath(info.completeBaseName());
    std::vector<HpglFile> files = MillingFilesAt(result, s, base);
    // The single file goes exactly where the save dialog said (it asked about overwriting).
    if (!s.separateFiles && !files.empty()) files.front().path = path;
    QStringList problems;
    for (size_t k = 0; k < files.size(); ++k) {
        // Only the first file in single-file mode skips the overwrite question. A declined file is
        // skipped silently and is not reported as a problem.
        const bool asked = k == 0 && !s.separateFiles;
        if (!asked && !mayWrite(files[k].path)) continue;
        const QString err = WriteHpgl(files[k].path, files[k].text);
        if (!err.isEmpty()) problems << err;
    }
    // Dropped walks and walks without a sample point are added to the report as counts.
    if (result.walksTooLong || result.withoutSamplePoint)
        problems << kMillingDropped.str().arg(result.walksTooLong).arg(result.withoutSamplePoint);
    // All write errors and drop counts are shown together in one message, joined by "\r".
    if (!problems.isEmpty()) Inform(message_, problems.join(QStringLiteral("\r")));
}

// The dialog handles its own persistence in both directions.
void MillingActions::readSettings(const IniFile &ini) { dialog_->readSettings(ini); }

void MillingActions::writeSettings(IniFile &ini) const { dialog_->writeSettings(ini); }

}  // namespace tracora
