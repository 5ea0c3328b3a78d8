#pragma once
#include "model/Board.h"
#include "model/EditingState.h"

#include <QObject>
#include <functional>

class QAction;

namespace tracora {

class BoardView;

// The Undo and Redo commands (TB_Undo, TB_Redo), enabled while their lists hold steps.
class UndoActions : public QObject {
    Q_OBJECT
public:
    UndoActions(Project &project, EditingState &state, BoardView *view, QObject *parent = nullptr);

    QAction *undoAction() const { return undo_; }
    QAction *redoAction() const { return redo_; }

    // True while undo must wait: a track or zone outline is being drawn, or Text or
    // Paste placement is running.
    void setBlocked(std::function<bool()> f) { blocked_ = std::move(f); }
    // Called before the board's objects are replaced: drop overlays and every pointer
    // into the objects (hover, rubber lines, the measuring line).
    void setBeforeRestore(std::function<void()> f) { beforeRestore_ = std::move(f); }

    void undo();
    void redo();
    // Re-reads the lists (after recording, tab switch, loading).
    void refresh();

signals:
    // The board was restored: refresh the component list, the selector and command states.
    void restored();

private:
    void run(bool undo);

    Project &project_;
    EditingState &state_;
    BoardView *view_;
    QAction *undo_ = nullptr;
    QAction *redo_ = nullptr;
    std::function<bool()> blocked_;
    std::function<void()> beforeRestore_;
};

}  // namespace tracora
