#pragma once
#include "base/DPoint.h"
#include "model/Board.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace tracora {

// Components: objects of one list sharing a ComponentNo (0 = none), described by an optional
// ID text and value text (TEXT objects whose Form has bit 0 or bit 1 set).

inline bool IsLabelText(const TObjekt &o) { return IsIdText(o) || IsValueText(o); }

// The members of component n, in list order (empty for n = 0).
std::vector<TObjekt *> ComponentMembers(const ObjectList &objects, uint16_t component);

// Highest ComponentNo of the list + 1 (1 without components); may be 65536.
int NextComponentNumber(const ObjectList &objects);

// Which side a set of objects belongs to: its silkscreen (S1, S2) all on one layer, and that
// is S1; without silkscreen (or with both), its copper on C1 and C2 all on one layer, and that
// is C1 when an SMD pad is among them, C2 otherwise. Anything else is the bottom side.
bool ComponentOnTop(const ObjectList &objects, uint16_t component);
// The same rule for the whole list (a macro), and for the objects `member` picks.
bool ListOnTop(const ObjectList &objects);
bool ObjectsOnTop(const ObjectList &objects, const std::function<bool(const TObjekt &)> &member);
// The same rule for objects fed one at a time (one walk for many components).
struct SideTally {
    bool s1 = false, s2 = false, c1 = false, c2 = false, smdOnCopper = false;
    void add(const TObjekt &o);
    bool top() const;
};

enum class Side { Top, Bottom };
Side ComponentSide(const ObjectList &objects, uint16_t component);

// At least as many SMD pads as through pads on C1 and C2 (so a component without pads is SMD).
bool IsSmdComponent(const ObjectList &objects, uint16_t component);

// Every member of component n is selected; false when it has none.
bool ComponentFullySelected(const ObjectList &objects, uint16_t component);

// Turns component n back into plain objects kept together as one new outermost group; its ID
// and value texts are removed. The caller records the undo step. Answers whether n had members.
bool DissolveComponent(ObjectList &objects, uint16_t component);

// The pick-and-place position of component n (n = 0 with `wholeList`: the macro preview): the
// centre of the members on the layers the ID text's PlaceCentre names (copper, silkscreen or
// both; every member, texts included, when none lies there), measured in the frame turned by
// PlaceRotation mod 90, plus the offsets (a positive y offset points down on the screen). On
// the board a component without ID text stands at (0, 0). The members are not changed.
DPoint PlacementPosition(const ObjectList &objects, uint16_t component, bool wholeList = false);
// The placement positions of every component with an ID text (with `onlyInUse`, only those
// whose ID text has its placement data in use), by component number, from one pass over the list.
std::vector<std::pair<uint16_t, DPoint>> PlacementPositions(const ObjectList &objects, bool onlyInUse);
// The pick-and-place markers: the positions of the components that use their placement data
// (the drawing leaves out those at (0, 0)).
std::vector<DPoint> PlacementMarkers(const ObjectList &objects);
// The same for the members already collected (in list order); `wholeList` as above.
DPoint PlacementPositionOf(const std::vector<const TObjekt *> &members, bool wholeList = false);

// The union of the bounds of the component's members other than its ID and value texts, in
// board units with y growing upwards; nothing when there are no such members. Component 0 with
// `wholeList` stands for every object of the list (the macro preview).
struct ComponentBox {
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
};
std::optional<ComponentBox> ComponentRect(const ObjectList &objects, uint16_t component, bool wholeList = false);

// The last ID text and the last value text of the component (or of the whole list).
TObjekt *ComponentIdText(ObjectList &objects, uint16_t component, bool wholeList = false);
TObjekt *ComponentValueText(ObjectList &objects, uint16_t component, bool wholeList = false);

// Every selected object leaves its groups and joins one new component numbered
// NextComponentNumber. Answers the number, or 0 (nothing changed) when nothing is selected or
// the number would pass 65535.
uint16_t MakeComponent(ObjectList &objects);

// Moves the ID and value texts of the component to their places beside its rectangle: above
// it when it is at least as wide as it is tall, to its right otherwise. With `onlyVisible`
// hidden texts count as zero high. Answers whether both texts already stood within 0.1 mm of
// those places; with `apply` they are moved there. Nothing happens unless both texts exist.
bool AlignComponentTexts(ObjectList &objects, uint16_t component, bool apply, bool onlyVisible,
                         bool wholeList = false);

// The look of new ID and value texts.
struct LabelStyle {
    float height = 13000;  // 1.3 mm
    int style = 1;         // "Normal"
    int strokeClass = 1;   // "Normal"
};

// Creates the missing ID and/or value text of the selected objects (on S1, or on S2 mirrored
// when the selection lies on the bottom side), selected and numbered like the selected
// component, with the given strings and visibility, appended to the list. The caller aligns
// them once the component is made. Answers whether a text was created.
bool CreateMissingLabelTexts(ObjectList &objects, const QString &idText, const QString &valueText, bool idVisible,
                             bool valueVisible, const LabelStyle &style = {});

// Settings for a component's ID and value texts; what is absent is left as it is.
struct LabelRole {
    std::optional<QString> text;
    std::optional<int> layer;  // C2 and S2 mirror the text
    std::optional<bool> visible;
};
struct LabelEdit {
    LabelRole id, value;
    std::optional<float> height;  // board units
    std::optional<int> style, strokeClass;
};

// Applies `edit` to the ID and value texts of the component (or of the whole list); with
// `create` a missing text is made at (0, 0), selected, numbered like the component, on S1 or
// on S2 mirrored by the component's side, empty and hidden where `edit` says nothing. When a
// text was created the texts are aligned; otherwise texts that stood aligned before follow the
// new heights, and texts moved by hand stay. Answers whether a text was created.
bool ApplyComponentTexts(ObjectList &objects, uint16_t component, const LabelEdit &edit, bool create,
                         bool wholeList = false);

// Pick-and-place data of an ID text; what is absent is left as it is.
struct PlacementEdit {
    std::optional<double> rotation;  // degrees
    std::optional<QString> package, comment;
    std::optional<uint8_t> centre;
    std::optional<float> offsetX, offsetY;  // board units
    std::optional<bool> use;
};
void ApplyPlacementData(TObjekt &idText, const PlacementEdit &edit);

// Whether an ID or value text at its rotation reads upside down, and turning it by another
// 180° about its middle (strokes rebuilt) when it does.
bool LabelUpsideDown(const TObjekt &text);
void TurnLabelReadable(TObjekt &text);

}  // namespace tracora
