// Title-only tag reads of 2,000 tagged MP3 files with a 30 KB picture each,
// against TagLib reading the same titles; one song's album art lookup from a
// warm cache against QImage decoding the same picture; and the GUI thread's
// share of a song start's tag and picture work, read there or asked of the
// worker.
#include "tags/core/AlbumArtLookup.h"
#include "tags/core/PictureFile.h"
#include "tags/core/TagReader.h"
#include "tags/core/TagsWorker.h"
#include "tags/core/TempPictures.h"
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstdio>
#include <functional>
#ifdef MELODECK_HAVE_TAGLIB
#include <taglib/fileref.h>
#include <taglib/tag.h>
#endif

namespace {

constexpr int kFiles = 2000;

// Encodes `n` as an ID3v2 synchsafe integer: four bytes of seven bits each, high byte first, so it
// holds values below 2^28. For example, 200 becomes 00 00 01 48 (1 × 128 + 72).
QByteArray syncsafe(quint32 n)
{
    QByteArray b(4, '\0');
    b[0] = char((n >> 21) & 0x7F);
    b[1] = char((n >> 14) & 0x7F);
    b[2] = char((n >> 7) & 0x7F);
    b[3] = char(n & 0x7F);
    return b;
}

// Builds an ID3v2.3 frame: the four-letter id, the data size as a plain big-endian 32-bit number
// (not synchsafe), two zero flag bytes, then the data. For example, 13 bytes of data give size
// bytes 00 00 00 0D.
QByteArray frame(const char* id, const QByteArray& data)
{
    QByteArray size(4, '\0');
    qToBigEndian<quint32>(quint32(data.size()), size.data());
    return QByteArray(id) + size + QByteArray(2, '\0') + data;
}

// Prefixes the FF FE byte-order mark and appends the string's UTF-16 code units as stored in
// memory, two bytes each.
QByteArray utf16(const QString& s)
{
    QByteArray out("\xFF\xFE", 2);
    out.append(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
    return out;
}

// A noisy JPEG of about 30 KB.
QByteArray picture()
{
    // Gradients in red and green with random blue up to 47 keep the JPEG from compressing to
    // almost nothing.
    QImage image(240, 240, QImage::Format_RGB32);
    auto* rng = QRandomGenerator::global();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 3) & 255, (y * 5) & 255, int(rng->bounded(48))));
    QByteArray best;
    // Lowers the quality one step at a time from 100 and stops at the first encoding of at most 30
    // KB. If none gets there, the quality-6 encoding is returned.
    for (int quality = 100; quality > 5; quality -= 1) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG", quality);
        best = bytes;
        if (bytes.size() <= 30 * 1024)
            break;
    }
    return best;
}

