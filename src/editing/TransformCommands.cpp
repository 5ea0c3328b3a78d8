/*
 * Turns, mirrors, aligns, relayers and deletes parts of the board. Rotation and mirroring share
 * TransformCentre, whose box unites object boxes computed without thermal spokes, and both move
 * rubber-band nodes of unselected tracks before the selected objects themselves. Alignment works
 * on units from selectedUnits: each selected object pulls in every object sharing its UnitRoots
 * root, selected or not, and the unit moves as one through MoveBy. Each board-changing command
 * calls b.touch() exactly when it returns true.
 */
#include "editing/TransformCommands.h"

#include "editing/RubberBand.h"
#include "editing/SelectionCommands.h"
#include "model/LayoutFile.h"
#include "model/StrokeFont.h"
#include "view/Snap.h"

#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <unordered_map>

namespace tracora {

namespace {

bool isLabel(const TObjekt &o) { return IsIdText(o) || IsValueText(o); }

// Components whose members other than their labels are all selected.
std::set<uint16_t> wholeComponents(const Board &b)
{
    // A component starts as whole on its first non-label member and is dropped by the AND on the
    // first unselected one.
    std::map<uint16_t, bool> whole;
    for (const auto &o : b.objects)
        if (o->ComponentNo && !isLabel(*o)) {
            auto [it, fresh] = whole.emplace(o->ComponentNo, true);
            it->second = it->second && o->Selected;
        }
    std::set<uint16_t> out;
    for (const auto &[no, all] : whole)
        if (all) out.insert(no);
    return out;
}

OutlineContext plainOutlines(const EditingState &s)
{
    OutlineContext ctx = OutlineContext::forBoard(s.board);
    ctx.suppressSpokes = true;  // spokes belong to the plane, not to the object's extent
    return ctx;
}

void setLayer(TObjekt &o, int layer)
{
    o.Layer = uint8_t(layer);
    for (TObjekt &stroke : o.Strokes) stroke.Layer = uint8_t(layer);
}

// The units of the selection: for each, the positions of all its members in the list.
std::vector<std::vector<size_t>> selectedUnits(const Board &b)
{
    const std::vector<size_t> roots = UnitRoots(b.objects);
    // emplace succeeds only for the first selected member of a root, so units are numbered in the
    // list order of that member.
    std::map<size_t, size_t> slot;  // root → unit, in list order of the first selected member
    std::vector<size_t> order;
    for (size_t i = 0; i < b.objects.size(); ++i)
        if (b.objects[i]->Selected && slot.emplace(roots[i], order.size()).second) order.push_back(roots[i]);
    std::vector<std::vector<size_t>> units(order.size());
    for (size_t i = 0; i < b.objects.size(); ++i)
        if (const auto it = slot.find(roots[i]); it != slot.end()) units[it->second].push_back(i);
    return units;
}

void moveMembers(Board &b, const std::vector<size_t> &members, double dx, double dy)
{
    for (size_t i : members) MoveBy(*b.objects[i], dx, dy);
}

}  // namespace

bool ComponentOnTop(const ObjectList &objects, uint16_t component)
{
    return ObjectsOnTop(objects, [component](const TObjekt &o) { return o.ComponentNo == component; });
}

bool ObjectsOnTop(const ObjectList &objects, const std::function<bool(const TObjekt &)> &member)
{
    std::set<int> silk, copper;
    bool smd = false;
    for (const auto &o : objects) {
        if (!member(*o)) continue;
        // Silkscreen decides first; members on both S1 and S2 leave the decision to copper.
        if (o->Layer == S1 || o->Layer == S2) silk.insert(o->Layer);
        if (o->Layer == C1 || o->Layer == C2) {
            copper.insert(o->Layer);
            smd = smd || o->Kind == SMDPAD;
        }
    }
    if (silk.size() == 1) return *silk.begin() == S1;
    // Example: copper only on C1 with an SMD pad counts as top, copper only on C1 without one does
    // not; copper on both layers gives false.
    if (copper.size() == 1) return *copper.begin() == (smd ? C1 : C2);
    return false;
}

bool SelectionTouchesComponent(const Board &b)
{
    for (const auto &o : b.objects)
        if (o->Selected && o->ComponentNo) return true;
    return false;
}

std::optional<DPoint> TransformCentre(const Board &b, const EditingState &s)
{
    const OutlineContext ctx = plainOutlines(s);
    // Labels are left out only when some component is selected whole; a loose label still counts.
    const bool leaveLabelsOut = !wholeComponents(b).empty();
    std::optional<BoardRect> box;
    for (const auto &o : b.objects)
        if (o->Selected && !(leaveLabelsOut && isLabel(*o))) Unite(box, ObjectBox(*o, ctx));
    // The second pass includes labels, so a selection of labels alone still has a centre.
    if (!box) {  // only labels selected
        for (const auto &o : b.objects)
            if (o->Selected) Unite(box, ObjectBox(*o, ctx));
    }
    if (!box) return std::nullopt;
    return DPoint{(box->left + box->right) / 2, (box->bottom + box->top) / 2};
}

bool RotateSelection(Board &b, const EditingState &s, double angleDeg, bool labelsReadable, int rubberLevel)
{
    // Any whole number of turns, including −360, moves nothing and reports false.
    if (std::fmod(angleDeg, 360.0) == 0) return false;
    const std::optional<DPoint> centre = TransformCentre(b, s);
    if (!centre) return false;
    const std::set<uint16_t> whole = wholeComponents(b);
    std::map<uint16_t, bool> onTop;
    for (uint16_t no : whole) onTop[no] = ComponentOnTop(b.objects, no);
    const std::vector<RubberNode> rubber = RubberBandNodes(b, rubberLevel);
    MoveRubberNodes(b, rubber, [&](FPoint p) { return RotatePoint(p, centre->x, centre->y, angleDeg); });

    for (auto &o : b.objects)
        if (o->Selected) {
            RotateAbout(*o, centre->x, centre->y, angleDeg);
            // A text's strokes are rebuilt from its turned reference point and new angle: the
            // same picture, and four quarter turns give back the very same strokes.
            if (o->Kind == TEXT) GenerateStrokes(*o, false);
        }

    if (labelsReadable)
        for (auto &o : b.objects) {
            if (!o->Selected || !isLabel(*o)) continue;
            // A label is plain when OptB and OptC are both zero or both set; the upside-down
            // window in ParamC shifts between the two cases, e.g. a plain label at 90000 flips to
            // 270000.
            const bool plain = (o->OptB != 0) == (o->OptC != 0);
            const int32_t r = o->ParamC;
            const bool upsideDown = plain ? (r >= 45001 && r <= 224999) : (r >= 135000 && r <= 314999);
            if (!upsideDown) continue;
            o->ParamC = (r + 180000) % 360000;
            GenerateStrokes(*o, true);
        }

    // Pick-and-place data (kept in the ID text) follow components turned whole. The offset
    // lives in a frame whose y axis points down.
    const double a = angleDeg * std::numbers::pi / 180.0;
    // The offset turns by the standard rotation matrix for `a`, while placement rotation goes
    // against the angle for top components and with it otherwise; e.g. 10 turned by 30 on top
    // gives −20, wrapped to 340.
    for (auto &o : b.objects) {
        if (!IsIdText(*o) || !whole.count(o->ComponentNo)) continue;
        const double x = o->PlaceOffsetX, y = o->PlaceOffsetY;
        o->PlaceOffsetX = float(x * std::cos(a) - y * std::sin(a));
        o->PlaceOffsetY = float(x * std::sin(a) + y * std::cos(a));
        double rot = o->PlaceRotation + (onTop[o->ComponentNo] ? -angleDeg : angleDeg);
        rot = std::fmod(rot, 360.0);
        if (rot < 0) rot += 360.0;
        o->PlaceRotation = rot;
    }
    b.touch();
    return true;
}

bool MirrorSelection(Board &b, const EditingState &s, bool horizontal, int rubberLevel)
{
    const std::optional<DPoint> centre = TransformCentre(b, s);
    if (!centre) return false;
    MoveRubberNodes(b, RubberBandNodes(b, rubberLevel), [&](FPoint p) {
        return horizontal ? FPoint{float(2 * centre->x - p.x), p.y} : FPoint{p.x, float(2 * centre->y - p.y)};
    });
    for (auto &o : b.objects)
        if (o->Selected) {
            if (horizontal) MirrorX(*o, centre->x);
            else MirrorY(*o, centre->y);
        }
    b.touch();
    return true;
}

bool SelectionToOtherSide(Board &b)
{
    bool changed = false;
    for (auto &o : b.objects) {
        if (!o->Selected) continue;
        // Layers other than C1, C2, S1 and S2 map to 0 and are skipped.
        const int other = o->Layer == C1 ? C2 : o->Layer == C2 ? C1 : o->Layer == S1 ? S2 : o->Layer == S2 ? S1 : 0;
        if (!other) continue;
        setLayer(*o, other);
        changed = true;
    }
    if (changed) b.touch();
    return changed;
}

bool SelectionToLayer(Board &b, int layer)
{
    // Layer numbers outside the range C1..O are refused.
    if (layer < C1 || layer > O) return false;
    if ((layer == I1 || layer == I2) && !b.record.InnerLayers) return false;
    bool changed = false;
    for (auto &o : b.objects) {
        if (!o->Selected) continue;
        // The whole object is copied so the five fields can be compared after the layer change.
        const TObjekt before = *o;
        setLayer(*o, layer);
        if (!isCopperLayer(layer)) {
            o->Cutout = 0;
            if (o->isPadLike()) {
                o->ThroughPad = 0;
                o->OptB = 0;
            }
        }
        // Only zones on the two outer copper layers keep SolderMaskCutout.
        if (layer != C1 && layer != C2 && o->Kind == ZONE) o->SolderMaskCutout = 0;
        changed = changed || before.Layer != o->Layer || before.Cutout != o->Cutout ||
                  before.ThroughPad != o->ThroughPad || before.OptB != o->OptB ||
                  before.SolderMaskCutout != o->SolderMaskCutout;
    }
    if (changed) b.touch();
    return changed;
}

bool AlignSelection(Board &b, const EditingState &s, Alignment how)
{
    const OutlineContext ctx = plainOutlines(s);
    std::optional<BoardRect> all;
    for (const auto &o : b.objects)
        if (o->Selected) Unite(all, ObjectBox(*o, ctx));
    // Nothing selected means nothing to align to.
    if (!all) return false;
    bool moved = false;
    for (const std::vector<size_t> &unit : selectedUnits(b)) {
        std::optional<BoardRect> box;
        for (size_t i : unit) Unite(box, ObjectBox(*b.objects[i], ctx));
        double dx = 0, dy = 0;
        switch (how) {
        // Example: selection top 1000 and unit top 800 give dy = 200 for that unit.
        case Alignment::Top: dy = all->top - box->top; break;
        case Alignment::Bottom: dy = all->bottom - box->bottom; break;
        case Alignment::Left: dx = all->left - box->left; break;
        case Alignment::Right: dx = all->right - box->right; break;
        case Alignment::HorizontalCentre: dx = (all->left + all->right) / 2 - (box->left + box->right) / 2; break;
        case Alignment::VerticalCentre: dy = (all->bottom + all->top) / 2 - (box->bottom + box->top) / 2; break;
        }
        // Units already in line are skipped, so `moved` reports real movement only.
        if (dx == 0 && dy == 0) continue;
        moveMembers(b, unit, dx, dy);
        moved = true;
    }
    if (moved) b.touch();
    return moved;
}

bool AlignSelectionToGrid(Board &b, const EditingState &s, int rubberLevel)
{
    std::vector<ObjectId> anchors;
    const std::vector<RubberNode> rubber = RubberBandNodes(b, rubberLevel, &anchors);
    std::unordered_map<ObjectId, std::vector<RubberNode>> caughtBy;
    // anchors runs parallel to rubber: anchors[i] is the object that caught rubber[i], and the
    // nodes are grouped by that object.
    for (size_t i = 0; i < rubber.size(); ++i) caughtBy[anchors[i]].push_back(rubber[i]);
    bool moved = false;
    for (const std::vector<size_t> &unit : selectedUnits(b)) {
        // The point that goes on the grid: the first pad centre, else the first node, else
        // the position of the unit's first object.
        std::optional<DPoint> ref;
        for (size_t i : unit)
            if (b.objects[i]->isPadLike()) {
                const FPoint c = GetCentre(*b.objects[i]);
                ref = DPoint{c.x, c.y};
                break;
            }
        for (size_t i = 0; !ref && i < unit.size(); ++i) {
            const TObjekt &o = *b.objects[unit[i]];
            if ((o.Kind == TRACK || o.Kind == ZONE) && !o.Points.empty()) ref = DPoint{o.Points[0].x, o.Points[0].y};
        }
        if (!ref) ref = DPoint{b.objects[unit.front()]->X, b.objects[unit.front()]->Y};
        // The reference point alone is snapped; its offset moves the whole unit.
        const DPoint on = SnapToGrid(s, s.board.Grid, *ref);
        const double dx = on.x - ref->x, dy = on.y - ref->y;
        if (dx == 0 && dy == 0) continue;
        moveMembers(b, unit, dx, dy);
        for (size_t i : unit)
            if (const auto it = caughtBy.find(b.objects[i]->Id); it != caughtBy.end()) ShiftRubberNodes(b, it->second, dx, dy);
        moved = true;
    }
    if (moved) b.touch();
    return moved;
}

bool DeleteOutsideBoard(Board &b)
{
    // Units are judged against the work area of the board record's width and height.
    const std::vector<const TObjekt *> doomed = UnitsOutsideWorkArea(b.objects, b.record.Width, b.record.Height);
    if (doomed.empty()) return false;
    DeleteObjects(b.objects, doomed);
    // Deleting units leaves gaps in group and component numbers, so they are renumbered.
    RenumberGroupsAndComponents(b);
    b.touch();
    return true;
}

}  // namespace tracora
