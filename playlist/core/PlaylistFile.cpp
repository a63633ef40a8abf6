/*
 * Reads and writes the playlist text format. LineReader streams a device in 256 KiB chunks,
 * detects a UTF-8 or UTF-16 LE mark, and returns each line as text, or as Skipped when it is too
 * long or not valid text. readDevice checks the header line, then filters entries by immediate
 * repetition, accepted extension and, optionally, file existence, up to the limit. serialize and
 * write produce UTF-8 with a mark and CR LF endings; write and append go through QSaveFile, so the
 * old file is replaced only on commit. The static message builders supply the captions and texts
 * of failed results.
 */
#include "playlist/core/PlaylistFile.h"
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

// Written at the start of every new or rewritten file, and skipped by LineReader when found.
const QByteArray Utf8Mark("\xEF\xBB\xBF", 3);
// Only existing files carry this mark; append keeps their encoding.
const QByteArray Utf16Mark("\xFF\xFE", 2);
// The block size for reading and counting, and the flush threshold of write.
constexpr qsizetype ChunkBytes = 256 * 1024;

using Encoding = PlaylistFile::Encoding;

// Splits a device into lines, LF or CR LF ended, in UTF-8 or (after its
// mark) UTF-16 LE. Streams, so a huge file never sits in memory whole.
class LineReader {
public:
    enum class Kind { Line, Skipped, End };

    explicit LineReader(QIODevice& device) : m_device(device)
    {
        // Peeking leaves the bytes in place, so a file without a mark starts its first line at
        // byte 0.
        const QByteArray head = m_device.peek(3);
        if (head.startsWith(Utf8Mark)) {
            m_device.skip(3);
        } else if (head.startsWith(Utf16Mark)) {
            m_device.skip(2);
            m_encoding = Encoding::Utf16LE;
        }
    }

    Encoding encoding() const { return m_encoding; }

    // Skipped: a line too long to be a path, or not valid text.
    Kind next(QString& out)
    {
        bool tooLong = false;
        for (;;) {
            const qsizetype end = findLineEnd();
            if (end >= 0) {
                // A line end is one byte in UTF-8 and two in UTF-16, so m_pos moves past the whole
                // terminator.
                const qsizetype unit = m_encoding == Encoding::Utf8 ? 1 : 2;
                const QByteArrayView bytes(m_buffer.constData() + m_pos, end - m_pos);
                m_pos = end + unit;
                if (tooLong)
                    return Kind::Skipped;
                return decode(bytes, out) ? Kind::Line : Kind::Skipped;
            }
            // More than MaxLineBytes are buffered with no line end. The held bytes are dropped and
            // the line is marked too long, so it returns Skipped once its end or the file's end is
            // reached.
            if (m_buffer.size() - m_pos > PlaylistFile::MaxLineBytes) {
                // Drop what we hold of this line but keep an odd byte so
                // UTF-16 code units stay aligned.
                const qsizetype keep = (m_buffer.size() - m_pos) % (m_encoding == Encoding::Utf8 ? 1 : 2);
                m_buffer = m_buffer.right(keep);
                m_pos = 0;
                tooLong = true;
            }
            // At end of input, a final line without a terminator is still returned; a file ending
            // in a line end yields End on the next call.
            if (!fill()) {
                if (m_pos >= m_buffer.size())
                    return tooLong ? Kind::Skipped : Kind::End;
                const QByteArrayView bytes(m_buffer.constData() + m_pos, m_buffer.size() - m_pos);
                m_pos = m_buffer.size();
                if (tooLong)
                    return Kind::Skipped;
                return decode(bytes, out) ? Kind::Line : Kind::Skipped;
            }
        }
    }

private:
    qsizetype findLineEnd() const
    {
        if (m_encoding == Encoding::Utf8)
            return m_buffer.indexOf('\n', m_pos);
        qsizetype from = m_pos;
        for (;;) {
            const qsizetype i = m_buffer.indexOf(QByteArrayView("\n\0", 2), from);
            // A match at an odd offset from m_pos straddles two code units and is no newline, so
            // the search resumes one byte later.
            if (i < 0 || (i - m_pos) % 2 == 0)
                return i;
            from = i + 1;
        }
    }

