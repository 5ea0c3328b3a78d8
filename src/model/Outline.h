#pragma once
#include "model/BoardRecord.h"
#include "model/Objekt.h"
#include "model/Polygon.h"

#include <array>
#include <optional>

namespace tracora {

// The modes an outline is built under. The calling command fills one in for the length of
// its work; nothing is kept between commands.
struct OutlineContext {
    // Layer whose thermal spokes are included (normally the active layer).
    int layer = C1;
    // Ground plane switch per layer, indexed by LayerId − 1 (as in BoardRecord::PlaneOn).
    std::array<uint8_t, 7> planeOn{};
    // No spokes at all (bounds for rotation and mirroring, drill circles).
    bool suppressSpokes = false;
    // Design rule check: a PAD's spokes start from its outer radius + its enlargement (grow / 2).
    bool grownSpokes = false;
    // Design rule check: square (3) and horizontal rectangular (6) pads and SMD pads become
    // octagons with edges shortened by chamferLength (board units) at both ends.
    bool chamfer = false;
    double chamferLength = 0;
    // The object is drawn in one fixed colour (highlighting, printing): spokes reach only
    // 0.005 mm into the plane instead of 0.05 mm.
    bool singleColour = false;

    bool planeIsOn(int l) const { return l >= 1 && l <= 7 && planeOn[size_t(l - 1)] != 0; }

    // The everyday context of a board: its active layer and its ground-plane switches.
    static OutlineContext forBoard(const BoardRecord &b)
    {
        OutlineContext c;
        c.layer = b.ActiveLayer;
        c.planeOn = b.PlaneOn;
        return c;
    }
};

// Typical uses: the touch test builds OutlinePolygon(o, 1, ctx) with ctx.layer = the layer
// it examines (an OutlineCache does this per command); the design rule check builds the
// grown outline with chamfer and grownSpokes set and grow = d − 10; hit testing calls
// HitObject; milling grows by its cutter offset and reads ObjectContours.
//
// Every builder takes a growth `grow` (board units of width, as Grow(grow) would apply it:
// track, zone and stroke widths + grow, pad enlargement grow / 2, SMD sides + grow, ring
// radii ± grow / 2) and computes the grown shape from the object's numbers. The object is
// never changed.

// Appends n points of an arc around c from the direction of s to the direction of e with
// diameter d; the start point is not appended, the last point lies on the end direction.
// Equal directions make a full turn. Board units. At most 16384 points are appended.
void ArcPoints(Contour &out, IPoint c, IPoint s, bool anticlockwise, int n, double d, IPoint e);

// The outline of a stroke P→Q of width w (board units): round or square ends.
Contour Capsule(IPoint p, IPoint q, int32_t w, bool flatEnd, bool flatStart);

// The octagon of a quadrilateral whose every edge is shortened by g at both ends (board units).
Contour ChamferedRect(const std::array<IPoint, 4> &corners, double g);

// The copper of an object as closed contours in whole board units (no spokes, no zone area).
ContourList ObjectContours(const TObjekt &o, const OutlineContext &ctx, int32_t grow = 0);

// A pad's key points (PAD) or corners (SMDPAD) grown by `grow`, float board units; the stored
// points when grow is 0.
std::vector<FPoint> GrownKeyPoints(const TObjekt &o, int32_t grow);

// Spoke width of a PAD (round(R × w / 150)) or SMDPAD (round(min(sx, sy) × w / 300)), board units.
int32_t SpokeWidth(const TObjekt &o);

// True when the thermal spokes of a PAD/SMDPAD belong to ctx.layer (thermal flag on, spokes
// not suppressed, plane of that layer on, pad on that layer or through-plated).
bool SpokesApply(const TObjekt &o, const OutlineContext &ctx);

// The four corners of thermal spoke k (1…8) of a PAD or SMDPAD, board units with fractions:
// the rectangle (x − d, y), (x − d, y + t), (x + d, y + t), (x + d, y) around the centre,
// turned clockwise by (k − 1) × 45° + pad rotation (+ the corner tilt of the diagonals).
// Computed whether or not the spoke is present (see HasSpoke / the SMD pad's lowest byte).
std::array<DPoint, 4> SpokeRectangle(const TObjekt &o, int k, const OutlineContext &ctx, int32_t grow = 0);

// Contours in board units converted to a polygon at `scale` (fixed-point mm × scale).
Polygon ContoursToPolygon(const ContourList &contours, double scale);

// The outline polygon at `scale` (fixed-point mm × scale): spokes of ctx.layer, a zone's
// filled area, then the contours of ObjectContours. Empty for a hidden ID or value text.
Polygon OutlinePolygon(const TObjekt &o, double scale, const OutlineContext &ctx, int32_t grow = 0);

// A conservative box around the copper and its ground-plane gap, board units (top ≤ bottom
// numerically, i.e. top is the smaller y). CopperBox is the same with every clearance 0.
DRect ClearanceBox(const TObjekt &o, const OutlineContext &ctx, int32_t grow = 0);
DRect CopperBox(const TObjekt &o, const OutlineContext &ctx, int32_t grow = 0);

// True when point p (board units) lies on the object. With a zoom (pixels per board unit)
// the object counts grown by 3 pixels.
bool HitObject(const TObjekt &o, FPoint p, std::optional<double> zoom, const OutlineContext &ctx);

// A board rectangle (board units) as a millimetre rectangle for RectMeetsPolygon (scale 1).
MmRect BoardRectToMm(const DRect &r);
// Bounding box of a polygon built at scale 1, back in whole board units; all zero when empty.
DRect PolygonBounds(const Polygon &poly);

// Bounding rectangle of the object's outline (spokes included as ctx says), whole board
// units; a round pad uses centre ± outer radius. A hidden ID or value text gives the
// bounds of its strokes; an object without any outline the point (X, Y).
// GetBounds(o) (Objekt.h) is this without spokes.
DRect GetBounds(const TObjekt &o, const OutlineContext &ctx);

}  // namespace tracora
