/*
 * Produces HPGL plotter text. ToHpgl mirrors board coordinates within a frame, shifts them, scales
 * them to plotter units and rounds them; the job builders then emit PA/PD/PU lines for outlines,
 * strokes, drill points and milled circles. Isolation outlines are reordered by a grid-based
 * nearest-neighbour walk, with points on straight runs removed. Jobs go either into one file with
 * SP pen selects, or into one file per job with reference holes optionally repeated, and WriteHpgl
 * saves through QSaveFile. The remaining functions build drill jobs, reference hole positions,
 * outline paths, the milled area and a job list text.
 */
#include "output/Hpgl.h"

#include "base/Rounding.h"
#include "output/Texts.h"

#include <QSaveFile>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace tracora {

namespace {

// Plotter units per hundred board units. At the default scale, 10000 board units become 10000 *
// 0.4 / 100 = 40 plotter units.
double unitFactor(HpglScale s) { return s == HpglScale::Mil ? 0.3937 : 0.4; }

void mirrorPoint(double &x, double &y, const HpglFrame &f, HpglMirror m)
{
    // Reflects about the frame's centre line; with left 0 and right 100, x = 30 becomes 70.
    if (m == HpglMirror::Horizontal) x = f.left + f.right - x;
    else if (m == HpglMirror::Vertical) y = f.bottom + f.top - y;
}

void line(QByteArray &out, const char *cmd) { out.append(cmd).append("\r\n"); }

void pa(QByteArray &out, HpglPoint p)
{
    out.append("PA").append(QByteArray::number(p.x)).append(',').append(QByteArray::number(p.y)).append(";\r\n");
}

void drillPoint(QByteArray &out, HpglPoint p, bool minimumFeed)
{
    pa(out, p);
    line(out, "PD;");
    // With minimum feed the pen moves one plotter unit in X while down, so the drill is fed
    // instead of only lowered.
    if (minimumFeed) pa(out, {p.x + 1, p.y});
    line(out, "PU;");
}

void polyline(QByteArray &out, const std::vector<HpglPoint> &pts, bool close)
{
    if (pts.empty()) return;
    // The first point is reached with the pen up. An empty list emits nothing, and a single point
    // only lowers and raises the pen.
    pa(out, pts.front());
    line(out, "PD;");
    for (size_t i = 1; i < pts.size(); ++i) pa(out, pts[i]);
    if (close) pa(out, pts.front());
    line(out, "PU;");
}

int64_t dist2(HpglPoint a, HpglPoint b)
{
    const int64_t dx = int64_t(a.x) - b.x, dy = int64_t(a.y) - b.y;
    return dx * dx + dy * dy;
}

double roundedDirection(HpglPoint a, HpglPoint b)
{
    // Rounding to 0.0001 rad lets nearly collinear segments compare equal despite floating-point
    // noise.
    return std::nearbyint(std::atan2(double(b.y) - a.y, double(b.x) - a.x) * 10000) / 10000;
}

// Drops points that only continue a straight run: incoming and outgoing direction equal
// (to 0.0001 rad) while the successor lies farther from the predecessor than the point.
void dropStraightPoints(std::vector<HpglPoint> &pts)
{
    std::vector<HpglPoint> kept;
    kept.reserve(pts.size());
    // Repeated neighbours are merged, and trailing copies of the first point go, since the caller
    // closes the outline itself.
    for (const HpglPoint &p : pts)
        if (kept.empty() || !(kept.back() == p)) kept.push_back(p);
    while (kept.size() > 1 && kept.back() == kept.front()) kept.pop_back();
    // With fewer than three points there is no middle point to drop.
    if (kept.size() < 3) {
        pts.swap(kept);
        return;
    }
    std::vector<HpglPoint> out{kept.front()};
    const size_t n = kept.size();
    for (size_t i = 1; i < n; ++i) {
        // a is the last kept point rather than the original predecessor, so a whole collinear run
        // collapses to its two ends; for the last point, c wraps to the first.
        const HpglPoint a = out.back(), b = kept[i], c = kept[(i + 1) % n];
        // The distance test keeps b unless c lies beyond it as seen from a.
        if (roundedDirection(a, b) == roundedDirection(b, c) && dist2(a, c) > dist2(a, b)) continue;
        out.push_back(b);
    }
    pts.swap(out);
}

}  // namespace

