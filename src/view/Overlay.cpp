/*
 * Lays the pointer decorations over a copy of the stored layout frame and never touches the frame
 * itself. compose draws in a fixed order, so later items lie on top. First come the Canvas-drawn
 * board-unit items: the blink redraw, the move preview, hover highlights, the air wire, the rubber
 * line and tool previews. Then a single QPainter adds the search rectangle, measuring box,
 * selection rectangle, origin marker, crosshair, information box and name label. Crosshair, box
 * and label work in image pixels, while board geometry passes through ctx.map. The free functions
 * compute label placement and info-box texts, or reset a gesture's fields.
 */
#include "view/Overlay.h"

#include "base/Rounding.h"
#include "view/BoardDrawing.h"
#include "view/Decorations.h"
#include "view/Texts.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <unordered_set>
#include <cmath>

namespace tracora {

namespace {

void drawCrosshair(QPainter &p, const OverlayState &s, const DrawContext &ctx, const QSize &size)
{
    const bool dark = ctx.colours.darkBackground();
    const QColor lineColour = dark ? Qt::white : Qt::black;
    // Flooring and adding 0.5 puts each one-pixel line on a pixel centre, so with antialiasing off
    // it fills exactly one row and one column; a pointer x of 10.7 gives 10.5.
    const double x = std::floor(s.pointer.x()) + 0.5, y = std::floor(s.pointer.y()) + 0.5;
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(lineColour, 1));
    p.drawLine(QPointF(0, y), QPointF(size.width(), y));
    p.drawLine(QPointF(x, 0), QPointF(x, size.height()));
    if (s.captured) {
        // Doubled in red one pixel to each side, leaving the pointer's surroundings free.
        p.setPen(QPen(Qt::red, 1));
        // Each red arm stops 20 pixels short of the pointer, leaving a 40-pixel gap around it.
        for (double d : {-1.0, 1.0}) {
            p.drawLine(QPointF(0, y + d), QPointF(x - 20, y + d));
            p.drawLine(QPointF(x + 20, y + d), QPointF(size.width(), y + d));
            p.drawLine(QPointF(x + d, 0), QPointF(x + d, y - 20));
            p.drawLine(QPointF(x + d, y + 20), QPointF(x + d, size.height()));
        }
    }
    if (s.options.diagonal) {
        QColor c = lineColour;
        // The diagonals are faint: 40% opacity on a dark background, 20% on a light one.
        c.setAlphaF(dark ? 0.4 : 0.2);
        p.setRenderHint(QPainter::Antialiasing, ctx.antialias);
        p.setPen(QPen(c, 1));
        // Width plus height is at least as long as either side, so for a pointer inside the image
        // both diagonals run past every edge.
        const double r = size.width() + size.height();
        p.drawLine(QPointF(x - r, y - r), QPointF(x + r, y + r));
        p.drawLine(QPointF(x - r, y + r), QPointF(x + r, y - r));
    }
}

void drawInfoBox(QPainter &p, const OverlayState &s, const QSize &size)
{
    if (s.info.empty()) return;
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(s.options.textBig ? 12 : 11);
    p.setFont(f);
    const QFontMetrics fm(f);
    const int lineH = s.options.textBig ? 14 : 12;
    // Every value starts at this one offset, so the value column lines up across all lines.
    const int labelW = fm.horizontalAdvance(kInfoAngle.str() + QStringLiteral(" "));
    // The box is as wide as its widest possible line, and wider when a value needs it.
    int w = fm.horizontalAdvance(kInfoWidest.str()) + 4;
    // Each value needs label width plus its own width plus 6 pixels of padding; the widest line
    // wins.
    for (const InfoLine &l : s.info) w = std::max(w, labelW + fm.horizontalAdvance(l.value) + 6);
    const int h = lineH * int(s.info.size()) + 4;
    // The box goes 20 pixels right of and below the pointer, and flips to the other side when it
    // would pass an edge: with an 800-pixel image, pointer x 750 and w 120, 770 + 120 exceeds 800,
    // so bx becomes 750 − 20 − 120 = 610.
    int bx = int(s.pointer.x()) + 20, by = int(s.pointer.y()) + 20;
    if (bx + w > size.width()) bx = int(s.pointer.x()) - 20 - w;
    if (by + h > size.height()) by = int(s.pointer.y()) - 20 - h;
    const bool black = s.options.textBlack;
    QColor box = black ? QColor(0, 0, 0) : QColor(255, 255, 255);
    if (s.options.transparent) box.setAlpha(180);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRect(bx, by, w, h), box);
    p.setPen(black ? QColor(255, 255, 255) : QColor(0, 0, 0));
    p.drawRect(QRect(bx, by, w - 1, h - 1));
    for (size_t i = 0; i < s.info.size(); ++i) {
        // Baseline of line i: 2 pixels of top padding, i whole line heights, then the font ascent.
        const int ty = by + 2 + lineH * int(i) + fm.ascent();
        p.setPen(black ? QColor(255, 255, 255) : QColor(0, 0, 0));
        p.drawText(bx + 2, ty, s.info[i].label);
        p.setPen(black ? QColor(255, 255, 0) : QColor(0, 0, 160));
        p.drawText(bx + 2 + labelW, ty, s.info[i].value);
    }
}

