/*
 * Finds a single track between two pads on the active layer by a grid wave search, and adds such a
 * track to the board or takes it back. FindRoute runs a Router, which first collects obstacles
 * into a BoxGrid: copper objects outside both pads' nets on the layer, and drill squares of other
 * pads. It then fixes a cell window around them and grows a search rectangle from the start and
 * target cells until the wave reaches the target or stops gaining. Cells are classified only when
 * a rectangle first reaches them, against obstacle polygons that are built on first need.
 * traceTrack walks the wave values back from the target to the start, and a final test on the
 * widened outline decides success. ApplyRoute and ResolveRoute swap a pad connection for an
 * autorouted track and back, and RouteConnection and ResolveAutoroute wrap each of them in a
 * Transaction.
 */
#include "automation/AutoRouter.h"

#include "automation/BoxGrid.h"
#include "automation/NetTrace.h"
#include "automation/Texts.h"
#include "base/NumberFormat.h"
#include "base/Rounding.h"
#include "model/Outline.h"
#include "model/Polygon.h"
#include "model/Undo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace tracora {

// The pitch is the track width plus the distance on both sides. With orientOnGrid and a positive
// main grid, the grid is halved or doubled until it lies between half the pitch and the pitch.
// Example: width 3000 and distance 2000 give 7000; a grid of 25400 halves to 12700 and then 6350,
// while a grid of 1000 doubles to 2000 and then 4000.
double RoutingPitch(const AutoRouteSettings &s, double mainGrid)
{
    const double p = double(s.width) + 2.0 * double(s.distance);
    if (!s.orientOnGrid || !(mainGrid > 0) || !(p > 0)) return p;
    double g = mainGrid;
    if (g > p)
        while (g > p) g /= 2;
    else
        while (2 * g < p) g *= 2;
    return g;
}

// Without grid orientation the cell lattice starts at 0. Otherwise the board origin is reduced by
// whole pitches to near 0, so that grid points pass through the board origin. Example: origin
// 11000 with pitch 4000 gives 11000 − 3·4000 = −1000.
DPoint RoutingOrigin(const AutoRouteSettings &s, double pitch, double originX, double originY)
{
    if (!s.orientOnGrid || !(pitch > 0)) return {0, 0};
    return {originX - roundEven(originX / pitch) * pitch, originY - roundEven(originY / pitch) * pitch};
}

// The divisions read 10000 units as one mm, so a pitch of 25400 reads "2.54 mm" or "100 mil". Mil
// values above 10 keep two decimals and smaller ones three; mm values keep five. The decimal sign
// follows the number format in use.
QString RoutingPitchText(double pitch, bool mil)
{
    double v;
    if (mil) {
        v = pitch / 25.4 / 10000 * 1000;
        const double f = v > 10 ? 100 : 1000;
        v = roundEven(v * f) / f;
    } else {
        v = roundEven(pitch / 10000 * 100000) / 100000;
    }
    QString t = QString::number(v, 'g', 8);
    t.replace(u'.', numberFormat().decimal);
    return t + (mil ? QStringLiteral(" mil") : QStringLiteral(" mm"));
}

// Every status other than the two named, including Cancelled, gives the not-found text.
QString RouteStatusText(RouteStatus s)
{
    switch (s) {
    case RouteStatus::Successful: return kRouteSuccessful.str();
    case RouteStatus::GridTooFine: return kRouteGridTooFine.str();
    default: return kRouteNotFound.str();
    }
}

