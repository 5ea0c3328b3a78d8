/*
 * Owns the New, Open, Save and Save As actions and runs the layout file commands for them, handing
 * each one an undo recorder for the objects a save removes from the active board. Every file
 * command first emits aboutToChangeProject. Then, through afterFileCommand, it emits
 * projectReplaced when the project changed and recentFilesChanged every time. closeProject guards
 * New: it asks to save only a modified project that has more than one board or any object on its
 * active board.
 */
#include "model/ui/FileActions.h"

#include "model/Texts.h"
#include "model/Undo.h"
#include "model/ui/LayoutCommands.h"
#include "base/ui/ActionHelpers.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QPainter>

namespace tracora {
namespace {

QIcon iconNew()
{
    return DrawnIcon([](QPainter &p) {
        p.setPen(QPen(QColor(60, 60, 60), 1.5));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(5, 3, 14, 18));
    });
}

QIcon iconOpen()
{
    return DrawnIcon([](QPainter &p) {
        p.setPen(QPen(QColor(120, 90, 20), 1.5));
        p.setBrush(QColor(240, 200, 90));
        p.drawRect(QRectF(3, 7, 18, 13));
        p.drawRect(QRectF(3, 5, 8, 3));
    });
}

QIcon iconSave()
{
    return DrawnIcon([](QPainter &p) {
        p.setPen(QPen(QColor(30, 50, 110), 1.5));
        p.setBrush(QColor(70, 110, 200));
        p.drawRect(QRectF(4, 4, 16, 16));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 4, 10, 6));
    });
}

}  // namespace

FileActions::FileActions(QWidget *window, Project &project, EditingState &state, LayoutPlaces &places,
                         const MessageFn &message, const AskNewBoardFn &askNewBoard)
    : QObject(window), window_(window), project_(project), state_(state), places_(places), message_(message),
      askNewBoard_(askNewBoard)
{
    new_ = MakeAction(this, "Neu1", kMenuNew.str(), kHintNew.str(), QKeySequence::New, iconNew());
    open_ = MakeAction(this, "Oeffnen1", kMenuOpen.str(), kHintOpen.str(), QKeySequence::Open, iconOpen());
    save_ = MakeAction(this, "Speichern1", kMenuSave.str(), kHintSave.str(), QKeySequence::Save, iconSave());
    saveAs_ = MakeAction(this, "SpeichernUnter1", kMenuSaveAs.str());
    connect(new_, &QAction::triggered, this, &FileActions::newProject);
    connect(open_, &QAction::triggered, this, &FileActions::openFile);
    connect(save_, &QAction::triggered, this, &FileActions::saveFile);
    connect(saveAs_, &QAction::triggered, this, &FileActions::saveFileAs);
}

// Each call returns a fresh callback that records an undo step on the active board through the
// editing state, whatever board it is handed.
BeforeBoardChange FileActions::undoRecorder()
{
    return [this](Board &) { RecordUndoStep(project_, state_); };
}

// A project with one board and no objects on it never prompts a save question.
bool FileActions::worthKeeping() const
{
    const Board *b = project_.active();
    return (b && !b->objects.empty()) || project_.boards.size() > 1;
}

bool FileActions::closeProject()
{
    if (!worthKeeping() || !project_.modified) return true;
    const auto answer = message_(QMessageBox::Question, QStringLiteral("Tracora"), kSaveChanges.str(),
                                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::Cancel) return false;
    // Answering Yes and then failing or cancelling the save keeps the project open and says so in
    // the status line.
    if (answer == QMessageBox::Yes && !saveFile()) {
        emit status(kClosingCancelled.str());
        return false;
    }
    return true;
}

void FileActions::newProject()
{
    if (!closeProject()) return;
    QString name;
    NewBoardInput input;
    // Cancel at the new-board page cancels: the open project stays as it was.
    if (!askNewBoard_(name, input)) return;
    // The old project is cleared only after both questions. The fresh board has not been saved
    // yet, so the file name is emptied and the modified flag cleared.
    emit aboutToChangeProject();
    ClearProject(project_);
    AddNewBoard(project_, state_, name.isEmpty() ? kNewBoardName.str() : name, input);
    project_.fileName.clear();
    project_.modified = false;
    emit projectReplaced(true);
}

void FileActions::afterFileCommand(bool changed, bool reframe)
{
    if (changed) emit projectReplaced(reframe);
    emit recentFilesChanged();
}

bool FileActions::openFile()
{
    emit aboutToChangeProject();
    const bool opened = OpenLayoutCommand(window_, project_, state_, places_, undoRecorder());
    afterFileCommand(opened);
    return opened;
}

bool FileActions::saveFile()
{
    emit aboutToChangeProject();
    const bool saved = SaveLayoutCommand(window_, project_, state_, places_, undoRecorder());
    // After a save, the title and tabs refresh without reframing, whether or not the save
    // succeeded.
    afterFileCommand(true, false);
    // A save that left the project marked modified counts as failed, so closeProject keeps the
    // project open.
    return saved && !project_.modified;
}

bool FileActions::saveFileAs()
{
    emit aboutToChangeProject();
    const bool saved = SaveLayoutAsCommand(window_, project_, state_, places_, undoRecorder());
    afterFileCommand(true, false);
    return saved;
}

void FileActions::openRecent(const QString &path)
{
    // A missing file is reported here, before the open project is touched; addToRecent is false,
    // so this open does not update the recent list.
    if (!QFileInfo(path).isFile()) {
        message_(QMessageBox::Warning, kOpenTitle.str(), kRecentFileNotFound.str(), QMessageBox::Ok);
        return;
    }
    emit aboutToChangeProject();
    afterFileCommand(OpenLayoutPath(window_, project_, state_, places_, path, false, undoRecorder()));
}

void FileActions::openStartupFile(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile()) return;
    emit aboutToChangeProject();
    // The path is made absolute before it is opened and added to the recent list.
    afterFileCommand(OpenLayoutPath(window_, project_, state_, places_, QFileInfo(path).absoluteFilePath(), true,
                                    undoRecorder()));
}

void FileActions::autoSaveTick()
{
    if (AutoSavePath(project_).isEmpty()) return;  // no file name yet, or a ".bak" file
    emit status(kAutosaving.str());
    // The wait cursor and status text wrap only the save; the status line is cleared afterwards.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    AutoSaveLayout(project_, state_);
    QApplication::restoreOverrideCursor();
    emit status(QString());
}

void FileActions::showRecentFiles(QMenu *menu, QAction *before)
{
    // Actions from the previous listing are removed first; deleteLater defers their deletion to
    // the event loop.
    for (QAction *a : recent_) {
        menu->removeAction(a);
        a->deleteLater();
    }
    recent_.clear();
    const QStringList &mru = places_.recentFiles();
    for (int i = 0; i < mru.size(); ++i) {
        const QString path = mru[i];
        // Entries are numbered from 1 with an ampersand mnemonic, such as "&1 " followed by the
        // shortened path. The full path becomes the status tip and is captured by value for the
        // slot.
        auto *a = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(ShortenPath(path)), menu);
        a->setStatusTip(path);
        connect(a, &QAction::triggered, this, [this, path] { openRecent(path); });
        menu->insertAction(before, a);
        recent_ << a;
    }
    // A separator is added only when there are entries, and it is kept in recent_ so the next call
    // removes it too.
    if (!recent_.isEmpty()) {
        auto *sep = new QAction(menu);
        sep->setSeparator(true);
        menu->insertAction(before, sep);
        recent_ << sep;
    }
}

}  // namespace tracora