HpglPoint ToHpgl(double x, double y, const HpglFrame &frame, HpglMirror mirror)
{
    // Mirroring uses unshifted board coordinates; the Y offset height is added after the shift and
    // before scaling.
    mirrorPoint(x, y, frame, mirror);
    x += frame.shiftX;
    y += frame.shiftY;
    const double f = unitFactor(frame.scale);
    return {roundToInt(x * f / 100), roundToInt((y + frame.height) * f / 100)};
}

std::vector<std::vector<HpglPoint>> SortOutlines(const ContourList &outlines, const HpglFrame &frame, HpglMirror mirror)
{
    // After conversion, outlines are taken greedily: from (0,0), the outline with the nearest
    // vertex goes next, rotated to start there, and the walk continues from that vertex. Empty
    // outlines never appear in the result.
    std::vector<std::vector<HpglPoint>> pts(outlines.size());
    for (size_t i = 0; i < outlines.size(); ++i)
        for (const IPoint &p : outlines[i]) pts[i].push_back(ToHpgl(p.x, p.y, frame, mirror));

    // Vertices in a grid of cells; a taken outline's vertices leave a cell when it is next read.
    struct Entry {
        uint32_t outline, vertex;
    };
    int64_t xmin = INT64_MAX, ymin = INT64_MAX, xmax = INT64_MIN, ymax = INT64_MIN;
    size_t total = 0;
    for (const auto &o : pts)
        for (const HpglPoint &p : o) {
            xmin = std::min<int64_t>(xmin, p.x), xmax = std::max<int64_t>(xmax, p.x);
            ymin = std::min<int64_t>(ymin, p.y), ymax = std::max<int64_t>(ymax, p.y);
            ++total;
        }
    std::vector<std::vector<HpglPoint>> out;
    if (total == 0) return out;
    const double w = double(xmax - xmin) + 1, h = double(ymax - ymin) + 1;
    // The cell size aims at about four vertices per cell: the bounding area divided by total / 4,
    // never below one unit.
    const double cell = std::max(1.0, std::sqrt(w * h / std::max<double>(1, double(total) / 4)));
    const int64_t nx = int64_t(w / cell) + 1, ny = int64_t(h / cell) + 1;
    std::vector<std::vector<Entry>> cells(size_t(nx * ny));
    auto cx = [&](int64_t x) { return std::clamp<int64_t>(int64_t(double(x - xmin) / cell), 0, nx - 1); };
    auto cy = [&](int64_t y) { return std::clamp<int64_t>(int64_t(double(y - ymin) / cell), 0, ny - 1); };
    for (uint32_t i = 0; i < pts.size(); ++i)
        for (uint32_t v = 0; v < pts[i].size(); ++v) cells[size_t(cy(pts[i][v].y) * nx + cx(pts[i][v].x))].push_back({i, v});

    std::vector<uint8_t> taken(pts.size(), 0);
    size_t left = 0;
    for (const auto &o : pts) left += !o.empty();
    out.reserve(left);
    HpglPoint at{0, 0};
    // Each round takes exactly one non-empty outline.
    for (; left > 0; --left) {
        // Nearest vertex: smallest distance, then earliest outline, then earliest vertex.
        int64_t bestD = std::numeric_limits<int64_t>::max();
        Entry best{UINT32_MAX, 0};
        const int64_t c0x = cx(at.x), c0y = cy(at.y);
        // Searches square rings of cells around the current position, ring r being the cells
        // exactly r away in x or y.
        for (int64_t r = 0;; ++r) {
            for (int64_t y = c0y - r; y <= c0y + r; ++y) {
                if (y < 0 || y >= ny) continue;
                const bool edgeRow = y == c0y - r || y == c0y + r;
                // The top and bottom rows of a ring are scanned fully. Inner rows jump by 2r, from
                // the left edge column to the right edge column; at r = 0 the single cell breaks
                // the loop.
                for (int64_t x = c0x - r; x <= c0x + r; x += edgeRow ? 1 : 2 * std::max<int64_t>(r, 1)) {
                    if (x < 0 || x >= nx) continue;
                    auto &list = cells[size_t(y * nx + x)];
                    size_t keep = 0;
                    for (size_t k = 0; k < list.size(); ++k) {
                        const Entry e = list[k];
                        // Entries of outlines already taken are compacted out of the cell while it
                        // is scanned, so later searches skip them.
                        if (taken[e.outline]) continue;
                        list[keep++] = e;
                        const int64_t d = dist2(at, pts[e.outline][e.vertex]);
                        if (d < bestD || (d == bestD && (e.outline < best.outline ||
                                                         (e.outline == best.outline && e.vertex < best.vertex)))) {
                            bestD = d;
                            best = e;
                        }
                    }
                    list.resize(keep);
                    if (r == 0) break;
                }
            }
            // Cells of the next ring lie at least r cells away.
            const double reach = double(r) * cell;
            // Stops once a candidate exists and no cell of the next ring can be closer. The bound
            // on r ends the search after the whole grid has been covered.
            if (best.outline != UINT32_MAX && reach * reach > double(bestD)) break;
            if (r > nx + ny + 2) break;
        }
        if (best.outline == UINT32_MAX) break;
        taken[best.outline] = 1;
        std::vector<HpglPoint> o = pts[best.outline];
        // The walk continues from the rotated start, which dropStraightPoints keeps as the first
        // point; polyline later closes back to it.
        std::rotate(o.begin(), o.begin() + std::ptrdiff_t(best.vertex), o.end());
        at = o.front();
        dropStraightPoints(o);
        out.push_back(std::move(o));
    }
    return out;
}