namespace {

// The cell array holds 801 × 801 values. limit() in run() keeps the window span at 799 or less, so
// its cells fit.
constexpr int kCells = 801;      // cells per side of the cell array
constexpr int kMaxWindow = 800;  // window span in cells
// Caps on the repeated passes of one wave and on the loops a trace may cut out before giving up.
constexpr int kMaxPasses = 80;
constexpr int kMaxLoopCuts = 10;

// Cell states. Values of 0 or more are wave steps counted from the start cell, which holds 0.
constexpr int32_t kUnclassified = -3, kBlocked = -2, kFree = -1;

// Directions 0…7: north (row − 1), north-east, east, …, north-west; rows grow downward.
constexpr std::array<int, 8> kDi{0, 1, 1, 1, 0, -1, -1, -1};
// kDi is the step in i (column, growing east) and kDj the step in j (row). Even directions are
// orthogonal and odd ones diagonal, which traceTrack tests with d & 1.
constexpr std::array<int, 8> kDj{-1, -1, 0, 1, 1, 1, 0, -1};

struct CellRect {
    int left = 0, top = 0, right = 0, bottom = 0;  // inclusive
    bool operator==(const CellRect &) const = default;
};

int32_t rnd(double v) { return roundToInt(v); }

// One obstacle: a box for the grid and its polygon, built when a searched cell first comes near.
struct Obstacle {
    DRect box;
    int object = -1;  // list position, or -1 for a drill square (polygon given)
    // Drill squares are built at once. Object obstacles stay unbuilt until polygon() needs them,
    // and stay marked built even when their outline comes out empty.
    bool built = false;
    Polygon poly;
};

class Router {
public:
    Router(Board &board, const BoardRecord &record, const RouteRequest &req, RouteObserver *obs)
        : board_(board), record_(record), req_(req), obs_(obs), ctx_(OutlineContext::forBoard(record))
    {
        // Outlines are made for the layer being routed, with the rest of the context taken from
        // the board settings.
        ctx_.layer = record.ActiveLayer;
    }

    RouteOutcome run();

private:
    bool collectObstacles(const TObjekt &s, const TObjekt &t);
    const Polygon *polygon(uint32_t k);
    DPoint gridPoint(int i, int j) const { return {i * pitch_ + origin_.x, origin_.y - j * pitch_}; }
    // Cells are stored column by column, offset by the window's top-left cell, so any i, j inside
    // the window maps into the array.
    int32_t &cell(int i, int j) { return cells_[size_t(i - win_.left) * kCells + size_t(j - win_.top)]; }
    // Only strictly inside cells take wave values. A start or target on the window border
    // therefore ends the search with GridTooFine.
    bool strictlyInside(int i, int j) const { return i > win_.left && i < win_.right && j > win_.top && j < win_.bottom; }
    bool blockedAt(int i, int j);
    bool touchesObstacle(const Polygon &shape, const DRect &box);
    int wave(const CellRect &r);
    bool traceTrack(const TObjekt &s, const TObjekt &t, TObjekt &track);
    DRect cellRectToBoard(const CellRect &r) const;

