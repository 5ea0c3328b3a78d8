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

class BoardTabBar;

// The Board menu and the board tabs: add, copy, rename, delete and move boards, save one to a
// new file, load boards from a file, and switch boards with the tabs. The window refreshes
// itself on the signals.
class BoardActions : public QObject {
    Q_OBJECT
public:
    using AskNewBoardFn = std::function<bool(QString &name, NewBoardInput &input)>;

    BoardActions(QWidget *window, BoardTabBar &tabs, Project &project, EditingState &state, LayoutPlaces &places,
                 const MessageFn &message, const AskNewBoardFn &askNewBoard, const AskTextFn &askText);

    // The Board menu ("Platine1"); `extra` (the origin menu) is added at its end.
    QMenu *createMenu(QWidget *parent, QMenu *extra);
    QAction *addAction() const { return add_; }

    void newBoard();
    void copyBoard();
    // Names the active board (at most 30 characters; the tab shows the name and one blank).
    void renameBoard();
    void deleteBoard();
    void moveActiveBoard(int to);
    void switchToBoard(int index);
    void saveBoardToFile();
    void loadBoardsFromFile();
    // Shows the boards of the project in the tabs, the active one selected.
    void refreshTabs();

signals:
    // Before the active board changes or the boards are replaced (a gesture must end).
    void aboutToSwitch();
    // Another board is active, or the active board was replaced: refresh everything.
    void boardSwitched();
    // Names or order changed.
    void boardsChanged();
    void status(const QString &text);

private:
    void showMenuAt(int tab, const QPoint &globalPos);

    QWidget *window_;
    BoardTabBar &tabs_;
    Project &project_;
    EditingState &state_;
    LayoutPlaces &places_;
    const MessageFn &message_;
    const AskNewBoardFn &askNewBoard_;
    const AskTextFn &askText_;
    QAction *add_ = nullptr;
    QMenu *menu_ = nullptr;
};

}  // namespace tracora
