/*
 * Builds the view controls of the main window and wires them to the shared editing state, the view
 * options and the renderer. The controls are the grid menu, the layer bar, the ground-plane panel,
 * the anti-aliasing switch, and the unit, snap, rubber-band and transparency buttons. Widget
 * signals write into EditingState::board or BoardView::options(), then repaint. layersChanged
 * pushes the board's layer state back into the layer bar and plane panel and refreshes the view.
 * showSwitches does the same for the buttons from the current options.
 */
#include "view/ui/ViewActions.h"

#include "view/LayerRules.h"
#include "view/Texts.h"
#include "view/ui/AntialiasSwitch.h"
#include "view/ui/BoardRenderer.h"
#include "view/ui/BoardView.h"
#include "view/ui/GridMenu.h"
#include "view/ui/GroundPlanePanel.h"
#include "view/ui/LayerBar.h"

#include "view/ui/Hint.h"

#include <QMenu>
#include <algorithm>
#include <QPainter>
#include <QToolButton>

namespace tracora {

namespace {

// A null glyph leaves the button without an icon; the unit and rubber-band buttons get their text
// or icon later in showSwitches.
QToolButton *switchButton(const char *name, const Text3 &hint, const std::function<void(QPainter &)> &glyph)
{
    auto *b = new QToolButton;
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoRaise(true);
    b->setFixedSize(22, 20);
    setHint(b, hint);
    if (glyph) {
        // Each glyph paints on a 16×16 transparent pixmap in pixel coordinates.
        QPixmap pm(16, 16);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        glyph(p);
        b->setIcon(QIcon(pm));
    }
    return b;
}

// A magnet pulling a point: objects catch the pointer.
void snapGlyph(QPainter &p)
{
    p.setPen(QPen(QColor(200, 30, 30), 3, Qt::SolidLine, Qt::FlatCap));
    p.drawArc(QRectF(3, 1, 10, 10), 0, 180 * 16);
    p.drawLine(QPointF(3, 6), QPointF(3, 11));
    p.drawLine(QPointF(13, 6), QPointF(13, 11));
    p.setPen(QPen(QColor(90, 90, 90), 3, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(3, 11), QPointF(3, 13));
    p.drawLine(QPointF(13, 11), QPointF(13, 13));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 106, 249));
    p.drawEllipse(QPointF(8, 14), 1.6, 1.6);
}

// A pad pulling a track end along; the level shows as one or two bands (none when off).
void rubberGlyph(QPainter &p, int level)
{
    p.setPen(QPen(level ? QColor(30, 106, 249) : QColor(150, 150, 150), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(2, 13), QPointF(8, 8));
    p.setPen(Qt::NoPen);
    p.setBrush(level ? QColor(200, 30, 30) : QColor(150, 150, 150));
    p.drawEllipse(QPointF(11, 5), 3.5, 3.5);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    // Each band is offset 3 pixels along the track, so level 2 shows two parallel strokes.
    for (int i = 0; i < level; ++i) p.drawLine(QPointF(3 + 3 * i, 7 + 3 * i), QPointF(7 + 3 * i, 11 + 3 * i));
}

// Two layers, one seen through the other.
void transparentGlyph(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 106, 249, 200));
    p.drawRect(QRectF(1, 1, 10, 10));
    p.setBrush(QColor(0, 185, 0, 140));
    p.drawRect(QRectF(5, 5, 10, 10));
}

}  // namespace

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
    // The toggled flag is unused; ToggleLayerVisible derives the new visibility from the current
    // layer state. Without an active board nothing changes. An unset testMode_ counts as Test mode
    // off.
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
        // Changing the active layer releases any pressed cutout buttons of the plane panel.
        plane_->releaseCutoutButtons();
        layersChanged();
    });
    connect(plane_, &GroundPlanePanel::planeToggled, this, [this](int layer, bool on) {
        // Layers are numbered from 1, so layer 1 is stored at PlaneOn[0].
        state_.board.PlaneOn[size_t(layer - 1)] = on ? 1 : 0;
        emit modified();
        layersChanged();
    });

    unit_ = switchButton("SB_Einheit", kHintUnit, {});
    unit_->setFixedWidth(34);
    connect(unit_, &QToolButton::clicked, this, &ViewActions::toggleUnit);
    snap_ = switchButton("SB_Fang", kHintSnap, snapGlyph);
    snap_->setCheckable(true);
    connect(snap_, &QToolButton::toggled, this, [this](bool on) { view_.options().snapToObjects = on; });
    rubber_ = switchButton("SB_Gummiband", kHintRubberBand, {});
    connect(rubber_, &QToolButton::clicked, this, [this] {
        // Each click cycles the level 0, 1, 2, 0; the icon and tooltip are redrawn to match.
        view_.options().rubberBand = (view_.options().rubberBand + 1) % 3;
        showSwitches();
    });
    transparent_ = switchButton("TB_Transparent", kHintTransparent, transparentGlyph);
    transparent_->setCheckable(true);
    connect(transparent_, &QToolButton::toggled, this, [this](bool on) {
        view_.options().transparent = on;
        // Transparency changes how layers are composed, so the renderer's cached image is
        // invalidated.
        renderer_.invalidate();
    });
    connect(grid_, &GridMenu::viewOptionsChanged, &renderer_, &BoardRenderer::invalidate);
    showSwitches();
}

void ViewActions::showSwitches()
{
    unit_->setText(state_.unitMil ? QStringLiteral("mil") : QStringLiteral("mm"));
    snap_->setChecked(view_.options().snapToObjects);
    const int level = std::clamp(view_.options().rubberBand, 0, 2);
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    rubberGlyph(p, level);
    p.end();
    rubber_->setIcon(QIcon(pm));
    // The tooltip is the hint's first '|'-separated section plus the level, e.g. "<title>: 1/2".
    rubber_->setToolTip(kHintRubberBand.str().section(u'|', 0, 0) + QStringLiteral(": ") +
                        QString::fromUtf8(level == 0 ? "0" : level == 1 ? "1" : "2") + QStringLiteral("/2"));
    transparent_->setChecked(view_.options().transparent);
}

void ViewActions::toggleUnit()
{
    // The unit flips first, so every follower below reads the new state_.unitMil before
    // unitChanged reaches outside listeners.
    state_.unitMil = !state_.unitMil;
    showSwitches();
    plane_->setMil(state_.unitMil);
    grid_->refreshCaptions();
    view_.showCoordinates(view_.pointerBoard());
    view_.refresh();
    emit unitChanged(state_.unitMil);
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
    // Only layers 1 to 7 can carry a plane; any other active layer shows the plane as off.
    plane_->setLayerState(active, active >= 1 && active <= 7 && state_.board.PlaneOn[size_t(active - 1)]);
    renderer_.invalidate();
    view_.refresh();
    emit layersShown();
}

}  // namespace tracora
