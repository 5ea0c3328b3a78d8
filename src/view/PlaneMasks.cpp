/*
 * Keeps one view's plane masks usable across paints by tracking in valid_ which pixels still hold
 * what the current key would draw. A paint calls begin() first, which keeps the masks, scrolls
 * them by whole pixels, or invalidates them. Then, for objects whose marks changed, marksChanged()
 * and redraw() take pixels out of valid_. covers() tells the paint which areas it may skip, and
 * drawn() adds the areas it filled. adoptRevision() lets an edit keep the masks: it moves the
 * stored revision forward and drops only the changed rectangle.
 */
#include "view/PlaneMasks.h"

#include "model/Board.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace tracora {

void PlaneMasks::clear()
{
    key_ = Key();
    masks_.clear();
    valid_ = QRegion();
    marked_.clear();
}

void PlaneMasks::adoptRevision(const Board &board, const QRect &changed)
{
    // Masks of another board (different serial) are left alone, so their key stays unequal and the
    // next begin() starts afresh.
    if (key_.serial != board.serial()) return;
    key_.revision = board.revision();
    valid_ -= changed;
}

void PlaneMasks::begin(const Key &key, double offsetX, double offsetY)
{
    changedMarks_ = 0;
    // On a new key, images are only reallocated when their size or format differ; their contents
    // are then stale, so nothing counts as valid.
    if (!(key == key_)) {
        key_ = key;
        masks_.resize(key.layers.size());
        for (QImage &m : masks_)
            if (m.size() != key.size || m.format() != QImage::Format_Grayscale8)
                m = QImage(key.size, QImage::Format_Grayscale8);
        valid_ = QRegion();
        marked_.clear();
        offsetX_ = offsetX;
        offsetY_ = offsetY;
        return;
    }
    if (offsetX == offsetX_ && offsetY == offsetY_) return;
    const double dx = offsetX - offsetX_, dy = offsetY - offsetY_;
    offsetX_ = offsetX;
    offsetY_ = offsetY;
    // Only a finite whole-pixel shift smaller than the image is scrolled. For example, dx = 3.0
    // scrolls, while dx = 2.5 or a shift of the full width drops everything.
    if (std::isfinite(dx) && std::isfinite(dy) && dx == std::round(dx) && dy == std::round(dy) &&
        std::abs(dx) < key.size.width() && std::abs(dy) < key.size.height()) {
        // The masks move as the picture does.
        for (QImage &m : masks_) ScrollPixels(m, int(dx), int(dy));
        // valid_ moves with the pixels and is cut to the image, so the strips that came into view
        // stay invalid and get drawn.
        valid_.translate(-int(dx), -int(dy));
        valid_ &= QRect(QPoint(0, 0), key.size);
    } else {
        valid_ = QRegion();
    }
}

void ScrollPixels(QImage &image, int dx, int dy)
{
    // For Grayscale8, bytes is 1. For width 100 and dx = 3, each row moves 97 bytes from column 3
    // to column 0.
    const int h = image.height(), bytes = image.depth() / 8;
    const size_t rowBytes = size_t(image.width() - std::abs(dx)) * size_t(bytes);
    uchar *bits = image.bits();
    const qsizetype bpl = image.bytesPerLine();
    auto moveRow = [&](int to, int from) {
        std::memmove(bits + to * bpl + (dx < 0 ? -dx : 0) * bytes, bits + from * bpl + (dx > 0 ? dx : 0) * bytes,
                     rowBytes);
    };
    // The row order makes each source row be read before it is overwritten; memmove covers the
    // overlap within a row.
    if (dy >= 0)
        for (int y = 0; y < h - dy; ++y) moveRow(y, y + dy);
    else
        for (int y = h - 1; y >= -dy; --y) moveRow(y, y + dy);
}

bool PlaneMasks::marksChanged(ObjectId id, uint8_t marks)
{
    // Fast path: the object has no marks and none are recorded.
    if (marks == 0 && marked_.empty()) return false;
    const bool recorded = marked_.count(id) != 0;
    // Only whether an object has any mark is recorded, not which bit, so a switch from bit 0 to
    // bit 1 returns false.
    if ((marks != 0) == recorded) return false;
    if (marks)
        marked_.insert(id);
    else
        marked_.erase(id);
    return true;
}

void PlaneMasks::redraw(const QRect &pixels)
{
    // A few changed objects are drawn again where they lie; many (a whole net highlighted)
    // are cheaper drawn again with everything else.
    if (++changedMarks_ > 32)
        valid_ = QRegion();
    else
        valid_ -= pixels;
}

bool PlaneMasks::covers(const QRect &r) const { return (QRegion(r) - valid_).isEmpty(); }

void PlaneMasks::drawn(const QRect &r) { valid_ += r; }

}  // namespace tracora
