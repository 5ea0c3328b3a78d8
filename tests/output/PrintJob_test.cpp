/*
 * Tests printing in two ways: PaintPrint draws into an A3 PDF that pdfinfo, pdftotext and pdftoppm
 * then read, and RenderPrintImage renders one side at 10 pixels per mm for colour checks at chosen
 * pixels. The helpers build a board fully covered by a C1 zone and settings that print only C1 at
 * a 10 mm page offset, so measurements come straight from pixel counts. The remaining tests check
 * correction parsing and storage, available layers, placement of copies and centring.
 */
#include "PictureTestSupport.h"
#include "TestSupport.h"
#include "base/IniFile.h"
#include "output/PrintJob.h"

#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

using namespace tracora;
using namespace tracora::test;

namespace {

// A board whose copper covers it completely, so its printed edge can be measured.
std::unique_ptr<Board> fullBoard(double wMm, double hMm)
{
    auto b = emptyBoard(wMm, hMm);
    addZone(*b, C1, 0, 0, wMm, hMm);
    return b;
}

// The 10 mm offset lands the board's corner on pixel 100 of the 254 dpi page, which the edge tests
// rely on.
PrintSettings c1Only()
{
    PrintSettings s;
    s.on[C1] = true;
    s.infoLine = false;
    s.offsetMm = {10, 10};
    return s;
}

// Prints through Qt's PDF output on an A3 page without margins and renders the page with
// pdftoppm at 254 dpi (0.1 mm a pixel).
QImage printAndRasterise(const Board &b, const PrintSettings &s, const QString &folder, QString *text = nullptr)
{
    // The painter may draw text, which needs the application object before the first character.
    ensureGuiApp();
    const QString pdf = folder + "/p.pdf";
    {
        // The painter, declared after the writer, is destroyed first at the end of this scope, so
        // the PDF is complete before any tool reads it.
        QPdfWriter w(pdf);
        w.setPageSize(QPageSize(QPageSize::A3));
        w.setPageMargins(QMarginsF(0, 0, 0, 0));
        w.setResolution(600);
        QPainter p(&w);
        PrintPageInfo page;
        // The printable area is the whole A3 sheet, matching the zero margins.
        page.printableMm = QSizeF(297, 420);
        page.dpiX = page.dpiY = 600;
        // A fixed title and time keep the info line predictable; the title is what the info line
        // test looks for.
        page.title = "demo.trc6 [Test]";
        page.time = QDateTime(QDate(2026, 1, 2), QTime(3, 4));
        EXPECT_TRUE(PaintPrint(p, b, s, page));
    }
    const ToolRun info = runTool("pdfinfo", {pdf});
    // 842 × 1191 points is A3 at 72 points per inch, so the page size survived the writer.
    EXPECT_TRUE(info.out.contains("842 x 1191 pts (A3)")) << info.out.toStdString();
    if (text) *text = QString::fromUtf8(runTool("pdftotext", {pdf, "-"}).out);
    // With -singlefile, pdftoppm writes page.png with no page number appended, which is the name
    // read back below.
    const ToolRun r = runTool("pdftoppm", {"-r", "254", "-png", "-singlefile", pdf, folder + "/page"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    return QImage(folder + "/page.png");
}

// Length of the dark run along a row and along a column through a point.
std::pair<int, int> darkExtent(const QImage &img, int x, int y)
{
    auto dark = [&](int px, int py) { return qGray(img.pixel(px, py)) < 128; };
    int w = 0, h = 0;
    // Every dark pixel on the row is counted, so this equals the run length only when the line
    // crosses a single dark area, as it does on a fully covered board.
    for (int px = 0; px < img.width(); ++px) w += dark(px, y);
    for (int py = 0; py < img.height(); ++py) h += dark(x, py);
    return {w, h};
}

}  // namespace

TEST(PrintJob, PdfEdgeLengthFollowsScaleAndCalibration)
{
    auto b = fullBoard(100, 100);
    QTemporaryDir dir;
    struct Case {
        bool freeScale;
        int slider;
        double corrX;
        int w, h;
    };
    // At 254 dpi, 100 mm is 1000 pixels; a 1.02 correction stretches only x to 1020; on free scale
    // slider 10 gives 50 % (500 pixels) and slider 40 gives 200 % (2000 pixels).
    const Case cases[] = {{false, 20, 1.0, 1000, 1000}, {false, 20, 1.02, 1020, 1000},
                          {true, 10, 1.0, 500, 500}, {true, 40, 1.0, 2000, 2000}};
    for (const Case &c : cases) {
        PrintSettings s = c1Only();
        s.freeScale = c.freeScale;
        s.slider = c.slider;
        s.correctionX = c.corrX;
        const QImage page = printAndRasterise(*b, s, dir.path());
        ASSERT_FALSE(page.isNull());
        // Measured through the middle of the expected print: the 100 pixel offset plus half of
        // each length.
        const auto [w, h] = darkExtent(page, 100 + c.w / 2, 100 + c.h / 2);
        EXPECT_NEAR(w, c.w, 1) << "slider " << c.slider << " correction " << c.corrX;
        EXPECT_NEAR(h, c.h, 1) << "slider " << c.slider << " correction " << c.corrX;
        // The board's corner lies at the page offset.
        EXPECT_LT(qGray(page.pixel(101, 101)), 128);
        EXPECT_GT(qGray(page.pixel(98, 98)), 128);
    }
}

TEST(PrintJob, InfoLineNamesTheLayoutAndTheScale)
{
    auto b = fullBoard(20, 20);
    PrintSettings s = c1Only();
    s.infoLine = true;
    s.freeScale = true;
    s.slider = 10;
    QTemporaryDir dir;
    QString text;
    printAndRasterise(*b, s, dir.path(), &text);
    // Slider 10 is 50 %; the title and the percentage are joined by " - ".
    EXPECT_TRUE(text.contains("demo.trc6 [Test] - 50 %")) << text.toStdString();
    EXPECT_EQ(InfoLineText("x", s), "x - 50 %");
    s.slider = 40;
    EXPECT_EQ(s.percent(), 200);
    // Only the file name is kept from the path, and the trailing space of the board name is
    // dropped.
    EXPECT_EQ(PrintTitle("/a/b/demo.trc6", "Board 1 "), "demo.trc6 [Board 1]");
}

TEST(PrintJob, InvertPrintsADarkBoardWithWhiteCopper)
{
    auto b = emptyBoard(20, 10);
    addTrack(*b, C1, 2, 5, 18, 5, 2);
    PrintSettings s = c1Only();
    s.invert = true;
    // A 20 × 10 mm board at 10 pixels per mm gives 200 × 100 pixels; the 2 mm track covers rows 40
    // to 60, so row 20 is bare board.
    const QImage img = RenderPrintImage(*b, s, 0, 10);  // 10 pixels per mm
    ASSERT_EQ(img.size(), QSize(200, 100));
    EXPECT_EQ(qGray(img.pixel(100, 50)), 255);  // copper: white
    EXPECT_EQ(qGray(img.pixel(100, 20)), 0);    // board: the layer's colour (black)
    s.invert = false;
    const QImage plain = RenderPrintImage(*b, s, 0, 10);
    EXPECT_EQ(qGray(plain.pixel(100, 50)), 0);
    EXPECT_EQ(qGray(plain.pixel(100, 20)), 255);
}

TEST(PrintJob, ScannedCopyLiesUnderItsSideWhenAskedFor)
{
    auto b = emptyBoard(20, 10);
    addTrack(*b, C1, 2, 5, 18, 5, 2);
    PrintSettings s = c1Only();
    auto picture = std::make_shared<TemplatePicture>();
    // At 10 pixels per mm the picture covers x 0 to 99 and y 0 to 49 of the print.
    picture->image = QImage(100, 50, QImage::Format_RGB32);  // 10 × 5 mm at 254 dpi
    picture->image.fill(QColor(255, 0, 0));
    picture->dpi = 254;
    s.templates[0] = picture;
    const QImage without = RenderPrintImage(*b, s, 0, 10);
    EXPECT_EQ(QColor(without.pixel(20, 20)), QColor(Qt::white));
    s.scannedCopy = true;
    const QImage with = RenderPrintImage(*b, s, 0, 10);
    EXPECT_EQ(QColor(with.pixel(20, 20)), QColor(255, 0, 0));   // the picture
    EXPECT_EQ(qGray(with.pixel(50, 50)), 0);                     // the copper on top of it
    EXPECT_EQ(QColor(with.pixel(150, 20)), QColor(Qt::white));  // beyond the picture
    // Mirrored, the picture lies at the other end, turned over.
    s.mirror = true;
    const QImage mirrored = RenderPrintImage(*b, s, 0, 10);
    // Mirroring maps x to 200 − x, so the picture now covers x 100 to 199.
    EXPECT_EQ(QColor(mirrored.pixel(180, 20)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(mirrored.pixel(20, 20)), QColor(Qt::white));
    s.mirror = false;
    // Side 2 has no picture: nothing.
    s.arrangement = PrintArrangement::Side2;
    s.on[C2] = true;
    const QImage other = RenderPrintImage(*b, s, 0, 10);
    EXPECT_EQ(QColor(other.pixel(20, 20)), QColor(Qt::white));
}

TEST(PrintJob, LayersColoursMirrorAndHoles)
{
    auto b = emptyBoard(20, 10);
    addZone(*b, C1, 0, 0, 10, 10);
    addZone(*b, C2, 5, 0, 15, 10);
    addPad(*b, C1, 3, 5, 3, 1);
    PrintSettings s;
    s.on[C1] = s.on[C2] = true;
    s.colour[C1] = colourRef(255, 0, 0);
    s.colour[C2] = colourRef(0, 0, 255);
    // Row 80 (8 mm) lies below the pad, whose 1.5 mm radius reaches only rows 35 to 65, so only
    // the zones show there: x 70 is in both zones, x 130 in C2 alone.
    auto px = [](const QImage &img, int x) { return img.pixel(x, 80) | 0xFF000000u; };
    // Side 1 alone: C1 lies over C2; side 2 alone: C2 over C1.
    const QImage side1 = RenderPrintImage(*b, s, 0, 10);
    EXPECT_EQ(px(side1, 70), qRgb(255, 0, 0));
    EXPECT_EQ(px(side1, 130), qRgb(0, 0, 255));
    // Pixel (30, 50) is the centre of the pad at (3, 5) mm, inside its 1 mm drill.
    EXPECT_EQ(side1.pixel(30, 50) | 0xFF000000u, qRgb(255, 255, 255));  // white drill hole
    s.arrangement = PrintArrangement::Side2;
    EXPECT_EQ(px(RenderPrintImage(*b, s, 0, 10), 70), qRgb(0, 0, 255));
    // Mirror: C1 now at the right.
    s.arrangement = PrintArrangement::Side1;
    s.mirror = true;
    const QImage mirrored = RenderPrintImage(*b, s, 0, 10);
    // C1's 0 to 10 mm maps to pixels 100 to 200, while pixel 10 mirrors 19 mm, where no zone lies.
    EXPECT_EQ(px(mirrored, 190), qRgb(255, 0, 0));
    EXPECT_EQ(px(mirrored, 10), qRgb(255, 255, 255));
    // Both sides: side 2 holds C2 only, mirrored with "Mirror side 2".
    s.mirror = false;
    s.arrangement = PrintArrangement::BothSideBySide;
    // Index 1 picks the second image; mirrored, pixel 190 mirrors 1 mm, where only C1 lies, which
    // this side leaves out.
    const QImage second = RenderPrintImage(*b, s, 1, 10);
    EXPECT_EQ(px(second, 190), qRgb(255, 255, 255));
    EXPECT_EQ(px(second, 90), qRgb(0, 0, 255));
    EXPECT_EQ(px(second, 30), qRgb(255, 255, 255));
    // Black and white: every layer black.
    s.arrangement = PrintArrangement::Side1;
    s.blackWhite = true;
    const QImage bw = RenderPrintImage(*b, s, 0, 10);
    EXPECT_EQ(px(bw, 70), qRgb(0, 0, 0));
    EXPECT_EQ(px(bw, 130), qRgb(0, 0, 0));
}

TEST(PrintJob, SolderMaskGrowsByTheOffsetOfItsKind)
{
    auto b = emptyBoard(20, 10);
    TObjekt &p = addPad(*b, C1, 10, 5, 2, 0.8);
    p.SolderMask = 1;
    PrintSettings s;
    s.on[ExtraMask1] = true;
    s.colour[ExtraMask1] = colourRef(0, 128, 0);
    // Board units are 10000 per mm, as mmUnits uses.
    s.maskPads = 10000;  // 1 mm
    const QImage img = RenderPrintImage(*b, s, 0, 10);
    // Pad radius 1 mm + 1 mm offset: mask up to 2 mm from the centre.
    EXPECT_EQ(img.pixel(100 + 18, 50) | 0xFF000000u, qRgb(0, 128, 0));
    EXPECT_EQ(img.pixel(100 + 22, 50) | 0xFF000000u, qRgb(255, 255, 255));
    s.maskPadsOn = false;
    EXPECT_EQ(RenderPrintImage(*b, s, 0, 10).pixel(100 + 18, 50) | 0xFF000000u, qRgb(255, 255, 255));
}

TEST(PrintJob, CalibrationValuesAndTheirSettings)
{
    struct Case {
        const char *text;
        bool ok;
        double value;
    };
    // Accepted values lie from 0.8 to 1.2; a comma serves as decimal point and surrounding spaces
    // are ignored, but trailing characters are refused.
    for (const Case &c : {Case{"1.02", true, 1.02}, {"1,02", true, 1.02}, {" 0.8 ", true, 0.8}, {"1.2", true, 1.2},
                          {"1.3", false, 0}, {"0.79999", false, 0}, {"", false, 0}, {"1.0x", false, 0}}) {
        double v = -1;
        EXPECT_EQ(ParseCorrection(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        }
    }
    // The tolerance for counting as one lies between 4e-7 and 1e-6.
    EXPECT_TRUE(CorrectionIsOne(1.0000004));
    EXPECT_TRUE(CorrectionIsOne(0.9999996));
    EXPECT_FALSE(CorrectionIsOne(1.000001));

    IniFile ini;
    PrintSettings s;
    s.correctionX = 1.02;
    s.correctionY = 0.987654;
    s.writeCorrection(ini);
    // Corrections are stored as integer millionths: 1.02 becomes 1020000.
    EXPECT_EQ(ini.readInteger("PRINT_CORRECTION", "X", 0), 1020000);
    EXPECT_EQ(ini.readInteger("PRINT_CORRECTION", "Y", 0), 987654);
    PrintSettings back;
    back.read(ini);
    EXPECT_DOUBLE_EQ(back.correctionX, 1.02);
    // A damaged value is no correction.
    ini.writeInteger("PRINT_CORRECTION", "X", 5000000);
    back.read(ini);
    EXPECT_DOUBLE_EQ(back.correctionX, 1.0);
}

TEST(PrintJob, AvailableLayersPlacementAndCentre)
{
    auto b = emptyBoard(100, 50);
    addTrack(*b, S1, 1, 1, 5, 1, 0.3);
    addPad(*b, C2, 10, 10, 2, 1).SolderMask = 1;
    const auto a = AvailableLayers(*b);
    // Availability follows the objects: the S1 track, the C2 pad, that pad's solder mask on side 2
    // and its hole in the drill plan.
    EXPECT_TRUE(a[S1] && a[C2] && a[ExtraMask2] && a[ExtraDrillPlan]);
    EXPECT_FALSE(a[C1] || a[O] || a[I1] || a[ExtraMask1]);

    PrintSettings s;
    s.offsetMm = {5, 5};
    s.arrangement = PrintArrangement::BothStacked;
    s.columns = 2;
    s.tileSpacing = 20000;  // 2 mm
    const auto placed = PlaceImages(*b, s);
    // Two sides times two columns of copies give four placed images.
    ASSERT_EQ(placed.size(), 4u);
    EXPECT_EQ(placed[1].rectMm, QRectF(5, 5 + 50 + 10, 100, 50));  // second side 1 cm below
    EXPECT_EQ(placed[2].rectMm, QRectF(5 + 100 + 2, 5, 100, 50));  // next copy
    // 202 = two 100 mm widths plus the 2 mm spacing; 110 = two 50 mm heights plus the 10 mm gap
    // between the sides.
    EXPECT_EQ(PlacedBounds(placed), QRectF(5, 5, 202, 110));
    // On a 302 × 210 mm sheet the 202 × 110 mm bounds leave 50 mm on each side.
    EXPECT_EQ(CenterOffset(*b, s, QSizeF(302, 210)), QPointF(50, 50));
}

TEST(PrintJob, CentreOnTheObjectsOfOneSideAndHolesAsLargeAsTheirPads)
{
    auto b = emptyBoard(100, 50);
    addTrack(*b, S1, 10, 10, 30, 10, 2);
    addTrack(*b, C2, 90, 40, 95, 45, 2);  // not printed: its layer is off
    PrintSettings s;
    s.on[S1] = true;
    // Only printed layers count: the S1 track's centre at (20, 10) mm must land on the page centre
    // (100, 150), so the C2 track is ignored.
    const QPointF at = CenterOffset(*b, s, QSizeF(200, 300));
    EXPECT_NEAR(at.x() + 20, 100, 1e-6);
    EXPECT_NEAR(at.y() + 10, 150, 1e-6);
    // With the outline the board rectangle is centred.
    s.outline = true;
    // (200 − 100) / 2 = 50 and (300 − 50) / 2 = 125.
    EXPECT_EQ(CenterOffset(*b, s, QSizeF(200, 300)), QPointF(50, 125));

    auto h = emptyBoard(20, 10);
    // Drill and pad are both 4 mm, so the hole is drawn as a circle of 2 mm radius (20 pixels)
    // with a diagonal through it.
    addPad(*h, C1, 10, 5, 4, 4);
    PrintSettings p;
    p.on[C1] = true;
    const QImage img = RenderPrintImage(*h, p, 0, 10);
    // Hairlines fall between pixels: the darkest pixel near a point.
    auto darkest = [&](int x, int y) {
        int g = 255;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) g = std::min(g, qGray(img.pixel(x + dx, y + dy)));
        return g;
    };
    EXPECT_LT(darkest(100, 50), 128);                   // the diagonal through the centre
    EXPECT_LT(darkest(100, 50 - 20), 128);              // the circle
    EXPECT_EQ(qGray(img.pixel(100 - 10, 50 - 5)), 255);  // inside, off the diagonal
}
