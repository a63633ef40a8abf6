/*
 * Data-driven Qt tests for TagReader and the helpers around it. Each case writes a small song into
 * a temporary folder under the test home, built from Id3Fixture tag bytes followed by generated
 * MP3 or WAV audio. It then reads the song back and compares the title, artist, album and the
 * multi-line information text. Title cleaning and file size text are checked as pure functions.
 * Damaged tags, tags only Id3v2Scan may handle, non-regular files and missing paths must all give
 * a title from the file name without hanging.
 */
#include "support/Id3Fixture.h"
#include "support/TestSupport.h"
#include "tags/core/Id3File.h"
#include "tags/core/Id3v2Scan.h"
#include "tags/core/TagReader.h"
#include "tags/core/TitleRules.h"
#include <QApplication>
#include <QTemporaryDir>
#include <sys/stat.h>

using namespace Id3Fixture;
using Mode = TagReader::ReadMode;

// One temporary folder serves every case, and song() writes each case's file there.
class TagReaderTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir{TestSupport::homeDir() + QStringLiteral("/work-XXXXXX")};   // removed with the test home

    // Writes the tag bytes followed by generated MP3 audio of the given length, sample rate and
    // bit rate kind, and returns the path; an empty tagBytes gives an untagged file.
    QString song(const QString& name, const QByteArray& tagBytes, int seconds = 3, int rate = 44100, bool vbr = false)
    {
        return TestSupport::writeFile(m_dir.filePath(name), tagBytes + mp3Audio(seconds, rate, vbr));
    }

