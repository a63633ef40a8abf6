#pragma once
#include "tags/core/AlbumArtLookup.h"
#include "tags/core/TagReader.h"
#include <QObject>
#include <QPointer>

class AlbumCoverWindow;
class PictureControl;
class TagsHost;

// The main window's tag and album-art work: the picture control 1003 and
// its lookups, the File Information button 1170, the add-album-art button
// 1171, extracting, and the album cover view. The window forwards its
// timers 20, 43, 45 and 50 here.
class TagsPart : public QObject {
    Q_OBJECT
public:
    enum class Which { Selected, Caret, Last, CaretForced };

    explicit TagsPart(TagsHost& host, QObject* parent = nullptr);
    ~TagsPart() override;

    // Reads a song's tags; the results replace the last read's.
    const TagInfo& readSong(const QString& path, TagReader::ReadMode mode = TagReader::ReadMode::TitleOnly);
    const TagInfo& lastRead() const { return m_lastRead; }

    void lookUpPicture(Which which);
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

    // Timer work.
    void onTimer20();
    void onTimer43();
    void onTimer45();
    void onTimer50();

    // Closing the program: the view goes, the temporary pictures are deleted.
    void shutdown();

private:
    QString songFor(Which which) const;
    void showPicture(const AlbumArtLookup::Result& result);

    TagsHost& m_host;
    AlbumArtLookup m_lookup;
    PictureControl* m_picture = nullptr;
    // A child window of the main window, so the main window's modal run
    // leaves it its input; deleted here or with the main window.
    QPointer<AlbumCoverWindow> m_view;
    TagInfo m_lastRead;
    QString m_currentTitle;
    QString m_currentAlbum;
    QString m_currentArtist;
};
