/*
 * Paints the board's work area as a rectangle on the background colour, fitted and centred in the
 * widget with a 20-pixel margin, plus grid lines when they are far enough apart; board size and
 * grid are read from the shared editing state on every paint.
 */
#include "shell/ui/BoardArea.h"

#include <QPainter>

namespace tracora {

BoardArea::BoardArea(EditingState &state, const ColorTable &colors, QWidget *parent)
    : QWidget(parent), state_(state), colors_(colors)
{
    setObjectName(QStringLiteral("PaintBox1"));
    setMinimumSize(200, 150);
}

void BoardArea::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), colors_.qColor(ColBackground));
    const double w = state_.board.Width, h = state_.board.Height;
    if (w <= 0 || h <= 0) return;
    // Uses the smaller scale of the two axes, e.g. a 440x340 widget and a 100x50 board give min(4,
    // 6) = 4, so the area is 400x200 at (20, 70).
    const double scale = std::min((width() - 40) / w, (height() - 40) / h);
    const QRectF area((width() - w * scale) / 2, (height() - h * scale) / 2, w * scale, h * scale);
    p.setPen(colors_.qColor(ColGridLines));
    const double step = state_.board.Grid * scale;
    // Grid lines closer than 6 pixels, or a grid of zero or less, are left out, and only the
    // outline is drawn.
    if (step >= 6)
        for (double x = area.left(); x <= area.right(); x += step) p.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    if (step >= 6)
        for (double y = area.top(); y <= area.bottom(); y += step) p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    p.setPen(colors_.qColor(ColOutline));
    p.drawRect(area);
}

}  // namespace tracora
