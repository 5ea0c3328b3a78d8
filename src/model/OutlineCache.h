#pragma once
#include "model/Board.h"
#include "model/Outline.h"

#include <unordered_map>

namespace tracora {

// Outline polygons built once per object (net trace, design rule check, autoroute). Entries
// are keyed by object id; bound to a board, the cache empties itself when the board's
// revision moves on, so an edit never meets a stale outline.
class OutlineCache {
public:
    // Polygons are built at scale 1 under `ctx`, each object grown by `grow` (board units of width).
    explicit OutlineCache(const OutlineContext &ctx = {}, int32_t grow = 0) : ctx_(ctx), grow_(grow) {}

    // Keeps the entries while `b` is the board they were built from at the same revision;
    // otherwise starts afresh. Call it before using the cache for a board.
    void sync(const Board &b);
    // The outline polygon of o, built on first use. A pad whose spokes depend on the layer
    // under consideration is rebuilt when that layer has changed since it was built.
    const Polygon &get(const TObjekt &o);
    // Changing the layer under consideration keeps every entry that does not depend on it.
    void setLayer(int layer) { ctx_.layer = layer; }
    const OutlineContext &context() const { return ctx_; }
    void drop(const TObjekt &o) { map_.erase(o.Id); }
    void clear() { map_.clear(); }
    size_t size() const { return map_.size(); }

private:
    struct Entry {
        Polygon poly;
        int layer;
    };
    OutlineContext ctx_;
    int32_t grow_;
    uint64_t boardSerial_ = 0, boardRevision_ = 0;
    std::unordered_map<ObjectId, Entry> map_;
};

}  // namespace tracora
