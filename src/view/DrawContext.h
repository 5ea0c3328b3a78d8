#pragma once
#include "model/Board.h"
#include "model/Polygon.h"
#include "view/ColorTable.h"
#include "view/LayerRules.h"
#include "view/PhotoView.h"
#include "view/Template.h"

#include <QPointF>
#include <QRect>
#include <memory>
#include <unordered_set>
#include <optional>
#include <vector>

namespace tracora {

class ObjectIndex;
class PlaneMasks;
struct EditingState;
struct ViewMapping;

// A hatched marker on the board (a design-rule finding): its outlines when it has any, else
// its rectangle. Board units.
struct HatchMarker {
    DRect box;
    ContourList outlines;
};

// Board units to image pixels: px = x · zoom − offsetX, py = −y · zoom − offsetY. The main
// view passes its scroll offsets; previews, prints and exports their own. The mirrored view
// (bottom side in the photo view) turns about the work-area width: px = (W − x) · zoom − offsetX.
struct PixelMapping {
    double zoom = 0.001;
    double offsetX = 0, offsetY = 0;
    bool mirrored = false;
    double boardWidth = 0;

    QPointF map(double x, double y) const
    {
        return {(mirrored ? boardWidth - x : x) * zoom - offsetX, -y * zoom - offsetY};
    }
    double length(double units) const { return units * zoom; }
    // Board point of an image pixel.
    QPointF unmap(double px, double py) const
    {
        const double x = (px + offsetX) / zoom;
        return {mirrored ? boardWidth - x : x, -(py + offsetY) / zoom};
    }
};

enum class DrawTarget { MainView, MacroPreview, Print, ImageExport };

// One air wire: the centres of two connected pads (board units) and its colour.
struct AirWireLine {
    FPoint a, b;
    uint32_t colour;
};
using AirWireLines = std::vector<AirWireLine>;

// Everything one paint needs besides the board: mapping, colours, layer switches, options.
struct DrawContext {
    // Edit modes whose drawing differs (values of the main window's EditMode).
    enum : int { ModeStandard = 0, ModeTest = 8, ModeConnection = 9, ModeAutoroute = 11, ModeSolderMask = 15 };

    PixelMapping map;
    ColorTable colours;
    LayerState layers;
    int32_t boardWidth = 1600000, boardHeight = 1000000;  // work area W × H
    int32_t originX = 0, originY = -1000000;

    DrawTarget target = DrawTarget::MainView;
    bool antialias = true;       // CB_Antialias
    bool darkenPlanes = true;    // "AutoMasseDunkel"
    bool allPlanes = true;       // "AlleAutoMassen"
    int drillColour = 0;         // "BohrlochFarbe": 0 background, 1 white, 2 black
    int editMode = ModeStandard;
    bool transparent = false;    // TB_Transparent: overlapping layers mix
    // Air wires: a help on screen; left out of artwork (prints, black-and-white pictures).
    bool airWires = true;
    // The photo view paints the board as manufactured with the colours of `photo` (the user's
    // table in `colours` is left as it is); the bottom side comes with a mirrored mapping.
    bool photoView = false;
    PhotoSettings photo;

    // Grid (main view and macro preview).
    bool gridVisible = true;
    bool gridPoints = false;
    double grid = 12700;
    int gridMark = 4;

    // The selection and highlight marks of the objects are shown in the board view only;
    // prints, exports and previews draw the objects as they are. Drawing code asks here and
    // never reads the marks of a record itself.
    bool showMarks = true;
    bool selected(const TObjekt &o) const { return showMarks && o.Selected; }
    bool highlighted(const TObjekt &o) const { return showMarks && o.Highlight; }

    // The blink timer's dimmed phase: the selection colour 20 % towards black.
    bool blinkDim = false;
    // Printing and image export: every object in this one colour.
    std::optional<uint32_t> overrideColour;

    // Decorations computed by other subsystems, drawn when given (board units).
    std::vector<QPointF> placeMarkers;                 // pick-and-place centres
    // Isolation outlines (closed paths), shared with the window's outline store so that a paint
    // neither copies nor compares them point by point.
    std::shared_ptr<const std::vector<std::vector<QPointF>>> millingOutlines;
    double millingWidth = 0;                          // 0 = 1.5-pixel hairlines
    // Hatched markers (main view only, not in the photo view). Shared, so that the frame cache
    // compares one pointer.
    std::shared_ptr<const std::vector<HatchMarker>> hatchMarkers;
    // The scanned-copy template of the active side when it is shown (main view only).
    std::shared_ptr<const TemplatePicture> templatePicture;
    // Only the background, the grid and the template (the template's "Exclusive" button).
    bool templateOnly = false;

    // Objects left out of the picture: the originals of a selection being moved and the tracks
    // its rubber band stretches (the overlay shows them moved). Shared, so that the frame cache
    // sees the same set as long as the move lasts.
    std::shared_ptr<const std::unordered_set<ObjectId>> hidden;
    bool isHidden(const TObjekt &o) const { return hidden && hidden->count(o.Id); }

    // Pixel rectangle to repaint (empty = the whole image).
    QRect paintRect;
    // Cores a paint may use (horizontal bands); 0 = every core, at most four.
    int threads = 0;
    // Object boxes for culling, kept by the view while the board does not change; built on
    // the fly when absent.
    const ObjectIndex *index = nullptr;
    // The main view's plane masks, kept between its paints (anti-aliased only); drawn afresh
    // for every paint when absent.
    PlaneMasks *planeMasks = nullptr;
    // The air wires, found once for a picture drawn band by band (each band would otherwise
    // walk every object of the board); found on the fly when absent.
    const AirWireLines *airWireLines = nullptr;

    // Takes size, origin, zoom, scroll and the layer switches from a board's record.
    static DrawContext forRecord(const BoardRecord &r);
    // The main view: the active board's state and the view's mapping (scroll, mirroring).
    static DrawContext forView(const EditingState &s, const ViewMapping &m);

    uint32_t selectionColour() const
    {
        const uint32_t c = colours.highlightColour();
        return blinkDim ? darkenColour(c, 51) : c;
    }
    uint32_t contrast() const { return colours.inverseColour(); }
    bool solderMaskView() const { return editMode == ModeSolderMask; }
};

}  // namespace tracora
