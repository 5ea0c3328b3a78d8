/*
 * DropMacro copies the macro's visible objects into a Clipboard and detaches them from components
 * unless they are to form one. It may turn copper pads into through pads, then places them at the
 * drop point through PlaceClipboard and groups the selection. As a component it then completes the
 * label texts, numbers the component and aligns its texts. MacroDragOutline makes loose copies for
 * the drag display and leaves the board alone.
 */
#include "editing/MacroDrop.h"

#include "editing/Clipboard.h"
#include "model/Component.h"
#include "model/StrokeFont.h"

#include <set>

namespace tracora {
namespace {

void makeThroughPad(TObjekt &o)
{
    // Pads off copper layers keep their ThroughPad value.
    if (o.Kind == PAD && isCopperLayer(o.Layer)) o.ThroughPad = 1;
}

}  // namespace

MacroDropResult DropMacro(Board &b, const ObjectList &macro, DPoint at, const MacroDropOptions &opt)
{
    Clipboard clip;
    std::vector<TObjekt *> sources;
    for (const auto &o : macro)
        if (!IsHiddenText(*o)) sources.push_back(o.get());
    // A macro holding only hidden texts gives Empty, and nothing is placed.
    if (sources.empty()) return MacroDropResult::Empty;
    clip.objects = CopyObjects(sources);
    for (auto &c : clip.objects) {
        if (!opt.asComponent) {
            c->ComponentNo = 0;
            if (c->Kind == TEXT) c->Form &= uint8_t(~3);  // no component, no ID or value text
        }
        if (opt.throughPads) makeThroughPad(*c);
    }
    // PlaceClipboard is called with offsets (at.x, at.y), so the macro's reference point lands on
    // the drop point.
    if (!PlaceClipboard(b, clip, at.x, at.y, false)) return MacroDropResult::TooManyComponents;
    GroupSelected(b);

    // The distinct component numbers among the selected objects. With two or more, the copy is
    // still placed and grouped, but no new component is made.
    std::set<uint16_t> components;
    for (const auto &o : b.objects)
        if (o->Selected && o->ComponentNo) components.insert(o->ComponentNo);
    if (opt.asComponent && components.size() <= 1) {
        CreateMissingLabelTexts(b.objects, QString(), opt.valueText, opt.idVisible, opt.valueVisible);
        const uint16_t n = MakeComponent(b.objects);
        // MakeComponent answering 0 means no number was available.
        if (!n) return MacroDropResult::TooManyComponents;
        TObjekt *value = ComponentValueText(b.objects, n);
        // Only a value text without strokes gets them generated.
        if (value && value->Strokes.empty()) GenerateStrokes(*value, false);
        AlignComponentTexts(b.objects, n, true, false);
    }
    b.touch();
    return MacroDropResult::Placed;
}

std::vector<TObjekt> MacroDragOutline(const ObjectList &macro, DPoint at, bool throughPads)
{
    std::vector<TObjekt> out;
    out.reserve(macro.size());
    for (const auto &o : macro) {
        if (IsHiddenText(*o)) continue;
        TObjekt copy = *o;
        // Connections are dropped so the copies refer to no board objects.
        copy.Connections.clear();
        MoveBy(copy, at.x, at.y);
        if (throughPads) makeThroughPad(copy);
        out.push_back(std::move(copy));
    }
    return out;
}

}  // namespace tracora
