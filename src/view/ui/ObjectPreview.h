#pragma once
#include "model/Board.h"
#include "view/ColorTable.h"

#include <QRectF>
#include <QWidget>
#include <functional>

namespace tracora {

// A box that shows some objects with the board drawing, their bounding rectangle fitted into
// it less a margin on every side, centred, y up. Without objects it shows a white field with
// a cross. A click calls `clicked`.
class ObjectPreview : public QWidget {
public:
    explicit ObjectPreview(QWidget *parent = nullptr);

    // `box` is the rectangle to fit (board units, y up: left, bottom, width, height).
    void setObjects(ObjectList objects, const QRectF &box, const ColorTable &colours, int activeLayer);
    void setColours(const ColorTable &colours);
    void setMargin(double pixels) { margin_ = pixels; }
    // Without objects: the background colour instead of the white field with a cross.
    void setEmptyBackground(bool on) { emptyBackground_ = on; }
    // Selected objects in the selection colour (off: every object as it is).
    void setShowMarks(bool on) { showMarks_ = on; }
    QRectF box() const { return box_; }
    const ColorTable &colours() const { return colours_; }
    size_t count() const { return board_.objects.size(); }
    std::function<void()> clicked;

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;

private:
    Board board_;
    ColorTable colours_;
    int active_ = C1;
    QRectF box_;
    double margin_ = 8;
    bool showMarks_ = false;
    bool emptyBackground_ = false;
};

}  // namespace tracora
