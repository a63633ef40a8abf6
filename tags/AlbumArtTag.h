#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

// Writing a picture into a song's tag and taking it out again.
//
// A write never puts the song at risk: the tag is written into a copy beside
// the song, the copy is checked (the audio after the tag is byte for byte the
// same, the picture reads back), and only then renamed over the song, with
// the song's permissions. A failure or a kill leaves the old file whole.
class AlbumArtTag {
public:
    enum class WriteError {
        None,
        CannotReadSong,      // missing, unreadable, or a tag that does not hold together
        UnsupportedTag,      // ID3v2.4, or packed frames: id3lib would lose or misread the tag
        NotAPicture,         // neither JPEG nor PNG data
        CannotWrite,         // no room, no permission, or the copy did not check out
    };

    // "image/png" for PNG data, "image/jpeg" for JPEG data, empty otherwise.
    static QByteArray mimeTypeOf(const QByteArray& picture);
    // Reads a picture file (at most kMaxPictureBytes); empty when it cannot.
    static QByteArray readPictureFile(const QString& path);
    static constexpr qint64 kMaxPictureBytes = 16 * 1024 * 1024;

    // The first picture frame becomes this picture (front cover); other
    // frames stay as they are.
    static WriteError write(const QString& songPath, const QByteArray& picture);

    // The picture bytes exactly as stored; nothing when the song has none.
    static std::optional<QByteArray> extract(const QString& songPath);
    // Saves bytes to a file, replacing it whole or not at all.
    static bool saveFile(const QString& path, const QByteArray& bytes);
};
