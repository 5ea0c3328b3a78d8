#pragma once
#include "view/ColorTable.h"
#include "view/FrameCache.h"
#include "view/ObjectIndex.h"
#include "view/Overlay.h"

#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>

namespace tracora {

class BoardView;
struct TObjekt;
struct EditingState;
struct Project;

// Connects the layer drawing to the drawing area: installs itself as the view's paint hook,
// keeps the finished picture of the layout and lays the pointer overlays over it, so that
// moving the pointer recomposes the overlay only. The picture and the object index belong to
// one board at one revision: a paint after any change of the board (an edit, undo, another
// board) rebuilds them, with no call from the code that made the change. A pan draws only
// the strips that came into view; a zoom step first shows the previous picture scaled and
// draws the exact one right after (view/FrameCache.h). Holds the drawing options the main
// window sets from the settings.
class BoardRenderer : public QObject {
    Q_OBJECT
public:
    BoardRenderer(BoardView &view, Project &project, EditingState &state, QObject *parent = nullptr);

    // Drawing options ("CB_Antialias", "AutoMasseDunkel", "AlleAutoMassen", "BohrlochFarbe").
    void setColours(const ColorTable &c);
    void setAntialias(bool on);
    void setPlaneOptions(bool darken, bool allPlanes);
    void setDrillColour(int mode);
    const ColorTable &colours() const { return colours_; }
    bool antialias() const { return antialias_; }

    // Something outside the board that the picture shows changed (layer switches, drawing
    // options): it is redrawn at the next paint. Changes of the board need no call.
    void invalidate();
    // Only this object's area changed (its selection, its colour): that part of the picture
    // is repainted in place at once, and the picture counts as up to date with the board.
    void invalidateObject(const TObjekt &o);
    // Repaints the view (after a change of the board, to show it).
    void update();

    // The pointer decorations; changing them recomposes without redrawing the layout.
    OverlayState &overlay() { return overlayState_; }
    void overlayChanged();

    // Isolation outlines drawn over the layers (board units): in `width`, or as hairlines
    // when it is 0. Null removes them.
    void setMillingOutlines(std::shared_ptr<const std::vector<std::vector<QPointF>>> outlines, double width);

    // The edit mode the picture is drawn for (some modes draw differently).
    void setEditModeSource(std::function<int()> f) { editMode_ = std::move(f); }

    // Test mode with "BlinkTest": every 500 ms the selection alternates with its dimmed colour.
    void setBlinking(bool on);

    // Hatched markers drawn on the board (the design-rule findings); nullptr for none.
    void setHatchMarkers(std::shared_ptr<const std::vector<HatchMarker>> markers);
    // The template picture of the active side (null: none) and the exclusive view, in which
    // only the template and the background are drawn. Neither touches the board's record.
    void setTemplate(std::shared_ptr<const TemplatePicture> picture, bool exclusive);

    // The context the next paint uses (for previews and tests).
    DrawContext context() const;
    // The cached picture of the layout (empty before the first paint).
    const QImage &frame() const { return cache_.frame(); }

private:
    void paint(QPainter &p, const QRect &visible);
    void refreshIndex(const Board &board);
    void drawExact();

    BoardView &view_;
    Project &project_;
    EditingState &state_;
    ColorTable colours_;
    bool antialias_ = true, darken_ = true, allPlanes_ = true;
    int drillColour_ = 0;
    std::shared_ptr<const std::vector<std::vector<QPointF>>> millingOutlines_;
    double millingWidth_ = 0;
    // The board (serial) and revision the index was made from.
    uint64_t indexedSerial_ = 0, indexedRevision_ = 0;
    ObjectIndex index_;
    FrameCache cache_;
    QTimer exact_;  // draws the exact picture after a stand-in was shown
    BoardOverlay overlay_;
    OverlayState overlayState_;
    std::shared_ptr<const std::unordered_set<ObjectId>> hiddenWhileMoving() const;
    mutable std::shared_ptr<const std::unordered_set<ObjectId>> hidden_;
    mutable std::vector<ObjectId> hiddenMoving_;
    mutable std::vector<std::pair<ObjectId, size_t>> hiddenStretched_;
    QTimer blink_;
    std::function<int()> editMode_;
    std::shared_ptr<const std::vector<HatchMarker>> hatchMarkers_;
    // The pick-and-place markers of the board (serial) at the revision they were found for.
    const std::vector<QPointF> &placeMarkers(const Board &board) const;
    mutable std::optional<std::pair<uint64_t, uint64_t>> markersOf_;
    mutable std::vector<QPointF> markers_;
    std::shared_ptr<const TemplatePicture> template_;
    bool templateExclusive_ = false;
};

}  // namespace tracora
