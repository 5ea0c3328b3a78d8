#include "view/Canvas.h"
#include "view/PixelClip.h"

#include <agg_conv_stroke.h>
#include <agg_path_storage.h>
#include <agg_pixfmt_gray.h>
#include <agg_pixfmt_rgba.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_renderer_base.h>
#include <agg_renderer_scanline.h>
#include <agg_rendering_buffer.h>
#include <agg_scanline_p.h>

#include <QPainter>
#include <type_traits>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>
#include <unordered_map>
#include <utility>

namespace agg {

// Orders the cells of one scan line by x. AGG's own quicksort reads a cell's x through its
// pointer at every comparison; the cells of a zoomed-out board lie scattered over megabytes,
// so it spends its time waiting for memory. Reading each x once into a compact array and
// sorting that is several times faster. Cells of equal x are summed by the sweep in any
// order, so the picture is the same.
template <>
inline void qsort_cells<cell_aa>(cell_aa **start, unsigned num)
{
    if (num < 2) return;
    if (num <= 12) {  // short lines: insertion sort, as AGG does below its threshold
        for (unsigned i = 1; i < num; ++i) {
            cell_aa *c = start[i];
            unsigned j = i;
            for (; j > 0 && start[j - 1]->x > c->x; --j) start[j] = start[j - 1];
            start[j] = c;
        }
        return;
    }
    thread_local std::vector<std::pair<int, cell_aa *>> keys;
    keys.resize(num);
    int lo = start[0]->x, hi = lo;
    for (unsigned i = 0; i < num; ++i) {
        const int x = start[i]->x;
        keys[i] = {x, start[i]};
        lo = std::min(lo, x);
        hi = std::max(hi, x);
    }
    // A line full of cells (a zoomed-out board, a colour spread over the whole view) spans
    // few columns for its count: counting the cells per column orders them in two passes.
    const unsigned range = unsigned(int64_t(hi) - lo) + 1;
    if (num >= 64 && range <= 4 * num) {
        thread_local std::vector<unsigned> at;
        at.assign(range + 1, 0);
        for (unsigned i = 0; i < num; ++i) ++at[unsigned(keys[i].first - lo) + 1];
        for (unsigned c = 1; c <= range; ++c) at[c] += at[c - 1];
        for (unsigned i = 0; i < num; ++i) start[at[unsigned(keys[i].first - lo)]++] = keys[i].second;
        return;
    }
    // A line through a band of the whole board crosses many shapes over a wide span: two
    // passes of a radix sort, on the low and then the high half of x's bits.
    if (num >= 64 && range <= 65536) {
        unsigned bits = 1;
        while ((1u << bits) < range) ++bits;
        const unsigned lowBits = (bits + 1) / 2, lowMask = (1u << lowBits) - 1;
        thread_local std::vector<unsigned> at;
        thread_local std::vector<std::pair<int, cell_aa *>> passed;
        const unsigned lowCount = 1u << lowBits, highCount = (1u << (bits - lowBits)) + 1;
        at.assign(lowCount + highCount, 0);
        unsigned *low = at.data(), *high = at.data() + lowCount;
        for (unsigned i = 0; i < num; ++i) {
            const unsigned k = unsigned(keys[i].first - lo);
            ++low[k & lowMask];
            ++high[k >> lowBits];
        }
        for (unsigned c = 0, sum = 0; c < lowCount; ++c) sum += std::exchange(low[c], sum);
        for (unsigned c = 0, sum = 0; c < highCount; ++c) sum += std::exchange(high[c], sum);
        passed.resize(num);
        for (unsigned i = 0; i < num; ++i) passed[low[unsigned(keys[i].first - lo) & lowMask]++] = keys[i];
        for (unsigned i = 0; i < num; ++i) start[high[unsigned(passed[i].first - lo) >> lowBits]++] = passed[i].second;
        return;
    }
    std::sort(keys.begin(), keys.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (unsigned i = 0; i < num; ++i) start[i] = keys[i].second;
}

}  // namespace agg

namespace tracora {

int CircleSegments(double radiusPx)
{
    if (!(radiusPx >= 1.5)) return 8;
    if (!std::isfinite(radiusPx) || radiusPx > 1e7) return 4096;
    const double da = std::acos(radiusPx / (radiusPx + 0.125)) * 2;
    return std::clamp(int(std::ceil(2 * M_PI / da)), 8, 4096);
}

namespace {
// Unit circles by point count: small discs are drawn by the thousand when zoomed out.
const std::vector<QPointF> &unitCircle(int n)
{
    thread_local std::vector<std::vector<QPointF>> cache(4097);  // paints run in bands on several cores
    std::vector<QPointF> &u = cache[size_t(n)];
    if (u.empty()) {
        u.reserve(size_t(n));
        for (int i = 0; i < n; ++i) u.emplace_back(std::cos(2 * M_PI * i / n), std::sin(2 * M_PI * i / n));
    }
    return u;
}
}  // namespace

PixelRing CirclePoints(QPointF c, double r)
{
    const std::vector<QPointF> &u = unitCircle(CircleSegments(r));
    PixelRing out;
    out.reserve(u.size());
    for (const QPointF &p : u) out.emplace_back(c.x() + r * p.x(), c.y() + r * p.y());
    return out;
}

bool ThinStroke(double widthPx) { return widthPx <= 2.0; }

bool AllFinite(const PixelRing &pts)
{
    for (const QPointF &p : pts)
        if (!std::isfinite(p.x()) || !std::isfinite(p.y())) return false;
    return true;
}

namespace {

using Rasteriser = agg::rasterizer_scanline_aa<agg::rasterizer_sl_clip_dbl>;

// A rasteriser lent from a per-thread pool for the life of a canvas. Its cell blocks and
// sort arrays grow to hold a whole zoomed-out board (megabytes); allocating and touching
// them afresh on every repaint costs page faults. Canvases that live at the same time
// (a layer canvas in transparent mode) each get their own.
class RasteriserLoan {
public:
    RasteriserLoan()
    {
        auto &p = pool();
        if (p.empty()) {
            r_ = std::make_unique<Rasteriser>();
        } else {
            r_ = std::move(p.back());
            p.pop_back();
        }
        r_->reset();
        r_->reset_clipping();
        r_->gamma(agg::gamma_none());
        r_->filling_rule(agg::fill_non_zero);
        r_->auto_close(true);
    }
    ~RasteriserLoan()
    {
        r_->reset();
        pool().push_back(std::move(r_));
    }
    RasteriserLoan(const RasteriserLoan &) = delete;
    RasteriserLoan &operator=(const RasteriserLoan &) = delete;
    Rasteriser *operator->() const { return r_.get(); }
    Rasteriser &operator*() const { return *r_; }

private:
    static std::vector<std::unique_ptr<Rasteriser>> &pool()
    {
        thread_local std::vector<std::unique_ptr<Rasteriser>> p;
        return p;
    }
    std::unique_ptr<Rasteriser> r_;
};

// Small shapes recur by the thousand: pads with corners, SMD pads, their gaps and thermal
// spokes come in a few sizes (round ones are laid by RoundShape), and at one zoom the same
// shape at the same sub-pixel phase covers the same pixels in the same measure. AGG's output
// for such a shape alone (its spans) is kept per outline, in AGG's own fixed-point coordinates
// relative to a whole pixel, and laid down again wherever the outline recurs: exactly what
// rasterising it alone gives there. A shape drawn alone rather than in its colour's batch
// differs from the batch only where two shapes of one colour share a pixel's edge (the batch
// unites them, alone they blend one over the other).
struct StampSpan {
    int16_t x, y, len;  // len < 0: −len pixels of one cover
    uint32_t cover;     // the cover, or where the covers start
};

class StampStore {
public:
    static StampStore &local()
    {
        thread_local StampStore store;  // paints run in bands on several threads
        return store;
    }

