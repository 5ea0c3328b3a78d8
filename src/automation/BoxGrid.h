/*
 * Builds a uniform grid over a chosen subset of a box list and answers rectangle queries on it.
 * The constructor picks a cell size from the boxes' average extent, then files each item's index
 * in every cell its box covers. A query visits the cells under the rectangle, tests each listed
 * box once by means of a per-box stamp, keeps the boxes that really meet the rectangle and sorts
 * them. The grid keeps only a reference to the box list, so that list must outlive it and must not
 * change while it is in use.
 */
#pragma once
#include "model/Objekt.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

namespace tracora {

// Edges are inclusive: boxes that share only an edge or a corner count as meeting.
inline bool BoxesMeet(const DRect &a, const DRect &b)
{
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// A uniform grid over boxes (board units): query() gives the listed indices whose box meets a
// rectangle, ascending. The design rule check pairs objects with it; the autorouter finds the
// obstacles near a cell.
class BoxGrid {
public:
    BoxGrid(const std::vector<DRect> &boxes, const std::vector<size_t> &items) : boxes_(boxes)
    {
        // With no items the grid has no cells, and every query returns an empty list.
        if (items.empty()) return;
        int64_t sum = 0;
        minX_ = minY_ = INT64_MAX;
        int64_t maxX = INT64_MIN, maxY = INT64_MIN;
        for (size_t i : items) {
            const DRect &b = boxes[i];
            minX_ = std::min<int64_t>(minX_, b.left);
            minY_ = std::min<int64_t>(minY_, b.top);
            maxX = std::max<int64_t>(maxX, b.right);
            maxY = std::max<int64_t>(maxY, b.bottom);
            sum += std::max(b.right - b.left, b.bottom - b.top);
        }
        const int64_t spanX = maxX - minX_ + 1, spanY = maxY - minY_ + 1;
        // The cell side starts at twice the average larger side of the boxes. For example, two
        // boxes with larger sides 100 and 300 give 2 × 400 / 2 = 400. The side is then doubled
        // until the cell count is at most 4n + 16.
        cell_ = std::max<int64_t>(1, 2 * sum / int64_t(items.size()));
        while ((spanX / cell_ + 1) * (spanY / cell_ + 1) > 4 * int64_t(items.size()) + 16) cell_ *= 2;
        nx_ = int(spanX / cell_ + 1);
        ny_ = int(spanY / cell_ + 1);
        cells_.resize(size_t(nx_) * size_t(ny_));
        for (size_t i : items)
            forCells(boxes[i], [&](std::vector<uint32_t> &c) { c.push_back(uint32_t(i)); });
        // The stamps are indexed by box index rather than by item position, so they cover the
        // whole box list.
        stamp_.assign(boxes.size(), 0);
    }

    const std::vector<uint32_t> &query(const DRect &r)
    {
        out_.clear();
        if (cells_.empty()) return out_;
        // Each query gets a fresh stamp value, so a box listed in several cells is tested only
        // once and the stamps never need clearing.
        ++now_;
        forCells(r, [&](std::vector<uint32_t> &c) {
            for (uint32_t j : c)
                if (stamp_[j] != now_) {
                    stamp_[j] = now_;
                    if (BoxesMeet(boxes_[j], r)) out_.push_back(j);
                }
        });
        std::sort(out_.begin(), out_.end());
        return out_;
    }

private:
    template <class F> void forCells(const DRect &r, F f)
    {
        // Coordinates outside the span are clamped to the edge cells, so a rectangle partly off
        // the grid still scans the cells at its border.
        auto cx = [&](int64_t x) { return int(std::clamp<int64_t>((x - minX_) / cell_, 0, nx_ - 1)); };
        auto cy = [&](int64_t y) { return int(std::clamp<int64_t>((y - minY_) / cell_, 0, ny_ - 1)); };
        for (int y = cy(r.top); y <= cy(r.bottom); ++y)
            for (int x = cx(r.left); x <= cx(r.right); ++x) f(cells_[size_t(y) * size_t(nx_) + size_t(x)]);
    }

    const std::vector<DRect> &boxes_;
    int64_t minX_ = 0, minY_ = 0, cell_ = 1;
    int nx_ = 1, ny_ = 1;
    std::vector<std::vector<uint32_t>> cells_;
    std::vector<uint32_t> stamp_, out_;
    uint32_t now_ = 0;
};

}  // namespace tracora
