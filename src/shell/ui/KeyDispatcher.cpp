/*
 * Watches every key event of the application through an event filter, keeps the Shift and Ctrl
 * labels of the edit actions in step with the keys held, and turns keys aimed at the main window
 * into commands. key packs a Qt event into a KeyEvent, adds the editor's current situation, and
 * lets DecideKey choose whether to pass, swallow, move focus, change the grid, turn the photo over
 * or hand the key to the edit actions. The filter is installed on construction and removed on
 * destruction.
 */
#include "shell/ui/KeyDispatcher.h"

#include "editing/KeyCommands.h"
#include "editing/ui/EditActions.h"
#include "view/ui/BoardView.h"
#include "view/ui/GridMenu.h"
#include "view/ui/ValueSpinEdit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QWidget>

namespace tracora {

KeyDispatcher::KeyDispatcher(QWidget &window, BoardView &view, EditActions &edit, GridMenu &grid, PhotoView photo)
    : QObject(&window), window_(window), view_(view), edit_(edit), grid_(grid), photo_(std::move(photo))
{
    qApp->installEventFilter(this);
    // During a coarse wheel drag CTRL means fine adjustment.
    connect(&SpinDragState::instance(), &SpinDragState::changed, this, [this] { showModifiers(shift_, ctrl_); });
    showModifiers(false, false);
}

KeyDispatcher::~KeyDispatcher()
{
    // qApp is null once the application object has been destroyed, and then there is no filter
    // left to remove.
    if (qApp) qApp->removeEventFilter(this);
}

bool KeyDispatcher::drawingAreaFocused() const
{
    const QWidget *f = QApplication::focusWidget();
    // No focus widget, the window itself, the view or anything inside the view all count as the
    // drawing area having focus.
    if (!f || f == &window_ || f == &view_ || view_.isAncestorOf(f)) return true;
    // A clicked button (a layer button, a switch) does not keep the keyboard.
    return qobject_cast<const QAbstractButton *>(f) != nullptr;
}

void KeyDispatcher::showModifiers(bool shift, bool ctrl)
{
    shift_ = shift;
    ctrl_ = ctrl;
    edit_.showModifiers(shift, ctrl);
}

bool KeyDispatcher::eventFilter(QObject *watched, QEvent *e)
{
    switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        // The labels follow every key of the application, wherever its release goes.
        const auto *k = static_cast<QKeyEvent *>(e);
        bool shift = k->modifiers() & Qt::ShiftModifier, ctrl = k->modifiers() & Qt::ControlModifier;
        // For the Shift or Ctrl key itself the event's modifiers are not used: a press sets the
        // flag and a release clears it.
        if (k->key() == Qt::Key_Shift) shift = e->type() == QEvent::KeyPress;
        if (k->key() == Qt::Key_Control) ctrl = e->type() == QEvent::KeyPress;
        if (shift != shift_ || ctrl != ctrl_) showModifiers(shift, ctrl);
        const auto *w = qobject_cast<QWidget *>(watched);
        // Only events for widgets of the main window are dispatched; keys in other windows update
        // the labels and are passed on.
        return w && w->window() == &window_ && key(e);
    }
    case QEvent::ApplicationDeactivate:
        // A key released in another program never comes back here.
        view_.updateModifiers(Qt::NoModifier);
        showModifiers(false, false);
        return false;
    default: return false;
    }
}

bool KeyDispatcher::key(QEvent *e)
{
    const auto *q = static_cast<QKeyEvent *>(e);
    const Qt::KeyboardModifiers m = q->modifiers();
    // Any key held with Meta is left to the widget it was sent to.
    if (m & Qt::MetaModifier) return false;
    KeyEvent k;
    k.type = e->type() == QEvent::KeyRelease ? KeyEvent::Type::Release : KeyEvent::Type::Press;
    k.key = q->key();
    k.text = q->text();
    k.modifiers = {bool(m & Qt::ShiftModifier), bool(m & Qt::ControlModifier), bool(m & Qt::AltModifier)};
    k.autoRepeat = q->isAutoRepeat();
    KeySituation s = edit_.keySituation();
    s.drawingAreaFocused = drawingAreaFocused();
    s.photoView = photo_.shown && photo_.shown();
    const KeyDecision d = DecideKey(k, s);
    switch (d.command) {
    case KeyCommand::Pass: return false;
    case KeyCommand::Swallow: return true;
    case KeyCommand::FocusDrawingArea:
        if (qobject_cast<QMenuBar *>(QApplication::focusWidget())) return false;  // the menus' own ENTER
        view_.setFocus(Qt::OtherFocusReason);
        return true;
    // The grid number from DecideKey becomes a digit key, e.g. grid 3 is sent as Qt::Key_3 with no
    // modifiers.
    case KeyCommand::Grid: grid_.handleKey(Qt::Key_0 + d.grid, Qt::NoModifier); return true;
    case KeyCommand::PhotoSide:
        if (photo_.turnOver) photo_.turnOver();
        return true;
    default: edit_.runKey(d, k); return true;
    }
}

}  // namespace tracora
