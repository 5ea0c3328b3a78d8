#include "output/ImageExport.h"

#include "base/Rounding.h"
#include "model/LayoutFile.h"
#include "output/PngFile.h"
#include "output/Texts.h"
#include "view/BoardDrawing.h"
#include "view/Decorations.h"
#include "view/ObjectIndex.h"
#include "view/SvgCanvas.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>
#include <QStringList>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <functional>
#include <new>
#include <thread>
#include <vector>

namespace tracora {
namespace {

// Rows drawn at a time: a band of 32-bit pixels besides the finished picture. Small bands keep
// a band's pixels and plane masks in the caches; at 4 MB a 600 dpi export of a large board
// took less time than at 2, 8 or 32 MB.
constexpr int kBandBytes = 4 << 20;

void put16le(QByteArray &b, int at, int v)
{
    b[at] = char(v & 0xFF);
    b[at + 1] = char(v >> 8 & 0xFF);
}

void put16be(QByteArray &b, int at, int v)
{
    b[at] = char(v >> 8 & 0xFF);
    b[at + 1] = char(v & 0xFF);
}

}  // namespace

QSize ExportPixels(int32_t boardWidth, int32_t boardHeight, int dpi)
{
    return {roundToInt(dpi * (boardWidth / 10000.0) / 25.4), roundToInt(dpi * (boardHeight / 10000.0) / 25.4)};
}

ExportSize ComputeExportSize(int32_t boardWidth, int32_t boardHeight, int step, bool colour)
{
    ExportSize s;
    s.dpi = std::clamp(step, kMinDpiStep, kMaxDpiStep) * 100;
    s.widthMm = boardWidth / 10000.0;
    s.heightMm = boardHeight / 10000.0;
    const QSize px = ExportPixels(boardWidth, boardHeight, s.dpi);
    s.width = px.width();
    s.height = px.height();
    const int64_t kPixels = roundToInt64(double(s.width) * double(s.height) / 1024.0);
    s.memoryKb = int(colour ? kPixels * 3 : kPixels / 8);
    return s;
}

int BmpPixelsPerMetre(int dpi) { return roundToInt(dpi * 100 / 2.54); }

bool WriteBmpResolution(QByteArray &bmp, int dpi)
{
    if (bmp.size() < 44 || !bmp.startsWith("BM")) return false;
    const int ppm = BmpPixelsPerMetre(dpi);
    put16le(bmp, 38, ppm);
    put16le(bmp, 42, ppm);
    return true;
}

bool WriteJpegResolution(QByteArray &jpeg, int dpi)
{
    static const char kSignature[] = {'J', 'F', 'I', 'F', 0};
    const int k = QByteArray::fromRawData(jpeg.constData(), std::min<qsizetype>(jpeg.size(), 50))
                      .indexOf(QByteArray::fromRawData(kSignature, 5));
    if (k < 0 || jpeg.size() < k + 12) return false;
    jpeg[k + 7] = 1;  // dots per inch
    put16be(jpeg, k + 8, dpi);
    put16be(jpeg, k + 10, dpi);
    return true;
}

DrawContext ImageExportContext(const DrawContext &view, int dpi, bool blackWhite)
{
    DrawContext c = view;
    c.target = DrawTarget::ImageExport;
    c.map.zoom = dpi / 254000.0;  // pixels per board unit
    c.map.offsetX = 0;
    c.map.offsetY = 0;
    c.map.boardWidth = view.boardWidth;
    c.showMarks = false;
    c.gridVisible = false;
    c.paintRect = {};
    c.index = nullptr;
    c.placeMarkers.clear();
    c.millingOutlines.reset();
    if (blackWhite) {
        // Artwork: an air wire drawn black would join copper across its clearance.
        c.airWires = false;
        c.antialias = false;
        c.transparent = false;
        c.drillColour = 1;
        c.darkenPlanes = false;
        c.overrideColour = 0;  // black
        for (int i = 1; i < ColorCount; ++i) c.colours.set(i, 0);
        c.colours.set(ColBackground, 0xFFFFFF);
    }
    return c;
}

namespace {

int exportBandRows(QSize size, int bandRows)
{
    if (bandRows <= 0) bandRows = kBandBytes / std::max(1, size.width() * 4);
    return std::clamp(bandRows, 1, std::max(1, size.height()));
}

int exportBandCount(QSize size, int bandRows) { return (size.height() + bandRows - 1) / bandRows; }

using BandTaker = std::function<void(const QImage &band, int index, int top, int rows)>;

// Draws the picture band by band: one worker per core draws whole bands in turn (no worker
// waits for another between bands) and hands each to `take` on its own thread, rows 0 …
// rows − 1 of `band` being the picture's rows top … top + rows − 1. False with `error` set
// when the bands cannot be allocated; a worker's exception is rethrown here.
bool drawBands(const Board &board, const DrawContext &ctx, QSize size, int bandRows, QString *error,
               const BandTaker &take)
{
    const int bandCount = exportBandCount(size, bandRows);
    const int workers = std::clamp(int(std::thread::hardware_concurrency()), 1, std::min(4, bandCount));
    std::vector<QImage> bands;
    for (int k = 0; k < workers; ++k) {
        bands.emplace_back(size.width(), bandRows, QImage::Format_ARGB32_Premultiplied);
        if (bands.back().isNull()) {
            if (error) *error = kImageTooLarge.str();
            return false;
        }
    }
    const ObjectIndex index(board.objects);
    const AirWireLines wires = DrawsAirWires(ctx) ? CollectAirWires(board.objects, ctx) : AirWireLines();
    std::atomic<int> next{0};
    std::vector<std::exception_ptr> failed(static_cast<size_t>(workers));
    auto work = [&](int w) {
        try {
            QImage &band = bands[size_t(w)];
            DrawContext c = ctx;
            c.index = &index;
            c.airWireLines = &wires;
            c.threads = 1;
            for (int k = next++; k < bandCount; k = next++) {
                const int top = k * bandRows;
                c.map.offsetY = ctx.map.offsetY + top;
                DrawBoard(band, board, c);
                take(band, k, top, std::min(bandRows, size.height() - top));
            }
        } catch (...) {
            failed[size_t(w)] = std::current_exception();
            next = bandCount;
        }
    };
    {
        std::vector<std::jthread> helpers;
        for (int w = 1; w < workers; ++w) helpers.emplace_back(work, w);
        work(0);
    }
    for (const std::exception_ptr &e : failed)
        if (e) std::rethrow_exception(e);
    return true;
}

// Row y of a drawn band as the picture's bytes: RGB, or one bit per pixel (objects are black
// and the background white: a pixel is white when it is light).
void pictureRow(const QImage &band, int y, bool blackWhite, uchar *d)
{
    const auto *s = reinterpret_cast<const QRgb *>(band.constScanLine(y));
    const int w = band.width();
    if (blackWhite) {
        std::memset(d, 0, size_t((w + 7) / 8));
        for (int x = 0; x < w; ++x)
            if (qGray(s[x]) >= 128) d[x >> 3] |= uchar(0x80 >> (x & 7));
        return;
    }
    for (int x = 0; x < w; ++x) {
        d[3 * x] = uchar(qRed(s[x]));
        d[3 * x + 1] = uchar(qGreen(s[x]));
        d[3 * x + 2] = uchar(qBlue(s[x]));
    }
}

void setBlackAndWhite(QImage &img)
{
    img.setColorCount(2);
    img.setColor(0, qRgb(0, 0, 0));
    img.setColor(1, qRgb(255, 255, 255));
}

}  // namespace

QImage RenderExportImage(const Board &board, const DrawContext &ctx, QSize size, bool blackWhite, QString *error,
                         int bandRows)
{
    QImage out;
    if (!size.isEmpty()) out = QImage(size, blackWhite ? QImage::Format_Mono : QImage::Format_RGB888);
    if (out.isNull()) {
        if (error) *error = kImageTooLarge.str();
        return {};
    }
    if (blackWhite) setBlackAndWhite(out);
    // The workers share the picture's pixels, not the QImage (its scanLine() counts detaches).
    uchar *const bits = out.bits();
    const qsizetype bpl = out.bytesPerLine();
    auto take = [&](const QImage &band, int, int top, int rows) {
        for (int y = 0; y < rows; ++y) pictureRow(band, y, blackWhite, bits + (top + y) * bpl);
    };
    return drawBands(board, ctx, size, exportBandRows(size, bandRows), error, take) ? out : QImage();
}

namespace {

// A BMP straight from the picture's rows, bottom row first, each padded to four bytes: 24 bits
// from RGB888, 1 bit with a black-and-white palette from Mono. No converted copy of the
// picture is made, so a 1200 dpi picture needs its own memory and a row.
bool writeBmp(QIODevice &out, const QImage &img, int dpi)
{
    const bool mono = img.format() == QImage::Format_Mono;
    if (!mono && img.format() != QImage::Format_RGB888) return false;
    const int bits = mono ? 1 : 24;
    const qint64 rowBytes = ((qint64(img.width()) * bits + 31) / 32) * 4;
    const int paletteBytes = mono ? 8 : 0;
    const qint64 offset = 54 + paletteBytes;
    const qint64 fileSize = offset + rowBytes * img.height();
    if (fileSize > 0xFFFFFFFFLL) return false;
    QByteArray h(int(offset), '\0');
    auto put32 = [&](int at, quint32 v) {
        for (int i = 0; i < 4; ++i) h[at + i] = char(v >> (8 * i) & 0xFF);
    };
    h[0] = 'B';
    h[1] = 'M';
    put32(2, quint32(fileSize));
    put32(10, quint32(offset));
    put32(14, 40);
    put32(18, quint32(img.width()));
    put32(22, quint32(img.height()));
    h[26] = 1;
    h[28] = char(bits);
    put32(34, quint32(rowBytes * img.height()));
    if (mono) {
        put32(46, 2);
        for (int i = 0; i < 2; ++i) {
            const QRgb c = img.color(i);
            h[54 + 4 * i] = char(qBlue(c));
            h[55 + 4 * i] = char(qGreen(c));
            h[56 + 4 * i] = char(qRed(c));
        }
    }
    WriteBmpResolution(h, dpi);
    if (out.write(h) != h.size()) return false;
    QByteArray row(int(rowBytes), '\0');
    for (int y = img.height() - 1; y >= 0; --y) {
        const uchar *s = img.constScanLine(y);
        if (mono) {
            std::memcpy(row.data(), s, size_t((img.width() + 7) / 8));
        } else {
            for (int x = 0; x < img.width(); ++x) {
                row[3 * x] = char(s[3 * x + 2]);
                row[3 * x + 1] = char(s[3 * x + 1]);
                row[3 * x + 2] = char(s[3 * x]);
            }
        }
        if (out.write(row) != row.size()) return false;
    }
    return true;
}

// The export's own pictures go through our writer (compressed, and many times faster than the
// library's on large pictures); any other picture through the library's.
bool writePng(QIODevice &out, const QImage &img)
{
    if (img.format() == QImage::Format_RGB888 || img.format() == QImage::Format_Mono) return WritePng(out, img);
    QImageWriter w(&out, "png");
    return w.write(img);
}

QByteArray jpegBytes(const QImage &img, int dpi)
{
    for (int quality : {100, 90, 80}) {
        QByteArray bytes;
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        QImageWriter w(&buf, "jpeg");
        w.setQuality(quality);
        if (!w.write(img)) continue;
        WriteJpegResolution(bytes, dpi);
        return bytes;
    }
    return {};
}

void stamp(QImage &image, int dpi)
{
    const int ppm = BmpPixelsPerMetre(dpi);
    if (image.dotsPerMeterX() != ppm) image.setDotsPerMeterX(ppm);
    if (image.dotsPerMeterY() != ppm) image.setDotsPerMeterY(ppm);
}

QString writeError(const QString &path, const QFileDevice &f)
{
    return kWriteFailed.str() + path + (f.errorString().isEmpty() ? QString() : " (" + f.errorString() + ")");
}

// Writes through `encode` into a file that replaces `path` only when everything was written.
// The file is opened first, so that a place that cannot be written to is reported before any
// work is done. `encode` may say why it failed in its second argument; otherwise the error is
// the file's.
bool writeFileWith(const QString &path, QString &error, const std::function<bool(QIODevice &, QString &)> &encode)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        error = writeError(path, f);
        return false;
    }
    QString why;
    if (!encode(f, why) || !f.commit()) {
        error = why.isEmpty() ? writeError(path, f) : why;
        f.cancelWriting();
        return false;
    }
    return true;
}

