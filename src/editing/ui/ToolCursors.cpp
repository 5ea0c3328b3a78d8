/*
 * Maps each tool to its pointer: four standard Qt shapes and the rest drawn on a 32 × 32 pixmap.
 * drawn runs each drawing function twice, a wide white pen first and a thin black one over it, so
 * the black line has a white border. Most drawn shapes start with the same small cross, whose
 * centre (8,8) is the hot spot, and place the tool's symbol below and to its right.
 */
#include "editing/ui/ToolCursors.h"

#include <QPainter>
#include <QPixmap>
#include <functional>

namespace tracora {

namespace {

// A 32 × 32 cursor drawn twice, a white halo under a black line, hot spot as given.
QCursor drawn(QPoint hot, const std::function<void(QPainter &)> &draw)
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    // The 4 wide white pass lies under the 1.6 wide black pass, leaving a border of about 1.2 on
    // each side.
    p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    draw(p);
    p.setPen(QPen(Qt::black, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    draw(p);
    p.end();
    // The hot spot is in pixmap pixels, the point the pointer acts at.
    return QCursor(pm, hot.x(), hot.y());
}

// Spans 1 to 15 on both axes, crossing at the hot spot (8,8).
void cross(QPainter &p)
{
    p.drawLine(QPointF(1, 8), QPointF(15, 8));
    p.drawLine(QPointF(8, 1), QPointF(8, 15));
}

}  // namespace

QCursor CursorFor(ToolCursor c)
{
    switch (c) {
    case ToolCursor::Arrow: return QCursor(Qt::ArrowCursor);
    case ToolCursor::Hand: return QCursor(Qt::PointingHandCursor);
    case ToolCursor::Move: return QCursor(Qt::SizeAllCursor);
    case ToolCursor::Wait: return QCursor(Qt::WaitCursor);
    case ToolCursor::Change:
        return drawn({8, 8}, [](QPainter &p) {
            cross(p);
            p.drawRect(QRectF(14, 14, 8, 8));
        });
    case ToolCursor::Magnifier:
        // The hot spot (11,11) is the centre of the lens, whose ring spans 4 to 18.
        return drawn({11, 11}, [](QPainter &p) {
            p.drawEllipse(QRectF(4, 4, 14, 14));
            p.drawLine(QPointF(17, 17), QPointF(27, 27));
            p.drawLine(QPointF(8, 11), QPointF(14, 11));
            p.drawLine(QPointF(11, 8), QPointF(11, 14));
        });
    case ToolCursor::Ring:
        return drawn({8, 8}, [](QPainter &p) {
            cross(p);
            p.drawEllipse(QRectF(14, 14, 14, 14));
        });
    case ToolCursor::Test:
        // The hot spot is the probe's tip at (2,2).
        return drawn({2, 2}, [](QPainter &p) {
            p.drawLine(QPointF(2, 2), QPointF(12, 12));
            p.drawRect(QRectF(12, 12, 6, 14));
            p.drawText(QRectF(18, 4, 14, 12), QStringLiteral("T"));
        });
    case ToolCursor::Connect:
        return drawn({8, 8}, [](QPainter &p) {
            cross(p);
            p.drawEllipse(QRectF(15, 15, 6, 6));
            p.drawEllipse(QRectF(24, 24, 6, 6));
            p.drawLine(QPointF(20, 20), QPointF(25, 25));
        });
    case ToolCursor::Cut:
        return drawn({8, 8}, [](QPainter &p) {
            cross(p);
            p.drawLine(QPointF(16, 16), QPointF(28, 28));
            p.drawLine(QPointF(28, 16), QPointF(16, 28));
        });
    case ToolCursor::Autoroute:
        return drawn({8, 8}, [](QPainter &p) {
            cross(p);
            p.drawPolyline(QPolygonF({QPointF(15, 28), QPointF(15, 20), QPointF(22, 20), QPointF(22, 14), QPointF(29, 14)}));
        });
    }
    // Reached only for a value the switch does not list.
    return QCursor(Qt::ArrowCursor);
}

}  // namespace tracora
