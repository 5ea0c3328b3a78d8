/*
 * Gives each object a box around everything it may paint and files those boxes in a uniform grid,
 * so a paint of a small area visits only the objects near it. build() computes the boxes in list
 * order, sizes the grid from their joint extent and puts each box into every cell it covers. Boxes
 * with huge or non-finite numbers, or covering more than 64 cells, go to a separate list instead.
 * query() tests that list plus the covered cells, or every box when the area spans much of the
 * grid, and returns sorted, unique indices.
 */
#include "view/ObjectIndex.h"

#include <algorithm>
#include <cmath>

namespace tracora {

namespace {

void addPoint(BoardBox &b, double x, double y)
{
    // An invalid box is the empty one, so the first point replaces it instead of being merged with
    // the default corners.
    if (!b.valid()) {
        b = {x, y, x, y};
        return;
    }
    b.xmin = std::min(b.xmin, x);
    b.xmax = std::max(b.xmax, x);
    b.ymin = std::min(b.ymin, y);
    b.ymax = std::max(b.ymax, y);
}

void grow(BoardBox &b, double d)
{
    b.xmin -= d;
    b.ymin -= d;
    b.xmax += d;
    b.ymax += d;
}

BoardBox pointsBox(const std::vector<FPoint> &pts)
{
    BoardBox b;
    for (const FPoint &p : pts) addPoint(b, p.x, p.y);
    return b;
}

}  // namespace

BoardBox PaintBox(const TObjekt &o)
{
    // A negative clearance counts as zero.
    const double c = std::max(0, o.Clearance);
    BoardBox b;
    switch (o.Kind) {
    case TRACK:
    case ZONE:
        b = pointsBox(o.Points);
        // Half the width plus the clearance, widened by half and a fixed 100: width 2000 with
        // clearance 500 grows by (1000 + 500) × 1.5 + 100 = 2350.
        if (b.valid()) grow(b, (std::abs(double(o.ParamA)) / 2 + c) * 1.5 + 100);
        break;
    case PAD: {
        const double r = std::abs(double(o.SizeA));
        addPoint(b, o.X, o.Y);
        // The pad's points extend the box beyond its centre before it grows by twice SizeA.
        if (!o.Points.empty()) {
            const BoardBox k = pointsBox(o.Points);
            addPoint(b, k.xmin, k.ymin);
            addPoint(b, k.xmax, k.ymax);
        }
        grow(b, 2 * r + 1.5 * c + 600);
        break;
    }
    case SMDPAD:
        b = pointsBox(o.Points);
        if (b.valid()) grow(b, std::max(std::abs(double(o.SizeA)), std::abs(double(o.SizeB))) + 1.5 * c + 600);
        break;
    case CIRCLE:
        addPoint(b, o.X, o.Y);
        grow(b, std::abs(double(o.SizeA)) + c + 100);
        break;
    case TEXT:
        // Each stroke grows by its own width, while the text's clearance applies to all of them.
        for (const TObjekt &s : o.Strokes) {
            BoardBox sb = pointsBox(s.Points);
            if (!sb.valid()) continue;
            grow(sb, (std::abs(double(s.ParamA)) / 2 + c) * 1.5 + 100);
            addPoint(b, sb.xmin, sb.ymin);
            addPoint(b, sb.xmax, sb.ymax);
        }
        break;
    // Other kinds keep the invalid box, so PaintPixels gives an empty rectangle for them and the
    // index never returns them.
    default: break;
    }
    return b;
}

QRect PaintPixels(const TObjekt &o, const PixelMapping &map, int margin)
{
    const BoardBox b = PaintBox(o);
    if (!b.valid()) return {};
    // Board y grows upwards, so (xmin, ymax) is the top-left corner. normalized() covers mappings
    // that flip, and toAlignedRect() rounds outward.
    return QRectF(map.map(b.xmin, b.ymax), map.map(b.xmax, b.ymin))
        .normalized()
        .toAlignedRect()
        .adjusted(-margin, -margin, margin, margin);
}

void ObjectIndex::build(const ObjectList &objects)
{
    boxes_.clear();
    cells_.clear();
    large_.clear();
    boxes_.reserve(objects.size());
    BoardBox all;
    auto finite = [](const BoardBox &b) {
        return std::isfinite(b.xmin) && std::isfinite(b.xmax) && std::isfinite(b.ymin) && std::isfinite(b.ymax) &&
               std::abs(b.xmin) < 1e12 && std::abs(b.xmax) < 1e12 && std::abs(b.ymin) < 1e12 && std::abs(b.ymax) < 1e12;
    };
    for (const auto &o : objects) {
        // Boxes are stored in list order, so an index into boxes_ is an index into the list.
        boxes_.push_back(PaintBox(*o));
        const BoardBox &b = boxes_.back();
        if (b.valid() && finite(b)) {
            addPoint(all, b.xmin, b.ymin);
            addPoint(all, b.xmax, b.ymax);
        }
    }
    // With no usable box the grid stays empty, and every query answers nothing.
    if (!all.valid()) {
        nx_ = ny_ = 0;
        return;
    }
    // About four objects per cell on average, at most 256 cells per side.
    const double w = all.xmax - all.xmin + 1, h = all.ymax - all.ymin + 1;
    // The +1 keeps the extent nonzero for a single point. Example: 400 objects over 100000 × 50000
    // want 100 cells. sqrt(5e9/100) ≈ 7071 beats 100001/256 ≈ 391, giving 15 × 8 cells.
    const double cellsWanted = std::max(1.0, double(objects.size()) / 4);
    cell_ = std::max(std::sqrt(w * h / cellsWanted), std::max(w, h) / 256);
    x0_ = all.xmin;
    y0_ = all.ymin;
    nx_ = std::max(1, int(std::ceil(w / cell_)));
    ny_ = std::max(1, int(std::ceil(h / cell_)));
    cells_.resize(size_t(nx_) * size_t(ny_));
    for (uint32_t i = 0; i < boxes_.size(); ++i) {
        const BoardBox &b = boxes_[i];
        if (!b.valid()) continue;
        if (!finite(b)) {  // damaged numbers: tested one by one, never gridded
            large_.push_back(i);
            continue;
        }
        // Finite boxes lie inside the extent, so truncation acts as floor here; the clamp keeps
        // the far edge in the last cell.
        const int cx0 = std::clamp(int((b.xmin - x0_) / cell_), 0, nx_ - 1);
        const int cx1 = std::clamp(int((b.xmax - x0_) / cell_), 0, nx_ - 1);
        const int cy0 = std::clamp(int((b.ymin - y0_) / cell_), 0, ny_ - 1);
        const int cy1 = std::clamp(int((b.ymax - y0_) / cell_), 0, ny_ - 1);
        // A box covering more than 64 cells is kept once in large_ rather than copied into each
        // cell.
        if ((cx1 - cx0 + 1) * (cy1 - cy0 + 1) > 64) {
            large_.push_back(i);
            continue;
        }
        for (int y = cy0; y <= cy1; ++y)
            for (int x = cx0; x <= cx1; ++x) cells_[size_t(y) * size_t(nx_) + size_t(x)].push_back(i);
    }
}

std::vector<uint32_t> ObjectIndex::query(const BoardBox &area) const
{
    std::vector<uint32_t> out;
    if (nx_ == 0) return out;
    // An object listed in several cells is found several times; sorting drops the repeats.
    // No marks in the index: paints in bands query it from several threads at once.
    auto take = [&](uint32_t i) {
        if (boxes_[i].meets(area)) out.push_back(i);
    };
    // Floor, then clamp, so an area partly or wholly outside the grid uses the edge cells.
    auto cell = [](double v, int n) { return int(std::clamp(std::floor(v), 0.0, double(n - 1))); };
    const int cx0 = cell((area.xmin - x0_) / cell_, nx_), cx1 = cell((area.xmax - x0_) / cell_, nx_);
    const int cy0 = cell((area.ymin - y0_) / cell_, ny_), cy1 = cell((area.ymax - y0_) / cell_, ny_);
    // An area over a good part of the grid (a zoomed-out view): one pass over all boxes in list
    // order is cheaper than gathering and sorting the cells' repeats.
    if (int64_t(cx1 - cx0 + 1) * (cy1 - cy0 + 1) * 16 >= int64_t(nx_) * ny_) {
        // This pass yields indices in ascending order without repeats, so no sort is needed.
        for (uint32_t i = 0; i < boxes_.size(); ++i)
            if (boxes_[i].valid()) take(i);
        return out;
    }
    // large_ is scanned first, and the sort below restores list order.
    for (uint32_t i : large_) take(i);
    for (int y = cy0; y <= cy1; ++y)
        for (int x = cx0; x <= cx1; ++x)
            for (uint32_t i : cells_[size_t(y) * size_t(nx_) + size_t(x)]) take(i);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace tracora
