#pragma once
#include "model/Outline.h"

#include <unordered_map>

namespace tracora {

// Outline polygons built once per object within one command (net trace, design rule
// check, autoroute). The command owns the cache; it dies with the command, so an edit
// between two commands never meets a stale outline. Keyed by object address: drop an
// object before deleting it while the cache lives.
class OutlineCache {
public:
    // Polygons are built at scale 1 under `ctx`, each object grown by `grow` (board units of width).
    explicit OutlineCache(const OutlineContext &ctx = {}, int32_t grow = 0) : ctx_(ctx), grow_(grow) {}

    // The outline polygon of o, built on first use. A pad whose spokes depend on the layer
    // under consideration is rebuilt when that layer has changed since it was built.
    const Polygon &get(const TObjekt &o);
    // Changing the layer under consideration keeps every entry that does not depend on it.
    void setLayer(int layer) { ctx_.layer = layer; }
    const OutlineContext &context() const { return ctx_; }
    void drop(const TObjekt &o) { map_.erase(&o); }
    void clear() { map_.clear(); }
    size_t size() const { return map_.size(); }

private:
    struct Entry {
        Polygon poly;
        int layer;
    };
    OutlineContext ctx_;
    int32_t grow_;
    std::unordered_map<const TObjekt *, Entry> map_;
};

}  // namespace tracora
