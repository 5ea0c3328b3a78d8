#include "PictureTestSupport.h"
#include "TestSupport.h"
#include "output/GerberJob.h"
#include "output/ImageExport.h"
#include "output/Texts.h"
#include "view/BoardDrawing.h"

#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <sys/resource.h>
#include <QtEndian>

using namespace tracora;
using namespace tracora::test;

namespace {

struct SizeCase {
    double wMm, hMm;
    int step;
    bool colour;
    int width, height, kb;
};

// The main view as the user left it: selection shown, grid on, anti-aliased, black background.
DrawContext viewContext(const Board &b)
{
    DrawContext c = DrawContext::forRecord(b.record);
    c.map.offsetX = 37;
    c.map.offsetY = 11;
    c.gridVisible = true;
    c.grid = 12700;
    return c;
}

QImage renderExport(const Board &b, int dpi, bool bw, int bandRows = 0)
{
    const QSize px = ExportPixels(b.record.Width, b.record.Height, dpi);
    return RenderExportImage(b, ImageExportContext(viewContext(b), dpi, bw), px, bw, nullptr, bandRows);
}

QString identify(const QString &format, const QString &file, const QStringList &options = {})
{
    const ToolRun r = runTool("identify", options + QStringList{"-format", format, file});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    return QString::fromUtf8(r.out).trimmed();
}

}  // namespace

TEST(ImageExport, DerivedSizesAndMemoryEstimates)
{
    const SizeCase cases[] = {
        {100, 80, 6, false, 2362, 1890, 545},   {100, 80, 6, true, 2362, 1890, 13080},
        {160, 100, 12, true, 7559, 4724, 104616}, {160, 100, 12, false, 7559, 4724, 4359},
        {100, 80, 1, true, 394, 315, 363},
    };
    for (const SizeCase &c : cases) {
        const ExportSize s = ComputeExportSize(int32_t(c.wMm * 10000), int32_t(c.hMm * 10000), c.step, c.colour);
        EXPECT_EQ(s.dpi, c.step * 100);
        EXPECT_EQ(s.width, c.width) << c.wMm << " mm at step " << c.step;
        EXPECT_EQ(s.height, c.height);
        EXPECT_EQ(s.memoryKb, c.kb);
        EXPECT_EQ(s.memoryKb > kLargeBitmapKb, c.kb == 104616);
    }
}

TEST(ImageExport, ResolutionStampsInBmpAndJpegHeaders)
{
    QImage img(40, 30, QImage::Format_RGB888);
    img.fill(Qt::white);
    for (const auto &[dpi, ppm] : {std::pair{600, 23622}, {100, 3937}, {1200, 47244}}) {
        const QByteArray bmp = EncodeImage(img, ImageKind::Bitmap, dpi);
        ASSERT_GT(bmp.size(), 54);
        EXPECT_EQ(qFromLittleEndian<quint16>(bmp.constData() + 38), ppm) << dpi;
        EXPECT_EQ(qFromLittleEndian<quint16>(bmp.constData() + 42), ppm) << dpi;
    }
    QByteArray jpeg = EncodeImage(img, ImageKind::Jpeg, 300);
    const qsizetype k = jpeg.indexOf(QByteArray("JFIF", 5));
    ASSERT_GE(k, 0);
    EXPECT_EQ(jpeg[k + 7], 1);
    EXPECT_EQ(qFromBigEndian<quint16>(jpeg.constData() + k + 8), 300);
    EXPECT_EQ(qFromBigEndian<quint16>(jpeg.constData() + k + 10), 300);
    // Without a JFIF header nothing is touched.
    QByteArray other(64, 'x');
    EXPECT_FALSE(WriteJpegResolution(other, 600));
    EXPECT_EQ(other, QByteArray(64, 'x'));
    QByteArray shortBmp("BM12");
    EXPECT_FALSE(WriteBmpResolution(shortBmp, 600));
}

