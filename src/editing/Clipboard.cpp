#include "editing/Clipboard.h"

#include "editing/Selection.h"
#include "editing/SelectionCommands.h"
#include "model/ReferencePoint.h"

#include <algorithm>
#include <map>
#include <optional>

namespace tracora {

namespace {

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
        if (c->ComponentNo && !whole[c->ComponentNo]) {
            c->ComponentNo = 0;
            if (c->Kind == TEXT) c->Form &= uint8_t(~3);  // no longer an ID or value text
        }
    }
    Board scratch;  // renumbering works on a list of its own
    scratch.objects = std::move(next.objects);
    RenumberGroupsAndComponents(scratch);
    clip.objects = std::move(scratch.objects);
    clip.reference.reset();
    return true;
}

DPoint PasteReference(const ObjectList &objects)
{
    if (const std::optional<DPoint> p = PadOrNodeReference(objects, false)) return *p;
    if (objects.empty()) return {0, 0};
    const FPoint c = GetCentre(*objects.front());
    return {c.x, c.y};
}

bool PlaceClipboard(Board &b, const Clipboard &clip, double dx, double dy, bool group)
{
    const int32_t groupShift = highestGroup(b.objects);
    const int componentShift = highestComponent(b.objects);
    if (componentShift + highestComponent(clip.objects) > 65535) return false;
    DeselectAll(b);
    ObjectList copies = CopyObjectList(clip.objects);
    for (auto &c : copies) {
        MoveBy(*c, dx, dy);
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
