/*
 * Draws what sits around or on top of the board objects: drill holes, grid, node handles, air
 * wires, place and origin markers, milling outlines and hatch markers. Every function reads the
 * DrawContext for the board-to-pixel mapping, the colours and the edit state. Most go through
 * Canvas primitives, so both back ends show the same shapes. DrawGrid and DrawHatchMarkers write
 * into the QImage itself, so a canvas on that image must be flushed before they run.
 */
#include "view/Decorations.h"

#include "view/BoardDrawing.h"
#include "view/GridGeometry.h"
#include "view/ShapeDrawing.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tracora {

namespace {

constexpr uint32_t kHandleBlue = 0xFF0000;  // (0, 0, 255)
constexpr uint32_t kWhite = 0xFFFFFF;

void line(Canvas &cv, QPointF a, QPointF b, double w, bool roundCaps = false)
{
    cv.strokePolyline({a, b}, w, false, roundCaps);
}

void cross(Canvas &cv, QPointF c, double h, double w)
{
    line(cv, c - QPointF(h, 0), c + QPointF(h, 0), w);
    line(cv, c - QPointF(0, h), c + QPointF(0, h), w);
}

// The white disc one pixel larger leaves a white ring round the blue one, so the handle shows on
// any background.
void handle(Canvas &cv, QPointF c, double r)
{
    cv.setColour(toQRgb(kWhite));
    cv.fillDisc(c, r + 1);
    cv.setColour(toQRgb(kHandleBlue));
    cv.fillDisc(c, r);
}

void hollowHandle(Canvas &cv, QPointF c, double r)
{
    cv.setColour(toQRgb(kHandleBlue));
    cv.strokePolyline(CirclePoints(c, r), 1, true, true);
}

void setPixel(QImage &img, int x, int y, QRgb c)
{
    if (x >= 0 && y >= 0 && x < img.width() && y < img.height()) reinterpret_cast<QRgb *>(img.scanLine(y))[x] = c;
}

void drawAirWireLines(Canvas &cv, const AirWireLines &lines, const DrawContext &ctx)
{
    const double w = ctx.antialias ? 1.5 : 1.0;
    const QRectF area = cv.area(4);
    for (const AirWireLine &l : lines) {
        const QPointF a = ctx.map.map(l.a.x, l.a.y), b = ctx.map.map(l.b.x, l.b.y);
        // The box is grown by a pixel because a horizontal or vertical wire has an empty box,
        // which would never intersect. Wires whose box misses the area grown by 4 px are skipped.
        if (!QRectF(a, b).normalized().adjusted(-1, -1, 1, 1).intersects(area)) continue;
        cv.setColour(toQRgb(l.colour));
        line(cv, a, b, w);
    }
}

}  // namespace

void DrawDrillHole(Canvas &cv, const TObjekt &o, const DrawContext &ctx, std::optional<uint32_t> fill)
{
    if (o.Kind != PAD || o.SizeB <= 0) return;
    const QPointF c = ctx.map.map(o.X, o.Y);
    // SizeB scales to the hole's radius, at least half a pixel. Anti-aliased example: a 2 px pad
    // with a 3 px hole gives r = 1.5; a 0.6 px pad leaves 0.1, below 0.25, so no hole is drawn.
    double r = std::max(o.SizeB * ctx.map.zoom, 0.5);
    const bool bare = IsBareHole(o);
    if (ctx.antialias && !bare) {
        // The hole stays a pixel narrower than the pad, so a tiny pad is not swallowed by it.
        const double padR = std::max(o.SizeA * ctx.map.zoom, 0.5);
        if (padR - 0.5 < 0.25) return;
        r = std::min(r, padR - 0.5);
    }
    // Background colour by default, white for drill colour 1 and black for 2; an explicit fill
    // overrides all three.
    uint32_t colour = ctx.colours[ColBackground];
    if (ctx.drillColour == 1) colour = kWhite;
    if (ctx.drillColour == 2) colour = 0;
    if (fill) colour = *fill;
    cv.setColour(toQRgb(colour));
    cv.fillDisc(c, r);
    if (!bare) return;
    // A pure hole has no copper to show where it is: a rim in the contrast colour.
    cv.setColour(toQRgb(ctx.selected(o) ? ctx.selectionColour() : ctx.contrast()));
    cv.strokePolyline(CirclePoints(c, r), 1, true, true);
    if (!ctx.antialias) {
        // Plain back end only: an X inside the rim. r = 5 gives h = 9 / 1.6 − 2 ≈ 3.6; below r ≈
        // 2.1, h is not positive and the X is left out.
        const double h = (2 * r - 1) / 1.6 - 2;
        if (h > 0) {
            cv.setColour(toQRgb(ctx.selected(o) ? 0xFF00FF : ctx.colours.layer(o.Layer)));
            line(cv, c - QPointF(h, h), c + QPointF(h, h), 1);
            line(cv, c - QPointF(h, -h), c + QPointF(h, -h), 1);
        }
    }
}

