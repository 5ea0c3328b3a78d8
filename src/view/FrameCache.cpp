#include "view/FrameCache.h"

#include "view/BoardDrawing.h"

#include <QPainter>
#include <cmath>

namespace tracora {

namespace {

// Two layer states draw alike when the active layer, the per-layer visible and plane switches and
// the inner-layer flag all agree.
bool sameLayers(const LayerState &a, const LayerState &b)
{
    return a.activeLayer == b.activeLayer && a.visible == b.visible && a.planeOn == b.planeOn &&
           a.innerLayers == b.innerLayers;
}

bool wholePixels(double v) { return std::isfinite(v) && v == std::round(v); }

}  // namespace

// Compares every drawing input except the map's zoom and offsets, which render() handles by
// shifting or scaling. paintRect is not compared; render() clears it before storing a context.
bool SameDrawingOptions(const DrawContext &a, const DrawContext &b)
{
    return a.colours == b.colours && sameLayers(a.layers, b.layers) && a.boardWidth == b.boardWidth &&
           a.boardHeight == b.boardHeight && a.originX == b.originX && a.originY == b.originY &&
           a.target == b.target && a.antialias == b.antialias && a.darkenPlanes == b.darkenPlanes &&
           a.allPlanes == b.allPlanes && a.drillColour == b.drillColour && a.editMode == b.editMode &&
           a.transparent == b.transparent && a.photoView == b.photoView && a.photo == b.photo && a.gridVisible == b.gridVisible &&
           a.gridPoints == b.gridPoints && a.grid == b.grid && a.gridMark == b.gridMark &&
           a.showMarks == b.showMarks && a.blinkDim == b.blinkDim && a.overrideColour == b.overrideColour &&
           a.placeMarkers == b.placeMarkers && a.millingOutlines == b.millingOutlines &&
           a.millingWidth == b.millingWidth && a.map.mirrored == b.map.mirrored &&
           a.map.boardWidth == b.map.boardWidth && a.hidden == b.hidden && a.hatchMarkers == b.hatchMarkers &&
           a.templatePicture == b.templatePicture && a.templateOnly == b.templateOnly;
}

bool FrameCache::showsBoard(const Board &board) const
{
    return valid_ && serial_ == board.serial() && revision_ == board.revision();
}

// The revision is not compared, because patch() itself brings revision_ up to the board's.
bool FrameCache::patchable(const Board &board, const DrawContext &ctx) const
{
    return valid_ && !pending_ && serial_ == board.serial() && SameDrawingOptions(ctx_, ctx) &&
           ctx_.map.zoom == ctx.map.zoom && ctx_.map.offsetX == ctx.map.offsetX && ctx_.map.offsetY == ctx.map.offsetY;
}

void FrameCache::paintFull(const Board &board)
{
    ctx_.planeMasks = &planes_;
    DrawBoard(frame_, board, ctx_);
    valid_ = true;
    pending_ = false;
    serial_ = board.serial();
    revision_ = board.revision();
}

// Moves the picture by whole pixels and paints the strips that came into view.
bool FrameCache::shift(const Board &board, double dx, double dy)
{
    // Fractional or non-finite offsets, and shifts as large as the frame, are refused, so render()
    // falls back to a full paint. ctx_ already holds the new offsets, so the strips are drawn for
    // the new view. Example: dx 3 and dy −2 on a 100×80 frame paint the top strip (0,0,100,2),
    // then the right strip (97,2,3,78), whose rows skip the two already drawn.
    const int w = frame_.width(), h = frame_.height();
    if (!wholePixels(dx) || !wholePixels(dy) || std::abs(dx) >= w || std::abs(dy) >= h) return false;
    const int sx = int(dx), sy = int(dy);  // the view moved by (sx, sy): content moves by (−sx, −sy)
    ScrollPixels(frame_, sx, sy);
    DrawContext strip = ctx_;
    strip.planeMasks = &planes_;
    auto paint = [&](const QRect &r) {
        if (r.isEmpty()) return;
        strip.paintRect = r;
        DrawBoard(frame_, board, strip);
    };
    if (sy > 0) paint(QRect(0, h - sy, w, sy));
    if (sy < 0) paint(QRect(0, 0, w, -sy));
    const int top = sy < 0 ? -sy : 0, rows = h - std::abs(sy);
    if (sx > 0) paint(QRect(w - sx, top, sx, rows));
    if (sx < 0) paint(QRect(0, top, -sx, rows));
    return true;
}

// The previous picture mapped to the new view: a board point's pixel moves from
// p·z₀ − o₀ to p·z₁ − o₁, a linear map of the pixels. Uncovered parts take the contrast colour.
void FrameCache::scaleStandIn(const DrawContext &from)
{
    // After the swap spare_ holds the old picture, and frame_ is reallocated only when the other
    // buffer differs in size or format. ctx_ is already the new view. Example: zoom doubles (k 2)
    // and the offsets go from 100 to 300, so tx = 200 − 300 = −100 and old pixel 50 lands on 0.
    std::swap(frame_, spare_);
    if (frame_.size() != spare_.size() || frame_.format() != spare_.format())
        frame_ = QImage(spare_.size(), QImage::Format_ARGB32_Premultiplied);
    const double k = ctx_.map.zoom / from.map.zoom;
    QPainter p(&frame_);
    // Source mode writes the contrast colour and the scaled pixels as they are, replacing whatever
    // alpha the buffer held.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(frame_.rect(), QColor(toQRgb(ctx_.contrast())));
    const double tx = from.map.offsetX * k - ctx_.map.offsetX, ty = from.map.offsetY * k - ctx_.map.offsetY;
    p.setTransform(QTransform(k, 0, 0, k, tx, ty));
    p.drawImage(0, 0, spare_);
}

void FrameCache::patch(const Board &board, DrawContext ctx, const QRect &r)
{
    // The revision is adopted and the masks are told about the area before the empty check, so an
    // edit wholly off-screen still leaves the picture counted as current.
    revision_ = board.revision();
    const QRect area = r & frame_.rect();
    planes_.adoptRevision(board, area);
    if (area.isEmpty()) return;
    // ctx is a copy, so limiting it to the area does not touch the caller's context.
    ctx.paintRect = area;
    ctx.planeMasks = &planes_;
    DrawBoard(frame_, board, ctx);
}

const QImage &FrameCache::render(QSize size, const Board &board, const DrawContext &ctx)
{
    DrawContext c = ctx;
    // The stored context always describes the whole frame, so later comparisons and strip paints
    // start with no clip.
    c.paintRect = QRect();
    const bool sameSize = frame_.size() == size && frame_.format() == QImage::Format_ARGB32_Premultiplied;
    const bool reusable = sameSize && valid_ && serial_ == board.serial() && revision_ == board.revision() &&
                          SameDrawingOptions(ctx_, c);
    // ctx_ takes the new view before either path runs, since shift() and scaleStandIn() paint for
    // ctx_; the old mapping survives only in before.
    const DrawContext before = ctx_;
    ctx_ = c;
    if (reusable && before.map.zoom == c.map.zoom) {
        const double dx = c.map.offsetX - before.map.offsetX, dy = c.map.offsetY - before.map.offsetY;
        if ((dx == 0 && dy == 0) || shift(board, dx, dy)) return frame_;
    } else if (reusable && std::isfinite(c.map.zoom / before.map.zoom) && c.map.zoom > 0 && before.map.zoom > 0) {
        scaleStandIn(before);
        pending_ = true;
        return frame_;
    }
    // A full paint reuses the buffer when size and format already match.
    if (!sameSize) frame_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
    paintFull(board);
    return frame_;
}

bool FrameCache::finish(const Board &board)
{
    if (!pending_) return false;
    // A null frame has nothing to finish into, so pending_ is dropped without painting.
    if (frame_.isNull()) {
        pending_ = false;
        return false;
    }
    paintFull(board);
    return true;
}

}  // namespace tracora