QByteArray HpglHeader()
{
    QByteArray out;
    line(out, "IN;");
    line(out, "PT0;");
    line(out, "PU;");
    return out;
}

QByteArray HpglJobText(const HpglJob &job, const HpglFrame &frame, bool pen)
{
    QByteArray out;
    // SP is written only when pens are selected inside one shared file.
    if (pen) out.append("SP").append(QByteArray::number(job.pen)).append(";\r\n");
    // Reference holes are never mirrored, so they stay in place whichever side is plotted.
    const HpglMirror m = job.kind == HpglJobKind::ReferenceHoles ? HpglMirror::None : job.mirror;
    const double f = unitFactor(frame.scale);
    switch (job.kind) {
    case HpglJobKind::Isolation:
        // Closed outlines come first in sorted order, then open strokes as given (those with fewer
        // than two points skipped), then holes.
        for (const auto &o : SortOutlines(job.outlines, frame, m)) polyline(out, o, true);
        for (const auto &stroke : job.lines) {
            if (stroke.size() < 2) continue;
            std::vector<HpglPoint> pts;
            for (const DPoint &p : stroke) pts.push_back(ToHpgl(p.x, p.y, frame, m));
            polyline(out, pts, false);
        }
        for (const HpglHole &h : job.holes) drillPoint(out, ToHpgl(h.x, h.y, frame, m), job.minimumFeed);
        break;
    case HpglJobKind::ReferenceHoles:
    case HpglJobKind::Drillings:
        for (const HpglHole &h : job.holes) drillPoint(out, ToHpgl(h.x, h.y, frame, m), job.minimumFeed);
        break;
    case HpglJobKind::MilledHoles: {
        const int32_t c = roundToInt(job.holeCutterWidth / 2.0);
        for (const HpglHole &h : job.holes) {
            // Circle radius is the hole radius minus half the cutter width, in plotter units:
            // radius 5000 with cutter width 4000 gives 3000 units, that is 12. A negative value
            // means the hole is narrower than the cutter and is skipped; zero becomes a plain
            // drill point.
            const int32_t e = roundToInt(roundToInt(h.radius - c) * f / 100);
            if (e < 0) continue;
            const HpglPoint p = ToHpgl(h.x, h.y, frame, m);
            if (e == 0) {
                drillPoint(out, p, job.minimumFeed);
                continue;
            }
            pa(out, p);
            out.append("CI").append(QByteArray::number(e)).append(";\r\n");
        }
        break;
    }
    case HpglJobKind::BoardOutline:
        for (const auto &path : job.lines) {
            if (path.size() < 2) continue;
            std::vector<HpglPoint> pts;
            for (const DPoint &p : path) pts.push_back(ToHpgl(p.x, p.y, frame, m));
            polyline(out, pts, false);
        }
        break;
    }
    return out;
}

QByteArray HpglSingleFile(const std::vector<HpglJob> &jobs, const HpglFrame &frame)
{
    QByteArray out = HpglHeader();
    // One header, then every job with its own pen select.
    for (const HpglJob &job : jobs) out.append(HpglJobText(job, frame, true));
    return out;
}