    Board &board_;
    const BoardRecord &record_;
    const RouteRequest &req_;
    RouteObserver *obs_;
    OutlineContext ctx_;
    double pitch_ = 1;
    DPoint origin_;
    double half_ = 0;  // half the side of a cell's test square
    std::vector<Obstacle> obstacles_;
    std::vector<DRect> boxes_;
    std::unique_ptr<BoxGrid> grid_;
    DRect collected_;
    CellRect win_;
    int si_ = 0, sj_ = 0, ti_ = 0, tj_ = 0;
    std::vector<int32_t> cells_;
    bool cancelled_ = false;
    // Counts classifications so that cancellation is polled once every 256 cells.
    uint32_t pollCount_ = 0;
    RouteStats stats_;
};

DRect unite(const DRect &a, const DRect &b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// Rounds outward to whole units, with the smaller coordinate going down and the larger up, in
// either argument order. For example, 1.5 and −0.5 give −1 to 2.
DRect pointBox(double x0, double y0, double x1, double y1)
{
    return {int32_t(std::floor(std::min(x0, x1))), int32_t(std::floor(std::min(y0, y1))),
            int32_t(std::ceil(std::max(x0, x1))), int32_t(std::ceil(std::max(y0, y1)))};
}

// The square a pad's hole (PAD: centre ± drill radius) or its copper (SMDPAD: centre ± half
// sizes) takes up.
DRect drillBox(const TObjekt &o)
{
    const FPoint c = GetCentre(o);
    const double hx = o.Kind == PAD ? o.SizeB : o.SizeA / 2.0, hy = o.Kind == PAD ? o.SizeB : o.SizeB / 2.0;
    return pointBox(c.x - hx, c.y - hy, c.x + hx, c.y + hy);
}

bool Router::collectObstacles(const TObjekt &s, const TObjekt &t)
{
    const int L = record_.ActiveLayer;
    const bool inner = record_.InnerLayers != 0;
    // The covered area starts as the bounds of S and T and grows with every obstacle box except
    // bare holes. run() sizes the window from it.
    collected_ = unite(GetBounds(s), GetBounds(t));

    // The nets of S and T are no obstacles. The trace marks with the selection flags, so the
    // selection is put aside and given back.
    const size_t n = board_.objects.size();
    // The user's selection is saved and cleared, so the trace's marks are not mixed with it; it is
    // restored right after.
    std::vector<uint8_t> selection(n);
    for (size_t i = 0; i < n; ++i) {
        selection[i] = board_.objects[i]->Selected;
        board_.objects[i]->Selected = 0;
    }
    std::vector<uint8_t> inNet(n, 0);
    {
        NetTracer tracer(board_, &record_);
        // Both traces mark the same flags, so inNet holds the union of the two nets.
        tracer.trace(size_t(board_.indexOf(&s)));
        tracer.trace(size_t(board_.indexOf(&t)));
        for (size_t i = 0; i < n; ++i) inNet[i] = board_.objects[i]->Selected;
    }
    for (size_t i = 0; i < n; ++i) board_.objects[i]->Selected = selection[i];

    for (size_t i = 0; i < n; ++i) {
        const TObjekt &o = *board_.objects[i];
        // Objects of either net, cutouts and objects off the active layer are not obstacles.
        if (inNet[i] || o.Cutout || !OnLayer(o, L, inner)) continue;
        // Objects without any outline are dropped here; the rest are built when needed.
        if (IsHiddenText(o) || (o.Kind == TEXT && o.Strokes.empty()) || (o.hasPointList() && o.Points.empty())) continue;
        Obstacle ob;
        ob.box = CopperBox(o, ctx_);
        ob.object = int(i);
        if (!IsBareHole(o)) collected_ = unite(collected_, ob.box);
        obstacles_.push_back(std::move(ob));
    }

    // Holes go through every layer: the drill square of every other pad of a foreign net, unless
    // it overlaps the hole of S or T.
    const DRect sBox = drillBox(s), tBox = drillBox(t);
    for (size_t i = 0; i < n; ++i) {
        const TObjekt &o = *board_.objects[i];
        if (o.Kind != PAD || &o == &s || &o == &t || !isCopperLayer(o.Layer)) continue;
        // A pad of either net is passed over, unless it is a bare hole.
        if (!IsBareHole(o) && inNet[i]) continue;
        const double r = o.SizeB;
        // A pad without a positive SizeB has no drill square.
        if (!(r > 0)) continue;
        const DRect sq = pointBox(o.X - r, o.Y - r, o.X + r, o.Y + r);
        // A hole square that meets the hole of S or T is left out, so the ends of the track are
        // not walled in.
        if (BoxesMeet(sq, sBox) || BoxesMeet(sq, tBox)) continue;
        Obstacle ob;
        ob.box = sq;
        ob.built = true;
        ob.poly = ContoursToPolygon({Contour{{sq.left, sq.bottom}, {sq.right, sq.bottom}, {sq.right, sq.top}, {sq.left, sq.top}}}, 1);
        obstacles_.push_back(std::move(ob));
    }

    boxes_.reserve(obstacles_.size());
    std::vector<size_t> items(obstacles_.size());
    for (size_t k = 0; k < obstacles_.size(); ++k) {
        boxes_.push_back(obstacles_[k].box);
        // Each grid item is the obstacle's index, which polygon() takes as k.
        items[k] = k;
    }
    grid_ = std::make_unique<BoxGrid>(boxes_, items);
    stats_.obstacles = obstacles_.size();
    // Always true; run() ignores the result.
    return true;
}

const Polygon *Router::polygon(uint32_t k)
{
    Obstacle &ob = obstacles_[k];
    if (!ob.built) {
        ob.built = true;
        const TObjekt &o = *board_.objects[size_t(ob.object)];
        if (o.Kind == PAD && o.Form == 1 && o.Points.size() >= 2) {
            // A round pad counts as its octagon (form 2), which holds the circle.
            TObjekt oct = o;
            // g is half the distance between the first two key points; PadKeyPoints builds the
            // octagon from it.
            const double g = std::hypot(double(o.Points[1].x) - o.Points[0].x, double(o.Points[1].y) - o.Points[0].y) / 2;
            oct.Form = 2;
            oct.Points = PadKeyPoints(o.X, o.Y, g, 2, 0);
            ob.poly = OutlinePolygon(oct, 1, ctx_);
        } else {
            ob.poly = OutlinePolygon(o, 1, ctx_);
        }
        // An empty outline, or one whose first contour has fewer than two points, is stored as an
        // empty polygon. polygon() then returns nullptr and callers skip that obstacle.
        if (ob.poly.empty() || ob.poly.contour(0).size() < 2) ob.poly = Polygon();
        ++stats_.obstaclesBuilt;
    }
    return ob.poly.empty() ? nullptr : &ob.poly;
}

// A cell is blocked when its test square meets an obstacle, or when its grid point lies inside
// one (a square wholly inside a zone meets no edge, yet no track may run there).
bool Router::blockedAt(int i, int j)
{
    const DPoint g = gridPoint(i, j);
    // The test square has side width + 2·distance. A cell is free only when that square, centred
    // on its grid point, meets no obstacle outline.
    const DRect box = pointBox(g.x - half_, g.y - half_, g.x + half_, g.y + half_);
    // RectMeetsPolygon takes the square in millimetres and PointInPolygon a fixed-point centre,
    // hence two conversions of the same point.
    const MmRect sq{(g.x - half_) / kUnitsPerMm, (g.y - half_) / kUnitsPerMm, (g.x + half_) / kUnitsPerMm,
                    (g.y + half_) / kUnitsPerMm};
    const FixPoint centre{ToFixed(g.x, 1), ToFixed(g.y, 1)};
    for (uint32_t k : grid_->query(box)) {
        const Polygon *poly = polygon(k);
        if (!poly) continue;
        if (RectMeetsPolygon(sq, *poly) || PointInPolygon(*poly, centre)) return true;
    }
    return false;
}

bool Router::touchesObstacle(const Polygon &shape, const DRect &box)
{
    for (uint32_t k : grid_->query(box)) {
        const Polygon *poly = polygon(k);
        if (poly && poly->bounds().meets(shape.bounds()) && PolygonsTouch(shape, *poly)) return true;
    }
    return false;
}

// The wave in the search rectangle r: 0 found, -1 not yet, -2 nothing more to gain, -4 cancelled.
int Router::wave(const CellRect &r)
{
    // anyBlocked sees only the cells classified in this call, since cells from earlier rounds are
    // skipped.
    bool anyBlocked = false;
    for (int i = r.left; i <= r.right; ++i)
        for (int j = r.top; j <= r.bottom; ++j) {
            int32_t &v = cell(i, j);
            if (v != kUnclassified) continue;
            // Cancellation is polled every 256th classification. Cells already classified keep
            // their states.
            if ((++pollCount_ & 255) == 0 && obs_ && obs_->cancelRequested()) {
                cancelled_ = true;
                return -4;
            }
            ++stats_.classified;
            v = blockedAt(i, j) ? kBlocked : kFree;
            anyBlocked = anyBlocked || v == kBlocked;
        }
    // After classification the start is forced to 0 and the target to free, even if their squares
    // met an obstacle, so the target can still take a value.
    cell(si_, sj_) = 0;
    cell(ti_, tj_) = kFree;

    // Only cells of r that lie strictly inside the window can change: the others are still
    // unclassified (or not to be touched). Visiting just those keeps the order of the rings.
    const int B = std::max({si_ - r.left, r.right - si_, sj_ - r.top, r.bottom - sj_});
    const int lo_i = std::max(r.left, win_.left + 1), hi_i = std::min(r.right, win_.right - 1);
    const int lo_j = std::max(r.top, win_.top + 1), hi_j = std::min(r.bottom, win_.bottom - 1);
    auto usable = [&](int i, int j) { return i >= lo_i && i <= hi_i && j >= lo_j && j <= hi_j; };
    bool firstAssigned = false;
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        bool assigned = false;
        auto visit = [&](int i, int j) {
            if (!usable(i, j)) return;
            int32_t &v = cell(i, j);
            if (v != kFree) return;
            // Only the four orthogonal neighbours feed a cell, which takes the smallest
            // non-negative neighbour value plus one. A value once set is never lowered by a later
            // pass.
            int32_t best = std::numeric_limits<int32_t>::max();
            for (int d = 0; d < 8; d += 2) {
                const int ni = i + kDi[size_t(d)], nj = j + kDj[size_t(d)];
                if (ni < win_.left || ni > win_.right || nj < win_.top || nj > win_.bottom) continue;
                const int32_t w = cell(ni, nj);
                if (w >= 0 && w < best) best = w;
            }
            if (best != std::numeric_limits<int32_t>::max()) {
                v = best + 1;
                assigned = true;
            }
        };
        // Ring k walks the square k cells out from the start, clockwise: top row east, right
        // column south, bottom row west, left column north. Each side is clipped to usable cells.
        for (int k = 1; k <= B; ++k) {
            const int x0 = si_ - k, x1 = si_ + k, y0 = sj_ - k, y1 = sj_ + k;
            for (int i = std::max(x0, lo_i); i <= std::min(x1, hi_i); ++i) visit(i, y0);
            for (int j = std::max(y0 + 1, lo_j); j <= std::min(y1, hi_j); ++j) visit(x1, j);
            for (int i = std::min(x1 - 1, hi_i); i >= std::max(x0, lo_i); --i) visit(i, y1);
            for (int j = std::min(y1 - 1, hi_j); j >= std::max(y0 + 1, lo_j); --j) visit(x0, j);
            // The wave ends as soon as the target holds a value, even in the middle of a pass.
            if (cell(ti_, tj_) != kFree) return 0;
        }
        if (pass == 0) firstAssigned = assigned;
        // Passes repeat while any cell gained a value, up to 80. A cell whose only valued
        // neighbour lies in an outer ring, which that pass visits later, needs another pass.
        if (!assigned) break;
    }
    // Returns −2, which run() reads as nothing more to gain, when the first pass assigned nothing
    // or no newly classified cell was blocked. Otherwise returns −1.
    return !firstAssigned || !anyBlocked ? -2 : -1;
}

DRect Router::cellRectToBoard(const CellRect &r) const
{
    const DPoint a = gridPoint(r.left, r.top), b = gridPoint(r.right, r.bottom);
    // The rectangle reaches half a pitch beyond the outer grid points. j grows downward, so
    // pointBox orders the corners.
    return pointBox(a.x - pitch_ / 2, a.y + pitch_ / 2, b.x + pitch_ / 2, b.y - pitch_ / 2);
}

bool Router::traceTrack(const TObjekt &s, const TObjekt &t, TObjekt &track)
{
    // The full width of the cleared band: the track plus the distance on each side.
    const double wide = double(req_.settings.width) + 2.0 * req_.settings.distance;
    auto fp = [](DPoint p) { return FPoint{float(p.x), float(p.y)}; };
    const FPoint sc = GetCentre(s), tc = GetCentre(t);
    std::vector<FPoint> &pts = track.Points;
    // Points are collected from the target end. The target centre comes first unless it equals its
    // grid point, which the walk emits anyway.
    if (fp(gridPoint(ti_, tj_)) != tc) pts.push_back(tc);

    // A diagonal step past a blocked corner cell is allowed when the track, widened by the
    // distance on both sides, stays clear of every obstacle along it.
    auto diagonalUsable = [&](int i, int j, int d) {
        const int32_t a = cell(i + kDi[size_t(d)], j), b = cell(i, j + kDj[size_t(d)]);
        if (a != kBlocked && b != kBlocked) return true;
        // With both corner cells blocked the diagonal is refused outright. With one blocked, a
        // capsule of the wide width along the step decides.
        if (a == kBlocked && b == kBlocked) return false;
        const DPoint p = gridPoint(i, j), q = gridPoint(i + kDi[size_t(d)], j + kDj[size_t(d)]);
        const Polygon seg = ContoursToPolygon({Capsule({rnd(p.x), rnd(p.y)}, {rnd(q.x), rnd(q.y)}, rnd(wide), false, false)}, 1);
        return !touchesObstacle(seg, PolygonBounds(seg));
    };

    int ci = ti_, cj = tj_, d = -1, lastEmitted = -2, cuts = 0;
    while (cell(ci, cj) != 0) {
        int32_t best = std::numeric_limits<int32_t>::max();
        int bestDir = -1;
        auto consider = [&](int dir, bool strictlySmaller) {
            const int ni = ci + kDi[size_t(dir)], nj = cj + kDj[size_t(dir)];
            if (ni < win_.left || ni > win_.right || nj < win_.top || nj > win_.bottom) return;
            const int32_t v = cell(ni, nj);
            // Negative values (blocked, free but unreached, unclassified) are never stepped on.
            if (v < 0 || (strictlySmaller ? v >= best : v > best)) return;
            if ((dir & 1) && !diagonalUsable(ci, cj, dir)) return;
            best = v;
            bestDir = dir;
        };
        // Going straight wins ties. The current direction is taken even at an equal value, its two
        // neighbouring directions only at a strictly smaller one, and the other five only if
        // smaller still.
        if (d >= 0) {
            consider(d, false);
            for (int dir = 0; dir < 8; ++dir)
                if (dir == d || dir == (d + 1) % 8 || dir == (d + 7) % 8) consider(dir, true);
        }
        for (int dir = 0; dir < 8; ++dir)
            if (d < 0 || !(dir == d || dir == (d + 1) % 8 || dir == (d + 7) % 8)) consider(dir, true);
        // No neighbour holds a usable value, so the trace fails and run() returns without a track.
        if (bestDir < 0) return false;
        d = bestDir;

        const FPoint P = fp(gridPoint(ci, cj));
        bool cut = false;
        // Reaching a point already on the track means the walk looped. The loop is cut away, and
        // after more than 10 cuts the trace gives up.
        if (auto it = std::find(pts.begin(), pts.end(), P); it != pts.end()) {
            if (++cuts > kMaxLoopCuts) return false;
            pts.erase(it, pts.end());
            cut = true;
        }
        // A point is emitted only where the direction changes, so a straight run becomes one
        // segment. After a cut, the point is added again to rejoin the track.
        if (d != lastEmitted || cut) {
            pts.push_back(P);
            lastEmitted = d;
        }
        ci += kDi[size_t(d)];
        cj += kDj[size_t(d)];
        // The start cell's grid point joins the track when the pad's centre lies off the grid,
        // so that the track reaches the pad along the searched cells.
        if (cell(ci, cj) == 0) {
            const FPoint S = fp(gridPoint(ci, cj));
            if (S != sc && pts.back() != S) pts.push_back(S);
        }
    }
    // The track ends at the start pad's centre, which is added unless the last point already
    // equals it.
    if (pts.empty() || pts.back() != sc) pts.push_back(sc);
    return true;
}

RouteOutcome Router::run()
{
    RouteOutcome out;
    TObjekt *s = board_.find(req_.start), *t = board_.find(req_.target);
    // Both ends must exist, be pad-like and differ; otherwise the outcome is returned untouched.
    if (!s || !t || !s->isPadLike() || !t->isPadLike() || s == t) return out;
    const AutoRouteSettings &set = req_.settings;
    pitch_ = RoutingPitch(set, record_.Grid);
    origin_ = RoutingOrigin(set, pitch_, record_.OriginX, record_.OriginY);
    half_ = (double(set.width) + 2.0 * set.distance) / 2;
    // The negated comparison also rejects a NaN pitch.
    if (!(pitch_ > 0)) return out;

    collectObstacles(*s, *t);

    const FPoint sc = GetCentre(*s), tc = GetCentre(*t);
    // i counts east from the origin and j counts south, hence the minus on the y terms. With
    // origin 0 and pitch 5000, a centre at (20000, −15000) lands on cell (4, 3).
    si_ = rnd((sc.x - origin_.x) / pitch_);
    sj_ = -rnd((sc.y - origin_.y) / pitch_);
    ti_ = rnd((tc.x - origin_.x) / pitch_);
    tj_ = -rnd((tc.y - origin_.y) / pitch_);
    // The last cell index along each board side; clip() keeps the window within 0 and these.
    const int boardI = rnd(record_.Width / pitch_) - 1, boardJ = rnd(record_.Height / pitch_) - 1;

    // The window: what the obstacles cover, 10 cells more on every side, inside the board, at
    // most 800 cells per side around the middle of start and target.
    CellRect w{rnd(collected_.left / pitch_), rnd(-double(collected_.bottom) / pitch_), rnd(collected_.right / pitch_),
               rnd(-double(collected_.top) / pitch_)};
    auto clip = [&](CellRect &r) {
        r.left = std::max(r.left, 0);
        r.top = std::max(r.top, 0);
        r.right = std::min(r.right, boardI);
        r.bottom = std::min(r.bottom, boardJ);
    };
    w.left -= 10;
    w.top -= 10;
    w.right += 10;
    w.bottom += 10;
    clip(w);
    // Cuts a span longer than 800 to 798 or 799, then shifts it to centre on mid. Example: 0…1000
    // becomes 101…899; with mid 300 it moves to −99…699, and the second clip() raises the left end
    // to 0.
    auto limit = [](int &lo, int &hi, int mid) {
        const int excess = hi - lo - kMaxWindow;
        if (excess <= 0) return;
        lo += excess / 2 + 1;
        hi -= excess / 2 + 1;
        const int shift = mid - (lo + hi) / 2;
        lo += shift;
        hi += shift;
    };
    limit(w.left, w.right, (si_ + ti_) / 2);
    limit(w.top, w.bottom, (sj_ + tj_) / 2);
    clip(w);
    win_ = w;
    stats_.windowWidth = w.right - w.left;
    stats_.windowHeight = w.bottom - w.top;
    // A start or target on the window's edge or outside it cannot take part in the wave.
    if (!strictlyInside(si_, sj_) || !strictlyInside(ti_, tj_)) {
        out.status = RouteStatus::GridTooFine;
        out.stats = stats_;
        return out;
    }
    // Every cell begins unclassified; wave() classifies only the cells its rectangle reaches.
    cells_.assign(size_t(kCells) * kCells, kUnclassified);

    // The first rectangle spans just the start and target cells. Later rounds grow it by 5 cells a
    // side, clipped to the window.
    CellRect R{std::min(si_, ti_), std::min(sj_, tj_), std::max(si_, ti_), std::max(sj_, tj_)};
    const double windowArea = double(w.right - w.left + 1) * double(w.bottom - w.top + 1);
    bool found = false, previousNothing = false;
    for (;;) {
        R = {std::max(R.left, w.left), std::max(R.top, w.top), std::min(R.right, w.right), std::min(R.bottom, w.bottom)};
        // Once R covers the whole window this is the last round, whatever wave() returns.
        bool last = R == w;
        ++stats_.attempts;
        // Progress is R's share of the window area. The observer stops the search by returning
        // false.
        const int percent = int(double(R.right - R.left + 1) * double(R.bottom - R.top + 1) * 100 / windowArea);
        if (obs_ && !obs_->step(percent, cellRectToBoard(R))) {
            cancelled_ = true;
            break;
        }
        const int res = wave(R);
        if (res == 0) found = true;
        else if (res == -4) last = true;
        else if (res == -2) {
            if (previousNothing) last = true;
            previousNothing = true;
        } else {
            previousNothing = false;
        }
        if (found || last) break;
        R = {R.left - 5, R.top - 5, R.right + 5, R.bottom + 5};
    }
    out.stats = stats_;
    if (cancelled_) {
        out.status = RouteStatus::Cancelled;
        return out;
    }
    if (!found) return out;

    TObjekt track = NewObject();
    InitTrack(track, set.width, record_.ActiveLayer);
    track.Clearance = req_.trackClearance;
    // The track takes the requested width on the active layer. A failed trace leaves the outcome
    // without a track.
    if (!traceTrack(*s, *t, track)) return out;

    // The final test: the track widened by the distance on both sides touches no obstacle.
    TObjekt wide = track;
    wide.ParamA = set.width + 2 * set.distance;
    const Polygon widePoly = OutlinePolygon(wide, 1, ctx_);
    if (touchesObstacle(widePoly, PolygonBounds(widePoly))) return out;
    // Stats are copied again because the final test may have built more obstacle polygons.
    out.stats = stats_;
    out.status = RouteStatus::Successful;
    out.track = std::move(track);
    return out;
}

}  // namespace

