/*
 * Builds a song's TagInfo from one Id3File: a display title, an artist, an album and an
 * information text. Each line of that text is a label and a value followed by a blank line. read
 * gathers fields in a fixed order and falls back to a title taken from the file name. It stops
 * after the artist for TitleOnly, then adds MPEG header lines and, for FullWithFileDetails, the
 * size and type. fileSizeText, typeName and informationIconId depend only on a path or a byte
 * count.
 */
#include "tags/core/TagReader.h"
#include "tags/core/Id3File.h"
#include "tags/core/TitleRules.h"
#include <QFileInfo>
#include <QMimeDatabase>

namespace {

QString extensionOf(const QString& path)
{
    // Last four characters upper-cased: "song.mp3" gives ".MP3", while "song.flac" gives "FLAC"
    // and matches no extension.
    return path.right(4).toUpper();
}

void appendLine(QString& info, const char* label, const QString& value)
{
    info += QLatin1String(label) + value + QStringLiteral("\n\n");
}

void appendHeaderLines(QString& info, const MpegFacts& facts, bool hasPicture)
{
    info += hasPicture ? QStringLiteral("Cover Art Data : Yes\n") : QStringLiteral("Cover Art Data : No\n");
    switch (facts.layer) {
    case 3: info += QStringLiteral("\nMpeg layer III\n"); break;
    case 2: info += QStringLiteral("\nMpeg layer II\n"); break;
    case 1: info += QStringLiteral("\nMpeg layer I\n"); break;
    default: break;
    }
    if (facts.bitRate != 0) {
        // Only when the first frame's bit rate is nonzero. A VBR average under 1,000 bits per
        // second gives "0" and prints without a number.
        if (facts.variableBitRate != 0) {
            const QString kbps = QString::number(facts.variableBitRate / 1000);
            // "Varaible" is how the player has always spelled it.
            info += kbps == QLatin1String("0") ? QStringLiteral("Varaible Bit rate\n")
                                               : QStringLiteral("Bit rate : Varaible ") + kbps + QStringLiteral(" KBps\n");
        } else {
            const QString kbps = QString::number(facts.bitRate / 1000);
            if (kbps != QLatin1String("0"))
                info += QStringLiteral("Bit rate : ") + kbps + QStringLiteral(" KBps\n");
        }
    }
    if (facts.frequency != 0) {
        // Kilohertz with three decimals: 44,100 Hz prints 44.100 and 8,000 prints 8.000.
        info += QStringLiteral("Frequency : ") + QString::number(facts.frequency / 1000) + QLatin1Char('.')
                + QStringLiteral("%1").arg(facts.frequency % 1000, 3, 10, QLatin1Char('0')) + QStringLiteral(" KHz\n");
    }
    if (facts.seconds != 0) {
        // Minutes and two-digit seconds: 245 seconds prints 4:05.
        info += QStringLiteral("\nApproximate Length : ")
                + QString::asprintf("%d:%02d", facts.seconds / 60, facts.seconds % 60) + QStringLiteral("\n");
    }
}

// The title from the file name, with the "File Name" line in front of the text.
void titleFromFileName(TagInfo& result, const QString& path)
{
    const QFileInfo fi(path);
    // The File Name line goes in front of any lines already gathered.
    result.information = QStringLiteral("File Name : ") + fi.fileName() + QStringLiteral("\n\n") + result.information;
    result.displayTitle = TitleRules::cleanTitle(fi.completeBaseName());
}

} // namespace

