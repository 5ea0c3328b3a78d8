/*
 * Implements a scroll area over a virtual surface the size of the active board at the current
 * zoom, kept in step with the editing state's ScrollX and ScrollY. Two rulers sit in the viewport
 * margins, alongside a coordinate display and any number of thumbnails. Zoom and scroll requests
 * go through free functions that write the editing state, then boardChanged clamps, re-applies it
 * to the scroll bars and repaints every part. Mouse events are re-emitted as signals with board
 * coordinates, except that a middle drag pans, the wheel zooms at the pointer and a left drag near
 * an edge starts a scrolling timer. An application-wide event filter feeds the held Shift and
 * Control keys to the half grid.
 */
#include "view/ui/BoardView.h"

#include "base/Rounding.h"
#include "view/GridGeometry.h"
#include "view/Texts.h"

#include <QApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace tracora {

namespace {
constexpr int kRulerWidth = 25;   // the vertical ruler, left of the drawing area
constexpr int kRulerHeight = 20;  // the horizontal ruler, above it
constexpr int kEdge = 8;          // autoscroll band during a drag
constexpr qint64 kWheelGapNs = 50000;  // 0.05 ms between accepted wheel steps
}  // namespace

// One ruler with its pointer marker (HScalePaintBox / VScalePaintbox).
class Ruler : public QWidget {
public:
    // The ruler is a child of the view and is deleted with it; layoutRulers places it in the
    // viewport margins.
    Ruler(BoardView &view, const EditingState &state, bool vertical)
        : QWidget(&view), view_(view), state_(state), vertical_(vertical)
    {
        setObjectName(vertical ? QStringLiteral("VScalePaintbox") : QStringLiteral("HScalePaintBox"));
        // paintEvent fills the whole rectangle first, so Qt need not clear the background.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    // A negative pixel hides the marker; repainting only on change keeps pointer moves within one
    // pixel cheap.
    void setMarker(int pixel)
    {
        if (pixel == marker_) return;
        marker_ = pixel;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Button));
        p.setPen(Qt::black);
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(vertical_ ? 11 : 13);
        p.setFont(f);
        if (vertical_) paintVertical(p);
        else paintHorizontal(p);
    }

private:
    void paintHorizontal(QPainter &p)
    {
        // The horizontal ruler also spans the corner above the vertical ruler, so client x 0 lies
        // kRulerWidth pixels into it.
        const int offset = kRulerWidth;  // ruler x of client x 0
        const int bottom = height() - 1;
        // The clip keeps ticks left of the drawing area out of that corner.
        p.setClipRect(QRect(kRulerWidth, 0, width() - kRulerWidth, height()));
        // The horizontal tick set depends on mirroring; the vertical set does not.
        for (const RulerTick &t : RulerTicks(state_, false, view_.clientSize().width(), view_.mapping().mirrored)) {
            const int x = t.pos + offset;
            p.drawLine(x, bottom, x, bottom - t.length);
            if (!t.label.isEmpty() && x >= 23) p.drawText(x + 4, bottom - 6, t.label);
        }
        p.drawLine(0, bottom, width(), bottom);
        if (marker_ >= 0) {
            p.setPen(Qt::red);
            // The marker is shifted by the same offset as the ticks so it lines up with the
            // pointer's client x.
            p.drawLine(marker_ + offset, 0, marker_ + offset, bottom);
        }
    }
    void paintVertical(QPainter &p)
    {
        const int right = width() - 1;
        // The vertical ruler starts at the drawing area's top, so tick positions are used without
        // an offset.
        for (const RulerTick &t : RulerTicks(state_, true, view_.clientSize().height())) {
            p.drawLine(right, t.pos, right - t.length, t.pos);
            if (!t.label.isEmpty()) {
                // Each label is rotated to read upwards beside its tick; restore keeps the next
                // tick's line unrotated.
                p.save();
                p.translate(right - 14, t.pos - 3);
                p.rotate(-90);
                p.drawText(0, 0, t.label);
                p.restore();
            }
        }
        p.drawLine(right, 0, right, height());
        if (marker_ >= 0) {
            p.setPen(Qt::red);
            p.drawLine(0, marker_, right, marker_);
        }
    }

    BoardView &view_;
    const EditingState &state_;
    bool vertical_;
    // -1 means no marker is drawn.
    int marker_ = -1;
};