    // The spans of the outline `key` (points relative to the pixel `base`), rendered now when
    // it is new. Valid until the next call.
    std::span<const StampSpan> get(const std::vector<int32_t> &key, const PixelRing &ring, QPointF base)
    {
        uint64_t h = 1469598103934665603ull;
        for (int32_t v : key) h = (h ^ uint32_t(v)) * 1099511628211ull;
        h ^= h >> 29;
        size_t slot = size_t(h) & (kSlots - 1);
        for (; table_[slot]; slot = (slot + 1) & (kSlots - 1)) {
            const Entry &e = entries_[table_[slot] - 1];
            if (e.hash == h && e.keyLen == key.size() && std::equal(key.begin(), key.end(), keys_.begin() + e.keyAt))
                return std::span(spans_).subspan(e.spanAt, e.spanLen);
        }
        if (entries_.size() >= kMaxStamps) {  // an unlucky zoom with few repeats: start over
            clear();
            slot = size_t(h) & (kSlots - 1);
        }
        Entry e{h, uint32_t(keys_.size()), uint32_t(key.size()), uint32_t(spans_.size()), 0};
        keys_.insert(keys_.end(), key.begin(), key.end());
        render(ring, base);
        e.spanLen = uint32_t(spans_.size() - e.spanAt);
        entries_.push_back(e);
        table_[slot] = uint32_t(entries_.size());
        return std::span(spans_).subspan(e.spanAt, e.spanLen);
    }

