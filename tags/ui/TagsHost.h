#pragma once
#include <QString>
#include <QStringList>

class QWidget;
struct Settings;

// What the tag and album-art part needs of the rest of the player: its
// window's controls, the list's songs and the transport. The window side
// implements it; tests use a stand-in.
class TagsHost {
public:
    virtual ~TagsHost() = default;

    virtual QWidget* hostWindow() = 0;   // owner of prompts
    virtual QWidget* control(int id) const = 0;
    // Puts `replacement` where control `id` is and deletes the old one.
    virtual QWidget* replaceControl(int id, QWidget* replacement) = 0;
    virtual Settings& settings() = 0;
    virtual QString dataFolder() const = 0;   // ends with a separator
    virtual void showStatus(const QString& text, int ms) = 0;
    virtual void setDisplayTitle(const QString& title) = 0;
    // The picture's tooltip: the artist while one is known, else empty.
    virtual void setAlbumDescription(const QString& artist) = 0;

    // The list and its songs.
    virtual bool listEmpty() const = 0;
    virtual QString currentSong() const = 0;       // the playing or chosen song
    virtual QString caretSong() const = 0;         // the row under the list's caret
    virtual QStringList selectedSongs() const = 0; // in row order
    virtual bool busy() const = 0;                 // a list worker or load runs
    virtual void reselectCurrentSong() = 0;        // a click on the picture
    // The album cover view came up: the list must not page to the playing
    // row on its own now (a paging asked for a moment ago is dropped).
    virtual void cancelPendingListPaging() = 0;

    // The transport.
    virtual bool isStopped() const = 0;
    virtual void stopPlayback() = 0;
};