QByteArray audio(const QString& dir)
{
    const QString out = dir + QStringLiteral("/tone.mp3");
    QProcess p;
    // ffmpeg writes a two-second tone without an ID3 tag of its own, so the tag main writes is the
    // file's only one.
    p.start(QStringLiteral("ffmpeg"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"),
                                       QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                       QStringLiteral("sine=frequency=440:duration=2"), QStringLiteral("-ar"),
                                       QStringLiteral("44100"), QStringLiteral("-b:a"), QStringLiteral("64k"),
                                       QStringLiteral("-id3v2_version"), QStringLiteral("0"), out});
    p.waitForFinished(120000);
    // If ffmpeg failed, the file can't be opened and readAll yields an empty array, which main
    // treats as failure.
    QFile f(out);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Runs `work` `runs` times and returns the fastest run in seconds, the one least disturbed by
// other load.
double bestOf(int runs, const std::function<void()>& work)
{
    double best = 1e100;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        best = qMin(best, double(t.nsecsElapsed()) / 1e9);
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    // Points the runtime directory at the scratch folder with owner-only access, and QTemporaryDir
    // removes that folder on exit.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir.path()));
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    const QByteArray sound = audio(dir.path());
    const QByteArray art = picture();
    if (sound.isEmpty() || art.isEmpty()) {
        std::fprintf(stderr, "could not make the test files (ffmpeg?)\n");
        return 1;
    }
    QStringList songs;
    for (int i = 0; i < kFiles; ++i) {
        // Each body holds a UTF-16 title with non-ASCII letters, two Latin-1 text frames, and an
        // APIC frame. The APIC frame has encoding, MIME type, picture type and empty description
        // fields before the picture. The body ends with 512 bytes of zero padding.
        const QByteArray body = frame("TIT2", QByteArray(1, '\1') + utf16(QStringLiteral("Chanson %1 Déjà Café").arg(i)))
                                + frame("TPE1", QByteArray("\0Neon Harbour", 13))
                                + frame("TALB", QByteArray("\0Night Drives", 13))
                                + frame("APIC", QByteArray("\0image/jpeg\0\3\0", 14) + art) + QByteArray(512, '\0');
        const QString path = dir.filePath(QStringLiteral("%1 song.mp3").arg(i, 4, 10, QLatin1Char('0')));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        // The header is "ID3", version 3.0, no flags, then the synchsafe body size; the audio
        // follows the tag.
        f.write(QByteArray("ID3\3\0\0", 6) + syncsafe(quint32(body.size())) + body + sound);
        songs << path;
    }
    std::printf("%d files of %lld bytes, picture %lld bytes\n", kFiles,
                static_cast<long long>(QFileInfo(songs.first()).size()), static_cast<long long>(art.size()));

    // Every result is added to `chars` so the timed work has an effect, and the exit code requires
    // it to be positive.
    qint64 chars = 0;
    auto ours = [&] {
        for (const QString& s : songs)
            chars += TagReader::read(s).displayTitle.size();
    };
    // This untimed pass brings every file into the page cache, so the timed passes measure parsing
    // rather than disk.
    ours();   // warm the file cache
    std::printf("first title read: %s\n", qPrintable(TagReader::read(songs.first()).displayTitle));
    const double oursTime = bestOf(3, ours);
    std::printf("title-only reads (id3lib + our scan): %.3f s, %.0f files/s\n", oursTime, kFiles / oursTime);

#ifdef MELODECK_HAVE_TAGLIB
    auto taglib = [&] {
        for (const QString& s : songs) {
            // false tells TagLib not to read audio properties, so it also reads tags only; it
            // reads the artist as well.
            TagLib::FileRef ref(QFile::encodeName(s).constData(), false);
            if (ref.tag())
                chars += QString::fromStdWString(ref.tag()->title().toWString()).size()
                         + ref.tag()->artist().size();
        }
    };
    const double taglibTime = bestOf(3, taglib);
    std::printf("title reads (TagLib):                 %.3f s, %.0f files/s\n", taglibTime, kFiles / taglibTime);
    std::printf("ratio of times ours/TagLib: %.2f (files per second ours/TagLib: %.2f)\n", oursTime / taglibTime,
                taglibTime / oursTime);
#else
    std::printf("TagLib not found at build time: no baseline (install libtag1-dev)\n");
#endif

    // One song's album art lookup (forced, so the tag is read and the
    // temporary picture written every time) against decoding that picture.
    constexpr int kLookups = 300;
    AlbumArtLookup lookup(TempPictures::mainPicturePath(), dir.filePath(QStringLiteral("Data")));
    // The first lookup fills the cache before timing. Each sum is divided by kLookups to give
    // seconds per lookup.
    lookup.lookup(songs.first(), true);
    const double lookupTime = bestOf(3, [&] {
        for (int i = 0; i < kLookups; ++i)
            lookup.lookup(songs.first(), true);
    }) / kLookups;
    const double skipTime = bestOf(3, [&] {
        for (int i = 0; i < kLookups; ++i)
            lookup.lookup(songs.first(), false);
    }) / kLookups;
    // Decoding the raw JPEG with QImage gives a yardstick for the lookup's cost.
    const double decodeTime = bestOf(3, [&] {
        for (int i = 0; i < kLookups; ++i)
            chars += QImage::fromData(art).width();
    }) / kLookups;
    std::printf("album art lookup (embedded, warm cache): %.1f us; repeated lookup skipped: %.2f us\n",
                lookupTime * 1e6, skipTime * 1e6);
    std::printf("QImage decode of the same picture:       %.1f us; lookup/decode ratio %.2f\n", decodeTime * 1e6,
                lookupTime / decodeTime);

    // A song start's tags and picture: the calling thread's time when it
    // reads them itself, and when it only asks the worker (the song changes
    // at each start, as when songs follow one another).
    constexpr int kStarts = 200;
    // Each of the 200 starts uses a different song. A song without a small picture counts as an
    // empty image of width 0.
    const double readHere = bestOf(3, [&] {
        for (int i = 0; i < kStarts; ++i) {
            const QString& song = songs.at(i);
            chars += TagReader::read(song).displayTitle.size();
            chars += PictureFile::read(lookup.lookup(song).smallPicture).value_or(QImage()).width();
        }
    }) / kStarts;
    TagsWorker worker;
    int arrived = 0;
    QObject::connect(&worker, &TagsWorker::pictureFound, [&](const AlbumArtLookup::Result&) { ++arrived; });
    double askCost = 1e100;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer asking;
        qint64 askedNs = 0;
        for (int i = 0; i < kStarts; ++i) {
            const QString& song = songs.at(i);
            // Only the two requests are timed; waiting for the worker and delivering its signals
            // happen between measurements.
            asking.start();
            worker.requestTags(song);
            worker.requestPicture(lookup, song);
            askedNs += asking.nsecsElapsed();
            worker.waitForIdle();   // one start at a time, as a listener would see them
            // Runs pending events, so pictureFound signals queued for this thread reach the
            // counter.
            QCoreApplication::processEvents();
        }
        askCost = qMin(askCost, double(askedNs) / 1e9 / kStarts);
    }
    std::printf("song start, tags and picture on the GUI thread: read there %.1f us, asked of the worker %.1f us;"
                " ratio read/asked %.0f (%d pictures arrived)\n",
                readHere * 1e6, askCost * 1e6, readHere / askCost, arrived);
    TempPictures::removeAll();
    // Fails when nothing was read or no picture arrived, so a broken reader or worker shows in the
    // exit code.
    return chars > 0 && arrived > 0 ? 0 : 1;
}