    const agg::int8u *covers() const { return covers_.data(); }

private:
    static constexpr size_t kMaxStamps = 65536, kSlots = 131072;  // slots: a power of two, twice the stamps
    struct Entry {
        uint64_t hash;
        uint32_t keyAt, keyLen, spanAt, spanLen;
    };

    StampStore() : table_(kSlots, 0) {}

    void clear()
    {
        entries_.clear();
        keys_.clear();
        spans_.clear();
        covers_.clear();
        std::fill(table_.begin(), table_.end(), 0);
    }

    void render(const PixelRing &ring, QPointF base)
    {
        ras_.reset();
        ras_.move_to_d(ring[0].x() - base.x(), ring[0].y() - base.y());
        for (size_t i = 1; i < ring.size(); ++i) ras_.line_to_d(ring[i].x() - base.x(), ring[i].y() - base.y());
        ras_.close_polygon();
        if (!ras_.rewind_scanlines()) return;
        sl_.reset(ras_.min_x(), ras_.max_x());
        while (ras_.sweep_scanline(sl_)) {
            const int y = sl_.y();
            unsigned n = sl_.num_spans();
            for (auto span = sl_.begin(); n--; ++span) {
                if (span->len > 0) {
                    spans_.push_back({int16_t(span->x), int16_t(y), int16_t(span->len), uint32_t(covers_.size())});
                    covers_.insert(covers_.end(), span->covers, span->covers + span->len);
                } else {
                    spans_.push_back({int16_t(span->x), int16_t(y), int16_t(span->len), *span->covers});
                }
            }
        }
    }

    std::vector<Entry> entries_;
    std::vector<uint32_t> table_;  // entry number + 1; 0 = free
    std::vector<int32_t> keys_;
    std::vector<StampSpan> spans_;
    std::vector<agg::int8u> covers_;
    agg::rasterizer_scanline_aa<agg::rasterizer_sl_clip_dbl> ras_;  // no clipping, no gamma
    agg::scanline_p8 sl_;
};

// The length of b − a, and in (dx, dy) its direction: (1, 0) where a and b coincide.
double direction(QPointF a, QPointF b, double &dx, double &dy)
{
    dx = b.x() - a.x();
    dy = b.y() - a.y();
    const double len = std::sqrt(dx * dx + dy * dy);
    if (len > 0) {
        dx /= len;
        dy /= len;
    } else {
        dx = 1;
        dy = 0;
    }
    return len;
}

// A round shape: the points within r of a polyline, or of one point (a disc). Each pixel is
// covered by r + ½ − d, clamped to 0 … 1, where d is the distance of its centre from the nearest
// segment: the area it covers wherever the edge runs straight across it, within a few levels
// elsewhere. Rows are laid one by one as runs of whole cover and runs of edge covers, without
// the rasteriser's cells; taking the nearest segment lays the union in one pass (no joint is
// laid twice), and a pixel comes out the same in any band.
class RoundShape {
public:
    // One segment: from (ax, ay) along the unit vector (ux, uy) for len.
    struct Spine {
        double ax, ay, ux, uy, len;
        double iux, iuy;     // 1/ux and 1/uy, 0 where the segment runs along an axis
        double top, bottom;  // the y of its ends
        bool upright;        // along the y axis
        int y0, y1;          // the rows that can hold its pixels
        int x0, x1;          // its pixels on the row at hand,
        int in0, in1;        // those wholly covered when it is alone there
        bool known;          // the row before was between its ends, upright, alone: the same
    };