    bool fill()
    {
        if (m_eof)
            return false;
        if (m_pos > 0) {
            // Consumed bytes are removed before reading more, so the buffer holds only the
            // unfinished line plus the new chunk.
            m_buffer.remove(0, m_pos);
            m_pos = 0;
        }
        const QByteArray more = m_device.read(ChunkBytes);
        if (more.isEmpty()) {
            m_eof = true;
            return false;
        }
        m_buffer += more;
        return true;
    }

    bool decode(QByteArrayView bytes, QString& out)
    {
        if (m_encoding == Encoding::Utf8) {
            // Strips the CR of a CR LF ending. A NUL byte rejects the line, since no path holds
            // one.
            if (bytes.endsWith('\r'))
                bytes.chop(1);
            bool ascii = true;
            for (char c : bytes) {
                if (c == '\0')
                    return false;
                if (uchar(c) >= 0x80)
                    ascii = false;
            }
            // Pure ASCII reads the same as Latin-1, so the converter is skipped.
            if (ascii) {
                out = QString::fromLatin1(bytes);
                return true;
            }
            QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            out = decoder(bytes);
            return !decoder.hasError();
        }
        if (bytes.endsWith(QByteArrayView("\r\0", 2)))
            bytes.chop(2);
        QStringDecoder decoder(QStringDecoder::Utf16LE, QStringDecoder::Flag::Stateless);
        out = decoder(bytes);
        // The decoder alone can let through NUL characters and lone surrogates, so wellFormed
        // checks them too.
        return !decoder.hasError() && wellFormed(out);
    }

    // No zero characters and no unpaired surrogates: such a line names no
    // file and could not be saved back as UTF-8.
    static bool wellFormed(const QString& text)
    {
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (c.isNull())
                return false;
            if (c.isHighSurrogate()) {
                if (i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate())
                    return false;
                ++i;
            } else if (c.isLowSurrogate()) {
                return false;
            }
        }
        return true;
    }

    QIODevice& m_device;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    bool m_eof = false;
    Encoding m_encoding = Encoding::Utf8;
};

int countLines(QIODevice& device, int limit)
{
    int lines = 0;
    // Starting as a line end means an empty device counts 0 lines; a last line without LF adds
    // one, so "a\nb" counts 2.
    char last = '\n';
    for (;;) {
        const QByteArray chunk = device.read(ChunkBytes);
        if (chunk.isEmpty())
            break;
        lines += int(chunk.count('\n'));
        last = chunk.back();
        // Stops reading once the limit is reached, since the result is capped there anyway.
        if (lines >= limit)
            return limit;
    }
    if (last != '\n')
        ++lines;
    return qMin(lines, limit);
}

QByteArray encodeLine(const QString& text, Encoding encoding)
{
    // Each appended line ends in CR LF and is encoded like the file it joins.
    const QString line = text + QStringLiteral("\r\n");
    if (encoding == Encoding::Utf8)
        return line.toUtf8();
    QStringEncoder encoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::Stateless);
    return encoder(line);
}

// Appends the UTF-8 form of a line; plain ASCII paths skip the converter
// and its temporary buffer.
void appendUtf8(QByteArray& out, const QString& text)
{
    const qsizetype at = out.size();
    // Grows by one byte per character on the ASCII assumption. The first non-ASCII character
    // undoes this and appends the converted text, so "aé" grows by 2, shrinks back, then grows by
    // 3.
    out.resize(at + text.size());
    char* dst = out.data() + at;
    for (QChar c : text) {
        if (c.unicode() >= 0x80) {
            out.resize(at);
            out += text.toUtf8();
            return;
        }
        *dst++ = char(c.unicode());
    }
}

QString nativePath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

PlaylistFile::Result saveBytes(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return PlaylistFile::cannotWrite(path, file.errorString());
    // A short write cancels, so the target stays as it was; the reason is read before
    // cancelWriting.
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return PlaylistFile::cannotWrite(path, reason);
    }
    if (!file.commit())
        return PlaylistFile::cannotWrite(path, file.errorString());
    return {};
}

} // namespace

const QString& PlaylistFile::header()
{
    static const QString text = QStringLiteral(
        "''____ Melodeck Player PLAYLIST FILE ____'' This line is Required!,Do Not Remove ''");
    return text;
}

