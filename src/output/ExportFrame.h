#pragma once
#include "model/BoardRecord.h"

#include <cstdint>

namespace tracora {

// Where manufacturing files put their zero point. Objects are never moved for an export:
// the shift to the user's origin is added to every coordinate while it is written.
struct ExportFrame {
    int32_t width = 0;   // W
    int32_t height = 0;  // H
    bool originInUse = false;
    double shiftX = 0, shiftY = 0;  // added to every object coordinate

    // The frame of a board; with useOrigin the board's origin becomes the zero point.
    static ExportFrame forBoard(const BoardRecord &r, bool useOrigin)
    {
        ExportFrame f;
        f.width = r.Width;
        f.height = r.Height;
        f.originInUse = useOrigin;
        if (useOrigin) {
            f.shiftX = -double(r.OriginX);
            f.shiftY = -(double(r.OriginY) + r.Height);
        }
        return f;
    }
    // The corner the board rectangle is drawn from: the origin, or the lower left corner.
    double frameOriginX() const { return originInUse ? -shiftX : 0; }
    double frameOriginY() const { return originInUse ? -shiftY - height : -double(height); }
};

}  // namespace tracora