    // `spines` and `covers` are buffers kept by the caller. Clip box inclusive.
    RoundShape(std::vector<Spine> &spines, std::vector<agg::int8u> &covers, const QRect &clip)
        : spines_(spines), covers_(covers), clip_(clip)
    {
    }

    // Lays the shape through lay(x, y, len, covers): a run with its covers, or of whole cover
    // (covers null). False, laying nothing, for a shape too far out for its squared distances
    // to stay exact; the rasteriser clips those.
    template <class Lay>
    bool lay(const QPointF *pts, size_t n, bool closed, double r, Lay &&lay)
    {
        constexpr double kFar = 1e9;
        auto near = [&](QPointF p) { return std::abs(p.x()) < kFar && std::abs(p.y()) < kFar; };
        if (!(r < kFar) || !std::all_of(pts, pts + n, near)) return false;
        if (clip_.isEmpty()) return true;
        reach_ = r + 0.5;
        inner_ = r - 0.5;
        const int cy0 = clip_.top(), cy1 = clip_.bottom();
        spines_.clear();
        int y0 = cy1 + 1, y1 = cy0 - 1;
        const size_t segments = n == 1 ? 1 : closed ? n : n - 1;
        for (size_t i = 0; i < segments; ++i) {
            const QPointF a = pts[i], b = pts[n == 1 ? 0 : (i + 1) % n];
            double dx, dy;
            const double len = direction(a, b, dx, dy);
            Spine s{};
            s.ax = a.x();
            s.ay = a.y();
            s.ux = dx;
            s.uy = dy;
            s.len = len;
            s.iux = std::abs(dx) > 1e-12 ? 1 / dx : 0;
            s.iuy = std::abs(dy) > 1e-12 ? 1 / dy : 0;
            s.top = std::min(a.y(), b.y());
            s.bottom = std::max(a.y(), b.y());
            s.upright = dx == 0 && len > 0;
            s.y0 = int(std::clamp(std::floor(s.top - reach_), double(cy0), double(cy1) + 1));
            s.y1 = int(std::clamp(std::ceil(s.bottom + reach_), double(cy0) - 1, double(cy1)));
            if (s.y0 > s.y1) continue;
            y0 = std::min(y0, s.y0);
            y1 = std::max(y1, s.y1);
            spines_.push_back(s);
        }
        if (spines_.empty()) return true;
        covers_.resize(size_t(clip_.width()));
        agg::int8u *cov = covers_.data() - clip_.left();  // indexed by x
        const Spine *held = nullptr;  // the segment whose edge covers `cov` holds
        for (int y = y0; y <= y1; ++y) {
            const double yc = y + 0.5;
            Spine *alone = nullptr;
            int active = 0, rx0 = clip_.right() + 1, rx1 = clip_.left() - 1;
            for (Spine &s : spines_) {
                const bool body = s.upright && yc >= s.top && yc <= s.bottom;
                if (!body) s.known = false;
                if (y < s.y0 || y > s.y1 ||
                    (!s.known && !pixels(s, yc, reach_, clip_.left(), clip_.right(), s.x0, s.x1))) {
                    s.x0 = 1;
                    s.x1 = 0;
                    continue;
                }
                ++active;
                alone = &s;
                rx0 = std::min(rx0, s.x0);
                rx1 = std::max(rx1, s.x1);
            }
            if (active == 1) {
                // One segment on this row: laid as it is. Beside an upright segment the nearest
                // point is level with the pixel, so every row between its ends is the same: its
                // covers are worked out once.
                Spine &s = *alone;
                if (!s.known || held != &s) {
                    if (!pixels(s, yc, inner_, s.x0, s.x1, s.in0, s.in1)) s.in0 = s.x1 + 1, s.in1 = s.x1;
                    edge(s, yc, s.x0, s.in0 - 1, cov);
                    edge(s, yc, s.in1 + 1, s.x1, cov);
                    held = &s;
                    s.known = s.upright && yc >= s.top && yc <= s.bottom;
                }
                if (s.in0 > s.x0) lay(s.x0, y, s.in0 - s.x0, cov + s.x0);
                if (s.in1 >= s.in0) lay(s.in0, y, s.in1 - s.in0 + 1, nullptr);
                if (s.x1 > s.in1) lay(s.in1 + 1, y, s.x1 - s.in1, cov + s.in1 + 1);
                continue;
            }
            if (active == 0) continue;
            // Several: each pixel takes the cover of the nearest segment.
            held = nullptr;
            std::memset(cov + rx0, 0, size_t(rx1 - rx0 + 1));
            for (Spine &s : spines_) {
                s.known = false;
                if (s.x0 > s.x1) continue;
                int in0, in1;
                if (pixels(s, yc, inner_, s.x0, s.x1, in0, in1)) {
                    std::memset(cov + in0, 255, size_t(in1 - in0 + 1));
                    raise(s, yc, s.x0, in0 - 1, cov);
                    raise(s, yc, in1 + 1, s.x1, cov);
                } else {
                    raise(s, yc, s.x0, s.x1, cov);
                }
            }
            // Runs of whole cover in one go, the edges with their covers.
            for (int x = rx0; x <= rx1;) {
                if (cov[x] == 0) {
                    ++x;
                    continue;
                }
                int e = x;
                if (cov[x] == 255) {
                    while (e < rx1 && cov[e + 1] == 255) ++e;
                    lay(x, y, e - x + 1, nullptr);
                } else {
                    while (e < rx1 && cov[e + 1] != 0 && cov[e + 1] != 255) ++e;
                    lay(x, y, e - x + 1, cov + x);
                }
                x = e + 1;
            }
        }
        return true;
    }

private:
    // The x range of the line y = yc within distance t of the segment: the union of its end
    // discs and its body. False when there is none.
    static bool span(const Spine &s, double yc, double t, double &lo, double &hi)
    {
        lo = std::numeric_limits<double>::infinity();
        hi = -lo;
        const double ry = yc - s.ay;
        auto disc = [&](double cx, double dy) {
            if (std::abs(dy) > t) return;
            const double h = std::sqrt(t * t - dy * dy);
            lo = std::min(lo, cx - h);
            hi = std::max(hi, cx + h);
        };
        disc(s.ax, ry);
        if (s.len <= 0) return lo <= hi;
        disc(s.ax + s.ux * s.len, ry - s.uy * s.len);
        // The body: 0 ≤ (x − ax)·ux + ry·uy ≤ len and |(x − ax)·uy − ry·ux| ≤ t.
        double l = -std::numeric_limits<double>::infinity(), h = -l;
        const double p0 = -ry * s.uy, q0 = ry * s.ux;
        if (s.iux != 0) {
            l = p0 * s.iux;
            h = (p0 + s.len) * s.iux;
            if (l > h) std::swap(l, h);
        } else if (p0 > 0 || p0 + s.len < 0) {
            return lo <= hi;
        }
        if (s.iuy != 0) {
            double e0 = (q0 - t) * s.iuy, e1 = (q0 + t) * s.iuy;
            if (e0 > e1) std::swap(e0, e1);
            l = std::max(l, e0);
            h = std::min(h, e1);
        } else if (std::abs(q0) > t) {
            return lo <= hi;
        }
        if (l <= h) {
            lo = std::min(lo, s.ax + l);
            hi = std::max(hi, s.ax + h);
        }
        return lo <= hi;
    }

