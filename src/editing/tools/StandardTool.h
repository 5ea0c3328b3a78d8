#pragma once
#include "editing/HitTest.h"
#include "editing/RubberBand.h"
#include "editing/Tool.h"

#include <optional>

namespace tracora {

// Standard mode: clicks select (SHIFT toggles, ALT takes a single member of a group or
// component, empty space deselects), the origin marker is dragged to a new place (snapped
// like a drawing point, held inside the work area, one undo step at the release), the
// pointer shows the name of the object under it, and a double click takes the sizes of an
// object as the tool values.
class StandardTool : public Tool {
public:
    EditMode mode() const override { return EditMode::Standard; }
    ToolResponse pointer(ToolContext &c, const PointerEvent &e) override;
    ToolResponse end(ToolContext &c, EndReason why) override;
    bool busy() const override { return draggingOrigin_ || node_.has_value() || move_.has_value() || rect_.has_value(); }
    bool moving() const override { return (move_ && move_->moved) || (node_ && node_->moved); }
    QString helpText() const override;

private:
    bool overOrigin(const ToolContext &c, QPointF pixel) const;
    ToolResponse dragOrigin(ToolContext &c, const PointerEvent &e);
    ToolResponse press(ToolContext &c, const PointerEvent &e);
    ToolResponse hover(ToolContext &c, const PointerEvent &e);
    ToolResponse doubleClick(ToolContext &c, const PointerEvent &e);
    Hit hitAt(ToolContext &c, DPoint p);
    ToolResponse dragNode(ToolContext &c, const PointerEvent &e);
    ToolResponse nodeMenu(ToolContext &c, ObjectId id, int node);
    ToolResponse dragSelection(ToolContext &c, const PointerEvent &e);
    ToolResponse dragRect(ToolContext &c, const PointerEvent &e);

    HitTester hits_;
    bool draggingOrigin_ = false;
    bool overNode_ = false;
    // A node (or a segment's midpoint handle, 500000 + segment) of the single selected
    // track, zone or ring being dragged.
    struct NodeDrag {
        ObjectId id;
        int node = -1;
        bool segment = false;  // ALT at the press on a midpoint handle: the segment moves
        bool inserted = false; // a node was inserted at the midpoint handle
        bool moved = false;
        DPoint press;
        DPoint grab;                   // where the dragged node was
        std::vector<FPoint> original;  // the nodes before the drag
    };
    std::optional<NodeDrag> node_;
    // A press on an object: the selection moves with the first movement.
    struct MoveDrag {
        DPoint press, grab;
        bool moved = false;
        DPoint offset;
        std::vector<RubberNode> rubber;  // track nodes that follow
    };
    std::optional<MoveDrag> move_;
    std::optional<QPointF> rect_;  // pixel where a selection rectangle began
};

// A double click on an object makes its sizes the current and default tool values: the
// width of a track, zone or ring, the diameter and drill of a pad, the size of an SMD pad.
void TakeToolValues(EditingState &s, const TObjekt &o);

}  // namespace tracora
