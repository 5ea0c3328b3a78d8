#pragma once
#include "model/Board.h"
#include "model/EditingState.h"

#include <QObject>
#include <functional>

class QMenu;
class QWidget;

namespace tracora {

class AntialiasSwitch;
class BoardRenderer;
class BoardView;
class GridMenu;
class GroundPlanePanel;
class LayerBar;

// The View menu (grid, zoom) and the status-bar controls of the view: layer buttons, the
// ground-plane switch and the anti-aliasing switch.
class ViewActions : public QObject {
    Q_OBJECT
public:
    ViewActions(QWidget *window, BoardView &view, BoardRenderer &renderer, Project &project, EditingState &state);

    GridMenu &grid() { return *grid_; }
    LayerBar *layerBar() const { return layers_; }
    GroundPlanePanel *planePanel() const { return plane_; }
    AntialiasSwitch *antialiasSwitch() const { return antialias_; }

    QMenu *createViewMenu(QWidget *parent);
    // Whether the Test mode is on (hiding a layer then keeps the selection).
    void setTestMode(std::function<bool()> f) { testMode_ = std::move(f); }
    // The layer buttons and the plane panel show the active board; the view repaints.
    void layersChanged();

signals:
    // A board setting of the project changed (a plane was switched).
    void modified();

private:
    BoardView &view_;
    BoardRenderer &renderer_;
    Project &project_;
    EditingState &state_;
    GridMenu *grid_ = nullptr;
    LayerBar *layers_ = nullptr;
    GroundPlanePanel *plane_ = nullptr;
    AntialiasSwitch *antialias_ = nullptr;
    std::function<bool()> testMode_;
};

}  // namespace tracora
