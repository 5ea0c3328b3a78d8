/*
 * Writes PNG files from rows split into pieces that are filtered and deflated on their own,
 * possibly on several threads, and then joined into one zlib stream. PngPieces::pack fills one
 * piece with its deflated bytes, the CRC of each IDAT slice, its Adler-32 and its filtered length.
 * writeHead, writePacked and writeTail then emit the signature and header chunks, the packed
 * pieces in order, and a closing IDAT with the combined Adler-32 before IEND. The state_ mutex
 * guards each piece's packed flag and the hand-over to the writer, and writing_ keeps to one
 * writer at a time. WritePng cuts a QImage into at most four pieces, packs them on jthreads, and
 * writes the file.
 */
#include "output/PngFile.h"

#include "output/RowDeflate.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <exception>
#include <thread>
#include <utility>
#include <zlib.h>

namespace tracora {
namespace {

// Pieces below this many bytes of picture are not worth a thread.
constexpr qint64 kPieceBytes = qint64(1) << 20;
// Bytes of one IDAT chunk at most.
constexpr qsizetype kChunkBytes = qsizetype(1) << 22;

// Four bytes of v, most significant first, as PNG lengths and checksums are stored.
QByteArray be32(quint32 v)
{
    QByteArray b(4, '\0');
    qToBigEndian(v, b.data());
    return b;
}

// The CRC that closes a PNG chunk covers the type and the data but not the length; with size 0 the
// data pointer is never read, so an empty chunk such as IEND may pass null.
uint32_t chunkCrc(const char type[4], const char *data, qsizetype size)
{
    uLong crc = crc32(0, reinterpret_cast<const Bytef *>(type), 4);
    if (size > 0) crc = crc32_z(crc, reinterpret_cast<const Bytef *>(data), z_size_t(size));
    return uint32_t(crc);
}

// Length, type, data, CRC in that order; the && chain stops at the first short write and returns
// false.
bool writeChunk(QIODevice &out, const char type[4], const char *data, qsizetype size)
{
    return out.write(be32(quint32(size))) == 4 && out.write(type, 4) == 4 && out.write(data, size) == size &&
           out.write(be32(chunkCrc(type, data, size))) == 4;
}

}  // namespace

// Colours are cut to 24 bits so that alpha never affects the grey test or the palette in
// writeHead. Rows of 1-bit pixels round up to whole bytes (width 10 gives 2 bytes), and RGB rows
// take 3 bytes a pixel (width 10 gives 30). The piece count is at least 1, so writeTail's front()
// always exists.
PngPieces::PngPieces(QSize size, bool mono, QRgb colour0, QRgb colour1, int dotsPerMetreX, int dotsPerMetreY,
                     int pieces)
    : size_(size), mono_(mono), colours_{colour0 & 0xFFFFFF, colour1 & 0xFFFFFF}, dotsPerMetreX_(dotsPerMetreX),
      dotsPerMetreY_(dotsPerMetreY), rowBytes_(mono ? (size.width() + 7) / 8 : qsizetype(size.width()) * 3),
      pieces_(static_cast<size_t>(std::max(1, pieces)))
{
}

void PngPieces::pack(int k, int first, int rows, const std::function<void(int, uchar *)> &row, const uchar *above)
{
    Piece &piece = pieces_.at(size_t(k));
    // Passed to finish, so only the piece that ends at the picture's last row closes the stream.
    const bool endsStream = first + rows == size_.height();
    if (k == 0) piece.bytes.append("\x78\x01", 2);  // zlib header: deflate, 32 kB window
    RowDeflater deflater(piece.bytes);
    const size_t n = size_t(rowBytes_);
    // Filter type and filtered bytes; this row's and the previous row's own bytes.
    std::vector<uint8_t> filtered(n + 1), current(n), previous(above ? above : nullptr, above ? above + n : nullptr);
    for (int i = 0; i < rows; ++i) {
        row(i, current.data());
        // previous is empty only for a piece's first row when no `above` row was given; after the
        // first swap it always holds a row.
        if (previous.empty()) {
            filtered[0] = 0;  // None: nothing above at hand
            std::memcpy(filtered.data() + 1, current.data(), n);
        } else {
            filtered[0] = 2;  // Up
            // Byte subtraction wraps modulo 256, as the Up filter needs: 0x05 under 0xFA gives
            // 0x0B.
            for (size_t x = 0; x < n; ++x) filtered[x + 1] = uint8_t(current[x] - previous[x]);
        }
        deflater.add(filtered.data(), filtered.size());
        // After the swap, current may be the empty vector from the first row, so resize gives it n
        // bytes again before row() writes into it.
        std::swap(current, previous);
        current.resize(n);
    }
    deflater.finish(endsStream);
    // Slices match the kChunkBytes slices that writePacked writes, so each CRC belongs to one IDAT
    // chunk; a 9 MB piece gives slices of 4, 4 and 1 MB and three CRCs.
    for (qsizetype at = 0; at < piece.bytes.size(); at += kChunkBytes)
        piece.crcs.push_back(
            chunkCrc("IDAT", piece.bytes.constData() + at, std::min(kChunkBytes, piece.bytes.size() - at)));
    piece.adler = deflater.adler();
    // Each row adds its filter byte, so combineAdler in writeTail gets rows × (rowBytes + 1).
    piece.length = size_t(rows) * (n + 1);
    // packed is set last and under the lock, so writePacked never takes a piece that is only half
    // filled.
    std::lock_guard<std::mutex> lock(state_);
    piece.packed = true;
}

bool PngPieces::writeHead(QIODevice &out)
{
    if (out.write("\x89PNG\r\n\x1a\n", 8) != 8) return false;
    // Black and white in this order is plain 1-bit grey; other pairs of colours a palette.
    const bool grey = mono_ && colours_[0] == 0 && colours_[1] == 0xFFFFFF;
    QByteArray header = be32(quint32(size_.width())) + be32(quint32(size_.height()));
    header.append(char(mono_ ? 1 : 8));              // bits per sample
    // Colour type 0 for black-then-white 1-bit, 3 (palette) for any other 1-bit pair, and 2 for
    // RGB.
    header.append(char(grey ? 0 : mono_ ? 3 : 2));   // grey, palette or RGB
    header.append(3, '\0');                          // deflate, adaptive filters, not interlaced
    if (!writeChunk(out, "IHDR", header.constData(), header.size())) return false;
    if (mono_ && !grey) {
        QByteArray palette;
        for (QRgb c : colours_) palette.append(char(qRed(c))).append(char(qGreen(c))).append(char(qBlue(c)));
        if (!writeChunk(out, "PLTE", palette.constData(), palette.size())) return false;
    }
    // pHYs is left out unless both resolutions are positive.
    if (dotsPerMetreX_ > 0 && dotsPerMetreY_ > 0) {
        QByteArray phys = be32(quint32(dotsPerMetreX_)) + be32(quint32(dotsPerMetreY_));
        phys.append(char(1));  // per metre
        if (!writeChunk(out, "pHYs", phys.constData(), phys.size())) return false;
    }
    return true;
}

bool PngPieces::writePacked(QIODevice &out)
{
    std::lock_guard<std::mutex> writing(writing_);
    for (;;) {
        QByteArray bytes;
        std::vector<uint32_t> crcs;
        {
            std::lock_guard<std::mutex> lock(state_);
            // Stops at the first piece not yet packed, which keeps the pieces in order; a later
            // call goes on from there.
            if (written_ == pieces_.size() || !pieces_[written_].packed) return true;
            Piece &p = pieces_[written_++];
            // The bytes move out of the piece, so its memory is released once it has been written.
            bytes = std::exchange(p.bytes, QByteArray());
            crcs = std::exchange(p.crcs, {});
        }
        for (qsizetype at = 0, k = 0; at < bytes.size(); at += kChunkBytes, ++k) {
            const qsizetype size = std::min(kChunkBytes, bytes.size() - at);
            if (out.write(be32(quint32(size))) != 4 || out.write("IDAT", 4) != 4 ||
                out.write(bytes.constData() + at, size) != size || out.write(be32(crcs[size_t(k)])) != 4)
                return false;
        }
    }
}

bool PngPieces::writeTail(QIODevice &out)
{
    // writePacked also returns true when it stops at an unpacked piece, so the written_ check
    // catches a tail written too early.
    if (!writePacked(out) || written_ != pieces_.size()) return false;
    uint32_t adler = pieces_.front().adler;
    for (size_t k = 1; k < pieces_.size(); ++k)
        adler = RowDeflater::combineAdler(adler, pieces_[k].adler, pieces_[k].length);
    // The stream's checksum closes the data: IDAT chunks split the stream anywhere.
    const QByteArray sum = be32(adler);
    return writeChunk(out, "IDAT", sum.constData(), sum.size()) && writeChunk(out, "IEND", nullptr, 0);
}

bool WritePng(QIODevice &out, const QImage &img, int threads)
{
    const bool mono = img.format() == QImage::Format_Mono;
    if ((!mono && img.format() != QImage::Format_RGB888) || img.isNull()) return false;
    const int h = img.height();
    const qsizetype rowBytes = mono ? (img.width() + 7) / 8 : qsizetype(img.width()) * 3;
    // hardware_concurrency may itself return 0; the clamp below then makes it one thread.
    if (threads <= 0) threads = int(std::thread::hardware_concurrency());
    // One piece for each whole MB of row bytes, but no more pieces than rows, and between 1 and
    // min(threads, 4). For example, 4000 × 3000 RGB gives 36,000,000 bytes, which is 34 pieces,
    // clamped to 4 with eight threads; 100 × 100 RGB gives 0, raised to 1.
    const int pieces =
        int(std::clamp<qint64>(std::min<qint64>(qint64(rowBytes) * h / kPieceBytes, h), 1, std::clamp(threads, 1, 4)));
    // Index 0 and 1 come from the colour table, or black and white when the table is shorter.
    auto colour = [&](int i) { return i < img.colorCount() ? img.color(i) : (i ? qRgb(255, 255, 255) : qRgb(0, 0, 0)); };
    PngPieces png(img.size(), mono, colour(0), colour(1), img.dotsPerMeterX(), img.dotsPerMeterY(), pieces);
    std::vector<std::exception_ptr> failed(static_cast<size_t>(pieces));
    auto pack = [&](int k) {
        try {
            // Boundaries are computed in 64 bits: h = 10 in 3 pieces gives rows 0–2, 3–5 and 6–9.
            const int first = int(qint64(h) * k / pieces), last = int(qint64(h) * (k + 1) / pieces);
            png.pack(
                k, first, last - first,
                [&](int i, uchar *bytes) { std::memcpy(bytes, img.constScanLine(first + i), size_t(rowBytes)); },
                first > 0 ? img.constScanLine(first - 1) : nullptr);
        } catch (...) {
            // Each piece keeps its own exception, because one escaping a jthread's function would
            // call std::terminate.
            failed[size_t(k)] = std::current_exception();
        }
    };
    {
        // The jthreads join when this block ends, before failed is read; piece 0 is packed on the
        // calling thread.
        std::vector<std::jthread> helpers;
        for (int k = 1; k < pieces; ++k) helpers.emplace_back(pack, k);
        pack(0);
    }
    for (const std::exception_ptr &e : failed)
        if (e) return false;
    return png.write(out);
}

}  // namespace tracora