TEST(ImageExport, FilesReadBackWithSizeDepthAndResolution)
{
    auto b = emptyBoard(20, 10);
    addTrack(*b, C1, 2, 5, 18, 5, 1);
    addPad(*b, C2, 10, 5, 3, 1);
    QTemporaryDir dir;
    struct FileCase {
        const char *name;
        ImageKind kind;
        bool bw;
        const char *depth;
    };
    const FileCase cases[] = {{"c.bmp", ImageKind::Bitmap, false, "8"},
                              {"bw.bmp", ImageKind::Bitmap, true, "1"},
                              {"c.png", ImageKind::Png, false, "8"},
                              {"bw.png", ImageKind::Png, true, "1"},
                              {"c.jpg", ImageKind::Jpeg, false, "8"}};
    for (const FileCase &c : cases) {
        const QImage img = renderExport(*b, 600, c.bw);
        ASSERT_FALSE(img.isNull());
        EXPECT_EQ(img.depth(), c.bw ? 1 : 24);
        const QString path = dir.filePath(c.name);
        QString error;
        ASSERT_TRUE(WriteImageFile(img, c.kind, 600, path, error)) << error.toStdString();
        // 20 × 10 mm at 600 dpi: 472 × 236 pixels, 600 dots per inch.
        EXPECT_EQ(identify("%w %h", path), "472 236") << c.name;
        const QStringList res = identify("%x %y", path, {"-units", "PixelsPerInch"}).split(' ');
        ASSERT_EQ(res.size(), 2) << c.name;
        EXPECT_NEAR(res[0].toDouble(), 600, 0.01) << c.name;
        EXPECT_NEAR(res[1].toDouble(), 600, 0.01) << c.name;
        if (c.bw) {
            EXPECT_EQ(identify("%[bit-depth] %[type]", path), "1 Bilevel") << c.name;
        } else {
            EXPECT_EQ(identify("%z", path), c.depth) << c.name;
        }
    }
    const QByteArray bmp = readFile(dir.filePath("c.bmp"));
    EXPECT_EQ(qFromLittleEndian<quint16>(bmp.constData() + 28), 24);  // bits per pixel

    // A folder that does not exist: refused with the file named, nothing reported as done.
    QString error;
    EXPECT_FALSE(WriteImageFile(renderExport(*b, 100, false), ImageKind::Png, 100, dir.filePath("no/such/x.png"), error));
    EXPECT_TRUE(error.contains("x.png"));
    // The export asks for the file before it draws: a picture far too large for memory going
    // to such a folder is refused for the folder, at once, whatever its kind.
    for (ImageKind kind : {ImageKind::Bitmap, ImageKind::Png, ImageKind::Jpeg}) {
        error.clear();
        EXPECT_FALSE(WriteExportPicture(*b, ImageExportContext(viewContext(*b), 100, false), QSize(400000, 400000),
                                        false, kind, 100, dir.filePath("no/such/y.img"), error));
        EXPECT_TRUE(error.startsWith(kWriteFailed.str()) && error.contains("y.img")) << error.toStdString();
    }
}

TEST(ImageExport, PictureShowsNeitherSelectionNorGridAndLeavesTheSelection)
{
    auto b = emptyBoard(20, 10);
    TObjekt &t = addTrack(*b, C1, 2, 5, 18, 5, 2);
    t.Selected = 1;
    DrawContext view = viewContext(*b);
    const uint32_t selection = view.selectionColour();
    const QRgb gridLine = toQRgb(view.colours[ColGridLines]), gridDot = toQRgb(view.colours[ColGridDots]);
    const QImage img = renderExport(*b, 600, false).convertToFormat(QImage::Format_RGB32);
    int copper = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y) | 0xFF000000u;
            ASSERT_NE(p, toQRgb(selection)) << x << "," << y;
            ASSERT_NE(p, gridLine);
            ASSERT_NE(p, gridDot);
            if (p == toQRgb(view.colours.layer(C1))) ++copper;
        }
    EXPECT_GT(copper, 16 * 2 * 23 * 23 * 9 / 10);  // the track is there, in its layer colour
    EXPECT_EQ(t.Selected, 1);
    // The board's own corner lies on pixel (0, 0): the view's scroll is not taken over.
    EXPECT_EQ(img.pixel(0, img.height() / 2) | 0xFF000000u, toQRgb(view.colours[ColBackground]));
    EXPECT_EQ(img.pixel(2 * 600 * 10 / 254 + 2, img.height() / 2) | 0xFF000000u, toQRgb(view.colours.layer(C1)));
}