    // The pixels whose centres lie within t of the segment, clamped to x0 … x1.
    static bool pixels(const Spine &s, double yc, double t, int x0, int x1, int &from, int &to)
    {
        double lo, hi;
        if (t < 0 || !span(s, yc, t, lo, hi)) return false;
        // Clamped first, the values fit an int: the conversion truncates, one step corrects it
        // to the ceiling and the floor.
        lo = std::clamp(lo - 0.5, double(x0) - 1, double(x1) + 1);
        hi = std::clamp(hi - 0.5, double(x0) - 1, double(x1) + 1);
        from = int(lo);
        from += from < lo;
        to = int(hi);
        to -= to > hi;
        from = std::max(from, x0);
        to = std::min(to, x1);
        return from <= to;
    }

    agg::int8u cover(const Spine &s, int x, double yc) const
    {
        const double px = x + 0.5 - s.ax, py = yc - s.ay;
        const double along = std::clamp(px * s.ux + py * s.uy, 0.0, s.len);
        const double ex = px - along * s.ux, ey = py - along * s.uy;
        const double c = reach_ - std::sqrt(ex * ex + ey * ey);
        return c <= 0 ? 0 : c >= 1 ? 255 : agg::int8u(c * 255 + 0.5);
    }

    // The edge pixels from … to of one segment alone.
    void edge(const Spine &s, double yc, int from, int to, agg::int8u *cov) const
    {
        for (int x = from; x <= to; ++x) cov[x] = cover(s, x, yc);
    }

