#pragma once
#include "model/Board.h"
#include "model/EditingState.h"

#include <QObject>
#include <functional>

class QMenu;
class QToolButton;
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
    QToolButton *unitButton() const { return unit_; }                // SB_Einheit
    QToolButton *snapButton() const { return snap_; }                // SB_Fang
    QToolButton *transparentButton() const { return transparent_; }  // TB_Transparent
    QToolButton *rubberBandButton() const { return rubber_; }         // SB_Gummiband: 0, 1, 2

    QMenu *createViewMenu(QWidget *parent);
    // Whether the Test mode is on (hiding a layer then keeps the selection).
    void setTestMode(std::function<bool()> f) { testMode_ = std::move(f); }
    // The layer buttons and the plane panel show the active board; the view repaints.
    void layersChanged();
    // SetUnit: mm ↔ mil for every length the window shows.
    void toggleUnit();
    // The buttons show the live unit and view switches (after the options dialog).
    void showSwitches();

signals:
    // A board setting of the project changed (a plane was switched).
    void modified();
    // The unit of lengths changed: fields and captions elsewhere follow.
    void unitChanged(bool mil);
    // The layer buttons show the active board anew (after a change of the active layer too).
    void layersShown();

private:
    BoardView &view_;
    BoardRenderer &renderer_;
    Project &project_;
    EditingState &state_;
    GridMenu *grid_ = nullptr;
    LayerBar *layers_ = nullptr;
    GroundPlanePanel *plane_ = nullptr;
    AntialiasSwitch *antialias_ = nullptr;
    QToolButton *unit_ = nullptr, *snap_ = nullptr, *transparent_ = nullptr, *rubber_ = nullptr;
    std::function<bool()> testMode_;
};

}  // namespace tracora