// Without external options the view points at its own set, so options_ is never null.
BoardView::BoardView(Project &project, EditingState &state, ViewOptions *options, QWidget *parent)
    : QAbstractScrollArea(parent), project_(project), state_(state), options_(options ? options : &ownOptions_)
{
    setObjectName(QStringLiteral("ScrollBoxEx1"));
    viewport()->setObjectName(QStringLiteral("PaintBox1"));
    setFrameShape(QFrame::NoFrame);
    // The margins reserve space for the rulers, so client coordinates start at the drawing area's
    // top-left corner.
    setViewportMargins(kRulerWidth, kRulerHeight, 0, 0);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Move events must arrive with no button held to keep the coordinates and ruler markers
    // current.
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    hRuler_ = new Ruler(*this, state_, false);
    vRuler_ = new Ruler(*this, state_, true);
    coords_ = new CoordinateDisplay(this);
    // Created as a child of the view; coordinateDisplay() hands it to the owner to place.
    coords_->hide();
    // Each 30 ms tick calls autoScrollStep while a left drag sits near an edge.
    autoScroll_.setInterval(30);
    connect(&autoScroll_, &QTimer::timeout, this, &BoardView::autoScrollStep);
    // Every key and pointer event of the application carries the modifiers held; seeing
    // them all keeps the half grid right even when a release went to a menu or elsewhere.
    qApp->installEventFilter(this);
}

BoardView::~BoardView()
{
    // The application object may already be gone when the view is destroyed.
    if (qApp) qApp->removeEventFilter(this);
}

QSize BoardView::clientSize() const { return viewport()->size(); }

DPoint BoardView::clientToBoard(QPointF p) const { return mapping().clientToBoard(p.x(), p.y()); }

QPointF BoardView::boardToClient(DPoint p) const { return mapping().boardToClient(p.x, p.y); }

// lastPointer_ starts at (-1, -1), so this is false before any mouse event.
bool BoardView::pointerInside() const { return viewport()->rect().contains(lastPointer_.toPoint()); }

void BoardView::updateModifiers(Qt::KeyboardModifiers m)
{
    // Without a callback the half grid is never offered.
    const bool offered = halfGridOffered_ && halfGridOffered_();
    // Repaint and notify only when the half grid's state actually changed.
    if (halfGrid_.update(m & Qt::ShiftModifier, m & Qt::ControlModifier, offered)) {
        viewport()->update();
        emit halfGridChanged(halfGrid_.active());
    }
}

// The effective grid is the halved one while the half grid is active; the object index is set only
// when a board is active.
SnapContext BoardView::snapContext(Qt::KeyboardModifiers m) const
{
    SnapContext c;
    c.grid = effectiveGrid();
    c.zoom = state_.board.Zoom;
    c.snapToObjects = options_->snapToObjects;
    c.ctrl = m & Qt::ControlModifier;
    c.shift = m & Qt::ShiftModifier;
    // snapIndex_ is mutable, so a const method can fetch or build the index for this board.
    if (const Board *b = project_.active()) c.index = &snapIndex_.of(*b);
    return c;
}

DPoint BoardView::snapPoint(DPoint p, Qt::KeyboardModifiers m) const
{
    // The static empty board lets SnapPoint run with no active board.
    static const Board empty;
    const Board *b = project_.active();
    return SnapPoint(b ? *b : empty, state_, snapContext(m), p);
}

DPoint BoardView::snapMove(DPoint grab, DPoint offset, Qt::KeyboardModifiers m) const
{
    const Board *b = project_.active();
    // With no board the move is unsnapped: grab point plus offset.
    if (!b) return {grab.x + offset.x, grab.y + offset.y};
    SnapContext c = snapContext(m);
    c.moveGrab = grab;
    return SnapMove(*b, state_, c, grab, offset);
}

