#include "output/PngFile.h"
#include "output/RowDeflate.h"

#include <QBuffer>
#include <QPainter>
#include <QtEndian>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <zlib.h>

using namespace tracora;

namespace {

QByteArray png(const QImage &img, int threads)
{
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    EXPECT_TRUE(WritePng(buf, img, threads));
    return bytes;
}

// The IDAT chunks of a PNG joined, each chunk's CRC checked on the way.
QByteArray idatStream(const QByteArray &file)
{
    QByteArray z;
    for (qsizetype at = 8; at + 12 <= file.size();) {
        const quint32 len = qFromBigEndian<quint32>(file.constData() + at);
        const QByteArray type = file.mid(at + 4, 4);
        const quint32 crc = qFromBigEndian<quint32>(file.constData() + at + 8 + len);
        EXPECT_EQ(crc, crc32(0, reinterpret_cast<const Bytef *>(file.constData() + at + 4), len + 4)) << type.data();
        if (type == "IDAT") z += file.mid(at + 8, len);
        at += 12 + qsizetype(len);
    }
    return z;
}

// A board-like picture: runs of a background, filled shapes with soft (anti-aliased) edges,
// thin lines, and a strip of noise that gives literals of every value.
QImage boardLike(int w, int h, QImage::Format format)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(qRgb(0, 40, 120));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 200, 0), 3));
    for (int i = 0; i < 40; ++i) p.drawLine(i * 37 % w, i * 13 % h, (i * 91 + 50) % w, (i * 29 + 7) % h);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 220, 255));
    for (int i = 0; i < 30; ++i) p.drawEllipse(QPointF(i * 53 % w, i * 31 % h), 6.5, 6.5);
    p.end();
    std::mt19937 rng(3);
    for (int y = h / 2; y < std::min(h, h / 2 + 4); ++y)
        for (int x = 0; x < w; ++x) img.setPixel(x, y, rng());
    return img.convertToFormat(format);
}

}  // namespace

// Read back by Qt's PNG reader and by zlib (which checks the stream's Adler-32), in one piece
// and in several: the same pixels, colours and resolution.
TEST(PngFile, PicturesReadBackExactly)
{
    QImage wide = boardLike(12000, 12, QImage::Format_RGB888);  // rows longer than deflate's window
    QImage mono = boardLike(301, 97, QImage::Format_Mono);
    mono.setColor(0, qRgb(255, 255, 255));
    mono.setColor(1, qRgb(0, 0, 0));
    QImage grey = mono.copy();
    grey.setColor(0, qRgb(0, 0, 0));
    grey.setColor(1, qRgb(255, 255, 255));
    QImage one(1, 1, QImage::Format_RGB888);
    one.fill(qRgb(7, 8, 9));
    const QImage cases[] = {boardLike(640, 480, QImage::Format_RGB888), wide, mono, grey, one};
    for (QImage img : cases) {
        img.setDotsPerMeterX(23622);
        img.setDotsPerMeterY(11811);
        for (int threads : {1, 3}) {
            const QByteArray file = png(img, threads);
            QImage back;
            ASSERT_TRUE(back.loadFromData(file, "PNG")) << img.width() << " threads " << threads;
            EXPECT_EQ(back.size(), img.size());
            EXPECT_EQ(back.convertToFormat(QImage::Format_RGB888), img.convertToFormat(QImage::Format_RGB888))
                << img.width() << " threads " << threads;
            EXPECT_EQ(back.dotsPerMeterX(), 23622);
            EXPECT_EQ(back.dotsPerMeterY(), 11811);
            EXPECT_EQ(back.depth() == 1, img.format() == QImage::Format_Mono);

            const QByteArray z = idatStream(file);
            const qsizetype rowBytes = img.format() == QImage::Format_Mono ? (img.width() + 7) / 8 : img.width() * 3;
            QByteArray raw((rowBytes + 1) * img.height() + 1, '\0');
            uLongf rawLen = uLongf(raw.size());
            EXPECT_EQ(uncompress(reinterpret_cast<Bytef *>(raw.data()), &rawLen,
                                 reinterpret_cast<const Bytef *>(z.constData()), uLong(z.size())),
                      Z_OK);
            EXPECT_EQ(qsizetype(rawLen), raw.size() - 1);
        }
    }
    // Formats it does not write are refused, not written wrongly.
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    EXPECT_FALSE(WritePng(buf, QImage(4, 4, QImage::Format_ARGB32), 1));
    EXPECT_TRUE(bytes.isEmpty());
}

