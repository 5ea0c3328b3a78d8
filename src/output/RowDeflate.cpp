#include "output/RowDeflate.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <zlib.h>

namespace tracora {
namespace {

constexpr uint32_t kCopy = 0x80000000u;
constexpr uint32_t kDistance3 = 0x40000000u;
constexpr size_t kMaxCopy = 258;
constexpr size_t kBlockTokens = size_t(1) << 17;
constexpr uint32_t kAdlerBase = 65521;

// Length symbols 257 … 285: the shortest length of each and its extra bits.
constexpr int kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr int kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
static_assert(kLengthExtra[27] == 5 && kLengthExtra[28] == 0);
// The order in which the code-length code's lengths are written.
constexpr int kCodeLengthOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

struct LengthCode {
    uint16_t symbol;  // 257 … 285
    uint8_t extraBits;
    uint16_t extra;
};

struct LengthTable {
    std::array<LengthCode, kMaxCopy + 1> of{};
    constexpr LengthTable()
    {
        for (size_t len = 3; len <= kMaxCopy; ++len) {
            int k = len == kMaxCopy ? 28 : 27;
            while (kLengthBase[k] > int(len)) --k;
            of[len] = {uint16_t(257 + k), uint8_t(kLengthExtra[k]), uint16_t(int(len) - kLengthBase[k])};
        }
    }
};
constexpr LengthTable kLengths;

uint32_t reversed(uint32_t code, int bits)
{
    uint32_t r = 0;
    for (int i = 0; i < bits; ++i, code >>= 1) r = r << 1 | (code & 1);
    return r;
}

// Huffman code lengths of at most `limit` bits for the symbols with a frequency; the others get
// none. Too deep a tree is built again from halved frequencies, which flattens it.
void huffmanLengths(const uint32_t *freq, size_t n, int limit, uint8_t *length)
{
    std::vector<uint64_t> f(freq, freq + n);
    std::vector<int> symbols;
    std::vector<uint64_t> weight;
    std::vector<size_t> parent;
    std::vector<int> depth;
    for (;;) {
        std::fill(length, length + n, 0);
        symbols.clear();
        for (size_t i = 0; i < n; ++i)
            if (f[i]) symbols.push_back(int(i));
        if (symbols.empty()) return;
        if (symbols.size() == 1) {
            length[symbols[0]] = 1;
            return;
        }
        std::stable_sort(symbols.begin(), symbols.end(), [&](int a, int b) { return f[size_t(a)] < f[size_t(b)]; });
        // Two queues: the sorted leaves, and the inner nodes in the (rising) order they are made.
        const size_t m = symbols.size(), nodes = 2 * m - 1;
        weight.assign(nodes, 0);
        parent.assign(nodes, 0);
        for (size_t k = 0; k < m; ++k) weight[k] = f[size_t(symbols[k])];
        size_t leaf = 0, inner = m, made = m;
        auto lightest = [&] { return leaf < m && (inner >= made || weight[leaf] <= weight[inner]) ? leaf++ : inner++; };
        while (made < nodes) {
            const size_t a = lightest(), b = lightest();
            weight[made] = weight[a] + weight[b];
            parent[a] = parent[b] = made;
            ++made;
        }
        depth.assign(nodes, 0);
        int deepest = 0;
        for (size_t k = nodes - 1; k-- > 0;) depth[k] = depth[parent[k]] + 1;
        for (size_t k = 0; k < m; ++k) {
            length[symbols[k]] = uint8_t(std::min(depth[k], 255));
            deepest = std::max(deepest, depth[k]);
        }
        if (deepest <= limit) return;
        for (uint64_t &x : f)
            if (x) x = (x + 1) / 2;
    }
}

// Canonical codes for the lengths, bit-reversed as deflate sends them.
void canonicalCodes(const uint8_t *length, size_t n, uint16_t *code)
{
    int count[16] = {};
    for (size_t i = 0; i < n; ++i) ++count[length[i]];
    count[0] = 0;
    uint32_t next[16] = {};
    uint32_t c = 0;
    for (int bits = 1; bits < 16; ++bits) {
        c = (c + uint32_t(count[bits - 1])) << 1;
        next[bits] = c;
    }
    for (size_t i = 0; i < n; ++i)
        code[i] = length[i] ? uint16_t(reversed(next[length[i]]++, length[i])) : 0;
}

// At least two symbols in a code: a single one would make an incomplete code.
void keepTwo(uint32_t *freq, size_t n)
{
    size_t used = 0;
    for (size_t i = 0; i < n; ++i) used += freq[i] != 0;
    for (size_t i = 0; used < 2 && i < n; ++i)
        if (!freq[i]) {
            freq[i] = 1;
            ++used;
        }
}

// A Huffman code of at most `limit` bits for the counts, with at least two symbols.
template <size_t N>
void buildCode(std::array<uint32_t, N> &freq, int limit, std::array<uint8_t, N> &length, std::array<uint16_t, N> &code)
{
    keepTwo(freq.data(), N);
    huffmanLengths(freq.data(), N, limit, length.data());
    canonicalCodes(length.data(), N, code.data());
}

inline uint64_t load64(const uint8_t *p)
{
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

// How many bytes from `at` repeat those `distance` before, at most kMaxCopy and the row's end.
inline size_t repeatLength(const uint8_t *data, size_t at, size_t n, size_t distance)
{
    const size_t most = std::min(kMaxCopy, n - at);
    size_t len = 0;
    while (len + 8 <= most) {
        const uint64_t diff = load64(data + at + len) ^ load64(data + at + len - distance);
        if (diff) return len + size_t(__builtin_ctzll(diff) >> 3);
        len += 8;
    }
    while (len < most && data[at + len] == data[at + len - distance]) ++len;
    return len;
}

}  // namespace

RowDeflater::RowDeflater(QByteArray &out)
    : out_(out), used_(out.size()), tokens_(std::make_unique_for_overwrite<uint32_t[]>(kBlockTokens))
{
}

void RowDeflater::add(const uint8_t *data, size_t n)
{
    // The hot loop keeps its state in locals: one token per step.
    uint64_t s1 = s1_, s2 = s2_;
    size_t since = 0, count = tokenCount_;
    uint32_t *tokens = tokens_.get();
    uint32_t *freq = litFreq_.data();
    // Whether a copy may start at i: three bytes repeating the one before (a run) or the three
    // before (a pixel).
    auto mayCopy = [&](size_t i) {
        return i + 3 <= n && ((i >= 1 && data[i] == data[i - 1] && data[i + 1] == data[i] && data[i + 2] == data[i]) ||
                              (i >= 3 && data[i] == data[i - 3] && data[i + 1] == data[i - 2] && data[i + 2] == data[i - 1]));
    };
    size_t i = 0;
    while (i < n) {
        if (count == kBlockTokens) {
            tokenCount_ = count;
            flushBlock();
            count = 0;
        }
        if (since >= (size_t(1) << 20)) {
            s1 %= kAdlerBase;
            s2 %= kAdlerBase;
            since = 0;
        }
        if (!mayCopy(i)) {
            // Literals up to the next place a copy may start, within the block and the sums'
            // reach.
            const size_t stop = std::min({n, i + (kBlockTokens - count), i + ((size_t(1) << 20) - since)});
            const size_t first = i;
            do {
                const uint8_t v = data[i++];
                tokens[count++] = v;
                ++freq[v];
                s1 += v;
                s2 += s1;
            } while (i < stop && !mayCopy(i));
            since += i - first;
            continue;
        }
        const size_t run = (data[i] == data[i - 1] && data[i + 1] == data[i] && data[i + 2] == data[i])
                               ? repeatLength(data, i, n, 1)
                               : 0;
        const size_t pixel = (i >= 3 && run < kMaxCopy && data[i] == data[i - 3] && data[i + 1] == data[i - 2] &&
                              data[i + 2] == data[i - 1])
                                 ? repeatLength(data, i, n, 3)
                                 : 0;
        if (run >= 3 && run >= pixel) {
            // A run of one value: both sums in closed form.
            tokens[count++] = kCopy | uint32_t(run);
            ++freq[kLengths.of[run].symbol];
            const uint64_t v = data[i - 1];
            s2 += run * s1 + v * run * (run + 1) / 2;
            s1 += v * run;
            since += run;
            i += run;
        } else {
            tokens[count++] = kCopy | kDistance3 | uint32_t(pixel);
            ++freq[kLengths.of[pixel].symbol];
            for (size_t k = 0; k < pixel; ++k) {
                s1 += data[i + k];
                s2 += s1;
            }
            since += pixel;
            i += pixel;
        }
    }
    s1_ = s1 % kAdlerBase;
    s2_ = s2 % kAdlerBase;
    tokenCount_ = count;
}

uint32_t RowDeflater::adler() const { return uint32_t(s2_ << 16 | s1_); }

uint32_t RowDeflater::combineAdler(uint32_t a, uint32_t b, size_t lengthB)
{
    return uint32_t(adler32_combine(uLong(a), uLong(b), z_off_t(lengthB)));
}

inline void RowDeflater::putBits(uint32_t bits, int count)
{
    bitBuffer_ |= uint64_t(bits) << bitCount_;
    bitCount_ += count;
    if (bitCount_ >= 32) {
        if (used_ + 8 > out_.size()) out_.resize(std::max<qsizetype>(out_.size() * 2, used_ + (qsizetype(1) << 16)));
        const uint64_t little = qToLittleEndian(bitBuffer_);
        std::memcpy(out_.data() + used_, &little, 8);  // four bytes kept, four overwritten later
        used_ += 4;
        bitBuffer_ >>= 32;
        bitCount_ -= 32;
    }
}

void RowDeflater::putBytes(const char *bytes, qsizetype n)
{
    if (used_ + n > out_.size()) out_.resize(used_ + n);
    std::memcpy(out_.data() + used_, bytes, size_t(n));
    used_ += n;
}

void RowDeflater::alignToByte()
{
    for (; bitCount_ > 0; bitCount_ -= 8, bitBuffer_ >>= 8) {
        const char byte = char(bitBuffer_ & 0xFF);
        putBytes(&byte, 1);
    }
    bitBuffer_ = 0;
    bitCount_ = 0;
}

// One block with dynamic codes: literal/length code from this block's counts; the distance
// code holds just distances 1 and 3 (symbols 0 and 2), one bit each.
void RowDeflater::flushBlock()
{
    if (tokenCount_ == 0) return;
    litFreq_[256] = 1;
    std::array<uint8_t, 286> litLength{};
    std::array<uint16_t, 286> litCode{};
    buildCode(litFreq_, 15, litLength, litCode);
    size_t hlit = 286;
    while (hlit > 257 && litLength[hlit - 1] == 0) --hlit;

    // The code lengths of both codes, run-length coded with symbols 16, 17 and 18.
    std::vector<uint8_t> lengths(litLength.begin(), litLength.begin() + std::ptrdiff_t(hlit));
    lengths.insert(lengths.end(), {1, 0, 1});
    struct Cl {
        uint8_t symbol, extraBits, extra;
    };
    std::vector<Cl> cl;
    std::array<uint32_t, 19> clFreq{};
    for (size_t i = 0; i < lengths.size();) {
        const uint8_t v = lengths[i];
        size_t run = 1;
        while (i + run < lengths.size() && lengths[i + run] == v) ++run;
        i += run;
        if (v == 0) {
            while (run >= 11) {
                const size_t k = std::min<size_t>(run, 138);
                cl.push_back({18, 7, uint8_t(k - 11)});
                run -= k;
            }
            if (run >= 3) {
                cl.push_back({17, 3, uint8_t(run - 3)});
                run = 0;
            }
        } else {
            cl.push_back({v, 0, 0});
            --run;
            while (run >= 3) {
                const size_t k = std::min<size_t>(run, 6);
                cl.push_back({16, 2, uint8_t(k - 3)});
                run -= k;
            }
        }
        for (; run > 0; --run) cl.push_back({v, 0, 0});
    }
    for (const Cl &c : cl) ++clFreq[c.symbol];
    std::array<uint8_t, 19> clLength{};
    std::array<uint16_t, 19> clCode{};
    buildCode(clFreq, 7, clLength, clCode);
    int hclen = 19;
    while (hclen > 4 && clLength[size_t(kCodeLengthOrder[hclen - 1])] == 0) --hclen;

    putBits(0, 1);  // not the last block
    putBits(2, 2);  // dynamic codes
    putBits(uint32_t(hlit - 257), 5);
    putBits(3 - 1, 5);
    putBits(uint32_t(hclen - 4), 4);
    for (int k = 0; k < hclen; ++k) putBits(clLength[size_t(kCodeLengthOrder[k])], 3);
    for (const Cl &c : cl) {
        putBits(clCode[c.symbol], clLength[c.symbol]);
        if (c.extraBits) putBits(c.extra, c.extraBits);
    }
    // Each token's whole bit string from one table (bits, and their count above bit 24):
    // code, extra bits and, for a copy, the distance bit.
    std::array<uint32_t, 256> literal{};
    for (size_t v = 0; v < 256; ++v) literal[v] = litCode[v] | uint32_t(litLength[v]) << 24;
    std::array<uint32_t, 2 * (kMaxCopy + 1)> copy{};
    for (size_t len = 3; len <= kMaxCopy; ++len) {
        const LengthCode &lc = kLengths.of[len];
        const uint32_t bits = litCode[lc.symbol] | uint32_t(lc.extra) << litLength[lc.symbol];
        const uint32_t count = litLength[lc.symbol] + lc.extraBits;
        copy[2 * len] = bits | (count + 1) << 24;                  // distance 1: bit 0
        copy[2 * len + 1] = (bits | 1u << count) | (count + 1) << 24;  // distance 3: bit 1
    }
    // At most 21 bits a token: room for all of them up front, so that the loop keeps its bit
    // buffer in registers and never checks the room.
    const qsizetype room = used_ + qsizetype(tokenCount_) * 3 + 16;
    if (room > out_.size()) out_.resize(std::max(room, out_.size() * 2));
    uchar *out = reinterpret_cast<uchar *>(out_.data()) + used_;
    uint64_t buffer = bitBuffer_;
    int filled = bitCount_;
    for (size_t k = 0; k < tokenCount_; ++k) {
        const uint32_t t = tokens_[k];
        const uint32_t code = (t & kCopy) ? copy[2 * (t & 0x1FF) + ((t & kDistance3) ? 1 : 0)] : literal[t];
        buffer |= uint64_t(code & 0xFFFFFF) << filled;
        filled += int(code >> 24);
        if (filled >= 32) {
            const uint64_t little = qToLittleEndian(buffer);
            std::memcpy(out, &little, 8);
            out += 4;
            buffer >>= 32;
            filled -= 32;
        }
    }
    used_ = out - reinterpret_cast<uchar *>(out_.data());
    bitBuffer_ = buffer;
    bitCount_ = filled;
    putBits(litCode[256], litLength[256]);
    tokenCount_ = 0;
    litFreq_.fill(0);
}

void RowDeflater::finish(bool last)
{
    flushBlock();
    if (last) {
        putBits(1, 1);  // last block: fixed codes, only the end-of-block symbol (seven 0 bits)
        putBits(1, 2);
        putBits(0, 7);
        alignToByte();
        out_.truncate(used_);
        return;
    }
    putBits(0, 3);  // an empty stored block
    alignToByte();
    putBytes("\x00\x00\xFF\xFF", 4);
    out_.truncate(used_);
}

}  // namespace tracora
