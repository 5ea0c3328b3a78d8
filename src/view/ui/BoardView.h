#pragma once
#include "model/Board.h"
#include "model/EditingState.h"
#include "view/ObjectIndex.h"
#include "view/Snap.h"
#include "view/ViewOptions.h"
#include "view/ViewGeometry.h"

#include <optional>
#include <QAbstractScrollArea>
#include <QKeyEvent>
#include <QColor>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>

class QLabel;
class QMenu;

namespace tracora {

struct ViewColours {
    QColor background{Qt::black};
    QColor border{96, 96, 96};
    QColor gridLines{64, 64, 64};
    QColor gridPoints{160, 160, 160};
};

class Ruler;
class CoordinateDisplay;
class BoardThumbnail;

// The drawing area: a scroll area over a virtual paint surface of the active board's
// size at the current zoom (nothing of that size is ever allocated), with the rulers
// above and left of it. It owns no board data: it reads and writes the view fields of
// the editing state (Zoom, ScrollX/Y, OriginX/Y, Width, Height, Grid, LayerVisible) and
// the active board's zoom history.
class BoardView : public QAbstractScrollArea {
    Q_OBJECT
public:
    // Draws over the background, border and grid; the painter works in client pixels and
    // `visible` is the shown part of the surface in surface pixels (see mapping()).
    using PaintHook = std::function<void(QPainter &, const QRect &visible)>;

    // `options` is the program's one set of view switches; without it the view keeps its own.
    BoardView(Project &project, EditingState &state, ViewOptions *options = nullptr, QWidget *parent = nullptr);
    ~BoardView() override;

    ViewOptions &options() { return *options_; }
    ViewColours &colours() { return colours_; }
    void setPaintHook(PaintHook hook) { paintHook_ = std::move(hook); }
    // Whether the half grid is offered now (drawing modes, moving in Standard mode); the
    // owner knows the mode. Without it the half grid is never offered.
    void setHalfGridOffered(std::function<bool()> f) { halfGridOffered_ = std::move(f); }

    QSize clientSize() const;
    ViewMapping mapping() const { return ViewMapping::of(state_, options_->mirrored); }
    DPoint clientToBoard(QPointF p) const;
    QPointF boardToClient(DPoint p) const;
    // Where the pointer is on the board (last position seen over the drawing area).
    DPoint pointerBoard() const { return clientToBoard(lastPointer_); }
    bool pointerInside() const;

    // The grid in force: the stored grid, halved while the half grid is active.
    double effectiveGrid() const { return halfGrid_.effective(state_.board.Grid); }
    bool halfGridActive() const { return halfGrid_.active(); }
    // Feeds the half grid the keys held now; a lost key release corrects itself here.
    void updateModifiers(Qt::KeyboardModifiers m);
    SnapContext snapContext(Qt::KeyboardModifiers m) const;
    DPoint snapPoint(DPoint p, Qt::KeyboardModifiers m) const;
    // Where a moved selection's grab point lands (capture of unselected objects, else whole
    // grid steps from the grab point).
    DPoint snapMove(DPoint grab, DPoint offset, Qt::KeyboardModifiers m) const;
    // Object capture alone, without the selected objects; nothing when none is near.
    std::optional<DPoint> captureUnselected(DPoint p, Qt::KeyboardModifiers m) const;

    // Zoom; every change lands in state.board and is shown at once.
    void setZoom(double cx, double cy, double zoom);
    bool zoomInAt(QPointF client, double factor = kWheelZoomFactor);
    bool zoomOutAt(QPointF client, double factor = kWheelZoomFactor);
    void zoomBoard();
    void zoomAllObjects();
    void zoomSelection();
    // Fits a marker rectangle (grown, clipped to the work area) into the view; see ZoomToMarker.
    void zoomToMarker(const DRect &marker);
    void zoomPrevious();
    // Zoom mode: a click zooms in or out at a board point (history first); a dragged
    // rectangle (client pixels) fills the view. Both honour the mirrored view.
    void zoomAtPoint(DPoint board, double factor);
    // Zoom about the view's centre, the previous view kept in the history (a right click).
    void zoomCentred(double factor);
    bool zoomToRect(QPointF a, QPointF c);
    void scrollTo(int x, int y);

