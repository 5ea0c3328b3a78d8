#include "editing/tools/StandardTool.h"

#include "base/Rounding.h"
#include "editing/EditController.h"
#include "editing/Texts.h"
#include "model/EditingState.h"

#include <algorithm>
#include <cmath>

namespace tracora {

namespace {
constexpr double kOriginGrip = 8;  // pixels around the origin marker that grab it
}  // namespace

QString StandardTool::helpText() const { return kHelpStandard.str(); }

bool StandardTool::overOrigin(const ToolContext &c, QPointF pixel) const
{
    const QPointF o = c.host.toPixel({double(c.state.board.OriginX), double(c.state.board.OriginY)});
    return std::abs(pixel.x() - o.x()) <= kOriginGrip && std::abs(pixel.y() - o.y()) <= kOriginGrip;
}

ToolResponse StandardTool::pointer(ToolContext &c, const PointerEvent &e)
{
    if (!c.board()) return ToolResponse::nothing();
    if (draggingOrigin_) return dragOrigin(c, e);
    if (e.isPress(PointerButton::Left) && overOrigin(c, e.pixel)) {
        draggingOrigin_ = true;
        c.gesture.begin();
        return ToolResponse::nothing();
    }
    if (e.type == PointerEvent::Type::Move)
        c.host.setCursor(overOrigin(c, e.pixel) ? ToolCursor::Hand : ToolCursor::Arrow);
    return ToolResponse::nothing();
}

ToolResponse StandardTool::dragOrigin(ToolContext &c, const PointerEvent &e)
{
    if (e.isRelease(PointerButton::Left)) {
        draggingOrigin_ = false;
        return ToolResponse::commit();
    }
    if (e.type != PointerEvent::Type::Move) return ToolResponse::nothing();
    BoardRecord &r = c.state.board;
    const DPoint p = c.host.snap(e.board, e.modifiers);
    const int32_t x = std::clamp(roundToInt(p.x), 0, std::max(0, r.Width));
    const int32_t y = std::clamp(roundToInt(p.y), -std::max(0, r.Height), 0);
    if (x == r.OriginX && y == r.OriginY) return ToolResponse::nothing();
    r.OriginX = x;
    r.OriginY = y;
    return ToolResponse::changed();
}

ToolResponse StandardTool::end(ToolContext &, EndReason)
{
    draggingOrigin_ = false;
    return ToolResponse::revert();
}

}  // namespace tracora
