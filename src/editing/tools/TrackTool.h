#pragma once
#include "editing/HitTest.h"
#include "editing/Tool.h"
#include "model/Objekt.h"

#include <optional>

namespace tracora {

// Track and Zone modes: each left click fixes a node (with the bend of the bend mode before
// it), a right click, ESC or another mode finishes the object; a zone also closes on its
// first node. SPACE cycles the bend, DELETE takes the last node back, the arrows step the
// width of a track under construction, F9 puts a via (a zone changes side).
class TrackTool : public Tool {
public:
    explicit TrackTool(bool zone) : zone_(zone) {}
    EditMode mode() const override { return zone_ ? EditMode::Zone : EditMode::Track; }
    ToolResponse begin(ToolContext &c) override;
    ToolResponse pointer(ToolContext &c, const PointerEvent &e) override;
    ToolResponse key(ToolContext &c, const KeyEvent &e, bool &taken) override;
    ToolResponse end(ToolContext &c, EndReason why) override;
    ToolResponse activeLayerChanged(ToolContext &c) override;
    bool busy() const override { return drawing_.has_value(); }
    QString helpText() const override;
    bool bending() const override { return drawing_.has_value(); }

private:
    ToolResponse start(ToolContext &c, DPoint p);
    ToolResponse addNode(ToolContext &c, DPoint p);
    ToolResponse finish(ToolContext &c);
    void showPreview(ToolContext &c);
    ToolResponse via(ToolContext &c);
    ToolResponse takeViaBack(ToolContext &c);
    void cleanUp(ToolContext &c, TObjekt &o);

    void highlightPadUnder(ToolContext &c, DPoint p);

    bool zone_;
    HitTester hits_;
    std::optional<ObjectId> drawing_;  // the object under construction
    DPoint pointer_;  // snapped pointer
    // F9 put a via at the end of the previous track and started a new one; F9 again before
    // the new track has a segment takes this back.
    struct ViaStep {
        ObjectId previousTrack;
        ObjectId via;
        bool converted = false;  // an existing pad became the via
        int previousLayer = 0;
    };
    std::optional<ViaStep> viaStep_;
};

}  // namespace tracora
