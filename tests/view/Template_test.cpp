/*
 * Tests loading a scanned picture as a board template, and placing it on the board. The helpers
 * build BMP and JPEG bytes in memory with Qt's encoders, patch their resolution fields and write
 * them into a temporary folder. LoadTemplatePicture then returns the picture, its dpi and the path
 * it used, and the separate resolution readers are checked on the same files. Other tests cover
 * finding a moved picture beside the layout file, the English error texts, the conversion from
 * picture size and dpi to a board rectangle, and the per-side settings slots of a BoardRecord.
 */
#include "model/BoardRecord.h"
#include "model/Objekt.h"
#include "base/Language.h"
#include "view/Template.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

using namespace tracora;

namespace {

// Sets LanguageIndex to 1 while the object lives and restores the saved value on destruction, so
// later tests keep their language.
struct English {
    uint8_t saved = LanguageIndex;
    English() { LanguageIndex = 1; }
    ~English() { LanguageIndex = saved; }
};

void writeBytes(const QString &path, const QByteArray &b)
{
    QFile f(path);
    // On failure, ASSERT_TRUE returns only from this helper, not from the calling test, because
    // gtest's fatal assertions return from the current function.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
}

QByteArray encode(const QImage &img, const char *format)
{
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    // Saving into a QBuffer gives the encoded file bytes without writing to disk.
    img.save(&buf, format);
    return b;
}

QImage colourPicture(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(qRgb(40, 80, 120));
    return img;
}

// A BMP whose horizontal resolution field holds `ppm`.
QByteArray bmpWith(qint32 ppm, QImage img = colourPicture(8, 4))
{
    QByteArray b = encode(img, "BMP");
    // Offset 38 is the horizontal resolution field of the BMP info header. Only that axis is
    // patched.
    qToLittleEndian<qint32>(ppm, reinterpret_cast<uchar *>(b.data()) + 38);
    return b;
}

// A JPEG whose JFIF header gives `unit` and `density` (both axes).
QByteArray jpegWith(int unit, int density)
{
    QByteArray b = encode(colourPicture(8, 4), "JPEG");
    // Finds the JFIF identifier. By the JFIF layout, the unit byte follows at +7 and the two
    // big-endian 16-bit densities at +8 and +10.
    const int k = int(b.indexOf(QByteArray("JFIF\0", 5)));
    EXPECT_GE(k, 0);
    b[k + 7] = char(unit);
    qToBigEndian<quint16>(quint16(density), reinterpret_cast<uchar *>(b.data()) + k + 8);
    qToBigEndian<quint16>(quint16(density), reinterpret_cast<uchar *>(b.data()) + k + 10);
    return b;
}

}  // namespace

