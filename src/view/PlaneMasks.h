#pragma once
#include "model/ObjectId.h"
#include "view/LayerRules.h"

#include <QImage>
#include <QRegion>
#include <array>
#include <cstdint>
#include <unordered_set>
#include <vector>

namespace tracora {

struct Board;

// The view moved by whole pixels (dx, dy), less than the image in each direction: the image's
// pixels move by (−dx, −dy). The strips that come into view keep what they held.
void ScrollPixels(QImage &image, int dx, int dy);

// The anti-aliased ground-plane masks of one view, kept between paints. Drawing the gaps of
// every object on the planes is more than half the work of a paint; a repaint of an unchanged
// board (selection, colours, grid, options) takes the masks as they are, a pan shifts them
// and draws only the uncovered strips, and an edit redraws them only where it changed
// things (adoptRevision). Everything else that shapes a mask is part of its key, and a paint
// that finds another key starts afresh.
//
// The selection and highlight marks are not part of the board's revision, but a selected
// cutout track leaves no gap and a highlighted pad's spokes differ: the marks seen while a
// mask was drawn are recorded, and a paint that finds an object's marks changed draws its
// pixels again.
class PlaneMasks {
public:
    // Drops the masks: the next paint draws them afresh.
    void clear();
    // The board is at its current revision, changed only inside the pixel rectangle `changed`
    // since the masks were drawn: that rectangle is drawn again by the next paint of it.
    void adoptRevision(const Board &board, const QRect &changed);

    // Everything besides the scroll offsets that shapes the masks of a paint.
    struct Key {
        uint64_t serial = 0, revision = 0;
        double zoom = 0, boardWidth = 0;
        bool mirrored = false;
        QSize size;
        std::vector<int> layers;  // the planes drawn, bottom to top
        std::array<uint8_t, 7> planeOn{};
        const void *hidden = nullptr;
        bool showMarks = true, singleColour = false;
        bool operator==(const Key &) const = default;
    };

    // The board drawing's side. A paint begins with its key and offsets: the masks are kept,
    // shifted by whole pixels, or dropped.
    void begin(const Key &key, double offsetX, double offsetY);
    // Records the marks of an object met by the paint whose marks may shape the masks (bit 0:
    // a selected cutout track, bit 1: a highlighted pad); true when they differ from the marks
    // it was drawn with, and then its pixels are to be handed to redraw().
    bool marksChanged(ObjectId id, uint8_t marks);
    void redraw(const QRect &pixels);
    // Whether all of `r` holds masks as the key draws them.
    bool covers(const QRect &r) const;
    // After the masks of `r` were drawn.
    void drawn(const QRect &r);
    QImage &mask(size_t i) { return masks_.at(i); }
    // Set by the paint for its bands: the masks of its area are taken as they are.
    bool reuse = false;

private:
    Key key_;
    double offsetX_ = 0, offsetY_ = 0;
    std::vector<QImage> masks_;
    QRegion valid_;
    std::unordered_set<ObjectId> marked_;
    int changedMarks_ = 0;
};

}  // namespace tracora
