/*
 * Checks that ByteWriter gives the same bytes whether collected in memory or streamed to a device
 * in pieces of any size. It also checks that finish reports write failures and that clear and
 * bytes work between writes. The hex expectations show that values are written little-endian.
 */
#include "base/BinaryIO.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace tracora;

namespace {

// Every kind of write, several times over, so that streamed pieces split values.
void writeSample(ByteWriter &w)
{
    // 300 rounds of mixed widths, varying zero padding and strings of growing length make values
    // fall across chunk borders.
    for (int i = 0; i < 300; ++i) {
        w.u8(uint8_t(i));
        w.u16(uint16_t(i * 7));
        w.i32(-i);
        w.f64(i / 3.0);
        w.zeros(i % 5);
        w.storedString(QStringLiteral("Ära %1").arg(i));
        std::memset(w.extend(11), 'x', 11);
    }
}

}  // namespace

TEST(ByteWriter, StreamedPiecesGiveTheSameBytesAndWriteErrorsAreReported)
{
    ByteWriter plain;
    writeSample(plain);
    const QByteArray expected = plain.bytes();
    ASSERT_GT(expected.size(), 5000);

    // A chunk of 1 writes byte by byte, while 1 << 20 is larger than the whole sample.
    for (qsizetype chunk : {1, 16, 1000, 1 << 20}) {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        ByteWriter w;
        // Bytes buffered before streamTo must come out first, ahead of the streamed ones.
        w.u32(0xFFAA3306);  // written before streaming starts
        w.streamTo(&out, chunk);
        writeSample(w);
        EXPECT_TRUE(w.finish());
        EXPECT_EQ(out.data(), QByteArray::fromHex("0633aaff") + expected) << "chunk " << chunk;
    }

    QBuffer readOnly;
    readOnly.open(QIODevice::ReadOnly);
    ByteWriter w;
    // A read-only buffer rejects the writes, and finish returns false.
    w.streamTo(&readOnly, 64);
    writeSample(w);
    EXPECT_FALSE(w.finish());
}

TEST(ByteWriter, ClearStartsAgainAndBytesCanBeTakenInBetween)
{
    ByteWriter w;
    w.i32(7);
    // bytes() reads without consuming, so later writes append to the same content.
    EXPECT_EQ(w.bytes(), QByteArray::fromHex("07000000"));
    w.u8(1);
    EXPECT_EQ(w.bytes(), QByteArray::fromHex("0700000001"));
    w.clear();
    w.u16(0x0102);
    EXPECT_EQ(w.bytes(), QByteArray::fromHex("0201"));
}