void DrawGrid(QImage &img, const DrawContext &ctx, const QRect &area)
{
    if (!ctx.gridVisible || !(ctx.grid > 0)) return;
    // The grid positions come from the view's grid geometry, fed with this target's mapping.
    EditingState s;
    s.board.Zoom = ctx.map.zoom;
    s.board.ScrollX = int32_t(std::lround(ctx.map.offsetX));
    s.board.ScrollY = int32_t(std::lround(ctx.map.offsetY));
    s.board.OriginX = ctx.originX;
    s.board.OriginY = ctx.originY;
    const GridGeometry g = ComputeGrid(s, ctx.grid, img.size(), ctx.gridMark);
    if (!g.drawn) return;
    // Lines are written straight into the scan lines without a bounds check, so `area` must lie
    // inside the image.
    const int left = area.left(), right = area.right(), top = area.top(), bottom = area.bottom();
    if (!ctx.gridPoints) {
        const QRgb c = toQRgb(ctx.colours[ColGridLines]);
        // Emphasised lines are round(2 / zoom) + 1 board units wide, about three pixels.
        const int thick = std::max(1, int(std::ceil(MarkedGridPenUnits(ctx.map.zoom) * ctx.map.zoom)));
        for (const GridLine &l : g.columns) {
            const int n = l.marked ? thick : 1;
            // Thick lines are centred on the floored position: pos 10.4 with n = 3 fills columns 9
            // to 11, and n = 4 fills 9 to 12.
            const int x0 = int(std::floor(l.pos)) - (n - 1) / 2;
            for (int x = std::max(left, x0); x <= std::min(right, x0 + n - 1); ++x)
                for (int y = top; y <= bottom; ++y) reinterpret_cast<QRgb *>(img.scanLine(y))[x] = c;
        }
        for (const GridLine &l : g.rows) {
            const int n = l.marked ? thick : 1;
            const int y0 = int(std::floor(l.pos)) - (n - 1) / 2;
            for (int y = std::max(top, y0); y <= std::min(bottom, y0 + n - 1); ++y)
                std::fill_n(reinterpret_cast<QRgb *>(img.scanLine(y)) + left, right - left + 1, c);
        }
        return;
    }
    const QRgb c = toQRgb(ctx.colours[ColGridDots]);
    for (const GridLine &row : g.rows)
        for (const GridLine &col : g.columns) {
            const int x = int(std::floor(col.pos)), y = int(std::floor(row.pos));
            auto put = [&](int px, int py) {
                if (area.contains(px, py)) setPixel(img, px, py, c);
            };
            // Where a marked row meets a marked column, the dot becomes a plus five pixels across;
            // every other crossing is one pixel.
            if (row.marked && col.marked) {
                for (int d = -2; d <= 2; ++d) {
                    put(x + d, y);
                    put(x, y + d);
                }
            } else {
                put(x, y);
            }
        }
}

