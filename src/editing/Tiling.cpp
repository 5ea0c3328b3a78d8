/*
 * Copies the selection into a grid or around a circle, both as a preview list and as a board
 * command. forEachPlacement walks the placements in order and calls back with an index and an
 * offset from the start point. In circular mode with turning, it rotates the shared stage in place
 * before each placement after the first, so each callback sees the accumulated turn. PreviewCopies
 * builds free objects and construction lines from that walk. TileSelection pastes the stage at
 * every placement except index 0, which is the sources themselves, then selects and groups sources
 * and copies.
 */
#include "editing/Tiling.h"

#include "editing/Clipboard.h"
#include "editing/TransformCommands.h"
#include "model/StrokeFont.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace tracora {

namespace {

constexpr double kMm = kUnitsPerMm;

// The placements of the settings: the offset of each and, in circular mode with turning, the
// stage turned on by α before it (so placement i is turned by i·α in all).
void forEachPlacement(Clipboard &stage, const TileValues &v, DPoint q,
                      const std::function<void(int index, DPoint offset)> &place)
{
    if (!v.circular) {
        int index = 0;
        for (int r = 0; r < v.rows; ++r)
            for (int c = 0; c < v.columns; ++c) place(index++, {c * v.dx * kMm, -r * v.dy * kMm});
        return;
    }
    const float alpha = float(v.angle * std::numbers::pi / 180);
    const double radius = v.radius * kMm;
    // Decided once, before any rotation, and it fixes the sign with which ID texts' PlaceRotation
    // follows the turn.
    const bool top = ObjectsOnTop(stage.objects, [](const TObjekt &) { return true; });
    for (int i = 0; i < v.count; ++i) {
        if (i > 0 && v.turn) {
            for (auto &o : stage.objects) {
                RotateAbout(*o, q.x, q.y, v.angle);
                if (o->Kind == TEXT) GenerateStrokes(*o, false);
                if (!IsIdText(*o)) continue;
                double rot = o->PlaceRotation + (top ? -v.angle : v.angle);
                // A single wrap into 0 … 360: for example, 350 + 15 = 365 becomes 5.
                if (rot >= 360) rot -= 360;
                else if (rot < 0) rot += 360;
                o->PlaceRotation = rot;
            }
        }
        // The offset is relative to the start point, which lies on top of the circle. For i = 0 it
        // is (0, 0); with α = 90° and a 10 mm radius, i = 1 gives (r, −r).
        place(i, {radius * std::sin(i * alpha), radius * std::cos(i * alpha) - radius});
    }
}

// The start point of the circle: the selection's centre, moved by the offsets when turning.
DPoint startPoint(const Board &b, const TileValues &v)
{
    const DPoint c = SelectionCentre(b);
    // The start-point offsets apply only when turning in circular mode.
    if (!v.circular || !v.turn) return c;
    return {c.x + v.offsetX * kMm, c.y - v.offsetY * kMm};
}

TObjekt constructionLine(DPoint a, DPoint b)
{
    TObjekt t = NewObject();
    InitTrack(t, 1, O);
    t.Points = {{float(a.x), float(a.y)}, {float(b.x), float(b.y)}};
    return t;
}

}  // namespace

// Nothing selected counts as one. For example, 7 selected gives 3000 / 7 = 428, while 2000
// selected gives 1, which is raised to 2.
int TileLimit(int selected) { return std::max(3000 / std::max(selected, 1), 2); }

int SelectedObjectCount(const Board &b)
{
    return int(std::count_if(b.objects.begin(), b.objects.end(), [](const auto &o) { return o->Selected != 0; }));
}

std::vector<ObjectId> SelectedPads(const Board &b)
{
    std::vector<ObjectId> pads;
    for (const auto &o : b.objects)
        if (o->Selected && o->isPadLike()) pads.push_back(o->Id);
    return pads;
}

DPoint SelectionCentre(const Board &b)
{
    bool any = false;
    DRect box;
    for (const auto &o : b.objects) {
        if (!o->Selected) continue;
        const DRect r = GetBounds(*o);
        box = any ? DRect{std::min(box.left, r.left), std::min(box.top, r.top), std::max(box.right, r.right),
                          std::max(box.bottom, r.bottom)}
                  : r;
        any = true;
    }
    // The edges are widened to double before adding, so the sum is taken in floating point.
    return {(double(box.left) + box.right) / 2, (double(box.top) + box.bottom) / 2};
}

