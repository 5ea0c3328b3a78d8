#pragma once
#include "automation/AutoRouter.h"
#include "editing/EditMode.h"
#include "editing/ToolEvents.h"
#include "model/ObjectId.h"

#include <QString>
#include <QStringList>
#include <cmath>
#include <optional>
#include <vector>

namespace tracora {

struct OverlayState;
struct ShapeValues;
struct TextDialogValues;

// Pointer shapes a tool asks for; the window draws them.
enum class ToolCursor { Arrow, Hand, Magnifier, Ring, Test, Connect, Cut, Autoroute, Change, Move, Wait };

enum class MessageKind { Information, Warning, Error };

// What a tool needs from the window around it: the view mapping and snapping, the view's
// zoom commands, the pointer decorations, the pointer shape and help line, and questions
// and messages. The main window implements it over its widgets; tests implement it with
// plain values, so every tool runs without a display.
class ToolHost {
public:
    virtual ~ToolHost() = default;

    virtual DPoint toBoard(QPointF pixel) const = 0;
    virtual QPointF toPixel(DPoint board) const = 0;
    // A drawing point: snapped to pads, track nodes and the grid as the modifiers allow.
    virtual DPoint snap(DPoint board, Modifiers m) const = 0;
    // A point on the grid through the origin (unless CTRL is held); no object capture.
    virtual DPoint snapToGrid(DPoint board, Modifiers m) const { return snap(board, m); }
    // Where a moved selection's grab point lands for a pointer offset: object capture, else
    // whole grid steps from the grab point (unless CTRL).
    virtual DPoint snapMove(DPoint grab, DPoint offset, Modifiers m) const
    {
        if (m.ctrl) return {grab.x + offset.x, grab.y + offset.y};
        const double g = grid();
        return {grab.x + std::round(offset.x / g) * g, grab.y + std::round(offset.y / g) * g};
    }
    // Object capture alone, leaving out the selected objects (a dragged node snaps to the
    // others); nothing when no object is near or capture is off.
    virtual std::optional<DPoint> capture(DPoint, Modifiers) const { return std::nullopt; }
    // The crosshair with its information box at the pointer: the coordinates and, from a
    // start point (a measurement, the last node of a track), the offsets, distance and angle.
    virtual void showInfo(DPoint, std::optional<DPoint>) {}
    virtual void hideInfo() {}
    // A pop-up menu at the pointer; the index of the chosen item, or -1.
    virtual int popupMenu(const QStringList &, const std::vector<bool> &) { return -1; }
    // The context menu of the selection, opened once the current event is done (its commands
    // change the board outside the tool); `under` is the object under the pointer, if any.
    virtual void contextMenu(ObjectId /*under*/) {}
    // Pixels per board unit.
    virtual double zoom() const { return std::abs(toPixel({1000, 0}).x() - toPixel({0, 0}).x()) / 1000; }
    // The grid in force (halved while SHIFT is held where the half grid is offered).
    virtual double grid() const = 0;
    // Where the pointer is over the drawing area (pixels), if it is; and moving it there.
    virtual std::optional<QPointF> pointerPixel() const { return std::nullopt; }
    virtual void warpPointer(QPointF /*pixel*/) {}
    // The rubber band's level: 0 off, 1 small, 2 large capture range.
    virtual int rubberBandLevel() const { return 0; }

    // Zoom commands of the view; each keeps the previous view in the zoom history.
    virtual void zoomAtPoint(DPoint board, double factor) = 0;  // centred on the point
    virtual void zoomCentred(double factor) = 0;                // about the view's centre
    // False (and nothing happens) for a rectangle not larger than 8 pixels both ways.
    virtual bool zoomToRect(QPointF a, QPointF b) = 0;

    // The pointer decorations; call overlayChanged() after changing them.
    virtual OverlayState &overlay() = 0;
    virtual void overlayChanged() = 0;
    virtual void setCursor(ToolCursor c) = 0;
    virtual void setHelpText(const QString &text) = 0;

    virtual void message(MessageKind kind, const QString &text) = 0;
    // An OK/Cancel question; true for OK.
    virtual bool confirm(const QString &question) = 0;
    // A message under a title of its own; hosts without titles show it as message().
    virtual void titledMessage(MessageKind kind, const QString &title, const QString &text)
    {
        (void)title;
        message(kind, text);
    }

    // The text dialog, shown filled with `values`; on OK they are written back and true is
    // returned. A host without the dialog answers Cancel.
    virtual bool editText(TextDialogValues &values)
    {
        (void)values;
        return false;
    }

    // The component dialog for the component of `member` (an undo step when it ends with OK);
    // true when the board changed. A host without the dialog answers Cancel.
    virtual bool editComponent(ObjectId member)
    {
        (void)member;
        return false;
    }

    // The autorouter panel: its settings, the observer of a running search (progress, search
    // rectangle, Escape and Cancel) and its status line (text without the leading blank).
    virtual AutoRouteSettings routeSettings() const { return {}; }
    virtual RouteObserver *routeObserver() { return nullptr; }
    virtual void routeStatus(const QString &) {}

    // The special-shape dialog, shown filled with `values`; on OK they are written back, the
    // view zooms out when the shape would not fit into it, and true is returned. A host
    // without the dialog answers Cancel.
    virtual bool editShape(ShapeValues &values)
    {
        (void)values;
        return false;
    }

    // The mode changed (the window shows it on its buttons and fields).
    virtual void modeChanged(EditMode) {}
    // The board's objects, origin or size changed (repaint), or its history did (undo buttons).
    virtual void boardChanged() = 0;
    virtual void historyChanged() = 0;
};

}  // namespace tracora
