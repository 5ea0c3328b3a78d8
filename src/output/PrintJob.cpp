/*
 * Prints a board: reads and writes the print settings and the per-axis correction factors in an
 * IniFile, picks the layers each side image shows, and draws each side into an ARGB picture with
 * solder-mask openings, hole marks, registration crosses, outline and drill plan. PaintPrint joins
 * the steps. PlaceImages gives every copy a millimetre rectangle on the page, and RenderPrintImage
 * draws each side once at the page's resolution. Each copy is scaled from that single picture, and
 * an optional info line goes at the page bottom. CenterOffset runs the same placement with no
 * offset and returns the shift that centres the printout on the printable area.
 */
#include "output/PrintJob.h"

#include "base/Rounding.h"
#include "view/BoardDrawing.h"
#include "view/DrawContext.h"
#include "view/ShapeDrawing.h"

#include <QFileInfo>
#include <QFont>
#include <QLocale>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

namespace tracora {
namespace {

// The correction factors keep a section of their own, so writeCorrection can erase it without
// touching the other print values.
const QString kSection = QStringLiteral("Drucken");
const QString kCorrection = QStringLiteral("PRINT_CORRECTION");
// Settings keys of the colours, by LayerId and PrintExtra.
const char *const kColourKeys[PrintLayerCount] = {nullptr, "K1", "B1", "K2", "B2", "I1", "I2", "U", "LS1", "LS2", "BP"};

constexpr double kMm = 10000.0;  // board units per millimetre
constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0;

// Vias count for both copper sides.
bool onSide(const TObjekt &o, int copper) { return o.Layer == copper || IsVia(o); }

}  // namespace

// 100 / scale(), rounded: scale 2 gives 50 and scale 0.5 gives 200.
int PrintSettings::percent() const { return roundToInt(100.0 / scale()); }

void PrintSettings::read(const IniFile &ini)
{
    // Index 0 has no key and is skipped. Each stored value falls back to the current colour and is
    // cut to 24 bits.
    for (int i = 1; i < PrintLayerCount; ++i)
        colour[size_t(i)] = uint32_t(ini.readInteger(kSection, kColourKeys[i], int(colour[size_t(i)]))) & 0xFFFFFF;
    maskPads = std::clamp(ini.readInteger(kSection, "LS_LA", maskPads), 0, 100000);
    maskSmd = std::clamp(ini.readInteger(kSection, "LS_SMD", maskSmd), 0, 100000);
    maskOthers = std::clamp(ini.readInteger(kSection, "LS_Sonstige", maskOthers), 0, 100000);
    // With 10000 units per millimetre, the drill text height stays between 0.1 mm and 20 mm.
    drillTextHeight = std::clamp(ini.readInteger(kSection, "BP_Height", drillTextHeight), 1000, 200000);
    grid = ini.readBool(kSection, "Gitter", grid);
    infoLine = ini.readBool(kSection, "Infozeile", infoLine);
    readCorrection(ini);
}

void PrintSettings::write(IniFile &ini) const
{
    // The correction factors are not written here; writeCorrection stores them on its own.
    for (int i = 1; i < PrintLayerCount; ++i) ini.writeInteger(kSection, kColourKeys[i], int(colour[size_t(i)]));
    ini.writeInteger(kSection, "LS_LA", maskPads);
    ini.writeInteger(kSection, "LS_SMD", maskSmd);
    ini.writeInteger(kSection, "LS_Sonstige", maskOthers);
    ini.writeInteger(kSection, "BP_Height", drillTextHeight);
    ini.writeBool(kSection, "Gitter", grid);
    ini.writeBool(kSection, "Infozeile", infoLine);
}

void PrintSettings::readCorrection(const IniFile &ini)
{
    // A damaged value outside the range counts as no correction.
    auto factor = [&](const char *key) {
        // Stored as millionths, with a default of 1000000 (1.0); 1002500 reads as 1.0025.
        const double f = ini.readInteger(kCorrection, key, 1000000) / 1e6;
        return f >= kMinCorrection && f <= kMaxCorrection ? f : 1.0;
    };
    correctionX = factor("X");
    correctionY = factor("Y");
}

void PrintSettings::writeCorrection(IniFile &ini) const
{
    // Erasing first leaves exactly the X and Y keys in the section.
    ini.eraseSection(kCorrection);
    // Stored as whole millionths: 0.9975 becomes 997500.
    ini.writeInteger(kCorrection, "X", roundToInt(correctionX * 1e6));
    ini.writeInteger(kCorrection, "Y", roundToInt(correctionY * 1e6));
}

bool ParseCorrection(const QString &text, double &value)
{
    QString t = text.trimmed();
    // A comma or the locale's decimal sign both become a point, so "1,002" and "1.002" both parse
    // as 1.002.
    t.replace(u',', u'.');
    const QString decimal = QLocale().decimalPoint();
    if (decimal != QStringLiteral(".")) t.replace(decimal, QStringLiteral("."));
    bool ok = false;
    const double v = t.toDouble(&ok);
    // The negated range test also rejects NaN; on failure value is left unchanged.
    if (!ok || !(v >= kMinCorrection && v <= kMaxCorrection)) return false;
    value = v;
    return true;
}

// Compares in millionths, as the factor is stored: 1.0000004 counts as one and 1.000001 does not.
bool CorrectionIsOne(double f) { return std::llround(f * 1e6) == 1000000; }

std::vector<int> ImageLayers(PrintArrangement a, int image)
{
    switch (a) {
    // RenderPrintImage keeps only the switched-on layers of this list and takes the last copper
    // layer among them as the top copper; for Side1 that is C1 when it is on.
    case PrintArrangement::Side1: return {C2, I2, I1, C1, S2, S1, O};
    case PrintArrangement::Side2: return {C1, I1, I2, C2, S1, S2, O};
    // Both-sides arrangements: image 0 shows the first side's layers and image 1 the second
    // side's.
    default: return image == 0 ? std::vector<int>{I1, C1, S1, O} : std::vector<int>{I2, C2, S2, O};
    }
}

std::array<bool, PrintLayerCount> AvailableLayers(const Board &board)
{
    std::array<bool, PrintLayerCount> a{};
    const bool inner = board.record.InnerLayers != 0;
    for (const auto &o : board.objects) {
        // Layers 1 to 7 are marked by any object on them, and vias mark both copper layers.
        if (o->Layer >= 1 && o->Layer <= 7) a[o->Layer] = true;
        if (IsVia(*o)) a[C1] = a[C2] = true;
        if (HasOpenSolderMask(*o) || IsSolderMaskCutoutZone(*o)) {
            if (onSide(*o, C1)) a[ExtraMask1] = true;
            if (onSide(*o, C2)) a[ExtraMask2] = true;
        }
        if (o->Kind == PAD && o->SizeB > 0) a[ExtraDrillPlan] = true;
    }
    // Inner layers stay unavailable on a board without them, even when objects lie there.
    if (!inner) a[I1] = a[I2] = false;
    return a;
}

QImage RenderPrintImage(const Board &board, const PrintSettings &s, int image, double pixelsPerMm)
{
    const BoardRecord &r = board.record;
    // Pixels per board unit: 10 px/mm gives 0.001.
    const double zoom = pixelsPerMm / kMm;
    // Rounded up so the picture covers the whole board, with at least one pixel; 100 mm at 11.81
    // px/mm gives 1182 pixels.
    const int w = std::max(1, int(std::ceil(r.Width * zoom))), h = std::max(1, int(std::ceil(r.Height * zoom)));
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    // A picture that cannot be allocated returns null, and PaintPrint then returns false.
    if (img.isNull()) return {};

    const bool secondSide = s.arrangement == PrintArrangement::Side2 || image == 1;
    std::vector<int> layers;
    for (int l : ImageLayers(s.arrangement, image))
        if (s.on[size_t(l)]) layers.push_back(l);
    // 0 when no copper layer is shown.
    int topCopper = 0;
    for (int l : layers)
        if (isCopperLayer(l)) topCopper = l;
    const bool maskOn = s.on[ExtraMask1] || s.on[ExtraMask2];

    DrawContext c;
    c.target = DrawTarget::Print;
    c.map.zoom = zoom;
    c.map.boardWidth = r.Width;
    // mirror XOR (second image of a both-sides arrangement with mirrorSide2): with both options
    // on, image 0 is mirrored and image 1 is not.
    c.map.mirrored = s.mirror != (BothSides(s.arrangement) && image == 1 && s.mirrorSide2);
    c.boardWidth = r.Width;
    c.boardHeight = r.Height;
    c.showMarks = false;
    c.gridVisible = false;
    c.antialias = true;
    c.darkenPlanes = false;
    c.allPlanes = true;
    c.layers.activeLayer = secondSide ? C2 : C1;
    if (s.scannedCopy) c.templatePicture = s.templates[secondSide ? 1 : 0];
    c.layers.innerLayers = r.InnerLayers != 0;
    c.layers.visible.fill(0);
    for (int l : layers) c.layers.visible[size_t(l - 1)] = 1;
    // Planes are drawn only for visible layers, taken from the board record.
    for (int l : {C1, C2, I1, I2}) c.layers.planeOn[size_t(l - 1)] = c.layers.isVisible(l) ? r.PlaneOn[size_t(l - 1)] : 0;

    // In black and white every layer inks black.
    auto ink = [&](int index) { return s.blackWhite ? kBlack : s.colour[size_t(index)]; };
    ColorTable t;
    for (int l = 1; l <= 7; ++l) t.set(l, ColorRef(ink(l)));
    // Vias take the top copper's ink, or C1's when no copper is shown.
    t.set(ColVia, ColorRef(topCopper ? ink(topCopper) : ink(C1)));
    uint32_t background = kWhite;
    if (s.invert) {
        // A dark board with the copper left white: the board takes the colour of the top copper
        // layer listed (of the mask when only masks are chosen) and every object is white.
        background = topCopper ? ink(topCopper) : ink(secondSide ? ExtraMask2 : ExtraMask1);
        c.overrideColour = kWhite;
        c.drillColour = 0;  // holes in the board's colour
    } else {
        if (s.blackWhite) c.overrideColour = kBlack;
        c.drillColour = 1;  // white holes
    }
    t.set(ColBackground, ColorRef(background));
    c.colours = t;
    DrawBoard(img, board, c);

    const uint32_t markColour = s.invert ? kWhite : ink(ExtraDrillPlan);
    {
        std::unique_ptr<Canvas> cv = MakeCanvas(img, true);
        cv->setClip(img.rect());
        if (maskOn) {
            for (const auto &o : board.objects) {
                if (!(HasOpenSolderMask(*o) || IsSolderMaskCutoutZone(*o))) continue;
                // On both-sides arrangements the top mask goes only into image 0 and the bottom
                // mask only into image 1; single-side images can show both masks.
                const bool top = onSide(*o, C1) && s.on[ExtraMask1] && !(BothSides(s.arrangement) && secondSide);
                const bool bottom = onSide(*o, C2) && s.on[ExtraMask2] && !(BothSides(s.arrangement) && !secondSide);
                const bool wanted = top || bottom;
                if (!wanted) continue;
                // The enlargement depends on the object's kind, and each kind can be switched off
                // by itself.
                double e = 0;
                if (o->Kind == PAD) {
                    if (!s.maskPadsOn) continue;
                    e = s.maskPads;
                } else if (o->Kind == SMDPAD) {
                    if (!s.maskSmdOn) continue;
                    e = s.maskSmd;
                } else {
                    if (!s.maskOthersOn) continue;
                    e = s.maskOthers;
                }
                ShapeStyle st;
                // An object that qualifies on both sides takes the top mask's colour.
                st.colour = s.invert ? kWhite : ink(top ? ExtraMask1 : ExtraMask2);
                st.maskHatchColour = st.colour;
                st.enlarge = e;
                DrawShape(*cv, c.map, *o, st);
            }
        }
        // A hole as large as its pad: its circle and a diagonal, in the layer's colour.
        for (const auto &o : board.objects) {
            if (o->Kind != PAD || o->SizeB <= 0 || o->SizeB < o->SizeA) continue;
            // Vias are marked in the top copper's colour and are skipped when no copper is shown.
            const int layer = IsVia(*o) ? topCopper : o->Layer;
            if (!layer || !c.layers.isVisible(layer)) continue;
            cv->setColour(toQRgb(s.invert ? kWhite : ink(layer)));
            const QPointF m = c.map.map(o->X, o->Y);
            // Line width is 0.1 mm but at least one pixel: at 5 px/mm, 0.5 becomes 1.
            const double rPx = o->SizeB * zoom, lw = std::max(0.1 * pixelsPerMm, 1.0);
            cv->strokePolyline(CirclePoints(m, rPx), lw, true, false);
            // d = r / √2 puts both ends of the diagonal on the circle.
            const double d = rPx / std::sqrt(2.0);
            cv->strokePolyline({m + QPointF(-d, d), m + QPointF(d, -d)}, lw, false, false);
        }
        // Registration crosses (1 cm arms, 0.1 mm lines) at the four corners and the outline.
        cv->setColour(toQRgb(markColour));
        auto line = [&](double x1, double y1, double x2, double y2, double width) {
            cv->strokePolyline({c.map.map(x1, y1), c.map.map(x2, y2)}, width, false, false);
        };
        if (s.targets) {
            const double arm = 10 * kMm, lw = std::max(0.1 * pixelsPerMm, 1.0);
            // The corners sit at y 0 and y −Height in board coordinates, as map() takes them.
            for (double x : {0.0, double(r.Width)})
                for (double y : {0.0, -double(r.Height)}) {
                    line(x - arm, y, x + arm, y, lw);
                    line(x, y - arm, x, y + arm, lw);
                }
        }
        if (s.outline) {
            const double W = r.Width, H = r.Height;
            // The outline is always one pixel wide, whatever the resolution.
            cv->strokePolyline({c.map.map(0, 0), c.map.map(W, 0), c.map.map(W, -H), c.map.map(0, -H)}, 1.0, true, false);
        }
        // Drill plan: an X of 0.3 mm arms on every drilled pad.
        if (s.on[ExtraDrillPlan]) {
            const double arm = 0.3 * kMm, lw = std::max(0.1 * pixelsPerMm, 1.0);
            for (const auto &o : board.objects) {
                if (o->Kind != PAD || o->SizeB <= 0 || !(isCopperLayer(o->Layer) || o->Layer == O)) continue;
                line(o->X - arm, o->Y - arm, o->X + arm, o->Y + arm, lw);
                line(o->X - arm, o->Y + arm, o->X + arm, o->Y - arm, lw);
            }
        }
    }
    if (s.on[ExtraDrillPlan]) {
        // Each drill diameter in mm with two decimals, centred above its pad.
        QPainter p(&img);
        p.setRenderHint(QPainter::TextAntialiasing);
        QFont f(QStringLiteral("Arial"));
        // At zoom 0.001, a height of 15000 units gives 15 px.
        f.setPixelSize(std::max(1, roundToInt(s.drillTextHeight * zoom)));
        p.setFont(f);
        p.setPen(QColor(toQRgb(markColour)));
        // The top of the text is lifted by its height plus 0.3 mm, so the baseline at +pixelSize
        // ends about 0.3 mm above the pad centre, level with the upper ends of the X.
        const double lift = (s.drillTextHeight + 0.3 * kMm) * zoom;
        for (const auto &o : board.objects) {
            if (o->Kind != PAD || o->SizeB <= 0 || !(isCopperLayer(o->Layer) || o->Layer == O)) continue;
            const QPointF at = c.map.map(o->X, o->Y);
            // Twice SizeB is the diameter; 254 units make a mil, so SizeB 4000 prints "0.80" mm or
            // "31.5" mil.
            const QString text = s.unitMil ? QString::number(2 * o->SizeB / 254.0, 'f', 1)
                                           : QString::number(2 * o->SizeB / kMm, 'f', 2);
            const double tw = p.fontMetrics().horizontalAdvance(text);
            p.drawText(QPointF(at.x() - tw / 2, at.y() - lift + f.pixelSize()), text);
        }
    }
    return img;
}

std::vector<PlacedImage> PlaceImages(const Board &board, const PrintSettings &s, bool applyCorrection)
{
    // Millimetres per board millimetre on paper: correction / scale, for example 1.01 / 1 makes a
    // 100 mm board 101 mm.
    const double kx = (applyCorrection ? s.correctionX : 1.0) / s.scale();
    const double ky = (applyCorrection ? s.correctionY : 1.0) / s.scale();
    const double w = board.record.Width / kMm * kx, h = board.record.Height / kMm * ky;
    // Both spacings are in board units and are scaled below like the board itself.
    const double side = s.sideSpacing / kMm;
    const double tile = s.tileSpacing / kMm;
    // The group of one copy: one image, or both sides with the side spacing between them.
    double gw = w, gh = h;
    QPointF second;
    if (s.arrangement == PrintArrangement::BothSideBySide) {
        second = {w + side * kx, 0};
        gw = 2 * w + side * kx;
    } else if (s.arrangement == PrintArrangement::BothStacked) {
        second = {0, h + side * ky};
        gh = 2 * h + side * ky;
    }
    std::vector<PlacedImage> out;
    // Rows and columns are each held to 1 through 20.
    for (int row = 0; row < std::clamp(s.rows, 1, 20); ++row)
        for (int col = 0; col < std::clamp(s.columns, 1, 20); ++col) {
            // Copies step by the group size plus the tile spacing, starting from the user's
            // offset.
            const QPointF at = s.offsetMm + QPointF(col * (gw + tile * kx), row * (gh + tile * ky));
            out.push_back({0, QRectF(at, QSizeF(w, h))});
            if (BothSides(s.arrangement)) out.push_back({1, QRectF(at + second, QSizeF(w, h))});
        }
    return out;
}

QRectF PlacedBounds(const std::vector<PlacedImage> &placed)
{
    QRectF b;
    // Starts from the null rectangle, so an empty list gives a null box.
    for (const PlacedImage &p : placed) b = b.isNull() ? p.rectMm : b.united(p.rectMm);
    return b;
}

QPointF CenterOffset(const Board &board, const PrintSettings &s, const QSizeF &printableMm)
{
    PrintSettings at = s;
    // Placing with no offset measures the layout from the page origin.
    at.offsetMm = {0, 0};
    const std::vector<PlacedImage> placed = PlaceImages(board, at);
    QRectF b = PlacedBounds(placed);
    // A single-side print with no outline or crosses is centred on the box of the printed objects
    // rather than on the board rectangle.
    if (!BothSides(s.arrangement) && !s.outline && !s.targets) {
        // The box of what is printed, in millimetres from the board's corner at print size.
        double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
        const std::vector<int> layers = ImageLayers(s.arrangement, 0);
        for (const auto &o : board.objects) {
            const bool listed = std::any_of(layers.begin(), layers.end(), [&](int l) { return s.on[size_t(l)] && (o->Layer == l || (IsVia(*o) && isCopperLayer(l))); });
            if (!listed) continue;
            const DRect r = GetBounds(*o);
            for (double x : {double(r.left), double(r.right)}) {
                // Mirroring flips x around the board width.
                const double mx = s.mirror ? board.record.Width - x : x;
                x0 = std::min(x0, mx);
                x1 = std::max(x1, mx);
            }
            for (double y : {double(-r.top), double(-r.bottom)}) {
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
        // When no shown object is found, the board rectangles stay the box.
        if (x0 <= x1 && y0 <= y1 && !placed.empty()) {
            const double kx = s.correctionX / s.scale() / kMm, ky = s.correctionY / s.scale() / kMm;
            // The box runs from the objects in the first copy to those in the last.
            const QRectF first(placed.front().rectMm.topLeft() + QPointF(x0 * kx, y0 * ky), QSizeF((x1 - x0) * kx, (y1 - y0) * ky));
            const QRectF last(placed.back().rectMm.topLeft() + QPointF(x0 * kx, y0 * ky), first.size());
            b = first.united(last);
        }
    }
    // Centres the box: printable width 200 mm, box 100 mm wide at left 0, gives an x offset of 50.
    return {(printableMm.width() - b.width()) / 2 - b.left(), (printableMm.height() - b.height()) / 2 - b.top()};
}

QString InfoLineText(const QString &title, const PrintSettings &s)
{
    // Such as "name - 50 %".
    return title + QStringLiteral(" - ") + QString::number(s.percent()) + QStringLiteral(" %");
}

QString PrintTitle(const QString &layoutFile, const QString &boardName)
{
    // The layout's file name without folders, followed by the trimmed board name in brackets.
    return QFileInfo(layoutFile).fileName() + QStringLiteral(" [") + boardName.trimmed() + u']';
}

bool PaintPrint(QPainter &p, const Board &board, const PrintSettings &s, const PrintPageInfo &page)
{
    const std::vector<PlacedImage> placed = PlaceImages(board, s, page.applyCorrection);
    // Each side is drawn once at the resolution the page needs (at most renderDpi) and laid on
    // the page at the exact millimetre size of every copy.
    const double scale = s.scale();
    // The larger page resolution capped at renderDpi, per millimetre of board: at 600 dpi with
    // renderDpi 300 and scale 1 this is 300 / 25.4 ≈ 11.81 px/mm.
    const double pixelsPerMm = std::min(std::max(page.dpiX, page.dpiY), page.renderDpi) / 25.4 / scale;
    std::array<QImage, 2> images;
    for (int i = 0; i < ImageCount(s.arrangement); ++i) {
        // At least 0.05 px/mm, so a very coarse page still gets a picture.
        images[size_t(i)] = RenderPrintImage(board, s, i, std::max(pixelsPerMm, 0.05));
        if (images[size_t(i)].isNull()) return false;
    }
    // Device pixels per millimetre on the page.
    const double mx = page.dpiX / 25.4, my = page.dpiY / 25.4;
    p.save();
    // Without smoothing, the pixels of the side picture are not blended when scaled.
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (const PlacedImage &pi : placed) {
        const QRectF target(pi.rectMm.x() * mx, pi.rectMm.y() * my, pi.rectMm.width() * mx, pi.rectMm.height() * my);
        const QImage &img = images[size_t(pi.image)];
        // The picture is a whole number of pixels; only the board's own share is laid.
        const double sx = board.record.Width * pixelsPerMm / kMm;
        const double sy = board.record.Height * pixelsPerMm / kMm;
        p.drawImage(target, img, QRectF(0, 0, sx, sy));
    }
    if (s.infoLine) {
        // A frame one sixtieth of the page high at its bottom, the title and scale at the
        // left, date and time at the right.
        const double hMm = page.printableMm.height() / 60.0;
        // A printable height of 280 mm gives a frame about 4.67 mm high.
        const QRectF frame(0, (page.printableMm.height() - hMm) * my, page.printableMm.width() * mx, hMm * my);
        QPen pen(Qt::black);
        // Pen 5 % of the frame height, text 80 %, and 30 % of it as a margin at each end.
        pen.setWidthF(hMm * my * 0.05);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(frame);
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(std::max(1, roundToInt(hMm * my * 0.8)));
        p.setFont(f);
        const QRectF text = frame.adjusted(hMm * my * 0.3, 0, -hMm * my * 0.3, 0);
        p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, InfoLineText(page.title, s));
        p.drawText(text, Qt::AlignRight | Qt::AlignVCenter, QLocale().toString(page.time, QLocale::ShortFormat));
    }
    // Restores the hints, pen, brush and font, so the caller's painter is as it was.
    p.restore();
    return true;
}

}  // namespace tracora
