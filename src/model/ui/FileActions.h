#pragma once
#include "base/ui/WindowPrompts.h"
#include "model/BoardList.h"
#include "model/LayoutFileCommands.h"

#include <QObject>
#include <functional>

class QAction;
class QMenu;
class QWidget;

namespace tracora {

// The File menu's layout commands: new, open, save, save as, the recently used files, the
// autosave tick and the question before a project is closed. The window arranges the actions
// in its menus and refreshes itself on the signals.
class FileActions : public QObject {
    Q_OBJECT
public:
    using AskNewBoardFn = std::function<bool(QString &name, NewBoardInput &input)>;

    FileActions(QWidget *window, Project &project, EditingState &state, LayoutPlaces &places, const MessageFn &message,
                const AskNewBoardFn &askNewBoard);

    QAction *newAction() const { return new_; }
    QAction *openAction() const { return open_; }
    QAction *saveAction() const { return save_; }
    QAction *saveAsAction() const { return saveAs_; }

    // Lists the recent files in `menu` before `before` (called again when the list changed).
    void showRecentFiles(QMenu *menu, QAction *before);

    void newProject();
    bool openFile();
    bool saveFile();
    bool saveFileAs();
    void openRecent(const QString &path);
    // The layout named on the command line; a missing file is ignored.
    void openStartupFile(const QString &path);
    // Asks to save a modified project; false when the user cancelled or the save failed.
    bool closeProject();
    void autoSaveTick();
    // An undo step for the objects a save is about to remove from the active board.
    BeforeBoardChange undoRecorder();

signals:
    // The project, its active board or its file name changed: refresh tabs, title, view.
    // `reframe`: another project is open (the view shows its whole board); false after a
    // save, which keeps the view where the user left it.
    void projectReplaced(bool reframe);
    // The recently used list changed.
    void recentFilesChanged();
    // Before the open project's boards are replaced or changed by a file command.
    void aboutToChangeProject();
    void status(const QString &text);

private:
    void afterFileCommand(bool changed, bool reframe = true);
    bool worthKeeping() const;

    QWidget *window_;
    Project &project_;
    EditingState &state_;
    LayoutPlaces &places_;
    const MessageFn &message_;
    const AskNewBoardFn &askNewBoard_;
    QAction *new_ = nullptr, *open_ = nullptr, *save_ = nullptr, *saveAs_ = nullptr;
    QList<QAction *> recent_;
};

}  // namespace tracora
