/*
 * Converts text between QString and Windows-1252 bytes. Encoding handles one UTF-16 unit at a
 * time: ASCII and 0xA0–0xFF pass through unchanged, code points held in kHigh become their byte in
 * 0x80–0x9F, and everything else becomes '?'. Decoding first scans for any byte in 0x80–0x9F.
 * Without one it uses Latin-1, which agrees with Windows-1252 outside that range; otherwise it
 * maps byte by byte through the table.
 */
#include "base/Codec1252.h"

#include <array>

namespace tracora {
namespace {

// Code points of bytes 0x80..0x9F; 0 marks the five unassigned bytes, which map to themselves.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char encodeOne(char16_t c)
{
    // The Latin-1 ranges need no table, since the byte equals the code point.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    // A linear scan over the 32 entries; c is at least 0x80 here, so the 0 entries never match.
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c) return static_cast<char>(0x80 + i);
    // Reached only by a control code point from 0x80–0x9F that is no table value; it is written as
    // the byte of the same value.
    if (c >= 0x80 && c < 0xA0) return static_cast<char>(c);
    // Anything else, e.g. U+4E2D or each half of a surrogate pair, becomes '?'.
    return '?';
}

}  // namespace

QByteArray toCp1252(const QString &text)
{
    if (text.isEmpty()) return {};
    QByteArray out;
    out.reserve(text.size());
    for (QChar ch : text) out.append(encodeOne(ch.unicode()));
    return out;
}

QString fromCp1252(const char *data, int size)
{
    // Most stored strings are empty or plain ASCII: no table, no growing string.
    if (size <= 0) return {};
    bool table = false;
    // The scan stops at the first byte that needs the table.
    for (int i = 0; i < size && !table; ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
        table = b >= 0x80 && b < 0xA0;
    }
    if (!table) return QString::fromLatin1(data, size);
    QString out;
    out.reserve(size);
    for (int i = 0; i < size; ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
        // A byte whose entry is 0 decodes to the same code point, e.g. 0x81 → U+0081, while 0x80 →
        // U+20AC.
        if (b >= 0x80 && b < 0xA0 && kHigh[b - 0x80] != 0)
            out.append(QChar(kHigh[b - 0x80]));
        else
            out.append(QChar(b));
    }
    return out;
}

QString fromCp1252(const QByteArray &bytes) { return fromCp1252(bytes.constData(), int(bytes.size())); }

}  // namespace tracora
