/*
 * Tests the album art core against real files: AlbumArtLookup choosing an embedded or folder
 * picture, TempPictures keeping its scratch pictures in a private folder, AlbumArtTag writing,
 * extracting and refusing pictures in ID3v2 tags, and AlbumArtWorker writing one picture into many
 * songs. Songs are built from Id3Fixture tag bytes followed by generated MP3 audio in a temporary
 * folder under the test home. Checks compare audio, frames and folder listings before and after
 * each write. Some cases run ffmpeg and ffprobe as an outside writer and reader, and one reruns
 * this test program as a child process that it kills mid-write. initTestCase must run first: it
 * points XDG_RUNTIME_DIR at an owner-only folder and writes the default pictures a lookup falls
 * back to.
 */
#include "support/Id3Fixture.h"
#include "support/TestSupport.h"
#include "tags/core/AlbumArtLookup.h"
#include "tags/core/AlbumArtTag.h"
#include "tags/core/AlbumArtWorker.h"
#include "tags/core/Id3v2Scan.h"
#include "tags/core/TagReader.h"
#include "tags/core/TempPictures.h"
#include <QApplication>
#include <QSignalSpy>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <sys/stat.h>

using namespace Id3Fixture;

namespace {

using TestSupport::readAll;

// The tags an independent reader (FFmpeg's) finds in a file, by key.
QMap<QString, QString> probedTags(const QString& path)
{
    // ffprobe prints each format tag as a TAG:key=value line, and with -v error only errors go to
    // stderr, so stdout holds only what is parsed below.
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_format"),
                                            QStringLiteral("-of"), QStringLiteral("default=nw=1"), path});
    // If the probe runs past 60 seconds, the whole test run stops with qFatal.
    if (!probe.waitForFinished(60000))
        qFatal("ffprobe did not finish");
    QMap<QString, QString> tags;
    for (const QString& line : QString::fromUtf8(probe.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        // Only TAG lines with an '=' count. For TAG:comment=a=b the key is comment and the value
        // is a=b, because section from field 1 with no end keeps everything after the first '='.
        if (line.startsWith(QLatin1String("TAG:")) && line.contains(QLatin1Char('=')))
            tags.insert(line.mid(4).section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
    }
    return tags;
}

// The frames of a file other than pictures, as stored.
QList<QByteArray> framesBesidesPictures(const QString& path)
{
    // storedFrames gives each frame's raw bytes. Dropping those whose ID is APIC leaves the frames
    // a picture write must not touch, so lists taken before and after a write compare directly.
    QList<QByteArray> frames = storedFrames(path);
    frames.removeIf([](const QByteArray& frame) { return frame.startsWith("APIC"); });
    return frames;
}

QStringList folderEntries(const QString& path)
{
    // Hidden is included so a dot-named working copy beside the song shows up, and sorting by name
    // keeps comparisons with expected lists stable.
    return QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace

// Each slot builds its songs in m_dir. m_runtime serves as XDG_RUNTIME_DIR, so the scratch
// pictures land in a folder the test controls.
class AlbumArtTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir{TestSupport::homeDir() + QStringLiteral("/work-XXXXXX")};   // removed with the test home
    QTemporaryDir m_runtime{TestSupport::homeDir() + QStringLiteral("/work-XXXXXX")};   // removed with the test home
    // Folder holding the default small and large pictures that a lookup falls back to when neither
    // the tag nor the song's folder supplies art.
    QString m_data;

    // Writes the tag bytes followed by mp3Audio(2) at a path relative to m_dir and returns the
    // full path. Empty tagBytes gives an untagged song, and reusing a relative path replaces the
    // earlier song.
    QString song(const QString& relative, const QByteArray& tagBytes)
    {
        return TestSupport::writeFile(m_dir.filePath(relative), tagBytes + mp3Audio(2));
    }

private slots:
    void initTestCase()
    {
        // Owner-only permissions are set first, because a runtime folder that others can enter is
        // refused, as tempPicturesRefuseAnOpenFolder checks.
        QFile::setPermissions(m_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
        // Resetting after the environment change makes TempPictures pick its folder again from the
        // new XDG_RUNTIME_DIR.
        TempPictures::resetForTesting();
        m_data = m_dir.filePath(QStringLiteral("Data"));
        // The defaults hold placeholder text rather than images, because lookups are checked by
        // path only.
        TestSupport::writeFile(m_data + QStringLiteral("/Melodeck.bmp"), "small");
        TestSupport::writeFile(m_data + QStringLiteral("/MelodeckLarge.bmp"), "large");
    }

    void tempPicturesArePrivate()
    {
        // Scratch pictures live in a melodeck subfolder of the runtime folder, and the main and
        // editor pictures differ only in file name.
        const QString path = TempPictures::mainPicturePath();
        QCOMPARE(path, m_runtime.path() + QStringLiteral("/melodeck/MelodeckTmpImage.jpg"));
        QCOMPARE(QFileInfo(TempPictures::editorPicturePath()).fileName(), QStringLiteral("MelodeckTmpImage2.jpg"));
        struct stat st {};
        QCOMPARE(::lstat(QFile::encodeName(TempPictures::folder()).constData(), &st), 0);
        // Mode bits 0700 mean only the owner may read, write or enter the folder.
        QCOMPARE(int(st.st_mode & 0777), 0700);
    }

    void tempPicturesRefuseAnOpenFolder()
    {
        // A runtime folder others can enter is not used; the fallback is ours alone.
        QTemporaryDir open(TestSupport::homeDir() + QStringLiteral("/work-XXXXXX"));
        // 0x7777 turns on every QFileDevice permission flag, so anyone may read, write and enter
        // this folder.
        QFile::setPermissions(open.path(), QFileDevice::Permissions(0x7777));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(open.path()));
        TempPictures::resetForTesting();
        const QString folder = TempPictures::folder();
        QVERIFY(!folder.startsWith(open.path()));
        struct stat st {};
        QCOMPARE(::lstat(QFile::encodeName(folder).constData(), &st), 0);
        // Masking with 077 keeps the group and other bits, and all of them must be zero.
        QCOMPARE(int(st.st_mode & 077), 0);
        // Restoring the private runtime folder and resetting again keeps the later slots on
        // m_runtime.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
        TempPictures::resetForTesting();
    }

    void embeddedPngGoesToTheJpgNamedFile()
    {
        // A PNG is embedded and a Folder.jpg sits beside the song, so this shows that the embedded
        // picture wins over the folder file.
        const QByteArray png = Id3Fixture::png(16, 16, Qt::green);
        const QString path = song(QStringLiteral("embedded/song.mp3"),
                                  tag(3, {text("TIT2", QStringLiteral("Green")), picture(png, "image/png")}));
        TestSupport::writeFile(m_dir.filePath(QStringLiteral("embedded/Folder.jpg")), Id3Fixture::jpeg());
        AlbumArtLookup lookup(TempPictures::mainPicturePath(), m_data);
        const auto result = lookup.lookup(path);
        QVERIFY(result.embedded);
        // The small and large results both name the same scratch file, which holds the embedded
        // PNG bytes unchanged even though its name ends in .jpg.
        QCOMPARE(result.smallPicture, TempPictures::mainPicturePath());
        QCOMPARE(result.largePicture, TempPictures::mainPicturePath());
        QCOMPARE(readAll(result.smallPicture), png);
        // Decoding goes by content, whatever the name says.
        QVERIFY(!QImage(result.smallPicture).isNull());
    }

    // Each row lists the files to put beside an untagged song and the one the lookup should pick,
    // or empty when the defaults apply. A fifo: prefix makes a FIFO of that name. In the FIFOs
    // row, Folder.jpg and folder.png are FIFOs and are passed over, so cover.GIF wins even though
    // Folder names come first elsewhere.
    void folderPictureOrder_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Folder.png before Cover.jpg") << QStringList{"Cover.jpg", "Folder.png"} << "Folder.png";
        QTest::newRow("Folder.jpg first") << QStringList{"Folder.gif", "Folder.jpg", "Cover.png"} << "Folder.jpg";
        QTest::newRow("Cover.bmp before Cover.png") << QStringList{"Cover.png", "Cover.bmp"} << "Cover.bmp";
        QTest::newRow("any letter case") << QStringList{"cover.JPG"} << "cover.JPG";
        // With both folder.jpg and Folder.jpg present, the name whose letter case matches exactly
        // is taken.
        QTest::newRow("exact name preferred") << QStringList{"folder.jpg", "Folder.jpg"} << "Folder.jpg";
        QTest::newRow("other names ignored") << QStringList{"front.jpg", "AlbumArt.jpg"} << "";
        QTest::newRow("FIFOs passed over") << QStringList{"fifo:Folder.jpg", "fifo:folder.png", "cover.GIF"} << "cover.GIF";
    }
    void folderPictureOrder()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, expected);
        QTemporaryDir folder(TestSupport::homeDir() + QStringLiteral("/work-XXXXXX"));
        for (const QString& f : files) {
            // FIFOs are made with mode 0600. Every other entry gets real JPEG bytes, whatever its
            // extension.
            if (f.startsWith(QLatin1String("fifo:")))
                QCOMPARE(::mkfifo(QFile::encodeName(folder.filePath(f.mid(5))).constData(), 0600), 0);
            else
                TestSupport::writeFile(folder.filePath(f), Id3Fixture::jpeg());
        }
        // The song is audio only with no tag, so only folder pictures or the defaults can supply
        // art.
        const QString path = TestSupport::writeFile(folder.filePath(QStringLiteral("song.mp3")), mp3Audio(2));
        AlbumArtLookup lookup(TempPictures::mainPicturePath(), m_data);
        const auto result = lookup.lookup(path);
        QVERIFY(!result.embedded);
        // With no match, the small picture is Melodeck.bmp and the large one MelodeckLarge.bmp.
        // With a match, both name the chosen folder file.
        const QString want = expected.isEmpty() ? m_data + QStringLiteral("/Melodeck.bmp") : folder.filePath(expected);
        QCOMPARE(result.smallPicture, want);
        QCOMPARE(result.largePicture, expected.isEmpty() ? m_data + QStringLiteral("/MelodeckLarge.bmp") : want);
    }

    void repeatedLookupIsSkipped()
    {
        const QString path = song(QStringLiteral("repeat/song.mp3"), tag(3, {picture(Id3Fixture::png(), "image/png")}));
        AlbumArtLookup lookup(TempPictures::mainPicturePath(), m_data);
        QVERIFY(!lookup.lookup(path).skipped);
        // Deleting the scratch file shows whether the next lookup writes it again.
        QFile::remove(TempPictures::mainPicturePath());
        const auto again = lookup.lookup(path);
        // A repeat lookup of the same path is skipped, yet it still reports the previous large
        // picture path.
        QVERIFY(again.skipped);
        QCOMPARE(again.largePicture, TempPictures::mainPicturePath());
        QVERIFY(!QFile::exists(TempPictures::mainPicturePath()));   // the tag was not read again
        // Passing true forces a fresh lookup, which extracts the picture into the scratch file
        // again.
        QVERIFY(!lookup.lookup(path, true).skipped);
        QVERIFY(QFile::exists(TempPictures::mainPicturePath()));
        // forgetLast clears the remembered song, so the same path counts as new again.
        lookup.forgetLast();
        QVERIFY(!lookup.lookup(path).skipped);
        // An empty list shows the defaults.
        const auto none = lookup.showDefault();
        // showDefault returns the default small picture and also sets what largePicture() reports
        // afterwards.
        QCOMPARE(none.smallPicture, m_data + QStringLiteral("/Melodeck.bmp"));
        QCOMPARE(lookup.largePicture(), m_data + QStringLiteral("/MelodeckLarge.bmp"));
    }

    // Adding a picture keeps the audio and every other frame, and the file's permissions.
    void writeKeepsAudioAndFrames_data()
    {
        // Each row gives the tag bytes to place before the audio and whether the new picture is a
        // PNG or a JPEG.
        QTest::addColumn<QByteArray>("tagBytes");
        QTest::addColumn<bool>("pngPicture");
        QTest::newRow("v2.3 tag, PNG") << tag(3, {text("TIT2", QStringLiteral("Déjà"), Enc::Utf16LeBom),
                                                   text("TPE1", QStringLiteral("Neon")),
                                                   {"PRIV", QByteArray("owner\0\1\2\3", 9)}}) << true;
        // The last argument to tag adds trailing padding here, as 100 does in the 2.4 row. In both
        // rows the old picture must be replaced, not joined by a second one.
        QTest::newRow("v2.3 with old picture, JPEG") << tag(3, {text("TIT2", QStringLiteral("Déjà"), Enc::Utf16LeBom),
                                                                 text("TPE1", QStringLiteral("Neon")),
                                                                 picture(Id3Fixture::png(4, 4), "image/png")}, 4096)
                                                     << false;
        QTest::newRow("untagged") << QByteArray() << true;
        QTest::newRow("v2.4 tag, kept as 2.4") << tag(4, {text("TIT2", QStringLiteral("Déjà"), Enc::Utf8),
                                                           text("TPE1", QStringLiteral("Neon"), Enc::Utf16Be),
                                                           text("TDRC", QStringLiteral("2024"), Enc::Utf8)}) << true;
        QTest::newRow("v2.4 tag with old picture") << tag(4, {text("TIT2", QStringLiteral("Déjà"), Enc::Utf8),
                                                               picture(Id3Fixture::png(4, 4), "image/png"),
                                                               text("TPE1", QStringLiteral("Neon"))}, 100) << false;
        QTest::newRow("v2.2 tag") << tag(2, {text("TT2", QStringLiteral("Déjà")), text("TP1", QStringLiteral("Neon"))})
                                  << true;
        QTest::newRow("v2.3 with a compressed frame") << tag(3, {compressed(text("TIT2", QStringLiteral("Packed"))),
                                                                 text("TPE1", QStringLiteral("Neon"))}) << true;
        // Unsynchronised: a zero goes after every 0xFF that a false sync could follow.
        const QByteArray plain = tag(3, {text("TIT2", QStringLiteral("Sync")),
                                         {"PRIV", QByteArray("owner\0\xff\xe0\xff\0", 10)}}).mid(10);
        // Applies ID3 unsynchronisation by hand to the tag body after its 10-byte header. A zero
        // goes after each 0xFF that is followed by a zero, by a byte of 0xE0 or more, or by
        // nothing. In the PRIV data, FF E0 FF 00 becomes FF 00 E0 FF 00 00.
        QByteArray unsynchronised;
        for (qsizetype i = 0; i < plain.size(); ++i) {
            unsynchronised += plain[i];
            if (uchar(plain[i]) == 0xFF && (i + 1 == plain.size() || plain[i + 1] == 0 || uchar(plain[i + 1]) >= 0xE0))
                unsynchronised += '\0';
        }
        // 0x80 is the ID3v2 header flag that marks the whole tag as unsynchronised.
        QTest::newRow("v2.3 unsynchronised") << rawTag(3, 0x80, unsynchronised) << false;
        // The extended header and the footer are left out of the new tag.
        const QByteArray modern = QByteArray("\0\0\0\x06\x01\0", 6)
                                  + frameBytes(4, text("TIT2", QStringLiteral("Déjà"), Enc::Utf8))
                                  + frameBytes(4, {"PRIV", QByteArray("owner\0\1\2\3", 9)});
        // The body opens with a six-byte 2.4 extended header: size 6, one flag byte and no flags
        // set. The footer copies the 10-byte header with its identifier changed to 3DI, and flags
        // 0x50 set the extended-header and footer bits.
        QByteArray footer = rawTag(4, 0x50, modern).left(10);
        footer.replace(0, 3, "3DI");
        QTest::newRow("v2.4 with extended header and footer") << rawTag(4, 0x50, modern) + footer << true;
    }
    void writeKeepsAudioAndFrames()
    {
        QFETCH(QByteArray, tagBytes);
        QFETCH(bool, pngPicture);
        const QString path = song(QStringLiteral("write/song.mp3"), tagBytes);
        // Owner read-write plus group read is set here so the check after the write can show that
        // the mode survived.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        const TagInfo before = TagReader::read(path, TagReader::ReadMode::Full);
        // audioOf gives the bytes after the tag, and they must be identical once the picture is
        // in.
        const QByteArray audio = audioOf(path);
        const QByteArray picture = pngPicture ? Id3Fixture::png(32, 32, Qt::yellow) : Id3Fixture::jpeg(32, 32);

        QCOMPARE(AlbumArtTag::write(path, picture), AlbumArtTag::WriteError::None);

        QCOMPARE(audioOf(path), audio);
        QCOMPARE(AlbumArtTag::extract(path).value_or(QByteArray()), picture);
        const Id3v2Scan scan = Id3v2Scan::scanFile(path);
        if (scan.majorVersion() == 2)   // a 2.2 tag stays 2.2, with its three-letter image format
            QCOMPARE(scan.pictureMimeType(), pngPicture ? QByteArray("PNG") : QByteArray("JPG"));
        else
            QCOMPARE(scan.pictureMimeType(), pngPicture ? QByteArray("image/png") : QByteArray("image/jpeg"));
        int pictures = 0;
        // Exactly one APIC frame must remain, so an old picture is replaced rather than
        // duplicated.
        for (const auto& frame : scan.frames())
            pictures += frame.id == "APIC";
        QCOMPARE(pictures, 1);
        if (tagBytes.contains("PRIV"))
            QVERIFY(scan.find("PRIV"));
        // Byte 3 of an ID3v2 header is the major version, and the size guard covers the untagged
        // row. A 2.4 tag must stay 2.4 and keep its TDRC year.
        if (tagBytes.size() > 3 && tagBytes.at(3) == 4) {
            QCOMPARE(scan.majorVersion(), 4);
            if (tagBytes.contains("TDRC"))
                QCOMPARE(scan.text("TDRC"), QStringLiteral("2024"));
        }
        const TagInfo after = TagReader::read(path, TagReader::ReadMode::Full);
        QCOMPARE(after.displayTitle, before.displayTitle);
        QCOMPARE(after.artist, before.artist);
        QVERIFY(after.information.contains(QStringLiteral("Cover Art Data : Yes")));
        // The mask 0x7077 keeps Qt's owner, group and other flags and drops the per-user flags,
        // which depend on who runs the test.
        QCOMPARE(QFile::permissions(path) & 0x7077, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        // No copy is left beside the song.
        QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }

    // Files tagged by a real writer (2.4 and 2.3) keep their tags for a real
    // reader after the picture went in, and the reader finds the picture.
    void realWriterFilesStayReadable_data()
    {
        QTest::addColumn<QString>("version");
        // Each row is the value passed to ffmpeg's -id3v2_version.
        QTest::newRow("ffmpeg 2.4") << "4";
        QTest::newRow("ffmpeg 2.3") << "3";
    }
    void realWriterFilesStayReadable()
    {
        QFETCH(QString, version);
        const QString path = m_dir.filePath(QStringLiteral("real/v%1.mp3").arg(version));
        QDir().mkpath(QFileInfo(path).absolutePath());
        // ffmpeg builds a one-second sine tone from the lavfi source and tags it with a non-ASCII
        // title and artist in the chosen ID3 version.
        Id3Fixture::run(QStringLiteral("ffmpeg"),
                        {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-f"),
                         QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("sine=duration=1"),
                         QStringLiteral("-id3v2_version"), version, QStringLiteral("-metadata"),
                         QStringLiteral("title=Café Ünïcode"), QStringLiteral("-metadata"),
                         QStringLiteral("artist=Neon Harbour"), path});
        const QByteArray audio = audioOf(path);
        const QByteArray art = Id3Fixture::png(16, 16, Qt::darkRed);
        QCOMPARE(AlbumArtTag::write(path, art), AlbumArtTag::WriteError::None);
        QCOMPARE(audioOf(path), audio);
        QProcess probe;
        // ffprobe reports the title and artist format tags and each stream's codec. The added
        // picture appears as a stream whose codec_name is png.
        probe.start(QStringLiteral("ffprobe"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                                                QStringLiteral("format_tags=title,artist:stream=codec_name"),
                                                QStringLiteral("-of"), QStringLiteral("default=nw=1"), path});
        QVERIFY(probe.waitForFinished(60000));
        const QString out = QString::fromUtf8(probe.readAllStandardOutput());
        QVERIFY2(out.contains(QStringLiteral("TAG:title=Café Ünïcode")), qPrintable(out));
        QVERIFY2(out.contains(QStringLiteral("TAG:artist=Neon Harbour")), qPrintable(out));
        QVERIFY2(out.contains(QStringLiteral("codec_name=png")), qPrintable(out));
        // Melodeck's own reader must also find the same title after the write.
        QCOMPARE(TagReader::read(path).displayTitle, QStringLiteral("Café Ünïcode"));
    }

    void writeRefusals_data()
    {
        // Each row holds the tag bytes before the audio, the picture to write, whether the song is
        // made read-only, and the expected WriteError as an int.
        QTest::addColumn<QByteArray>("tagBytes");
        QTest::addColumn<QByteArray>("picture");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<int>("error");
        QByteArray unknownFlag = tag(3, {text("TIT2", QStringLiteral("Odd"))});
        // Byte 5 is the ID3v2 header flags byte, and 0x01 is a bit that version 2.3 does not
        // define.
        unknownFlag[5] = '\x01';
        QTest::newRow("header flag the version does not define") << unknownFlag << Id3Fixture::png() << false
                                                                << int(AlbumArtTag::WriteError::UnsupportedTag);
        QByteArray paddingJunk = tag(3, {text("TIT2", QStringLiteral("Odd"))}, 32);
        // A non-zero byte eight bytes before the end falls inside the 32 bytes of padding.
        paddingJunk[paddingJunk.size() - 8] = 'x';
        QTest::newRow("bytes in the padding") << paddingJunk << Id3Fixture::png() << false
                                              << int(AlbumArtTag::WriteError::UnsupportedTag);
        QTest::newRow("two tags in a row") << tag(3, {text("TIT2", QStringLiteral("A"))}) + tag(3, {text("TIT2", QStringLiteral("B"))})
                                           << Id3Fixture::png() << false << int(AlbumArtTag::WriteError::UnsupportedTag);
        // The bytes start like a GIF but are not a picture, and the song is untagged.
        QTest::newRow("not a picture") << QByteArray() << QByteArray("GIF89a not really") << false
                                       << int(AlbumArtTag::WriteError::NotAPicture);
        QTest::newRow("read-only song") << QByteArray() << Id3Fixture::png() << true
                                        << int(AlbumArtTag::WriteError::CannotWrite);
    }
    void writeRefusals()
    {
        QFETCH(QByteArray, tagBytes);
        QFETCH(QByteArray, picture);
        QFETCH(bool, readOnly);
        QFETCH(int, error);
        const QString path = song(QStringLiteral("refuse/song.mp3"), tagBytes);
        if (readOnly)
            QFile::setPermissions(path, QFile::ReadOwner);
        // Every refusal must leave the file byte for byte as it was.
        const QByteArray original = readAll(path);
        QCOMPARE(int(AlbumArtTag::write(path, picture)), error);
        QCOMPARE(readAll(path), original);
        // Write permission is restored because every row reuses refuse/song.mp3, and the next row
        // must replace it.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }

    // Adding a picture leaves every other frame as it was, byte for byte: a
    // UTF-16 comment whose empty description carries its byte-order mark
    // keeps it, and an independent reader still finds the comment.
    void otherFramesKeepTheirBytes_data()
    {
        // major picks the tag version, and oldPicture adds an existing APIC frame as the second
        // frame.
        QTest::addColumn<int>("major");
        QTest::addColumn<bool>("oldPicture");
        QTest::newRow("v2.3") << 3 << false;
        QTest::newRow("v2.3 with old picture") << 3 << true;
        QTest::newRow("v2.4") << 4 << false;
    }
    void otherFramesKeepTheirBytes()
    {
        QFETCH(int, major);
        QFETCH(bool, oldPicture);
        const QString remark = QStringLiteral("Remastered in 2021, déjà vu");
        // The comment text is UTF-16LE with a byte-order mark: FF FE, then each character's low
        // byte and high byte, so é (U+00E9) becomes E9 00.
        QByteArray commentText = "\xFF\xFE";
        for (QChar c : remark)
            commentText += QByteArray(1, char(c.unicode() & 0xFF)) + char(c.unicode() >> 8);
        // The COMM frame holds encoding 1, language eng, and an empty description written as a
        // byte-order mark plus a two-byte terminator, which makes eight bytes before the text.
        QList<Frame> frames = {text("TIT2", QStringLiteral("Café Night"), Enc::Utf16LeBom),
                               {"COMM", QByteArray("\x01" "eng" "\xFF\xFE\0\0", 8) + commentText},
                               text("TPE1", QStringLiteral("Neon Harbour")),
                               {"PRIV", QByteArray("owner\0\1\2\3", 9)}};
        if (oldPicture)
            frames.insert(1, picture(Id3Fixture::png(4, 4), "image/png", Enc::Utf16LeBom));
        const QString path = song(QStringLiteral("bytes/song.mp3"), tag(major, frames, 256));
        const QList<QByteArray> before = framesBesidesPictures(path);
        // The four frames are TIT2, COMM, TPE1 and PRIV.
        QCOMPARE(before.size(), 4);
        // ffprobe must read the comment before the write too, so a failure after it points at the
        // write.
        QCOMPARE(probedTags(path).value(QStringLiteral("comment")), remark);

        QCOMPARE(AlbumArtTag::write(path, Id3Fixture::jpeg(24, 24)), AlbumArtTag::WriteError::None);

        QCOMPARE(framesBesidesPictures(path), before);
        const auto tags = probedTags(path);
        QCOMPARE(tags.value(QStringLiteral("comment")), remark);
        QCOMPARE(tags.value(QStringLiteral("title")), QStringLiteral("Café Night"));
        QCOMPARE(AlbumArtTag::extract(path).value_or(QByteArray()), Id3Fixture::jpeg(24, 24));
        // The old picture's place, encoding and description are kept.
        if (oldPicture) {
            // The old picture was inserted at index 1, so that slot must still hold the APIC frame
            // after the write.
            const QByteArray replaced = storedFrames(path).at(1);
            QVERIFY(replaced.startsWith("APIC"));
            // After the 10-byte frame header come encoding 1, image/jpeg with its terminator,
            // picture type byte 3 and the FF FE that opens the description: 1 + 10 + 1 + 1 + 2 =
            // 15 bytes.
            QVERIFY(replaced.mid(10).startsWith(QByteArray("\x01image/jpeg\0\x03\xFF\xFE", 15)));
        }
    }

    // A write killed half way leaves its copy under the one name the next
    // write of the same song looks for; that write removes it.
    void staleCopyIsRemoved()
    {
        const QString path = song(QStringLiteral("stale/Song [Live].mp3"), tag(3, {text("TIT2", QStringLiteral("Live"))}));
        // workingCopyPath is where a write stages the new file: in the same folder, under a name
        // that starts with a dot and the song's name, brackets kept.
        const QString copy = AlbumArtTag::workingCopyPath(path);
        QCOMPARE(QFileInfo(copy).absolutePath(), QFileInfo(path).absolutePath());
        QVERIFY(QFileInfo(copy).fileName().startsWith(QStringLiteral(".Song [Live].mp3")));
        // A 3 MiB file of junk is placed under that name, as if left by an interrupted write.
        TestSupport::writeFile(copy, QByteArray(3 * 1024 * 1024, 'x'));
        const QByteArray audio = audioOf(path);
        QCOMPARE(AlbumArtTag::write(path, Id3Fixture::png()), AlbumArtTag::WriteError::None);
        // Afterwards only the song is left, so the leftover neither blocked the write nor survived
        // it.
        QCOMPARE(folderEntries(path), QStringList{QStringLiteral("Song [Live].mp3")});
        QCOMPARE(audioOf(path), audio);
        QCOMPARE(AlbumArtTag::extract(path).value_or(QByteArray()), Id3Fixture::png());
        // A song name near the longest a file name may be still gets its own copy name.
        const QString longName = QString(QLatin1Char('n')).repeated(250) + QStringLiteral(".mp3");
        // 250 letters plus .mp3 make a 254-byte name. The working copy's name must still come to
        // exactly 255 bytes once encoded.
        QCOMPARE(QFile::encodeName(QFileInfo(AlbumArtTag::workingCopyPath(m_dir.filePath(longName))).fileName()).size(), 255);
    }

    // A program killed in the middle of adding a picture leaves the song
    // whole, and the next write leaves nothing but the song.
    void killedWriteLeavesSongWhole()
    {
        // In the child run, this variable holds the song path, and the slot does nothing but write
        // that song until it is killed.
        const QByteArray childSong = qgetenv("MELODECK_ART_WRITE_FOREVER");
        if (!childSong.isEmpty()) {
            // The child: writes until it is killed.
            const QByteArray art = Id3Fixture::png(64, 64, Qt::magenta);
            for (;;)
                AlbumArtTag::write(QFile::decodeName(childSong), art);
        }
        QByteArray audio;
        // At least 12 MiB of audio makes each write slow enough to be caught while its copy
        // exists.
        while (audio.size() < 12 * 1024 * 1024)
            audio += mp3Audio(2);
        const QString path = TestSupport::writeFile(m_dir.filePath(QStringLiteral("killed/song.mp3")),
                                                    tag(3, {text("TIT2", QStringLiteral("Big"))}) + audio);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("MELODECK_ART_WRITE_FOREVER"), path);
        child.setProcessEnvironment(env);
        // The child is this same test program, started with this slot's name so only this slot
        // runs in it.
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("killedWriteLeavesSongWhole")});
        QVERIFY(child.waitForStarted());
        // Killed while a copy is beside the song.
        bool copying = false;
        // Polls about once a millisecond, up to 60000 times, for a second entry beside the song,
        // and stops early if the child exits.
        for (int i = 0; i < 60000 && !copying && child.state() == QProcess::Running; ++i) {
            copying = folderEntries(path).size() > 1;
            if (!copying)
                QThread::msleep(1);
        }
        child.kill();
        child.waitForFinished();
        // The kill must have landed while a copy existed. Even so, the song's audio is unchanged
        // and its tag still scans and reads.
        QVERIFY(copying);
        QCOMPARE(audioOf(path), audio);
        QCOMPARE(Id3v2Scan::scanFile(path).verdict(), Id3v2Scan::Verdict::Ok);
        QCOMPARE(TagReader::read(path).displayTitle, QStringLiteral("Big"));

        // The next write must remove the orphaned copy and still succeed.
        QCOMPARE(AlbumArtTag::write(path, Id3Fixture::jpeg()), AlbumArtTag::WriteError::None);
        QCOMPARE(folderEntries(path), QStringList{QStringLiteral("song.mp3")});
        QCOMPARE(audioOf(path), audio);
        QCOMPARE(AlbumArtTag::extract(path).value_or(QByteArray()), Id3Fixture::jpeg());
    }

    // Nothing but regular files is opened: a FIFO named like a song or a
    // picture reads as missing at once instead of waiting for a writer.
    void fifoIsNeverOpened_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::newRow("picture lookup") << "lookup";
        QTest::newRow("extract") << "extract";
        QTest::newRow("add picture to song") << "write";
        QTest::newRow("read chosen picture") << "picture";
    }
    void fifoIsNeverOpened()
    {
        QFETCH(QString, operation);
        QTemporaryDir dir(TestSupport::homeDir() + QStringLiteral("/work-XXXXXX"));
        // The FIFO is named art.jpg for reading a chosen picture and x.mp3 for the song
        // operations.
        const QString fifo = dir.filePath(operation == QLatin1String("picture") ? QStringLiteral("art.jpg")
                                                                                : QStringLiteral("x.mp3"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        bool ok = false;
        // Each branch records whether the operation treated the FIFO as missing: the default art,
        // no picture, CannotReadSong, or empty bytes.
        const auto work = [&] {
            if (operation == QLatin1String("lookup")) {
                AlbumArtLookup lookup(TempPictures::mainPicturePath(), m_data);
                const auto result = lookup.lookup(fifo);
                ok = !result.embedded && result.smallPicture == m_data + QStringLiteral("/Melodeck.bmp");
            } else if (operation == QLatin1String("extract")) {
                ok = !AlbumArtTag::extract(fifo).has_value();
            } else if (operation == QLatin1String("write")) {
                ok = AlbumArtTag::write(fifo, Id3Fixture::png()) == AlbumArtTag::WriteError::CannotReadSong;
            } else {
                ok = AlbumArtTag::readPictureFile(fifo).isEmpty();
            }
        };
        // finishesWithin bounds the work to 10000 ms, because opening a FIFO for reading with no
        // writer would wait.
        QVERIFY(finishesWithin(work, 10000, fifo));
        QVERIFY(ok);
        QCOMPARE(QFileInfo(fifo).isFile(), false);   // still the FIFO, not replaced
        // Nothing else was created in the folder.
        QCOMPARE(folderEntries(fifo).size(), 1);
    }

    void extractIsByteForByte()
    {
        const QByteArray png = Id3Fixture::png(20, 10, Qt::cyan);
        // PNG bytes are stored under the MIME type image/jpeg, and extract returns them exactly as
        // stored, whatever the declared type.
        const QString path = song(QStringLiteral("extract/song.mp3"), tag(3, {picture(png, "image/jpeg")}));
        const auto bytes = AlbumArtTag::extract(path);
        QVERIFY(bytes.has_value());
        const QString target = m_dir.filePath(QStringLiteral("extract/out.jpg"));
        QVERIFY(AlbumArtTag::saveFile(target, *bytes));
        QCOMPARE(readAll(target), png);
        const QString bare = song(QStringLiteral("extract/bare.mp3"), tag(3, {text("TIT2", QStringLiteral("No art"))}));
        // A tag without an APIC frame gives no value rather than empty bytes.
        QVERIFY(!AlbumArtTag::extract(bare).has_value());
        // A 2.4 tag's picture comes out too.
        const QString modern = song(QStringLiteral("extract/modern.mp3"), tag(4, {picture(png, "image/png", Enc::Utf8)}));
        QCOMPARE(AlbumArtTag::extract(modern).value_or(QByteArray()), png);
    }

    // The worker counts only written files and names the others.
    void workerCountsWrittenFiles()
    {
        QStringList songs;
        for (int i = 0; i < 3; ++i)
            songs << song(QStringLiteral("worker/%1.mp3").arg(i), tag(3, {text("TIT2", QStringLiteral("S%1").arg(i))}));
        // A 2.3 tag with an undefined header flag is inserted at index 1, and the write refuses
        // it.
        QByteArray unknownFlag = tag(3, {text("TIT2", QStringLiteral("P"))});
        unknownFlag[5] = '\x01';
        songs.insert(1, song(QStringLiteral("worker/odd.mp3"), unknownFlag));
        const QString picture = TestSupport::writeFile(m_dir.filePath(QStringLiteral("worker/art.png")), Id3Fixture::png());
        AlbumArtWorker worker;
        QSignalSpy done(&worker, &AlbumArtWorker::finished);
        QSignalSpy files(&worker, &AlbumArtWorker::fileDone);
        QVERIFY(worker.start(songs, picture));
        QVERIFY(done.wait(60000));
        // finished carries the written count, the list of songs not written, and the cancelled
        // flag.
        QCOMPARE(done.first().at(0).toInt(), 3);
        QCOMPARE(done.first().at(1).toStringList(), QStringList{songs.at(1)});
        QCOMPARE(done.first().at(2).toBool(), false);
        QCOMPARE(files.size(), 4);
        // fileDone is emitted once per song. For index 1 its success flag is false, and on the
        // fourth signal its third argument is 3, equal to the written count.
        QCOMPARE(files.at(1).at(1).toBool(), false);
        QCOMPARE(files.at(3).at(2).toInt(), 3);
        QVERIFY(!worker.isRunning());
    }

    void workerCancelsBetweenFiles()
    {
        QStringList songs;
        // The songs are untagged, so every write can succeed.
        for (int i = 0; i < 5; ++i)
            songs << song(QStringLiteral("cancel/%1.mp3").arg(i), QByteArray());
        const QString picture = TestSupport::writeFile(m_dir.filePath(QStringLiteral("cancel/art.jpg")), Id3Fixture::jpeg());
        AlbumArtWorker worker;
        // Cancel while the second file is being written: it is finished, no more start.
        connect(&worker, &AlbumArtWorker::fileStarted, &worker, [&](int index) {
            if (index == 1)
                worker.cancel();
        }, Qt::DirectConnection);
        QSignalSpy done(&worker, &AlbumArtWorker::finished);
        QVERIFY(worker.start(songs, picture));
        // A second start while a run is going returns false.
        QVERIFY(!worker.start(songs, picture));
        QVERIFY(done.wait(60000));
        // Files 0 and 1 are written, so the count is 2 and the cancelled flag is true.
        QCOMPARE(done.first().at(0).toInt(), 2);
        QCOMPARE(done.first().at(2).toBool(), true);
        QVERIFY(AlbumArtTag::extract(songs.at(1)).has_value());
        QVERIFY(!AlbumArtTag::extract(songs.at(2)).has_value());
    }
};

MELODECK_TEST_MAIN(AlbumArtTest)
#include "tst_albumart.moc"