void drawMeasure(QPainter &p, const OverlayState &s, const DrawContext &ctx)
{
    // Precondition: measureStart is set, which compose checks before calling.
    const QPointF a = *s.measureStart, b = s.pointer;
    const bool dark = ctx.colours.darkBackground();
    QColor fill(toQRgb(ctx.contrast()));
    fill.setAlpha(dark ? 70 : 60);
    p.setRenderHint(QPainter::Antialiasing, ctx.antialias);
    p.fillRect(QRectF(a, b).normalized(), fill);
    const QColor line(toQRgb(ctx.contrast()));
    // The point sharing b's x and a's y; the two dotted lines form the right-angled legs under the
    // measured line.
    const QPointF corner(b.x(), a.y());
    p.setPen(QPen(line, 1, Qt::DotLine));
    p.drawLine(a, corner);
    p.drawLine(b, corner);
    p.setPen(QPen(line, 1));
    p.drawLine(a - QPointF(20, 0), a + QPointF(20, 0));
    p.drawLine(a - QPointF(0, 20), a + QPointF(0, 20));
    p.setPen(QPen(line, 1.6));
    p.drawLine(a, b);
    // The angle from the +x direction, anticlockwise on screen, as a 20-pixel arc.
    const double ang = std::atan2(-(b.y() - a.y()), b.x() - a.x()) * 180 / M_PI;
    p.setPen(QPen(line, 1));
    // Qt arcs use sixteenths of a degree, positive anticlockwise, so the arc sweeps from 0 to the
    // angle; a target up and to the right at 45° gives 720.
    p.drawArc(QRectF(a.x() - 20, a.y() - 20, 40, 40), 0, int(std::lround(ang * 16)));
}

