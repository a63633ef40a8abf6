/*
 * Builds and reads second-start frames: magic, little-endian command and, for copy-data, a byte
 * count and the zero-ended UTF-16LE path. decode takes a buffer that may hold only part of a frame
 * and answers Incomplete until enough bytes arrive, Malformed once any field fails its check, or
 * Complete with the bytes used.
 */
#include "platform/core/SingleInstanceProtocol.h"
#include <QtEndian>
#include <cstring>

namespace SingleInstanceProtocol {

namespace {
void appendU32(QByteArray& out, quint32 v)
{
    char b[4];
    qToLittleEndian<quint32>(v, b);
    out.append(b, 4);
}

quint32 u32At(const QByteArray& in, qsizetype at)
{
    return qFromLittleEndian<quint32>(in.constData() + at);
}

QByteArray header(Command c)
{
    QByteArray out(kMagic, 4);
    appendU32(out, static_cast<quint32>(c));
    return out;
}
} // namespace

quint32 cbDataFor(const QString& path)
{
    // The count includes the terminating zero: "ab" is 2 units, so cbData is 2 × 3 = 6.
    return static_cast<quint32>(2 * (path.size() + 1));
}

QByteArray encodePayload(const QString& path)
{
    QByteArray out;
    out.reserve(4 + 2 * (path.size() + 1));
    appendU32(out, cbDataFor(path));
    for (QChar c : path) {
        const char16_t u = c.unicode();
        // Low byte first, so the text is UTF-16LE on any host.
        out.append(static_cast<char>(u & 0xFF));
        out.append(static_cast<char>(u >> 8));
    }
    out.append('\0');
    out.append('\0');
    return out;
}

QByteArray encodeRestore()
{
    return header(Command::Restore);
}

QByteArray encodeCopyData(const QString& path)
{
    return header(Command::CopyData) + encodePayload(path);
}

Frame decode(const QByteArray& buffer)
{
    Frame f;
    const auto malformed = [&] { f.status = Frame::Status::Malformed; return f; };
    const qsizetype have = buffer.size();
    // The magic is checked as far as it has arrived, so garbage fails early.
    if (std::memcmp(buffer.constData(), kMagic, std::min<qsizetype>(have, 4)) != 0)
        return malformed();
    if (have < 8)
        return f;
    const quint32 command = u32At(buffer, 4);
    if (command == static_cast<quint32>(Command::Restore)) {
        f.status = Frame::Status::Complete;
        f.command = Command::Restore;
        f.consumed = 8;
        return f;
    }
    if (command != static_cast<quint32>(Command::CopyData))
        return malformed();
    if (have < 12)
        return f;
    const quint32 cbData = u32At(buffer, 8);
    // At least 2 leaves room for the zero, so the reserve below never gets a negative count.
    if (cbData < 2 || cbData % 2 != 0 || cbData > kMaxCbData)
        return malformed();
    if (have < 12 + qsizetype(cbData))
        return f;
    const char* data = buffer.constData() + 12;
    const qsizetype units = cbData / 2;
    QString path;
    path.reserve(units - 1);
    qsizetype zeroAt = -1;
    for (qsizetype i = 0; i < units; ++i) {
        const char16_t u = static_cast<char16_t>(static_cast<uchar>(data[2 * i])
                                                 | (static_cast<uchar>(data[2 * i + 1]) << 8));
        if (u == 0) {
            zeroAt = i;
            break;
        }
        path.append(QChar(u));
    }
    // For cbData 6 (3 units), a zero at unit 2 is the proper end; a zero at unit 1 stops the loop
    // early and is refused.
    if (zeroAt != units - 1)   // no terminating zero, or one inside the text
        return malformed();
    f.status = Frame::Status::Complete;
    f.command = Command::CopyData;
    f.path = path;
    // Bytes after the frame are not counted here.
    f.consumed = 12 + cbData;
    return f;
}

} // namespace SingleInstanceProtocol