    // The edge pixels from … to of one segment of several: the nearest segment's cover holds.
    void raise(const Spine &s, double yc, int from, int to, agg::int8u *cov) const
    {
        for (int x = from; x <= to; ++x)
            if (cov[x] != 255) cov[x] = std::max(cov[x], cover(s, x, yc));
    }

    std::vector<Spine> &spines_;
    std::vector<agg::int8u> &covers_;
    QRect clip_;
    double reach_ = 0, inner_ = 0;
};

// Shared anti-aliased rasteriser over a pixel format; AGG clips in double precision
// before the fixed-point conversion, so far-away coordinates at high zoom stay exact.
template <class PixFmt, class Colour>
class AggCanvas final : public Canvas {
public:
    AggCanvas(uchar *bits, int w, int h, int stride, bool aa)
        : Canvas(w, h, aa), buf_(bits, unsigned(w), unsigned(h), stride), pixf_(buf_), base_(pixf_)
    {
        ras_->clip_box(-4, -4, w + 4, h + 4);
        if (!aa) ras_->gamma(agg::gamma_threshold(0.5));
    }

    ~AggCanvas() override { flush(); }

    // Shapes of one colour are gathered in the rasteriser and rendered together when the
    // colour changes or the canvas is flushed: one sweep instead of thousands when a zoomed-out
    // board shows every object. Every gathered outline winds the same way, so the non-zero
    // rule unites them exactly as drawing them one by one would.
    void setColour(QRgb c) override
    {
        if (pending_ && c == rgb_) return;
        flush();
        rgb_ = c;
        colour_ = makeColour(c);
    }

    void flush() override
    {
        if (!pending_) return;
        ras_->filling_rule(agg::fill_non_zero);
        render();
        ras_->reset();
        pending_ = false;
    }

    void drawImage(const QRectF &dst, const QImage &src) override
    {
        if constexpr (std::is_same_v<Colour, agg::rgba8>) {
            flush();
            QImage target(buf_.buf(), int(buf_.width()), int(buf_.height()), buf_.stride(),
                          QImage::Format_ARGB32_Premultiplied);
            QPainter p(&target);
            p.setClipRect(QRect(base_.xmin(), base_.ymin(), base_.xmax() - base_.xmin() + 1,
                                base_.ymax() - base_.ymin() + 1));
            p.setRenderHint(QPainter::SmoothPixmapTransform, false);
            p.drawImage(dst, src, QRectF(src.rect()));
        }
    }

