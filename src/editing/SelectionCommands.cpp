/*
 * Commands on the whole selection: select by rectangle, all or name, find and clamp its box, move,
 * delete, count and name it. SelectInRect goes through Select, so component and group members
 * follow; SelectAll passes single, and SelectByName writes the marks itself. Deleting compacts
 * group and component numbers and calls touch.
 */
#include "editing/SelectionCommands.h"

#include "editing/Selection.h"
#include "model/LayoutFile.h"
#include "model/Outline.h"
#include "view/LayerRules.h"
#include "view/ObjectIndex.h"

#include <algorithm>
#include <map>
#include <set>

namespace tracora {

bool SelectInRect(Board &b, const EditingState &s, DPoint a, DPoint c, bool single)
{
    // Rounding outward to whole units makes the rectangle cover both corners; its top takes the
    // larger y.
    const DRect r{int32_t(std::floor(std::min(a.x, c.x))), int32_t(std::ceil(std::max(a.y, c.y))),
                  int32_t(std::ceil(std::max(a.x, c.x))), int32_t(std::floor(std::min(a.y, c.y)))};
    const MmRect mm = BoardRectToMm(r);
    const BoardBox area{double(r.left), double(r.bottom), double(r.right), double(r.top)};
    const LayerState layers = LayerState::of(s.board);
    const OutlineContext ctx = OutlineContext::forBoard(s.board);
    std::vector<TObjekt *> hits;
    for (auto &o : b.objects) {
        // The cheap paint-box test rejects most objects before an outline polygon is built.
        if (!o->Drawable || !ObjectVisible(*o, layers) || !PaintBox(*o).meets(area)) continue;
        if (RectMeetsPolygon(mm, OutlinePolygon(*o, 1, ctx))) hits.push_back(o.get());
    }
    bool changed = false;
    // Hits are gathered before any Select, so members marked by propagation do not change the hit
    // test, and an object already marked through an earlier hit is skipped.
    for (TObjekt *o : hits)
        if (!o->Selected) {
            Select(b, *o, true, single);
            changed = true;
        }
    return changed;
}

bool SelectAll(Board &b, const EditingState &s)
{
    const LayerState layers = LayerState::of(s.board);
    bool changed = false;
    for (auto &o : b.objects)
        if (!o->Selected && o->Drawable && ObjectVisible(*o, layers) && !IsHiddenText(*o)) {
            // single is true: every visible object is visited anyway, so members need not follow.
            Select(b, *o, true, true);
            changed = true;
        }
    return changed;
}

BoardRect ObjectBox(const TObjekt &o, const OutlineContext &ctx)
{
    const DRect r = GetBounds(o, ctx);
    // Fields are left, bottom, right, top, with bottom holding the smaller y.
    return {double(std::min(r.left, r.right)), double(std::min(r.top, r.bottom)), double(std::max(r.left, r.right)),
            double(std::max(r.top, r.bottom))};
}

void Unite(std::optional<BoardRect> &box, const BoardRect &q)
{
    if (!box) box = q;
    else box = BoardRect{std::min(box->left, q.left), std::min(box->bottom, q.bottom), std::max(box->right, q.right),
                         std::max(box->top, q.top)};
}

std::optional<BoardRect> SelectionBox(const Board &b, const EditingState &s)
{
    const OutlineContext ctx = OutlineContext::forBoard(s.board);
    std::optional<BoardRect> box;
    for (const auto &o : b.objects)
        if (o->Selected) Unite(box, ObjectBox(*o, ctx));
    return box;
}

DPoint ClampMove(const BoardRect &box, DPoint d, const BoardRecord &r)
{
    // Keeps the box inside x 0..Width and y −Height..0; box.left = 100 with d.x = −300 gives d.x =
    // −100. When the box is wider than the board, the left edge wins.
    if (box.left + d.x < 0) d.x = -box.left;
    else if (box.right + d.x > r.Width) d.x = r.Width - box.right;
    if (box.top + d.y > 0) d.y = -box.top;
    else if (box.bottom + d.y < -double(r.Height)) d.y = -double(r.Height) - box.bottom;
    return d;
}

bool MoveSelection(Board &b, double dx, double dy)
{
    // A zero shift returns false without visiting any object.
    if (dx == 0 && dy == 0) return false;
    bool moved = false;
    for (auto &o : b.objects)
        if (o->Selected) {
            MoveBy(*o, dx, dy);
            moved = true;
        }
    return moved;
}

double KeyStep(double grid, bool ctrl, bool shift)
{
    double step = grid;
    // Ctrl and Shift together give grid / 20: grid 10000 steps 500.
    if (ctrl) step /= 10;
    if (shift) step /= 2;
    return step;
}

void RenumberGroupsAndComponents(Board &b)
{
    std::set<int32_t> groups;
    std::set<uint16_t> components;
    for (const auto &o : b.objects) {
        groups.insert(o->Groups.begin(), o->Groups.end());
        if (o->ComponentNo) components.insert(o->ComponentNo);
    }
    std::map<int32_t, int32_t> g;
    // The sets are sorted, so numbers keep their order: groups {3, 7, 12} become 1, 2, 3.
    for (int32_t n : groups) g.emplace(n, int32_t(g.size() + 1));
    std::map<uint16_t, uint16_t> c;
    for (uint16_t n : components) c.emplace(n, uint16_t(c.size() + 1));
    for (auto &o : b.objects) {
        for (int32_t &n : o->Groups) n = g[n];
        // Component 0 stays 0, so unowned objects are not given a number.
        if (o->ComponentNo) o->ComponentNo = c[o->ComponentNo];
    }
}

bool DeleteSelection(Board &b)
{
    std::vector<const TObjekt *> doomed;
    std::set<uint16_t> touched;
    for (const auto &o : b.objects) {
        if (!o->Selected) continue;
        if (o->ComponentNo) touched.insert(o->ComponentNo);
        // A selected ID or value text is not deleted by itself; it goes only when its component
        // empties.
        if (!IsIdText(*o) && !IsValueText(*o)) doomed.push_back(o.get());
    }
    if (doomed.empty()) return false;
    // Labels whose component has nothing else left go with it.
    std::set<uint16_t> alive;
    const std::set<const TObjekt *> gone(doomed.begin(), doomed.end());
    for (const auto &o : b.objects)
        if (o->ComponentNo && !gone.count(o.get()) && !IsIdText(*o) && !IsValueText(*o)) alive.insert(o->ComponentNo);
    for (const auto &o : b.objects)
        if ((IsIdText(*o) || IsValueText(*o)) && touched.count(o->ComponentNo) && !alive.count(o->ComponentNo))
            doomed.push_back(o.get());
    DeleteObjects(b.objects, doomed);
    // Deleting can leave gaps in the numbering, so numbers are compacted afterwards.
    RenumberGroupsAndComponents(b);
    b.touch();
    return true;
}

int SelectionUnitCount(const Board &b)
{
    std::optional<int32_t> firstGroup;
    std::optional<uint16_t> firstComponent;
    int grouped = 0, members = 0, singles = 0;
    for (const auto &o : b.objects) {
        if (!o->Selected) continue;
        if (!o->Groups.empty()) {
            if (!firstGroup) firstGroup = o->Groups.back();
            else if (o->Groups.back() != *firstGroup) ++grouped;
        } else if (o->ComponentNo) {
            if (!firstComponent) firstComponent = o->ComponentNo;
            else if (o->ComponentNo != *firstComponent) ++members;
        } else {
            ++singles;
        }
    }
    // The first component counts like the first group: two single-member components are two
    // units, which Group joins.
    return (firstGroup ? 1 + grouped : 0) + (firstComponent ? 1 + members : 0) + singles;
}

QString FirstSelectedName(const Board &b)
{
    for (const auto &o : b.objects)
        if (o->Selected && !o->Name.isEmpty()) return o->Name;
    return {};
}

QString NameToSelect(const Board &b, ObjectId under)
{
    if (const TObjekt *o = b.find(under); o && !o->Name.isEmpty()) return o->Name;
    return FirstSelectedName(b);
}

bool NameSelection(Board &b, const QString &name)
{
    // A name of only spaces trims to empty and clears the names of the selection.
    const QString n = name.trimmed();
    bool changed = false;
    for (auto &o : b.objects)
        if (o->Selected && o->Name != n) {
            o->Name = n;
            changed = true;
        }
    if (changed) b.touch();
    return changed;
}

bool SelectByName(Board &b, const QString &name)
{
    bool changed = false;
    for (auto &o : b.objects) {
        // The selection becomes exactly the named objects; others are deselected, and an empty
        // name deselects all. Members are not added.
        const uint8_t on = !name.isEmpty() && o->Name == name && !IsHiddenText(*o) ? 1 : 0;
        if (o->Selected == on) continue;
        o->Selected = on;
        // Strokes are written for every kind, not only texts.
        for (TObjekt &s : o->Strokes) s.Selected = on;
        changed = true;
    }
    if (changed) b.touch();
    return changed;
}

}  // namespace tracora
