#include "view/ui/BoardRenderer.h"

#include "model/Board.h"
#include "model/EditingState.h"
#include "view/BoardDrawing.h"
#include "view/ui/BoardView.h"

#include <utility>

#include <QPainter>

namespace tracora {

BoardRenderer::BoardRenderer(BoardView &view, Project &project, EditingState &state, QObject *parent)
    : QObject(parent), view_(view), project_(project), state_(state)
{
    view_.setPaintHook([this](QPainter &p, const QRect &visible) { paint(p, visible); });
    // Scrolling and zooming change the picture but not the objects: the index stays.
    connect(&view_, &BoardView::viewChanged, this, [this] {
        frameValid_ = false;
        view_.viewport()->update();
    });
    blink_.setInterval(500);
    connect(&blink_, &QTimer::timeout, this, [this] {
        overlayState_.blinkDim = !overlayState_.blinkDim;
        overlayChanged();
    });
}

void BoardRenderer::setColours(const ColourTable &c)
{
    colours_ = c;
    invalidate();
}

void BoardRenderer::setAntialias(bool on)
{
    antialias_ = on;
    invalidate();
}

void BoardRenderer::setPlaneOptions(bool darken, bool allPlanes)
{
    darken_ = darken;
    allPlanes_ = allPlanes;
    invalidate();
}

void BoardRenderer::setDrillColour(int mode)
{
    drillColour_ = mode;
    invalidate();
}

void BoardRenderer::invalidate()
{
    // Any edit may have moved objects; a stale box would hide an object at the view's edge,
    // so the index is rebuilt with the picture (a few milliseconds for 25,000 objects).
    indexValid_ = false;
    frameValid_ = false;
    view_.viewport()->update();
}

void BoardRenderer::objectsChanged() { invalidate(); }

void BoardRenderer::invalidateObject(const TObjekt &o)
{
    const Board *board = project_.active();
    if (!board || !frameValid_ || !indexValid_) {
        invalidate();
        return;
    }
    const BoardBox b = PaintBox(o);
    if (!b.valid()) return;
    DrawContext ctx = context();
    ctx.index = &index_;
    const QPointF a = ctx.map.map(b.xmin, b.ymax), c = ctx.map.map(b.xmax, b.ymin);
    // A little margin for handles and anti-aliased edges.
    ctx.paintRect = QRectF(a, c).normalized().toAlignedRect().adjusted(-6, -6, 6, 6);
    if (ctx.paintRect.intersected(QRect(QPoint(0, 0), overlay_.frame().size())).isEmpty()) return;
    DrawBoard(overlay_.frame(), *board, ctx);
    view_.viewport()->update();
}

void BoardRenderer::overlayChanged() { view_.viewport()->update(); }

void BoardRenderer::setBlinking(bool on)
{
    if (on) {
        blink_.start();
    } else {
        blink_.stop();
        overlayState_.blinkDim = false;
        overlayChanged();
    }
}

DrawContext BoardRenderer::context() const
{
    DrawContext c = DrawContext::forView(state_, view_.mapping());
    c.colours = colours_;
    c.antialias = antialias_;
    c.darkenPlanes = darken_;
    c.allPlanes = allPlanes_;
    c.drillColour = drillColour_;
    c.gridVisible = view_.options().gridVisible;
    c.gridPoints = view_.options().gridPoints;
    c.gridMark = view_.options().gridMark;
    c.grid = view_.effectiveGrid();
    c.photoView = view_.options().photoView;
    return c;
}

void BoardRenderer::paint(QPainter &p, const QRect &)
{
    const Board *board = project_.active();
    const QSize size = view_.clientSize();
    if (!board || size.isEmpty()) return;
    DrawContext ctx = context();
    if (!indexValid_ || indexedBoard_ != board || index_.size() != board->objects.size()) {
        index_.build(board->objects);
        indexValid_ = true;
        indexedBoard_ = board;
        frameValid_ = false;
    }
    ctx.index = &index_;
    if (!frameValid_ || overlay_.frame().size() != size) {
        QImage img(size, QImage::Format_ARGB32_Premultiplied);
        DrawBoard(img, *board, ctx);
        overlay_.setFrame(std::move(img));
        frameValid_ = true;
    }
    const OverlayState &s = overlayState_;
    const bool plain = !s.crosshair && !s.measureStart && !s.selectionRect && !s.originDrag && s.nameLabel.isEmpty() &&
                       s.moving.empty() && !s.blinkDim;
    p.drawImage(0, 0, plain ? overlay_.frame() : overlay_.compose(s, *board, ctx));
}

}  // namespace tracora
