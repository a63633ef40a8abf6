/*
 * Checks the ID3v2 tags at the start of a file without id3lib. scan reads the first tag with
 * scanAt, then walks any tags that follow it at once, and marks the whole result Malformed if one
 * of them fails. scanAt validates the 10-byte header, reads the body, undoes tag-wide
 * unsynchronisation and skips an extended header. parseFrames then splits the body into frames,
 * skipping flag bytes, undoing per-frame unsynchronisation and decompressing. Along the way both
 * set m_notForId3lib and m_hasUnknownParts, which id3libCanParse and rebuildable read; text and
 * picture lookups read the stored frames.
 */
#include "tags/core/Id3v2Scan.h"
#include "tags/core/Id3Text.h"
#include "tags/core/RegularFile.h"
#include <QFile>
#include <QtEndian>

namespace {

bool syncsafe(const uchar* p)
{
    // A syncsafe integer needs the top bit clear in all four bytes.
    return !((p[0] | p[1] | p[2] | p[3]) & 0x80);
}

quint32 syncsafeValue(const uchar* p)
{
    // Takes seven bits from each byte: 00 00 02 01 gives 2*128+1 = 257.
    return (quint32(p[0]) << 21) | (quint32(p[1]) << 14) | (quint32(p[2]) << 7) | quint32(p[3]);
}

QByteArray removeUnsync(const QByteArray& in)
{
    QByteArray out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        out.append(in[i]);
        // Drops one zero byte after each 0xFF: FF 00 E0 becomes FF E0, and FF 00 00 becomes FF 00.
        if (uchar(in[i]) == 0xFF && i + 1 < in.size() && in[i + 1] == 0)
            ++i;
    }
    return out;
}

// Version 2.2 ids of the frames the player reads.
QByteArray mapV22(const QByteArray& id)
{
    static const struct { const char* from; const char* to; } table[] = {
        {"TT2", "TIT2"}, {"TP1", "TPE1"}, {"TCM", "TCOM"}, {"TAL", "TALB"}, {"TRK", "TRCK"},
        {"TYE", "TYER"}, {"TPB", "TPUB"}, {"COM", "COMM"}, {"TEN", "TENC"}, {"PIC", "APIC"},
    };
    for (const auto& row : table) {
        if (id == row.from)
            return row.to;
    }
    // Other 2.2 ids stay three letters, so no four-letter lookup matches them.
    return id;
}

