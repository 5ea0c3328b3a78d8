#pragma once
#include "view/ColourTable.h"
#include "view/ObjectIndex.h"
#include "view/Overlay.h"

#include <QObject>
#include <QTimer>

namespace tracora {

class BoardView;
struct TObjekt;
struct EditingState;
struct Project;

// Connects the layer drawing to the drawing area: installs itself as the view's paint hook,
// keeps the finished picture of the layout and lays the pointer overlays over it, so that
// moving the pointer recomposes the overlay only and the layout is repainted only after a
// change. Holds the drawing options the main window sets from the settings.
class BoardRenderer : public QObject {
    Q_OBJECT
public:
    BoardRenderer(BoardView &view, Project &project, EditingState &state, QObject *parent = nullptr);

    // Drawing options ("CB_Antialias", "AutoMasseDunkel", "AlleAutoMassen", "BohrlochFarbe").
    void setColours(const ColourTable &c);
    void setAntialias(bool on);
    void setPlaneOptions(bool darken, bool allPlanes);
    void setDrillColour(int mode);
    const ColourTable &colours() const { return colours_; }
    bool antialias() const { return antialias_; }

    // The layout changed (objects, selection, layers, options): the picture and the object
    // index are rebuilt at the next paint. Scrolling and zooming need no call.
    void invalidate();
    void objectsChanged();  // the same as invalidate()
    // Only this object's area changed (its selection, its colour): that part of the picture
    // is repainted in place at once. Call it before and after a change of its geometry.
    void invalidateObject(const TObjekt &o);

    // The pointer decorations; changing them recomposes without redrawing the layout.
    OverlayState &overlay() { return overlayState_; }
    void overlayChanged();

    // Test mode with "BlinkTest": every 500 ms the selection alternates with its dimmed colour.
    void setBlinking(bool on);

    // The context the next paint uses (for previews and tests).
    DrawContext context() const;
    // The cached picture of the layout (empty before the first paint).
    const QImage &frame() const { return std::as_const(overlay_).frame(); }

private:
    void paint(QPainter &p, const QRect &visible);

    BoardView &view_;
    Project &project_;
    EditingState &state_;
    ColourTable colours_;
    bool antialias_ = true, darken_ = true, allPlanes_ = true;
    int drillColour_ = 0;
    bool frameValid_ = false;
    bool indexValid_ = false;
    const void *indexedBoard_ = nullptr;
    ObjectIndex index_;
    BoardOverlay overlay_;
    OverlayState overlayState_;
    QTimer blink_;
};

}  // namespace tracora
