#pragma once
#include "view/DrawContext.h"
#include "view/PlaneMasks.h"

#include <QImage>

namespace tracora {

// The picture of the main view between paints and what it shows: board (serial), revision
// and view. render() answers the picture for a view as soon as there is one to show:
// - the same view again: the picture as it is;
// - the view moved by whole pixels (a pan): the picture is shifted and only the uncovered
//   strips are drawn, exactly as a full paint draws them;
// - the zoom changed: the previous picture, scaled, stands in, and finish() draws the exact
//   one afterwards (the view schedules it once the stand-in is on screen);
// - anything else: a full paint.
// Keyed by the board's serial and revision, so a change of the board needs no call;
// invalidate() is for what lies outside the board (colours, layer switches, options).
class FrameCache {
public:
    const QImage &render(QSize size, const Board &board, const DrawContext &ctx);
    // Draws the exact picture where render() left a stand-in; false when there was none.
    bool finish(const Board &board);
    // A stand-in is shown and finish() still has to draw the exact picture.
    bool pending() const { return pending_; }
    void invalidate() { valid_ = false; }

    QImage &frame() { return frame_; }
    const QImage &frame() const { return frame_; }
    // Whether the picture is of this board at its current revision.
    bool showsBoard(const Board &board) const;
    // Whether part of the picture may be repainted in place for this board and context: the
    // picture is exact (no stand-in) and shows this board in this very view.
    bool patchable(const Board &board, const DrawContext &ctx) const;
    // Repaints the pixel rectangle `r` in place for the board's current revision, which
    // changed nothing outside it (an object redrawn after an edit or a change of its marks).
    // Only when patchable().
    void patch(const Board &board, DrawContext ctx, const QRect &r);

private:
    void paintFull(const Board &board);
    bool shift(const Board &board, double dx, double dy);
    void scaleStandIn(const DrawContext &from);

    QImage frame_, spare_;
    DrawContext ctx_;
    PlaneMasks planes_;
    bool valid_ = false, pending_ = false;
    uint64_t serial_ = 0, revision_ = 0;
};

// Whether two contexts draw the same picture apart from the mapping (scroll and zoom).
bool SameDrawingOptions(const DrawContext &a, const DrawContext &b);

}  // namespace tracora
