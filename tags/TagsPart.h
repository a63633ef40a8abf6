#pragma once
#include "tags/AlbumArtLookup.h"
#include "tags/TagReader.h"
#include <QObject>
#include <QPointer>

class AlbumViewDlg;
class CPictureCtrl;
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
    const TagInfo& ReadSong(const QString& path, TagReader::ReadMode mode = TagReader::ReadMode::TitleOnly);
    const TagInfo& lastRead() const { return m_lastRead; }

    void LookUpPicture(Which which);
    const AlbumArtLookup& lookup() const { return m_lookup; }
    CPictureCtrl* picture() const { return m_picture; }

    // Button 1170 (the current song, with file details), or the menu
    // commands (the selected row).
    void ShowFileInformation(bool fromButton);
    // Button 1171.
    void AddAlbumArtButton();
    // Command 32905.
    void AddAlbumArt();
    // Command 32908: the selected row when exactly one is selected.
    void ExtractAlbumArt();

    void ToggleAlbumView();
    void RefreshAlbumView();
    AlbumViewDlg* albumView() const;
    bool albumViewOpen() const;

    // Timer work.
    void OnTimer20();
    void OnTimer43();
    void OnTimer45();
    void OnTimer50();

    // Closing the program: the view goes, the temporary pictures are deleted.
    void Shutdown();

private:
    QString songFor(Which which) const;
    void ShowPicture(const AlbumArtLookup::Result& result);

    TagsHost& m_host;
    AlbumArtLookup m_lookup;
    CPictureCtrl* m_picture = nullptr;
    // A child window of the main window, so the main window's modal run
    // leaves it its input; deleted here or with the main window.
    QPointer<AlbumViewDlg> m_view;
    TagInfo m_lastRead;
    QString m_currentTitle;
    QString m_currentAlbum;
    QString m_currentArtist;
};
