#pragma once
#include "tags/core/Id3v2Scan.h"
#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

class ID3_Tag;

// The MPEG header facts the player shows.
struct MpegFacts {
    int layer = 0;            // 1, 2 or 3; 0 when unknown
    int bitRate = 0;          // bits per second of the first frame
    int variableBitRate = 0;  // average bits per second when the file is VBR, else 0
    int frequency = 0;        // Hz
    int seconds = 0;          // whole seconds
};

// One song's tag, opened and closed within one read: an owning wrapper around
// id3lib's ID3_Tag. The path reaches id3lib as the file system spells it. A
// tag that does not hold together (see Id3v2Scan) is never handed to id3lib:
// the song then reads as untagged.
class Id3File {
public:
    // Frames the player reads, by their four-letter ids.
    enum class Text { Title, Artist, Composer, Album, Track, Year, Publisher, Comment, EncodedBy };

    explicit Id3File(const QString& path);
    ~Id3File();
    Id3File(const Id3File&) = delete;
    Id3File& operator=(const Id3File&) = delete;

    // How many songs the calling thread has opened so far: lets a test tell
    // that a thread (the GUI thread) never read a tag.
    static int opensOnThisThread();

    bool hasTagObject() const { return m_tag != nullptr; }
    const Id3v2Scan& scan() const { return m_scan; }

    // Trimmed of white space at both ends; empty when the frame is missing.
    QString text(Text which) const;
    // The first picture frame holds picture data.
    bool hasPicture() const;
    QByteArray pictureData() const;
    std::optional<MpegFacts> mpegFacts() const;

private:
    QString id3libText(Text which) const;
    // Frames come from our scan rather than from id3lib.
    bool scanHasFrames() const;

    std::unique_ptr<ID3_Tag> m_tag;
    Id3v2Scan m_scan;
    qint64 m_fileSize = 0;
};
