#pragma once
#include "editing/ToolHost.h"

#include <QObject>
#include <functional>

class QMouseEvent;

namespace tracora {

class BoardView;
class BoardRenderer;
class EditController;
struct EditingState;

// The main window's side of the tools: the drawing area's mapping, snapping, zoom and
// pointer, the renderer's overlay, and the window's help line and message boxes. It also
// turns the drawing area's mouse events into PointerEvents for the controller.
class ViewToolHost : public QObject, public ToolHost {
    Q_OBJECT
public:
    // A message box: kind, title (empty for the window's own) and text.
    using MessageFn = std::function<void(MessageKind, const QString &, const QString &)>;
    using ConfirmFn = std::function<bool(const QString &)>;

    ViewToolHost(BoardView &view, BoardRenderer &renderer, const EditingState &state, MessageFn message,
                 ConfirmFn confirm, QObject *parent = nullptr);

    // Feeds the drawing area's pointer events to `controller`.
    void attach(EditController &controller);
    // Whether the text dialog limits the height (option "SchrifthoeheBegrenzen").
    void setTextHeightLimit(std::function<bool()> on) { textHeightLimit_ = std::move(on); }
    // The autorouter panel the Autoroute mode drives.
    void setRouter(std::function<AutoRouteSettings()> settings, RouteObserver *observer,
                   std::function<void(const QString &)> status)
    {
        routeSettings_ = std::move(settings);
        routeObserver_ = observer;
        routeStatus_ = std::move(status);
    }
    AutoRouteSettings routeSettings() const override { return routeSettings_ ? routeSettings_() : AutoRouteSettings{}; }
    RouteObserver *routeObserver() override { return routeObserver_; }
    void routeStatus(const QString &text) override
    {
        if (routeStatus_) routeStatus_(text);
    }

    DPoint toBoard(QPointF pixel) const override;
    QPointF toPixel(DPoint board) const override;
    DPoint snap(DPoint board, Modifiers m) const override;
    DPoint snapToGrid(DPoint board, Modifiers m) const override;
    void modeChanged(EditMode m) override;
    std::optional<DPoint> capture(DPoint board, Modifiers m) const override;
    DPoint snapMove(DPoint grab, DPoint offset, Modifiers m) const override;
    void showInfo(DPoint pointer, std::optional<DPoint> from) override;
    void hideInfo() override;
    int popupMenu(const QStringList &items, const std::vector<bool> &enabled) override;
    void contextMenu(ObjectId under) override;
    double grid() const override;
    int rubberBandLevel() const override;
    std::optional<QPointF> pointerPixel() const override;
    void warpPointer(QPointF pixel) override;
    void zoomAtPoint(DPoint board, double factor) override;
    void zoomCentred(double factor) override;
    bool zoomToRect(QPointF a, QPointF b) override;
    OverlayState &overlay() override;
    void overlayChanged() override;
    void setCursor(ToolCursor c) override;
    void setHelpText(const QString &text) override;
    void message(MessageKind kind, const QString &text) override;
    bool confirm(const QString &question) override;
    void titledMessage(MessageKind kind, const QString &title, const QString &text) override;
    bool editText(TextDialogValues &values) override;
    bool editShape(ShapeValues &values) override;
    // Queued like the context menu; answers false (the board changes later, if at all).
    bool editComponent(ObjectId member) override;
    void boardChanged() override;
    void historyChanged() override;

signals:
    void helpTextChanged(const QString &text);
    void historyChangedSignal();
    void boardChangedSignal();
    // Queued: the menu opens after the pointer event that asked for it.
    void contextMenuRequested(quint64 under);  // an ObjectId
    void modeChangedSignal(EditMode m);
    // Queued: the component dialog opens after the double click that asked for it.
    void componentRequested(quint64 member);  // an ObjectId

private:
    PointerEvent convert(QMouseEvent *e, PointerEvent::Type type) const;

    BoardView &view_;
    BoardRenderer &renderer_;
    const EditingState &state_;
    MessageFn message_;
    ConfirmFn confirm_;
    std::function<bool()> textHeightLimit_;
    std::function<AutoRouteSettings()> routeSettings_;
    RouteObserver *routeObserver_ = nullptr;
    std::function<void(const QString &)> routeStatus_;
};

}  // namespace tracora