TEST(TemplateFiles, ResolutionOfTheFileBecomesTheDialogsResolution)
{
    QTemporaryDir dir;
    QByteArray noJfif = jpegWith(1, 200);
    // Renaming the identifier leaves the density bytes in place, but they are no longer read as
    // JFIF, so the default is expected.
    noJfif.replace(QByteArray("JFIF\0", 5), QByteArray("XXXX\0", 5));
    QImage png = colourPicture(8, 4);
    png.setDotsPerMeterX(11811);
    png.setDotsPerMeterY(11811);
    QImage png96 = colourPicture(8, 4);
    // Only the X resolution is set on this picture.
    png96.setDotsPerMeterX(3780);
    // Expected dpi values: 11811 dots per metre is 300 dpi and 3780 is 96. Zero, negative,
    // unit-less or missing JFIF data, and anything above 6000 dpi, fall back to 300. 118110 (3000
    // dpi) comes back as 2400. 118 dots per cm is 299.7 dpi, rounded to 300.
    const struct {
        const char *name;
        QByteArray data;
        int dpi;
    } cases[] = {
        {"a.bmp", bmpWith(11811), 300}, {"b.bmp", bmpWith(3780), 96},   {"c.bmp", bmpWith(0), 300},
        {"d.bmp", bmpWith(-3780), 300}, {"e.bmp", bmpWith(400000), 300},  // above 6000 dpi: none
        {"f.bmp", bmpWith(118110), 2400},                                    // 3000 dpi, field limit
        {"a.jpg", jpegWith(1, 200), 200}, {"b.jpg", jpegWith(2, 118), 300},  // 118 dots/cm
        {"c.jpg", jpegWith(0, 200), 300}, {"d.jpg", noJfif, 300},
        {"a.png", encode(png, "PNG"), 300}, {"b.png", encode(png96, "PNG"), 96},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(c.name);
        writeBytes(path, c.data);
        const TemplateLoad l = LoadTemplatePicture(path, {});
        ASSERT_TRUE(l.ok) << l.error.toStdString();
        EXPECT_EQ(l.dpi, c.dpi);
        // Besides the dpi, the loaded picture keeps its 8 × 4 size and the result reports the path
        // it read.
        EXPECT_EQ(l.picture.size(), QSize(8, 4));
        EXPECT_EQ(l.file, path);
    }
    EXPECT_EQ(ReadBmpResolution(dir.filePath("b.bmp")), 96);
    // The JPEG reader on its own already turns 118 dots per cm into 300.
    EXPECT_EQ(ReadJpegResolution(dir.filePath("b.jpg")), 300);
    EXPECT_EQ(ReadPngResolution(dir.filePath("a.png")), 300);
}

TEST(TemplateFiles, ResolutionReadersCheckTheHeader)
{
    QTemporaryDir dir;
    // The resolution field holds 11811, but the file is no BMP or is cut short.
    QByteArray notBmp = bmpWith(11811);
    notBmp[0] = 'X';
    writeBytes(dir.filePath("x.bmp"), notBmp);
    // A 40-byte file ends inside the resolution field at bytes 38 to 41.
    writeBytes(dir.filePath("short.bmp"), bmpWith(11811).left(40));
    QByteArray oldHeader = bmpWith(11811);
    // A header size of 12 at offset 14 marks the core header, which has no resolution field, so 0
    // is expected even though bytes 38 onwards still hold 11811.
    qToLittleEndian<quint32>(12, reinterpret_cast<uchar *>(oldHeader.data()) + 14);  // OS/2 core header
    writeBytes(dir.filePath("core.bmp"), oldHeader);
    EXPECT_EQ(ReadBmpResolution(dir.filePath("x.bmp")), 0);
    EXPECT_EQ(ReadBmpResolution(dir.filePath("short.bmp")), 0);
    EXPECT_EQ(ReadBmpResolution(dir.filePath("core.bmp")), 0);
    EXPECT_EQ(ReadBmpResolution(dir.filePath("missing.bmp")), 0);
    // A JFIF header cut off after its unit byte.
    writeBytes(dir.filePath("cut.jpg"), jpegWith(1, 200).left(14));
    EXPECT_EQ(ReadJpegResolution(dir.filePath("cut.jpg")), 0);
    // The PNG reader gives 0 for a BMP file.
    EXPECT_EQ(ReadPngResolution(dir.filePath("x.bmp")), 0);
}

