/*
 * Two small widgets for the options dialog: a clickable colour swatch that paints its colour with
 * a frame and a focus mark, and a label that shows a path elided in the middle, with the full path
 * as a tooltip, and re-elides on every resize.
 */
#include "shell/ui/OptionsWidgets.h"

#include <QDir>
#include <QPainter>

namespace tracora {

ColorSwatch::ColorSwatch(QWidget *parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void ColorSwatch::setColor(const QColor &c)
{
    color_ = c;
    update();
}

void ColorSwatch::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Shrinking by one pixel keeps the frame's right and bottom lines inside the widget.
    const QRect r = rect().adjusted(0, 0, -1, -1);
    p.fillRect(r, color_);
    p.setPen(isEnabled() ? palette().color(QPalette::WindowText) : palette().color(QPalette::Mid));
    p.drawRect(r);
    if (hasFocus()) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        p.drawRect(r.adjusted(2, 2, -2, -2));
    }
}

ElidedLabel::ElidedLabel(QWidget *parent) : QLabel(parent)
{
    // An ignored horizontal size policy keeps long paths from widening the layout.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setFrameShape(QFrame::StyledPanel);
    setMargin(3);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
}

void ElidedLabel::setFullText(const QString &text)
{
    full_ = text;
    setToolTip(QDir::toNativeSeparators(text));
    updateText();
}

void ElidedLabel::resizeEvent(QResizeEvent *e)
{
    QLabel::resizeEvent(e);
    updateText();
}

void ElidedLabel::updateText()
{
    // The width left after margins and padding, never less than 40 pixels, sets how much of the
    // path is shown.
    const int width = contentsRect().width() - 2 * margin() - 4;
    setText(fontMetrics().elidedText(QDir::toNativeSeparators(full_), Qt::ElideMiddle, qMax(width, 40)));
}

}  // namespace tracora
