/*
 * Answers the editor's playback requests from the main window: whether the player holds a song,
 * stopping it, the loop setting and the shared volume slider. Tag reads and album art lookups run
 * on the thread pool and hand their result to the callback on the context object's thread, but
 * only while that object still exists. The file information box instead reads the tags on the
 * calling thread.
 */
#include "app/ui/EditorPlaybackWiring.h"
#include "app/ui/MainWindow.h"
#include "playback/core/PlaybackController.h"
#include "playback/ui/PlaybackPart.h"
#include "settings/core/Settings.h"
#include "tags/core/AlbumArtLookup.h"
#include "tags/core/TagReader.h"
#include "tags/core/TempPictures.h"
#include "tags/ui/FileInformationBox.h"
#include <QImage>
#include <QImageReader>
#include <QMutex>
#include <QPointer>
#include <QSlider>
#include <QtConcurrent/QtConcurrentRun>

bool EditorPlaybackWiring::playerHoldsSong() const
{
    const PlaybackController& controller = m_window.playback().controller();
    // A stopped player still holds a song while one is open.
    return !controller.isStopped() || controller.songOpen();
}

void EditorPlaybackWiring::stopPlayerForEditor()
{
    // The main window's refresh step: while the editor previews, the player stops.
    m_window.playback().stopPlayback();
}

bool EditorPlaybackWiring::loopPlaylist() const
{
    return m_window.settings().loopPlaylist != 0;
}

void EditorPlaybackWiring::takeEditorVolume(int volume)
{
    // A window without slider 1092 is skipped, and a slider already at the volume is left
    // untouched.
    if (auto* slider = m_window.control<QSlider>(1092); slider && slider->value() != volume)
        slider->setValue(volume);
}

void EditorPlaybackWiring::readDisplayTitle(const QString& path, QObject* context,
                                            std::function<void(const QString&)> done)
{
    // done runs only if the context still exists when the result comes back; otherwise the result
    // is dropped.
    QPointer<QObject> guard(context);
    QtConcurrent::run([path] { return TagReader::read(path).displayTitle; })
        .then(context, [guard, done = std::move(done)](const QString& title) {
            if (guard)
                done(title);
        });
}

void EditorPlaybackWiring::lookUpPicture(const QString& path, QObject* context,
                                         std::function<void(const QImage&)> done)
{
    QPointer<QObject> guard(context);
    QtConcurrent::run([path] {
        // One lookup at a time: they share the editor's temporary picture.
        static QMutex oneAtATime;
        QMutexLocker lock(&oneAtATime);
        // The lock is held through reading the picture as well as through the lookup, and a
        // missing or unreadable picture gives a null QImage.
        const AlbumArtLookup::Result found = AlbumArtLookup(TempPictures::editorPicturePath()).find(path);
        QImageReader reader(found.smallPicture);
        reader.setDecideFormatFromContent(true);
        return reader.read();
    }).then(context, [guard, done = std::move(done)](const QImage& image) {
        if (guard)
            done(image);
    });
}

void EditorPlaybackWiring::showFileInformation(QWidget* owner, const QString& path)
{
    // Unlike the two lookups above, this read blocks the calling thread, and an empty result is
    // replaced by a fixed message.
    QString text = TagReader::read(path, TagReader::ReadMode::FullWithFileDetails).information;
    if (text.isEmpty())
        text = QStringLiteral("\n\nNo file information available\n\n\n");
    FileInformationBox::show(owner, path, text);
}
