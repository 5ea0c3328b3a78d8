/*
 * Sets selection marks, copying each mark to a text's strokes and spreading it across a component
 * or outermost group.
 */
#include "editing/Selection.h"

namespace tracora {

namespace {

void setMark(TObjekt &o, uint8_t v)
{
    o.Selected = v;
    if (o.Kind == TEXT)
        for (TObjekt &s : o.Strokes) s.Selected = v;
}

}  // namespace

void Select(Board &b, TObjekt &o, bool on, bool single)
{
    const uint8_t v = on ? 1 : 0;
    // Returning early on an unchanged mark means a member already in the new state is not passed
    // on.
    if (o.Selected == v || IsHiddenText(o)) return;
    setMark(o, v);
    if (single || IsIdText(o) || IsValueText(o)) return;
    const uint16_t component = o.ComponentNo;
    const bool grouped = !o.Groups.empty();
    const int32_t group = grouped ? o.Groups.back() : 0;
    // Component number 0 and an empty group list both mean no membership.
    if (!component && !grouped) return;
    for (auto &other : b.objects) {
        // A single pass: members found are marked but not expanded further.
        if (other.get() == &o || other->Selected == v || IsHiddenText(*other)) continue;
        const bool sameComponent = component && other->ComponentNo == component;
        const bool sameGroup = grouped && !other->Groups.empty() && other->Groups.back() == group;
        if (sameComponent || sameGroup) setMark(*other, v);
    }
}

bool DeselectAll(Board &b)
{
    bool any = false;
    for (auto &o : b.objects)
        if (o->Selected) {
            setMark(*o, 0);
            any = true;
        }
    return any;
}

int SelectedCount(const Board &b)
{
    int n = 0;
    for (const auto &o : b.objects) n += o->Selected ? 1 : 0;
    return n;
}

}  // namespace tracora
