/*
 * Builds test songs: ffmpeg makes tagless MP3 and WAV audio in one temporary directory, and Frame
 * values (text, comment, picture) become ID3v2 tags through frameBytes, then tag, then rawTag.
 * Frame sizes follow the version: three big-endian bytes in 2.2, four plain big-endian bytes in
 * 2.3, syncsafe in 2.4, while the tag header's size is syncsafe in every version. storedFrames
 * reads tags back by hand, and finishesWithin frees a reader left blocked on a FIFO.
 */
#include "Id3Fixture.h"
#include "TestSupport.h"
#include "tags/core/Id3v2Scan.h"
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtConcurrent>
#include <QtEndian>
#include <fcntl.h>
#include <unistd.h>

namespace {

QByteArray bytesOf(std::initializer_list<char> list)
{
    // The size comes from the list, not a terminator, so zero bytes in the list are kept.
    return QByteArray(list.begin(), qsizetype(list.size()));
}

QTemporaryDir& workDir()
{
    // Static, so every generated file of the run shares one directory; wavAudio relies on this to
    // reuse a file it already made.
    static QTemporaryDir dir(TestSupport::homeDir() + QStringLiteral("/fixtures-XXXXXX"));
    return dir;
}

QByteArray encode(const QString& value, Id3Fixture::Enc enc)
{
    using Id3Fixture::Enc;
    switch (enc) {
    case Enc::Latin1:
        return value.toLatin1();
    case Enc::Utf8:
        return value.toUtf8();
    case Enc::Utf16LeBom:
    case Enc::Utf16BeBom:
    case Enc::Utf16Be: {
        // Only Utf16LeBom puts the low byte first: 'A' (0x0041) becomes 00 41 big-endian and 41 00
        // little-endian. Each QChar is one UTF-16 unit, so a surrogate pair comes out as two
        // units.
        const bool big = enc != Enc::Utf16LeBom;
        QByteArray out;
        if (enc == Enc::Utf16LeBom)
            out += "\xFF\xFE";
        else if (enc == Enc::Utf16BeBom)
            out += "\xFE\xFF";
        for (QChar c : value) {
            const char hi = char(c.unicode() >> 8);
            const char lo = char(c.unicode() & 0xFF);
            out += big ? bytesOf({hi, lo}) : bytesOf({lo, hi});
        }
        return out;
    }
    }
    return {};
}

char encodingByte(Id3Fixture::Enc enc)
{
    using Id3Fixture::Enc;
    switch (enc) {
    case Enc::Latin1: return 0;
    case Enc::Utf16LeBom:
    case Enc::Utf16BeBom: return 1;
    case Enc::Utf16Be: return 2;
    case Enc::Utf8: return 3;
    }
    return 0;
}

QByteArray terminator(Id3Fixture::Enc enc)
{
    const char e = encodingByte(enc);
    // UTF-16 strings end with two zero bytes, Latin-1 and UTF-8 ones with one.
    return (e == 1 || e == 2) ? QByteArray(2, '\0') : QByteArray(1, '\0');
}

QByteArray syncsafe(quint32 n)
{
    // Seven bits per byte with the high bit clear: 300 (0x12C) becomes 00 00 02 2C.
    return bytesOf({char((n >> 21) & 0x7F), char((n >> 14) & 0x7F), char((n >> 7) & 0x7F), char(n & 0x7F)});
}

QByteArray imageBytes(int w, int h, QColor color, const char* format)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return f.readAll();
}

} // namespace

