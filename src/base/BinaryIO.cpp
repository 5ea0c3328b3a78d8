/*
 * Holds the out-of-line parts of ByteWriter and ByteReader. The writer either grows one array in
 * memory or, after streamTo, empties that array into the device whenever it fills, so finish
 * writes the rest and reports any failed write. The reader turns bad lengths into FormatError
 * before it touches the bytes.
 */
#include "base/BinaryIO.h"

#include "base/Codec1252.h"

#include <QIODevice>
#include <algorithm>

namespace tracora {

void ByteWriter::storedString(const QString &s)
{
    // Most stored strings are empty or plain ASCII: written straight, no converted copy.
    if (s.size() <= 255) {
        const char16_t *u = reinterpret_cast<const char16_t *>(s.constData());
        const qsizetype n = s.size();
        bool ascii = true;
        for (qsizetype i = 0; i < n && ascii; ++i) ascii = u[i] < 0x80;
        if (ascii) {
            i32(static_cast<int32_t>(n));
            char *d = extend(n);
            for (qsizetype i = 0; i < n; ++i) d[i] = static_cast<char>(u[i]);
            return;
        }
    }
    const QByteArray b = toCp1252(s.left(255));
    i32(static_cast<int32_t>(b.size()));
    append(b);
}

void ByteWriter::grow(qsizetype n)
{
    // While streaming, a full buffer is written out and reused, and it grows only for a request
    // larger than its capacity.
    if (sink_) {
        drain();
        if (n <= cap_) return;
    }
    // In memory the capacity grows to at least twice the old one plus 256: from empty 256, then
    // 768.
    setCapacity(std::max(size_ + n, 2 * cap_ + 256));
}

void ByteWriter::drain()
{
    if (size_ > 0 && !failed_ && sink_->write(buf_.constData(), size_) != size_) failed_ = true;
    size_ = 0;
}

void ByteWriter::streamTo(QIODevice *device, qsizetype chunk)
{
    sink_ = device;
    if (size_ > 0) drain();
    reserve(chunk);
}

bool ByteWriter::finish()
{
    if (sink_) drain();
    return !failed_;
}

void ByteReader::endOfData() { throw FormatError("unexpected end of data"); }

void ByteReader::seek(qsizetype p)
{
    if (p < 0 || p > size_) throw FormatError("seek outside the data");
    pos_ = p;
}

QString ByteReader::storedString()
{
    const int32_t n = i32();
    if (n < 0) throw FormatError("negative string length");
    need(n);
    // Stored strings hold at most 255 characters; a longer one is cut as the writer would
    // cut it, and never converted whole.
    QString s = fromCp1252(data_ + pos_, std::min(n, 255));
    // The whole stored length is skipped, so the next field is read from its right place.
    pos_ += n;
    return s;
}

int32_t ByteReader::count(qsizetype itemSize)
{
    const int32_t n = i32();
    if (n < 0) throw FormatError("negative count");
    // Dividing cannot overflow as n * itemSize could: 10 items of 8 bytes with 50 bytes left gives
    // 6 < 10 and throws.
    if (itemSize > 0 && static_cast<qsizetype>(n) > remaining() / itemSize)
        throw FormatError("count larger than the data");
    return n;
}

}  // namespace tracora
