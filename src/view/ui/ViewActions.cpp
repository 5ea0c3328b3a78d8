#include "view/ui/ViewActions.h"

#include "view/LayerRules.h"
#include "view/Texts.h"
#include "view/ui/AntialiasSwitch.h"
#include "view/ui/BoardRenderer.h"
#include "view/ui/BoardView.h"
#include "view/ui/GridMenu.h"
#include "view/ui/GroundPlanePanel.h"
#include "view/ui/LayerBar.h"

#include <QMenu>

namespace tracora {

ViewActions::ViewActions(QWidget *window, BoardView &view, BoardRenderer &renderer, Project &project,
                         EditingState &state)
    : QObject(window), view_(view), renderer_(renderer), project_(project), state_(state)
{
    grid_ = new GridMenu(view, project, state, window);
    layers_ = new LayerBar;
    plane_ = new GroundPlanePanel;
    antialias_ = new AntialiasSwitch;
    antialias_->setChecked(true);
    connect(antialias_, &QCheckBox::toggled, &renderer_, &BoardRenderer::setAntialias);
    connect(layers_, &LayerBar::visibilityToggled, this, [this](int layer, bool) {
        LayerState ls = LayerState::of(state_.board);
        Board *b = project_.active();
        if (!b) return;
        // Hiding a layer deselects what lies on it.
        ToggleLayerVisible(ls, layer, b->objects, testMode_ && testMode_());
        b->touch();
        state_.board.LayerVisible = ls.visible;
        layersChanged();
    });
    connect(layers_, &LayerBar::activeLayerChosen, this, [this](int layer) {
        LayerState ls = LayerState::of(state_.board);
        SetActiveLayer(ls, layer);
        state_.board.ActiveLayer = layer;
        state_.board.LayerVisible = ls.visible;
        plane_->releaseCutoutButtons();
        layersChanged();
    });
    connect(plane_, &GroundPlanePanel::planeToggled, this, [this](int layer, bool on) {
        state_.board.PlaneOn[size_t(layer - 1)] = on ? 1 : 0;
        emit modified();
        layersChanged();
    });
}

QMenu *ViewActions::createViewMenu(QWidget *parent)
{
    auto *m = new QMenu(kMenuView.str(), parent);
    m->setObjectName(QStringLiteral("Ansicht1"));
    QMenu *gridMenu = grid_->menu();
    gridMenu->setTitle(kMenuGrid.str());
    m->addMenu(gridMenu);
    QMenu *zoomMenu = view_.createZoomMenu(parent);
    zoomMenu->setTitle(kMenuZoom.str());
    m->addMenu(zoomMenu);
    return m;
}

void ViewActions::layersChanged()
{
    layers_->setLayerState(LayerState::of(state_.board));
    const int active = state_.board.ActiveLayer;
    plane_->setLayerState(active, active >= 1 && active <= 7 && state_.board.PlaneOn[size_t(active - 1)]);
    renderer_.invalidate();
    view_.refresh();
}

}  // namespace tracora
