#pragma once

#include <QByteArray>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace tracora {

// A deflate stream (RFC 1951) made for pictures filtered row by row: runs of one byte and runs
// of one 3-byte pattern (a pixel) become copies at distance 1 and 3, everything else a literal,
// every block with Huffman codes of its own. On board pictures it packs about as well as
// zlib's fastest level in a fraction of the time; on other data it packs far worse.
//
// Deflaters over consecutive pieces of the data may run at the same time: each one's output
// ends on a byte boundary, and the outputs one after the other form one stream of all pieces
// when only the last deflater was finished with `last`.
class RowDeflater {
public:
    explicit RowDeflater(QByteArray &out);

    // Appends n bytes (one filtered row); copies never reach back into earlier rows.
    void add(const uint8_t *data, size_t n);
    // Ends the blocks so far; `last` ends the stream, otherwise the output stays open for the
    // next piece (an empty stored block aligns it). Only then does `out` hold the whole output.
    void finish(bool last);
    // Adler-32 of every byte added.
    uint32_t adler() const;

    // Adler-32 of A followed by B from those of A and B and the length of B.
    static uint32_t combineAdler(uint32_t a, uint32_t b, size_t lengthB);

private:
    void flushBlock();
    void putBits(uint32_t bits, int count);
    void putBytes(const char *bytes, qsizetype n);
    void alignToByte();

    QByteArray &out_;  // grown ahead; the first used_ bytes are the stream
    qsizetype used_;
    uint64_t bitBuffer_ = 0;
    int bitCount_ = 0;
    std::unique_ptr<uint32_t[]> tokens_;   // literal byte, or kCopy | distance 3 flag | length
    size_t tokenCount_ = 0;
    std::array<uint32_t, 286> litFreq_{};  // literals, end of block, length symbols
    uint64_t s1_ = 1, s2_ = 0;             // Adler-32 sums
};

}  // namespace tracora
