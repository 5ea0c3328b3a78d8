#include "view/Template.h"

#include "model/BoardRecord.h"
#include "model/Objekt.h"
#include "view/Canvas.h"
#include "view/DrawContext.h"
#include "view/Texts.h"

#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QImageReader>
#include <QtEndian>
#include <algorithm>
#include <cmath>

namespace tracora {

int TemplateSide(int activeLayer)
{
    switch (activeLayer) {
    case C1:
    case S1: return 1;
    case C2:
    case S2: return 2;
    default: return 0;
    }
}

TemplateSettings TemplateOf(const BoardRecord &r, int side)
{
    TemplateSettings s;
    if (side == 2) {
        s = {r.TemplateShown2 != 0, r.TemplateFile2, r.TemplateDpi2, r.TemplateOffsetX2, r.TemplateOffsetY2,
             r.TemplateColour2};
    } else {
        s = {r.TemplateShown1 != 0, r.TemplateFile1, r.TemplateDpi1, r.TemplateOffsetX1, r.TemplateOffsetY1,
             r.TemplateColour1};
    }
    return s;
}

void SetTemplateOf(BoardRecord &r, int side, const TemplateSettings &s)
{
    const uint8_t shown = s.shown ? 1 : 0;
    if (side == 2) {
        r.TemplateShown2 = shown;
        r.TemplateFile2 = s.file;
        r.TemplateDpi2 = s.dpi;
        r.TemplateOffsetX2 = s.offsetX;
        r.TemplateOffsetY2 = s.offsetY;
        r.TemplateColour2 = s.colour;
    } else {
        r.TemplateShown1 = shown;
        r.TemplateFile1 = s.file;
        r.TemplateDpi1 = s.dpi;
        r.TemplateOffsetX1 = s.offsetX;
        r.TemplateOffsetY1 = s.offsetY;
        r.TemplateColour1 = s.colour;
    }
}

namespace {

QByteArray readHead(const QString &file, qint64 n)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.read(n);
}

const uchar *bytes(const QByteArray &b, int at) { return reinterpret_cast<const uchar *>(b.constData()) + at; }

}  // namespace

int ReadBmpResolution(const QString &file)
{
    // 14-byte file header ("BM", file size, reserved, pixel offset), then an information
    // header of at least 40 bytes whose size field comes first.
    const QByteArray h = readHead(file, 54);
    if (h.size() < 54 || h[0] != 'B' || h[1] != 'M') return 0;
    const quint32 infoSize = qFromLittleEndian<quint32>(bytes(h, 14));
    if (infoSize < 40) return 0;
    const qint32 ppm = qFromLittleEndian<qint32>(bytes(h, 38));
    return int(std::lround(double(ppm) * 2.54 / 100));
}

int ReadJpegResolution(const QString &file)
{
    const QByteArray h = readHead(file, 50);
    const int k = h.indexOf(QByteArray("JFIF\0", 5));
    if (k < 0 || k + 12 > h.size()) return 0;
    const int unit = uchar(h[k + 7]);
    const int density = qFromBigEndian<quint16>(bytes(h, k + 8));
    if (unit == 1) return density;
    if (unit == 2) return int(std::lround(density * 2.54));
    return 0;
}

int ReadPngResolution(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    if (f.read(8) != QByteArray("\x89PNG\r\n\x1a\n", 8)) return 0;
    // The pHYs chunk comes before the picture data; stop there.
    for (;;) {
        const QByteArray head = f.read(8);
        if (head.size() < 8) return 0;
        const quint32 length = qFromBigEndian<quint32>(bytes(head, 0));
        const QByteArray type = head.mid(4, 4);
        if (type == "IDAT" || type == "IEND") return 0;
        if (type == "pHYs") {
            if (length != 9) return 0;
            const QByteArray d = f.read(9);
            if (d.size() < 9 || d[8] != 1) return 0;  // unit 1 = metre
            const quint32 ppm = qFromBigEndian<quint32>(bytes(d, 0));
            return int(std::lround(double(ppm) * 0.0254));
        }
        if (!f.seek(f.pos() + qint64(length) + 4)) return 0;  // data and CRC
    }
}

int TemplateDpiFromFile(int fileDpi)
{
    if (fileDpi <= kTemplateMinDpi || fileDpi > 6000) return kTemplateDefaultDpi;
    return std::min(fileDpi, kTemplateMaxDpi);
}

QString FindTemplateFile(const QString &file, const QString &layoutFile)
{
    if (file.isEmpty()) return {};
    if (QFileInfo(file).isFile()) return file;
    if (layoutFile.isEmpty()) return {};
    // The stored name may come from another system: take the part after the last separator.
    const qsizetype cut = std::max(file.lastIndexOf(QLatin1Char('/')), file.lastIndexOf(QLatin1Char('\\')));
    const QString name = file.mid(cut + 1);
    if (name.isEmpty()) return {};
    const QString moved = QFileInfo(layoutFile).absoluteDir().filePath(name);
    return QFileInfo(moved).isFile() ? moved : QString();
}

