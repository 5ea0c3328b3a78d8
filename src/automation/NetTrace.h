#pragma once
#include "model/Board.h"
#include "model/Outline.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace tracora {

// Layer rules of the net trace.
// A PAD flagged through-plated on a copper layer lies on C1 and C2, and on I1 and I2 when the
// board's inner layers are on; every other object lies on its own layer only.
bool OnLayer(const TObjekt &o, int layer, bool innerLayers);
// The cheap pre-test between two objects: same layer, or a through-plated pad against a
// copper-layer object, or two through-plated pads.
bool LayerCompatible(const TObjekt &a, const TObjekt &b);
// Never part of a net: cutouts, solder-mask-cutout zones on C1/C2, bare holes, hidden ID and
// value texts.
bool ExcludedFromNets(const TObjekt &o);

// The copper layers in the order the trace examines them (their slots: CopperSlot).
inline constexpr std::array<int, 4> kTraceLayers{C1, C2, I1, I2};

// True when the copper of a and b overlaps on `layer` (outlines at scale 1 with the spokes of
// that layer; ctx.planeOn decides whether spokes exist). Builds both outlines; the tracer
// below caches them.
bool ObjectsTouch(const TObjekt &a, const TObjekt &b, int layer, const OutlineContext &ctx);

// Connectivity picture of the automatic ground plane of one copper layer: the board area in
// at most 5000 pixels on its longer side, white where the plane (or copper standing in it)
// is, black in the gaps. White regions (4-connected) are labelled once when built.
class PlaneRaster {
public:
    PlaneRaster(const Board &board, int layer, const OutlineContext &ctx);
    int width() const { return width_; }
    int height() const { return height_; }
    // The pixel of an object's anchor (centre of a pad, first point of a track or zone, the
    // middle radius at the start angle of a ring, the first stroke point of a text); false
    // when it falls outside the raster.
    bool anchorPixel(const TObjekt &o, int &px, int &py) const;
    // Label of the white region at a pixel, 0 for black or outside.
    uint32_t label(int px, int py) const;
    // True when b's anchor lies in the white region of a's anchor and none of its eight
    // neighbours belongs to another white region.
    bool connects(const TObjekt &a, const TObjekt &b) const;
    // The region b joins: the label of its anchor when its neighbours agree, else 0.
    uint32_t joinLabel(const TObjekt &b) const;
    uint32_t regionCount() const { return regions_; }
    bool white(int px, int py) const { return label(px, py) != 0; }

private:
    struct Run {
        int32_t x0, x1;  // inclusive
        uint32_t label;
    };
    int width_ = 0, height_ = 0;
    double boardW_ = 1, boardH_ = 1;
    uint32_t regions_ = 0;
    std::vector<uint32_t> rowStart_;  // runs of row y: runs_[rowStart_[y] .. rowStart_[y + 1])
    std::vector<Run> runs_;
};

// Objects the plane of `layer` may join: on the layer, not a cutout, solder-mask-cutout zone,
// bare hole or hidden text, and without clearance unless a pad with thermal spokes.
bool PlaneCandidate(const TObjekt &o, int layer, bool innerLayers);

struct TraceOptions {
    // Interactive Test click with "TestLuftlinien" on: jump along Connections too.
    bool followConnections = false;
    // Design rule check building net lists: skip objects already in a net.
    bool skipNetMembers = false;
};

struct TraceResult {
    // The net reached the ground plane of C1, C2, I1, I2.
    std::array<bool, 4> planeReached{};
    size_t marked = 0;  // objects marked by this trace
};

// Traces nets of one board: marks (Selected) every object electrically joined to a start
// object, in the order of a depth-first walk over the list. Outlines, a grid of the objects'
// clearance boxes and the plane rasters are built once and serve every trace until the
// tracer is dropped; the board must not change meanwhile. `record` gives the layer switches
// (the editing state's copy while the board is active); the board's own record by default.
class NetTracer {
public:
    explicit NetTracer(Board &board, const BoardRecord *record = nullptr);
    ~NetTracer();
    NetTracer(const NetTracer &) = delete;
    NetTracer &operator=(const NetTracer &) = delete;

    // Marks the net of the object at `start`; marks already set stay and are not entered.
    TraceResult trace(size_t start, const TraceOptions &opt = {});

    bool objectsTouch(size_t a, size_t b, int layer);
    bool planeConnects(int layer, size_t a, size_t b);
    const PlaneRaster &planeRaster(int layer);
    bool innerLayers() const { return inner_; }
    // List positions marked by the last trace, in the order they were reached.
    const std::vector<uint32_t> &lastMarked() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
    bool inner_ = false;
};

// One trace with a tracer of its own.
TraceResult TraceNet(Board &board, size_t startIndex, const TraceOptions &opt = {},
                     const BoardRecord *record = nullptr);

// "Remove connections": deletes every Connection whose two pads are already joined by copper
// or plane (Connections themselves are not followed). Each net is traced once. Marks are
// cleared afterwards. Counts are Connections (entries / 2).
struct RemoveConnectionsResult {
    int removed = 0;
    int remaining = 0;
};
RemoveConnectionsResult RemoveConnections(Board &board, const BoardRecord *record = nullptr);
// The report: removed line, line break, remaining line, in the current language.
QString RemoveConnectionsMessage(const RemoveConnectionsResult &r);

}  // namespace tracora
