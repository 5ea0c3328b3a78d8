#pragma once
#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>

class QIODevice;

namespace tracora {

// Thrown by ByteReader when a file ends early or holds an impossible count.
struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Little-endian, packed writer for our binary formats.
class ByteWriter {
public:
    // The bytes written so far.
    const QByteArray &bytes() const
    {
        buf_.resize(size_);
        cap_ = size_;
        return buf_;
    }
    qsizetype size() const { return size_; }
    void clear() { size_ = 0; }

    void u8(uint8_t v) { *extend(1) = static_cast<char>(v); }
    void u16(uint16_t v) { raw(&v, 2); }
    void i32(int32_t v) { raw(&v, 4); }
    void u32(uint32_t v) { raw(&v, 4); }
    void f32(float v) { raw(&v, 4); }
    void f64(double v) { raw(&v, 8); }
    void zeros(int n) { std::memset(extend(n), 0, size_t(n)); }
    void raw(const void *p, qsizetype n) { std::memcpy(extend(n), p, size_t(n)); }
    void append(const QByteArray &b) { raw(b.constData(), b.size()); }
    // Appends n bytes to be filled through the pointer (valid until the next write).
    char *extend(qsizetype n)
    {
        if (n > cap_ - size_) grow(n);
        char *p = buf_.data() + size_;
        size_ += n;
        return p;
    }
    void reserve(qsizetype n)
    {
        if (n > cap_) setCapacity(n);
    }
    // 32-bit length, then at most 255 Windows-1252 bytes.
    void storedString(const QString &s);
    // Overwrites 4 bytes at an earlier offset (not while streaming).
    void patchI32(qsizetype at, int32_t v) { std::memcpy(buf_.data() + at, &v, 4); }

    // From now on the bytes go to `device` in pieces of about `chunk` bytes: a large file
    // is written through one small buffer that stays in the processor's cache.
    void streamTo(QIODevice *device, qsizetype chunk = qsizetype(1) << 20);
    // Writes what is left to the device; false when any write failed.
    bool finish();

private:
    // The array is kept at its capacity while writing; `size_` counts what is written.
    void grow(qsizetype n);
    void drain();
    void setCapacity(qsizetype c)
    {
        buf_.resize(c);
        cap_ = c;
    }

    mutable QByteArray buf_;
    mutable qsizetype cap_ = 0;
    qsizetype size_ = 0;
    QIODevice *sink_ = nullptr;
    bool failed_ = false;
};

// Bounds-checked little-endian reader; every read past the end throws FormatError.
class ByteReader {
public:
    // Keeps a shared copy of the bytes, so a temporary array is safe to pass.
    explicit ByteReader(const QByteArray &data) : holder_(data), data_(holder_.constData()), size_(holder_.size()) {}
    ByteReader(const char *data, qsizetype size) : data_(data), size_(size) {}

    qsizetype pos() const { return pos_; }
    qsizetype remaining() const { return size_ - pos_; }
    bool atEnd() const { return pos_ >= size_; }
    void seek(qsizetype p);
    void skip(qsizetype n) { need(n); pos_ += n; }
    const char *peek() const { return data_ + pos_; }

    uint8_t u8() { need(1); return static_cast<uint8_t>(data_[pos_++]); }
    uint16_t u16() { return get<uint16_t>(); }
    int32_t i32() { return get<int32_t>(); }
    uint32_t u32() { return get<uint32_t>(); }
    float f32() { return get<float>(); }
    double f64() { return get<double>(); }
    QByteArray bytes(qsizetype n) { need(n); QByteArray b(data_ + pos_, n); pos_ += n; return b; }
    // The next n bytes, checked once, to be taken apart in place.
    const char *take(qsizetype n)
    {
        need(n);
        const char *p = data_ + pos_;
        pos_ += n;
        return p;
    }
    QString storedString();  // the first 255 characters of a longer one
    // A count that announces items of at least itemSize bytes each must fit in what is left.
    int32_t count(qsizetype itemSize);

private:
    template <typename T> T get()
    {
        need(sizeof(T));
        T v;
        std::memcpy(&v, data_ + pos_, sizeof(T));
        pos_ += sizeof(T);
        return v;
    }
    void need(qsizetype n) const
    {
        if (n < 0 || n > size_ - pos_) [[unlikely]]
            endOfData();
    }
    [[noreturn]] static void endOfData();

    QByteArray holder_;
    const char *data_;
    qsizetype size_;
    qsizetype pos_ = 0;
};

}  // namespace tracora
