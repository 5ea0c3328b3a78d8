#pragma once
#include "model/Board.h"
#include "view/DrawContext.h"

#include <QRect>

#include <cstdint>
#include <vector>

namespace tracora {

// A box in board units (y up: ymin is the lower side).
struct BoardBox {
    double xmin = 0, ymin = 0, xmax = -1, ymax = -1;
    bool valid() const { return xmin <= xmax && ymin <= ymax; }
    bool meets(const BoardBox &o) const { return xmin <= o.xmax && o.xmin <= xmax && ymin <= o.ymax && o.ymin <= ymax; }
};

// A generous box around everything the drawing may paint for an object: its copper, its
// ground-plane gap, its thermal spokes, flat track ends.
BoardBox PaintBox(const TObjekt &o);
// The pixels of the paint box under `map`, grown by `margin` pixels on every side; empty when
// the object has no box.
QRect PaintPixels(const TObjekt &o, const PixelMapping &map, int margin);

// Object boxes of one board on a uniform grid, so that a paint of a small area visits only
// the objects near it. Built from the list as it is; rebuild after the list changes.
class ObjectIndex {
public:
    ObjectIndex() = default;
    explicit ObjectIndex(const ObjectList &objects) { build(objects); }
    void build(const ObjectList &objects);

    size_t size() const { return boxes_.size(); }
    const BoardBox &box(size_t i) const { return boxes_[i]; }
    // Indices of the objects whose box meets `area`, ascending (list order = drawing order).
    // Safe to call from several threads at once.
    std::vector<uint32_t> query(const BoardBox &area) const;

private:
    std::vector<BoardBox> boxes_;
    std::vector<std::vector<uint32_t>> cells_;
    std::vector<uint32_t> large_;  // objects spanning many cells, tested one by one
    double x0_ = 0, y0_ = 0, cell_ = 1;
    int nx_ = 0, ny_ = 0;
};

// The index of a board, rebuilt when the board's serial or revision moved on.
class ObjectIndexCache {
public:
    const ObjectIndex &of(const Board &b)
    {
        if (serial_ != b.serial() || revision_ != b.revision() || index_.size() != b.objects.size()) {
            index_.build(b.objects);
            serial_ = b.serial();
            revision_ = b.revision();
        }
        return index_;
    }

private:
    ObjectIndex index_;
    uint64_t serial_ = 0, revision_ = 0;
};

}  // namespace tracora