std::vector<HpglFile> HpglSeparateFiles(const QString &baseName, const std::vector<HpglJob> &jobs,
                                        const HpglFrame &frame, bool referenceHolesInEveryFile)
{
    const HpglJob *reference = nullptr;
    // If several reference-hole jobs exist, the last one is used.
    for (const HpglJob &job : jobs)
        if (job.kind == HpglJobKind::ReferenceHoles) reference = &job;
    std::vector<HpglFile> files;
    for (const HpglJob &job : jobs) {
        QByteArray text = HpglHeader();
        // The reference holes go in front of each other job's content, but are not repeated in
        // their own file.
        if (referenceHolesInEveryFile && reference && &job != reference)
            text.append(HpglJobText(*reference, frame, false));
        text.append(HpglJobText(job, frame, false));
        files.push_back({baseName + QStringLiteral("_Pen") + QString::number(job.pen) + QStringLiteral(".plt"), text});
    }
    return files;
}

QString WriteHpgl(const QString &path, const QByteArray &text)
{
    QSaveFile f(path);
    // QSaveFile replaces the target only on a successful commit. The error text is the path, plus
    // Qt's reason in parentheses when one exists.
    if (!f.open(QIODevice::WriteOnly) || f.write(text) < 0 || !f.commit())
        return kWriteFailed.str() + path + (f.errorString().isEmpty() ? QString() : " (" + f.errorString() + ")");
    return {};
}

std::vector<HpglHole> ReferenceHoles(const HpglFrame &r, unsigned positions, double a)
{
    // Eight positions clockwise from the top-left corner: corners and edge midpoints, each a
    // beyond the frame with top as the larger y. Bit k selects position k, so 0b101 gives top-left
    // and top-right.
    const double cx = (r.left + r.right) / 2, cy = (r.bottom + r.top) / 2;
    const DPoint at[8] = {{r.left - a, r.top + a},  {cx, r.top + a},         {r.right + a, r.top + a},
                          {r.right + a, cy},        {r.right + a, r.bottom - a}, {cx, r.bottom - a},
                          {r.left - a, r.bottom - a}, {r.left - a, cy}};
    std::vector<HpglHole> out;
    for (int k = 0; k < 8; ++k)
        if (positions & (1u << k)) out.push_back({at[k].x, at[k].y, 0});
    return out;
}

std::vector<std::vector<DPoint>> BoardOutlinePaths(const Board &board)
{
    std::vector<std::vector<DPoint>> out;
    for (const auto &op : board.objects) {
        const TObjekt &o = *op;
        if (o.Layer != O) continue;
        if (o.Kind == TRACK && o.Points.size() >= 2) {
            std::vector<DPoint> path;
            for (const FPoint &p : o.Points) path.push_back({p.x, p.y});
            out.push_back(std::move(path));
        } else if (o.Kind == CIRCLE) {
            // The path runs midway between the radii SizeA and SizeB.
            const double rm = o.SizeB + (double(o.SizeA) - o.SizeB) / 2;
            // Thirty segments plus one per 10000 units of radius, so a radius of 50000 gives 35.
            const int steps = int(int64_t(rm) / 10000) + 30;
            // Angles are in thousandths of a degree, running anticlockwise from ParamB to ParamA.
            // Equal values mean a full circle, and a negative sweep wraps: ParamB 90000 with
            // ParamA 0 gives 270 degrees.
            double sweep = (double(o.ParamA) - o.ParamB) / 1000.0;
            if (o.ParamA == o.ParamB) sweep = 360;
            if (sweep < 0) sweep += 360;
            const double a0 = o.ParamB / 1000.0;
            std::vector<DPoint> path;
            for (int i = 0; i <= steps; ++i) {
                const double a = (a0 + sweep * i / steps) * std::numbers::pi / 180;
                path.push_back({o.X + rm * std::cos(a), o.Y + rm * std::sin(a)});
            }
            out.push_back(std::move(path));
        }
    }
    return out;
}

HpglFrame MilledArea(const Board &board, HpglScale scale)
{
    HpglFrame f;
    f.height = board.record.Height;
    f.scale = scale;
    bool any = false;
    for (const auto &op : board.objects) {
        const TObjekt &o = *op;
        // Copper, outline and through-pad objects count; cutouts, bare holes and mask-only zones
        // do not. Each bounding box is normalised before it is merged.
        if (!(o.Layer == C1 || o.Layer == C2 || o.Layer == O || IsThroughPad(o))) continue;
        if (o.Cutout || IsBareHole(o) || (o.Kind == ZONE && o.SolderMaskCutout)) continue;
        const DRect r = GetBounds(o);
        const double l = std::min(r.left, r.right), rt = std::max(r.left, r.right);
        const double b = std::min(r.top, r.bottom), t = std::max(r.top, r.bottom);
        // The first counted object sets the box; without any, the HpglFrame defaults remain for
        // the edges.
        if (!any) {
            f.left = l, f.right = rt, f.bottom = b, f.top = t;
            any = true;
        } else {
            f.left = std::min(f.left, l), f.right = std::max(f.right, rt);
            f.bottom = std::min(f.bottom, b), f.top = std::max(f.top, t);
        }
    }
    return f;
}