bool writeAtomically(const QByteArray &bytes, const QString &path, QString &error)
{
    return writeFileWith(path, error, [&](QIODevice &f, QString &) { return f.write(bytes) == bytes.size(); });
}

// A stamped picture into an open file; a JPEG that cannot be made says so in `why`.
bool writeImageTo(QIODevice &f, const QImage &image, ImageKind kind, int dpi, QString &why)
{
    if (kind == ImageKind::Jpeg) {
        const QByteArray bytes = jpegBytes(image, dpi);
        if (bytes.isEmpty()) {
            why = kJpegFailed.str();
            return false;
        }
        return f.write(bytes) == bytes.size();
    }
    return kind == ImageKind::Bitmap ? writeBmp(f, image, dpi) : writePng(f, image);
}

}  // namespace

QByteArray EncodeImage(QImage image, ImageKind kind, int dpi)
{
    stamp(image, dpi);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    switch (kind) {
    case ImageKind::Bitmap: return writeBmp(buf, image, dpi) ? bytes : QByteArray();
    case ImageKind::Png: return writePng(buf, image) ? bytes : QByteArray();
    case ImageKind::Jpeg: return jpegBytes(image, dpi);
    case ImageKind::Svg: break;
    }
    return {};
}

bool WriteImageFile(QImage image, ImageKind kind, int dpi, const QString &path, QString &error)
{
    // The picture itself is not copied: stamped in place (the caller moves it in) and written
    // row by row; only the compressed JPEG passes through memory.
    stamp(image, dpi);
    return writeFileWith(path, error,
                         [&](QIODevice &f, QString &why) { return writeImageTo(f, image, kind, dpi, why); });
}

