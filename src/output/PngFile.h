#pragma once

#include <QByteArray>
#include <QImage>
#include <QIODevice>
#include <QSize>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace tracora {

// A PNG of 24-bit RGB or 1-bit pixels made of pieces of consecutive rows. Each piece is packed
// on its own (any thread, any order: one piece per call, each piece once): every row is
// filtered against the one above (the first row of a piece only when the row above it is at
// hand) and deflated by RowDeflater; written, the pieces join into one stream.
//
// The file may be written while pieces are still being packed: the head first, then the
// pieces packed so far in their order as often as wanted (each is freed once written), then
// the tail when all are packed. Each piece is its own run of IDAT chunks, its checksums
// computed where it was packed.
class PngPieces {
public:
    // `colours`: the two colours of a 1-bit picture (black and white in this order make it
    // plain grey, any other pair a palette). Resolution in dots per metre, 0 for none.
    PngPieces(QSize size, bool mono, QRgb colour0, QRgb colour1, int dotsPerMetreX, int dotsPerMetreY, int pieces);

    qsizetype rowBytes() const { return rowBytes_; }
    // Packs piece k: the rows first … first + rows − 1, whose bytes `row(i, bytes)` puts in
    // place (row first + i, rowBytes() of them); `above` holds the bytes of row first − 1, or
    // is null. The last piece must end with the picture's last row.
    void pack(int k, int first, int rows, const std::function<void(int, uchar *)> &row, const uchar *above);

    // False whenever the device refuses a byte. The signature and the header chunks.
    bool writeHead(QIODevice &out);
    // The packed pieces that follow those written, in order; safe beside pack() and itself.
    bool writePacked(QIODevice &out);
    // The rest, once every piece is packed: the pieces not yet written, the stream's checksum,
    // the end chunk.
    bool writeTail(QIODevice &out);
    // The whole file once every piece is packed.
    bool write(QIODevice &out) { return writeHead(out) && writePacked(out) && writeTail(out); }

private:
    struct Piece {
        QByteArray bytes;            // deflated
        std::vector<uint32_t> crcs;  // of its IDAT chunks
        uint32_t adler = 1;
        size_t length = 0;  // filtered bytes
        bool packed = false;
    };
    QSize size_;
    bool mono_;
    QRgb colours_[2];
    int dotsPerMetreX_, dotsPerMetreY_;
    qsizetype rowBytes_;
    std::vector<Piece> pieces_;
    std::mutex state_;    // the pieces' `packed` and what is handed to the writer
    std::mutex writing_;  // one writer at a time, pieces in order
    size_t written_ = 0;  // pieces written
};

// Writes a 24-bit RGB (Format_RGB888) or 1-bit (Format_Mono) picture as PNG through PngPieces,
// with the picture's colours and resolution; a large picture in pieces on up to `threads`
// threads (0: one per core, at most four). False for other formats, when memory runs out, or
// when the device refuses the bytes.
bool WritePng(QIODevice &out, const QImage &image, int threads = 0);

}  // namespace tracora