std::optional<DPoint> BoardView::captureUnselected(DPoint p, Qt::KeyboardModifiers m) const
{
    const Board *b = project_.active();
    if (!b) return std::nullopt;
    const SnapResult r = SnapToObjects(*b, state_, snapContext(m), p, true);
    // Nothing is returned when no object captured the point.
    if (!r.snapped) return std::nullopt;
    return r.p;
}

void BoardView::applyToScrollBars()
{
    // The clamped scroll values are read only after ClampScroll has run.
    ClampScroll(state_, clientSize());
    const int sx = state_.board.ScrollX, sy = state_.board.ScrollY;
    const QSize surface = SurfaceSize(state_), client = clientSize();
    // setRange may clamp the bars' values and setValue triggers scrollContentsBy; syncing_ keeps
    // those intermediate values out of the state.
    syncing_ = true;
    // The range is the surface minus the client; a 3000-pixel-wide surface in an 800-pixel client
    // gives 0..2200, and a smaller surface gives 0..0.
    horizontalScrollBar()->setRange(0, std::max(0, surface.width() - client.width()));
    verticalScrollBar()->setRange(0, std::max(0, surface.height() - client.height()));
    horizontalScrollBar()->setPageStep(std::max(1, client.width()));
    verticalScrollBar()->setPageStep(std::max(1, client.height()));
    // A single step is one sixteenth of the client, e.g. 50 pixels for an 800-wide client, the
    // same step autoscroll uses.
    horizontalScrollBar()->setSingleStep(std::max(1, client.width() / 16));
    verticalScrollBar()->setSingleStep(std::max(1, client.height() / 16));
    horizontalScrollBar()->setValue(sx);
    verticalScrollBar()->setValue(sy);
    syncing_ = false;
    // The state keeps ClampScroll's values whatever the bars did to their own.
    state_.board.ScrollX = sx;
    state_.board.ScrollY = sy;
}

// The deltas are ignored because painting reads ScrollX and ScrollY directly.
void BoardView::scrollContentsBy(int, int)
{
    if (syncing_) return;
    state_.board.ScrollX = horizontalScrollBar()->value();
    state_.board.ScrollY = verticalScrollBar()->value();
    viewMoved();
}

// Repaints everything that depends on zoom or scroll, then notifies listeners.
void BoardView::viewMoved()
{
    viewport()->update();
    hRuler_->update();
    vRuler_->update();
    for (BoardThumbnail *t : thumbnails_) t->update();
    emit viewChanged();
}

void BoardView::refresh()
{
    for (BoardThumbnail *t : thumbnails_) t->setVisible(options_->thumbnailVisible);
    viewMoved();
}

void BoardView::boardChanged()
{
    // Scroll bars come first so the clamped scroll is in the state before anything repaints.
    applyToScrollBars();
    refresh();
}

void BoardView::setZoom(double cx, double cy, double zoom)
{
    SetZoom(state_, clientSize(), cx, cy, zoom);
    boardChanged();
}

void BoardView::scrollTo(int x, int y)
{
    // The values may be out of range; boardChanged clamps them through applyToScrollBars.
    state_.board.ScrollX = x;
    state_.board.ScrollY = y;
    boardChanged();
}

void BoardView::warpPointerTo(DPoint board)
{
    const QPointF c = boardToClient(board);
    lastPointer_ = c;
    QPoint g = viewport()->mapToGlobal(c.toPoint());
    // pointerScale is a percentage: global x 200 at 150 becomes 300.
    g = QPoint(roundToInt(g.x() * options_->pointerScale / 100.0), roundToInt(g.y() * options_->pointerScale / 100.0));
    QCursor::setPos(g);
    // The coordinates and markers are updated here because the warp need not produce a move event.
    showCoordinates(board);
}

