#pragma once
#include "editing/SpecialShapes.h"
#include "editing/Tool.h"

namespace tracora {

// Special shape: entering the mode asks for the special-shape dialog; on OK the shape replaces
// the clipboard, placed by its origin, and Paste placement follows; Cancel returns to
// Standard. The dialog's values are kept between uses.
class SpecialShapeTool : public Tool {
public:
    EditMode mode() const override { return EditMode::SpecialShape; }
    ToolResponse begin(ToolContext &c) override;
    ToolResponse pointer(ToolContext &, const PointerEvent &) override { return ToolResponse::nothing(); }
    bool busy() const override { return false; }
    QString helpText() const override;
};

// The values the dialog showed last (the defaults of the language before the first use).
ShapeValues &ShapeMemory();

}  // namespace tracora