private slots:
    void cleanTitle_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        // The leading track number and its separator go, underscores and dashes become spaces, and
        // parentheses vanish: "01_My_Song-Live (Remix)" gives "My Song Live Remix".
        QTest::newRow("file name") << "01_My_Song-Live (Remix)" << "My Song Live Remix";
        QTest::newRow("spaced dash") << "05 - Night Drive" << "Night Drive";
        // Removing "Disc 2" and the brackets leaves two spaces between "Of" and "Bonus"; double
        // spaces survive, unlike the run of three in the last row.
        QTest::newRow("disc number") << "Best Of Disc 2 [Bonus]" << "Best Of  Bonus";
        QTest::newRow("disc glued") << "Best Of disc2 #1" << "Best Of  1";
        // Dots and commas are dropped while a colon becomes a space, so ": " turns into two
        // spaces.
        QTest::newRow("dots and colons") << "Mr. Blue: Part, Two" << "Mr Blue  Part Two";
        // Two-digit starts are stripped in the rows above, but a three-digit start stays.
        QTest::newRow("three digit start stays") << "100 Years" << "100 Years";
        // Text no longer than a bare track number comes back unchanged.
        QTest::newRow("short text untouched") << "01" << "01";
        QTest::newRow("runs of three spaces") << "A   B" << "A B";
    }
    void cleanTitle()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(TitleRules::cleanTitle(input), expected);
    }

    // Titles from tags in every encoding a tag may declare, and from file names.
    void displayTitle_data()
    {
        // cafe fits ISO-8859-1 while greek does not, so greek appears only in rows whose encoding
        // can hold it.
        const QString cafe = QStringLiteral("Chanson 8 Déjà Café");
        const QString greek = QStringLiteral("Καλημέρα κόσμε");
        const QString title45 = QStringLiteral("The [Long] Title Of A Song That Is Forty-Five");
        const QString title50 = QStringLiteral("The [Long] Title Of A Song That Has (Fifty) Chars!");
        // Guards the two long titles' lengths, since later rows check that 45 characters pass
        // unchanged while 50 are cleaned.
        QCOMPARE(title45.size(), 45);
        QCOMPARE(title50.size(), 50);
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("tagBytes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("latin1 v2.3") << "a.mp3" << tag(3, {text("TIT2", QStringLiteral("Café au lait"))}) << "Café au lait";
        QTest::newRow("utf16 LE bom v2.3") << "b.mp3" << tag(3, {text("TIT2", cafe, Enc::Utf16LeBom)}) << cafe;
        QTest::newRow("utf16 BE bom v2.3") << "c.mp3" << tag(3, {text("TIT2", greek, Enc::Utf16BeBom)}) << greek;
        QTest::newRow("utf8 v2.4") << "d.mp3" << tag(4, {text("TIT2", greek, Enc::Utf8)}) << greek;
        QTest::newRow("utf16BE v2.4") << "e.mp3" << tag(4, {text("TIT2", cafe, Enc::Utf16Be)}) << cafe;
        QTest::newRow("utf16 LE bom v2.4") << "f.mp3" << tag(4, {text("TIT2", cafe, Enc::Utf16LeBom)}) << cafe;
        // A v2.3 tag declaring UTF-8, an encoding the v2.3 standard does not define, must still
        // decode.
        QTest::newRow("utf8 declared in v2.3") << "g.mp3" << tag(3, {text("TIT2", cafe, Enc::Utf8)}) << cafe;
        QTest::newRow("compressed frame v2.3") << "l.mp3" << tag(3, {compressed(text("TIT2", cafe, Enc::Utf16LeBom))})
                                               << cafe;
        // When two tags follow each other, the first one's title wins; in the next row the second
        // tag's frame is compressed and must not disturb that.
        QTest::newRow("two tags in a row") << "m.mp3"
                                           << tag(3, {text("TIT2", QStringLiteral("First"))})
                                                  + tag(3, {text("TIT2", QStringLiteral("Second"))}) << "First";
        QTest::newRow("second tag packed") << "n.mp3"
                                           << tag(3, {text("TIT2", QStringLiteral("First"))})
                                                  + tag(3, {compressed(text("TIT2", QStringLiteral("Second")))}) << "First";
        QTest::newRow("v2.2") << "h.mp3" << tag(2, {text("TT2", QStringLiteral("Old Tag"))}) << "Old Tag";
        QTest::newRow("trimmed") << "i.mp3" << tag(3, {text("TIT2", QStringLiteral("  Padded  "))}) << "Padded";
        // A tag title of "Track 05" is not used, so the cleaned file name takes its place; the
        // placeholder "Title" below behaves the same.
        QTest::newRow("Track 05 gives file name") << "05 - Night Drive.mp3"
                                                  << tag(3, {text("TIT2", QStringLiteral("Track 05"))}) << "Night Drive";
        QTest::newRow("untagged file name") << "01_My_Song-Live (Remix).mp3" << QByteArray() << "My Song Live Remix";
        QTest::newRow("placeholder Title") << "02 Real Name.mp3" << tag(3, {text("TIT2", QStringLiteral("Title"))})
                                           << "Real Name";
        QTest::newRow("45 characters kept") << "j.mp3" << tag(3, {text("TIT2", title45)}) << title45;
        // At 50 characters the title is cleaned like a file name, so brackets and parentheses go,
        // while the 45-character title above keeps its brackets.
        QTest::newRow("50 characters cleaned") << "k.mp3" << tag(3, {text("TIT2", title50)})
                                               << "The Long Title Of A Song That Has Fifty Chars!";
        // Non-ASCII file names must open; the untagged row below also shows the underscore turned
        // into a space.
        QTest::newRow("non-ASCII path") << "Ünïcødé – 夜.mp3" << tag(3, {text("TIT2", cafe, Enc::Utf16LeBom)}) << cafe;
        QTest::newRow("non-ASCII untagged") << "Ünïcødé_夜.mp3" << QByteArray() << "Ünïcødé 夜";
    }
    void displayTitle()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, tagBytes);
        QFETCH(QString, expected);
        // Both read modes must give the same title for each row.
        const QString path = song(name, tagBytes);
        QCOMPARE(TagReader::read(path).displayTitle, expected);
        QCOMPARE(TagReader::read(path, Mode::Full).displayTitle, expected);
    }

    void artists_data()
    {
        QTest::addColumn<QString>("artist");
        QTest::addColumn<QString>("albumArtist");
        QTest::addColumn<bool>("shown");
        // With only a TPE1 frame in the tag, this row still expects the album artist to equal the
        // artist, while every other row expects it empty.
        QTest::newRow("plain") << "Neon Harbour" << "Neon Harbour" << true;
        QTest::newRow("various") << "Various Artists" << "" << true;
        QTest::newRow("VARIOUS upper") << "VARIOUS" << "" << true;
        // The placeholder "ARTIST" is kept in info.artist but left out of the information text.
        QTest::newRow("placeholder") << "ARTIST" << "" << false;
        QTest::newRow("artist prefix") << "Artists United" << "" << true;
    }
    void artists()
    {
        QFETCH(QString, artist);
        QFETCH(QString, albumArtist);
        QFETCH(bool, shown);
        const QString path = song(QStringLiteral("artist.mp3"),
                                  tag(3, {text("TIT2", QStringLiteral("Song")), text("TPE1", artist)}));
        const TagInfo info = TagReader::read(path);
        QCOMPARE(info.artist, artist);
        QCOMPARE(info.albumArtist, albumArtist);
        // shown decides whether the "Artist : " line, with its blank-line ending, appears.
        QCOMPARE(info.information.contains(QStringLiteral("Artist : ") + artist + QStringLiteral("\n\n")), shown);
    }

    // The whole text of a tagged MP3 in full mode, line for line.
    void fullInformationText()
    {
        // Carries every frame the full text shows, plus a UTF-16 comment and a PNG cover.
        const QString path = song(QStringLiteral("full.mp3"),
                                  tag(3, {text("TIT2", QStringLiteral("Night Drive")),
                                          text("TPE1", QStringLiteral("Neon Harbour")),
                                          text("TCOM", QStringLiteral("J. Writer")),
                                          text("TALB", QStringLiteral("ALBUM")),
                                          text("TRCK", QStringLiteral("5/12")),
                                          text("TYER", QStringLiteral("2021")),
                                          text("TPUB", QStringLiteral("Harbour Records")),
                                          comment(QStringLiteral("Nice one"), Enc::Utf16LeBom),
                                          text("TENC", QStringLiteral("LAME")),
                                          picture(png(), "image/png")}, 64));
        const TagInfo info = TagReader::read(path, Mode::Full);
        // The placeholder album is still stored, yet the expected text below has no Album line.
        QCOMPARE(info.album, QStringLiteral("ALBUM"));
        QVERIFY(info.hasPicture);
        // The order is fixed: tag lines each end in a blank line, then the cover flag, then the
        // MPEG header facts; 44100 Hz prints as 44.100 KHz and the 3-second audio as 0:03.
        QCOMPARE(info.information,
                 QStringLiteral("Title : Night Drive\n\nArtist : Neon Harbour\n\nComposer : J. Writer\n\n"
                                "Track Number : 5/12\n\nYear : 2021\n\nPublisher : Harbour Records\n\n"
                                "Comments : Nice one\n\nEncoded by : LAME\n\n"
                                "Cover Art Data : Yes\n\nMpeg layer III\nBit rate : 64 KBps\n"
                                "Frequency : 44.100 KHz\n\nApproximate Length : 0:03\n"));
        // Title-only reads stop after the artist.
        QCOMPARE(TagReader::read(path).information, QStringLiteral("Title : Night Drive\n\nArtist : Neon Harbour\n\n"));
    }

    void albumPlaceholders_data()
    {
        QTest::addColumn<QString>("album");
        QTest::addColumn<bool>("shown");
        // Placeholders match regardless of case, and "Title" counts too; such an album stays in
        // info.album but is hidden from the text.
        QTest::newRow("ALBUM") << "ALBUM" << false;
        QTest::newRow("album") << "album" << false;
        QTest::newRow("Title") << "Title" << false;
        QTest::newRow("real") << "Harbour Lights" << true;
    }
    void albumPlaceholders()
    {
        QFETCH(QString, album);
        QFETCH(bool, shown);
        const QString path = song(QStringLiteral("album.mp3"), tag(3, {text("TALB", album)}));
        const TagInfo info = TagReader::read(path, Mode::Full);
        QCOMPARE(info.album, album);
        QCOMPARE(info.information.contains(QStringLiteral("Album : ")), shown);
    }

    void headerLines_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<int>("rate");
        QTest::addColumn<bool>("vbr");
        QTest::addColumn<QString>("expected");
        // Sample rates print in kHz with three decimals, so 8000 gives 8.000.
        QTest::newRow("44.1 kHz") << 3 << 44100 << false << "Frequency : 44.100 KHz\n";
        QTest::newRow("8 kHz") << 3 << 8000 << false << "Frequency : 8.000 KHz\n";
        // Length prints as minutes and two-digit seconds: 245 s is 4 min 5 s, so 4:05.
        QTest::newRow("245 seconds") << 245 << 22050 << false << "\nApproximate Length : 4:05\n";
        // A variable bit rate stream prints a word in place of the bit rate number.
        QTest::newRow("variable bit rate") << 3 << 44100 << true << "Bit rate : Varaible ";
        // Without a picture frame the cover line still appears, saying No.
        QTest::newRow("no picture") << 3 << 44100 << false << "Cover Art Data : No\n";
    }
    void headerLines()
    {
        QFETCH(int, seconds);
        QFETCH(int, rate);
        QFETCH(bool, vbr);
        QFETCH(QString, expected);
        const QString path = song(QStringLiteral("header.mp3"), tag(3, {text("TIT2", QStringLiteral("Tone"))}),
                                  seconds, rate, vbr);
        const QString info = TagReader::read(path, Mode::Full).information;
        // The whole text goes into the failure message, so a mismatch shows what was produced.
        QVERIFY2(info.contains(expected), qPrintable(info));
    }

    void untaggedWavWithFileDetails()
    {
        // An untagged WAV read with file details yields only the file name, size and type lines.
        const QString path = TestSupport::writeFile(m_dir.filePath(QStringLiteral("Plain Tone.wav")), wavAudio(1));
        const TagInfo info = TagReader::read(path, Mode::FullWithFileDetails);
        QCOMPARE(info.displayTitle, QStringLiteral("Plain Tone"));
        // Size and type text come from the reader's own helpers, so this checks the layout and not
        // their wording.
        const QString size = TagReader::fileSizeText(QFileInfo(path).size());
        QCOMPARE(info.information, QStringLiteral("File Name : Plain Tone.wav\n\n\nFile Size : ") + size
                                       + QStringLiteral("       Type : ") + TagReader::typeName(path));
        QCOMPARE(TagReader::informationIconId(path), 274);
    }

    void fileSizeText_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("expected");
        // Below 1024 bytes the count prints whole.
        QTest::newRow("bytes") << qint64(999) << "999 bytes";
        // Sizes are cut, never rounded, to three significant digits: 2047/1024 = 1.999 gives 1.99
        // KB.
        QTest::newRow("KB two decimals") << qint64(2047) << "1.99 KB";
        // 47206/1024 = 46.099, cut to 46.0 where rounding would give 46.1.
        QTest::newRow("KB one decimal, cut not rounded") << qint64(47206) << "46.0 KB";
        // 500000/1024 = 488.28, so no decimals remain once three digits sit before the point.
        QTest::newRow("KB none") << qint64(500000) << "488 KB";
        // 5542880/1048576 = 5.286, cut to 5.28 MB.
        QTest::newRow("MB") << qint64(5 * 1024 * 1024 + 300000) << "5.28 MB";
    }
    void fileSizeText()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, expected);
        QCOMPARE(TagReader::fileSizeText(bytes), expected);
    }

    // Damaged tags read as untagged files: a title from the file name, no crash.
    void damagedTags_data()
    {
        QTest::addColumn<QByteArray>("tagBytes");
        // Each damaged tag starts from a valid one and corrupts a single field.
        QByteArray hugeFrame = tag(3, {text("TIT2", QStringLiteral("Big"))});
        hugeFrame[14] = '\x7F';   // frame size far beyond the tag
        QByteArray truncated = tag(3, {text("TIT2", QStringLiteral("Cut"))});
        truncated[9] = '\x7F';    // tag size beyond the file
        QByteArray bomb = tag(3, {text("TIT2", QStringLiteral("Zip"))});
        bomb[19] = '\x80';        // compressed, with a declared size of 2 GB
        // The four inserted bytes sit right after the 10-byte frame header, where a compressed
        // v2.3 frame keeps its decompressed size.
        bomb.insert(20, QByteArray("\x7F\xFF\xFF\xFF", 4));
        QTest::newRow("frame size beyond tag") << hugeFrame;
        QTest::newRow("tag size beyond file") << truncated;
        QTest::newRow("compression bomb") << bomb;
        // A tag header followed by bytes that form no frame.
        QTest::newRow("garbage after ID3") << QByteArray("ID3\x03\x00\x00\xff\xff\xff\xff garbage", 20);
    }
    void damagedTags()
    {
        QFETCH(QByteArray, tagBytes);
        // The track number in the name lets the check confirm that the fallback title was cleaned.
        const QString path = song(QStringLiteral("07 Damaged Song.mp3"), tagBytes);
        const TagInfo info = TagReader::read(path, Mode::Full);
        QCOMPARE(info.displayTitle, QStringLiteral("Damaged Song"));
        // A damaged tag yields an information text that opens with the file name line, as for
        // untagged files.
        QVERIFY(info.information.startsWith(QStringLiteral("File Name : 07 Damaged Song.mp3\n\n")));
    }

    void id3v1Only()
    {
        // An ID3v1 tag sits after the audio, so it is appended rather than prepended.
        const QString path = TestSupport::writeFile(m_dir.filePath(QStringLiteral("v1.mp3")),
                                                    mp3Audio(3) + v1Tag(QStringLiteral("Old Style"), QStringLiteral("Band")));
        const TagInfo info = TagReader::read(path, Mode::Full);
        QCOMPARE(info.displayTitle, QStringLiteral("Old Style"));
        QCOMPARE(info.artist, QStringLiteral("Band"));
        // The year comes from the v1 tag the fixture builds.
        QVERIFY(info.information.contains(QStringLiteral("Year : 1999\n\n")));
    }

    // Tags id3lib must not parse still give the header lines of the audio behind them.
    void headerFactsBehindTagsWeRead_data()
    {
        QTest::addColumn<QByteArray>("tagBytes");
        // TDRC is the frame v2.4 uses for the recording time, and it must still print as a Year
        // line.
        QTest::newRow("v2.4") << tag(4, {text("TIT2", QStringLiteral("Modern"), Enc::Utf8),
                                         text("TDRC", QStringLiteral("2024"), Enc::Utf8)});
        QTest::newRow("v2.3 compressed") << tag(3, {compressed(text("TIT2", QStringLiteral("Modern"))),
                                                    text("TYER", QStringLiteral("2024"))});
    }
    void headerFactsBehindTagsWeRead()
    {
        QFETCH(QByteArray, tagBytes);
        const QString path = song(QStringLiteral("behind.mp3"), tagBytes);
        // Even though the tag is not read by id3lib, the MPEG header facts of the audio behind it
        // must appear.
        const TagInfo info = TagReader::read(path, Mode::Full);
        QCOMPARE(info.displayTitle, QStringLiteral("Modern"));
        QVERIFY2(info.information.contains(QStringLiteral("Year : 2024\n\n")), qPrintable(info.information));
        QVERIFY2(info.information.contains(QStringLiteral("Frequency : 44.100 KHz\n")), qPrintable(info.information));
    }

    // Tags id3lib would misread (and crash or hang on) are read by our own
    // scan instead: flags the version does not define, an extended header
    // (id3lib skips 10 or 14 bytes whatever its size says, and may land on a
    // frame we never checked), a revision it does not know, frame flags it
    // does not know, an involved-people list not in ISO-8859-1.
    void tagsKeptFromId3lib_data()
    {
        QTest::addColumn<QByteArray>("tagBytes");
        // A plain v2.3 title frame that every row must read back.
        const QByteArray title = frameBytes(3, text("TIT2", QStringLiteral("Kept Title")));
        // Zero padding follows the frames in each tag.
        const QByteArray padding(16, '\0');
        // Behind the first 14 bytes of this extended header (declared 30 long)
        // sits a compressed frame that claims 4 GB.
        const QByteArray packed = frameBytes(3, {"TIT2", QByteArray("\xff\xff\xff\xf0\x78\x9c\x01\x02\x03\x04", 10),
                                                 QByteArray("\0\x80", 2)});
        const QByteArray extended = QByteArray("\0\0\0\x1e\x80\0\0\0\0\0\0\0\0\0", 14) + packed;
        QTest::newRow("undefined header flags 0xEC") << rawTag(3, 0xEC, extended + title + padding);
        QTest::newRow("extended header") << rawTag(3, 0x40, extended + title + padding);
        QTest::newRow("undefined header flag") << rawTag(3, 0x01, title + padding);
        QTest::newRow("revision 1") << rawTag(3, 0, title + padding, 1);
        QTest::newRow("undefined frame flags") << rawTag(3, 0, frameBytes(3, {"TIT2", QByteArray("\0Kept Title", 11),
                                                                             QByteArray("\x1f\x1f", 2)}) + padding);
        // id3lib loops for ever on a list of an odd byte count in any
        // encoding but ISO-8859-1.
        QTest::newRow("involved people, UTF-16, odd length")
            << rawTag(3, 0, title + frameBytes(3, {"IPLS", QByteArray("\x01\xff\xfe\x41", 4)}) + padding);
        QTest::newRow("involved people, UTF-8, grouped")
            << rawTag(3, 0, title + frameBytes(3, {"IPLS", QByteArray("\x07\x03\x41\x42\x43", 5), QByteArray("\0\x20", 2)})
                                + padding);
        QTest::newRow("v2.2 involved people, UTF-16BE")
            << rawTag(2, 0, frameBytes(2, text("TT2", QStringLiteral("Kept Title")))
                                + frameBytes(2, {"IPL", QByteArray("\x02\x41", 2)}) + padding);
        QTest::newRow("v2.2 undefined header flag")
            << rawTag(2, 0x20, frameBytes(2, text("TT2", QStringLiteral("Kept Title"))) + padding);
    }
    void tagsKeptFromId3lib()
    {
        QFETCH(QByteArray, tagBytes);
        const QString path = song(QStringLiteral("kept.mp3"), tagBytes);
        // The scan runs first and must accept the tag while marking it unfit for id3lib; only then
        // is the tag read.
        const Id3v2Scan scan = Id3v2Scan::scanFile(path);
        QCOMPARE(scan.verdict(), Id3v2Scan::Verdict::Ok);
        // Checked before the read, which crashes when id3lib gets the tag.
        QVERIFY(!scan.id3libCanParse());
        // The reader must keep these tags away from id3lib and still give the title and the
        // audio's header facts.
        const TagInfo info = TagReader::read(path, Mode::Full);
        QCOMPARE(info.displayTitle, QStringLiteral("Kept Title"));
        QVERIFY2(info.information.contains(QStringLiteral("Frequency : 44.100 KHz\n")), qPrintable(info.information));
    }

    // Something named like a song that is not a regular file reads as an
    // untagged file without being opened: opening a FIFO waits for a writer
    // for ever, and the reads run on the window's thread.
    void nonRegularFileReadsAsUntagged_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("mode");
        // Every read mode must avoid opening the pipe, including title-only.
        QTest::newRow("FIFO, title only") << "fifo" << int(Mode::TitleOnly);
        QTest::newRow("FIFO, full") << "fifo" << int(Mode::Full);
        QTest::newRow("FIFO, file details") << "fifo" << int(Mode::FullWithFileDetails);
        // A symbolic link whose target is a FIFO must be caught through the link.
        QTest::newRow("link to a FIFO") << "link" << int(Mode::Full);
        QTest::newRow("folder") << "folder" << int(Mode::Full);
    }
    void nonRegularFileReadsAsUntagged()
    {
        QFETCH(QString, kind);
        QFETCH(int, mode);
        QTemporaryDir dir(TestSupport::homeDir() + QStringLiteral("/work-XXXXXX"));
        const QString path = dir.filePath(QStringLiteral("04 Pipe Dream.mp3"));
        const QString fifo = dir.filePath(QStringLiteral("pipe"));
        // The FIFO is made under a neutral name first; each kind then turns it into the song path
        // by rename or link, or leaves it and makes a folder there.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        if (kind == QLatin1String("fifo"))
            QVERIFY(QFile::rename(fifo, path));
        else if (kind == QLatin1String("link"))
            QVERIFY(QFile::link(fifo, path));
        else
            QVERIFY(QDir().mkdir(path));
        TagInfo info;
        // The read fails if it takes over 10 seconds; for a link the third argument is the FIFO's
        // own path, not the song path.
        QVERIFY(finishesWithin([&] { info = TagReader::read(path, Mode(mode)); }, 10000,
                               kind == QLatin1String("link") ? fifo : path));
        QCOMPARE(info.displayTitle, QStringLiteral("Pipe Dream"));
        QVERIFY2(info.information.startsWith(QStringLiteral("File Name : 04 Pipe Dream.mp3\n\n")),
                 qPrintable(info.information));
        // No cover line shows that the path was not read as audio.
        QVERIFY(!info.information.contains(QStringLiteral("Cover Art Data")));
    }

    void missingFile()
    {
        // The folder "gone" is never created, so the file cannot be opened.
        const TagInfo info = TagReader::read(m_dir.filePath(QStringLiteral("gone/03 Lost.mp3")), Mode::Full);
        QCOMPARE(info.displayTitle, QStringLiteral("Lost"));
        // A missing file gets only the file name line.
        QCOMPARE(info.information, QStringLiteral("File Name : 03 Lost.mp3\n\n"));
    }

private:
    static int title45Length() { return QStringLiteral("The [Long] Title Of A Song That Is Forty-Five").size(); }
};

MELODECK_TEST_MAIN(TagReaderTest)
#include "tst_tagreader.moc"