TemplateLoad LoadTemplatePicture(const QString &file, const QString &layoutFile)
{
    TemplateLoad out;
    const QString path = FindTemplateFile(file, layoutFile);
    if (path.isEmpty()) {
        out.error = kTemplateMissing.str().arg(file);
        return out;
    }
    // The record keeps 200 characters; a longer name would be cut and then not found again.
    if (path.size() > kTemplatePathLimit) {
        out.error = kTemplatePathTooLong.str().arg(path);
        return out;
    }
    QImageReader reader(path);
    reader.setAutoTransform(false);
    const QByteArray format = reader.format();
    QImage img = reader.read();
    if (img.isNull()) {
        out.error = kTemplateBad.str().arg(path);
        return out;
    }
    int fileDpi = 0;
    if (format == "bmp")
        fileDpi = ReadBmpResolution(path);
    else if (format == "jpeg" || format == "jpg")
        fileDpi = ReadJpegResolution(path);
    else if (format == "png")
        fileDpi = ReadPngResolution(path);
    // Display form: a two-colour BMP or PNG keeps one bit per pixel, a JPEG never is one.
    if (img.format() == QImage::Format_MonoLSB) img = img.convertToFormat(QImage::Format_Mono);
    // The decoder may order the two palette entries its own way: value 0 is the darker one
    // (a scan's ink), as the drawing takes it.
    if (img.format() == QImage::Format_Mono && img.colorCount() == 2 && qGray(img.color(0)) > qGray(img.color(1))) {
        const QRgb light = img.color(0), dark = img.color(1);
        img.invertPixels();
        img.setColorTable({dark, light});
    }
    if (img.format() != QImage::Format_Mono || format == "jpeg" || format == "jpg")
        img = img.convertToFormat(img.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    out.ok = true;
    out.picture = std::move(img);
    out.file = path;
    out.dpi = TemplateDpiFromFile(fileDpi);
    return out;
}

TemplateArea TemplatePlacement(QSize pixels, int dpi, int offsetX, int offsetY)
{
    const double unitsPerPixel = 254000.0 / std::max(dpi, 1);
    TemplateArea a;
    a.left = 1000.0 * offsetX;
    a.top = -1000.0 * offsetY;
    a.right = a.left + pixels.width() * unitsPerPixel;
    a.bottom = a.top - pixels.height() * unitsPerPixel;
    return a;
}

void DrawTemplate(Canvas &cv, const DrawContext &ctx, const QRect &r)
{
    // The main view shows it; a print shows it when it was asked for ("Scanned copy").
    if ((ctx.target != DrawTarget::MainView && ctx.target != DrawTarget::Print) || ctx.photoView || !ctx.templatePicture)
        return;
    if (TemplateSide(ctx.layers.activeLayer) == 0) return;
    const TemplatePicture &t = *ctx.templatePicture;
    if (t.image.isNull() || t.dpi <= 0) return;
    const TemplateArea a = TemplatePlacement(t.image.size(), t.dpi, t.offsetX, t.offsetY);
    // A mirrored print side shows the picture turned over, from its right edge on.
    QImage flipped;
    const QImage &image = ctx.map.mirrored ? (flipped = t.image.mirrored(true, false)) : t.image;
    const QPointF tl = ctx.map.map(ctx.map.mirrored ? a.right : a.left, a.top);
    const double f = 254000.0 / t.dpi * ctx.map.zoom;  // screen pixels per picture pixel
    if (!(f > 0) || !std::isfinite(tl.x()) || !std::isfinite(tl.y())) return;
    const QRect clip = (r.isEmpty() ? cv.area().toAlignedRect() : r).intersected(cv.area().toAlignedRect());
    // The picture pixels under the painted rectangle, one more on each side.
    const int x0 = std::max(0, int(std::floor((clip.left() - tl.x()) / f)) - 1);
    const int y0 = std::max(0, int(std::floor((clip.top() - tl.y()) / f)) - 1);
    const int x1 = std::min(image.width(), int(std::ceil((clip.right() + 1 - tl.x()) / f)) + 1);
    const int y1 = std::min(image.height(), int(std::ceil((clip.bottom() + 1 - tl.y()) / f)) + 1);
    if (x0 >= x1 || y0 >= y1) return;
    QImage part = image.copy(x0, y0, x1 - x0, y1 - y0);
    if (part.format() == QImage::Format_Mono || part.format() == QImage::Format_MonoLSB) {
        part.setColorCount(2);
        part.setColor(0, toQRgb(t.colour));
        part.setColor(1, toQRgb(ctx.colours[ColBackground]));
    }
    const QRectF dst(tl.x() + x0 * f, tl.y() + y0 * f, (x1 - x0) * f, (y1 - y0) * f);
    cv.drawImage(dst, part);
}

}  // namespace tracora