TEST(ImageExport, BlackAndWhiteIsBlackObjectsOnWhiteWithWhiteHoles)
{
    auto b = emptyBoard(20, 10);
    addPad(*b, C2, 10, 5, 4, 2);
    addTrack(*b, S1, 1, 1, 19, 1, 0.5);
    const QImage img = renderExport(*b, 254, true);  // 10 pixels per mm
    ASSERT_EQ(img.format(), QImage::Format_Mono);
    auto white = [&](int x, int y) { return img.pixelIndex(x, y) == 1 && img.color(1) == qRgb(255, 255, 255); };
    EXPECT_TRUE(white(50, 80));     // background
    EXPECT_TRUE(white(100, 50));    // the hole
    EXPECT_FALSE(white(100 + 15, 50));  // the ring
    EXPECT_FALSE(white(100, 10));   // the silkscreen track

    // Connected pads: the colour picture shows the air wire, black and white leaves it out
    // (drawn black it would join copper across a clearance).
    TObjekt &p1 = addPad(*b, C1, 3, 8, 1, 0.4), &p2 = addPad(*b, C1, 17, 8, 1, 0.4);
    p1.Connections.push_back(&p2);
    p2.Connections.push_back(&p1);
    const QImage bw = renderExport(*b, 254, true), colour = renderExport(*b, 254, false);
    EXPECT_EQ(bw.pixelIndex(60, 80), 1) << "no air wire in black and white";
    EXPECT_NE(colour.pixel(60, 80), colour.pixel(60, 95)) << "the air wire in colour";
}

TEST(ImageExport, BandsJoinWithoutSeams)
{
    auto b = emptyBoard(30, 20);
    addTrack(*b, C1, 1, 1, 29, 19, 0.7);
    addPad(*b, C1, 15, 10, 5, 1);
    b->record.PlaneOn[C1 - 1] = 1;
    // Black and white is exact; anti-aliased edges may differ by the last bit of coverage,
    // never more (a seam or a band drawn at the wrong place differs by far more).
    for (bool bw : {false, true}) {
        const QImage whole = renderExport(*b, 300, bw, 100000).convertToFormat(QImage::Format_RGB32);
        const QImage bands = renderExport(*b, 300, bw, 7).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(whole.size(), bands.size());
        int worst = 0;
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x) {
                const QRgb a = whole.pixel(x, y), c = bands.pixel(x, y);
                worst = std::max({worst, std::abs(qRed(a) - qRed(c)), std::abs(qGreen(a) - qGreen(c)),
                                  std::abs(qBlue(a) - qBlue(c))});
            }
        EXPECT_LE(worst, bw ? 0 : 2) << (bw ? "black and white" : "colour");

        // The PNG packed band by band as the bands are drawn holds the same picture.
        QTemporaryDir dir;
        QString error;
        const QSize px = ExportPixels(b->record.Width, b->record.Height, 300);
        ASSERT_TRUE(WriteExportPicture(*b, ImageExportContext(viewContext(*b), 300, bw), px, bw, ImageKind::Png, 300,
                                       dir.filePath("p.png"), error, 7))
            << error.toStdString();
        EXPECT_EQ(QImage(dir.filePath("p.png")).convertToFormat(QImage::Format_RGB32), bands) << bw;
    }
}

// The PNG goes to the file while it is being drawn: a file that stops taking bytes halfway
// (here the process's file size limit) stops the export with the write error, and the old
// file stays as it was.
TEST(ImageExport, FileRefusingBytesHalfwayFailsTheExportAndKeepsTheOldFile)
{
    auto b = emptyBoard(60, 40);
    addTrack(*b, C1, 1, 1, 59, 39, 0.7);
    addPad(*b, C1, 30, 20, 5, 1);
    QTemporaryDir dir;
    const QString path = dir.filePath("p.png");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    const QSize px = ExportPixels(b->record.Width, b->record.Height, 600);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    rlimit small = limit;
    small.rlim_cur = 2000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    QString error;
    const bool written = WriteExportPicture(*b, ImageExportContext(viewContext(*b), 600, false), px, false,
                                            ImageKind::Png, 600, path, error, 7);
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_TRUE(error.startsWith(kWriteFailed.str())) << error.toStdString();
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old");
}

