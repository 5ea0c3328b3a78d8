/*
 * Implements ToolHost without a window for tests. The coordinate mapping and grid are fixed
 * arithmetic. Each request a tool makes of the window, such as a zoom, a menu, a dialog or a
 * message, is either recorded in a public field or answered from one a test can set beforehand.
 * The helpers at, key and escape build input events whose board positions use the same mapping as
 * toBoard.
 */
#pragma once
// A tool host without a window, for driving the edit modes in tests.
#include "editing/SpecialShapes.h"
#include "editing/ToolHost.h"
#include "view/Overlay.h"

#include <QStringList>
#include <cmath>
#include <functional>
#include <vector>

namespace tracora::test {

// 1 pixel = 1000 board units (zoom 0.001), y down on screen, a grid of `gridUnits`
// (1.27 mm unless set) through (0, 0).
struct FakeHost : ToolHost {
    OverlayState overlayState;
    std::vector<std::pair<DPoint, double>> zoomsAt;
    std::vector<double> centredZooms;
    std::vector<std::pair<QPointF, QPointF>> rects;
    QStringList messages;
    double gridUnits = 12700;
    std::vector<EditMode> modes;
    ToolCursor cursor = ToolCursor::Arrow;
    // Counters bumped by boardChanged and historyChanged, so a test can tell how many
    // notifications a gesture sent.
    int boardChanges = 0, historyChanges = 0;

    DPoint toBoard(QPointF p) const override { return {p.x() * 1000, -p.y() * 1000}; }
    QPointF toPixel(DPoint b) const override { return {b.x / 1000, -b.y / 1000}; }
    // With Ctrl held the point stays as it is. Otherwise each axis rounds to the nearest grid
    // multiple: x 102000 on 12700 gives 8 × 12700 = 101600.
    DPoint snap(DPoint b, Modifiers m) const override
    {
        if (m.ctrl) return b;
        return {std::round(b.x / gridUnits) * gridUnits, std::round(b.y / gridUnits) * gridUnits};
    }
    double grid() const override { return gridUnits; }
    int rubberBand = 0;
    std::optional<QPointF> pointerAt;  // over the drawing area
    std::optional<QPointF> pointerPixel() const override { return pointerAt; }
    // Moving the pointer just records the new pixel, so pointerPixel reports it afterwards.
    void warpPointer(QPointF p) override { pointerAt = p; }
    std::vector<ObjectId> contextMenus;  // one entry per context menu asked for
    void contextMenu(ObjectId under) override { contextMenus.push_back(under); }
    std::vector<ObjectId> componentDialogs;
    // Records the request and declines it, as if the dialog were cancelled.
    bool editComponent(ObjectId member) override
    {
        componentDialogs.push_back(member);
        return false;
    }
    int rubberBandLevel() const override { return rubberBand; }
    void zoomAtPoint(DPoint b, double f) override { zoomsAt.push_back({b, f}); }
    void zoomCentred(double f) override { centredZooms.push_back(f); }
    bool zoomToRect(QPointF a, QPointF b) override
    {
        // A rectangle with either side of 8 pixels or less is refused with false and not recorded.
        // (100, 100) to (200, 150) passes.
        if (std::abs(a.x() - b.x()) <= 8 || std::abs(a.y() - b.y()) <= 8) return false;
        rects.push_back({a, b});
        return true;
    }
    OverlayState &overlay() override { return overlayState; }
    void overlayChanged() override {}
    void setCursor(ToolCursor c) override { cursor = c; }
    void setHelpText(const QString &) override {}
    void message(MessageKind, const QString &text) override { messages << text; }
    bool confirm(const QString &) override { return true; }
    void boardChanged() override { ++boardChanges; }
    void historyChanged() override { ++historyChanges; }
    void modeChanged(EditMode m) override { modes.push_back(m); }
    // The information box: where the pointer is and where the offsets count from.
    std::optional<std::pair<DPoint, std::optional<DPoint>>> info;
    void showInfo(DPoint p, std::optional<DPoint> from) override { info = {p, from}; }
    void hideInfo() override { info.reset(); }
    // The special-shape dialog: edits the values shown and says OK or Cancel.
    std::function<bool(ShapeValues &)> shapeDialog;
    // With no dialog set, the edit counts as cancelled.
    bool editShape(ShapeValues &v) override { return shapeDialog && shapeDialog(v); }
    int menuAnswer = -1;
    QStringList menu;
    std::vector<bool> menuEnabled;
    // Keeps the items and their enabled flags for inspection, and answers with menuAnswer, which
    // is -1 unless a test sets it.
    int popupMenu(const QStringList &items, const std::vector<bool> &enabled) override
    {
        menu = items;
        menuEnabled = enabled;
        return menuAnswer;
    }
};

// Builds a pointer event at a pixel, with its board point from the same mapping as toBoard.
// leftHeld is true for left presses and moves and false on a release.
inline PointerEvent at(PointerEvent::Type type, QPointF pixel, PointerButton button = PointerButton::None)
{
    PointerEvent e;
    e.type = type;
    e.pixel = pixel;
    e.board = {pixel.x() * 1000, -pixel.y() * 1000};
    e.button = button;
    e.leftHeld = button == PointerButton::Left && type != PointerEvent::Type::Release;
    return e;
}

inline KeyEvent key(int k, KeyEvent::Type type = KeyEvent::Type::Press, Modifiers m = {})
{
    KeyEvent e;
    e.key = k;
    e.type = type;
    e.modifiers = m;
    return e;
}

// An Escape key event with every other field at its default.
inline KeyEvent escape()
{
    KeyEvent k;
    k.key = Qt::Key_Escape;
    return k;
}

}  // namespace tracora::test