PlaylistFile::Options PlaylistFile::Options::forPlayer(bool allowM4a, bool checkMissingFiles)
{
    Options o;
    o.allowM4a = allowM4a;
    o.checkMissingFiles = checkMissingFiles;
    o.emptyListOnWrongHeader = true;
    o.growLoadedPlaylist = true;
    return o;
}

PlaylistFile::Options PlaylistFile::Options::forEditor(bool allowM4a)
{
    Options o;
    o.allowM4a = allowM4a;
    o.checkMissingFiles = false;
    o.emptyListOnWrongHeader = false;
    o.growLoadedPlaylist = false;
    return o;
}

bool PlaylistFile::isAccepted(const QString& line, bool allowM4a)
{
    // Compared in upper case, so "x.Mp3" is accepted; a line under four characters never is.
    if (line.size() < 4)
        return false;
    const QString ext = line.right(4).toUpper();
    return ext == QLatin1String(".MP3") || ext == QLatin1String(".MP2") || ext == QLatin1String(".WMA")
        || ext == QLatin1String(".WAV") || (allowM4a && ext == QLatin1String(".M4A"));
}

QString PlaylistFile::notPlaylistText()
{
    return QStringLiteral("This does not seem to be a Melodeck playlist file.");
}

PlaylistFile::Result PlaylistFile::cannotOpen(const QString& path)
{
    Result r;
    r.status = Status::CannotOpen;
    r.caption = QStringLiteral("Melodeck - Playlist Not Found");
    r.message = QStringLiteral("Cannot open the playlist\n\n") + nativePath(path)
        + QStringLiteral("\n\n Playlist Not Found");
    return r;
}

PlaylistFile::Result PlaylistFile::cannotWrite(const QString& path, const QString& reason)
{
    Result r;
    r.status = Status::CannotWrite;
    r.caption = QStringLiteral("Melodeck");
    r.message = QStringLiteral("Cannot save the playlist\n\n") + nativePath(path) + QStringLiteral("\n\n") + reason;
    return r;
}

PlaylistFile::Result PlaylistFile::read(const QString& path, const Options& options)
{
    // Only regular files: a directory, a pipe or a device could block or never end.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return cannotOpen(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return cannotOpen(path);
    return readDevice(file, options);
}

PlaylistFile::Result PlaylistFile::parse(const QByteArray& bytes, const Options& options)
{
    // QBuffer needs a modifiable array, so the const input is copied.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return readDevice(buffer, options);
}

PlaylistFile::Result PlaylistFile::readDevice(QIODevice& device, const Options& options)
{
    Result r;
    // A negative limit reads no entries; anything above EntryLimit is capped to it.
    const int limit = qBound(0, options.limit, EntryLimit);
    if (options.counted) {
        options.counted(countLines(device, limit));
        // The counting pass consumes the device, so it is rewound for the real read. The count
        // includes the header line.
        device.seek(0);
    }

    LineReader reader(device);
    QString line;
    // The first line must decode and equal the header exactly; any mark before it was already
    // skipped.
    if (reader.next(line) != LineReader::Kind::Line || line != header()) {
        r.status = Status::WrongHeader;
        r.caption = QStringLiteral("Melodeck");
        r.message = notPlaylistText();
        r.linesRead = 1;
        return r;
    }
    r.linesRead = 1;

    QString previous;               // starts as the empty string
    // With previous empty and known, an empty first entry line counts as a repeat. A Skipped line
    // clears previousKnown, so a line equal to the one before the skipped line is kept.
    bool previousKnown = true;
    int refreshMark = 0;
    while (r.entries.size() < limit) {
        const LineReader::Kind kind = reader.next(line);
        if (kind == LineReader::Kind::End)
            break;
        ++r.linesRead;
        // linesRead includes the header, so the first step comes at the 19th entry line;
        // cancellation is checked before step runs.
        if (r.linesRead % LinesPerStep == 0) {
            if (options.cancelled && options.cancelled())
                break;
            if (options.step)
                options.step(r.linesRead);
        }
        if (kind == LineReader::Kind::Skipped) {
            previousKnown = false;
            continue;
        }
        // Only immediate repetitions are dropped.
        if (previousKnown && line == previous)
            continue;
        // The repeat test covers every decoded line, accepted or not, so "a.mp3", "x.txt", "a.mp3"
        // keeps both paths.
        previous = line;
        previousKnown = true;
        if (!isAccepted(line, options.allowM4a))
            continue;
        if (options.checkMissingFiles) {
            const bool there = options.exists ? options.exists(line) : QFileInfo::exists(line);
            if (!there)
                continue;
        }
        r.entries.append(line);
        // The first refresh comes at 3 entries; the mark then jumps by 200, so later ones come at
        // 203, 403 and so on.
        if (r.entries.size() - refreshMark >= 3) {
            refreshMark += 200;
            if (options.refresh)
                options.refresh(r.entries);
        }
    }
    return r;
}

