/*
 * Holds the layer rules that drawing and selection share: the stacking order for an active layer,
 * which objects show and which belong to a layer, and the switches for visibility and the active
 * layer. Visibility flags are indexed by layer − 1 throughout.
 */
#include "view/LayerRules.h"

namespace tracora {

LayerState LayerState::of(const BoardRecord &r)
{
    LayerState s;
    s.activeLayer = r.ActiveLayer;
    s.visible = r.LayerVisible;
    s.planeOn = r.PlaneOn;
    s.innerLayers = r.InnerLayers != 0;
    return s;
}

std::array<int, 7> LayerOrder(int activeLayer)
{
    switch (activeLayer) {
    case C1:
    case S1: return {I1, I2, C2, C1, S2, S1, O};
    case C2:
    case S2: return {I1, I2, C1, C2, S1, S2, O};
    case I1: return {C1, C2, I2, I1, S1, S2, O};
    case I2: return {C1, C2, I1, I2, S1, S2, O};
    default: return {C2, S2, I2, I1, C1, S1, O};
    }
}

std::array<int, 7> PaintOrder(int activeLayer)
{
    // Layers that isCopperLayer accepts move to the front, keeping their order from LayerOrder.
    // Each layer passes exactly one of the two tests, so all seven slots are filled.
    const std::array<int, 7> order = LayerOrder(activeLayer);
    std::array<int, 7> out{};
    size_t n = 0;
    for (int l : order)
        if (isCopperLayer(l)) out[n++] = l;
    for (int l : order)
        if (!isCopperLayer(l)) out[n++] = l;
    return out;
}

bool ObjectVisible(const TObjekt &o, const LayerState &s)
{
    // Vias are tested first, so the cutout rule never hides them.
    if (IsVia(o)) return s.anyCopperVisible();
    if (o.Cutout && o.Layer != s.activeLayer) return false;
    return s.isVisible(o.Layer);
}

bool ObjectOnLayer(const TObjekt &o, int layer, const LayerState &s)
{
    if (IsVia(o)) {
        if (layer == C1 || layer == C2) return true;
        return s.innerLayers && (layer == I1 || layer == I2);
    }
    return o.Layer == layer;
}

bool HasOpenSolderMask(const TObjekt &o)
{
    if (!o.SolderMask) return false;
    if (o.Kind == PAD && IsBareHole(o)) return false;
    return o.Layer == C1 || o.Layer == C2 || IsVia(o);
}

bool ToggleLayerVisible(LayerState &s, int layer, ObjectList &objects, bool testMode)
{
    // Out-of-range layers and the active layer are refused, which is how the active layer stays
    // visible.
    if (layer < 1 || layer > 7 || layer == s.activeLayer) return false;
    uint8_t &flag = s.visible[size_t(layer - 1)];
    flag = flag ? 0 : 1;
    // Only hiding deselects, and only objects that are now invisible.
    if (!flag && !testMode)
        for (auto &o : objects)
            if (o->Selected && !ObjectVisible(*o, s)) o->Selected = 0;
    return true;
}

void SetActiveLayer(LayerState &s, int layer)
{
    // Out-of-range layers are ignored; otherwise the layer is shown before it becomes active.
    if (layer < 1 || layer > 7) return;
    s.visible[size_t(layer - 1)] = 1;
    s.activeLayer = layer;
}

}  // namespace tracora
