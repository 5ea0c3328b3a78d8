/*
 * Caches outline polygons by object id: sync empties the map when the board's serial or revision
 * differs, and get builds missing or stale entries at scale 1.
 */
#include "model/OutlineCache.h"

namespace tracora {

void OutlineCache::sync(const Board &b)
{
    if (b.serial() == boardSerial_ && b.revision() == boardRevision_) return;
    map_.clear();
    boardSerial_ = b.serial();
    boardRevision_ = b.revision();
}

const Polygon &OutlineCache::get(const TObjekt &o)
{
    auto it = map_.find(o.Id);
    // Only pads with a thermal connection carry layer-dependent geometry (their spokes).
    const bool layerBound = o.isPadLike() && o.OptB;
    if (it != map_.end() && (!layerBound || it->second.layer == ctx_.layer)) return it->second.poly;
    Entry e{OutlinePolygon(o, 1, ctx_, grow_), ctx_.layer};
    if (it != map_.end()) {
        // A thermal pad built under another layer is replaced in place.
        it->second = std::move(e);
        return it->second.poly;
    }
    return map_.emplace(o.Id, std::move(e)).first->second.poly;
}

}  // namespace tracora