namespace Id3Fixture {

void run(const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(300000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        qFatal("%s failed: %s", qPrintable(program), p.readAllStandardError().constData());
}

QByteArray mp3Audio(int seconds, int sampleRate, bool vbr)
{
    static QHash<QString, QByteArray> cache;
    // Keyed by all three arguments, so a repeated request returns cached bytes without running
    // ffmpeg again.
    const QString key = QStringLiteral("%1-%2-%3").arg(seconds).arg(sampleRate).arg(vbr);
    if (cache.contains(key))
        return cache.value(key);
    const QString out = workDir().filePath(key + QStringLiteral(".mp3"));
    QStringList args = {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"),
                        QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                        QStringLiteral("sine=frequency=440:duration=%1").arg(seconds),
                        QStringLiteral("-ar"), QString::number(sampleRate), QStringLiteral("-ac"), QStringLiteral("1"),
                        QStringLiteral("-c:a"), QStringLiteral("libmp3lame")};
    // CBR output gets -write_xing 0, so no Xing frame precedes the audio; -id3v2_version 0 below
    // keeps ffmpeg from writing a tag.
    if (vbr)
        args << QStringLiteral("-q:a") << QStringLiteral("4");
    else
        args << QStringLiteral("-b:a") << QStringLiteral("64k") << QStringLiteral("-write_xing") << QStringLiteral("0");
    args << QStringLiteral("-id3v2_version") << QStringLiteral("0") << QStringLiteral("-f") << QStringLiteral("mp3") << out;
    run(QStringLiteral("ffmpeg"), args);
    cache.insert(key, readAll(out));
    return cache.value(key);
}

QByteArray wavAudio(int seconds)
{
    const QString out = workDir().filePath(QStringLiteral("tone%1.wav").arg(seconds));
    // Reused when the file exists; unlike mp3Audio there is no in-memory cache.
    if (!QFile::exists(out)) {
        run(QStringLiteral("ffmpeg"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"),
                                       QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                       QStringLiteral("sine=frequency=440:duration=%1").arg(seconds), out});
    }
    return readAll(out);
}

Frame text(const char* id, const QString& value, Enc enc)
{
    return {QByteArray(id), QByteArray(1, encodingByte(enc)) + encode(value, enc)};
}

Frame comment(const QString& value, Enc enc)
{
    // Encoding byte, language "eng", an empty terminated description, then the text.
    return {"COMM", QByteArray(1, encodingByte(enc)) + "eng" + terminator(enc) + encode(value, enc)};
}

Frame picture(const QByteArray& bytes, const QByteArray& mime, Enc enc)
{
    // Encoding byte, MIME type ended by one zero byte, picture type 3, the terminated description
    // "Cover", then the image bytes.
    return {"APIC", QByteArray(1, encodingByte(enc)) + mime + '\0' + '\x03' + encode(QStringLiteral("Cover"), enc)
                        + terminator(enc) + bytes};
}

QByteArray frameBytes(int major, const Frame& f)
{
    if (major == 2) {
        const quint32 n = quint32(f.data.size());
        // Version 2.2: three-character id, three-byte big-endian size and no flags; 300 data bytes
        // give 00 01 2C.
        return f.id.left(3) + bytesOf({char(n >> 16), char(n >> 8), char(n)}) + f.data;
    }
    QByteArray size(4, '\0');
    if (major == 4)
        size = syncsafe(quint32(f.data.size()));
    else
        qToBigEndian<quint32>(quint32(f.data.size()), size.data());
    // The size counts only the data, not this ten-byte header.
    return f.id + size + f.flags + f.data;
}

QByteArray rawTag(int major, uchar flags, const QByteArray& body, uchar revision)
{
    // Ten-byte header: "ID3", major, revision, flags, then the body size, which excludes the
    // header.
    return QByteArray("ID3") + char(major) + char(revision) + char(flags) + syncsafe(quint32(body.size())) + body;
}

QByteArray tag(int major, const QList<Frame>& frames, int padding)
{
    QByteArray body;
    for (const Frame& f : frames)
        body += frameBytes(major, f);
    body += QByteArray(padding, '\0');
    return rawTag(major, 0, body);
}

QList<QByteArray> storedFrames(const QString& path)
{
    const QByteArray file = TestSupport::readAll(path);
    QList<QByteArray> frames;
    // Anything but a 2.3 or 2.4 tag yields an empty list.
    if (!file.startsWith("ID3") || file.size() < 10 || (file[3] != 3 && file[3] != 4))
        return frames;
    const auto* h = reinterpret_cast<const uchar*>(file.constData());
    const qsizetype end = 10 + qsizetype((h[6] << 21) | (h[7] << 14) | (h[8] << 7) | h[9]);
    // Stops at padding (a zero byte where an id would start) or when no full ten-byte frame header
    // fits before the tag's end.
    for (qsizetype pos = 10; pos + 10 <= end && file[pos] != '\0';) {
        const auto* p = h + pos + 4;
        const quint32 size = file[3] == 4 ? quint32((p[0] << 21) | (p[1] << 14) | (p[2] << 7) | p[3])
                                          : qFromBigEndian<quint32>(p);
        frames << file.mid(pos, 10 + qsizetype(size));
        pos += 10 + qsizetype(size);
    }
    return frames;
}

bool finishesWithin(const std::function<void()>& work, int timeoutMs, const QString& releasePath)
{
    QFutureWatcher<void> watcher;
    QSignalSpy done(&watcher, &QFutureWatcher<void>::finished);
    watcher.setFuture(QtConcurrent::run(work));
    // The isFinished check catches work that ended before the spy could see the signal.
    if (watcher.isFinished() || done.wait(timeoutMs))
        return true;
    // Let the blocked reader go (each time it opens the FIFO again), so the
    // program can end.
    for (int i = 0; i < 100 && !watcher.isFinished(); ++i) {
        // O_NONBLOCK keeps this open from hanging; with no reader on the FIFO yet it fails, so the
        // loop retries. A successful open and close lets a reader blocked in open go on and then
        // see end of file.
        const int fd = ::open(QFile::encodeName(releasePath).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0)
            ::close(fd);
        done.wait(100);
    }
    return false;
}

Frame compressed(const Frame& frame)
{
    // qCompress writes the unpacked size in front, as the frame wants it.
    return {frame.id, qCompress(frame.data), QByteArray("\0\x80", 2)};
}

QByteArray v1Tag(const QString& title, const QString& artist)
{
    QByteArray tagBytes = "TAG";
    for (const QString& field : {title, artist, QString(), QString()})
        tagBytes += field.toLatin1().leftJustified(30, '\0', true);
    // left(93) keeps "TAG" plus title, artist and album; year (4), comment (30) and genre (1) then
    // bring it to 128 bytes.
    tagBytes = tagBytes.left(93) + "1999" + QByteArray(30, '\0') + '\x11';
    return tagBytes;
}

QByteArray png(int width, int height, QColor color)
{
    return imageBytes(width, height, color, "PNG");
}

QByteArray jpeg(int width, int height, QColor color)
{
    return imageBytes(width, height, color, "JPEG");
}

QByteArray audioOf(const QString& path)
{
    // Drops as many leading bytes as Id3v2Scan counts for the tag.
    return TestSupport::readAll(path).mid(Id3v2Scan::scanFile(path).tagBytes());
}

} // namespace Id3Fixture
