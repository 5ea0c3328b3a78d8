#include "output/PngFile.h"

#include "output/RowDeflate.h"

#include <QtEndian>
#include <algorithm>
#include <exception>
#include <thread>
#include <vector>
#include <zlib.h>

namespace tracora {
namespace {

// Pieces below this many bytes of picture are not worth a thread.
constexpr qint64 kPieceBytes = qint64(1) << 20;
// Bytes of one IDAT chunk at most.
constexpr qsizetype kChunkBytes = qsizetype(1) << 22;

QByteArray be32(quint32 v)
{
    QByteArray b(4, '\0');
    qToBigEndian(v, b.data());
    return b;
}

bool writeChunk(QIODevice &out, const char type[4], const char *data, qsizetype size)
{
    uLong crc = crc32(0, reinterpret_cast<const Bytef *>(type), 4);
    if (size > 0) crc = crc32_z(crc, reinterpret_cast<const Bytef *>(data), z_size_t(size));
    return out.write(be32(quint32(size))) == 4 && out.write(type, 4) == 4 && out.write(data, size) == size &&
           out.write(be32(quint32(crc))) == 4;
}

// The rows [first, last) filtered "Up" (each byte less the one above it; nothing above the
// top row) and deflated; `adler` of the filtered bytes.
void packRows(const QImage &img, int first, int last, qsizetype rowBytes, bool endStream, QByteArray &out,
              uint32_t &adler)
{
    RowDeflater deflater(out);
    std::vector<uint8_t> row(size_t(rowBytes) + 1);
    row[0] = 2;  // filter type Up
    for (int y = first; y < last; ++y) {
        const uchar *s = img.constScanLine(y);
        if (y == 0) {
            std::copy(s, s + rowBytes, row.begin() + 1);
        } else {
            const uchar *above = img.constScanLine(y - 1);
            for (qsizetype x = 0; x < rowBytes; ++x) row[size_t(x) + 1] = uint8_t(s[x] - above[x]);
        }
        deflater.add(row.data(), row.size());
    }
    deflater.finish(endStream);
    adler = deflater.adler();
}

}  // namespace

bool WritePng(QIODevice &out, const QImage &img, int threads)
{
    const bool mono = img.format() == QImage::Format_Mono;
    if ((!mono && img.format() != QImage::Format_RGB888) || img.isNull()) return false;
    const int w = img.width(), h = img.height();
    const qsizetype rowBytes = mono ? (w + 7) / 8 : qsizetype(w) * 3;

    if (threads <= 0) threads = int(std::thread::hardware_concurrency());
    const qint64 total = qint64(rowBytes) * h;
    const int pieces = int(std::clamp<qint64>(std::min<qint64>(total / kPieceBytes, h), 1, std::clamp(threads, 1, 4)));
    std::vector<QByteArray> packed(static_cast<size_t>(pieces));
    std::vector<uint32_t> adler(static_cast<size_t>(pieces), 1);
    std::vector<std::exception_ptr> failed(static_cast<size_t>(pieces));
    auto pack = [&](int k) {
        try {
            packRows(img, int(qint64(h) * k / pieces), int(qint64(h) * (k + 1) / pieces), rowBytes, k == pieces - 1,
                     packed[size_t(k)], adler[size_t(k)]);
        } catch (...) {
            failed[size_t(k)] = std::current_exception();
        }
    };
    {
        std::vector<std::jthread> helpers;
        for (int k = 1; k < pieces; ++k) helpers.emplace_back(pack, k);
        pack(0);
    }
    for (const std::exception_ptr &e : failed)
        if (e) return false;
    uint32_t sum = adler[0];
    for (int k = 1; k < pieces; ++k) {
        const int first = int(qint64(h) * k / pieces), last = int(qint64(h) * (k + 1) / pieces);
        sum = RowDeflater::combineAdler(sum, adler[size_t(k)], size_t(last - first) * size_t(rowBytes + 1));
    }
    packed.front().prepend("\x78\x01", 2);  // zlib header: deflate, 32 kB window
    packed.back().append(be32(sum));

    if (out.write("\x89PNG\r\n\x1a\n", 8) != 8) return false;
    auto colour = [&](int i) { return i < img.colorCount() ? img.color(i) & 0xFFFFFF : (i ? 0xFFFFFFu : 0u); };
    // Black and white in this order is plain 1-bit grey; other pairs of colours a palette.
    const bool grey = mono && colour(0) == 0 && colour(1) == 0xFFFFFF;
    QByteArray header = be32(quint32(w)) + be32(quint32(h));
    header.append(char(mono ? 1 : 8));                // bits per sample
    header.append(char(grey ? 0 : mono ? 3 : 2));     // grey, palette or RGB
    header.append(3, '\0');                           // deflate, adaptive filters, not interlaced
    if (!writeChunk(out, "IHDR", header.constData(), header.size())) return false;
    if (mono && !grey) {
        QByteArray palette;
        for (int i = 0; i < 2; ++i) palette.append(char(qRed(colour(i)))).append(char(qGreen(colour(i)))).append(char(qBlue(colour(i))));
        if (!writeChunk(out, "PLTE", palette.constData(), palette.size())) return false;
    }
    if (img.dotsPerMeterX() > 0 && img.dotsPerMeterY() > 0) {
        QByteArray phys = be32(quint32(img.dotsPerMeterX())) + be32(quint32(img.dotsPerMeterY()));
        phys.append(char(1));  // per metre
        if (!writeChunk(out, "pHYs", phys.constData(), phys.size())) return false;
    }
    for (QByteArray &p : packed) {
        for (qsizetype at = 0; at < p.size(); at += kChunkBytes)
            if (!writeChunk(out, "IDAT", p.constData() + at, std::min(kChunkBytes, p.size() - at))) return false;
        p = QByteArray();
    }
    return writeChunk(out, "IEND", nullptr, 0);
}

}  // namespace tracora
