#include "model/Objekt.h"
#include "model/Outline.h"

namespace tracora {

// Bounds serve rotation, mirroring, centring and component boxes, none of which should
// depend on which layer's ground plane happens to be on: spokes stay out.
DRect GetBounds(const TObjekt &o)
{
    OutlineContext ctx;
    ctx.suppressSpokes = true;
    return GetBounds(o, ctx);
}

}  // namespace tracora
