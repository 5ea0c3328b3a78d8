/*
 * Wraps saving, opening and appending layouts in file dialogs and message boxes, on top of the
 * project functions that read and write the files. Saving goes through saveUnderName, which
 * settles the file extension with up to two questions, writes under a wait cursor, and then
 * updates the recent list and the remembered folder. Opening prepares the file first, then asks
 * about closing the current project, and only then adopts the loaded one, so a file that cannot be
 * read never disturbs the open project.
 */
#include "model/ui/LayoutCommands.h"

#include "model/Texts.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace tracora {
namespace {

const QString kProduct = QStringLiteral("Tracora");

// Restores the cursor when its scope ends, including early returns and exceptions. Each scope
// around it closes before any message box is shown.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

QString layoutFilter() { return kLayoutFilter.str() + QStringLiteral(";;") + kAllFilesFilter.str(); }

void rememberFolder(LayoutPlaces &places, const QString &path) { places.rememberLayoutFolder(QFileInfo(path).absolutePath()); }

bool askYesNo(QWidget *parent, const QString &text)
{
    return QMessageBox::question(parent, kProduct, messageText(text), QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

void openError(QWidget *parent, const QString &text)
{
    QMessageBox::critical(parent, kOpenTitle.str(), messageText(text));
}

void showSaveProblems(QWidget *parent, const SaveOutcome &out)
{
    // A failed save and a delete warning are reported independently, so both can appear for one
    // save.
    if (!out.ok) QMessageBox::information(parent, kProduct, messageText(out.message));
    if (!out.deleteWarning.isEmpty()) QMessageBox::warning(parent, kProduct, messageText(out.deleteWarning));
}

QString askSaveName(QWidget *parent, const QString &caption, const QString &proposed)
{
    // setDefaultSuffix adds "trc6" when the typed name has no suffix. Cancelling, or selecting
    // nothing, gives an empty string, which callers treat as cancelled.
    QFileDialog dlg(parent, caption, proposed, layoutFilter());
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setDefaultSuffix(QStringLiteral("trc6"));
    dlg.setFileMode(QFileDialog::AnyFile);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
    return dlg.selectedFiles().constFirst();
}

QString askOpenName(QWidget *parent, const QString &caption, const LayoutPlaces &places)
{
    return QFileDialog::getOpenFileName(parent, caption, places.layoutFolder(), layoutFilter());
}

// The extension rule with its two questions, then the write under the ".trc6" name.
bool saveUnderName(QWidget *parent, Project &p, EditingState &s, LayoutPlaces &places, const QString path,
                   bool newName, const BeforeBoardChange &recordUndo)
{
    // When the extension changes, the user is asked whether to keep the old file and, if the
    // target exists, whether to replace it; No to the second question cancels the save.
    const ExtensionChange c = PlanExtensionChange(path);
    bool keepOld = true;
    if (c.changes) {
        keepOld = askYesNo(parent, kKeepOldFile.str());
        if (c.targetExists && !askYesNo(parent, kReplaceExisting.str().arg(c.target))) return false;
    }
    SaveOutcome out;
    {
        WaitCursor wait;
        out = SaveProjectTo(p, s, path, keepOld, recordUndo);
    }
    showSaveProblems(parent, out);
    if (!out.ok) return false;
    // The recent list changes only for a new name or a changed extension, and it takes the
    // project's file name as it stands after the save.
    if (newName || c.changes) UpdateRecentFiles(places.recentFiles(), p.fileName);
    rememberFolder(places, p.fileName);
    return true;
}

bool worthKeeping(const Project &p)
{
    const Board *b = p.active();
    return p.boards.size() > 1 || (b && !b->objects.empty());
}

}  // namespace

// Turns carriage returns into line feeds so that multi-line texts break in the message boxes.
QString messageText(const QString &text)
{
    QString t = text;
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

bool SaveLayoutCommand(QWidget *parent, Project &p, EditingState &s, LayoutPlaces &places,
                       const BeforeBoardChange &recordUndo)
{
    // Without a file name, Save behaves as Save As.
    if (p.fileName.isEmpty()) return SaveLayoutAsCommand(parent, p, s, places, recordUndo);
    return saveUnderName(parent, p, s, places, p.fileName, false, recordUndo);
}

bool SaveLayoutAsCommand(QWidget *parent, Project &p, EditingState &s, LayoutPlaces &places,
                         const BeforeBoardChange &recordUndo)
{
    // The dialog starts at the current file, or at the remembered folder for an unnamed project.
    const QString proposed = p.fileName.isEmpty() ? places.layoutFolder() : p.fileName;
    const QString path = askSaveName(parent, kSaveAsCaption.str(), proposed);
    if (path.isEmpty()) return false;
    return saveUnderName(parent, p, s, places, path, true, recordUndo);
}

bool ConfirmCloseProject(QWidget *parent, Project &p, EditingState &s, LayoutPlaces &places,
                         const BeforeBoardChange &recordUndo)
{
    // No question for a lone empty board or an unmodified project. No then closes without saving,
    // and Yes returns the result of the save.
    if (!worthKeeping(p) || !p.modified) return true;
    const auto answer = QMessageBox::question(parent, kProduct, messageText(kSaveChanges.str()),
                                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::Cancel) return false;
    if (answer == QMessageBox::No) return true;
    return SaveLayoutCommand(parent, p, s, places, recordUndo);
}

bool OpenLayoutPath(QWidget *parent, Project &p, EditingState &s, LayoutPlaces &places, const QString &path,
                    bool addToRecent, const BeforeBoardChange &recordUndo)
{
    OpenAttempt a;
    {
        WaitCursor wait;
        // The file is read before the user is asked about the current project, so a missing or
        // unreadable file leaves that project untouched.
        a = PrepareOpen(path);
    }
    if (a.status == OpenAttempt::Missing) {
        // When addToRecent is false, as when opening a recent entry, the fixed not-found text
        // replaces the prepared message.
        const QString text = addToRecent ? a.message : kRecentFileNotFound.str();
        QMessageBox::warning(parent, kOpenTitle.str(), messageText(text));
        return false;
    }
    if (a.status != OpenAttempt::Ready) {
        openError(parent, a.message);
        return false;
    }
    if (!ConfirmCloseProject(parent, p, s, places, recordUndo)) return false;
    // The absolute path becomes the project's name and the recent-list entry, whatever relative
    // form the caller passed.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    AdoptProject(p, s, std::move(a.project), absolute);
    if (a.layersExchanged) QMessageBox::warning(parent, kProduct, messageText(kOlderLayoutVersion.str()));
    if (addToRecent) UpdateRecentFiles(places.recentFiles(), absolute);
    rememberFolder(places, absolute);
    return true;
}

bool OpenLayoutCommand(QWidget *parent, Project &p, EditingState &s, LayoutPlaces &places,
                       const BeforeBoardChange &recordUndo)
{
    const QString path = askOpenName(parent, kOpenTitle.str(), places);
    if (path.isEmpty()) return false;
    return OpenLayoutPath(parent, p, s, places, path, true, recordUndo);
}

bool SaveBoardToNewFileCommand(QWidget *parent, Project &p, EditingState &s, LayoutPlaces &places,
                               const BeforeBoardChange &recordUndo)
{
    const QString path = askSaveName(parent, kSaveBoardCaption.str(), places.layoutFolder());
    if (path.isEmpty()) return false;
    // Unlike saveUnderName, this asks no extension questions and does not update the recent list;
    // only the folder is remembered, and only on success.
    SaveOutcome out;
    {
        WaitCursor wait;
        out = SaveLayout(p, s, path, SaveKind::SingleBoard, recordUndo);
    }
    showSaveProblems(parent, out);
    if (out.ok) rememberFolder(places, path);
    return out.ok;
}

bool LoadBoardsFromFileCommand(QWidget *parent, Project &p, EditingState &s, LayoutPlaces &places)
{
    const QString path = askOpenName(parent, kLoadBoardsCaption.str(), places);
    if (path.isEmpty()) return false;
    AppendOutcome out;
    {
        WaitCursor wait;
        // The boards are appended to the open project, so no close question is asked.
        out = AppendBoardsFromFile(p, s, path);
    }
    if (out.status == OpenAttempt::Missing) {
        QMessageBox::warning(parent, kOpenTitle.str(), messageText(out.message));
        return false;
    }
    if (out.status != OpenAttempt::Ready) {
        openError(parent, out.message);
        return false;
    }
    if (out.layersExchanged) QMessageBox::warning(parent, kProduct, messageText(kOlderLayoutVersion.str()));
    rememberFolder(places, path);
    return true;
}

}  // namespace tracora
