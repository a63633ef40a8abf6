#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

// Writing a picture into a song's tag and taking it out again.
//
// A write never puts the song at risk: the new tag and the song's audio go
// into a copy beside the song, the copy is checked (every other frame and the
// audio after the tag are byte for byte the same, the picture reads back),
// and only then renamed over the song, with the song's permissions. A failure
// or a kill leaves the old file whole.
//
// The new tag is built here from the old tag's frames as they are stored, so
// no frame but the picture is ever rendered anew (a library that re-renders
// frames changes bytes other readers rely on).
class AlbumArtTag {
public:
    enum class WriteError {
        None,
        CannotReadSong,      // missing, not a regular file, unreadable, or a tag that does not hold together
        UnsupportedTag,      // two tags in a row, flags we do not know, bytes outside the frames
        NotAPicture,         // neither JPEG nor PNG data
        CannotWrite,         // no room, no permission, or the copy did not check out
    };

    // "image/png" for PNG data, "image/jpeg" for JPEG data, empty otherwise.
    static QByteArray mimeTypeOf(const QByteArray& picture);
    // Reads a picture file (at most kMaxPictureBytes); empty when it cannot.
    static QByteArray readPictureFile(const QString& path);
    static constexpr qint64 kMaxPictureBytes = 16 * 1024 * 1024;

    // The first picture frame becomes this picture (front cover), keeping its
    // encoding and description; other frames stay as they are.
    static WriteError write(const QString& songPath, const QByteArray& picture);
    // The copy a write works on: hidden, beside the song, one name per song,
    // so a copy left by a killed write is found and removed by the next one.
    static QString workingCopyPath(const QString& songPath);

    // The picture bytes exactly as stored; nothing when the song has none.
    static std::optional<QByteArray> extract(const QString& songPath);
    // Saves bytes to a file, replacing it whole or not at all.
    static bool saveFile(const QString& path, const QByteArray& bytes);
};