RouteOutcome FindRoute(Board &board, const BoardRecord &record, const RouteRequest &req, RouteObserver *observer)
{
    struct Bracket {
        RouteObserver *o;
        // started() and finished() bracket the search on every return path, including exceptions,
        // through the destructor.
        explicit Bracket(RouteObserver *obs) : o(obs) { if (o) o->started(); }
        ~Bracket() { if (o) o->finished(); }
    } bracket(observer);
    Router r(board, record, req, observer);
    return r.run();
}

TObjekt *ApplyRoute(Board &board, TObjekt track, TObjekt &start, TObjekt &target)
{
    // The track replaces the pad connection: both directions of the S–T link are removed.
    // RouteStart and RouteEnd remember the pads, so ResolveRoute can restore the link.
    track.Autorouted = 1;
    TObjekt &added = board.add(std::move(track));
    added.RouteStart = &start;
    added.RouteEnd = &target;
    std::erase(start.Connections, &target);
    std::erase(target.Connections, &start);
    board.touch();
    return &added;
}

bool ResolveRoute(Board &board, TObjekt &track)
{
    if (track.Kind != TRACK || !track.Autorouted) return false;
    TObjekt *a = track.RouteStart, *b = track.RouteEnd;
    // When either pad is gone the link cannot be restored, so the track only loses its autorouted
    // mark and stays. The call still returns true.
    if (!a || !b || board.indexOf(a) < 0 || board.indexOf(b) < 0) {
        track.Autorouted = 0;
        board.touch();
        return true;
    }
    // The link is added back in both directions, skipping a side that already holds it, and then
    // the track is deleted.
    if (std::find(a->Connections.begin(), a->Connections.end(), b) == a->Connections.end()) a->Connections.push_back(b);
    if (std::find(b->Connections.begin(), b->Connections.end(), a) == b->Connections.end()) b->Connections.push_back(a);
    DeleteObject(board, &track);
    return true;
}

