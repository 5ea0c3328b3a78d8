/*
 * Builds the glyphs of the selection's tool buttons by handing a drawing function to DrawnIcon,
 * each in the 24 × 24 square the header names. Three colour constants and two helpers, an outlined
 * white sheet and a cluster of three accent squares, keep the glyphs alike. The functions share no
 * state beyond these constants, so they can be called in any order.
 */
#include "editing/ui/SelectionIcons.h"

#include "base/ui/ActionHelpers.h"

#include <QPainter>
#include <QPainterPath>

namespace tracora {

namespace {

const QColor kInk(60, 60, 60);
const QColor kSheet(255, 255, 255);
const QColor kAccent(30, 106, 249);

// A white rectangle with a 1.2 wide ink outline; when two sheets overlap, the one drawn later
// covers the first.
void sheet(QPainter &p, QRectF r)
{
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(kSheet);
    p.drawRect(r);
}

// Three 4 × 4 accent squares; spread moves the first up-left, the second up-right and the third
// down. With spread 3 they sit at (4,4), (16,5) and (9,16); with 0 they cluster inside the group
// frame.
void squares(QPainter &p, double spread)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(kAccent);
    p.drawRect(QRectF(7 - spread, 7 - spread, 4, 4));
    p.drawRect(QRectF(13 + spread, 8 - spread, 4, 4));
    p.drawRect(QRectF(9, 13 + spread, 4, 4));
}

}  // namespace

QIcon IconCopy()
{
    return DrawnIcon([](QPainter &p) {
        sheet(p, QRectF(4, 3, 11, 14));
        // Drawn second, this sheet covers the lower right of the first, giving the stacked look.
        sheet(p, QRectF(9, 7, 11, 14));
    });
}

QIcon IconCut()
{
    return DrawnIcon([](QPainter &p) {
        p.setPen(QPen(kInk, 1.6));
        p.drawLine(QPointF(7, 3), QPointF(15, 15));
        p.drawLine(QPointF(17, 3), QPointF(9, 15));
        // The handles are drawn without fill, so they stay rings.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(200, 30, 30), 1.8));
        p.drawEllipse(QPointF(7, 18), 3, 3);
        p.drawEllipse(QPointF(17, 18), 3, 3);
    });
}

QIcon IconPaste()
{
    return DrawnIcon([](QPainter &p) {
        p.setPen(QPen(QColor(120, 90, 20), 1.2));
        p.setBrush(QColor(210, 160, 80));
        // The board first, then its clip, then the sheet on top of both.
        p.drawRect(QRectF(3, 4, 14, 17));
        p.setBrush(QColor(150, 150, 150));
        p.drawRect(QRectF(7, 2, 6, 4));
        sheet(p, QRectF(10, 9, 11, 13));
    });
}

QIcon IconDuplicate()
{
    return DrawnIcon([](QPainter &p) {
        sheet(p, QRectF(3, 3, 11, 11));
        sheet(p, QRectF(10, 10, 11, 11));
        // The plus is centred on the front sheet: (10,10) plus half of 11 gives (15.5,15.5).
        p.setPen(QPen(kAccent, 2));
        p.drawLine(QPointF(15.5, 12.5), QPointF(15.5, 18.5));
        p.drawLine(QPointF(12.5, 15.5), QPointF(18.5, 15.5));
    });
}

