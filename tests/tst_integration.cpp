// The main window with all its parts joined: a song's tags give the title
// the window shows, and the list's selection brings the row's picture.
#include "app/ui/MainWindow.h"
#include "platform/audio/SoundDevice.h"
#include "playback/ui/PlaybackPart.h"
#include "playback/core/PlaybackController.h"
#include "playback/core/PlayState.h"
#include "playback/ui/Transport.h"
#include "playlist/core/PlayCursor.h"
#include "playlist/core/PlaylistModel.h"
#include "playlist/ui/PlaylistPart.h"
#include "playlist/ui/PlaylistView.h"
#include "support/AudioFixtures.h"
#include "support/Id3Fixture.h"
#include "support/ProgramWindow.h"
#include "support/TestSupport.h"
#include "tags/ui/PictureControl.h"
#include "tags/ui/TagsPart.h"
#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QListView>
#include <QSettings>
#include <memory>

namespace {
// Upper bound in milliseconds for the wait until the sound device reports that it is playing.
constexpr int kWaitMs = 20000;

// Writes an MP3 under the home folder with an ID3 tag holding the title and artist, and returns
// the path from writeFile. The tag title differs from the file name, so a case can tell which of
// the two the window shows.
QString song(const QString& folder, const QString& name, const QString& title, const QString& artist)
{
    using namespace Id3Fixture;
    const QString dir = TestSupport::homeDir() + QLatin1Char('/') + folder;
    QDir().mkpath(dir);
    const QByteArray bytes = tag(3, {text("TIT2", title), text("TPE1", artist)}, 64) + mp3Audio(3);
    return TestSupport::writeFile(dir + QLatin1Char('/') + name, bytes);
}
}

class IntegrationTest : public QObject {
    Q_OBJECT
    QString m_first;
    QString m_second;
    QString m_folderPicture;

    // Clears the stored settings, builds a window and unchecks control 1017 if it is checked. The
    // two songs then become the list, with row 0 selected.
    std::unique_ptr<MainWindow> window()
    {
        QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Harmonvale"),
                  QStringLiteral("Melodeck"))
            .clear();
        auto w = TestSupport::programWindow();
        if (auto* random = w->control<QAbstractButton>(1017); random && random->isChecked())
            random->click();
        w->playlist().model().setMaster({m_first, m_second});
        w->playlist().view().selectOnly(0);
        return w;
    }

private slots:
    void initTestCase()
    {
        m_first = song("one", "first-file.mp3", "Morning Tag Title", "Alpha Artist");
        m_second = song("two", "second-file.mp3", "Evening Tag Title", "Beta Artist");
        // Folder.jpg sits only beside the second song, so seeing it can be traced to selecting row
        // 1.
        m_folderPicture = TestSupport::writeFile(TestSupport::homeDir() + "/two/Folder.jpg", Id3Fixture::jpeg(16, 16));
    }

    void playingShowsTheTagTitle()
    {
        MELODECK_NEED_SOUND();
        auto w = window();
        w->control<QAbstractButton>(1016)->click();
        // Polls the device mode for up to kWaitMs, because playback starts asynchronously.
        QTRY_COMPARE_WITH_TIMEOUT(w->playback().transport().device().mode(), int(PlayerDevice::Playing), kWaitMs);
        QCOMPARE(w->playCursor().currentSong(), m_first);
        QVERIFY2(w->displayTitle().contains("Morning Tag Title"), qPrintable(w->displayTitle()));
        // The file name must not appear in the title, which shows the title came from the tag.
        QVERIFY(!w->displayTitle().contains("first-file"));
        QCOMPARE(w->control<QLabel>(1007)->text(), w->displayTitle());
        // The picture tooltip follows the playing song's artist.
        QVERIFY(w->tipState().albumDescription.contains("Alpha Artist"));
        w->control<QAbstractButton>(1008)->click();   // Stop
        QCOMPARE(w->playback().transport().state(), PlayState::Stopped);
    }

    void selectingARowShowsItsFolderPicture()
    {
        auto w = window();
        PictureControl* picture = w->tags()->picture();
        QVERIFY(picture);
        // The picture must not already be the folder picture, so the later match comes from the
        // selection.
        QVERIFY(picture->path() != m_folderPicture);
        // As the user picks it: through the list's own selection.
        auto* list = w->control<QListView>(1001);
        QVERIFY(list);
        // Setting the current index through the selection model arms both tags timers.
        // CaretRowPicture is then run directly, and QTRY_COMPARE waits for the picture path to
        // change.
        list->selectionModel()->setCurrentIndex(list->model()->index(1, 0), QItemSelectionModel::ClearAndSelect);
        QVERIFY(w->tags()->timers().isArmed(int(TagsTimer::PictureRefresh)));
        QVERIFY(w->tags()->timers().isArmed(int(TagsTimer::CaretRowPicture)));
        w->tags()->runTimer(TagsTimer::CaretRowPicture);
        QTRY_COMPARE(picture->path(), m_folderPicture);
    }
};

MELODECK_TEST_MAIN(IntegrationTest)
#include "tst_integration.moc"