QByteArray PlaylistFile::serialize(const QStringList& entries)
{
    QByteArray out;
    // A size estimate in characters: the mark, the header and its CR LF, then each entry plus CR
    // LF. The extra eighth leaves room for multi-byte UTF-8.
    qsizetype size = 3 + header().size() + 2;
    for (const QString& e : entries)
        size += e.size() + 2;
    out.reserve(size + size / 8);
    out += Utf8Mark;
    out += header().toUtf8();
    out += "\r\n";
    for (const QString& e : entries) {
        appendUtf8(out, e);
        out += "\r\n";
    }
    return out;
}

PlaylistFile::Result PlaylistFile::write(const QString& path, const QStringList& entries,
                                         const std::function<void(int)>& step, int entriesPerStep)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return cannotWrite(path, file.errorString());

    // One buffer, written out whenever it fills and then reused.
    QByteArray chunk;
    chunk.reserve(ChunkBytes + 64 * 1024);
    chunk += Utf8Mark + header().toUtf8() + "\r\n";
    const int per = qMax(1, entriesPerStep);
    for (int i = 0; i < entries.size(); ++i) {
        appendUtf8(chunk, entries.at(i));
        chunk += "\r\n";
        // The flush test runs only at step boundaries, so the buffer can pass ChunkBytes by one
        // step's entries before it is written.
        if ((i + 1) % per == 0) {
            if (chunk.size() >= ChunkBytes) {
                file.write(chunk);
                chunk.truncate(0);
            }
            if (step)
                step(i + 1);
        }
    }
    // Writes the remainder; commit then swaps the file in, and only after that is the result Ok.
    file.write(chunk);
    if (!file.commit())
        return cannotWrite(path, file.errorString());
    Result r;
    r.entries = entries;
    return r;
}

PlaylistFile::HeaderCheck PlaylistFile::checkHeader(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return HeaderCheck::Missing;
    if (!info.isFile())
        return HeaderCheck::Unreadable;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return HeaderCheck::Unreadable;
    LineReader reader(file);
    QString line;
    return reader.next(line) == LineReader::Kind::Line && line == header() ? HeaderCheck::Matches
                                                                           : HeaderCheck::Differs;
}

PlaylistFile::Result PlaylistFile::append(const QString& path, const QStringList& entries)
{
    QByteArray bytes;
    Encoding encoding = Encoding::Utf8;
    const QFileInfo info(path);
    if (info.exists()) {
        if (!info.isFile())
            return cannotOpen(path);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return cannotOpen(path);
        bytes = file.readAll();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        LineReader reader(buffer);
        QString line;
        // On a wrong header the function returns before saving, so the existing file is never
        // rewritten.
        if (reader.next(line) != LineReader::Kind::Line || line != header()) {
            Result r;
            r.status = Status::WrongHeader;
            r.caption = QStringLiteral("Melodeck");
            r.message = notPlaylistText();
            return r;
        }
        // New entries use the existing file's encoding, so a UTF-16 playlist stays UTF-16.
        encoding = reader.encoding();
        // A last line without its line end would swallow the first new entry.
        const bool ended = encoding == Encoding::Utf8 ? bytes.endsWith('\n')
                                                      : bytes.endsWith(QByteArrayView("\n\0", 2));
        if (!ended)
            bytes += encodeLine(QString(), encoding);
    } else {
        // A missing file starts in the same form serialize writes: the mark, the header and CR LF.
        bytes = Utf8Mark + header().toUtf8() + "\r\n";
    }
    for (const QString& e : entries)
        bytes += encodeLine(e, encoding);

    // The whole file is rewritten beside the old one and swapped in, so an
    // interrupted append never damages the playlist.
    Result r = saveBytes(path, bytes);
    if (r.ok())
        r.entries = entries;
    return r;
}
