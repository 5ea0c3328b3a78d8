/*
 * Builds the selector's list by keeping the board objects of one kind on the filtered layers,
 * turning each into a sort key, sorting the keys and cutting the sorted run into groups of equal
 * keys, each with a localized caption. BuildSelectorList first falls back to the kind's first
 * offered sort key, so keyOf and valueCaption only ever see keys that fit the kind. Each Entry
 * carries its object's index in b.objects, which both breaks ties between equal keys and maps
 * every group back to object ids. SelectOnly then turns a chosen group's ids into the selection.
 */
#include "editing/Selector.h"

#include "base/Rounding.h"
#include "editing/Selection.h"
#include "editing/Texts.h"
#include "model/StrokeFont.h"
#include "view/ViewGeometry.h"

#include <algorithm>
#include <cstdint>

namespace tracora {

namespace {

bool ofKind(const TObjekt &o, SelectorKind kind)
{
    switch (kind) {
    case SelectorKind::AllPads: return o.Kind == PAD;
    // Vias are the PAD objects with ThroughPad set, so every via also appears under AllPads; texts
    // that IsHiddenText reports are left out of the Texts kind.
    case SelectorKind::Vias: return o.Kind == PAD && o.ThroughPad;
    case SelectorKind::SmdPads: return o.Kind == SMDPAD;
    case SelectorKind::Tracks: return o.Kind == TRACK;
    case SelectorKind::Texts: return o.Kind == TEXT && !IsHiddenText(o);
    }
    return false;
}

bool onLayers(const TObjekt &o, SelectorLayers layers)
{
    switch (layers) {
    case SelectorLayers::Copper: return isCopperLayer(o.Layer);
    case SelectorLayers::SilkscreenOutline: return o.Layer == S1 || o.Layer == S2 || o.Layer == O;
    case SelectorLayers::All: return true;
    }
    return false;
}

// A text's SizeB picks the stroke class passed to TextStrokeWidth: exactly 1 or 2 keep their
// value, any other value counts as class 0.
int strokeClass(float sizeB) { return sizeB == 1.0f ? 1 : sizeB == 2.0f ? 2 : 0; }

// One listed object: its numeric key (two numbers for SMD sizes) or, for strings, the folded
// text; `index` keeps list order among equal keys.
struct Entry {
    int64_t a = 0, b = 0;
    QString folded;
    uint32_t index = 0;
};

// Keys are whole board units so that sizes compare exactly; the drill key is 2 × SizeB, so a SizeB
// of 4000 gives 8000, and the annular ring is SizeA − SizeB, so 7000 and 4000 give 3000.
int64_t whole(double units) { return int64_t(roundEven(units)); }

Entry keyOf(const TObjekt &o, SelectorSort sort, uint32_t index)
{
    Entry e;
    e.index = index;
    switch (sort) {
    case SelectorSort::Drill: e.a = whole(2.0 * double(o.SizeB)); break;
    case SelectorSort::AnnularRing: e.a = whole(double(o.SizeA) - double(o.SizeB)); break;
    case SelectorSort::Size: e.a = whole(2.0 * double(o.SizeA)); break;
    case SelectorSort::Form: e.a = o.Form; break;
    case SelectorSort::SmdSize:
        e.a = whole(o.SizeA);
        e.b = whole(o.SizeB);
        break;
    case SelectorSort::Width: e.a = o.ParamA; break;
    case SelectorSort::Height: e.a = whole(o.SizeA); break;
    case SelectorSort::Thickness: e.a = TextStrokeWidth(o.SizeA, strokeClass(o.SizeB)); break;
    // The string key is case-folded so that "gnd" and "GND" fall into one group; the caption shows
    // the text of that group's first entry.
    case SelectorSort::String: e.folded = o.Text.toCaseFolded(); break;
    }
    return e;
}

// Fields the sort does not use stay 0 or empty in every entry, so only the sort's own field
// decides equality.
bool sameKey(const Entry &x, const Entry &y) { return x.a == y.a && x.b == y.b && x.folded == y.folded; }

QString valueCaption(const Entry &e, const TObjekt &first, SelectorSort sort, bool mil)
{
    switch (sort) {
    case SelectorSort::Form: return PadFormName(int(e.a));
    case SelectorSort::SmdSize: return FormatLength(double(e.a), mil) + QStringLiteral(" x ") + FormatLength(double(e.b), mil);
    case SelectorSort::String: return u'"' + first.Text + u'"';
    default: return FormatLength(double(e.a), mil);
    }
}

}  // namespace

std::vector<SelectorSort> SelectorSortKeys(SelectorKind kind)
{
    switch (kind) {
    case SelectorKind::AllPads:
    case SelectorKind::Vias:
        return {SelectorSort::Drill, SelectorSort::AnnularRing, SelectorSort::Size, SelectorSort::Form};
    case SelectorKind::SmdPads: return {SelectorSort::SmdSize};
    case SelectorKind::Tracks: return {SelectorSort::Width};
    case SelectorKind::Texts: return {SelectorSort::Height, SelectorSort::Thickness, SelectorSort::String};
    }
    return {};
}

QString SelectorKindCaption(SelectorKind kind)
{
    switch (kind) {
    case SelectorKind::AllPads: return kSelectorAllPads.str();
    case SelectorKind::Vias: return kSelectorVias.str();
    case SelectorKind::SmdPads: return kSelectorSmdPads.str();
    case SelectorKind::Tracks: return kSelectorTracks.str();
    case SelectorKind::Texts: return kSelectorTextObjects.str();
    }
    return {};
}

QString SelectorSortCaption(SelectorSort sort)
{
    switch (sort) {
    case SelectorSort::Drill: return kSelectorDrill.str();
    case SelectorSort::AnnularRing: return kSelectorRing.str();
    case SelectorSort::Size:
    case SelectorSort::SmdSize: return kSelectorSize.str();
    case SelectorSort::Form: return kSelectorForm.str();
    case SelectorSort::Width: return kSelectorWidth.str();
    case SelectorSort::Height: return kSelectorHeight.str();
    case SelectorSort::Thickness: return kSelectorThickness.str();
    case SelectorSort::String: return kSelectorString.str();
    }
    return {};
}

QString SelectorLayersCaption(SelectorLayers layers)
{
    switch (layers) {
    case SelectorLayers::Copper: return kSelectorCopper.str();
    case SelectorLayers::SilkscreenOutline: return kSelectorSilkscreen.str();
    case SelectorLayers::All: return kSelectorAllLayers.str();
    }
    return {};
}

QString PadFormName(int form)
{
    if (form < 1 || form > int(kPadFormNames.size())) return QString::number(form);
    return kPadFormNames[size_t(form - 1)]->str();
}

SelectorList BuildSelectorList(const Board &b, SelectorKind kind, SelectorSort sort, SelectorLayers layers, bool mil)
{
    const std::vector<SelectorSort> offered = SelectorSortKeys(kind);
    // Each of the five kinds offers at least one key, so front() always has an element.
    if (std::find(offered.begin(), offered.end(), sort) == offered.end()) sort = offered.front();

    std::vector<Entry> entries;
    for (uint32_t i = 0; i < b.objects.size(); ++i) {
        const TObjekt &o = *b.objects[i];
        if (ofKind(o, kind) && onLayers(o, layers)) entries.push_back(keyOf(o, sort, i));
    }
    // The order is a, then b, then folded text, then board index, so equal keys keep board order
    // and each group's first entry is its earliest object.
    std::sort(entries.begin(), entries.end(), [](const Entry &x, const Entry &y) {
        if (x.a != y.a) return x.a < y.a;
        if (x.b != y.b) return x.b < y.b;
        if (const int c = x.folded.compare(y.folded); c != 0) return c < 0;
        return x.index < y.index;
    });

    SelectorList list;
    list.count = int(entries.size());
    for (size_t i = 0; i < entries.size();) {
        // end advances while the next entry equals the run's first; keys 8000, 8000, 10000 give
        // two groups, captioned "… x 2" and "… x 1".
        size_t end = i + 1;
        while (end < entries.size() && sameKey(entries[i], entries[end])) ++end;
        SelectorGroup g;
        g.members.reserve(end - i);
        for (size_t k = i; k < end; ++k) g.members.push_back(b.objects[entries[k].index]->Id);
        g.caption = valueCaption(entries[i], *b.objects[entries[i].index], sort, mil) + QStringLiteral("   x ") +
                    QString::number(end - i);
        list.groups.push_back(std::move(g));
        i = end;
    }
    return list;
}

QString SelectorMemberCaption(int n) { return QStringLiteral("# ") + QString::number(n); }

QString SelectorCountText(int count)
{
    return QString::number(count) + (count == 1 ? kSelectorOne.str() : kSelectorMany.str());
}

bool SelectOnly(Board &b, const std::vector<ObjectId> &ids)
{
    // Every mark is recorded before DeselectAll because clearing and reselecting both change
    // marks; comparing afterwards reports a change only where the final mark differs, and ids that
    // b.find no longer resolves are skipped.
    std::vector<uint8_t> before;
    before.reserve(b.objects.size());
    for (const auto &o : b.objects) before.push_back(o->Selected);
    DeselectAll(b);
    for (ObjectId id : ids)
        if (TObjekt *o = b.find(id)) Select(b, *o, true, true);
    for (size_t i = 0; i < b.objects.size(); ++i)
        if (b.objects[i]->Selected != before[i]) return true;
    return false;
}

}  // namespace tracora
