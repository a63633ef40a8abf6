#pragma once
#include "platform/core/TimerTable.h"
#include "tags/core/AlbumArtLookup.h"
#include "tags/core/TagReader.h"
#include "tags/core/TagsWorker.h"
#include <QObject>
#include <QPointer>

class AlbumCoverWindow;
class PictureControl;
class TagsHost;

// The part's timers, by their ids in the window's numbering.
enum class TagsTimer {
    AlbumViewToFront = 43,   // brings the album cover view to the front
    CaretRowPicture = 45,    // the picture of the row under the caret, once the selection settled
    PictureRefresh = 50,     // the selected song's picture, and the open album cover view
};

// The main window's tag and album-art work: the picture control 1003 and
// its lookups, the File Information button 1170, the add-album-art button
// 1171, extracting, and the album cover view. Tags and pictures for a song
// that starts or is selected are read on a worker (see TagsWorker).
class TagsPart : public QObject {
    Q_OBJECT
public:
    enum class Which { Selected, Caret, Last, CaretForced };

    explicit TagsPart(TagsHost& host, QObject* parent = nullptr);
    ~TagsPart() override;

    // Reads a song's tags on the calling thread; the results replace the
    // last read's. Only for work the user asked for and waits on.
    const TagInfo& readSong(const QString& path, TagReader::ReadMode mode = TagReader::ReadMode::TitleOnly);
    // Reads a song's tags on the worker; songTagsRead follows unless a newer
    // request overtook this one. The results then replace the last read's.
    void requestSongTags(const QString& path);
    const TagInfo& lastRead() const { return m_lastRead; }

    // Shows the song's picture once the worker found it (the default
    // picture at once when the list is empty).
    void lookUpPicture(Which which);
    // The picture of the selected song: the text animation's closing work.
    void refreshAlbumPicture();
    // The selection changed: a quick refresh of the picture, and the caret
    // row's own picture once the selection has settled.
    void pictureForSelectionLater();
    // A song starts: its own picture comes with it instead.
    void cancelPictureForSelection();

    const AlbumArtLookup& lookup() const { return m_lookup; }
    PictureControl* picture() const { return m_picture; }

    // Button 1170 (the current song, with file details), or the menu
    // commands (the selected row).
    void showFileInformation(bool fromButton);
    // Button 1171.
    void addAlbumArtButton();
    // Command 32905.
    void addAlbumArt();
    // Command 32908: the selected row when exactly one is selected.
    void extractAlbumArt();

    void toggleAlbumView();
    void refreshAlbumView();
    AlbumCoverWindow* albumView() const;
    bool albumViewOpen() const;

    // The part's timers; runTimer does a timer's work at once (as its tick).
    const TimerTable& timers() const { return m_timers; }
    void runTimer(TagsTimer which);
    // Waits for the worker's jobs asked for so far (tests, closing); their
    // results still arrive through the event loop.
    void waitForWorker() { m_worker.waitForIdle(); }

    // Closing the program: the view goes, the temporary pictures are deleted.
    void shutdown();

signals:
    void songTagsRead(const QString& path, const TagInfo& info);

private:
    QString songFor(Which which) const;
    // Starts the worker's lookup; false when there is nothing to look up
    // (an empty list shows the default picture at once).
    bool askPicture(Which which);
    void takeSongTags(const TagInfo& info);
    void showPicture(const AlbumArtLookup::Result& result);
    void pictureFound(const AlbumArtLookup::Result& result);
    void startTimer(TagsTimer which, int ms);
    void stopTimer(TagsTimer which);

    TagsHost& m_host;
    AlbumArtLookup m_lookup;
    TagsWorker m_worker;
    TimerTable m_timers;
    PictureControl* m_picture = nullptr;
    // A child window of the main window, so the main window's modal run
    // leaves it its input; deleted here or with the main window.
    QPointer<AlbumCoverWindow> m_view;
    // The open view is refreshed when the picture asked for arrives.
    bool m_refreshViewWithPicture = false;
    TagInfo m_lastRead;
    QString m_currentTitle;
    QString m_currentAlbum;
    QString m_currentArtist;
};