bool BoardView::zoomInAt(QPointF client, double factor)
{
    // The board point under the pointer is read before zooming, and the pointer is moved back onto
    // it afterwards.
    const DPoint before = clientToBoard(client);
    // When ZoomIn returns false nothing changes and the pointer is not moved.
    if (!ZoomIn(state_, clientSize(), client, factor)) return false;
    boardChanged();
    warpPointerTo(before);
    return true;
}

bool BoardView::zoomOutAt(QPointF client, double factor)
{
    const DPoint before = clientToBoard(client);
    if (!ZoomOut(state_, clientSize(), client, factor)) return false;
    boardChanged();
    warpPointerTo(before);
    return true;
}

void BoardView::zoomBoard()
{
    if (Board *b = project_.active()) {
        // The second size is the whole widget minus the rulers, scroll-bar area included.
        ZoomBoard(*b, state_, clientSize(), size() - QSize(kRulerWidth, kRulerHeight));
        boardChanged();
    }
}

void BoardView::zoomAllObjects()
{
    if (Board *b = project_.active(); b && ZoomAllObjects(*b, state_, clientSize())) boardChanged();
}

void BoardView::zoomSelection()
{
    if (Board *b = project_.active();
        b && ZoomSelection(*b, state_, clientSize(), size() - QSize(kRulerWidth, kRulerHeight)))
        boardChanged();
}

void BoardView::zoomToMarker(const DRect &marker)
{
    if (Board *b = project_.active();
        b && ZoomToMarker(*b, state_, clientSize(), size() - QSize(kRulerWidth, kRulerHeight), marker, options_->mirrored))
        boardChanged();
}

void BoardView::zoomPrevious()
{
    if (Board *b = project_.active(); b && PopZoomHistory(*b, state_, clientSize())) boardChanged();
}

namespace {
// SetZoom centres in surface space, where the mirrored view runs x from the right edge.
DPoint unmirrored(const EditingState &s, DPoint p, bool mirrored)
{
    // For a board 1000 wide, mirrored x 200 becomes 800.
    return mirrored ? DPoint{s.board.Width - p.x, p.y} : p;
}
}  // namespace

void BoardView::zoomAtPoint(DPoint board, double factor)
{
    Board *b = project_.active();
    if (!b) return;
    // The board point is converted to unmirrored form first because ZoomAtPoint centres in surface
    // space.
    ZoomAtPoint(*b, state_, clientSize(), unmirrored(state_, board, options_->mirrored), factor);
    boardChanged();
}

void BoardView::zoomCentred(double factor)
{
    Board *b = project_.active();
    if (!b) return;
    // The current view goes into the history before zooming, so zoomPrevious can return to it.
    PushZoomHistory(*b, state_);
    setZoom(-1, -1, state_.board.Zoom * factor);
}

bool BoardView::zoomToRect(QPointF a, QPointF c)
{
    Board *b = project_.active();
    if (!b) return false;
    const DPoint ba = unmirrored(state_, clientToBoard(a), options_->mirrored);
    const DPoint bc = unmirrored(state_, clientToBoard(c), options_->mirrored);
    // Both the unmirrored board corners and the original client corners are passed.
    if (!ZoomToRect(*b, state_, clientSize(), ba, bc, a, c)) return false;
    boardChanged();
    return true;
}

void BoardView::showCoordinates(DPoint p)
{
    coords_->set(CoordinateX(state_, p), CoordinateY(state_, p));
    const QPointF c = boardToClient(p);
    // Rounded to the nearest pixel; points left of or above the view give negative values, which
    // hide the marker.
    hRuler_->setMarker(int(std::lround(c.x())));
    vRuler_->setMarker(int(std::lround(c.y())));
}

void BoardView::layoutRulers()
{
    const QRect vp = viewport()->geometry();
    // The horizontal ruler reaches the viewport's right edge; the vertical one starts below it.
    hRuler_->setGeometry(0, 0, vp.right() + 1, kRulerHeight);
    vRuler_->setGeometry(0, kRulerHeight, kRulerWidth, vp.height());
}

