#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

class QIODevice;

// The playlist text file: a UTF-8 byte order mark, the fixed header line, then
// one track path a line, every line ended by CR LF. The player and the editor
// share this reader and writer; Options hold where they differ.
class PlaylistFile {
public:
    static constexpr int EntryLimit = 32767;   // the list box limit
    static constexpr int LinesPerStep = 20;    // one progress step per 20 lines
    // A line longer than this cannot name a file (paths stop at 32,767
    // characters); it is skipped without keeping it in memory.
    static constexpr qsizetype MaxLineBytes = 128 * 1024;

    // The header line every playlist starts with (PlaylistHeader).
    static const QString& header();

    struct Options {
        bool allowM4a = false;
        // The player skips entries whose file is missing when asked to; the
        // editor never tests files while reading.
        bool checkMissingFiles = false;
        // The player empties its list before the header is known to be right,
        // so a wrong header leaves it empty; the editor keeps its list.
        bool emptyListOnWrongHeader = true;
        // Appending to the player's loaded playlist grows the master playlist
        // too; the editor's appends never do.
        bool growLoadedPlaylist = true;
        int limit = EntryLimit;

        // After the counting pass: the number of lines (at most the limit),
        // to size the progress bar.
        std::function<void(int lines)> counted;
        // Every LinesPerStep lines read.
        std::function<void(int linesRead)> step;
        // About every 200 accepted entries: the caller refreshes its counts
        // and lets pending window messages through. `entries` holds what
        // was taken up so far.
        std::function<void(const QStringList& entries)> refresh;
        // Existence test for checkMissingFiles; QFileInfo::exists when unset.
        std::function<bool(const QString& path)> exists;
        // Asked every LinesPerStep lines: true ends the read early (its
        // result is then incomplete and meant to be dropped).
        std::function<bool()> cancelled;

        static Options forPlayer(bool allowM4a, bool checkMissingFiles);
        static Options forEditor(bool allowM4a);
    };

    enum class Status { Ok, CannotOpen, WrongHeader, CannotWrite };

    struct Result {
        Status status = Status::Ok;
        QStringList entries;   // read: the accepted entries; append: what was written
        int linesRead = 0;
        QString caption;       // message box caption when not Ok
        QString message;       // message box text when not Ok
        bool ok() const { return status == Status::Ok; }
    };

    enum class Encoding { Utf8, Utf16LE };

    // A path's last four characters name an accepted media type.
    static bool isAccepted(const QString& line, bool allowM4a);

    // Reads a playlist. The path must name a regular file.
    static Result read(const QString& path, const Options& options);
    // The same rules over bytes in memory (fuzzing, tests).
    static Result parse(const QByteArray& bytes, const Options& options);

    // The exact bytes of a playlist holding these entries.
    static QByteArray serialize(const QStringList& entries);

    // Writes the whole file to a temporary file beside it and puts it in
    // place only when complete, so the old playlist survives any failure.
    // `step` runs every `entriesPerStep` entries written.
    static Result write(const QString& path, const QStringList& entries,
                        const std::function<void(int written)>& step = {},
                        int entriesPerStep = LinesPerStep);

    enum class HeaderCheck { Matches, Differs, Missing, Unreadable };
    static HeaderCheck checkHeader(const QString& path);

    // Appends entries to a playlist, creating it (header first) when missing.
    // A file with another first line is left untouched (WrongHeader).
    static Result append(const QString& path, const QStringList& entries);

    // The message texts of the reader and the appender.
    static QString notPlaylistText();
    static Result cannotOpen(const QString& path);
    static Result cannotWrite(const QString& path, const QString& reason);

private:
    static Result readDevice(QIODevice& device, const Options& options);
};
