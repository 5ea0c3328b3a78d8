#include "editing/ui/UndoActions.h"

#include "base/ui/ActionHelpers.h"
#include "model/Undo.h"
#include "editing/Texts.h"
#include "view/ui/BoardView.h"

#include <QAction>
#include <QPainter>

namespace tracora {

UndoActions::UndoActions(Project &project, EditingState &state, BoardView *view, QObject *parent)
    : QObject(parent), project_(project), state_(state), view_(view)
{
    undo_ = new QAction(kUndo.str(), this);
    undo_->setObjectName(QStringLiteral("TB_Undo"));
    redo_ = new QAction(kRedo.str(), this);
    redo_->setObjectName(QStringLiteral("TB_Redo"));
    // The usual keys: there is no edit menu yet, so the tool buttons are the only other way.
    undo_->setShortcut(QKeySequence::Undo);
    // The platform's redo key (Ctrl+Shift+Z on X11) and Ctrl+Y, which users of other
    // layout programs reach for; X11 does not bind Ctrl+Y itself.
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    for (const QKeySequence &k : {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)})
        if (!redoKeys.contains(k)) redoKeys << k;
    redo_->setShortcuts(redoKeys);
    // Curved arrows, to the left for undo and to the right for redo.
    for (QAction *a : {undo_, redo_}) {
        const bool back = a == undo_;
        a->setIcon(DrawnIcon([back](QPainter &p) {
            if (!back) p.scale(-1, 1), p.translate(-24, 0);
            p.setPen(QPen(QColor(40, 90, 170), 2.2, Qt::SolidLine, Qt::RoundCap));
            p.drawArc(QRectF(6, 7, 13, 12), 90 * 16, -200 * 16);
            p.setBrush(QColor(40, 90, 170));
            p.setPen(Qt::NoPen);
            p.drawPolygon(QPolygonF({QPointF(3, 7), QPointF(11, 2.5), QPointF(11, 11.5)}));
        }));
        a->setToolTip(a->text().remove(u'&'));
        ShowKeyInTip(a);
    }
    connect(undo_, &QAction::triggered, this, &UndoActions::undo);
    connect(redo_, &QAction::triggered, this, &UndoActions::redo);
    refresh();
}

void UndoActions::undo() { run(true); }
void UndoActions::redo() { run(false); }

void UndoActions::run(bool undo)
{
    if (beforeRestore_) beforeRestore_();
    if (undo ? !CanUndo(project_) : !CanRedo(project_)) return;
    if (blocked_ && blocked_()) return;
    if (!(undo ? Undo(project_, state_) : Redo(project_, state_))) return;
    if (view_) view_->boardChanged();  // the work area may have a new size
    refresh();
    emit restored();
}

void UndoActions::refresh()
{
    undo_->setEnabled(CanUndo(project_));
    redo_->setEnabled(CanRedo(project_));
}

}  // namespace tracora
