#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

class QIODevice;

// Our own look at the ID3v2 tag at the start of a file, before id3lib sees
// it: the tag's version and size, whether its frame sizes hold together, and
// the frames' bytes. id3lib trusts the sizes it reads (a damaged tag can make
// it allocate gigabytes) and cannot read version 2.4 tags at all, so a tag
// that does not hold together is kept from it, and 2.4 tags are read here.
class Id3v2Scan {
public:
    // Limits of our own: no sane tag comes near them.
    static constexpr qint64 kMaxTagBytes = 64 * 1024 * 1024;
    static constexpr qint64 kMaxFrameBytes = 32 * 1024 * 1024;

    enum class Verdict {
        NoTag,       // the file does not start with an ID3v2 tag
        Ok,          // sizes hold together
        Malformed,   // truncated, oversized or inconsistent: treat the file as untagged
    };

    struct Frame {
        QByteArray id;     // four letters (three-letter 2.2 ids are mapped)
        QByteArray data;   // the frame's content, unsynchronised and decompressed
        QByteArray raw;    // the whole frame, header included, as the tag stores it
                           // (after the tag-wide unsynchronisation of 2.2 and 2.3)
        bool readable = true;   // false for encrypted or undecodable frames
    };

    // The fields of a picture frame's content (APIC, or PIC in 2.2).
    struct PictureFields {
        int encoding = 0;             // of the description
        QByteArrayView description;   // with its terminator
        QByteArrayView picture;
    };
    // False when the content is too short to hold the fields.
    static bool pictureFields(int major, const QByteArray& content, PictureFields* fields);

    static Id3v2Scan scan(QIODevice& file);   // file opened for reading, at any position
    static Id3v2Scan scanFile(const QString& path);

    Verdict verdict() const { return m_verdict; }
    int majorVersion() const { return m_major; }
    // Bytes the tag takes at the start of the file (header, frames, padding,
    // footer), with any further tags that follow it at once.
    qint64 tagBytes() const { return m_tagBytes; }
    // How many ID3v2 tags follow each other at the start (frames are read from the first).
    int tagCount() const { return m_tagCount; }
    const QList<Frame>& frames() const { return m_frames; }
    // id3lib may parse this tag: it reads versions 2.2 and 2.3 only, its
    // reader of compressed or encrypted frames crashes, and it reads an
    // extended header or flags it does not know in ways of its own (a frame
    // we never checked can reach it that way). Only plain tags go to it.
    bool id3libCanParse() const
    {
        return m_verdict == Verdict::NoTag || (m_verdict == Verdict::Ok && m_major < 4 && !m_notForId3lib);
    }
    // The frames are all the tag holds, so a tag rebuilt from their raw bytes
    // loses nothing: one tag, no flag we do not know, nothing in the padding,
    // and no tag-wide unsynchronisation of version 2.4 (its frames carry it).
    bool rebuildable() const { return m_verdict == Verdict::Ok && m_tagCount == 1 && !m_hasUnknownParts; }

    const Frame* find(const char* id) const;
    // The text of a text frame (T***) or of the first comment (COMM), decoded by
    // its declared encoding; empty when missing.
    QString text(const char* id) const;
    // The picture bytes of the first APIC frame; empty when missing.
    QByteArray pictureData() const;
    QByteArray pictureMimeType() const;

private:
    static Id3v2Scan scanAt(QIODevice& file, qint64 start);
    void parseFrames(const QByteArray& body, int offset);

    Verdict m_verdict = Verdict::NoTag;
    int m_major = 0;
    qint64 m_tagBytes = 0;
    QList<Frame> m_frames;
    bool m_notForId3lib = false;
    bool m_hasUnknownParts = false;
    int m_tagCount = 1;
};