void DrawNodeHandles(Canvas &cv, const TObjekt &o, const DrawContext &ctx)
{
    // No handles are drawn in test or autoroute mode, in the solder-mask view, or when an override
    // colour is set.
    if (ctx.editMode == DrawContext::ModeTest || ctx.editMode == DrawContext::ModeAutoroute || ctx.solderMaskView() || ctx.overrideColour)
        return;
    const double z = ctx.map.zoom;
    if (o.Kind == TRACK || o.Kind == ZONE) {
        const size_t n = o.Points.size();
        if (n == 0) return;
        // Example, zoom 0.01 and ParamA 2100: nodes get r = 1000 × 0.01 = 10 px and midpoints
        // round(700) × 0.01 = 7 px; the minimums are 3 and 1 px.
        const double rMid = std::max(std::round(o.ParamA / 2.1 * 0.7) * z, 1.0);
        const double rNode = std::max(o.ParamA / 2.1 * z, 3.0);
        QPointF last(1e300, 1e300);
        // Skips a handle closer than 2 px to the last one drawn, so crowded nodes at low zoom do
        // not pile up. last starts far away, so the first handle always shows.
        auto farEnough = [&](QPointF p) {
            const bool ok = std::hypot(p.x() - last.x(), p.y() - last.y()) >= 2;
            if (ok) last = p;
            return ok;
        };
        // A zone of three or more points is closed, adding a segment back to the first point. A
        // one-point track has no segments, only its node.
        const size_t segs = o.Kind == ZONE && n > 2 ? n : n - 1;
        for (size_t i = 0; i < segs; ++i) {
            const FPoint a = o.Points[i], b = o.Points[(i + 1) % n];
            const QPointF m = ctx.map.map((double(a.x) + b.x) / 2, (double(a.y) + b.y) / 2);
            if (farEnough(m)) hollowHandle(cv, m, rMid);
        }
        last = QPointF(1e300, 1e300);
        for (const FPoint &p : o.Points) {
            const QPointF q = ctx.map.map(p.x, p.y);
            if (farEnough(q)) handle(cv, q, rNode);
        }
    } else if (o.Kind == CIRCLE) {
        // Handles sit on the circle halfway between SizeA and SizeB. Angles are thousandths of a
        // degree, so ParamB = 90000 is 90°; the start is ParamB and the end is ParamA.
        const double rm = o.SizeA - (o.SizeA - o.SizeB) / 2;
        const double r = std::max((o.SizeA - o.SizeB) / 2 * z, 3.0);
        auto at = [&](int32_t a) {
            const double rad = a / 1000.0 * M_PI / 180.0;
            return ctx.map.map(o.X + rm * std::cos(rad), o.Y + rm * std::sin(rad));
        };
        const QPointF ps = at(o.ParamB), pe = at(o.ParamA);
        // Only a circle in no group and no component gets the centre cross and the spokes.
        if (o.Groups.empty() && o.ComponentNo == 0) {
            const QPointF c = ctx.map.map(o.X, o.Y);
            cv.setColour(toQRgb(ctx.contrast()));
            cross(cv, c, std::max(o.SizeB / 5 * z, 1.0), 1);
            line(cv, c, ps, 1);
            line(cv, c, pe, 1);
        }
        handle(cv, ps, r);
        handle(cv, pe, r);
    }
}

AirWireLines CollectAirWires(const ObjectList &objects, const DrawContext &ctx)
{
    AirWireLines out;
    const bool bothSelectedMode = ctx.editMode == DrawContext::ModeConnection || ctx.editMode == DrawContext::ModeAutoroute;
    for (const auto &op : objects) {
        const TObjekt &o = *op;
        if (!o.isPadLike() || !o.Drawable || o.Connections.empty() || ctx.isHidden(o)) continue;
        const FPoint ca = GetCentre(o);
        for (const TObjekt *partner : o.Connections) {
            // Partners are pads of the same board (deleting a pad drops every reference to it).
            if (!partner->Drawable || !partner->isPadLike() || ctx.isHidden(*partner)) continue;
            // Connections are symmetric: draw a pair once, from the lower address.
            const bool mutual = std::find(partner->Connections.begin(), partner->Connections.end(), &o) !=
                                partner->Connections.end();
            // A mutual link is drawn only from the lower address, so each pair appears once; a
            // link held by one side only is drawn from that side.
            if (mutual && partner < &o) continue;
            uint32_t colour = ctx.overrideColour ? *ctx.overrideColour : ctx.colours[ColConnections];
            // In connection or autoroute mode, a wire between two selected pads is magenta, even
            // when an override colour is set.
            if (bothSelectedMode && ctx.selected(o) && ctx.selected(*partner)) colour = 0xFF00FF;
            out.push_back({ca, GetCentre(*partner), colour});
        }
    }
    return out;
}