bool WriteExportPicture(const Board &board, const DrawContext &ctx, QSize size, bool blackWhite, ImageKind kind,
                        int dpi, const QString &path, QString &error, int bandRows)
{
    if (size.isEmpty()) {
        error = kImageTooLarge.str();
        return false;
    }
    try {
        if (kind != ImageKind::Png) {
            return writeFileWith(path, error, [&](QIODevice &f, QString &why) {
                QImage img = RenderExportImage(board, ctx, size, blackWhite, &why, bandRows);
                if (img.isNull()) return false;
                stamp(img, dpi);
                return writeImageTo(f, img, kind, dpi, why);
            });
        }
        // A PNG is packed band by band where each band is drawn, in one piece per band, and
        // written as soon as the pieces before it are: the whole picture never exists in
        // memory, and the file is being written while the drawing goes on.
        bandRows = exportBandRows(size, bandRows);
        const int ppm = BmpPixelsPerMetre(dpi);
        PngPieces png(size, blackWhite, qRgb(0, 0, 0), qRgb(255, 255, 255), ppm, ppm, exportBandCount(size, bandRows));
        struct Refused {};  // the file took no more: the drawing stops
        return writeFileWith(path, error, [&](QIODevice &f, QString &why) {
            if (!png.writeHead(f)) return false;
            try {
                const bool drawn =
                    drawBands(board, ctx, size, bandRows, &why, [&](const QImage &band, int index, int top, int rows) {
                        png.pack(index, top, rows, [&](int i, uchar *bytes) { pictureRow(band, i, blackWhite, bytes); },
                                 nullptr);
                        if (!png.writePacked(f)) throw Refused();
                    });
                return drawn && png.writeTail(f);
            } catch (const Refused &) {
                return false;
            }
        });
    } catch (const std::bad_alloc &) {
        error = kImageTooLarge.str();
        return false;
    }
}

