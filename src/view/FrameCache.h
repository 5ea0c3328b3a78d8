#pragma once
#include "view/DrawContext.h"

#include <QImage>

namespace tracora {

// The picture of the main view between paints: which board, revision and view it shows.
// render() answers the picture for a view as soon as there is one to show; finish() completes
// what render() left for later. Keyed by the board's serial and revision, so a change of the
// board needs no call; invalidate() is for what lies outside the board (colours, layer
// switches, drawing options).
class FrameCache {
public:
    const QImage &render(QSize size, const Board &board, const DrawContext &ctx);
    // Draws what render() left for later; false when the picture was already exact.
    bool finish(const Board &board);
    bool pending() const { return pending_; }
    void invalidate() { valid_ = false; }

    QImage &frame() { return frame_; }
    const QImage &frame() const { return frame_; }

private:
    QImage frame_;
    bool pending_ = false;
    bool valid_ = false;
};

}  // namespace tracora