// Draws the moving objects and the stretched tracks as shifted copies. The board itself is never
// changed.
void drawMovePreview(QImage &img, const OverlayState &s, const Board &board, const DrawContext &ctx)
{
    std::unique_ptr<Canvas> cv = MakeCanvas(img, ctx.antialias);
    std::vector<const TObjekt *> sources;
    for (ObjectId id : s.moving)
        if (const TObjekt *o = board.find(id)) sources.push_back(o);
    std::vector<TObjekt> moved;
    moved.reserve(sources.size() + s.stretched.size());
    for (const TObjekt *o : sources) {
        TObjekt c = *o;
        MoveBy(c, s.moveDx, s.moveDy);
        moved.push_back(std::move(c));
    }
    // The first movedCount entries of moved match sources index for index, which the air-wire loop
    // relies on when it reads moved[i].
    const size_t movedCount = moved.size();
    // Rubber-band tracks, stretched: their attached nodes follow (the list is grouped by track).
    for (size_t i = 0; i < s.stretched.size();) {
        // Each run of equal track ids in stretched yields one stretched copy of that track.
        size_t j = i;
        while (j < s.stretched.size() && s.stretched[j].first == s.stretched[i].first) ++j;
        if (const TObjekt *t = board.find(s.stretched[i].first)) {
            TObjekt c = *t;
            for (size_t k = i; k < j; ++k)
                if (s.stretched[k].second < c.Points.size()) {
                    FPoint &p = c.Points[s.stretched[k].second];
                    p = {float(p.x + s.moveDx), float(p.y + s.moveDy)};
                }
            moved.push_back(std::move(c));
        }
        i = j;
    }
    const uint32_t bg = ctx.colours[ColBackground];
    // All clearances are drawn before any object, so a later object's clearance cannot paint over
    // an earlier moved object.
    for (const TObjekt &o : moved)
        if (ctx.layers.hasPlane(o.Layer) || (IsVia(o) && ctx.layers.hasPlane(ctx.layers.activeLayer)))
            DrawClearance(*cv, o, ctx, bg);
    for (const TObjekt &o : moved) DrawObjectInColour(*cv, o, ctx, ObjectColour(o, ctx), true);
    const uint32_t grey = ctx.colours.darkBackground() ? colourRef(30, 30, 30) : colourRef(60, 60, 60);
    for (const TObjekt &o : moved) DrawDrillHole(*cv, o, ctx, grey);
    // Node handles appear only when exactly one object from moving resolved; stretched tracks do
    // not count.
    if (movedCount == 1 && (moved[0].Kind == TRACK || moved[0].Kind == ZONE || moved[0].Kind == CIRCLE)) {
        DrawNodeHandles(*cv, moved[0], ctx);
    }
    // Air wires of moved pads follow them, in the selection colour.
    cv->setColour(toQRgb(ctx.selectionColour()));
    const double aw = ctx.antialias ? 1.5 : 1.0;
    // Set of the moving sources, so a partner that also moves can be found quickly.
    const std::unordered_set<const TObjekt *> moving(sources.begin(), sources.end());
    for (size_t i = 0; i < sources.size(); ++i) {
        const TObjekt *src = sources[i];
        if (!src->isPadLike()) continue;
        const FPoint a = GetCentre(moved[i]);
        for (const TObjekt *partner : src->Connections) {
            if (!partner->Drawable) continue;
            const bool partnerMoves = moving.count(partner) != 0;
            // When both pads move, the pointer comparison picks a single end, so each such wire is
            // drawn once.
            if (partnerMoves && partner < src) continue;  // that pair is drawn from the other end
            FPoint b = GetCentre(*partner);
            // A moving partner is shifted by the same offset, so the wire keeps its length.
            if (partnerMoves) b = FPoint{float(b.x + s.moveDx), float(b.y + s.moveDy)};
            cv->strokePolyline({ctx.map.map(a.x, a.y), ctx.map.map(b.x, b.y)}, aw, false, false);
        }
    }
    cv->setColour(toQRgb(ctx.contrast()));
    for (const OverlayState::PlacementLine &l : s.placementLines) {
        // The text end always moves; the centre end moves only when centreMoves is set.
        const QPointF shift(s.moveDx, s.moveDy), to = l.centreMoves ? l.centre + shift : l.centre;
        cv->strokePolyline({ctx.map.map(l.text.x() + s.moveDx, l.text.y() + s.moveDy), ctx.map.map(to.x(), to.y())}, 1,
                           false, false);
    }
}