void DrawAirWires(Canvas &cv, const ObjectList &objects, const DrawContext &ctx)
{
    if (ctx.airWireLines) {
        drawAirWireLines(cv, *ctx.airWireLines, ctx);
        return;
    }
    drawAirWireLines(cv, CollectAirWires(objects, ctx), ctx);
}

void DrawPlaceMarkers(Canvas &cv, const DrawContext &ctx)
{
    cv.setColour(toQRgb(ctx.contrast()));
    for (const QPointF &p : ctx.placeMarkers) {
        // A marker at exactly (0, 0) is not drawn. The arms run ±5000 board units, so the cross
        // scales with zoom.
        if (p.x() == 0 && p.y() == 0) continue;
        const QPointF a = ctx.map.map(p.x() - 5000, p.y()), b = ctx.map.map(p.x() + 5000, p.y());
        const QPointF c = ctx.map.map(p.x(), p.y() - 5000), d = ctx.map.map(p.x(), p.y() + 5000);
        line(cv, a, b, 1);
        line(cv, c, d, 1);
    }
}

void DrawOriginMarker(Canvas &cv, const DrawContext &ctx)
{
    const QPointF c = ctx.map.map(ctx.originX, ctx.originY);
    const double h = ctx.antialias ? 16 : 15;
    // A 3 px cross in the background colour under the 1 px contrast cross keeps the marker
    // readable over copper.
    cv.setColour(toQRgb(ctx.colours[ColBackground]));
    cross(cv, c, h, 3);
    cv.setColour(toQRgb(ctx.contrast()));
    cross(cv, c, h, 1);
    if (ctx.antialias) cv.strokePolyline(CirclePoints(c, 3), 1, true, true);
}

void DrawMillingOutlines(Canvas &cv, const DrawContext &ctx)
{
    if (!ctx.millingOutlines || ctx.millingOutlines->empty()) return;
    cv.setColour(toQRgb(kWhite));
    // millingWidth is scaled to pixels with a floor of 1; e.g. 2000 at zoom 0.001 is 2 px. No
    // width set (≤ 0) gives 1.5 px.
    const double w = ctx.millingWidth > 0 ? std::max(ctx.millingWidth * ctx.map.zoom, 1.0) : 1.5;
    for (const auto &path : *ctx.millingOutlines) {
        PixelRing ring;
        for (const QPointF &p : path) ring.push_back(ctx.map.map(p.x(), p.y()));
        cv.strokePolyline(ring, w, true, true);
    }
}

void DrawHatchMarkers(QImage &image, const DrawContext &ctx, const QRect &r)
{
    if (!ctx.hatchMarkers || ctx.hatchMarkers->empty()) return;
    const QColor colour(toQRgb(ctx.colours[ColOutline]));
    QPainter p(&image);
    p.setClipRect(r);
    p.setPen(QPen(colour, 0));
    QBrush hatch(colour, Qt::BDiagPattern);
    const QPointF corner = ctx.map.map(0, 0);
    // The brush origin is tied to the board's origin pixel modulo 8, so the hatch stays fixed to
    // the board when scrolling and lines up across partial repaints.
    p.setBrushOrigin(QPoint(int(std::floor(corner.x())) % 8, int(std::floor(corner.y())) % 8));
    p.setBrush(hatch);
    const auto polygon = [&](const Contour &c) {
        QPolygonF poly;
        poly.reserve(int(c.size()));
        for (const IPoint &q : c) poly << ctx.map.map(q.x, q.y);
        return poly;
    };
    for (const HatchMarker &m : *ctx.hatchMarkers) {
        const QRectF box = QRectF(ctx.map.map(m.box.left, m.box.top), ctx.map.map(m.box.right, m.box.bottom)).normalized();
        // Markers whose box, grown by a pixel, misses the repaint rectangle are skipped. A marker
        // without outlines fills its box; otherwise each contour is drawn as a polygon.
        if (!box.adjusted(-1, -1, 1, 1).intersects(QRectF(r))) continue;
        if (m.outlines.empty()) {
            p.drawRect(box);
            continue;
        }
        for (const Contour &c : m.outlines) p.drawPolygon(polygon(c));
    }
}

}  // namespace tracora