void BoardView::resizeEvent(QResizeEvent *e)
{
    // The base class runs first so the viewport geometry is current before the rulers and scroll
    // ranges read it.
    QAbstractScrollArea::resizeEvent(e);
    layoutRulers();
    applyToScrollBars();
    viewMoved();
}

void BoardView::paintEvent(QPaintEvent *)
{
    QPainter p(viewport());
    // The visible part of the surface starts at the scroll offsets and has the viewport's size.
    const QRect visible(state_.board.ScrollX, state_.board.ScrollY, viewport()->width(), viewport()->height());
    paintBoard(p, visible);
}

void BoardView::paintBoard(QPainter &p, const QRect &visible)
{
    paintBackground(p, visible);
    // In photo view the grid is skipped even when it is switched on.
    if (options_->gridVisible && !options_->photoView) paintGrid(p, visible);
    // The hook draws last, over the background, border and grid.
    if (paintHook_) paintHook_(p, visible);
}

void BoardView::paintBackground(QPainter &p, const QRect &)
{
    p.fillRect(viewport()->rect(), colours_.background);
    // The work-area border runs from board (0, 0) to (Width, -Height); normalized keeps the
    // rectangle positive in size under mirroring.
    const QPointF a = boardToClient({0, 0}), b = boardToClient({double(state_.board.Width), -double(state_.board.Height)});
    p.setPen(colours_.border);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(a, b).normalized());
}

void BoardView::paintGrid(QPainter &p, const QRect &)
{
    const GridGeometry g = ComputeGrid(state_, effectiveGrid(), clientSize(), options_->gridMark);
    // Nothing is drawn when ComputeGrid reports the grid as not drawn.
    if (!g.drawn) return;
    const QSize c = clientSize();
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    if (!options_->gridPoints) {
        // The marked width is pen units times zoom, rounded up, at least 1: 0.5 units at zoom 3
        // gives ceil(1.5) = 2 pixels.
        const double markedWidth = std::max(1.0, std::ceil(MarkedGridPenUnits(state_.board.Zoom) * state_.board.Zoom));
        // Width 0 is Qt's cosmetic pen, one pixel wide at any transform.
        QPen thin(colours_.gridLines, 0), thick(colours_.gridLines, markedWidth);
        for (const GridLine &l : g.columns) {
            p.setPen(l.marked ? thick : thin);
            p.drawLine(QPointF(l.pos, 0), QPointF(l.pos, c.height()));
        }
        for (const GridLine &l : g.rows) {
            p.setPen(l.marked ? thick : thin);
            p.drawLine(QPointF(0, l.pos), QPointF(c.width(), l.pos));
        }
    } else {
        p.setPen(QPen(colours_.gridPoints, 0));
        QVector<QPointF> points;
        points.reserve(qsizetype(g.columns.size() * g.rows.size()));
        for (const GridLine &col : g.columns)
            for (const GridLine &row : g.rows) {
                // Crossings of two marked lines become 5-pixel crosses; every other crossing is
                // collected and drawn in one call.
                if (col.marked && row.marked) {
                    p.drawLine(QPointF(col.pos - 2, row.pos), QPointF(col.pos + 2, row.pos));
                    p.drawLine(QPointF(col.pos, row.pos - 2), QPointF(col.pos, row.pos + 2));
                } else {
                    points.push_back({col.pos, row.pos});
                }
            }
        p.drawPoints(points.constData(), int(points.size()));
    }
    p.restore();
}

void BoardView::wheelEvent(QWheelEvent *e)
{
    // The wheel is always consumed, so it never scrolls the area; it does nothing while panning.
    e->accept();
    if (panning_) return;
    // Steps closer than kWheelGapNs to the last accepted one are dropped; the first always passes
    // because the clock starts invalid.
    if (wheelClock_.isValid() && wheelClock_.nsecsElapsed() < kWheelGapNs) return;
    wheelClock_.restart();
    const int delta = e->angleDelta().y();
    // A zero vertical delta, as from a purely horizontal wheel, does nothing.
    if (delta > 0) zoomInAt(e->position());
    else if (delta < 0) zoomOutAt(e->position());
}

