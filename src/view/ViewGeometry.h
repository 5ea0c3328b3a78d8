#pragma once
#include "base/DPoint.h"
#include "model/Board.h"
#include "model/EditingState.h"

#include <QPointF>
#include <QSize>
#include <QString>
#include <optional>

namespace tracora {

constexpr double kMinZoom = 0.0001;
constexpr double kMaxZoom = 2.0;
constexpr double kWheelZoomFactor = 1.3;
constexpr double kClickZoomFactor = 1.4;


// Board <-> pixel mapping of the active board. Surface pixels are relative to the whole
// (virtual) paint surface, client pixels to the visible part of it.
struct ViewMapping {
    double zoom = 0.001;
    int32_t scrollX = 0, scrollY = 0;
    int32_t width = 0;      // W of the work area; the mirrored view turns about it
    bool mirrored = false;  // bottom side in the photo view without anti-aliasing

    static ViewMapping of(const EditingState &s, bool mirrored = false);

    QPointF boardToSurface(double x, double y) const;
    QPointF boardToClient(double x, double y) const;
    DPoint surfaceToBoard(double px, double py) const;
    DPoint clientToBoard(double px, double py) const;
};

// Size in pixels of the paint surface for the current zoom: (round(W·zoom + 1), round(H·zoom + 1)).
QSize SurfaceSize(const EditingState &s);
// The zoom value as the view keeps it: a multiple of 0.00001 within 0.0001 … 2.0.
double NormaliseZoom(double zoom);
// Scroll offsets as the scroll bars can hold them: 0 … surface − client.
void ClampScroll(EditingState &s, QSize client);

// Sets the zoom and centres the board point (cx, cy) (cy positive downwards from the top
// edge), or keeps the current centre when cx and cy are both −1.
void SetZoom(EditingState &s, QSize client, double cx, double cy, double newZoom);

// The point a wheel zoom-in centres on: the surface point under the pointer clamped to the
// work area, as (x, −y); being taken on the surface, it is right in the mirrored view too.
// Nothing when the pointer lies outside the client area or the zoom is at its maximum.
std::optional<DPoint> ZoomInCentre(const EditingState &s, QSize client, QPointF pointer);
bool ZoomIn(EditingState &s, QSize client, QPointF pointer, double factor);
bool ZoomOut(EditingState &s, QSize client, QPointF pointer, double factor);

// Zoom history of the active board: pushed before a zoom command, popped by "Zoom vorher".
void PushZoomHistory(Board &b, const EditingState &s);
bool PopZoomHistory(Board &b, EditingState &s, QSize client);

// The zoom commands; each pushes the history first when it acts.
void ZoomBoard(Board &b, EditingState &s, QSize client, QSize scrollBox);
bool ZoomAllObjects(Board &b, EditingState &s, QSize client);
bool ZoomSelection(Board &b, EditingState &s, QSize client, QSize scrollBox);
// Zoom mode: a click zooms in at a board point, a dragged rectangle fits it into the view.
void ZoomAtPoint(Board &b, EditingState &s, QSize client, DPoint p, double factor);
bool ZoomToRect(Board &b, EditingState &s, QSize client, DPoint a, DPoint c, QPointF pixelA, QPointF pixelC);

// The part of the work area shown in the client area (board units, top ≤ bottom numerically);
// the mirrored view measures x from the right edge.
DRect VisibleBoardArea(const EditingState &s, QSize client, bool mirrored);
// Zooms onto a marker rectangle: grown by twice its width on every side, clipped to the work
// area, fitted into the scroll box less 20 pixels and centred. Nothing happens when the
// clipped rectangle is under 5000 units wide or high.
bool ZoomToMarker(Board &b, EditingState &s, QSize client, QSize scrollBox, const DRect &marker, bool mirrored);

// "12.700 mm" or "500.0 mil", the locale's decimal separator.
QString FormatLength(double units, bool mil, int decimals = -1);
// The texts of the coordinate display for a board point, relative to the origin; Y unsigned.
QString CoordinateX(const EditingState &s, DPoint p);
QString CoordinateY(const EditingState &s, DPoint p);

}  // namespace tracora
