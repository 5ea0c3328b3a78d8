#include "model/OutlineCache.h"

namespace tracora {

const Polygon &OutlineCache::get(const TObjekt &o)
{
    auto it = map_.find(&o);
    // Only pads with a thermal connection carry layer-dependent geometry (their spokes).
    const bool layerBound = o.isPadLike() && o.OptB;
    if (it != map_.end() && (!layerBound || it->second.layer == ctx_.layer)) return it->second.poly;
    Entry e{OutlinePolygon(o, 1, ctx_, grow_), ctx_.layer};
    if (it != map_.end()) {
        it->second = std::move(e);
        return it->second.poly;
    }
    return map_.emplace(&o, std::move(e)).first->second.poly;
}

}  // namespace tracora
