/*
 * Builds paint contexts. forRecord copies a board record's size, origin, grid, layer switches and
 * stored zoom and scroll; forView starts from that and replaces the mapping with the view's own,
 * mirroring included.
 */
#include "view/DrawContext.h"

#include "model/EditingState.h"
#include "view/ViewGeometry.h"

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

DrawContext DrawContext::forView(const EditingState &s, const ViewMapping &m)
{
    DrawContext c = forRecord(s.board);
    c.map.zoom = m.zoom;
    c.map.offsetX = m.scrollX;
    c.map.offsetY = m.scrollY;
    c.map.mirrored = m.mirrored;
    // Only the mapping's width follows the view; the context's own boardWidth keeps the record's
    // value.
    c.map.boardWidth = m.width;
    return c;
}

}  // namespace tracora
