#pragma once
#include "model/Board.h"
#include "model/Polygon.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace tracora {

// Isolation milling: the paths of a cutter that runs around the copper of one layer.
//
// Every milled object is grown by the cutter offset of the pass, all grown contours are cut
// into one planar arrangement of edges and the boundaries of the union are traced. Nothing
// on the board changes: the builders compute the grown shapes from the objects' numbers.

struct MillingOptions {
    int layer = C1;            // C1 or C2
    int32_t cutterWidth = 0;   // board units
    int passes = 1;            // 1 … 10
    int overlap = 25;          // percent of the cutter width shared by neighbouring passes
    bool onlySelected = false;  // "Mill only selected elements"
    // Text treatment "Outline" (true) or "Singleline" (false) for normal and selected texts;
    // only outlined texts are milled around.
    bool outlineTexts = true;
    bool outlineSelectedTexts = true;
};

// The steps a pass goes through, in order (progress names in automation/Texts.h); the output
// sorts the outlines of all passes last.
enum class MillingStep { CreateSegments, CalculateVectors, CreateVectorList, CreateOutlines, OptimizeOutlines, SortOutlines };

// Called at the start of every step of every pass (fraction 0) and then as the step goes on
// with the part of it done (0 … 1), at most about once per percent; pass counts from 0.
// Answering false stops the computation: the result then holds what was finished and
// `cancelled` is set.
using MillingProgress = std::function<bool(MillingStep step, int pass, int passes, double fraction)>;

struct MillingResult {
    ContourList outlines;          // closed outlines of all passes, pass by pass
    std::vector<int> pass;         // the pass of each outline
    size_t walksTooLong = 0;       // walks given up after 50,000 steps
    size_t withoutSamplePoint = 0; // traced outlines dropped because no inner point was found
    // The ground plane of the layer is on: it is not milled and objects merging into it are
    // not isolated (the caller warns with kMillingPlaneIgnored).
    bool groundPlaneIgnored = false;
    bool cancelled = false;  // the progress callback asked to stop
};

// The growth of pass k: round((100 − overlap) × w × k × 2 / 100) + w − 10.
int32_t PassGrowth(int32_t cutterWidth, int pass, int overlap);

// True when the object is milled on options.layer of this board.
bool IsMilled(const TObjekt &o, const Board &board, const MillingOptions &options);

// The isolation outlines of one copper layer.
MillingResult IsolationOutlines(const Board &board, const MillingOptions &options,
                                const MillingProgress &progress = {});

// The texts of options.layer written as single lines ("Singleline" treatment): every stroke
// with two points or more, board units. Selection filter and hidden texts as for milling.
std::vector<std::vector<DPoint>> SingleLineTextStrokes(const Board &board, const MillingOptions &options);

// The arrangement and the walks alone: the outer and hole boundaries of the union of
// the given contours (board units). Contours are oriented, snapped to 10 units and split at
// their crossings; `tooLong` counts walks given up. Used by IsolationOutlines. `tick` hears
// the steps "Calculate vectors", "Create vector list" and "Create outlines" with the part
// done; when it answers false the trace stops and returns nothing.
using MillingTick = std::function<bool(MillingStep step, double fraction)>;
ContourList TraceUnionBoundaries(ContourList contours, size_t *tooLong = nullptr, const MillingTick &tick = {});

// Even-odd test of an integer point against a closed outline.
bool PointInOutline(const Contour &outline, int64_t x, int64_t y);

}  // namespace tracora
