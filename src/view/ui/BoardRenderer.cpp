#include "view/ui/BoardRenderer.h"

#include "model/Board.h"
#include "model/Component.h"
#include "model/EditingState.h"
#include "view/BoardDrawing.h"
#include "view/ui/BoardView.h"

#include <utility>

#include <QPainter>

namespace tracora {

BoardRenderer::BoardRenderer(BoardView &view, Project &project, EditingState &state, QObject *parent)
    : QObject(parent), view_(view), project_(project), state_(state)
{
    // The hook captures this, so the renderer must outlive the view's calls to it.
    view_.setPaintHook([this](QPainter &p, const QRect &visible) { paint(p, visible); });
    // Scrolling and zooming change the picture but not the objects: the index stays, and the
    // frame cache sees from the mapping what it can keep.
    connect(&view_, &BoardView::viewChanged, this, [this] { view_.viewport()->update(); });
    exact_.setSingleShot(true);
    exact_.setInterval(0);
    connect(&exact_, &QTimer::timeout, this, &BoardRenderer::drawExact);
    blink_.setInterval(500);
    connect(&blink_, &QTimer::timeout, this, [this] {
        // Each 500 ms tick flips the dimmed state and recomposes only the overlay.
        overlayState_.blinkDim = !overlayState_.blinkDim;
        overlayChanged();
    });
}

void BoardRenderer::setColours(const ColorTable &c)
{
    colours_ = c;
    // New colours affect every pixel, so the cached picture is dropped; the other option setters
    // do the same.
    invalidate();
}

void BoardRenderer::setAntialias(bool on)
{
    antialias_ = on;
    invalidate();
}

void BoardRenderer::setPlaneOptions(bool darken, bool allPlanes)
{
    darken_ = darken;
    allPlanes_ = allPlanes;
    invalidate();
}

void BoardRenderer::setDrillColour(int mode)
{
    drillColour_ = mode;
    invalidate();
}

void BoardRenderer::invalidate()
{
    cache_.invalidate();
    view_.viewport()->update();
}

void BoardRenderer::refreshIndex(const Board &board)
{
    // Same board and revision means the boxes still match; an edit or a board switch rebuilds.
    if (indexedSerial_ == board.serial() && indexedRevision_ == board.revision()) return;
    index_.build(board.objects);
    indexedSerial_ = board.serial();
    indexedRevision_ = board.revision();
}

void BoardRenderer::drawExact()
{
    const Board *board = project_.active();
    if (!cache_.pending() || !board) return;
    // A change of the board since the stand-in: the next paint draws afresh anyway.
    if (cache_.showsBoard(*board) && indexedSerial_ == board->serial() && indexedRevision_ == board->revision())
        cache_.finish(*board);
    else
        cache_.invalidate();
    view_.viewport()->update();
}

void BoardRenderer::update() { view_.viewport()->update(); }

void BoardRenderer::invalidateObject(const TObjekt &o)
{
    const Board *board = project_.active();
    DrawContext ctx = context();
    // Patching needs the cached picture and the index to belong to this board; otherwise the whole
    // picture is redrawn.
    if (!board || indexedSerial_ != board->serial() || !cache_.patchable(*board, ctx)) {
        invalidate();
        return;
    }
    // The object index holds boxes: it must be the board's current one.
    refreshIndex(*board);
    ctx.index = &index_;
    // A little margin for handles and anti-aliased edges.
    cache_.patch(*board, ctx, PaintPixels(o, ctx.map, 6));
    view_.viewport()->update();
}

void BoardRenderer::overlayChanged() { view_.viewport()->update(); }

void BoardRenderer::setBlinking(bool on)
{
    if (on) {
        blink_.start();
    } else {
        blink_.stop();
        // Stopping also clears the dimmed state, so the selection is not left dimmed.
        overlayState_.blinkDim = false;
        overlayChanged();
    }
}

void BoardRenderer::setMillingOutlines(std::shared_ptr<const std::vector<std::vector<QPointF>>> outlines, double width)
{
    millingOutlines_ = std::move(outlines);
    millingWidth_ = width;
    update();
}

DrawContext BoardRenderer::context() const
{
    DrawContext c = DrawContext::forView(state_, view_.mapping());
    // Without an installed callback the context keeps its default edit mode.
    if (editMode_) c.editMode = editMode_();
    c.colours = colours_;
    c.antialias = antialias_;
    c.darkenPlanes = darken_;
    c.allPlanes = allPlanes_;
    c.drillColour = drillColour_;
    c.gridVisible = view_.options().gridVisible;
    c.gridPoints = view_.options().gridPoints;
    c.gridMark = view_.options().gridMark;
    c.grid = view_.effectiveGrid();
    c.photoView = view_.options().photoView;
    c.photo = view_.options().photo;
    c.transparent = view_.options().transparent;
    c.hidden = hiddenWhileMoving();
    c.millingOutlines = millingOutlines_;
    c.millingWidth = millingWidth_;
    c.hatchMarkers = hatchMarkers_;
    if (const Board *board = project_.active()) c.placeMarkers = placeMarkers(*board);
    c.templatePicture = template_;
    if (templateExclusive_) {
        // The exclusive template view hides every layer and plane so only the template and
        // background remain.
        c.layers.visible.fill(0);
        c.layers.planeOn.fill(0);
        c.templateOnly = true;
    }
    return c;
}

const std::vector<QPointF> &BoardRenderer::placeMarkers(const Board &board) const
{
    const std::pair<uint64_t, uint64_t> key{board.serial(), board.revision()};
    // Markers are recomputed only for a new board or revision; the returned reference stays valid
    // until then.
    if (markersOf_ != key) {
        markers_.clear();
        for (const DPoint &p : PlacementMarkers(board.objects)) markers_.emplace_back(p.x, p.y);
        markersOf_ = key;
    }
    return markers_;
}

void BoardRenderer::setTemplate(std::shared_ptr<const TemplatePicture> picture, bool exclusive)
{
    template_ = std::move(picture);
    templateExclusive_ = exclusive;
    update();
}

void BoardRenderer::setHatchMarkers(std::shared_ptr<const std::vector<HatchMarker>> markers)
{
    hatchMarkers_ = std::move(markers);
    update();
}

// The set is rebuilt only when what moves changes, so the cached frame stays valid for the
// whole drag.
std::shared_ptr<const std::unordered_set<ObjectId>> BoardRenderer::hiddenWhileMoving() const
{
    const OverlayState &s = overlayState_;
    if (s.moving.empty()) {
        hidden_.reset();
        hiddenMoving_.clear();
        hiddenStretched_.clear();
        return nullptr;
    }
    if (!hidden_ || s.moving != hiddenMoving_ || s.stretched != hiddenStretched_) {
        auto set = std::make_shared<std::unordered_set<ObjectId>>(s.moving.begin(), s.moving.end());
        // Stretched tracks are hidden as well; the set keeps each id once.
        for (const auto &[track, node] : s.stretched) set->insert(track);
        hidden_ = std::move(set);
        hiddenMoving_ = s.moving;
        hiddenStretched_ = s.stretched;
    }
    // The same shared set is returned while moving and stretched stay unchanged, so the cache sees
    // one hidden set for the whole drag.
    return hidden_;
}

void BoardRenderer::paint(QPainter &p, const QRect &)
{
    const Board *board = project_.active();
    const QSize size = view_.clientSize();
    if (!board || size.isEmpty()) return;
    DrawContext ctx = context();
    refreshIndex(*board);
    ctx.index = &index_;
    const QImage &frame = cache_.render(size, *board, ctx);
    // Started after render, so the exact picture follows the frame about to be drawn.
    if (cache_.pending()) exact_.start();  // once this stand-in is on screen
    const OverlayState &s = overlayState_;
    // Plain means no overlay state at all; the frame is then drawn directly without composing.
    const bool plain = !s.crosshair && !s.measureStart && !s.selectionRect && !s.originDrag && s.nameLabel.isEmpty() && s.preview.empty() && s.hoverHighlight.empty() && !s.wire && !s.rubberLine &&
                       s.moving.empty() && !s.blinkDim && !s.searchRect;
    if (plain) {
        p.drawImage(0, 0, frame);
        return;
    }
    // The overlay shares the picture only while it composes: the cache keeps drawing into it
    // in place.
    overlay_.setFrame(frame);
    p.drawImage(0, 0, overlay_.compose(s, *board, ctx));
    overlay_.clear();
}

}  // namespace tracora
