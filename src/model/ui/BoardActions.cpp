/*
 * Connects the Board menu and the board tab bar to the operations on the project's board list. A
 * command that changes which board is active, or replaces boards, emits aboutToSwitch before the
 * change and boardSwitched after it, so a running gesture ends before its board goes away.
 * Commands that only rename or reorder boards emit boardsChanged instead. Tab clicks, drags,
 * double clicks and right clicks arrive as tab-bar signals and reach the same slots as the menu
 * items.
 */
#include "model/ui/BoardActions.h"

#include "base/ui/ActionHelpers.h"
#include "model/Texts.h"
#include "model/Undo.h"
#include "model/ui/BoardTabBar.h"
#include "model/ui/LayoutCommands.h"

#include <QMenu>
#include <QPainter>

namespace tracora {

BoardActions::BoardActions(QWidget *window, BoardTabBar &tabs, Project &project, EditingState &state,
                           LayoutPlaces &places, const MessageFn &message, const AskNewBoardFn &askNewBoard,
                           const AskTextFn &askText)
    : QObject(window), window_(window), tabs_(tabs), project_(project), state_(state), places_(places),
      message_(message), askNewBoard_(askNewBoard), askText_(askText)
{
    add_ = MakeAction(this, "NeuePlatine1", kMenuAddBoard.str(), kHintAddBoard.str(), {}, DrawnIcon([](QPainter &p) {
                          p.setPen(QPen(QColor(0, 150, 0), 2));
                          p.setBrush(QColor(0, 90, 0));
                          p.drawRect(QRectF(3, 6, 18, 13));
                          p.setPen(QPen(Qt::white, 2));
                          p.drawLine(QPointF(12, 9), QPointF(12, 16));
                          p.drawLine(QPointF(8.5, 12.5), QPointF(15.5, 12.5));
                      }));
    connect(add_, &QAction::triggered, this, &BoardActions::newBoard);
    connect(&tabs_, &QTabBar::currentChanged, this, &BoardActions::switchToBoard);
    // moveActiveBoard moves only the active board, so a tab dragged while another board is active
    // is activated first.
    connect(&tabs_, &BoardTabBar::moveRequested, this, [this](int from, int to) {
        if (from != project_.activeIndex) switchToBoard(from);
        moveActiveBoard(to);
    });
    connect(&tabs_, &BoardTabBar::contextMenuRequestedAt, this, &BoardActions::showMenuAt);
    // QTabBar reports -1 for a double click beside the tabs; that case neither switches nor
    // renames.
    connect(&tabs_, &QTabBar::tabBarDoubleClicked, this, [this](int index) {
        if (index < 0) return;
        switchToBoard(index);
        renameBoard();
    });
}

QMenu *BoardActions::createMenu(QWidget *parent, QMenu *extra)
{
    menu_ = new QMenu(kMenuBoard.str(), parent);
    menu_->setObjectName(QStringLiteral("Platine1"));
    menu_->addAction(add_);
    // Adds one menu entry bound to slot and gives its action the object name passed in name.
    auto item = [this](const char *name, const Text3 &text, auto &&slot) {
        menu_->addAction(text.str(), this, slot)->setObjectName(QString::fromLatin1(name));
    };
    item("PlatineKopieren1", kMenuCopyBoard, [this] { copyBoard(); });
    item("PlatineLoeschen1", kMenuDeleteBoard, [this] { deleteBoard(); });
    item("PlatineUmbenennen1", kMenuRenameBoard, [this] { renameBoard(); });
    menu_->addSeparator();
    item("PlatineSpeichern1", kMenuSaveBoard, [this] { saveBoardToFile(); });
    item("PlatinenNachladen1", kMenuLoadBoards, [this] { loadBoardsFromFile(); });
    menu_->addSeparator();
    // Near the ends these pass -1 or one past the last index; MoveBoard decides what happens then,
    // and a false result leaves the modified flag alone.
    item("EinsNachLinks1", kMenuMoveLeft, [this] { moveActiveBoard(project_.activeIndex - 1); });
    item("EinsNachRechts1", kMenuMoveRight, [this] { moveActiveBoard(project_.activeIndex + 1); });
    item("GanzNachLinks1", kMenuMoveFirst, [this] { moveActiveBoard(0); });
    item("GanzNachRechts1", kMenuMoveLast, [this] { moveActiveBoard(int(project_.boards.size()) - 1); });
    if (extra) {
        menu_->addSeparator();
        menu_->addMenu(extra);
    }
    return menu_;
}

// setBoardNames blocks the tab bar's signals, so this rebuild does not come back here through
// currentChanged.
void BoardActions::refreshTabs()
{
    QStringList names;
    for (const auto &b : project_.boards) names << b->name;
    tabs_.setBoardNames(names, project_.activeIndex);
}

void BoardActions::switchToBoard(int index)
{
    // Out-of-range indices and the already active board are ignored, so no signals are emitted for
    // them.
    if (index < 0 || index >= int(project_.boards.size()) || index == project_.activeIndex) return;
    emit aboutToSwitch();
    ActivateBoard(project_, state_, index);
    emit boardSwitched();
}

void BoardActions::newBoard()
{
    QString name;
    NewBoardInput input;
    if (!askNewBoard_(name, input)) return;
    // An empty answer gets the default board name.
    if (name.isEmpty()) name = kNewBoardName.str();
    emit aboutToSwitch();
    AddNewBoard(project_, state_, name, input);
    project_.modified = true;
    emit boardSwitched();
    // The new tab is in front of the user: the report goes to the help line, not a box.
    emit status(kBoardAdded1.str() + FittingBoardName(name) + kBoardAdded2.str());
}

void BoardActions::copyBoard()
{
    emit aboutToSwitch();
    CopyBoard(project_, state_, kCopyOf.str());
    project_.modified = true;
    emit boardSwitched();
}

void BoardActions::renameBoard()
{
    Board *b = project_.active();
    if (!b) return;
    QString name = b->name;
    if (!askText_(kRenameLabel.str(), name)) return;
    // The fitted name is compared with the old one, so an unchanged or empty result leaves the
    // project unmodified.
    name = FittingBoardName(name);
    if (name.isEmpty() || name == b->name) return;
    b->name = name;
    project_.modified = true;
    emit boardsChanged();
}

void BoardActions::deleteBoard()
{
    // The last board cannot be deleted; the user is told and nothing changes.
    if (project_.boards.size() <= 1) {
        Inform(message_, kLastBoard.str());
        return;
    }
    const QString name = project_.active()->name;
    const auto answer = message_(QMessageBox::Question, QStringLiteral("Tracora"),
                                 kDeleteBoard1.str() + name + kDeleteBoard2.str(), QMessageBox::Ok | QMessageBox::Cancel);
    if (answer != QMessageBox::Ok) return;  // Cancel changes nothing
    emit aboutToSwitch();
    DeleteBoard(project_, state_, project_.activeIndex);
    project_.modified = true;
    emit boardSwitched();
}

void BoardActions::moveActiveBoard(int to)
{
    if (!MoveBoard(project_, project_.activeIndex, to)) return;
    project_.modified = true;
    emit boardsChanged();
}

void BoardActions::saveBoardToFile()
{
    // aboutToSwitch is emitted even when the user then cancels the file dialog; boardSwitched
    // follows only after a successful save.
    emit aboutToSwitch();
    // Objects outside the work area are removed from the saved board: one undo step first.
    const auto recordUndo = [this](Board &) { RecordUndoStep(project_, state_); };
    if (SaveBoardToNewFileCommand(window_, project_, state_, places_, recordUndo)) emit boardSwitched();
}

void BoardActions::loadBoardsFromFile()
{
    emit aboutToSwitch();
    // The modified flag is set only when boards were actually appended.
    if (LoadBoardsFromFileCommand(window_, project_, state_, places_)) {
        project_.modified = true;
        emit boardSwitched();
    }
}

void BoardActions::showMenuAt(int tab, const QPoint &globalPos)
{
    // A right click on a tab activates it first, so the menu acts on that board; beside the tabs
    // (tab -1) the active board stays. Nothing pops up before createMenu has built the menu.
    if (tab >= 0) switchToBoard(tab);
    if (menu_) menu_->popup(globalPos);
}

}  // namespace tracora