TEST(TemplateFiles, TwoColourBmpStaysTwoColourAndJpegNever)
{
    QTemporaryDir dir;
    // A scanner's two-colour BMP, 16 × 8: palette black (0), white (1); all white but (3, 2).
    QByteArray bmp(62 + 8 * 4, '\0');
    auto put32 = [&](int at, quint32 v) { qToLittleEndian<quint32>(v, reinterpret_cast<uchar *>(bmp.data()) + at); };
    auto put16 = [&](int at, quint16 v) { qToLittleEndian<quint16>(v, reinterpret_cast<uchar *>(bmp.data()) + at); };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put32(2, quint32(bmp.size()));
    put32(10, 62);
    // Info header size 40, width 16, height 8 (positive, so rows are stored bottom-up), one plane,
    // 1 bit per pixel, then the image size, both resolutions and a palette of two colours.
    put32(14, 40);
    put32(18, 16);
    put32(22, 8);
    put16(26, 1);
    put16(28, 1);
    put32(34, 8 * 4);
    put32(38, 11811);
    put32(42, 11811);
    put32(46, 2);
    put32(54, 0x00000000);
    put32(58, 0x00FFFFFF);
    for (int row = 0; row < 8; ++row) {
        const int at = 62 + (7 - row) * 4;  // bottom-up rows of 4 bytes
        // In row 2, 0xEF clears only bit 4 of the first byte. With the leftmost pixel in the top
        // bit, that is pixel 3, which takes palette index 0.
        bmp[at] = char(row == 2 ? 0xEF : 0xFF);
        bmp[at + 1] = char(0xFF);
    }
    writeBytes(dir.filePath("m.bmp"), bmp);
    const TemplateLoad l = LoadTemplatePicture(dir.filePath("m.bmp"), {});
    ASSERT_TRUE(l.ok);
    // 11811 in the header gives 300 dpi, and the picture keeps the two-colour format with its
    // palette indexes.
    EXPECT_EQ(l.dpi, 300);
    EXPECT_EQ(l.picture.format(), QImage::Format_Mono);
    EXPECT_EQ(l.picture.pixelIndex(3, 2), 0);
    EXPECT_EQ(l.picture.pixelIndex(4, 2), 1);
    EXPECT_EQ(l.picture.pixelIndex(3, 3), 1);

    QImage mono(16, 8, QImage::Format_Mono);
    mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    mono.fill(1);
    // JPEG stores no palette, so even a black-and-white picture does not come back in the mono
    // format.
    writeBytes(dir.filePath("m.jpg"), encode(mono, "JPEG"));
    const TemplateLoad j = LoadTemplatePicture(dir.filePath("m.jpg"), {});
    ASSERT_TRUE(j.ok);
    EXPECT_NE(j.picture.format(), QImage::Format_Mono);
}

TEST(TemplateFiles, MovedPictureIsFoundBesideTheLayoutAndFailuresSayWhy)
{
    English english;
    QTemporaryDir dir;
    const QString layout = dir.filePath("board.trc6");
    writeBytes(dir.filePath("scan.bmp"), bmpWith(3780));

    // Stored under a folder that no longer holds it (also in the other system's form).
    for (const QString &stored : {QStringLiteral("/gone/away/scan.bmp"), QStringLiteral("C:\\Scans\\scan.bmp")}) {
        // Both a Unix-style and a Windows-style stored path end in scan.bmp, and the loader finds
        // that name in the layout file's folder, returning that path and the file's 96 dpi.
        const TemplateLoad l = LoadTemplatePicture(stored, layout);
        ASSERT_TRUE(l.ok) << stored.toStdString();
        EXPECT_EQ(l.file, dir.filePath("scan.bmp"));
        EXPECT_EQ(l.dpi, 96);
    }

    const TemplateLoad missing = LoadTemplatePicture("/gone/away/other.bmp", layout);
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(missing.picture.isNull());
    // The failure message quotes the stored path.
    EXPECT_EQ(missing.error, "Can not find the scanned-copy-bitmap: /gone/away/other.bmp");

    // The file starts with the BMP signature but holds no image, so it is found but cannot be
    // decoded.
    writeBytes(dir.filePath("broken.bmp"), "BM this is no picture at all, just text in a file");
    const TemplateLoad broken = LoadTemplatePicture(dir.filePath("broken.bmp"), layout);
    EXPECT_FALSE(broken.ok);
    EXPECT_EQ(broken.error, "Error loading scanned-copy-bitmap: " + dir.filePath("broken.bmp"));

    // A path the record cannot hold is refused, not cut.
    QString deep = dir.path();
    while (deep.size() < 200) deep += "/folder_with_a_long_name";
    ASSERT_TRUE(QDir().mkpath(deep));
    const QString longPath = deep + "/scan.bmp";
    writeBytes(longPath, bmpWith(3780));
    // The file exists and is a valid picture, yet the load fails on the path's length alone.
    const TemplateLoad tooLong = LoadTemplatePicture(longPath, layout);
    EXPECT_FALSE(tooLong.ok);
    EXPECT_TRUE(tooLong.error.startsWith("The path of the scanned-copy-bitmap is longer than 200 characters"));
    EXPECT_TRUE(tooLong.error.endsWith(longPath));
}

