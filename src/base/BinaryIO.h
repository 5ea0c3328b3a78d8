#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace tracora {

// Thrown by ByteReader when a file ends early or holds an impossible count.
struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Little-endian, packed writer for our binary formats.
class ByteWriter {
public:
    QByteArray &bytes() { return buf_; }
    const QByteArray &bytes() const { return buf_; }
    qsizetype size() const { return buf_.size(); }

    void u8(uint8_t v) { buf_.append(static_cast<char>(v)); }
    void u16(uint16_t v) { raw(&v, 2); }
    void i32(int32_t v) { raw(&v, 4); }
    void u32(uint32_t v) { raw(&v, 4); }
    void f32(float v) { raw(&v, 4); }
    void f64(double v) { raw(&v, 8); }
    void zeros(int n) { buf_.append(n, '\0'); }
    void raw(const void *p, int n) { buf_.append(static_cast<const char *>(p), n); }
    void append(const QByteArray &b) { buf_.append(b); }
    // Appends n bytes to be filled through the pointer (valid until the next write).
    char *extend(qsizetype n)
    {
        const qsizetype at = buf_.size();
        buf_.resize(at + n);
        return buf_.data() + at;
    }
    void reserve(qsizetype n) { buf_.reserve(n); }
    // 32-bit length, then at most 255 Windows-1252 bytes.
    void storedString(const QString &s);
    // Overwrites 4 bytes at an earlier offset.
    void patchI32(qsizetype at, int32_t v) { std::memcpy(buf_.data() + at, &v, 4); }

private:
    QByteArray buf_;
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
    void need(qsizetype n) const;

    QByteArray holder_;
    const char *data_;
    qsizetype size_;
    qsizetype pos_ = 0;
};

}  // namespace tracora
