/*
 * Shows an object list scaled to fit the widget. setObjects moves the objects into a private Board
 * and stores the box, colours and active layer, then schedules a repaint. paintEvent builds a
 * DrawContext for the macro preview, derives zoom and offsets from the box, renders into an image
 * and blits it.
 */
#include "view/ui/ObjectPreview.h"

#include "view/BoardDrawing.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace tracora {

ObjectPreview::ObjectPreview(QWidget *parent) : QWidget(parent) {}

void ObjectPreview::setColours(const ColorTable &colours)
{
    colours_ = colours;
    update();
}

void ObjectPreview::setObjects(ObjectList objects, const QRectF &box, const ColorTable &colours, int activeLayer)
{
    board_.objects = std::move(objects);
    board_.touch();
    colours_ = colours;
    active_ = activeLayer;
    box_ = box;
    update();
}

void ObjectPreview::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The box counts as empty when either extent is negative or both are zero. A line-shaped box,
    // 0 wide and 5 high, still draws.
    if (board_.objects.empty() || box_.width() < 0 || box_.height() < 0 || (box_.width() == 0 && box_.height() == 0)) {
        if (emptyBackground_) {
            p.fillRect(rect(), colours_.qColor(ColBackground));
            return;
        }
        p.fillRect(rect(), Qt::white);
        p.setPen(QPen(Qt::gray, 1));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        p.drawLine(rect().topLeft(), rect().bottomRight());
        p.drawLine(rect().topRight(), rect().bottomLeft());
        return;
    }
    QImage img(size(), QImage::Format_ARGB32_Premultiplied);
    DrawContext ctx;
    ctx.target = DrawTarget::MacroPreview;
    ctx.colours = colours_;
    ctx.gridVisible = false;
    ctx.showMarks = showMarks_;
    ctx.layers.activeLayer = active_;
    ctx.layers.visible = {1, 1, 1, 1, 1, 1, 1};
    ctx.layers.innerLayers = true;
    // Extents under 1 are raised to 1, and the zoom is floored so it never reaches zero. For
    // example, a 100×50 box in a 216×116 widget with margin 8 gives min(200/100, 100/50) = 2.
    const double w = std::max(box_.width(), 1.0), h = std::max(box_.height(), 1.0);
    const double zoom = std::max(std::min((width() - 2 * margin_) / w, (height() - 2 * margin_) / h), 0.00001);
    ctx.map.zoom = zoom;
    // Centre the box: px = x·zoom − offsetX, py = −y·zoom − offsetY.
    ctx.map.offsetX = box_.center().x() * zoom - width() / 2.0;
    ctx.map.offsetY = -box_.center().y() * zoom - height() / 2.0;
    ctx.boardWidth = int32_t(box_.right() + 1);
    ctx.boardHeight = int32_t(-box_.top() + 1);
    DrawBoard(img, board_, ctx);
    p.drawImage(0, 0, img);
}

void ObjectPreview::mousePressEvent(QMouseEvent *e)
{
    // Only the left button reaches clicked, and nothing happens while no callback is set.
    if (e->button() == Qt::LeftButton && clicked) clicked();
}

}  // namespace tracora
