/*
 * Connects an EditController to the board view, its renderer and the editing state. attach
 * forwards the view's mouse signals as PointerEvents with board coordinates. The controller calls
 * back here for coordinate conversion, snapping, overlay drawing, cursors, zoom, menus, dialogs
 * and messages. Overlay changes go into the renderer's OverlayState and are announced with
 * overlayChanged. Context menus and component edits are emitted through queued calls, so they run
 * after the current event. The text and shape dialogs run modally and write back only when
 * accepted.
 */
#include "editing/ui/ViewToolHost.h"

#include "editing/EditController.h"
#include "editing/ui/ToolCursors.h"
#include "view/Overlay.h"
#include "view/Snap.h"
#include "view/ViewGeometry.h"
#include "editing/ui/LinienTextDlg.h"
#include "editing/ui/VielEckDlg.h"
#include "view/ui/BoardRenderer.h"
#include "view/ui/BoardView.h"

#include <QMenu>
#include <QMouseEvent>

#include <QCursor>

namespace tracora {

namespace {
// Only Shift, Control and Alt are carried; qtModifiers below maps them back for the view's
// snapping calls.
Modifiers modifiersOf(Qt::KeyboardModifiers m)
{
    return {bool(m & Qt::ShiftModifier), bool(m & Qt::ControlModifier), bool(m & Qt::AltModifier)};
}

Qt::KeyboardModifiers qtModifiers(Modifiers m)
{
    Qt::KeyboardModifiers q;
    q.setFlag(Qt::ShiftModifier, m.shift);
    q.setFlag(Qt::ControlModifier, m.ctrl);
    q.setFlag(Qt::AltModifier, m.alt);
    return q;
}

// Any button other than left, right or middle becomes None.
PointerButton buttonOf(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return PointerButton::Left;
    case Qt::RightButton: return PointerButton::Right;
    case Qt::MiddleButton: return PointerButton::Middle;
    default: return PointerButton::None;
    }
}

}  // namespace

ViewToolHost::ViewToolHost(BoardView &view, BoardRenderer &renderer, const EditingState &state, MessageFn message,
                           ConfirmFn confirm, QObject *parent)
    : QObject(parent), view_(view), renderer_(renderer), state_(state), message_(std::move(message)), confirm_(std::move(confirm))
{
}

// button is the one that caused the event, while leftHeld and rightHeld come from the buttons
// still held. On a release, Qt leaves the released button out of buttons().
PointerEvent ViewToolHost::convert(QMouseEvent *e, PointerEvent::Type type) const
{
    PointerEvent p;
    p.type = type;
    p.pixel = e->position();
    p.board = view_.clientToBoard(e->position());
    p.button = buttonOf(e->button());
    p.leftHeld = e->buttons() & Qt::LeftButton;
    p.rightHeld = e->buttons() & Qt::RightButton;
    p.modifiers = modifiersOf(e->modifiers());
    return p;
}

// The lambdas keep a reference to controller, so it must outlive this host or the view. The DPoint
// the view sends is ignored, and convert computes the board point again from the event position.
void ViewToolHost::attach(EditController &controller)
{
    using T = PointerEvent::Type;
    connect(&view_, &BoardView::boardMousePress, this,
            [this, &controller](QMouseEvent *e, DPoint) { controller.pointer(convert(e, T::Press)); });
    connect(&view_, &BoardView::boardMouseMove, this,
            [this, &controller](QMouseEvent *e, DPoint) { controller.pointer(convert(e, T::Move)); });
    connect(&view_, &BoardView::boardMouseRelease, this,
            [this, &controller](QMouseEvent *e, DPoint) { controller.pointer(convert(e, T::Release)); });
    connect(&view_, &BoardView::boardDoubleClick, this,
            [this, &controller](QMouseEvent *e, DPoint) { controller.pointer(convert(e, T::DoubleClick)); });
}

DPoint ViewToolHost::toBoard(QPointF pixel) const { return view_.clientToBoard(pixel); }
QPointF ViewToolHost::toPixel(DPoint board) const { return view_.boardToClient(board); }
DPoint ViewToolHost::snap(DPoint board, Modifiers m) const { return view_.snapPoint(board, qtModifiers(m)); }
// With Ctrl held the point is returned unsnapped; otherwise it goes to the view's effective grid.
DPoint ViewToolHost::snapToGrid(DPoint board, Modifiers m) const
{
    return m.ctrl ? board : SnapToGrid(state_, view_.effectiveGrid(), board);
}
std::optional<DPoint> ViewToolHost::capture(DPoint board, Modifiers m) const
{
    return view_.captureUnselected(board, qtModifiers(m));
}

DPoint ViewToolHost::snapMove(DPoint grab, DPoint offset, Modifiers m) const
{
    return view_.snapMove(grab, offset, qtModifiers(m));
}

// Turns on the crosshair at the pointer and builds the info lines, passing a start point only when
// from is given. The casts give both formatters one function-pointer type, so the conditional can
// choose by the state's unit.
void ViewToolHost::showInfo(DPoint p, std::optional<DPoint> from)
{
    OverlayState &ov = renderer_.overlay();
    ov.crosshair = true;
    ov.pointer = toPixel(p);
    const auto mm = [](double u) { return FormatLength(u, false); };
    const auto mil = [](double u) { return FormatLength(u, true); };
    std::optional<QPointF> start;
    if (from) start = QPointF(from->x, from->y);
    ov.info = InfoLines(QPointF(p.x, p.y), renderer_.context(), start,
                        state_.unitMil ? static_cast<QString (*)(double)>(mil) : static_cast<QString (*)(double)>(mm));
}