void BoardView::mousePressEvent(QMouseEvent *e)
{
    updateModifiers(e->modifiers());
    lastPointer_ = e->position();
    // A middle press starts panning and is not passed on to the tools.
    if (e->button() == Qt::MiddleButton) {
        panning_ = true;
        // Global positions keep the pan deltas steady while the viewport scrolls under the
        // pointer.
        panLast_ = e->globalPosition();
        viewport()->setCursor(Qt::ClosedHandCursor);
        return;
    }
    if (e->button() == Qt::LeftButton) leftHeld_ = true;
    emit boardMousePress(e, clientToBoard(e->position()));
}

void BoardView::mouseMoveEvent(QMouseEvent *e)
{
    updateModifiers(e->modifiers());
    lastPointer_ = e->position();
    if (panning_) {
        const QPointF now = e->globalPosition();
        // Last minus now: moving the pointer 10 pixels right scrolls 10 pixels left, so the
        // content follows the hand.
        const QPointF d = panLast_ - now;
        panLast_ = now;
        scrollTo(state_.board.ScrollX + int(std::lround(d.x())), state_.board.ScrollY + int(std::lround(d.y())));
        return;
    }
    const DPoint b = clientToBoard(e->position());
    showCoordinates(b);
    leftHeld_ = e->buttons() & Qt::LeftButton;  // also ends a drag whose release went elsewhere
    if (leftHeld_) {
        // A left drag keeps the pointer inside the drawing area; the view scrolls at its edges.
        const QSize c = clientSize();
        const QPointF p = e->position();
        // For an 800-wide client, a pointer at x 810 is held at 799 and the cursor is moved there.
        const QPointF held(std::clamp(p.x(), 0.0, double(c.width() - 1)), std::clamp(p.y(), 0.0, double(c.height() - 1)));
        if (held != p) QCursor::setPos(viewport()->mapToGlobal(held.toPoint()));
    }
    // The timer is started once; release or autoScrollStep stops it.
    if (leftHeld_ && !autoScroll_.isActive()) {
        const QPointF p = e->position();
        const QSize c = clientSize();
        if (p.x() < kEdge || p.y() < kEdge || p.x() > c.width() - kEdge || p.y() > c.height() - kEdge)
            autoScroll_.start();
    }
    emit boardMouseMove(e, b);
}

void BoardView::mouseReleaseEvent(QMouseEvent *e)
{
    updateModifiers(e->modifiers());
    // A middle release only ends panning and is not emitted.
    if (e->button() == Qt::MiddleButton && panning_) {
        panning_ = false;
        viewport()->unsetCursor();
        return;
    }
    if (e->button() == Qt::LeftButton) {
        leftHeld_ = false;
        autoScroll_.stop();
    }
    emit boardMouseRelease(e, clientToBoard(e->position()));
}

void BoardView::mouseDoubleClickEvent(QMouseEvent *e)
{
    // Middle double clicks are dropped so panning clicks never reach the tools.
    if (e->button() == Qt::MiddleButton) return;
    emit boardDoubleClick(e, clientToBoard(e->position()));
}

void BoardView::leaveEvent(QEvent *e)
{
    // The markers are hidden while the pointer is outside the view.
    hRuler_->setMarker(-1);
    vRuler_->setMarker(-1);
    QAbstractScrollArea::leaveEvent(e);
}

