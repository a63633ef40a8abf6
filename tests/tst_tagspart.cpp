/*
 * Tests TagsPart against FakeWindow, a dialog implementing TagsHost that holds the picture label
 * and two buttons the part finds by numeric object name. initTestCase points XDG_RUNTIME_DIR at a
 * private test folder and writes the default bitmaps into a data folder. The cases drive the
 * picture through timers and worker lookups, and check that tags and pictures for a starting song
 * arrive from the worker without the GUI thread opening song files. They also press the
 * information and add-art buttons with scripted prompts and confirm that adding art leaves the
 * audio bytes unchanged.
 */
#include "platform/ui/ScriptedPrompts.h"
#include "settings/core/Settings.h"
#include "support/Id3Fixture.h"
#include "support/TestSupport.h"
#include "tags/core/AlbumArtTag.h"
#include "tags/core/Id3File.h"
#include "tags/ui/AlbumCoverWindow.h"
#include "tags/ui/AddAlbumArtDialog.h"
#include "tags/ui/PictureControl.h"
#include "tags/core/Id3v2Scan.h"
#include "tags/ui/TagsHost.h"
#include "tags/ui/TagsPart.h"
#include "tags/core/TempPictures.h"
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

using namespace Id3Fixture;

namespace {

using TestSupport::readAll;


// A stand-in main window with the controls the part uses.
class FakeWindow : public QDialog, public TagsHost {
public:
    // Builds the controls the part finds by id: 1003 is a picture label with a fixed geometry, and
    // 1170 and 1171 are plain buttons.
    explicit FakeWindow(const QString& data) : m_data(data)
    {
        auto* picture = new QLabel(this);
        picture->setObjectName(QStringLiteral("1003"));
        picture->setGeometry(10, 10, 80, 70);
        for (int id : {1170, 1171}) {
            auto* b = new QPushButton(this);
            b->setObjectName(QString::number(id));
        }
    }
    QWidget* hostWindow() override { return this; }
    QWidget* control(int id) const override { return findChild<QWidget*>(QString::number(id)); }
    // Moves the replacement into this window with the old control's geometry and name, then
    // deletes the old one, so later control(id) calls find the replacement; id must name an
    // existing control, since old is used unchecked.
    QWidget* replaceControl(int id, QWidget* replacement) override
    {
        QWidget* old = control(id);
        replacement->setParent(this);
        replacement->setGeometry(old->geometry());
        replacement->setObjectName(old->objectName());
        delete old;
        return replacement;
    }
    Settings& settings() override { return m_settings; }
    QString dataFolder() const override { return m_data; }
    void showStatus(const QString& text, int) override { statuses << text; }
    void setDisplayTitle(const QString& title) override { displayTitle = title; }
    // Goes to whatever control 1003 is at call time, so after replacement the part's picture
    // control gets the artist as its tool tip.
    void setAlbumDescription(const QString& artist) override { control(1003)->setToolTip(artist); }
    bool listEmpty() const override { return songs.isEmpty(); }
    QString currentSong() const override { return current; }
    QString caretSong() const override { return caret; }
    QStringList selectedSongs() const override { return selected; }
    bool busy() const override { return isBusy; }
    void reselectCurrentSong() override {}
    // Counted so a test can see the part cancel the list's paging.
    void cancelPendingListPaging() override { ++pagingCancels; }
    bool isStopped() const override { return stopped; }
    // Records the stop and counts it; the add-art test expects exactly one.
    void stopPlayback() override
    {
        stopped = true;
        ++stops;
    }

    // Public state that tests set to shape the list, current song, caret and selection, and read
    // to see what the part reported.
    QStringList songs, selected, statuses;
    QString current, caret, displayTitle;
    bool isBusy = false, stopped = true;
    int stops = 0, pagingCancels = 0;

private:
    Settings m_settings;
    QString m_data;
};

} // namespace

class TagsPartTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir{TestSupport::homeDir() + QStringLiteral("/work-XXXXXX")};   // removed with the test home
    // Data folder holding the default bitmaps.
    QString m_data;
    // Blue 12 by 12 PNG used as cover art in every case.
    QByteArray m_art;

private slots:
    void initTestCase()
    {
        // Sets owner-only access, which the XDG base directory rules require of a runtime folder,
        // before the folder becomes XDG_RUNTIME_DIR.
        QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_dir.path()));
        // The reset comes after the environment change, so nothing TempPictures kept from before
        // carries over.
        TempPictures::resetForTesting();
        m_data = m_dir.path() + QStringLiteral("/Data/");
        QImage small(4, 4, QImage::Format_RGB32);
        small.fill(Qt::gray);
        QDir().mkpath(m_data);
        // The part shows Melodeck.bmp as its default picture, and the cases compare against this
        // path.
        small.save(m_data + QStringLiteral("Melodeck.bmp"), "BMP");
        small.save(m_data + QStringLiteral("MelodeckLarge.bmp"), "BMP");
        m_art = png(12, 12, Qt::blue);
    }

    void pictureFollowsTheSongAndOpensTheView()
    {
        FakeWindow window(m_data);
        TagsPart part(window);
        QVERIFY(part.picture());
        // The part has put its picture control in place of the label with id 1003.
        QCOMPARE(window.control(1003), part.picture());
        const QString embedded = TestSupport::writeFile(m_dir.filePath(QStringLiteral("view/a.mp3")),
                                                        tag(3, {text("TIT2", QStringLiteral("Blue")),
                                                                text("TPE1", QStringLiteral("Neon")),
                                                                picture(m_art, "image/png")}) + mp3Audio(1));
        window.songs = {embedded};
        window.current = embedded;
        part.readSong(embedded);
        // Fires the refresh timer directly instead of waiting for it; the lookup still finishes
        // asynchronously, hence the retrying compare.
        part.runTimer(TagsTimer::PictureRefresh);
        // Embedded art is written to the main temporary picture file and shown from there.
        QTRY_COMPARE(part.picture()->path(), TempPictures::mainPicturePath());
        QCOMPARE(part.picture()->image().pixelColor(0, 0), QColor(Qt::blue));
        QCOMPARE(part.picture()->toolTip(), QStringLiteral("Neon"));

        // Opening the view drops the pending selection lookups and the list's paging.
        part.pictureForSelectionLater();
        // pictureForSelectionLater arms both lookup timers.
        QVERIFY(part.timers().isArmed(int(TagsTimer::PictureRefresh)));
        QVERIFY(part.timers().isArmed(int(TagsTimer::CaretRowPicture)));
        // A double-click toggles the album view: this one opens it, and the second click below
        // closes it.
        emit part.picture()->doubleClicked();
        QVERIFY(part.albumViewOpen());
        QVERIFY(!part.timers().isArmed(int(TagsTimer::PictureRefresh)));
        QVERIFY(!part.timers().isArmed(int(TagsTimer::CaretRowPicture)));
        QCOMPARE(window.pagingCancels, 1);
        QCOMPARE(part.albumView()->shownTitle(), QStringLiteral("Blue"));
        QCOMPARE(part.albumView()->largePicture(), TempPictures::mainPicturePath());
        emit part.picture()->doubleClicked();
        QVERIFY(!part.albumViewOpen());

        // An empty list shows the default picture.
        window.songs.clear();
        // With the list empty, the caret lookup falls back to the default bitmap from the data
        // folder.
        part.runTimer(TagsTimer::CaretRowPicture);
        QCOMPARE(part.picture()->path(), m_data + QStringLiteral("Melodeck.bmp"));
        // shutdown deletes the main temporary picture.
        part.shutdown();
        QVERIFY(!QFile::exists(TempPictures::mainPicturePath()));
    }

    // A song that starts gets its tags from the worker: the newest request's
    // title arrives through the signal, an older one's is dropped, and the
    // GUI thread opens no song file for it.
    void songTagsArriveFromTheWorker()
    {
        FakeWindow window(m_data);
        TagsPart part(window);
        const QString older = TestSupport::writeFile(m_dir.filePath(QStringLiteral("async/older.mp3")),
                                                     tag(3, {text("TIT2", QStringLiteral("Older")),
                                                             text("TPE1", QStringLiteral("Old Band"))}) + mp3Audio(1));
        const QString newer = TestSupport::writeFile(m_dir.filePath(QStringLiteral("async/newer.mp3")),
                                                     tag(3, {text("TIT2", QStringLiteral("Newer")),
                                                             text("TPE1", QStringLiteral("New Band"))}) + mp3Audio(1));
        QSignalSpy read(&part, &TagsPart::songTagsRead);
        // Counts the file opens made on the GUI thread; comparing at the end shows the worker did
        // all the reads.
        const int guiOpens = Id3File::opensOnThisThread();
        part.requestSongTags(older);
        // The second request supersedes the first before either finishes.
        part.requestSongTags(newer);
        QTRY_COMPARE(read.count(), 1);
        // Waiting for the worker and flushing queued events lets any late result of the older
        // request arrive, and the count must still be one.
        part.waitForWorker();
        QCoreApplication::processEvents();
        QCOMPARE(read.count(), 1);
        QCOMPARE(read.first().at(0).toString(), newer);
        QCOMPARE(read.first().at(1).value<TagInfo>().displayTitle, QStringLiteral("Newer"));
        QCOMPARE(part.lastRead().displayTitle, QStringLiteral("Newer"));
        // The artist of the newest read becomes the picture's tool tip.
        QCOMPARE(part.picture()->toolTip(), QStringLiteral("New Band"));
        QCOMPARE(Id3File::opensOnThisThread(), guiOpens);
    }

    // The picture lookup of a song start runs on the worker too; when the
    // list empties meanwhile, the default picture stays.
    void songStartPictureComesFromTheWorker()
    {
        FakeWindow window(m_data);
        TagsPart part(window);
        const QString song = TestSupport::writeFile(m_dir.filePath(QStringLiteral("start/a.mp3")),
                                                    tag(3, {text("TIT2", QStringLiteral("Start")),
                                                            picture(m_art, "image/png")}) + mp3Audio(1));
        window.songs = {song};
        window.current = song;
        const int guiOpens = Id3File::opensOnThisThread();
        // This lookup also runs on the worker, so the path is polled.
        part.lookUpPicture(TagsPart::Which::Selected);
        QTRY_COMPARE(part.picture()->path(), TempPictures::mainPicturePath());
        QCOMPARE(part.picture()->image().pixelColor(0, 0), QColor(Qt::blue));
        QCOMPARE(Id3File::opensOnThisThread(), guiOpens);

        // The list is emptied between the forced caret lookup and the last Selected lookup, so
        // once the worker drains, the default picture must be shown.
        window.caret = song;
        part.lookUpPicture(TagsPart::Which::CaretForced);
        window.songs.clear();
        part.lookUpPicture(TagsPart::Which::Selected);
        part.waitForWorker();
        QCoreApplication::processEvents();
        QCOMPARE(part.picture()->path(), m_data + QStringLiteral("Melodeck.bmp"));
    }

    void fileInformationButton()
    {
        // ScriptedPrompts records each message shown and supplies queued answers and file picks.
        ScriptedPrompts prompts;
        FakeWindow window(m_data);
        TagsPart part(window);
        // Button 1170 shows file information for the current song; with an empty list it shows
        // nothing.
        qobject_cast<QPushButton*>(window.control(1170))->click();
        QVERIFY(prompts.asked.isEmpty());   // empty list: nothing
        const QString song = TestSupport::writeFile(m_dir.filePath(QStringLiteral("info/b.mp3")),
                                                    tag(3, {text("TIT2", QStringLiteral("Info Song"))}) + mp3Audio(1));
        window.songs = {song};
        window.current = song;
        qobject_cast<QPushButton*>(window.control(1170))->click();
        QCOMPARE(prompts.asked.size(), 1);
        QCOMPARE(prompts.asked.first().caption, QStringLiteral("Melodeck - File Information"));
        QVERIFY(prompts.asked.first().text.startsWith(QStringLiteral("Title : Info Song\n\n")));
        // The text includes the file size line, so the song was read with file details.
        QVERIFY(prompts.asked.first().text.contains(QStringLiteral("\nFile Size : ")));
        // Showing the information also passes the song's title to the host.
        QCOMPARE(window.displayTitle, QStringLiteral("Info Song"));
        // While the host is busy, button 1171 only reports the busy status.
        window.isBusy = true;
        qobject_cast<QPushButton*>(window.control(1171))->click();
        QCOMPARE(window.statuses, QStringList{QStringLiteral("Busy Please Wait")});
    }

    // Three songs, one of them playing: the player stops, every song gets the
    // picture, the audio stays byte for byte, and extracting gives the picture back.
    void addToThreeSongsWhileOnePlays()
    {
        ScriptedPrompts prompts;
        FakeWindow window(m_data);
        TagsPart part(window);
        QStringList songs;
        QList<QByteArray> audio;
        // Each song gets its own title and 2 seconds of audio, and its audio bytes are kept to
        // compare after the tag rewrite.
        for (int i = 0; i < 3; ++i) {
            songs << TestSupport::writeFile(m_dir.filePath(QStringLiteral("add/%1.mp3").arg(i)),
                                            tag(3, {text("TIT2", QStringLiteral("Song %1").arg(i))}) + mp3Audio(2));
            audio << audioOf(songs.last());
        }
        const QString picturePath = TestSupport::writeFile(m_dir.filePath(QStringLiteral("add/cover.png")), m_art);
        // All three songs are selected, the second is playing and the caret sits on the first.
        window.songs = window.selected = songs;
        window.current = songs.at(1);
        window.caret = songs.at(0);
        window.stopped = false;
        // Queued in order: the picture file to add, then Ok to the question about stopping the
        // playing song.
        prompts.files.enqueue({picturePath});
        prompts.answers.enqueue(Prompts::Answer::Ok);   // stop the playing song
        QString counts;
        // The zero-delay timer fires only once an event loop runs, which here is the one the
        // dialog opened by the button click below runs; it finds the visible AddAlbumArtDialog and
        // drives it.
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* add = qobject_cast<AddAlbumArtDialog*>(w); add && add->isVisible()) {
                    QSignalSpy done(add, &AddAlbumArtDialog::runFinished);
                    // Button 1004 starts the run; the spy waits up to 60 s for it to finish before
                    // the count text is read and button 2 closes the dialog.
                    add->button(1004)->click();
                    done.wait(60000);
                    counts = add->countText();
                    add->button(2)->click();
                    return;
                }
            }
        });
        qobject_cast<QPushButton*>(window.control(1171))->click();
        // The playing song forced exactly one stop.
        QCOMPARE(window.stops, 1);
        QCOMPARE(counts, QStringLiteral("3 Files Processed"));
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(audioOf(songs.at(i)), audio.at(i));
            // AlbumArtTag::extract gives back exactly the PNG bytes that were added.
            QCOMPARE(AlbumArtTag::extract(songs.at(i)).value_or(QByteArray()), m_art);
        }
        // The new art shows as soon as it is looked up.
        QTRY_VERIFY(part.picture()->hasImage());
        QCOMPARE(part.picture()->image().pixelColor(0, 0), QColor(Qt::blue));

        // Extract (one row selected) writes the PNG bytes under a ".jpg" name.
        window.selected = {songs.at(2)};
        window.caret = songs.at(2);
        const QString target = m_dir.filePath(QStringLiteral("add/extracted.jpg"));
        prompts.files.enqueue({target});
        // extractAlbumArt takes its target from the queued file pick.
        part.extractAlbumArt();
        QCOMPARE(readAll(target), m_art);
    }
};

MELODECK_TEST_MAIN(TagsPartTest)
#include "tst_tagspart.moc"