// A board picture is mostly runs: it must come out compressed about as well as zlib's fastest
// level does, not stored.
TEST(PngFile, BoardPicturesAreCompressed)
{
    const QImage img = boardLike(2000, 1500, QImage::Format_RGB888);
    const QByteArray file = png(img, 2);
    const qsizetype raw = qsizetype(img.sizeInBytes());
    EXPECT_LT(file.size(), raw / 20) << file.size() << " of " << raw;

    QByteArray fast(compressBound(uLong(raw)), '\0');
    uLongf fastLen = uLongf(fast.size());
    ASSERT_EQ(compress2(reinterpret_cast<Bytef *>(fast.data()), &fastLen, img.constBits(), uLong(raw), 1), Z_OK);
    EXPECT_LT(file.size(), qsizetype(fastLen) * 2) << "zlib level 1 without filtering: " << fastLen;
}

// The deflater alone on data whose Huffman tree would be deeper than deflate allows
// (frequencies rising like Fibonacci numbers), and with copies at both distances across
// several blocks; joined pieces form one stream with the combined checksum.
TEST(PngFile, DeflaterStreamsInflateWithTheirChecksum)
{
    QByteArray skewed;
    uint64_t a = 1, b = 1;
    for (int symbol = 0; symbol < 26; ++symbol) {
        skewed.append(QByteArray(qsizetype(a), char(symbol * 7 + 1)));
        const uint64_t c = a + b;
        a = b;
        b = c;
    }
    // Scatter the symbols so that they come as literals, not runs.
    std::mt19937 rng(5);
    std::shuffle(skewed.begin(), skewed.end(), rng);
    QByteArray runs;
    for (int i = 0; i < 200000; ++i) runs.append(i % 1000 < 700 ? "\x05\x06\x07" : "\x09\x09\x09", 3);
    runs += QByteArray(5000, '\0');

    for (const QByteArray &data : {skewed, runs}) {
        QByteArray out("\x78\x01", 2);
        const qsizetype half = data.size() / 2;
        QByteArray second;
        RowDeflater first(out), other(second);
        for (qsizetype at = 0; at < half; at += 4096)
            first.add(reinterpret_cast<const uint8_t *>(data.constData()) + at, size_t(std::min<qsizetype>(4096, half - at)));
        first.finish(false);
        other.add(reinterpret_cast<const uint8_t *>(data.constData()) + half, size_t(data.size() - half));
        other.finish(true);
        const uint32_t adler = RowDeflater::combineAdler(first.adler(), other.adler(), size_t(data.size() - half));
        EXPECT_EQ(adler, adler32(1, reinterpret_cast<const Bytef *>(data.constData()), uInt(data.size())));
        out += second;
        char sum[4];
        qToBigEndian(adler, sum);
        out.append(sum, 4);
        QByteArray back(data.size() + 1, '\0');
        uLongf len = uLongf(back.size());
        ASSERT_EQ(uncompress(reinterpret_cast<Bytef *>(back.data()), &len,
                             reinterpret_cast<const Bytef *>(out.constData()), uLong(out.size())),
                  Z_OK);
        EXPECT_EQ(back.left(qsizetype(len)), data);
    }
}

// The file written while pieces are still being packed: a piece goes out only after all
// before it, whatever order they are packed in, and the file reads back whole.
TEST(PngFile, PiecesAreWrittenInOrderAsTheyArePacked)
{
    const QImage img = boardLike(300, 90, QImage::Format_RGB888);
    const int pieces = 3, rows = 30;
    PngPieces png(img.size(), false, 0, 0, 0, 0, pieces);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    ASSERT_TRUE(png.writeHead(buf));
    const qsizetype head = bytes.size();
    auto pack = [&](int k) {
        png.pack(
            k, k * rows, rows,
            [&](int i, uchar *row) { std::memcpy(row, img.constScanLine(k * rows + i), size_t(png.rowBytes())); },
            k > 0 ? img.constScanLine(k * rows - 1) : nullptr);
        return png.writePacked(buf);
    };
    ASSERT_TRUE(pack(2));
    EXPECT_EQ(bytes.size(), head) << "piece 2 written before pieces 0 and 1";
    ASSERT_TRUE(pack(0));
    const qsizetype afterFirst = bytes.size();
    EXPECT_GT(afterFirst, head);
    ASSERT_TRUE(pack(1));
    EXPECT_GT(bytes.size(), afterFirst) << "pieces 1 and 2 wait for the tail";
    ASSERT_TRUE(png.writeTail(buf));
    idatStream(bytes);  // every chunk's CRC
    QImage back;
    ASSERT_TRUE(back.loadFromData(bytes, "PNG"));
    EXPECT_EQ(back.convertToFormat(QImage::Format_RGB888), img);
}
