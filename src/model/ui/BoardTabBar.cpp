/*
 * Shows one tab per board and turns a left-button drag from one tab onto another into a
 * moveRequested signal. A press records the start tab and point; a move starts the drag only past
 * the system drag distance and marks the tab under the pointer with an arrow. The release emits
 * the request and restores the captions from names_, which keeps the plain names.
 */
#include "model/ui/BoardTabBar.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>

namespace tracora {

BoardTabBar::BoardTabBar(QWidget *parent) : QTabBar(parent)
{
    setObjectName(QStringLiteral("TabSet1"));
    setShape(QTabBar::RoundedSouth);
    setExpanding(false);
    setDrawBase(true);
    setUsesScrollButtons(true);
}

void BoardTabBar::setBoardNames(const QStringList &names, int current)
{
    // Blocked so that rebuilding and setCurrentIndex emit no currentChanged; existing tabs are
    // reused and extra ones are removed from the end.
    const QSignalBlocker block(this);
    names_ = names;
    markerAt_ = -1;
    while (count() > names.size()) removeTab(count() - 1);
    for (int i = 0; i < names.size(); ++i) {
        const QString caption = names[i] + u' ';
        if (i < count()) setTabText(i, caption);
        else addTab(caption);
    }
    setCurrentIndex(current);
}

QString BoardTabBar::boardName(int index) const { return index >= 0 && index < names_.size() ? names_[index] : QString(); }

void BoardTabBar::mousePressEvent(QMouseEvent *e)
{
    QTabBar::mousePressEvent(e);
    if (e->button() == Qt::LeftButton) {
        dragFrom_ = tabAt(e->position().toPoint());
        pressPos_ = e->position().toPoint();
        dragging_ = false;
    }
}

void BoardTabBar::mouseMoveEvent(QMouseEvent *e)
{
    if (dragFrom_ < 0 || !(e->buttons() & Qt::LeftButton)) return QTabBar::mouseMoveEvent(e);
    if (!dragging_ && (e->position().toPoint() - pressPos_).manhattanLength() < QApplication::startDragDistance()) return;
    dragging_ = true;
    setCursor(Qt::DragMoveCursor);
    showMarker(tabAt(e->position().toPoint()));
}

void BoardTabBar::mouseReleaseEvent(QMouseEvent *e)
{
    const int target = dragging_ ? tabAt(e->position().toPoint()) : -1;
    const int from = dragFrom_;
    const bool wasDragging = dragging_;
    dragFrom_ = -1;
    dragging_ = false;
    unsetCursor();
    clearMarker();
    // A plain click goes on to QTabBar; a finished drag is consumed and emits only when dropped on
    // a different tab.
    if (!wasDragging) return QTabBar::mouseReleaseEvent(e);
    if (target >= 0 && target != from) emit moveRequested(from, target);
}

void BoardTabBar::leaveEvent(QEvent *e)
{
    clearMarker();
    QTabBar::leaveEvent(e);
}

void BoardTabBar::contextMenuEvent(QContextMenuEvent *e)
{
    emit contextMenuRequestedAt(tabAt(e->pos()), e->globalPos());
}

void BoardTabBar::showMarker(int target)
{
    if (target == markerAt_) return;
    clearMarker();
    if (target < 0 || target == dragFrom_) return;
    markerAt_ = target;
    const QString caption = names_.value(target) + u' ';
    // The arrow sits on the side facing the drop direction: dragging tab 3 onto tab 1 shows "◄ "
    // before tab 1's caption, and dragging it onto tab 5 shows "►" after.
    setTabText(target, target < dragFrom_ ? QStringLiteral("◄ ") + caption : caption + QStringLiteral("►"));
}

void BoardTabBar::clearMarker()
{
    if (markerAt_ >= 0 && markerAt_ < count()) setTabText(markerAt_, names_.value(markerAt_) + u' ');
    markerAt_ = -1;
}

}  // namespace tracora
