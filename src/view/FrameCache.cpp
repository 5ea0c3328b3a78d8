#include "view/FrameCache.h"

#include "view/BoardDrawing.h"

namespace tracora {

const QImage &FrameCache::render(QSize size, const Board &board, const DrawContext &ctx)
{
    if (frame_.size() != size || frame_.format() != QImage::Format_ARGB32_Premultiplied)
        frame_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
    DrawContext c = ctx;
    c.paintRect = QRect();
    DrawBoard(frame_, board, c);
    valid_ = true;
    return frame_;
}

bool FrameCache::finish(const Board &)
{
    const bool was = pending_;
    pending_ = false;
    return was;
}

}  // namespace tracora