void BoardView::autoScrollStep()
{
    // leftHeld_ is cleared by release and move events, so the timer stops itself once the button
    // is up.
    if (!leftHeld_) {
        autoScroll_.stop();
        return;
    }
    // The timer fires without a mouse event, so the cursor position is read directly.
    const QPoint p = viewport()->mapFromGlobal(QCursor::pos());
    const QSize c = clientSize();
    const int stepX = std::max(1, c.width() / 16), stepY = std::max(1, c.height() / 16);
    // For an 800-wide client stepX is 50: x below 8 scrolls -50, x above 792 scrolls +50.
    const int dx = p.x() < kEdge ? -stepX : p.x() > c.width() - kEdge ? stepX : 0;
    const int dy = p.y() < kEdge ? -stepY : p.y() > c.height() - kEdge ? stepY : 0;
    const int oldX = state_.board.ScrollX, oldY = state_.board.ScrollY;
    if (dx || dy) scrollTo(oldX + dx, oldY + dy);  // clamped: only while the surface goes on
    // No change in scroll means the pointer left the edge band or the surface ended, so the timer
    // stops.
    if (state_.board.ScrollX == oldX && state_.board.ScrollY == oldY) {
        autoScroll_.stop();
        return;
    }
    // The pointer's board point changed under it, so pointerBoard must see the new position.
    lastPointer_ = p;
    emit autoScrolled();
}

bool BoardView::eventFilter(QObject *o, QEvent *e)
{
    switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto *k = static_cast<QKeyEvent *>(e);
        Qt::KeyboardModifiers m = k->modifiers();
        // A Shift or Control key event's own modifier set may not yet, or may still, show that
        // key, so the flag is forced from press or release.
        if (k->key() == Qt::Key_Shift) m.setFlag(Qt::ShiftModifier, e->type() == QEvent::KeyPress);
        if (k->key() == Qt::Key_Control) m.setFlag(Qt::ControlModifier, e->type() == QEvent::KeyPress);
        updateModifiers(m);
        break;
    }
    case QEvent::ApplicationDeactivate:
        updateModifiers(Qt::NoModifier);  // the release may never reach us
        break;
    default: break;
    }
    // The filter only observes: events are never consumed here.
    return QAbstractScrollArea::eventFilter(o, e);
}

QMenu *BoardView::createZoomMenu(QWidget *parent)
{
    // The menu is parented to the caller's widget, and each action calls the view's matching zoom
    // method.
    auto *m = new QMenu(parent);
    m->setObjectName(QStringLiteral("Zoom_Popup"));
    m->addAction(kZoomBoard.str(), this, &BoardView::zoomBoard)->setObjectName(QStringLiteral("ZoomPlatine"));
    m->addAction(kZoomAll.str(), this, &BoardView::zoomAllObjects)->setObjectName(QStringLiteral("ZoomAlle"));
    m->addAction(kZoomSelection.str(), this, &BoardView::zoomSelection)->setObjectName(QStringLiteral("ZoomMarkierung"));
    m->addAction(kZoomPrevious.str(), this, &BoardView::zoomPrevious)->setObjectName(QStringLiteral("ZoomVorher"));
    return m;
}

BoardThumbnail *BoardView::createThumbnail(QWidget *parent)
{
    auto *t = new BoardThumbnail(*this, parent);
    thumbnails_.push_back(t);
    // Removing the entry on destruction keeps viewMoved and refresh from touching a deleted
    // thumbnail.
    connect(t, &QObject::destroyed, this, [this, t] { thumbnails_.removeAll(t); });
    t->setVisible(options_->thumbnailVisible);
    return t;
}

