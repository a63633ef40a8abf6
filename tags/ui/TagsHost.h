#pragma once
#include <QString>
#include <QStringList>

class QWidget;
struct Settings;

// What the tag and album-art parts need of the main window. The window
// implements it (tests use a stand-in); the song and list calls have
// harmless defaults until the playlist and playback parts answer them.
class TagsHost {
public:
    virtual ~TagsHost() = default;

    virtual QWidget* hostWindow() = 0;   // owner of prompts
    virtual QWidget* control(int id) const = 0;
    // Puts `replacement` where control `id` is and deletes the old one.
    virtual QWidget* replaceControl(int id, QWidget* replacement) = 0;
    virtual void setTimer(int id, int ms) = 0;
    virtual void killTimer(int id) = 0;
    virtual Settings& settings() = 0;
    virtual QString dataFolder() const = 0;   // ends with a separator
    virtual void showStatus(const QString& text, int ms = 1800) = 0;
    virtual void setDisplayTitle(const QString& title) { (void)title; }
    // The picture's tooltip: the artist while one is known, else empty.
    virtual void setAlbumDescription(const QString& artist) { (void)artist; }

    // The list and the songs.
    virtual bool listEmpty() const { return true; }
    virtual QString currentSong() const { return {}; }    // the playing or chosen song
    virtual QString caretSong() const { return {}; }      // the row under the list's caret
    virtual QStringList selectedSongs() const { return {}; }   // in row order
    virtual bool busy() const { return false; }           // a list worker or load runs
    virtual void reselectCurrentSong() {}                  // a click on the picture

    // Transport of the player and of the playlist editor.
    virtual bool isStopped() const { return true; }       // the Play button reads "Play"
    virtual void stopPlayback() {}
    virtual QString editorSong() const { return {}; }
    virtual bool editorStopped() const { return true; }
    virtual void stopEditor() {}
    virtual void bringEditorForward() {}
};