// The name of the object under the pointer in a light yellow box beside it, kept on screen.
void drawNameLabel(QPainter &p, const OverlayState &s, const QSize &size)
{
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(11);
    p.setFont(f);
    const QRectF box = NameLabelBox(s.pointer, QFontMetricsF(f).horizontalAdvance(s.nameLabel), s.nameLabelGap, size);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(0, 0, 0));
    p.setBrush(QColor(255, 255, 225));
    p.drawRect(box);
    p.drawText(box.adjusted(2, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop, s.nameLabel);
}

// Redraws the selected objects in the highlight colour darkened by 51. Drill holes are drawn in a
// second pass, so they lie on top of every object.
void drawBlink(QImage &img, const Board &board, const DrawContext &ctx)
{
    std::unique_ptr<Canvas> cv = MakeCanvas(img, ctx.antialias);
    const uint32_t dim = darkenColour(ctx.colours.highlightColour(), 51);
    for (const auto &o : board.objects)
        if (ctx.selected(*o) && o->Drawable) DrawObjectInColour(*cv, *o, ctx, dim);
    for (const auto &o : board.objects)
        if (ctx.selected(*o) && o->Drawable) DrawDrillHole(*cv, *o, ctx);
}

}  // namespace

// Worked example: textWidth 40.2 gives w = 41 + 5 = 46; with the pointer at (100, 100) and gap 16,
// the box is (116, 116, 46, 16) unless it would pass an edge.
QRectF NameLabelBox(QPointF pointer, double textWidth, int gap, const QSize &area)
{
    const double w = std::ceil(textWidth) + 5, h = 16;
    double left = pointer.x() + gap;
    if (left + w > area.width()) left = pointer.x() - gap - w;
    double top = pointer.y() + 16;
    if (top + h > area.height()) top = pointer.y() - 16 - h;
    return {left, top, w, h};
}

// The crosshair, pointer, captured flag, options, info lines, name-label gap and blinkDim are left
// as they are.
void ClearGestureDecorations(OverlayState &s)
{
    s.measureStart.reset();
    s.selectionRect.reset();
    s.originDrag = false;
    s.nameLabel.clear();
    s.moving.clear();
    s.stretched.clear();
    s.moveDx = s.moveDy = 0;
    s.placementLines.clear();
    s.preview.clear();
    s.hoverHighlight.clear();
    s.wire.reset();
    s.rubberLine.reset();
    s.searchRect.reset();
}

