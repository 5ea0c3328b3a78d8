#pragma once
#include "model/Board.h"

#include <array>
#include <cstdint>

namespace tracora {

// The layer switches the drawing reads: for the active board they come from the editing
// state, for other targets from the board's own record.
struct LayerState {
    int activeLayer = C2;
    std::array<uint8_t, 7> visible{1, 1, 1, 1, 0, 0, 1};  // by LayerId − 1
    std::array<uint8_t, 7> planeOn{};                     // by LayerId − 1
    bool innerLayers = false;

    static LayerState of(const BoardRecord &r);

    bool isVisible(int layer) const { return layer >= 1 && layer <= 7 && visible[size_t(layer - 1)] != 0; }
    bool hasPlane(int layer) const { return isCopperLayer(layer) && planeOn[size_t(layer - 1)] != 0; }
    bool anyCopperVisible() const { return isVisible(C1) || isVisible(C2) || isVisible(I1) || isVisible(I2); }
};

// The seven layers from bottom to top for an active layer: the active side's copper lies on
// top of the other copper, its silkscreen on top of the other silkscreen.
std::array<int, 7> LayerOrder(int activeLayer);
// The same order with the copper layers first (the order in which passes are painted).
std::array<int, 7> PaintOrder(int activeLayer);

// A through-plated pad on a copper layer: drawn once in the via colour for all copper layers.
inline bool IsVia(const TObjekt &o) { return IsThroughPad(o); }

// A solder-mask opening zone (ZONE on C1 or C2 with SolderMaskCutout): drawn hatched, never copper.
inline bool IsSolderMaskCutoutZone(const TObjekt &o)
{
    return o.Kind == ZONE && o.SolderMaskCutout != 0 && (o.Layer == C1 || o.Layer == C2);
}

// Visible and selectable: its layer is visible; a via when any copper layer is; a cutout
// only on the active layer.
bool ObjectVisible(const TObjekt &o, const LayerState &s);

// True when the object takes part in the drawing of `layer` (its own layer, or a via on every
// existing copper layer).
bool ObjectOnLayer(const TObjekt &o, int layer, const LayerState &s);

// Open solder mask in the solder-mask view: pads and objects marked for the mask on C1/C2,
// vias marked for the mask; bare holes never count.
bool HasOpenSolderMask(const TObjekt &o);

// Hiding a layer: the active layer can never be hidden; hiding deselects the layer's
// objects except in Test mode. Choosing an active layer makes it visible first.
// Returns false when nothing changed.
bool ToggleLayerVisible(LayerState &s, int layer, ObjectList &objects, bool testMode);
void SetActiveLayer(LayerState &s, int layer);

}  // namespace tracora
