#pragma once

#include <QByteArray>
#include <QImage>
#include <QIODevice>
#include <QSize>
#include <cstdint>
#include <functional>
#include <vector>

namespace tracora {

// A PNG of 24-bit RGB or 1-bit pixels made of pieces of consecutive rows. Each piece is packed
// on its own (any thread, any order: one piece per call, each piece once): every row is
// filtered against the one above (the first row of a piece only when the row above it is at
// hand) and deflated by RowDeflater; written, the pieces join into one stream.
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
    // Writes the file once every piece is packed; false when the device refuses a byte.
    bool write(QIODevice &out);

private:
    struct Piece {
        QByteArray bytes;
        uint32_t adler = 1;
        size_t length = 0;  // filtered bytes
    };
    QSize size_;
    bool mono_;
    QRgb colours_[2];
    int dotsPerMetreX_, dotsPerMetreY_;
    qsizetype rowBytes_;
    std::vector<Piece> pieces_;
};

// Writes a 24-bit RGB (Format_RGB888) or 1-bit (Format_Mono) picture as PNG through PngPieces,
// with the picture's colours and resolution; a large picture in pieces on up to `threads`
// threads (0: one per core, at most four). False for other formats, when memory runs out, or
// when the device refuses the bytes.
bool WritePng(QIODevice &out, const QImage &image, int threads = 0);

}  // namespace tracora