std::vector<HpglJob> HpglDrillJobs(const Board &board, int mode, HpglMirror mirror, bool minimumFeed,
                                   int32_t holeCutterWidth, const ObjectFilter &only)
{
    const DrillList list = BuildDrillList(board, true, true, mode != 2, 1, only);
    std::vector<HpglJob> jobs;
    int pen = 6;
    for (const DrillTool &tool : list) {
        HpglJob job;
        // Mode 2 gives each tool its own pen from 6 upward and its diameter in the job name; modes
        // 0 and 1 put every tool on pen 4.
        job.pen = mode == 2 ? pen++ : 4;
        job.kind = mode == 0 ? HpglJobKind::MilledHoles : HpglJobKind::Drillings;
        job.mirror = mirror;
        job.minimumFeed = minimumFeed;
        job.holeCutterWidth = holeCutterWidth;
        job.diameter = mode == 2 ? tool.diameter : 0;
        // SizeB is carried as the hole radius that the milled-hole job uses.
        for (const TObjekt *h : tool.holes) job.holes.push_back({h->X, h->Y, h->SizeB});
        jobs.push_back(std::move(job));
    }
    return jobs;
}

std::vector<HpglHole> CentrePunchHoles(const Board &board, const ObjectFilter &only)
{
    std::vector<HpglHole> out;
    // Flattens every tool's holes into one list, each with its radius.
    for (const DrillTool &tool : BuildDrillList(board, true, true, true, 0, only))
        for (const TObjekt *h : tool.holes) out.push_back({h->X, h->Y, h->SizeB});
    return out;
}

namespace {

// A length in the program's display units with a point: mm with three decimals, mil with one.
QString lengthText(double units, bool mil)
{
    if (mil) return QString::number(units / kUnitsPerMil, 'f', 1) + QStringLiteral(" mil");
    return QString::number(units / kUnitsPerMm, 'f', 3) + QStringLiteral(" mm");
}

}  // namespace

QString HpglJobName(const HpglJob &job, bool mil)
{
    const QString n = QString::number(job.holes.size());
    switch (job.kind) {
    case HpglJobKind::ReferenceHoles: return kHpglReferenceHoles.str() + " (" + n + ")";
    case HpglJobKind::Isolation: return kHpglIsolation.str();
    case HpglJobKind::MilledHoles: {
        size_t m = 0;
        // Counts holes at least as wide as the cutter, shown as milled out of the total.
        for (const HpglHole &h : job.holes) m += 2 * h.radius >= job.holeCutterWidth;
        return kHpglMilledHoles.str() + " (" + QString::number(m) + "/" + n + ")";
    }
    case HpglJobKind::Drillings:
        if (job.diameter > 0) return kHpglDrillings.str() + " " + lengthText(job.diameter, mil) + " (" + n + ")";
        return kHpglDrillings.str() + " (" + n + ")";
    case HpglJobKind::BoardOutline: return kHpglBoardOutline.str();
    }
    return {};
}

QByteArray HpglJobListText(const std::vector<HpglJob> &jobs, bool mil)
{
    QString out;
    for (const HpglJob &job : jobs) {
        // Side 1 is top, 2 is bottom, anything else prints "-".
        const QString side = job.side == 1 ? kHpglTop.str() : job.side == 2 ? kHpglBottom.str() : QStringLiteral("-");
        out += "Pen " + QString::number(job.pen) + "\t" + side + "\t" + HpglJobName(job, mil);
        // Only isolation and milled-hole jobs have a cutter width to show; -1 suppresses the width
        // text.
        const int32_t width = job.kind == HpglJobKind::Isolation     ? job.cutterWidth
                              : job.kind == HpglJobKind::MilledHoles ? job.holeCutterWidth
                                                                     : -1;
        if (width >= 0) out += " " + kHpglMillingWidth.str() + lengthText(width, mil) + ")";
        out += "\r\n";
    }
    return out.toUtf8();
}

}  // namespace tracora