std::optional<std::pair<ObjectId, ObjectId>> SelectedRoutePair(const Board &board)
{
    for (const auto &o : board.objects) {
        // Returns the first selected pad-like object, in board order, that has a selected
        // connection partner. The partner itself need not be pad-like.
        if (!o->isPadLike() || !o->Selected) continue;
        for (const TObjekt *partner : o->Connections)
            if (partner->Selected) return std::pair{o->Id, partner->Id};
    }
    return std::nullopt;
}

RouteOutcome RouteConnection(Project &p, EditingState &s, const RouteRequest &req, RouteObserver *observer)
{
    Board *b = p.active();
    if (!b) return {};
    // The search runs before any Transaction, so a failed or cancelled route leaves the project
    // untouched.
    RouteOutcome out = FindRoute(*b, s.board, req, observer);
    if (out.status != RouteStatus::Successful) return out;
    Transaction tx(p, s);
    // A successful run() found both ids on this board, so both lookups return objects.
    TObjekt *start = b->find(req.start), *target = b->find(req.target);
    ApplyRoute(*b, *out.track, *start, *target);
    tx.commit();
    return out;
}

bool ResolveAutoroute(Project &p, EditingState &s, ObjectId track)
{
    Board *b = p.active();
    TObjekt *t = b ? b->find(track) : nullptr;
    // The checks come before the Transaction, so a refused request opens none.
    if (!t || t->Kind != TRACK || !t->Autorouted) return false;
    Transaction tx(p, s);
    ResolveRoute(*b, *t);
    tx.commit();
    return true;
}

}  // namespace tracora