QIcon IconDelete()
{
    return DrawnIcon([](QPainter &p) {
        p.setPen(QPen(QColor(200, 30, 30), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(6, 6), QPointF(18, 18));
        p.drawLine(QPointF(18, 6), QPointF(6, 18));
    });
}

QIcon IconGroup()
{
    return DrawnIcon([](QPainter &p) {
        p.setPen(QPen(kInk, 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(3, 3, 18, 18));
        squares(p, 0);
    });
}

QIcon IconUngroup()
{
    // The same squares as IconGroup, pushed apart and without the dashed frame.
    return DrawnIcon([](QPainter &p) { squares(p, 3); });
}

QIcon IconRotate()
{
    return DrawnIcon([](QPainter &p) {
        p.setPen(QPen(kAccent, 2.2, Qt::SolidLine, Qt::FlatCap));
        p.setBrush(Qt::NoBrush);
        // Angles are in sixteenths of a degree: the arc starts at the top (90°) and runs 270°
        // clockwise to the left, leaving the upper left quarter open.
        p.drawArc(QRectF(4, 4, 16, 16), 90 * 16, -270 * 16);
        // The head's tip (17,4) lies at the arc's start on top of the circle and points clockwise.
        QPainterPath head;
        head.moveTo(12, 0.5);
        head.lineTo(17, 4);
        head.lineTo(12, 7.5);
        head.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(kAccent);
        p.drawPath(head);
    });
}

QIcon IconAlignToGrid()
{
    return DrawnIcon([](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        // A 3 × 3 dot grid at 4, 12 and 20; the square from 8.5 to 15.5 is centred on the middle
        // dot.
        for (int x = 4; x <= 20; x += 8)
            for (int y = 4; y <= 20; y += 8) p.drawEllipse(QPointF(x, y), 1.2, 1.2);
        p.setPen(QPen(kInk, 1));
        p.setBrush(kAccent);
        p.drawRect(QRectF(8.5, 8.5, 7, 7));
    });
}

QIcon IconRemoveConnections()
{
    return DrawnIcon([](QPainter &p) {
        p.setPen(QPen(kInk, 1.2, Qt::DashLine));
        // The dashed line between the two pads is the connection; the red stroke across it removes
        // it.
        p.drawLine(QPointF(6, 18), QPointF(18, 6));
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(QColor(200, 150, 40));
        p.drawEllipse(QPointF(5, 19), 3.5, 3.5);
        p.drawEllipse(QPointF(19, 5), 3.5, 3.5);
        p.setPen(QPen(QColor(200, 30, 30), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 8), QPointF(16, 16));
    });
}

QIcon IconSelector()
{
    return DrawnIcon([](QPainter &p) {
        p.setPen(QPen(kInk, 1.4));
        p.drawLine(QPointF(5, 4), QPointF(5, 19));
        for (int y : {6, 12, 18}) {
            p.drawLine(QPointF(5, y), QPointF(9, y));
            // The middle row of the three is filled with the accent, as the chosen entry.
            p.setBrush(y == 12 ? kAccent : kSheet);
            p.drawRect(QRectF(10, y - 2.5, 10, 5));
        }
    });
}

QIcon IconComponentList()
{
    return DrawnIcon([](QPainter &p) {
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(kSheet);
        p.drawRect(QRectF(3, 3, 12, 18));
        for (int y : {7, 11, 15, 19}) p.drawLine(QPointF(5, y - 1), QPointF(13, y - 1));
        p.setBrush(kAccent);
        // The IC body beside the list, with pins at 9.5, 12.5 and 15.5 on both sides.
        p.drawRect(QRectF(15.5, 8, 5.5, 9));
        for (int y : {9, 12, 15}) {
            p.drawLine(QPointF(14, y + 0.5), QPointF(15.5, y + 0.5));
            p.drawLine(QPointF(21, y + 0.5), QPointF(22.5, y + 0.5));
        }
    });
}

QIcon IconFitWidth()
{
    return DrawnIcon([](QPainter &p) {
        p.setPen(QPen(kInk, 1.6));
        p.drawLine(QPointF(3, 4), QPointF(3, 20));
        p.drawLine(QPointF(21, 4), QPointF(21, 20));
        p.drawLine(QPointF(6, 12), QPointF(18, 12));
        p.drawLine(QPointF(6, 12), QPointF(10, 8));
        p.drawLine(QPointF(6, 12), QPointF(10, 16));
        p.drawLine(QPointF(18, 12), QPointF(14, 8));
        p.drawLine(QPointF(18, 12), QPointF(14, 16));
    });
}

}  // namespace tracora