// For example, with count 5 and α 15 the result is 60.
double TileAngleRange(const TileValues &v) { return std::round((v.count - 1) * v.angle * 100) / 100; }

ObjectList PreviewCopies(const Board &b, const TileValues &v)
{
    ObjectList out;
    Clipboard stage;
    if (!CopySelection(b, stage)) return out;
    const DPoint q = startPoint(b, v);
    forEachPlacement(stage, v, q, [&](int index, DPoint offset) {
        for (const auto &o : stage.objects) {
            auto copy = std::make_unique<TObjekt>(*o);
            // Preview copies are standalone, so they keep no connections.
            copy->Connections.clear();
            MoveBy(*copy, offset.x, offset.y);
            // Only the copies at the selection's own place (index 0) show as selected, and their
            // strokes follow.
            copy->Selected = index == 0;
            for (TObjekt &s : copy->Strokes) s.Selected = copy->Selected;
            out.push_back(std::move(copy));
        }
    });
    if (!v.circular) return out;
    // Construction lines: the arc through the placements, the radius through the start point,
    // a cross bar at the centre and a ray to every placement.
    const double radius = v.radius * kMm;
    // The start point lies radius above the circle's centre, matching the −radius term of each
    // placement offset.
    const DPoint centre{q.x, q.y - radius};
    if (v.count > 1) {
        TObjekt arc = NewObject();
        InitCircle(arc, {float(centre.x), float(centre.y)}, O, float(std::lround(radius)), float(std::lround(radius)));
        // The arc's start brought into 0 … 360°.
        int start = 90 - int(std::lround((v.count - 1) * v.angle));
        // Brings negative starts into range: count 5, α 30 gives 90 − 120 = −30, which becomes
        // 330.
        start = ((start % 360) + 360) % 360;
        arc.ParamB = start * 1000;
        arc.ParamA = 90000;
        out.push_back(std::make_unique<TObjekt>(std::move(arc)));
    }
    out.push_back(std::make_unique<TObjekt>(constructionLine(q, {centre.x, centre.y - 20000})));
    out.push_back(std::make_unique<TObjekt>(constructionLine({centre.x - 20000, centre.y}, {centre.x + 20000, centre.y})));
    const float alpha = float(v.angle * std::numbers::pi / 180);
    for (int i = 0; i < v.count; ++i)
        out.push_back(std::make_unique<TObjekt>(constructionLine(
            centre, {q.x + radius * std::sin(i * alpha), q.y + radius * std::cos(i * alpha) - radius})));
    return out;
}

bool TileSelection(Board &b, const TileValues &v)
{
    std::vector<ObjectId> sources;
    for (const auto &o : b.objects)
        if (o->Selected) sources.push_back(o->Id);
    if (sources.empty()) return false;
    Clipboard stage;
    CopySelection(b, stage);
    // Remembers where the pasted copies will begin, so the selecting loop touches only them.
    const size_t first = b.objects.size();
    bool ok = true;
    forEachPlacement(stage, v, startPoint(b, v), [&](int index, DPoint offset) {
        // Placement 0 is skipped because the sources already sit there. After a failure, later
        // callbacks still run, but nothing more is pasted.
        if (index > 0 && ok) ok = PlaceClipboard(b, stage, offset.x, offset.y, false);
    });
    if (!ok) return false;
    for (size_t i = first; i < b.objects.size(); ++i) {
        b.objects[i]->Selected = 1;
        for (TObjekt &s : b.objects[i]->Strokes) s.Selected = 1;
    }
    // Sources are kept by id rather than by pointer, and an id no longer found is skipped.
    for (ObjectId id : sources)
        if (TObjekt *o = b.find(id)) {
            o->Selected = 1;
            for (TObjekt &s : o->Strokes) s.Selected = 1;
        }
    GroupSelected(b);
    b.touch();
    return true;
}

}  // namespace tracora
