#pragma once
#include "base/IniFile.h"
#include "model/Board.h"
#include "view/Template.h"
#include "view/ColorTable.h"

#include <QDateTime>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <array>
#include <memory>
#include <vector>

class QPainter;

namespace tracora {

// How the sides of the board are put on the page.
enum class PrintArrangement { Side1 = 0, Side2 = 1, BothStacked = 2, BothSideBySide = 3 };
inline bool BothSides(PrintArrangement a) { return a == PrintArrangement::BothStacked || a == PrintArrangement::BothSideBySide; }

// Special layers of the print beside the seven board layers.
enum PrintExtra : int { ExtraMask1 = 8, ExtraMask2 = 9, ExtraDrillPlan = 10, PrintLayerCount = 11 };

// Everything the print dialog chooses; the "Drucken" and "PRINT_CORRECTION" sections of the
// settings keep the colours, offsets, switches and the calibration.
struct PrintSettings {
    // Switches by LayerId 1..7 and PrintExtra 8..10 (index 0 unused).
    std::array<bool, PrintLayerCount> on{};
    // Windows colour values, same indices.
    std::array<uint32_t, PrintLayerCount> colour{0, 0, 255, 0, 255, 8421376, 8388736, 65280, 0, 0, 0};

    PrintArrangement arrangement = PrintArrangement::Side1;
    bool mirrorSide2 = true;
    bool blackWhite = false, mirror = false, targets = false, outline = false, scannedCopy = false, invert = false;
    bool grid = true, infoLine = true;
    // The scanned-copy pictures of side 1 and side 2 (not stored; "Scanned copy" draws them
    // under the copper of their side).
    std::array<std::shared_ptr<const TemplatePicture>, 2> templates;
    bool freeScale = false;
    int slider = 20;  // 2..40: the print is slider × 5 % of true size
    bool landscape = false;

    int columns = 1, rows = 1;   // copies, 1..20 each
    int32_t tileSpacing = 0;     // between copies, board units (0..50 mm)
    int32_t sideSpacing = 100000;  // between the two sides, 1 cm

    // Solder-mask growth for pads, SMD pads and other objects (board units), each switchable.
    int32_t maskPads = 3000, maskSmd = 1000, maskOthers = 100;
    bool maskPadsOn = true, maskSmdOn = true, maskOthersOn = true;
    int32_t drillTextHeight = 10000;

    double correctionX = 1, correctionY = 1;
    bool unitMil = false;  // drill plan in mil (the program's unit), else mm
    QPointF offsetMm{0.1, 0.1};  // board corner from the printable area's corner, page millimetres

    // The divisor of the printed size: 1, or 20 / slider with the free scale.
    double scale() const { return freeScale ? 20.0 / std::max(2, slider) : 1.0; }
    int percent() const;

    void read(const IniFile &ini);
    void write(IniFile &ini) const;
    void readCorrection(const IniFile &ini);
    void writeCorrection(IniFile &ini) const;
};

// Calibration factors: "," and "." both read as the decimal point; valid from 0.8 to 1.2.
bool ParseCorrection(const QString &text, double &value);
inline constexpr double kMinCorrection = 0.8, kMaxCorrection = 1.2;
// A factor that rounds to 1 at six decimals counts as 1.
bool CorrectionIsOne(double f);

// Board layers of one image, bottom to top: the first or the second image of an arrangement.
std::vector<int> ImageLayers(PrintArrangement a, int image);
inline int ImageCount(PrintArrangement a) { return BothSides(a) ? 2 : 1; }

// What the board offers to print: a layer with objects, inner layers only on boards with
// them, a solder mask when a C1 (C2) object opens it, the drill plan when a pad is drilled.
std::array<bool, PrintLayerCount> AvailableLayers(const Board &board);

// One image of the print: the board at `pixelsPerMm` (true size) with the chosen layers,
// colours, masks, drill plan, outline and targets, mirrored as the settings say. The colour
// table supplies nothing but is the view's (for the plane and via rules). A null image when
// it cannot be allocated.
QImage RenderPrintImage(const Board &board, const PrintSettings &s, int image, double pixelsPerMm);

// Where each image of each copy lies on the page, in page millimetres from the printable
// area's corner, at the printed size (scale and calibration applied).
struct PlacedImage {
    int image;
    QRectF rectMm;
};
std::vector<PlacedImage> PlaceImages(const Board &board, const PrintSettings &s, bool applyCorrection = true);
// The box of everything placed (page millimetres).
QRectF PlacedBounds(const std::vector<PlacedImage> &placed);
// The offset that centres the print on the printable area: the box of the objects of the
// chosen layers (every copy) for one side without outline and targets, else the board
// rectangles of every copy and side.
QPointF CenterOffset(const Board &board, const PrintSettings &s, const QSizeF &printableMm);

// The info line's text at the left: title + " - " + percent + " %".
QString InfoLineText(const QString &title, const PrintSettings &s);

// Paints the print on a painter whose device has `dpiX` × `dpiY` dots per inch and whose
// origin is the printable area's corner (a printer, a PDF writer or a preview picture).
// `printableMm` is the printable area; the info line goes to its bottom. `renderDpi` caps the
// resolution the board pictures are drawn at. False when a picture cannot be allocated.
struct PrintPageInfo {
    QSizeF printableMm;
    double dpiX = 600, dpiY = 600;
    double renderDpi = 600;
    QString title;
    QDateTime time;
    bool applyCorrection = true;
};
bool PaintPrint(QPainter &p, const Board &board, const PrintSettings &s, const PrintPageInfo &page);

// The title of a print: the layout file name + " [" + board name + "]".
QString PrintTitle(const QString &layoutFile, const QString &boardName);

}  // namespace tracora