void ViewToolHost::hideInfo()
{
    OverlayState &ov = renderer_.overlay();
    ov.crosshair = false;
    ov.info.clear();
}

// Item i carries data i, and an item without an entry in enabled is disabled. Returns the chosen
// index, or -1 when the menu is dismissed.
int ViewToolHost::popupMenu(const QStringList &items, const std::vector<bool> &enabled)
{
    QMenu menu(&view_);
    menu.setObjectName(QStringLiteral("KnotenPopup"));
    for (int i = 0; i < items.size(); ++i) {
        QAction *a = menu.addAction(items[i]);
        a->setData(i);
        a->setEnabled(size_t(i) < enabled.size() && enabled[size_t(i)]);
    }
    // The drag that may be running ends here: the menu takes the mouse.
    QAction *chosen = menu.exec(QCursor::pos());
    return chosen ? chosen->data().toInt() : -1;
}

void ViewToolHost::modeChanged(EditMode m) { emit modeChangedSignal(m); }
void ViewToolHost::contextMenu(ObjectId under)
{
    // The queued call emits after the controller's current call returns, so receivers do not run
    // inside it.
    QMetaObject::invokeMethod(this, [this, under] { emit contextMenuRequested(quint64(under)); }, Qt::QueuedConnection);
}

bool ViewToolHost::editComponent(ObjectId member)
{
    QMetaObject::invokeMethod(this, [this, member] { emit componentRequested(quint64(member)); }, Qt::QueuedConnection);
    // Always returns false; the edit itself follows later through componentRequested.
    return false;
}

double ViewToolHost::grid() const { return view_.effectiveGrid(); }
int ViewToolHost::rubberBandLevel() const { return view_.options().rubberBand; }

std::optional<QPointF> ViewToolHost::pointerPixel() const
{
    const QPoint p = view_.viewport()->mapFromGlobal(QCursor::pos());
    // Returns nothing while the cursor is outside the viewport.
    if (!view_.viewport()->rect().contains(p)) return std::nullopt;
    return QPointF(p);
}

void ViewToolHost::warpPointer(QPointF pixel) { view_.warpPointerTo(toBoard(pixel)); }
void ViewToolHost::zoomAtPoint(DPoint board, double factor) { view_.zoomAtPoint(board, factor); }
void ViewToolHost::zoomCentred(double factor) { view_.zoomCentred(factor); }
bool ViewToolHost::zoomToRect(QPointF a, QPointF b) { return view_.zoomToRect(a, b); }
OverlayState &ViewToolHost::overlay() { return renderer_.overlay(); }
void ViewToolHost::overlayChanged() { renderer_.overlayChanged(); }
void ViewToolHost::setCursor(ToolCursor c) { view_.viewport()->setCursor(CursorFor(c)); }
void ViewToolHost::setHelpText(const QString &text) { emit helpTextChanged(text); }
void ViewToolHost::message(MessageKind kind, const QString &text)
{
    if (message_) message_(kind, QString(), text);
}
void ViewToolHost::titledMessage(MessageKind kind, const QString &title, const QString &text)
{
    if (message_) message_(kind, title, text);
}

bool ViewToolHost::editText(TextDialogValues &values)
{
    TLinienText_Dlg dialog(view_.window());
    dialog.setValues(values);
    // Without a textHeightLimit_ callback the height limit is off.
    dialog.setHeightLimit(textHeightLimit_ && textHeightLimit_());
    if (dialog.exec() != QDialog::Accepted) return false;
    values = dialog.values();
    return true;
}
bool ViewToolHost::editShape(ShapeValues &values)
{
    TVielEckDlg dialog(view_.window());
    dialog.setValues(values);
    // The fields are given in Setting's order: layer, clearance, colours, work width and height,
    // client size, unit.
    dialog.setSetting({state_.board.ActiveLayer, state_.defaultClearance, renderer_.colours(), state_.board.Width,
                       state_.board.Height, view_.clientSize(), state_.unitMil});
    if (dialog.exec() != QDialog::Accepted) return false;
    values = dialog.values();
    // The zoom is only ever lowered, so a shape that already fits leaves the view's zoom
    // unchanged.
    if (dialog.suggestedZoom() < state_.board.Zoom) view_.setZoom(-1, -1, dialog.suggestedZoom());
    return true;
}

// Answers no when no confirm callback is set.
bool ViewToolHost::confirm(const QString &question) { return confirm_ && confirm_(question); }

void ViewToolHost::boardChanged()
{
    // The work area may have a new size; the renderer sees the new revision at the next paint.
    view_.boardChanged();
    // Shows the pointer's coordinates again for the changed board.
    view_.showCoordinates(view_.pointerBoard());
    emit boardChangedSignal();
}

void ViewToolHost::historyChanged() { emit historyChangedSignal(); }

}  // namespace tracora
