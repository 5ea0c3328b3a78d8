#pragma once
#include "model/Board.h"
#include "model/ObjectId.h"

#include <QString>
#include <vector>

namespace tracora {

// The selector lists the objects of one kind grouped by one of their sizes, so that all pads
// with a 0.8 mm drill, all tracks of one width or all texts "GND" can be selected at once.

// The kinds, in the order of the kind list.
enum class SelectorKind { AllPads, Vias, SmdPads, Tracks, Texts };
// The sort keys. A kind offers those of SelectorSortKeys.
enum class SelectorSort { Drill, AnnularRing, Size, Form, SmdSize, Width, Height, Thickness, String };
// The layer filter, in the order of the layer list.
enum class SelectorLayers { Copper, SilkscreenOutline, All };

// The sort keys a kind offers, in the order of the sort list: pads and vias drill, annular
// ring, size, form; SMD pads size; tracks width; texts height, thickness, string.
std::vector<SelectorSort> SelectorSortKeys(SelectorKind kind);
// Caption of a kind, a sort key, a layer filter and a pad form (1..9) in the current language.
QString SelectorKindCaption(SelectorKind kind);
QString SelectorSortCaption(SelectorSort sort);
QString SelectorLayersCaption(SelectorLayers layers);
QString PadFormName(int form);

// One distinct key value: its caption ("0.800 mm   x 3") and its objects in list order.
struct SelectorGroup {
    QString caption;
    std::vector<ObjectId> members;
    bool operator==(const SelectorGroup &) const = default;
};

struct SelectorList {
    std::vector<SelectorGroup> groups;  // ascending key values
    int count = 0;                      // objects in all groups
    bool operator==(const SelectorList &) const = default;
};

// The objects of the board of that kind on the filtered layers, grouped by the sort key in
// ascending order. Lengths are shown in mil or mm; text strings are compared without case and
// shown in double quotes as the first of them in the list reads. Hidden component labels
// cannot be selected and are left out. A sort key the kind does not offer gives its first.
SelectorList BuildSelectorList(const Board &b, SelectorKind kind, SelectorSort sort, SelectorLayers layers, bool mil);

// "# 1", "# 2", ...: the caption of the n-th member of a group (n from 1).
QString SelectorMemberCaption(int n);
// "3 Elemente", "1 Element": the count label.
QString SelectorCountText(int count);

// Deselects everything and selects exactly the listed objects that still exist (no group or
// component members beside them). Answers whether any mark changed; the caller repaints.
bool SelectOnly(Board &b, const std::vector<ObjectId> &ids);

}  // namespace tracora