bool validId(const QByteArray& id)
{
    // Only capital letters and digits pass; a frame header with any other byte makes parseFrames
    // report Malformed.
    for (char c : id) {
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

} // namespace

Id3v2Scan Id3v2Scan::scanFile(const QString& path)
{
    QFile file;
    // A path that is not a regular file or does not open gives a default scan whose verdict is
    // NoTag.
    if (!RegularFile::open(file, path))
        return {};
    return scan(file);
}

Id3v2Scan Id3v2Scan::scan(QIODevice& file)
{
    Id3v2Scan first = scanAt(file, 0);
    // A first tag that is missing or Malformed is returned as it is.
    if (first.m_verdict != Verdict::Ok)
        return first;
    // id3lib goes on to any tag that follows at once; so do we, so that none
    // reaches it unchecked. Their frames are not read.
    qint64 end = first.m_tagBytes;
    for (int more = 0;; ++more) {
        if (!file.seek(end) || file.peek(3) != "ID3")
            break;
        const Id3v2Scan next = scanAt(file, end);
        // At most eight further tags are accepted. A ninth tag, a bad one, or a run past
        // kMaxTagBytes makes the whole scan Malformed with no frames.
        if (next.m_verdict != Verdict::Ok || more == 8 || end + next.m_tagBytes > kMaxTagBytes) {
            first.m_verdict = Verdict::Malformed;
            first.m_frames.clear();
            return first;
        }
        // A later 2.4 tag also keeps the file from id3lib, while m_major stays the first tag's
        // version.
        first.m_notForId3lib = first.m_notForId3lib || next.m_notForId3lib || next.m_major == 4;
        end += next.m_tagBytes;
        ++first.m_tagCount;
    }
    // tagBytes now spans every tag: tags of 1,034 and 522 bytes give 1,556. The frames remain
    // those of the first tag.
    first.m_tagBytes = end;
    return first;
}

Id3v2Scan Id3v2Scan::scanAt(QIODevice& file, qint64 start)
{
    Id3v2Scan result;
    if (!file.seek(start))
        return result;
    const QByteArray header = file.read(10);
    if (header.size() < 10 || !header.startsWith("ID3"))
        return result;
    const auto* h = reinterpret_cast<const uchar*>(header.constData());
    // From here on a tag exists, so each early return reports Malformed. m_major is set first so
    // callers still see the version.
    result.m_verdict = Verdict::Malformed;
    result.m_major = h[3];
    const uchar flags = h[5];
    // Rejects major versions outside 2 to 4, a revision byte of 0xFF, and a size with a top bit
    // set.
    if (h[3] < 2 || h[3] > 4 || h[4] == 0xFF || !syncsafe(h + 6))
        return result;
    const qint64 size = syncsafeValue(h + 6);
    // Flags each version defines: unsynchronisation, extended header (2.2:
    // compression), experimental, footer (2.4 only). A flag we do not know may
    // change how the tag reads; id3lib ignores it, and it reads any extended
    // header with sizes of its own rather than the declared one, so it would
    // parse frames where we see none.
    const uchar known = h[3] == 2 ? 0xC0 : h[3] == 3 ? 0xE0 : 0xF0;
    // In 2.4, flag 0x80 (tag-wide unsynchronisation) also counts as unknown for rebuilding.
    result.m_hasUnknownParts = (flags & ~known) != 0 || (h[3] == 4 && (flags & 0x80));
    // Any flag except unsynchronisation, or a nonzero revision byte, keeps the tag from id3lib.
    result.m_notForId3lib = (flags & 0x7F) != 0 || h[4] != 0;
    const bool footer = h[3] == 4 && (flags & 0x10);
    // Example: size 1,000 with a 2.4 footer gives 1,020 bytes for header, body and footer.
    result.m_tagBytes = 10 + size + (footer ? 10 : 0);
    // Together with the size limit, this bounds the read below by the file's real length.
    if (size > kMaxTagBytes || start + result.m_tagBytes > file.size())
        return result;
    // A compressed 2.2 tag has no defined format.
    if (h[3] == 2 && (flags & 0x40))
        return result;

    QByteArray body = file.read(size);
    if (body.size() != size)
        return result;
    // 2.2 and 2.3 unsynchronise the whole body; 2.4 unsynchronises each frame, which parseFrames
    // handles.
    if (h[3] < 4 && (flags & 0x80))
        body = removeUnsync(body);

    int offset = 0;
    if (h[3] == 3 && (flags & 0x40)) {
        if (body.size() < 4)
            return result;
        // In 2.3 the extended-header size leaves out its own four bytes, hence offset 4 plus the
        // size. In 2.4 the size is syncsafe, includes itself and must be at least 6.
        const quint32 extSize = qFromBigEndian<quint32>(body.constData());
        if (extSize > quint32(body.size() - 4))
            return result;
        offset = 4 + int(extSize);
    } else if (h[3] == 4 && (flags & 0x40)) {
        const auto* p = reinterpret_cast<const uchar*>(body.constData());
        if (body.size() < 4 || !syncsafe(p))
            return result;
        const quint32 extSize = syncsafeValue(p);
        if (extSize < 6 || extSize > quint32(body.size()))
            return result;
        offset = int(extSize);
    }
    // Set before parsing because parseFrames can only lower it to Malformed. When it does, the
    // frames gathered so far are cleared.
    result.m_verdict = Verdict::Ok;
    result.parseFrames(body, offset);
    if (result.m_verdict != Verdict::Ok)
        result.m_frames.clear();
    return result;
}

void Id3v2Scan::parseFrames(const QByteArray& body, int offset)
{
    // 2.2 frame headers hold a three-letter id and a three-byte size. 2.3 and 2.4 headers hold a
    // four-letter id, a four-byte size and two flag bytes.
    const int headerSize = m_major == 2 ? 6 : 10;
    const int idSize = m_major == 2 ? 3 : 4;
    qsizetype pos = offset;
    while (pos + headerSize <= body.size()) {
        const auto* p = reinterpret_cast<const uchar*>(body.constData() + pos);
        // A zero first byte starts the padding, which ends the frames.
        if (p[0] == 0) {
            // Padding. Anything but zeros in it is left to us: id3lib may
            // read frames there that we did not check.
            for (qsizetype i = pos; i < body.size(); ++i) {
                if (body[i] != 0) {
                    m_notForId3lib = true;
                    m_hasUnknownParts = true;
                    break;
                }
            }
            break;
        }
        QByteArray id(body.constData() + pos, idSize);
        if (!validId(id)) {
            m_verdict = Verdict::Malformed;
            return;
        }
        quint32 size = 0;
        uchar formatFlags = 0;
        if (m_major == 2) {
            // 2.2 sizes are 24-bit big-endian.
            size = (quint32(p[3]) << 16) | (quint32(p[4]) << 8) | p[5];
        } else if (m_major == 3) {
            size = qFromBigEndian<quint32>(p + 4);
            formatFlags = p[9];
        } else {
            // Some writers put plain sizes into 2.4 tags.
            size = syncsafe(p + 4) ? syncsafeValue(p + 4) : qFromBigEndian<quint32>(p + 4);
            formatFlags = p[9];
        }
        pos += headerSize;
        // The frame must fit in what is left of the body and stay within kMaxFrameBytes; pos
        // already points past its header.
        if (size > quint64(body.size() - pos) || size > kMaxFrameBytes) {
            m_verdict = Verdict::Malformed;
            return;
        }
        Frame frame;
        frame.id = m_major == 2 ? mapV22(id) : id;
        frame.raw = body.mid(pos - headerSize, headerSize + size);
        QByteArray data = body.mid(pos, size);
        pos += size;

        // skip counts the bytes the flags put before the content. In 2.3 these are a four-byte
        // decompressed length, then one byte each for the encryption method and the group. In 2.4
        // they are one byte each for the group and encryption, then a four-byte syncsafe data
        // length.
        qsizetype skip = 0;
        qint64 declaredLength = -1;
        bool compressed = false;
        if (m_major == 3) {
            // Compressed and encrypted frames crash id3lib; flags 2.3 does not
            // define are kept from it too.
            m_notForId3lib = m_notForId3lib || (formatFlags & 0xC0) || (formatFlags & 0x1F) || (p[8] & 0x1F);
            if (formatFlags & 0x80) {
                compressed = true;
                if (data.size() < 4) {
                    m_verdict = Verdict::Malformed;
                    return;
                }
                declaredLength = qFromBigEndian<quint32>(data.constData());
                skip = 4;
            }
            if (formatFlags & 0x40) {
                frame.readable = false;   // encrypted
                ++skip;
            }
            if (formatFlags & 0x20)
                ++skip;
        } else if (m_major == 4) {
            if (formatFlags & 0x40)
                ++skip;
            if (formatFlags & 0x04) {
                frame.readable = false;
                ++skip;
            }
            if (formatFlags & 0x01) {
                if (data.size() < skip + 4
                    || !syncsafe(reinterpret_cast<const uchar*>(data.constData() + skip))) {
                    m_verdict = Verdict::Malformed;
                    return;
                }
                declaredLength = syncsafeValue(reinterpret_cast<const uchar*>(data.constData() + skip));
                skip += 4;
            }
            // A compressed 2.4 frame without the data-length indicator keeps declaredLength at -1
            // and is Malformed below.
            compressed = formatFlags & 0x08;
        }
        if (skip > data.size()) {
            m_verdict = Verdict::Malformed;
            return;
        }
        data = data.sliced(skip);
        // id3lib reads the involved-people list as strings up to the frame's
        // end, in anything but ISO-8859-1 two bytes at a time: an odd byte at
        // the end is never consumed, and it loops for ever. Only ISO-8859-1
        // lists go to it.
        if ((id == "IPLS" || id == "IPL") && !data.isEmpty() && data[0] != 0)
            m_notForId3lib = true;
        // 2.4 per-frame unsynchronisation is undone only after the flag bytes are removed.
        if (m_major == 4 && (formatFlags & 0x02))
            data = removeUnsync(data);
        if (compressed) {
            // A declared size far beyond the frame is how damaged tags make a
            // reader allocate without bound.
            if (declaredLength < 0 || declaredLength > kMaxFrameBytes) {
                m_verdict = Verdict::Malformed;
                return;
            }
            if (frame.readable) {
                QByteArray packed(4, Qt::Uninitialized);
                qToBigEndian<quint32>(quint32(declaredLength), packed.data());
                // qUncompress expects the expected size as a four-byte big-endian prefix before
                // the zlib data, so one is built from the declared length. Any other result length
                // marks the frame unreadable.
                data = qUncompress(packed + data);
                frame.readable = data.size() == declaredLength;
            }
        }
        // Unreadable frames keep their raw bytes but hold no data.
        frame.data = frame.readable ? data : QByteArray();
        m_frames.append(frame);
    }
}

const Id3v2Scan::Frame* Id3v2Scan::find(const char* id) const
{
    // Returns the first match. 2.2 ids are compared after mapping, so "TIT2" finds a "TT2" frame.
    for (const Frame& frame : m_frames) {
        if (frame.id == id)
            return &frame;
    }
    return nullptr;
}

QString Id3v2Scan::text(const char* id) const
{
    const Frame* frame = find(id);
    // Version 2.4 keeps the year in the recording time.
    if (!frame && m_major == 4 && qstrcmp(id, "TYER") == 0)
        frame = find("TDRC");
    if (!frame || !frame->readable || frame->data.isEmpty())
        return {};
    const int encoding = uchar(frame->data[0]);
    QByteArrayView rest = QByteArrayView(frame->data).sliced(1);
    // Comment content is the encoding byte, three language bytes and a terminated description
    // before the text, and only the text is decoded.
    if (qstrcmp(id, "COMM") == 0) {
        if (rest.size() < 3)
            return {};
        rest = rest.sliced(3);   // language
        rest = rest.sliced(Id3Text::terminatedLength(encoding, rest));   // description
    }
    return Id3Text::decode(encoding, rest);
}

QByteArray Id3v2Scan::pictureMimeType() const
{
    const Frame* frame = find("APIC");
    if (!frame || !frame->readable || frame->data.size() < 2)
        return {};
    QByteArrayView rest = QByteArrayView(frame->data).sliced(1);
    // In 2.2 the image format is three fixed bytes; later versions store a zero-terminated MIME
    // type.
    if (m_major == 2)
        return rest.first(qMin<qsizetype>(3, rest.size())).toByteArray();
    const qsizetype end = rest.indexOf('\0');
    return (end < 0 ? rest : rest.first(end)).toByteArray();
}

// The views point into content, so content must outlive fields. The description is measured with
// its own encoding, and everything after it is the picture.
bool Id3v2Scan::pictureFields(int major, const QByteArray& content, PictureFields* fields)
{
    if (content.size() < 2)
        return false;
    const int encoding = uchar(content[0]);
    QByteArrayView rest = QByteArrayView(content).sliced(1);
    if (major == 2) {
        if (rest.size() < 3)
            return false;
        rest = rest.sliced(3);   // image format
    } else {
        rest = rest.sliced(Id3Text::terminatedLength(0, rest));   // MIME type
    }
    if (rest.isEmpty())
        return false;
    // The picture-type byte is dropped unread.
    rest = rest.sliced(1);   // picture type
    const qsizetype described = Id3Text::terminatedLength(encoding, rest);
    fields->encoding = encoding;
    fields->description = rest.first(described);
    fields->picture = rest.sliced(described);
    return true;
}

QByteArray Id3v2Scan::pictureData() const
{
    const Frame* frame = find("APIC");
    PictureFields fields;
    if (!frame || !frame->readable || !pictureFields(m_major, frame->data, &fields))
        return {};
    return fields.picture.toByteArray();
}