    void setClip(const QRect &r) override
    {
        flush();
        ras_->clip_box(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
        base_.clip_box(r.left(), r.top(), r.right(), r.bottom());
    }

    void fillPolygons(const std::vector<PixelRing> &rings, bool evenOdd) override
    {
        flush();
        path_.remove_all();
        for (const PixelRing &r : rings)
            if (AllFinite(r)) addRing(r, false);
        ras_->reset();
        ras_->filling_rule(evenOdd ? agg::fill_even_odd : agg::fill_non_zero);
        ras_->add_path(path_);
        render();
        ras_->reset();
    }

    void fillPolygon(const PixelRing &ring, bool evenOdd) override
    {
        if (!AllFinite(ring)) return;
        if (evenOdd) {
            fillPolygons({ring}, true);
            return;
        }
        if (stampRing(ring)) return;
        path_.remove_all();
        addRing(ring, true);
        ras_->add_path(path_);
        pending_ = true;
    }

    void strokePolyline(const PixelRing &pts, double width, bool closed, bool roundCaps) override
    {
        if (pts.empty() || !AllFinite(pts) || !std::isfinite(width)) return;
        if (roundCaps && !ThinStroke(std::max(width, 1.0)) && roundLaid() && pts.size() <= kMostRoundPoints &&
            layRound(pts.data(), pts.size(), closed && pts.size() > 2, std::max(width, 1.0) / 2))
            return;
        if (roundCaps && !closed && pts.size() <= 4 && !ThinStroke(std::max(width, 1.0))) {
            strokeCapsules(pts, std::max(width, 1.0) / 2);
            return;
        }
        path_.remove_all();
        path_.move_to(pts[0].x(), pts[0].y());
        for (size_t i = 1; i < pts.size(); ++i) path_.line_to(pts[i].x(), pts[i].y());
        if (pts.size() == 1) path_.line_to(pts[0].x() + 1e-3, pts[0].y());
        if (closed) path_.close_polygon();
        agg::conv_stroke<agg::path_storage> &stroke = stroke_;
        const double w = std::max(width, 1.0);
        stroke.width(w);
        // A round end of a line two pixels wide or less is indistinguishable from a square
        // one; squares spare the trigonometry of thousands of tiny caps when zoomed out.
        const bool thin = ThinStroke(w);
        stroke.line_join(thin ? agg::bevel_join : agg::round_join);
        stroke.line_cap(roundCaps ? (thin ? agg::square_cap : agg::round_cap) : agg::butt_cap);
        stroke.approximation_scale(1.0);
        ras_->add_path(stroke);
        pending_ = true;
    }

    void fillDisc(QPointF c, double r) override
    {
        if (!std::isfinite(r) || !std::isfinite(c.x()) || !std::isfinite(c.y())) return;
        if (roundLaid() && r > 0 && layRound(&c, 1, false, r)) return;
        fillPolygon(CirclePoints(c, r), false);
    }

private:
    // Round shapes (discs, and lines with round ends and joins) are laid from their distance
    // field when anti-aliased in an opaque colour; see layRound. Longer lines go to the stroker.
    static constexpr size_t kMostRoundPoints = 17;
    bool roundLaid() const { return antialiased_ && qAlpha(rgb_) == 255; }

    static Colour makeColour(QRgb c);

    bool layRound(const QPointF *pts, size_t n, bool closed, double r)
    {
        const QRect clip(QPoint(base_.xmin(), base_.ymin()), QPoint(base_.xmax(), base_.ymax()));
        return RoundShape(spines_, roundCovers_, clip)
            .lay(pts, n, closed, r, [&](int x, int y, int len, const agg::int8u *covers) {
                if (covers)
                    base_.blend_solid_hspan(x, y, len, colour_, covers);
                else
                    base_.blend_hline(x, y, x + len - 1, colour_, agg::cover_full);
            });
    }

    // A small shape is laid down from its stamp (see StampStore); false for anything else.
    bool stampRing(const PixelRing &ring)
    {
        if (!antialiased_ || ring.size() < 3 || ring.size() > 512) return false;
        const QRectF box = RingBounds(ring);
        const double x0 = box.left(), x1 = box.right(), y0 = box.top(), y1 = box.bottom();
        if (x1 - x0 > kStampSize || y1 - y0 > kStampSize) return false;
        // Wholly outside the pixels drawn on: nothing to lay.
        if (x1 < base_.xmin() || x0 > base_.xmax() + 1 || y1 < base_.ymin() || y0 > base_.ymax() + 1) return true;
        const QPointF base(std::floor(x0), std::floor(y0));
        // The key is what AGG sees: each point in 1/256 pixel, relative to the base pixel.
        key_.clear();
        for (const QPointF &p : ring) {
            key_.push_back(agg::iround((p.x() - base.x()) * double(agg::poly_subpixel_scale)));
            key_.push_back(agg::iround((p.y() - base.y()) * double(agg::poly_subpixel_scale)));
        }
        StampStore &store = StampStore::local();
        const std::span<const StampSpan> spans = store.get(key_, ring, base);
        const agg::int8u *covers = store.covers();
        const int bx = int(base.x()), by = int(base.y());
        for (const StampSpan &sp : spans) {
            if (sp.len > 0)
                base_.blend_solid_hspan(bx + sp.x, by + sp.y, sp.len, colour_, covers + sp.cover);
            else
                base_.blend_hline(bx + sp.x, by + sp.y, bx + sp.x - sp.len - 1, colour_, agg::cover_type(sp.cover));
        }
        return true;
    }

    static constexpr double kStampSize = 48;

    // A short line with round ends and joins is the union of one capsule per segment (a
    // rectangle with a half disc at either end); the capsules come from the table of unit
    // circle points, without the stroker's trigonometry for every cap and join. (Lines in an
    // opaque colour are laid by RoundShape instead.)
    void strokeCapsules(const PixelRing &pts, double r)
    {
        // The first half (angles 0 to π, both ends) of a unit circle of an even point count.
        const std::vector<QPointF> &u = unitCircle(std::min(CircleSegments(r) + 1, 4096) / 2 * 2);
        const auto h = std::span(u).first(u.size() / 2 + 1);
        path_.remove_all();
        for (size_t i = 0; i + 1 < std::max<size_t>(pts.size(), 2); ++i) {
            const QPointF a = pts[i], b = pts[std::min(i + 1, pts.size() - 1)];
            double dx, dy;
            direction(a, b, dx, dy);
            // (x, y) in the frame of the segment: x along it, y to its left.
            auto put = [&](QPointF c, double x, double y) {
                ring_.emplace_back(c.x() + r * (x * dx - y * dy), c.y() + r * (x * dy + y * dx));
            };
            ring_.clear();
            for (const QPointF &v : h) put(a, -v.y(), v.x());  // from the left side round the back of a
            for (const QPointF &v : h) put(b, v.y(), -v.x());  // from the right side round the front of b
            if (!stampRing(ring_)) addRing(ring_, true);
        }
        if (path_.total_vertices() == 0) return;
        ras_->add_path(path_);
        pending_ = true;
    }

    // With `orient`, the ring is added in the winding sense of AGG's stroke outlines.
    void addRing(const PixelRing &r, bool orient)
    {
        if (r.size() < 3) return;
        double area = 0;
        if (orient)
            for (size_t i = 0, j = r.size() - 1; i < r.size(); j = i++) area += r[j].x() * r[i].y() - r[i].x() * r[j].y();
        if (area < 0) {
            path_.move_to(r.back().x(), r.back().y());
            for (size_t i = r.size() - 1; i-- > 0;) path_.line_to(r[i].x(), r[i].y());
        } else {
            path_.move_to(r[0].x(), r[0].y());
            for (size_t i = 1; i < r.size(); ++i) path_.line_to(r[i].x(), r[i].y());
        }
        path_.close_polygon();
    }

    void render() { agg::render_scanlines_aa_solid(*ras_, sl_, base_, colour_); }

    agg::rendering_buffer buf_;
    PixFmt pixf_;
    agg::renderer_base<PixFmt> base_;
    RasteriserLoan ras_;
    agg::scanline_p8 sl_;
    agg::path_storage path_;
    PixelRing ring_;
    std::vector<RoundShape::Spine> spines_;
    std::vector<agg::int8u> roundCovers_;  // one row of a round shape
    std::vector<int32_t> key_;
    // Kept, so that its vertex buffers are not allocated again for every stroke.
    agg::conv_stroke<agg::path_storage> stroke_{path_};
    Colour colour_;
    bool pending_ = false;
    QRgb rgb_ = 0;
};

template <>
agg::rgba8 AggCanvas<agg::pixfmt_bgra32_pre, agg::rgba8>::makeColour(QRgb c)
{
    agg::rgba8 col(agg::int8u(qRed(c)), agg::int8u(qGreen(c)), agg::int8u(qBlue(c)), agg::int8u(qAlpha(c)));
    col.premultiply();
    return col;
}

template <>
agg::gray8 AggCanvas<agg::pixfmt_gray8, agg::gray8>::makeColour(QRgb c)
{
    return agg::gray8(agg::int8u(qRed(c)), agg::int8u(qAlpha(c)));
}

}  // namespace

std::unique_ptr<Canvas> MakeAggCanvas(QImage &image, bool antialias)
{
    return std::make_unique<AggCanvas<agg::pixfmt_bgra32_pre, agg::rgba8>>(
        image.bits(), image.width(), image.height(), int(image.bytesPerLine()), antialias);
}

std::unique_ptr<Canvas> MakeAggMaskCanvas(QImage &mask, bool antialias)
{
    return std::make_unique<AggCanvas<agg::pixfmt_gray8, agg::gray8>>(mask.bits(), mask.width(), mask.height(),
                                                                      int(mask.bytesPerLine()), antialias);
}

}  // namespace tracora
