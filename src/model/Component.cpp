/*
 * Works out and edits components, the objects of one list that share a nonzero ComponentNo,
 * together with their last ID and value texts. SideTally and ObjectsOnTop decide a component's
 * side, and the text creation and alignment code uses that side. placementOf computes
 * pick-and-place centres for PlacementPosition, PlacementPositionOf and PlacementPositions. The
 * editing functions change the list in place and leave undo to the caller. AlignComponentTexts is
 * called both to test and to apply: ApplyComponentTexts asks it first whether the texts stood
 * aligned, and only then re-aligns them after editing.
 */
#include "model/Component.h"

#include "base/DPoint.h"
#include "base/Rounding.h"
#include "model/StrokeFont.h"

#include <algorithm>
#include <cmath>

namespace tracora {

void SideTally::add(const TObjekt &o)
{
    // The flags only ever turn on, so the order in which objects are added does not matter.
    s1 = s1 || o.Layer == S1;
    s2 = s2 || o.Layer == S2;
    if (o.Layer == C1 || o.Layer == C2) {
        c1 = c1 || o.Layer == C1;
        c2 = c2 || o.Layer == C2;
        // An SMD pad counts only when it lies on C1 or C2.
        smdOnCopper = smdOnCopper || o.Kind == SMDPAD;
    }
}

bool SideTally::top() const
{
    // Silkscreen on exactly one of S1 or S2 decides the side. Otherwise copper on exactly one of
    // C1 or C2 decides it: C1 with an SMD pad, or C2 without one, is the top side. For example,
    // through pads only on C2 give top, and SMD pads on C2 give bottom.
    if (s1 != s2) return s1;
    if (c1 != c2) return c1 == smdOnCopper;
    return false;
}

bool ObjectsOnTop(const ObjectList &objects, const std::function<bool(const TObjekt &)> &member)
{
    SideTally tally;
    for (const auto &o : objects)
        if (member(*o)) tally.add(*o);
    return tally.top();
}

namespace {

// Returns the last matching text in list order, so later duplicates win. With `wholeList` the
// component number is ignored.
TObjekt *lastText(ObjectList &objects, uint16_t component, bool wholeList, bool (*role)(const TObjekt &))
{
    TObjekt *found = nullptr;
    for (auto &o : objects)
        if ((wholeList || o->ComponentNo == component) && role(*o)) found = o.get();
    return found;
}

}  // namespace

std::vector<TObjekt *> ComponentMembers(const ObjectList &objects, uint16_t component)
{
    std::vector<TObjekt *> members;
    // Component 0 means "no component", so it never has members.
    if (component == 0) return members;
    for (const auto &o : objects)
        if (o->ComponentNo == component) members.push_back(o.get());
    return members;
}

Side ComponentSide(const ObjectList &objects, uint16_t component)
{
    return ComponentOnTop(objects, component) ? Side::Top : Side::Bottom;
}

bool IsSmdComponent(const ObjectList &objects, uint16_t component)
{
    int smd = 0, pads = 0;
    for (const auto &o : objects) {
        if (o->ComponentNo != component || (o->Layer != C1 && o->Layer != C2)) continue;
        smd += o->Kind == SMDPAD;
        pads += o->Kind == PAD;
    }
    // Ties count as SMD, including a component with no pads on C1 or C2 (0 ≥ 0).
    return smd >= pads;
}

bool ComponentFullySelected(const ObjectList &objects, uint16_t component)
{
    bool any = false;
    for (const auto &o : objects) {
        if (o->ComponentNo != component) continue;
        if (!o->Selected) return false;
        any = true;
    }
    // A component with no members, or component 0, is never fully selected.
    return any && component != 0;
}

bool DissolveComponent(ObjectList &objects, uint16_t component)
{
    if (component == 0) return false;
    // `highest` is the largest outermost group (the last entry of Groups) anywhere in the list, so
    // highest + 1 is a group number no object already uses.
    int32_t highest = 0;
    bool any = false;
    for (const auto &o : objects) {
        if (!o->Groups.empty()) highest = std::max(highest, o->Groups.back());
        any = any || o->ComponentNo == component;
    }
    if (!any) return false;
    // ID and value texts are removed before the numbers are cleared, because afterwards they could
    // no longer be told apart from ordinary members.
    std::erase_if(objects, [component](const std::unique_ptr<TObjekt> &o) {
        return o->ComponentNo == component && IsLabelText(*o);
    });
    for (auto &o : objects)
        if (o->ComponentNo == component) {
            o->ComponentNo = 0;
            // The new group is appended last, so it becomes the outermost group and keeps any
            // inner groups the members had.
            o->Groups.push_back(highest + 1);
        }
    return true;
}

namespace {

// The placement position of the members (in list order) with `id` their last ID text; without
// ID text every member counts and no offset applies.
DPoint placementOf(const std::vector<const TObjekt *> &members, const TObjekt *id)
{
    // PlaceCentre 1 picks S1 and S2, 2 picks the layer range C1 to I2, and any other value picks
    // C1, C2, I1 and I2. Without an ID text the value is 0.
    auto onChosenLayers = [centre = id ? id->PlaceCentre : 0](const TObjekt &o) {
        switch (centre) {
        case 1: return o.Layer == S1 || o.Layer == S2;
        case 2: return o.Layer >= C1 && o.Layer <= I2;
        default: return o.Layer == C1 || o.Layer == C2 || o.Layer == I1 || o.Layer == I2;
        }
    };
    std::vector<const TObjekt *> candidates;
    if (id)
        for (const TObjekt *o : members)
            if (o->Kind != TEXT && onChosenLayers(*o)) candidates.push_back(o);
    // When no member lies on the chosen layers, or there is no ID text, every member counts, texts
    // included.
    if (candidates.empty()) candidates = members;
    if (candidates.empty()) return {0, 0};
    // Only the rotation left over after whole quarter turns is measured out. For example, 135°
    // gives r = 45, and 90° gives r = 0. Because C++ `%` keeps the sign, -100° gives -10.
    const double r = id ? double(int64_t(std::llround(id->PlaceRotation)) % 90) : 0.0;
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    bool first = true;
    for (const TObjekt *o : candidates) {
        DRect b;
        // Each member is copied, turned back by r and measured there. The box centre found in that
        // frame is turned forward by r afterwards, which gives a box aligned with the component
        // rather than with the board.
        if (r != 0) {
            TObjekt turned = *o;
            RotateAbout(turned, 0, 0, -r);
            b = GetBounds(turned);
        } else {
            b = GetBounds(*o);
        }
        // Bounds may come with their sides in either order, so each box is normalised before the
        // union.
        const double l = std::min(b.left, b.right), rr = std::max(b.left, b.right);
        const double lo = std::min(b.top, b.bottom), hi = std::max(b.top, b.bottom);
        if (first) {
            xmin = l, xmax = rr, ymin = lo, ymax = hi;
            first = false;
        } else {
            xmin = std::min(xmin, l), xmax = std::max(xmax, rr);
            ymin = std::min(ymin, lo), ymax = std::max(ymax, hi);
        }
    }
    FPoint c{float((xmin + xmax) / 2), float((ymin + ymax) / 2)};
    if (r != 0) c = RotatePoint(c, 0, 0, r);
    DPoint p{c.x, c.y};
    if (id) {
        p.x += id->PlaceOffsetX;
        // The y offset is subtracted because board y grows upwards while a positive offset means
        // down on the screen.
        p.y -= id->PlaceOffsetY;
    }
    return p;
}

}  // namespace

DPoint PlacementPosition(const ObjectList &objects, uint16_t component, bool wholeList)
{
    std::vector<const TObjekt *> members;
    const TObjekt *id = nullptr;
    for (const auto &o : objects)
        if (wholeList || (component != 0 && o->ComponentNo == component)) {
            members.push_back(o.get());
            if (IsIdText(*o)) id = o.get();
        }
    // On the board, a component without an ID text is placed at (0, 0). Only the macro preview
    // (`wholeList`) falls back to the centre of all members.
    if (!id && !wholeList) return {0, 0};
    return placementOf(members, id);
}

DPoint PlacementPositionOf(const std::vector<const TObjekt *> &members, bool wholeList)
{
    const TObjekt *id = nullptr;
    for (const TObjekt *o : members)
        if (IsIdText(*o)) id = o;
    if (!id && !wholeList) return {0, 0};
    return placementOf(members, id);
}

std::vector<std::pair<uint16_t, DPoint>> PlacementPositions(const ObjectList &objects, bool onlyInUse)
{
    // One pass sorts the members by component; the positions follow per component.
    std::vector<std::vector<const TObjekt *>> members;
    std::vector<const TObjekt *> ids;
    // Every uint16_t component number indexes this table directly. `slot` maps a number to its
    // bucket in `members` and `ids`.
    std::vector<int32_t> slot(65536, -1);
    for (const auto &o : objects) {
        const uint16_t n = o->ComponentNo;
        if (n == 0) continue;
        if (slot[n] < 0) {
            slot[n] = int32_t(members.size());
            members.emplace_back();
            ids.push_back(nullptr);
        }
        members[size_t(slot[n])].push_back(o.get());
        // The last ID text in list order is kept, matching ComponentIdText.
        if (IsIdText(*o)) ids[size_t(slot[n])] = o.get();
    }
    std::vector<std::pair<uint16_t, DPoint>> positions;
    // Walking the table in number order makes the result sorted by component number. Components
    // without an ID text are left out.
    for (size_t n = 1; n < slot.size(); ++n) {
        if (slot[n] < 0) continue;
        const TObjekt *id = ids[size_t(slot[n])];
        if (id && (!onlyInUse || id->UsePickPlace == 1))
            positions.emplace_back(uint16_t(n), placementOf(members[size_t(slot[n])], id));
    }
    return positions;
}

std::vector<DPoint> PlacementMarkers(const ObjectList &objects)
{
    std::vector<DPoint> markers;
    for (const auto &[n, p] : PlacementPositions(objects, true)) markers.push_back(p);
    return markers;
}

int NextComponentNumber(const ObjectList &objects)
{
    int h = 0;
    for (const auto &o : objects) h = std::max(h, int(o->ComponentNo));
    // With 65535 in use this returns 65536, which does not fit a component number. MakeComponent
    // checks for that case.
    return h + 1;
}

bool ComponentOnTop(const ObjectList &objects, uint16_t component)
{
    return ObjectsOnTop(objects, [component](const TObjekt &o) { return o.ComponentNo == component; });
}

bool ListOnTop(const ObjectList &objects)
{
    return ObjectsOnTop(objects, [](const TObjekt &) { return true; });
}

std::optional<ComponentBox> ComponentRect(const ObjectList &objects, uint16_t component, bool wholeList)
{
    std::optional<ComponentBox> box;
    for (const auto &o : objects) {
        // ID and value texts never widen the box, so their placement beside it does not feed back
        // into it.
        if (!(wholeList || o->ComponentNo == component) || IsLabelText(*o)) continue;
        const DRect r = GetBounds(*o);
        const ComponentBox b{double(std::min(r.left, r.right)), double(std::min(r.top, r.bottom)),
                         double(std::max(r.left, r.right)), double(std::max(r.top, r.bottom))};
        if (!box) {
            box = b;
            continue;
        }
        box->xmin = std::min(box->xmin, b.xmin);
        box->ymin = std::min(box->ymin, b.ymin);
        box->xmax = std::max(box->xmax, b.xmax);
        box->ymax = std::max(box->ymax, b.ymax);
    }
    return box;
}

TObjekt *ComponentIdText(ObjectList &objects, uint16_t component, bool wholeList)
{
    return lastText(objects, component, wholeList, IsIdText);
}

TObjekt *ComponentValueText(ObjectList &objects, uint16_t component, bool wholeList)
{
    return lastText(objects, component, wholeList, IsValueText);
}

uint16_t MakeComponent(ObjectList &objects)
{
    bool any = false;
    for (const auto &o : objects) any = any || o->Selected;
    if (!any) return 0;
    int highest = 0;
    // Only unselected objects count toward `highest`, because the selected ones are about to be
    // renumbered.
    for (const auto &o : objects)
        if (!o->Selected) highest = std::max(highest, int(o->ComponentNo));
    if (highest + 1 > 65535) return 0;
    for (auto &o : objects)
        if (o->Selected) {
            // Clearing the selected objects' numbers first makes NextComponentNumber see only the
            // unselected ones. For example, if unselected objects use 1 and 4 and the selection
            // was component 7, the new component is 5.
            o->Groups.clear();
            o->ComponentNo = 0;
        }
    const uint16_t n = uint16_t(NextComponentNumber(objects));
    for (auto &o : objects)
        if (o->Selected) o->ComponentNo = n;
    return n;
}

bool AlignComponentTexts(ObjectList &objects, uint16_t component, bool apply, bool onlyVisible, bool wholeList)
{
    TObjekt *id = ComponentIdText(objects, component, wholeList);
    TObjekt *value = ComponentValueText(objects, component, wholeList);
    if (!id || !value) return false;
    const std::optional<ComponentBox> rect = ComponentRect(objects, component, wholeList);
    // A component with only texts gets an empty box at the origin.
    const ComponentBox r = rect.value_or(ComponentBox{});
    const double w = r.xmax - r.xmin, h = r.ymax - r.ymin;
    // A box exactly as wide as it is tall counts as wide, so the texts go above it.
    const bool tall = std::abs(w) < std::abs(h);
    // Heights are rounded to even values. With `onlyVisible`, a text whose OptA is 0 counts as
    // zero high.
    auto height = [onlyVisible](const TObjekt &t) { return onlyVisible && t.OptA == 0 ? 0.0 : roundEven(t.SizeA); };
    const double d = height(*id), c = height(*value);
    // `e` is the gap, half the taller text. For example, two 13000-high texts give e = 6500. In
    // the wide case the value then sits at ymax + 6500 and the ID at ymax + 26000, stacked above
    // the value.
    const double e = std::floor(std::max(c, d) / 2);
    DPoint valueAt, idAt;
    if (!tall) {
        valueAt = {r.xmin, r.ymax + e};
        idAt = c > 0 ? DPoint{r.xmin, r.ymax + 2 * e + c} : DPoint{r.xmin, r.ymax + e};
    } else {
        // In the tall case both texts start at xmax + e. The ID top-aligns with the box, and the
        // value goes below it.
        valueAt = d > 0 ? DPoint{r.xmax + e, r.ymax - c - e - d} : DPoint{r.xmax + e, r.ymax - c};
        idAt = {r.xmax + e, r.ymax - d};
    }
    auto mirrored = [&](const TObjekt &t, DPoint p) {
        // Texts on C2 or S2 move to the other edge of the box: by the box width when it is wide,
        // or to xmin − e when it is tall.
        if (t.Layer == C2 || t.Layer == S2) p.x = tall ? r.xmin - e : p.x + w;
        return p;
    };
    valueAt = mirrored(*value, valueAt);
    idAt = mirrored(*id, idAt);
    auto near = [](const TObjekt &t, DPoint p) {
        // Coordinates are compared after even rounding, with a tolerance of 1000 units on each
        // axis.
        return std::abs(roundEven(t.X) - roundEven(p.x)) <= 1000 && std::abs(roundEven(t.Y) - roundEven(p.y)) <= 1000;
    };
    // The alignment test uses the positions before any move, so with `apply` the answer reports
    // the earlier state.
    const bool aligned = near(*id, idAt) && near(*value, valueAt);
    if (apply) {
        MoveBy(*id, idAt.x - id->X, idAt.y - id->Y);
        MoveBy(*value, valueAt.x - value->X, valueAt.y - value->Y);
    }
    return aligned;
}

bool CreateMissingLabelTexts(ObjectList &objects, const QString &idText, const QString &valueText, bool idVisible,
                             bool valueVisible, const LabelStyle &style)
{
    bool haveId = false, haveValue = false;
    uint16_t component = 0;
    for (const auto &o : objects) {
        if (!o->Selected) continue;
        haveId = haveId || IsIdText(*o);
        haveValue = haveValue || IsValueText(*o);
        // The component number comes from the first selected object that has a nonzero one.
        if (!component) component = o->ComponentNo;
    }
    if (haveId && haveValue) return false;
    const bool top = ObjectsOnTop(objects, [](const TObjekt &o) { return o.Selected != 0; });
    // New texts go on S1 for a top-side selection. Otherwise they go on S2 and are mirrored
    // (`!top`).
    const int layer = top ? S1 : S2;
    auto make = [&](const QString &text, uint8_t role, bool visible) {
        TObjekt t = NewObject();
        InitText(t, {0, 0}, text, layer, style.height, style.strokeClass, style.style, !top, false, 0);
        t.Form = role;
        t.OptA = visible ? 1 : 0;
        t.Selected = 1;
        t.ComponentNo = component;
        // The strokes are built and selected together with the text, so the new text is drawn and
        // moved as part of the selection.
        GenerateStrokes(t, false);
        for (TObjekt &s : t.Strokes) s.Selected = 1;
        objects.push_back(std::make_unique<TObjekt>(std::move(t)));
    };
    if (!haveId) make(idText, 1, idVisible);
    if (!haveValue) make(valueText, 2, valueVisible);
    return true;
}

bool ApplyComponentTexts(ObjectList &objects, uint16_t component, const LabelEdit &edit, bool create, bool wholeList)
{
    // The alignment state is taken before any height or text change, with hidden texts counted at
    // full height.
    const bool alignedBefore = AlignComponentTexts(objects, component, false, false, wholeList);
    bool created = false;
    bool top = true;
    bool sideKnown = false;
    auto apply = [&](TObjekt *t, const LabelRole &role, uint8_t form) {
        if (!t) {
            if (!create) return;
            if (!sideKnown) {
                // The side is computed at most once, and only when a text actually has to be
                // created.
                top = wholeList ? ListOnTop(objects) : ComponentOnTop(objects, component);
                sideKnown = true;
            }
            const int layer = role.layer.value_or(top ? S1 : S2);
            TObjekt o = NewObject();
            InitText(o, {0, 0}, role.text.value_or(QString()), layer, edit.height.value_or(13000),
                     edit.strokeClass.value_or(1), edit.style.value_or(1), layer == C2 || layer == S2, false, 0);
            o.Form = form;
            o.OptA = role.visible.value_or(false) ? 1 : 0;
            o.Selected = 1;
            o.ComponentNo = component;
            GenerateStrokes(o, false);
            for (TObjekt &st : o.Strokes) st.Selected = 1;
            objects.push_back(std::make_unique<TObjekt>(std::move(o)));
            created = true;
            return;
        }
        if (role.text) t->Text = *role.text;
        if (role.layer) {
            t->Layer = uint8_t(*role.layer);
            // OptB follows the new layer: 1 on C2 or S2, 0 otherwise.
            t->OptB = (*role.layer == C2 || *role.layer == S2) ? 1 : 0;
        }
        if (edit.height) t->SizeA = std::round(*edit.height);
        if (edit.style) t->ParamA = *edit.style;
        if (edit.strokeClass) t->SizeB = float(*edit.strokeClass);
        if (role.visible) t->OptA = *role.visible ? 1 : 0;
        GenerateStrokes(*t, false);
        // The rebuilt strokes take over the text's selection state.
        for (TObjekt &st : t->Strokes) st.Selected = t->Selected;
    };
    apply(ComponentIdText(objects, component, wholeList), edit.id, 1);
    apply(ComponentValueText(objects, component, wholeList), edit.value, 2);
    // Texts moved by hand, which were not aligned before, keep their places unless a text was just
    // created.
    if (created || alignedBefore) AlignComponentTexts(objects, component, true, false, wholeList);
    return created;
}

void ApplyPlacementData(TObjekt &idText, const PlacementEdit &edit)
{
    if (edit.rotation) idText.PlaceRotation = *edit.rotation;
    // Package and comment are cut to 255 characters.
    if (edit.package) idText.Package = edit.package->left(255);
    if (edit.comment) idText.Comment = edit.comment->left(255);
    if (edit.centre) idText.PlaceCentre = *edit.centre;
    if (edit.offsetX) idText.PlaceOffsetX = *edit.offsetX;
    if (edit.offsetY) idText.PlaceOffsetY = *edit.offsetY;
    if (edit.use) idText.UsePickPlace = *edit.use ? 1 : 0;
}

bool LabelUpsideDown(const TObjekt &text)
{
    if (!IsLabelText(text)) return false;
    // `plain` holds when OptB and OptC are both set or both clear. In that case rotations from
    // 45.001° to 224.999° read upside down. Otherwise the range shifts by 90° to 135°–314.999°,
    // with ParamC counting 360000 per full turn.
    const bool plain = (text.OptB != 0) == (text.OptC != 0);
    const int32_t r = text.ParamC;
    return plain ? (r >= 45001 && r <= 224999) : (r >= 135000 && r <= 314999);
}

void TurnLabelReadable(TObjekt &text)
{
    if (!LabelUpsideDown(text)) return;
    // The modulo keeps a non-negative ParamC below 360000: for example, 200000 becomes 20000. The
    // strokes are regenerated with the turn applied.
    text.ParamC = (text.ParamC + 180000) % 360000;
    GenerateStrokes(text, true);
}

}  // namespace tracora