CoordinateDisplay::CoordinateDisplay(QWidget *parent) : QWidget(parent)
{
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(2, 0, 2, 0);
    // A nonzero width makes a right-aligned value label of that minimum width; captions pass 0.
    auto label = [&](const char *name, const QString &text, int width) {
        auto *w = new QLabel(text, this);
        w->setObjectName(QString::fromLatin1(name));
        if (width) {
            w->setMinimumWidth(width);
            w->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        l->addWidget(w);
        return w;
    };
    label("L_X", QStringLiteral("X:"), 0);
    x_ = label("L_XPos", QString(), 90);
    label("L_Y", QStringLiteral("Y:"), 0);
    y_ = label("L_YPos", QString(), 90);
}

void CoordinateDisplay::set(const QString &x, const QString &y)
{
    x_->setText(x);
    y_->setText(y);
}

BoardThumbnail::BoardThumbnail(BoardView &view, QWidget *parent) : QWidget(parent), view_(view)
{
    setObjectName(QStringLiteral("SH_Platine"));
    setMinimumSize(97, 40);
}

double BoardThumbnail::scale() const
{
    const EditingState &s = view_.state_;
    // At least one board unit per thumbnail pixel; a 1600 by 1000 board gives 20 units per pixel.
    return std::max(1.0, std::max(s.board.Width, s.board.Height) / 80.0);
}

QRectF BoardThumbnail::boardRect() const
{
    const EditingState &s = view_.state_;
    const double sc = scale();
    const double w = roundEven(s.board.Width / sc), h = roundEven(s.board.Height / sc);
    // Centred horizontally and 4 pixels from the top: a 97-pixel widget and a board 80 pixels wide
    // put the left edge at floor(8.5) = 8.
    return {std::floor((width() - w) / 2), 4, w, h};
}

QRectF BoardThumbnail::viewRect() const
{
    const EditingState &s = view_.state_;
    const double sc = scale(), z = s.board.Zoom;
    const QSize c = view_.clientSize();
    const QRectF b = boardRect();
    // Scroll offsets and client size are surface pixels: dividing by zoom gives board units, and
    // dividing by scale gives thumbnail pixels.
    return {b.left() + s.board.ScrollX / z / sc, b.top() + s.board.ScrollY / z / sc, c.width() / z / sc,
            c.height() / z / sc};
}

void BoardThumbnail::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(boardRect(), QColor(0, 96, 0));
    p.setPen(Qt::black);
    p.drawRect(boardRect());
    p.setPen(QPen(Qt::yellow, 1));
    // Clipped to the board grown by one pixel, so a view rectangle at the board's edge still shows
    // its border.
    p.drawRect(viewRect().intersected(boardRect().adjusted(0, 0, 1, 1)));
}

void BoardThumbnail::mousePressEvent(QMouseEvent *e)
{
    // Only the left button drags; moved_ is reset so the release can tell a click from a drag.
    dragging_ = e->button() == Qt::LeftButton;
    moved_ = false;
    // The grab offset keeps the pointer at the same spot within the view rectangle while dragging.
    grab_ = e->position() - viewRect().topLeft();
}

void BoardThumbnail::mouseMoveEvent(QMouseEvent *e)
{
    if (!dragging_) return;
    moved_ = true;
    const QRectF b = boardRect(), v = viewRect();
    QPointF tl = e->position() - grab_;
    // The rectangle stays inside the board; max covers a view wider than the board, pinning it to
    // the left edge.
    tl.setX(std::clamp(tl.x(), b.left(), std::max(b.left(), b.right() - v.width())));
    tl.setY(std::clamp(tl.y(), b.top(), std::max(b.top(), b.bottom() - v.height())));
    const double z = view_.state_.board.Zoom, sc = scale();
    // The inverse of viewRect: thumbnail offset times scale gives board units, times zoom gives
    // scroll pixels.
    view_.scrollTo(roundToInt(z * (tl.x() - b.left()) * sc), roundToInt(z * (tl.y() - b.top()) * sc));
}

void BoardThumbnail::mouseReleaseEvent(QMouseEvent *e)
{
    // A right press never sets dragging_, so moved_ stays false and a right release always counts
    // as a click.
    const bool click = !moved_;
    dragging_ = moved_ = false;
    if (!click) return;
    Board *b = view_.project_.active();
    if (!b || (e->button() != Qt::LeftButton && e->button() != Qt::RightButton)) return;
    PushZoomHistory(*b, view_.state_);
    const double z = view_.state_.board.Zoom;
    // Left zooms in by kClickZoomFactor and right zooms out by it, about the centre, with the
    // previous view already in the history.
    view_.setZoom(-1, -1, e->button() == Qt::LeftButton ? z * kClickZoomFactor : z / kClickZoomFactor);
}

}  // namespace tracora