TagInfo TagReader::read(const QString& path, ReadMode mode)
{
    TagInfo result;
    const QString extension = extensionOf(path);
    const Id3File tag(path);
    // In FullWithFileDetails mode, .M4A, .WMA and .WAV files skip every tag frame, but header
    // facts and file details still come through.
    const bool readFrames = !(mode == ReadMode::FullWithFileDetails
                              && (extension == QLatin1String(".M4A") || extension == QLatin1String(".WMA")
                                  || extension == QLatin1String(".WAV")));
    if (readFrames) {
        const QString title = tag.text(Id3File::Text::Title);
        if (TitleRules::isUsableTagTitle(title)) {
            result.displayTitle = title;
            appendLine(result.information, "Title : ", title);
            // A long title stays as written in the information line, but the display title is
            // cleaned.
            if (title.size() > TitleRules::kLongTitle)
                result.displayTitle = TitleRules::cleanTitle(title);
        }
    }
    // A title that is exactly "Title" or "title" counts as missing. Any Title line already
    // appended stays.
    if (result.displayTitle.isEmpty() || result.displayTitle == QLatin1String("Title")
        || result.displayTitle == QLatin1String("title"))
        titleFromFileName(result, path);
    if (readFrames) {
        result.artist = tag.text(Id3File::Text::Artist);
        result.albumArtist = TitleRules::albumLevelArtist(result.artist);
        // An artist of "Artist" in any case is kept in the result but not listed.
        if (!result.artist.isEmpty() && result.artist.toUpper() != QLatin1String("ARTIST"))
            appendLine(result.information, "Artist : ", result.artist);
    }
    // TitleOnly returns before composer, album, header facts and file details.
    if (mode == ReadMode::TitleOnly)
        return result;

    if (readFrames) {
        const QString composer = tag.text(Id3File::Text::Composer);
        if (!composer.isEmpty())
            appendLine(result.information, "Composer : ", composer);
        result.album = tag.text(Id3File::Text::Album);
        const QString albumUpper = result.album.toUpper();
        if (!result.album.isEmpty() && albumUpper != QLatin1String("ALBUM") && albumUpper != QLatin1String("TITLE"))
            appendLine(result.information, "Album : ", result.album);
        const struct { Id3File::Text which; const char* label; } lines[] = {
            {Id3File::Text::Track, "Track Number : "}, {Id3File::Text::Year, "Year : "},
            {Id3File::Text::Publisher, "Publisher : "}, {Id3File::Text::Comment, "Comments : "},
            {Id3File::Text::EncodedBy, "Encoded by : "},
        };
        for (const auto& line : lines) {
            const QString value = tag.text(line.which);
            if (!value.isEmpty())
                appendLine(result.information, line.label, value);
        }
    }
    // The header lines and the picture flag appear only when id3lib gave header facts; otherwise
    // hasPicture stays false.
    if (const auto facts = tag.mpegFacts()) {
        result.hasPicture = readFrames && tag.hasPicture();
        appendHeaderLines(result.information, *facts, result.hasPicture);
    }
    if (result.displayTitle.isEmpty())
        titleFromFileName(result, path);
    if (mode == ReadMode::FullWithFileDetails) {
        result.information += QStringLiteral("\nFile Size : ") + fileSizeText(QFileInfo(path).size())
                              + QStringLiteral("       Type : ") + typeName(path);
    }
    return result;
}

QString TagReader::fileSizeText(qint64 bytes)
{
    if (bytes < 1024)
        return QString::number(bytes) + QStringLiteral(" bytes");
    static const char* units[] = {"KB", "MB", "GB", "TB", "PB"};
    double value = double(bytes) / 1024.0;
    int unit = 0;
    // Example: 1,536,000 bytes is 1,500 KB, which is 1,000 or more, so it becomes 1.4648 MB and is
    // cut to two decimals as 1.46 MB. Units step by 1,024 but switch at 1,000, and the last unit
    // is PB.
    while (value >= 1000.0 && unit < 4) {
        value /= 1024.0;
        ++unit;
    }
    // Three significant digits, cut rather than rounded, like the shell.
    const int decimals = value < 10.0 ? 2 : value < 100.0 ? 1 : 0;
    double scale = 1.0;
    for (int i = 0; i < decimals; ++i)
        scale *= 10.0;
    const double cut = double(qint64(value * scale)) / scale;
    return QString::number(cut, 'f', decimals) + QLatin1Char(' ') + QLatin1String(units[unit]);
}

QString TagReader::typeName(const QString& path)
{
    // Static so the database is built once per process. comment() returns the type's description
    // text.
    static const QMimeDatabase database;
    return database.mimeTypeForFile(path).comment();
}

int TagReader::informationIconId(const QString& path)
{
    const QString extension = extensionOf(path);
    // Compared after upper-casing, so "a.mp3" and "A.MP3" give the same id.
    if (extension == QLatin1String(".MP3")) return 270;
    if (extension == QLatin1String(".MP2")) return 271;
    if (extension == QLatin1String(".WMA")) return 272;
    if (extension == QLatin1String(".M4A")) return 273;
    if (extension == QLatin1String(".WAV")) return 274;
    return 128;   // the program icon for anything else
}
