#include "view/DrawContext.h"

namespace tracora {

DrawContext DrawContext::forRecord(const BoardRecord &r)
{
    DrawContext c;
    c.map.zoom = r.Zoom;
    c.map.offsetX = r.ScrollX;
    c.map.offsetY = r.ScrollY;
    c.map.boardWidth = r.Width;
    c.layers = LayerState::of(r);
    c.boardWidth = r.Width;
    c.boardHeight = r.Height;
    c.originX = r.OriginX;
    c.originY = r.OriginY;
    c.grid = r.Grid;
    return c;
}

}  // namespace tracora
