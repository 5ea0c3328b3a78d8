/*
 * Moves objects between a board and the program's clipboard. CopySelection copies the selected
 * objects and clears their selection. It turns members of partly selected components into plain
 * objects, then renumbers them on a scratch board. PasteReference picks the anchor point.
 * PlaceClipboard copies the clipboard objects again and raises their group and component numbers
 * above the board's highest, so they do not merge with existing ones. It gives each copy a new id
 * and appends them selected.
 */
#include "editing/Clipboard.h"

#include "editing/Selection.h"
#include "editing/SelectionCommands.h"

#include <algorithm>
#include <map>
#include <optional>

namespace tracora {

namespace {

// 0 when no object is in any group.
int32_t highestGroup(const ObjectList &objects)
{
    int32_t h = 0;
    for (const auto &o : objects)
        for (int32_t g : o->Groups) h = std::max(h, g);
    return h;
}

int highestComponent(const ObjectList &objects)
{
    int h = 0;
    for (const auto &o : objects) h = std::max(h, int(o->ComponentNo));
    return h;
}

}  // namespace

bool CopySelection(const Board &b, Clipboard &clip)
{
    std::vector<TObjekt *> sources;
    std::map<uint16_t, bool> whole;  // component → every member selected
    for (const auto &o : b.objects) {
        if (o->ComponentNo) {
            auto [it, fresh] = whole.emplace(o->ComponentNo, true);
            // A component starts as whole when first seen, and any unselected member turns it
            // false.
            it->second = it->second && o->Selected;
        }
        if (o->Selected) sources.push_back(o.get());
    }
    if (sources.empty()) return false;
    Clipboard next;
    next.objects = CopyObjects(sources);
    for (auto &c : next.objects) {
        c->Selected = 0;
        for (TObjekt &s : c->Strokes) s.Selected = 0;
        // Every copied component number was seen in the loop above, so the lookup finds an
        // existing entry.
        if (c->ComponentNo && !whole[c->ComponentNo]) {
            c->ComponentNo = 0;
            if (c->Kind == TEXT) c->Form &= uint8_t(~3);  // no longer an ID or value text
        }
    }
    // RenumberGroupsAndComponents takes a Board, so the copies are moved into one and then back.
    Board scratch;  // renumbering works on a list of its own
    scratch.objects = std::move(next.objects);
    RenumberGroupsAndComponents(scratch);
    clip.objects = std::move(scratch.objects);
    // Unset, so the anchor of the new contents comes from PasteReference.
    clip.reference.reset();
    return true;
}

DPoint PasteReference(const ObjectList &objects)
{
    std::optional<DPoint> best;
    // A candidate replaces the one found so far when it lies not further right and not lower.
    const auto offer = [&best](double x, double y) {
        // From (5,10), the point (3,12) takes its place, while (2,9) does not, because its y is
        // smaller.
        if (!best || (x <= best->x && y >= best->y)) best = DPoint{x, y};
    };
    for (const auto &o : objects)
        if (o->isPadLike()) {
            const FPoint c = GetCentre(*o);
            offer(c.x, c.y);
        }
    if (!best)
        for (const auto &o : objects)
            if (o->Kind == TRACK || o->Kind == ZONE)
                for (const FPoint &p : o->Points) offer(p.x, p.y);
    // Fallback to the first object's centre; an empty list gives (0,0).
    if (!best && !objects.empty()) {
        const FPoint c = GetCentre(*objects.front());
        best = DPoint{c.x, c.y};
    }
    return best.value_or(DPoint{0, 0});
}

bool PlaceClipboard(Board &b, const Clipboard &clip, double dx, double dy, bool group)
{
    const int32_t groupShift = highestGroup(b.objects);
    const int componentShift = highestComponent(b.objects);
    // A board highest of 65000 and a clipboard highest of 600 give 65600, so the paste is refused
    // before anything changes.
    if (componentShift + highestComponent(clip.objects) > 65535) return false;
    DeselectAll(b);
    // Copied again so the same clipboard can be pasted any number of times.
    ObjectList copies = CopyObjectList(clip.objects);
    for (auto &c : copies) {
        MoveBy(*c, dx, dy);
        // Clipboard groups are numbered from 1, so with a board highest of 4, groups 1 and 2
        // become 5 and 6.
        for (int32_t &g : c->Groups) g += groupShift;
        if (c->ComponentNo) c->ComponentNo = uint16_t(c->ComponentNo + componentShift);
        c->Id = NewObjectId();
        c->Selected = 1;
        for (TObjekt &s : c->Strokes) s.Selected = 1;
        b.objects.push_back(std::move(c));
    }
    if (group) GroupSelected(b);
    b.touch();
    return true;
}

}  // namespace tracora
