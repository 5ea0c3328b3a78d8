/*
 * Draws a fixed-size dialog in the layout's own colours: four rows, one for each component kind
 * and mounting side, then the layer stack. For each entry of kRows, paintEvent draws a side sketch
 * with the board, its two copper strips, the body and its legs. Beside the sketch it names the
 * four outer layers, with the ones the case uses in bold. It then draws a top view on the
 * background colour, with pads in the copper colour and outline and label in the silkscreen
 * colour. Every colour comes from the copy of the ColorTable taken in the constructor.
 */
#include "view/ui/LayerInfo.h"

#include "base/Language.h"
#include "base/ui/HelpButton.h"
#include "model/Objekt.h"
#include "view/Texts.h"

#include <QPainter>
#include <QToolButton>
#include <QPainterPath>

#include <cstring>
#include <iterator>

namespace tracora {

namespace {

constexpr int kHelpTopic = 8;
// Vertical pitch of the rows: row i starts at 10 + i·110, and the stack title sits at 10 + 4·110 =
// 450.
constexpr int kRowHeight = 110;
constexpr int kWidth = 560;

// One case of the dialog; smd and bottom together decide the copper and silkscreen layers that
// paintEvent highlights.
struct Row {
    const Text3 *caption;
    bool smd, bottom;  // the component's kind and the side it is mounted on
};
// The array order fixes the drawing order, so the SMD bottom case is the fourth row, starting at y
// 340.
constexpr Row kRows[] = {{&kLayerInfoThtTop, false, false},
                         {&kLayerInfoThtBottom, false, true},
                         {&kLayerInfoSmdTop, true, false},
                         {&kLayerInfoSmdBottom, true, true}};

// The label picture: "IC1" as a small monochrome bitmap, stretched when drawn, so that its
// pixels show; the mirrored rows read it backwards.
constexpr const char *kLabel[] = {
    "X..XXXX...X.",
    "X.X......XX.",
    "X.X.......X.",
    "X.X.......X.",
    "X.X.......X.",
    "X..XXXX..XXX",
};

// Width comes from the first row's length and height from the row count, so every row must be as
// long as the first. Cells marked 'X' take the ink colour and every other cell takes paper, which
// lets the caller draw the label in silkscreen on the view's background.
QImage labelPicture(QColor ink, QColor paper)
{
    const int w = int(std::strlen(kLabel[0])), h = int(std::size(kLabel));
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.setPixel(x, y, (kLabel[y][x] == 'X' ? ink : paper).rgb());
    return img;
}

}  // namespace

// The height 4·110 + 190 = 630 leaves room for the stack under the rows. The help button is moved
// after setFixedSize, so width() and height() are already final and the button sits 10 pixels in
// from the bottom-right corner.
TLayerInfo::TLayerInfo(const ColorTable &colours, QWidget *parent) : QDialog(parent), colours_(colours)
{
    setObjectName(QStringLiteral("TLayerInfo"));
    setWindowTitle(kLayerInfoCaption.str());
    setFixedSize(kWidth, 4 * kRowHeight + 190);
    QToolButton *help = addHelpButton(this, kHelpTopic);
    help->move(width() - help->sizeHint().width() - 10, height() - help->sizeHint().height() - 10);
}

// Paints everything on each paint event from fixed geometry. The only inputs are kRows, the
// palette and colours_, so the widget holds no layout state.
void TLayerInfo::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), palette().window());
    const QColor background = colours_.qColor(ColBackground);
    const auto colour = [this](int layer) { return colours_.qColor(layer); };
    QFont normal = font(), bold = font();
    bold.setBold(true);

    for (int i = 0; i < 4; ++i) {
        const Row &r = kRows[i];
        const int top = 10 + i * kRowHeight;
        p.setPen(palette().text().color());
        p.setFont(bold);
        p.drawText(QRect(10, top, 300, 16), Qt::AlignLeft | Qt::AlignVCenter, r.caption->str());

        // Side sketch: the board, its copper on both sides, the component and its legs.
        const int copperSide = r.smd ? (r.bottom ? C2 : C1) : (r.bottom ? C1 : C2);
        // With copperSide above: an SMD part uses the copper of its own side, so top gives C1 and
        // bottom gives C2. A through-hole part uses the far side, so top gives C2. The silkscreen
        // always follows the mounting side.
        const int silkSide = r.bottom ? S2 : S1;
        const QRect board(20, top + 50, 180, 12);
        p.fillRect(board, QColor(150, 150, 150));
        // C1 is drawn as a 3-pixel strip over the board and C2 as one under it, so C1 is the top
        // copper in every sketch.
        p.fillRect(QRect(board.left(), board.top() - 3, board.width(), 3), colour(C1));
        p.fillRect(QRect(board.left(), board.bottom() + 1, board.width(), 3), colour(C2));
        // The top body spans board.top() − 26 to −8 and the bottom body spans +8 to +26 below the
        // board, which keeps an 8-pixel gap to the board on either side.
        const QRect body = r.bottom ? QRect(70, board.bottom() + 8, 80, 18) : QRect(70, board.top() - 26, 80, 18);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(60, 60, 60));
        p.drawRect(body);
        p.setPen(QPen(QColor(110, 110, 110), 2));
        // SMD legs stop 4 pixels from the board face on the body's side, on the 3-pixel copper
        // strip. Through-hole legs cross the board and stick out 6 pixels past the far face.
        for (int x : {80, 140}) {
            if (r.smd) {
                const int y = r.bottom ? board.bottom() + 4 : board.top() - 4;
                p.drawLine(x, r.bottom ? body.top() : body.bottom(), x, y);
            } else {
                p.drawLine(x, r.bottom ? body.top() : body.bottom(), x, r.bottom ? board.top() - 6 : board.bottom() + 6);
            }
        }
        if (r.smd) {
            p.setPen(palette().text().color());
            p.setFont(bold);
            p.drawText(body, Qt::AlignCenter, QStringLiteral("SMD"));
        }
        // The layer names beside the sketch, the ones the case uses in bold.
        const auto name = [&](int layer, int y) {
            // A name is bold only for the copper or silkscreen layer this row uses, so exactly two
            // of the four names stand out.
            const bool used = layer == copperSide || layer == silkSide;
            p.setFont(used ? bold : normal);
            p.setPen(used ? palette().text().color() : QColor(150, 150, 150));
            p.drawText(QRect(210, y - 8, 60, 16), Qt::AlignLeft | Qt::AlignVCenter, layerLabel(layer));
        };
        // The offsets bracket the strips: S1 sits 20 pixels over the board top, C1 2 over it, C2 3
        // under the board bottom and S2 21 under it.
        name(S1, board.top() - 20);
        name(C1, board.top() - 2);
        name(C2, board.bottom() + 3);
        name(S2, board.bottom() + 21);

        // Top view on the background: pads in the copper colour, outline and label in the
        // silkscreen colour, mirrored when seen from the other side.
        const QRect view(300, top + 18, 240, 84);
        // The top view is painted on the layout background so that the copper and silk colours
        // look as they do in the editor.
        p.fillRect(view, background);
        const QColor copper = colour(copperSide), silk = colour(silkSide);
        const QRect outline(view.left() + 70, view.top() + 22, 100, 40);
        for (int k = 0; k < 2; ++k) {
            // The pad centres lie 22 pixels outside the outline's width on each side. With
            // outline.left() = 370, k = 0 gives x 348 and k = 1 gives 370 − 22 + 144 = 492.
            const QPointF c(outline.left() - 22 + k * (outline.width() + 44), outline.center().y());
            // SMD pads are filled 18×14 rectangles, while through-hole pads are rings drawn with a
            // 5-pixel pen.
            if (r.smd) {
                p.fillRect(QRectF(c.x() - 9, c.y() - 7, 18, 14), copper);
            } else {
                p.setPen(QPen(copper, 5));
                p.setBrush(Qt::NoBrush);
                p.drawEllipse(c, 8, 8);
            }
        }
        p.setPen(QPen(silk, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(outline);
        QImage pic = labelPicture(silk, background);
        // mirrored(true, false) flips only horizontally, which matches seeing the bottom
        // silkscreen through the board.
        if (r.bottom) pic = pic.mirrored(true, false);
        // The small bitmap is stretched into the outline less 26 pixels left and right and 10 top
        // and bottom, a 48×20 area, so its pixels show as blocks.
        p.drawImage(outline.adjusted(26, 10, -26, -10), pic);
    }

    // The layer stack from the top: S1, C1, I1, I2, C2, S2 over the board.
    const int top = 10 + 4 * kRowHeight;
    // The stack is drawn once below the four rows and does not depend on kRows.
    p.setPen(palette().text().color());
    p.setFont(bold);
    p.drawText(QRect(10, top, 300, 16), Qt::AlignLeft | Qt::AlignVCenter, kLayerInfoStack.str());
    const QRect stack(20, top + 22, 360, 150);
    p.fillRect(stack, background);
    QBrush hatch(QColor(150, 150, 150), Qt::BDiagPattern);
    // The core is grey with a diagonal hatch painted over it; the two fills must stay in this
    // order, or the grey would hide the hatch.
    const QRect core(stack.left() + 20, stack.top() + 40, 240, 70);
    p.fillRect(core, QColor(110, 110, 110));
    p.fillRect(core, hatch);
    const int layers[] = {S1, C1, I1, I2, C2, S2};
    // The outer layers lie above and below the core, and the inner layers lie inside it: I1 20
    // pixels below the core top, I2 24 pixels above its bottom. Each strip is 6 pixels high, with
    // its name drawn to the right in the same colour.
    const int ys[] = {stack.top() + 14, stack.top() + 30, core.top() + 20, core.bottom() - 24, core.bottom() + 6,
                      core.bottom() + 22};
    p.setFont(bold);
    for (int k = 0; k < 6; ++k) {
        p.fillRect(QRect(core.left(), ys[k], core.width(), 6), colour(layers[k]));
        p.setPen(colour(layers[k]));
        p.drawText(QRect(core.right() + 12, ys[k] - 6, 60, 18), Qt::AlignLeft | Qt::AlignVCenter, layerLabel(layers[k]));
    }
}

}  // namespace tracora