TEST(ImageExport, SvgRendersInARealReader)
{
    auto b = emptyBoard(20, 10);
    addZone(*b, C1, 0, 0, 10, 10);
    const DrawContext view = viewContext(*b);
    const QSize size = ExportPixels(b->record.Width, b->record.Height, 254);
    QTemporaryDir dir;
    QString error;
    const QString svg = dir.filePath("b.svg"), png = dir.filePath("b.png");
    ASSERT_TRUE(WriteSvgFile(SvgOfBoard(*b, ImageExportContext(view, 254, false), size, "Test & <board>"), svg, error));
    const ToolRun r = runTool("rsvg-convert", {"-o", png, svg});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QImage back(png);
    ASSERT_EQ(back.size(), size);
    EXPECT_EQ(back.pixel(40, 50) | 0xFF000000u, toQRgb(view.colours.layer(C1)));
    EXPECT_EQ(back.pixel(160, 50) | 0xFF000000u, toQRgb(view.colours[ColBackground]));
}

TEST(ImageExport, KindFromTheFileName)
{
    ImageKind k;
    for (const auto &[name, kind] : {std::pair{"a.BMP", ImageKind::Bitmap}, {"a.png", ImageKind::Png},
                                     {"a.jpeg", ImageKind::Jpeg}, {"x/a.Jpg", ImageKind::Jpeg}, {"a.svg", ImageKind::Svg}}) {
        ASSERT_TRUE(ImageKindOfPath(name, k)) << name;
        EXPECT_EQ(k, kind) << name;
    }
    EXPECT_FALSE(ImageKindOfPath("a.gif", k));
    EXPECT_FALSE(ImageKindOfPath("png", k));
}


// The picture's copper lies where gerbv draws our own Gerber file of the same layer.
TEST(ImageExport, CopperLinesUpWithGerbvRenderingOfTheGerberFile)
{
    auto b = emptyBoard(30, 20);
    addTrack(*b, C1, 2, 3, 28, 3, 0.5);
    addTrack(*b, C1, 5, 17, 12, 8, 1.2);
    addZone(*b, C1, 18, 8, 27, 16);
    TObjekt smd = NewObject();
    InitSmdPad(smd, {mmUnits(14), -mmUnits(14)}, C1, mmUnits(2), mmUnits(1));
    b->add(std::move(smd));
    QTemporaryDir dir;
    const QString gbr = dir.filePath("c1.gbr"), png = dir.filePath("g.png");
    GerberOptions opt;
    ASSERT_EQ(WriteGerberJob(JobK1, gbr, *b, opt, ExportFrame::forBoard(b->record, false)), QString());
    // gerbv's window: exactly the picture's pixels at 600 dpi, its top edge on the board's.
    const ExportSize s = ComputeExportSize(b->record.Width, b->record.Height, 6, false);
    const ToolRun r = runTool("gerbv", {"-x", "png", "-D", "600", "-B", "0", "-O",
                                        QString("0x%1").arg(20 / 25.4 - s.height / 600.0, 0, 'f', 8), "-w",
                                        QString("%1x%2").arg(s.width).arg(s.height), "-b", "#FFFFFF", "-f",
                                        "#000000", "-o", png, gbr});
    ASSERT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    const QImage g(png);
    ASSERT_FALSE(g.isNull());

    DrawContext view = viewContext(*b);
    view.layers.visible = {1, 0, 0, 0, 0, 0, 0};
    const QImage ours = RenderExportImage(*b, ImageExportContext(view, 600, true), QSize(s.width, s.height), true);
    EXPECT_EQ(g.size(), ours.size());
    auto mismatch = [&](int dx, int dy, int *lit) {
        int bad = 0;
        *lit = 0;
        for (int y = 2; y < std::min(g.height(), ours.height()) - 2; ++y)
            for (int x = 2; x < std::min(g.width(), ours.width()) - 2; ++x) {
                const bool gl = qGray(g.pixel(x, y)) < 128, ol = ours.pixelIndex(x + dx, y + dy) == 0;
                *lit += gl;
                bad += gl != ol;
            }
        return bad;
    };
    int lit = 0;
    const int aligned = mismatch(0, 0, &lit);
    ASSERT_GT(lit, 20000);
    // Only edge pixels may differ; one pixel of shift already doubles that.
    EXPECT_LT(aligned, lit / 50) << aligned << " of " << lit;
    EXPECT_GT(mismatch(2, 0, &lit), 2 * aligned);
}