TEST(TemplatePlacement, PixelsPerInchAndOffsetsGiveTheBoardArea)
{
    // 600 dpi, X offset 10 mm: 1200 pixels span 50.8 mm from 10 mm on.
    TemplateArea a = TemplatePlacement({1200, 600}, 600, 100, 0);
    // Offsets are in tenths of a millimetre, and the board uses 10000 units per mm, so an offset
    // of 100 gives 100000. 1200 px at 600 dpi is 2 in, or 508000 units, so right is 608000. 600 px
    // is 1 in, so the bottom lies 254000 units below the top.
    EXPECT_DOUBLE_EQ(a.left, 100000);
    EXPECT_DOUBLE_EQ(a.right, 608000);
    EXPECT_DOUBLE_EQ(a.top, 0);
    EXPECT_DOUBLE_EQ(a.bottom, -254000);
    // A positive Y offset moves the picture down into the board, a negative one above it.
    a = TemplatePlacement({100, 100}, 254, -30, 25);
    // At 254 dpi, 100 px is 10 mm or 100000 units, so the picture runs from -25000 down to
    // -125000.
    EXPECT_DOUBLE_EQ(a.left, -30000);
    EXPECT_DOUBLE_EQ(a.top, -25000);
    EXPECT_DOUBLE_EQ(a.bottom, -125000);
    // A Y offset of -25 puts the top 25000 units above the board's top edge.
    EXPECT_DOUBLE_EQ(TemplatePlacement({10, 10}, 600, 0, -25).top, 25000);
}

TEST(TemplatePlacement, SideOfTheActiveLayerAndRecordSlots)
{
    const struct {
        int layer, side;
    } cases[] = {{C1, 1}, {S1, 1}, {C2, 2}, {S2, 2}, {I1, 0}, {I2, 0}, {O, 0}};
    // C1 and S1 map to side 1, C2 and S2 to side 2, and the inner layers and O to 0.
    for (const auto &c : cases) EXPECT_EQ(TemplateSide(c.layer), c.side) << c.layer;

    BoardRecord r;
    // A fresh record gives a hidden template with dpi 600 and colour 65280.
    const TemplateSettings fresh = TemplateOf(r, 2);
    EXPECT_FALSE(fresh.shown);
    EXPECT_EQ(fresh.dpi, 600);
    EXPECT_EQ(fresh.colour, 65280u);
    // The settings are listed in the order shown, file, dpi, offset X, offset Y and colour. Slots
    // 1 and 2 write separate record fields.
    SetTemplateOf(r, 2, {true, "/x/b.bmp", 300, -5, 7, 255});
    SetTemplateOf(r, 1, {false, "/x/t.jpg", 150, 1, 2, 3});
    EXPECT_EQ(r.TemplateFile2, "/x/b.bmp");
    EXPECT_EQ(r.TemplateShown2, 1);
    EXPECT_EQ(r.TemplateOffsetX2, -5);
    EXPECT_EQ(r.TemplateOffsetY2, 7);
    EXPECT_EQ(r.TemplateColour2, 255u);
    EXPECT_EQ(r.TemplateDpi1, 150);
    const TemplateSettings back = TemplateOf(r, 1);
    EXPECT_EQ(back.file, "/x/t.jpg");
    EXPECT_EQ(back.offsetY, 2);
    EXPECT_FALSE(back.shown);
}
