#pragma once
#include <QString>
#include <functional>

class QImage;
class QObject;
class QWidget;

// What the editor's small player asks of the main window. The main window's
// side lives in app/ui (EditorWiring); tests use the real one.
class EditorPlaybackHost {
public:
    virtual ~EditorPlaybackHost() = default;

    // The player holds a song (playing, paused or opening).
    virtual bool playerHoldsSong() const = 0;
    // The editor starts a song: the player falls silent.
    virtual void stopPlayerForEditor() = 0;
    // "Loop Playlist" of the main window, which governs wrapping here too.
    virtual bool loopPlaylist() const = 0;
    // The editor's volume slider moved: the main window takes that volume.
    virtual void takeEditorVolume(int volume) = 0;
    // The song's display title, read off the GUI thread; `done` runs on the
    // GUI thread with it, unless `context` is gone by then.
    virtual void readDisplayTitle(const QString& path, QObject* context,
                                  std::function<void(const QString&)> done) = 0;
    // The song's small album picture (embedded, from its folder, or the
    // default), found off the GUI thread; `done` as for readDisplayTitle.
    virtual void lookUpPicture(const QString& path, QObject* context, std::function<void(const QImage&)> done) = 0;
    // "File Information" of a song, owned by `owner`.
    virtual void showFileInformation(QWidget* owner, const QString& path) = 0;
};
