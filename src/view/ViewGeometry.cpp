/*
 * Converts between board units and view pixels and implements the zoom commands on the shared
 * EditingState. Board y grows upwards and is negated on the surface, so the work area spans y from
 * −Height to 0, while the zoom centres handed to SetZoom have y positive downwards. The fit and
 * point commands push the current zoom and scroll onto the board's history once their checks pass.
 * Every zoom ends in SetZoom, which normalises the zoom, derives the scroll from the wanted centre
 * and clamps it against SurfaceSize. FormatLength and the coordinate texts turn board units into
 * mm or mil for display.
 */
#include "view/ViewGeometry.h"

#include "base/Rounding.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>
#include <utility>

namespace tracora {

// Copies zoom, scroll and width by value, so a mapping does not follow later changes of the state.
ViewMapping ViewMapping::of(const EditingState &s, bool mirrored)
{
    return {s.board.Zoom, s.board.ScrollX, s.board.ScrollY, s.board.Width, mirrored};
}

QPointF ViewMapping::boardToSurface(double x, double y) const
{
    // Mirroring reflects x about the work-area width before scaling; y is negated, so board y −500
    // at zoom 0.1 lands 50 pixels down.
    return {(mirrored ? width - x : x) * zoom, -y * zoom};
}

QPointF ViewMapping::boardToClient(double x, double y) const
{
    const QPointF p = boardToSurface(x, y);
    return {p.x() - scrollX, p.y() - scrollY};
}

DPoint ViewMapping::surfaceToBoard(double px, double py) const
{
    const double x = px / zoom;
    // Inverse of boardToSurface: divide by the zoom first, then undo the mirroring.
    return {mirrored ? width - x : x, -py / zoom};
}

DPoint ViewMapping::clientToBoard(double px, double py) const
{
    return surfaceToBoard(px + scrollX, py + scrollY);
}

QSize SurfaceSize(const EditingState &s)
{
    // The +1 keeps a pixel for the far edge: width 100000 at zoom 0.01 gives 1001 pixels.
    return {roundToInt(s.board.Width * s.board.Zoom + 1), roundToInt(s.board.Height * s.board.Zoom + 1)};
}

double NormaliseZoom(double zoom)
{
    double z = roundEven(zoom * 100000.0) / 100000.0;
    // Zero and negative zooms also end at kMinZoom, which keeps every later division by the zoom
    // finite.
    if (!(z >= kMinZoom)) z = kMinZoom;  // also catches NaN
    if (z > kMaxZoom) z = kMaxZoom;
    return z;
}

void ClampScroll(EditingState &s, QSize client)
{
    const QSize surface = SurfaceSize(s);
    // A surface smaller than the client collapses the range to 0. Surface 1000 and client 800
    // allow 0 … 200, while client 1200 allows only 0.
    const int maxX = std::max(0, surface.width() - client.width());
    const int maxY = std::max(0, surface.height() - client.height());
    s.board.ScrollX = std::clamp(s.board.ScrollX, 0, maxX);
    s.board.ScrollY = std::clamp(s.board.ScrollY, 0, maxY);
}

void SetZoom(EditingState &s, QSize client, double cx, double cy, double newZoom)
{
    const int halfW = client.width() / 2, halfH = client.height() / 2;
    // With both set to −1, the client centre pixel divided by the old zoom gives the board point
    // to keep centred.
    if (cx == -1 && cy == -1) {
        cx = roundEven((s.board.ScrollX + halfW) / s.board.Zoom);
        cy = roundEven((s.board.ScrollY + halfH) / s.board.Zoom);
    }
    const double z = NormaliseZoom(newZoom);
    s.board.Zoom = z;
    // The scroll puts (cx, cy) at the client centre. halfW 400, z 0.5 and cx 2000 give 0.5·(2000 −
    // 800) = 600, and 600 + 400 = 2000·0.5.
    s.board.ScrollX = roundToInt(z * (cx - roundEven(halfW / z)));
    s.board.ScrollY = roundToInt(z * (cy - roundEven(halfH / z)));
    // Centres near an edge ask for out-of-range scrolls; the clamp wins over exact centring.
    ClampScroll(s, client);
}

namespace {
bool insideClient(QSize client, QPointF p)
{
    // Half-open test: x equal to the client width counts as outside.
    return p.x() >= 0 && p.y() >= 0 && p.x() < client.width() && p.y() < client.height();
}
}  // namespace

std::optional<DPoint> ZoomInCentre(const EditingState &s, QSize client, QPointF pointer)
{
    // At the maximum zoom a zoom-in changes nothing, so ZoomIn returns false.
    if (!insideClient(client, pointer) || s.board.Zoom >= kMaxZoom) return std::nullopt;
    const double sx = (pointer.x() + s.board.ScrollX) / s.board.Zoom;
    const double sy = (pointer.y() + s.board.ScrollY) / s.board.Zoom;
    // Clamping keeps the centre on the work area when the pointer lies beyond it.
    return DPoint{std::clamp(sx, 0.0, double(s.board.Width)), std::clamp(sy, 0.0, double(s.board.Height))};
}

bool ZoomIn(EditingState &s, QSize client, QPointF pointer, double factor)
{
    const auto c = ZoomInCentre(s, client, pointer);
    if (!c) return false;
    SetZoom(s, client, c->x, c->y, s.board.Zoom * factor);
    return true;
}

bool ZoomOut(EditingState &s, QSize client, QPointF pointer, double factor)
{
    // The zoom-out keeps the current view centre instead of following the pointer.
    if (!insideClient(client, pointer) || s.board.Zoom <= 0.000105) return false;
    SetZoom(s, client, -1, -1, s.board.Zoom / factor);
    return true;
}

void PushZoomHistory(Board &b, const EditingState &s)
{
    b.zoomHistory.push_back({s.board.Zoom, s.board.ScrollX, s.board.ScrollY});
}

bool PopZoomHistory(Board &b, EditingState &s, QSize client)
{
    if (b.zoomHistory.empty()) return false;
    const ZoomHistoryEntry e = b.zoomHistory.back();
    b.zoomHistory.pop_back();
    // SetZoom only applies the normalised zoom here. Its scroll is replaced by the recorded one,
    // and the clamp covers a client size that changed since the push.
    SetZoom(s, client, -1, -1, e.zoom);
    s.board.ScrollX = e.scrollX;
    s.board.ScrollY = e.scrollY;
    ClampScroll(s, client);
    return true;
}

void ZoomBoard(Board &b, EditingState &s, QSize client, QSize scrollBox)
{
    PushZoomHistory(b, s);
    // 10 pixels of margin; max(1, …) avoids dividing by a zero board size, and the smaller factor
    // fits both directions.
    const double zx = (scrollBox.width() - 10) / double(std::max(1, s.board.Width));
    const double zy = (scrollBox.height() - 10) / double(std::max(1, s.board.Height));
    SetZoom(s, client, -1, -1, std::min(zx, zy));
}

namespace {

struct Box {
    // Starts inverted so the first add sets every edge and an untouched box reports empty; t = l
    // reads the already initialised l.
    double l = std::numeric_limits<double>::max(), t = l, r = -l, b = -l;
    bool empty() const { return l > r; }
    double width() const { return r - l; }
    double height() const { return b - t; }
    void add(const DRect &d)
    {
        l = std::min(l, double(d.left));
        t = std::min(t, double(d.top));
        r = std::max(r, double(d.right));
        b = std::max(b, double(d.bottom));
    }
};

Box boundsOf(const Board &board, bool selectedOnly)
{
    Box box;
    for (const auto &o : board.objects)
        if (!selectedOnly || o->Selected) box.add(GetBounds(*o));
    return box;
}

}  // namespace

bool ZoomAllObjects(Board &b, EditingState &s, QSize client)
{
    const Box box = boundsOf(b, false);
    // Without objects, or with an extent under 50 units either way, neither the view nor the
    // history changes.
    if (box.empty() || box.width() < 50 || box.height() < 50) return false;
    PushZoomHistory(b, s);
    const double z = std::min((client.width() - 20) / box.width(), (client.height() - 20) / box.height());
    // The centre's y is negated into the downward form SetZoom takes; 20 client pixels are margin.
    SetZoom(s, client, box.l + box.width() / 2, -(box.t + box.height() / 2), z);
    return true;
}

bool ZoomSelection(Board &b, EditingState &s, QSize client, QSize scrollBox)
{
    const Box sel = boundsOf(b, true);
    if (sel.empty() || sel.width() < 10 || sel.height() < 10) return false;
    const Box all = boundsOf(b, false);
    // The selection gets 25 % more room (800 units become 1000), but never more than all objects
    // span, e.g. 900.
    const double w = std::min(sel.width() * 100 / 80, all.width());
    const double h = std::min(sel.height() * 100 / 80, all.height());
    PushZoomHistory(b, s);
    const double z = std::min((scrollBox.width() - 20) / w, (scrollBox.height() - 20) / h);
    SetZoom(s, client, sel.l + sel.width() / 2, -(sel.t + sel.height() / 2), z);
    return true;
}

void ZoomAtPoint(Board &b, EditingState &s, QSize client, DPoint p, double factor)
{
    PushZoomHistory(b, s);
    const double x = std::clamp(p.x, 0.0, double(s.board.Width));
    const double y = std::clamp(-p.y, 0.0, double(s.board.Height));
    SetZoom(s, client, x, y, s.board.Zoom * factor);
}

DRect VisibleBoardArea(const EditingState &s, QSize client, bool mirrored)
{
    const double z = s.board.Zoom;
    double l = s.board.ScrollX / z, r = (s.board.ScrollX + client.width()) / z;
    if (mirrored) {
        const double w = s.board.Width;
        // Reflecting swaps the edges: width 1000 with l 100 and r 300 gives 700 … 900.
        std::tie(l, r) = std::pair(w - r, w - l);
    }
    const double t = -(s.board.ScrollY + client.height()) / z, bottom = -s.board.ScrollY / z;
    // Floor and ceil widen to whole units so partly shown units are included.
    return {int32_t(std::floor(l)), int32_t(std::floor(t)), int32_t(std::ceil(r)), int32_t(std::ceil(bottom))};
}

bool ZoomToMarker(Board &b, EditingState &s, QSize client, QSize scrollBox, const DRect &marker, bool mirrored)
{
    const double g = 2 * (double(marker.right) - marker.left);  // twice the width, on every side
    const double l = std::max(marker.left - g, 0.0), r = std::min(marker.right + g, double(s.board.Width));
    const double t = std::max(marker.top - g, -double(s.board.Height)), bottom = std::min(marker.bottom + g, 0.0);
    if (r - l < 5000 || bottom - t < 5000) return false;
    PushZoomHistory(b, s);
    const double z = std::min((scrollBox.width() - 20) / (r - l), (scrollBox.height() - 20) / (bottom - t));
    const double cx = (l + r) / 2;
    // The mirrored view reflects the centre's x about the width before SetZoom.
    SetZoom(s, client, mirrored ? s.board.Width - cx : cx, -(t + bottom) / 2, z);
    return true;
}

bool ZoomToRect(Board &b, EditingState &s, QSize client, DPoint a, DPoint c, QPointF pixelA, QPointF pixelC)
{
    // A drag of 8 pixels or less in either direction counts as a click, not a rectangle.
    if (std::abs(pixelA.x() - pixelC.x()) <= 8 || std::abs(pixelA.y() - pixelC.y()) <= 8) return false;
    const double w = std::abs(c.x - a.x), h = std::abs(c.y - a.y);
    if (w <= 0 || h <= 0) return false;
    PushZoomHistory(b, s);
    SetZoom(s, client, (a.x + c.x) / 2, -(a.y + c.y) / 2, std::min(client.width() / w, client.height() / h));
    return true;
}

QString FormatLength(double units, bool mil, int decimals)
{
    QLocale loc;
    loc.setNumberOptions(QLocale::OmitGroupSeparator);
    // A negative decimals count selects 1 decimal for mil and 3 for mm.
    if (mil) return loc.toString(units / kUnitsPerMil, 'f', decimals < 0 ? 1 : decimals) + QStringLiteral(" mil");
    return loc.toString(units / kUnitsPerMm, 'f', decimals < 0 ? 3 : decimals) + QStringLiteral(" mm");
}

QString CoordinateX(const EditingState &s, DPoint p)
{
    return FormatLength(roundEven(p.x - s.board.OriginX), s.unitMil);
}

QString CoordinateY(const EditingState &s, DPoint p)
{
    // The absolute value drops the sign, so points above and below the origin show the same text.
    return FormatLength(std::abs(roundEven(p.y - s.board.OriginY)), s.unitMil);
}

}  // namespace tracora