QByteArray SvgOfBoard(const Board &board, const DrawContext &ctx, QSize size, const QString &title)
{
    size = size.expandedTo(QSize(1, 1));
    SvgCanvas svg(size.width(), size.height());
    if (!DrawBoardVector(svg, board, ctx)) {
        QImage img(size, QImage::Format_ARGB32_Premultiplied);
        if (img.isNull()) return {};
        DrawBoard(img, board, ctx);
        svg.drawImage(QRectF(0, 0, size.width(), size.height()), img);
    }
    return svg.document(title);
}

bool WriteSvgFile(const QByteArray &svg, const QString &path, QString &error) { return writeAtomically(svg, path, error); }

bool ImageKindOfPath(const QString &path, ImageKind &kind)
{
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == u"bmp") kind = ImageKind::Bitmap;
    else if (ext == u"png") kind = ImageKind::Png;
    else if (ext == u"jpg" || ext == u"jpeg") kind = ImageKind::Jpeg;
    else if (ext == u"svg") kind = ImageKind::Svg;
    else return false;
    return true;
}

int RunImageExport(const QString &layoutFile, const QString &imageFile, int dpi, bool blackWhite,
                   const ColorTable &colours, QStringList &errors)
{
    ImageKind kind;
    if (!ImageKindOfPath(imageFile, kind)) {
        errors << kImageTypeUnknown.str() + imageFile;
        return 2;
    }
    if (dpi < kMinDpiStep * 100 || dpi > kMaxDpiStep * 100) {
        errors << kImageDpiRange.str();
        return 2;
    }
    if (!QFileInfo(layoutFile).isFile()) {
        errors << kInvalidFilename.str() + layoutFile;
        return 2;
    }
    Project project;
    const Board *board = ReadActiveBoard(layoutFile, project, errors);
    if (!board) return 2;
    DrawContext view = DrawContext::forRecord(board->record);
    view.colours = colours;
    QString error;
    if (kind == ImageKind::Svg) {
        // The picture at the board's own stored zoom, the board rectangle from its corner.
        DrawContext c = ImageExportContext(view, 100, blackWhite);
        c.map.zoom = view.map.zoom;
        const QSize px(std::max(1, roundToInt(board->record.Width * c.map.zoom)),
                       std::max(1, roundToInt(board->record.Height * c.map.zoom)));
        const QByteArray svg = SvgOfBoard(*board, c, px, board->name.trimmed());
        if (svg.isEmpty()) error = kImageTooLarge.str();
        if (svg.isEmpty() || !WriteSvgFile(svg, imageFile, error)) {
            errors << error;
            return 2;
        }
        return 0;
    }
    const QSize px = ExportPixels(board->record.Width, board->record.Height, dpi);
    if (!WriteExportPicture(*board, ImageExportContext(view, dpi, blackWhite), px, blackWhite, kind, dpi, imageFile,
                            error)) {
        errors << error;
        return 2;
    }
    return 0;
}

}  // namespace tracora