    // After the active board, its size or its view fields changed outside (tab switch,
    // undo, loading): re-applies size, zoom and scroll and repaints everything.
    void boardChanged();
    // Repaints the surface, rulers and thumbnail.
    void refresh();
    // Shows a board point (after snapping) in the coordinate display and the ruler markers.
    void showCoordinates(DPoint p);

    // Status-bar widget with L_X, L_XPos, L_Y, L_YPos; the owner adds it to its status bar.
    CoordinateDisplay *coordinateDisplay() const { return coords_; }
    // The zoom menu (Zoom_Popup): board, all objects, selection, previous.
    QMenu *createZoomMenu(QWidget *parent);
    // Creates the board thumbnail (SH_Platine) for the tool panel.
    BoardThumbnail *createThumbnail(QWidget *parent);

    // The default layers: background, work-area border, grid. Public so that a layer
    // painter that draws everything itself can still ask for them.
    void paintBackground(QPainter &p, const QRect &visible);
    void paintGrid(QPainter &p, const QRect &visible);

signals:
    void viewChanged();  // zoom or scroll changed
    void halfGridChanged(bool active);
    void boardMousePress(QMouseEvent *e, DPoint board);
    void boardMouseMove(QMouseEvent *e, DPoint board);
    void boardMouseRelease(QMouseEvent *e, DPoint board);
    void boardDoubleClick(QMouseEvent *e, DPoint board);
    void autoScrolled();  // the view scrolled under a held pointer during a drag

protected:
    virtual void paintBoard(QPainter &p, const QRect &visible);
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    // Keys belong to the window (the tools and commands): the arrows move the selection
    // rather than scroll.
    void keyPressEvent(QKeyEvent *e) override { e->ignore(); }
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void leaveEvent(QEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

public:
    // Moves the pointer onto a board point (scaled by the measured pointer percentage).
    void warpPointerTo(DPoint board);

private:
    void applyToScrollBars();
    void viewMoved();
    void autoScrollStep();
    void layoutRulers();

    Project &project_;
    EditingState &state_;
    ViewOptions ownOptions_;
    ViewOptions *options_;
    ViewColours colours_;
    PaintHook paintHook_;
    std::function<bool()> halfGridOffered_;
    HalfGrid halfGrid_;
    Ruler *hRuler_ = nullptr;
    Ruler *vRuler_ = nullptr;
    CoordinateDisplay *coords_ = nullptr;
    QList<BoardThumbnail *> thumbnails_;
    QPointF lastPointer_{-1, -1};
    bool syncing_ = false;
    bool panning_ = false;
    bool leftHeld_ = false;
    QPointF panLast_;
    QTimer autoScroll_;
    QElapsedTimer wheelClock_;

    friend class BoardThumbnail;
    mutable ObjectIndexCache snapIndex_;  // object capture visits only what is near
};

// The two status-bar labels of the pointer position.
class CoordinateDisplay : public QWidget {
    Q_OBJECT
public:
    explicit CoordinateDisplay(QWidget *parent = nullptr);
    void set(const QString &x, const QString &y);

private:
    QLabel *x_ = nullptr;
    QLabel *y_ = nullptr;
};

// The small picture of the work area with the view rectangle; dragging the rectangle
// scrolls, a click zooms in (left) or out (right) around the centre.
class BoardThumbnail : public QWidget {
    Q_OBJECT
public:
    BoardThumbnail(BoardView &view, QWidget *parent = nullptr);
    QSize sizeHint() const override { return {97, 90}; }
    // Thumbnail pixels of the board and of the view rectangle (SH_Platine, SH_Zoom).
    QRectF boardRect() const;
    QRectF viewRect() const;

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    double scale() const;  // board units per thumbnail pixel
    BoardView &view_;
    bool dragging_ = false, moved_ = false;
    QPointF grab_;
};

}  // namespace tracora
