/*
 * Turns a zone's polygon into hatch segments by scan-line filling. Each scan line collects the
 * coordinates where polygon edges cross it, sorts them, and keeps the pieces between the first and
 * second crossing, the third and fourth, and so on. ZoneHatchSegments rounds the vertices to
 * integers and runs scan twice, vertical lines and then horizontal ones. ZoneDiagonalHatch does
 * the same in a 45° turned frame, working in doubles. Both first pass the points through
 * scannable, which refuses non-finite coordinates and boxes that would need a million or more
 * lines.
 */
#include "model/Hatch.h"

#include "base/Rounding.h"

#include <algorithm>
#include <cmath>

namespace tracora {

namespace {

struct LPoint {
    int64_t x, y;
};

// Stable insertion sort keeps equal crossings in edge order, as the pairing expects.
void insertionSort(std::vector<double> &v)
{
    for (size_t i = 1; i < v.size(); ++i) {
        const double key = v[i];
        size_t j = i;
        while (j > 0 && v[j - 1] > key) {
            v[j] = v[j - 1];
            --j;
        }
        v[j] = key;
    }
}

// Scan lines run at multiples of p, from about lo up to but not including hi. With vertical set
// they are lines x = s and their crossings are y values. A start line that rounds below lo finds
// no crossings and adds nothing.
void scan(const std::vector<LPoint> &pts, int64_t p, bool vertical, std::vector<HatchSegment> &out)
{
    int64_t lo = INT64_MAX, hi = INT64_MIN;
    for (const LPoint &q : pts) {
        const int64_t c = vertical ? q.x : q.y;
        lo = std::min(lo, c);
        hi = std::max(hi, c);
    }
    std::vector<double> cross;
    const size_t n = pts.size();
    for (int64_t s = int64_t(roundEven(double(lo) / double(p))) * p; s < hi; s += p) {
        cross.clear();
        for (size_t i = 0; i < n; ++i) {
            const LPoint &a = pts[i];
            const LPoint &b = pts[(i + 1) % n];
            const int64_t ac = vertical ? a.x : a.y, bc = vertical ? b.x : b.y;
            // An edge counts only when exactly one end lies below s, so an end lying on s counts
            // as above. An edge along the line is skipped, so bc − ac below is never zero.
            if ((ac < s) == (bc < s)) continue;
            const int64_t ao = vertical ? a.y : a.x, bo = vertical ? b.y : b.x;
            cross.push_back(double(ao) + double(s - ac) * double(bo - ao) / double(bc - ac));
        }
        insertionSort(cross);
        for (size_t k = 0; k + 1 < cross.size(); k += 2) {
            // Two equal crossings would make a zero-length piece.
            if (cross[k] == cross[k + 1]) continue;
            const float sc = float(s);
            if (vertical)
                out.push_back({FPoint{sc, float(cross[k])}, FPoint{sc, float(cross[k + 1])}});
            else
                out.push_back({FPoint{float(cross[k]), sc}, FPoint{float(cross[k + 1]), sc}});
        }
    }
}

// Coordinates from a damaged file can be anything; a scan over them could run for ever.
// More than this many scan lines per direction is no zone anyone draws.
constexpr double kMaxScanLines = 1e6;

bool scannable(const std::vector<FPoint> &pts, double pitch)
{
    double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
    for (const FPoint &p : pts) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
        lo[0] = std::min(lo[0], double(p.x));
        hi[0] = std::max(hi[0], double(p.x));
        lo[1] = std::min(lo[1], double(p.y));
        hi[1] = std::max(hi[1], double(p.y));
    }
    return (hi[0] - lo[0]) / pitch < kMaxScanLines && (hi[1] - lo[1]) / pitch < kMaxScanLines;
}

}  // namespace

std::vector<HatchSegment> ZoneHatchSegments(const TObjekt &zone, int32_t pitch)
{
    std::vector<HatchSegment> out;
    // A pitch of zero or less, or fewer than three points, gives no segments.
    if (pitch <= 0 || zone.Points.size() < 3 || !scannable(zone.Points, pitch)) return out;
    const int64_t p = pitch;
    std::vector<LPoint> pts;
    pts.reserve(zone.Points.size());
    for (const FPoint &f : zone.Points) {
        LPoint q{roundToInt64(f.x), roundToInt64(f.y)};
        // Example with p = 5000: a vertex at x = 10000 moves to 10002, so the line x = 10000
        // passes beside it rather than through it and meets its two edges consistently.
        if (q.x % p == 0) q.x += 2;
        if (q.y % p == 0) q.y += 2;
        pts.push_back(q);
    }
    scan(pts, p, true, out);
    scan(pts, p, false, out);
    return out;
}

std::vector<HatchSegment> ZoneDiagonalHatch(const TObjekt &zone, double spacing)
{
    std::vector<HatchSegment> out;
    if (!(spacing > 0) || zone.Points.size() < 3 || !scannable(zone.Points, spacing / 2)) return out;
    // Work in the turned frame u = x − y (constant along a line), v = x + y.
    const double du = spacing * std::sqrt(2.0);
    std::vector<std::pair<double, double>> uv;
    double lo = 1e300, hi = -1e300;
    for (const FPoint &f : zone.Points) {
        double u = double(f.x) - double(f.y);
        const double k = u / du;
        if (k == std::floor(k)) u += 0.5;  // keep every scan line clear of the vertices
        uv.push_back({u, double(f.x) + double(f.y)});
        lo = std::min(lo, u);
        hi = std::max(hi, u);
    }
    std::vector<double> cross;
    const size_t n = uv.size();
    for (double s = std::ceil(lo / du) * du; s < hi; s += du) {
        cross.clear();
        for (size_t i = 0; i < n; ++i) {
            const auto &a = uv[i];
            const auto &b = uv[(i + 1) % n];
            if ((a.first < s) == (b.first < s)) continue;
            cross.push_back(a.second + (s - a.first) * (b.second - a.second) / (b.first - a.first));
        }
        insertionSort(cross);
        for (size_t k = 0; k + 1 < cross.size(); k += 2) {
            if (cross[k] == cross[k + 1]) continue;
            // Back from the turned frame: x = (u + v)/2 and y = (v − u)/2, with u = s.
            auto pt = [&](double v) { return FPoint{float((s + v) / 2), float((v - s) / 2)}; };
            out.push_back({pt(cross[k]), pt(cross[k + 1])});
        }
    }
    return out;
}

int32_t ZoneHatchPitch(const TObjekt &zone, int32_t e)
{
    // Example: automatic width (OptC) with ParamA 8000 and e 2000 gives 2 × (8000 + 4000) = 24000.
    // The int64 sums cannot overflow, and a stored width below 5000, negative ones included,
    // becomes 5000.
    const int64_t m = zone.OptC ? 2 * (int64_t(zone.ParamA) + 2 * int64_t(e)) : int64_t(zone.ParamC);
    return int32_t(std::clamp<int64_t>(m, 5000, INT32_MAX));
}

}  // namespace tracora
