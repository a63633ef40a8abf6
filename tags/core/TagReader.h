#pragma once
#include <QMetaType>
#include <QString>

// What one read of a song gives: the display title, the artists, the album
// and the "File Information" text.
struct TagInfo {
    QString displayTitle;
    QString artist;
    QString albumArtist;   // empty for "Various Artists" and the "Artist" placeholder
    QString album;         // kept even when it is the "ALBUM" placeholder
    QString information;
    bool hasPicture = false;
};

Q_DECLARE_METATYPE(TagInfo)

class TagReader {
public:
    enum class ReadMode {
        TitleOnly,             // stops after the artist: the list, playback, tooltips
        Full,                  // every frame and the MPEG header lines
        FullWithFileDetails,   // also file size and type; no tag frames for WAV, WMA, M4A
    };

    static TagInfo read(const QString& path, ReadMode mode = ReadMode::TitleOnly);

    // "46.2 KB" the way the desktop shell writes byte sizes.
    static QString fileSizeText(qint64 bytes);
    // The desktop's name for the file's type ("MP3 audio").
    static QString typeName(const QString& path);
    // The icon resource of the "File Information" box for the path's extension.
    static int informationIconId(const QString& path);
    static QString informationCaption() { return QStringLiteral("Melodeck - File Information"); }
};
