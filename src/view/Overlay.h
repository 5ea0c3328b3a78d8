#pragma once
#include "view/DrawContext.h"

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QString>
#include <optional>
#include <vector>

namespace tracora {

// Look of the crosshair ("FK_…" options).
struct CrosshairOptions {
    bool diagonal = true;     // 45° lines
    bool textBox = true;      // information box
    bool textBig = false;     // font height 12 instead of 11
    bool transparent = true;  // box at 180/255 opacity
    bool textBlack = true;    // dark box with white and yellow text
};

// One line of the information box: a label and its value, the value in the accent colour.
struct InfoLine {
    QString label;
    QString value;
};

// What follows the pointer, all in image pixels unless noted.
struct OverlayState {
    bool crosshair = false;
    QPointF pointer;
    bool captured = false;  // the pointer snapped to an object
    CrosshairOptions options;
    std::vector<InfoLine> info;           // shown when options.textBox is on
    std::optional<QPointF> measureStart;  // Measure mode
    std::optional<QRect> selectionRect;   // dotted rectangle of a drag (selection or zoom)
    bool originDrag = false;
    QString nameLabel;      // the name of the object under the pointer
    int nameLabelGap = 16;  // pixels between the pointer and the label (32 in Test mode)

    // Move preview: these objects moved by (dx, dy) board units, plus lines from component
    // texts to their placement centres (board units). Ids that no longer resolve are skipped.
    std::vector<ObjectId> moving;
    double moveDx = 0, moveDy = 0;
    // Rubber band: nodes of unselected tracks (track id, node index) that move along, so
    // their tracks are shown stretched.
    std::vector<std::pair<ObjectId, size_t>> stretched;
    // From a moving ID or value text to its component's placement centre, which moves along
    // when the whole component does.
    struct PlacementLine {
        QPointF text, centre;
        bool centreMoves = false;
    };
    std::vector<PlacementLine> placementLines;

    // Objects shown in the highlight colour while the pointer rests on them (a pad and its
    // air-wire partners in Track mode).
    std::vector<ObjectId> hoverHighlight;
    // Connection mode: the air wire under the pointer, drawn in magenta between its two pads,
    // and the rubber line from the first pad to the pointer (board units).
    std::optional<std::pair<ObjectId, ObjectId>> wire;
    std::optional<std::pair<QPointF, QPointF>> rubberLine;

    // Objects a drawing tool shows before they exist: the segment to the pointer, the pad
    // or ring that follows it (board units, drawn in their layers' colours).
    std::vector<TObjekt> preview;

    // Blinking: the selected objects redrawn in the dimmed selection colour.
    bool blinkDim = false;

    // The autorouter's search rectangle while it routes (board units), shown in translucent blue.
    std::optional<QRectF> searchRect;
};

// Drops what belongs to a gesture (move preview, rectangles, measuring line, origin drag),
// keeping the crosshair and its options.
void ClearGestureDecorations(OverlayState &s);

// Keeps the finished picture of the layout and lays the pointer decorations over a copy of
// it, so moving the pointer never repaints the layout and nothing is ever drawn by XOR.
class BoardOverlay {
public:
    void setFrame(QImage frame) { frame_ = std::move(frame); }
    const QImage &frame() const { return frame_; }
    QImage &frame() { return frame_; }  // for repainting part of it in place
    bool hasFrame() const { return !frame_.isNull(); }
    void clear() { frame_ = QImage(); }

    // The frame with the overlays of `state` drawn on it.
    QImage compose(const OverlayState &state, const Board &board, const DrawContext &ctx) const;

private:
    QImage frame_;
};

// Where the name label goes: `gap` pixels right of the pointer (left of it when it would pass
// the right edge) and 16 pixels below it (above when it would pass the bottom).
QRectF NameLabelBox(QPointF pointer, double textWidth, int gap, const QSize &area);

// Lines of the information box for a pointer (and a measure start), with lengths formatted
// by `format` (board units to text) as the coordinate display does.
std::vector<InfoLine> InfoLines(QPointF boardPoint, const DrawContext &ctx, const std::optional<QPointF> &measureStart,
                                QString (*format)(double units));
// The lines added while an arc end is dragged: start and stop angle (thousandths of a
// degree) and the diameter of the centre line (board units).
std::vector<InfoLine> ArcInfoLines(int32_t start, int32_t stop, double diameter, QString (*format)(double units));

}  // namespace tracora
