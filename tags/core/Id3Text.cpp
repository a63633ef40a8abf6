/*
 * Decodes ID3v2 text fields and measures terminated strings inside them. Encodings 1 and 2 are
 * two-byte: their terminator is a pair of zero bytes at an even offset, and a trailing odd byte is
 * dropped. Encodings 0 and 3 end at the first zero byte. decode cuts out the first value with
 * firstValue and then converts it by encoding; terminatedLength lets callers step over a
 * description to the value after it.
 */
#include "tags/core/Id3Text.h"

namespace {

bool isWide(int encoding)
{
    return encoding == 1 || encoding == 2;
}

// Bytes up to the first terminator of the encoding.
QByteArrayView firstValue(int encoding, QByteArrayView bytes)
{
    // Example: bytes 41 00 00 00 in encoding 1 stop at i=2 and give 41 00. Bytes 41 00 42, with no
    // zero pair, give the even-length prefix 41 00.
    if (isWide(encoding)) {
        for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
            if (bytes[i] == 0 && bytes[i + 1] == 0)
                return bytes.first(i);
        }
        return bytes.first(bytes.size() & ~qsizetype(1));
    }
    const qsizetype end = bytes.indexOf('\0');
    return end < 0 ? bytes : bytes.first(end);
}

QString fromUtf16(QByteArrayView bytes, bool bigEndian)
{
    QString text;
    text.reserve(bytes.size() / 2);
    // Each byte pair becomes one UTF-16 code unit, and surrogate halves are appended as they
    // stand.
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        const auto hi = uchar(bytes[bigEndian ? i : i + 1]);
        const auto lo = uchar(bytes[bigEndian ? i + 1 : i]);
        text.append(QChar(char16_t((hi << 8) | lo)));
    }
    return text;
}

// Without a byte-order mark the standard says big-endian, but some writers
// put little-endian text there: Latin text shows which side its zero bytes are on.
bool guessBigEndian(QByteArrayView bytes)
{
    qsizetype zeroEven = 0;
    qsizetype zeroOdd = 0;
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        zeroEven += bytes[i] == 0;
        zeroOdd += bytes[i + 1] == 0;
    }
    // Ties, including empty input, count as big-endian. Example: 'A' stored as 00 41 has its zero
    // at an even offset and reads big-endian; stored as 41 00 it reads little-endian.
    return zeroOdd <= zeroEven;
}

} // namespace

namespace Id3Text {

QString decode(int encoding, QByteArrayView bytes)
{
    switch (encoding) {
    case 0:
        return QString::fromLatin1(firstValue(0, bytes));
    case 1:
    case 2: {
        QByteArrayView wide = firstValue(encoding, bytes);
        // Encoding 2 starts as big-endian and encoding 1 takes the guess. A byte-order mark at the
        // start overrides both and is removed.
        bool bigEndian = encoding == 2 || guessBigEndian(wide);
        if (wide.size() >= 2) {
            const auto b0 = uchar(wide[0]);
            const auto b1 = uchar(wide[1]);
            if (b0 == 0xFE && b1 == 0xFF) {
                bigEndian = true;
                wide = wide.sliced(2);
            } else if (b0 == 0xFF && b1 == 0xFE) {
                bigEndian = false;
                wide = wide.sliced(2);
            }
        }
        return fromUtf16(wide, bigEndian);
    }
    case 3: {
        QByteArrayView utf8 = firstValue(3, bytes);
        // A leading UTF-8 byte-order mark is removed so it does not reach the text.
        if (utf8.startsWith("\xEF\xBB\xBF"))
            utf8 = utf8.sliced(3);
        return QString::fromUtf8(utf8);
    }
    default:
        // Any other encoding byte gives empty text.
        return {};
    }
}

// Example: ISO-8859-1 "ab\0cd" gives 3. Without a terminator the whole size comes back, so a
// caller slicing past it gets an empty view.
qsizetype terminatedLength(int encoding, QByteArrayView bytes)
{
    if (isWide(encoding)) {
        for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
            if (bytes[i] == 0 && bytes[i + 1] == 0)
                return i + 2;
        }
        return bytes.size();
    }
    const qsizetype end = bytes.indexOf('\0');
    return end < 0 ? bytes.size() : end + 1;
}

} // namespace Id3Text
