#pragma once
#include <QObject>
#include <QString>

// What the playlist editor is doing and how its list stands, apart from any
// widget: the change state the save questions test, the current song the
// editor's playback and playlist commands act on, and the flags that keep
// its workers apart. Every change is announced.
class EditorState : public QObject {
    Q_OBJECT
public:
    // How the list differs from the last open, save or clear.
    enum class Change { Unchanged = 0, Edited = 1, Scanned = 3 };
    // Work that makes the editor refuse scans, opens, sorts and saves.
    enum class Work { Scanning, Sorting, Opening, Saving, Removing };

    explicit EditorState(QObject* parent = nullptr);

    Change change() const { return m_change; }
    void setChange(Change change);
    bool isChanged() const { return m_change != Change::Unchanged; }

    // The row last chosen (selection, play, search hit); may be empty.
    const QString& currentSong() const { return m_currentSong; }
    void setCurrentSong(const QString& path);

    bool isBusy(Work work) const { return m_busy & bit(work); }
    bool isBusy() const { return m_busy != 0; }
    void setBusy(Work work, bool busy);

    // The editor's own playback (its small player).
    bool isPlaying() const { return m_playing; }
    void setPlaying(bool playing);
    const QString& playingPath() const { return m_playingPath; }
    void setPlayingPath(const QString& path) { m_playingPath = path; }

    bool isShown() const { return m_shown; }
    void setShown(bool shown);

    // One of the editor's save prompts or file dialogs is showing.
    bool promptOpen() const { return m_promptOpen; }
    void setPromptOpen(bool open) { m_promptOpen = open; }
    // The media types checklist counts as open.
    bool checklistOpen() const { return m_checklistOpen; }
    void setChecklistOpen(bool open) { m_checklistOpen = open; }
    // Set at the end of a scan; while set, Save asks for a file name.
    bool scannedSinceSave() const { return m_scannedSinceSave; }
    void setScannedSinceSave(bool scanned) { m_scannedSinceSave = scanned; }
    // Close asked to save first; a later reload answer completes the close.
    bool closingPending() const { return m_closingPending; }
    void setClosingPending(bool pending) { m_closingPending = pending; }

signals:
    void changeChanged(EditorState::Change change);
    void currentSongChanged(const QString& path);
    void busyChanged(bool busy);
    void playingChanged(bool playing);
    void shownChanged(bool shown);

private:
    static unsigned bit(Work work) { return 1u << unsigned(work); }

    Change m_change = Change::Unchanged;
    QString m_currentSong;
    QString m_playingPath;
    unsigned m_busy = 0;
    bool m_playing = false;
    bool m_shown = false;
    bool m_promptOpen = false;
    bool m_checklistOpen = false;
    bool m_scannedSinceSave = false;
    bool m_closingPending = false;
};