// Returns a null image when no frame is set.
QImage BoardOverlay::compose(const OverlayState &s, const Board &board, const DrawContext &ctx) const
{
    // The frame is copied, so the method stays const and the stored frame keeps no decorations.
    QImage out = frame_.copy();
    if (out.isNull()) return out;
    // Canvases and the painter below expect premultiplied ARGB.
    if (out.format() != QImage::Format_ARGB32_Premultiplied) out.convertTo(QImage::Format_ARGB32_Premultiplied);
    if (s.blinkDim) drawBlink(out, board, ctx);
    if (!s.moving.empty()) drawMovePreview(out, s, board, ctx);
    if (!s.hoverHighlight.empty()) {
        std::unique_ptr<Canvas> cv = MakeCanvas(out, ctx.antialias);
        for (ObjectId id : s.hoverHighlight)
            if (const TObjekt *o = board.find(id)) DrawObjectInColour(*cv, *o, ctx, ctx.colours.highlightColour());
    }
    if (s.wire) {
        const TObjekt *a = board.find(s.wire->first), *b = board.find(s.wire->second);
        if (a && b) {
            std::unique_ptr<Canvas> cv = MakeCanvas(out, ctx.antialias);
            cv->setColour(qRgb(255, 0, 255));
            const FPoint ca = GetCentre(*a), cb = GetCentre(*b);
            cv->strokePolyline({ctx.map.map(ca.x, ca.y), ctx.map.map(cb.x, cb.y)}, ctx.antialias ? 1.5 : 1.0, false, false);
        }
    }
    if (s.rubberLine) {
        std::unique_ptr<Canvas> cv = MakeCanvas(out, ctx.antialias);
        cv->setColour(toQRgb(ctx.contrast()));
        const auto &[from, to] = *s.rubberLine;
        cv->strokePolyline({ctx.map.map(from.x(), from.y()), ctx.map.map(to.x(), to.y())}, 1, false, false);
    }
    if (!s.preview.empty()) {
        std::unique_ptr<Canvas> cv = MakeCanvas(out, ctx.antialias);
        for (const TObjekt &o : s.preview) DrawObjectInColour(*cv, o, ctx, ObjectColour(o, ctx), true);
        for (const TObjekt &o : s.preview) DrawDrillHole(*cv, o, ctx);
    }
    // Every Canvas above lives in its own block or helper call and is gone before this painter
    // opens the same image.
    QPainter p(&out);
    if (s.searchRect) {
        // The rectangle is in board units; its mapped corners are normalised because the mapping
        // may flip an axis.
        const QPointF a = ctx.map.map(s.searchRect->left(), s.searchRect->top());
        const QPointF b = ctx.map.map(s.searchRect->right(), s.searchRect->bottom());
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(QColor(40, 80, 255), 1));
        p.setBrush(QColor(40, 80, 255, 60));
        p.drawRect(QRectF(a, b).normalized());
    }
    if (s.measureStart) drawMeasure(p, s, ctx);
    if (s.selectionRect) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(Qt::red, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(s.selectionRect->normalized());
    }
    if (s.originDrag) {
        p.setRenderHint(QPainter::Antialiasing, ctx.antialias);
        p.setPen(QPen(QColor(toQRgb(ctx.contrast())), 1));
        p.drawEllipse(s.pointer, 6, 6);
        p.drawEllipse(s.pointer, 3, 3);
    }
    if (s.crosshair) drawCrosshair(p, s, ctx, out.size());
    // The information box is shown only together with the crosshair.
    if (s.crosshair && s.options.textBox) drawInfoBox(p, s, out.size());
    if (!s.nameLabel.isEmpty()) drawNameLabel(p, s, out.size());
    return out;
}

// Builds the X and Y lines relative to the context origin. With a measure start it adds dx, dy,
// distance and the angle from start to point, each rounded by roundEven before formatting.
std::vector<InfoLine> InfoLines(QPointF b, const DrawContext &ctx, const std::optional<QPointF> &start,
                                QString (*format)(double))
{
    std::vector<InfoLine> out;
    out.push_back({kInfoX.str(), format(roundEven(b.x() - ctx.originX))});
    // Y is shown as an absolute value.
    out.push_back({kInfoY.str(), format(std::abs(roundEven(b.y() - ctx.originY)))});
    if (start) {
        const double dx = b.x() - start->x(), dy = b.y() - start->y();
        double ang = std::atan2(dy, dx) * 180 / M_PI;
        // Negative angles are moved into 0 to 360: dx 0, dy −10 gives −90, shown as 270.0°.
        if (ang < 0) ang += 360;
        out.push_back({kInfoDx.str(), format(roundEven(dx))});
        out.push_back({kInfoDy.str(), format(roundEven(dy))});
        out.push_back({kInfoDist.str(), format(roundEven(std::hypot(dx, dy)))});
        out.push_back({kInfoAngle.str(), QString::number(ang, 'f', 1) + QStringLiteral("°")});
    }
    return out;
}

std::vector<InfoLine> ArcInfoLines(int32_t start, int32_t stop, double diameter, QString (*format)(double))
{
    // Angles come in thousandths of a degree: 45500 shows as "45.5°".
    const auto deg = [](int32_t a) { return QString::number(a / 1000.0, 'f', 1) + QStringLiteral("°"); };
    return {{kInfoStart.str(), deg(start)}, {kInfoStop.str(), deg(stop)}, {kInfoDiameter.str(), format(diameter)}};
}

}  // namespace tracora
